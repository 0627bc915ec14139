#pragma once
// The pictures of the list control and its dialogs, drawn from SVG of our own, and their font.

#include <QFont>
#include <QIcon>
#include <QString>

namespace listaimagenes {

// "MARCA_ERR", "MARCA_NIF" (row marks), "BUSCAR", "ORDENAR", "IMPRIMIR" (top row),
// "PRIMERO", "ANTERIOR", "SIGUIENTE", "ULTIMO" (paging bar), "ASC", "DESC" (sort marks),
// "TODOS_DER", "SEL_DER", "SEL_IZQ", "TODOS_IZQ" (sort dialog buttons). Unknown: a null icon.
QIcon icono(const QString &name, int size = 16);

// The font of the control and its dialogs: a sans serif of 8.25 points, the metric twin of
// the system font the layouts were measured with.
QFont fuente();

}  // namespace listaimagenes
