// ZHM61510: the print module. The whole command line is the path of the parameter file;
// the read database is in the parent folder of the module's own folder.
#include "Folders.h"
#include "MessageBox.h"
#include "StorageEngine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("Tremorako Lurralde Batzarra");

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZHM61510"));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const QString parameterFile = arguments.join(QLatin1Char(' ')).trimmed();

    QDir moduleFolder(platform::programFolder());
    const QString readDatabasePath = QFileInfo(moduleFolder.filePath(QStringLiteral("../QORVAR10.MDB"))).absoluteFilePath();
    platform::EngineError error;
    auto readDatabase = platform::Database::open(readDatabasePath, false, true, error);
    if (!readDatabase) {
        platform::messageBox().show(kTitle, error.description, platform::MsgIcon::Critical, platform::MsgButtons::Ok);
        return 1;
    }
    if (parameterFile.isEmpty() || !QFileInfo::exists(parameterFile)) {
        platform::messageBox().show(kTitle, QStringLiteral("No existe el fichero de parámetros: ") + parameterFile,
                                    platform::MsgIcon::Critical, platform::MsgButtons::Ok);
        return 1;
    }
    return 0;
}
