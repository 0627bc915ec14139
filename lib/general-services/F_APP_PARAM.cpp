// The application parameters window.

#include "F_APP_PARAM.h"

#include "Atrapar.h"
#include "B_API.h"
#include "Emblema.h"
#include "F_ESC_CARPETA.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "Variant.h"
#include "clsGesMsgDll.h"
#include "ui_F_APP_PARAM.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Loading and saving share these section names; changing one makes settings already stored under
// the old name unreadable here.
const QString kActualizacion = QStringLiteral("Actualizacion");
const QString kInstalacion = QStringLiteral("Instalacion");
const QString kTRUSK = QStringLiteral("TRUSK");

// Our own drawings: a blue disc with a white figure, one per option, and the two buttons.
QPixmap icono(int p_intFigura)
{
    QPixmap lienzo(32, 32);
    lienzo.fill(Qt::transparent);
    QPainter pintor(&lienzo);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QColor azul(0, 70, 140);
    const QPen blanco(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (p_intFigura) {
    case 0:  // updates: two turning arrows
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(azul);
        pintor.drawEllipse(1, 1, 30, 30);
        pintor.setPen(blanco);
        pintor.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // two arcs cover 30 to 180 and 210 to 360 degrees, and the short lines below start at the
        // 30 and 210 degree ends, (22.9, 12) and (9.1, 20), as arrow tips.
        pintor.drawArc(8, 8, 16, 16, 30 * 16, 150 * 16);
        pintor.drawArc(8, 8, 16, 16, 210 * 16, 150 * 16);
        pintor.drawLine(QPointF(22.9, 12), QPointF(24.5, 8.5));
        pintor.drawLine(QPointF(9.1, 20), QPointF(7.5, 23.5));
        break;
    case 1:  // installation: two screens joined by a line
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(azul);
        pintor.drawEllipse(1, 1, 30, 30);
        pintor.setPen(blanco);
        pintor.drawRect(QRectF(6, 9, 8, 6));
        pintor.drawRect(QRectF(18, 17, 8, 6));
        pintor.drawLine(QPointF(10, 15), QPointF(10, 20));
        pintor.drawLine(QPointF(10, 20), QPointF(18, 20));
        break;
    case 2:  // automatic backup: a stack of two discs
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(azul);
        pintor.drawEllipse(1, 1, 30, 30);
        pintor.setPen(blanco);
        pintor.drawEllipse(QRectF(9, 8, 14, 5));
        pintor.drawLine(QPointF(9, 10.5), QPointF(9, 21.5));
        pintor.drawLine(QPointF(23, 10.5), QPointF(23, 21.5));
        // Starting at 180 degrees and spanning 180 draws just the lower half of each ellipse, the
        // front edge of a disc.
        pintor.drawArc(QRectF(9, 13, 14, 5), 180 * 16, 180 * 16);
        pintor.drawArc(QRectF(9, 19, 14, 5), 180 * 16, 180 * 16);
        break;
    case 3:  // settings file: a sheet with lines
    // Figures 3 and 5 share the sheet: white on the blue disc for the option, blue on pale grey
    // for the button.
    case 5:
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(p_intFigura == 3 ? azul : QColor(230, 230, 230));
        pintor.drawEllipse(1, 1, 30, 30);
        pintor.setPen(QPen(p_intFigura == 3 ? Qt::white : azul, 2));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(QRectF(10, 7, 12, 18));
        for (int linea : {12, 16, 20})
            pintor.drawLine(QPointF(13, linea), QPointF(19, linea));
        break;
    case 4:  // delete: a bin with a cross
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(QColor(230, 230, 230));
        pintor.drawEllipse(1, 1, 30, 30);
        pintor.setPen(QPen(QColor(160, 0, 0), 2));
        pintor.drawLine(QPointF(9, 10), QPointF(23, 10));
        pintor.drawRect(QRectF(11, 10, 10, 13));
        pintor.drawLine(QPointF(14, 14), QPointF(18, 19));
        pintor.drawLine(QPointF(18, 14), QPointF(14, 19));
        break;
    // An unknown number gives a fully transparent picture.
    default:
        break;
    }
    return lienzo;
}

// The whole number nearest the text's leading number, halves to even (0 when it has none or
// is beyond any count of days).
long lngDias(const QString &p_strTexto)
{
    // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4.
    const double valor = roundHalfEven(Val(p_strTexto));
    // The bound also keeps the conversion to long within range; one thousand million itself
    // already gives 0.
    return std::isfinite(valor) && std::fabs(valor) < 1e9 ? long(valor) : 0;
}

// Whether the path itself names a regular file (a link, even to a regular file, is not one).
bool booFicheroNormal(const QString &p_strRuta)
{
    // lstat looks at the link itself where stat would follow it. Any error, a missing file
    // included, gives false.
    struct stat info {};
    return ::lstat(QFile::encodeName(p_strRuta).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

F_APP_PARAM::F_APP_PARAM(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_APP_PARAM>())
{
    ui->setupUi(this);
    // Controls whose names end in an underscore and digits are renamed, so "lblOpcion_2" becomes
    // "lblOpcion(2)". A lookup by object name after this point must use the bracketed form; the ui
    // pointers are not affected.
    const QRegularExpression indice(QStringLiteral("_(\\d+)$"));
    for (QWidget *control : findChildren<QWidget *>())
        if (indice.match(control->objectName()).hasMatch())
            control->setObjectName(control->objectName().replace(indice, QStringLiteral("(\\1)")));
    // Position i in the three lists belongs to the same option: picture, label and page.
    // SeleccionarApartado, ResaltarOpcion and eventFilter depend on that order.
    m_imgOpc = {ui->imgOpc_0, ui->imgOpc_1, ui->imgOpc_2, ui->imgOpc_3};
    m_lblOpcion = {ui->lblOpcion_0, ui->lblOpcion_1, ui->lblOpcion_2, ui->lblOpcion_3};
    m_fraOpciones = {ui->fraOpciones_0, ui->fraOpciones_1, ui->fraOpciones_2, ui->fraOpciones_3};
    setModal(true);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::Dialog) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));

    ui->Image2->setPixmap(helpers::pixmapEmblema(32, devicePixelRatioF()));
    for (int i = 0; i < 4; ++i) {
        m_imgOpc[i]->setPixmap(icono(i));
        for (QWidget *opcion : {static_cast<QWidget *>(m_imgOpc[i]), static_cast<QWidget *>(m_lblOpcion[i])}) {
            opcion->setCursor(Qt::PointingHandCursor);
            opcion->installEventFilter(this);
        }
    }
    // The backgrounds are watched too: entering one matches no option in eventFilter, which clears
    // the underline.
    for (QWidget *fondo : std::initializer_list<QWidget *>{ui->Frame1, ui->fra_0, ui->fraOpciones_0, ui->fraOpciones_1,
                                                           ui->fraOpciones_2, ui->fraOpciones_3})
        fondo->installEventFilter(this);
    ui->cmdTRUSK->setIcon(QIcon(icono(4)));
    ui->cmdArchivoConfiguracion->setIcon(QIcon(icono(5)));

    // A change of choice emits toggled from the button going off and from the one coming on.
    // AplicarSeleccion can run for both because it only copies the current state to the fields.
    for (QRadioButton *opcion : {ui->optComprobar_0, ui->optComprobar_1, ui->optComprobar_2, ui->optTipoInstalacion_0,
                                 ui->optTipoInstalacion_1})
        connect(opcion, &QRadioButton::toggled, this, [this] { helpers::sinAviso([this] { AplicarSeleccion(); }); });
    connect(ui->txtIntervalo, &QLineEdit::editingFinished, this, [this] { helpers::sinAviso([this] { txtIntervalo_LostFocus(); }); });
    connect(ui->cmdCarpetaRed, &QPushButton::clicked, this, [this] { helpers::sinAviso([this] { cmdCarpetaRed_Click(); }); });
    connect(ui->cmdTRUSK, &QToolButton::clicked, this, &F_APP_PARAM::cmdTRUSK_Click);
    connect(ui->cmdArchivoConfiguracion, &QToolButton::clicked, this,
            [this] { helpers::sinAviso([this] { cmdArchivoConfiguracion_Click(); }); });
    connect(ui->cmd_0, &QPushButton::clicked, this, [this] { cmd_Click(0); });
    connect(ui->cmd_1, &QPushButton::clicked, this, [this] { cmd_Click(1); });
}

F_APP_PARAM::~F_APP_PARAM() = default;

void F_APP_PARAM::showEvent(QShowEvent *event)
{
    // Loading waits for the first show so that the caller can set the settings path, messages and
    // version after construction. The flag allows it once per object, so showing the same window
    // again does not read the settings anew.
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_APP_PARAM::closeEvent(QCloseEvent *event)
{
    // After this, strTextoMensaje can give only the "$" defaults, so any translated text must be
    // fetched before the window closes.
    objGesMsg.reset();
    m_colDescripciones.clear();
    QDialog::closeEvent(event);
}

QString F_APP_PARAM::strTextoMensaje(long p_lngCodigo, const QString &p_strDefecto) const
{
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, p_strDefecto) : u'$' + p_strDefecto;
}

void F_APP_PARAM::informar(const QString &p_strTexto, int p_intIcono) const
{
    // Icon 0 shows an information box; any other value shows an exclamation.
    platform::messageBox().show(strTextoMensaje(1, QStringLiteral("Configuración de la aplicación")), p_strTexto,
                                p_intIcono == 0 ? platform::MsgIcon::Information : platform::MsgIcon::Exclamation,
                                platform::MsgButtons::Ok);
}

void F_APP_PARAM::Form_Load()
{
    // Each loading step is guarded separately under this label, so that one failing does not keep
    // the later ones from running.
    const QString rotulo = QStringLiteral("Form_Load");
    // The pages share one place in the layout: nothing to copy from page 0.
    helpers::atrapar(rotulo, [&] {
        m_colDescripciones = {strTextoMensaje(15, QString()), strTextoMensaje(16, QString()), strTextoMensaje(17, QString()),
                              strTextoMensaje(18, QString())};
    });
    helpers::atrapar(rotulo, [&] { setWindowTitle(strTextoMensaje(1, windowTitle())); });
    helpers::atrapar(rotulo, [&] {
        if (objGesMsg)
            objGesMsg->CargarMensajesFormulario(this);
    });
    helpers::atrapar(rotulo, [&] {
        ui->lblAplicacion->clear();
        // This return leaves only the guarded step: the label stays empty and the loading goes on.
        if (strArchivoExe.trimmed().isEmpty() || !KVG_FIC::booExisteFichero(strArchivoExe))
            return;
        const QFileInfo info(strArchivoExe.trimmed());
        // The revision appears only above zero: 3, 2, 0 gives "v3.2" and 3, 2, 5 gives "v3.2.5".
        QString version = QStringLiteral("v%1.%2").arg(lngAppMajor).arg(lngAppMinor);
        if (lngAppRevision > 0)
            version += QStringLiteral(".%1").arg(lngAppRevision);
        ui->lblAplicacion->setText(KVG_FIC::strExtraerNombreFichero(strArchivoExe.trimmed()) + u'\n' +
                                   info.lastModified().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("     ") + version);
    });
    helpers::atrapar(rotulo, [&] {
        // Disabling the picture and the label also closes the page, because eventFilter ignores
        // clicks on a disabled option.
        m_lblOpcion[2]->setEnabled(booHabilitarTRUSK);
        m_imgOpc[2]->setEnabled(booHabilitarTRUSK);
    });
    helpers::atrapar(rotulo, [&] { CargarParametros(); });
    // A fixed size that holds the largest page in the window's language.
    helpers::sinAviso([&] {
        // Hidden pages do not count in the size hint, so each page is shown in turn and the larger
        // width and height are kept: a hint of 680 by 320 gives 710 by 320. This must follow the
        // loading of the texts, whose length changes the hint.
        QSize tamano(710, 289);
        for (int i = 3; i >= 0; --i) {
            SeleccionarApartado(i);
            tamano = tamano.expandedTo(sizeHint());
        }
        setFixedSize(tamano);
    });
    // Selected again under its own guard, so the window opens on the first page even if the
    // measuring stopped halfway.
    helpers::atrapar(rotulo, [&] { SeleccionarApartado(0); });
}

void F_APP_PARAM::SeleccionarApartado(int p_intApartado)
{
    if (p_intApartado < 0 || p_intApartado > 3)
        return;
    m_intApartado = p_intApartado;
    // value() gives an empty text if the descriptions could not be loaded, where plain indexing
    // would be out of range.
    ui->lblDescripcion->setText(m_colDescripciones.value(p_intApartado));
    for (int i = 0; i < 4; ++i) {
        // Exactly one page is visible at a time, and its label is the bold one.
        m_fraOpciones[i]->setVisible(i == p_intApartado);
        QFont letra = m_lblOpcion[i]->font();
        letra.setBold(i == p_intApartado);
        m_lblOpcion[i]->setFont(letra);
    }
}

void F_APP_PARAM::ResaltarOpcion(int p_intOpcion)
{
    // An option of -1 matches no label, which removes every underline.
    for (int i = 0; i < 4; ++i) {
        QFont letra = m_lblOpcion[i]->font();
        letra.setUnderline(i == p_intOpcion);
        m_lblOpcion[i]->setFont(letra);
    }
}

bool F_APP_PARAM::eventFilter(QObject *watched, QEvent *event)
{
    // Stays -1 for the watched backgrounds, which belong to no option.
    int opcion = -1;
    for (int i = 0; i < 4; ++i)
        if (watched == m_imgOpc.value(i) || watched == m_lblOpcion.value(i))
            opcion = i;
    // Hovering is judged by the event: leaving an option, or entering a background, passes -1.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        helpers::sinAviso([&] { ResaltarOpcion(event->type() == QEvent::Enter ? opcion : -1); });
    } else if (event->type() == QEvent::MouseButtonRelease && opcion >= 0 && static_cast<QWidget *>(watched)->isEnabled()) {
        helpers::sinAviso([&] { SeleccionarApartado(opcion); });
        // The release ends here; the hover events above still go on to the base class.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void F_APP_PARAM::AplicarSeleccion()
{
    // The fields are disabled, not emptied, so going back to an option finds its text again.
    ui->txtIntervalo->setEnabled(ui->optComprobar_1->isChecked());
    const bool red = ui->optTipoInstalacion_1->isChecked();
    ui->txtCarpetaRed->setEnabled(red);
    ui->cmdCarpetaRed->setEnabled(red);
}

void F_APP_PARAM::CargarParametros()
{
    const QString rotulo = QStringLiteral("Cargar");
    // Declared outside the guarded step so that a failed read leaves these values, which select
    // the option without automatic checks.
    bool automatica = false;
    long periodo = 0;
    helpers::atrapar(rotulo, [&] {
        automatica = helpers::upperTrim(KVG_FINI::strLeerINI(strIni, kActualizacion, QStringLiteral("Automatica"),
                                                              QStringLiteral("N"))) == u"S";
        if (automatica)
            periodo = lngDias(KVG_FINI::strLeerINI(strIni, kActualizacion, QStringLiteral("Periodo"), QStringLiteral("0")));
    });
    helpers::atrapar(rotulo, [&] {
        ui->txtIntervalo->clear();
        // "S" with period 7 selects the second option and shows 7; "S" with 0 or no number selects
        // the first; anything but "S" selects the third.
        if (automatica && periodo != 0) {
            ui->optComprobar_1->setChecked(true);
            ui->txtIntervalo->setText(QString::number(periodo));
        } else if (automatica) {
            ui->optComprobar_0->setChecked(true);
        } else {
            ui->optComprobar_2->setChecked(true);
        }
    });
    helpers::atrapar(rotulo, [&] {
        // Case and surrounding blanks do not matter, and any value other than "RED", an absent one
        // included, means a local installation.
        const bool red = helpers::upperTrim(KVG_FINI::strLeerINI(strIni, kInstalacion, QStringLiteral("TipoInstalacion"),
                                                                  QString())) == u"RED";
        ui->txtCarpetaRed->setText(KVG_FINI::strLeerINI(strIni, kInstalacion, QStringLiteral("CarpetaRed"), QString()));
        (red ? ui->optTipoInstalacion_1 : ui->optTipoInstalacion_0)->setChecked(true);
    });
    helpers::atrapar(rotulo, [&] {
        ui->chkTRUSK->setChecked(helpers::upperTrim(KVG_FINI::strLeerINI(strIni, kTRUSK, QStringLiteral("Activa"),
                                                                          QStringLiteral("N"))) == u"S");
    });
    helpers::atrapar(rotulo, [&] { ui->lblArchivoConfiguracion->setText(strIni); });
    // setChecked emits toggled only on a change. Where the form's initial choice already matches
    // the settings nothing is emitted, so the fields are brought into line here.
    helpers::sinAviso([&] { AplicarSeleccion(); });
}

void F_APP_PARAM::GuardarParametros()
{
    const QString rotulo = QStringLiteral("Cargar");
    helpers::atrapar(rotulo, [&] {
        // The first two options are both stored as "S"; the period tells them apart when
        // CargarParametros reads them back.
        KVG_FINI::EscribirINI(strIni, kActualizacion, QStringLiteral("Automatica"),
                              ui->optComprobar_2->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    });
    helpers::atrapar(rotulo, [&] {
        // The period is written even when empty, so that a number from an earlier choice does not
        // turn "S" back into the second option.
        QString periodo;
        if (ui->optComprobar_1->isChecked()) {
            const long dias = lngDias(ui->txtIntervalo->text());
            if (dias > 0)
                periodo = QString::number(dias);
        }
        KVG_FINI::EscribirINI(strIni, kActualizacion, QStringLiteral("Periodo"), periodo);
    });
    helpers::atrapar(rotulo, [&] {
        KVG_FINI::EscribirINI(strIni, kInstalacion, QStringLiteral("TipoInstalacion"),
                              ui->optTipoInstalacion_1->isChecked() ? QStringLiteral("RED") : QStringLiteral("LOCAL"));
    });
    // The folder is stored for a local installation too, so it is still there if the user later
    // returns to the network option.
    helpers::atrapar(rotulo, [&] { KVG_FINI::EscribirINI(strIni, kInstalacion, QStringLiteral("CarpetaRed"), ui->txtCarpetaRed->text()); });
    helpers::atrapar(rotulo, [&] {
        KVG_FINI::EscribirINI(strIni, kTRUSK, QStringLiteral("Activa"), ui->chkTRUSK->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    });
}

void F_APP_PARAM::txtIntervalo_LostFocus()
{
    const long dias = lngDias(ui->txtIntervalo->text());
    // The field shows what will be stored: "07" becomes "7" and text without a number is emptied.
    // A negative number stays visible and is refused by cmd_Click.
    ui->txtIntervalo->setText(dias == 0 ? QString() : QString::number(dias));
}

void F_APP_PARAM::cmdCarpetaRed_Click()
{
    F_ESC_CARPETA eleccion(this);
    eleccion.strIdioma = objGesMsg ? objGesMsg->strIdioma : QString();
    eleccion.strCarpeta = ui->txtCarpetaRed->text();
    // With no folder chosen yet, the search starts where the settings file is.
    if (eleccion.strCarpeta.isEmpty())
        eleccion.strCarpeta = KVG_FIC::strExtraerRuta(strIni, false);
    eleccion.exec();
    // Leaving the chooser without accepting keeps the previous folder.
    if (eleccion.booAceptar)
        ui->txtCarpetaRed->setText(eleccion.strCarpeta);
}

void F_APP_PARAM::cmdTRUSK_Click()
{
    const QString titulo = strTextoMensaje(1, QStringLiteral("Configuración de la aplicación"));
    // A failed read is shown in a box without a title; the name then stays empty and the handler
    // ends below.
    auto fallo = [](const std::exception &p_Fallo) {
        platform::messageBox().show(QString(), RunError::describe(p_Fallo), platform::MsgIcon::Information,
                                    platform::MsgButtons::Ok);
    };
    // A successful deletion runs the handler again, so that the user sees text 27.
    for (int intVuelta = 0; intVuelta < 2; ++intVuelta) {
        QString archivo;
        try {
            archivo = KVG_FINI::strLeerINI(strIni, kTRUSK, QStringLiteral("ArchivoTRUSK"), QString());
        } catch (const std::exception &p_Fallo) {
            fallo(p_Fallo);
        }
        if (archivo.isEmpty())
            return;
        QFileInfo info(archivo);
        // exists() follows links and is false for one whose target is gone. The extra test keeps
        // such a link from being reported as deleted; it goes on to the question and is then
        // refused with text 29.
        if (!info.exists() && !info.isSymLink()) {
            informar(strTextoMensaje(27, QStringLiteral("El archivo ya está eliminado")), 0);
            return;
        }
        // Any answer other than Yes leaves the file where it is, without a further message.
        if (platform::messageBox().show(titulo, strTextoMensaje(28, QString()), platform::MsgIcon::Question,
                                        platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
            return;
        // Only the regular file itself goes: a link (and what it points to) or a folder stays.
        if (!booFicheroNormal(archivo) || ::unlink(QFile::encodeName(archivo).constData()) != 0) {
            // The same text covers a path that is not a regular file and a deletion the system
            // refuses.
            informar(strTextoMensaje(29, QStringLiteral("No se pudo eliminar el archivo")), 0);
            return;
        }
    }
}

void F_APP_PARAM::cmdArchivoConfiguracion_Click()
{
    B_API::booAbrirConProgramaAsociado(strIni, QString(), QString());
}

void F_APP_PARAM::cmd_Click(int p_intIndice)
{
    // Every button but the first closes the window without saving.
    if (p_intIndice != 0) {
        close();
        return;
    }
    QString error;
    // The page to bring up with an error; it moves to 1 once the network checks begin.
    int pagina = 0;
    bool correcto = false;
    // A return inside the step ends only the checks. correcto is set on their last line, so both
    // an early return and a failure keep the settings from being saved.
    const bool corrido = helpers::atrapar(QStringLiteral("cmd_Click"), [&] {
        // The same conversion as in GuardarParametros, so a number accepted here is the one
        // stored: "0.4" rounds to 0 and is refused.
        if (ui->optComprobar_1->isChecked() && lngDias(ui->txtIntervalo->text()) <= 0) {
            error = strTextoMensaje(31, QStringLiteral("Debe introducir un número de días superior a Cero"));
            pagina = 0;
            return;
        }
        if (ui->optTipoInstalacion_1->isChecked()) {
            pagina = 1;
            const QString carpeta = helpers::trimBlanks(ui->txtCarpetaRed->text());
            if (carpeta.isEmpty()) {
                error = strTextoMensaje(19, QString());
                return;
            }
            if (!KVG_FIC::booExisteCarpeta(carpeta)) {
                error = strTextoMensaje(20, QString());
                return;
            }
            // Only the file names of the two configured databases are used, looked for in the
            // chosen folder: "datos/base.db" with the folder "red" is sought as "red/base.db".
            const QString red = KVG_FIC::strComponerRuta(carpeta, KVG_FIC::strExtraerNombreFichero(strBaseDatosRed));
            const QString escritura = KVG_FIC::strComponerRuta(carpeta, KVG_FIC::strExtraerNombreFichero(strBaseDatosEscritura));
            // Both files must exist. The message lists both paths even when just one is missing.
            if (!KVG_FIC::booExisteFichero(red) || !KVG_FIC::booExisteFichero(escritura)) {
                error = strTextoMensaje(21, QString()) + QStringLiteral("\r\n\r\n") + strTextoMensaje(22, QString()) +
                        QStringLiteral("\r\n\r\n") + red + QStringLiteral("\r\n") + escritura;
                return;
            }
        }
        correcto = true;
    });
    if (!corrido || !correcto) {
        // The page concerned is shown before the box, so the user has the field to correct in
        // view.
        helpers::sinAviso([&] { SeleccionarApartado(pagina); });
        informar(error, 0);
        return;
    }
    GuardarParametros();
    // The box must come before close(), because closeEvent releases the message object that
    // supplies its text and title.
    informar(strTextoMensaje(25, QString()), 1);
    close();
}
