// The start-up and the release of the shared objects: the program's own start-up routine run
// for real on a copy of the shipped program folder, changed by each case where it must fail.

#include "Arranque.h"
#include "F_INICIO.h"
#include "Mdi.h"
#include "ProfileFile.h"
#include "QORVA_MAIN.h"
#include "ShellFixture.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsProcesadorFicheros.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// Holds the box in the "title|text" form that cajas() returns, so a case compares title and
// wording in one step. It is the Castilian text; the Basque start is checked by the beginning of
// its own.
const QString kCajaFinal = QStringLiteral(
    "Tremorako Lurralde Batzarra|No se pudo iniciar correctamente la carga de la aplicación 'Resumen recapitulativo de "
    "operaciones intracomunitarias-2011'.");

// True while a start screen object exists at all: the list of top-level widgets includes hidden
// ones, so a screen that was hidden but not destroyed still counts.
bool hayPantallaInicio()
{
    for (QWidget *ventana : QApplication::topLevelWidgets())
        if (qobject_cast<F_INICIO *>(ventana))
            return true;
    return false;
}

// One object still alive is enough for true, so a case expects false after a release. objGestorRed
// is not among them: the fixture's TearDown resets it in a step apart from LiberarGestores().
bool algunGestor()
{
    using namespace QORVA_MAIN;
    return objGestorPantallas || objGestorObjetos || objGestorConexSQL || objBDLectura || objBDEscritura ||
           colListas || objGestorMensajes || objGestorErrores || objGestorValidar349 || objProcesadorFicheros ||
           objConversionBD;
}

// The processes whose command line mentions `marca`.
QStringList procesosCon(const QByteArray &marca)
{
    QStringList encontrados;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString &pid : pids) {
        // The kernel separates the arguments in cmdline with null bytes. The search runs before
        // they become blanks, so `marca` has to lie within a single argument to be found.
        QByteArray linea = testsupport::readFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (linea.contains(marca))
            encontrados << pid + u' ' + QString::fromUtf8(linea.replace('\0', ' '));
    }
    return encontrados;
}

}  // namespace

using StartupTest = ShellTest;

// Follows one start through its whole life: settings file without an installation section, choice
// of installation, main window, first activation, and release on close. The later steps build on
// the state the earlier ones leave, so their order matters.
TEST_F(StartupTest, aWholeStartOpensTheMainWindowWithEverySharedObjectAndEndsTheFirstRun)
{
    // A first run: the local installation is chosen.
    ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=C\r\n"));
    // Clicking the button makes the choice that the settings checked further down must show as
    // LOCAL. Other windows get no click from this handler, but their names are still recorded.
    alMostrarModal([](QWidget *p_Ventana) {
        if (p_Ventana->objectName() == QLatin1String("F_RED"))
            p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd"))->click();
    });
    // The first workstation is offered last year's data; there is no installation of it here.
    box().queueAnswer(platform::MsgAnswer::No);
    ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
    // The whole list is compared, so a second, unexpected box fails the case just as a changed
    // text does.
    EXPECT_EQ(cajas(), QStringList({QStringLiteral("Tremorako Lurralde Batzarra|No se ha encontrado la instalación del "
                                                   "programa del ejercicio anterior.\r\n¿Desea intentar recuperar datos "
                                                   "del Ejercicio anterior de todas formas?")}));
    ASSERT_TRUE(QORVA_MAIN::frmMdi);
    EXPECT_TRUE(QORVA_MAIN::frmMdi->isVisible());
    EXPECT_TRUE(QORVA_MAIN::frmMdi->isMaximized());
    EXPECT_FALSE(hayPantallaInicio());
    using namespace QORVA_MAIN;
    // objProcesadorFicheros is left for a check of its own below, where an ASSERT guards the call
    // made through it.
    EXPECT_TRUE(objGestorPantallas && objGestorObjetos && objGestorConexSQL && objBDLectura && objBDEscritura &&
                colListas && objGestorMensajes && objGestorErrores && objGestorValidar349 && objConversionBD &&
                objGestorRed);
    EXPECT_EQ(colListas->count(), 12);
    // The file processor holds the records of the presentation data file.
    ASSERT_TRUE(objProcesadorFicheros);
    {
        // The inner block limits the life of this extra connection, so it is gone before the main
        // window closes and the shared objects are released.
        platform::EngineError error;
        auto lectura = platform::Database::open(ruta(QStringLiteral("QORVAR10.MDB")), false, true, error);
        ASSERT_TRUE(lectura);
        // A record type spread over several rows counts once: rows of types 1, 1 and 2 give 2. A
        // result that is no number becomes 0, which the next check rejects, so an empty collection
        // cannot match a failed query.
        const int formatos = lectura->scalar(QStringLiteral("SELECT COUNT(DISTINCT TIPO_REG) FROM MI_FORMATO_ENTRADA")).toLong().value_or(0);
        EXPECT_GT(formatos, 0);
        EXPECT_EQ(objProcesadorFicheros->colFormatos().count(), formatos);
    }
    EXPECT_EQ(strCarpetaTrabajo, carpeta());
    // The settings file written above had no such key, so this value comes from the start itself.
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")), "N");
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion")), "LOCAL");
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed")), "");
    // Both paths must point into the temporary copy of the program folder, which shows that the
    // start wrote them for the folder it runs in.
    EXPECT_EQ(leerIni(QStringLiteral("TRUSK"), QStringLiteral("ArchivoTRUSK")), ruta(QStringLiteral("QORVA_2010.TRUSK")));
    EXPECT_EQ(leerIni(QStringLiteral("TRUSK_AGREGAR"), QStringLiteral("Archivo")), ruta(QStringLiteral("QORVAW10.MDB")));

    // The first activation shows the introduction, then the information screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return modales().size() >= 3; }, 5000));
    // The wait is for three names because F_RED, shown during the start, is already the first.
    // Windows that open after these three are not compared.
    EXPECT_EQ(modales().mid(0, 3),
              (QStringList{QStringLiteral("F_RED"), QStringLiteral("F_ESCUDO"), QStringLiteral("F_INFOR")}));

    // Closing the main window releases the shared objects.
    QORVA_MAIN::frmMdi->close();
    // The pointer turns null when the window is destroyed. The wait keeps the event loop running,
    // for up to two seconds, so that a deletion left to the loop can take place.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QORVA_MAIN::frmMdi; }, 2000));
    // The case makes no call to LiberarGestores() before this check, so the objects must have gone
    // through the closing of the window.
    EXPECT_FALSE(algunGestor());
}

// The file has no Idioma key, unlike the one SetUp writes, so the "C" read from the main window
// can only be the default.
TEST_F(StartupTest, aSettingsFileWithoutOptionsStartsInCastilian)
{
    ASSERT_TRUE(testsupport::writeFile(ini(), "[Instalacion]\r\nMostrar=N\r\nPrimeraVez=N\r\n"));
    alMostrarModal();
    ASSERT_TRUE(m_programa.arrancar());
    EXPECT_EQ(QORVA_MAIN::frmMdi->strIdioma(), "C");
    EXPECT_TRUE(QORVA_MAIN::frmMdi->windowTitle().startsWith(QStringLiteral("Modelo 349 - ")));
}

// The texts of the start screen's progress line as a start shows them.
QStringList textosInicio(ShellTest &p_Prueba)
{
    // The start screen repaints at each text; a zero timer reads its progress line each time.
    QStringList textos;
    // A timer with interval 0 fires whenever the event loop has dealt with its pending events, so
    // it gets its turn inside the start each time events are processed there.
    QTimer lector;
    QObject::connect(&lector, &QTimer::timeout, [&] {
        // The screen is looked up again at each reading, since it is created and destroyed while
        // the timer runs. A text is stored only if it differs from the last one: readings A, A, B
        // give A, B.
        for (QWidget *ventana : QApplication::topLevelWidgets())
            if (auto *inicio = qobject_cast<F_INICIO *>(ventana))
                if (auto *linea = inicio->findChild<QLabel *>(QStringLiteral("lblMensaje"));
                    linea && (textos.isEmpty() || textos.last() != linea->text()))
                    textos << linea->text();
    });
    lector.start(0);
    // With no action given, each modal window is closed, so none holds up the start while the
    // texts are gathered.
    p_Prueba.alMostrarModal();
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a list. After a failed start the texts read so far are still returned.
    EXPECT_TRUE(p_Prueba.m_programa.arrancar()) << p_Prueba.cajas().join(u'\n').toStdString();
    lector.stop();
    return textos;
}

TEST_F(StartupTest, theStartScreenShowsEveryStepsTextInOrder)
{
    // Comparing whole lists catches a missing, added or moved step. Two steps in a row with the
    // same text would appear as one, because repeated readings are dropped.
    EXPECT_EQ(textosInicio(*this), (QStringList{
                          QStringLiteral("Iniciando Aplicación ..."),
                          QStringLiteral("Procesando Tareas ..."),
                          QStringLiteral("Buscando Actualizaciones ..."),
                          QStringLiteral("Abriendo el Interfaz de Red ..."),
                          QStringLiteral("Abriendo base de datos de lectura ..."),
                          QStringLiteral("Abriendo base de datos de escritura ..."),
                          QStringLiteral("Cargando el gestor de mensajes ..."),
                          QStringLiteral("Cargando el gestor de pantallas ..."),
                          QStringLiteral("Cargando el gestor de objetos ..."),
                          QStringLiteral("Cargando el gestor de errores ..."),
                          QStringLiteral("Cargando el gestor de validaciones ..."),
                          QStringLiteral("Cargando el gestor de conexiones SQL ..."),
                          QStringLiteral("Cargando el gestor de ficheros ..."),
                      }));
}

TEST_F(StartupTest, aBasqueStartShowsItsStepsInBasque)
{
    ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=E\r\n[Instalacion]\r\nPrimeraVez=N\r\n"));
    const QStringList textos = textosInicio(*this);
    // The number is that of the Castilian list above. Being an ASSERT, it also protects first()
    // and last(), which need a list that is not empty.
    ASSERT_EQ(textos.size(), 13) << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.first(), QStringLiteral("Aplikazioa abiarazten ..."));
    EXPECT_EQ(textos.last(), QStringLiteral("Fitxategien kudeatzailea kargatzen ..."));
    // Each Castilian step has a gerund followed by a blank, as in "Cargando el" or "Abriendo la",
    // so one step left untranslated is caught by one of the two endings.
    for (const QString &texto : textos)
        EXPECT_FALSE(texto.contains(QLatin1String("ando ")) || texto.contains(QLatin1String("iendo "))) << texto.toStdString();
}

// Each failure ends with the final box and leaves nothing open or loaded, and the first run
// is not over.
struct FalloArranque {
    // Goes into the failure trace, since the cases share one test and a failed check would not
    // tell which of them was running.
    const char *caso;
    // Receives the fixture as an argument, so the table's lambdas capture nothing and reach the
    // program folder through its public methods.
    std::function<void(ShellTest &)> preparar;
    QStringList cajasAntes;  // titles of the boxes expected before the final one
};

// The cases share one fixture and one program folder. Each turn therefore clears the boxes,
// restores the files and settings, spoils one thing, starts, checks, and ends the program before
// the next turn.
TEST_F(StartupTest, eachFailureEndsWithTheFinalBoxAndLeavesNothingOpen)
{
    const QList<FalloArranque> casos = {
        {"missing backup tool", [](ShellTest &t) { QFile::remove(t.ruta(QStringLiteral("TRUSK"))); },
         {QStringLiteral("booLanzarProceso")}},
        {"missing read database", [](ShellTest &t) { QFile::remove(t.ruta(QStringLiteral("QORVAR10.MDB"))); },
         {QStringLiteral("Base de Datos")}},
        {"write database lacks a table",
         [](ShellTest &t) {
             platform::EngineError error;
             auto bd = platform::Database::open(t.ruta(QStringLiteral("QORVAW10.MDB")), true, false, error);
             // An ASSERT inside a lambda leaves only the lambda: the failure is recorded, but the
             // loop below still goes on to the start.
             ASSERT_TRUE(bd) << error.description.toStdString();
             // The database still opens after this, so the start gets past the opening and fails
             // at the check of its design. The connection ends with the lambda, before the start
             // needs the file.
             bd->execute(QStringLiteral("DROP TABLE DECLARACIONES"));
         },
         {QStringLiteral("Comprobación del diseño de la Base de Datos")}},
        // Last: the read database is changed in place.
        {"read database lacks the input formats",
         [](ShellTest &t) {
             platform::EngineError error;
             auto bd = platform::Database::open(t.ruta(QStringLiteral("QORVAR10.MDB")), true, false, error);
             ASSERT_TRUE(bd) << error.description.toStdString();
             // The file itself is present and opens, so the failure comes later, when the formats
             // are read. Two boxes precede the final one here, the second with an empty title.
             bd->execute(QStringLiteral("DROP TABLE MI_FORMATO_ENTRADA"));
         },
         {QStringLiteral("Consulta Base Datos"), QString()}},
    };
    for (const FalloArranque &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Boxes of the turn before would otherwise be counted among the titles of this one.
        limpiarCajas();
        // The shipped files each case may have removed or changed.
        for (const QString &nombre : {QStringLiteral("QORVAR10.MDB"), QStringLiteral("QORVAW10.MDB"), QStringLiteral("TRUSK")}) {
            // QFile::copy() does not overwrite an existing file, so the old one goes first. It may
            // already be missing, as the backup tool is after the first case, and the result is
            // therefore not checked.
            QFile::remove(ruta(nombre));
            ASSERT_TRUE(QFile::copy(testsupport::distFile(nombre), ruta(nombre)));
            // The copy takes over the permissions of its source. Adding the owner's write right
            // lets a case change a database whose source is read-only.
            QFile::setPermissions(ruta(nombre), QFile::permissions(ruta(nombre)) | QFile::WriteOwner);
        }
        ASSERT_TRUE(testsupport::writeFile(ini(), kIniInstalado));
        // Comes after the restoring, which would otherwise undo the damage the case needs.
        caso.preparar(*this);

        EXPECT_FALSE(m_programa.arrancar());
        const QStringList mostradas = cajas();
        ASSERT_FALSE(mostradas.isEmpty());
        EXPECT_EQ(mostradas.last(), kCajaFinal);
        EXPECT_EQ(box().shown().last().icon, platform::MsgIcon::Critical);
        // Leaves out the final box, already checked: with three boxes shown, the first two titles
        // are compared with cajasAntes, in order.
        QStringList titulos;
        for (const auto &caja : box().shown().mid(0, box().shown().size() - 1))
            titulos << caja.title;
        EXPECT_EQ(titulos, caso.cajasAntes) << mostradas.join(u'\n').toStdString();
        EXPECT_FALSE(QORVA_MAIN::frmMdi);
        EXPECT_FALSE(hayPantallaInicio());
        EXPECT_FALSE(algunGestor());
        // kIniInstalado has put N there before the start, and the failed start must not alter it.
        EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")), "N");
        // The write database is left as it was: it can be opened exclusively at once.
        platform::EngineError error;
        // An exclusive opening fails while another connection is open. Trying it before terminar()
        // shows that the failed start had closed the database by itself.
        EXPECT_TRUE(platform::Database::open(ruta(QStringLiteral("QORVAW10.MDB")), true, false, error));
        // TearDown runs once, after the last turn, so every turn has to end its own program.
        m_programa.terminar();
    }
}

TEST_F(StartupTest, aFailedStartInBasqueSaysSoInBasque)
{
    ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=E\r\n[Instalacion]\r\nPrimeraVez=N\r\n"));
    // With the read database gone the start fails after the settings are known, so the final box
    // can follow the language chosen in them.
    QFile::remove(ruta(QStringLiteral("QORVAR10.MDB")));
    EXPECT_FALSE(m_programa.arrancar());
    ASSERT_FALSE(box().shown().isEmpty());
    // Only the beginning is compared, up to the quote that opens the application's name.
    EXPECT_TRUE(box().shown().last().text.startsWith(QStringLiteral("Ezin izan da '"))) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(box().shown().last().icon, platform::MsgIcon::Critical);
}

TEST_F(StartupTest, theBackupToolRunsBeforeAnyDatabaseWithTheSettingsFile)
{
    // The tool records its argument; it runs while no database is open, so it can open the
    // write database exclusively.
    herramientaGuion(QStringLiteral("echo \"$1\" > \"%1\"").arg(ruta(QStringLiteral("argumento.txt"))));
    alMostrarModal();
    ASSERT_TRUE(m_programa.arrancar());
    // Trimming removes the line end that echo adds, leaving the bare path to compare.
    EXPECT_EQ(testsupport::readFile(ruta(QStringLiteral("argumento.txt"))).trimmed(), ini().toUtf8());
}

namespace {

// A program folder whose name holds blanks and both quotes.
class StartupOddFolderTest : public ShellTest {
public:
    // The name is set in the constructor because SetUp copies it into the options of the program
    // folder; a change after that would come too late.
    StartupOddFolderTest() { m_strNombreCarpeta = QStringLiteral("mis programas \"349\" d'Ogasuna"); }
};

}  // namespace

TEST_F(StartupOddFolderTest, theBackupToolGetsTheSettingsFileAsOneWholeArgument)
{
    // The script finds its folder through $0, since a path with these quotes written into its text
    // would break the shell's own quoting. It prints the number of arguments, then the first one.
    herramientaGuion(QStringLiteral("printf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/argumentos.txt\""));
    alMostrarModal();
    ASSERT_TRUE(m_programa.arrancar()) << cajas().join(u'\n').toStdString();
    // The folder name has three blanks, so a path split at blanks would reach the tool as at least
    // four arguments. The leading 1 shows that it arrived whole.
    EXPECT_EQ(testsupport::readFile(ruta(QStringLiteral("argumentos.txt"))), "1\n" + ini().toUtf8() + "\n");
}

TEST_F(StartupTest, aBackupToolThatHangsIsEndedAndTheStartUpFails)
{
    // The hanging tool runs as a program of the test's folder, so that whatever is left of it
    // is found by that folder in its command line, however early the limit ends it.
    const QString dormir = ruta(QStringLiteral("colgada"));
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QStringLiteral("sleep")), dormir));
    // With exec the shell turns into the sleeping program instead of waiting for it as a child, so
    // there is a single process to end, and its command line holds the folder's path.
    herramientaGuion(QStringLiteral("exec \"%1\" 60").arg(dormir));
    const int limite = QORVA_MAIN::lngLimiteCopiaSeguridadMs;
    // The limit is shared by the whole test program. It is put back right after the start, before
    // any check can leave the case early.
    QORVA_MAIN::lngLimiteCopiaSeguridadMs = 300;
    QElapsedTimer reloj;
    reloj.start();
    const bool abierta = m_programa.arrancar();
    QORVA_MAIN::lngLimiteCopiaSeguridadMs = limite;
    EXPECT_FALSE(abierta);
    // The tool would sleep for 60 seconds. Ending in under 30 proves that the start did not wait
    // for it, with ample room above the 300 ms limit on a slow machine.
    EXPECT_LT(reloj.elapsed(), 30000);
    // Guarantees that first() and last() exist and are different boxes.
    ASSERT_GE(cajas().size(), 2);
    EXPECT_EQ(box().shown().first().title, "booLanzarProceso");
    EXPECT_EQ(cajas().last(), kCajaFinal);
    EXPECT_FALSE(QORVA_MAIN::objBDLectura);
    // Nothing of the tool's process is running (a zombie's command line is empty).
    EXPECT_EQ(procesosCon(carpeta().toUtf8()), QStringList());
}

// The failed start has released its objects once already. The two calls here, and one more in
// TearDown, therefore meet empty pointers and must leave them so.
TEST_F(StartupTest, releasingTwiceOrAfterAnEarlyFailureReleasesOnlyWhatExists)
{
    QFile::remove(ruta(QStringLiteral("QORVAR10.MDB")));
    EXPECT_FALSE(m_programa.arrancar());
    // The screen manager was created before the failure and released with the rest.
    EXPECT_FALSE(QORVA_MAIN::objGestorPantallas);
    QORVA_MAIN::LiberarGestores();
    QORVA_MAIN::LiberarGestores();
    EXPECT_FALSE(algunGestor());
    // The folder paths are not part of the release: they keep their values after it, and the
    // fixture clears the working folder itself.
    EXPECT_EQ(QORVA_MAIN::strRutaAplicacion, carpeta());
    EXPECT_EQ(QORVA_MAIN::strCarpetaTrabajo, carpeta());
}

TEST_F(StartupTest, aLockDatabaseHeldExclusivelyByAnotherProgramStopsTheStartUp)
{
    QProcess otro;
    otro.start(QStringLiteral(RED_HOLDER), {ruta(QStringLiteral("_Usuarios")), ruta(QStringLiteral("QORVAN10.MDB"))});
    ASSERT_TRUE(otro.waitForStarted(5000));
    // Output can arrive in pieces, so it waits until a full line is there. After ten seconds
    // without data it returns an empty string, and the comparison fails instead of the case
    // hanging.
    auto linea = [&otro] {
        while (!otro.canReadLine())
            if (!otro.waitForReadyRead(10000))
                return QString();
        return QString::fromUtf8(otro.readLine()).trimmed();
    };
    ASSERT_EQ(linea(), "slot Usuario_0001.TXT");
    otro.write("excl\n");
    // The start must not begin before this answer: until then the other process may not hold the
    // database yet, and the start could succeed.
    ASSERT_EQ(linea(), "ok");

    alMostrarModal();
    EXPECT_FALSE(m_programa.arrancar());
    EXPECT_EQ(cajas(), QStringList({QStringLiteral("Tremorako Lurralde Batzarra|El programa está bloqueado por otro usuario."),
                                    kCajaFinal}));
    EXPECT_FALSE(QORVA_MAIN::objBDEscritura);
    // Closing its input is how the helper is told to finish, and it has to exit by itself within
    // five seconds.
    otro.closeWriteChannel();
    EXPECT_TRUE(otro.waitForFinished(5000));
}
