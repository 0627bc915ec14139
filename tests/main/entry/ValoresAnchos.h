#pragma once
// The widest values the windows of one declaration can show, put on an open window, so that the
// layout check and the pictures see the worst case: 40-character names, 15-character tax
// numbers, counts of 999.999.999, amounts of -99.999.999.999,99 and the longest descriptions of
// the code lists in the window's language.

#include <QString>

class QWidget;

namespace valoresanchos {

inline const QString kNombre = QString(40, u'W');
inline const QString kNifComunitario = QString(15, u'W');
inline const QString kNif = QStringLiteral("W0000000W");
inline const QString kCuenta = QStringLiteral("999.999.999");
inline const QString kImporte = QStringLiteral("-99.999.999.999,99");

// The description of the code list that is widest in the window's font, in capitals when asked.
QString masAncha(const QWidget *p_ventana, const QString &p_strLista, const QString &p_strIdioma, bool p_booMayusculas);
// Puts the text into the control "name(index)" of the window (a text box or a label).
void poner(QWidget *p_ventana, const QString &p_strControl, int p_intIndice, const QString &p_strTexto);

// Each window, open in `p_strIdioma`, filled with its widest values.
void llenarDeclaracion(QWidget *p_ventana, const QString &p_strIdioma);
void llenarOperacion(QWidget *p_ventana, const QString &p_strIdioma);
void llenarRectificacion(QWidget *p_ventana, const QString &p_strIdioma);

}  // namespace valoresanchos
