// TRUSK: the stand-in of the outside backup tool that the main program starts before it opens
// any database. Its only argument is the main settings file. When key "Activa" of section
// "TRUSK" is "S", it copies the database named by "Archivo" of section "TRUSK_AGREGAR" into the
// file named by "ArchivoTRUSK" of section "TRUSK": an online backup into a new temporary file
// beside the target, renamed over it only once complete, so that a failed copy never spoils the
// previous one. Otherwise it ends at once. Exit code 0 when it did what was asked.

#include "ProfileFile.h"
#include "StorageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "TRUSK: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return fail(QStringLiteral("falta el fichero de configuración"));
    const QString settings = arguments.mid(1).join(u' ');
    if (platform::profileString(settings, QStringLiteral("TRUSK"), QStringLiteral("Activa"), QStringLiteral("N"))
            .trimmed()
            .compare(QLatin1String("S"), Qt::CaseInsensitive) != 0)
        return 0;
    const QString source =
        platform::profileString(settings, QStringLiteral("TRUSK_AGREGAR"), QStringLiteral("Archivo"), QString());
    const QString target = platform::profileString(settings, QStringLiteral("TRUSK"), QStringLiteral("ArchivoTRUSK"), QString());
    if (source.isEmpty() || target.isEmpty())
        return fail(QStringLiteral("faltan Archivo o ArchivoTRUSK"));
    if (!QFileInfo(source).isFile())
        return fail(QStringLiteral("no existe ") + source);

    QTemporaryFile temporary(QFileInfo(target).absolutePath() + QStringLiteral("/.TRUSK-XXXXXX"));
    if (!temporary.open())
        return fail(QStringLiteral("no se puede escribir en ") + QFileInfo(target).absolutePath());
    temporary.close();
    QString error;
    if (!platform::copyDatabase(source, temporary.fileName(), error))
        return fail(error);
    // rename() replaces the previous copy in one step.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QStringLiteral("no se puede reemplazar ") + target);
    temporary.setAutoRemove(false);
    return 0;
}
