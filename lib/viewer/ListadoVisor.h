#pragma once
// The viewer's printed listing: every record of the file in file order, in landscape and a
// fixed-pitch font, each run of records of one type headed by a blank line, a line of field
// headings and a line of dashes, each record on one line indented by twice its type's number
// (the unknown-format type by 4). Goes to the program's printer (helpers::SystemPrinter: the
// system printer, or PDF where there is none). A record whose fields cannot be taken ends the
// listing; what was printed is still printed. Failures: a box titled "Click Boton".

#include <QString>

class clsVisor;

namespace visor {

void ImprimirListado(const clsVisor &p_objVisor, const QString &p_strFichero, bool p_booInternet);

}  // namespace visor
