// Rules of the presenter, the declarant, their representative and a holder's name, against
// the program's read database. Each row: the instance's values, the answer and the registered
// errors in order (code|OBJECT|FIELD|VALUE).
#include "ValidatorFixture.h"

#include <vector>

namespace {

// Valid numbers: natural persons, an entity, a foreigner's identity number.
const char *const kPersona = "12345678Z";
// Valid and different from kPersona, so as the legal representative of the default declarant it
// passes, where kPersona itself is refused with code 92.
const char *const kOtraPersona = "11111111H";
const char *const kEntidad = "B12345674";
const char *const kExtranjero = "X1234567L";

// One row of the two tables below. The values in persona and representante are laid over an
// instance that already has its defaults, so a row names only what it changes.
struct Caso {
    const char *nombre;
    std::vector<Valor> persona;
    // Left empty, the representative is still handed over as an instance with nothing but its
    // defaults, and the validator has to treat it as absent.
    std::vector<Valor> representante;
    const char *idioma;
    bool resultado;
    // Compared as a whole list, so a missing error, an extra one or a different order fails the
    // row.
    QStringList errores;
};

}  // namespace

using clsGestorValidar349Personas = ValidatorFixture;

// booValidarNombre takes no error list, so this test sees nothing but its answer. What counts as a
// name depends on the number: a natural person needs more words than an entity, and an invalid
// number fails whatever the name is.
TEST_F(clsGestorValidar349Personas, aNameMustSuitItsHoldersNumber)
{
    struct Nombre {
        const char *nif;
        const char *nombre;
        // Decides the two SMITH rows: the same number and one-word name pass with true and fail
        // with false.
        bool extranjeros;
        bool resultado;
    };
    // For a natural person, lower case, repeated blanks and a comma between words do no harm: "
    // garcia  lopez,ana " passes as three words. "GARCIA, LOPEZ" has two and fails, and the hyphen
    // in "GARCIA-LOPEZ ANA" does not make up the third. An entity needs only some text that is not
    // blank.
    const Nombre casos[] = {
        {kPersona, "GARCIA LOPEZ ANA", false, true},
        {kPersona, " garcia  lopez,ana ", false, true},
        {kPersona, "GARCIA, LOPEZ", false, false},
        {kPersona, "GARCIA-LOPEZ ANA", false, false},
        {kEntidad, "ARRAIN SL", false, true},
        {kEntidad, "   ", false, false},
        {"12345678A", "GARCIA LOPEZ ANA", false, false},
        {kExtranjero, "SMITH", true, true},
        {kExtranjero, "SMITH", false, false},
        {kExtranjero, " ", true, false},
    };
    for (const Nombre &caso : casos) {
        // The answer must not depend on which of the two objects the name belongs to, so every row
        // runs once for each.
        for (const char *objeto : {"DECLARANTE", "PRESENTADOR"}) {
            int16_t revision = 0;
            EXPECT_EQ(m_validador->booValidarNombre(QString::fromLatin1(caso.nif), QString::fromLatin1(caso.nombre),
                                                    caso.extranjeros, QString::fromLatin1(objeto), revision),
                      caso.resultado)
                << caso.nif << " " << caso.nombre << " " << objeto;
        }
    }
    // A refused name is told by the return value alone, with no message to the user.
    EXPECT_TRUE(box().shown().isEmpty());
}

// Runs booValidarDeclarante on a declarant and a representative together. An error in the
// declarant ends the matter before the representative is looked at; within one object the checks
// go on after a fault, so a row can list several errors.
TEST_F(clsGestorValidar349Personas, aDeclarantIsCheckedAndItsRepresentativeOnlyWhenItPassed)
{
    // Registered values are trimmed and in capitals: " 12345678A" comes back as 12345678A and "zz"
    // as ZZ. An empty name gives two errors, 1 for the missing value and 41 for the name rule. A
    // representative counts as present once one property holds more than blanks: a street alone
    // brings 1 for NIF, 1 for NOM and 7 for the number, while blanks in TEL and NOM bring nothing.
    const std::vector<Caso> casos = {
        {"natural person", {}, {}, "C", true, {}},
        {"name of two words", {{"NOM", "GARCIA,LOPEZ"}}, {}, "C", false, {"41|DECLARANTE|NOM|GARCIA,LOPEZ"}},
        // A wrong control letter still has a natural person's form: the name fault is 41.
        {"invalid number, wrong representative left untested", {{"NIF", " 12345678A"}, {"NOM", "ANA"}},
         {{"NIF", "1"}, {"NOM", "X"}, {"SIG", "ZZ"}}, "C", false,
         {"7|DECLARANTE|NIF|12345678A", "41|DECLARANTE|NOM|ANA"}},
        {"number of no form", {{"NIF", "1"}, {"NOM", "ANA"}}, {}, "C", false,
         {"7|DECLARANTE|NIF|1", "42|DECLARANTE|NOM|ANA"}},
        {"missing name", {{"NOM", ""}}, {}, "C", false, {"1|DECLARANTE|NOM|", "41|DECLARANTE|NOM|"}},
        {"legal person as its own contact", {{"NIF", kEntidad}, {"NOM", "ARRAIN SL"}}, {}, "C", false,
         {"45|DECLARANTE|NOM_CONTACTO|B12345674"}},
        {"legal person without contact", {{"NIF", kEntidad}, {"NOM", "ARRAIN SL"}, {"TIPO_CON", ""}},
         {}, "C", false,
         {"43|DECLARANTE|NOM_CONTACTO|", "48|DECLARANTE|NOM_CONTACTO|", "48|DECLARANTE|TEL_CONTACTO|"}},
        {"a contact name of blanks is not empty",
         {{"NIF", kEntidad}, {"NOM", "ARRAIN SL"}, {"TIPO_CON", ""}, {"NOM_CONTACTO", "  "}, {"TEL_CONTACTO", "944000000"}},
         {}, "C", true, {}},
        {"legal person with a legal representative",
         {{"NIF", kEntidad}, {"NOM", "ARRAIN SL"}, {"TIPO_CON", "P"}, {"NOM_CONTACTO", "JON"}, {"NIF_REPR_L", "1"}},
         {}, "C", false, {"90|DECLARANTE|NIF_REPR_L|1"}},
        {"legal representative that is an entity", {{"NIF_REPR_L", kEntidad}}, {}, "C", false,
         {"8|DECLARANTE|NIF_REPR_L|B12345674"}},
        {"invalid legal representative", {{"NIF_REPR_L", "1234"}}, {}, "C", false, {"7|DECLARANTE|NIF_REPR_L|1234"}},
        {"the declarant as its own legal representative", {{"NIF_REPR_L", "12345678Z "}}, {}, "C", false,
         {"92|DECLARANTE|NIF_REPR_L|12345678Z"}},
        {"another legal representative", {{"NIF_REPR_L", kOtraPersona}}, {}, "C", true, {}},
        // A legal person without a representative passes.
        {"legal person without representative",
         {{"NIF", kEntidad}, {"NOM", "ARRAIN SL"}, {"TIPO_CON", "P"}, {"NOM_CONTACTO", "JON"}}, {}, "C", true, {}},
        {"representative of blanks", {}, {{"TEL", "   "}, {"NOM", " "}}, "C", true, {}},
        {"representative with only a street", {}, {{"VIA", "NAGUSIA"}}, "C", false,
         {"1|REPRESENTANTE|NIF|", "1|REPRESENTANTE|NOM|", "7|REPRESENTANTE|NIF|"}},
        {"representative with only a letter", {}, {{"LET", "B"}}, "C", false,
         {"1|REPRESENTANTE|NIF|", "1|REPRESENTANTE|NOM|", "7|REPRESENTANTE|NIF|"}},
        {"representative's address",
         {},
         {{"NIF", kOtraPersona}, {"NOM", "ZUBIRI ARANA MIREN"}, {"SIG", "zz"}, {"PRO", "Tremora"}, {"CPO", "99001"}},
         "C", false,
         {"56|REPRESENTANTE|SIG|ZZ", "57|REPRESENTANTE|PRO|TREMORA", "61|REPRESENTANTE|CPO|99001"}},
        {"representative's address in Basque",
         {},
         {{"NIF", kOtraPersona}, {"NOM", "ZUBIRI ARANA MIREN"}, {"SIG", "cl"}, {"PRO", "GIPUZKOA"}, {"CPO", "20001"}},
         "E", true, {}},
        {"a Castilian province read in Basque",
         {},
         {{"NIF", kOtraPersona}, {"NOM", "ZUBIRI ARANA MIREN"}, {"PRO", "GUIPUZCOA"}, {"CPO", "48001"}},
         "E", false, {"57|REPRESENTANTE|PRO|GUIPUZCOA"}},
    };
    for (const Caso &caso : casos) {
        // Built afresh for each row, so that no value leaks into the next. TIPO_CON "D" matters to
        // the entity rows: left as it is, it gives code 45, while "P" with a contact name passes.
        Collection declarante = instancia(QStringLiteral("DECLARANTE"),
                                          {{"NIF", kPersona}, {"NOM", "GARCIA LOPEZ ANA"}, {"TIPO_CON", "D"}});
        // Assigned after the base values, so that a row can replace them, even with an empty text
        // as in "missing name".
        for (const Valor &valor : caso.persona)
            m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QString::fromLatin1(valor.first), valor.second,
                                   declarante);
        Collection representante = instancia(QStringLiteral("REPRESENTANTE"), {});
        for (const Valor &valor : caso.representante)
            m_objetos.AsignarValor(QStringLiteral("REPRESENTANTE"), QString::fromLatin1(valor.first), valor.second,
                                   representante);
        // A new list for each row; with a shared one, the errors of earlier rows would come first
        // in the comparison.
        const auto errores = nuevaLista();
        int16_t revision = 0;
        // EXPECT and not ASSERT, so that a failing row is reported by its name and the remaining
        // rows still run.
        EXPECT_EQ(m_validador->booValidarDeclarante(
                      conjunto({{"DECLARANTE", declarante}, {"REPRESENTANTE", representante}}), *errores,
                      QString::fromLatin1(caso.idioma), revision),
                  caso.resultado)
            << caso.nombre;
        EXPECT_EQ(registrados(*errores), caso.errores) << caso.nombre;
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

// The same order of checks for booValidarPresentador: the representative's errors appear only when
// the presenter has none. The codes are partly its own: an unknown abbreviation or province is 53
// or 54 here, but 56 or 57 for a representative, and a wrong postcode is 61 for both.
TEST_F(clsGestorValidar349Personas, aPresenterIsCheckedAndItsRepresentativeOnlyWhenItPassed)
{
    // Blanks in NOM_CONTACTO count as empty here and give 49, whereas the declarant's table
    // accepts them. The language picks the province names: ARABA fails with "C" and passes with
    // "E". A number of no form also condemns a good name (7, then 42), but for a representative
    // with number 1 and name X only the 7 is registered.
    const std::vector<Caso> casos = {
        {"natural person with an address",
         {{"SIG", "AV"}, {"PRO", "TREMORA"}, {"CPO", "48002"}}, {}, "C", true, {}},
        {"legal person as its own contact", {{"NIF", kEntidad}, {"NOM", "ASESORIA ARRAIN SL"}}, {}, "C", false,
         {"44|PRESENTADOR|NOM_CONTACTO|P"}},
        {"legal person without contact",
         {{"NIF", kEntidad}, {"NOM", "ASESORIA ARRAIN SL"}, {"TIPO_CON", ""}, {"NOM_CONTACTO", "  "}}, {}, "C", false,
         {"43|PRESENTADOR|NOM_CONTACTO|", "49|PRESENTADOR|NOM_CONTACTO|", "49|PRESENTADOR|TEL_CONTACTO|"}},
        {"invalid number", {{"NIF", "1"}}, {}, "C", false,
         {"7|PRESENTADOR|NIF|1", "42|PRESENTADOR|NOM|GARCIA LOPEZ ANA"}},
        {"short name", {{"NOM", "ANA"}}, {}, "C", false, {"41|PRESENTADOR|NOM|ANA"}},
        {"unknown abbreviation, province and postcode",
         {{"SIG", "ZZ"}, {"PRO", "ARABA"}, {"CPO", "AB001"}}, {}, "C", false,
         {"53|PRESENTADOR|SIG|ZZ", "54|PRESENTADOR|PRO|ARABA", "61|PRESENTADOR|CPO|AB001"}},
        {"Basque province", {{"PRO", "ARABA"}, {"CPO", "01001"}}, {}, "E", true, {}},
        {"wrong representative", {}, {{"NIF", "1"}, {"NOM", "X"}}, "C", false, {"7|REPRESENTANTE|NIF|1"}},
        {"representative left untested", {{"NOM", "ANA"}}, {{"NIF", "1"}, {"NOM", "X"}}, "C", false,
         {"41|PRESENTADOR|NOM|ANA"}},
    };
    for (const Caso &caso : casos) {
        // TIPO_CON is "P" here, where the declarant's base has "D". With an entity's number this
        // default alone produces code 44, whose registered value is the P itself.
        Collection presentador = instancia(QStringLiteral("PRESENTADOR"),
                                           {{"NIF", kPersona}, {"NOM", "GARCIA LOPEZ ANA"}, {"TIPO_CON", "P"}});
        for (const Valor &valor : caso.persona)
            m_objetos.AsignarValor(QStringLiteral("PRESENTADOR"), QString::fromLatin1(valor.first), valor.second,
                                   presentador);
        Collection representante = instancia(QStringLiteral("REPRESENTANTE"), {});
        for (const Valor &valor : caso.representante)
            m_objetos.AsignarValor(QStringLiteral("REPRESENTANTE"), QString::fromLatin1(valor.first), valor.second,
                                   representante);
        // Separate for each row, as the expected errors are those of one call.
        const auto errores = nuevaLista();
        EXPECT_EQ(m_validador->booValidarPresentador(
                      conjunto({{"PRESENTADOR", presentador}, {"REPRESENTANTE", representante}}), *errores,
                      QString::fromLatin1(caso.idioma)),
                  caso.resultado)
            << caso.nombre;
        EXPECT_EQ(registrados(*errores), caso.errores) << caso.nombre;
    }
    // Checked once after the loop, so a message box raised by any row fails the test.
    EXPECT_TRUE(box().shown().isEmpty());
}
