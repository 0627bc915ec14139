#pragma once
// One field of an object as the error texts describe it: a row of the field table
// (CAMPO, DES_CAS, DES_EUS, ORDEN). Data only; the error manager fills it at load time and
// hands it out through objDefCampo, whose callers read strDesCas, strDesEus and lngOrden.

#include "Variant.h"

#include <QString>
#include <cstdint>

class clsDefCampo : public ObjectBase {
public:
    const QString &strNombre() const { return m_strNombre; }
    void strNombre(const QString &value) { m_strNombre = value; }
    const QString &strDesCas() const { return m_strDesCas; }
    void strDesCas(const QString &value) { m_strDesCas = value; }
    const QString &strDesEus() const { return m_strDesEus; }
    void strDesEus(const QString &value) { m_strDesEus = value; }
    int32_t lngOrden() const { return m_lngOrden; }
    void lngOrden(int32_t value) { m_lngOrden = value; }

private:
    QString m_strNombre;
    QString m_strDesCas;
    QString m_strDesEus;
    int32_t m_lngOrden = 0;
};
