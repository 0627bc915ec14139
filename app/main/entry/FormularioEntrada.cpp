/*
 * Runs the life of a data entry window, from naming and wiring its numbered controls through
 * loading and editing to saving or cancelling. PrepararControles routes signals and keys to the
 * handlers by control index, and the first showEvent calls Cargar and then places the window.
 * Accepting passes one Collection from the screen through validation and saving, each step running
 * only if the earlier ones succeeded, and leaves the result in DatosGrabados. Both accepting and
 * cancelling end in Descargar, whose Descargado signal releases a caller waiting in Esperar.
 * strNombre is the key under which the form finds its screen definition and its interface.
 */
#include "FormularioEntrada.h"

#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "FormControls.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "VentanaPrincipal.h"
#include "QORVA_MAIN.h"
#include "WaitCursor.h"
#include "clsDefinicionPantalla.h"
#include "clsGestorPantallas.h"
#include "clsInterfazPantalla.h"
#include "clsgestorObjetos.h"
#include "ctlTextBox.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

namespace {

const QString kTituloAccion = QStringLiteral("Acción");

// Gives null both when no control has that name and index and when the one found is of another
// type, so callers that can meet a form without the control must test the result.
template <class T>
T *elemento(const QWidget *p_Form, const char *p_nombre, int p_intIndice)
{
    return qobject_cast<T *>(
        helpers::tryFindControl(const_cast<QWidget *>(p_Form), QString::fromLatin1(p_nombre), p_intIndice));
}

}  // namespace

FormularioEntrada::FormularioEntrada(const QString &p_strNombre, QWidget *parent)
    : QDialog(parent), strNombre(p_strNombre)
{
    setObjectName(p_strNombre);
}

FormularioEntrada::~FormularioEntrada() = default;

ctlTextBox *FormularioEntrada::txt(int p_intIndice) const { return elemento<ctlTextBox>(this, "txt", p_intIndice); }

QAbstractButton *FormularioEntrada::cmd(int p_intIndice) const
{
    return elemento<QAbstractButton>(this, "cmd", p_intIndice);
}

QAbstractButton *FormularioEntrada::cmdL(int p_intIndice) const
{
    return elemento<QAbstractButton>(this, "cmdL", p_intIndice);
}

QRadioButton *FormularioEntrada::Opt(int p_intIndice) const { return elemento<QRadioButton>(this, "Opt", p_intIndice); }

void FormularioEntrada::PrepararControles()
{
    // Matches letters, one underscore and digits only: "cmdL_2" is split into "cmdL" and 2, while
    // a name with a second underscore or without a number is left as it is.
    static const QRegularExpression matriz(QStringLiteral("^([A-Za-z]+)_(\\d+)$"));
    for (QWidget *control : findChildren<QWidget *>()) {
        const QRegularExpressionMatch partes = matriz.match(control->objectName());
        if (partes.hasMatch())
            control->setObjectName(helpers::controlObjectName(partes.captured(1), partes.captured(2).toInt()));
    }
    // A second pass, because the index and name read here depend on the renaming done in the first
    // one. The connections add up, so running this twice on a form would call each handler twice.
    for (QWidget *control : findChildren<QWidget *>()) {
        // Only the children that exist now get the filter; a control created later would miss the
        // Return and Escape handling of eventFilter.
        control->installEventFilter(this);
        const int indice = helpers::controlIndex(control);
        const QString nombre = helpers::controlName(control);
        if (auto *caja = qobject_cast<ctlTextBox *>(control); caja && indice >= 0) {
            connect(caja, &ctlTextBox::Change, this, [this, indice] { txt_Change(indice); });
            connect(caja, &ctlTextBox::LostFocus, this, [this, indice] { txt_LostFocus(indice); });
        } else if (auto *opcion = qobject_cast<QRadioButton *>(control); opcion && indice >= 0) {
            // An option's click is its becoming selected, by the user or by code.
            connect(opcion, &QRadioButton::toggled, this, [this, indice](bool p_booMarcada) {
                // The option that loses the selection also emits toggled, with false; without this
                // test one change would run Opt_Click for both options.
                if (p_booMarcada)
                    Opt_Click(indice);
            });
        } else if (auto *boton = qobject_cast<QAbstractButton *>(control); boton && indice >= 0) {
            if (nombre.compare(QLatin1String("cmdL"), Qt::CaseInsensitive) == 0)
                connect(boton, &QAbstractButton::clicked, this, [this, indice] { cmdL_Click(indice); });
            else if (nombre.compare(QLatin1String("cmd"), Qt::CaseInsensitive) == 0)
                connect(boton, &QAbstractButton::clicked, this, [this, indice] { cmd_Click(indice); });
        }
    }
    // Push buttons in a QDialog are autoDefault, so Return could press them from another control.
    // In these forms Return moves the focus on, and accepting or cancelling needs the button
    // itself.
    if (auto *aceptar = qobject_cast<QPushButton *>(cmd(0)))
        aceptar->setAutoDefault(false);
    if (auto *cancelar = qobject_cast<QPushButton *>(cmd(1)))
        cancelar->setAutoDefault(false);
}

bool FormularioEntrada::booInicializarPantalla(const QString &p_strTitulo, bool p_booCentrar, bool p_booInterfaz)
{
    bool correcto = helpers::atrapar(p_strTitulo, [&] {
        auto gestor = QORVA_MAIN::objGestorPantallas;
        if (!gestor)
            throw RunError::fromNumber(kErrObjectRequired);
        auto definicion = gestor->Definiciones().item(strNombre).objectAs<clsDefinicionPantalla>();
        if (!definicion)
            throw RunError::fromNumber(kErrObjectRequired);
        definicion->booInicializarPantalla(this, strIdioma, p_booCentrar);
    });
    if (p_booInterfaz) {
        // The call stands before "&& correcto" so that the interface is initialised even when the
        // definition step failed, while the result is true only if both succeeded.
        correcto = helpers::atrapar(p_strTitulo, [&] {
            if (!QORVA_MAIN::objGestorPantallas || !QORVA_MAIN::objGestorObjetos)
                throw RunError::fromNumber(kErrObjectRequired);
            QORVA_MAIN::objGestorPantallas->InicializarInterfaz(this, *QORVA_MAIN::objGestorObjetos, strNombre,
                                                                strIdioma);
        }) && correcto;
    }
    return correcto;
}

void FormularioEntrada::AjustarDisposicion()
{
    for (ctlTextBox *caja : findChildren<ctlTextBox *>()) {
        if (caja->lngMaxLength() <= 0)
            continue;
        // As wide as its widest character allows: a 'W' for free text, the widest accepted
        // one for numbers and codes (digits are half a 'W': amount boxes would double).
        const QFontMetrics metricas = caja->fontMetrics();
        const QString aceptados = caja->strCaracteresAceptados();
        int anchoCaracter = 0;
        if (aceptados.isEmpty()) {
            anchoCaracter = metricas.horizontalAdvance(u'W');
        } else {
            for (QChar caracter : aceptados)
                anchoCaracter = std::max(anchoCaracter, metricas.horizontalAdvance(caracter));
        }
        // The 12 pixels are added once for the whole box, not per character: with digits 7 pixels
        // wide and a length of 4 the box gets 7 * 4 + 12 = 40.
        caja->setFixedWidth(anchoCaracter * caja->lngMaxLength() + 12);
    }
    auto gestor = QORVA_MAIN::objGestorPantallas;
    auto definicion = gestor ? gestor->Definiciones().item(strNombre).objectAs<clsDefinicionPantalla>() : nullptr;
    if (!definicion)
        return;
    // Each row names a control (item 2), its index (item 3, or -1 when it is not a number) and two
    // titles (items 4 and 5). The control gets a minimum width that holds the wider title, so
    // switching between them cuts neither. A return inside the lambda skips just that row.
    for (const Collection::Entry &entrada : definicion->Controles) {
        helpers::sinAviso([&] {
            const Collection fila = helpers::coleccionDe(entrada.value);
            const QString nombre = fila.item(2).toString();
            const int indice = int(fila.item(3).toDouble().value_or(-1));
            auto *control = qobject_cast<QWidget *>(helpers::tryFindControl(this, nombre, indice));
            if (!control || control == this)
                return;
            int ancho = 0;
            for (int columna : {4, 5}) {
                QString titulo = fila.item(columna).toString();
                if (auto *etiqueta = qobject_cast<QLabel *>(control)) {
                    // The mnemonic mark is not drawn as a character, so it must not count in the
                    // width.
                    titulo.remove(u'&');
                    ancho = std::max(ancho, etiqueta->fontMetrics().horizontalAdvance(titulo) + 2 * etiqueta->margin() + 4);
                } else if (auto *boton = qobject_cast<QAbstractButton *>(control)) {
                    // sizeHint only measures the text the button has at that moment, so the title
                    // is set for the measurement and the current text is put back.
                    const QString actual = boton->text();
                    boton->setText(titulo);
                    ancho = std::max(ancho, boton->sizeHint().width());
                    boton->setText(actual);
                }
            }
            if (ancho > 0)
                control->setMinimumWidth(ancho);
        });
    }
}

// Reads the boxes into the data set through the form's interface. A box whose text could not be
// converted is kept in m_controlRechazado, which Refrescar and Aceptar consult after the reading;
// a conversion without refusal clears it. The result stays false when the step is trapped.
bool FormularioEntrada::booInterfazPAN_MEM(Collection &p_Datos)
{
    bool correcto = false;
    helpers::atrapar(QStringLiteral("PAN->MEM"), [&] {
        auto interfaz = QORVA_MAIN::objGestorPantallas->Interfaces().item(strNombre).objectAs<clsInterfazPantalla>();
        if (!interfaz)
            throw RunError::fromNumber(kErrObjectRequired);
        QObject *rechazado = nullptr;
        correcto = interfaz->booPAN_MEM(this, p_Datos, *QORVA_MAIN::objGestorObjetos, strIdioma, &rechazado);
        m_controlRechazado = rechazado;
    });
    return correcto;
}

bool FormularioEntrada::booInterfazMEM_PAN(const Collection &p_Datos)
{
    bool correcto = false;
    helpers::atrapar(QStringLiteral("MEM->PAN"), [&] {
        auto interfaz = QORVA_MAIN::objGestorPantallas->Interfaces().item(strNombre).objectAs<clsInterfazPantalla>();
        if (!interfaz)
            throw RunError::fromNumber(kErrObjectRequired);
        correcto = interfaz->booMEM_PAN(this, p_Datos, *QORVA_MAIN::objGestorObjetos, strIdioma);
    });
    return correcto;
}

// Takes the screen to a new data set and shows that set again. With a refused box nothing is shown
// back, because that would overwrite the text the user still has to correct.
void FormularioEntrada::Refrescar()
{
    Collection datos;
    booPAN_MEM(datos);
    if (m_controlRechazado)
        return;
    boomem_pan(datos);
}

void FormularioEntrada::Aceptar()
{
    // Events still queued are handled before the boxes are read.
    QCoreApplication::processEvents();
    QPointer<FormularioEntrada> vivo(this);
    if (!vivo)
        return;
    // booError gathers both kinds of failure, an error trapped in a step and a step that answers
    // false; once set, the remaining steps are skipped and the window stays open.
    booError = false;
    booAceptar = false;
    std::optional<helpers::WaitCursor> reloj;
    if (m_booReloj)
        reloj.emplace();
    Collection datos;
    if (!atrapar(kTituloAccion, [&] { booPAN_MEM(datos); }))
        booError = true;
    if (!booError && m_controlRechazado) {
        // The conversion has said why the box's text was refused: nothing of it is validated
        // in its place or stored; the user corrects the box.
        booError = true;
        if (auto *control = qobject_cast<QWidget *>(m_controlRechazado.data()))
            control->setFocus(Qt::OtherFocusReason);
    }
    if (!booError) {
        QString objeto, propiedad;
        const bool atrapado = atrapar(kTituloAccion, [&] {
            if (!booValidar(datos, objeto, propiedad)) {
                booError = true;
                // booValidar names the control to focus through objeto and propiedad; a blank
                // propiedad means that the focus stays where it is.
                if (!helpers::trimBlanks(propiedad).isEmpty())
                    QORVA_MAIN::objGestorPantallas->Enfocar(objeto, propiedad, this, strNombre);
            }
        });
        if (!atrapado)
            booError = true;
    }
    if (!booError && !atrapar(kTituloAccion, [&] {
            if (!booGuardar(datos))
                booError = true;
        }))
        booError = true;
    // Emptied first, so that a failed attempt never leaves data which the caller would take as
    // saved.
    DatosGrabados.reset();
    if (!booError)
        DatosGrabados = datos;
    if (!booError) {
        // Must be set before Descargar, which derives the dialog's result code from it.
        booAceptar = true;
        Descargar();
    }
}

// Leaves at once when nothing was edited. Otherwise Yes hands over to Aceptar, which unloads the
// window only if the saving succeeds, No discards the changes, and any other answer keeps the
// window open.
void FormularioEntrada::Cancelar()
{
    QCoreApplication::processEvents();
    bool salir = true;
    atrapar(kTituloAccion, [&] {
        if (!booEditado)
            return;
        const platform::MsgAnswer respuesta = platform::messageBox().show(
            strCaption(), mensaje(QStringLiteral("PAN"), 10), platform::MsgIcon::Question,
            platform::MsgButtons::YesNoCancel);
        if (respuesta == platform::MsgAnswer::Yes) {
            salir = false;
            Aceptar();
        } else if (respuesta != platform::MsgAnswer::No) {
            salir = false;
        }
    });
    if (salir)
        Descargar();
}

// Single exit of the window; the two flags make a repeated or nested call do nothing. They are set
// before anything is closed because closeEvent and reject let the closing through only when one of
// them is set, and would otherwise start a cancel.
void FormularioEntrada::Descargar()
{
    if (m_booDescargado || m_booDescargando)
        return;
    m_booDescargando = true;
    booActivo = false;
    m_booDescargado = true;
    // A child window leaves the MDI area; the object itself stays for the caller.
    if (auto *hija = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        hide();
        // The sub-window deletes itself on closing together with its children, so the form has to
        // be detached before that close.
        setParent(nullptr);
        hija->close();
    }
    done(booAceptar ? QDialog::Accepted : QDialog::Rejected);
    m_booDescargando = false;
    // Emitted last: whoever wakes up in Esperar finds the flags, the result and DatosGrabados
    // already final.
    emit Descargado();
}

void FormularioEntrada::MostrarComoHija(bool p_booMaximizada)
{
    if (VentanaPrincipal *principal = VentanaPrincipal::actual()) {
        // A QDialog is a window of its own by default; as a plain widget it can be embedded in the
        // sub-window.
        setWindowFlags(Qt::Widget);
        QMdiSubWindow *hija = principal->AgregarHija(this);
        if (hija) {
            // New window flags hide a widget: the form (now a plain widget) and its sub-window
            // are shown again, the form first so that its Load runs.
            hija->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            hija->setAttribute(Qt::WA_DeleteOnClose);
            show();
            if (p_booMaximizada)
                hija->showMaximized();
            else
                hija->show();
            return;
        }
    }
    if (p_booMaximizada)
        showMaximized();
    else
        show();
}

// Blocks the caller in a local event loop while the windows go on working. A null or already
// unloaded form returns at once, since no further Descargado would end the wait; the destroyed
// signal covers a form deleted without unloading.
void FormularioEntrada::Esperar(FormularioEntrada *p_Form)
{
    QPointer<FormularioEntrada> form(p_Form);
    if (!form || form->booDescargado())
        return;
    QEventLoop espera;
    connect(form, &FormularioEntrada::Descargado, &espera, &QEventLoop::quit);
    connect(form, &QObject::destroyed, &espera, &QEventLoop::quit);
    espera.exec();
}

// Index 0 accepts and any other index cancels.
void FormularioEntrada::cmd_Click(int p_intIndice)
{
    if (p_intIndice == 0)
        Aceptar();
    else
        Cancelar();
}

void FormularioEntrada::txt_Change(int /*p_intIndice*/)
{
    // Text set by code during loading is not an edit. booEditado decides whether Cancelar asks, so
    // an override that neither calls this nor sets the flag would let typed changes go without the
    // question.
    if (booCargando)
        return;
    booCambios = true;
    booEditado = true;
}

bool FormularioEntrada::atrapar(const QString &p_strTitulo, const std::function<void()> &p_paso)
{
    return helpers::atrapar(p_strTitulo, p_paso);
}

QString FormularioEntrada::mensaje(const QString &p_strGrupo, int p_lngNumero) const
{
    return QORVA_MAIN::strObtenerMensaje(p_strGrupo, p_lngNumero, strIdioma);
}

void FormularioEntrada::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_booCargado)
        return;
    // Set before Cargar so that later show events, such as those after hiding the window, do not
    // load again over what the user has typed.
    m_booCargado = true;
    m_booDescargado = false;
    Cargar();
    ColocarEnPantalla();
}

void FormularioEntrada::ColocarEnPantalla()
{
    // Loading sizes the boxes to their lengths, so a window is placed once it has its size:
    // centred on the screen, or inside the work area when centred it would cross its edge.
    if (!isWindow() || !screen())
        return;
    // Applies the sizes that Cargar left pending, so the frame measured next is the one to be
    // placed.
    if (layout())
        layout()->activate();
    const QRect marco = frameGeometry();
    const QPoint lugar = PosicionInicial(screen()->geometry(), screen()->availableGeometry(), marco.size());
    if (lugar != marco.topLeft())
        move(lugar);
}

// Centres on the whole screen, not on the work area, and keeps that place only if it fits entirely
// in the work area. On a 1920x1080 screen with a work area 1040 high, a window of 800x600 goes to
// (560, 240). One 1020 high would start at 30 and end below the area, so PosicionEnPantalla moves
// it up to 12.
QPoint FormularioEntrada::PosicionInicial(const QRect &p_Pantalla, const QRect &p_Area, const QSize &p_Tamano)
{
    const QRect centrada(p_Pantalla.left() + (p_Pantalla.width() - p_Tamano.width()) / 2,
                         p_Pantalla.top() + (p_Pantalla.height() - p_Tamano.height()) / 2, p_Tamano.width(),
                         p_Tamano.height());
    if (p_Area.contains(centrada))
        return centrada.topLeft();
    return PosicionEnPantalla(p_Area, centrada);
}

QPoint FormularioEntrada::PosicionEnPantalla(const QRect &p_Area, const QRect &p_Marco)
{
    // A window flush with the screen's edge looks cut off and leaves its border to a slip of
    // the pointer.
    constexpr int kMargen = 8;
    // Solves one axis at a time. A window that leaves less than the margin on both sides is
    // centred in the area, or put at its start when larger, so that its top left corner stays
    // visible: in an area of 1040 a length of 1030 starts at 5 and one of 1100 at 0. This test
    // also guarantees that the lower limit given to clamp does not exceed the upper one, which
    // clamp requires.
    const auto eje = [](int p_intInicio, int p_intLargo, int p_intAreaInicio, int p_intAreaLargo) {
        if (p_intLargo > p_intAreaLargo - 2 * kMargen)
            return p_intAreaInicio + std::max(0, (p_intAreaLargo - p_intLargo) / 2);
        return std::clamp(p_intInicio, p_intAreaInicio + kMargen, p_intAreaInicio + p_intAreaLargo - kMargen - p_intLargo);
    };
    return {eje(p_Marco.left(), p_Marco.width(), p_Area.left(), p_Area.width()),
            eje(p_Marco.top(), p_Marco.height(), p_Area.top(), p_Area.height())};
}

void FormularioEntrada::closeEvent(QCloseEvent *event)
{
    if (m_booDescargado || m_booDescargando) {
        QDialog::closeEvent(event);
        return;
    }
    // Closing from the title bar is a cancel: a pending edit is asked about, not dropped.
    event->ignore();
    // A form without a cancel button has no one to ask, so it unloads directly.
    if (cmd(1))
        Cancelar();
    else
        Descargar();
}

// Cancels through the button's own click, so a disabled cancel button also blocks this way out.
// During an unload the base class finishes the closing.
void FormularioEntrada::reject()
{
    if (m_booDescargado || m_booDescargando) {
        QDialog::reject();
        return;
    }
    if (QAbstractButton *cancelar = cmd(1))
        cancelar->click();
    else
        Descargar();
}

bool FormularioEntrada::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        // Shift and the keypad flag are not tested, so the keypad's Enter counts like Return; with
        // Ctrl or Alt the key goes on to the control.
        const bool sinModificadores = !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && sinModificadores) {
            // On a push button Return presses it; on any other control it acts as Tab. Both return
            // true, which keeps the key from QDialog and its default button handling.
            if (auto *boton = qobject_cast<QPushButton *>(watched)) {
                boton->click();
                return true;
            }
            int16_t codigo = 13;
            B_Utilidades_Comun::EnviarTecla_Tab(codigo);
            return true;
        }
        // Without a cancel button the key is not consumed here, and QDialog turns it into reject,
        // which unloads the form.
        if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier) {
            if (QAbstractButton *cancelar = cmd(1)) {
                cancelar->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
