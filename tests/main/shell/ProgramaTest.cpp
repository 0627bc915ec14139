// The shipped QORVA_2010 started as a user starts it: a copy of the built program folder of the
// test's own, a fresh per-user folder, the offscreen platform, the first-run questions already
// answered in its settings file. Asked to end as the desktop asks (SIGTERM), it closes its
// windows and releases everything: exit code 0, no message box among the windows it closed.
// An update swap cut short before it is undone at the next start; an update staged by a run
// goes in place at that run's end, and not when the run never started.
#include "../../general-services/PaquetePrueba.h"
#include "PaqueteActualizacion.h"
#include "Programa.h"
#include "TestSupport.h"
#include "UserFolders.h"
#include "clsActualizacion.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Copies the build's program folder (the program, its databases and files) into `p_strDestino`,
// all but its settings file.
bool copiarCarpetaPrograma(const QString &p_strDestino)
{
    const QDir origen(testsupport::distDir());
    QDirIterator todo(origen.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (todo.hasNext()) {
        const QString ruta = todo.next();
        const QString relativa = origen.relativeFilePath(ruta);
        const QString destino = p_strDestino + u'/' + relativa;
        if (todo.fileInfo().isDir()) {
            if (!QDir().mkpath(destino))
                return false;
        } else if (relativa != QLatin1String("QORVA_2010.INI")) {
            if (!QDir().mkpath(QFileInfo(destino).path()) || !QFile::copy(ruta, destino))
                return false;
        }
    }
    return true;
}

// Whether the process catches `p_intSenal` (its SigCgt mask in /proc), that is, whether it has
// set its handler.
bool atrapa(qint64 p_lngPid, int p_intSenal)
{
    const QByteArray estado = testsupport::readFile(QStringLiteral("/proc/%1/status").arg(p_lngPid));
    for (const QByteArray &linea : estado.split('\n'))
        if (linea.startsWith("SigCgt:"))
            return (linea.mid(7).trimmed().toULongLong(nullptr, 16) >> (p_intSenal - 1)) & 1;
    return false;
}

// The settings of a program past its first run (installation type, last year's data), no
// information screen, the automatic backup off: nothing asks the user anything.
constexpr const char kAjustes[] = "[Opciones]\r\nIdioma=C\r\n[TRUSK]\r\nActiva=N\r\n"
                                  "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nMostrar=N\r\n";

// Starts the program of `p_strPrograma` with the per-user folder `p_strUsuario`, waits until it
// listens for the end of the session (its start-up is over), asks it to end and waits for that.
// Answers its error output; fails the test when it did not start or end cleanly.
QString arrancarYTerminar(const QString &p_strPrograma, const QString &p_strUsuario)
{
    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"QORVA_PROGRAM_DIR", "QORVA_SYSTEM_DIR", "QORVA_DIST_DIR"})
        entorno.remove(QString::fromLatin1(variable));
    entorno.insert(QStringLiteral("QORVA_WINDOWS_DIR"), p_strUsuario);
    entorno.insert(QStringLiteral("QORVA_TEMP_DIR"), p_strUsuario + QStringLiteral("/tmp"));
    entorno.insert(QStringLiteral("HOME"), p_strUsuario);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    proceso.setWorkingDirectory(p_strUsuario);
    proceso.start(p_strPrograma + QStringLiteral("/QORVA_2010"), {});
    EXPECT_TRUE(proceso.waitForStarted(30000)) << proceso.errorString().toStdString();
    // The end of the session is asked only once the program listens for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return atrapa(proceso.processId(), SIGTERM) || proceso.state() != QProcess::Running; },
                                60000));
    EXPECT_EQ(proceso.state(), QProcess::Running) << proceso.readAllStandardError().toStdString();
    proceso.terminate();
    const bool terminado = proceso.waitForFinished(120000);
    if (!terminado) {
        proceso.kill();
        proceso.waitForFinished(10000);
    }
    const QString errores = QString::fromLocal8Bit(proceso.readAllStandardError());
    EXPECT_TRUE(terminado) << "the program did not end; its error output:\n" << errores.toStdString();
    EXPECT_EQ(proceso.exitStatus(), QProcess::NormalExit) << errores.toStdString();
    EXPECT_EQ(proceso.exitCode(), 0) << errores.toStdString();
    return errores;
}

TEST(ProgramaTest, theShippedProgramStartsToItsMainWindowAndEndsCleanlyWhenTheSessionEnds)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString programa = carpeta.filePath(QStringLiteral("programa"));
    ASSERT_TRUE(copiarCarpetaPrograma(programa));
    ASSERT_TRUE(QFile::exists(programa + QStringLiteral("/QORVA_2010")));
    ASSERT_TRUE(testsupport::writeFile(programa + QStringLiteral("/QORVA_2010.INI"), kAjustes));
    const QString usuario = carpeta.filePath(QStringLiteral("usuario"));
    ASSERT_TRUE(QDir().mkpath(usuario + QStringLiteral("/tmp")));
    const QString errores = arrancarYTerminar(programa, usuario);
    // Only its introduction screen may have been open: a message box would have been a question
    // that nobody answered.
    for (const QString &linea : errores.split(u'\n'))
        if (linea.startsWith(QLatin1String("QORVA_2010: closed at the end of the session: "))) {
            EXPECT_EQ(linea.section(QStringLiteral(": "), 2), QStringLiteral("F_ESCUDO")) << errores.toStdString();
        }
}

// An update of two help files (one replaced, one new) for the program folder `p_strPrograma`,
// announced and signed as version 9.9.9 and staged there.
void prepararActualizacion(const QString &p_strPrograma, const paqueteprueba::ParClaves &p_Editor, const QString &p_strTrabajo)
{
    using paqueteprueba::Fichero;
    const QList<Fichero> ficheros = {{QStringLiteral("AYUDA"), QStringLiteral("LEEME.TXT"), "leeme 9.9.9"},
                                     {QStringLiteral("AYUDA\\NUEVA"), QStringLiteral("pagina.htm"), "<p>9.9.9</p>"}};
    const QByteArray datos = paqueteprueba::paquete(ficheros, "9.9.9\r\n");
    ASSERT_TRUE(testsupport::writeFile(p_strTrabajo + QStringLiteral("/paquete.zip"), datos));
    ASSERT_TRUE(testsupport::writeFile(p_strTrabajo + QStringLiteral("/indice.iav"),
                                       paqueteprueba::indice(QStringLiteral("9.9.9"), QStringLiteral("https://tremora.example/p.zip"),
                                                             datos.size(), QString(), p_Editor.strFirmar(datos))));
    clsActualizacion indice;
    ASSERT_TRUE(indice.booCargarArchivoIAV(p_strTrabajo + QStringLiteral("/indice.iav"))) << indice.strMensajeError.toStdString();
    const actualizacion::Resultado preparado = actualizacion::prepararActualizacion(
        p_strTrabajo + QStringLiteral("/paquete.zip"), indice, p_Editor.strPublica, {1, 0, 0}, p_strPrograma);
    ASSERT_TRUE(preparado) << preparado.strDetalle.toStdString();
    ASSERT_TRUE(actualizacion::booHayPendiente(p_strPrograma));
}

TEST(ProgramaTest, anUpdateSwapCutShortIsUndoneWhenTheShippedProgramStartsAgain)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString programa = carpeta.filePath(QStringLiteral("programa"));
    ASSERT_TRUE(copiarCarpetaPrograma(programa));
    ASSERT_TRUE(testsupport::writeFile(programa + QStringLiteral("/QORVA_2010.INI"), kAjustes));
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("/AYUDA")));
    ASSERT_TRUE(testsupport::writeFile(programa + QStringLiteral("/AYUDA/LEEME.TXT"), "leeme 1.0.0"));
    const QString usuario = carpeta.filePath(QStringLiteral("usuario"));
    ASSERT_TRUE(QDir().mkpath(usuario + QStringLiteral("/tmp")));
    const QByteArray viejo = paqueteprueba::hashArbol(programa + QStringLiteral("/AYUDA"));
    // The swap stops for good right after one of its renames, as when the machine stops: the
    // first one after which the help folder is neither the old one nor the new one.
    const paqueteprueba::ParClaves editor;
    bool cortado = false;
    for (int tras = 1; tras <= 8 && !cortado; ++tras) {
        ASSERT_TRUE(actualizacion::booRecuperarInterrumpida(programa));
        ASSERT_EQ(paqueteprueba::hashArbol(programa + QStringLiteral("/AYUDA")), viejo);
        prepararActualizacion(programa, editor, carpeta.path());
        if (HasFatalFailure())
            return;
        QProcess colocar;
        colocar.start(QStringLiteral(COLOCAR_HELPER), {programa, QString::number(tras)});
        ASSERT_TRUE(colocar.waitForFinished(60000));
        ASSERT_EQ(colocar.exitStatus(), QProcess::CrashExit) << "the swap was not cut after rename " << tras;
        cortado = paqueteprueba::hashArbol(programa + QStringLiteral("/AYUDA")) != viejo &&
                  testsupport::readFile(programa + QStringLiteral("/AYUDA/LEEME.TXT")) != "leeme 9.9.9";
    }
    ASSERT_TRUE(cortado) << "no rename left the help folder half-changed";

    arrancarYTerminar(programa, usuario);
    EXPECT_EQ(paqueteprueba::hashArbol(programa + QStringLiteral("/AYUDA")), viejo);
    EXPECT_EQ(testsupport::readFile(programa + QStringLiteral("/AYUDA/LEEME.TXT")), "leeme 1.0.0");
    EXPECT_FALSE(QFileInfo::exists(programa + QStringLiteral("/AYUDA/NUEVA")));
    EXPECT_TRUE(paqueteprueba::preparados(programa).isEmpty());
}

TEST(ProgramaTest, anUpdateStagedByTheRunGoesInPlaceAtItsEndAndNotWhenItNeverStarted)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const testsupport::UserFolders carpetas(carpeta.path(), true);
    const QString programa = carpeta.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("/AYUDA")));
    ASSERT_TRUE(testsupport::writeFile(programa + QStringLiteral("/AYUDA/LEEME.TXT"), "leeme 1.0.0"));
    ASSERT_TRUE(testsupport::writeFile(programa + QStringLiteral("/QORVA_2010.INI"), kAjustes));
    const paqueteprueba::ParClaves editor;
    prepararActualizacion(programa, editor, carpeta.path());
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(actualizacion::booPreparadaEnEstaEjecucion());

    // A run whose start-up failed leaves the staged update waiting.
    programa::Terminar(false);
    EXPECT_EQ(testsupport::readFile(programa + QStringLiteral("/AYUDA/LEEME.TXT")), "leeme 1.0.0");
    EXPECT_TRUE(actualizacion::booHayPendiente(programa));

    programa::Terminar(true);
    EXPECT_EQ(testsupport::readFile(programa + QStringLiteral("/AYUDA/LEEME.TXT")), "leeme 9.9.9");
    EXPECT_EQ(testsupport::readFile(programa + QStringLiteral("/AYUDA/NUEVA/pagina.htm")), "<p>9.9.9</p>");
    EXPECT_FALSE(actualizacion::booHayPendiente(programa));
    EXPECT_TRUE(paqueteprueba::preparados(programa).isEmpty());
    EXPECT_FALSE(actualizacion::booPreparadaEnEstaEjecucion());
}

}  // namespace
