// QORVA_2010: the main program. Finds its databases in its own folder, reads the user's
// language and opens the main window.
#include "Folders.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "StorageEngine.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

namespace {

const QString kStartFailure = QStringLiteral("No se pudo iniciar correctamente la carga de la aplicación");
const QString kTitle = QStringLiteral("Tremorako Lurralde Batzarra");

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QORVA_2010"));

    const QString programFolder = platform::programFolder();
    const QString settingsFile = QDir(programFolder).filePath(QStringLiteral("QORVA_2010.INI"));
    const QString language =
        platform::profileString(settingsFile, QStringLiteral("Opciones"), QStringLiteral("Idioma"), QStringLiteral("C"));
    platform::setMessageBoxLanguage(language);

    platform::EngineError error;
    auto readDatabase =
        platform::Database::open(QDir(programFolder).filePath(QStringLiteral("QORVAR10.MDB")), false, true, error);
    if (!readDatabase) {
        platform::messageBox().show(kTitle, kStartFailure + QStringLiteral("\r\n\r\n") + error.description,
                                    platform::MsgIcon::Critical, platform::MsgButtons::Ok);
        return 1;
    }

    QMainWindow window;
    window.setObjectName(QStringLiteral("F_PRINCIPAL"));
    window.setWindowTitle(QStringLiteral("QORVA 2010"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
