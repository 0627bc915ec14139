// Composing records from the record views: the values, the boxes, and no record when a value
// is refused or missing.

#include "FilesFixture.h"

namespace {

// The property is stored under CLI, the object name that the data for strMAO_FTO uses as its key,
// and only when one is given.
FormatRow row(const QString &type, int order, const QString &name, const QString &code, const QString &length,
              const QString &counter = {}, const QString &property = {})
{
    FormatRow result = formatRow(type, order, name, code, length, counter);
    if (!property.isEmpty())
        result.of(QStringLiteral("CLI"), property);
    return result;
}

// Pairs are written key first, while add takes the value first.
Collection view(const QList<std::pair<QString, QString>> &values)
{
    Collection result;
    for (const auto &[key, value] : values)
        result.add(Variant(value), key);
    return result;
}

class Composition : public FilesFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here,
        // before load.
        FilesFixture::SetUp();
        FormatRow table = row("T", 2, "FILAS", "3", "2", "TAB");
        // Format C is 1 + 8 + 6 + 1 + 4 = 20 characters. Its counters 1 to 3 are the keys K_1 to
        // K_3 of the tests, and NOM, IMP and CLA reach the same fields by property. Format T
        // repeats A and B three times: 1 + 3 * (2 + 2) = 13.
        load(processor, {row("C", 1, "TIPO", "TXT", "1"), row("C", 2, "NOMBRE", "TXT", "8", "1", "NOM").mandatory(),
                         row("C", 3, "IMPORTE", "NUM", "6", "2", "IMP"), row("C", 4, "CLAVE", "TXT", "1", "3", "CLA").mandatory(),
                         row("C", 5, "RELLENO", "TXT", "4"),
                         row("T", 1, "TIPO", "TXT", "1"), table, row("T", 3, "A", "TXT", "2"), row("T", 4, "B", "NUM", "2")});
    }

    clsProcesadorFicheros processor;
};

TEST_F(Composition, everyViewComposesTheSameRecord)
{
    // Text is padded with blanks on the right and numbers with zeros on the left: 'Peña' fills 8
    // places, 1250 becomes 001250, and RELLENO gives 4 blanks.
    const QString expected = "CPeña    001250E    ";
    EXPECT_EQ(processor.strGenerarRegistro("c", view({{"K_1", "Peña"}, {"K_2", "1250"}, {"K_3", "E"}})), expected);
    Collection mao;
    mao.add(Variant(view({{"NOM", "Peña"}, {"IMP", "1250"}, {"CLA", "E"}})), "CLI");
    EXPECT_EQ(processor.strMAO_FTO("C", mao), expected);
    // This collection goes by position and includes TIPO, which the keyed ones leave to the
    // format.
    Collection col;
    for (const char *value : {"C", "Peña", "1250", "E"})
        col.add(Variant(QString::fromUtf8(value)));
    EXPECT_EQ(processor.strCOL_FTO("C", col), expected) << "a shorter COL leaves the rest at its defaults";
    EXPECT_EQ(processor.strGenerarRegistroValDefecto("C"), "C        000000     ");
    // Three blanks count as a value for the mandatory NOMBRE, while the zero-length NOM given to
    // strMAO_FTO in a later test counts as missing.
    EXPECT_EQ(processor.strMAC_FTO("C", view({{"K_1", "   "}, {"K_2", ""}, {"K_3", "E"}})), "C        000000E    ")
        << "blanks pass the mandatory rule";
    EXPECT_TRUE(box->shown().isEmpty()) << box->texts().join(" | ").toStdString();
    EXPECT_FALSE(processor.lastCompositionFault().present);
}

// A refused value would be written as zeros or blanks into a tax file: no record, one box.
TEST_F(Composition, aRefusedValueGivesNoRecordAndKeepsTheReason)
{
    // IMPORTE takes up to 6 unsigned digits, so a comma, a minus sign, a point and a seventh digit
    // are each refused rather than cut or rounded.
    for (const char *amount : {"12,50", "1234567", "-5", "12.5"}) {
        SCOPED_TRACE(amount);
        box->clear();
        EXPECT_EQ(processor.strGenerarRegistro("C", view({{"K_1", "Peña"}, {"K_2", amount}, {"K_3", "E"}})), "");
        const QString message = QString("Valor incorrecto '%1' para el campo numérico sin signo 'IMPORTE'").arg(amount);
        EXPECT_EQ(box->texts(), QStringList{message});
        EXPECT_EQ(titles(), QStringList{"Formatear Valor Fichero"});
        const RecordFault &fault = processor.lastCompositionFault();
        EXPECT_TRUE(fault.present);
        EXPECT_EQ(fault.format, "C");
        EXPECT_EQ(fault.field, "IMPORTE");
        EXPECT_EQ(fault.value, amount);
        EXPECT_EQ(fault.message, message);
    }
    // Composing again clears the stored fault, so a caller must read it before the next record.
    EXPECT_NE(processor.strGenerarRegistro("C", view({{"K_1", "Peña"}, {"K_2", "7"}, {"K_3", "E"}})), "");
    EXPECT_FALSE(processor.lastCompositionFault().present) << "the next composition starts clean";
}

TEST_F(Composition, aMissingMandatoryValueGivesNoRecordButAMissingOptionalOneTakesItsDefault)
{
    // One missing value gives two boxes: the mandatory check speaks first, then the search for the
    // counter.
    EXPECT_EQ(processor.strMAC_FTO("C", view({{"K_1", "Peña"}, {"K_2", "5"}})), "");
    EXPECT_EQ(box->texts(), (QStringList{"El campo CLAVEes obligatorio. No tiene valor",
                                         "No se encuentra el contador '3' en el objeto 'CLI'."}));
    EXPECT_EQ(titles(), (QStringList{"Carga Maestro", "Valor Fichero"}));
    EXPECT_EQ(processor.lastCompositionFault().field, "CLAVE");

    box->clear();
    // The same gap in an optional field does not stop the record: the box appears, but IMPORTE is
    // written as 000000 and no fault is kept.
    EXPECT_EQ(processor.strMAC_FTO("C", view({{"K_1", "Peña"}, {"K_3", "E"}})), "CPeña    000000E    ");
    EXPECT_EQ(box->texts(), QStringList{"No se encuentra el contador '2' en el objeto 'CLI'."});
    EXPECT_FALSE(processor.lastCompositionFault().present);

    box->clear();
    Collection mao;
    mao.add(Variant(view({{"NOM", ""}, {"IMP", "1"}, {"CLA", "E"}})), "CLI");
    EXPECT_EQ(processor.strMAO_FTO("C", mao), "");
    EXPECT_EQ(box->texts(), (QStringList{"El campo NOMBREes obligatorio. No tiene valor",
                                         "No se encuentra la propiedad 'NOM' en el objeto 'CLI'."}));
}

TEST_F(Composition, noDataOrNoFormatGivesABoxAndNoRecord)
{
    EXPECT_EQ(processor.strGenerarRegistro("C", Collection()), "");
    EXPECT_EQ(box->texts(), QStringList{"Intenta generar un registro del tipo 'C' sin datos."});
    EXPECT_EQ(titles(), QStringList{"Generar Registro"});

    box->clear();
    // The format name is normalised before the search, so ' x ' is reported as X.
    EXPECT_EQ(processor.strMAO_FTO(" x ", view({{"A", "1"}})), "");
    ASSERT_EQ(box->shown().size(), 2);
    EXPECT_EQ(titles(), (QStringList{"MAC_FTO", "Generar registro"}));
    EXPECT_EQ(box->texts().last(), "No se encuentra el formato 'X'.");
    EXPECT_EQ(processor.lastCompositionFault().format, "X");
}

TEST_F(Composition, aTableTakesItsRowsAndMissingRowsTakeDefaults)
{
    Collection rows;
    // One row for a table of three: it becomes 'x 07', and each missing row becomes two blanks and
    // 00.
    rows.add(Variant(view({{"A", "x"}, {"B", "7"}})));
    Collection data;
    data.add(Variant(rows), "FILAS");
    EXPECT_EQ(processor.strMAC_FTO("T", data), "Tx 07  00  00");
    EXPECT_TRUE(box->shown().isEmpty());

    // Without the table's rows the record comes out short: reported, not silently empty.
    EXPECT_EQ(processor.strMAVAC_FTO("T"), "");
    EXPECT_EQ(titles(), (QStringList{"Fichero Datos", "Valor Fichero", "Generar Registro"}));
    EXPECT_EQ(box->texts().at(1), "No se encuentra la Tabla 'FILAS' en el objeto 'FILAS'.");
    EXPECT_EQ(box->texts().at(2), "El registro del tipo 'T' tiene 1 caracteres y su formato 13.");
    EXPECT_TRUE(processor.lastCompositionFault().present);
    // The fault concerns the length of the whole record, 1 character of 13, so no field is named.
    EXPECT_TRUE(processor.lastCompositionFault().field.isEmpty());
}

}  // namespace
