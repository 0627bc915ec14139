#include "CollectionLookup.h"

int positionOfKeyOrPosition(const Collection &collection, const Variant &keyOrPosition)
{
    if (keyOrPosition.isString())
        return collection.indexOf(*keyOrPosition.peek<QString>());
    if (keyOrPosition.isEmpty() || keyOrPosition.isNull() || keyOrPosition.isObject())
        return 0;
    const auto position = keyOrPosition.toLong();
    if (!position || *position < 1 || *position > collection.count())
        return 0;
    return *position;
}

const Variant *findByKeyOrPosition(const Collection &collection, const Variant &keyOrPosition)
{
    const int position = positionOfKeyOrPosition(collection, keyOrPosition);
    return position > 0 ? collection.at(position) : nullptr;
}
