#pragma once
// KVG_WIN: window routines of the general services library.

class QWidget;

namespace KVG_WIN {

// Makes every list view of `p_ventana` (its whole control tree) draw its border again: the frame
// goes to none and back to a fixed single border, and the list repaints. A list that had no border
// has one afterwards; a window without list views is left untouched. Never fails.
void RefrescarBordesControles(QWidget *p_ventana);

}  // namespace KVG_WIN
