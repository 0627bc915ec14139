#pragma once
// clsParserXML: reads an XRP file (the field values of one printed form: a list "<FIELDS>" of
// elements "<FIELD NAME=...><VALUE>...</VALUE></FIELD>") into a keyed collection of fields.
//
// Not a general XML reader: a three-state scan over the raw bytes (Windows-1252, NUL, TAB, LF
// and CR dropped wherever they stand) that recognises the list tags in any case and, inside an
// element, the upper-case tags only; attributes are split at blanks and at "=". Text after
// "</FIELDS>" is ignored. The file is read in blocks of 1000 bytes; memory holds one element.
//
// Result: one item per field, in the order of their end tags, under the field name (without
// case): NOMBRE (the NAME attribute, upper-cased, quotes and blanks removed), VALOR (the text
// of the first VALUE element, unchanged but with every double quote and apostrophe made "#")
// and PROPIEDADES (every usable attribute: NOMBRE and VALOR upper-cased, under its name).
//
// Failures go to the caller's run log (B_FUN_IMAGEN): a file that cannot be read gives no
// collection; an element in error is dropped; a second field of one name is ignored. Nothing is
// shown except, in a development build, the note of a repeated field.

#include "Collection.h"

#include <QString>
#include <optional>

class clsParserXML {
public:
    std::optional<Collection> colObtenerDatosXRP(const QString &p_strFichero, std::optional<Collection> &p_colErrores);

    // Adds the field of one element's accumulated text (at most one item).
    static void AgregarCampoXRP(const QString &p_strTexto, Collection &p_colCampos, std::optional<Collection> &p_colErrores);
    // Whether the text ends with the tag, without regard to case.
    static bool booTerminaEn(const QString &p_strTexto, const QString &p_strTag);
};
