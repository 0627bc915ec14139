#pragma once
// The program's emblem: one drawing of our own (emblema.svg, built into the library), shown at
// every size the programs need it (the introduction screen, the list windows' titles, the
// printed forms). Square; transparent outside the ring.

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

namespace helpers {

// The drawing as SVG text.
QByteArray svgEmblema();
// The drawing rendered into a square of `lado` pixels at the device pixel ratio `ratio`
// (the pixmap holds lado*ratio pixels and reports `lado` as its size to the layout).
QPixmap pixmapEmblema(int lado, qreal ratio = 1.0);
// The drawing as the programs' window icon, at the sizes title bars and task bars ask for.
QIcon iconoEmblema();

}  // namespace helpers
