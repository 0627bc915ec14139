/*
 * Shows an import as a wizard of four pages, where m_lngPaso chooses the page: 0 takes the file
 * and format, 1 processes the file, 2 asks for one of two options and 3 runs the import. Next
 * validates the current page and CambioDePaso then starts the new page's work. The work itself
 * belongs to one ServicioImportacion, kept from page 1 to page 3, which reports back through
 * VistaProceso and VistaImportacion. The manager objGesImportacion has to be set before the first
 * show, because loading, texts, settings and formats come from it. Events are handled during the
 * work, so m_booProcesando keeps the window from closing meanwhile.
 */
#include "F_IMPORTAR.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "F_AVANCE.h"
#include "F_MOSTRAR.h"
#include "FlexGrid.h"
#include "Folders.h"
#include "FormControls.h"
#include "FuncionesBasicas.h"
#include "HelperSupport.h"
#include "KVG_BAS_Ventanas.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "RunError.h"
#include "ClsFormato.h"
#include "clsEntidad.h"
#include "clsFtoImportacion.h"
#include "clsGesImportacion.h"
#include "clsProcesadorFicheros.h"
#include "iImportador.h"
#include "ServicioImportacion.h"
#include "ui_F_IMPORTAR.h"
#include "Idioma.h"
#include "DialogoFicheros.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Twips per pixel: a widget 20 pixels high measures 300 here. Positions are calculated in twips
// and turned into whole pixels when they are set.
constexpr int kTwips = 15;
constexpr int kHueco = 30;             // twips between bands
constexpr int kMaximoFilasGrid = 500;  // records shown in a band's grid
constexpr int kRefrescoGridsMs = 500;  // new rows of the grids painted during a processing

int top(const QWidget *w) { return w->y() * kTwips; }
int alto(const QWidget *w) { return w->height() * kTwips; }
// Rounds to the nearest pixel, so what is read back can differ from what was asked: 50 twips
// become 3 pixels, which top() returns as 45.
void ponerTop(QWidget *w, double twips) { w->move(w->x(), int(std::lround(twips / kTwips))); }
void ponerAlto(QWidget *w, double twips) { w->resize(w->width(), int(std::lround(twips / kTwips))); }

// A routine traps statement by statement: a failure is shown in a box titled with the
// routine's label, and the routine goes on; a statement whose failure is ignored is silent.
using helpers::atrapar;
using helpers::sinAviso;

// Groups with the Spanish separators whatever the system's language is: 1234567 gives "1.234.567".
QString conMiles(int64_t numero) { return QLocale(QLocale::Spanish, QLocale::Spain).toString(qlonglong(numero)); }

// What a click on a sentence label does.
class ClicEtiqueta : public QObject {
public:
    ClicEtiqueta(QObject *parent, std::function<void()> accion) : QObject(parent), m_accion(std::move(accion)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The release of any mouse button counts, and the position is not tested.
        if (event->type() == QEvent::MouseButtonRelease)
            m_accion();
        // The event goes on to the watched widget, so the text box that also uses this filter
        // keeps its own mouse handling.
        return false;
    }

private:
    std::function<void()> m_accion;
};

}  // namespace

F_IMPORTAR::F_IMPORTAR(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_IMPORTAR>())
{
    ui->setupUi(this);
    // uic names an element "cmd_1"; the screens know it as "cmd(1)".
    static const QRegularExpression elemento(QStringLiteral("^([A-Za-z]+)_(\\d+)$"));
    // This has to run before the first boton() below, since the lookups by name and index need the
    // "cmd(1)" form. Names without a final number, such as "lblTama", do not match and stay as
    // they are.
    for (QWidget *hijo : findChildren<QWidget *>()) {
        const QRegularExpressionMatch m = elemento.match(hijo->objectName());
        if (m.hasMatch())
            hijo->setObjectName(QStringLiteral("%1(%2)").arg(m.captured(1), m.captured(2)));
    }
    setFixedSize(size());
    // Grid 0 is the model for the grids of the other bands: CargarControl copies its column count.
    // Row 0 is the heading and row 1 starts blank.
    ui->GrdEntidad_0->setCols(100);
    ui->GrdEntidad_0->setRows(2);
    ui->GrdEntidad_0->setFixedRows(1);
    for (int i = 0; i <= 4; ++i)
        connect(boton(i), &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    connect(ui->cmdBuscar, &QPushButton::clicked, this, &F_IMPORTAR::cmdBuscar_Click);
    // The signal comes from a choice by the user, not from setCurrentIndex. The setting holds the
    // position (0 for ANSI, 1 for ASCII), which CargarCombos reads back, so the order of the two
    // entries must not change.
    connect(ui->cboJuego, &QComboBox::activated, this, [this](int indice) {
        if (!m_booCargando && objGesImportacion)
            sinAviso([&] { objGesImportacion->setStrParametroIni(QStringLiteral("Juego Caracteres"), QString::number(indice)); });
    });
    connect(ui->txt_0, &QLineEdit::selectionChanged, this, [] {});
    // A click on the sentence checks the option it goes with: sentence 2 for opt_0 and sentence 3
    // for opt_1. The option's enabled state is asked at each click because MostrarPaso changes it.
    // The filter has the window as parent and is deleted with it.
    ui->lblFrase_2->installEventFilter(new ClicEtiqueta(this, [this] {
        if (ui->opt_0->isEnabled())
            ui->opt_0->setChecked(true);
    }));
    ui->lblFrase_3->installEventFilter(new ClicEtiqueta(this, [this] {
        if (ui->opt_1->isEnabled())
            ui->opt_1->setChecked(true);
    }));
    ui->txt_0->installEventFilter(new ClicEtiqueta(this, [this] { ui->txt_0->selectAll(); }));
    m_strFicheroLog = KVG_FIC::strComponerRuta(platform::windowsFolder(), QStringLiteral("Importacion.Log"));
}

F_IMPORTAR::~F_IMPORTAR()
{
    // The manager is held as a plain pointer and is still used here, for its messages, while the
    // service is released. It must therefore outlive the window.
    if (objGesImportacion)
        gimp::LiberarConAvance(objGesImportacion->objGestorMensajes, [this] {
            if (m_servicio)
                m_servicio->Liberar();
        });
}

QWidget *F_IMPORTAR::control(const QString &p_strNombre, int p_intIndice) const
{
    // Null when there is no such control or it is not a widget. The cast removes const only for
    // the lookup, which is given the form as a non-const object.
    return qobject_cast<QWidget *>(helpers::tryFindControl(const_cast<F_IMPORTAR *>(this), p_strNombre, p_intIndice));
}

QLabel *F_IMPORTAR::etiqueta(const QString &p_strNombre, int p_intIndice) const
{
    // Null also when the control exists but is of another class. boton() and grid() behave in the
    // same way for theirs.
    return qobject_cast<QLabel *>(control(p_strNombre, p_intIndice));
}

QPushButton *F_IMPORTAR::boton(int p_intIndice) const { return qobject_cast<QPushButton *>(control(QStringLiteral("cmd"), p_intIndice)); }

FlexGrid *F_IMPORTAR::grid(int p_intIndice) const { return qobject_cast<FlexGrid *>(control(QStringLiteral("GrdEntidad"), p_intIndice)); }

QString F_IMPORTAR::strMensajeImportacion(const QString &p_strCodigo) const
{
    // Without a manager every text is empty, so the callers can ask for one without testing first.
    if (!objGesImportacion)
        return QString();
    return objGesImportacion->objGestorMensajes.strMensaje(p_strCodigo);
}

// ---------------------------------------------------------------- load, steps, buttons

void F_IMPORTAR::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The loading is done at the first show; hiding and showing the window again keeps the page
    // and its data.
    if (m_booCargado)
        return;
    m_booCargado = true;
    Cargar();
    // Cargar sets this flag in its last statement, so the window is moved once and only after a
    // full load. The division is between integers: 110 / 15 moves it up 7 pixels.
    if (m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        move(x(), y() - 110 / kTwips);
    }
}

void F_IMPORTAR::Cargar()
{
    const QString titulo = QStringLiteral("Form Load");
    atrapar(titulo, [&] {
        // The designed heights are kept because CargarDatosImportar makes band 0 taller. It goes
        // back to these before each calculation, otherwise the growth of one processing would add
        // to the next.
        m_lngAlturaGrid = alto(ui->GrdEntidad_0);
        m_lngAlturaRectangulo = alto(ui->shaRectangulo_0);
    });
    // Everything below needs the manager, so the failure is shown and the loading ends here.
    if (!objGesImportacion) {
        helpers::reportFailure(titulo, RunError::standardDescription(91));
        return;
    }
    clsGesImportacion &gestor = *objGesImportacion;
    atrapar(titulo, [&] { gestor.objGestorMensajes.CargarMensajes(this, QStringLiteral("M_CAPTION")); });
    atrapar(titulo, [&] {
        for (const Collection::Entry &item : gestor.colEntidades) {
            const auto entidad = item.value.objectAs<clsEntidad>();
            if (entidad && entidad->booComprobarExistencia()) {
                // Labels count from 0 and the collection from 1. Each entity that passes the check
                // writes the same four labels, so the last of them decides the sentences; when
                // none passes, the labels keep their text.
                for (int k = 0; k <= 3; ++k)
                    etiqueta(QStringLiteral("lblFrase"), k)->setText(entidad->colFrases.item(k + 1).toString());
            }
        }
    });
    atrapar(titulo, [&] {
        ui->lblNotaPaso2->setVisible(!gestor.strNotaPaso2.isEmpty());
        ui->lblNotaPaso2->setText(gestor.strNotaPaso2);
    });
    atrapar(titulo, [&] { MostrarPaso(); });
    m_booCargando = true;
    atrapar(titulo, [&] { CargarCombos(); });
    atrapar(titulo, [&] { ui->txt_0->setText(gestor.strParametroIni(QStringLiteral("Fichero"))); });
    m_booCargando = false;
    atrapar(titulo, [&] {
        // CargarCombos leaves no format selected when the saved position is missing or no longer
        // valid; the first format is taken then.
        if (ui->cboFormato->currentIndex() < 0 && ui->cboFormato->count() > 0)
            ui->cboFormato->setCurrentIndex(0);
    });
    m_booPrimeraActivacion = true;
}

void F_IMPORTAR::CargarCombos()
{
    ui->cboJuego->clear();
    ui->cboJuego->addItems({QStringLiteral("ANSI"), QStringLiteral("ASCII")});
    ui->cboJuego->setCurrentIndex(0);
    // Turns a saved setting into a position of the list, or -1 when it cannot be one. With two
    // entries "1" gives 1, while "2", "-3", "abc" and an empty text give -1.
    auto posicion = [&](const QString &clave, int cuantos) {
        bool numero = false;
        const int valor = objGesImportacion->strParametroIni(clave).toInt(&numero);
        return numero && valor >= 0 && valor < cuantos ? valor : -1;
    };
    if (const int juego = posicion(QStringLiteral("Juego Caracteres"), 2); juego >= 0)
        ui->cboJuego->setCurrentIndex(juego);
    ui->cboFormato->clear();
    // The entries must keep the collection's order: descripcionesCampos and ProcesarFichero find
    // the format by the selected position plus one. A sorted list would make them take another
    // format than the one shown.
    for (const Collection::Entry &item : objGesImportacion->colFormatosImportacion)
        ui->cboFormato->addItem(item.value.objectAs<clsFtoImportacion>()->strDescripcion);
    ui->cboFormato->setCurrentIndex(posicion(QStringLiteral("Formato Importacion"), ui->cboFormato->count()));
}

void F_IMPORTAR::MostrarPaso()
{
    sinAviso([&] {
        // The page number is part of the message code: page 1 asks for "M_MSG_PASO_1_TITULO".
        ui->lblMensajePasoTitulo->setText(strMensajeImportacion(QStringLiteral("M_MSG_PASO_%1_TITULO").arg(m_lngPaso)));
        ui->lblMensajePasoExplicacion->setText(strMensajeImportacion(QStringLiteral("M_MSG_PASO_%1_EXPLICACION").arg(m_lngPaso)));
    });
    for (int i = 0; i <= 3; ++i)
        sinAviso([&] { control(QStringLiteral("Fra"), i)->setVisible(i == m_lngPaso); });
    // Back is offered on page 2 and leads to page 1, which then shows the results already there,
    // because CambioDePaso processes the file only when going forward.
    boton(0)->setEnabled(m_lngPaso == 2);
    boton(1)->setEnabled(m_lngPaso < 3);
    boton(4)->setVisible(m_lngPaso == 1 && objGesImportacion && objGesImportacion->BooHabilitarButonLErrores);
    sinAviso([&] {
        ui->lblFichero->setText(ui->txt_0->text());
        ui->lblTama->clear();
        // The path is trimmed before it is looked up, as in booValidarPaso. When it names no file,
        // the size label stays empty.
        const QFileInfo fichero(helpers::trimBlanks(ui->txt_0->text()));
        if (fichero.isFile())
            ui->lblTama->setText(conMiles(fichero.size()) + u' ' + strMensajeImportacion(QStringLiteral("M_BYTES")));
    });
    // False until a service exists, so both options and the four sentences start disabled. When
    // records exist, BooHabilitarOpt0 can still disable the first option together with its
    // sentence.
    const bool existen = booExistenRegistros();
    for (int k = 0; k <= 3; ++k)
        etiqueta(QStringLiteral("lblFrase"), k)->setEnabled(existen);
    ui->opt_0->setEnabled(existen);
    ui->opt_1->setEnabled(existen);
    if (existen && objGesImportacion) {
        ui->opt_0->setEnabled(objGesImportacion->BooHabilitarOpt0);
        ui->lblFrase_2->setEnabled(objGesImportacion->BooHabilitarOpt0);
    }
    sinAviso([&] {
        // On page 2 the button takes the import caption. On the others its own comes back through
        // the message code kept in its "Tag" property, so the property must not be overwritten.
        boton(1)->setText(m_lngPaso == 2 ? strMensajeImportacion(QStringLiteral("M_IMPORTAR"))
                                         : strMensajeImportacion(boton(1)->property("Tag").toString()));
    });
    if (m_lngPaso == 0) {
        boton(3)->hide();
        // The dots are appended to the present text, so this must happen once. It does, because
        // page 0 is shown at load and Back never leads to it.
        const QString guiones = QStringLiteral(" .").repeated(100);
        ui->lbl_1->setText(ui->lbl_1->text() + guiones);
        ui->lbl_2->setText(ui->lbl_2->text() + guiones);
    } else if (m_lngPaso == 1) {
        sinAviso([&] { boton(3)->setText(strMensajeImportacion(QStringLiteral("M_REGISTROS_RECHAZADOS"))); });
        // The Basque caption is longer than the design's button: widen it and keep the error
        // list's button beside it.
        const int ancho = std::max(boton(3)->width(), boton(3)->sizeHint().width());
        // The gap is measured before the button grows. If button 3 starts at 200 with a width of
        // 100 and button 4 at 310, the gap is 11; widened to 140, button 3 ends at 339 and button
        // 4 moves to 350.
        const int hueco = boton(4)->x() - boton(3)->geometry().right();
        boton(3)->resize(ancho, boton(3)->height());
        boton(4)->move(std::max(boton(4)->x(), boton(3)->geometry().right() + hueco), boton(4)->y());
        boton(3)->show();
    } else {
        boton(3)->hide();
    }
    // Paints the new page now, because CambioDePaso may start long work as soon as this returns.
    QCoreApplication::processEvents();
}

void F_IMPORTAR::cmd_Click(int p_intIndice)
{
    atrapar(QStringLiteral("cmd Click"), [&] {
        switch (p_intIndice) {
        case 0:
            --m_lngPaso;
            CambioDePaso(false);
            break;
        case 1:
            // The validation judges the page being left, so it has to come before the number
            // changes. When it fails, the wizard stays on the page.
            if (!booValidarPaso())
                return;
            ++m_lngPaso;
            CambioDePaso(true);
            break;
        case 2:
            // Goes through closeEvent, so booDescargar can still refuse it or ask for
            // confirmation.
            close();
            break;
        case 3:
            if (m_lngPaso > 0)
                MostrarRechazados();
            break;
        case 4:
            if (objGesImportacion && objGesImportacion->objArbolErrores)
                objGesImportacion->objArbolErrores->MostrarVentana(objGesImportacion->objGestorMensajes, true);
            break;
        default:
            break;
        }
    });
}

void F_IMPORTAR::CambioDePaso(bool p_booSiguiente)
{
    m_lngPaso = std::clamp(m_lngPaso, 0, 3);
    MostrarPaso();
    // The work below handles events while it runs, so the user could try to close the window in
    // the middle of it. booDescargar refuses as long as this flag is set.
    m_booProcesando = true;
    if (m_lngPaso == 1 && p_booSiguiente) {
        // The bands come first: the processing writes its counters and rows into the labels and
        // grids created here, and VistaProceso looks its grids up when it is built.
        CargarDatosImportar();
        ProcesarFichero();
    } else if (m_lngPaso == 2) {
        for (QRadioButton *opcion : {ui->opt_0, ui->opt_1}) {
            // An auto-exclusive radio button that is checked cannot be unchecked by code, so the
            // property is turned off for a moment. The page then opens with no choice made, and
            // booValidarPaso asks for one.
            opcion->setAutoExclusive(false);
            opcion->setChecked(false);
            opcion->setAutoExclusive(true);
        }
    } else if (m_lngPaso == 3) {
        Collection estados;
        KVG_BAS::GuardarEstadoControles(this, estados, true);
        RealizarImportacion();
        KVG_BAS::RecuperarEstadoControles(this, estados);
    }
    m_booProcesando = false;
}

bool F_IMPORTAR::booValidarPaso()
{
    const QString titulo = windowTitle();
    auto aviso = [&](const QString &codigo) {
        platform::messageBox().show(titulo, strMensajeImportacion(codigo), platform::MsgIcon::Information,
                                    platform::MsgButtons::Ok);
    };
    bool correcto = true;
    if (m_lngPaso == 0) {
        const QString fichero = helpers::trimBlanks(ui->txt_0->text());
        if (fichero.isEmpty()) {
            aviso(QStringLiteral("M_ERROR_FALTA_FICHERO"));
            ui->txt_0->setFocus();
            return false;
        }
        if (!KVG_FIC::booExisteFichero(fichero)) {
            aviso(QStringLiteral("M_ERROR_FICHERO_NO_ENCONTRADO"));
            ui->txt_0->setFocus();
            return false;
        }
        // The setting keeps the text as typed, blanks included. When it cannot be stored, the
        // format is still checked, so that its message can appear as well, and the page is not
        // left.
        if (!atrapar(QStringLiteral("Validar"), [&] { objGesImportacion->setStrParametroIni(QStringLiteral("Fichero"), ui->txt_0->text()); }))
            correcto = false;
        if (ui->cboFormato->currentIndex() < 0) {
            aviso(QStringLiteral("M_SELECCIONAR_FORMATO"));
            ui->cboFormato->setFocus();
            return false;
        }
        return correcto;
    }
    // This refusal is silent. ProcesarFichero disables Next under the same conditions.
    if (m_lngPaso == 1)  // a cancelled or failed processing leaves nothing to import
        return m_servicio && m_servicio->booProcesoCompleto() && m_servicio->booHayImportables();
    if (m_lngPaso == 2) {
        for (QRadioButton *opcion : {ui->opt_0, ui->opt_1}) {
            // With no existing records both options are disabled and the first one lets the page
            // pass. With existing records a disabled option does not count: if opt_0 is turned off
            // by the manager, opt_1 has to be checked.
            if ((!opcion->isEnabled() && !booExistenRegistros()) || opcion->isChecked())
                return true;
        }
        aviso(QStringLiteral("M_ERROR_SELECCION"));
        return false;
    }
    return true;
}

void F_IMPORTAR::cmdBuscar_Click()
{
    sinAviso([&] {
        const QString filtro = strMensajeImportacion(QStringLiteral("M_TODOS")) + QStringLiteral(" (*);;") +
                               strMensajeImportacion(QStringLiteral("M_TEXTO")) + QStringLiteral(" (*.txt)");
        // The dialog opens in the folder of the file now in the box. With an empty box no folder
        // is given and the dialog chooses its own.
        const QString carpeta = QFileInfo(helpers::trimBlanks(ui->txt_0->text())).path();
        QFileDialog dialogo(this, QString(), ui->txt_0->text().isEmpty() ? QString() : carpeta, filtro);
        platform::prepararDialogoFicheros(dialogo);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        const QString elegido =
            dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().constFirst() : QString();
        if (elegido.isEmpty())
            return;  // cancelled: the box and the setting stay
        ui->txt_0->setText(elegido);
        // Stored at once, without waiting for Next. A failure in this routine is silent, unlike
        // the one in booValidarPaso.
        objGesImportacion->setStrParametroIni(QStringLiteral("Fichero"), elegido);
    });
}

void F_IMPORTAR::closeEvent(QCloseEvent *event)
{
    if (!booDescargar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape reaches a dialog as reject, which by default hides it without a close event. Passing it
// to close() makes the checks in booDescargar apply here too.
void F_IMPORTAR::reject() { close(); }

bool F_IMPORTAR::booDescargar()
{
    // Once released, a further close request passes straight through, so the question is not
    // repeated and descargada is not emitted a second time.
    if (!booActivo)
        return true;
    if (m_booProcesando)
        return false;
    // On these pages there are results that have not been imported, so leaving needs a Yes; any
    // other answer keeps the window open. Pages 0 and 3 close without a question.
    if (m_lngPaso == 1 || m_lngPaso == 2) {
        const platform::MsgAnswer respuesta =
            platform::messageBox().show(windowTitle(), strMensajeImportacion(QStringLiteral("M_CONFIRMAR")),
                                        platform::MsgIcon::Question, platform::MsgButtons::YesNo);
        if (respuesta != platform::MsgAnswer::Yes)
            return false;
    }
    // Cleared before the signal, so whoever receives descargada already finds the window inactive.
    booActivo = false;
    emit descargada();
    return true;
}

std::unique_ptr<iVentanaImportacion> CrearVentanaImportacion(clsGesImportacion &p_Gestor)
{
    // The manager is set before anything can show the window, since the first show loads from it.
    // The window borrows it and does not own it.
    auto ventana = std::make_unique<F_IMPORTAR>();
    ventana->strIdioma = p_Gestor.strIdioma;
    ventana->objGesImportacion = &p_Gestor;
    return ventana;
}

bool F_IMPORTAR::booMostrar(std::function<void()> alDescargar)
{
    connect(this, &F_IMPORTAR::descargada, this, std::move(alDescargar));
    // Does not wait for the user. The first show loads the window before returning, and
    // alDescargar is called later, when booDescargar lets the window go.
    show();
    return booActivo;
}

int32_t F_IMPORTAR::MensajeSiNo(const QString &p_strMensaje)
{
    try {
        return int32_t(platform::messageBox().show(windowTitle(), p_strMensaje, platform::MsgIcon::Question,
                                                   platform::MsgButtons::YesNo));
    } catch (...) {
        // 0 stands for a box that could not be shown, so callers should compare with the answer
        // they want and not just test for a value other than Yes.
        return 0;
    }
}

int32_t F_IMPORTAR::lngMsgBox(const QString &p_strCaption, int32_t p_lngParametros, const QString &p_strTitulo)
{
    try {
        static const platform::MsgButtons botones[] = {platform::MsgButtons::Ok, platform::MsgButtons::OkCancel,
                                                       platform::MsgButtons::AbortRetryIgnore, platform::MsgButtons::YesNoCancel,
                                                       platform::MsgButtons::YesNo, platform::MsgButtons::RetryCancel};
        // The number packs three choices: the low three bits give the buttons, the bits under 0x70
        // the icon and bits 8 and 9 the last argument of show, counted from 1. For 292 (256 + 32 +
        // 4) the results are 4, YesNo; 32, Question; and 1 + 1 = 2.
        const int codigoBotones = p_lngParametros & 7;
        platform::MsgIcon icono = platform::MsgIcon::None;
        switch (p_lngParametros & 0x70) {
        case 16: icono = platform::MsgIcon::Critical; break;
        case 32: icono = platform::MsgIcon::Question; break;
        case 48: icono = platform::MsgIcon::Exclamation; break;
        case 64: icono = platform::MsgIcon::Information; break;
        default: break;
        }
        // Button codes 6 and 7 have no entry in the table and fall back to Ok, which keeps the
        // index inside the array.
        return int32_t(platform::messageBox().show(p_strTitulo, p_strCaption, icono, botones[codigoBotones <= 5 ? codigoBotones : 0],
                                                   ((p_lngParametros >> 8) & 3) + 1));
    } catch (...) {
        return 0;
    }
}

bool F_IMPORTAR::booVisibleCancelar() const
{
    try {
        // A missing manager or application, or a failure in the call, counts as no Cancel button.
        return objGesImportacion && objGesImportacion->objAppImportacion && objGesImportacion->objAppImportacion->booVisibleCancelar();
    } catch (...) {
        return false;
    }
}

bool F_IMPORTAR::booCampoMostrable(const Collection &p_colCampo) const
{
    try {
        // The viewer attributes: words each ended by a comma ("FILLER,").
        const QStringList palabras = p_colCampo.item(13).toString().split(u',');
        // The final comma leaves an empty last word, which matches nothing. Case and surrounding
        // blanks do not matter: " filler ," hides the field. A field whose attributes cannot be
        // read is hidden as well.
        for (const QString &palabra : palabras) {
            const QString p = helpers::upperTrim(palabra);
            if (p == u"IMPORTACION_OCULTO" || p == u"FILLER")
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

void F_IMPORTAR::MostrarRechazados()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        F_MOSTRAR visor(this);
        // The same path that servicio() hands to the service as its log file.
        visor.strFichero = m_strFicheroLog;
        visor.exec();
    }
    // Override cursors form a stack, so a single restore could leave one set while the viewer was
    // open. The loop empties the stack.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- bands of the processing page

QWidget *F_IMPORTAR::CargarControl(const QString &p_strNombre, int p_intIndice, int p_lngTopTwips, const QString &p_strCaption)
{
    // Element 0, from the design, is the model for each array. An element that already exists is
    // only moved, shown and given its caption; its size stays, which is why CargarDatosImportar
    // deletes the old ones first.
    QWidget *modelo = control(p_strNombre, 0);
    if (!modelo)
        return nullptr;
    QWidget *nuevo = control(p_strNombre, p_intIndice);
    if (!nuevo) {
        // The order of these tests matters: a QLabel is also a QFrame, so testing for QFrame first
        // would make plain frames out of the labels.
        if (auto *grid0 = qobject_cast<FlexGrid *>(modelo)) {
            auto *g = new FlexGrid(modelo->parentWidget());
            g->setCols(grid0->Cols());
            g->setRows(2);
            g->setFixedRows(1);
            nuevo = g;
        } else if (auto *etiqueta0 = qobject_cast<QLabel *>(modelo)) {
            auto *l = new QLabel(modelo->parentWidget());
            l->setAlignment(etiqueta0->alignment());
            l->setFrameShape(etiqueta0->frameShape());
            nuevo = l;
        } else if (auto *marco0 = qobject_cast<QFrame *>(modelo)) {
            auto *f = new QFrame(modelo->parentWidget());
            f->setFrameShape(marco0->frameShape());
            nuevo = f;
        } else {
            return nullptr;
        }
        // The name in the form "lblEntidad(2)" is what lets control() find the new element later
        // and the cleanup recognise it.
        nuevo->setObjectName(helpers::controlObjectName(p_strNombre, p_intIndice));
        nuevo->setGeometry(modelo->geometry());
        nuevo->setFont(modelo->font());
        nuevo->setPalette(modelo->palette());
    }
    // A child created when its parent is already visible stays hidden until it is shown.
    sinAviso([&] { nuevo->setVisible(true); });
    sinAviso([&] { ponerTop(nuevo, p_lngTopTwips); });
    helpers::setControlCaption(nuevo, p_strCaption);
    return nuevo;
}

void F_IMPORTAR::InicializarContadores()
{
    for (const QString &nombre : {QStringLiteral("lblRechazados"), QStringLiteral("lblProcesados"), QStringLiteral("lblCorrectos"),
                                  QStringLiteral("lblErroneos")}) {
        for (QObject *c : helpers::formControls(this)) {
            if (helpers::controlName(c) == nombre)
                helpers::setControlCaption(c, QStringLiteral("0"));
        }
    }
    // The labels may be replaced between processings, so refrescarContadores has to look them up
    // again.
    m_etiquetasContador.clear();
}

void F_IMPORTAR::CargarDatosImportar()
{
    const QString titulo = QStringLiteral("Cargar Datos Importar");
    QWidget *rect0 = ui->shaRectangulo_0;
    QWidget *rect99 = ui->shaRectangulo_99;
    QWidget *ent99 = ui->lblEntidad_99;
    QWidget *rech99 = ui->lblRechazados_99;
    const int n = objGesImportacion ? objGesImportacion->colEntidades.count() : 0;
    atrapar(titulo, [&] {
        ponerAlto(ui->GrdEntidad_0, m_lngAlturaGrid);
        ponerAlto(rect0, m_lngAlturaRectangulo);
    });
    atrapar(titulo, [&] {
        // Index 99 is the totals band. It starts right under band 0 and is pushed down below,
        // first by the growth and then by one step for each further band.
        ponerTop(rect99, top(rect0) + alto(rect0) + kHueco);
        ponerTop(ent99, top(rect99) + 50);
        ponerTop(rech99, top(ent99));
    });
    atrapar(titulo, [&] {
        // Shares the free height among the bands. With a parent of 6000, band 0 at 300 and a
        // totals band of 450, 5160 twips are free; for three entities each band gets 5160 / 3 - 30
        // = 1690. From a designed height of 1200 the growth is 490. Bands never shrink below the
        // design.
        const double libre = alto(rect0->parentWidget()) - top(rect0) - (alto(rect99) + kHueco) - 60;
        if (libre > 0 && n >= 1) {
            const double banda = roundHalfEven(libre / n - kHueco);
            const double crecimiento = banda - alto(rect0);
            if (crecimiento >= 1) {
                ponerAlto(rect0, alto(rect0) + crecimiento);
                ponerAlto(ui->GrdEntidad_0, alto(ui->GrdEntidad_0) + crecimiento);
                ponerTop(rect99, top(rect99) + crecimiento);
                ponerTop(ent99, top(ent99) + crecimiento);
                ponerTop(rech99, top(ent99));
            }
        }
    });
    atrapar(titulo, [&] {
        QList<QObject *> sobrantes;
        for (QObject *c : helpers::formControls(this)) {
            const int i = helpers::controlIndex(c);
            static const QStringList arrays = {QStringLiteral("lblEntidad"), QStringLiteral("lblProcesados"),
                                               QStringLiteral("lblCorrectos"), QStringLiteral("lblErroneos"),
                                               QStringLiteral("lblRechazados"), QStringLiteral("shaRectangulo"),
                                               QStringLiteral("GrdEntidad")};
            // Elements 0 and 99 belong to the design and stay; the rest were made for an earlier
            // processing. They are gathered first and deleted after the loop, and before the new
            // bands are made, so that none is reused with its old height.
            if (i != 0 && i != 99 && i > 0 && arrays.contains(helpers::controlName(c)))
                sobrantes << c;
        }
        qDeleteAll(sobrantes);
        rech99->setProperty("text", QStringLiteral("0"));
    });
    // Distance from the top of one band to the next, taken after the growth: a band of 1695 twips
    // gives a step of 1725.
    const int paso30 = alto(rect0) + kHueco;
    for (int i = 0; i < n; ++i) {
        const auto entidad = objGesImportacion->entidad(i + 1);
        atrapar(titulo, [&] {
            if (i == 0) {
                ui->lblEntidad_0->setText(entidad->strDescripcionPlural);
                for (const char *nombre : {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"})
                    etiqueta(QString::fromLatin1(nombre), 0)->setText(QStringLiteral("0"));
            } else {
                // Each band is placed from the one before it, so the bands have to be created in
                // ascending order.
                QWidget *anterior = control(QStringLiteral("lblEntidad"), i - 1);
                QWidget *ent = CargarControl(QStringLiteral("lblEntidad"), i, top(anterior) + paso30, entidad->strDescripcionPlural);
                for (const char *nombre : {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"})
                    CargarControl(QString::fromLatin1(nombre), i, top(ent), QStringLiteral("0"));
                QWidget *rect = CargarControl(QStringLiteral("shaRectangulo"), i,
                                              top(control(QStringLiteral("shaRectangulo"), i - 1)) + paso30, QString());
                // Hidden, but still needed: the next band reads its top to place its own
                // rectangle.
                rect->hide();
                CargarControl(QStringLiteral("GrdEntidad"), i, top(grid(i - 1)) + paso30, QString());
                ponerTop(rect99, top(rect99) + paso30);
                ponerTop(ent99, top(ent99) + paso30);
                ponerTop(rech99, top(ent99));
            }
        });
        atrapar(titulo, [&] { ConfigurarGrid(grid(i), *entidad); });
    }
}

// ---------------------------------------------------------------- record processing

Collection F_IMPORTAR::descripcionesCampos(const QString &p_strTipo) const
{
    // The chosen format: the bands are set up before the processing takes it.
    Collection campos;
    // Lists count from 0 and collections from 1. When the item is missing or holds no format, the
    // result is an empty collection and the grid's columns end up hidden.
    const Variant *item = objGesImportacion->colFormatosImportacion.at(ui->cboFormato->currentIndex() + 1);
    if (const auto formato = item ? item->objectAs<clsFtoImportacion>() : nullptr)
        formato->objGesFicheros->ObtenerDatosFormato(p_strTipo, campos,
                                                     Idioma::leer(objGesImportacion->objGestorMensajes.strIdioma));
    return campos;
}

void F_IMPORTAR::ConfigurarGrid(FlexGrid *p_Grid, const clsEntidad &p_Entidad)
{
    const QString titulo = QStringLiteral("Configurar Grid");
    if (!p_Grid)
        return;
    atrapar(titulo, [&] {
        // Removes the records of an earlier processing down to the heading and one row, which is
        // then blanked.
        while (p_Grid->Rows() > 2)
            p_Grid->RemoveItem(1);
        for (int c = 0; c < p_Grid->Cols(); ++c)
            p_Grid->setTextMatrix(1, c, QString());
    });
    Collection campos;
    atrapar(titulo, [&] { campos = descripcionesCampos(p_Entidad.strTipoRegistro); });
    const int anchoX = fontMetrics().horizontalAdvance(u'X') * kTwips;
    for (int c = 0; c < p_Grid->Cols(); ++c) {
        atrapar(titulo, [&] {
            // Column c belongs to field c + 1 even when the field is not shown: its width is 0 but
            // the column remains. AgregarFilaGrid counts on this, as it fills the columns by
            // position without asking which are visible.
            const int f = c + 1;
            const std::optional<Collection> campo = f <= campos.count() ? campos.item(f).toCollection() : std::nullopt;
            if (campo && booCampoMostrable(*campo)) {
                const QString descripcion = campo->item(9).toString();
                p_Grid->setTextMatrix(0, c, descripcion);
                // A column as wide as its field, but never narrower than its heading: a cut
                // heading leaves the user guessing which field a short value belongs to.
                const int cabecera =
                    (p_Grid->horizontalHeader()->fontMetrics().horizontalAdvance(descripcion) + 12) * kTwips;
                // The widest of three measures, in twips. With an X of 8 pixels, a field of 10
                // characters needs 10 * 120 = 1200 and a heading of 70 pixels (70 + 12) * 15 =
                // 1230, so the column gets 1230. A field without a description gets 0 and is not
                // seen.
                p_Grid->setColWidth(c, descripcion.isEmpty()
                                           ? 0
                                           : std::max({500, campo->item(5).asLong() * anchoX, cabecera}));
                p_Grid->setColAlignment(c, helpers::upperTrim(campo->item(6).toString()) == u"NUM" ? 7 : 1);
            } else {
                p_Grid->setColWidth(c, 0);
            }
        });
    }
}

void F_IMPORTAR::AgregarFilaGrid(const QString &p_strRegistro, const QString &p_strTipo, FlexGrid *p_Grid)
{
    atrapar(QStringLiteral("Configurar Grid"), [&] {
        // Rows counts the heading too, so 501 rows are 500 records, and from there on new records
        // are not added to the grid.
        if (!p_Grid || p_Grid->Rows() > kMaximoFilasGrid)
            return;
        // The field names are read once per record type, not once per record. ProcesarFichero
        // empties this store, because the next processing may use another format.
        auto nombres = m_camposGrid.constFind(p_strTipo);
        if (nombres == m_camposGrid.constEnd()) {
            QStringList lista;
            for (const Collection::Entry &campo : descripcionesCampos(p_strTipo))
                lista << campo.value.toCollection()->item(8).toString();
            nombres = m_camposGrid.insert(p_strTipo, lista);
        }
        // Only the record's own columns get cells: the rest of the designed 100 stay hidden and
        // empty, and a row of 100 items each cost more than the record's processing.
        const int fila = p_Grid->Rows();
        // The two numbers name the same new row: the grid's count includes the heading and the
        // table's does not. With the heading and one row, fila is 2 and filaTabla is 1.
        const int filaTabla = p_Grid->rowCount();
        p_Grid->insertRow(filaTabla);
        const int columnas = std::min(int(nombres->size()), p_Grid->Cols());
        QAbstractItemModel *modelo = p_Grid->model();
        const bool ordenado = p_Grid->isSortingEnabled();
        {
            // The view hears of the row's cells once, as one block, rather than three times a
            // cell (placed, text, alignment). Unsorted, those changes announce nothing else.
            const QSignalBlocker quieto(ordenado ? nullptr : modelo);
            for (int c = 0; c < columnas; ++c)
                p_Grid->fillCell(fila, c,
                                 m_servicio->formato()->objGesFicheros->strFTO_ExtraerCampo(p_strRegistro, nombres->at(c), QString(), 0,
                                                                                p_strTipo));
        }
        // The blocked signals would have told the view about the new cells, so the change is
        // announced here by hand, after the blocker has gone. A sorted grid was not blocked and
        // needs nothing.
        if (!ordenado && columnas > 0)
            emit modelo->dataChanged(modelo->index(filaTabla, 0), modelo->index(filaTabla, columnas - 1));
        if (helpers::upperTrim(p_Grid->TextMatrix(1, 0)).isEmpty() && p_Grid->Rows() >= 3)
            p_Grid->RemoveItem(1);
    });
}

void F_IMPORTAR::refrescarContadores()
{
    static const QStringList arrays = {QStringLiteral("lblProcesados"), QStringLiteral("lblCorrectos"),
                                       QStringLiteral("lblErroneos"), QStringLiteral("lblRechazados")};
    static const ServicioImportacion::Cuenta cuentas[] = {
        ServicioImportacion::Cuenta::Procesados, ServicioImportacion::Cuenta::Correctos,
        ServicioImportacion::Cuenta::Erroneos, ServicioImportacion::Cuenta::Rechazados};
    const int n = objGesImportacion ? objGesImportacion->colEntidades.count() : 0;
    // The labels lie counter by counter, each with its n entities, so the label of counter a and
    // entity i is at a * n + i: with three entities, counter 1 of entity 2 is at 5. The pointers
    // become null if a label is deleted.
    if (m_etiquetasContador.size() != 4 * size_t(n)) {  // looked up once per processing
        m_etiquetasContador.clear();
        for (int a = 0; a < 4; ++a)
            for (int i = 0; i < n; ++i)
                m_etiquetasContador.push_back(QPointer<QLabel>(etiqueta(arrays[a], i)));
    }
    for (int a = 0; a < 4; ++a) {
        for (int i = 0; i < n; ++i) {
            const int64_t cuenta = m_servicio->lngCuenta(cuentas[a], i);
            // Zeros are not written, as InicializarContadores has already put "0" in every
            // counter.
            if (QLabel *l = m_etiquetasContador[size_t(a * n + i)]; l && cuenta > 0)
                l->setText(QString::number(cuenta));
        }
    }
    if (m_servicio->lngRechazados() > 0)
        ui->lblRechazados_99->setText(QString::number(m_servicio->lngRechazados()));
}

// What the processing shows while it runs: the progress window and percentage, the counters,
// and the kept records in their grids.
class F_IMPORTAR::VistaProceso : public iAvisosImportacion {
public:
    explicit VistaProceso(F_IMPORTAR &p_ventana) : m_ventana(p_ventana), m_avance(&p_ventana)
    {
        // The position in this list is the entity's index from 0, the one RegistroConservado
        // receives.
        for (int i = 0; i < p_ventana.objGesImportacion->colEntidades.count(); ++i)
            m_grids.push_back(p_ventana.grid(i));  // found once, not per record
    }
    ~VistaProceso() override
    {
        // Grids may still be paused when the processing ends, fails or is cancelled; without this
        // they would stay frozen on the screen.
        mostrarGrids();
        m_avance.Descargar(false);
    }

    void InicioProceso(int64_t p_lngTamano) override
    {
        atrapar(m_ventana.windowTitle(), [&] {
            m_avance.setStrTitulo(m_ventana.windowTitle());
            m_avance.lngMinimo = 1;
            // The window counts in 32 bits, so a file of more than 2147483647 bytes is measured
            // against that limit. The text beside the bar still shows the real size.
            m_avance.lngMaximo = int32_t(std::min<int64_t>(p_lngTamano, INT32_MAX));
            m_avance.booHabilitarCancelar = true;
            m_avance.setStrCancelar(m_ventana.strMensajeImportacion(QStringLiteral("M_CANCELAR")));
            m_avance.show();
        });
        m_totalTexto = conMiles(p_lngTamano);
    }

    bool booAvanceProceso(int64_t p_lngLeidos, int64_t p_lngTamano) override
    {
        // A grid taking rows repaints itself and its scroll bars, the dearest part of the screen
        // work: its new rows are shown at a slower pace than the counters.
        if (!m_refrescoGrids.isValid() || m_refrescoGrids.elapsed() >= kRefrescoGridsMs)
            mostrarGrids();
        m_ventana.refrescarContadores();
        // Incrementar takes the advance since the last call, not the total: with 3000 bytes read
        // and 2000 already shown it gets 1000.
        m_avance.Incrementar(int32_t(std::min<int64_t>(p_lngLeidos - m_mostrados, INT32_MAX)),
                             conMiles(p_lngLeidos) + QStringLiteral(" / ") + m_totalTexto + QStringLiteral(" Bytes."));
        m_mostrados = p_lngLeidos;
        // The ratio is rounded to four decimals, which makes two in the percentage: a third of the
        // file gives 0.3333 and "33,33%". An empty file counts as finished and avoids the division
        // by zero.
        const double porcentaje =
            p_lngTamano > 0 ? roundHalfEven(double(p_lngLeidos) / double(p_lngTamano), 4) * 100.0 : 100.0;
        m_ventana.ui->lblProgreso->setText(QLocale(QLocale::Spanish, QLocale::Spain).toString(porcentaje, 'f', 2) + u'%');
        // Lets the screen repaint and a click on Cancel arrive; it has to come before the flag is
        // read, or the cancellation would be noticed one call later.
        QCoreApplication::processEvents();
        return m_avance.booCancelarPulsado;
    }

    // Reads the flag without handling events, so it sees a click that booAvanceProceso has already
    // let in.
    bool booDetener() override { return m_avance.booCancelarPulsado; }

    void RegistroConservado(int p_intEntidad, const QString &p_strRegistro, const QString &p_strTipo) override
    {
        FlexGrid *grid = m_grids[size_t(p_intEntidad)];
        // Painting is paused at the first row since the last refresh. A grid already paused fails
        // the test, so it enters the list once, and a full grid is left alone because it takes no
        // more rows.
        if (grid && grid->updatesEnabled() && grid->Rows() <= kMaximoFilasGrid) {
            grid->setUpdatesEnabled(false);
            m_gridsEnPausa.push_back(grid);
        }
        m_ventana.AgregarFilaGrid(p_strRegistro, p_strTipo, grid);
    }

private:
    void mostrarGrids()
    {
        for (FlexGrid *g : m_gridsEnPausa)
            g->setUpdatesEnabled(true);
        m_gridsEnPausa.clear();
        m_refrescoGrids.restart();
    }

    F_IMPORTAR &m_ventana;
    F_AVANCE m_avance;
    std::vector<FlexGrid *> m_grids;
    std::vector<FlexGrid *> m_gridsEnPausa;
    QElapsedTimer m_refrescoGrids;
    QString m_totalTexto;
    int64_t m_mostrados = 0;
};

ServicioImportacion &F_IMPORTAR::servicio()
{
    // The same service has to last from the processing to the import, since it holds the records
    // to import. It is rebuilt only when the window has been given another manager.
    if (!m_servicio || &m_servicio->gestor() != objGesImportacion)
        m_servicio = std::make_unique<ServicioImportacion>(*objGesImportacion, m_strFicheroLog);
    return *m_servicio;
}

const Collection &F_IMPORTAR::colDatos() const
{
    // The result is a reference, so it needs an object that lives on when there is no service yet.
    static const Collection ninguno;
    return m_servicio ? m_servicio->colDatos() : ninguno;
}

bool F_IMPORTAR::booExistenRegistros() const { return m_servicio && m_servicio->booExistenRegistros(); }

bool F_IMPORTAR::booHayImportables() const { return m_servicio && m_servicio->booHayImportables(); }

void F_IMPORTAR::ProcesarFichero()
{
    ServicioImportacion &trabajo = servicio();
    m_camposGrid.clear();
    m_etiquetasContador.clear();
    InicializarContadores();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The processing handles events as it advances; with the buttons off, a click cannot start
    // another step in the middle of it.
    for (int i = 0; i <= 4; ++i)
        boton(i)->setEnabled(false);
    ui->lblProgreso->setText(QStringLiteral("0,00%"));
    ui->lblProgreso->show();
    const bool ascii = helpers::upperTrim(ui->cboJuego->currentText()) == u"ASCII";
    {
        // The inner block ends the view before the buttons come back: its destructor shows the
        // last rows and closes the progress window.
        VistaProceso vista(*this);
        // The file comes from the label that MostrarPaso filled for this page, and the format from
        // its position counted from 1.
        trabajo.Procesar(ui->lblFichero->text(), ui->cboFormato->currentIndex() + 1, ascii, vista);
    }
    for (int i = 0; i <= 4; ++i)
        boton(i)->setEnabled(true);
    const bool completo = trabajo.booProcesoCompleto();
    // The loop above enabled all five buttons; these lines turn off again those that do not apply.
    // Next needs both a complete processing and something to import, the same test booValidarPaso
    // makes.
    boton(0)->setEnabled(false);
    boton(3)->setEnabled(trabajo.lngRechazados() > 0);
    boton(4)->setEnabled(trabajo.booErrores());
    boton(1)->setEnabled(trabajo.booHayImportables() && completo);
    if (!completo)
        ui->lblMensajePasoExplicacion->setText(strMensajeImportacion(QStringLiteral("M_PROCESO_INCOMPLETO")));
    ui->lblProgreso->hide();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- import run

// What an import run shows: its progress window and the list of the run's texts.
class F_IMPORTAR::VistaImportacion : public iAvisosImportacion {
public:
    explicit VistaImportacion(F_IMPORTAR &p_ventana) : m_ventana(p_ventana), m_avance(&p_ventana) {}
    // Closes the progress window however the run ends, even by an exception.
    ~VistaImportacion() override { m_avance.Descargar(true); }

    void InicioImportacion(int p_lngTotal, bool p_booCancelable) override
    {
        m_avance.booVisibleCancelar = p_booCancelable;
        m_avance.lngMaximo = p_lngTotal;
        m_avance.lngMinimo = 1;
        m_avance.lngIncremento = 1;
        m_avance.booAutoReverse = true;
        m_avance.setStrCancelar(m_ventana.strMensajeImportacion(QStringLiteral("M_CANCELAR")));
        m_avance.setStrTitulo(m_ventana.strMensajeImportacion(QStringLiteral("M_IMPORTANDO")));
        m_avance.show();
    }
    void AvanceImportacion(int p_lngHechos, int p_lngTotal) override
    {
        // As in VistaProceso, the step is the difference from what was already shown: going from 4
        // to 7 records done advances 3, with the text "7/" and the total.
        m_avance.Incrementar(int32_t(p_lngHechos - m_mostrados), QStringLiteral("%1/%2").arg(p_lngHechos).arg(p_lngTotal));
        m_mostrados = p_lngHechos;
    }
    void TextoImportacion(const QString &p_strTexto) override
    {
        QListWidget *lista = m_ventana.ui->lstErrores;
        lista->addItem(p_strTexto);
        lista->setCurrentRow(lista->count() - 1);
    }

private:
    F_IMPORTAR &m_ventana;
    F_AVANCE m_avance;
    int m_mostrados = 0;
};

void F_IMPORTAR::RealizarImportacion()
{
    ui->lstErrores->clear();
    ui->lbl_9->setText(strMensajeImportacion(QStringLiteral("M_IMPORTANDO")));
    ServicioImportacion::Resultado resultado;
    {
        // The block closes the progress window before a message box opens.
        VistaImportacion vista(*this);
        // The service learns one thing from page 2: whether the second option is checked. With the
        // first option, or with none because both were disabled, it receives false.
        resultado = servicio().Importar(ui->opt_1->isChecked(), vista);
    }
    if (resultado.booGuardado) {
        ui->lbl_9->setText(strMensajeImportacion(QStringLiteral("M_FINAL_IMPORTACION")));
        // Said once for the run; the list names each record and why.
        if (resultado.lngNoGuardados > 0)
            platform::messageBox().show(windowTitle(),
                                        servicio().strMensajeCuenta(QStringLiteral("M_REGISTROS_NO_GUARDADOS"),
                                                                    resultado.lngNoGuardados),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
    } else {
        // Nothing was saved in this case, so the text goes both to the heading of the page and to
        // a box.
        const QString texto = strMensajeImportacion(QStringLiteral("M_IMPORTACION_NO_GUARDADA"));
        ui->lbl_9->setText(texto);
        platform::messageBox().show(windowTitle(), texto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
    }
    boton(0)->setEnabled(false);
    boton(1)->setEnabled(false);
}
