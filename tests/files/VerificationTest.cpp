// Checking records against their formats, and correcting the correctable errors.

#include "ClsFormato.h"
#include "FileSupport.h"
#include "FilesFixture.h"
#include "clsInformeErrores.h"

#include <vector>

namespace {

// Checks records against formats V and W, and corrects the fields that can be given a default.
// Format V has one field for each kind of content, and format W a table whose rows are checked one
// by one. The tests start from a good record and damage it at known positions, so that each
// expected message can be traced to one field. The combined call that corrects and checks is
// compared with the two separate calls, and a report object shows the notes taken along the way.
class Verification : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        FormatRow table = formatRow("W", 2, "FILAS", "2", "1", "TAB");
        // Positions in V: N at 2, NE at 5, S at 11, D at 14, C at 21, CS at 25 and OB at 29. NE
        // takes 6 characters for its length of 2, because of its markers. D has no counter, which
        // keeps its correction out of the list of changes. In W the table has 2 rows of one
        // column, at positions 2 and 4.
        load(processor, {formatRow("V", 1, "TIPO", "TXT", "1"), formatRow("V", 2, "N", "NUM", "3", "1"),
                         formatRow("V", 3, "NE", "NE+", "2", "2"), formatRow("V", 4, "S", "NUM+-", "3", "3"),
                         formatRow("V", 5, "D", "DEC3", "7"), formatRow("V", 6, "C", "CENT", "4", "5"),
                         formatRow("V", 7, "CS", "CENT+-", "4", "6"), formatRow("V", 8, "OB", "TXT", "2", "7").mandatory(),
                         formatRow("W", 1, "TIPO", "TXT", "1"), table, formatRow("W", 3, "X", "NUM", "2", "9")});
    }

    // The good record with the text at a 1-based position replaced.
    QString with(int position, const QString &text) const { return QString(good).replace(position - 1, text.size(), text); }

    clsProcesadorFicheros processor;
    const QString good = QStringLiteral("V123*@+12#+12012.5000123-012ab");
};

TEST_F(Verification, eachFailedCheckAppendsItsText)
{
    struct Case {
        const char *label;
        QString record;
        bool numericCheck;
        QStringList errors;
    };
    // The messages end in the field name and its start position. The flag switches off the content
    // check of NUM only in the second case; NE+ is checked with it off too. In "xx+1a!" prefix,
    // suffix and content are all wrong and are reported in that order. A mandatory field fails
    // only when the record ends before its start at 29: one character or blanks are enough to
    // pass.
    const QList<Case> cases = {
        {"good", good, true, {}},
        {"letters in NUM, check off", with(2, "1x3"), false, {}},
        {"letters in NUM", with(2, "1x3"), true, {"Contenido Alfanumerico en un Campo numérico N 2"}},
        {"marker type always checked", with(5, "*@+1a#"), false, {"Contenido Alfanumerico en un Campo numérico NE 5"}},
        {"prefix, suffix and content", with(5, "xx+1a!"), true,
         {"El prefijo de campo no es correcto NE 5", "El sufijo de campo no es correcto NE 5",
          "Contenido Alfanumerico en un Campo numérico NE 5"}},
        {"signed integer", with(11, "12 "), true, {"Contenido Erroneo en un Campo numérico con signoS 11"}},
        {"three decimals", with(14, "012,500"), true, {"Contenido Erroneo en un Campo numérico con 3 decimalesD 14"}},
        {"letters in an amount", with(21, "01a3"), true, {"Contenido Alfanumerico en un Campo en centieuros C 21"}},
        {"a sign in an unsigned amount", with(21, "+123"), true, {"Contenido Alfanumerico en un Campo en centieuros C 21"}},
        {"letters in a signed amount", with(25, "+1x2"), true, {"Contenido Erroneo en un Campo en centieuros con signoCS 25"}},
        {"no sign in a signed amount", with(25, "0012"), true, {"Contenido Erroneo en un Campo en centieuros con signoCS 25"}},
        {"mandatory field beyond the end", good.left(28), true, {"El campo OBes obligatorio. No tiene valor."}},
        {"mandatory blanks pass", with(29, "  "), true, {}},
        {"mandatory field cut short passes", good.left(29), true, {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.label);
        Collection errors;
        // The old name must be overwritten with the format found in the record; it is not used to
        // look one up.
        QString format = "viejo";
        EXPECT_EQ(processor.booFTO_Validar_Extendida(test.record, errors, format, test.numericCheck), test.errors.isEmpty());
        EXPECT_EQ(format, "V");
        EXPECT_EQ(texts(errors), test.errors);
        // The shorter call must give the same verdict and the same texts as the extended one.
        Collection plain;
        EXPECT_EQ(processor.booVerificarRegistro(test.record, plain, test.numericCheck), test.errors.isEmpty());
        EXPECT_EQ(texts(plain), test.errors);
    }
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(Verification, aRecordOfNoFormatOrOfAMissingFormat)
{
    Collection errors;
    QString format = "viejo";
    EXPECT_FALSE(processor.booFTO_Validar_Extendida("Z123", errors, format, true));
    EXPECT_EQ(format, "");
    EXPECT_EQ(texts(errors), QStringList{"El registro no pertenece a ninguno de los formatos posibles."});

    errors.clear();
    // With a format named, the error of the field comes first and the text about not belonging to
    // any format is added behind it.
    EXPECT_FALSE(processor.booFTO_VerificarRegistro(with(2, "1x3"), errors, "V"));
    EXPECT_EQ(texts(errors), (QStringList{"Contenido Alfanumerico en un Campo numérico N 2",
                                          "El registro no pertenece a ninguno de los formatos posibles."}));

    errors.clear();
    QString named = "V";
    EXPECT_FALSE(processor.booVerificarRegistro_Extendida(with(2, "1x3"), errors, named)) << "NUM always checked";
    QString missing = "Q";
    // Emptied so that the count below shows that a missing format adds no error text: it is
    // reported by a box alone.
    errors.clear();
    EXPECT_FALSE(processor.booVerificarRegistro_Extendida(good, errors, missing));
    EXPECT_EQ(errors.count(), 0);
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "booVerificarRegistro_Extendida: 'Q'");
}

TEST_F(Verification, correctionPutsDefaultsInPlaceAndListsTheCountedFields)
{
    Collection changes;
    changes.add(Variant(QString("antes")));
    // with() counts from 1 but QString::replace() from 0, so 4, 13 and 20 are the starts of NE, D
    // and C at 5, 14 and 21.
    const QString bad = with(2, "1x3").replace(4, 6, "xx+12#").replace(13, 7, "012,500").replace(20, 4, "ab12");
    EXPECT_EQ(processor.strCorregirErroresFormato(bad, "V", changes), "V000*@+00#+12000.0000000-012ab");
    // Four fields are put right, but only N, NE and C have a counter and are listed. With the old
    // entry, which is kept, that makes 4.
    ASSERT_EQ(changes.count(), 4);
    const QList<QStringList> expected = {
        {"Contenido no numérico, se asume '000'.", "Campo N", "1x3"},
        {"Contenido no numérico, se asume '*@+00#'.", "Campo NE", "12"},
        {"Contenido no numérico, se asume '0000'.", "Campo C", "ab12"},
    };
    // Items count from 1 and the first is the old entry, hence index + 2.
    for (int index = 0; index < expected.size(); ++index)
        EXPECT_EQ(texts(*changes.item(index + 2).toCollection()), expected[index]);
    EXPECT_EQ(changes.item(2).toCollection()->keys(),
              (QStringList{"ERROR_DESCRIPCION", "CAMPO_DESCRIPCION", "CAMPO_VALOR"}));
    EXPECT_TRUE(box->shown().isEmpty()) << box->texts().join(" | ").toStdString();

    Collection none;
    EXPECT_EQ(processor.strCorregirErroresFormato(good, "V", none), good);
    EXPECT_EQ(processor.strCorregirErroresFormato(good.left(28), "V", none), good.left(28)) << "mandatory: not corrected";
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(processor.strCorregirErroresFormato(good, "Q", none), "");
    EXPECT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "strCorregirErroresFormato");
}

TEST_F(Verification, correctingAndCheckingAtOnceIsBothStepsOneAfterTheOther)
{
    clsProcesadorFicheros unusual;  // a code outside the catalogue warns at every check
    load(unusual, {formatRow("U", 1, "TIPO", "TXT", "1"), formatRow("U", 2, "Z", "XYZ", "2")});
    struct Case {
        const char *name;
        clsProcesadorFicheros *processor;
        QString record;
        QString format;
    };
    // Each case carries its own processor, because the format with the unknown code is loaded
    // apart from the others.
    const std::vector<Case> cases = {
        {"clean", &processor, good, "V"},
        {"corrected", &processor, with(2, "1x3").replace(20, 4, "ab12"), "V"},
        {"mandatory missing", &processor, good.left(28), "V"},
        {"table corrected", &processor, "W1ab2", "W"},
        {"table clean", &processor, "W1234", "W"},
        {"missing format", &processor, good, "Q"},
        {"unknown code", &unusual, "Uab", "U"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        box->clear();
        QString stepsRecord = c.record;
        QString stepsFormat = c.format;
        Collection stepsChanges;
        Collection stepsErrors;
        const QString corrected = c.processor->strCorregirErroresFormato(stepsRecord, stepsFormat, stepsChanges);
        // An empty answer means that the format was not found. The original record is then kept,
        // as the combined call must keep it too.
        if (!corrected.isEmpty())
            stepsRecord = corrected;
        const bool stepsPassed = c.processor->booVerificarRegistro_Extendida(stepsRecord, stepsErrors, stepsFormat);
        // Copied before the box is emptied, so that the texts, their number and their order can be
        // compared with those of the combined call.
        const QStringList stepsBoxes = box->texts();
        box->clear();

        QString record = c.record;
        QString format = c.format;
        Collection changes;
        Collection errors;
        // Record and format are changed in place, so the call works on copies and c keeps its
        // original values.
        EXPECT_EQ(c.processor->booCorregirYVerificar(record, format, changes, errors), stepsPassed);
        EXPECT_EQ(record, stepsRecord);
        EXPECT_EQ(format, stepsFormat);
        EXPECT_EQ(texts(errors), texts(stepsErrors));
        // Asserted, since the loop below reads both lists by the same index.
        ASSERT_EQ(changes.count(), stepsChanges.count());
        for (int index = 1; index <= changes.count(); ++index)
            EXPECT_EQ(texts(*changes.item(index).toCollection()), texts(*stepsChanges.item(index).toCollection()));
        EXPECT_EQ(box->texts(), stepsBoxes);
    }
}

TEST_F(Verification, everyRowOfATableIsCheckedAndCorrected)
{
    Collection errors;
    // The columns of a table are checked even with the flag off, unlike the plain field N. Row 1
    // holds "1a" at position 2 and row 2 "b2" at position 4, so the same field is reported twice
    // with different positions.
    EXPECT_FALSE(processor.booVerificarRegistro("W1ab2", errors, false));
    EXPECT_EQ(texts(errors), (QStringList{"Contenido Alfanumerico en un Campo numérico X 2",
                                          "Contenido Alfanumerico en un Campo numérico X 4"}));

    const ClsFormato *format = files::itemAs<ClsFormato>(processor.colFormatos().item("W"));
    clsInformeErrores report;
    report.Inicializar("W", "W1ab2");
    // Given a report, the check also corrects: the corrected text builds up in the report, one
    // note for each row, and the record passed in is not changed. Inicializar has to come first,
    // as it hands the report the record to start from.
    format->booVerificarRegistro("W1ab2", errors, &report, true);
    EXPECT_EQ(report.strRegistroCorregido, "W0000");
    EXPECT_EQ(report.lngCorregidos(), 2);
    ASSERT_EQ(report.colNotas.count(), 2);
    const auto first = report.colNotas.item(1).objectAs<clsInformeNota>();
    const auto second = report.colNotas.item(2).objectAs<clsInformeNota>();
    EXPECT_EQ(first->lngFila, 1);
    EXPECT_EQ(second->lngFila, 2);
    EXPECT_EQ(second->strValor, "b2");
    EXPECT_EQ(second->lngError, 2);
    EXPECT_EQ(second->strDesCas, "Contenido incorrecto en campo numérico");
    EXPECT_EQ(second->strDesEus, "@");

    // Starting the report again drops the two notes and replaces the corrected text with the new
    // record, so one report can serve several records.
    report.Inicializar("W", "W1234");
    EXPECT_EQ(report.colNotas.count(), 0);
    EXPECT_EQ(report.strRegistroCorregido, "W1234");
}

}  // namespace
