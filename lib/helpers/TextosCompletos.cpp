#include "TextosCompletos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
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

class Vigilante : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *p_objeto, QEvent *p_evento) override
    {
        if (p_evento->type() != QEvent::ToolTip || !p_objeto->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(p_objeto);
        const auto *ayuda = static_cast<QHelpEvent *>(p_evento);
        QString texto;
        if (auto *vista = qobject_cast<QAbstractItemView *>(widget->parentWidget()); vista && vista->viewport() == widget)
            texto = textoCortadoCelda(vista, ayuda->pos());
        else if (const auto *caja = qobject_cast<const QLineEdit *>(widget))
            texto = textoCortadoCaja(caja);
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
