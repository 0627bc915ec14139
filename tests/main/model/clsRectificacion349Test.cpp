/*
 * Checks how rectifications are classified, saved, listed and deleted against a real database, and
 * how a save behaves while another connection holds a lock. The fixture stores one declarant with
 * a 1T and a 2T declaration, and conRectificacion() builds the data set that the saving cases pass
 * on. Results are read back through plain SQL or a whole dump taken before and after, so a refused
 * operation must leave no trace. cajas() hands over the boxes shown so far and empties the list,
 * so its place among the calls decides which step a box is charged to.
 */
#include "ModelFixture.h"

#include "QORVA_MAIN.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsOperacion.h"
#include "clsRectificacion349.h"

#include <QFile>

using platform::Bindings;

namespace {
const QString kNif = QStringLiteral("B48000011");

// The item's pointer is followed without a check, so the key must be in the collection and must
// hold a collection itself.
Collection de(const Collection &p_Datos, const char *p_strClave)
{
    return *p_Datos.item(QString::fromLatin1(p_strClave)).toCollection();
}

// Passes every box on, first noting whether another user could write at that moment: a box
// shown while a read lock is held would keep every writer waiting.
class EscrituraAlMostrar : public platform::MessageBoxService {
public:
    // m_anterior is read before this object installs itself; the other way round it would hold
    // this object, and show() would call itself without end. The object has to stay within the
    // lifetime of p_Otro, which it keeps by reference.
    explicit EscrituraAlMostrar(platform::Database &p_Otro) : m_anterior(&platform::messageBox()), m_otro(p_Otro)
    {
        // With no busy timeout the trial write fails at once. A lock held by the code showing the
        // box could not be released during a wait, because that code is itself waiting for show()
        // to return.
        m_otro.setBusyTimeout(0);
        platform::setMessageBoxService(this);
    }
    ~EscrituraAlMostrar() override { platform::setMessageBoxService(m_anterior); }
    platform::MsgAnswer show(const QString &title, const QString &text, platform::MsgIcon icon,
                             platform::MsgButtons buttons, int defaultButton) override
    {
        try {
            // Setting NOMBRE to itself needs the write lock but changes no data, so a dump
            // compared before and after still matches.
            m_otro.execute(QStringLiteral("UPDATE PERSONAS SET NOMBRE = NOMBRE"));
            escrituras << true;
        } catch (const std::exception &) {
            // A refused write is recorded, not passed on: an exception leaving here would break
            // through the code that is showing the box and the answer would never reach it.
            escrituras << false;
        }
        return m_anterior->show(title, text, icon, buttons, defaultButton);
    }
    // One entry for each box, in the order shown, so comparing with a list of one value also
    // checks that there was exactly one box.
    QList<bool> escrituras;

private:
    platform::MessageBoxService *m_anterior;
    platform::Database &m_otro;
};
}  // namespace

// Two declarations of the same declarant let the same declared side be rectified twice, once in 1T
// and once in 2T, without the two rows sharing a key.
class clsRectificacion349Test : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        declarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
        declaracion(kNif, 2011, QStringLiteral("1T"), 1);
        declaracion(kNif, 2011, QStringLiteral("2T"), 1);
    }
    // A data set of a declaration with a rectification: declared side (country, number, name,
    // key, 2010 4T, amount 10) and rectified side.
    Collection conRectificacion(const QString &p_strPaisD, const QString &p_strNifD, const QString &p_strNombreD,
                                const QString &p_strPaisR, const QString &p_strNifR, const QString &p_strNombreR,
                                const QString &p_strImporteR, const QString &p_strPeriodo = QStringLiteral("1T"))
    {
        Collection datos = datosDeclaracion(kNif, 2011, p_strPeriodo, 1);
        Collection r = instancia(QStringLiteral("RECTIFICACION"));
        // Writes into r by reference through asignar(), which is given the class name as well as
        // the property. T_RECTIFICACION is not among the properties filled; KindOfRectification
        // has it worked out from the others.
        auto poner = [&](const char *p_strPropiedad, const Variant &p_valor) {
            asignar(r, QStringLiteral("RECTIFICACION"), QString::fromLatin1(p_strPropiedad), p_valor);
        };
        poner("COD_PAIS_D", p_strPaisD);
        poner("NIF_COM_D", p_strNifD);
        poner("NOM_D", p_strNombreD);
        poner("CLAVE_D", QStringLiteral("E"));
        poner("EJERCICIO_D", 2010);
        poner("COD_PERIODO_D", QStringLiteral("4T"));
        poner("BASE_IMP_D", *Currency::fromText(QStringLiteral("10")));
        poner("COD_PAIS_R", p_strPaisR);
        poner("NIF_COM_R", p_strNifR);
        poner("NOM_R", p_strNombreR);
        poner("CLAVE_R", QStringLiteral("E"));
        poner("BASE_IMP_R", *Currency::fromText(p_strImporteR));
        datos.add(Variant(r), QStringLiteral("RECTIFICACION"));
        return datos;
    }
    QStringList operadores()
    {
        return filas(QStringLiteral("SELECT NIF, COD_PAIS, NOMBRE FROM OPERADORES ORDER BY 1, 2, 3"));
    }
    // The counterparties the stored rows call for, in the same columns and order as operadores(),
    // so the two lists compare directly. UNION drops repeats: a counterparty named by three rows
    // or on both sides of one counts once.
    QStringList operadoresDeFilas()
    {
        return filas(QStringLiteral(
            "SELECT NIF_COM, COD_PAIS, NOMBRE FROM OPERACIONES UNION SELECT NIF_COM_D, COD_PAIS_D, NOMBRE_D FROM "
            "RECTIFICACIONES UNION SELECT NIF_COM_R, COD_PAIS_R, NOMBRE_R FROM RECTIFICACIONES ORDER BY 1, 2, 3"));
    }
};

TEST_F(clsRectificacion349Test, KindOfRectification)
{
    struct Caso {
        const char *nombreR;
        const char *paisR;
        const char *importeR;
        int tipo;
    };
    // The declared side is fixed at FR, AB1, LAFITTE SARL and 10. Kind 1 needs the same country
    // and name with another amount, as 12 against 10. Spaces around the name do not count, but
    // letter case does, so Lafitte gives 2. With nothing changed, amount 10 against 10, the kind
    // is 2 as well.
    for (const Caso &caso : {Caso{"LAFITTE SARL", "FR", "12", 1}, Caso{"  LAFITTE SARL ", "FR", "12", 1},
                             Caso{"Lafitte SARL", "FR", "12", 2}, Caso{"LAFITTE SARL", "IT", "12", 2},
                             Caso{"LAFITTE SARL", "FR", "10", 2}}) {
        Collection datos = conRectificacion(QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("LAFITTE SARL"),
                                            QString::fromLatin1(caso.paisR), QStringLiteral("AB1"),
                                            QString::fromLatin1(caso.nombreR), QString::fromLatin1(caso.importeR));
        clsRectificacion349().CalcularTipoRectificacion(datos);
        EXPECT_EQ(de(datos, "RECTIFICACION").item(QStringLiteral("T_RECTIFICACION")).asLong(), caso.tipo)
            << caso.nombreR << caso.paisR << caso.importeR;
    }
}

TEST_F(clsRectificacion349Test, SaveChangeDeleteAndTheCounterpartiesOfBothSides)
{
    // The same counterparty on both sides: one row, removed once.
    Collection a = conRectificacion(QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("L'ARTISAN"),
                                    QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("L'ARTISAN"),
                                    QStringLiteral("12"));
    // The same set serves as old and new data because the row is being added. The apostrophe in
    // the name is deliberate input: SQL that pasted the name between quotes would break on it.
    ASSERT_TRUE(clsRectificacion349().booMEM_BAS(a, a, true, QStringLiteral("C")));
    EXPECT_EQ(operadores(), QStringList{QStringLiteral("AB1|FR|L'ARTISAN")});
    EXPECT_TRUE(clsRectificacion349().booExisteRectificacion(a));
    // Another declaration's rectification whose rectified side is another counterparty.
    Collection b = conRectificacion(QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("L'ARTISAN"),
                                    QStringLiteral("DE"), QStringLiteral("XY2"), QStringLiteral("BERGMANN"),
                                    QStringLiteral("3"), QStringLiteral("2T"));
    // Its declared side equals a's down to the exercise and period; only the declaration, 2T
    // instead of 1T, keeps it from being a duplicate.
    ASSERT_TRUE(clsRectificacion349().booMEM_BAS(b, b, true, QStringLiteral("C")));
    EXPECT_EQ(operadores(), operadoresDeFilas());
    // A duplicate: refused in both languages, the counterparties as the stored rows need.
    const QStringList antes = volcado();
    for (const char *idioma : {"C", "E"}) {
        // Declaration, declared country, number, key, exercise and period are those of a, and only
        // the rectified side is new. The refusal therefore shows that the rectified side is no
        // part of the key, and NL7 must not stay behind among the counterparties.
        Collection repetida = conRectificacion(QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("L'ARTISAN"),
                                               QStringLiteral("NL"), QStringLiteral("NL7"), QStringLiteral("VAN DIJK"),
                                               QStringLiteral("1"));
        const QString lengua = QString::fromLatin1(idioma);
        EXPECT_FALSE(clsRectificacion349().booMEM_BAS(repetida, repetida, true, lengua));
        EXPECT_EQ(cajas(), QStringList{mensaje(QStringLiteral("VAL"), 12, lengua) + u'|' +
                                       mensaje(QStringLiteral("CLS"), 13, lengua)});
        EXPECT_EQ(volcado(), antes);
    }
    // A change of a's amount only replaces its row.
    Collection cambio = conRectificacion(QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("L'ARTISAN"),
                                         QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("L'ARTISAN"),
                                         QStringLiteral("15"));
    // The first argument carries the row as stored and the second its new content. A single result
    // of 15 shows that the 12 was replaced; an added row would give two lines.
    ASSERT_TRUE(clsRectificacion349().booMEM_BAS(a, cambio, false, QStringLiteral("C")));
    EXPECT_EQ(filas(QStringLiteral("SELECT BASE_RECT FROM RECTIFICACIONES WHERE PERIODO_DECL = '1T'")),
              QStringList{QStringLiteral("15")});
    // Deleting a keeps the counterparty b still uses; deleting b removes both.
    EXPECT_TRUE(clsRectificacion349().booEliminarRectificacion(kNif, 2011, QStringLiteral("1T"), 1, QStringLiteral("FR"),
                                                              QStringLiteral("AB1"), QStringLiteral("E"), 2010,
                                                              QStringLiteral("4T"), QStringLiteral("C")));
    // Row b still names AB1 on its declared side and XY2 on its rectified side, hence the two
    // counterparties expected next.
    EXPECT_EQ(operadores(), operadoresDeFilas());
    EXPECT_EQ(operadores().size(), 2);
    EXPECT_TRUE(clsRectificacion349().booEliminarRectificacion(kNif, 2011, QStringLiteral("2T"), 1, QStringLiteral("FR"),
                                                              QStringLiteral("AB1"), QStringLiteral("E"), 2010,
                                                              QStringLiteral("4T"), QStringLiteral("C")));
    EXPECT_TRUE(operadores().isEmpty());
    EXPECT_TRUE(cajas().isEmpty());
}

// The rectified side is a counterparty of its own unless it names the declared side's as the
// database compares them; either way its compound number is set.
TEST_F(clsRectificacion349Test, TheRectifiedSidesCounterpartyIsStoredUnlessItIsTheDeclaredOne)
{
    struct Caso {
        const char *pais;
        const char *nif;
        const char *nombre;
        int filas;
    };
    // The last field is the number of OPERADORES rows expected. The database takes l'artisan for
    // L'ARTISAN, so that case stores one row, although KindOfRectification treats a change of
    // letter case as another name.
    const Caso casos[] = {{"FR", "AB", "L'ARTISAN", 1},    {"DE", "AB", "L'ARTISAN", 2},
                          {"FR", "CD", "L'ARTISAN", 2},    {"FR", "AB", "L'ARTISAN SA", 2},
                          {"FR", "AB", "l'artisan", 1}};
    int numero = 0;
    for (const Caso &caso : casos) {
        // Each case gets numbers of its own, so rows left by earlier cases are neither counted nor
        // in conflict. The third case, for instance, declares AB3 and rectifies CD3, and the query
        // finds two rows.
        const QString sufijo = QString::number(++numero);
        const QString nifD = QStringLiteral("AB") + sufijo;
        const QString nifR = QString::fromLatin1(caso.nif) + sufijo;
        Collection datos = conRectificacion(QStringLiteral("FR"), nifD, QStringLiteral("L'ARTISAN"),
                                            QString::fromLatin1(caso.pais), nifR, QString::fromUtf8(caso.nombre),
                                            QStringLiteral("12"));
        ASSERT_TRUE(clsRectificacion349().booMEM_BAS(datos, datos, true, QStringLiteral("C"))) << caso.nombre;
        EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRE FROM OPERADORES WHERE NIF IN (?, ?)"), Bindings{nifD, nifR}).size(),
                  caso.filas)
            << caso.pais << ' ' << caso.nif << ' ' << caso.nombre;
        // Country, a space and the number, read from the set that was passed in: the third case
        // gives FR CD3.
        EXPECT_EQ(de(datos, "RECTIFICACION").item(QStringLiteral("NIF_COMEXT_R")).toString(),
                  QString::fromLatin1(caso.pais) + u' ' + nifR);
    }
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(clsRectificacion349Test, RelationInKeyOrderWithDescriptions)
{
    const QString insertar = QStringLiteral(
        "INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, NIF_COM_D, CLAVE_D, "
        "EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, CLAVE_R, NOMBRE_R, BASE_RECT) "
        "VALUES (?, 2011, '1T', 1, ?, ?, 'E', 2010, '4T', 'X', 1, 'FR', 'AB1', 'E', 'X', 2)");
    // Inserted as IT, DE, FR and expected as DE, FR, IT, so a relation in order of insertion would
    // fail.
    for (const char *pais : {"IT", "DE", "FR"})
        sql(insertar, Bindings{kNif, QString::fromLatin1(pais), QStringLiteral("N") + QString::fromLatin1(pais)});
    Collection datos = datosDeclaracion(kNif, 2011, QStringLiteral("1T"), 1);
    QString idioma = QStringLiteral("C");
    ASSERT_TRUE(clsRectificacion349().booObtenerRelacionRectificaciones(datos, idioma));
    QStringList paises;
    for (const auto &entrada : de(datos, "RECTIFICACIONES"))
        paises << entrada.value.toCollection()->item(QStringLiteral("COD_PAIS_D")).toString() + u'|' +
                      entrada.value.toCollection()->item(QStringLiteral("PERIODO_D")).toString();
    EXPECT_EQ(paises, (QStringList{QStringLiteral("DE|CUARTO TRIMESTRE"), QStringLiteral("FR|CUARTO TRIMESTRE"),
                                   QStringLiteral("IT|CUARTO TRIMESTRE")}));
}

// A stored value its property refuses (a kind code longer than its one digit, an exercise of
// five digits) stops the relation at that row: the rows before it stay, false, and the
// conversion's box says why.
TEST_F(clsRectificacion349Test, ARowThatCannotBeLoadedStopsTheRelation)
{
    // longitud is the limit the box must name, not the length of the value: 12 has two digits for
    // a limit of 1, and 20100 has five for a limit of 4.
    struct Caso {
        const char *campo;
        const char *valor;
        int longitud;
    };
    for (const Caso &caso : {Caso{"T_RECTIFICACION", "12", 1}, Caso{"EJERCICIO", "20100", 4}}) {
        SCOPED_TRACE(caso.campo);
        // The previous pass leaves its three rows behind, and inserting the same keys again would
        // clash with them.
        sql(QStringLiteral("DELETE FROM RECTIFICACIONES"));
        const QString insertar = QStringLiteral(
            "INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, NIF_COM_D, "
            "CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, CLAVE_R, NOMBRE_R, BASE_RECT, "
            "T_RECTIFICACION) VALUES (?, 2011, '1T', 1, ?, 'AB1', 'E', 2010, '4T', 'X', 1, 'FR', 'AB1', 'E', 'X', 2, 1)");
        for (const char *pais : {"DE", "FR", "IT"})
            sql(insertar, Bindings{kNif, QString::fromLatin1(pais)});
        // The spoilt row is the middle one in key order, so DE must be loaded and IT never
        // reached. A column name cannot be bound as a parameter, so it is joined into the text,
        // while the value is bound.
        sql(QStringLiteral("UPDATE RECTIFICACIONES SET ") + QString::fromLatin1(caso.campo) +
                QStringLiteral(" = ? WHERE COD_PAIS_D = 'FR'"),
            Bindings{QString::fromLatin1(caso.valor)});
        const QStringList antes = volcado();

        // The declaration still loads (its totals are left out), and the same box said why.
        Collection datos = datosDeclaracion(kNif, 2011, QStringLiteral("1T"), 1);
        // Taking the box here also empties the list, so the single box expected further down
        // belongs to the relation alone.
        EXPECT_EQ(cajas().size(), 1);
        EXPECT_EQ(de(datos, "DECLARACION").item(QStringLiteral("RECT_DEC")).asLong(), 0);
        QString idioma = QStringLiteral("C");
        platform::EngineError error;
        auto otro = platform::Database::open(bd().path(), false, false, error);
        ASSERT_TRUE(otro) << error.description.toStdString();
        {
            // The inner block puts the former service back before the boxes are read. Since show()
            // passes each box on, cajas() still finds it.
            EscrituraAlMostrar escritura(*otro);
            EXPECT_FALSE(clsRectificacion349().booObtenerRelacionRectificaciones(datos, idioma));
            // One box, and the other connection could write while it was up: the reading had let
            // go of its lock before the conversion failure was shown.
            EXPECT_EQ(escritura.escrituras, QList<bool>{true});
        }
        QStringList paises;
        for (const auto &entrada : de(datos, "RECTIFICACIONES"))
            paises << entrada.value.toCollection()->item(QStringLiteral("COD_PAIS_D")).toString();
        EXPECT_EQ(paises, QStringList{QStringLiteral("DE")});
        const QStringList mostradas = cajas();
        ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
        EXPECT_EQ(mostradas.front(), QStringLiteral("(long) BAS -> MEM|El valor '") + QString::fromLatin1(caso.valor) +
                                         QStringLiteral("' no cabe en la longitud %1 del campo.").arg(caso.longitud));
        EXPECT_EQ(volcado(), antes);
    }
}

TEST_F(clsRectificacion349Test, ASaveWaitsForAnotherUsersLockThenFailsWholeWithItsBoxAfterwards)
{
    platform::EngineError error;
    auto otro = platform::Database::open(bd().path(), false, false, error);
    ASSERT_TRUE(otro) << error.description.toStdString();
    // The lock is held by this same thread and cannot be released during the wait, so the timeout
    // only sets how long the save tries before giving up.
    bd().setBusyTimeout(200);
    Collection operacion = datosDeclaracion(kNif, 2011, QStringLiteral("1T"), 1);
    Collection op = instancia(QStringLiteral("OPERACION"));
    asignar(op, QStringLiteral("OPERACION"), QStringLiteral("COD_PAIS"), QStringLiteral("FR"));
    asignar(op, QStringLiteral("OPERACION"), QStringLiteral("NIF_COM"), QStringLiteral("AB1"));
    asignar(op, QStringLiteral("OPERACION"), QStringLiteral("CLAVE"), QStringLiteral("E"));
    asignar(op, QStringLiteral("OPERACION"), QStringLiteral("NOM"), QStringLiteral("LAFITTE"));
    operacion.add(Variant(op), QStringLiteral("OPERACION"));
    const QStringList antes = volcado();
    {
        // Held just for this block. The save inside must fail, and the repeated save at the end
        // can succeed only once this transaction is gone.
        platform::Transaction bloqueo(*otro);
        EXPECT_FALSE(clsOperacion().booMEM_BAS(operacion, operacion, true, QStringLiteral("C")));
    }
    // Taken as box records, not joined text, to check the title alone; the cajas() call that
    // follows discards them.
    const auto vistas = box().shown();
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_EQ(vistas.first().title, QStringLiteral("(Operación) MEM->BAS"));
    cajas();
    EXPECT_EQ(volcado(), antes);
    // The very same data set is saved once the lock is gone, so the failed attempt must not have
    // left it unusable.
    ASSERT_TRUE(clsOperacion().booMEM_BAS(operacion, operacion, true, QStringLiteral("C")));
}
