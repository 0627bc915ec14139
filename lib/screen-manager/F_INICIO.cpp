#include "F_INICIO.h"

#include "ControlProperties.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "ui_F_INICIO.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

const QString F_INICIO::kCaption = QStringLiteral("Tremorako Lurralde Batzarra");

namespace {

// The callers separate the title lines with carriage return and line feed; a label breaks
// lines at the line feed alone.
QString lineas(const QString &p_strTexto)
{
    QString texto = p_strTexto;
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The design font may be wider where it is replaced by another family: a one-line text is
// made smaller until it fits its label rather than being cut.
void ajustarAlAncho(QLabel *p_label)
{
    QFont fuente = p_label->font();
    while (fuente.pointSizeF() > 6
           && QFontMetrics(fuente).horizontalAdvance(p_label->text()) > p_label->contentsRect().width())
        fuente.setPointSizeF(fuente.pointSizeF() - 0.5);
    p_label->setFont(fuente);
}

}  // namespace

F_INICIO::F_INICIO(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::F_INICIO>()),
      m_strCaption(kCaption)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setWindowIcon(QApplication::windowIcon());
    QFont titulo = m_ui->lblAplicacion->font();
    titulo.setPointSizeF(14.25);
    m_ui->lblAplicacion->setFont(titulo);
    m_ui->lblEjercicio->setFont(titulo);
}

F_INICIO::~F_INICIO() = default;

void F_INICIO::setStrAplicacion(const QString &p_strAplicacion)
{
    m_strAplicacion = p_strAplicacion;
    if (m_cargada)
        m_ui->lblAplicacion->setText(lineas(m_strAplicacion));
}

void F_INICIO::setStrEjercicio(const QString &p_strEjercicio)
{
    m_strEjercicio = p_strEjercicio;
    if (m_cargada)
        m_ui->lblEjercicio->setText(m_strEjercicio);
}

void F_INICIO::setStrMensaje(const QString &p_strMensaje)
{
    m_ui->lblMensaje->setText(p_strMensaje + QStringLiteral(" ..."));
    // The caller's step holds the window thread: repaint now or the text is never seen.
    QCoreApplication::processEvents();
}

void F_INICIO::Descargar() { close(); }

void F_INICIO::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
    }
}

void F_INICIO::Form_Load()
{
    const int left = (gpan::screenWidthTwips(this) - width() * gpan::kTwipsPerPixel) / 2;
    const int top = (gpan::screenHeightTwips(this) - height() * gpan::kTwipsPerPixel) / 2;
    move(left / gpan::kTwipsPerPixel, top / gpan::kTwipsPerPixel);
    m_ui->lblCaption->setText(m_strCaption);
    ajustarAlAncho(m_ui->lblCaption);
    m_ui->lblAplicacion->setText(lineas(m_strAplicacion));
    m_ui->lblEjercicio->setText(m_strEjercicio);
    setStrMensaje(helpers::localized(QStringLiteral("Iniciando Aplicación"), QStringLiteral("Aplikazioa abiarazten")));
}

void F_INICIO::paintEvent(QPaintEvent *)
{
    // The background picture: a soft band behind the texts over the window colour, and the
    // thin border of a window without title bar.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QLinearGradient banda(0, 0, 0, height());
    banda.setColorAt(0.0, QColor(176, 200, 230));
    banda.setColorAt(0.5, QColor(222, 233, 245));
    banda.setColorAt(1.0, palette().window().color());
    painter.fillRect(QRect(4, 4, width() - 8, height() - 30), banda);
    painter.setPen(QColor(0, 84, 147));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
