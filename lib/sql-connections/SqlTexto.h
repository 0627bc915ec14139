#pragma once
// Pieces of SQL text that the connection classes share: literals, plain numbers, names that
// can stand between brackets, and the descriptions of their failures.

#include "StorageEngine.h"

#include <QString>

namespace sqltexto {

// A field's value as a statement writes it: NULL, a plain number written bare, or a text
// written between quotes.
struct ValorSQL {
    enum class Clase { Nulo, Numero, Texto };
    Clase clase = Clase::Nulo;
    QString texto;
};

// The value as an SQL literal: NULL, the number, or the quoted text.
QString strLiteral(const ValorSQL &p_Valor);
// How a value stands in a statement whose values are bound so that it stores exactly what
// its literal stores: "?"; "CAST(? AS REAL)" for a number with decimals, bound as its text,
// which the engine then reads as it reads the literal; or not at all, for a whole number
// beyond what a parameter carries exactly (that statement keeps its literals).
enum class Enlace { Simple, Decimal, Imposible };
// Appends the value to `p_Valores` (unless Imposible) and says how it stands.
Enlace enlazar(const ValorSQL &p_Valor, platform::Bindings &p_Valores);
// "?" or "CAST(? AS REAL)".
const QString &strMarca(Enlace p_Enlace);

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
