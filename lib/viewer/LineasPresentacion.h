#pragma once
// The lines of a presentation file as the viewer reads them: one at a time, never the whole
// file, each with the byte offset where it starts and its number from 1. A line ends at CR LF,
// LF or a lone CR. A diskette file is Windows-1252; the extracted entry of an online file is
// read in the encoding its XML declaration names (UTF-8 when it names none), and its lines
// become the records they carry; an entry in UTF-16 or UTF-32 (by its byte order mark, its
// declaration or NUL bytes at its start) is not legible: a line reader of 8-bit text cannot
// take it apart.
// A line longer than kMaximoLinea bytes is not held: it comes back flagged, with only its first
// bytes (enough to tell what kind of line it is). The lines themselves are the files' line
// reader's; this class opens the file and decodes them.

#include "LectorLineas.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <functional>
#include <optional>

namespace visor {

class LineasPresentacion {
public:
    static constexpr qint64 kMaximoLinea = 64 * 1024;

    struct Linea {
        QString texto;     // without its line end
        qint64 posicion = 0;  // byte offset of its first byte
        qint64 bytes = 0;     // bytes taken, line end included
        qint64 numero = 0;    // from 1
        bool demasiadoLarga = false;  // then texto holds only the line's first characters
    };

    // Opens the file (a regular file only: anything else is refused at once); p_booInternet
    // reads it as an extracted online entry.
    bool abrir(const QString &p_strFichero, bool p_booInternet);
    // False for an online entry in an encoding whose lines cannot be read (see above).
    bool legible() const { return m_legible; }
    qint64 tamano() const { return m_fichero.size(); }
    // The next line as written, decoded.
    bool leer(Linea &p_linea);
    // Moves to a byte offset (a node's stored position).
    bool situar(qint64 p_posicion);
    bool internet() const { return m_internet; }

private:
    QString decodificar(QByteArrayView p_bytes);

    QFile m_fichero;
    std::optional<files::LectorLineas> m_lineas;
    bool m_legible = true;
    bool m_internet = false;
    enum class Codificacion { Ansi, Utf8, Latin1, Otra } m_codificacion = Codificacion::Ansi;
    QString m_nombreCodificacion;
};

// The record an online line carries (the caller keeps only lines that esLineaSubreg accepts):
// the text between the first ">" and the next "<", XML references decoded; empty for an empty
// line or one without ">". False, with an empty record, for a line without a closing "<": a
// damaged line, which the caller counts; nothing is shown here.
bool booRegistroXML(const QString &p_strLinea, QString &p_strRegistro);
// The same, a damaged line giving the empty text.
QString strRegistroXML(const QString &p_strLinea);
// Whether an online line carries a record.
bool esLineaSubreg(const QString &p_strLinea);

}  // namespace visor
