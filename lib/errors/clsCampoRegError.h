#pragma once
// One field of a registered error: its name (a field of the error's object, or a generic
// pseudo-field "$AVISO" / "$GENERAL"), the index of its occurrence and its value. Data only;
// the error list stores names and values trimmed and upper-cased.

#include "Variant.h"

#include <QString>
#include <cstdint>

class clsCampoRegError : public ObjectBase {
public:
    const QString &strNombre() const { return m_strNombre; }
    void strNombre(const QString &value) { m_strNombre = value; }
    int32_t lngNdx() const { return m_lngNdx; }
    void lngNdx(int32_t value) { m_lngNdx = value; }
    const QString &strValor() const { return m_strValor; }
    void strValor(const QString &value) { m_strValor = value; }

private:
    QString m_strNombre;
    int32_t m_lngNdx = 0;
    QString m_strValor;
};
