#pragma once
// clsListaImpresion: a block of repeated lines of a page, in one or more sub-lists each followed
// by its totals. Loaded from one row of the lists table by the page that shows it, with its own
// fields from the fields table; printed with booImprimir from the list's data:
//  - "SIMPLE": DATOS (the lines) and TOTALES; line k goes to element ((k−1) mod lngLineas)+1 of
//    sub-list (k−1) div lngLineas;
//  - "DETALLE": a collection of elements, element e with its own DATOS and TOTALES in sub-list e−1.
// An external list (defined on another page, held by its annex page) keeps only its detail
// fields, moved as a block to (lngAdi_Px, lngAdi_Py), and prints lngAdi_NumLineas lines.
// Lines beyond the capacity are told in a box and leave the document incomplete. Failures are
// trapped under each member's label.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ClsProcesadorImpresion;
class clsCampoImpresion;
class clsPaginaImpresion;

namespace platform {
class Database;
}

class clsListaImpresion : public ObjectBase {
public:
    QString strID_Documento;
    QString strID_Pagina;
    QString strID_Lista;
    QString strID_PaginaDefinicion;
    int32_t lngContador = 0;
    int32_t lngLineas = 0;
    int32_t lngSalto = 0;
    QString strOrientacion;
    QString strID_PaginaAnexo;
    int32_t lngAdi_Px = 0;
    int32_t lngAdi_Py = 0;
    int32_t lngAdi_NumLineas = 0;
    int32_t lngSublista_Numero = 0;
    int32_t lngSublista_Salto = 0;
    QString strSublista_Tipo;
    QString strCampoLibre;

    bool booListaConAnexoPersonalizado() const;
    int32_t lngCapacidad() const { return (lngSublista_Numero + 1) * lngLineas; }
    // The fields in print order; nullptr (after a box) while they are not loaded.
    const std::vector<std::shared_ptr<clsCampoImpresion>> *colCampos() const;
    int32_t lngIncrementoX() const;
    int32_t lngIncrementoY() const;
    bool booNuevaVersion() const { return lngContador == 0; }
    bool booExterna() const { return strID_PaginaDefinicion != strID_Pagina; }

    bool booCargar(const clsPaginaImpresion &p_Pagina, const Collection &p_colPropiedades, platform::Database &p_Dtb,
                   const QString &p_strTablaCampos);
    bool booImprimir(ClsProcesadorImpresion *p_objPi, const Collection &p_colDatos, bool p_booRecuperarDatosPorContador);
    bool booImprimirElementoLista(ClsProcesadorImpresion *p_objPi, const Collection *p_colDatos, int32_t p_lngSubLista,
                                  int32_t p_lngNumElemento, bool p_booRecuperarDatosPorContador,
                                  const QString &p_strTipoElemento);

private:
    bool booCargarCampos(platform::Database &p_Dtb, const QString &p_strTablaCampos);
    bool booComprobarParametros(const Collection &p_colDatos);

    std::optional<std::vector<std::shared_ptr<clsCampoImpresion>>> m_fields;
};

// A table name as SQL text: between double quotes, inner quotes doubled.
QString nombreTablaSQL(const QString &p_strTabla);
