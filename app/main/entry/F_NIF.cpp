/*
 * Asks for a new tax id, checks it and has the change carried out in the database. The owner sets
 * the table, field, messages and forbidden values before Mostrar; Cargar then moves the current id
 * from strNif to strNifAnterior. cmd_Click runs the checks in order, each only if the ones before
 * it passed, and opens the database last. strNif and booModificado are cleared at the start of
 * every command and set only after a successful change.
 */
#include "F_NIF.h"
#include "ui_F_NIF.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "ReglasPersona.h"
#include "StorageEngine.h"
#include "clsModNifPrivada.h"
#include "clsValNIF.h"
#include "ctlTextBox.h"

#include <QCoreApplication>

F_NIF::F_NIF(QWidget *parent)
    : FormularioEntrada(QStringLiteral("F_NIF"), parent), objModNifPublica(std::make_unique<clsModNifPublica>()),
      m_ui(std::make_unique<Ui::F_NIF>())
{
    m_ui->setupUi(this);
    setObjectName(strNombre);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    PrepararControles();
    txt(0)->setLngMaxLength(9);
    txt(0)->booMayusculas = true;
    txt(0)->setIntAlineacion(2);
}

F_NIF::~F_NIF() = default;

iVentanaNif *CrearVentanaNif(clsModNifPrivada &p_Gestor, QWidget *p_Padre)
{
    auto *dialogo = new F_NIF(p_Padre);
    p_Gestor.frmNif = dialogo;
    return dialogo;
}

void F_NIF::Configurar(const QString &p_strBaseDatos, int16_t p_intAppRevision, clsModNifPrivada *p_objGestor)
{
    strBaseDatos = p_strBaseDatos;
    intAppRevision = p_intAppRevision;
    objModNifPrivada = p_objGestor;
}

void F_NIF::PonerMensajes(const QString &p_strNoSeModificoNif, const QString &p_strNifIncorrecto)
{
    strMSG_NoSeModificoNif = p_strNoSeModificoNif;
    strMSG_NifIncorrecto = p_strNifIncorrecto;
}

// Values are compared trimmed and in upper case, so " a1" after "A1" adds no second entry. A
// repeated call can still replace the message, while a blank message keeps the earlier one. The
// result is true in either case.
bool F_NIF::booAgregarNif(const QString &p_strCampoNif, const QString &p_strMensajeProhibido)
{
    const QString clave = helpers::upperTrim(p_strCampoNif);
    bool existe = false;
    for (const QString &prohibido : colNifProhibido)
        existe = existe || helpers::upperTrim(prohibido) == clave;
    if (!existe)
        colNifProhibido << p_strCampoNif;
    if (!p_strMensajeProhibido.trimmed().isEmpty())
        colMensajeProhibido.insert(clave, p_strMensajeProhibido);
    return true;
}

void F_NIF::Cargar()
{
    booModificado = false;
    // The current id must be copied before strNif is emptied. Closing the window without a command
    // then leaves strNif empty, which reads as no change.
    strNifAnterior = strNif;
    strNif.clear();
    booInicializarPantalla(QStringLiteral("Form load"), false, false);
    adjustSize();
    txt(0)->setText_(QString());
    txt(0)->setFocus(Qt::OtherFocusReason);
}

void F_NIF::txt_LostFocus(int /*p_intIndice*/)
{
    if (!booFormatearNifIncorrecto)
        return;
    helpers::sinAviso([&] { txt(0)->setText_(entrada::strNormalizarNif(txt(0)->text())); });
}

bool F_NIF::booValidarNifNuevo(const QString &p_strValor, QString &p_strMensaje)
{
    p_strMensaje.clear();
    const QString clave = helpers::upperTrim(p_strValor);
    // Forbidden values are refused even when booAdmitirNifIncorrecto lets malformed ones pass. A
    // value registered without its own message gets the general strMensajeProhibido.
    for (const QString &prohibido : colNifProhibido) {
        if (helpers::upperTrim(prohibido) == clave) {
            p_strMensaje = colMensajeProhibido.value(clave, strMensajeProhibido);
            return false;
        }
    }
    if (!booAdmitirNifIncorrecto) {
        clsValNIF validador;
        validador.intAppRevision(intAppRevision);
        validador.strValor(p_strValor);
        if (!validador.booVal_Correcto()) {
            p_strMensaje = strMSG_NifIncorrecto;
            return false;
        }
    }
    return true;
}

void F_NIF::cmd_Click(int p_intIndice)
{
    const QString titulo = QStringLiteral("Cmd Click");
    QCoreApplication::processEvents();
    bool fallo = false;
    booModificado = false;
    strNif.clear();
    const QString nuevo = txt(0)->text();
    QString mensaje;
    // The messages are loaded before the checks that show them. A missing manager counts as a
    // failure, which also keeps the call to booValidarNif below from using a null pointer. Cancel
    // still closes the window after such a failure.
    if (!atrapar(titulo, [&] { fallo = !objModNifPrivada || !objModNifPrivada->booCargarMensajes(); }))
        fallo = true;
    if (p_intIndice != 0) {
        Descargar();
        return;
    }
    if (!fallo && nuevo == strNifAnterior) {
        fallo = true;
        mensaje = strMSG_NoSeModificoNif;
    }
    if (!fallo && !booValidarNifNuevo(nuevo, mensaje))
        fallo = true;
    if (!fallo && !objModNifPrivada->booValidarNif(strTabla, nuevo, mensaje))
        fallo = true;
    if (!fallo) {
        platform::EngineError error;
        // Opened anew for each attempt and released at the end of this block, before the window
        // unloads or the user tries again.
        std::unique_ptr<platform::Database> base = platform::Database::open(strBaseDatos, false, false, error);
        if (!base) {
            helpers::reportFailure(titulo, error.description);
            fallo = true;
        } else {
            bool existente = false;
            if (!atrapar(titulo, [&] {
                    fallo = !objModNifPublica->booModificacionNif(strTabla, strCampo, strMensajeDup, strNifAnterior, nuevo,
                                                                  *base, mensaje, strcampoOpcional, varValorOpcional,
                                                                  strCampoMarcaError, varValorErrorNif, existente);
                }))
                fallo = true;
            booNifNuevoExistente = existente;
        }
    }
    if (!fallo) {
        // Set before unloading, because the caller reads both once Mostrar returns.
        strNif = nuevo;
        booModificado = true;
        Descargar();
        return;
    }
    // A failure without a text, such as a database that did not open, shows no box here. In each
    // failed case the dialog stays open with the input.
    if (!mensaje.isEmpty())
        platform::messageBox().show(strCaption(), mensaje, platform::MsgIcon::Information, platform::MsgButtons::Ok);
    txt(0)->setFocus(Qt::OtherFocusReason);
}
