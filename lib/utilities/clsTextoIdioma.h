#pragma once
// clsTextoIdioma: one text for each language code ("C" Castilian, "E" Basque...), answered by
// code. Codes compare without regard to letter case; the text stored first under a code
// stays. Nothing is shown or reported: a code without a text answers the empty text, with no
// fall-back to another language.

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <optional>

class clsTextoIdioma {
public:
    // Stores the text, with the blanks at both ends removed, under the code as given. A code
    // that already has a text keeps it.
    void Add(const QString &p_strIdioma, const QString &p_strTexto);

    // The number of texts stored.
    int16_t intCount() const;

    // The text of the language, or the empty text.
    QString strTexto(const QString &p_strIdioma) const;

private:
    std::optional<Collection> colTextos;  // made by the first Add
};
