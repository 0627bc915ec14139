#pragma once
// The access-key check of a window: every button, check box, option, checkable frame and label
// with a buddy that the user can reach shows an access letter (a caption without any letter, such
// as "...", needs none), and no letter serves two of them or one of them and a title of the menu
// bar that shares their window (the main window's, for a child window of its work area). Empty
// when the window passes. The window must be shown.
#include <QString>
#include <QStringList>

class QMenuBar;
class QWidget;

namespace testsupport {
QStringList defectosTeclas(QWidget *p_ventana, const QMenuBar *p_barra = nullptr);
// The menus of the bar: no two items of one menu share a letter (an item may have none; the
// bar's own titles are checked with the windows that share it).
QStringList defectosTeclasMenus(const QMenuBar *p_barra);
}  // namespace testsupport
