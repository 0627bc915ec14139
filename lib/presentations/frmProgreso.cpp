#include "frmProgreso.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <limits>

namespace {
int px(double twips) { return int(twips / 15); }
}  // namespace

frmProgreso::frmProgreso(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProgreso"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(px(5235), px(1860));
    auto *marco = new QWidget(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(0, 0, px(5265), px(1245));
    marco->setAutoFillBackground(true);
    QPalette gris = marco->palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    marco->setPalette(gris);
    m_lblProceso = new QLabel(marco);
    m_lblProceso->setObjectName(QStringLiteral("lblProceso"));
    m_lblProceso->setAlignment(Qt::AlignCenter);
    m_lblProceso->setGeometry(px(150), px(240), px(4875), px(300));
    m_fraEtiqueta = new QWidget(marco);
    m_fraEtiqueta->setObjectName(QStringLiteral("fraEtiqueta"));
    m_fraEtiqueta->setGeometry(px(150), px(660), px(kAnchoMarco), px(540));
    m_fraEtiqueta->setAutoFillBackground(true);
    QPalette pista = m_fraEtiqueta->palette();
    pista.setColor(QPalette::Window, QColor(192, 192, 192));
    m_fraEtiqueta->setPalette(pista);
    m_lblProgreso = new QLabel(m_fraEtiqueta);
    m_lblProgreso->setObjectName(QStringLiteral("lblProgreso"));
    m_lblProgreso->setAutoFillBackground(true);
    QPalette azul = m_lblProgreso->palette();
    azul.setColor(QPalette::Window, QColor(0, 0, 255));
    m_lblProgreso->setPalette(azul);
    m_lblProgreso->setGeometry(px(10), px(165), 0, px(315));
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_cmdCancelar->setGeometry(px(3660), px(1380), px(1485), px(435));
    m_lblProcesoGeneral = new QLabel(this);
    m_lblProcesoGeneral->setObjectName(QStringLiteral("lblProcesoGeneral"));
    m_lblProcesoGeneral->setGeometry(px(180), px(1380), px(3315), px(405));
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { booCancelarPulsado = true; });
}

frmProgreso::~frmProgreso() = default;

void frmProgreso::procesarEventos() { QCoreApplication::processEvents(); }

void frmProgreso::setLngTotal(int32_t p_lngTotal)
{
    m_lngTotal = p_lngTotal;
    m_lngContador = 0;
    m_dblAncho = 0;
    aplicarAncho();
}

void frmProgreso::setStrTitulo(const QString &p_strValor)
{
    m_strTitulo = p_strValor;
    if (m_booCargado) {
        setWindowTitle(p_strValor);
        procesarEventos();
    }
}

void frmProgreso::setStrProceso(const QString &p_strValor)
{
    if (!m_booCargado)
        return;
    m_lblProcesoGeneral->setText(p_strValor);
    procesarEventos();
}

void frmProgreso::setStrCancelar(const QString &p_strValor)
{
    m_strCancelar = p_strValor;
    if (m_booCargado) {
        m_cmdCancelar->setText(p_strValor);
        procesarEventos();
    }
}

void frmProgreso::setStrMensaje(const QString &p_strValor)
{
    m_strMensaje = p_strValor;
    if (m_booCargado) {
        m_lblProceso->setText(p_strValor);
        procesarEventos();
    }
}

QString frmProgreso::strMensajeMostrado() const { return m_lblProceso->text(); }
QString frmProgreso::strProcesoMostrado() const { return m_lblProcesoGeneral->text(); }

void frmProgreso::Incrementar(int32_t p_lngValor, const QString &p_strMensaje)
{
    if (!m_booCargado)
        return;
    m_lblProgreso->setVisible(true);
    if (p_strMensaje != kSinCambio) {
        m_strMensaje = p_strMensaje;
        m_lblProceso->setText(p_strMensaje);
    }
    if (p_lngValor >= 0) {
        if (m_lngContador <= std::numeric_limits<int32_t>::max() - p_lngValor)
            m_lngContador += p_lngValor;
        m_dblAncho = m_lngTotal >= 1 ? double(kAnchoMarco - 100) / double(m_lngTotal) * double(m_lngContador) : 0.0;
        if (m_dblAncho > kAnchoMarco)
            m_dblAncho = kAnchoMarco - 50;
        aplicarAncho();
    }
    // A run steps once per record: painting and answering the window system at every step
    // would cost more than the run's own work, so that is done a few times a second.
    if (!m_ultimoRepintado.isValid() || m_ultimoRepintado.elapsed() >= kMsEntreRepintados) {
        procesarEventos();
        m_ultimoRepintado.start();
    }
}

void frmProgreso::Avanzar(const QString &p_strMensaje) { Incrementar(lngIncremento, p_strMensaje); }

void frmProgreso::aplicarAncho()
{
    if (m_lblProgreso->width() != px(m_dblAncho))
        m_lblProgreso->resize(px(m_dblAncho), m_lblProgreso->height());
}

void frmProgreso::Descargar()
{
    m_booDescargando = true;
    hide();
    m_booCargado = false;
    m_booDescargando = false;
    procesarEventos();
}

void frmProgreso::Clear()
{
    m_booCargado = false;
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
    m_lngContador = 0;
    booHabilitarCancelar = false;
    booCancelarPulsado = false;
}

void frmProgreso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_booCargado)
        return;
    m_booCargado = true;
    m_lblProceso->setText(m_strMensaje);
    setWindowTitle(m_strTitulo);
    m_cmdCancelar->setText(m_strCancelar);
    m_cmdCancelar->setEnabled(booHabilitarCancelar);
    if (const QScreen *pantalla = screen()) {
        const QRect area = pantalla->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 - height());
    }
    m_lblProgreso->move(px(10), m_lblProgreso->y());
    m_lblProgreso->setVisible(false);
    procesarEventos();
}

void frmProgreso::closeEvent(QCloseEvent *event)
{
    // No close box: only Descargar closes the window.
    if (!m_booDescargando) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmProgreso::reject()
{
    // Escape does not close it either.
}
