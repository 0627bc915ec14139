#include "TextosCompletos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

namespace helpers {

namespace {

// The margin a cell's text keeps at each side in the styles we use.
int margenCelda(const QWidget *p_vista)
{
    return p_vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, p_vista) + 1;
}

// The whole text of the cell under `p_punto` when it does not fit the cell; empty otherwise.
QString textoCortadoCelda(QAbstractItemView *p_vista, const QPoint &p_punto)
{
    const QModelIndex indice = p_vista->indexAt(p_punto);
    if (!indice.isValid() || !indice.data(Qt::ToolTipRole).toString().isEmpty())
        return {};
    const QString texto = indice.data(Qt::DisplayRole).toString();
    if (texto.isEmpty())
        return {};
    // A cell that runs past the list's edge (a list's items are as wide as their text) is cut there.
    const QRect celda = p_vista->visualRect(indice);
    const int visible = celda.intersected(p_vista->viewport()->rect()).width();
    QStyleOptionViewItem opcion;
    opcion.initFrom(p_vista->viewport());
    opcion.rect = celda;
    const QSize ocupa = p_vista->itemDelegateForIndex(indice)->sizeHint(opcion, indice);
    // The delegate measures the text with its icon and margins; a cell narrower than that
    // shows it cut. Blanks at the end show nothing.
    const QFontMetrics metricas = p_vista->fontMetrics();
    QString mostrado = texto;
    while (mostrado.endsWith(u' '))
        mostrado.chop(1);
    const int blancos = metricas.horizontalAdvance(texto) - metricas.horizontalAdvance(mostrado);
    const int necesario = std::max(ocupa.width(), metricas.horizontalAdvance(texto) + 2 * margenCelda(p_vista)) - blancos;
    return necesario > visible ? mostrado : QString();
}

QString textoCortadoCaja(const QLineEdit *p_caja)
{
    if (!p_caja->toolTip().isEmpty() || p_caja->echoMode() != QLineEdit::Normal || p_caja->text().isEmpty())
        return {};
    const QMargins margenes = p_caja->textMargins();
    const int ancho = p_caja->width() - margenes.left() - margenes.right() - 8;
    return p_caja->fontMetrics().horizontalAdvance(p_caja->text()) > ancho ? p_caja->text() : QString();
}

// The choice of a closed combo box when its box is too narrow for it (names and folders of any length).
QString textoCortadoCombo(const QComboBox *p_combo)
{
    const QString texto = p_combo->currentText();
    if (!p_combo->toolTip().isEmpty() || p_combo->isEditable() || texto.isEmpty())
        return {};
    QStyleOptionComboBox opcion;
    opcion.initFrom(p_combo);
    const QRect campo = p_combo->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, p_combo);
    // The label is drawn one pixel in from each side of the field.
    return p_combo->fontMetrics().horizontalAdvance(texto) > campo.width() - 2 ? texto : QString();
}

// What a title bar holds besides the title, in its bold face: the window's icon and three buttons.
constexpr int kBarraTitulo = 4 * 24 + 16;

}  // namespace

int AnchoTitulo(const QWidget *p_ventana)
{
    const QString titulo = p_ventana->windowTitle().trimmed();
    const Qt::WindowType tipo = p_ventana->windowType();
    if (titulo.isEmpty() || (tipo != Qt::Window && tipo != Qt::Dialog)
        || (p_ventana->windowFlags() & Qt::FramelessWindowHint))
        return 0;
    QFont negrita = p_ventana->font();
    negrita.setBold(true);
    const int necesario = QFontMetrics(negrita).horizontalAdvance(titulo) + kBarraTitulo;
    const QScreen *pantalla = p_ventana->screen();
    return pantalla ? std::min(necesario, pantalla->availableGeometry().width()) : necesario;
}

namespace {

// A window of its own whose title bar would cut its title is made wide enough for it, within its
// screen: the desktop cuts a long title in the middle ("PERIODO… ARACIÓN").
void AnchoParaTitulo(QWidget *p_ventana)
{
    int necesario = AnchoTitulo(p_ventana);
    // Widened, never given a minimum: the window's layout keeps its own.
    necesario = std::min(necesario, p_ventana->maximumWidth());
    if (p_ventana->width() < necesario)
        p_ventana->resize(necesario, p_ventana->height());
}

class Vigilante : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *p_objeto, QEvent *p_evento) override
    {
        // Windows take their titles from the read database as they load, often while being shown;
        // a hidden window is measured when it shows, once the toolkit has given it its size.
        if ((p_evento->type() == QEvent::Show || p_evento->type() == QEvent::WindowTitleChange) && p_objeto->isWidgetType()
            && static_cast<QWidget *>(p_objeto)->isWindow() && static_cast<QWidget *>(p_objeto)->isVisible())
            AnchoParaTitulo(static_cast<QWidget *>(p_objeto));
        if (p_evento->type() != QEvent::ToolTip || !p_objeto->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(p_objeto);
        const auto *ayuda = static_cast<QHelpEvent *>(p_evento);
        QString texto;
        if (auto *vista = qobject_cast<QAbstractItemView *>(widget->parentWidget()); vista && vista->viewport() == widget)
            texto = textoCortadoCelda(vista, ayuda->pos());
        else if (const auto *caja = qobject_cast<const QLineEdit *>(widget))
            texto = textoCortadoCaja(caja);
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            texto = textoCortadoCombo(combo);
        if (texto.isEmpty())
            return false;
        QToolTip::showText(ayuda->globalPos(), texto, widget);
        return true;
    }
};

}  // namespace

void MostrarTextosCompletos()
{
    static QPointer<Vigilante> instalado;
    if (instalado || !qApp)
        return;
    instalado = new Vigilante(qApp);
    qApp->installEventFilter(instalado);
}

}  // namespace helpers
