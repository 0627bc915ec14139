#pragma once
// The two conversions every record of an import file goes through before it is identified:
// OEM (code page 850) text to ANSI (Windows-1252), for files written in the console's code
// page, and the reduction of a text, in place and one character for one, to the host
// repertoire (KVG_STR::booConvertir_Cadena_HOST with every option on). Lengths never change.

#include <QString>

namespace FuncionesBasicas {

// The text read as OEM bytes and given back in ANSI ("¤" written by a console as byte 0xA4
// comes back "ñ"); the argument is left as it was. Shows nothing.
QString strConvertirOEM_ANSI(const QString &p_strTexto);
// Asterisks and "#" to blanks, "<" ">" to parentheses, letters to capitals, and the rest of the
// host table; the result of the conversion.
bool booConvertirHOST(QString &p_strTexto);

}  // namespace FuncionesBasicas
