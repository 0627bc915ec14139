#pragma once
// FuncionesEspecialesObjetos: what every record class and output of the print module does with
// object instances (values of a record into an instance, a new instance into a data set, the
// amounts that carry a box number) and the one way an error, warning or message of the run is
// reported: ColeccionarError, which writes one line of the error file.
//
// Each function traps its failures: an information box titled with its label ("MAO->MEM",
// "Agregar Objeto", "Convertir valor FIC", "Importes Especiales", "Coleccionar Error"), then it
// goes on; a Boolean function answers false. booExisteValorMAO shows nothing.
#include "Collection.h"

#include <QString>

#include <cstdint>

class clsgestorObjetos;

namespace zhm {

class clsPresentacion;

namespace FuncionesEspecialesObjetos {

// Copies the record's values (MAO view) into the data set's instance of the object, each text
// converted by the property's memory type; a property the record lacks keeps its value.
bool booMAO_MEM(clsgestorObjetos &p_objGestorObjetos, const Collection &p_colMAO, Collection &p_colDatos,
                const QString &p_strObjeto);
// Adds a new instance with the definition's defaults under the name trimmed and upper-cased;
// false when the object is unknown or the data set holds the name already.
bool booAgregarObjeto(clsgestorObjetos &p_objGestorObjetos, const QString &p_strObjeto, Collection &p_colDatos);
// Stores the value in the instance through the object manager; true when the instance holds it.
bool booAsignar(clsgestorObjetos &p_objGestorObjetos, const QString &p_strObjeto, const QString &p_strPropiedad,
                const Variant &p_valor, Collection &p_colInstancia);
bool booExisteValorMAO(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_colMAO);
// "IMPORTE" (trimmed, any case): digits with two implied decimals get their point.
QString strConvertirValorFIC(const QString &p_strTipoDato, const QString &p_strValor);
// Every amount with a box number above 0, as file text under "K_" + the box number.
bool booImportesEspeciales(clsgestorObjetos &p_objGestorObjetos, const Collection &p_colDatos,
                           const QString &p_strObjeto, Collection &p_colImportes);
// One line of the error file: kind "GRV", "MEN" (message flag) or "AVI" (warning flag, also
// with both), the message's text and, when the extra text is not blank, a blank and the extra
// text as given.
void ColeccionarError(clsPresentacion &p_objPresentacion, const QString &p_strCodigo, int32_t p_lngNumeroDeclaracion,
                      const QString &p_strReferencia, const QString &p_strIdioma, const QString &p_strTextoAdicional,
                      bool p_booMensaje, bool p_booAviso);
// A grave line without extra text in the run's language (parameter "IDIOMA").
void ColeccionarGrave(clsPresentacion &p_objPresentacion, const QString &p_strCodigo, int32_t p_lngNumeroDeclaracion,
                      const QString &p_strReferencia);

}  // namespace FuncionesEspecialesObjetos
}  // namespace zhm
