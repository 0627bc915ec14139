/*
 * Checks how clsOperacion saves, changes, lists and deletes the operations of a declaration, and
 * how the counterparties in OPERADORES follow them. SetUp stores one declarant with two
 * declarations; conOperacion() builds a data set with an operation in it, and booMEM_BAS takes the
 * old and the new set. The rule behind most checks is that OPERADORES holds just the
 * counterparties still used by stored rows, so operadores() is compared with operadoresDeFilas().
 * Where a save must fail, volcado() has to be the same before and after.
 */
#include "ModelFixture.h"

#include "ModeloComun.h"
#include "Lote.h"
#include "clsOperacion.h"
#include "clsRectificacion349.h"

namespace {
// The SQL text expected in the failed insert below spells this value out, so the two have to
// change together.
const QString kNif = QStringLiteral("B48000011");

// Gives a Collection that shares its items with the one in the set, so an assignment to the result
// is seen when the set is saved. The key must exist and hold a Collection, as the pointer is not
// tested.
Collection de(const Collection &p_Datos, const char *p_strClave)
{
    return *p_Datos.item(QString::fromLatin1(p_strClave)).toCollection();
}
}  // namespace

class clsOperacionTest : public ModelTest {
protected:
    // The base SetUp goes first because the helpers after it write to the fixture's database. The
    // 2T declaration starts without operations: it serves as the empty declaration and later as a
    // second place that uses the same counterparty.
    void SetUp() override
    {
        ModelTest::SetUp();
        declarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
        declaracion(kNif, 2011, QStringLiteral("1T"), 1);
        declaracion(kNif, 2011, QStringLiteral("2T"), 1);
    }
    // A data set of the 1T declaration holding a new operation.
    Collection conOperacion(const QString &p_strPais, const QString &p_strNif, const QString &p_strClave,
                            const QString &p_strNombre, const QString &p_strImporte, const QString &p_strPeriodo = QStringLiteral("1T"))
    {
        Collection datos = datosDeclaracion(kNif, 2011, p_strPeriodo, 1);
        Collection operacion = instancia(QStringLiteral("OPERACION"));
        asignar(operacion, QStringLiteral("OPERACION"), QStringLiteral("COD_PAIS"), p_strPais);
        asignar(operacion, QStringLiteral("OPERACION"), QStringLiteral("NIF_COM"), p_strNif);
        asignar(operacion, QStringLiteral("OPERACION"), QStringLiteral("CLAVE"), p_strClave);
        asignar(operacion, QStringLiteral("OPERACION"), QStringLiteral("NOM"), p_strNombre);
        // fromText() is dereferenced without a test, so callers must pass text that reads as an
        // amount, such as "100.50".
        asignar(operacion, QStringLiteral("OPERACION"), QStringLiteral("BASE_IMP"), *Currency::fromText(p_strImporte));
        datos.add(Variant(operacion), QStringLiteral("OPERACION"));
        return datos;
    }
    // A new operation has no earlier state, so the same set is given as old and new. The save
    // writes to it: NIF_COMEXT is filled in afterwards.
    bool guardar(Collection &p_Datos) { return clsOperacion().booMEM_BAS(p_Datos, p_Datos, true, QStringLiteral("C")); }
    QStringList operadores()
    {
        return filas(QStringLiteral("SELECT NIF, COD_PAIS, NOMBRE FROM OPERADORES ORDER BY 1, 2, 3"));
    }
    // The counterparties that the stored operations and rectifications use.
    QStringList operadoresDeFilas()
    {
        // UNION drops repeated rows, so a counterparty used by several operations appears once, as
        // it should in OPERADORES. A rectification brings in two, from its _D and its _R columns.
        // The columns and the sort order match those of operadores(), so the two lists can be
        // compared directly.
        return filas(QStringLiteral(
            "SELECT NIF_COM, COD_PAIS, NOMBRE FROM OPERACIONES UNION SELECT NIF_COM_D, COD_PAIS_D, NOMBRE_D FROM "
            "RECTIFICACIONES UNION SELECT NIF_COM_R, COD_PAIS_R, NOMBRE_R FROM RECTIFICACIONES ORDER BY 1, 2, 3"));
    }
};

TEST_F(clsOperacionTest, NewDuplicateAndTheCounterpartyOfTheStoredRowsOnly)
{
    Collection primera = conOperacion(QStringLiteral("FR"), QStringLiteral("ab1"), QStringLiteral("E"),
                                      QStringLiteral("L'ARTISAN SARL"), QStringLiteral("100.50"));
    ASSERT_TRUE(guardar(primera));
    // The display form puts the country before the tax id and turns it into capitals, while
    // NIF_COM is stored as typed: "FR AB1" here, ab1 in the table.
    EXPECT_EQ(de(primera, "OPERACION").item(QStringLiteral("NIF_COMEXT")).toString(), QStringLiteral("FR AB1"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP FROM OPERACIONES")),
              QStringList{QStringLiteral("FR|ab1|E|L'ARTISAN SARL|100.5")});
    EXPECT_TRUE(clsOperacion().booExisteOperacion(primera));
    // Same key, another name: refused; the rejected counterparty is not recorded.
    const QStringList antes = volcado();
    for (const char *idioma : {"C", "E"}) {
        Collection repetida = conOperacion(QStringLiteral("FR"), QStringLiteral("ab1"), QStringLiteral("E"),
                                           QStringLiteral("OTRO NOMBRE"), QStringLiteral("5"));
        EXPECT_FALSE(clsOperacion().booMEM_BAS(repetida, repetida, true, QString::fromLatin1(idioma)));
        // The display form is filled in even though the save is refused, so it does not depend on
        // the insert succeeding.
        EXPECT_EQ(de(repetida, "OPERACION").item(QStringLiteral("NIF_COMEXT")).toString(), QStringLiteral("FR AB1"));
        const QString lengua = QString::fromLatin1(idioma);
        EXPECT_EQ(cajas(), QStringList{mensaje(QStringLiteral("VAL"), 12, lengua) + u'|' +
                                       mensaje(QStringLiteral("CLS"), 12, lengua)});
        EXPECT_EQ(volcado(), antes);
    }
    // Another key of the same counterparty: one counterparty row.
    Collection otraClave = conOperacion(QStringLiteral("FR"), QStringLiteral("ab1"), QStringLiteral("A"),
                                        QStringLiteral("L'ARTISAN SARL"), QStringLiteral("1"));
    // CLAVE is part of the key, so FR ab1 with A is a second operation beside the one with E. Both
    // have the same tax id, country and name and must share one OPERADORES row.
    ASSERT_TRUE(guardar(otraClave));
    EXPECT_EQ(operadores(), QStringList{QStringLiteral("ab1|FR|L'ARTISAN SARL")});
    // Country and tax id match stored rows, but neither of these has the key T.
    EXPECT_FALSE(clsOperacion().booExisteOperacion(conOperacion(QStringLiteral("FR"), QStringLiteral("ab1"),
                                                                QStringLiteral("T"), QStringLiteral("X"),
                                                                QStringLiteral("1"))));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(clsOperacionTest, ChangesKeepTheOldRowWhenTheNewOneIsRefused)
{
    Collection a = conOperacion(QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("E"),
                                QStringLiteral("LAFITTE SARL"), QStringLiteral("1"));
    Collection b = conOperacion(QStringLiteral("DE"), QStringLiteral("XY2"), QStringLiteral("A"),
                                QStringLiteral("BERGMANN GMBH"), QStringLiteral("2"));
    ASSERT_TRUE(guardar(a));
    ASSERT_TRUE(guardar(b));
    // Only the amount: the row is replaced and its counterparty stays.
    Collection cambio = conOperacion(QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("E"),
                                     QStringLiteral("LAFITTE SARL"), QStringLiteral("7.25"));
    // The first argument tells which stored row to replace and the second what to put in its
    // place; false marks the save as a change.
    ASSERT_TRUE(clsOperacion().booMEM_BAS(a, cambio, false, QStringLiteral("C")));
    EXPECT_EQ(filas(QStringLiteral("SELECT BASE_IMP FROM OPERACIONES WHERE COD_PAIS = 'FR'")),
              QStringList{QStringLiteral("7.25")});
    EXPECT_EQ(operadores(), operadoresDeFilas());
    // Into b's key: refused, both rows and both counterparties as they were.
    Collection aB = conOperacion(QStringLiteral("DE"), QStringLiteral("XY2"), QStringLiteral("A"),
                                 QStringLiteral("NUEVO NOMBRE"), QStringLiteral("3"));
    QStringList antes = volcado();
    // The row to replace is now described by cambio, the last state saved. The name NUEVO NOMBRE
    // goes with the refused key, so a counterparty recorded too early would show up in volcado().
    EXPECT_FALSE(clsOperacion().booMEM_BAS(cambio, aB, false, QStringLiteral("C")));
    EXPECT_EQ(cajas().size(), 1);
    EXPECT_EQ(volcado(), antes);
    // An insert that fails for another reason (forced by a trigger) keeps the old row too.
    sql(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON OPERACIONES WHEN NEW.COD_PAIS = 'IT' "
                       "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    Collection italia = conOperacion(QStringLiteral("IT"), QStringLiteral("IT5"), QStringLiteral("E"),
                                     QStringLiteral("ROSSI SPA"), QStringLiteral("3"));
    antes = volcado();
    EXPECT_FALSE(clsOperacion().booMEM_BAS(cambio, italia, false, QStringLiteral("C")));
    // Kept in a variable because reading cajas() empties it, and several checks look at the same
    // box.
    const QStringList vistas = cajas();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas.first().startsWith(QStringLiteral("Error de grabación en Base de Datos |")));
    // The statement shown is the one that failed, its values written in it.
    EXPECT_TRUE(vistas.first().contains(QStringLiteral("INSERT INTO [OPERACIONES] (")) &&
                vistas.first().contains(QStringLiteral("VALUES (3.0000, 'E', 'IT', 2011, NULL, 'IT5', 'B48000011', 'ROSSI SPA', '1T', 1)")) && !vistas.first().contains(u'?'))
        << vistas.first().toStdString();
    EXPECT_EQ(volcado(), antes);

    // A save that makes SQLite end the transaction by itself (as a full disk does): the
    // counterparty's upkeep must not run after it in autocommit mode and stay.
    sql(QStringLiteral("CREATE TRIGGER lleno BEFORE INSERT ON OPERACIONES WHEN NEW.COD_PAIS = 'PT' "
                       "BEGIN SELECT RAISE(ROLLBACK, 'sin espacio'); END"));
    // The counterparty is new, so upkeep that ran after the rollback would leave a NOVO LDA row in
    // OPERADORES, and the comparison of volcado() would catch it.
    Collection portugal = conOperacion(QStringLiteral("PT"), QStringLiteral("PT9"), QStringLiteral("E"),
                                       QStringLiteral("NOVO LDA"), QStringLiteral("3"));
    antes = volcado();
    EXPECT_FALSE(clsOperacion().booMEM_BAS(portugal, portugal, true, QStringLiteral("C")));
    EXPECT_FALSE(cajas().isEmpty());
    // The state of a transaction ended by SQLite must not outlast the save that met it.
    EXPECT_FALSE(bd().transactionEnded());
    EXPECT_EQ(volcado(), antes);
}

// Within a run, a counterparty whose row could not be stored is not one the run knows: the next
// save that needs it stores it.
TEST_F(clsOperacionTest, InARunACounterpartyThatFailedToBeStoredIsStoredByTheNextSave)
{
    // The transaction is declared before the Lote and so is destroyed after it: the run ends while
    // its transaction still exists.
    platform::Transaction transaccion(bd());
    modelo::Lote lote;
    // The trigger is on OPERADORES, not on OPERACIONES, so it is the counterparty that fails to be
    // stored, and the whole save must report failure.
    sql(QStringLiteral("CREATE TRIGGER sin_operador BEFORE INSERT ON OPERADORES WHEN NEW.NOMBRE = 'ROSSI SPA' "
                       "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    Collection primera = conOperacion(QStringLiteral("IT"), QStringLiteral("IT5"), QStringLiteral("E"),
                                      QStringLiteral("ROSSI SPA"), QStringLiteral("3"));
    EXPECT_FALSE(guardar(primera));
    EXPECT_EQ(cajas().size(), 1);
    sql(QStringLiteral("DROP TRIGGER sin_operador"));
    // Same counterparty, other key. Had the failed save left IT5 noted as known to the run, this
    // one would skip its insert and operadores() would be empty.
    Collection segunda = conOperacion(QStringLiteral("IT"), QStringLiteral("IT5"), QStringLiteral("A"),
                                      QStringLiteral("ROSSI SPA"), QStringLiteral("4"));
    ASSERT_TRUE(guardar(segunda));
    EXPECT_EQ(operadores(), QStringList{QStringLiteral("IT5|IT|ROSSI SPA")});
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(clsOperacionTest, TheImportersReplaceAddsOrReplaces)
{
    Collection datos = conOperacion(QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("E"),
                                    QStringLiteral("LAFITTE SARL"), QStringLiteral("1"));
    // Saved as a change although no such operation is stored yet: the row must be added without a
    // message.
    ASSERT_TRUE(clsOperacion().booMEM_BAS(datos, datos, false, QStringLiteral("C")));
    Collection operacion = de(datos, "OPERACION");
    asignar(operacion, QStringLiteral("OPERACION"), QStringLiteral("BASE_IMP"), *Currency::fromText(QStringLiteral("9")));
    // The new amount got into datos through the shared items. The same call now finds the row and
    // replaces it, so one row with 9 remains instead of two.
    ASSERT_TRUE(clsOperacion().booMEM_BAS(datos, datos, false, QStringLiteral("C")));
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM, BASE_IMP FROM OPERACIONES")), QStringList{QStringLiteral("AB1|9")});
    EXPECT_EQ(operadores(), QStringList{QStringLiteral("AB1|FR|LAFITTE SARL")});
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(clsOperacionTest, RelationInKeyOrderWithDescriptionsAndDeleteByKey)
{
    // The rows go in as IT, DE, ZZ, so the expected order DE, IT, ZZ can come only from sorting by
    // key and not from the order of insertion.
    operacion(kNif, 2011, QStringLiteral("1T"), 1, QStringLiteral("IT"), QStringLiteral("IT5"), QStringLiteral("E"),
              QStringLiteral("ROSSI SPA"), QStringLiteral("3"));
    operacion(kNif, 2011, QStringLiteral("1T"), 1, QStringLiteral("DE"), QStringLiteral("XY2"), QStringLiteral("A"),
              QStringLiteral("BERGMANN GMBH"), QStringLiteral("2"));
    // No country name is found for ZZ; the operation must still be listed, with PAIS empty.
    operacion(kNif, 2011, QStringLiteral("1T"), 1, QStringLiteral("ZZ"), QStringLiteral("Q1"), QStringLiteral("E"),
              QStringLiteral("NINGUNO"), QStringLiteral("1"));
    Collection datos = datosDeclaracion(kNif, 2011, QStringLiteral("1T"), 1);
    ASSERT_TRUE(clsOperacion().booObtenerRelacionOperaciones(datos, QStringLiteral("E")));
    QStringList vistas;
    for (const auto &entrada : de(datos, "OPERACIONES")) {
        const Collection op = *entrada.value.toCollection();
        // Only the first nine characters of the key's description are compared, enough to tell
        // that the text is the one for language E. The country names are ALEMANIA and ITALIA in
        // that language too.
        vistas << op.item(QStringLiteral("COD_PAIS")).toString() + u'|' + op.item(QStringLiteral("PAIS")).toString() +
                      u'|' + op.item(QStringLiteral("NOM_CLAVE")).toString().left(9);
    }
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("DE|ALEMANIA|ONDASUNEN"), QStringLiteral("IT|ITALIA|ONDASUNEN"),
                                   QStringLiteral("ZZ||ONDASUNEN")}))
        << vistas.join(u',').toStdString();
    // An empty declaration gives an empty relation; a second relation into the set is refused.
    Collection vacia = datosDeclaracion(kNif, 2011, QStringLiteral("2T"), 1);
    ASSERT_TRUE(clsOperacion().booObtenerRelacionOperaciones(vacia, QStringLiteral("C")));
    EXPECT_EQ(de(vacia, "OPERACIONES").count(), 0);
    // The set already has an OPERACIONES item from the call above, so a second one must be refused
    // with a box and not replace or extend it.
    EXPECT_FALSE(clsOperacion().booObtenerRelacionOperaciones(vacia, QStringLiteral("C")));
    EXPECT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, QStringLiteral("(Rorade349) Recuperar operaciones"));
    // Discards the box just checked, so that the check at the end covers the deletes alone.
    cajas();
    // Deleting one of two uses of a counterparty keeps it; deleting the last removes it.
    operacion(kNif, 2011, QStringLiteral("2T"), 1, QStringLiteral("DE"), QStringLiteral("XY2"), QStringLiteral("A"),
              QStringLiteral("BERGMANN GMBH"), QStringLiteral("2"));
    // The key is given in lower case and must still match DE, XY2, A. The 2T operation uses the
    // same counterparty, so its row stays after this delete.
    EXPECT_TRUE(clsOperacion().booEliminarOperacion(kNif, 2011, QStringLiteral("1T"), 1, QStringLiteral("de"),
                                                    QStringLiteral("xy2"), QStringLiteral("a"), QStringLiteral("C")));
    EXPECT_EQ(operadores(), operadoresDeFilas());
    EXPECT_TRUE(operadores().contains(QStringLiteral("XY2|DE|BERGMANN GMBH")));
    EXPECT_TRUE(clsOperacion().booEliminarOperacion(kNif, 2011, QStringLiteral("2T"), 1, QStringLiteral("DE"),
                                                    QStringLiteral("XY2"), QStringLiteral("A"), QStringLiteral("C")));
    EXPECT_FALSE(operadores().contains(QStringLiteral("XY2|DE|BERGMANN GMBH")));
    // The counterparties of IT and ZZ are still in use, so the last delete must remove BERGMANN
    // GMBH and nothing else.
    EXPECT_EQ(operadores(), operadoresDeFilas());
    EXPECT_TRUE(cajas().isEmpty());
}
