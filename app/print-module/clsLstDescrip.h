#pragma once
// clsLstDescrip: one reference table of the read database held in memory, rows keyed by a
// code (a key column, or several joined with "_"), for the look-ups of the checks and the
// online file: description (TXT_CAS), order, end month and online code.
//
// booCargar_Descripciones answers false when the table could not be read (the query helper
// has shown why): a list that silently stayed empty would refuse every key and country as the
// taxpayer's error. A look-up shows nothing and answers false with its out value empty.
#include "Collection.h"

#include <QString>

#include <cstdint>

namespace platform {
class Database;
}

namespace zhm {

class clsLstDescrip {
public:
    explicit clsLstDescrip(platform::Database *p_dtbLectura = nullptr) : m_dtbLectura(p_dtbLectura) {}
    void setBaseDatos(platform::Database *p_dtbLectura) { m_dtbLectura = p_dtbLectura; }

    bool booCargar_Descripciones(const QString &p_strTabla, const QString &p_strCampoClave);
    bool booObtenerDescripcion(const QString &p_strClave, QString &p_strDescripcion) const;
    bool booObtenerOrdenLista(const QString &p_strClave, int16_t &p_intOrden) const;
    bool booObtenerMesFin(const QString &p_strClave, int16_t &p_intMesFin) const;
    bool booObtenerCodigoXML(const QString &p_strClave, QString &p_strCodigo, const QString &p_strIdioma) const;
    int count() const { return m_filas.count(); }

private:
    const Variant *columna(const QString &p_strClave, const QString &p_strColumna) const;
    bool entero(const QString &p_strClave, const QString &p_strColumna, int16_t &p_valor) const;

    platform::Database *m_dtbLectura;
    Collection m_filas;
};

}  // namespace zhm
