#pragma once

#include "Variant.h"

#include <QString>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {

// Values for the parameters of one statement: positional ("?", in order) or named
// (":name"; the name given with or without its colon, matched without case).
// Empty and Null bind NULL; Boolean 1/0; Integer, Long as integers; Currency exactly (see
// StorageColumns.h); Double as a real; Date as ISO text; String as text. An object value is a type mismatch (13).
class Bindings {
public:
    Bindings() = default;
    Bindings(std::initializer_list<Variant> positional);
    Bindings &add(const Variant &value);                       // next positional value
    Bindings &add(Variant &&value);
    void reserve(size_t positional) { m_positional.reserve(positional); }
    Bindings &bind(const QString &name, const Variant &value);  // named value
    bool isEmpty() const { return m_positional.empty() && m_named.empty(); }
    const std::vector<Variant> &positional() const { return m_positional; }
    const std::vector<std::pair<QString, Variant>> &named() const { return m_named; }

private:
    std::vector<Variant> m_positional;
    std::vector<std::pair<QString, Variant>> m_named;
};

}  // namespace platform
