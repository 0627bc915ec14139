// Loading record formats from format definition tables: positions, lengths, identification,
// and the rows a load refuses.

#include "FilesFixture.h"
#include "FileSupport.h"
#include "clsTabla.h"

namespace {

FormatRow field(const QString &type, int order, const QString &name, const QString &code, const QString &length)
{
    return formatRow(type, order, name, code, length);
}

FormatRow definer(const QString &type, int order, const QString &name, const QString &length, const QString &value)
{
    return formatRow(type, order, name, "TXT", length).defines(value);
}

FormatRow table(const QString &type, int order, const QString &name, const QString &rows, const QString &fields)
{
    return formatRow(type, order, name, rows, fields, "TAB");
}

const ClsFormato &formatOf(const clsProcesadorFicheros &processor, const QString &name)
{
    const ClsFormato *format = files::itemAs<ClsFormato>(processor.colFormatos().item(name));
    EXPECT_NE(format, nullptr);
    return *format;
}

const ClsCampo &fieldOf(const ClsFormato &format, const QString &name, const QString &tableName = {})
{
    const Collection fields = tableName.isEmpty()
                                  ? format.colCampos()
                                  : files::itemAs<clsTabla>(format.colCampos().item(tableName))->colCampos();
    return *files::itemAs<ClsCampo>(fields.item(name));
}

class FormatLoading : public FilesFixture {};

TEST_F(FormatLoading, fieldsFollowOneAnotherAndTablesRepeatTheirRows)
{
    clsProcesadorFicheros processor;
    load(processor, {field("P", 1, "UNO", "TXT", "1"), field("P", 2, "DIEZ", "TXT", "10"),
                     field("P", 3, "CINCO", "NUM", "5"),
                     field("T", 1, "CABECERA", "TXT", "10"), table("T", 2, "filas", "3", "2"),
                     field("T", 3, "A", "TXT", "4"), field("T", 4, "B", "NUM", "6"),
                     field("T", 5, "DESPUES", "TXT", "2"),
                     field("M", 1, "MARCA", "NE+", "11"), field("M", 2, "SIGNO", "NNE+-", "11"),
                     field("M", 3, "RESTO", "TXT", "1")});

    const ClsFormato &plain = formatOf(processor, "P");
    EXPECT_EQ(plain.lnglongitud(), 16);
    EXPECT_EQ(fieldOf(plain, "UNO").lngPosicionInicial(0), 1);
    EXPECT_EQ(fieldOf(plain, "DIEZ").lngPosicionInicial(0), 2);
    EXPECT_EQ(fieldOf(plain, "DIEZ").lngPosicionFinal(0), 12);
    EXPECT_EQ(fieldOf(plain, "CINCO").lngPosicionInicial(7), 12) << "a field outside tables ignores the row";

    const ClsFormato &repeated = formatOf(processor, "T");
    const ClsCampo &a = fieldOf(repeated, "A", "FILAS");
    const ClsCampo &b = fieldOf(repeated, "B", "FILAS");
    EXPECT_EQ(a.lngPosicionInicial(1), 11);
    EXPECT_EQ(b.lngPosicionInicial(1), 15);
    EXPECT_EQ(b.lngPosicionInicial(3), 35);
    EXPECT_EQ(fieldOf(repeated, "DESPUES").lngPosicionInicial(0), 41);
    EXPECT_EQ(repeated.lnglongitud(), 42);
    EXPECT_TRUE(repeated.booTieneTabla());
    EXPECT_FALSE(plain.booTieneTabla());

    EXPECT_TRUE(box->shown().isEmpty());
    EXPECT_EQ(a.lngPosicionInicial(0), 0);
    ASSERT_EQ(box->texts(), QStringList{"Debe especificar el número de la fila del campo que desea recuperar."});
    EXPECT_EQ(box->shown().first().title, "Posición Inicial");

    const ClsFormato &markers = formatOf(processor, "M");
    EXPECT_EQ(fieldOf(markers, "MARCA").lngLongRealCampo(), 15);
    EXPECT_EQ(fieldOf(markers, "SIGNO").lngLongRealCampo(), 14);
    EXPECT_EQ(fieldOf(markers, "RESTO").lngPosicionInicial(0), 30);
    EXPECT_EQ(processor.colFormatos().keys(), (QStringList{"M", "P", "T"}));
}

TEST_F(FormatLoading, anEmptyTableLoadsNoFormatAndAMissingOneFails)
{
    clsProcesadorFicheros processor;
    load(processor, {});
    EXPECT_EQ(processor.colFormatos().count(), 0);
    EXPECT_EQ(processor.strFormato("cualquier cosa"), "");

    auto database = formatDatabase({field("P", 1, "UNO", "TXT", "1")});
    EXPECT_FALSE(processor.booFormatos_Cargar(*database, "NO_EXISTE"));
    ASSERT_FALSE(box->texts().isEmpty());
    EXPECT_TRUE(box->texts().last().startsWith("Error al recuperar los formatos de la tabla 'NO_EXISTE'.\r\nSELECT "));
    EXPECT_EQ(processor.colFormatos().count(), 0);
}

TEST_F(FormatLoading, namesReachTheDatabaseAsNamesAndValues)
{
    // A table name with a quote and a type holding a quote cannot change the statements.
    clsProcesadorFicheros processor;
    auto database = formatDatabase({definer("O'X", 1, "UNO", "2", "O'")}, "FOR\"MATOS");
    ASSERT_TRUE(processor.booFormatos_Cargar(*database, "FOR\"MATOS"));
    EXPECT_EQ(processor.strFormato("O'"), "O'X");
    EXPECT_EQ(formatOf(processor, "O'X").lnglongitud(), 2);
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(FormatLoading, rowsWithoutTypeFormNothingAndARepeatedTypeIsRefused)
{
    FormatRow nullType = field("", 1, "NADA", "TXT", "1");
    nullType.tipoReg = QString();
    clsProcesadorFicheros processor;
    load(processor, {nullType, field("", 2, "VACIO", "TXT", "1"), field("X", 1, "UNO", "TXT", "1"),
                     field(" X", 1, "OTRO", "TXT", "3")});
    EXPECT_EQ(processor.colFormatos().keys(), QStringList{"X"});
    EXPECT_EQ(formatOf(processor, "X").lnglongitud(), 3) << "\" X\" sorts first; \"X\" is the repeated one";
    EXPECT_EQ(box->texts(), QStringList{"Ya hay un formato con el mismo código"});
}

// A row the load leaves out would move every later field, so the load answers false.
TEST_F(FormatLoading, aRefusedRowFailsTheLoadAndKeepsWhatWasRead)
{
    struct Case {
        const char *label;
        QList<FormatRow> rows;
        QString title;
        QString text;
    };
    const QList<Case> cases = {
        {"length beyond 16 bits", {field("F", 1, "A", "TXT", "2"), field("F", 2, "B", "TXT", "40000"), field("F", 3, "Z", "TXT", "3")},
         "Asignar Propiedades", {}},
        {"repeated name", {field("F", 1, "A", "TXT", "2"), field("F", 2, "A", "TXT", "4"), field("F", 3, "Z", "TXT", "3")},
         "Agregar Campo", {}},
        {"full table", {field("F", 1, "A", "TXT", "2"), table("F", 2, "T", "2", "0"), field("F", 3, "C", "TXT", "3"),
                        field("F", 4, "Z", "TXT", "3")},
         "Gestor Ficheros", "La tabla 'T' ya tiene los campos que necesita."},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.label);
        box->clear();
        clsProcesadorFicheros processor;
        auto database = formatDatabase(test.rows);
        EXPECT_FALSE(processor.booFormatos_Cargar(*database, "FORMATOS"));
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown().first().title, test.title);
        if (!test.text.isEmpty()) {
            EXPECT_EQ(box->texts().first(), test.text);
        }
        const ClsFormato &format = formatOf(processor, "F");
        EXPECT_TRUE(format.colCampos().contains("A"));
        EXPECT_TRUE(format.colCampos().contains("Z"));
        EXPECT_EQ(fieldOf(format, "Z").lngPosicionInicial(0), 0) << "no positions after a failed load";
    }
}

TEST_F(FormatLoading, aTableLeftIncompleteFailsAndTheNextFormatsStillLoad)
{
    clsProcesadorFicheros processor;
    auto database = formatDatabase({table("A", 1, "T", "2", "3"), field("A", 2, "X", "TXT", "1"),
                                    field("B", 1, "Y", "TXT", "4")});
    EXPECT_FALSE(processor.booFormatos_Cargar(*database, "FORMATOS"));
    EXPECT_EQ(box->texts(), QStringList{"No se cargó correctamente la tabla 'T' del formato 'A'."});
    EXPECT_EQ(processor.colFormatos().keys(), (QStringList{"A", "B"}));
    EXPECT_EQ(fieldOf(formatOf(processor, "B"), "Y").intLongCampo(), 4);

    box->clear();
    database = formatDatabase({table("Z", 1, "T", "2", "1"), field("Z", 2, "VACIO", "TXT", "0")});
    EXPECT_FALSE(processor.booFormatos_Cargar(*database, "FORMATOS"));
    EXPECT_EQ(box->texts(), QStringList{"La longitud de la fila no puede ser 0 en un campo de una tabla."});
}

TEST_F(FormatLoading, theFirstFormatWhoseDefiningFieldsHoldTheirDefaultsTakesTheRecord)
{
    clsProcesadorFicheros processor;
    load(processor, {definer("1", 1, "TIPO", "1", "1"), field("1", 2, "RESTO", "TXT", "4"),
                     definer("2", 1, "TIPO", "1", "2"), definer("2", 2, "SUB", "2", "ab"),
                     definer("3", 1, "TIPO", "1", "3"), definer("3", 2, "HUECO", "3", ""),
                     definer("3A", 1, "TIPO", "1", "5"), definer("3A", 2, "ENE", "1", "ñ"),
                     definer("3B", 1, "TIPO", "1", "6"), definer("3B", 2, "KA", "1", "k"),
                     definer("3C", 1, "TIPO", "1", "7"), definer("3C", 2, "CORCHETE", "1", "["),
                     field("4", 1, "LIBRE", "TXT", "5")});
    // Defaults match without regard to case, as Qt folds letters (some outside ASCII into it).
    const QList<std::pair<QString, QString>> cases = {
        {"1xxxx", "1"}, {"2AB  ", "2"}, {"2aB", "2"}, {"2 ab ", "4"}, {"2AC", "4"}, {"3", "3"}, {"3   x", "3"},
        {"5ñ", "3A"},   {"5Ñ", "3A"},   {"5n", "4"},  {QStringLiteral("6") + QChar(0x212A), "3B"}, {"6k", "3B"}, {"6x", "4"},
        {"7[", "3C"},   {"7{", "4"},    {"9", "4"},   {"", "4"}};
    for (const auto &[record, expected] : cases) {
        EXPECT_EQ(processor.strFormato(record), expected) << record.toStdString();
    }
    EXPECT_EQ(processor.strNombreFormato(2).toString(), "2");
    EXPECT_TRUE(processor.strNombreFormato(9).isEmpty());
    EXPECT_TRUE(box->shown().isEmpty());
}

}  // namespace
