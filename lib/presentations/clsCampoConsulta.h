#pragma once
// clsCampoConsulta: one configurable column of the presentation selection list, loaded from a
// row of the manager's column table (<name>_CAMPOS). It knows the field of the listed query it
// reads in each language, its title, width, alignment, visibility, whether it may be sorted on,
// its place in the initial sort order, and the filter value the user chose for it; it turns
// that value into an SQL literal for the declaration query and any value into a fixed-width
// cell for the printed list.
//
// The column does not own its manager (the manager owns the column); objGesPresentacion must
// be set before booCargar and stays valid while the manager holds the column.
//
// Failures: booCargar shows each failing step under "Cargar Valores de Campo", keeps the field
// as it was and answers false; strValorSQL shows a failure with an empty title and answers "";
// the other members never report.

#include "Variant.h"

#include <QString>
#include <cstdint>

class Collection;
class clsGesPresentacion;

class clsCampoConsulta : public ObjectBase {
public:
    clsGesPresentacion *objGesPresentacion = nullptr;
    QString strNombre;
    QString strTipo;
    int32_t lngLongitud = 0;
    QString strAlinecion;
    QString strDescripcion;
    bool booVisible = false;
    bool booOrdenable = false;
    int16_t intOrdenInicial = 0;
    QString strValorSeleccion;
    QString strTitulo;
    QString strFormateo;
    QString strCampoTablaCas;
    QString strCampoTablaEus;

    // Loads the fields from a configuration row (texts keyed by upper-case column name).
    bool booCargar(const Collection &p_Valores);
    // The field of the listed query for the manager's current language (the Castilian one
    // without a manager).
    QString strCampoTabla() const;
    // "NULL" without a filter value; a text column's value quoted with inner quotes doubled; a
    // number column's value when it is a number ("-", digits, at most one "."), else "NULL".
    QString strValorSQL() const;
    // The list's column alignment: 0 left, 1 right ("D"), 2 centre ("C").
    int32_t lngColAlignment() const;
    // The value trimmed, cut to lngLongitud characters, trimmed again and padded with blanks to
    // lngLongitud as the alignment says.
    QString strValorFormateado(const QString &p_strValor) const;
};
