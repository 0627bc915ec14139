/*
 * Shows a progress window that its caller drives. Texts, limits and options set beforehand are
 * only stored; Cargar, called directly or by the first show, copies them into the controls and
 * starts the timer if asked. Incrementar then moves the bar, and Descargar hides the window and
 * makes it ready to load again. Pending events are processed along the way, so clicks arrive while
 * the caller works. Cancelling only sets booCancelarPulsado, which the caller must look at.
 */
#include "F_AVANCE.h"

#include "ui_F_AVANCE.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <cmath>

F_AVANCE::F_AVANCE(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::F_AVANCE>())
{
    ui->setupUi(this);
    setFixedSize(size());
    m_timer.setObjectName(QStringLiteral("Timer"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (booAutoIncremento)
            Avanzar(kSinCambio);
    });
    connect(ui->cmdCancelar, &QPushButton::clicked, this, [this] { booCancelarPulsado = true; });
}

F_AVANCE::~F_AVANCE() = default;

void F_AVANCE::procesarEventos() { QCoreApplication::processEvents(); }

void F_AVANCE::setStrTitulo(const QString &p_strValor)
{
    m_titulo = p_strValor;
    if (m_cargado) {
        ui->lblTitulo->setText(p_strValor);
        procesarEventos();
    }
}

void F_AVANCE::setStrCancelar(const QString &p_strValor)
{
    m_cancelar = p_strValor;
    if (m_cargado) {
        ui->cmdCancelar->setText(p_strValor);
        procesarEventos();
    }
}

void F_AVANCE::setStrMensaje(const QString &p_strValor)
{
    m_mensaje = p_strValor;
    if (m_cargado) {
        ui->lblMensaje->setText(p_strValor);
        procesarEventos();
    }
}

int32_t F_AVANCE::valorBarra() const { return ui->Pgb->value(); }
int32_t F_AVANCE::minimoBarra() const { return ui->Pgb->minimum(); }
int32_t F_AVANCE::maximoBarra() const { return ui->Pgb->maximum(); }

void F_AVANCE::aplicarLimites()
{
    // Back to 0 to 100 first, so that limits of an earlier load play no part. A limit that would
    // cross the other one is skipped, because QProgressBar would drag the other along. With 20 and
    // 50 the bar runs from 20 to 50 and starts at 20.
    ui->Pgb->setRange(0, 100);
    if (lngMinimo < ui->Pgb->maximum())
        ui->Pgb->setMinimum(lngMinimo);
    if (lngMaximo > ui->Pgb->minimum())
        ui->Pgb->setMaximum(lngMaximo);
    ui->Pgb->setValue(ui->Pgb->minimum());
}

void F_AVANCE::Cargar()
{
    // Set before events are processed below, so that a show handled meanwhile does not load a
    // second time.
    m_cargado = true;
    ui->lblMensaje->setText(m_mensaje);
    ui->lblTitulo->setText(m_titulo);
    ui->cmdCancelar->setText(m_cancelar);
    ui->cmdCancelar->setEnabled(booHabilitarCancelar);
    ui->cmdCancelar->setVisible(booVisibleCancelar);
    aplicarLimites();
    if (booAutoIncremento) {
        // 0.3 seconds gives 300 ms; 70 seconds gives 70000, above the limit, and leaves the
        // interval as it was.
        const double milisegundos = std::floor(dblSegundos * 1000.0);
        // An interval the timer refuses leaves its design interval; 0 leaves it silent.
        if (milisegundos >= 0 && milisegundos <= 65535)
            m_timer.setInterval(int(milisegundos));
        if (m_timer.interval() > 0)
            m_timer.start();
    }
    if (const QScreen *pantalla = screen()) {
        const QRect area = pantalla->geometry();
        // Centred, then raised by one window height: a 400x200 window on a 1920x1080 screen at 0,0
        // goes to 760,240.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 - height());
    }
    repaint();
    procesarEventos();
}

void F_AVANCE::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_cargado && !m_descargando)
        Cargar();
}

void F_AVANCE::Incrementar(int32_t p_lngValor, const QString &p_strMensaje)
{
    if (!m_cargado)
        return;
    if (p_strMensaje != kSinCambio) {
        m_mensaje = p_strMensaje;
        ui->lblMensaje->setText(p_strMensaje);
    }
    QProgressBar *barra = ui->Pgb;
    // A full bar starts over and still takes the step: with limits 1 and 100 and a step of 1, it
    // goes from 100 to 2.
    if (barra->maximum() <= barra->value() && booAutoReverse)
        barra->setValue(barra->minimum());
    if (barra->maximum() > barra->value()) {
        // Added in 64 bits so that a large step cannot overflow: 95 plus 10 is cut to 100. A
        // negative step that would fall below the minimum is ignored, and the bar stays where it
        // is.
        int64_t nuevo = int64_t(barra->value()) + p_lngValor;
        if (barra->maximum() <= nuevo)
            nuevo = barra->maximum();
        if (nuevo >= barra->minimum())
            barra->setValue(int(nuevo));
    }
    procesarEventos();
}

void F_AVANCE::Avanzar(const QString &p_strMensaje) { Incrementar(lngIncremento, p_strMensaje); }

void F_AVANCE::Descargar(bool p_booAvanceRapido)
{
    if (p_booAvanceRapido && m_cargado) {
        ui->cmdCancelar->setEnabled(false);
        // With this left on, Incrementar would restart the full bar and the loop might never end.
        // Both options stay off afterwards, so a caller that wants them sets them again before the
        // next load.
        booAutoReverse = false;
        booAutoIncremento = false;
        while (ui->Pgb->maximum() > ui->Pgb->value()) {
            const int antes = ui->Pgb->value();
            Avanzar(kSinCambio);
            if (ui->Pgb->value() == antes)
                break;  // a step of 0 or less would never reach the end
        }
    }
    m_timer.stop();
    m_cargado = false;
    // Keeps showEvent from loading the window again while it is being hidden.
    m_descargando = true;
    hide();
    m_descargando = false;
}

void F_AVANCE::Clear()
{
    lngMinimo = 1;
    lngMaximo = 100;
    lngIncremento = 1;
    booHabilitarCancelar = false;
    booVisibleCancelar = true;
    booAutoReverse = false;
    booAutoIncremento = false;
    dblSegundos = 0.3;
    booCancelarPulsado = false;
    m_titulo.clear();
    m_cancelar.clear();
    m_mensaje.clear();
    m_timer.stop();
    // From here on the setters only store their texts; the window itself is neither hidden nor
    // redrawn.
    m_cargado = false;
}

// The window has no close button: only Descargar closes it (Esc belongs to the cancel button).
void F_AVANCE::closeEvent(QCloseEvent *event)
{
    if (m_cargado)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void F_AVANCE::reject()
{
    // QDialog::reject is not called, so Esc leaves the window open, and it counts as a cancel only
    // while the button could be clicked.
    if (ui->cmdCancelar->isEnabled() && ui->cmdCancelar->isVisible())
        booCancelarPulsado = true;
}
