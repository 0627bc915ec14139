// Texts by language code.

#include "clsTextoIdioma.h"

#include <gtest/gtest.h>

// Texts are kept per language code, and reading a code that has none gives an empty text.
TEST(TextoIdioma, TextsAreTrimmedReadWithoutCaseAndTheFirstStays)
{
    clsTextoIdioma texts;
    EXPECT_EQ(texts.intCount(), 0);
    EXPECT_EQ(texts.strTexto("C"), "");

    texts.Add("C", "  Hola  ");
    EXPECT_EQ(texts.strTexto("C"), "Hola");
    EXPECT_EQ(texts.strTexto("c"), "Hola");
    EXPECT_EQ(texts.strTexto("E"), "");  // no fall-back to another language
    EXPECT_EQ(texts.intCount(), 1);

    // The second text for "C" is dropped: neither the text nor the count changes.
    texts.Add("C", "Adios");
    EXPECT_EQ(texts.strTexto("C"), "Hola");
    EXPECT_EQ(texts.intCount(), 1);

    texts.Add("E", "\tKaixo ");  // only blanks are removed
    EXPECT_EQ(texts.strTexto("E"), "\tKaixo");
    // Nothing is stored under an empty code.
    texts.Add("", "sin idioma");
    EXPECT_EQ(texts.intCount(), 2);
    EXPECT_EQ(texts.strTexto(""), "");
}
