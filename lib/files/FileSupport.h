#pragma once
// What the classes of the file processor share: the one reading of a number in a format
// definition table or in a record, and the one way a trapping routine reports its failure.

#include "Variant.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

namespace files {

// A number by one fixed rule, whatever the user's locale: blanks around, an optional sign,
// digits and at most one "." as decimal point (at least one digit). nullopt otherwise.
std::optional<double> fixedNumber(const QString &text);
// fixedNumber rounded to the nearest whole number, halves to even; throws RunError 13 for a
// text that is not a number and 6 for one beyond 32 bits.
int32_t wholeNumber(const QString &text);

// An information box titled with the routine's label, holding the failure's description.
void reportFailure(const QString &title, const QString &description);
void reportFailure(const QString &title, const std::exception &error);
// An OK-only box without icon and without a title of its own.
void reportPlain(const QString &text);

// The object an item of a collection refers to, when it is a T (no reference is taken).
template <class T> T *itemAs(const Variant &item)
{
    const auto *object = item.peek<std::shared_ptr<ObjectBase>>();
    return object ? dynamic_cast<T *>(object->get()) : nullptr;
}

}  // namespace files
