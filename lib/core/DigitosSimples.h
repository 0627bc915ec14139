#pragma once
// Whole numbers written as plain digits (the codes, years, counts and amounts of every record)
// are read directly, without the general reading of numbers.

#include <QStringView>
#include <cstdint>
#include <optional>

// The value of a text of ASCII digits only, at most 15 of them (exact in a double and within a
// currency's units); nothing for any other text, the empty one included.
inline std::optional<int64_t> digitosSimples(QStringView p_texto)
{
    if (p_texto.isEmpty() || p_texto.size() > 15)
        return std::nullopt;
    int64_t valor = 0;
    for (const QChar c : p_texto) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        valor = valor * 10 + (u - u'0');
    }
    return valor;
}
