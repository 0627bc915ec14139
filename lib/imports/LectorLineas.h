#pragma once
// LectorLineas: the lines of an open file, read in blocks into one reused buffer (an import
// file of tens of megabytes is never held, nor copied, whole). A line ends at CR LF, CR or LF;
// a Ctrl-Z that is the file's last byte is no line. Each line is a view into the buffer, valid
// until the next call.

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

class LectorLineas {
public:
    explicit LectorLineas(QIODevice &p_fichero, qsizetype p_lngBloque = qsizetype(1) << 20);

    // The next line, without its end; false at the end of the file or when reading failed.
    bool siguiente(QByteArrayView &p_linea);
    // Reading failed (the lines given so far were read whole).
    bool booError() const { return m_error; }

private:
    // Keeps the unread bytes and appends the next block; false when nothing more came.
    bool rellenar();

    QIODevice &m_fichero;
    qsizetype m_bloque;
    QByteArray m_datos;
    qsizetype m_inicio = 0;  // first unread byte in m_datos
    qsizetype m_largo = 0;   // bytes held in m_datos
    bool m_fin = false;
    bool m_error = false;
};
