// actualizar_helper <program folder> <settings file>: the start-up's version check and upgrade
// of the write database, alone, as another program. Prints "ok" or "fail" and the boxes shown.
#include "ClsConfInstalacion.h"
#include "ClsConversionBD.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    platform::ScopedMessageBox cajas;
    const QString programa = QString::fromLocal8Bit(argv[1]);
    auto conversor = std::make_shared<ClsConversionBD>();
    QORVA_MAIN::RegistrarTablasEscritura(*conversor);
    ClsConfInstalacion instalacion(programa);
    instalacion.strBDVacia = QStringLiteral("QORVAW10VB.MDB");
    instalacion.clsConverBD = conversor;
    instalacion.AgregarArchivosRed(KVG_FIC::strComponerRuta(programa, QStringLiteral("QORVAW10.MDB")),
                                   QStringLiteral("BD_ESCRITURA"));
    instalacion.AgregarArchivosRed(KVG_FIC::strComponerRuta(programa, QStringLiteral("QORVAN10.MDB")), QString());
    instalacion.StrFicheroINI = QString::fromLocal8Bit(argv[2]);
    const bool hecho = instalacion.booCompletarInstalacion();
    std::printf("%s\n", hecho ? "ok" : "fail");
    for (const QString &texto : cajas.box().texts())
        std::printf("%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
    return hecho ? 0 : 1;
}
