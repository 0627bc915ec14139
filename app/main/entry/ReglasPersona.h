#pragma once
// The field rules the declarant and presenter forms share for a person's tax id and postal
// address: tax-id normalisation, the street-type and province checks and completions, the
// street number and postal code tidying, the codes of a province and a municipality, and the
// pick lists of street types and provinces.
//
// Each works on the program's shared objects (code lists, validator, screen manager) and
// traps nothing itself: the forms run them inside their handlers' traps.

#include <QString>
#include <cstdint>

class QWidget;

namespace entrada {

// The tax id as the tax-id validator normalises it (trimmed, capitals, short values padded
// with zeros); an empty text stays empty.
QString strNormalizarNif(const QString &p_strNif);
// Whether the street-type list holds the abbreviation.
bool booSiglasValidas(const QString &p_strSiglas);
// The street number, or empty when the number it begins with is 0 or missing.
QString strNumeroCalle(const QString &p_strNumero);
// The first province whose description in the language begins with the text ("TREMOSIA" is
// read as "TREMORA"); empty when none does.
QString strCompletarProvincia(const QString &p_strTexto, const QString &p_strIdioma);
// The code of the province with exactly that description, 0 when none.
int32_t lngCodigoProvincia(const QString &p_strProvincia, const QString &p_strIdioma);
// The code of the municipality of province 48 with exactly that description; 0 for another
// province or when none.
int32_t lngCodigoMunicipio(const QString &p_strMunicipio, int32_t p_lngProvincia, const QString &p_strIdioma);

enum class ListaDireccion { Siglas, Provincias };
// Shows the street-type or province pick list titled with ("CLS", 33) or ("CLS", 34); on a
// choice the box bound to (object, property) of the screen gets the focus, the code (street
// types) or the description (provinces) as its text and the code as strCodigo. False when
// nothing was chosen or no box is bound.
bool booDesplegarLista(QWidget *p_Form, const QString &p_strPantalla, ListaDireccion p_lista,
                       const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strIdioma);

}  // namespace entrada
