#include "LectorLineas.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

LectorLineas::LectorLineas(QIODevice &p_fichero, qsizetype p_lngBloque)
    : m_fichero(p_fichero), m_bloque(std::max<qsizetype>(1, p_lngBloque))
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

bool LectorLineas::siguiente(QByteArrayView &p_linea)
{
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
            p_linea = QByteArrayView(bytes + m_inicio, corte - m_inicio);
            const bool crlf = bytes[corte] == '\r' && corte + 1 < m_largo && bytes[corte + 1] == '\n';
            m_inicio = corte + (crlf ? 2 : 1);
            return true;
        }
        if (corte >= m_largo && m_fin) {
            qsizetype fin = m_largo;
            if (fin > m_inicio && bytes[fin - 1] == '\x1A')
                --fin;
            if (fin <= m_inicio)
                return false;
            p_linea = QByteArrayView(bytes + m_inicio, fin - m_inicio);
            m_inicio = m_largo;
            return true;
        }
        const qsizetype hecho = corte - m_inicio;
        if (!rellenar() && m_error)
            return false;  // no partial line
        desde = m_inicio + hecho;
    }
}
