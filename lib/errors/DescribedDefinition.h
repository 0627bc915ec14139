#pragma once
// What every definition of the error tables has: its Castilian and Basque texts and its
// display order. Error, object and field definitions share it, and their readers (the main
// program's error display, the error lists) reach these three members by name.

#include "Variant.h"
#include "Idioma.h"

#include <QString>
#include <cstdint>

class DescribedDefinition : public ObjectBase {
public:
    const QString &strDesCas() const { return m_strDesCas; }
    void strDesCas(const QString &value) { m_strDesCas = value; }
    const QString &strDesEus() const { return m_strDesEus; }
    void strDesEus(const QString &value) { m_strDesEus = value; }
    int32_t lngOrden() const { return m_lngOrden; }
    void lngOrden(int32_t value) { m_lngOrden = value; }
    // The text in a language: "E" Basque, any other value Castilian.
    const QString &strDescripcion(const QString &language) const
    {
        return Idioma(language).booEuskera() ? m_strDesEus : m_strDesCas;
    }

private:
    QString m_strDesCas;
    QString m_strDesEus;
    int32_t m_lngOrden = 0;
};
