#include "LectorLineas.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

LectorLineas::LectorLineas(QIODevice &p_fichero, qsizetype p_lngBloque, qsizetype p_lngMaximo)
    : m_fichero(p_fichero), m_bloque(std::max<qsizetype>(1, p_lngBloque)), m_maximo(std::max<qsizetype>(1, p_lngMaximo))
{
}

bool LectorLineas::rellenar()
{
    if (m_fin)
        return false;
    const qsizetype quedan = m_largo - m_inicio;
    if (m_inicio > 0 && quedan > 0)
        std::memmove(m_datos.data(), m_datos.constData() + m_inicio, size_t(quedan));
    m_inicio = 0;
    m_largo = quedan;
    if (m_datos.size() < quedan + m_bloque)
        m_datos.resize(quedan + m_bloque);
    const qint64 leidos = m_fichero.read(m_datos.data() + quedan, m_bloque);
    if (leidos <= 0) {
        m_fin = true;
        m_error = leidos < 0;
        return false;
    }
    m_largo += qsizetype(leidos);
    return true;
}

void LectorLineas::dar(QByteArrayView &p_linea, qsizetype p_inicio, qsizetype p_fin)
{
    m_largoLinea = p_fin - p_inicio;
    m_larga = m_largoLinea > m_maximo;
    p_linea = QByteArrayView(m_datos.constData() + p_inicio, m_larga ? m_maximo : p_fin - p_inicio);
}

bool LectorLineas::siguiente(QByteArrayView &p_linea)
{
    m_larga = false;
    if (m_saltarLf) {
        if (m_inicio >= m_largo && !rellenar() && m_error)
            return false;
        if (m_inicio < m_largo && m_datos.at(m_inicio) == '\n')
            ++m_inicio;
        m_saltarLf = false;
    }
    qsizetype desde = m_inicio;  // bytes before it hold no line end
    for (;;) {
        const char *bytes = m_datos.constData();
        // The first CR or LF: the first LF, then a CR before it (memchr is far quicker than a
        // loop over the bytes).
        const void *lf = std::memchr(bytes + desde, '\n', size_t(m_largo - desde));
        const qsizetype finLf = lf ? qsizetype(static_cast<const char *>(lf) - bytes) : m_largo;
        const void *cr = std::memchr(bytes + desde, '\r', size_t(finLf - desde));
        const qsizetype corte = cr ? qsizetype(static_cast<const char *>(cr) - bytes) : finLf;
        // A CR ending the buffer may be followed by an LF not read yet.
        if (corte < m_largo && (bytes[corte] == '\n' || corte + 1 < m_largo || m_fin)) {
            const bool crlf = bytes[corte] == '\r' && corte + 1 < m_largo && bytes[corte + 1] == '\n';
            dar(p_linea, m_inicio, corte);
            m_inicio = corte + (crlf ? 2 : 1);
            return true;
        }
        if (corte >= m_largo && m_fin) {
            qsizetype fin = m_largo;
            if (fin > m_inicio && bytes[fin - 1] == '\x1A')
                --fin;
            if (fin <= m_inicio)
                return false;
            dar(p_linea, m_inicio, fin);
            m_inicio = m_largo;
            return true;
        }
        const qsizetype hecho = corte - m_inicio;
        if (hecho > m_maximo)
            return saltarLarga(p_linea);
        if (!rellenar() && m_error)
            return false;  // no partial line
        desde = m_inicio + hecho;
    }
}

bool LectorLineas::saltarLarga(QByteArrayView &p_linea)
{
    // The line's first bytes stay at the start; blocks are read after them and dropped.
    std::memmove(m_datos.data(), m_datos.constData() + m_inicio, size_t(m_maximo));
    qint64 largo = m_largo - m_inicio;
    if (m_largo - m_inicio > m_maximo && m_datos.at(m_largo - 1) == '\r') {
        // The bytes held end at a CR: the line ends there.
        --largo;
        m_saltarLf = true;
        m_inicio = m_largo = m_maximo;
        m_largoLinea = largo;
        m_larga = true;
        p_linea = QByteArrayView(m_datos.constData(), m_maximo);
        return true;
    }
    char ultimo = m_datos.at(m_largo - 1);  // the last byte read of the line
    m_inicio = m_largo = m_maximo;
    if (m_datos.size() < m_maximo + m_bloque)
        m_datos.resize(m_maximo + m_bloque);
    for (;;) {
        const qint64 leidos = m_fichero.read(m_datos.data() + m_maximo, m_bloque);
        if (leidos < 0) {
            m_fin = m_error = true;
            return false;  // no partial line
        }
        if (leidos == 0) {
            // The line ends with the file (a final Ctrl-Z is none of it).
            m_fin = true;
            if (ultimo == '\x1A')
                --largo;
            break;
        }
        const char *bloque = m_datos.constData() + m_maximo;
        const void *lf = std::memchr(bloque, '\n', size_t(leidos));
        const qsizetype finLf = lf ? qsizetype(static_cast<const char *>(lf) - bloque) : qsizetype(leidos);
        const void *cr = std::memchr(bloque, '\r', size_t(finLf));
        const qsizetype corte = cr ? qsizetype(static_cast<const char *>(cr) - bloque) : finLf;
        if (corte == leidos) {
            largo += leidos;
            ultimo = bloque[leidos - 1];
            continue;
        }
        largo += corte;
        qsizetype siguiente = m_maximo + corte + 1;
        if (bloque[corte] == '\r') {
            if (corte + 1 < leidos)
                siguiente += bloque[corte + 1] == '\n' ? 1 : 0;
            else
                m_saltarLf = true;
        }
        m_inicio = siguiente;
        m_largo = m_maximo + qsizetype(leidos);
        break;
    }
    if (m_fin)
        m_inicio = m_largo;
    // A final Ctrl-Z may have been the byte that passed the bound.
    m_largoLinea = largo;
    m_larga = largo > m_maximo;
    p_linea = QByteArrayView(m_datos.constData(), qsizetype(std::min<qint64>(largo, m_maximo)));
    return true;
}
