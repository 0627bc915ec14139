#pragma once
// The lines of a presentation file as the viewer reads them: one at a time, never the whole
// file, each with the byte offset where it starts and its number from 1. A diskette file is
// Windows-1252; the extracted entry of an online file is read in the encoding its XML
// declaration names (UTF-8 when it names none), and its lines become the records they carry.
// A line longer than kMaximoLinea bytes is not held: it comes back flagged and empty.

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <functional>

namespace visor {

class LectorLineas {
public:
    static constexpr qint64 kMaximoLinea = 64 * 1024;

    struct Linea {
        QString texto;     // without its line end
        qint64 posicion = 0;  // byte offset of its first byte
        qint64 bytes = 0;     // bytes taken, line end included
        qint64 numero = 0;    // from 1
        bool demasiadoLarga = false;
    };

    // Opens the file; p_booInternet reads it as an extracted online entry.
    bool abrir(const QString &p_strFichero, bool p_booInternet);
    qint64 tamano() const { return m_fichero.size(); }
    bool fin() const { return m_fichero.atEnd(); }
    // The next line as written, decoded.
    bool leer(Linea &p_linea);
    // Moves to a byte offset (a node's stored position).
    bool situar(qint64 p_posicion);
    bool internet() const { return m_internet; }

private:
    QString decodificar(const QByteArray &p_bytes);

    QFile m_fichero;
    bool m_internet = false;
    qint64 m_numero = 0;
    enum class Codificacion { Ansi, Utf8, Latin1, Otra } m_codificacion = Codificacion::Ansi;
    QString m_nombreCodificacion;
};

// The record an online line carries (the caller keeps only lines that esLineaSubreg accepts):
// the text between the first ">" and the next "<", XML references
// decoded; empty for an empty line or one without ">". A line without a closing "<" is reported
// in a box titled "Registro XML".
QString strRegistroXML(const QString &p_strLinea);
// Whether an online line carries a record.
bool esLineaSubreg(const QString &p_strLinea);

}  // namespace visor
