/*
 * Shows one declaration, held in Datos, and runs the commands that start from it: the period
 * dialog, the operations and rectifications lists, the two presentations and leaving. Cargar
 * prepares the screen once and boomem_pan copies Datos to the labels, again after each change of
 * period or visit to a list. A click goes through cmd_Click, and the commands that wait for
 * another window set m_booEsperando, which holds back further commands and closing until they end.
 * Such a wait runs events in which the form itself may be destroyed, so they test a QPointer to it
 * before touching members again. Work that can fail runs inside atrapar, and its false answer or a
 * local flag decides whether the command goes on.
 */
#include "F_DECLARACION.h"
#include "ui_F_DECLARACION.h"

#include "Atrapar.h"
#include "F_PERIODO.h"
#include "FormControls.h"
#include "ListasDeclaracion.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "TituloEntrada.h"
#include "VentanaPrincipal.h"
#include "WaitCursor.h"
#include "clsGestorValidar349.h"
#include "clsManejadorControles.h"
#include "iPresentacion.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <algorithm>

namespace {

// The two keys under which Datos, and the collections handed to the lists, hold their instances; a
// list receives its data under these same names.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");

// The pictures of the two presentation commands: a printed form, and a form going to the
// administration's portal.
const char kImagenImpresion[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
<rect x="9" y="4" width="22" height="12" fill="#ffffff" stroke="#1f3a7a" stroke-width="1.5"/>
<rect x="4" y="15" width="32" height="14" rx="2" fill="#c9d3e6" stroke="#1f3a7a" stroke-width="1.5"/>
<rect x="9" y="24" width="22" height="12" fill="#ffffff" stroke="#1f3a7a" stroke-width="1.5"/>
<path d="M12 28h16M12 32h12" stroke="#1f3a7a" stroke-width="1.2"/>
</svg>)";
const char kImagenInternet[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
<circle cx="20" cy="20" r="15" fill="#dce8f7" stroke="#1f3a7a" stroke-width="1.5"/>
<ellipse cx="20" cy="20" rx="6.5" ry="15" fill="none" stroke="#1f3a7a" stroke-width="1.2"/>
<path d="M5 20h30M8 12h24M8 28h24" stroke="#1f3a7a" stroke-width="1.2"/>
<path d="M24 26l10 0-4-4M34 26l-4 4" fill="none" stroke="#e8b400" stroke-width="2.2"/>
</svg>)";

// Draws an SVG text on a transparent 40 by 40 pixmap, the size of the pictures' own viewBox, so
// their coordinates map one to one to pixels.
QIcon icono(const char *p_svg)
{
    QPixmap imagen(40, 40);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    QSvgRenderer(QByteArray(p_svg)).render(&pintor);
    // The painter has to let go of the pixmap before the icon takes it; a pixmap should not be
    // copied while it is being painted on.
    pintor.end();
    return QIcon(imagen);
}

}  // namespace

F_DECLARACION::F_DECLARACION(QWidget *parent)
    : FormularioEntrada(QStringLiteral("F_DECLARACION"), parent), m_ui(std::make_unique<Ui::F_DECLARACION>())
{
    // Creates the controls, so it comes before everything that looks them up: PrepararControles,
    // cmd(i) and the lbl and lblDat lookups.
    m_ui->setupUi(this);
    setObjectName(strNombre);
    PrepararControles();
    entrada::PonerImagenTitulo(m_ui->imgEscudo, m_ui->lblTitulo_0);
    // The commands are this form's own, not the frame's accept and cancel.
    for (int i = 0; i <= 5; ++i) {
        QAbstractButton *boton = cmd(i);
        // Removes just the clicked connections that lead to this form. Left in place, one click
        // would run the frame's own handling as well as cmd_Click.
        disconnect(boton, &QAbstractButton::clicked, this, nullptr);
        connect(boton, &QAbstractButton::clicked, this, [this, i] { cmd_Click(i); });
        // Dialogs let Enter press an auto-default button; with this off, a button does not become
        // the one Enter presses merely by having the focus. Buttons of another class have no such
        // property and are passed over by the cast.
        if (auto *pulsador = qobject_cast<QPushButton *>(boton))
            pulsador->setAutoDefault(false);
    }
    m_ui->cmd_3->setIcon(icono(kImagenImpresion));
    m_ui->cmd_4->setIcon(icono(kImagenInternet));
}

// Defined here, where Ui::F_DECLARACION is a complete type, because m_ui's unique_ptr needs that
// to delete it.
F_DECLARACION::~F_DECLARACION() = default;

// Finds a label by its number. The cast gives null for a control that is not a label, and callers
// use the result unchecked, so a number used in this code must exist as a label in the form. The
// const_cast is there because the lookup takes a non-const form.
QLabel *F_DECLARACION::lbl(int p_intIndice) const
{
    return qobject_cast<QLabel *>(
        helpers::tryFindControl(const_cast<F_DECLARACION *>(this), QStringLiteral("lbl"), p_intIndice));
}

QLabel *F_DECLARACION::lblDat(int p_intIndice) const
{
    return qobject_cast<QLabel *>(
        helpers::tryFindControl(const_cast<F_DECLARACION *>(this), QStringLiteral("lblDat"), p_intIndice));
}

// Alignment and filling are trapped separately, so an error while measuring widths does not stop
// the declaration from being shown.
void F_DECLARACION::Cargar()
{
    booActivo = true;
    const QString titulo = QStringLiteral("Carga de la pantalla");
    booInicializarPantalla(titulo, true);
    AjustarDisposicion();
    atrapar(titulo, [&] { AlinearCuentas(); });
    atrapar(titulo, [&] { boomem_pan(Datos); });
}

void F_DECLARACION::AlinearCuentas()
{
    // The operation and rectification lines read as two rows of one table: each of their
    // columns is as wide as the wider of the two, the values as wide as the widest count
    // (999.999.999) and amount (-99.999.999.999,99).
    const auto igualar = [](QLabel *p_uno, QLabel *p_otro, int p_lngMinimo) {
        // Existing minimum widths take part in the maximum, so a repeated call can widen a column
        // but not narrow it. With hints 80 and 120, minimums 0 and a floor of 100, both labels get
        // 120.
        const int ancho = std::max({p_uno->sizeHint().width(), p_otro->sizeHint().width(), p_uno->minimumWidth(),
                                    p_otro->minimumWidth(), p_lngMinimo});
        p_uno->setMinimumWidth(ancho);
        p_otro->setMinimumWidth(ancho);
    };
    const QFontMetrics medida = lblDat(5)->fontMetrics();
    // Room for the frame on both sides plus 8 pixels: a frame of 1 gives 10. The font and frame of
    // lblDat(5) stand for all four value labels, so they should share one style.
    const int margen = 2 * lblDat(5)->frameWidth() + 8;
    igualar(lbl(6), lbl(8), 0);
    igualar(lbl(7), lbl(9), 0);
    igualar(lblDat(5), lblDat(7), medida.horizontalAdvance(QStringLiteral("999.999.999")) + margen);
    igualar(lblDat(6), lblDat(8), medida.horizontalAdvance(QStringLiteral("-99.999.999.999,99")) + margen);
}

// Fills the labels in two trapped steps. The second decides from the count texts which lines to
// show, so it must come after booInterfazMEM_PAN; it runs even when the first step failed, on
// whatever the labels then hold.
void F_DECLARACION::boomem_pan(const Collection &p_Datos)
{
    const QString titulo = QStringLiteral("MEM->PAN");
    atrapar(titulo, [&] {
        booInterfazMEM_PAN(p_Datos);
        const Collection declaracion = modelo::instancia(p_Datos, kDeclaracion);
        QString codigo = modelo::texto(declaracion, QStringLiteral("COD_PERIODO")), periodo;
        bool encontrado = false;
        modelo::validador().booRecuperarCodPeriodo(modelo::lista(QStringLiteral("PERIODOS")), periodo, encontrado,
                                                   strIdioma, codigo, true);
        lblDat(3)->setText(periodo);
        // Anything but S counts as N, after trimming and upper-casing: " s " gives S, an empty
        // text gives N. MostrarPeriodo relies on this, as it stores an empty text for a
        // declaration that is not of type S.
        const QString tipo =
            modelo::texto(declaracion, QStringLiteral("SUSTITUTIVA")).trimmed().toUpper() == u"S" ? QStringLiteral("S")
                                                                                                 : QStringLiteral("N");
        QString descripcion;
        modelo::validador().booRecuperarDescTDeclaracion(modelo::lista(QStringLiteral("TIPO_DEC")), descripcion, tipo,
                                                          strIdioma);
        lblDat(4)->setText(descripcion);
        // Unlike SUSTITUTIVA this mark is compared without upper-casing, so "x" does not count.
        // Without the mark the label is emptied, which clears a text left by an earlier period.
        lblDat(9)->setText(modelo::texto(declaracion, QStringLiteral("CAMBIO_PERIODO")).trimmed() == u"X"
                               ? mensaje(QStringLiteral("PAN"), 40)
                               : QString());
    });
    atrapar(titulo, [&] {
        // A count shows zero as an empty text: the "none" label takes the count line's place.
        const bool sinOperaciones = lblDat(5)->text().trimmed().isEmpty();
        lbl(4)->setVisible(sinOperaciones);
        for (QWidget *control : {static_cast<QWidget *>(lbl(6)), static_cast<QWidget *>(lblDat(5)),
                                 static_cast<QWidget *>(lbl(7)), static_cast<QWidget *>(lblDat(6))})
            control->setVisible(!sinOperaciones);
        const bool sinRectificaciones = lblDat(7)->text().trimmed().isEmpty();
        lbl(5)->setVisible(sinRectificaciones);
        for (QWidget *control : {static_cast<QWidget *>(lbl(8)), static_cast<QWidget *>(lblDat(7)),
                                 static_cast<QWidget *>(lbl(9)), static_cast<QWidget *>(lblDat(8))})
            control->setVisible(!sinRectificaciones);
    });
}

void F_DECLARACION::cmd_Click(int p_intIndice)
{
    // A running command may be inside an event loop of its own, where clicks still arrive; without
    // this test a second command would start within the first.
    if (m_booEsperando || booDescargado())
        return;
    switch (p_intIndice) {
    case 0: MostrarPeriodo(); break;
    case 1:
    case 2: Listas(p_intIndice); break;
    case 3: Presentar(QStringLiteral("P")); break;
    case 4: Presentar(QStringLiteral("I")); break;
    case 5: Descargar(); break;
    default: break;
    }
}

// Validates the declaration, saves it and then presents it, "P" or "I" being the type passed on to
// the presentation object. The controls are disabled only after validation and saving, so the
// early returns have nothing to restore.
void F_DECLARACION::Presentar(const QString &p_strTipo)
{
    const QString titulo = QStringLiteral("Presentar");
    QPointer<F_DECLARACION> vivo(this);
    QString nif;
    QString periodo;
    int32_t ejercicio = 0;
    int32_t secuencia = 0;
    std::unique_ptr<iPresentacion> presentacion;
    // The key of the declaration is read here, before anything else runs, and serves the save
    // below. A missing factory, or one that gives no object, is raised as an error so that atrapar
    // handles it and the command ends.
    if (!atrapar(titulo, [&] {
            const Collection declaracion = modelo::instancia(Datos, kDeclaracion);
            nif = modelo::texto(modelo::instancia(Datos, kDeclarante), QStringLiteral("NIF"));
            ejercicio = modelo::entero(declaracion, QStringLiteral("EJERCICIO"));
            periodo = modelo::texto(declaracion, QStringLiteral("COD_PERIODO"));
            secuencia = modelo::entero(declaracion, QStringLiteral("SECUENCIA"));
            if (!iPresentacion::fabrica)
                throw RunError::fromNumber(kErrObjectRequired);
            presentacion = iPresentacion::fabrica();
            if (!presentacion)
                throw RunError::fromNumber(kErrObjectRequired);
            presentacion->strIdioma = strIdioma;
        }))
        return;
    Collection mensajes;
    bool valida = false;
    // An error in the validation leaves valida false and so ends the command too; with no messages
    // collected, no message box is opened below.
    atrapar(titulo, [&] { valida = presentacion->booValidarSeleccion(Datos, p_strTipo, mensajes, true); });
    if (!valida) {
        if (mensajes.count() > 0) {
            // The error window gets one record per message, each holding the text "MSG" and then
            // the message itself: three messages give three records of two entries.
            Collection errores;
            for (const Collection::Entry &e : mensajes) {
                Collection registro;
                registro.add(QStringLiteral("MSG"));
                registro.add(e.value.toString());
                errores.add(registro);
            }
            bool continuar = true;
            QORVA_MAIN::MostrarMensajeError(errores, strIdioma, this, strNombre, true, continuar);
        }
        return;
    }
    // A declaration whose save failed is not what the user sees: it is not presented.
    bool guardada = false;
    atrapar(titulo, [&] {
        guardada = m_Declaracion.booMEM_BAS(Datos, nif, ejercicio, periodo, secuencia, false, strIdioma);
    });
    if (!guardada)
        return;
    // Each control's own state (not the one its container gives it), all read before any is
    // disabled, so that the restore gives every control back exactly what it had.
    std::vector<std::pair<QPointer<QWidget>, bool>> estados;
    // WA_ForceDisabled is set on a widget disabled in its own right. isEnabled would also be false
    // for a child of a disabled container, and the restore would then disable that child for good.
    // The pointers are guarded because a control may be deleted during the presentation.
    for (QWidget *control : findChildren<QWidget *>())
        estados.emplace_back(control, !control->testAttribute(Qt::WA_ForceDisabled));
    // A disabled control hands the focus on to the next one in the chain, which may stand in
    // another child window (the declarations list, itself disabled while this window is open):
    // that window would become the active one and come on top. The form keeps the focus.
    QPointer<QWidget> enfocado = focusWidget();
    setFocus(Qt::OtherFocusReason);
    for (const auto &[control, activo] : estados)
        control->setEnabled(false);
    // Disabling the controls does not stop the window's own close button; this flag makes
    // closeEvent ignore it until the presentation returns.
    m_booEsperando = true;
    atrapar(titulo, [&] {
        bool refrescar = false;
        presentacion->booRealizarPresentacion(Datos, p_strTipo, refrescar, nullptr);
    });
    // From here on every member access needs the form alive; presentacion is a local and outlives
    // it.
    if (!vivo)
        return;
    // Sent after a failed presentation too, since the declaration was already saved above. A
    // receiver may destroy the form, hence the second test.
    emit DeclaracionCambiada();
    if (!vivo)
        return;
    m_booEsperando = false;
    for (const auto &[control, activo] : estados)
        if (control)
            control->setEnabled(activo);
    // This window stays the active child window of the main window, whatever a dialog's
    // closing activated meanwhile.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *hija = qobject_cast<QMdiSubWindow *>(w)) {
            // Asks for activation only when another child window holds it. The walk stops at the
            // first enclosing child window; a form outside an area finds none and skips this.
            if (QMdiArea *area = hija->mdiArea(); area && area->activeSubWindow() != hija)
                area->setActiveSubWindow(hija);
            hija->raise();
            break;
        }
    // When the presentation has set this flag, the form does not pull activation back to itself.
    if (!presentacion->booTelvorraMostrado) {
        activateWindow();
        setFocus();
    }
    // Focus returns to the earlier control if it still exists and can take it. In a window that is
    // not active Qt just remembers the focus widget, so this does not bring the window forward.
    if (enfocado && enfocado->isEnabled() && enfocado->isVisible())
        enfocado->setFocus(Qt::OtherFocusReason);
}

// Shows a list and returns once it has finished, running events meanwhile. The list object stays
// the caller's, so its result can be read afterwards.
void F_DECLARACION::EsperarLista(VentanaListaDeclaracion &p_Lista)
{
    QEventLoop espera;
    QPointer<QWidget> ventana = p_Lista.ventana();
    p_Lista.setAlTerminar([&espera] { espera.quit(); });
    // A window destroyed without the list reporting its end would otherwise leave the loop waiting
    // forever.
    if (ventana)
        connect(ventana, &QObject::destroyed, &espera, &QEventLoop::quit);
    {
        // The wait cursor covers just the opening of the list; its block ends before the loop, so
        // the user works in the list with the normal cursor.
        helpers::WaitCursor reloj;
        p_Lista.Mostrar();
    }
    // A list that ended while being shown has already called quit, which has no effect on a loop
    // not yet running; entering exec then would never return.
    if (!p_Lista.booFinPantalla() && ventana)
        espera.exec();
    // The callback refers to the local loop, so it must be taken off before that loop is gone.
    p_Lista.setAlTerminar({});
}

void F_DECLARACION::ListaOperaciones(Collection &p_colDeclaracion, Collection &p_colDeclarante, bool &p_booRectif)
{
    // Cleared first, so a list that fails to open does not make Listas switch to the other one.
    p_booRectif = false;
    atrapar(QStringLiteral("Lista Operaciones"), [&] {
        VentanaPrincipal *principal = VentanaPrincipal::actual();
        // Without a main window the pointer stays null and takes the same error path as a list
        // that could not be created.
        std::unique_ptr<VentanaListaOperaciones> lista = principal ? principal->NuevaListaOperaciones() : nullptr;
        if (!lista)
            throw RunError::fromNumber(kErrObjectRequired);
        lista->Datos().add(Variant(p_colDeclaracion), kDeclaracion);
        lista->Datos().add(Variant(p_colDeclarante), kDeclarante);
        lista->setStrIdioma(strIdioma);
        EsperarLista(*lista);
        p_booRectif = lista->booRectificaciones();
    });
}

void F_DECLARACION::ListaRectificaciones(Collection &p_colDeclaracion, Collection &p_colDeclarante, bool &p_booOper)
{
    p_booOper = false;
    atrapar(QStringLiteral("Lista Rectificaciones"), [&] {
        VentanaPrincipal *principal = VentanaPrincipal::actual();
        std::unique_ptr<VentanaListaRectificaciones> lista = principal ? principal->NuevaListaRectificaciones() : nullptr;
        if (!lista)
            throw RunError::fromNumber(kErrObjectRequired);
        lista->Datos().add(Variant(p_colDeclaracion), kDeclaracion);
        lista->Datos().add(Variant(p_colDeclarante), kDeclarante);
        lista->setStrIdioma(strIdioma);
        EsperarLista(*lista);
        // The counterpart of the flag in ListaOperaciones: true sends Listas back to the
        // operations list.
        p_booOper = lista->booOperaciones();
    });
}

// Runs list 1 (operations) or 2 (rectifications) and goes on while the user switches between them.
// Each round reads the declaration for the list, waits for it, then reads the declaration again
// into Datos and refreshes the screen.
void F_DECLARACION::Listas(int p_intComando)
{
    QPointer<F_DECLARACION> vivo(this);
    m_booEsperando = true;
    QPointer<QMdiSubWindow> hija = qobject_cast<QMdiSubWindow *>(parentWidget());
    const bool maximizada = hija && hija->isMaximized();
    int32_t ejercicio = 0, secuencia = 0;
    QString periodo;
    Collection declarante;
    // The key and the declarant are copied out once, so the rounds below do not depend on Datos,
    // whose declaration is replaced in each successful one.
    const bool leido = atrapar(windowTitle(), [&] {
        const Collection declaracion = modelo::instancia(Datos, kDeclaracion);
        ejercicio = modelo::entero(declaracion, QStringLiteral("EJERCICIO"));
        periodo = modelo::texto(declaracion, QStringLiteral("COD_PERIODO"));
        secuencia = modelo::entero(declaracion, QStringLiteral("SECUENCIA"));
        declarante = modelo::instancia(Datos, kDeclarante);
    });
    // Switching between the two lists is a loop: the user may go back and forth any number
    // of times without the waits nesting.
    int comando = leido ? p_intComando : 0;
    while (comando == 1 || comando == 2) {
        bool fallo = false;
        bool cambiar = false;
        Collection datos;
        atrapar(windowTitle(), [&] {
            helpers::WaitCursor reloj;
            datos.add(Variant(declarante), kDeclarante);
            if (!m_Declaracion.booObtenerDeclaracion(datos, ejercicio, periodo, secuencia, strIdioma))
                fallo = true;
        }) || (fallo = true);
        if (!fallo) {
            Collection declaracion = modelo::instancia(datos, kDeclaracion);
            if (comando == 1)
                ListaOperaciones(declaracion, declarante, cambiar);
            else
                ListaRectificaciones(declaracion, declarante, cambiar);
        }
        // The form may have gone while the list was open; nothing of it, not even the waiting
        // flag, may be touched then.
        if (!vivo)
            return;
        if (!fallo && !atrapar(windowTitle(), [&] {
                Collection nueva;
                if (!m_Declaracion.booBAS_MEM(nueva, declarante, ejercicio, periodo, secuencia, strIdioma)) {
                    fallo = true;
                    return;
                }
                // The old declaration is removed only after the new one was read, so a failed read
                // leaves the one on screen in Datos.
                Datos.remove(kDeclaracion);
                Datos.add(Variant(nueva), kDeclaracion);
            }))
            fallo = true;
        if (!fallo) {
            boomem_pan(Datos);
            emit DeclaracionCambiada();
            if (!vivo)
                return;
        }
        // 3 minus the command swaps the lists: 1 gives 2 and 2 gives 1. A failure, or no wish to
        // switch, gives 0 and ends the loop.
        comando = !fallo && cambiar ? 3 - comando : 0;
    }
    // In the main window's area the lists took the front (and the maximised state): the
    // declaration comes back as it was.
    if (hija && hija->mdiArea()) {
        // Activation comes before maximising, using the state noted before the first list opened.
        hija->mdiArea()->setActiveSubWindow(hija);
        if (maximizada)
            hija->showMaximized();
    }
    m_booEsperando = false;
}

void F_DECLARACION::MostrarPeriodo()
{
    QPointer<F_DECLARACION> vivo(this);
    m_booEsperando = true;
    clsManejadorControles controles;
    atrapar(QStringLiteral("Mostrar Periodo"), [&] {
        Collection declaracion = modelo::instancia(Datos, kDeclaracion);
        const Collection declarante = modelo::instancia(Datos, kDeclarante);
        // The states must be saved before disabling; the other way round, the restore would bring
        // back every control as disabled.
        controles.GuardarEstadoControles(this);
        controles.DeshabilitarControles(this);
        F_PERIODO periodo(this);
        periodo.strNif = modelo::texto(declarante, QStringLiteral("NIF"));
        periodo.lngEjercicio = modelo::entero(declaracion, QStringLiteral("EJERCICIO"));
        periodo.strPeriodo = modelo::texto(declaracion, QStringLiteral("COD_PERIODO"));
        periodo.strDescPeriodo = lblDat(3)->text();
        periodo.lngSecuencia = modelo::entero(declaracion, QStringLiteral("SECUENCIA"));
        periodo.strIdioma = strIdioma;
        periodo.booAlta = false;
        periodo.exec();
        // Leaves only the trapped block, so a dialog closed without changes still reaches the
        // restore of the controls below.
        if (!vivo || !periodo.booModificado)
            return;
        modelo::asignar(kDeclaracion, QStringLiteral("EJERCICIO"), Variant(periodo.lngEjercicio), declaracion);
        modelo::asignar(kDeclaracion, QStringLiteral("COD_PERIODO"), Variant(periodo.strPeriodo), declaracion);
        modelo::asignar(kDeclaracion, QStringLiteral("SECUENCIA"), Variant(periodo.lngSecuencia), declaracion);
        // Types other than S are stored as an empty text, not as N: a dialog answer of N becomes
        // empty, and boomem_pan shows it with the description for N.
        modelo::asignar(kDeclaracion, QStringLiteral("SUSTITUTIVA"),
                        Variant(periodo.strTipoDec == u"S" ? QStringLiteral("S") : QString()), declaracion);
        modelo::asignar(kDeclaracion, QStringLiteral("CAMBIO_PERIODO"), Variant(periodo.strMarcaMensual), declaracion);
        boomem_pan(Datos);
    });
    if (!vivo)
        return;
    // Outside the trapped block, so an error in the dialog or in the assignments does not leave
    // the form disabled and waiting.
    controles.RecuperarEstadoControles(this);
    m_booEsperando = false;
}

// Refuses to close while a command waits, lets the close through once the form is unloaded, and
// otherwise turns it into Descargar, so that the window's close button follows the same path as
// command 5.
void F_DECLARACION::closeEvent(QCloseEvent *event)
{
    if (m_booEsperando) {
        event->ignore();
        return;
    }
    if (booDescargado()) {
        FormularioEntrada::closeEvent(event);
        return;
    }
    event->ignore();
    Descargar();
}

void F_DECLARACION::reject()
{
    // Escape does not leave the declaration; a dialog's own reject path after unloading does.
    if (booDescargado())
        FormularioEntrada::reject();
}

// Answering true swallows the key press before the base filter sees it. The event type is tested
// first, which makes the cast to QKeyEvent valid; everything else goes on to the frame.
bool F_DECLARACION::eventFilter(QObject *watched, QEvent *event)
{
    // Escape is not a command of this form (the frame would take it as cmd(1), the list).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return true;
    return FormularioEntrada::eventFilter(watched, event);
}
