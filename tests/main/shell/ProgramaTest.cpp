// The shipped QORVA_2010 started as a user starts it: a copy of the built program folder of the
// test's own, a fresh per-user folder, the offscreen platform, the first-run questions already
// answered in its settings file. Asked to end as the desktop asks (SIGTERM), it closes its
// windows and releases everything: exit code 0, no message box among the windows it closed.
#include "TestSupport.h"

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

TEST(ProgramaTest, theShippedProgramStartsToItsMainWindowAndEndsCleanlyWhenTheSessionEnds)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString programa = carpeta.filePath(QStringLiteral("programa"));
    ASSERT_TRUE(copiarCarpetaPrograma(programa));
    ASSERT_TRUE(QFile::exists(programa + QStringLiteral("/QORVA_2010")));
    // Past the first run (installation type, last year's data), no information screen, the
    // automatic backup off: nothing asks the user anything.
    ASSERT_TRUE(testsupport::writeFile(programa + QStringLiteral("/QORVA_2010.INI"),
                                       "[Opciones]\r\nIdioma=C\r\n[TRUSK]\r\nActiva=N\r\n"
                                       "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nMostrar=N\r\n"));
    const QString usuario = carpeta.filePath(QStringLiteral("usuario"));
    ASSERT_TRUE(QDir().mkpath(usuario + QStringLiteral("/tmp")));

    QProcess proceso;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"QORVA_PROGRAM_DIR", "QORVA_SYSTEM_DIR", "QORVA_DIST_DIR"})
        entorno.remove(QString::fromLatin1(variable));
    entorno.insert(QStringLiteral("QORVA_WINDOWS_DIR"), usuario);
    entorno.insert(QStringLiteral("QORVA_TEMP_DIR"), usuario + QStringLiteral("/tmp"));
    entorno.insert(QStringLiteral("HOME"), usuario);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    proceso.setWorkingDirectory(usuario);
    proceso.start(programa + QStringLiteral("/QORVA_2010"), {});
    ASSERT_TRUE(proceso.waitForStarted(30000)) << proceso.errorString().toStdString();
    // The end of the session is asked only once the program listens for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return atrapa(proceso.processId(), SIGTERM) || proceso.state() != QProcess::Running; },
                                60000));
    ASSERT_EQ(proceso.state(), QProcess::Running) << proceso.readAllStandardError().toStdString();
    proceso.terminate();
    const bool terminado = proceso.waitForFinished(120000);
    if (!terminado) {
        proceso.kill();
        proceso.waitForFinished(10000);
    }
    const QString errores = QString::fromLocal8Bit(proceso.readAllStandardError());
    ASSERT_TRUE(terminado) << "the program did not end; its error output:\n" << errores.toStdString();
    EXPECT_EQ(proceso.exitStatus(), QProcess::NormalExit) << errores.toStdString();
    EXPECT_EQ(proceso.exitCode(), 0) << errores.toStdString();
    // Only its introduction screen may have been open: a message box would have been a question
    // that nobody answered.
    for (const QString &linea : errores.split(u'\n'))
        if (linea.startsWith(QLatin1String("QORVA_2010: closed at the end of the session: ")))
            EXPECT_EQ(linea.section(QStringLiteral(": "), 2), QStringLiteral("F_ESCUDO")) << errores.toStdString();
}

}  // namespace
