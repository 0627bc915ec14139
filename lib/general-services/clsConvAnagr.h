#pragma once
// clsConvAnagr: the anagram letters of a person's full name written surnames first (GARCIA
// LOPEZ JUAN gives GARCLOPJ): up to four letters of the first surname, three of the second
// and one of the given name. On the way the name is normalised (upper case, accents folded,
// some characters and slashes taken for "Ñ", control characters and some punctuation
// blanked, abbreviated surnames written out anywhere in the text) and split into its parts,
// skipping particles (DE, LA ...). The administration derives the same letters from its
// records, so every rule stays as it is, the odd ones too.
//
// Each member traps its own failures (an information box titled with its name) and then
// returns false or the empty text. An empty or all-blank name fails without a box.
// No state is kept between calls.

#include <QString>

class clsConvAnagr {
public:
    // The anagram letters of a full name; false (anagram empty) when the name is blank.
    bool booGenerarAnagrama(const QString &name, QString &anagram) const;
    // Normalises the name and splits it; each part is one word followed by a blank, or empty.
    // False with the outputs untouched when the normalised name is empty.
    bool booDescomponerNombre(const QString &name, QString &givenName, QString &firstSurname,
                              QString &secondSurname) const;
    // The normalised name.
    QString strSustituirNombres(const QString &name) const;
    // The text with accents folded.
    QString strEquivalencias(const QString &text) const;
};
