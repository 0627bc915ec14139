#pragma once
// One field of an object as the error texts describe it: a row of the field table
// (CAMPO, DES_CAS, DES_EUS, ORDEN). Data only; the error manager fills it at load time and
// hands it out through objDefCampo, whose callers read strDesCas, strDesEus and lngOrden.

#include "DescribedDefinition.h"

#include <QString>

class clsDefCampo : public DescribedDefinition {
public:
    const QString &strNombre() const { return m_strNombre; }
    void strNombre(const QString &value) { m_strNombre = value; }

private:
    QString m_strNombre;
};
