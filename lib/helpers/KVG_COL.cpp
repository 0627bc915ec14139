/*
 * Empties, searches and edits keyed collections, with keys normalised for the search and failures
 * of a replacement shown rather than thrown.
 */
#include "KVG_COL.h"

#include "HelperSupport.h"
#include "RunError.h"

namespace KVG_COL {

void VaciarColeccion(Collection &collection) { collection.clear(); }

void VaciarColeccion(Collection *collection)
{
    if (collection)
        collection->clear();
}

bool booExisteElemento(const QString &key, const Collection &collection)
{
    const QString normalised = helpers::upperTrim(key);
    return !normalised.isEmpty() && collection.contains(normalised);
}

bool booExisteElemento(const QString &key, const Collection *collection)
{
    if (!collection)
        return true;
    return booExisteElemento(key, *collection);
}

void SustituirElementoConClave(Collection &collection, const QString &key, const QString &newValue)
{
    const QString title = QStringLiteral("SustituirElementoConClave");
    // A duplicate key is refused, so the new value cannot go in while the old item holds the key.
    // A placeholder keeps the position meanwhile: for "K1" its key is "*#@_K1_#*".
    const QString temporaryKey = QStringLiteral("*#@_") + key + QStringLiteral("_#*");
    const QString missingKey = RunError::standardDescription(kErrInvalidProcedureCall);

    try {
        collection.addBefore(Variant(QString()), temporaryKey, key);
    } catch (const RunError &error) {
        helpers::reportFailure(title, error.description());
    }
    // remove answers false for an absent key where addBefore throws, hence the two ways of
    // reporting.
    if (!collection.remove(key))
        helpers::reportFailure(title, missingKey);
    try {
        collection.addBefore(Variant(newValue), key, temporaryKey);
    } catch (const RunError &error) {
        helpers::reportFailure(title, error.description());
    }
    if (!collection.remove(temporaryKey))
        helpers::reportFailure(title, missingKey);
}

}  // namespace KVG_COL
