// The import run: what each record stores, the messages of records already stored, replace
// mode, the pending rectification, and the run's one transaction.
#include "importer/ImportadorFixture.h"

#include "StorageTesting.h"
#include "clsGestorMarImpPA.h"

#include <algorithm>

namespace {

const QString kNif = QStringLiteral("B12345674");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kOperacion = QStringLiteral("OPERACION");
const QString kRectificacion = QStringLiteral("RECTIFICACION");
const QString kNombre = QStringLiteral("ZUBIALDE LANTEGIAK SL");

// The entity is kept beside the text because the line alone does not tell an operation from a
// rectification: both start with "2".
struct Registro {
    QString entidad;
    QString linea;
};

class clsImportadorImportar : public ImportadorTest {
protected:
    Registro dec(const QString &p_strPeriodo = QStringLiteral("1T"), const QString &p_strNif = kNif)
    {
        return {kDeclarante, lineaDeclarante(p_strNif, kNombre, p_strPeriodo)};
    }
    // Amount and key come from the defaults of lineaOperacion, so each of these operations is
    // stored with 123.45 and key E.
    Registro op(const QString &p_strNifCom, const QString &p_strNombre = QStringLiteral("LIEFERANT GMBH"),
                const QString &p_strNif = kNif)
    {
        return {kOperacion, lineaOperacion(p_strNif, QStringLiteral("DE"), p_strNifCom, p_strNombre)};
    }
    // Bases are in hundredths and the rectified one comes first: 300, 400 is stored as BASE_RECT 3
    // and BASE_DECL 4. The default period, 2010 2T, differs from the declaration's own 2011 1T.
    Registro rect(const QString &p_strNifCom, const QString &p_strNombre, qint64 p_lngBaseRect, qint64 p_lngBaseDecl,
                  int p_lngEjercicio = 2010, const QString &p_strPeriodo = QStringLiteral("2T"))
    {
        return {kRectificacion, lineaRectificacion(kNif, QStringLiteral("DE"), p_strNifCom, p_strNombre,
                                                   QStringLiteral("E"), p_lngEjercicio, p_strPeriodo, p_lngBaseRect,
                                                   p_lngBaseDecl)};
    }

    // Runs the records through the run as the wizard does (each with its declarant's view and
    // the next record's entity), inside AntesDeImportar / booDespuesDeImportar. Answers
    // whether they were stored; the message lines and each call's answer come back.
    bool correr(const std::vector<Registro> &p_Registros, bool p_booReemplazar, QStringList *p_Mensajes = nullptr,
                std::vector<bool> *p_Respuestas = nullptr)
    {
        m_imp->AntesDeImportar(nullptr);
        // The fixture keeps this flag between runs, so a test that runs twice would otherwise
        // report the second one as failed.
        m_booFalloRun = false;
        // Holds the view of the last declarant met. A declarant must therefore come before its
        // records, and a second one in the list takes over the records after it.
        Collection declarante;
        for (size_t i = 0; i < p_Registros.size(); ++i) {
            const Registro &r = p_Registros[i];
            // The layout is chosen by entity: "1" for the declarant, "2" for operations and "9"
            // for the rest, here the rectifications.
            const QString formato = r.entidad == kDeclarante ? QStringLiteral("1")
                                    : r.entidad == kOperacion ? QStringLiteral("2")
                                                              : QStringLiteral("9");
            Collection vista = mac(r.linea, formato);
            Collection datos;
            if (r.entidad == kDeclarante) {
                declarante = vista;
                datos = vistas({{kDeclarante, vista}});
            } else {
                datos = vistas({{r.entidad, vista}, {kDeclarante, declarante}});
            }
            // The last record gets an empty entity, which tells the importer that nothing follows.
            const QString siguiente = i + 1 < p_Registros.size() ? p_Registros[i + 1].entidad : QString();
            // The loop does not stop at a failed record, so p_Respuestas ends with one answer per
            // record and the tests can check what happens after the failure.
            const bool respuesta = importar(r.entidad, datos, siguiente, p_booReemplazar, p_Mensajes);
            if (p_Respuestas)
                p_Respuestas->push_back(respuesta);
        }
        // Only a thrown failure makes the run incomplete. A record that merely answers false
        // leaves the argument true, and the others can still be committed.
        return m_imp->booDespuesDeImportar(!m_booFalloRun);
    }
    QString msg(int p_lngNumero) { return mensaje(QStringLiteral("CLS"), p_lngNumero, QStringLiteral("C")); }
    QStringList operaciones()
    {
        return filas(QStringLiteral("SELECT SECUENCIA, NIF_COM, NOMBRE, BASE_IMP, MARCA FROM OPERACIONES "
                                    "ORDER BY SECUENCIA, NIF_COM"));
    }
    QStringList rectificaciones()
    {
        // BASE_DECL is listed before BASE_RECT, the reverse of the arguments of rect(): 300, 400
        // reads "4|3" in the row.
        return filas(QStringLiteral("SELECT SECUENCIA, NIF_COM_D, NOMBRE_D, NIF_COM_R, NOMBRE_R, BASE_DECL, BASE_RECT, "
                                    "EJERCICIO, PERIODO, T_RECTIFICACION FROM RECTIFICACIONES "
                                    "ORDER BY SECUENCIA, NIF_COM_D"));
    }
};

TEST_F(clsImportadorImportar, AFileStoresItsDeclarantDeclarationRecordsAndMark)
{
    m_imp->setBooDeclaranteTratado(true);
    QStringList mensajes;
    // The rectifications cover three positions: SOLA is followed by an operation, DOBLE by the
    // record that completes it, and ULTIMA by nothing. DOBLE brings only a declared base (0, 500)
    // and its partner only a rectified one (650, 0), which is what makes them a pair.
    ASSERT_TRUE(correr({dec(), op(QStringLiteral("123456789")), rect(QStringLiteral("111111111"), QStringLiteral("SOLA"), 300, 400),
                        op(QStringLiteral("223456789")),
                        rect(QStringLiteral("222222222"), QStringLiteral("DOBLE"), 0, 500),
                        rect(QStringLiteral("333333333"), QStringLiteral("NUEVO NOMBRE"), 650, 0),
                        rect(QStringLiteral("444444444"), QStringLiteral("ULTIMA"), 100, 200)},
                       false, &mensajes));
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS")), QStringList{kNif + u'|' + kNombre});
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO FROM DECLARANTES")),
              QStringList{kNif + QStringLiteral("||JON ARANA ETXEBERRIA|944000349")});
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, EJERCICIO, PERIODO, SECUENCIA FROM DECLARACIONES")),
              QStringList{kNif + QStringLiteral("|2011|1T|1")});
    EXPECT_EQ(operaciones(), (QStringList{QStringLiteral("1|123456789|LIEFERANT GMBH|123.45|"),
                                          QStringLiteral("1|223456789|LIEFERANT GMBH|123.45|")}));
    // A single record has equal sides; a pair takes its rectified side from the second.
    EXPECT_EQ(rectificaciones(),
              (QStringList{QStringLiteral("1|111111111|SOLA|111111111|SOLA|4|3|2010|2T|1"),
                           QStringLiteral("1|222222222|DOBLE|333333333|NUEVO NOMBRE|5|6.5|2010|2T|2"),
                           QStringLiteral("1|444444444|ULTIMA|444444444|ULTIMA|2|1|2010|2T|1")}));
    // The mark joins tax number, year and period, without the sequence.
    EXPECT_EQ(filas(QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION")),
              QStringList{kNif + QStringLiteral("20111T")});
    EXPECT_EQ(cajas(), QStringList());
}

TEST_F(clsImportadorImportar, RecordsAlreadyStoredAreSaidAndKeptAsTheyAre)
{
    // The stored name differs from the one in the file, so an overwrite would show.
    declarante(kNif, QStringLiteral("NOMBRE GUARDADO SL"));
    // Two sequences of the same declaration, so that the rows show which one the import picks.
    for (int secuencia : {1, 2})
        declaracion(kNif, 2011, QStringLiteral("1T"), secuencia);
    // Same counterparty and key as the file's first operation, but with another name and a base of
    // 1 instead of 123.45: if the import touched the row, both would change.
    operacion(kNif, 2011, QStringLiteral("1T"), 2, QStringLiteral("DE"), QStringLiteral("123456789"), QStringLiteral("E"),
              QStringLiteral("ANTES GMBH"), QStringLiteral("1"));
    ASSERT_TRUE(correr({dec(), op(QStringLiteral("123456789")), op(QStringLiteral("223456789"))}, false));
    // A new importer carries nothing over in memory, so what the second run recognises as stored
    // it has to find in the database, or among its own records.
    m_imp = std::make_unique<clsImportador>();
    QStringList mensajes;
    m_imp->setBooDeclaranteTratado(true);
    // The first operation is already stored and the second is new. SOLA comes twice within the
    // run, and the last record completes DOBLE but names 2009 where DOBLE has 2010.
    ASSERT_TRUE(correr({dec(), op(QStringLiteral("123456789")), op(QStringLiteral("323456789")),
                        rect(QStringLiteral("111111111"), QStringLiteral("SOLA"), 300, 400),
                        rect(QStringLiteral("111111111"), QStringLiteral("SOLA"), 300, 400),
                        rect(QStringLiteral("222222222"), QStringLiteral("DOBLE"), 0, 500),
                        rect(QStringLiteral("333333333"), QStringLiteral("OTRO PERIODO"), 650, 0, 2009)},
                       false, &mensajes));
    // Messages come in the order of the records: the declarant, the repeated operation, the second
    // SOLA and the pair whose periods differ. The new operation and the first SOLA say nothing.
    EXPECT_EQ(mensajes, (QStringList{msg(18) + u' ' + kNombre,
                                     msg(24) + QStringLiteral(" DE123456789 LIEFERANT GMBH E"),
                                     msg(26) + QStringLiteral(" SOLA"),
                                     msg(25) + QStringLiteral(" OTRO PERIODO")}));
    // The stored declarant keeps its name; records attach to the highest sequence.
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRE FROM PERSONAS")), QStringList{QStringLiteral("NOMBRE GUARDADO SL")});
    EXPECT_EQ(operaciones(), (QStringList{QStringLiteral("2|123456789|ANTES GMBH|1|"),
                                          QStringLiteral("2|223456789|LIEFERANT GMBH|123.45|"),
                                          QStringLiteral("2|323456789|LIEFERANT GMBH|123.45|")}));
    // The difference of period is only reported: the pair is still stored as one row, with the
    // 2010 2T of its first record.
    EXPECT_EQ(rectificaciones(),
              (QStringList{QStringLiteral("2|111111111|SOLA|111111111|SOLA|4|3|2010|2T|1"),
                           QStringLiteral("2|222222222|DOBLE|333333333|OTRO PERIODO|5|6.5|2010|2T|2")}));
    EXPECT_EQ(cajas(), QStringList());
}

TEST_F(clsImportadorImportar, ReplaceModeReplacesOnlyTheImportedDeclarationsRows)
{
    const QString otro = QStringLiteral("A48000002");
    declarante(kNif, kNombre);
    declarante(otro, QStringLiteral("OTRA SA"));
    // Sequence 2 is the one to be replaced. Sequence 1, the 2T declaration and the other declarant
    // are there to show a deletion that reaches too far.
    for (int secuencia : {1, 2})
        declaracion(kNif, 2011, QStringLiteral("1T"), secuencia);
    declaracion(kNif, 2011, QStringLiteral("2T"), 1);
    declaracion(otro, 2011, QStringLiteral("1T"), 1);
    for (const auto &[nif, periodo, secuencia] :
         std::vector<std::tuple<QString, QString, int>>{{kNif, QStringLiteral("1T"), 1},
                                                        {kNif, QStringLiteral("1T"), 2},
                                                        {kNif, QStringLiteral("2T"), 1},
                                                        {otro, QStringLiteral("1T"), 1}}) {
        // Every declaration gets an old operation and an old rectification, both with a
        // counterparty number that the file does not use, so old rows are easy to tell from
        // imported ones.
        operacion(nif, 2011, periodo, secuencia, QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("E"),
                  QStringLiteral("VIEJA"), QStringLiteral("9"));
        sql(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                           "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D) VALUES (?, 2011, ?, ?, 'FR', "
                           "'12345678901', 'E', 2010, '4T', 'VIEJA')"),
            platform::Bindings{nif, periodo, secuencia});
    }
    // Takes a picture of all rows outside the target declaration. UNION ALL needs the same number
    // of columns on both sides, so the ten listed for RECTIFICACIONES must match the SELECT * of
    // OPERACIONES; a column added there breaks this query and its twin below. The order is tax
    // number, period, sequence and counterparty.
    const QStringList antesOtras = filas(QStringLiteral(
        "SELECT * FROM OPERACIONES WHERE NOT (NIF_DECL = 'B12345674' AND PERIODO_DECL = '1T' AND SECUENCIA = 2) "
        "UNION ALL SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, NIF_COM_D, CLAVE_D, NOMBRE_D, "
        "BASE_DECL, MARCA FROM RECTIFICACIONES WHERE NOT (NIF_DECL = 'B12345674' AND PERIODO_DECL = '1T' AND "
        "SECUENCIA = 2) ORDER BY 1, 3, 4, 6"));
    m_imp->setBooDeclaranteTratado(true);
    // An operation between two rectifications: the rectifications go once, before the first.
    ASSERT_TRUE(correr({dec(), rect(QStringLiteral("111111111"), QStringLiteral("UNA"), 300, 400),
                        op(QStringLiteral("123456789")),
                        rect(QStringLiteral("222222222"), QStringLiteral("OTRA"), 300, 400)},
                       true));
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM FROM OPERACIONES WHERE NIF_DECL = ? AND PERIODO_DECL = '1T' AND "
                                   "SECUENCIA = 2"),
                    platform::Bindings{kNif}),
              QStringList{QStringLiteral("123456789")});
    // Both new rows must be there: if the deletion were repeated at the second rectification,
    // 111111111 would be gone.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM_D FROM RECTIFICACIONES WHERE NIF_DECL = ? AND PERIODO_DECL = '1T' "
                                   "AND SECUENCIA = 2 ORDER BY 1"),
                    platform::Bindings{kNif}),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("222222222")}));
    // Other sequences, periods and declarants are untouched.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT * FROM OPERACIONES WHERE NOT (NIF_DECL = 'B12345674' AND PERIODO_DECL = '1T' AND "
                  "SECUENCIA = 2) UNION ALL SELECT NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                  "NIF_COM_D, CLAVE_D, NOMBRE_D, BASE_DECL, MARCA FROM RECTIFICACIONES WHERE NOT (NIF_DECL = "
                  "'B12345674' AND PERIODO_DECL = '1T' AND SECUENCIA = 2) ORDER BY 1, 3, 4, 6")),
              antesOtras);

    // Two declarations one after the other: each one's rectifications go before its own first.
    m_imp = std::make_unique<clsImportador>();
    m_imp->setBooDeclaranteTratado(true);
    // The deletion has to happen again when the declarant record changes the declaration. Done
    // once per run, it would leave the old 2T row; done at each rectification without regard to
    // its declaration, it could take TRES away.
    ASSERT_TRUE(correr({dec(QStringLiteral("1T")), rect(QStringLiteral("333333333"), QStringLiteral("TRES"), 1, 2),
                        dec(QStringLiteral("2T")), rect(QStringLiteral("444444444"), QStringLiteral("CUATRO"), 1, 2)},
                       true));
    // In 1T the old row of sequence 1 survives, while 333333333 takes the place of the two rows of
    // the previous run. 2T has only sequence 1, so its old row is the one replaced.
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO_DECL, SECUENCIA, NIF_COM_D FROM RECTIFICACIONES WHERE NIF_DECL = ? "
                                   "ORDER BY 1, 2, 3"),
                    platform::Bindings{kNif}),
              (QStringList{QStringLiteral("1T|1|12345678901"), QStringLiteral("1T|2|333333333"),
                           QStringLiteral("2T|1|444444444")}));
    EXPECT_EQ(cajas(), QStringList());
}

TEST_F(clsImportadorImportar, ARecordThatCannotBeStoredGoesAloneAndTheDatabasesFailureTakesTheRun)
{
    m_imp->setBooDeclaranteTratado(true);
    const QStringList antes = volcado();
    // Not importable: nothing written, true.
    m_imp->AntesDeImportar(nullptr);
    Collection datos = vistas({{kDeclarante, mac(dec().linea, QStringLiteral("1"))}});
    Collection siguiente;
    Collection errores;
    bool saltar = false;
    // Called directly because importar() passes true for the argument before the error list, and
    // this case needs false.
    EXPECT_TRUE(m_imp->booIMPORTAR(datos, kDeclarante, siguiente, QString(), saltar, false, false, errores));
    EXPECT_TRUE(m_imp->booDespuesDeImportar(true));
    EXPECT_EQ(volcado(), antes);

    // Another object: only message 27.
    m_imp->AntesDeImportar(nullptr);
    QStringList mensajes;
    // The view can be empty: the entity is refused with its message and the answer is still true,
    // so the run may be closed as complete.
    Collection otro = vistas({{QStringLiteral("PRESENTADOR"), Collection()}});
    EXPECT_TRUE(importar(QStringLiteral("PRESENTADOR"), otro, QString(), false, &mensajes));
    EXPECT_EQ(mensajes, QStringList{msg(27)});
    EXPECT_TRUE(m_imp->booDespuesDeImportar(true));
    EXPECT_EQ(volcado(), antes);

    // What the database itself refuses fails the whole run: SQLite ending the transaction (a
    // trigger's ROLLBACK, as on a full disk), or a file that cannot grow. The failure is thrown
    // once, every later record answers false, and nothing of the run stays.
    const struct {
        const char *nombre;
        QStringList preparar;  // "%1" is the file's pages
        // Run before the final comparison, since that one is made against a dump taken before the
        // preparation. The page limit is lifted first, so that the drops have room to work.
        QStringList deshacer;
    } fallosDeLaBase[] = {
        {"transaction ended by SQLite",
         {QStringLiteral("CREATE TRIGGER tercera BEFORE INSERT ON OPERACIONES WHEN NEW.NIF_COM = '323456789' "
                         "BEGIN SELECT RAISE(ROLLBACK, 'forzado'); END")},
         {QStringLiteral("DROP TRIGGER tercera")}},
        {"database full",
         {QStringLiteral("CREATE TABLE RELLENO (T LONGTEXT)"),
          QStringLiteral("CREATE TRIGGER relleno AFTER INSERT ON OPERACIONES "
                         "BEGIN INSERT INTO RELLENO VALUES (hex(randomblob(60000))); END"),
          QStringLiteral("PRAGMA max_page_count = %1")},
         {QStringLiteral("PRAGMA max_page_count = 1000000000"), QStringLiteral("DROP TRIGGER relleno"),
          QStringLiteral("DROP TABLE RELLENO")}},
    };
    for (const auto &f : fallosDeLaBase) {
        SCOPED_TRACE(f.nombre);
        m_imp = std::make_unique<clsImportador>();
        m_imp->setBooDeclaranteTratado(true);
        const QStringList previo = volcado();
        // A pragma that answers a row is not a statement the engine executes.
        auto ejecutar = [&](const QString &p_strSentencia) {
            QString fallo;
            if (p_strSentencia.startsWith(QStringLiteral("PRAGMA")))
                EXPECT_TRUE(platform::storagetesting::runOnConnection(bd(), p_strSentencia, fallo)) << fallo.toStdString();
            else
                sql(p_strSentencia);
        };
        auto paginas = [&] { return int(bd().scalar(QStringLiteral("PRAGMA page_count")).toLong().value_or(0)); };
        // Only the page limit contains a "%", and it is filled in when its turn comes, after the
        // filler table and trigger exist. It leaves 40 pages to grow, while each operation adds
        // 120,000 characters of filler (60,000 random bytes in hexadecimal), so the four
        // operations of the run cannot all fit.
        for (const QString &sentencia : f.preparar)
            ejecutar(sentencia.contains(u'%') ? sentencia.arg(paginas() + 40) : sentencia);
        std::vector<bool> respuestas;
        EXPECT_FALSE(correr({dec(), op(QStringLiteral("123456789")), op(QStringLiteral("223456789")),
                             op(QStringLiteral("323456789")), op(QStringLiteral("423456789"))},
                            false, nullptr, &respuestas));
        // The first failure is searched for instead of fixed: the trigger stops the fourth record,
        // but where the file fills up depends on its pages.
        const auto primero = std::find(respuestas.begin(), respuestas.end(), false);
        // Needed beside the next check, because all_of over an empty range is true and would pass
        // if no record had failed.
        EXPECT_NE(primero, respuestas.end());
        EXPECT_TRUE(std::all_of(primero, respuestas.end(), [](bool p_Respuesta) { return !p_Respuesta; }));
        EXPECT_TRUE(m_booFalloRun);
        for (const QString &sentencia : f.deshacer)
            ejecutar(sentencia);
        EXPECT_EQ(volcado(), previo);
        // importar() shows a box for each exception it catches, so a single box proves that the
        // later records answered false without throwing again.
        const QStringList boxes = cajas();
        EXPECT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();  // the failure, once
    }

    // A record that cannot be stored (a trigger refuses the third operation) is undone alone:
    // it answers false with what failed, and the run goes on and stores the rest.
    m_imp = std::make_unique<clsImportador>();
    m_imp->setBooDeclaranteTratado(true);
    // RAISE(ABORT) undoes the failing statement and leaves the transaction open, unlike the
    // RAISE(ROLLBACK) used above, which ends it. That is why the run can go on here.
    sql(QStringLiteral("CREATE TRIGGER tercera BEFORE INSERT ON OPERACIONES WHEN NEW.NIF_COM = '323456789' "
                       "BEGIN SELECT RAISE(ABORT, 'forzado'); END"));
    // Taken with the trigger in place, because it stays until the end of the test and the dumps
    // below are compared with this one.
    const QStringList conDisparador = volcado();
    std::vector<bool> respuestas;
    QStringList textos;
    EXPECT_TRUE(correr({dec(), op(QStringLiteral("123456789")), op(QStringLiteral("223456789")),
                        op(QStringLiteral("323456789")), op(QStringLiteral("423456789"))},
                       false, &textos, &respuestas));
    // The false is the record of 323456789, the fourth counting the declarant. The run as a whole
    // still answers true, because nothing was thrown.
    EXPECT_EQ(respuestas, (std::vector<bool>{true, true, true, false, true}));
    // Fatal, because the next line reads textos[0].
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("'323456789'"))) << textos[0].toStdString();
    EXPECT_EQ(operaciones(), (QStringList{QStringLiteral("1|123456789|LIEFERANT GMBH|123.45|"),
                                          QStringLiteral("1|223456789|LIEFERANT GMBH|123.45|"),
                                          QStringLiteral("1|423456789|LIEFERANT GMBH|123.45|")}));
    // The counterparty of the refused operation must not stay behind either, since the record is
    // undone as a whole.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM OPERADORES WHERE NIF = '323456789'")), QStringList());
    EXPECT_EQ(cajas(), QStringList());  // said by the wizard, once for the run
    // Clears what the run committed. Declarations, operations and counterparties are not named in
    // these deletes, so the comparison that follows passes only if they go with the declarant or
    // the person.
    sql(QStringLiteral("DELETE FROM DECLARANTES"));
    sql(QStringLiteral("DELETE FROM PERSONAS"));
    sql(QStringLiteral("DELETE FROM MARCAS_IMPORTACION"));
    EXPECT_EQ(volcado(), conDisparador);

    // A run the wizard reports incomplete is rolled back too.
    m_imp = std::make_unique<clsImportador>();
    m_imp->setBooDeclaranteTratado(true);
    m_imp->AntesDeImportar(nullptr);
    Collection d = vistas({{kDeclarante, mac(dec().linea, QStringLiteral("1"))}});
    EXPECT_TRUE(importar(kDeclarante, d, kOperacion));
    // The record itself was accepted, so the false passed here is the only reason for the
    // rollback, and it comes back as the answer.
    EXPECT_FALSE(m_imp->booDespuesDeImportar(false));
    EXPECT_EQ(volcado(), conDisparador);

    // Releasing the object mid-run rolls back; without AntesDeImportar nothing is stored.
    m_imp->AntesDeImportar(nullptr);
    EXPECT_TRUE(importar(kDeclarante, d, kOperacion));
    // There is no call to booDespuesDeImportar: destroying the importer has to end the open
    // transaction by itself.
    m_imp.reset();
    EXPECT_EQ(volcado(), conDisparador);
    m_imp = std::make_unique<clsImportador>();
    EXPECT_FALSE(importar(kDeclarante, d, kOperacion));
    EXPECT_EQ(volcado(), conDisparador);
}

// A declaration and a declarant the run creates have no rows but the run's own: their operations,
// rectifications and counterparties are told apart as the database compares them (without case or accents),
// and a record that fails there after its operation is written is undone whole, alone.
TEST_F(clsImportadorImportar, ANewDeclarationsRecordsAreToldApartAsTheDatabaseDoes)
{
    m_imp->setBooDeclaranteTratado(true);
    auto operacionDe = [&](const QString &p_strNifCom, const QString &p_strNombre, const QString &p_strClave) {
        return Registro{kOperacion, lineaOperacion(kNif, QStringLiteral("DE"), p_strNifCom, p_strNombre, p_strClave)};
    };
    QStringList mensajes;
    // The second operation differs from the first only in case and accent, so it counts as
    // repeated. The third has the same counterparty with key A, which makes it another operation.
    // The two rectifications differ in the same way as the first two operations, and the second
    // one is refused.
    ASSERT_TRUE(correr({dec(), operacionDe(QStringLiteral("12345678A"), QStringLiteral("MÜLLER GMBH"), QStringLiteral("E")),
                        operacionDe(QStringLiteral("12345678a"), QStringLiteral("Muller GmbH"), QStringLiteral("e")),
                        operacionDe(QStringLiteral("12345678a"), QStringLiteral("Muller GmbH"), QStringLiteral("A")),
                        operacionDe(QStringLiteral("22345678B"), QStringLiteral("OTRO SL"), QStringLiteral("E")),
                        rect(QStringLiteral("11111111A"), QStringLiteral("UNA"), 300, 400),
                        rect(QStringLiteral("11111111a"), QStringLiteral("Úna"), 300, 400)},
                       false, &mensajes));
    EXPECT_EQ(mensajes, (QStringList{msg(24) + QStringLiteral(" DE12345678a Muller GmbH e"), msg(26) + QStringLiteral(" Úna")}));
    // Each stored row keeps its own spelling: the A operation has "12345678a" and "Muller GmbH",
    // although it shares its counterparty with the first.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM, CLAVE, NOMBRE FROM OPERACIONES ORDER BY CLAVE, NIF_COM")),
              (QStringList{QStringLiteral("12345678a|A|Muller GmbH"), QStringLiteral("12345678A|E|MÜLLER GMBH"),
                           QStringLiteral("22345678B|E|OTRO SL")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM_D, NOMBRE_D FROM RECTIFICACIONES")),
              QStringList{QStringLiteral("11111111A|UNA")});
    // One counterparty for both spellings, with the number and name of the record that came first.
    // The rectification contributes its own, 11111111A.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NOMBRE FROM OPERADORES ORDER BY NIF")),
              (QStringList{QStringLiteral("11111111A|UNA"), QStringLiteral("12345678A|MÜLLER GMBH"),
                           QStringLiteral("22345678B|OTRO SL")}));
    EXPECT_EQ(cajas(), QStringList());

    // The counterparty of the third operation cannot be stored: its operation row is already
    // written when that fails, and goes with it; the other records stay.
    sql(QStringLiteral("DELETE FROM DECLARANTES"));
    sql(QStringLiteral("DELETE FROM PERSONAS"));
    sql(QStringLiteral("DELETE FROM MARCAS_IMPORTACION"));
    // The trigger sits on OPERADORES, not on OPERACIONES, so the failure arrives when part of the
    // record is already written.
    sql(QStringLiteral("CREATE TRIGGER tercero BEFORE INSERT ON OPERADORES WHEN NEW.NIF = '323456789' "
                       "BEGIN SELECT RAISE(ABORT, 'forzado'); END"));
    m_imp = std::make_unique<clsImportador>();
    m_imp->setBooDeclaranteTratado(true);
    std::vector<bool> respuestas;
    EXPECT_TRUE(correr({dec(), op(QStringLiteral("123456789")), op(QStringLiteral("223456789")),
                        op(QStringLiteral("323456789")), op(QStringLiteral("423456789"))},
                       false, nullptr, &respuestas));
    EXPECT_EQ(respuestas, (std::vector<bool>{true, true, true, false, true}));
    // If only the failing statement were undone, 323456789 would still appear in this list while
    // missing from the next one.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM FROM OPERACIONES ORDER BY 1")),
              (QStringList{QStringLiteral("123456789"), QStringLiteral("223456789"), QStringLiteral("423456789")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM OPERADORES ORDER BY 1")),
              (QStringList{QStringLiteral("123456789"), QStringLiteral("223456789"), QStringLiteral("423456789")}));
    EXPECT_EQ(cajas(), QStringList());
}

TEST_F(clsImportadorImportar, AnErrorMarkOfTheValidationIsStoredWithTheOperation)
{
    m_imp->setBooDeclaranteTratado(true);
    m_imp->AntesDeImportar(nullptr);
    Collection d = vistas({{kDeclarante, mac(dec().linea, QStringLiteral("1"))}});
    ASSERT_TRUE(importar(kDeclarante, d, kOperacion));
    Collection vista = mac(op(QStringLiteral("12345678A")).linea, QStringLiteral("2"));
    // The test puts the mark into the view itself, without running a validation. Collection takes
    // the value first and the key second, so "@" is stored under "K_49".
    vista.add(QStringLiteral("@"), QStringLiteral("K_49"));
    // The declarant's view is taken back out of the collection used for the first record, so both
    // records carry the same declarant.
    Collection datos = vistas({{kOperacion, vista}, {kDeclarante, helpers::coleccionDe(d.item(kDeclarante))}});
    ASSERT_TRUE(importar(kOperacion, datos));
    ASSERT_TRUE(m_imp->booDespuesDeImportar(true));
    // The last column, MARCA, holds the "@"; operations imported without a mark leave it empty, as
    // the other tests show.
    EXPECT_EQ(operaciones(), QStringList{QStringLiteral("1|12345678A|LIEFERANT GMBH|123.45|@")});
}

}  // namespace
