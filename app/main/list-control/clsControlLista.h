#pragma once
// clsControlLista: one column definition of a list, read from a row of the list-definition
// table (DefGListas): the field and table it shows, its type code, width in twips, alignment
// letter, maximum length, label in the language read, and the typed readers of the row.
// The typed readers give "" or 0 for a missing, empty or Null value and throw RunError for a
// value that does not convert (the caller traps it); Propiedad throws 5 for a missing key.

#include "Collection.h"
#include "Currency.h"
#include "Variant.h"

#include <QString>
#include <cstdint>

namespace platform {
class Database;
}

class clsControlLista : public ObjectBase {
public:
    // The definition row: its values keyed by column name.
    void colPropiedades(const Collection &p_colPropiedades) { m_row = p_colPropiedades; }

    Variant Propiedad(const QString &p_varClave) const;
    QString strPropiedad(const QString &p_varClave) const;
    int32_t lngPropiedad(const QString &p_varClave) const;
    int16_t intPropiedad(const QString &p_varClave) const;
    Currency curPropiedad(const QString &p_varClave) const;
    double dblPropiedad(const QString &p_varClave) const;
    bool booExiste(const QString &p_varClave, Variant *p_varValor = nullptr) const;
    bool booTieneValor(const QString &p_varClave, Variant *p_varValor = nullptr) const;

    QString strTabla;
    QString strOrigenDato;
    int32_t lngAncho = 0;
    QString strEtiqueta;
    QString strAlineacion;
    int16_t intMaxLong = 0;
    QString strTipoDato;

    bool booTexto() const;
    bool booNumerico() const;
    bool booNumericoEntero() const { return strTipoDato == QLatin1String("NE"); }
    bool booNumericoNum() const { return strTipoDato == QLatin1String("NUM"); }
    bool booNumericoLng() const { return strTipoDato == QLatin1String("LNG"); }
    bool booNumericoCur() const { return strTipoDato == QLatin1String("CUR"); }
    bool booNumericoDecimal() const { return strTipoDato == QLatin1String("ND"); }
    bool booNumericoDoble() const { return strTipoDato == QLatin1String("NB"); }
    bool booImporte() const;
    bool booPorcentaje() const;
    bool booFecha() const { return strTipoDato == QLatin1String("FE"); }
    bool booBooleano() const { return strTipoDato == QLatin1String("BO"); }
    // Decimals of a percentage code ("PR2" gives 2); 0 for any other code.
    int intDecimalesPorcentaje() const;

    // The column definitions of list `p_strNombre`, read from the definition table
    // `p_strTabla` of `p_db` in order of dgPosicion, each keyed by its origin field (a blank one
    // without a key), labels from the column of `p_strIdiomaTexto` ("CAS" or "EUS"). The origins
    // of the key fields are appended to `p_colClaves` as they are read, so that those read before
    // a failure stay. Throws for a missing table, a list without rows, a value that does not fit
    // its type and a field named twice, those texts in Basque when `p_booEuskera`.
    static Collection LeerDefinicion(platform::Database &p_db, const QString &p_strTabla, const QString &p_strNombre,
                                     const QString &p_strIdiomaTexto, bool p_booEuskera, Collection &p_colClaves);

    // Appends the order entry {"CAMPO": p_strCampo, "TIPO_ORDEN": p_strTipoOrden} to
    // p_colOrden; a failure shows an information box titled "Establecer Orden" and gives false.
    bool booEstablecerOrden(const QString &p_strCampo, Collection &p_colOrden, const QString &p_strTipoOrden) const;

private:
    Collection m_row;
};
