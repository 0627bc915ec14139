/*
 * Enters a rectification: the declared operation on one side, the rectified one on the other. The
 * screen and the data are kept in step by round trips: RefrescarRectificacion reads the boxes with
 * booPAN_MEM, may copy the declared side over the rectified one, and writes back with boomem_pan.
 * The option buttons set the type: 1 mirrors the declared identification and leaves the amount
 * free, 2 opens the rectified fields. booTipoFijo and booRectificadoIniciado track whether a new
 * rectification is still waiting for its declared side, and booCargando keeps the form's own
 * writes from counting as typing.
 */
#include "F_RECTIFICACION.h"
#include "ui_F_RECTIFICACION.h"

#include "Atrapar.h"
#include "FormControls.h"
#include "KVG_FOR.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "ReglasOperacion.h"
#include "TituloEntrada.h"
#include "WaitCursor.h"
#include "clsGestorPantallas.h"
#include "clsGestorValidar349.h"
#include "ctlTextBox.h"

#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kRectificacion = QStringLiteral("RECTIFICACION");
// The rectified properties that "Importe" keeps equal to the declared ones.
const char *const kRectificados[] = {"NIF_COM_R", "NOM_R", "COD_PAIS_R", "CLAVE_R"};
// A key's description box grows no wider than this for its three lines: the form must fit a
// 1024-pixel screen.
constexpr int kAnchoMaximoDescripcion = 400;

}  // namespace

F_RECTIFICACION::F_RECTIFICACION(QWidget *parent)
    : FormularioEntrada(QStringLiteral("F_RECTIFICACION"), parent), m_ui(std::make_unique<Ui::F_RECTIFICACION>())
{
    m_ui->setupUi(this);
    setObjectName(strNombre);
    PrepararControles();
    entrada::PonerImagenTitulo(m_ui->imgEscudo, m_ui->lblTitulo_0);
    // Raised from construction until Cargar ends, so text changes during the set-up do not start a
    // refresh of data that is not there yet.
    booCargando = true;
    // Remembers the text box that last received the focus, so txt_LostFocus can return the user to
    // it after rewriting the form. Indexes without a box are skipped.
    for (int i = 0; i <= 11; ++i) {
        if (ctlTextBox *caja = txt(i))
            connect(caja, &ctlTextBox::GotFocus, this, [this, i] { lngUltimoFoco = i; });
    }
}

F_RECTIFICACION::~F_RECTIFICACION() = default;

QLabel *F_RECTIFICACION::lblDat(int p_intIndice) const
{
    return qobject_cast<QLabel *>(helpers::tryFindControl(const_cast<F_RECTIFICACION *>(this),
                                                          QStringLiteral("lblDat"), p_intIndice));
}

// The exercise typed in box 4 decides: 2010 and later offer PERIODOS, while 2009 offers the list
// without monthly periods. An exercise that reads as 0 also falls in the second case.
QString F_RECTIFICACION::strListaPeriodos() const
{
    return KVG_FOR::lngBAS_VAL(txt(4)->Text()) >= 2010 ? QStringLiteral("PERIODOS")
                                                       : QStringLiteral("PERIODOS_NOMENSUAL");
}

void F_RECTIFICACION::Cargar()
{
    // The mode is frozen here, and booGuardar uses this copy rather than booAlta.
    m_booAltaCarga = booAlta;
    // A new rectification is held at type 1, whatever the buttons say, until txt_LostFocus finds
    // the declared side complete.
    if (booAlta)
        booTipoFijo = true;
    helpers::WaitCursor reloj;
    booCargando = true;
    const QString titulo = QStringLiteral("Carga de Pantalla");
    booInicializarPantalla(titulo, false);
    AjustarDisposicion();
    // Must precede the data transfer, because it writes trial texts into the description labels to
    // measure them.
    atrapar(titulo, [&] { FijarDescripcionesClave(); });
    booActivo = true;
    atrapar(titulo, [&] {
        if (booAlta) {
            cmdL(2)->setEnabled(false);
            cmdL(3)->setEnabled(false);
        } else {
            // An existing rectification already has its rectified side, so the first full copy is
            // marked as done; otherwise leaving a box could overwrite the stored amount. Its type
            // is worked out before boomem_pan, which reads it to choose the option button.
            booRectificadoIniciado = true;
            m_Rectificacion.CalcularTipoRectificacion(Datos);
        }
    });
    atrapar(titulo, [&] { boomem_pan(Datos); });
    booEditado = false;
    booCargando = false;
    booCambios = false;
}

void F_RECTIFICACION::FijarDescripcionesClave()
{
    // A description that asked for more lines or more width would move every field of the form
    // under the user's pointer: the boxes take from the start the size in which every key's
    // description of either language shows whole in three lines.
    QStringList descripciones;
    for (const Collection::Entry &clave : modelo::lista(QStringLiteral("CLAVES"))) {
        const Collection fila = helpers::coleccionDe(clave.value);
        for (const QString &columna : {QStringLiteral("DES_CAS"), QStringLiteral("DES_EUS")})
            descripciones << fila.item(columna).toString().toUpper();
    }
    for (int indice : {5, 7}) {
        QLabel *etiqueta = lblDat(indice);
        // Measuring replaces the label's text again and again; the current one is kept here and
        // put back at the end of the loop.
        const QString actual = etiqueta->text();
        // Measured as the box lays its own text out.
        const auto alto = [etiqueta](const QString &p_strTexto, int p_intAncho) {
            etiqueta->setText(p_strTexto);
            return etiqueta->heightForWidth(p_intAncho);
        };
        const auto caben = [&](int p_intAncho) {
            // The limit is measured at the same width and with the same label as the descriptions,
            // so margins and font count equally on both sides.
            const int tresLineas = alto(QStringLiteral("X\nX\nX"), p_intAncho);
            return std::all_of(descripciones.cbegin(), descripciones.cend(),
                               [&](const QString &p_strDescripcion) { return alto(p_strDescripcion, p_intAncho) <= tresLineas; });
        };
        int ancho = etiqueta->minimumWidth();
        // Widens in steps of 8 until every description fits. The limit is tested before each step,
        // so it can be passed by up to 7 pixels: from 300 the widths run 308, 316 and so on to
        // 396, then 404, and stop there.
        while (!caben(ancho) && ancho < kAnchoMaximoDescripcion)
            ancho += 8;
        // At least that wide, as wide as its column lets it, and never asking for its text.
        etiqueta->setMinimumWidth(ancho);
        etiqueta->setFixedHeight(alto(QStringLiteral("X\nX\nX"), ancho));
        etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        etiqueta->setText(actual);
    }
}

// Builds a new rectification from the boxes but reuses the declarant and declaration of Datos. The
// user's original rectification in Datos stays as loaded, which booGuardar needs when it passes
// both sets.
void F_RECTIFICACION::booPAN_MEM(Collection &p_Datos)
{
    const QString titulo = QStringLiteral("PAN->MEM");
    Collection rectificacion;
    bool fallo = !atrapar(titulo, [&] {
        p_Datos.add(Datos.item(kDeclarante), kDeclarante);
        p_Datos.add(Datos.item(kDeclaracion), kDeclaracion);
        m_Rectificacion.booNUEVA(rectificacion);
        p_Datos.add(Variant(rectificacion), kRectificacion);
    });
    // The boxes are not read when the set could not be prepared. From here on a failure skips the
    // descriptions, while the combined tax ids below are still built.
    if (!fallo && !booInterfazPAN_MEM(p_Datos))
        fallo = true;
    auto texto = [&](const char *p_propiedad) { return modelo::texto(rectificacion, QLatin1String(p_propiedad)); };
    auto poner = [&](const char *p_propiedad, const QString &p_valor) {
        modelo::asignar(kRectificacion, QLatin1String(p_propiedad), Variant(p_valor), rectificacion);
    };
    if (!fallo) {
        atrapar(titulo, [&] {
            poner("PAIS_D", modelo::descripcionPais(texto("COD_PAIS_D").toUpper(), strIdioma));
            poner("PAIS_R", modelo::descripcionPais(texto("COD_PAIS_R").toUpper(), strIdioma));
        });
    }
    atrapar(titulo, [&] {
        // Joins country and tax id with a space in upper case: "fr" and "12ab" give "FR 12AB". The
        // values are read back from the instance, so the transfer must come first.
        poner("NIF_COMEXT_D", (texto("COD_PAIS_D") + u' ' + texto("NIF_COM_D")).toUpper());
        poner("NIF_COMEXT_R", (texto("COD_PAIS_R") + u' ' + texto("NIF_COM_R")).toUpper());
    });
    if (fallo)
        return;
    atrapar(titulo, [&] {
        poner("NOM_CLAVE_D", modelo::descripcionClave(texto("CLAVE_D").toUpper(), strIdioma));
        poner("NOM_CLAVE_R", modelo::descripcionClave(texto("CLAVE_R").toUpper(), strIdioma));
    });
    atrapar(titulo, [&] {
        poner("PERIODO_D", modelo::descripcionPeriodo(texto("COD_PERIODO_D").toUpper(), strIdioma));
        // This is the same declaration instance that Datos holds, so the completed period shows
        // there as well.
        Collection declaracion = modelo::instancia(p_Datos, kDeclaracion);
        entrada::CompletarPeriodoDeclaracion(declaracion, strIdioma);
    });
    atrapar(titulo, [&] {
        // Type 2 needs both a released type and the second option checked. While booTipoFijo is
        // set the result is 1 even if that option is marked.
        const int32_t tipo = !booTipoFijo && Opt(1)->isChecked() ? 2 : 1;
        modelo::asignar(kRectificacion, QStringLiteral("T_RECTIFICACION"), Variant(tipo), rectificacion);
    });
}

void F_RECTIFICACION::boomem_pan(const Collection &p_Datos)
{
    booCargando = true;
    atrapar(QStringLiteral("MEM->PAN"), [&] {
        // The data set is shared: "Importe" mirrors the declared side into it.
        Collection datos = p_Datos;
        const int32_t tipo = modelo::entero(modelo::instancia(datos, kRectificacion), QStringLiteral("T_RECTIFICACION"));
        // Runs before the transfer to the screen: for type 1 it copies the declared values into
        // the data set, and the boxes must be filled from those.
        HabilitarRectificacion(datos, tipo == 2);
        booInterfazMEM_PAN(datos);
        // Any type other than 1 or 2 leaves the option buttons as they are, although the fields
        // are then treated as for type 1.
        if (tipo == 1)
            Opt(0)->setChecked(true);
        else if (tipo == 2)
            Opt(1)->setChecked(true);
    });
    booCargando = false;
    booCambios = false;
}

// Type 2 opens the rectified tax id, name, country and key with their two list buttons. Otherwise
// they are mirrored from the declared side and closed, and the rectified amount stays open because
// it is what the user corrects.
void F_RECTIFICACION::HabilitarRectificacion(Collection &p_Datos, bool p_booHabilitar)
{
    atrapar(QStringLiteral("HabilitarRectificacion"), [&] {
        auto &pantallas = *QORVA_MAIN::objGestorPantallas;
        if (p_booHabilitar) {
            for (const char *propiedad : kRectificados)
                pantallas.Habilitar(kRectificacion, QLatin1String(propiedad), this, strNombre);
        } else {
            // The amount is left out of this copy; it runs on every transfer of type 1 and would
            // wipe the corrected amount.
            AsignarDeclaradoRectificado(p_Datos, false);
            pantallas.Habilitar(kRectificacion, QStringLiteral("BASE_IMP_R"), this, strNombre);
            for (const char *propiedad : kRectificados)
                pantallas.DesHabilitar(kRectificacion, QLatin1String(propiedad), this, strNombre);
        }
        cmdL(2)->setEnabled(p_booHabilitar);
        cmdL(3)->setEnabled(p_booHabilitar);
    });
}

// Copies the descriptions as well as the codes, so the labels agree with the boxes without another
// lookup. p_booBase adds the amount, which is wanted just the first time the rectified side is
// proposed.
void F_RECTIFICACION::AsignarDeclaradoRectificado(Collection &p_Datos, bool p_booBase)
{
    atrapar(QStringLiteral("Asignar Declarado Rectificado"), [&] {
        Collection rectificacion = modelo::instancia(p_Datos, kRectificacion);
        auto copiar = [&](const char *p_origen, const char *p_destino) {
            modelo::asignar(kRectificacion, QLatin1String(p_destino), rectificacion.item(QLatin1String(p_origen)),
                            rectificacion);
        };
        copiar("PAIS_D", "PAIS_R");
        copiar("NOM_CLAVE_D", "NOM_CLAVE_R");
        copiar("COD_PAIS_D", "COD_PAIS_R");
        copiar("NIF_COM_D", "NIF_COM_R");
        copiar("NOM_D", "NOM_R");
        copiar("CLAVE_D", "CLAVE_R");
        if (p_booBase)
            copiar("BASE_IMP_D", "BASE_IMP_R");
    });
}

// The round trip that brings derived texts and enabled fields up to date. The copy has to sit
// between the two transfers: it needs the values just typed and must be in the set before the
// screen is rewritten.
void F_RECTIFICACION::RefrescarRectificacion(bool p_booAsignar, bool p_booBase)
{
    Collection datos;
    booPAN_MEM(datos);
    // A box whose text the conversion refused keeps the user's text for correction.
    if (m_controlRechazado)
        return;
    if (p_booAsignar)
        AsignarDeclaradoRectificado(datos, p_booBase);
    boomem_pan(datos);
}

bool F_RECTIFICACION::booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad)
{
    // Set before the check so that a refusal already names the object, with the property filled in
    // by the model.
    p_strObjeto = kRectificacion;
    if (!m_Rectificacion.booVALIDAR(p_Datos, strIdioma, p_strPropiedad))
        return false;
    // The type is worked out again from the accepted data, so what is saved follows this result
    // rather than the option button read in booPAN_MEM.
    m_Rectificacion.CalcularTipoRectificacion(p_Datos);
    return true;
}

bool F_RECTIFICACION::booGuardar(Collection &p_Datos)
{
    // Receives the set as loaded and the set from the screen, together with the mode frozen in
    // Cargar.
    return m_Rectificacion.booMEM_BAS(Datos, p_Datos, m_booAltaCarga, strIdioma);
}

void F_RECTIFICACION::txt_Change(int p_intIndice)
{
    // boomem_pan writes these same boxes with booCargando raised; without this test a refresh
    // would start another refresh from inside itself.
    if (booDescargado() || booCargando)
        return;
    FormularioEntrada::txt_Change(p_intIndice);
    // Boxes 3 and 10 hold the declared and rectified keys. They react while typing: a known key
    // refreshes its description at once, an unknown one opens list 1 or 3, and an emptied box does
    // nothing.
    if (p_intIndice != 3 && p_intIndice != 10)
        return;
    helpers::sinAviso([&] {
        const QString clave = txt(p_intIndice)->Text();
        if (clave.isEmpty())
            return;
        if (entrada::booClaveConocida(clave, strIdioma))
            RefrescarRectificacion(false, false);
        else
            cmdL_Click(p_intIndice == 3 ? 1 : 3);
    });
}

// Boxes 0 to 6 are the declared side. One empty box is enough to put off the proposal of the
// rectified side.
bool F_RECTIFICACION::booLadoDeclaradoCompleto() const
{
    for (int i = 0; i <= 6; ++i) {
        if (txt(i)->Text().isEmpty())
            return false;
    }
    return true;
}

// Works in three steps: correct the box being left, propose the rectified side once the declared
// one is complete, and refresh if changes are still pending. Each step runs without notices, so a
// failure in one does not stop the next.
void F_RECTIFICACION::txt_LostFocus(int p_intIndice)
{
    if (booDescargado())
        return;
    helpers::sinAviso([&] {
        switch (p_intIndice) {
        case 0:
        case 7:
            if (!entrada::booReglaPais(txt(p_intIndice), strIdioma))
                cmdL_Click(p_intIndice == 0 ? 0 : 2);
            else if (p_intIndice == 0)
                entrada::ProponerNombre(txt(0), txt(1), txt(2), strIdioma);
            break;
        case 1:
            entrada::ProponerNombre(txt(0), txt(1), txt(2), strIdioma);
            break;
        // The name for the rectified side is proposed just after a change, unlike box 1, so
        // passing through the box does not ask for it again.
        case 8:
            if (booCambios)
                entrada::ProponerNombre(txt(7), txt(8), txt(9), strIdioma);
            break;
        case 3:
        case 10:
            if (!txt(p_intIndice)->Text().isEmpty() && !entrada::booClaveConocida(txt(p_intIndice)->Text(), strIdioma))
                cmdL_Click(p_intIndice == 3 ? 1 : 3);
            break;
        case 5: {
            QString periodo = txt(5)->Text();
            if (periodo.isEmpty())
                break;
            // Completes or clears the text of the period. An empty result means it was not
            // recognised, and the period list opens instead; a box already empty is left alone.
            modelo::validador().booRecuperarRestoCodPerido(modelo::lista(QStringLiteral("PERIODOS")), periodo, strIdioma);
            txt(5)->setText_(periodo.toUpper());
            if (txt(5)->Text().isEmpty())
                cmdL_Click(4);
            break;
        }
        default: break;
        }
    });
    // The step above may have opened a list, and the form may have been closed in the meantime, so
    // it is checked again before its boxes are used.
    if (booDescargado())
        return;
    helpers::sinAviso([&] {
        // Goes on when the declared side is complete and either the first option is chosen or
        // nothing has been proposed yet. With type 2 already under way the rectified side belongs
        // to the user and is not overwritten.
        if (!booLadoDeclaradoCompleto() || !(Opt(0)->isChecked() || !booRectificadoIniciado))
            return;
        booTipoFijo = false;
        // The first pass copies the amount too: a declared 1000 proposes a rectified 1000. Later
        // passes leave it out, so a correction to 900 survives a change of the declared name.
        if (booCambios)
            RefrescarRectificacion(true, !booRectificadoIniciado);
        booRectificadoIniciado = true;
        booCambios = false;
        // Rewriting the form can disturb the focus, so it goes back to the box the user had moved
        // to. If the box just left is still the last one focused, the user went to something that
        // is not a text box and is not pulled back.
        if (p_intIndice != lngUltimoFoco && txt(lngUltimoFoco))
            txt(lngUltimoFoco)->setFocus(Qt::OtherFocusReason);
    });
    // Reached with changes pending when the step above did not apply, for example while the
    // declared side is incomplete. It updates descriptions without copying anything across.
    if (booCambios)
        helpers::sinAviso([&] { RefrescarRectificacion(false, false); });
}

void F_RECTIFICACION::Opt_Click(int /*p_intIndice*/)
{
    // boomem_pan checks the option buttons itself, and that must not start another round trip.
    if (booCargando)
        return;
    atrapar(QStringLiteral("Opt_Click"), [&] {
        booCambios = true;
        // Choosing the first option overwrites the rectified identification with the declared one
        // but keeps the amount. Choosing the second copies nothing; the round trip just opens the
        // fields with their present content.
        RefrescarRectificacion(Opt(0)->isChecked(), false);
    });
}

void F_RECTIFICACION::cmdL_Click(int p_intIndice)
{
    // One row per list button: the list, the property that receives the choice, the number of the
    // title message and the label for the description. Button 0 shows PAISES under message 35,
    // fills COD_PAIS_D and describes it in label 4.
    struct Lista {
        QString lista;
        const char *propiedad;
        int mensaje;
        int etiqueta;
    };
    atrapar(QString(), [&] {
        Lista lista;
        switch (p_intIndice) {
        case 0: lista = {QStringLiteral("PAISES"), "COD_PAIS_D", 35, 4}; break;
        case 1: lista = {QStringLiteral("CLAVES"), "CLAVE_D", 36, 5}; break;
        case 2: lista = {QStringLiteral("PAISES"), "COD_PAIS_R", 35, 6}; break;
        case 3: lista = {QStringLiteral("CLAVES"), "CLAVE_R", 36, 7}; break;
        case 4: lista = {strListaPeriodos(), "COD_PERIODO_D", 38, 8}; break;
        default: return;
        }
        QString descripcion;
        QORVA_MAIN::MostrarLista(lista.lista, this, strNombre, kRectificacion, QLatin1String(lista.propiedad),
                                 mensaje(QStringLiteral("CLS"), lista.mensaje), strIdioma, descripcion, true);
        // A list closed without a description leaves the label with its previous text.
        if (!descripcion.trimmed().isEmpty())
            lblDat(lista.etiqueta)->setText(descripcion);
    });
}
