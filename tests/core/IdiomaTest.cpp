// How a language code written by a user, a file or a window's property becomes a language: the
// four readings side by side, each code a row.
#include "Idioma.h"

#include <gtest/gtest.h>

namespace {

TEST(Idioma, eachReadingOfACodeGivesItsLanguage)
{
    struct Caso {
        const char16_t *codigo;
        bool codigoEuskera;        // Idioma(code): Basque only for "E"
        bool leidoEuskera;         // leer: "E" in any case, with blanks
        bool porCastellanoEuskera; // porCastellano: Castilian only for "C"
        bool leidoPorCastellanoEuskera;
    };
    const Caso casos[] = {
        {u"C", false, false, false, false}, {u"E", true, true, true, true},     {u"", false, false, true, true},
        {u"c", false, false, true, false},  {u"e", false, true, true, true},    {u" C ", false, false, true, false},
        {u" e ", false, true, true, true},  {u"X", false, false, true, true},   {u"CE", false, false, true, true},
    };
    for (const Caso &caso : casos) {
        const QString codigo = QString::fromUtf16(caso.codigo);
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(Idioma(codigo).booEuskera(), caso.codigoEuskera);
        EXPECT_EQ(Idioma::leer(codigo).booEuskera(), caso.leidoEuskera);
        EXPECT_EQ(Idioma::porCastellano(codigo).booEuskera(), caso.porCastellanoEuskera);
        EXPECT_EQ(Idioma::leerPorCastellano(codigo).booEuskera(), caso.leidoPorCastellanoEuskera);
    }
    EXPECT_STREQ(Idioma::porCastellano(u"E").texto("cas", "eus"), "eus");
    EXPECT_EQ(Idioma::porCastellano(u"C").strCodigo(), QStringLiteral("C"));
}

// The readers that refuse a code answer nothing for it; the data's column suffix follows the
// language read.
TEST(Idioma, theReadersThatRefuseACodeAnswerNothingAndTheColumnsFollowTheLanguage)
{
    enum Lectura { Nada, Castellano, Euskera };
    struct Caso {
        const char16_t *codigo;
        Lectura exacto;             // exacto: only "C" and "E" as written
        Lectura codigoONombre;      // leerCodigoONombre: C, CAS, E, EUS in any case, with blanks
    };
    const Caso casos[] = {
        {u"C", Castellano, Castellano}, {u"E", Euskera, Euskera}, {u"c", Nada, Castellano},
        {u" e ", Nada, Euskera},        {u"CAS", Nada, Castellano}, {u"eus", Nada, Euskera},
        {u" Eus ", Nada, Euskera},      {u"", Nada, Nada},          {u"X", Nada, Nada},
        {u"EU", Nada, Nada},            {u"CASE", Nada, Nada},
    };
    const auto lectura = [](const std::optional<Idioma> &p_Idioma) {
        return !p_Idioma ? Nada : p_Idioma->booEuskera() ? Euskera : Castellano;
    };
    for (const Caso &caso : casos) {
        const QString codigo = QString::fromUtf16(caso.codigo);
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(lectura(Idioma::exacto(codigo)), caso.exacto);
        EXPECT_EQ(lectura(Idioma::leerCodigoONombre(codigo)), caso.codigoONombre);
    }
    EXPECT_EQ(Idioma::castellano().strSufijoColumnas(), QStringLiteral("CAS"));
    EXPECT_EQ(Idioma::euskera().strSufijoColumnas(), QStringLiteral("EUS"));
}

}  // namespace
