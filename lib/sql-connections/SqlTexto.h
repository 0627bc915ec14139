#pragma once
// Pieces of SQL text that the connection classes share: literals, plain numbers, names that
// can stand between brackets, and the descriptions of their failures.

#include <QString>

namespace sqltexto {

// An optional "-", digits, and at most one "." followed by digits.
bool booNumeroPlano(const QString &p_strTexto);
// The text between single quotes, each inner quote doubled.
QString strLiteral(const QString &p_strTexto);
// Not empty and without brackets, so that "[" + name + "]" names exactly it.
bool booNombreValido(const QString &p_strNombre);
// "The field name ... is not valid", in the language of the boxes.
QString strNombreNoValido(const QString &p_strConexion, const QString &p_strTabla, const QString &p_strCampo);
// "The set of instances has no object ... (field ... of table ... of connection ...)".
QString strObjetoAusente(const QString &p_strObjeto, const QString &p_strCampo, const QString &p_strTabla,
                         const QString &p_strConexion);
// "There is no connection ...", in the language of the boxes.
QString strConexionDesconocida(const QString &p_strConexion);

}  // namespace sqltexto
