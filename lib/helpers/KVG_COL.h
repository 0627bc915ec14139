#pragma once
// KVG_COL: the general helpers on keyed collections (see Collection.h: keys match without
// regard to letter case, a duplicate key is refused, positions count from 1).

#include "Collection.h"

#include <QString>

namespace KVG_COL {

// Removes every item. Nothing happens for a missing collection; never shows a message.
void VaciarColeccion(Collection &collection);
void VaciarColeccion(Collection *collection);

// True when the collection holds an item under `key`, upper-cased and trimmed of blanks
// (" k1 " finds "K1"). An empty key is never held. The collection is not changed and no
// message is shown.
bool booExisteElemento(const QString &key, const Collection &collection);
// The main program's form: a missing collection (nullptr) answers true, so that a caller that
// adds only when the answer is false never adds to nothing.
bool booExisteElemento(const QString &key, const Collection *collection);

// Replaces the item under `key` by `newValue` in place: the new value takes the old item's
// position and is stored under the key as the caller spells it. Runs its four steps (insert a
// temporary item before the old one, remove the old one, insert the new value before the
// temporary item, remove the temporary item) even when one fails; each failing step shows its
// description in a box titled "SustituirElementoConClave". A key the collection does not hold
// gives four boxes and leaves the collection unchanged.
void SustituirElementoConClave(Collection &collection, const QString &key, const QString &newValue);

}  // namespace KVG_COL
