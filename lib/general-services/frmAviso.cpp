// The interrupted update search warning.

#include "frmAviso.h"

#include "Emblema.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"
#include "clsGesMsgDll.h"
#include "ui_frmAviso.h"

#include <QPainter>
#include <QRegularExpression>
#include <QPushButton>

namespace {

// A round blue sign with two white arrows turning: "search again".
QPixmap iconoBusqueda()
{
    // The canvas starts transparent, so outside the disc the window's background shows through.
    QPixmap icono(32, 32);
    icono.fill(Qt::transparent);
    QPainter pintor(&icono);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(QColor(0, 70, 140));
    pintor.setPen(Qt::NoPen);
    pintor.drawEllipse(1, 1, 30, 30);
    pintor.setPen(QPen(Qt::white, 3));
    pintor.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, counted anticlockwise from three o'clock: these two
    // arcs run from 30 to 180 and from 210 to 360 degrees, which leaves a gap of 30 degrees before
    // each.
    pintor.drawArc(8, 8, 16, 16, 30 * 16, 150 * 16);
    pintor.drawArc(8, 8, 16, 16, 210 * 16, 150 * 16);
    return icono;
}

}  // namespace

frmAviso::frmAviso(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAviso>())
{
    ui->setupUi(this);
    // Only the run-time object names change, from lbl_0 to lbl(0) for instance; the ui members
    // stay as they are. It has to follow setupUi, which creates the controls.
    for (QWidget *control : std::initializer_list<QWidget *>{ui->fra_0, ui->lbl_0, ui->frmPaso_1, ui->lblEstado_3,
                                                            ui->lblEstado_5, ui->fra_1, ui->opt_0, ui->opt_1})
        control->setObjectName(control->objectName().replace(QRegularExpression(QStringLiteral("_(\\d+)$")),
                                                             QStringLiteral("(\\1)")));
    setModal(true);
    ui->Image2->setPixmap(iconoBusqueda());
    ui->Image1->setPixmap(helpers::pixmapEmblema(39, devicePixelRatioF()));
    connect(ui->cmdAceptar, &QPushButton::clicked, this, &frmAviso::cmdAceptar_Click);
}

// Defined here because unique_ptr needs the complete Ui::frmAviso to delete it, and the header
// only declares that class.
frmAviso::~frmAviso() = default;

void frmAviso::showEvent(QShowEvent *event)
{
    // Form_Load runs on the first show only, so objGesMsg has to be assigned before that; without
    // it the form keeps its own texts.
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmAviso::Form_Load()
{
    try {
        if (objGesMsg) {
            setWindowTitle(objGesMsg->strMensaje(56, QStringLiteral("Gestión de actualizaciones")));
            objGesMsg->CargarMensajesFormulario(this);
        }
    } catch (const std::exception &fallo) {
        platform::messageBox().show(QStringLiteral("Error"),
                                    RunError::describe(fallo) + QStringLiteral("\r\nen frmAviso.Form_Load.\r\n"),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    }
}

void frmAviso::cmdAceptar_Click()
{
    if (ui->opt_1->isChecked())
        m_intOpcion = 1;
    close();
}

void frmAviso::closeEvent(QCloseEvent *event)
{
    // Drops this window's share of the message object. m_intOpcion is untouched, so the caller can
    // still read intOpcion() after closing.
    objGesMsg.reset();
    QDialog::closeEvent(event);
}
