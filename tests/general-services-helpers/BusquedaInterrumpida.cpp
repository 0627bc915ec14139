// busqueda_interrumpida <index address>: the silent update search of the start-up, alone, as a
// program the leftovers test kills while the index still comes (a slow server, a long deadline
// in the ACTUALIZACIONES.INI of QORVA_PROGRAM_DIR).
// busqueda_interrumpida barrer: what the next start does first, removing the work files of
// killed runs; prints their count.
#include "BusquedaActualizacion.h"
#include "MessageBox.h"
#include "RunLeftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString argumento = QString::fromLocal8Bit(argv[1]);
    if (argumento == u"barrer") {
        std::printf("%d\n", platform::leftovers::removeThoseOfDeadRuns());
        return 0;
    }
    platform::ScopedMessageBox cajas;
    BusquedaActualizacion busqueda;
    busqueda.strArchivoActualizaciones = argumento;
    busqueda.strCarpetaTrabajo = QDir::currentPath();
    bool nueva = false;
    QString mensaje;
    busqueda.ProcesoBusquedaSilenciosa(nueva, mensaje);
    // Never here in the test: the run is killed while the index comes.
    return 1;
}
