// actualizar_helper <program folder> <settings file>: the start-up's version check and upgrade
// of the write database, alone, as another program. Prints "ok" or "fail" and the boxes shown.
// actualizar_helper --escribir <database>: a writer to be killed mid-transaction: it fills the
// database's pages past its cache (so that the file itself changes under a live journal),
// prints "escribiendo" and waits to be killed.
#include "ClsConfInstalacion.h"
#include "ClsConversionBD.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

int escribirSinTerminar(const QString &p_strBD)
{
    platform::EngineError error;
    auto bd = platform::Database::open(p_strBD, false, false, error);
    if (!bd)
        return 3;
    bd->execute(QStringLiteral("PRAGMA cache_size = 8"));
    platform::Transaction transaccion(*bd);
    for (int i = 0; i < 4000; ++i)
        bd->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                    {QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0')), QString(40, QLatin1Char('N'))});
    std::printf("escribiendo\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    if (std::strcmp(argv[1], "--escribir") == 0)
        return escribirSinTerminar(QString::fromLocal8Bit(argv[2]));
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
