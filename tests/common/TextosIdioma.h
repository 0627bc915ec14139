#pragma once
// The language sweep of a window: the captions it shows (title, labels, buttons, options, frame
// and tab titles, list headings, menus, tooltips) taken control by control from the window in
// Castilian and again from the same window in Basque; a caption that reads the same in both,
// with words in it, is a text left in one language. Data shown in captions (names, codes,
// numbers, paths, addresses) is told apart by its form: no run of four lower-case letters.
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

// The window's shown captions, keyed by control ("object name/kind/position").
QMap<QString, QString> textosVisibles(QWidget *p_ventana);

// The captions that the Castilian and the Basque window show alike, as "key: text". `p_lstIguales`
// lists texts that are rightly the same in both languages.
QStringList textosSinTraducir(const QMap<QString, QString> &p_Castellano, const QMap<QString, QString> &p_Euskera,
                              const QStringList &p_lstIguales = {});

}  // namespace testsupport
