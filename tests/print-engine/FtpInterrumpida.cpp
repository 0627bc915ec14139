// ftp_interrumpida <server> <user> <password> <library folder> <library>: a download of a form
// library that the leftovers test kills in the middle. It fetches the library from the server
// (a slow one, so that the transfer is still running when the kill comes) as clsFTP does for a
// printed form, with its work files remembered as this run's.
#include "MessageBox.h"
#include "clsFTP.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication aplicacion(argc, argv);
    if (argc != 6)
        return 2;
    platform::ScopedMessageBox cajas;
    clsFTP ftp;
    ftp.strURL = QString::fromLocal8Bit(argv[1]);
    ftp.strUsuario = QString::fromLocal8Bit(argv[2]);
    ftp.strPassword = QString::fromLocal8Bit(argv[3]);
    const QString carpeta = QString::fromLocal8Bit(argv[4]);
    const QString libreria = QString::fromLocal8Bit(argv[5]);
    // One ordinary file that is missing makes the library be fetched.
    ftp.AgregarArchivo(QStringLiteral("FALTA.TXT"), QStringLiteral("M349"), carpeta, false);
    ftp.AgregarArchivo(libreria, QStringLiteral("M349"), carpeta, true);
    bool realizado = false;
    std::optional<Collection> errores;
    ftp.booRecuperarArchivos(false, realizado, QString(), errores);
    // Never here in the test: the run is killed while the library comes.
    return 1;
}
