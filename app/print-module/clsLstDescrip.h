#pragma once
// clsLstDescrip: one reference table of the read database held in memory, rows keyed by a
// code (a key column, or several joined with "_"), for the look-ups of the checks and the
// online file: description (TXT_CAS), order, end month and online code.
//
// booCargar_Descripciones answers false when the table could not be read (the query helper
// has shown why): a list that silently stayed empty would refuse every key and country as the
// taxpayer's error. A look-up shows nothing and answers false with its out value empty.
#include "Collection.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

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

    // How many looked-up texts each kind of answer keeps.
    static constexpr qsizetype kRecordados = 1024;

private:
    const Variant *columna(const QString &p_strClave, const QString &p_strColumna) const;
    bool entero(const QString &p_strClave, const QString &p_strColumna, int16_t &p_valor) const;

    platform::Database *m_dtbLectura;
    Collection m_filas;
    // Every operation line asks for its key, country and periods: the answers are kept by
    // the exact text asked for until the table is loaded again. A file of many different
    // texts only fills them up to a bound; later texts are looked up each time.
    mutable QHash<QString, std::optional<QString>> m_descripciones;
    mutable QHash<QString, std::optional<int16_t>> m_mesesFin;
};

}  // namespace zhm
