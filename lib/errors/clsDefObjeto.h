#pragma once
// One object of the object master table (OBJETO, DES_CAS, DES_EUS, ORDEN) with the
// definitions of its fields (clsDefCampo), keyed by CAMPO as stored. The error manager
// builds it at load time and hands it out through objDefObjeto.

#include "Collection.h"
#include "DescribedDefinition.h"

#include <QString>
#include <memory>

class clsDefCampo;

class clsDefObjeto : public DescribedDefinition {
public:
    const QString &strNombre() const { return m_strNombre; }
    void strNombre(const QString &value) { m_strNombre = value; }
    // The field definitions; a new object starts with an empty collection.
    const Collection &colCampos() const { return m_colCampos; }
    void colCampos(const Collection &value) { m_colCampos = value; }

    // Upper-cases and trims the caller's name in place and returns the field stored under it.
    // A missing field shows "No existe el campo ..." titled "Propiedad Obtener Campo" and
    // gives nullptr.
    std::shared_ptr<clsDefCampo> objCampo(QString &p_strNombreCampo) const;
    // The same lookup without any box (nullptr when absent); the name is not changed.
    std::shared_ptr<clsDefCampo> findCampo(const QString &normalisedName) const;

private:
    QString m_strNombre;
    Collection m_colCampos;
};
