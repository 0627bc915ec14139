#include "LineasDeDatos.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace files {

LineasDeDatos::LineasDeDatos(QIODevice &p_dispositivo, qsizetype p_tramo, qsizetype p_lngLargoMaximo)
    : m_dispositivo(p_dispositivo), m_bloque(std::max<qsizetype>(p_tramo, 1), Qt::Uninitialized),
      m_lngLargoMaximo(std::max<qsizetype>(p_lngLargoMaximo, 0))
{
}

void LineasDeDatos::rellenar()
{
    if (m_inicio > 0) {
        std::memmove(m_bloque.data(), m_bloque.constData() + m_inicio, size_t(m_final - m_inicio));
        m_final -= m_inicio;
        m_inicio = 0;
    }
    if (m_final == m_bloque.size())
        m_bloque.resize(m_bloque.size() * 2);
    const qint64 leido = m_dispositivo.read(m_bloque.data() + m_final, m_bloque.size() - m_final);
    if (leido < 0)
        m_fallo = true;
    if (leido <= 0)
        m_agotado = true;
    else
        m_final += qsizetype(leido);
}

bool LineasDeDatos::booQuedan()
{
    while (m_inicio == m_final && !m_agotado)
        rellenar();
    return m_inicio < m_final;
}

bool LineasDeDatos::booSiguiente(QByteArrayView &p_linea)
{
    if (m_larga)
        return false;
    qsizetype mirado = 0;  // bytes of the pending line already known to hold no line end
    for (;;) {
        const char *desde = m_bloque.constData() + m_inicio;
        const qsizetype pendientes = m_final - m_inicio;
        if (const void *salto = std::memchr(desde + mirado, '\n', size_t(pendientes - mirado))) {
            const qsizetype largo = static_cast<const char *>(salto) - desde + 1;
            if (m_lngLargoMaximo > 0 && largo > m_lngLargoMaximo + 2) {
                m_larga = true;
                return false;
            }
            p_linea = QByteArrayView(desde, largo);
            m_inicio += largo;
            return true;
        }
        mirado = pendientes;
        // The line end ("\r\n") may follow the longest line: a line end is looked for in
        // each new block only until the line is known to be too long.
        if (m_lngLargoMaximo > 0 && pendientes > m_lngLargoMaximo + 2) {
            m_larga = true;
            return false;
        }
        if (m_agotado) {
            if (pendientes == 0)
                return false;
            p_linea = QByteArrayView(desde, pendientes);
            m_inicio = m_final;
            return true;
        }
        rellenar();
    }
}

}  // namespace files
