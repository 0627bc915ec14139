#include "Programa.h"

#include "Arranque.h"
#include "ClsPresentacion.h"
#include "EndRequest.h"
#include "Folders.h"
#include "KVG_FINI.h"
#include "PaqueteActualizacion.h"
#include "QORVA_MAIN.h"
#include "clsGestorRed.h"

#include <QCoreApplication>

namespace programa {

bool Arrancar(std::shared_ptr<ComandosMdi> p_Comandos)
{
    QCoreApplication::setApplicationName(QStringLiteral("QORVA_2010"));
    // An update swap cut short (the machine stopped) is undone before anything is opened.
    actualizacion::booRecuperarInterrumpida(platform::programFolder());
    iPresentacion::fabrica = [] { return std::unique_ptr<iPresentacion>(std::make_unique<ClsPresentacion>()); };
    platform::onEndRequest(QORVA_MAIN::PedirFin);
    if (!QORVA_MAIN::Main(std::move(p_Comandos)))
        return false;
    QORVA_MAIN::TerminarSiPedido();
    return true;
}

void Terminar(bool p_booArrancado)
{
    QORVA_MAIN::objGestorRed.reset();
    if (!p_booArrancado)
        return;
    // Everything is closed: an update staged by this run goes in place now.
    actualizacion::ColocarAlTerminar(platform::programFolder(),
                                     KVG_FINI::strLeerINI(QORVA_MAIN::strFicheroINI(), QStringLiteral("Opciones"),
                                                          QStringLiteral("Idioma"), QStringLiteral("C")));
}

}  // namespace programa
