// QORVA_2010: the main program. The shell's start-up builds everything and opens the main
// window; the program lives as long as that window.
#include "Listas.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "VentanasEntrada.h"
#include "EndRequest.h"
#include "clsImportador.h"
#include "ClsPresentacion.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QORVA_2010"));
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
    return resultado;
}
