#include "LayoutCheck.h"
#include "PalabrasPdf.h"

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

namespace {

// The smallest screen the program serves, less a task bar.
constexpr int kAnchoPantalla = 1024;
constexpr int kAltoPantalla = 768 - 48;
// The cells of a list that are looked at: the first screenful is what the user meets.
constexpr int kCeldasMiradas = 600;
// A window without a title bar draws its own edge: its texts keep this far off it.
constexpr int kMargenSinMarco = 4;

QString nombreDe(const QWidget *p_control) { return p_control->objectName(); }

// The width the control's caption needs, or -1 for a control without one.
int anchoTitulo(const QWidget *p_control)
{
    if (const auto *etiqueta = qobject_cast<const QLabel *>(p_control)) {
        if (etiqueta->wordWrap() || etiqueta->text().isEmpty() || !etiqueta->pixmap().isNull())
            return -1;
        return etiqueta->sizeHint().width();
    }
    if (const auto *boton = qobject_cast<const QAbstractButton *>(p_control)) {
        if (boton->text().isEmpty())
            return -1;
        // A push button's size hint holds the style's minimum width (a "..." button is narrower
        // by design): its caption needs its text, its icon and the frame.
        if (qobject_cast<const QPushButton *>(boton)) {
            QString texto = boton->text();
            texto.remove(u'&');
            const int icono = boton->icon().isNull() ? 0 : boton->iconSize().width() + 4;
            return boton->fontMetrics().horizontalAdvance(texto) + icono + 8;
        }
        return boton->sizeHint().width();
    }
    if (const auto *marco = qobject_cast<const QGroupBox *>(p_control)) {
        if (marco->title().isEmpty())
            return -1;
        QString titulo = marco->title();
        titulo.remove(u'&');
        return marco->fontMetrics().horizontalAdvance(titulo) + 16;
    }
    return -1;
}

// The width a line edit needs to show its whole text, or -1 for an empty one.
int anchoTexto(const QLineEdit *p_caja)
{
    if (p_caja->text().isEmpty())
        return -1;
    QStyleOptionFrame opcion;
    opcion.initFrom(p_caja);
    opcion.rect = p_caja->rect();
    opcion.lineWidth = p_caja->hasFrame() ? p_caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, p_caja) : 0;
    const QRect contenido = p_caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, p_caja);
    // What the frame, the text margins, the line edit's own 2-pixel margins and the cursor take.
    const int marco = p_caja->width() - contenido.width() + p_caja->textMargins().left() + p_caja->textMargins().right() + 4 + 1;
    return p_caja->fontMetrics().horizontalAdvance(p_caja->text()) + marco;
}

// The tooltip a request at `p_punto` of `p_widget` shows; empty when it shows none.
QString ayudaEn(QWidget *p_widget, const QPoint &p_punto)
{
    const QString marca = QStringLiteral("\u2063");
    QToolTip::showText(p_widget->mapToGlobal(p_punto), marca, p_widget);
    QHelpEvent evento(QEvent::ToolTip, p_punto, p_widget->mapToGlobal(p_punto));
    QApplication::sendEvent(p_widget, &evento);
    const QString texto = QToolTip::text();
    QToolTip::hideText();
    return texto == marca ? QString() : texto;
}

// The cells of a list or tree that show their text cut and do not show it whole as a tooltip.
QStringList celdasCortadas(QAbstractItemView *p_vista)
{
    QStringList defectos;
    const QAbstractItemModel *modelo = p_vista->model();
    if (!modelo)
        return defectos;
    QModelIndexList indices;
    const std::function<void(const QModelIndex &)> recorrer = [&](const QModelIndex &p_padre) {
        for (int fila = 0; fila < modelo->rowCount(p_padre) && indices.size() < kCeldasMiradas; ++fila) {
            for (int columna = 0; columna < modelo->columnCount(p_padre); ++columna)
                indices << modelo->index(fila, columna, p_padre);
            const QModelIndex primera = modelo->index(fila, 0, p_padre);
            if (modelo->hasChildren(primera))
                recorrer(primera);
        }
    };
    recorrer(QModelIndex());
    const QRect visible = p_vista->viewport()->rect();
    for (const QModelIndex &indice : indices) {
        const QRect celda = p_vista->visualRect(indice);
        const QString texto = indice.data(Qt::DisplayRole).toString();
        if (texto.isEmpty() || celda.width() <= 0 || !visible.intersects(celda))
            continue;
        QStyleOptionViewItem opcion;
        opcion.initFrom(p_vista->viewport());
        opcion.rect = celda;
        opcion.font = p_vista->font();
        // Blanks at the end show nothing.
        QString mostrado = texto;
        while (mostrado.endsWith(u' '))
            mostrado.chop(1);
        const QFontMetrics metricas = p_vista->fontMetrics();
        const int necesario = p_vista->itemDelegateForIndex(indice)->sizeHint(opcion, indice).width() -
                              (metricas.horizontalAdvance(texto) - metricas.horizontalAdvance(mostrado));
        // A list that scrolls sideways brings a cell past its edge into view; one that does not
        // cuts it there.
        const bool desplaza = p_vista->horizontalScrollBar()->maximum() > 0;
        if (necesario <= (desplaza ? celda : celda.intersected(visible)).width())
            continue;
        const QPoint punto = celda.intersected(visible).center();
        if (ayudaEn(p_vista->viewport(), punto) != mostrado)
            defectos << QStringLiteral("%1: cell '%2' is cut and shows no whole text").arg(nombreDe(p_vista), texto);
    }
    return defectos;
}

// The headings of a list that are narrower than their text: the style draws them cut.
QStringList cabecerasCortadas(const QAbstractItemView *p_vista)
{
    QStringList defectos;
    QList<const QHeaderView *> cabeceras;
    if (const auto *arbol = qobject_cast<const QTreeView *>(p_vista))
        cabeceras << arbol->header();
    if (const auto *tabla = qobject_cast<const QTableView *>(p_vista))
        cabeceras << tabla->horizontalHeader();
    for (const QHeaderView *cabecera : cabeceras) {
        const QAbstractItemModel *modelo = cabecera->model();
        if (!modelo || !cabecera->isVisible())
            continue;
        // A list whose columns together would fit the smallest screen is meant to show them all:
        // the columns past its edge are cut there. A wider one scrolls sideways by design.
        if (cabecera->length() <= kAnchoPantalla && cabecera->length() > cabecera->width())
            defectos << QStringLiteral("%1: its columns need %2 px, it has %3")
                            .arg(nombreDe(p_vista))
                            .arg(cabecera->length())
                            .arg(cabecera->width());
        const int margen = cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
        for (int seccion = 0; seccion < cabecera->count(); ++seccion) {
            const int ancho = cabecera->sectionSize(seccion);
            const QString texto = modelo->headerData(seccion, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
            if (cabecera->isSectionHidden(seccion) || ancho <= 0 || texto.isEmpty())
                continue;
            // The label keeps a margin each side; the sort mark takes half the heading's height
            // and its own margins.
            int necesario = cabecera->fontMetrics().horizontalAdvance(texto) + 2 * margen;
            if (cabecera->isSortIndicatorShown() && cabecera->sortIndicatorSection() == seccion)
                necesario += cabecera->height() / 2 + 2 * margen;
            if (necesario > ancho)
                defectos << QStringLiteral("%1: heading '%2' needs %3 px, has %4")
                                .arg(nombreDe(p_vista), texto)
                                .arg(necesario)
                                .arg(ancho);
        }
    }
    return defectos;
}

// The choices of a closed combo box that its box shows cut once chosen, without showing them
// whole as a tooltip.
QStringList opcionesCortadas(QComboBox *p_combo)
{
    QStringList defectos;
    if (p_combo->isEditable())
        return defectos;
    QStyleOptionComboBox opcion;
    opcion.initFrom(p_combo);
    opcion.editable = false;
    const QRect campo =
        p_combo->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, p_combo);
    // The label is drawn one pixel in from each side of the field.
    const int disponible = campo.width() - 2;
    for (int i = 0; i < p_combo->count(); ++i) {
        const QString texto = p_combo->itemText(i).trimmed();
        int necesario = p_combo->fontMetrics().horizontalAdvance(texto);
        if (!p_combo->itemIcon(i).isNull())
            necesario += p_combo->iconSize().width() + 4;
        if (texto.isEmpty() || necesario <= disponible)
            continue;
        // Each choice is put in the box for a moment without telling its owner.
        const QSignalBlocker quieto(p_combo);
        const int elegida = p_combo->currentIndex();
        p_combo->setCurrentIndex(i);
        const QString ayuda = ayudaEn(p_combo, p_combo->rect().center()).trimmed();
        p_combo->setCurrentIndex(elegida);
        if (ayuda != texto)
            defectos << QStringLiteral("%1: choice '%2' needs %3 px, has %4")
                            .arg(nombreDe(p_combo), texto)
                            .arg(necesario)
                            .arg(disponible);
    }
    return defectos;
}

// A title bar holds the window's icon and three buttons besides the title, in a bold face.
constexpr int kBarraTitulo = 4 * 24 + 16;

// The window's title when its title bar is too narrow for it; the window manager cuts it.
QStringList tituloCortado(QWidget *p_ventana)
{
    QWidget *marco = p_ventana->isWindow() ? p_ventana : qobject_cast<QMdiSubWindow *>(p_ventana->parentWidget());
    const QString titulo = p_ventana->windowTitle().trimmed();
    if (!marco || titulo.isEmpty() || (marco->windowFlags() & Qt::FramelessWindowHint))
        return {};
    QFont negrita = marco->font();
    negrita.setBold(true);
    const int necesario = QFontMetrics(negrita).horizontalAdvance(titulo) + kBarraTitulo;
    if (necesario <= marco->width())
        return {};
    return {QStringLiteral("title '%1' needs %2 px, has %3").arg(titulo).arg(necesario).arg(marco->width())};
}

bool esControl(const QWidget *p_control)
{
    return !p_control->isWindow() && p_control->isVisible() && !p_control->objectName().isEmpty()
           && !p_control->objectName().startsWith(QLatin1String("qt_"));
}

}  // namespace

namespace testsupport {

QStringList defectosDisposicion(QWidget *p_ventana, const QList<QPair<QString, int>> &p_lstRequeridos)
{
    QStringList defectos;
    // A wrapped label takes its height only in the layout pass after the one that gave its width.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const auto controles = p_ventana->findChildren<QWidget *>();
    for (QWidget *control : controles) {
        if (!esControl(control))
            continue;
        const int necesario = anchoTitulo(control);
        // A caption lower than its letters with the upper half of their descenders shows them cut.
        const int altoLetras = control->fontMetrics().ascent() + control->fontMetrics().descent() / 2;
        if (necesario > 0 && !qobject_cast<const QGroupBox *>(control) && control->height() < altoLetras)
            defectos << QStringLiteral("%1: caption needs %2 px of height, has %3")
                            .arg(nombreDe(control))
                            .arg(altoLetras)
                            .arg(control->height());
        if (necesario > control->width())
            defectos << QStringLiteral("%1: caption needs %2 px, has %3").arg(nombreDe(control)).arg(necesario).arg(control->width());
        if (auto *caja = qobject_cast<QLineEdit *>(control)) {
            // A box too small for its text is cut, unless it shows the whole text as a tooltip.
            const int texto = anchoTexto(caja);
            if (texto > caja->width() && ayudaEn(caja, caja->rect().center()) != caja->text())
                defectos << QStringLiteral("%1: text needs %2 px, has %3").arg(nombreDe(control)).arg(texto).arg(caja->width());
        }
        if (auto *varias = qobject_cast<QPlainTextEdit *>(control); varias && !varias->toPlainText().isEmpty()) {
            // A box of several lines cuts what it would scroll to without a scroll bar, unless it
            // shows its whole text as a tooltip.
            const auto cortado = [](const QScrollBar *p_barra, Qt::ScrollBarPolicy p_politica) {
                return p_barra->maximum() > 0 && p_politica == Qt::ScrollBarAlwaysOff;
            };
            const bool corta = cortado(varias->verticalScrollBar(), varias->verticalScrollBarPolicy())
                               || cortado(varias->horizontalScrollBar(), varias->horizontalScrollBarPolicy());
            if (corta && ayudaEn(varias->viewport(), varias->viewport()->rect().center()) != varias->toPlainText())
                defectos << QStringLiteral("%1: text does not show whole").arg(nombreDe(control));
        }
        if (auto *vista = qobject_cast<QAbstractItemView *>(control))
            defectos << celdasCortadas(vista) << cabecerasCortadas(vista);
        if (auto *combo = qobject_cast<QComboBox *>(control))
            defectos << opcionesCortadas(combo);
        if (const auto *etiqueta = qobject_cast<const QLabel *>(control); etiqueta && etiqueta->wordWrap()
                                                                          && !etiqueta->text().isEmpty()) {
            const int alto = etiqueta->heightForWidth(etiqueta->width());
            if (alto > etiqueta->height())
                defectos << QStringLiteral("%1: text needs %2 px of height, has %3").arg(nombreDe(control)).arg(alto).arg(etiqueta->height());
        }
    }
    if (p_ventana->windowFlags() & Qt::FramelessWindowHint) {
        const QRect dentro = p_ventana->rect().adjusted(kMargenSinMarco, kMargenSinMarco, -kMargenSinMarco, -kMargenSinMarco);
        for (QWidget *control : controles) {
            const auto *etiqueta = qobject_cast<const QLabel *>(control);
            if (!etiqueta || !esControl(control) || etiqueta->text().isEmpty())
                continue;
            if (!dentro.contains(QRect(etiqueta->mapTo(p_ventana, QPoint(0, 0)), etiqueta->size())))
                defectos << QStringLiteral("%1 touches the window's edge").arg(nombreDe(control));
            if (!etiqueta->wordWrap() && etiqueta->fontMetrics().height() > etiqueta->contentsRect().height())
                defectos << QStringLiteral("%1: line needs %2 px of height, has %3")
                                .arg(nombreDe(control))
                                .arg(etiqueta->fontMetrics().height())
                                .arg(etiqueta->contentsRect().height());
        }
    }
    defectos << tituloCortado(p_ventana);
    // The window must fit the smallest screen.
    const QSize minimo = p_ventana->minimumSizeHint().expandedTo(p_ventana->minimumSize());
    if (minimo.width() > kAnchoPantalla)
        defectos << QStringLiteral("the window needs %1 px of width").arg(minimo.width());
    if (minimo.height() > kAltoPantalla)
        defectos << QStringLiteral("the window needs %1 px of height").arg(minimo.height());
    // Siblings: children of one parent widget that are laid out beside each other.
    QList<QWidget *> padres{p_ventana};
    for (QWidget *control : controles)
        padres << control;
    for (QWidget *padre : padres) {
        QList<QWidget *> hijos;
        for (QObject *hijo : padre->children()) {
            auto *widget = qobject_cast<QWidget *>(hijo);
            if (widget && esControl(widget))
                hijos << widget;
        }
        for (int i = 0; i < hijos.size(); ++i) {
            for (int j = i + 1; j < hijos.size(); ++j) {
                if (hijos[i]->geometry().intersects(hijos[j]->geometry()))
                    defectos << QStringLiteral("%1 overlaps %2").arg(nombreDe(hijos[i]), nombreDe(hijos[j]));
            }
        }
    }
    for (const auto &[control, indice] : p_lstRequeridos) {
        const QString nombre = indice >= 0 ? QStringLiteral("%1(%2)").arg(control.trimmed()).arg(indice) : control.trimmed();
        bool hallado = false;
        for (const QObject *hijo : p_ventana->findChildren<QObject *>())
            hallado = hallado || hijo->objectName().compare(nombre, Qt::CaseInsensitive) == 0;
        if (!hallado)
            defectos << QStringLiteral("missing %1").arg(nombre);
    }
    return defectos;
}

QStringList defectosListado(const QString &p_strPdf, const QStringList &p_lstTextos)
{
    const QList<PaginaPdf> paginas = paginasPdf(p_strPdf);
    if (paginas.isEmpty())
        return {QStringLiteral("%1 cannot be read").arg(p_strPdf)};
    QStringList defectos;
    QStringList lineas;
    for (const PaginaPdf &pagina : paginas) {
        const QRectF hoja(QPointF(0, 0), pagina.tamano);
        QList<PalabraPdf> palabras = pagina.palabras;
        // Words of one line share their top; a line is read from left to right.
        std::stable_sort(palabras.begin(), palabras.end(), [](const PalabraPdf &a, const PalabraPdf &b) {
            return qRound(a.caja.top() * 2) != qRound(b.caja.top() * 2) ? a.caja.top() < b.caja.top() : a.caja.left() < b.caja.left();
        });
        double arriba = -1;
        for (int i = 0; i < palabras.size(); ++i) {
            const PalabraPdf &palabra = palabras[i];
            if (lineas.isEmpty() || std::abs(palabra.caja.top() - arriba) > 0.5)
                lineas << palabra.texto;
            else
                lineas.last() += u' ' + palabra.texto;
            arriba = palabra.caja.top();
            if (!hoja.contains(palabra.caja))
                defectos << QStringLiteral("'%1' runs past the sheet").arg(palabra.texto);
            for (int j = i + 1; j < palabras.size(); ++j) {
                const QRectF comun = palabra.caja.intersected(palabras[j].caja);
                if (comun.width() > 0.5 && comun.height() > 0.5)
                    defectos << QStringLiteral("'%1' overlaps '%2'").arg(palabra.texto, palabras[j].texto);
            }
        }
    }
    for (const QString &texto : p_lstTextos) {
        const QString buscado = texto.simplified();
        if (buscado.isEmpty())
            continue;
        const bool entero = std::any_of(lineas.cbegin(), lineas.cend(), [&](const QString &p_linea) {
            return (u' ' + p_linea + u' ').contains(u' ' + buscado + u' ');
        });
        if (!entero)
            defectos << QStringLiteral("'%1' is not printed whole").arg(buscado);
    }
    return defectos;
}

}  // namespace testsupport
