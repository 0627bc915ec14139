#pragma once
// Texts that do not fit their place: a list cell cut short ("EXPORTACIO…") or a text box that
// shows only part of its text (a long path) shows its whole text as a tooltip. One watcher for
// the whole program, installed once; a control's own tooltip always wins.

namespace helpers {

// Installs the watcher on the running application (again: nothing more happens).
void MostrarTextosCompletos();

}  // namespace helpers
