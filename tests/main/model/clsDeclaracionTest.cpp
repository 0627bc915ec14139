/*
 * Exercises the declaration entity against a real write database: sequences, loading with totals,
 * saving, key changes, deletion, validation and the two static queries. A test puts rows in
 * through the fixture, calls the entity, and then compares the return value, the rows left and the
 * boxes shown. Calls that must be refused are set between two dumps of the user tables, which have
 * to be equal. Reading the boxes also empties them, so each check sees only those shown since the
 * last one.
 */
#include "ModelFixture.h"

#include "QORVA_MAIN.h"
#include "clsDeclaracion.h"
#include "clsGestorMarImpPA.h"

#include <csignal>

namespace {
// The Collection returned shares its contents with the one inside p_Datos. Tests rely on this:
// they change the returned object, save p_Datos, and expect the change in the stored row.
Collection de(const Collection &p_Datos, const char *p_strClave)
{
    return *p_Datos.item(QString::fromLatin1(p_strClave)).toCollection();
}
int helpers_secuencia(const Collection &p_Datos)
{
    return de(p_Datos, "DECLARACION").item(QStringLiteral("SECUENCIA")).asLong();
}
const QString kNif = QStringLiteral("B48000011");
const QString kOtro = QStringLiteral("B48000022");
}  // namespace

// Starts each test with two stored declarants and no declarations of its own making. The second
// declarant owns the rows that must not influence the results of the first.
class clsDeclaracionTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The program has to be running before the declarants are added, since they are written to
        // its database.
        ModelTest::SetUp();
        declarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
        declarante(kOtro, QStringLiteral("ITSASERTZ GARRAIOAK SL"));
    }
    // Builds a declarant and a declaration in memory only; nothing is stored. SECUENCIA is left
    // unset, so a test either has it calculated or assigns it before saving.
    Collection datosNuevos(int p_lngEjercicio, const QString &p_strPeriodo)
    {
        Collection datos;
        Collection declarante = instancia(QStringLiteral("DECLARANTE"));
        asignar(declarante, QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), kNif);
        Collection declaracion = instancia(QStringLiteral("DECLARACION"));
        asignar(declaracion, QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), p_lngEjercicio);
        asignar(declaracion, QStringLiteral("DECLARACION"), QStringLiteral("COD_PERIODO"), p_strPeriodo);
        datos.add(Variant(declarante), QStringLiteral("DECLARANTE"));
        datos.add(Variant(declaracion), QStringLiteral("DECLARACION"));
        return datos;
    }
};

TEST_F(clsDeclaracionTest, SequencesFollowTheHighestStoredAndExistenceIgnoresTheSequence)
{
    clsDeclaracion entidad;
    Collection datos = datosNuevos(2011, QStringLiteral("1T"));
    // With nothing stored the highest sequence is 0, and CalcularSecuencia writes the next one, 1,
    // into the declaration inside datos.
    EXPECT_EQ(entidad.lngSecuencia(datos), 0);
    entidad.CalcularSecuencia(datos);
    EXPECT_EQ(helpers_secuencia(datos), 1);
    EXPECT_FALSE(entidad.booExisteDeclaracion(kNif, 2011, QStringLiteral("1T")));
    // The gap at 3 and 4 is deliberate: the next sequence is the highest plus one, 5 + 1 = 6, and
    // not the first free number.
    for (int secuencia : {1, 2, 5})
        declaracion(kNif, 2011, QStringLiteral("1T"), secuencia);
    // Another declarant's 9 must not count; if it did, the highest would be 9 and the next 10.
    declaracion(kOtro, 2011, QStringLiteral("1T"), 9);
    EXPECT_EQ(entidad.lngSecuencia(datos), 5);
    entidad.CalcularSecuencia(datos);
    EXPECT_EQ(helpers_secuencia(datos), 6);
    // Sequence 3 is the only one stored for this period, and the period is still reported as
    // existing, because the question is asked without a sequence.
    declaracion(kNif, 2011, QStringLiteral("2T"), 3);
    EXPECT_TRUE(entidad.booExisteDeclaracion(kNif, 2011, QStringLiteral("2T")));
    EXPECT_FALSE(entidad.booExisteDeclaracion(kNif, 2011, QStringLiteral("3T")));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(clsDeclaracionTest, LoadCarriesTheTotalsOfOperationsAndRectifications)
{
    declaracion(kNif, 2011, QStringLiteral("1T"), 1);
    operacion(kNif, 2011, QStringLiteral("1T"), 1, QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("E"),
              QStringLiteral("LAFITTE SARL"), QStringLiteral("100.50"));
    operacion(kNif, 2011, QStringLiteral("1T"), 1, QStringLiteral("DE"), QStringLiteral("XY2"), QStringLiteral("A"),
              QStringLiteral("BERGMANN GMBH"), QStringLiteral("200"));
    sql(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                       "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, CLAVE_R, "
                       "NOMBRE_R, BASE_RECT) VALUES (?, 2011, '1T', 1, 'FR', 'AB1', 'E', 2010, '4T', 'LAFITTE SARL', "
                       "10, ?, 'AB1', 'E', 'LAFITTE SARL', 12.25)"),
        platform::Bindings{kNif, QStringLiteral("FR")});
    // registros is the expected NUM_RECT. A rectification that keeps the counterparty's country
    // counts as one record (FR to FR), and one that changes it counts as two (FR to IT), while
    // RECT_DEC stays at 1 in both cases.
    struct Caso {
        const char *paisRectificado;
        int registros;
    };
    for (const Caso &caso : {Caso{"FR", 1}, Caso{"IT", 2}}) {
        SCOPED_TRACE(caso.paisRectificado);
        // No WHERE is needed, as the table holds a single row. The data set is loaded again
        // afterwards because the totals are worked out on loading.
        sql(QStringLiteral("UPDATE RECTIFICACIONES SET COD_PAIS_R = ?"),
            platform::Bindings{QString::fromLatin1(caso.paisRectificado)});
        Collection datos = datosDeclaracion(kNif, 2011, QStringLiteral("1T"), 1);
        const Collection d = de(datos, "DECLARACION");
        EXPECT_EQ(d.item(QStringLiteral("NUM_OPER")).asLong(), 2);
        // 100.50 + 200 = 300.50, over both operations whatever their key.
        EXPECT_EQ(d.item(QStringLiteral("TOT_BASE_OPER")).asCurrency(), *Currency::fromText(QStringLiteral("300.50")));
        EXPECT_EQ(d.item(QStringLiteral("RECT_DEC")).asLong(), 1);
        // The total takes the rectified base, 12.25, and not the declared base of 10 or the
        // difference between them.
        EXPECT_EQ(d.item(QStringLiteral("TOT_BASE_RECT")).asCurrency(), *Currency::fromText(QStringLiteral("12.25")));
        EXPECT_EQ(d.item(QStringLiteral("NUM_RECT")).asLong(), caso.registros);
        // The description of period 1T, in Castilian because datosDeclaracion loads with language
        // "C".
        EXPECT_EQ(d.item(QStringLiteral("PERIODO")).toString(), QStringLiteral("PRIMER TRIMESTRE"));
    }
    // E and S are both intra-community deliveries: both keys' totals count.
    operacion(kNif, 2011, QStringLiteral("1T"), 1, QStringLiteral("PT"), QStringLiteral("PT9"), QStringLiteral("S"),
              QStringLiteral("SOUSA LDA"), QStringLiteral("0.25"));
    const Collection datos = datosDeclaracion(kNif, 2011, QStringLiteral("1T"), 1);
    // 100.50 under key E plus 0.25 under key S gives 100.75; the 200 under key A is left out.
    EXPECT_EQ(clsDeclaracion().curEyPOperacionIntra(datos), *Currency::fromText(QStringLiteral("100.75")));
    EXPECT_EQ(clsDeclaracion().curEyPRectificacionesIntra(datos), *Currency::fromText(QStringLiteral("12.25")));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(clsDeclaracionTest, LoadWithoutKeyIsFreshAndAMissingRowFailsWithZeroTotals)
{
    clsDeclaracion entidad;
    Collection declarante = instancia(QStringLiteral("DECLARANTE"));
    asignar(declarante, QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), kNif);
    // This local hides the fixture's method of the same name, so storing a declaration further
    // down has to be written with ModelTest:: in front.
    Collection declaracion;
    // An empty period means that no key was given: the call succeeds with a fresh instance, whose
    // EJERCICIO is 0 although 2011 was passed.
    EXPECT_TRUE(entidad.booBAS_MEM(declaracion, declarante, 2011, QString(), 1, QStringLiteral("C")));
    EXPECT_EQ(declaracion.item(QStringLiteral("EJERCICIO")).asLong(), 0);
    // With a key but no row the call fails, yet it still fills the instance: the period is trimmed
    // and put in capitals, " 2t " to "2T", and the count of operations is 0. Callers must go by
    // the return value and not by the instance being filled.
    EXPECT_FALSE(entidad.booBAS_MEM(declaracion, declarante, 2011, QStringLiteral(" 2t "), 4, QStringLiteral("C")));
    EXPECT_EQ(declaracion.item(QStringLiteral("COD_PERIODO")).toString(), QStringLiteral("2T"));
    EXPECT_EQ(declaracion.item(QStringLiteral("NUM_OPER")).asLong(), 0);
    Collection datos;
    datos.add(Variant(declarante), QStringLiteral("DECLARANTE"));
    // On failure the data set is left without a DECLARACION entry, which lets the same set be used
    // again for the 9X load below.
    EXPECT_FALSE(entidad.booObtenerDeclaracion(datos, 2011, QStringLiteral("2T"), 4, QStringLiteral("C")));
    EXPECT_FALSE(datos.contains(QStringLiteral("DECLARACION")));
    EXPECT_TRUE(cajas().isEmpty());
    // A period code that is not listed is obtained with an empty description.
    ModelTest::declaracion(kNif, 2011, QStringLiteral("9X"), 1);
    EXPECT_TRUE(entidad.booObtenerDeclaracion(datos, 2011, QStringLiteral("9X"), 1, QStringLiteral("C")));
    EXPECT_EQ(de(datos, "DECLARACION").item(QStringLiteral("PERIODO")).toString(), QString());
}

TEST_F(clsDeclaracionTest, NewAndDuplicateInBothLanguages)
{
    clsDeclaracion entidad;
    Collection datos = datosNuevos(2011, QStringLiteral("03"));
    Collection d = de(datos, "DECLARACION");
    // Assigned through d, the sequence reaches datos as well, and the stored row below shows it.
    asignar(d, QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA"), 1);
    // For a new declaration the old key is passed empty and the flag is true; the key to store
    // comes from datos.
    ASSERT_TRUE(entidad.booMEM_BAS(datos, kNif, 0, QString(), 0, true, QStringLiteral("C")));
    // The last column is 1 because a mark that was never assigned is stored as NULL.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, EJERCICIO, PERIODO, SECUENCIA, SUSTITUTIVA IS NULL FROM DECLARACIONES")),
              QStringList{kNif + QStringLiteral("|2011|03|1|1")});
    const QStringList antes = volcado();
    // Saving the same key again as new is refused in both languages. Title and message follow the
    // language, and cajas() empties the list, so each turn sees its own box only.
    for (const char *idioma : {"C", "E"}) {
        EXPECT_FALSE(entidad.booMEM_BAS(datos, kNif, 0, QString(), 0, true, QString::fromLatin1(idioma)));
        EXPECT_EQ(cajas(), QStringList{QString::fromLatin1(*idioma == 'C' ? "AVISO" : "OHARRA") + u'|' + mensaje(QStringLiteral("CLS"), 2, QString::fromLatin1(idioma))});
    }
    EXPECT_EQ(volcado(), antes);
}

TEST_F(clsDeclaracionTest, KeyChangeMovesTheRowsAndAVanishedKeyFails)
{
    declaracion(kNif, 2011, QStringLiteral("01"), 1);
    declaracion(kNif, 2011, QStringLiteral("02"), 1);
    // An operation hanging from period 01, to show that rows below a declaration follow its key.
    operacion(kNif, 2011, QStringLiteral("01"), 1, QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("E"),
              QStringLiteral("LAFITTE SARL"), QStringLiteral("1"));
    clsDeclaracion entidad;
    Collection datos = datosDeclaracion(kNif, 2011, QStringLiteral("01"), 1);
    Collection d = de(datos, "DECLARACION");
    // Into the other declaration's key: a duplicate, nothing changes.
    asignar(d, QStringLiteral("DECLARACION"), QStringLiteral("COD_PERIODO"), QStringLiteral("02"));
    // Taken after the period was changed in memory, since only what is stored must stay the same.
    const QStringList antes = volcado();
    EXPECT_FALSE(entidad.booMEM_BAS(datos, kNif, 2011, QStringLiteral("01"), 1, false, QStringLiteral("C")));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("AVISO|") + mensaje(QStringLiteral("CLS"), 2, QStringLiteral("C"))});
    EXPECT_EQ(volcado(), antes);
    // The same data set is used again after the refusal, now aimed at period 03, which is free.
    asignar(d, QStringLiteral("DECLARACION"), QStringLiteral("COD_PERIODO"), QStringLiteral("03"));
    asignar(d, QStringLiteral("DECLARACION"), QStringLiteral("SUSTITUTIVA"), QStringLiteral("S"));
    // The arguments give the old key, period 01, by which the stored row is found; datos holds the
    // new key, period 03.
    ASSERT_TRUE(entidad.booMEM_BAS(datos, kNif, 2011, QStringLiteral("01"), 1, false, QStringLiteral("C")));
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO_DECL FROM OPERACIONES")), QStringList{QStringLiteral("03")});
    // Only the row that was moved carries the S; the declaration of period 02 keeps both marks
    // empty.
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO, SUSTITUTIVA, CAMBIO_PERIODO FROM DECLARACIONES ORDER BY PERIODO")),
              (QStringList{QStringLiteral("02||"), QStringLiteral("03|S|")}));
    // The old key is gone now: changing it again is refused in the user's language.
    const QStringList despues = volcado();
    // datos still holds period 03, which is now stored, but the answer is message 150 about the
    // old key and not message 2 about a duplicate.
    EXPECT_FALSE(entidad.booMEM_BAS(datos, kNif, 2011, QStringLiteral("01"), 1, false, QStringLiteral("E")));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("OHARRA|") + mensaje(QStringLiteral("CLS"), 150, QStringLiteral("E"))});
    EXPECT_EQ(volcado(), despues);
}

TEST_F(clsDeclaracionTest, DeleteTakesItsRowsAndTheSharedMarkOnly)
{
    for (int secuencia : {1, 2})
        declaracion(kNif, 2011, QStringLiteral("1T"), secuencia);
    declaracion(kOtro, 2011, QStringLiteral("1T"), 1);
    operacion(kNif, 2011, QStringLiteral("1T"), 2, QStringLiteral("FR"), QStringLiteral("AB1"), QStringLiteral("E"),
              QStringLiteral("LAFITTE SARL"), QStringLiteral("1"));
    // A mark is made of NIF, year and period, as in B48000011 + 2011 + 1T, and has no sequence.
    // Sequences 1 and 2 of a period therefore share one mark.
    clsGestorMarImpPA marcas;
    for (const QString &marca : {kNif + QStringLiteral("20111T"), kNif + QStringLiteral("20112T"),
                                 kOtro + QStringLiteral("20111T")})
        ASSERT_TRUE(marcas.booMarcar(marca, bd()));
    // Deleting sequence 2 takes its operation and the mark of the whole period, although sequence
    // 1 stays stored. The marks of the other period and of the other declarant remain.
    EXPECT_TRUE(clsDeclaracion().booEliminarDeclaracionOperRect(kNif, 2011, QStringLiteral("1T"), 2, QStringLiteral("C")));
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, SECUENCIA FROM DECLARACIONES ORDER BY NIF, SECUENCIA")),
              (QStringList{kNif + QStringLiteral("|1"), kOtro + QStringLiteral("|1")}));
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM OPERACIONES")).isEmpty());
    EXPECT_EQ(filas(QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY 1")),
              (QStringList{kNif + QStringLiteral("20112T"), kOtro + QStringLiteral("20111T")}));
    // A key without a declaration deletes nothing.
    const QStringList antes = volcado();
    // Sequence 7 was never stored: the call returns false without a box, so telling the user is up
    // to the caller.
    EXPECT_FALSE(clsDeclaracion().booEliminarDeclaracionOperRect(kNif, 2011, QStringLiteral("1T"), 7, QStringLiteral("C")));
    EXPECT_EQ(volcado(), antes);
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(clsDeclaracionTest, ValidationShowsTheFirstErrorAndNamesItsField)
{
    for (const char *idioma : {"C", "E"}) {
        // The year 2010 is what the validation rejects, so campo must come back as EJERCICIO. Data
        // and campo are made anew for each language so that nothing is carried over.
        Collection datos = datosNuevos(2010, QStringLiteral("1T"));
        QString lengua = QString::fromLatin1(idioma);
        QString campo;
        const QStringList antes = volcado();
        EXPECT_FALSE(clsDeclaracion().booVALIDAR(datos, lengua, campo));
        EXPECT_EQ(campo, QStringLiteral("EJERCICIO"));
        // shown() leaves the boxes in place, unlike cajas(), which is called below to empty them
        // before the next language.
        ASSERT_EQ(box().shown().size(), 1);
        EXPECT_EQ(box().shown().first().title, lengua == QLatin1String("C") ? QStringLiteral("ERROR") : QStringLiteral("AKATSA"));
        cajas();
        EXPECT_EQ(volcado(), antes);
    }
}

using clsDeclaracionDeathTest = clsDeclaracionTest;

// The field's name goes into the SQL: any other text than the two marks is the caller's mistake.
TEST_F(clsDeclaracionDeathTest, AStoredValueOtherThanTheTwoMarksStopsTheProgramBeforeItsNameReachesTheSql)
{
    // In this style the child process runs the test binary again from the start instead of going
    // on from a fork, so SetUp is repeated there and no threads of the running program are
    // inherited halfway.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    declaracion(kNif, 2011, QStringLiteral("1T"), 1);
    QString valor;
    // The call must end in abort() with the quoted words on the error output. The row stored above
    // has the same key, so it is the field name that stops the call and not a lack of data.
    EXPECT_EXIT(clsDeclaracion::booValorGuardado(QStringLiteral("NIF FROM DECLARACIONES --"), kNif, 2011,
                                                 QStringLiteral("1T"), 1, valor),
                testing::KilledBySignal(SIGABRT), "one of the two stored marks");
}

TEST_F(clsDeclaracionTest, ThePeriodWindowReadsAStoredMarkAndTheNextSequenceAndReportsAQueryThatCannotRun)
{
    // -1 is not a sequence the query can give, so it shows whether the call wrote its answer.
    int32_t secuencia = -1;
    ASSERT_TRUE(clsDeclaracion::booSecuenciaNueva(kNif, 2011, QStringLiteral("1T"), secuencia));
    EXPECT_EQ(secuencia, 1);
    for (int numero : {1, 2, 10})
        declaracion(kNif, 2011, QStringLiteral("1T"), numero);
    // This sequence would turn the answer into 31 if the query did not filter by declarant.
    declaracion(kOtro, 2011, QStringLiteral("1T"), 30);
    ASSERT_TRUE(clsDeclaracion::booSecuenciaNueva(kNif, 2011, QStringLiteral("1T"), secuencia));
    EXPECT_EQ(secuencia, 11);  // numbers, not texts: 10 is the highest

    // The marks are written straight into the table, so the reading is tested without going
    // through the entity's own saving.
    bd().execute(QStringLiteral("UPDATE DECLARACIONES SET SUSTITUTIVA = 'S', CAMBIO_PERIODO = 'X' WHERE NIF = ? AND SECUENCIA = 2"),
                 platform::Bindings{kNif});
    struct Caso {
        const char *campo;
        int secuencia;
        const char *valor;
    };
    // Sequence 1 has no mark and sequence 7 has no row, yet both succeed with an empty text. A
    // caller cannot tell the two apart from this answer.
    for (const Caso &caso : {Caso{"SUSTITUTIVA", 2, "S"}, Caso{"CAMBIO_PERIODO", 2, "X"}, Caso{"SUSTITUTIVA", 1, ""},
                             Caso{"SUSTITUTIVA", 7, ""}}) {
        SCOPED_TRACE(caso.secuencia);
        // Starts as "?" so that an empty answer is seen to have been written and not merely left
        // as it was.
        QString valor = QStringLiteral("?");
        ASSERT_TRUE(clsDeclaracion::booValorGuardado(QString::fromLatin1(caso.campo), kNif, 2011, QStringLiteral("1T"),
                                                     caso.secuencia, valor));
        EXPECT_EQ(valor, QString::fromLatin1(caso.valor));
    }
    EXPECT_TRUE(cajas().isEmpty());

    // Without the table: false, the answers untouched, the storage box.
    bd().execute(QStringLiteral("ALTER TABLE DECLARACIONES RENAME TO DECLARACIONES_FUERA"));
    QString valor = QStringLiteral("?");
    EXPECT_FALSE(clsDeclaracion::booValorGuardado(QStringLiteral("SUSTITUTIVA"), kNif, 2011, QStringLiteral("1T"), 2, valor));
    EXPECT_EQ(valor, QStringLiteral("?"));
    secuencia = -1;
    EXPECT_FALSE(clsDeclaracion::booSecuenciaNueva(kNif, 2011, QStringLiteral("1T"), secuencia));
    EXPECT_EQ(secuencia, -1);
    // One box for each of the two failed queries.
    EXPECT_EQ(cajas().size(), 2);
    // The table gets its name back before TearDown ends the program that is using this database.
    bd().execute(QStringLiteral("ALTER TABLE DECLARACIONES_FUERA RENAME TO DECLARACIONES"));
}
