/*
 * Splits a device's bytes into lines through one sliding buffer, where m_inicio to m_largo is the
 * part read but not yet handed out. siguiente looks for a line end with corte, has rellenar fetch
 * more when there is none, and leaves a line that outgrows m_maximo to larga. The view that dar
 * gives points into the buffer, so it holds only until the next call. After a read error, or a
 * stop at a long line, siguiente returns false until situar succeeds.
 */
#include "LectorLineas.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace files {

// Both sizes are at least 1: with a block of 0, read would return 0, which rellenar takes for the
// end of the input.
LectorLineas::LectorLineas(QIODevice &p_dispositivo, const Opciones &p_opciones)
    : m_dispositivo(p_dispositivo), m_finales(p_opciones.finales), m_bloque(std::max<qsizetype>(1, p_opciones.bloque)),
      m_maximo(std::max<qsizetype>(1, p_opciones.maximo)), m_ctrlZFinal(p_opciones.ctrlZFinal),
      m_pararEnLarga(p_opciones.pararEnLarga)
{
}

bool LectorLineas::rellenar()
{
    if (m_fin)
        return false;
    // Unread bytes move to the front, so absolute offsets go stale; hecho in siguiente survives
    // because it counts from m_inicio.
    const qsizetype quedan = m_largo - m_inicio;
    if (m_inicio > 0 && quedan > 0)
        std::memmove(m_datos.data(), m_datos.constData() + m_inicio, size_t(quedan));
    m_inicio = 0;
    m_largo = quedan;
    if (m_datos.size() < quedan + m_bloque)
        m_datos.resize(quedan + m_bloque);
    const qint64 leidos = m_dispositivo.read(m_datos.data() + quedan, m_bloque);
    if (leidos <= 0) {
        m_fin = true;
        m_error = leidos < 0;
        return false;
    }
    m_largo += qsizetype(leidos);
    return true;
}

qsizetype LectorLineas::corte(const char *p_bytes, qsizetype p_largo) const
{
    // The first LF, then a CR before it (memchr is far quicker than a loop over the bytes).
    const void *lf = std::memchr(p_bytes, '\n', size_t(p_largo));
    const qsizetype finLf = lf ? qsizetype(static_cast<const char *>(lf) - p_bytes) : p_largo;
    if (m_finales == Finales::Lf)
        return finLf;
    // Searching only before the LF finds whichever end comes first: in "ab\rc\nd" the result is 2.
    // With neither present it is p_largo.
    const void *cr = std::memchr(p_bytes, '\r', size_t(finLf));
    return cr ? qsizetype(static_cast<const char *>(cr) - p_bytes) : finLf;
}

void LectorLineas::dar(QByteArrayView &p_linea, const char *p_inicio, qint64 p_largo, qint64 p_bytes)
{
    m_largoLinea = p_largo;
    m_larga = p_largo > m_maximo;
    if (m_larga) {
        ++m_largas;
        m_parada = m_pararEnLarga;
    }
    // The view is cut but the length is not: with a maximum of 80, a line of 200 gives 80 bytes
    // and m_largoLinea 200.
    p_linea = QByteArrayView(p_inicio, qsizetype(std::min<qint64>(p_largo, m_maximo)));
    m_posicion = m_siguiente;
    m_siguiente += p_bytes;
    m_bytesLinea = p_bytes;
    ++m_numero;
}

bool LectorLineas::siguiente(QByteArrayView &p_linea)
{
    m_larga = false;
    if (m_parada || m_error)
        return false;
    qsizetype hecho = 0;  // bytes from m_inicio known to hold no line end
    for (;;) {
        const char *bytes = m_datos.constData();
        const qsizetype fin = m_inicio + hecho + corte(bytes + m_inicio + hecho, m_largo - m_inicio - hecho);
        if (fin < m_largo) {
            if (bytes[fin] == '\r' && fin + 1 == m_largo && !m_fin) {
                // An LF may follow in the next block.
                hecho = fin - m_inicio;
                if (!rellenar() && m_error)
                    return false;
                continue;
            }
            // With LF ends, "abc\r\n" has fin 4, finLinea 3 and final 2: three bytes are given,
            // five consumed.
            qsizetype finLinea = fin;
            qsizetype final = 1;
            if (bytes[fin] == '\r')
                final = fin + 1 < m_largo && bytes[fin + 1] == '\n' ? 2 : 1;
            else if (m_finales == Finales::Lf && fin > m_inicio && bytes[fin - 1] == '\r')
                finLinea = fin - 1, final = 2;
            dar(p_linea, bytes + m_inicio, finLinea - m_inicio, finLinea - m_inicio + final);
            m_inicio = finLinea + final;
            return true;
        }
        hecho = m_largo - m_inicio;
        // With LF ends a CR last may be the start of the line's end.
        const bool crFinal = m_finales == Finales::Lf && hecho > 0 && bytes[m_largo - 1] == '\r';
        // A last CR is not counted, since an LF in the next block would make it part of the line
        // end, not of the line.
        if (hecho - (crFinal ? 1 : 0) > m_maximo)
            return larga(p_linea);
        if (m_fin) {
            qsizetype largo = hecho;
            if (m_ctrlZFinal && largo > 0 && bytes[m_largo - 1] == '\x1A')
                --largo;
            m_inicio = m_largo;
            // After the last line end, nothing or a lone Ctrl-Z gives no empty line, though the
            // Ctrl-Z still counts in m_siguiente.
            if (largo == 0) {
                m_siguiente += hecho;
                return false;
            }
            dar(p_linea, bytes + m_largo - hecho, largo, hecho);
            return true;
        }
        if (!rellenar() && m_error)
            return false;  // no partial line
    }
}

// Takes over once the pending line exceeds m_maximo with no end found. Blocks overwrite each other
// behind the kept head, so only largo, ultimo and crPendiente carry over from one to the next.
bool LectorLineas::larga(QByteArrayView &p_linea)
{
    // The line's first bytes stay at the buffer's start; blocks are read after them and dropped.
    std::memmove(m_datos.data(), m_datos.constData() + m_inicio, size_t(m_maximo));
    qint64 largo = m_largo - m_inicio;
    char ultimo = m_datos.at(m_largo - 1);  // the last byte read of the line
    m_inicio = m_largo = m_maximo;
    const char *cabeza = m_datos.constData();
    if (m_pararEnLarga) {
        dar(p_linea, cabeza, largo, largo);
        return true;
    }
    if (m_datos.size() < m_maximo + m_bloque) {
        m_datos.resize(m_maximo + m_bloque);
        cabeza = m_datos.constData();
    }
    bool crPendiente = false;  // the line ended at a CR that ended the last block
    for (;;) {
        const qint64 leidos = m_dispositivo.read(m_datos.data() + m_maximo, m_bloque);
        if (leidos < 0) {
            m_fin = m_error = true;
            return false;  // no partial line
        }
        const char *bloque = cabeza + m_maximo;
        // A pending CR has already closed the line, so this block, apart from an LF at its start,
        // belongs to the next line and stays buffered.
        if (leidos == 0 || crPendiente) {
            qint64 tomados = largo;
            qsizetype suyos = 0;  // bytes of this block that belong to the line: the LF of its CR
            if (crPendiente) {
                suyos = leidos > 0 && bloque[0] == '\n' ? 1 : 0;
                tomados += 1 + suyos;
            } else if (m_ctrlZFinal && ultimo == '\x1A') {
                --largo;  // a final Ctrl-Z is none of it
            }
            m_fin = leidos == 0;
            m_largo = m_maximo + qsizetype(leidos);
            m_inicio = m_maximo + suyos;
            dar(p_linea, cabeza, largo, tomados);
            return true;
        }
        const qsizetype fin = corte(bloque, qsizetype(leidos));
        if (fin == leidos) {
            largo += leidos;
            ultimo = bloque[leidos - 1];
            continue;
        }
        if (bloque[fin] == '\r' && fin + 1 == leidos) {
            largo += fin;
            crPendiente = true;
            continue;
        }
        qint64 final = 1;
        qint64 finLinea = largo + fin;
        if (bloque[fin] == '\r')
            final = bloque[fin + 1] == '\n' ? 2 : 1;
        else if (m_finales == Finales::Lf && (fin > 0 ? bloque[fin - 1] : ultimo) == '\r')
            --finLinea, final = 2;
        m_largo = m_maximo + qsizetype(leidos);
        // An LF advances by 1 even when final is 2, because its CR lies before fin.
        m_inicio = m_maximo + fin + (bloque[fin] == '\r' ? qsizetype(final) : 1);
        dar(p_linea, cabeza, finLinea, finLinea + final);
        return true;
    }
}

bool LectorLineas::situar(qint64 p_posicion)
{
    if (!m_dispositivo.seek(p_posicion))
        return false;
    // Buffered bytes belong to the old place. m_numero and m_largas are not reset, so line numbers
    // go on counting after a jump.
    m_inicio = m_largo = 0;
    m_siguiente = p_posicion;
    m_larga = m_fin = m_parada = m_error = false;
    return true;
}

}  // namespace files
