#pragma once
// LectorLineas: the lines of an open device, read in blocks into one reused buffer (a data or
// import file of tens of megabytes is never held, nor copied, whole). Each line is given
// without its end, as a view into the buffer, valid until the next call; with it the reader
// tells where the line starts in the device, how many bytes it took (its end included) and its
// number from 1.
//
// Options fix what ends a line (CR LF, CR or LF; or LF alone, a CR before it being part of the
// end and a lone CR part of the line), whether a Ctrl-Z that is the device's last byte is a line,
// and the longest line: a longer one is never held whole. It is given as its first bytes,
// marked long with its whole length, and either read past (memory stays bounded whatever the
// file holds) or, where the caller refuses it anyway, the reading stops as soon as it is known
// to be too long (a file without line ends is never read whole). Long lines are counted.
//
// A failed read ends the lines: the lines given before it were read whole, and the line it
// cut is not given.

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace files {

class LectorLineas {
public:
    // Records are at most a few hundred characters: a line beyond this is no record.
    static constexpr qsizetype kLargoMaximo = qsizetype(64) << 10;

    enum class Finales {
        CrLfCr,  // CR LF, CR or LF
        Lf,      // LF or CR LF; a lone CR belongs to the line
    };
    struct Opciones {
        Finales finales = Finales::CrLfCr;
        qsizetype bloque = qsizetype(1) << 20;
        qsizetype maximo = kLargoMaximo;  // longest line, its end not counted
        bool ctrlZFinal = false;          // a Ctrl-Z that is the last byte is no line
        bool pararEnLarga = false;        // a long line ends the reading
    };

    explicit LectorLineas(QIODevice &p_dispositivo, const Opciones &p_opciones);
    explicit LectorLineas(QIODevice &p_dispositivo) : LectorLineas(p_dispositivo, Opciones()) {}

    // The next line, without its end; false at the end, after a failed read, or after a long
    // line when long lines end the reading. A long line gives its first lngMaximo() bytes.
    bool siguiente(QByteArrayView &p_linea);
    // The last line given was longer than the bound; lngLargoLinea() is its whole length (when
    // it ended the reading, the length read of it).
    bool booLineaLarga() const { return m_larga; }
    qint64 lngLargoLinea() const { return m_largoLinea; }
    qsizetype lngMaximo() const { return m_maximo; }
    // The last line given: its first byte's offset in the device, the bytes it took with its
    // end, its number from 1.
    qint64 lngPosicion() const { return m_posicion; }
    qint64 lngBytes() const { return m_bytesLinea; }
    qint64 lngNumero() const { return m_numero; }
    // Lines longer than the bound given so far.
    qint64 lngLargas() const { return m_largas; }
    // The reading stopped at a long line (with pararEnLarga).
    bool booParada() const { return m_parada; }
    // Reading failed (the lines given so far were read whole).
    bool booError() const { return m_error; }
    // Bytes the reader holds.
    qsizetype lngMemoria() const { return m_datos.capacity(); }
    // Reads on from a byte offset of the device (a line's stored position); false when the
    // device cannot go there.
    bool situar(qint64 p_posicion);

private:
    // Keeps the unread bytes and appends the next block; false when nothing more came.
    bool rellenar();
    // The position of the first byte that ends a line among p_largo bytes; p_largo when none.
    qsizetype corte(const char *p_bytes, qsizetype p_largo) const;
    // The line from m_inicio, with no end among its bytes held, is longer than the bound.
    bool larga(QByteArrayView &p_linea);
    // Gives the line of p_largo bytes at p_inicio that took p_bytes bytes of the device.
    void dar(QByteArrayView &p_linea, const char *p_inicio, qint64 p_largo, qint64 p_bytes);

    QIODevice &m_dispositivo;
    Finales m_finales;
    qsizetype m_bloque;
    qsizetype m_maximo;
    bool m_ctrlZFinal;
    bool m_pararEnLarga;
    QByteArray m_datos;
    qsizetype m_inicio = 0;  // first unread byte in m_datos
    qsizetype m_largo = 0;   // bytes held in m_datos
    qint64 m_siguiente = 0;  // the device offset of m_datos[m_inicio]
    qint64 m_posicion = 0;
    qint64 m_bytesLinea = 0;
    qint64 m_numero = 0;
    qint64 m_largoLinea = 0;
    qint64 m_largas = 0;
    bool m_larga = false;
    bool m_fin = false;
    bool m_parada = false;
    bool m_error = false;
};

}  // namespace files
