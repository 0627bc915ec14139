#pragma once
// One object of the object master table (OBJETO, DES_CAS, DES_EUS, ORDEN) with the
// definitions of its fields (clsDefCampo), keyed by CAMPO as stored. The error manager
// builds it at load time and hands it out through objDefObjeto.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsDefCampo;

class clsDefObjeto : public ObjectBase {
public:
    const QString &strNombre() const { return m_strNombre; }
    void strNombre(const QString &value) { m_strNombre = value; }
    const QString &strDesCas() const { return m_strDesCas; }
    void strDesCas(const QString &value) { m_strDesCas = value; }
    const QString &strDesEus() const { return m_strDesEus; }
    void strDesEus(const QString &value) { m_strDesEus = value; }
    int32_t lngOrden() const { return m_lngOrden; }
    void lngOrden(int32_t value) { m_lngOrden = value; }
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
    QString m_strDesCas;
    QString m_strDesEus;
    int32_t m_lngOrden = 0;
    Collection m_colCampos;
};
