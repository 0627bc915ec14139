#pragma once
// How the viewer lays out a record of a presentation file in fixed columns: the column width of
// a field by its length and display kinds (TIPO_VISOR), a field's value shown by its first
// display kind, the heading of a field, and the line of headings or of values of a whole
// record. The listing and the record detail window read the format's description rows through
// the viewer (clsVisor::ObtenerDatosFormato: item 5 LONGITUD, item 9 the heading in the run's
// language, item 13 TIPO_VISOR).
//
// Amounts use the program's fixed notation ("." between thousands, "," before the two
// decimals) whatever the machine's locale. Nothing here shows a message except through the
// trapping members named in their comments.

#include "Collection.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace visor {

// The known display kinds, in their order.
QStringList CargarTiposVisor();

// The column width: L + L / 3 + 1 when the kinds text contains "IMPORTE" (exact case), else L.
int32_t lngLongitudCampo(const QString &p_strTipo, int32_t p_lngLongitud);

// The kinds of a TIPO_VISOR text, split at "," and trimmed (at least ten items, the missing ones
// empty).
QStringList elementosTipoVisor(const QString &p_strTipoVisor);

// The raw value as it is shown in a column of width W by the first kind of p_strTipoVisor.
QString strValorMostrado(const QString &p_strTipoVisor, int32_t p_lngLongitud, const QString &p_strValor);

// The heading of field p_intCampo (from 1) of the description rows, placed in its width; empty
// for a FILLER or OCULTO field. Failures: a box titled "Formateo Valor".
QString strCabeceraCampo(const Collection &p_Filas, int p_intCampo);

// A line of the record's values (p_Valores from the CamposValoresCOL view) or, with an empty
// p_Valores, of its headings: each piece followed by one blank. Failures: a box titled
// "Componer Registro".
QString strComponerRegistro(const Collection &p_Valores, const Collection &p_Filas);

// The item at a 1-based position of a description row, as text ("" when missing).
QString datoFila(const Collection &p_Filas, int p_intFila, int p_intItem);

// XML character references (&amp; &lt; &gt; &quot; &apos; &#NN; &#xHH;) replaced by their
// characters; an unknown or broken reference stays as written.
QString strDecodificarXML(const QString &p_strTexto);

}  // namespace visor
