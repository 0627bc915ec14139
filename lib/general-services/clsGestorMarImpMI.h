#pragma once
// clsGestorMarImpMI: the print module's view of the import marks. It loads the marks file that
// the main program names in the parameter file ([KVO] FicheroMarcasImportacion) and answers
// whether a declaration's identifier (tax id, exercise and period joined) came in through an
// import. Identifiers are kept upper-cased and trimmed, each once.
//
// Failures: an unreadable marks file shows "No se puede acceder al fichero '...'."; any other
// failure of the load shows its description in an information box titled
// "booCargarFicheroMarcas". AgregarIdentificador and booMarcado never show anything.
// Single-threaded.

#include "Collection.h"

#include <QString>

class clsGestorMarImpMI {
public:
    // Replaces the marks by those of the file the parameter file names. True when they were
    // loaded or no file is named; a failed load keeps what was read before the failure.
    bool booCargarFicheroMarcas(const QString &p_strFicheroParametros);
    // Whether the identifier (compared upper-cased and trimmed) is marked.
    bool booMarcado(const QString &p_strID) const;
    // Adds one mark; an empty or repeated identifier changes nothing.
    void AgregarIdentificador(const QString &p_strID);

private:
    Collection m_colMarcas;
};
