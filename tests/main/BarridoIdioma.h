#pragma once
// The language sweep: the captions a window shows (its title, labels, buttons, options, frame
// titles, list headings, menus) that are the Castilian text of a row of the read database whose
// Basque text differs, that is, Castilian shown where a Basque text exists.

#include <QStringList>

class QWidget;

namespace barrido {

// The Castilian-only captions of `p_ventana` and its controls, each as "control: text".
QStringList textosSoloCastellano(QWidget *p_ventana);

}  // namespace barrido
