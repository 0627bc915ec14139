// The main window's import command: the import wizard over the program's importer.
#include "Atrapar.h"
#include "ComandosMdi.h"
#include "Idioma.h"
#include "F_IMPORTAR.h"
#include "KVG_FIC.h"
#include "Mdi.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "clsGesImportacion.h"
#include "clsGestorRed.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsPresentador.h"
#include "iImportador.h"

namespace {

const QString kBDLectura = QStringLiteral("QORVAR10.MDB");
const QString kBDEscritura = QStringLiteral("QORVAW10.MDB");

}  // namespace

bool Mdi::booExistePresentador()
{
    bool existe = false;
    helpers::atrapar(QStringLiteral("Existe Presentador"), [&] { existe = clsPresentador::booGuardado(); });
    return existe;
}

void Mdi::mnuImportar_Click()
{
    const QString titulo = QStringLiteral("Importar click");
    const QString idioma = m_strIdioma;
    auto mensaje = [&](int32_t p_lngNumero) {
        platform::messageBox().show(windowTitle(),
                                    QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), p_lngNumero, idioma),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    };
    // 1. A presenter must be recorded.
    if (!booExistePresentador()) {
        mensaje(21);
        return;
    }
    // 2. No other user may be working; the import keeps the exclusive access afterwards.
    // Without network management it is granted at once.
    bool exclusivo = false;
    helpers::atrapar(titulo, [&] {
        exclusivo = !QORVA_MAIN::objGestorRed || QORVA_MAIN::objGestorRed->booConectarAccesoExclusivo();
    });
    if (!exclusivo) {
        mensaje(16);
        return;
    }
    // 3, 4. The importer and the import manager.
    std::shared_ptr<iImportador> importador;
    std::unique_ptr<clsGesImportacion> gestor;
    helpers::atrapar(titulo, [&] {
        importador = m_comandos->NuevoImportador(idioma);
        if (!importador)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        gestor = std::make_unique<clsGesImportacion>(CrearVentanaImportacion);
        gestor->objAppImportacion = importador;
        gestor->StrFicheroINI = QORVA_MAIN::strFicheroINI();
        gestor->strIdioma = idioma;
        gestor->strModelo = QStringLiteral("349");
    });
    if (!gestor || !importador)
        return;
    // 5. Its messages and entities; a failure has been shown by the manager.
    bool inicializado = false;
    helpers::atrapar(titulo, [&] {
        inicializado =
            gestor->booInicializar(KVG_FIC::strComponerRuta(QORVA_MAIN::strRutaAplicacion, kBDLectura));
    });
    if (!inicializado)
        return;
    // 6. The declarations list, in the language.
    helpers::atrapar(titulo, [&] {
        const QString texto = Idioma::porCastellano(idioma).texto(QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"));
        gestor->booAgregarListaSQL(QStringLiteral("SELECT NIF as K_28, EJERCICIO as K_25, NOMBRE, PER_COD as K_26, "
                                                  "DES_CAS, DES_EUS, ") +
                                       texto + QStringLiteral(" AS NOMBRE_LISTA_IMP, SECUENCIA FROM LST06"),
                                   KVG_FIC::strComponerRuta(QORVA_MAIN::strCarpetaTrabajo, kBDEscritura),
                                   QStringLiteral("LST_DECLARANTES"));
    });
    // 7. The form 349 import format.
    helpers::atrapar(titulo, [&] {
        QString aviso;
        gestor->booAgregarFormato(QStringLiteral("QOT2002"),
                                  KVG_FIC::strComponerRuta(QORVA_MAIN::strRutaAplicacion, kBDLectura),
                                  QStringLiteral("MI_FORMATO_ENTRADA"),
                                  QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 29, idioma), false, aviso);
    });
    // 8. The wizard, while the main window waits and may not close.
    helpers::atrapar(titulo, [&] {
        m_booOcupado = true;
        setEnabled(false);
        gestor->MostrarVentana();
    });
    helpers::atrapar(titulo, [&] {
        setEnabled(true);
        setFocus();
        showMaximized();
    });
    m_booOcupado = false;
    // 9. The manager goes first: it holds the importer, whose release rolls back a run that
    // never finished.
    gestor.reset();
    importador.reset();
}
