#pragma once
// The print module's host text functions: a text in the host character set and upper case, and
// that text in the OEM code page (the form the PDF417 data file is written in).
#include <QByteArray>
#include <QString>

namespace zhm::FuncionesBasicas {

// Host characters with only the upper-case option: "*", "#", "<" and ">" stay. In place.
bool booCadenaHOSTMayusculas(QString &p_strTexto);
// booCadenaHOSTMayusculas, then the text's bytes in code page 850; empty when it failed.
QByteArray strCadenaHOST_OEM(QString &p_strTexto);

}  // namespace zhm::FuncionesBasicas
