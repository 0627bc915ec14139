#pragma once
// clsCampoImpresion: one value of a page: where it goes (X, Y in twips), how many characters it
// takes, its type ("TXT", "NUM", "IMP" or "BMP", a picture file), its alignment ("I", "D", "C"),
// the partida it prints (its value is the page data's item "K_" + lngContador), whether it is
// vital, and for a field of a list the list it belongs to. It fills itself from a definition
// row, takes its value from the page data, fits it to its length and hands it to the
// processor's output: the print file writer (file mode) or the printer (printer mode).
//
// Values arrive as finished text; a field only pads or cuts, by blanks. A "NUM" or "IMP" value
// longer than its field is never cut: it is printed whole, a box names page, counter and value,
// and the processor's document counts as incomplete. A field of length 0 prints nothing.
// A value missing from the page data is told ("Valor Campo") and also leaves the document
// incomplete. Failures are trapped as each member says.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>

class ClsProcesadorImpresion;
class clsListaImpresion;

class clsCampoImpresion : public ObjectBase {
public:
    QString strDescripcion;
    QString strPagina;  // the page code, set by the loaders (used in messages)
    int32_t lngPx = 0;
    int32_t lngPy = 0;
    int32_t lngLongitud = 0;
    QString strTipo;
    QString strAlineacion;
    int32_t lngContador = 0;
    int32_t lngPartida_Numero = 0;
    QString strPartida_Tipo;
    QString strObjeto;
    QString strPropiedad;
    QString strVital;
    QString strTag;
    bool booTabla = false;
    QString strLST_ID;
    QString strLST_Tipo;
    QString strLST_FtoComun;
    int32_t lngSalto = 200;

    bool booListaConAnexoPersonalizado() const { return true; }
    // The test value (StrDatoPrueba) at (lngPx, lngPy), not adjusted.
    void ImprimirCampoPrueba(ClsProcesadorImpresion *p_objPi);
    // The value of "K_" + lngContador in `p_Datos`, fitted. A missing one: box "Valor Campo"
    // with the counter, "" and the document incomplete.
    QString strValor(const Collection &p_Datos, ClsProcesadorImpresion *p_objPi);
    // Fills this (empty) field from an annex item (K_PX, K_PY, K_ALIN, K_LON, K_TIP, K_VALOR)
    // and prints its value.
    void ImprimirAnexo(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos);
    void ImprimirCampo(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos);
    // One value of element `p_lngNumElemento` (from 1) of sub-list `p_lngNumSubLista` (from 0),
    // or of the sub-list's totals ("TOTAL" fields), at the list's geometry.
    void ImprimirCampoListaImpresion(ClsProcesadorImpresion *p_objPi, const clsListaImpresion &p_objLista,
                                     int32_t p_lngNumSubLista, int32_t p_lngNumElemento, const QString &p_strValor,
                                     bool p_booRecuperarValorColeccion, const Collection *p_colDatos);
    // Row `p_lngFila` (from 1) of a listing table, `p_lngSalto` twips apart.
    void ImprimirCampoListado(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos, int32_t p_lngFila,
                              int32_t &p_lngSalto);
    QString StrDatoPrueba();
    bool booListaNueva() const { return !strLST_ID.isEmpty(); }
    QString strPropiedadesGrid() const;
    bool booVital() const { return strVital != u"N"; }

    // Fills the field from a definition row (values keyed by upper-case column). The silent
    // form shows no box for a failing step (the TIPO message excepted) and stays true.
    bool booAsignarPropiedades(const Collection *p_colFila, bool p_booSilencioso);
    // Fits a value to the field's length and alignment (see the class comment).
    QString strAjustarValorImpresion(const QString &p_strValor, ClsProcesadorImpresion *p_objPi);

private:
    // False when the output refused the value.
    void ImprimirValorXY(ClsProcesadorImpresion *p_objPi, const QString &p_strValor, int32_t p_lngX, int32_t p_lngY,
                         int32_t p_lngFila);
};

// The whole number a definition's text starts with (0 when none), rounded half to even; a
// number beyond 32 bits throws RunError 6.
int32_t lngNumeroDefinicion(const QString &p_strTexto);

// Whether a value is an XML variable marker: "($" digits "$" ... "$)", at least 7 characters.
bool booEsMarcadorVariableXML(const QString &p_strValor);
