/*
 * Styles a title label through its palette and font, and draws the embedded SVG into a picture
 * label. Either pointer may be null; that half is then skipped.
 */
#include "TituloEntrada.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace entrada {

namespace {

// A sheet with a pen: the entry of a form's data.
const char kImagen[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<rect x="5" y="3" width="18" height="24" rx="1" fill="#ffffff" stroke="#1f3a7a" stroke-width="1.5"/>
<path d="M9 9h10M9 13h10M9 17h7" stroke="#1f3a7a" stroke-width="1.5"/>
<path d="M17 26l9-12 3 2-9 12-4 1z" fill="#e8b400" stroke="#1f3a7a" stroke-width="1"/>
</svg>)";

}  // namespace

void PonerImagenTitulo(QLabel *p_imagen, QLabel *p_titulo)
{
    if (p_titulo) {
        // Without this the label would not paint the Window colour set below.
        p_titulo->setAutoFillBackground(true);
        QPalette paleta = p_titulo->palette();
        paleta.setColor(QPalette::Window, QColor(0, 0, 128));
        paleta.setColor(QPalette::WindowText, Qt::white);
        p_titulo->setPalette(paleta);
        QFont letra = p_titulo->font();
        // The size is relative to the current font: 10 points become 14, and a second call would
        // make them 19.6.
        letra.setPointSizeF(letra.pointSizeF() * 1.4);
        letra.setBold(true);
        p_titulo->setFont(letra);
        p_titulo->setMargin(4);
    }
    if (p_imagen) {
        QPixmap imagen(32, 32);
        // A new pixmap has undefined content, so it is cleared before drawing.
        imagen.fill(Qt::transparent);
        QPainter pintor(&imagen);
        QSvgRenderer(QByteArray(kImagen)).render(&pintor);
        // Painting must end before the pixmap is handed to the label.
        pintor.end();
        p_imagen->setPixmap(imagen);
        p_imagen->setFixedSize(32, 32);
    }
}

}  // namespace entrada
