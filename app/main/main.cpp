// QORVA_2010: the main program. The shell's start-up builds everything and opens the main
// window; the program lives as long as that window.
#include "Listas.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "VentanasEntrada.h"
#include "EndRequest.h"
#include "clsImportador.h"
#include "ClsPresentacion.h"
#include "Folders.h"
#include "KVG_FINI.h"
#include "PaqueteActualizacion.h"
#include "RunLeftovers.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QORVA_2010"));
    // An update swap cut short (the machine stopped) is undone before anything is opened.
    actualizacion::booRecuperarInterrumpida(platform::programFolder());
    // Work files that killed runs left behind hold taxpayers' data: they go before anything else.
    platform::leftovers::removeThoseOfDeadRuns();
    entrada::RegistrarVentanas();
    listas::RegistrarListas();
    Mdi::fabricaImportador = [](const QString &p_strIdioma) {
        auto importador = std::make_shared<clsImportador>();
        importador->strIdioma = p_strIdioma;
        return std::shared_ptr<iImportador>(importador);
    };
    iPresentacion::fabrica = [] { return std::unique_ptr<iPresentacion>(std::make_unique<ClsPresentacion>()); };
    platform::onEndRequest(QORVA_MAIN::PedirFin);
    // The network slot and locks are given up here, while the storage engine still stands.
    if (!QORVA_MAIN::Main()) {
        QORVA_MAIN::objGestorRed.reset();
        return 1;
    }
    QORVA_MAIN::TerminarSiPedido();
    const int resultado = app.exec();
    QORVA_MAIN::objGestorRed.reset();
    // Everything is closed: an update staged by this run goes in place now.
    actualizacion::ColocarAlTerminar(platform::programFolder(),
                                     KVG_FINI::strLeerINI(QORVA_MAIN::strFicheroINI(), QStringLiteral("Opciones"),
                                                          QStringLiteral("Idioma"), QStringLiteral("C")));
    return resultado;
}
