#include "F_ATTCON.h"
#include "ControlProperties.h"

#include "HelperSupport.h"
#include "Pantallas.h"
#include "Atrapar.h"
#include "Process.h"
#include "RunError.h"

#include <QEvent>
#include <algorithm>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace {

const QColor kAzulOscuro(0, 0, 128);
const QColor kVerdeOscuro(0, 100, 0);
constexpr int kEnlaces[] = {3, 7, 10, 12};

bool esEnlace(int indice)
{
    return std::find(std::begin(kEnlaces), std::end(kEnlaces), indice) != std::end(kEnlaces);
}

QLabel *nueva(QWidget *padre, const QString &nombre, bool valor, const QColor &color = QColor(), bool negrita = false)
{
    auto *label = new QLabel(padre);
    label->setObjectName(nombre);
    label->setWordWrap(true);
    QFont letra = label->font();
    letra.setBold(negrita);
    if (valor) {
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        QPalette paleta = label->palette();
        paleta.setColor(QPalette::Window, Qt::white);
        label->setPalette(paleta);
    }
    if (color.isValid()) {
        QPalette paleta = label->palette();
        paleta.setColor(QPalette::WindowText, color);
        label->setPalette(paleta);
    }
    label->setFont(letra);
    return label;
}

QFrame *linea(QWidget *padre, int indice)
{
    auto *separador = new QFrame(padre);
    separador->setObjectName(QStringLiteral("Line1(%1)").arg(indice));
    separador->setFrameShape(QFrame::HLine);
    return separador;
}

}  // namespace

F_ATTCON::F_ATTCON(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_ATTCON"));
    setModal(true);
    setMinimumWidth(640);
    auto *rejilla = new QGridLayout(this);
    int fila = 0;
    auto caption = [&](int indice, const QColor &color = QColor(), bool negrita = false) {
        return nueva(this, QStringLiteral("Lbl(%1)").arg(indice), false, color, negrita);
    };
    auto valor = [&](int indice, const QColor &color = QColor()) {
        QLabel *label = nueva(this, QStringLiteral("LblDat(%1)").arg(indice), true, color);
        if (esEnlace(indice)) {
            QFont letra = label->font();
            letra.setBold(true);
            letra.setUnderline(true);
            label->setFont(letra);
            // The hand shows over the link while the mouse is on it.
            label->setCursor(Qt::PointingHandCursor);
            label->installEventFilter(this);
        }
        return label;
    };
    auto par = [&](int titulo, int dato, const QColor &color) {
        rejilla->addWidget(caption(titulo), fila, 0);
        rejilla->addWidget(valor(dato, color), fila, 1);
        ++fila;
    };
    // The heading takes the whole width and centres its own text: a wrapped label placed with an
    // alignment keeps the height of its narrower hint and its lines are cut.
    QLabel *encabezado = caption(0, QColor(), true);
    encabezado->setAlignment(Qt::AlignCenter);
    rejilla->addWidget(encabezado, fila++, 0, 1, 2);
    rejilla->addWidget(linea(this, 0), fila++, 0, 1, 2);
    rejilla->addWidget(caption(4, kAzulOscuro, true), fila++, 0, 1, 2);
    par(5, 0, kAzulOscuro);
    par(12, 8, kAzulOscuro);
    par(2, 2, kAzulOscuro);
    par(3, 3, kAzulOscuro);
    rejilla->addWidget(linea(this, 1), fila++, 0, 1, 2);
    rejilla->addWidget(caption(7, kVerdeOscuro, true), fila++, 0, 1, 2);
    par(9, 4, kVerdeOscuro);
    par(13, 9, kVerdeOscuro);
    par(11, 6, kVerdeOscuro);
    par(10, 7, kVerdeOscuro);
    rejilla->addWidget(linea(this, 2), fila++, 0, 1, 2);
    par(14, 10, QColor());
    rejilla->addWidget(valor(12), fila++, 1);
    rejilla->addWidget(linea(this, 3), fila++, 0, 1, 2);
    rejilla->addWidget(caption(1), fila++, 0, 1, 2);
    rejilla->addWidget(valor(11), fila++, 0, 1, 2);
    rejilla->setColumnStretch(1, 1);
}

void F_ATTCON::showEvent(QShowEvent *event)
{
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ATTCON::Form_Load()
{
    adjustSize();
    helpers::atrapar(QStringLiteral("Form load"),
                [&] { shell::InicializarPantalla(m_strPantalla, this, strIdioma, true); });
    adjustSize();
}

bool F_ATTCON::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QString nombre = watched->objectName();
        const int abre = nombre.indexOf(u'(');
        if (abre > 0 && nombre.endsWith(u')'))
            LblDat_Click(nombre.mid(abre + 1, nombre.size() - abre - 2).toInt());
    }
    return QDialog::eventFilter(watched, event);
}

QString F_ATTCON::strDireccionEnlace(int p_intIndice) const
{
    const auto *label = findChild<QLabel *>(QStringLiteral("LblDat(%1)").arg(p_intIndice));
    if (!label)
        throw RunError(gpan::kErrControlNotFound, QStringLiteral("No se encuentra el control LblDat(%1).").arg(p_intIndice));
    QString texto = label->text();
    if (p_intIndice == 3 || p_intIndice == 7) {
        const int arroba = texto.indexOf(u'@');
        if (arroba >= 0) {
            const int blanco = texto.indexOf(u' ', arroba);
            if (blanco >= 0)
                texto.truncate(blanco);
        }
        if (helpers::trimBlanks(texto).isEmpty())
            return {};
        return QStringLiteral("mailto:") + texto;
    }
    if (p_intIndice == 10 || p_intIndice == 12) {
        const QString limpio = helpers::trimBlanks(texto);
        if (limpio.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
            limpio.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            return limpio;
        return QStringLiteral("http://") + texto;
    }
    return {};
}

void F_ATTCON::LblDat_Click(int p_intIndice)
{
    QString direccion;
    if (!helpers::atrapar(QStringLiteral("Etiqueta_Click"), [&] { direccion = strDireccionEnlace(p_intIndice); }) ||
        direccion.isEmpty())
        return;
    helpers::atrapar(QStringLiteral("Etiqueta_Click"), [&] {
        // A label's text is data: only web and mail addresses leave the program.
        const QString esquema = QUrl(direccion).scheme().toLower();
        if (esquema != QLatin1String("http") && esquema != QLatin1String("https") && esquema != QLatin1String("mailto"))
            throw RunError(kErrInvalidProcedureCall, helpers::localized(QStringLiteral("La dirección '%1' no es una dirección web ni de correo."),
                                                 QStringLiteral("'%1' helbidea ez da web helbide bat, ezta posta helbide bat ere."))
                                  .arg(direccion));
        platform::openWithDesktop(direccion);
    });
}
