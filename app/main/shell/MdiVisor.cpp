// The main window's file viewer command: the viewer over the program's read database and
// record formats, shown while the main window waits disabled and may not close.
#include "Atrapar.h"
#include "Folders.h"
#include "KVG_FIC.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "clsVisor.h"

void Mdi::mnuVisor_Click()
{
    std::unique_ptr<clsVisor> visor;
    helpers::sinAviso([&] {
        visor = std::make_unique<clsVisor>();
        visor->strFicheroConfiguracion = platform::writableProgramFile(QStringLiteral("Visor.ini"));
        visor->strIdioma = m_strIdioma;
        visor->strFormatoDesconocido = QStringLiteral("9");
        visor->strBDL = KVG_FIC::strComponerRuta(QORVA_MAIN::strRutaAplicacion, QStringLiteral("QORVAR10.MDB"));
        visor->strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
        visor->strMascaraFicDisquete = QStringLiteral("*.*");
        visor->strMascaraFicInternet = QStringLiteral("*.349");
    });
    if (!visor)
        return;
    bool inicializado = false;
    helpers::sinAviso([&] { inicializado = visor->booInicializar(); });
    if (inicializado) {
        m_booOcupado = true;
        helpers::sinAviso([&] { setEnabled(false); });
        helpers::sinAviso([&] { visor->Mostrar(); });
        helpers::sinAviso([&] {
            setEnabled(true);
            setFocus();
            showMaximized();
        });
        m_booOcupado = false;
    }
    visor.reset();
}
