#pragma once
// LineasDeDatos: the lines of an open device, read through one large block and handed out as
// views, each with its "\n" as QIODevice::readLine gives it (the last line without one when
// the device ends first). A data file of many thousands of records is read with a device
// call per block instead of one per line. A view is valid until the next call.
// With a longest line (its line end not counted), a line that passes it stops the reading as
// soon as that many bytes were read without a line end: a file without line ends is never
// held in memory whole.

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace files {

class LineasDeDatos {
public:
    explicit LineasDeDatos(QIODevice &p_dispositivo, qsizetype p_tramo = 256 * 1024, qsizetype p_lngLargoMaximo = 0);

    // Whether another line follows (it may read the next block to tell).
    bool booQuedan();
    // The next line; false at the end, after a read failure or at a line longer than the
    // longest one.
    bool booSiguiente(QByteArrayView &p_linea);
    // Whether the reading stopped because the device failed (its errorString() tells why).
    bool booFallo() const { return m_fallo; }
    // Whether the reading stopped at a line longer than the longest one.
    bool booDemasiadoLarga() const { return m_larga; }

private:
    // Moves the unread bytes to the front (the block grows when one line fills it) and reads
    // after them; marks the end when nothing more comes.
    void rellenar();

    QIODevice &m_dispositivo;
    QByteArray m_bloque;
    qsizetype m_inicio = 0;  // first unread byte
    qsizetype m_final = 0;   // end of the bytes read
    qsizetype m_lngLargoMaximo = 0;  // 0: no limit
    bool m_agotado = false;
    bool m_fallo = false;
    bool m_larga = false;
};

}  // namespace files
