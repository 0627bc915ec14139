// Taking records apart into the record views, and reading and writing single fields.

#include "ClsFormato.h"
#include "FileSupport.h"
#include "FilesFixture.h"
#include "clsTabla.h"

#include <QLocale>
#include <clocale>

namespace {

// Takes records apart into the MAO, MAC, MAP, COL and field-value views, and reads and writes
// single fields by name. The fixture loads formats R and S before each test, and most tests work
// on one 29-character record of format R; those needing other layouts load a processor of their
// own. This helper builds one row of format R, with the object and property that place a field in
// the MAO and MAP views. Where a view is checked against a second calculation, null and empty
// texts are told apart, since null means that the record ended before the field.
FormatRow row(int order, const QString &name, const QString &code, const QString &length, const QString &counter = {},
              const QString &object = {}, const QString &property = {})
{
    return formatRow(QStringLiteral("R"), order, name, code, length, counter).of(object, property);
}

class RecordViews : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        const FormatRow type = row(1, "TIPO", "TXT", "1");
        const FormatRow other = formatRow("S", 1, "TIPO", "TXT", "1");
        // In the TAB row the code column holds the number of table rows and the length column the
        // number of fields that follow as its columns. LINEAS thus has 3 rows of A and B, 5
        // characters each, and FIN comes after the whole table.
        load(processor, {type, row(2, "NOMBRE", "TXT", "6", "7", "CLIENTE", "NOMBRE").mandatory(),
                         row(3, "IMPORTE", "NUM", "5", "8", "CLIENTE", "IMPORTE"),
                         row(4, "LINEAS", "3", "2", "TAB"), row(5, "A", "TXT", "2", "", "LINEA", "A"),
                         row(6, "B", "NUM", "3", "11", "LINEA", "B"), row(7, "FIN", "TXT", "2", "9", "PIE", "FIN"),
                         other, formatRow("S", 2, "MARCA", "NE+", "2", "3")});
    }

    clsProcesadorFicheros processor;
    // By 1-based position: TIPO 1, NOMBRE 2 to 7, IMPORTE 8 to 12, the table rows at 13, 18 and
    // 23, and FIN at 28 and 29. The blank after the name belongs to NOMBRE. Changing a length in
    // SetUp shifts everything behind it.
    const QString record = QStringLiteral("RÑandú 00042a1001b2002c3003zz");
};

TEST_F(RecordViews, eachViewHoldsTheFieldTextsUntouched)
{
    Collection mao;
    QString format;
    ASSERT_TRUE(processor.booFTO_MAO(record, mao, format));
    EXPECT_EQ(format, "R");
    // The three unnamed entries are the table rows, each holding its own objects. TIPO has no
    // object and is left out.
    EXPECT_EQ(mao.keys(), (QStringList{"CLIENTE", "", "", "", "PIE"}));
    const Collection client = *mao.item("CLIENTE").toCollection();
    EXPECT_EQ(client.keys(), (QStringList{"NOMBRE", "IMPORTE"}));
    EXPECT_EQ(texts(client), (QStringList{"Ñandú ", "00042"}));
    // Item 1 is CLIENTE and items 2 to 4 are the table rows, so item 3 is row 2.
    const Collection secondRow = *mao.item(3).toCollection();
    EXPECT_EQ(texts(*secondRow.item("LINEA").toCollection()), (QStringList{"b2", "002"}));

    Collection mac;
    // The previous call left "R" here. Cleared, the name has to be found again from the record.
    format.clear();
    ASSERT_TRUE(processor.booFTO_MAC(record, mac, format));
    // Keys are "K_" plus the counter. TIPO has none, and column B is absent although its counter
    // is 11: table columns do not enter this view.
    EXPECT_EQ(mac.keys(), (QStringList{"K_7", "K_8", "K_9"}));
    EXPECT_EQ(texts(mac), (QStringList{"Ñandú ", "00042", "zz"}));

    Collection map;
    ASSERT_TRUE(processor.booFTO_MAP(record, map));
    // One entry of object, property and text for each field outside the table that has an object:
    // NOMBRE, IMPORTE and FIN.
    ASSERT_EQ(map.count(), 3);
    EXPECT_EQ(texts(*map.item(3).toCollection()), (QStringList{"PIE", "FIN", "zz"}));

    Collection col;
    ASSERT_TRUE(processor.booFTO_COL(record, col));
    // Each table row counts as one entry: 3 fields, 3 rows and FIN make 7, with row 2 at item 5.
    ASSERT_EQ(col.count(), 7);
    EXPECT_EQ(texts(*col.item(5).toCollection()), (QStringList{"b2", "002"}));
    EXPECT_EQ(col.item(7).toString(), "zz");

    Collection pairs;
    // This view appends instead of emptying the collection, so the old entry stays as item 1 and
    // the loop below starts at 2.
    pairs.add(Variant(QString("antes")));
    ASSERT_TRUE(processor.booFTO_CamposValoresCOL(record, pairs, ""));
    QStringList names;
    for (int index = 2; index <= pairs.count(); ++index)
        names << pairs.item(index).toCollection()->item("CAMPO").toString();
    // Table columns get their row number appended to the name. A3 is the eighth name and therefore
    // item 9 of the collection.
    EXPECT_EQ(names, (QStringList{"TIPO", "NOMBRE", "IMPORTE", "A1", "B1", "A2", "B2", "A3", "B3", "FIN"}));
    EXPECT_EQ(pairs.item(9).toCollection()->item("VALOR").toString(), "c3");

    // The codes are matched exactly: one in other letters names no view and adds nothing.
    Collection none;
    EXPECT_TRUE(files::itemAs<ClsFormato>(processor.colFormatos().item("R"))->booCargar_Maestro(record, none, "mac"));
    EXPECT_EQ(none.count(), 0);
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(RecordViews, aShortRecordAndAnUnknownRecord)
{
    Collection mao;
    mao.add(Variant(QString("viejo")));
    QString format;
    // No loaded format takes "X12". The old entry must go all the same, so that a caller cannot
    // mistake it for a result.
    EXPECT_FALSE(processor.booFTO_MAO("X12", mao, format));
    EXPECT_EQ(mao.count(), 0) << "emptied also when no format takes the record";
    EXPECT_EQ(format, "");

    QString blanks = "  ";
    // A record of one character still gives a full MAO view with empty texts. The mandatory NOMBRE
    // is not objected to here, unlike in the COL view below.
    EXPECT_TRUE(processor.booFTO_MAO("R", mao, blanks)) << "blanks identify the format";
    EXPECT_EQ(blanks, "R");
    EXPECT_EQ(mao.item("CLIENTE").toCollection()->item("NOMBRE").toString(), "");
    blanks = "  ";
    Collection mac;
    EXPECT_FALSE(processor.booFTO_MAC("R", mac, blanks)) << "MAC looks the blanks up as a name";
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "FTO_MAC");

    box->clear();
    Collection col;
    // The missing mandatory field makes the result false but does not stop the filling: the
    // entries after it are still added.
    EXPECT_FALSE(processor.booFTO_COL("R", col));
    EXPECT_EQ(box->texts(), QStringList{"El campo NOMBREes obligatorio. No tiene valor"});
    EXPECT_EQ(box->shown().first().title, "Carga Maestro");
    EXPECT_EQ(texts(col).first(), "R");
    EXPECT_EQ(texts(col).at(1), "") << "the next field, not mandatory, stays with its empty text";
}

TEST_F(RecordViews, aRepeatedKeyStopsTheViewWithABox)
{
    // Two fields under one counter, or under one object and property.
    clsProcesadorFicheros clash;
    // UNO and DOS share both the counter 5 and the place O.P, so either view meets the clash at
    // its second field. TRES has keys of its own and shows whether filling went on after the
    // clash.
    FormatRow first = row(1, "UNO", "TXT", "1", "5", "O", "P");
    FormatRow second = row(2, "DOS", "TXT", "1", "5", "O", "P");
    FormatRow third = row(3, "TRES", "TXT", "1", "6", "O", "Q");
    load(clash, {first, second, third});
    Collection mac;
    // The format is given by name, as "abc" does not begin with the format's letter.
    QString format = "R";
    EXPECT_FALSE(clash.booFTO_MAC("abc", mac, format));
    EXPECT_EQ(mac.keys(), QStringList{"K_5"}) << "what was added before stays, nothing after";
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "Carga Maestro");
    Collection mao;
    EXPECT_FALSE(clash.booFTO_MAO("abc", mao, format));
    EXPECT_EQ(texts(*mao.item("O").toCollection()), QStringList{"a"});
}

TEST_F(RecordViews, theMacViewFollowsTheFormatWhenAFieldIsRemoved)
{
    clsProcesadorFicheros plain;
    load(plain, {row(1, "TIPO", "TXT", "1"), row(2, "UNO", "TXT", "2", "5"), row(3, "DOS", "TXT", "3", "6")});
    Collection mac;
    QString format = "R";
    ASSERT_TRUE(plain.booFTO_MAC("Rabcde", mac, format));
    EXPECT_EQ(mac.keys(), (QStringList{"K_5", "K_6"}));
    ClsFormato *formato = files::itemAs<ClsFormato>(plain.colFormatos().item("R"));
    ASSERT_NE(formato, nullptr);
    ASSERT_TRUE(formato->booBorrarCampo("UNO"));
    // mac still holds both keys of the first call. Finding K_6 alone shows that the call empties
    // the collection and that the removed field is no longer visited.
    ASSERT_TRUE(plain.booFTO_MAC("Rabcde", mac, format));
    EXPECT_EQ(mac.keys(), QStringList{"K_6"});
    // DOS keeps its start at position 4 and reads "cde". Had the positions been worked out again
    // without UNO, it would start at 2 and read "abc".
    EXPECT_EQ(texts(mac), QStringList{"cde"}) << "positions stay those of the last load";
    EXPECT_TRUE(box->shown().isEmpty());
}

// A MAO view written out: each object with its properties, their texts, and whether a text is
// null (the record ended before the field).
QStringList dumpMao(const Collection &mao)
{
    QStringList lines;
    for (const auto &object : mao) {
        const std::optional<Collection> properties = object.value.toCollection();
        // An entry holding no collection is written with a question mark instead of being dropped,
        // so that it shows up in the comparison.
        if (!properties) {
            lines << object.key + u'?';
            continue;
        }
        // A null and an empty QString compare equal, so the difference has to be written into the
        // line to be noticed.
        for (const auto &property : *properties)
            lines << object.key + u'.' + property.key + u'=' + property.value.toString()
                         + (property.value.toString().isNull() ? QStringLiteral("(null)") : QString())
                         + (property.value.isString() ? QString() : QStringLiteral("(not text)"));
    }
    return lines;
}

// Formats of plain fields are split by a plan worked out once; the split must equal the one
// each field adds on its own, in order, whatever the record holds.
TEST_F(RecordViews, theSplitOfPlainFieldsEqualsTheFieldByFieldSplit)
{
    clsProcesadorFicheros plain;
    // SIN has no object and SOLO has no property: they give no entry but still take up positions 8
    // to 10. MARCA has length 2 but fills 6 characters, 11 to 16, with its markers. "Cliente" must
    // join the existing CLIENTE object, and VACIO covers a field of length 0.
    load(plain, {row(1, "TIPO", "TXT", "1", "", "CAB", "TIPO"), row(2, "NOMBRE", "TXT", "6", "", "CLIENTE", "NOMBRE"),
                 row(3, "SIN", "TXT", "2"), row(4, "SOLO", "TXT", "1", "", "CLIENTE", ""),
                 row(5, "MARCA", "NE+", "2", "", "PIE", "MARCA"), row(6, "IMPORTE", "NUM", "5", "", "Cliente", "importe"),
                 row(7, "VACIO", "TXT", "0", "", "PIE", "VACIO"), row(8, "FIN", "TXT", "3", "", "PIE", "FIN")});
    const ClsFormato *format = files::itemAs<ClsFormato>(plain.colFormatos().item("R"));
    ASSERT_NE(format, nullptr);
    const QString full = QStringLiteral("RÑandú xyZ*@+12#00042fin");
    // The cuts fall at field ends (1, 7, 10, 21) and inside fields (4, 14, 22). Between 21 and 22
    // the empty field VACIO, which starts at 22, turns from null to merely empty. The last record
    // is longer than the format's 24 characters and begins with a small letter, yet the format
    // must still take it.
    const QStringList records = {full, full.left(1), full.left(4), full.left(7), full.left(10), full.left(14),
                                 full.left(21), full.left(22), "R" + QString(23, u' '), "r\t\r\n" + QString(30, QChar(0x00A0))};
    for (const QString &record : records) {
        SCOPED_TRACE(record.toStdString());
        // The reference result: each field adds itself in format order, with row 0 because this
        // format has no table.
        Collection expected;
        for (const auto &entry : format->colCampos())
            ASSERT_TRUE(files::itemAs<ClsCampo>(entry.value)->booCargar_Maestro(record, 0, expected, ClsCampo::Vista::MAO));
        Collection split;
        QString name;
        ASSERT_TRUE(plain.booFTO_MAO(record, split, name));
        EXPECT_EQ(dumpMao(split), dumpMao(expected));
        EXPECT_EQ(split.keys(), (QStringList{"CAB", "CLIENTE", "PIE"})) << "each object under its first spelling";
        // Split a second time into the same collection, as a caller reusing it does.
        ASSERT_TRUE(plain.booFTO_MAO(record, split, name));
        EXPECT_EQ(dumpMao(split), dumpMao(expected));
    }
    Collection split;
    QString name;
    ASSERT_TRUE(plain.booFTO_MAO(full, split, name));
    EXPECT_EQ(dumpMao(split), (QStringList{"CAB.TIPO=R", "CLIENTE.NOMBRE=Ñandú ", "CLIENTE.IMPORTE=00042",
                                           "PIE.MARCA=*@+12#", "PIE.VACIO=", "PIE.FIN=fin"}));
    EXPECT_TRUE(box->shown().isEmpty());
}

// A field's text is the record's characters at its place, and its view into the record holds
// the same, at every length the record may have.
TEST_F(RecordViews, aFieldsViewHoldsWhatItsTextHolds)
{
    const ClsFormato *format = files::itemAs<ClsFormato>(processor.colFormatos().item("R"));
    ASSERT_NE(format, nullptr);
    // Pairs of field and row number, with 0 for fields outside a table. Four plain fields and two
    // columns in three rows make the 10 asserted below.
    std::vector<std::pair<const ClsCampo *, int16_t>> fields;
    for (const auto &entry : format->colCampos()) {
        if (const ClsCampo *field = files::itemAs<ClsCampo>(entry.value))
            fields.emplace_back(field, int16_t(0));
        else if (const clsTabla *table = files::itemAs<clsTabla>(entry.value))
            for (const auto &column : table->colCampos())
                for (int16_t rowNumber : {1, 2, 3})
                    fields.emplace_back(files::itemAs<ClsCampo>(column.value), rowNumber);
    }
    ASSERT_EQ(fields.size(), 10u);
    // Length 0 is included, where even TIPO at position 1 is beyond the end and must read as null.
    for (qsizetype length = 0; length <= record.size(); ++length) {
        const QString cut = record.left(length);
        for (const auto &[field, rowNumber] : fields) {
            const QString text = field->strExtraerValor(cut, rowNumber);
            const int32_t start = field->lngPosicionInicial(rowNumber);
            // Positions count from 1 while mid() counts from 0. The test on start is needed
            // because mid() at exactly the end gives an empty text, not a null one: with the
            // record cut to 1 character, NOMBRE starts at 2 and has to be null.
            const QString mid = start > cut.size() ? QString() : cut.mid(start - 1, field->lngLongRealCampo());
            EXPECT_EQ(text, mid);
            EXPECT_EQ(text.isNull(), mid.isNull());
            // The view points into cut, so cut has to outlive it.
            const QStringView view = field->vistaValor(cut, rowNumber);
            EXPECT_EQ(view.toString(), text) << field->strNombreCampo().toStdString() << " row " << rowNumber << " of " << length;
            EXPECT_EQ(view.isNull(), text.isNull()) << field->strNombreCampo().toStdString() << " of " << length;
        }
    }
}

TEST_F(RecordViews, singleFieldsAreReadAndWrittenByName)
{
    // Row 2 starts at 18 and A takes 2 characters, so B is read from positions 20 to 22.
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "B", "LINEAS", 2), "002");
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "NOMBRE", "", 0), "Ñandú ");
    // NOMBRE ends at position 7 and this record at 4. The part that is there, "Ñan", is not
    // returned.
    EXPECT_EQ(processor.strFTO_ExtraerCampo("RÑan", "NOMBRE", "", 0), "") << "the record must reach the last character";
    // A name the format lacks, alone or inside a table: one box each, and nothing read.
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "NADA", "", 0), "");
    EXPECT_EQ(processor.strFTO_ExtraerCampo(record, "NADA", "LINEAS", 1), "");
    EXPECT_EQ(box->texts(), (QStringList{"El Nombre del Campo NADA no existe en el Formato R",
                                         "El Nombre del Campo NADA no existe en el Formato R"}));
    EXPECT_EQ(box->shown().first().title, "Identificar Campo");
    box->clear();
    // The length is that of the content alone; the markers around an NE+ field are not counted.
    // The table name comes before the field name here, the other way round from the extracting
    // calls.
    EXPECT_EQ(processor.lngLongitudCampo("S", "", "MARCA"), 2);
    EXPECT_EQ(processor.lngContadorCampo("R", "FIN"), 9);
    EXPECT_EQ(processor.lngLongitudCampo("R", "LINEAS", "B"), 3);
    EXPECT_EQ(processor.lngNumFilasTabla("R", "LINEAS"), 3);
    EXPECT_TRUE(box->shown().isEmpty());

    QString changed = record;
    QString message = "viejo";
    // The value is filled with zeros to the field's 3 characters, so "7" goes in as "007" at
    // positions 25 to 27. The old message must be emptied when there is nothing to report.
    EXPECT_TRUE(processor.booFTO_AsignarValor(changed, "7", "B", "LINEAS", 3, "", false, message));
    EXPECT_EQ(changed, "RÑandú 00042a1001b2002c3007zz");
    EXPECT_TRUE(message.isEmpty());
    // A rejected value still returns true: the field is set to zeros and only the message tells.
    // Callers have to look at the message, not just at the result.
    EXPECT_TRUE(processor.booFTO_AsignarValor(changed, "x", "IMPORTE", "", 0, "R", false, message));
    EXPECT_EQ(changed, "RÑandú 00000a1001b2002c3007zz");
    EXPECT_EQ(message, "Valor incorrecto 'x' para el campo numérico sin signo 'IMPORTE'");

    const QString before = changed;
    // An unknown field, in contrast, returns false, leaves the record untouched and reports
    // through a box.
    EXPECT_FALSE(processor.booFTO_AsignarValor(changed, "1", "NADA", "", 0, "", false, message));
    EXPECT_EQ(changed, before);
    EXPECT_EQ(box->texts(), QStringList{"El Nombre del Campo NADA no existe en el Formato R"});

    box->clear();
    // An empty format name, a table asked for a counter, and an unknown format: each gives 0 and
    // one box, in this order.
    EXPECT_EQ(processor.lngNumFilasTabla("", "LINEAS"), 0);
    EXPECT_EQ(processor.lngContadorCampo("R", "LINEAS"), 0);
    EXPECT_EQ(processor.lngLongitudCampo("Q", "", "FIN"), 0);
    ASSERT_EQ(box->shown().size(), 3);
    EXPECT_EQ(box->texts().first(), "Nombre de Formato vácio");
    EXPECT_EQ(box->shown().at(1).title, "Contador Campo");
    EXPECT_EQ(box->shown().at(2).title, "Longitud Campo");
}

// The typed readings use "." as decimal point whatever the user's locale says.
TEST_F(RecordViews, typedReadingsIgnoreTheLocale)
{
    clsProcesadorFicheros values;
    QList<FormatRow> rows = {formatRow("V", 1, "TIPO", "TXT", "1")};
    int order = 1;
    for (const char *name : {"IMPORTE", "DECIMAL", "ENTERO", "MARCA"})
        rows << formatRow("V", ++order, name, "TXT", "10");
    load(values, rows);
    auto record = [](const QString &amount, const QString &decimal, const QString &whole, const QString &mark) {
        // Each text is filled up to 10 characters, since a shorter one would move the following
        // fields out of place. Texts must not be longer than that.
        auto pad = [](const QString &text) { return text + QString(10 - text.size(), u' '); };
        return "V" + pad(amount) + pad(decimal) + pad(whole) + pad(mark);
    };
    // Holds the default locale in force before the loop, which replaces it for the whole process,
    // so that it can be put back at the end.
    const QLocale saved;
    // Both locales write decimals with a comma, so a reading that followed the locale would fail
    // on "000012.500".
    for (const QLocale &locale : {QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::Basque, QLocale::Spain)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        const QString line = record("0000012345", "000012.500", " +0012", " x");
        // With Currency::fromRaw(1) as last argument the digits count as hundredths, 12345 giving
        // 123.45. With Currency() they are taken as whole units, and a decimal point in the text
        // is respected.
        EXPECT_EQ(values.curFTO_ExtraerCampo(line, "IMPORTE", "", 0, Currency::fromRaw(1)).toString(), "123.45");
        EXPECT_EQ(values.curFTO_ExtraerCampo(line, "IMPORTE", "", 0, Currency()).toString(), "12345");
        EXPECT_EQ(values.curFTO_ExtraerCampoDecimal(line, "DECIMAL", "", 0).toString(), "12.5");
        EXPECT_EQ(values.curFTO_ExtraerCampo(line, "DECIMAL", "", 0, Currency()).toString(), "12.5");
        EXPECT_EQ(values.lngFTO_ExtraerCampo(line, "ENTERO", "", 0), 12);
        EXPECT_TRUE(values.booFTO_ExtraerCampo(line, "MARCA", "", 0));
        // Blank fields read as zero without a box, unlike the unreadable ones further down.
        const QString blank = record("", "", "", "S");
        EXPECT_EQ(values.curFTO_ExtraerCampo(blank, "IMPORTE", "", 0, Currency::fromRaw(1)), Currency());
        EXPECT_EQ(values.curFTO_ExtraerCampoDecimal(blank, "DECIMAL", "", 0), Currency());
        EXPECT_EQ(values.lngFTO_ExtraerCampo(blank, "ENTERO", "", 0), 0);
        EXPECT_TRUE(values.booFTO_ExtraerCampo(blank, "MARCA", "", 0));
        // Here "S" and "x" read as true; "N", "1" and a blank field do not.
        for (const char *mark : {"N", "1", ""})
            EXPECT_FALSE(values.booFTO_ExtraerCampo(record("", "", "", mark), "MARCA", "", 0));
        EXPECT_TRUE(box->shown().isEmpty());

        // Unreadable text gives zero and one box for each call. "1,5" is refused even under a
        // locale that writes it so.
        EXPECT_EQ(values.lngFTO_ExtraerCampo(record("", "", "12a", ""), "ENTERO", "", 0), 0);
        EXPECT_EQ(values.curFTO_ExtraerCampo(record("1,5", "", "", ""), "IMPORTE", "", 0, Currency()), Currency());
        ASSERT_EQ(box->shown().size(), 2);
        EXPECT_EQ(box->shown().first().title, "FTO_ExtraerCampo");
        // The next locale's round expects no boxes, so those of this one must go.
        box->clear();
    }
    QLocale::setDefault(saved);
}

}  // namespace
