#pragma once
// The title of an entry window: white text on dark blue in a larger font, beside the window's
// small picture (drawn by us).

class QLabel;

namespace entrada {

void PonerImagenTitulo(QLabel *p_imagen, QLabel *p_titulo);

}  // namespace entrada
