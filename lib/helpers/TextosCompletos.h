#pragma once
// Texts that do not fit their place: a list cell cut short ("EXPORTACIO…"), a text box that
// shows only part of its text (a long path) or a closed combo box too narrow for its choice
// shows its whole text as a tooltip; a window opens at least as wide as its title bar needs for
// its title, within its screen. One watcher for
// the whole program, installed once; a control's own tooltip always wins.

class QWidget;

namespace helpers {

// The width a title bar needs for the window's title, its icon and its buttons, at most the
// screen's; 0 for a window without a title bar or a title.
int AnchoTitulo(const QWidget *p_ventana);

// Installs the watcher on the running application (again: nothing more happens).
void MostrarTextosCompletos();

}  // namespace helpers
