/*
 * Renders the built-in SVG drawing into square pixmaps; if the drawing cannot be opened, they stay
 * transparent.
 */
#include "Emblema.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace helpers {

QByteArray svgEmblema()
{
    QFile dibujo(QStringLiteral(":/qorva/emblema.svg"));
    return dibujo.open(QIODevice::ReadOnly) ? dibujo.readAll() : QByteArray();
}

QPixmap pixmapEmblema(int lado, qreal ratio)
{
    // At least one pixel, since a painter cannot work on an empty pixmap. A side of 24 at ratio
    // 1.5 gives 36 pixels.
    const int pixeles = qMax(1, qRound(lado * ratio));
    QPixmap imagen(pixeles, pixeles);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(svgEmblema()).render(&pintor, QRectF(0, 0, pixeles, pixeles));
    pintor.end();
    // Set after painting; earlier, the painter would scale its coordinates by the ratio.
    imagen.setDevicePixelRatio(ratio);
    return imagen;
}

QIcon iconoEmblema()
{
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128})
        icono.addPixmap(pixmapEmblema(lado));
    return icono;
}

}  // namespace helpers
