#include "frmProgreso.h"
#include "Idioma.h"

#include "MessageBox.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace gpro {

namespace {

constexpr int px(int twips) { return twips / frmProgreso::kTwipsPorPixel; }

QLabel *etiqueta(QWidget *parent, const QString &nombre, int left, int top, int width, int height)
{
    auto *label = new QLabel(parent);
    label->setObjectName(nombre);
    label->setGeometry(px(left), px(top), px(width), px(height));
    return label;
}

void fondo(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

}  // namespace

frmProgreso::frmProgreso(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmProgreso"));
    setWindowTitle(QStringLiteral("Nombre de la aplicación"));
    setFixedSize(px(5700), px(2700));
    auto *frame1 = new QWidget(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(px(120), px(120), px(5460), px(1860));
    fondo(frame1, QColor(0xE0, 0xE0, 0xE0));
    m_lblProceso = etiqueta(frame1, QStringLiteral("lblProceso"), 120, 120, 5220, 300);
    m_fraEtiqueta = new QWidget(frame1);
    m_fraEtiqueta->setObjectName(QStringLiteral("fraEtiqueta"));
    m_fraEtiqueta->setGeometry(px(232), px(600), px(kAnchoBarra), px(330));
    fondo(m_fraEtiqueta, QColor(0xE0, 0xE0, 0xE0));
    m_lblProgreso = etiqueta(m_fraEtiqueta, QStringLiteral("lblProgreso"), 0, 0, 0, 330);
    fondo(m_lblProgreso, QColor(0, 0, 0xFF));
    m_lblPorcentaje = etiqueta(m_fraEtiqueta, QStringLiteral("lblPorcentajeProgreso"), 0, 30, 600, 270);
    m_lblPorcentaje->setAlignment(Qt::AlignCenter);
    m_lblProcesoGeneral = etiqueta(frame1, QStringLiteral("lblProcesoGeneral"), 120, 1080, 5220, 600);
    m_lblProcesoGeneral->setWordWrap(true);
    m_lblProcesoGeneral->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_cmdCancelar->setGeometry(px(2100), px(2100), px(1500), px(420));
    // The hourglass is the window's pointer while a run shows it; over the button the default.
    m_cmdCancelar->setCursor(Qt::ArrowCursor);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &frmProgreso::cmdCancelar_Click);
    m_lblProgreso->hide();
    m_lblPorcentaje->hide();
}

void frmProgreso::Cargar()
{
    if (m_booCargada)
        return;
    m_booCargada = true;
    m_cmdCancelar->setText(Idioma::leerPorCastellano(strIdioma).texto(QStringLiteral("&Cancelar"), QStringLiteral("&Ezeztatu")));
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    setWindowTitle(QString());
    m_lblProceso->clear();
    m_lblProgreso->resize(0, m_lblProgreso->height());
    update();
}

void frmProgreso::Descargar()
{
    m_booDescargando = true;
    close();
}

bool frmProgreso::booConfirmarCancelacion()
{
    return platform::messageBox().show(windowTitle(), strMensajeCancelacion, platform::MsgIcon::Question,
                                       platform::MsgButtons::YesNo)
           == platform::MsgAnswer::Yes;
}

void frmProgreso::cmdCancelar_Click()
{
    if (booConfirmarCancelacion())
        booCancelado = true;
}

void frmProgreso::closeEvent(QCloseEvent *event)
{
    if (m_booDescargando) {
        event->accept();
        return;
    }
    if (booConfirmarCancelacion()) {
        booCancelado = true;
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace gpro
