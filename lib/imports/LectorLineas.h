#pragma once
// LectorLineas: the lines of an open file, read in blocks into one reused buffer (an import
// file of tens of megabytes is never held, nor copied, whole). A line ends at CR LF, CR or LF;
// a Ctrl-Z that is the file's last byte is no line. Each line is a view into the buffer, valid
// until the next call.
//
// A line longer than the bound is not kept: its first bytes are given, it is marked long, and
// the rest of it is read past, so that the memory stays bounded whatever the file holds.

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

class LectorLineas {
public:
    // Records are at most a few hundred characters: a line beyond this is no record.
    static constexpr qsizetype kLargoMaximo = qsizetype(64) << 10;

    explicit LectorLineas(QIODevice &p_fichero, qsizetype p_lngBloque = qsizetype(1) << 20,
                          qsizetype p_lngMaximo = kLargoMaximo);

    // The next line, without its end; false at the end of the file or when reading failed.
    // A long line gives its first lngMaximo() bytes.
    bool siguiente(QByteArrayView &p_linea);
    // The last line given was longer than the bound; lngLargoLinea() is its whole length.
    bool booLineaLarga() const { return m_larga; }
    qint64 lngLargoLinea() const { return m_largoLinea; }
    qsizetype lngMaximo() const { return m_maximo; }
    // Bytes the reader holds.
    qsizetype lngMemoria() const { return m_datos.capacity(); }
    // Reading failed (the lines given so far were read whole).
    bool booError() const { return m_error; }

private:
    // Keeps the unread bytes and appends the next block; false when nothing more came.
    bool rellenar();
    // The line from m_inicio, with no end among its m_largo - m_inicio bytes, is longer than the
    // bound: keeps its first bytes at the buffer's start and reads past the rest of it.
    bool saltarLarga(QByteArrayView &p_linea);
    // Gives the line [p_inicio, p_fin), marking it long when it is.
    void dar(QByteArrayView &p_linea, qsizetype p_inicio, qsizetype p_fin);

    QIODevice &m_fichero;
    qsizetype m_bloque;
    qsizetype m_maximo;
    QByteArray m_datos;
    qsizetype m_inicio = 0;  // first unread byte in m_datos
    qsizetype m_largo = 0;   // bytes held in m_datos
    qint64 m_largoLinea = 0;
    bool m_larga = false;
    bool m_saltarLf = false;  // the last line ended at a CR: an LF right after it belongs to it
    bool m_fin = false;
    bool m_error = false;
};
