/*
 * Builds run-time errors and the texts shown for them. A number is looked up in a two-language
 * table, using the run's language at the moment of the call, and the resulting text is stored in
 * the error. A later change of language therefore leaves existing errors as they were.
 */
#include "RunError.h"
#include "Idioma.h"

// The text is kept twice: as UTF-8 for what(), and as a QString so that description() needs no
// conversion.
RunError::RunError(int number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

QString RunError::standardDescription(int number)
{
    struct Texto {
        int number;
        const char *castilian;
        const char *basque;
    };
    static const Texto kTextos[] = {
        {kErrInvalidProcedureCall, "Argumento o llamada a procedimiento no válida", "Argumentua edo prozedura-deia ez da baliozkoa"},
        {kErrOverflow, "Desbordamiento", "Gainezkatzea"},
        {kErrOutOfMemory, "Memoria insuficiente", "Ez dago memoria nahikorik"},
        {kErrSubscriptOutOfRange, "El subíndice está fuera del intervalo", "Azpiindizea tartetik kanpo dago"},
        {kErrTypeMismatch, "No coinciden los tipos", "Motak ez datoz bat"},
        {kErrFileNotFound, "No se ha encontrado el archivo", "Ez da fitxategia aurkitu"},
        {kErrDiskFull, "Disco lleno", "Diskoa beteta dago"},
        {kErrInputPastEnd, "La entrada se ha pasado del final del archivo", "Sarrerak fitxategiaren amaiera gainditu du"},
        {kErrPermissionDenied, "Permiso denegado", "Baimena ukatu da"},
        {kErrPathFileAccess, "Error de acceso a la ruta o el archivo", "Errorea bidea edo fitxategia atzitzean"},
        {kErrPathNotFound, "No se ha encontrado la ruta de acceso", "Ez da bidea aurkitu"},
        {kErrInvalidUseOfNull, "Uso no válido de Null", "Null balioaren erabilera baliogabea"},
        {kErrObjectRequired, "Se requiere un objeto", "Objektu bat behar da"},
        {kErrDuplicateKey, "Esta clave ya está asociada con un elemento de esta colección",
         "Gako hau bildumako elementu bati lotuta dago jada"},
    };
    // The table's literals are read as UTF-8, so this source must stay in that encoding.
    for (const Texto &texto : kTextos)
        if (texto.number == number)
            return QString::fromUtf8(idiomaEjecucion().booEuskera() ? texto.basque : texto.castilian);
    // Numbers without an entry still get a text: 11 gives "Error 11" or "11 errorea".
    return idiomaEjecucion().booEuskera() ? QStringLiteral("%1 errorea").arg(number) : QStringLiteral("Error %1").arg(number);
}

QString RunError::describe(const std::exception &error)
{
    // The pointer form of the cast yields null for other exceptions, whose what() is then read in
    // the local 8-bit encoding.
    if (const auto *run = dynamic_cast<const RunError *>(&error))
        return run->description();
    return QString::fromLocal8Bit(error.what());
}
