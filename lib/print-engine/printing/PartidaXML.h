#pragma once
// B_FUN_IMAGEN's partida XML records: the lines that a stored page yields for the partida XML
// file of a run that names one. Per page a PAGINA element with a PARTIDA block for each printed
// value that belongs to a partida, its value converted to the common format's type and form and
// its partida renumbered (the writer's common-format generator); values of grouped lists go to
// the writer's list data instead, and the first value of each list leaves a bookmark line
// (">>>LIST-BOOKMARK<<<" then the list identifier) where the list's blocks go on closing. Annex
// pages write no lines of their own. Values and the page number are XML-escaped (& < > ' ").
//
// Failures are trapped: an information box titled with the routine's name, and false.

#include "Collection.h"
#include "TextoXML.h"

#include <QString>
#include <optional>

class ClsProcesadorImpresion;
class clsFicFC_XML;

namespace B_FUN_IMAGEN {

// The value's type and form in the common format, from the partida type (see the table in the
// source). An unknown type, or a date of a length other than 0, 8 or 10, is told in a box and
// answers false.
bool booConversionValorTipoXML(const QString &p_strTipoPartida, const QString &p_strValor, QString &p_strTipoXML,
                               QString &p_strValorXML);
// True when the processor says the page of the catalogue's IDENTIFICATIVO is an annex page.
bool booPaginaAnexo(ClsProcesadorImpresion *p_objPi, const Collection &p_colPAG);
// The lines of one record into `p_colLineas`: "PAG" the page start (or end, with
// `p_booFinPagina`), "CAM" the value's block, bookmark or nothing.
bool booGenerarRegistroXML(ClsProcesadorImpresion *p_objPi, const QString &p_strTipoRegistro, Collection &p_colLineas,
                           const Collection &p_colPAG, const std::optional<Collection> &p_colCAM, bool p_booFinPagina,
                           clsFicFC_XML &p_objXML);
// The page's lines written through the writer: nothing when the page yields no line besides
// its start and end. False when a record failed (the page is left out) or writing failed.
bool booEscribirPaginaXML(Collection &p_colPagina, clsFicFC_XML *p_objXML, ClsProcesadorImpresion *p_objPi);

}  // namespace B_FUN_IMAGEN
