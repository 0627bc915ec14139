// Field types: how a value becomes a field's content, defaults, display attributes and the
// facade's converters.

#include "ClsCampo.h"
#include "FilesFixture.h"

namespace {

// Builds a field the way the format loader would: a definition row keyed by column name, handed to
// booAsignarPropiedades, then placed at position 1. Tests vary only the code, length, default,
// display attributes and name; the other columns stay blank or "N".
ClsCampo makeField(const QString &code, int length, const QString &defaultValue = {}, const QString &viewer = {},
                   const QString &name = QStringLiteral("IMPORTE"))
{
    Collection row;
    row.add(Variant(name), "NOMBRE");
    row.add(Variant(code), "TIPO_DATO");
    row.add(Variant(defaultValue), "VAL_DEF");
    row.add(Variant(QString()), "DESCRIPCION");
    row.add(Variant(QString()), "OBJETO");
    row.add(Variant(QString()), "PROPIEDAD");
    row.add(Variant(viewer), "TIPO_VISOR");
    row.add(Variant(QString()), "CONTADOR");
    // The length travels as text because the LONGITUD column is a text column in the format
    // tables.
    row.add(Variant(QString::number(length)), "LONGITUD");
    row.add(Variant(QString("N")), "DEFINE_REG");
    row.add(Variant(QString("N")), "OBLIGATORIO");
    ClsCampo field;
    // The non-fatal EXPECT_TRUE is needed here: a gtest ASSERT returns without a value and would
    // not compile in a function that returns a field.
    EXPECT_TRUE(field.booAsignarPropiedades(row, "F", "T"));
    // Positions count from 1, so the field opens the record.
    int32_t start = 1;
    field.booAgregar_LngIni_Campos(false, start, 0);
    return field;
}

class FieldTypes : public FilesFixture {};

TEST_F(FieldTypes, valuesBecomeFieldContentOrAreRefusedWithTheKindsMessage)
{
    struct Case {
        const char *code;
        int length;
        QString value;
        QString content;
        QString message;  // empty when accepted
    };
    // The refusal texts are compared whole, so wording and spacing are part of what callers can
    // rely on. NUM and NE+ share this one.
    const QString num = "Valor incorrecto '%1' para el campo numérico sin signo 'IMPORTE'";
    const QString cent = "Valor incorrecto '%1' para campo en centieuros sin signo 'IMPORTE'";
    // A refused value still yields a full-width content, the kind's zero, never the bad text.
    // Blanks around a NUM are dropped and leading zeros go before the length check, so "  0000000
    // " fits 5; CENT refuses " 5". CENT drops the point after scaling to two decimals: "1234.5"
    // becomes 123450, then "0123450"; "1.230" passes because its third decimal is zero, "1.234"
    // does not. A sign takes one place of the length in the +- kinds, so "12345.5" needs 8 places
    // in a CENT+- of 7 and is refused.
    const QList<Case> cases = {
        {"TXT", 5, "ab", "ab   ", {}},
        {"TXT", 5, "  ab  ", "ab   ", {}},
        {"TXT", 5, "abcdefgh", "abcde", {}},
        {"TXT", 5, "Ñandú", "Ñandú", {}},
        {"NUM", 5, "42", "00042", {}},
        {"NUM", 5, "", "00000", {}},
        {"NUM", 5, "000123", "00123", {}},
        {"NUM", 5, "  0000000  ", "00000", {}},
        {"NUM", 5, " 7 ", "00007", {}},
        {"NUM", 5, "4 2", "00000", num.arg("4 2")},
        {"NUM", 5, "123456", "00000", num.arg("123456")},
        {"NUM", 5, "-42", "00000", num.arg("-42")},
        {"NUM", 5, "+42", "00000", num.arg("+42")},
        {"NUM", 5, "12\t3", "00123", {}},
        {"NUM+-", 5, "42", "+0042", {}},
        {"NUM+-", 5, "-42", "-0042", {}},
        {"NUM+-", 5, "", "+0000", {}},
        {"NUM+-", 5, "-", "+0000", "Valor incorrecto '-' para campo numérico con signo 'IMPORTE'"},
        {"NUMN", 5, "N42", "-0042", {}},
        {"NUMN", 5, "42", "+0042", {}},
        {"NUMN", 5, "4x", "+0000", "Valor incorreco '4x' para campo tipo NUMN 'IMPORTE'"},
        {"CENT", 7, "1234.5", "0123450", {}},
        {"CENT", 7, "", "0000000", {}},
        {"CENT", 7, "0", "0000000", {}},
        {"CENT", 7, "0.00", "0000000", {}},
        {"CENT", 7, ".", "0000000", {}},
        {"CENT", 7, "1.230", "0000123", {}},
        {"CENT", 7, "+5", "0000500", {}},
        {"CENT", 7, "1.234", "0000000", cent.arg("1.234")},
        {"CENT", 7, "-1", "0000000", cent.arg("-1")},
        {"CENT", 7, "1,5", "0000000", cent.arg("1,5")},
        {"CENT", 7, " 5", "0000000", cent.arg(" 5")},
        {"CENT+-", 7, "-1234.5", "-123450", {}},
        {"CENT+-", 7, "0", "+000000", {}},
        {"CENT+-", 7, "-0", "-000000", {}},
        {"CENT+-", 7, "12345.5", "+000000", "Valor incorrecto '12345.5' para campo en centieuros con signo 'IMPORTE'"},
        {"CENT3", 7, "1.5", "0001500", {}},
        {"CENT3+-", 7, "1.2345", "+000000", "Valor incorrecto '1.2345' para campo en milieuros con signo 'IMPORTE'"},
        {"DEC3", 10, "12.5", "000012.500", {}},
        {"DEC3", 10, "", "000000.000", {}},
        {"DEC3", 10, "-1", "000000.000", "Valor incorrecto  '-1' para campo con 3 decimales sin signo 'IMPORTE'"},
        {"DEC3+-", 10, "-12.5", "-00012.500", {}},
        {"DEC3+-", 10, "1.2.3", "+00000.000", "Valor incorrecto '1.2.3' para campo con 3 decimales y signo 'IMPORTE'"},
        {"NE+", 5, "42", "*@+00042#", {}},
        {"NE+", 5, "-1", "*@+00000#", num.arg("-1")},
        {"NNE+", 3, "7", "*&+007#", {}},
        {"INE+", 3, "7", "*\\+007#", {}},
        {"NE+-", 5, "-42", "*@-0042#", {}},
        {"NNE+-", 5, "42", "*&+0042#", {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.code) + " " + test.value.toStdString());
        const ClsCampo field = makeField(test.code, test.length);
        // A leftover text proves that an accepted value clears the caller's message instead of
        // leaving it as it was.
        QString message = "stale";
        EXPECT_EQ(field.strFormatearValorFichero(test.value, false, message), test.content);
        EXPECT_EQ(message, test.message);
        // The real length counts the characters a kind adds around the digits. NE+ of length 5
        // gives "*@+00042#", 9 characters, while NE+- of 5 gives 8 because its sign is one of the
        // five.
        EXPECT_EQ(field.lngLongRealCampo(), test.content.size());
    }
    EXPECT_TRUE(box->shown().isEmpty()) << "no box without the show flag";

    QString message;
    // With the flag set, the same refusal text also goes to a message box. The comma alone makes
    // "12,50" unfit for a NUM.
    makeField("NUM", 3, {}).strFormatearValorFichero("12,50", true, message);
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "Formatear Valor Fichero");
    EXPECT_EQ(box->texts().first(), "Valor incorrecto '12,50' para el campo numérico sin signo 'IMPORTE'");
}

// An unknown code does not stop the work: the field behaves as text and the value is accepted, so
// the warning reaches the user through the box and not through the message argument.
TEST_F(FieldTypes, anUnknownCodeWarnsEachTimeAndIsText)
{
    const ClsCampo field = makeField("XYZ", 4);
    QString message;
    EXPECT_EQ(field.strFormatearValorFichero("ab", true, message), "ab  ");
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(field.strTipoFormateo(), "FTO_TXT");
    // The whole list is compared, so an extra warning raised while the field was being built would
    // fail here.
    EXPECT_EQ(box->texts(), (QStringList{"Tipo de campo desconocido 'XYZ'", "Tipo de campo desconocido 'XYZ'"}));
    EXPECT_EQ(box->shown().first().icon, platform::MsgIcon::None);
}

TEST_F(FieldTypes, defaultsComeFromTheKindWhenTheRowGivesNone)
{
    // Each entry holds the code, the default in the row, the default the field reports and its
    // content at length 10. The word FILLER counts as no default in either case, while a real text
    // default is trimmed and upper-cased, " abc " to "ABC". The reported default is the short form
    // and the content the padded one: "+0.000" becomes "+00000.000".
    const QList<std::tuple<const char *, QString, QString, QString>> cases = {
        {"DEC3+-", "FILLER", "+0.000", "+00000.000"}, {"DEC3", "", "0.000", "000000.000"},
        {"NUM", "", "0", "0000000000"},               {"NUMN", "", "+0", "+000000000"},
        {"NE+-", "", "+0", "*@+000000000#"},          {"CENT", "", "", "0000000000"},
        {"TXT", "filler", "", "          "},          {"TXT", " abc ", "ABC", "ABC       "},
    };
    for (const auto &[code, given, value, content] : cases) {
        SCOPED_TRACE(code);
        const ClsCampo field = makeField(code, 10, given);
        EXPECT_EQ(field.strValorDefecto(), value);
        EXPECT_EQ(field.strValorFichero_ValDefect(), content);
    }
}

TEST_F(FieldTypes, assigningAValueReplacesOnlyTheFieldsCharacters)
{
    // The row is written out here because makeField fixes the start at 1, and this test needs
    // characters on both sides of the field.
    Collection row;
    for (const auto &[key, value] : QList<std::pair<QString, QString>>{
             {"NOMBRE", "N"}, {"TIPO_DATO", "NUM"}, {"VAL_DEF", ""}, {"DESCRIPCION", ""}, {"OBJETO", ""},
             {"PROPIEDAD", ""}, {"TIPO_VISOR", ""}, {"CONTADOR", ""}, {"LONGITUD", "5"}, {"DEFINE_REG", ""},
             {"OBLIGATORIO", ""}})
        row.add(Variant(value), key);
    ClsCampo field;
    ASSERT_TRUE(field.booAsignarPropiedades(row, "F", "T"));
    // Start 6 with length 5 covers positions 6 to 10, the zeros between the X and Y runs below.
    int32_t start = 6;
    field.booAgregar_LngIni_Campos(false, start, 0);

    QString record = "XXXXX00000YYYYY";
    QString message;
    EXPECT_TRUE(field.BooAsignarValor(record, "7", 0, false, message));
    EXPECT_EQ(record, "XXXXX00007YYYYY");
    EXPECT_TRUE(message.isEmpty());
    // A refused value still returns true and still writes: the earlier 00007 is replaced by zeros.
    // Callers have to look at the message to learn of the refusal.
    EXPECT_TRUE(field.BooAsignarValor(record, "x", 0, false, message));
    EXPECT_EQ(record, "XXXXX00000YYYYY");
    EXPECT_EQ(message, "Valor incorrecto 'x' para el campo numérico sin signo 'N'");
    // A record that ends inside the field gives the characters it has, and one that ends before
    // position 6 gives an empty text; neither is padded.
    EXPECT_EQ(field.strExtraerValor("XXXXX123", 0), "123");
    EXPECT_EQ(field.strExtraerValor("XXX", 0), "");
}

TEST_F(FieldTypes, displayAttributesAreTheCommaEndedWords)
{
    // A word counts only once a comma closes it, so "OCULTO" alone yields nothing and the field
    // stays importable. Words are trimmed and upper-cased, and a leading comma adds no empty word.
    // NUMERO_CERO leaves the field importable.
    const QList<std::tuple<QString, QStringList, bool>> cases = {
        {"filler, oculto,", {"FILLER", "OCULTO"}, false},
        {"OCULTO", {}, true},
        {",OCULTO,", {"OCULTO"}, false},
        {"", {}, true},
        {"IMPORTE, importacion_oculto ,", {"IMPORTE", "IMPORTACION_OCULTO"}, false},
        {"NUMERO_CERO,", {"NUMERO_CERO"}, true},
    };
    for (const auto &[viewer, words, importable] : cases) {
        SCOPED_TRACE(viewer.toStdString());
        const ClsCampo field = makeField("TXT", 1, {}, viewer);
        Collection attributes;
        field.ObtenerAtributosTipoVisor(attributes);
        EXPECT_EQ(attributes.keys(), words);
        EXPECT_EQ(field.booImportable(), importable);
    }
    EXPECT_TRUE(box->shown().isEmpty());

    Collection attributes;
    // A repeated word is kept once and reported in a box whose text ends with the field name, the
    // full attribute text and the word at fault.
    makeField("TXT", 1, {}, "OCULTO,OCULTO,", "DOBLE").ObtenerAtributosTipoVisor(attributes);
    EXPECT_EQ(attributes.keys(), QStringList{"OCULTO"});
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "Obtener Atributos Tipo Visor");
    EXPECT_TRUE(box->texts().first().endsWith("\r\nDOBLE(OCULTO,OCULTO,|OCULTO)"));
}

TEST_F(FieldTypes, theListOfTypesAndTheConverters)
{
    clsProcesadorFicheros processor;
    Collection types;
    // An entry left from before must be gone afterwards: the call replaces the collection's
    // content instead of adding to it.
    types.add(Variant(QString("viejo")));
    processor.ListaTiposDeCampo(types);
    EXPECT_EQ(texts(types), (QStringList{"TXT", "NUM", "NUM+-", "DEC3+-", "DEC3", "INE+", "NE+", "NNE+", "NE+-",
                                         "NNE+-", "CENT+-", "CENT", "CENT3+-", "CENT3", "NUMN"}));

    // The parse result is dereferenced unchecked, so each literal below has to be valid currency
    // text.
    const auto amount = [](const char *text) { return *Currency::fromText(QString::fromLatin1(text)); };
    EXPECT_EQ(processor.strCUR_FIC(amount("1234.5"), 2, ".", false), "1234.50");
    EXPECT_EQ(processor.strCUR_FIC(amount("-0.5"), 2, ",", true), "-0,50");
    EXPECT_EQ(processor.strCUR_FIC(amount("-0.5"), 2, ",", false), "-0,50");
    // Zero decimals still leave the separator at the end.
    EXPECT_EQ(processor.strCUR_FIC(amount("7"), 0, ".", false), "7.");
    EXPECT_EQ(processor.strCUR_FIC(amount("0.125"), 2, "", false), "0.12");
    // In ten-thousandths this amount is 9223372036854775, an odd number above 2^53, so a
    // conversion passing through a double in that unit would lose the last digit.
    EXPECT_EQ(processor.strCUR_FIC(amount("922337203685.4775"), 4, ",", false), "922337203685,4775");
    EXPECT_EQ(processor.strLNG_FIC(-7), "-7");
    EXPECT_EQ(processor.strLNG_FIC(0), "0");
    EXPECT_EQ(processor.strBOO_FIC_SN(true), "S");
    EXPECT_EQ(processor.strBOO_FIC_SN(false), "N");
    EXPECT_EQ(processor.strBOO_FIC_X(true), "X");
    // False is a blank and not an empty text, which keeps the one-character width.
    EXPECT_EQ(processor.strBOO_FIC_X(false), " ");
}

}  // namespace
