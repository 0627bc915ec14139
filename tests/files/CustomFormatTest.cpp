// Custom formats kept in a settings file: saving and loading, identifying records by their key
// fields, values, validation, building records, and formats taken from the read database.

#include "FilesFixture.h"
#include "FileSupport.h"
#include "KVG_FINI.h"
#include "RunError.h"
#include "clsFPFichero.h"

#include <QRegularExpression>
#include <memory>

namespace {

// Builds one field with positions counted from 1. The defaults give a field that is importable,
// not a key and has counter 0; a caller needing something else changes the returned object before
// it goes into a format.
std::shared_ptr<clsFPCampo> field(const QString &name, const QString &type, int start, int length,
                                  const QString &defaultValue = {}, bool key = false, int counter = 0)
{
    auto result = std::make_shared<clsFPCampo>();
    result->strNombre = name;
    result->strTipo = type;
    result->lngPosicionInicial = start;
    result->lnglongitud = length;
    result->strValorDefecto = defaultValue;
    result->booClave = key;
    result->booImportable = true;
    result->lngContador = counter;
    result->strDescripcionCAS = "Campo " + name;
    return result;
}

// Builds a format whose fields are keyed by name, in record order. The calculated data is
// generated last because it has to cover all the fields.
std::shared_ptr<clsFPFormato> format(const QString &name, const QList<std::shared_ptr<clsFPCampo>> &fields)
{
    auto result = std::make_shared<clsFPFormato>();
    result->strNombre = name;
    result->strDescripcionCAS = "Formato " + name;
    result->strDescripcionEUS = name + " formatua";
    // The collection holds objects through their base class, so the pointer is converted before it
    // is wrapped; files::itemAs gets the real type back.
    for (const auto &item : fields)
        result->colCampos.add(Variant(std::shared_ptr<ObjectBase>(item)), item->strNombre);
    result->GenerarDatosCalculados();
    return result;
}

// Gives each test a file with two formats told apart by TIPO in positions 1 to 4. CAB goes on with
// NIF in 5 to 13 and OCULTO in 14 to 16, LIN with IMPORTE in 5 to 10.
class CustomFormats : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        // Counter 2 is what later gives this field the key "K_2" when values are asked for by
        // counter.
        auto mandatory = field("NIF", "TXT", 5, 9, {}, false, 2);
        mandatory->booObligatorio = true;
        // Not being importable, this field comes back empty unless the caller asks for such fields
        // too.
        auto hidden = field("OCULTO", "TXT", 14, 3);
        hidden->booImportable = false;
        file.strDescripcionCAS = "Importación de prueba";
        file.strDescripcionEUS = "Proba inportazioa";
        file.colFormatos.add(Variant(std::shared_ptr<ObjectBase>(format(
                                 "CAB", {field("TIPO", "NUM", 1, 4, "0001", true), mandatory, hidden}))),
                             "CAB");
        // The default " lin " is in lower case with blanks around it on purpose: it must match
        // records through its key form and not letter by letter.
        file.colFormatos.add(Variant(std::shared_ptr<ObjectBase>(format(
                                 "LIN", {field("TIPO", "TXT", 1, 4, " lin ", true),
                                         field("IMPORTE", "NUM", 5, 6, {}, false, 3)}))),
                             "LIN");
        // Each format has already calculated its own data; the file's comes after both are in the
        // collection.
        file.GenerarDatosCalculados();
    }

    clsFPFichero file;
};

TEST_F(CustomFormats, aSavedFileLoadsAndSavesAgainWithTheSameKeys)
{
    const QString first = path("formatos.ini");
    ASSERT_TRUE(file.booGuardar(first));
    // The file is written in Latin-1, so it is decoded that way before any comparison.
    const QString text = QString::fromLatin1(testsupport::readFile(first));
    // Sections are numbered by position from 1, with two digits: this is the second field of the
    // first format.
    EXPECT_TRUE(text.contains("[Formato01_Campo02]")) << text.toStdString();
    EXPECT_TRUE(text.contains("[Formato02_Campo02]"));

    clsFPFichero loaded;
    ASSERT_TRUE(loaded.booCargar(first)) << box->texts().join(" | ").toStdString();
    EXPECT_EQ(loaded.strFichero(), first);
    EXPECT_EQ(loaded.colFormatos.keys(), (QStringList{"CAB", "LIN"}));
    EXPECT_EQ(loaded.strDescripcionCAS, "Importación de prueba");
    const QString second = path("otra.ini");
    ASSERT_TRUE(loaded.booGuardar(second));
    // The same sections and keys; defaults come back in key form ("0001" as "1", " lin " as "LIN").
    auto keysOf = [](const QString &file) {
        // Collects each key with its section in front, in file order and without values. Two files
        // can then be compared even though their defaults are written differently.
        QStringList keys;
        QString section;
        for (const QString &line : QString::fromLatin1(testsupport::readFile(file)).split(QRegularExpression("[\r\n]+"))) {
            if (line.startsWith('['))
                section = line;
            else if (line.contains('='))
                keys << section + line.left(line.indexOf('='));
        }
        return keys;
    };
    EXPECT_EQ(keysOf(second), keysOf(first));
    // Three keys for the file, four for each of the 2 formats and fourteen for each of the 5
    // fields: 3 + 8 + 70 = 81. A key added to the saved layout changes this sum.
    EXPECT_EQ(keysOf(first).size(), 3 + 2 * 4 + 5 * 14);
    EXPECT_TRUE(QString::fromLatin1(testsupport::readFile(second)).contains("VDEF=LIN"));

    clsFPFichero missing;
    EXPECT_FALSE(missing.booCargar(path("no-existe.ini")));
    // The file name is kept after a successful load; a failed one leaves it empty.
    EXPECT_EQ(missing.strFichero(), "");
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "Cargar Formato");
}

// A name taken twice, by two formats of the file or two fields of a format, fails the load with
// the collection's duplicate-key box under the loading routine's title.
TEST_F(CustomFormats, aRepeatedNameFailsTheLoadWithItsBox)
{
    // One case: the section whose NOMBRE is overwritten, the name it gets, and the title expected
    // on the box, which tells at which level the load failed.
    struct Caso {
        const char *seccion;
        const char *nombre;
        const char *titulo;
    };
    // The second format takes the name of the first, CAB; then the third field of CAB, OCULTO,
    // takes the name of the second, NIF.
    const Caso casos[] = {
        {"Formato02", "CAB", "Cargar Formato"},
        {"Formato01_Campo03", "NIF", "Cargar Formato Personalizado"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.seccion);
        const QString ini = path(QStringLiteral("repetido.ini"));
        // Both cases use the same file, so it is removed first to keep the previous case's edit
        // out of this one.
        QFile::remove(ini);
        ASSERT_TRUE(file.booGuardar(ini));
        KVG_FINI::EscribirINI(ini, QString::fromLatin1(caso.seccion), QStringLiteral("NOMBRE"), QString::fromLatin1(caso.nombre));
        box->clear();
        clsFPFichero loaded;
        EXPECT_FALSE(loaded.booCargar(ini));
        EXPECT_EQ(loaded.strFichero(), "");
        ASSERT_EQ(box->shown().size(), 1) << box->texts().join(" | ").toStdString();
        EXPECT_EQ(box->shown().first().title, QString::fromLatin1(caso.titulo));
        EXPECT_EQ(box->texts().first(), RunError::standardDescription(kErrDuplicateKey));
    }
}

TEST_F(CustomFormats, recordsAreIdentifiedByTheKeyFormOfTheirKeyFields)
{
    // A NUM key compares as a number, so "0001" and "1   " are both 1. A TXT key compares without
    // outer blanks and in upper case, so "lin " and " LIN" are both LIN. "0002" equals neither
    // key.
    const QList<std::pair<QString, QString>> cases = {
        {"0001A48000029XYZ", "CAB"}, {"1   A48000029XYZ", "CAB"}, {"LIN 000123", "LIN"}, {"lin 000123", "LIN"},
        {" LIN000123", "LIN"},       {"0002A48000029", ""},
    };
    for (const auto &[record, expected] : cases) {
        SCOPED_TRACE(record.toStdString());
        Collection values;
        QString name;
        Collection errors;
        // The name goes in empty, which asks the file to find the format from the key fields, and
        // comes back with the format found, or still empty.
        EXPECT_EQ(file.booRecuperarValoresRegistro(record, values, name, false, false, &errors, false), !expected.isEmpty());
        EXPECT_EQ(name, expected);
        EXPECT_EQ(texts(errors),
                  expected.isEmpty() ? QStringList{"El registro no pertenece a ninguno de los formatos posibles"}
                                     : QStringList{});
    }

    Collection byName;
    QString name;
    ASSERT_TRUE(file.booRecuperarValoresRegistro("0001A48000029XYZ", byName, name, false, false, nullptr, false));
    EXPECT_EQ(byName.keys(), (QStringList{"TIPO", "NIF", "OCULTO"}));
    // OCULTO keeps its place in the collection with an empty value, although the record holds
    // "XYZ" there.
    EXPECT_EQ(texts(byName), (QStringList{"0001", "A48000029", ""}));
    // A name left over from the previous call would be taken as the format to use, so it is
    // cleared to have the record identified again.
    name.clear();
    // The fifth argument asks for the fields that are not importable too. The collection still
    // holds the values of the first call, and these are replaced without a duplicate key.
    ASSERT_TRUE(file.booRecuperarValoresRegistro("0001A48000029XYZ", byName, name, false, true, nullptr, false));
    EXPECT_EQ(byName.item("OCULTO").toString(), "XYZ");
    Collection byCounter;
    name.clear();
    ASSERT_TRUE(file.booFTO_MAC("0001A48000029XYZ", byCounter, name, false, false, nullptr));
    // Values keyed by counter leave out the fields whose counter is 0, which here are TIPO and
    // OCULTO.
    EXPECT_EQ(byCounter.keys(), QStringList{"K_2"});
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(CustomFormats, validationNamesTheEmptyMandatoryAndTheNonNumericValues)
{
    Collection errors;
    // Naming the format skips the identification, which "00x1" could not pass.
    QString name = "CAB";
    Collection values;
    // The fourth argument asks for validation. NIF is blank here, but this route reports just the
    // wrong number, not the empty mandatory field.
    EXPECT_FALSE(file.booRecuperarValoresRegistro("00x1         XYZ", values, name, true, false, &errors, false));
    EXPECT_EQ(texts(errors), (QStringList{"El campo 'TIPO' es númerico, pero tiene contenido alfanumérico: '00x1'."}));

    // The reference points into the object owned by the file's collection and is good while the
    // format stays there.
    const clsFPFormato &cab = *files::itemAs<clsFPFormato>(file.colFormatos.item("CAB"));
    values = Collection();
    values.add(Variant(QString("0001")), "TIPO");
    values.add(Variant(QString()), "NIF");
    errors = Collection();
    // The last argument asks for the message about empty mandatory fields. OCULTO is missing from
    // the values and gives no error.
    EXPECT_FALSE(cab.booValidar(values, errors, false, true));
    EXPECT_EQ(texts(errors), QStringList{"Campo obligatorio vacío: 'NIF'."});
    errors = Collection();
    // The result is still false though no error is listed, so a caller has to look at the result
    // and not at the number of errors.
    EXPECT_FALSE(cab.booValidar(values, errors, false, false)) << "the mandatory message is not asked for";
    EXPECT_EQ(errors.count(), 0);
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(CustomFormats, recordsAreBuiltFromValuesAndATooLongNumberIsRefused)
{
    Collection values;
    // The key "tipo" finds the field TIPO, and " lin " below finds the format LIN: case does not
    // matter in either, nor do the blanks around the format's name.
    values.add(Variant(QString("LIN")), "tipo");
    values.add(Variant(QString("4250")), "IMPORTE");
    // Text is filled with blanks on the right and numbers with zeros on the left: "LIN" takes 4
    // positions and 4250 becomes "004250".
    EXPECT_EQ(file.strGenerarRegistro(" lin ", values), "LIN 004250");
    EXPECT_TRUE(box->shown().isEmpty());

    values.replace("IMPORTE", Variant(QString("12A4")));
    // The number is read up to the first character that is not a digit, so "12A4" gives 12. The
    // record is still built, but a box is shown.
    EXPECT_EQ(file.strGenerarRegistro("LIN", values), "LIN 000012");
    EXPECT_EQ(box->shown().size(), 1);

    // Keeping the rightmost digits would write another amount.
    box->clear();
    // Seven digits do not fit in six positions; cutting would have left 234567. No record is built
    // at all, so the caller gets an empty text.
    values.replace("IMPORTE", Variant(QString("1234567")));
    EXPECT_EQ(file.strGenerarRegistro("LIN", values), "");
    EXPECT_EQ(box->texts(),
              QStringList{"Intenta asignar un valor demasiado largo '1234567' al campo 'IMPORTE' de 6 posiciones."});
    EXPECT_EQ(box->shown().first().title, "Fichero con Formato Personalizado");
    box->clear();
    EXPECT_EQ(file.strGenerarRegistro("NADA", values), "");
    EXPECT_EQ(box->shown().size(), 1);
}

TEST_F(CustomFormats, theReadDatabaseFormatsBecomeCustomFormats)
{
    clsProcesadorFicheros entrada;
    loadBuilt(entrada, "MI_FORMATO_ENTRADA");
    clsFPFichero imported;
    // Without a list of formats, all of them are imported.
    ASSERT_TRUE(imported.booImportarFormato(entrada, nullptr));
    EXPECT_EQ(imported.colFormatos.keys(), (QStringList{"A", "9", "8", "6", "2", "1", "0"}));
    EXPECT_TRUE(box->shown().isEmpty()) << box->texts().join(" | ").toStdString();
    imported.GenerarDatosCalculados();

    // What the import object does: read a "9" by field name with the fields that are not
    // importable, then validate with both flags false.
    const Collection nine = imported.colFormatos;
    const clsFPFormato &rectification = *files::itemAs<clsFPFormato>(nine.item("9"));
    EXPECT_EQ(rectification.lnglongitud(), 500);
    // The pieces add up to the 500 positions of the format: the first amount fills 153 to 165 and
    // the second, with an "x" inside, 166 to 178.
    const QString line = "9349" "2026" "A48000029" + QString(58, u' ') + "DE" + QString("123456789").leftJustified(15)
                         + QString("MÜLLER GMBH").leftJustified(40) + "A" + QString(13, u' ') + "2025" + "4T"
                         + "0000000099950" + "00000000x0000" + QString(322, u' ');
    // Checked before reading, because one blank too few would move every later field and make the
    // failures below misleading.
    ASSERT_EQ(line.size(), 500);
    Collection values;
    QString name = "9";
    ASSERT_TRUE(imported.booRecuperarValoresRegistro(line, values, name, false, true, nullptr, false));
    // A text value keeps its blanks here: all 13 come back, not an empty text.
    EXPECT_EQ(values.item("FILLER_BASE").toString(), QString(13, u' '));
    EXPECT_EQ(values.item("BASE_IMP_RECT").toString(), "0000000099950");
    Collection errors;
    EXPECT_FALSE(rectification.booValidar(values, errors, false, false));
    EXPECT_EQ(texts(errors),
              QStringList{"El campo 'BASE_IMP_DECL' es númerico, pero tiene contenido alfanumérico: '00000000x0000'."});

    // The text picks a format by its name. The number is a position and not a name: 1 brings in
    // the format "0", not the one called "1".
    Collection only;
    only.add(Variant(QString("2")));
    only.add(Variant(int32_t(1)));
    clsFPFichero some;
    ASSERT_TRUE(some.booImportarFormato(entrada, &only));
    EXPECT_EQ(some.colFormatos.keys(), (QStringList{"2", "0"}));
}

}  // namespace
