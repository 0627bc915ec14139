#pragma once
// How the utility library's classes read "a key or a position" given as a variant, as the
// keyed collection accepts it: a text is a key, a number (rounded to a whole position) is a
// 1-based position. Any other value finds nothing.

#include "Collection.h"
#include "Variant.h"

// The item under the key or at the position, or nullptr. The pointer is valid until the
// collection is next changed.
const Variant *findByKeyOrPosition(const Collection &collection, const Variant &keyOrPosition);

// The 1-based position of the item under the key or at the position, or 0.
int positionOfKeyOrPosition(const Collection &collection, const Variant &keyOrPosition);
