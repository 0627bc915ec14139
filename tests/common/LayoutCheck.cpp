#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr int kAnchoPantalla = 1280;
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
        if (necesario > control->width())
            defectos << QStringLiteral("%1: caption needs %2 px, has %3").arg(nombreDe(control)).arg(necesario).arg(control->width());
        if (const auto *caja = qobject_cast<const QLineEdit *>(control)) {
            const int texto = anchoTexto(caja);
            if (texto > caja->width())
                defectos << QStringLiteral("%1: text needs %2 px, has %3").arg(nombreDe(control)).arg(texto).arg(caja->width());
        }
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
    // The window must fit a 1280-pixel screen.
    if (p_ventana->minimumSizeHint().width() > kAnchoPantalla)
        defectos << QStringLiteral("the window needs %1 px of width").arg(p_ventana->minimumSizeHint().width());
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

}  // namespace testsupport
