// A presentation run with the fake print module: its verdict, the stamps, the files it hands
// over and the copies it leaves.
#include "presentation/PresentacionFixture.h"

#include "F_IMPRESORA.h"
#include "Folders.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "clsGesPresentacion.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include "TestSupport.h"

#include <csignal>

namespace {

// Carries out whole presentations through m_pres.booRealizarPresentacion and checks what they
// leave: stamps in DECLARACIONES, boxes and windows, the online file and the KVO*.TXT copies. The
// run has two roads, a selection of rows with a manager object, or the screen data of one
// declaration without one. QORVA_FAKE_MODO, set before the run, tells the fake print module how to
// behave; what it received lies in carpetaGuardada(), so a missing folder means it was not
// started. Loops call limpiar before each run, or earlier stamps, boxes and saved files would
// carry over. The last tests use the shipped module instead.
class PresentationRun : public PresentacionTest {
public:
    void SetUp() override
    {
        // The base set-up comes first, since the presenter and the declarations need a started
        // program and its database. With these two declarations, presentar stamps two rows on the
        // selection road and only nif(1) on the other.
        PresentacionTest::SetUp();
        presentador();
        declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 2, 1);
        declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 1);
    }
    struct Resultado {
        bool ok = false;
        bool refrescar = false;
        QStringList ventanas;
    };
    // p_booSeleccion picks the road: true presents nif(1) and nif(2) as selected rows, false
    // presents nif(1) alone, without a manager. With p_booAceptar false nothing accepts the
    // options window, and the run ends as a cancelled one. The run sets r.refrescar through its
    // reference.
    Resultado presentar(const QString &p_strTipo, bool p_booSeleccion = true, bool p_booAceptar = true,
                        const std::function<void(const QString &)> &p_alVer = {})
    {
        Resultado r;
        // The answering object has to exist before the run, because the options window opens
        // inside booRealizarPresentacion and has to be answered before that call can go on.
        RespuestaVentanas respuesta(p_booAceptar ? std::function<void(F_IMPRESORA &)>([](F_IMPRESORA &v) { aceptarOpciones(v); })
                                                 : std::function<void(F_IMPRESORA &)>());
        respuesta.alVer = p_alVer;
        if (p_booSeleccion) {
            auto g = gestor();
            Collection elegidas = seleccion({fila(nif(1)), fila(nif(2))});
            r.ok = m_pres.booRealizarPresentacion(elegidas, p_strTipo, r.refrescar, g.get());
            g->Cerrar();
        } else {
            Collection datos = datosPantalla(nif(1));
            r.ok = m_pres.booRealizarPresentacion(datos, p_strTipo, r.refrescar, nullptr);
        }
        r.ventanas = respuesta.vistas;
        r.ventanas.removeDuplicates();
        return r;
    }
    // Each stamped row reads as NIF, a bar and the kind, as in nif(1)|P. The order by NIF lets the
    // result be compared with a fixed list.
    QStringList sellados() { return filas(QStringLiteral("SELECT NIF || '|' || DESTINO FROM DECLARACIONES WHERE DESTINO IS NOT NULL ORDER BY NIF")); }
    QStringList temporales() { return QDir(m_programa.carpetaTemporal()).entryList(QDir::Files); }
    QStringList copias()
    {
        QStringList c;
        for (const char *n : {"KVODAT.TXT", "KVOERR.TXT", "KVOPAR.TXT", "KVOMAR.TXT"})
            if (QFileInfo::exists(ruta(QString::fromLatin1(n))))
                c << QString::fromLatin1(n);
        return c;
    }
    // The result of cajas() is dropped because the call is made to empty the list of boxes. The
    // online folder Telvora is left as it is: tests that need it empty remove it themselves.
    void limpiar()
    {
        sql(QStringLiteral("UPDATE DECLARACIONES SET FECHA = NULL, HORA = NULL, DESTINO = NULL"));
        QDir(carpetaGuardada()).removeRecursively();
        cajas();
    }
};

TEST_F(PresentationRun, OnlyACleanRunIsStampedAndEveryRunLeavesItsCopies)
{
    struct Caso {
        const char *modo;
        bool correcta;
        bool muestraFichero;  // the error file is shown; otherwise a box says how it ended
        const char *fin = nullptr;  // a module that did not end well: the box that says how
        bool internetEscrito = false;  // that module wrote the online file before it ended
    };
    // Eight modes, each run for both kinds and both roads, make 32 runs. A case with a `fin` text
    // must show exactly one box with it; "sinerrores" has no such text, so any box will do. As an
    // example, "caidafinal" online must fail, stamp nothing, leave the error window closed and say
    // that the online file was deleted, while on paper the same box comes without that sentence.
    const std::vector<Caso> casos = {
        {"limpio", true, false},
        {"aviso", true, false},
        {"grave", false, true},
        {"cierre099", false, true},
        {"caida", false, true, "El módulo de impresión se ha interrumpido antes de terminar."},
        {"caidafinal", false, false, "El módulo de impresión se ha interrumpido antes de terminar.", true},
        {"sinerrores", false, false},
        {"salida3", false, false, "El módulo de impresión ha terminado con el código 3.", true},
    };
    for (const Caso &caso : casos) {
        for (const QString &tipo : {QStringLiteral("P"), QStringLiteral("I")}) {
            for (bool elegidas : {true, false}) {
                limpiar();
                // An online file from the run before would bring up the overwrite question and
                // would also be found by the check for an empty folder below.
                QDir(ruta(QStringLiteral("Telvora"))).removeRecursively();
                // The module inherits the environment of the program that starts it, so the mode
                // has to be set before the run.
                qputenv("QORVA_FAKE_MODO", caso.modo);
                const Resultado r = presentar(tipo, elegidas);
                const std::string donde = std::string(caso.modo) + " " + tipo.toStdString() + (elegidas ? " rows" : " set");
                EXPECT_EQ(r.ok, caso.correcta) << donde << cajas().join(u'\n').toStdString();
                EXPECT_EQ(r.refrescar, caso.correcta) << donde;
                const QStringList esperados =
                    !caso.correcta ? QStringList()
                    : elegidas    ? QStringList{nif(1) + u'|' + tipo, nif(2) + u'|' + tipo}
                                   : QStringList{nif(1) + u'|' + tipo};
                EXPECT_EQ(sellados(), esperados) << donde;
                EXPECT_EQ(r.ventanas.contains(QStringLiteral("F_MOSTRAR")), caso.muestraFichero) << donde;
                const QStringList mostradas = cajas();
                if (!caso.correcta && !caso.muestraFichero) {
                    EXPECT_FALSE(mostradas.isEmpty()) << donde;
                }
                if (caso.fin) {
                    // Nothing presented, and an online file left by the module removed and told.
                    const QStringList fin =
                        mostradas.filter(QString::fromUtf8("Realizar Presentación|") + QString::fromUtf8(caso.fin) +
                                         QString::fromUtf8("\nLa presentación no se ha realizado."));
                    ASSERT_EQ(fin.size(), 1) << donde << mostradas.join(u'\n').toStdString();
                    // The notice of deletion needs both an online run and a module that had
                    // written the file: in "caida" nothing was written, so its box has to come
                    // without it.
                    EXPECT_EQ(fin.first().contains(QString::fromUtf8("Se ha borrado el fichero para presentar por Internet; no lo envíe")),
                              tipo == u"I" && caso.internetEscrito)
                        << donde << fin.first().toStdString();
                    EXPECT_TRUE(QDir(ruta(QStringLiteral("Telvora"))).entryList(QDir::Files).isEmpty()) << donde;
                }
                EXPECT_EQ(copias().size(), 4) << donde;
                EXPECT_TRUE(temporales().isEmpty()) << donde << temporales().join(u' ').toStdString();
                // The copy holds declarants' names and amounts. The mask keeps the read bits of
                // group and others, and both have to be off.
                EXPECT_EQ(QFileInfo(ruta(QStringLiteral("KVODAT.TXT"))).permissions() &
                              (QFile::ReadGroup | QFile::ReadOther),
                          QFile::Permissions()) << donde;
            }
        }
    }
}

TEST_F(PresentationRun, ACancelInThePrintModulesWindowsEndsTheRunWithoutABoxAndStampsNothing)
{
    for (const QString &tipo : {QStringLiteral("P"), QStringLiteral("I")}) {
        limpiar();
        qputenv("QORVA_FAKE_MODO", "cancelada");
        const Resultado r = presentar(tipo);
        EXPECT_FALSE(r.ok) << tipo.toStdString();
        EXPECT_TRUE(sellados().isEmpty()) << tipo.toStdString();
        // The user only cancelled: no word of how the module ended, no error file to read.
        EXPECT_TRUE(cajas().isEmpty()) << tipo.toStdString();
        EXPECT_FALSE(r.ventanas.contains(QStringLiteral("F_MOSTRAR"))) << tipo.toStdString();
        EXPECT_EQ(copias().size(), 4) << tipo.toStdString();
    }
}

using PresentationRunDeathTest = PresentationRun;

// The kind and, on the selection road, a selection are the caller's to give: a presentation of
// neither kind, or of nothing, stops before anything is written or shown.
TEST_F(PresentationRunDeathTest, AKindOtherThanPrintedOrOnlineOrAnEmptySelectionStopsTheProgram)
{
    // The threadsafe style starts the test binary again for each death check instead of only
    // forking, which matters when the process may have several threads. The abort happens in that
    // child, so the parent goes on to the second check with its own objects intact.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    bool refrescar = false;
    Collection datos = datosPantalla(nif(1));
    EXPECT_EXIT(m_pres.booRealizarPresentacion(datos, QStringLiteral("X"), refrescar, nullptr),
                testing::KilledBySignal(SIGABRT), "a printed \\(P\\) or online \\(I\\) presentation");
    auto g = gestor();
    Collection ninguna = seleccion({});
    EXPECT_EXIT(m_pres.booRealizarPresentacion(ninguna, QStringLiteral("P"), refrescar, g.get()),
                testing::KilledBySignal(SIGABRT), "the selection road gives at least one row");
    g->Cerrar();
}

TEST_F(PresentationRun, TheParameterFileHoldsItsKeysInOrderForEachKind)
{
    for (const QString &tipo : {QStringLiteral("P"), QStringLiteral("I")}) {
        limpiar();
        const Resultado r = presentar(tipo);
        ASSERT_TRUE(r.ok) << cajas().join(u'\n').toStdString();
        const QStringList argumentos = lineas(carpetaGuardada() + QStringLiteral("/arguments.txt")).join(u'\n').split(u'\n');
        ASSERT_EQ(argumentos.size(), 1);
        const QStringList parametros = lineas(carpetaGuardada() + QStringLiteral("/parametros.ini"));
        QStringList claves;
        QString seccion;
        QMap<QString, QString> valores;
        // Keys are collected in file order with their section in front, because the order is
        // itself checked. The values are stored under the bare key, which works since no key name
        // of the expected list occurs in both sections.
        for (const QString &l : parametros) {
            if (l.trimmed().isEmpty())
                continue;
            if (l.startsWith(u'[')) {
                seccion = l;
                continue;
            }
            const QString clave = l.section(u'=', 0, 0);
            claves << seccion + clave;
            // Everything after the first equals sign is the value, so a path that contains another
            // one stays whole.
            valores[clave] = l.section(u'=', 1);
        }
        EXPECT_EQ(claves, (QStringList{"[Parametros]CopiasInteresado", "[Parametros]COPIASADMINISTRACION",
                                       "[Parametros]IMPRESORA", "[Parametros]IDIOMA", "[Parametros]FICHERODATOS",
                                       "[Parametros]FICHEROERRORES", "[Parametros]FICHEROINTERNET",
                                       "[Parametros]FormatoDatos", "[Parametros]KVO", QString::fromUtf8("[Parametros]OrigenGrabación"),
                                       "[Parametros]PREVISUALIZAR", "[Parametros]TIPO_ORIGEN",
                                       "[KVO]FicheroMarcasImportacion"}))
            << tipo.toStdString();
        EXPECT_EQ(valores.value(QStringLiteral("IDIOMA")), QStringLiteral("C"));
        EXPECT_EQ(valores.value(QStringLiteral("KVO")), QStringLiteral("S"));
        if (tipo == u"P") {
            EXPECT_EQ(valores.value(QStringLiteral("CopiasInteresado")), QStringLiteral("1"));
            EXPECT_EQ(valores.value(QStringLiteral("COPIASADMINISTRACION")), QStringLiteral("1"));
            // QMap gives an empty string for an absent key as well; that the key is there, with no
            // value, follows from the key list checked above.
            EXPECT_EQ(valores.value(QStringLiteral("FICHEROINTERNET")), QString());
        } else {
            EXPECT_EQ(valores.value(QStringLiteral("CopiasInteresado")), QStringLiteral("0"));
            EXPECT_EQ(valores.value(QStringLiteral("COPIASADMINISTRACION")), QStringLiteral("0"));
            const QString internet = valores.value(QStringLiteral("FICHEROINTERNET"));
            EXPECT_EQ(QFileInfo(internet).absolutePath(), ruta(QStringLiteral("Telvora")));
            EXPECT_EQ(QFileInfo(internet).fileName(), QStringLiteral("2011T01cE000001.349"));
            EXPECT_TRUE(QFileInfo::exists(internet));
        }
        // The data file the module got is the copy left as KVODAT.TXT.
        EXPECT_EQ(lineas(carpetaGuardada() + QStringLiteral("/datos.txt")), lineas(ruta(QStringLiteral("KVODAT.TXT"))));
        EXPECT_EQ(lineas(ruta(QStringLiteral("KVODAT.TXT"))).first().left(1), QStringLiteral("0"));
    }
}

// The print module learns how this installation was obtained: TIPO_ORIGEN of "Opciones" in
// Instal.ini of the program folder, trimmed, or "I" without the file or the key.
TEST_F(PresentationRun, TheParameterFileCarriesTheInstallationsOriginMark)
{
    // The third case shows that section and key are found whatever their case, the fourth that a
    // file without the key counts the same as no file.
    const struct {
        const char *instal;  // nullptr: no Instal.ini
        const char *marca;
    } casos[] = {
        {nullptr, "I"},
        {"[Opciones]\r\nTIPO_ORIGEN= C \r\n", "C"},
        {"[opciones]\r\ntipo_origen=D\r\n", "D"},
        {"[Opciones]\r\nOTRA=C\r\n", "I"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.instal ? caso.instal : "no Instal.ini");
        limpiar();
        QFile::remove(ruta(QStringLiteral("Instal.ini")));
        if (caso.instal)
            ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("Instal.ini")), caso.instal));
        const Resultado r = presentar(QStringLiteral("P"));
        ASSERT_TRUE(r.ok) << cajas().join(u'\n').toStdString();
        // The fallback "(ninguna)" is none of the expected marks, so a key that is missing from
        // the parameter file cannot be taken for "I".
        EXPECT_EQ(KVG_FINI::strLeerINI(carpetaGuardada() + QStringLiteral("/parametros.ini"), QStringLiteral("Parametros"),
                                       QStringLiteral("TIPO_ORIGEN"), QStringLiteral("(ninguna)")),
                  QString::fromLatin1(caso.marca));
    }
}

// The module's warnings stay in the error file of a run that ended well: the user is shown only
// the box that says where the online file went.
TEST_F(PresentationRun, WarningsOfASuccessfulRunAreNotShown)
{
    qputenv("QORVA_FAKE_MODO", "aviso");
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        m_pres.strIdioma = idioma;
        for (bool elegidas : {true, false}) {
            limpiar();
            // No earlier online file: its overwrite question would come before the run.
            QDir(ruta(QStringLiteral("Telvora"))).removeRecursively();
            const Resultado r = presentar(QStringLiteral("I"), elegidas);
            const std::string donde = idioma.toStdString() + (elegidas ? " rows" : " set");
            EXPECT_TRUE(r.ok) << donde;
            EXPECT_FALSE(r.ventanas.contains(QStringLiteral("F_MOSTRAR"))) << donde;
            EXPECT_FALSE(lineas(ruta(QStringLiteral("KVOERR.TXT"))).filter(QStringLiteral("Aviso de prueba")).isEmpty()) << donde;
            const QString exito = idioma == u"E" ? QStringLiteral("Interneten bidez aurkezteko fitxategia karpeta honetan sortu da")
                                                 : QStringLiteral("El fichero para presentar por Internet se ha generado");
            const QStringList mostradas = cajas();
            ASSERT_EQ(mostradas.size(), 1) << donde << mostradas.join(u'\n').toStdString();
            EXPECT_TRUE(mostradas.first().contains(exito)) << donde;
        }
    }
}

// A stamp that fails leaves no online file ready to be sent and no success box.
TEST_F(PresentationRun, AFailedStampRemovesTheOnlineFileAndSaysThePresentationDidNotComplete)
{
    // RAISE(ABORT) makes SQLite undo the stamping UPDATE and report an error. The WHEN clause lets
    // through the UPDATE in limpiar, which sets DESTINO to NULL, so the loop can still clean up
    // between runs.
    sql(QStringLiteral("CREATE TRIGGER SIN_SELLO BEFORE UPDATE OF DESTINO ON DECLARACIONES WHEN NEW.DESTINO IS NOT NULL "
                       "BEGIN SELECT RAISE(ABORT, 'de solo lectura'); END"));
    struct Idioma {
        const char *codigo;
        const char *fallo;
        const char *borrado;
        const char *exito;
    };
    const Idioma idiomas[] = {
        {"C", "La presentación no se ha completado", "Se ha borrado el fichero para presentar por Internet",
         "se ha generado en la carpeta"},
        {"E", "Aurkezpena ez da osatu", "Interneten bidez aurkezteko fitxategia ezabatu da", "karpeta honetan sortu da"},
    };
    for (const Idioma &idioma : idiomas) {
        m_pres.strIdioma = QString::fromLatin1(idioma.codigo);
        for (const QString &tipo : {QStringLiteral("P"), QStringLiteral("I")}) {
            for (bool elegidas : {true, false}) {
                limpiar();
                QDir(ruta(QStringLiteral("Telvora"))).removeRecursively();
                const Resultado r = presentar(tipo, elegidas);
                const std::string donde = std::string(idioma.codigo) + ' ' + tipo.toStdString() + (elegidas ? " rows" : " set");
                EXPECT_FALSE(r.ok) << donde;
                EXPECT_TRUE(sellados().isEmpty()) << donde;
                const QStringList mostradas = cajas();
                EXPECT_EQ(mostradas.filter(QString::fromUtf8(idioma.fallo)).size(), 1) << donde << mostradas.join(u'\n').toStdString();
                EXPECT_EQ(mostradas.filter(QString::fromUtf8(idioma.exito)).size(), 0) << donde;
                // A paper run makes no online file, so it has nothing to delete and nothing to
                // report about it; the failure box itself comes for both kinds.
                EXPECT_EQ(mostradas.filter(QString::fromUtf8(idioma.borrado)).size(), tipo == u"I" ? 1 : 0) << donde;
                EXPECT_TRUE(QDir(ruta(QStringLiteral("Telvora"))).entryList(QDir::Files).isEmpty()) << donde;
            }
        }
    }
}

TEST_F(PresentationRun, AnOnlineFolderThatCannotBeWrittenIsNamedAndNothingIsPresented)
{
    // Neither the program's portal folder nor the per-user one can be made: a file stands in
    // the place of each.
    const QString suya = KVG_FIC::strComponerRuta(platform::windowsFolder(), QStringLiteral("Telvora"));
    // A plain file under the folder's name makes creating the folder fail for every user, root
    // included, which taking away write permission would not. The files stay in place for both
    // languages.
    for (const QString &estorbo : {ruta(QStringLiteral("Telvora")), suya}) {
        QDir(estorbo).removeRecursively();
        QFile f(estorbo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << estorbo.toStdString();
    }
    const std::pair<const char *, const char *> idiomas[] = {{"C", "No se puede escribir en la carpeta '%1'"},
                                                             {"E", "Ezin da '%1' karpetan idatzi"}};
    for (const auto &[idioma, texto] : idiomas) {
        SCOPED_TRACE(idioma);
        m_pres.strIdioma = QString::fromLatin1(idioma);
        limpiar();
        const Resultado r = presentar(QStringLiteral("I"), false);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(sellados().isEmpty());
        const QStringList mostradas = cajas();
        // The message names the per-user folder, not the program's own, and writes it with the
        // platform's separators. The same box also has to name the online file, which is checked
        // by its .349 ending.
        const QStringList fallo =
            mostradas.filter(QString::fromUtf8(texto).arg(QDir::toNativeSeparators(suya)));
        ASSERT_EQ(fallo.size(), 1) << mostradas.join(u'\n').toStdString();
        EXPECT_TRUE(fallo.first().contains(QStringLiteral(".349"))) << fallo.first().toStdString();
        EXPECT_EQ(mostradas.filter(QStringLiteral("se ha generado en la carpeta")).size(), 0);
    }
}

TEST_F(PresentationRun, ACancelledOptionsWindowStartsNothing)
{
    for (bool elegidas : {true, false}) {
        limpiar();
        const Resultado r = presentar(QStringLiteral("P"), elegidas, false);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.refrescar);
        EXPECT_FALSE(QFileInfo::exists(carpetaGuardada()));
        EXPECT_TRUE(sellados().isEmpty());
        EXPECT_EQ(copias().size(), 4);
        // All four copies are left even after this cancel, and KVODAT.TXT has 0 bytes because the
        // run ended before any record was written to it.
        EXPECT_EQ(QFileInfo(ruta(QStringLiteral("KVODAT.TXT"))).size(), 0);
        EXPECT_TRUE(temporales().isEmpty());
        EXPECT_TRUE(cajas().isEmpty());
    }
}

TEST_F(PresentationRun, AModuleThatOverrunsItsTimeIsStoppedAndNothingIsStamped)
{
    m_programa.escribirIni(QStringLiteral("Presentacion"), QStringLiteral("LimiteModuloImpresion"), QStringLiteral("1"));
    qputenv("QORVA_FAKE_MODO", "tiempo");
    QElapsedTimer reloj;
    reloj.start();
    const Resultado r = presentar(QStringLiteral("I"));
    // The clock counts milliseconds, so this is a wide bound of one minute: it shows that the run
    // does not wait on the module without end, not that the limit is kept exactly.
    EXPECT_LT(reloj.elapsed(), 60000);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(sellados().isEmpty());
    EXPECT_TRUE(r.ventanas.contains(QStringLiteral("F_MOSTRAR")));
    EXPECT_TRUE(temporales().isEmpty());
}

TEST_F(PresentationRun, AMarksFileThatCannotBeWrittenStopsBeforeTheModule)
{
    // The marks file needs this table, so without it the run fails while it prepares the module's
    // input. The missing saved folder shows that the module was not started, and a box has to tell
    // the user.
    sql(QStringLiteral("DROP TABLE MARCAS_IMPORTACION"));
    const Resultado r = presentar(QStringLiteral("P"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(QFileInfo::exists(carpetaGuardada()));
    EXPECT_TRUE(sellados().isEmpty());
    EXPECT_FALSE(cajas().isEmpty());
}

}  // namespace

namespace {

// The file name comes from the arguments: the year, the period, "i" with the first eight
// characters of the NIF for one declaration or "c" with E000001 for two, and the model as
// extension. Thus 3T becomes T03, 12 becomes M12 and 0A becomes A00. A period of another form such
// as T3 or 123T, a negative year or a blank model gives an empty string.
TEST_F(PresentacionTest, TheProposedOnlineFileNameReadsThePeriodCode)
{
    struct Caso {
        int ejercicio;
        const char *periodo;
        int declaraciones;
        const char *modelo;
        const char *nombre;  // "" when refused
    };
    const Caso casos[] = {
        {2011, "3T", 1, "349", "2011T03iB4800001.349"}, {2011, "12", 1, "349", "2011M12iB4800001.349"},
        {2011, "0A", 1, "349", "2011A00iB4800001.349"}, {2011, "1T", 2, "349", "2011T01cE000001.349"},
        {2011, "T3", 1, "349", ""},                     {2011, "123T", 1, "349", ""},
        {-1, "1T", 1, "349", ""},                       {2011, "1T", 1, " ", ""},
    };
    for (const Caso &caso : casos) {
        // The call changes this variable: the spaces around the NIF are gone afterwards.
        QString declarante = QStringLiteral(" ") + nif(1) + QStringLiteral(" ");
        const QString ruta = m_pres.strObtenerNombreFicheroInternet(caso.ejercicio, QString::fromLatin1(caso.periodo),
                                                                    caso.declaraciones, QString::fromLatin1(caso.modelo),
                                                                    declarante);
        if (*caso.nombre) {
            EXPECT_EQ(ruta, carpeta() + QStringLiteral("/Telvora/") + QString::fromLatin1(caso.nombre)) << caso.periodo;
            EXPECT_EQ(declarante, nif(1));
        } else {
            EXPECT_EQ(ruta, QString()) << caso.periodo << " " << caso.ejercicio;
        }
    }
    // Refusals are silent: the empty result is the only sign, and the caller has to look at it.
    EXPECT_TRUE(cajas().isEmpty());
}

}  // namespace

namespace {

// The shipped print module in place of the fake one: three declarations presented for real.
// Without windows the module cannot ask where the support copy goes, so a small launcher gives
// it the folder a user would choose there and starts the module; everything else is the
// module's own run. Its listings go to a PDF in the documents folder of the test's own home.
class PresentationEndToEnd : public PresentationRun {
protected:
    // The order matters. The flag keeps the base set-up from starting the program, so that the
    // module can be replaced after the program folder is prepared and before the start; only then
    // does PresentationRun::SetUp enter the data. A failed ASSERT in a helper leaves only that
    // helper, hence the HasFatalFailure checks after the calls.
    void SetUp() override
    {
        m_booArrancarEnSetUp = false;
        prepararPrograma({}, true);
        ASSERT_FALSE(HasFatalFailure());
        const QDir modimp(ruta(QStringLiteral("MODIMP")));
        ASSERT_TRUE(QDir().mkpath(soporte()));
        const QString modulo = modimp.filePath(QStringLiteral("ZHM61510.bin"));
        // The program starts the module by its fixed name, so the real one is renamed and the
        // launcher takes that name.
        ASSERT_TRUE(QFile::rename(modimp.filePath(QStringLiteral("ZHM61510")), modulo));
        const QString lanzador = modimp.filePath(QStringLiteral("ZHM61510"));
        // The launcher adds the line Unidad with the support folder right after the [Parametros]
        // header of the file named by its first argument, then passes on all arguments. The sed
        // command uses bars as separators because the path contains slashes. With exec the module
        // replaces the shell, so its exit code and process are what the program sees.
        ASSERT_TRUE(testsupport::writeFile(
            lanzador, "#!/bin/sh\nsed -i 's|^\\[Parametros\\]|&\\nUnidad=" + soporte().toUtf8() +
                          "\\r|' \"$1\"\nexec \"$(dirname \"$0\")/ZHM61510.bin\" \"$@\"\n"));
        QFile::setPermissions(lanzador, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        arrancarPrograma();
        ASSERT_FALSE(HasFatalFailure());
        PresentationRun::SetUp();
        declaracionValida(nif(3), QStringLiteral("EMPRESA TRES SL"), 0, 2);
    }
    QString soporte() const { return m_programa.raiz() + QStringLiteral("/soporte"); }
    // Presents the three declarations: the run closes with "098" and stamps all three.
    void presentarTres(const QString &p_strTipo)
    {
        RespuestaVentanas respuesta([](F_IMPRESORA &v) { aceptarOpciones(v); });
        auto g = gestor();
        Collection elegidas = seleccion({fila(nif(1)), fila(nif(2)), fila(nif(3))});
        bool refrescar = false;
        const bool ok = m_pres.booRealizarPresentacion(elegidas, p_strTipo, refrescar, g.get());
        g->Cerrar();
        const QStringList errores = lineas(ruta(QStringLiteral("KVOERR.TXT")));
        EXPECT_TRUE(ok) << cajas().join(u'\n').toStdString() << errores.join(u'\n').toStdString();
        EXPECT_TRUE(refrescar);
        // Stops here on an empty error file, since last() needs at least one line.
        ASSERT_FALSE(errores.isEmpty());
        EXPECT_EQ(errores.last().mid(20, 3), QStringLiteral("098")) << errores.join(u'\n').toStdString();
        // The code stands at columns 20 to 22 and the severity from column 24, counted from 0. A
        // good end is a last line with 098 and no GRV line anywhere in the file.
        for (const QString &linea : errores)
            EXPECT_NE(linea.mid(24, 3), QStringLiteral("GRV")) << linea.toStdString();
        EXPECT_EQ(sellados(), (QStringList{nif(1) + u'|' + p_strTipo, nif(2) + u'|' + p_strTipo,
                                          nif(3) + u'|' + p_strTipo}));
    }
};

TEST_F(PresentationEndToEnd, ThreeDeclarationsOnPaper)
{
    presentarTres(QStringLiteral("P"));
    // The support file of a collective presentation, and the printed forms as a PDF.
    EXPECT_EQ(QDir(soporte()).entryList(QDir::Files),
              QStringList{QStringLiteral("CE2011_T01cE000001")});
    EXPECT_FALSE(QDir(m_programa.carpetaCasa() + QStringLiteral("/Documents")).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(PresentationEndToEnd, ThreeDeclarationsOnline)
{
    presentarTres(QStringLiteral("I"));
    // The online file, named for a collective presentation, in the portal folder.
    const QDir portal(ruta(QStringLiteral("Telvora")));
    ASSERT_EQ(portal.entryList(QDir::Files), QStringList{QStringLiteral("2011T01cE000001.349")});
    EXPECT_GT(QFileInfo(portal.filePath(QStringLiteral("2011T01cE000001.349"))).size(), 0);
}

}  // namespace
