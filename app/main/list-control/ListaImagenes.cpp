/*
 * Turns a picture name into an icon by finding its SVG text in a table in the program and painting
 * it on a transparent pixmap. An unknown name travels through as an empty byte array and ends as a
 * null icon, so a caller has no error to handle. The font is built apart from the pictures and
 * shares nothing with them.
 */
#include "ListaImagenes.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace listaimagenes {

namespace {

QByteArray svgOf(const QString &name)
{
    // Built at the first call and kept for the rest of the run. Each drawing uses a 16 by 16
    // viewBox, so its coordinates are in that grid and not in pixels; a new picture should keep to
    // it to match the others in scale.
    static const QHash<QString, QByteArray> pictures = {
        {QStringLiteral("MARCA_ERR"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='8' cy='8' r='7' fill='#c62828'/>"
         "<rect x='7' y='3' width='2' height='7' fill='white'/><rect x='7' y='11.5' width='2' height='2' fill='white'/></svg>"},
        {QStringLiteral("MARCA_NIF"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><rect x='1' y='3' width='14' height='10' rx='2' fill='#1565c0'/>"
         "<circle cx='5' cy='8' r='2' fill='white'/><rect x='8' y='6' width='5' height='1.5' fill='white'/>"
         "<rect x='8' y='9' width='5' height='1.5' fill='white'/></svg>"},
        {QStringLiteral("BUSCAR"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><circle cx='6.5' cy='6.5' r='4.5' fill='none' stroke='#303030' stroke-width='2'/>"
         "<line x1='10' y1='10' x2='15' y2='15' stroke='#303030' stroke-width='2.5'/></svg>"},
        {QStringLiteral("ORDENAR"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M4 1 L7 5 H5 V15 H3 V5 H1 Z' fill='#303030'/>"
         "<path d='M12 15 L15 11 H13 V1 H11 V11 H9 Z' fill='#303030'/></svg>"},
        {QStringLiteral("IMPRIMIR"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><rect x='4' y='1' width='8' height='5' fill='white' stroke='#303030'/>"
         "<rect x='1' y='6' width='14' height='6' rx='1' fill='#606060'/><rect x='4' y='10' width='8' height='5' fill='white' stroke='#303030'/></svg>"},
        {QStringLiteral("PRIMERO"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><rect x='2' y='3' width='2' height='10' fill='#303030'/>"
         "<path d='M13 3 L5 8 L13 13 Z' fill='#303030'/></svg>"},
        {QStringLiteral("ANTERIOR"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M12 3 L4 8 L12 13 Z' fill='#303030'/></svg>"},
        {QStringLiteral("SIGUIENTE"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M4 3 L12 8 L4 13 Z' fill='#303030'/></svg>"},
        {QStringLiteral("ULTIMO"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M3 3 L11 8 L3 13 Z' fill='#303030'/>"
         "<rect x='12' y='3' width='2' height='10' fill='#303030'/></svg>"},
        {QStringLiteral("ASC"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M8 2 L14 12 H2 Z' fill='#2e7d32'/></svg>"},
        {QStringLiteral("DESC"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M8 14 L14 4 H2 Z' fill='#c62828'/></svg>"},
        {QStringLiteral("TODOS_DER"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M1 3 L7 8 L1 13 Z M8 3 L14 8 L8 13 Z' fill='#303030'/></svg>"},
        {QStringLiteral("SEL_DER"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M5 3 L11 8 L5 13 Z' fill='#303030'/></svg>"},
        {QStringLiteral("SEL_IZQ"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M11 3 L5 8 L11 13 Z' fill='#303030'/></svg>"},
        {QStringLiteral("TODOS_IZQ"),
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><path d='M15 3 L9 8 L15 13 Z M8 3 L2 8 L8 13 Z' fill='#303030'/></svg>"},
    };
    // The lookup is case sensitive, so "asc" finds nothing although "ASC" exists; a missing name
    // gives an empty array, which icono tests for.
    return pictures.value(name);
}

}  // namespace

// Draws the picture anew at each call, without a cache. It paints on a QPixmap, so it needs the
// running GUI application.
QIcon icono(const QString &name, int size)
{
    const QByteArray svg = svgOf(name);
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    QPixmap pixmap(size, size);
    // A new pixmap starts with undefined pixels; without this fill they would show wherever the
    // drawing leaves the background free.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Scales the viewBox to the whole pixmap: at size 32 one drawing unit covers two pixels.
    renderer.render(&painter);
    // Painting has to end before the icon takes the pixmap.
    painter.end();
    return QIcon(pixmap);
}

QFont fuente()
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Lets Qt choose another sans serif where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    // The fractional setter is needed, as setPointSize takes only whole points.
    font.setPointSizeF(8.25);
    return font;
}

}  // namespace listaimagenes
