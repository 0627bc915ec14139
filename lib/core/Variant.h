#pragma once
// The value that carries its own kind: Empty (never assigned), Null (no data), Boolean,
// 16- and 32-bit integers, currency, double, date, text and object reference.
// Conversions follow the rules the programs rely on: a text converts to a number only
// when all of it is a number (use Val() for the leading-number reading), whole-number
// conversions round halves to even, a value outside the target's range overflows (6),
// a text that holds no number is a type mismatch (13), Null converts to nothing (94).

#include "Currency.h"
#include "DateValue.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <variant>

class Collection;

// Base of anything a Variant can refer to (collections, object instances, managers).
class ObjectBase {
public:
    virtual ~ObjectBase();
};

enum class VarType { Empty, Null, Boolean, Integer, Long, Currency, Double, Date, String, Object };

class Variant {
public:
    Variant() = default;  // Empty
    Variant(bool value) : m_value(value) {}
    Variant(int16_t value) : m_value(value) {}
    Variant(int32_t value) : m_value(value) {}
    Variant(Currency value) : m_value(value) {}
    Variant(double value) : m_value(value) {}
    Variant(DateValue value) : m_value(value) {}
    Variant(const QString &value) : m_value(value) {}
    Variant(QString &&value) : m_value(std::move(value)) {}
    Variant(const char *value) : m_value(QString::fromUtf8(value)) {}
    Variant(std::shared_ptr<ObjectBase> object) : m_value(std::move(object)) {}
    Variant(const Collection &collection);
    // Avoid silent bool conversion of pointers.
    Variant(const void *) = delete;

    static Variant null() { Variant v; v.m_value = NullTag{}; return v; }

    VarType type() const { return VarType(m_value.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isObject() const { return type() == VarType::Object; }
    bool isString() const { return type() == VarType::String; }
    // Numeric kinds, Boolean and Empty count as numbers; a text counts when it converts.
    bool isNumeric() const;
    // What IsDate answers: a date, or a text that reads as one.
    bool isDate() const;

    // Strict conversions. On failure they return nullopt and set *error to 6, 13 or 94.
    std::optional<bool> toBool(int *error = nullptr) const;
    std::optional<int16_t> toInteger(int *error = nullptr) const;
    std::optional<int32_t> toLong(int *error = nullptr) const;
    std::optional<Currency> toCurrency(int *error = nullptr) const;
    std::optional<double> toDouble(int *error = nullptr) const;
    std::optional<DateValue> toDate(int *error = nullptr) const;
    std::optional<QString> toText(int *error = nullptr) const;  // Null fails with 94

    // The same conversions, throwing RunError (6, 13 or 94) instead: for code that traps
    // its failures at the operation's edge.
    bool asBool() const;
    int16_t asInteger() const;
    int32_t asLong() const;
    Currency asCurrency() const;
    double asDouble() const;
    DateValue asDate() const;
    QString asText() const;

    // Lenient text: Empty and Null give "", numbers their shortest form with ".",
    // Booleans "True"/"False", dates as DateValue::toString(), objects "".
    QString toString() const;

    std::shared_ptr<ObjectBase> object() const;
    // The collection this value refers to, or nullopt when it is not one.
    std::optional<Collection> toCollection() const;
    template <class T> std::shared_ptr<T> objectAs() const
    {
        const auto *held = peek<std::shared_ptr<ObjectBase>>();
        if (!held || !*held)
            return nullptr;
        // An object of exactly the type asked needs no search of its bases.
        const ObjectBase &objeto = **held;
        if (typeid(objeto) == typeid(T))
            return std::static_pointer_cast<T>(*held);
        return std::dynamic_pointer_cast<T>(*held);
    }

    // The typed value when the kind matches exactly.
    template <class T> const T *peek() const { return std::get_if<T>(&m_value); }

    // Same kind and same value (objects: same reference). Empty equals Empty, Null equals Null.
    bool sameAs(const Variant &other) const;

    // Name of the kind as TypeName gives it: "Empty", "Null", "Boolean", "Integer", "Long",
    // "Currency", "Double", "Date", "String", "Object".
    QString typeName() const;

private:
    struct NullTag {
        bool operator==(const NullTag &) const = default;
    };
    std::variant<std::monostate, NullTag, bool, int16_t, int32_t, Currency, double, DateValue, QString,
                 std::shared_ptr<ObjectBase>>
        m_value;
};

// The leading-number value of a text: blanks, tabs and line feeds anywhere are skipped;
// an optional sign, digits, at most one "." and an optional exponent are read up to the
// first other character; "&H" and "&O" prefixes read hexadecimal and octal. No number gives 0.
double Val(const QString &text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);
// Rounds to the given number of decimals, halves to even, as Round(x, n) does.
double roundHalfEven(double value, int decimals);

// Shortest text of a double as CStr writes it with "." as decimal point, up to 15 significant
// digits ("0.1", "12", "1E+20", "-1.5E-07").
QString doubleToText(double value);

// Reads a whole text as a number: blanks around, sign, digits, one ".", exponent, or &H/&O.
// nullopt when anything else is in it.
std::optional<double> textToNumber(const QString &text);
