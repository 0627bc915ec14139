// The payment-form dialogs: the change window, the notice and the payment-letter warning.
#include "DialogoSinCierre.h"
#include "F_AVISOFORMAPAGO.h"
#include "F_CAMBIARFP.h"
#include "F_CARTAPAGO.h"
#include "iGrabDatosBanco.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"
#include "TextosCompletos.h"
#include "clsGesPresentacion.h"
#include "clsValBanco.h"
#include "Idioma.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace {

// Converts twips to whole pixels at 15 twips per pixel and cuts off the fraction: px(4785) is 319,
// px(50) is 3.
int px(double twips) { return int(twips / 15); }

// Takes left, top, width and height in twips, relative to the parent widget. Each value is
// converted separately, and no layout manager moves anything afterwards.
void colocar(QWidget *w, double l, double t, double an, double al) { w->setGeometry(px(l), px(t), px(an), px(al)); }

// The parent owns the panel. A plain child widget does not paint its own background, so the grey
// palette would stay invisible without autoFillBackground.
QWidget *panelGris(QWidget *padre, const char *nombre)
{
    auto *p = new QWidget(padre);
    p->setObjectName(QString::fromLatin1(nombre));
    p->setAutoFillBackground(true);
    QPalette gris = p->palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    p->setPalette(gris);
    return p;
}

// Creates the label without text: each dialog sets its texts later, once the language is known.
// The font is changed on a copy and set back, because the widget's own font can't be edited in
// place.
QLabel *etiqueta(QWidget *padre, const QString &nombre, bool negrita = false)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QPushButton *boton(QWidget *padre, const QString &nombre)
{
    auto *b = new QPushButton(padre);
    b->setObjectName(nombre);
    // Buttons inside a QDialog are auto-default unless told otherwise, and Enter typed in a text
    // box would then click one of them.
    b->setAutoDefault(false);
    return b;
}

// Language code shared by the change window and the notice. Without a manager it answers "C", so
// both can still show their texts, in Castilian.
QString idiomaDe(const clsGesPresentacion *p_Gestor)
{
    return p_Gestor ? p_Gestor->strIdioma : QStringLiteral("C");
}

QLabel *icono(QWidget *padre)
{
    auto *img = new QLabel(padre);
    img->setObjectName(QStringLiteral("Image1"));
    img->setPixmap(padre->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    return img;
}

}  // namespace

// Refuses a close event unless cerrar() is running. Together with the empty reject(), which makes
// Escape do nothing, this leaves cerrar() as the way for a dialog to end itself.
void DialogoSinCierre::closeEvent(QCloseEvent *event)
{
    if (!m_booCerrando) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Ends the dialog from a button handler. The flag is up just while done() runs, so the same object
// can be shown again with closing blocked as before. The result is 0 whichever button was used, so
// callers must read booAceptar or intBoton() and not the value of exec().
void DialogoSinCierre::cerrar()
{
    m_booCerrando = true;
    done(0);
    m_booCerrando = false;
}

// ---- F_CAMBIARFP ---------------------------------------------------------------------------

// A text that does not fit its place shows whole, in whatever program opens the dialog.
DialogoSinCierre::DialogoSinCierre(QWidget *parent) : QDialog(parent) { helpers::MostrarTextosCompletos(); }

// Builds and places the widgets, with Qt parents owning them, and wires the signals. Texts,
// selected option and account parts are left to exec(), because the caller fills in the public
// fields after construction.
F_CAMBIARFP::F_CAMBIARFP(QWidget *parent) : DialogoSinCierre(parent)
{
    setObjectName(QStringLiteral("F_CAMBIARFP"));
    // CustomizeWindowHint drops the default title bar buttons, and only the title itself is asked
    // for again, so no close box appears.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(4800), px(2370));
    m_fra = panelGris(this, "Fra");
    colocar(m_fra, 0, 0, 4785, 1725);
    // Both radio buttons share the parent m_fra, which makes them exclusive: checking one unchecks
    // the other.
    m_opt[0] = new QRadioButton(m_fra);
    m_opt[0]->setObjectName(QStringLiteral("Opt(0)"));
    colocar(m_opt[0], 225, 225, 2100, 255);
    m_opt[1] = new QRadioButton(m_fra);
    m_opt[1]->setObjectName(QStringLiteral("Opt(1)"));
    colocar(m_opt[1], 225, 1215, 2100, 270);
    const double lblPos[4][3] = {{300, 900, 0}, {1260, 900, 0}, {2220, 600, 0}, {2880, 1860, 0}};
    // Left and width of the boxes in twips. The index order is strEntidad, strSucursal, strDC,
    // strCuenta, and MEM_PAN(), PAN_MEM() and the labels depend on it.
    const double txtPos[4][2] = {{300, 600}, {1260, 600}, {2220, 400}, {2880, 1500}};
    // Maximum characters per box, 4 + 4 + 2 + 10 = 20 for a whole account code. The limit also
    // cuts text set by the program, so a longer value loaded by MEM_PAN() is shortened.
    const int largo[4] = {4, 4, 2, 10};
    for (int i = 0; i < 4; ++i) {
        m_lbl[i] = etiqueta(m_fra, QStringLiteral("Lbl(%1)").arg(i));
        colocar(m_lbl[i], lblPos[i][0], 540, lblPos[i][1], 240);
        m_txt[i] = new QLineEdit(m_fra);
        m_txt[i]->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        m_txt[i]->setFrame(false);
        m_txt[i]->setMaxLength(largo[i]);
        colocar(m_txt[i], txtPos[i][0], 825, txtPos[i][1], 210);
        // Sends the key and focus events of the box through eventFilter(), which admits digits and
        // switches the colours.
        m_txt[i]->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = boton(this, QStringLiteral("cmd(%1)").arg(i));
        colocar(m_cmd[i], i == 0 ? 2385 : 3585, 1875, 1095, 390);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // A change of option makes both buttons emit toggled, one with true and one with false.
    // Reacting to true alone runs Opcion() once per change.
    connect(m_opt[0], &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            Opcion(true);
    });
    connect(m_opt[1], &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            Opcion(false);
    });
}

// Stores only the address of the manager, so the manager must outlive the dialog. The language and
// the bank-data saver are both reached through it.
std::unique_ptr<iDialogoFormaPago> CrearCambioFormaPago(clsGesPresentacion &p_Gestor)
{
    auto dialogo = std::make_unique<F_CAMBIARFP>();
    dialogo->objGesPresentacion = &p_Gestor;
    return dialogo;
}

QString F_CAMBIARFP::strIdioma() const { return idiomaDe(objGesPresentacion); }

// Prepares the window from the public fields and blocks until cerrar(). The option is selected
// before MEM_PAN() because selecting the payment letter clears the boxes, which would wipe values
// loaded earlier.
int F_CAMBIARFP::exec()
{
    helpers::atrapar(QStringLiteral("Form Load"), [&] {
        // The language is looked up at each showing and not in the constructor, since
        // objGesPresentacion is assigned after construction.
        const bool cas = !Idioma::porCastellano(strIdioma()).booEuskera();
        setWindowTitle(cas ? QStringLiteral("Forma de Pago") : QStringLiteral("Ordainketa Mota"));
        m_cmd[0]->setText(cas ? QStringLiteral("&Aceptar") : QStringLiteral("&Onartu"));
        m_cmd[1]->setText(cas ? QStringLiteral("&Cancelar") : QStringLiteral("&Ezeztatu"));
        m_opt[0]->setText(cas ? QStringLiteral("Domiciliación") : QStringLiteral("Helbideratzea"));
        m_opt[1]->setText(cas ? QStringLiteral("Carta de Pago") : QStringLiteral("Ordain gutuna"));
        m_lbl[0]->setText(cas ? QStringLiteral("Entidad") : QStringLiteral("Entitatea"));
        m_lbl[1]->setText(cas ? QStringLiteral("Sucursal") : QStringLiteral("Bulegoa"));
        m_lbl[2]->setText(cas ? QStringLiteral("D.C.") : QStringLiteral("K.D."));
        m_lbl[3]->setText(cas ? QStringLiteral("Numero de Cuenta") : QStringLiteral("Kontuaren Zenbakia"));
    });
    helpers::atrapar(QStringLiteral("Form Load"), [&] {
        QRadioButton *elegida = m_opt[booDomiciliacion ? 0 : 1];
        // setChecked(true) on a button that is already checked emits no toggled signal, so
        // Opcion() is called directly in that case. Otherwise the signal calls it, and the boxes
        // are enabled or disabled either way.
        if (elegida->isChecked())
            Opcion(booDomiciliacion);
        else
            elegida->setChecked(true);
    });
    // Disabling the frame disables the options and boxes inside it. The two buttons are children
    // of the dialog, so Cancel still works.
    m_fra->setEnabled(!BooDeshabilitado);
    // Accept goes off together with the frame, and the focus then goes to Cancel.
    m_cmd[0]->setEnabled(!BooDeshabilitado);
    MEM_PAN();
    (m_cmd[0]->isEnabled() ? m_cmd[0] : m_cmd[1])->setFocus();
    return DialogoSinCierre::exec();
}

// Makes the boxes follow the option. The payment letter empties and disables them; the direct
// debit only enables them. Going to the letter and back therefore leaves four empty boxes, not the
// earlier account.
void F_CAMBIARFP::Opcion(bool p_booDomiciliacion)
{
    helpers::sinAviso([&] {
        if (!p_booDomiciliacion)
            for (QLineEdit *t : m_txt)
                t->clear();
        for (QLineEdit *t : m_txt)
            t->setEnabled(p_booDomiciliacion);
    });
}

// Copies the fields to the boxes, the reverse of PAN_MEM(). Their enabled state is not touched
// here; Opcion() has set it by then.
void F_CAMBIARFP::MEM_PAN()
{
    helpers::atrapar(QStringLiteral("MEM_PAN"), [&] {
        m_txt[0]->setText(strEntidad);
        m_txt[1]->setText(strSucursal);
        m_txt[2]->setText(strDC);
        m_txt[3]->setText(strCuenta);
    });
}

// Copies the screen to the public fields, before anything has been checked or saved. After a
// refused Accept the fields may therefore hold rejected data, and a caller should use them only
// when booAceptar is true.
void F_CAMBIARFP::PAN_MEM()
{
    helpers::atrapar(QStringLiteral("PAN_MEM"), [&] {
        if (m_opt[0]->isChecked()) {
            strCuenta = helpers::trimBlanks(m_txt[3]->text());
            strDC = helpers::trimBlanks(m_txt[2]->text());
            strSucursal = helpers::trimBlanks(m_txt[1]->text());
            strEntidad = helpers::trimBlanks(m_txt[0]->text());
            booDomiciliacion = true;
        } else {
            // A payment letter carries no account, so all four parts are emptied whatever they
            // held when the window opened.
            strCuenta.clear();
            strDC.clear();
            strEntidad.clear();
            strSucursal.clear();
            booDomiciliacion = false;
        }
    });
}

// Checks the fields and not the boxes, so PAN_MEM() must have run first. Wrong data bring up a
// message in the dialog's language.
bool F_CAMBIARFP::booValidarDatosBancarios()
{
    bool valido = false;
    const bool atrapado = helpers::atrapar(QStringLiteral("Validar Datos Bancarios"), [&] {
        clsValBanco validador;
        validador.strCuenta(strCuenta);
        validador.strDC(strDC);
        validador.strSucursal(strSucursal);
        validador.strEntidad(strEntidad);
        valido = validador.booValidar();
        if (!valido)
            platform::messageBox().show(QStringLiteral("Tremorako Lurralde Batzarra"),
                                        Idioma::porCastellano(strIdioma()).texto(QStringLiteral("Datos Bancarios Incorrectos"),
                                                                   QStringLiteral("Banku-Datuak oker daude")),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
    });
    // True needs both a block that ran to its end and a positive check; an error on the way counts
    // as invalid.
    return atrapado && valido;
}

// Index 0 accepts and 1 cancels. Accepting reads the screen, checks the account for a direct
// debit, saves and closes, in that order. A step that fails sets booAceptar back to false and
// leaves the window open, so that the user can correct the data or cancel.
void F_CAMBIARFP::cmd_Click(int p_intIndice)
{
    // Lets pending events, such as repaints or the queued selectAll of a box, run before the click
    // is handled.
    QApplication::processEvents();
    if (p_intIndice == 1) {
        booAceptar = false;
        cerrar();
        return;
    }
    const QString titulo = QStringLiteral("Clik Botón");
    booAceptar = true;
    PAN_MEM();
    // Only a direct debit is checked. A payment letter has four empty parts, which go to the saver
    // without a check.
    if (m_opt[0]->isChecked() && !booValidarDatosBancarios()) {
        booAceptar = false;
        return;
    }
    // Stays false when the block below is left by an error, so an exception and a refusal by the
    // saver are treated alike.
    bool guardado = false;
    helpers::atrapar(titulo, [&] {
        // The manager keeps ownership of the saver; this pointer is borrowed for the call. A
        // missing manager and a missing saver end in the same error, so without them Accept cannot
        // complete.
        iGrabDatosBanco *grabador = objGesPresentacion ? objGesPresentacion->objGrabDatosBanco.get() : nullptr;
        if (!grabador)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        grabador->strNif = strNif;
        grabador->strCuenta = strCuenta;
        grabador->strDC = strDC;
        grabador->strEntidad = strEntidad;
        grabador->strSucursal = strSucursal;
        grabador->strIdioma = strIdioma();
        // boomem_bas() takes no arguments and works from the saver's fields, so all of them must
        // be set before this call.
        guardado = grabador->boomem_bas();
    });
    if (!guardado) {
        booAceptar = false;
        return;
    }
    // Reached only after a successful save, with booAceptar still true.
    cerrar();
}

// Watches the four account boxes. Returning true swallows the event; otherwise the base class
// decides, so that the box still handles its own keys and focus changes.
bool F_CAMBIARFP::eventFilter(QObject *watched, QEvent *event)
{
    auto *caja = qobject_cast<QLineEdit *>(watched);
    if (caja && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        const QString t = tecla->text();
        // Backspace and Tab carry a control character as text, so they are let through by key
        // code. Arrows, Home or a lone Shift have empty text and pass for that reason.
        const bool control = tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Tab ||
                             tecla->key() == Qt::Key_Backtab || t.isEmpty();
        // Only the characters '0' to '9' pass, not digits of other scripts: '7' reaches the box,
        // while 'a' and a space are swallowed.
        if (!control && !(t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9'))
            return true;
    } else if (caja && event->type() == QEvent::FocusIn) {
        caja->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background-color: rgb(0, 0, 255);"));
        // Queued so that it runs after the current event. When a mouse click gives the focus, the
        // press that follows would place the cursor and undo an immediate selection.
        QMetaObject::invokeMethod(caja, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (caja && event->type() == QEvent::FocusOut) {
        caja->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0); background-color: rgb(255, 255, 255);"));
        caja->deselect();
    }
    return DialogoSinCierre::eventFilter(watched, event);
}

// ---- F_AVISOFORMAPAGO ----------------------------------------------------------------------

F_AVISOFORMAPAGO::F_AVISOFORMAPAGO(QWidget *parent) : DialogoSinCierre(parent)
{
    // Builds the notice without its variable texts, which exec() and MEM_PAN() supply. Label 1
    // names the payment form, label 2 shows the account and label 3 the note for a payment letter.
    setObjectName(QStringLiteral("F_AVISOFORMAPAGO"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(6600), px(2550));
    QWidget *marco = panelGris(this, "Frame1");
    colocar(marco, 0, 0, 6585, 1905);
    m_lbl[0] = etiqueta(marco, QStringLiteral("Lbl(0)"));
    colocar(m_lbl[0], 375, 240, 6000, 300);
    colocar(icono(marco), 150, 855, 480, 480);
    m_lbl[1] = etiqueta(marco, QStringLiteral("Lbl(1)"), true);
    colocar(m_lbl[1], 810, 840, 1815, 330);
    m_lbl[2] = etiqueta(marco, QStringLiteral("Lbl(2)"), true);
    colocar(m_lbl[2], 2685, 840, 3600, 330);
    m_lbl[3] = etiqueta(marco, QStringLiteral("Lbl(3)"));
    // The note is a whole sentence, so it wraps inside its place.
    m_lbl[3]->setWordWrap(true);
    colocar(m_lbl[3], 810, 1260, 5600, 560);
    // Button places in index order: 0 accepts, 1 opens the change window, 2 cancels. cmd_Click()
    // relies on these numbers.
    const double izquierda[3] = {600, 2100, 4650};
    const double ancho[3] = {1350, 2400, 1650};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = boton(this, QStringLiteral("Cmd(%1)").arg(i));
        colocar(m_cmd[i], izquierda[i], 1995, ancho[i], 450);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

// As with the change window, only the address of the manager is kept, and it must stay alive as
// long as the dialog.
std::unique_ptr<iDialogoFormaPago> CrearAvisoFormaPago(clsGesPresentacion &p_Gestor)
{
    auto dialogo = std::make_unique<F_AVISOFORMAPAGO>();
    dialogo->objGesPresentacion = &p_Gestor;
    return dialogo;
}

QString F_AVISOFORMAPAGO::strIdioma() const { return idiomaDe(objGesPresentacion); }

// Sets the texts for the current language, shows the payment form and waits for cerrar(). The
// answer is in booAceptar, and a change made meanwhile is in booModificado and the account fields.
int F_AVISOFORMAPAGO::exec()
{
    helpers::atrapar(QStringLiteral("Form Load"), [&] {
        const bool cas = !Idioma::porCastellano(strIdioma()).booEuskera();
        setWindowTitle(cas ? QStringLiteral("Forma de Pago") : QStringLiteral("Ordainketa Mota"));
        m_cmd[0]->setText(cas ? QStringLiteral("&Aceptar") : QStringLiteral("&Onartu"));
        m_cmd[1]->setText(cas ? QStringLiteral("Cambiar &Forma de Pago") : QStringLiteral("&Aldatu Ordainketa Mota"));
        m_cmd[2]->setText(cas ? QStringLiteral("&Cancelar") : QStringLiteral("&Ezeztatu"));
        m_lbl[0]->setText(cas ? QStringLiteral("La Declaración será tramitada con la siguiente forma de pago")
                              : QStringLiteral("Aitorpena ordainbide honen bidez bideratuko dute"));
        // booNoCambiarFP is read at each showing, so a caller sets it before exec().
        m_cmd[1]->setEnabled(!booNoCambiarFP);
    });
    MEM_PAN();
    m_cmd[0]->setFocus();
    return DialogoSinCierre::exec();
}

// Redraws the payment form from the fields. It runs at opening and again after an accepted change,
// so it must handle a switch in either direction.
void F_AVISOFORMAPAGO::MEM_PAN()
{
    helpers::atrapar(QStringLiteral("MEM_PAN"), [&] {
        const bool cas = !Idioma::porCastellano(strIdioma()).booEuskera();
        if (booDomiciliacion) {
            m_lbl[1]->setText(cas ? QStringLiteral("Domiciliación") : QStringLiteral("Banku Helbideraketa"));
            // Joins the trimmed parts with hyphens: "1234", "0001", "06" and "0123456789" give
            // "1234-0001-06-0123456789". An empty part still leaves its hyphen.
            m_lbl[2]->setText(QStringList{helpers::trimBlanks(strEntidad), helpers::trimBlanks(strSucursal),
                                          helpers::trimBlanks(strDC), helpers::trimBlanks(strCuenta)}
                                  .join(u'-'));
            // Both visibilities are set in each branch, because the other label may be showing
            // from before the change.
            m_lbl[3]->setVisible(false);
            m_lbl[2]->setVisible(true);
        } else {
            m_lbl[1]->setText(cas ? QStringLiteral("Carta de Pago") : QStringLiteral("Ordain gutuna"));
            m_lbl[3]->setText(cas ? QStringLiteral("NOTA: Las declaraciones con carta de pago no podrán ser anuladas una "
                                                   "vez transmitidas")
                                  : QStringLiteral("OHARRA: Ordainketa-gutuna duten aitorpenak ezin izango dituzte "
                                                   "ezereztu igorri ostean"));
            m_lbl[2]->setVisible(false);
            m_lbl[3]->setVisible(true);
        }
    });
}

void F_AVISOFORMAPAGO::cmd_Click(int p_intIndice)
{
    // Cleared on every click, so only button 0 can leave it true. Opening the change window does
    // not count as accepting, and the notice stays open afterwards.
    booAceptar = false;
    helpers::atrapar(QStringLiteral("cmd_Click"), [&] {
        if (p_intIndice == 0) {
            booAceptar = true;
            cerrar();
        } else if (p_intIndice == 2) {
            cerrar();
        } else {
            // A temporary window with the notice as parent. It works on copies of the fields, so
            // cancelling it leaves the notice as it was.
            F_CAMBIARFP cambio(this);
            cambio.booDomiciliacion = booDomiciliacion;
            cambio.strCuenta = strCuenta;
            cambio.strEntidad = strEntidad;
            cambio.strDC = strDC;
            cambio.strSucursal = strSucursal;
            cambio.strNif = strNif;
            // Needed by the change window for its language and, on Accept, for the saver.
            cambio.objGesPresentacion = objGesPresentacion;
            cambio.exec();
            // The fields of the window are taken only after Accept, since a refused attempt may
            // have altered them. By then the bank data are already stored, so cancelling the
            // notice later does not undo that.
            if (cambio.booAceptar) {
                booModificado = true;
                strCuenta = cambio.strCuenta;
                strEntidad = cambio.strEntidad;
                strSucursal = cambio.strSucursal;
                strDC = cambio.strDC;
                booDomiciliacion = cambio.booDomiciliacion;
                MEM_PAN();
            }
        }
    });
}

// ---- F_CARTAPAGO ---------------------------------------------------------------------------

F_CARTAPAGO::F_CARTAPAGO(QWidget *parent) : DialogoSinCierre(parent)
{
    // Builds one row of labels and the panel with the warning. The row at index 0 serves as the
    // pattern from which exec() makes the others, so it must always exist.
    setObjectName(QStringLiteral("F_CARTAPAGO"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The dialog gets the same grey as its panels, so the gaps between them don't show.
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(gris);
    m_fra[0] = panelGris(this, "Fra(0)");
    m_fra[1] = panelGris(this, "Fra(1)");
    auto *descripcion = etiqueta(m_fra[0], QStringLiteral("LblDescripcion(0)"));
    auto *identificativo = etiqueta(m_fra[0], QStringLiteral("LblIdentificativo(0)"));
    QPalette azul = descripcion->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 192));
    descripcion->setPalette(azul);
    identificativo->setPalette(azul);
    identificativo->setWordWrap(true);
    // Provisional text; exec() replaces it with the first item of colMensajes.
    descripcion->setText(QStringLiteral("Modelo_"));
    identificativo->setText(QStringLiteral("@"));
    m_descripciones.push_back(descripcion);
    m_identificativos.push_back(identificativo);
    colocar(icono(m_fra[1]), 105, 150, 480, 480);
    m_lbl[1] = etiqueta(m_fra[1], QStringLiteral("Lbl(1)"), true);
    m_lbl[1]->setWordWrap(true);
    colocar(m_lbl[1], 630, 105, 6225, 900);
    m_lbl[2] = etiqueta(m_fra[1], QStringLiteral("Lbl(2)"), true);
    colocar(m_lbl[2], 675, 1080, 3300, 240);
    // Left edges in index order, not screen order: button 2, yes to all, stands leftmost at 1500,
    // then 0 at 3300 and 1 at 5100.
    const double izquierda[3] = {3300, 5100, 1500};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = boton(m_fra[1], QStringLiteral("Cmd(%1)").arg(i));
        colocar(m_cmd[i], izquierda[i], 1380, 1650, 405);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] {
            // Stored before closing, so that intBoton() gives the answer once exec() returns.
            m_intBoton = int16_t(i);
            cerrar();
        });
    }
}

// Lays out one row per item of colMensajes, moves the lower panel down and makes the window taller
// to match, then waits for an answer. It can run repeatedly on the same object.
int F_CARTAPAGO::exec()
{
    const QString titulo = QStringLiteral("Form Load");
    // The design places, so that every showing lays the rows out afresh.
    for (size_t i = 1; i < m_descripciones.size(); ++i) {
        // Deleting a label also detaches it from its panel. Pointers to these rows that a caller
        // took from descripciones() or identificativos() are no longer valid after this.
        delete m_descripciones[i];
        delete m_identificativos[i];
    }
    m_descripciones.resize(1);
    m_identificativos.resize(1);
    // The end of this method enlarges and moves the panels relative to their current places.
    // Without this reset each showing would add to the previous one.
    colocar(m_fra[0], 120, 75, 6900, 495);
    colocar(m_fra[1], 120, 630, 6900, 1905);
    colocar(m_descripciones[0], 240, 225, 2400, 195);
    colocar(m_identificativos[0], 2760, 225, 3000, 195);
    int alto = px(2625);
    helpers::atrapar(titulo, [&] {
        setWindowTitle(QStringLiteral("Tremorako Lurralde Batzarra"));
        const bool cas = !Idioma::porCastellano(strIdioma).booEuskera();
        m_cmd[0]->setText(cas ? QStringLiteral("&SI") : QStringLiteral("&Bai"));
        m_cmd[1]->setText(cas ? QStringLiteral("&NO") : QStringLiteral("&Ez"));
        m_cmd[2]->setText(cas ? QStringLiteral("Si a &Todo") : QStringLiteral("&Danak Baiezkoa"));
        // With booSiUnica only yes and no are offered.
        m_cmd[2]->setVisible(!booSiUnica);
        // The Basque warning is our own translation.
        m_lbl[1]->setText(cas ? QStringLiteral("No ha consignado datos bancarios de domiciliación para esta declaración, "
                                               "cuando tramite esta declaración a través del Telvora se generará un "
                                               "documento de Carta de Pago que no podrá ser anulado")
                              : QStringLiteral("Ez duzu aitorpen honetarako helbideratze-banku daturik adierazi; aitorpen "
                                               "hau Telvoraren bidez bideratzen duzunean, ezin izango den "
                                               "Ordainketa-gutun bat sortuko da"));
        m_lbl[2]->setText(cas ? QStringLiteral("¿Desea Continuar?") : QStringLiteral("Jarraitu nahi al duzu?"));
    });
    const int filas = colMensajes.count();
    for (int i = 1; i <= filas; ++i) {
        // Each row has its own block, so an error in one item does not stop the rest. The labels
        // are added before the item is read, which keeps the row numbers in step for the items
        // that follow.
        helpers::atrapar(titulo, [&] {
            if (i > 1) {
                for (std::vector<QLabel *> *columna : {&m_descripciones, &m_identificativos}) {
                    QLabel *anterior = columna->back();
                    // The new name keeps the part before the parenthesis: the second row gets
                    // "LblDescripcion(1)" from "LblDescripcion(0)".
                    auto *nueva = etiqueta(m_fra[0], anterior->objectName().section(u'(', 0, 0) +
                                                         QStringLiteral("(%1)").arg(i - 1));
                    nueva->setPalette(anterior->palette());
                    nueva->setWordWrap(anterior->wordWrap());
                    // Places the label 3 pixels under the previous one in its column. With the
                    // first at y 15 and 13 high, the second starts at 15 + 13 + 3 = 31.
                    nueva->setGeometry(anterior->x(), anterior->y() + anterior->height() + px(50), anterior->width(),
                                       m_descripciones.front()->height());
                    columna->push_back(nueva);
                }
            }
            // The collection counts from 1 and the label vectors from 0, hence i here and i - 1
            // below.
            const Collection item = helpers::coleccionDe(colMensajes.item(i));
            QLabel *d = m_descripciones[size_t(i - 1)];
            QLabel *id = m_identificativos[size_t(i - 1)];
            d->setText(item.item(1).toString());
            id->setText(item.item(2).toString());
            // An identifier longer than its column wraps and makes its row taller.
            id->setFixedHeight(std::max(id->height(), id->heightForWidth(id->width())));
            d->setVisible(true);
            id->setVisible(true);
        });
    }
    // Height that each further row adds: 13 + 3 = 16 pixels. Three rows give k = 2, so the upper
    // panel and the window grow by 32 and the window is 175 + 32 = 207 high.
    const int h = m_descripciones.front()->height() + px(50);
    const int k = filas - 1;
    m_fra[0]->resize(m_fra[0]->width(), m_fra[0]->height() + h * k);
    alto += h * k;
    m_fra[1]->move(m_fra[1]->x(), m_fra[1]->y() + h * k);
    setFixedSize(px(7155), alto);
    m_cmd[0]->setFocus();
    return DialogoSinCierre::exec();
}
