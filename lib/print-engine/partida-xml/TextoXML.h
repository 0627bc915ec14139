#pragma once
// The text of the partida XML file: XML escaping, the file's ISO-8859-1 bytes of a line and the
// bookmark that marks where a list's blocks go on. Pure functions; they fail on nothing.

#include <QByteArray>
#include <QString>

namespace B_FUN_IMAGEN {

inline const QString kMarcaListaXML = QStringLiteral(">>>LIST-BOOKMARK<<<");

// The text with "&", "<", ">", "'" and '"' as XML entities.
QString strEscaparXML(const QString &p_strTexto);
// A line as the bytes of the file's ISO-8859-1; a character outside it becomes a character
// reference ("&#8364;").
QByteArray bytesLineaXML(const QString &p_strLinea);

}  // namespace B_FUN_IMAGEN
