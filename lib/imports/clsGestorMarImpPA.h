#pragma once
// clsGestorMarImpPA: the import marks. A mark names one declaration that came in through an
// import: the declarant's tax id, the exercise in decimal and the period code, joined; the
// tax id alone is thus a prefix of the marks of all its declarations. The marks live in table
// MARCAS_IMPORTACION (column IDENTIFICADOR, text of 50) of the write database handed in, and
// are written out as the marks file that the print module reads.
//
// No state: every member works on the database it is given. Identifiers are trimmed and
// upper-cased first, and always bound, never pasted into a statement. A failing statement of
// booMarcar or booDesMarcar shows nothing: only the answer tells. Any other failure is shown
// in an information box titled with the member's name, and the answer is false.

#include <QString>

namespace platform {
class Database;
}

class clsGestorMarImpPA {
public:
    // Marks the identifier (deleting it first, in one savepoint, so it occurs once). True also
    // for an empty one; false, touching nothing, for one longer than the column's 50.
    bool booMarcar(const QString &p_strIdentificador, platform::Database &p_Dtb);
    // Removes the marks equal to the identifier or, with the flag, beginning with it (its
    // characters taken literally). True also when nothing matched, or for an empty identifier.
    bool booDesMarcar(const QString &p_strIdentificador, platform::Database &p_Dtb,
                      bool p_booTodosLosQueComiencenPor);
    // Whether the identifier is marked; false for an empty one.
    bool booMarcado(const QString &p_strIdentificador, platform::Database &p_Dtb);
    // Makes sure the table and its column are there: a table without the column is dropped only
    // when the user says Yes; a missing table is created.
    bool booComprobarBD(platform::Database &p_Dtb);
    // Writes the marks file (one identifier per line, CR LF, in identifier order, Windows-1252)
    // through a temporary file renamed over it, and names it under [KVO]
    // FicheroMarcasImportacion of the parameter file.
    bool booGenerarFicheroMarcas(platform::Database &p_Dtb, const QString &p_strFicheroMarcas,
                                 const QString &p_strFicheroParametros);
};
