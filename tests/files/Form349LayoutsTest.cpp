// The form 349 layouts of the read database: every format and field where the reference page
// puts it, records composed from realistic MAC views and taken apart again, and the rules
// that tell operations from rectifications.

#include "ClsFormato.h"
#include "FileSupport.h"
#include "FilesFixture.h"

#include <QSet>

namespace {

// One expected field. Positions count from 1, and the counter is the number behind the field's
// "K_n" key in a MAC view, 0 when it has none. A null value and an empty one differ: null means
// the view has nothing to give and the default applies, empty means the view gives an empty text.
struct LayoutField {
    const char *format;
    const char *name;
    int start;
    int length;
    const char *type;
    const char *defaultValue;
    int counter;
    const char *property;  // print-module object.property, "" when none
    const char *value;     // what the MAC view gives the field; nullptr without counter
};

// The reference page's layouts, with a value of our own for every field that has a counter.
const LayoutField kLayouts[] = {
    {"0", "TIPO_REG", 1, 1, "TXT", "0", 0, "", nullptr},
    {"0", "MODELO", 2, 3, "NUM", "349", 0, "PRESENTADOR.MODELO", nullptr},
    {"0", "EJERCICIO", 5, 4, "NUM", "", 5, "PRESENTADOR.EJERCICIO", "2026"},
    {"0", "NIF_PRESENTADOR", 9, 9, "TXT", "", 1, "PRESENTADOR.NIF_PRESENTADOR", "B48000017"},
    {"0", "NOMBRE_PRESENTADOR", 18, 40, "TXT", "", 2, "PRESENTADOR.NOMBRE_PRESENTADOR", "ASESORÍA ZUBIETA Y PEÑA SL"},
    {"0", "SOPORTE", 58, 1, "TXT", "", 0, "", nullptr},
    {"0", "TELEFONO", 59, 9, "NUM", "", 3, "PRESENTADOR.TELF_RELACION", "944000111"},
    {"0", "NOMBRE_RELACION", 68, 40, "TXT", "", 4, "PRESENTADOR.NOM_RELACION", "IÑAKI MÚGICA ORUE"},
    {"0", "PERIODO", 108, 2, "TXT", "", 6, "PRESENTADOR.PERIODO", "1T"},
    {"0", "TOT_DECLARANTES", 110, 9, "NUM", "", 7, "PRESENTADOR.TOT_DECLARANTES", "100"},
    {"0", "TOT_RELACIONES", 119, 9, "NUM", "", 8, "PRESENTADOR.TOT_RELACIONES", "50000"},
    {"0", "ORIG_FICH_PRES", 128, 1, "TXT", "", 0, "", nullptr},
    {"0", "REFERENCIA_IMP", 129, 13, "TXT", "", 0, "PRESENTADOR.REFERENCIA_IMP", nullptr},
    {"0", "FILLER_0", 142, 359, "TXT", "", 0, "", nullptr},
    {"6", "TIPO_REG", 1, 1, "TXT", "6", 0, "", nullptr},
    {"6", "MODELO", 2, 3, "NUM", "349", 0, "PRESENTADOR.MODELO_ADIC", nullptr},
    {"6", "EJERCICIO", 5, 4, "NUM", "", 10, "PRESENTADOR.EJERCICIO_ADIC", "2026"},
    {"6", "NIF_PRESENTADOR", 9, 9, "TXT", "", 9, "PRESENTADOR.NIF_PRESENTADOR_ADIC", "B48000017"},
    {"6", "NIF_REPRESENTANTE", 18, 9, "TXT", "", 11, "PRESENTADOR.NIF_REPRESENTANTE", "12345678Z"},
    {"6", "NOMBRE_REPRESENTANTE", 27, 40, "TXT", "", 12, "PRESENTADOR.NOMBRE_REPRESENTANTE", "ARANTZA LÓPEZ IBÁÑEZ"},
    {"6", "SIGLAS", 67, 2, "TXT", "", 13, "PRESENTADOR.SIGLAS_ADIC", "CL"},
    {"6", "VIA", 69, 20, "TXT", "", 14, "PRESENTADOR.VIA_ADIC", "NAGUSIA"},
    {"6", "NUMERO", 89, 5, "TXT", "", 15, "PRESENTADOR.NUMERO_ADIC", "12"},
    {"6", "LETRA", 94, 2, "TXT", "", 16, "PRESENTADOR.LETRA_ADIC", "B"},
    {"6", "ESCALERA", 96, 2, "TXT", "", 17, "PRESENTADOR.ESCALERA_ADIC", ""},
    {"6", "PISO", 98, 2, "TXT", "", 18, "PRESENTADOR.PISO_ADIC", "3"},
    {"6", "PUERTA", 100, 2, "TXT", "", 19, "PRESENTADOR.PUERTA_ADIC", "IZ"},
    {"6", "COD_POSTAL", 102, 5, "NUM", "", 20, "PRESENTADOR.COD_POSTAL_ADIC", "48999"},
    {"6", "TELEFONO", 107, 9, "NUM", "", 21, "PRESENTADOR.TELEFONO_ADIC", ""},
    {"6", "PROVINCIA", 116, 15, "TXT", "", 22, "PRESENTADOR.PROVINCIA_ADIC", "TREMORA"},
    {"6", "MUNICIPIO", 131, 20, "TXT", "", 23, "PRESENTADOR.MUNICIPIO_ADIC", "ZELAIBERRI"},
    {"6", "CARGO", 151, 40, "TXT", "", 90, "PRESENTADOR.CARGO_ADIC", "ADMINISTRADORA"},
    {"6", "CARGO_EMPLEO", 191, 40, "TXT", "", 24, "PRESENTADOR.CARGO_EMPLEO", ""},
    {"6", "FIRMA_LOCALIDAD", 231, 30, "TXT", "", 91, "PRESENTADOR.FIRMA_LOCALIDAD_ADIC", "ZELAIBERRI"},
    {"6", "FIRMA_FECHA_DIA", 261, 2, "NUM", "", 92, "PRESENTADOR.FIRMA_FECHA_DIA_ADIC", "7"},
    {"6", "FIRMA_FECHA_MES", 263, 15, "TXT", "", 93, "PRESENTADOR.FIRMA_FECHA_MES_ADIC", "ENERO"},
    {"6", "FIRMA_FECHA_ANO", 278, 4, "NUM", "", 94, "PRESENTADOR.FIRMA_FECHA_ANO_ADIC", "2027"},
    {"6", "FILLER_6", 282, 19, "TXT", "", 0, "", nullptr},
    {"1", "TIPO_REG", 1, 1, "TXT", "1", 0, "", nullptr},
    {"1", "MODELO", 2, 3, "NUM", "349", 0, "DECLARANTE.MODELO", nullptr},
    {"1", "EJERCICIO", 5, 4, "NUM", "", 25, "DECLARANTE.EJERCICIO", "2026"},
    {"1", "NIF_DECLARANTE", 9, 9, "TXT", "", 28, "DECLARANTE.NIF_DECLARANTE", "A48000029"},
    {"1", "NOMBRE_DECLARANTE", 18, 40, "TXT", "", 29, "DECLARANTE.NOMBRE_DECLARANTE", "TALLERES ÑABARRO Y OCHOA SA"},
    {"1", "SOPORTE", 58, 1, "TXT", "", 0, "", nullptr},
    {"1", "TELEFONO", 59, 9, "NUM", "", 30, "DECLARANTE.TELF_RELACION", "944111222"},
    {"1", "NOMBRE_RELACION", 68, 40, "TXT", "", 31, "DECLARANTE.NOM_RELACION", "JOSÉ MARÍA ETXEBARRIA"},
    {"1", "NUM_JUSTIFICANTE", 108, 13, "NUM", "", 0, "", nullptr},
    {"1", "DECL_COMPLEMENTARIA", 121, 1, "TXT", "", 0, "", nullptr},
    {"1", "DECL_SUSTITUTIVA", 122, 1, "TXT", "", 33, "DECLARANTE.DECL_SUSTITUTIVA", ""},
    {"1", "NUM_JUSTIFICANTE_ANT", 123, 13, "NUM", "", 0, "", nullptr},
    {"1", "PERIODO", 136, 2, "TXT", "", 26, "DECLARANTE.PERIODO", "01"},
    {"1", "NUM_OPER_INTRA", 138, 9, "NUM", "", 34, "DECLARANTE.NUM_OPER_INTRA", "500"},
    {"1", "IMPORTE_OPER_INTRA", 147, 15, "NUM", "", 35, "DECLARANTE.IMPORTE_OPER_INTRA", "123456789012"},
    {"1", "NUM_OPER_INTRA_REC", 162, 9, "NUM", "", 36, "DECLARANTE.NUM_OPER_INTRA_REC", "0"},
    {"1", "IMPORTE_RECTIFICACIONES", 171, 15, "NUM", "", 37, "DECLARANTE.IMPORTE_RECTIFICACIONES", ""},
    {"1", "CAMBIO_PERIODO", 186, 1, "TXT", "", 38, "DECLARANTE.CAMBIO_PERIODO", "X"},
    {"1", "CAMPOS_ADICIONALES", 187, 204, "TXT", "", 0, "", nullptr},
    {"1", "NIF_REPRESENTANTE_L", 391, 9, "TXT", "", 32, "DECLARANTE.NIF_REPRESENTANTE_L", ""},
    {"1", "IDIOMA", 400, 1, "TXT", "", 27, "DECLARANTE.IDIOMA", "C"},
    {"1", "FILLER_1", 401, 87, "TXT", "", 0, "", nullptr},
    {"1", "SELLO_ELECTRONICO", 488, 13, "TXT", "", 0, "", nullptr},
    {"8", "TIPO_REG", 1, 1, "TXT", "8", 0, "", nullptr},
    {"8", "MODELO", 2, 3, "NUM", "349", 0, "DECLARANTE.MODELO_ADIC", nullptr},
    {"8", "EJERCICIO", 5, 4, "NUM", "", 102, "DECLARANTE.EJERCICIO_ADIC", "2026"},
    {"8", "NIF_DECLARANTE", 9, 9, "TXT", "", 101, "DECLARANTE.NIF_DECLARANTE_ADIC", "A48000029"},
    {"8", "NOMBRE_DECLARANTE", 18, 40, "TXT", "", 104, "DECLARANTE.NOMBRE_DECLARANTE_ADIC", "TALLERES ÑABARRO Y OCHOA SA"},
    {"8", "PERIODO", 58, 2, "TXT", "", 103, "DECLARANTE.PERIODO_ADIC", "01"},
    {"8", "NIF_REPRESENTANTE", 60, 9, "TXT", "", 110, "DECLARANTE.NIF_REPRESENTANTE_ADIC", ""},
    {"8", "NOMBRE_REPRESENTANTE", 69, 40, "TXT", "", 111, "DECLARANTE.NOMBRE_REPRESENTANTE_ADIC", ""},
    {"8", "SIGLAS", 109, 2, "TXT", "", 112, "DECLARANTE.SIGLAS_ADIC", "AV"},
    {"8", "VIA", 111, 20, "TXT", "", 113, "DECLARANTE.VIA_ADIC", "ITSASO"},
    {"8", "NUMERO", 131, 5, "TXT", "", 114, "DECLARANTE.NUMERO_ADIC", "5"},
    {"8", "LETRA", 136, 2, "TXT", "", 115, "DECLARANTE.LETRA_ADIC", ""},
    {"8", "ESCALERA", 138, 2, "TXT", "", 116, "DECLARANTE.ESCALERA_ADIC", ""},
    {"8", "PISO", 140, 2, "TXT", "", 117, "DECLARANTE.PISO_ADIC", ""},
    {"8", "PUERTA", 142, 2, "TXT", "", 118, "DECLARANTE.PUERTA_ADIC", ""},
    {"8", "COD_POSTAL", 144, 5, "NUM", "", 119, "DECLARANTE.COD_POSTAL_ADIC", "48990"},
    {"8", "TELEFONO", 149, 9, "NUM", "", 120, "DECLARANTE.TELEFONO_ADIC", "944111222"},
    {"8", "PROVINCIA", 158, 15, "TXT", "", 121, "DECLARANTE.PROVINCIA_ADIC", "TREMORA"},
    {"8", "MUNICIPIO", 173, 20, "TXT", "", 122, "DECLARANTE.MUNICIPIO_ADIC", "ARRATZUBI"},
    {"8", "CARGO", 193, 40, "TXT", "", 123, "DECLARANTE.CARGO_ADIC", ""},
    {"8", "CARGO_EMPLEO", 233, 40, "TXT", "", 39, "DECLARANTE.CARGO_EMPLEO", "GERENTE"},
    {"8", "FIRMA_LOCALIDAD", 273, 30, "TXT", "", 105, "DECLARANTE.FIRMA_LOCALIDAD_ADIC", "ARRATZUBI"},
    {"8", "FIRMA_FECHA_DIA", 303, 2, "NUM", "", 106, "DECLARANTE.FIRMA_FECHA_DIA_ADIC", "15"},
    {"8", "FIRMA_FECHA_MES", 305, 15, "TXT", "", 107, "DECLARANTE.FIRMA_FECHA_MES_ADIC", "FEBRERO"},
    {"8", "FIRMA_FECHA_ANO", 320, 4, "NUM", "", 108, "DECLARANTE.FIRMA_FECHA_ANO_ADIC", "2027"},
    {"8", "REFERENCIA", 324, 13, "TXT", "", 109, "", "A48000029"},
    {"8", "FILLER_8", 337, 64, "TXT", "", 0, "", nullptr},
    {"2", "TIPO_REG", 1, 1, "TXT", "2", 0, "OPERADOR.TIPO_REG", nullptr},
    {"2", "MODELO", 2, 3, "NUM", "349", 0, "OPERADOR.MODELO", nullptr},
    {"2", "EJERCICIO", 5, 4, "NUM", "", 45, "OPERADOR.EJERCICIO", "2026"},
    {"2", "NIF_DECLARANTE", 9, 9, "TXT", "", 44, "OPERADOR.NIF_DECLARANTE", "A48000029"},
    {"2", "FILLER_OPERADOR", 18, 58, "TXT", "", 0, "", nullptr},
    {"2", "PAIS_OPERADOR", 76, 2, "TXT", "", 50, "OPERADOR.NIF_OPERADOR_PAIS", "FR"},
    {"2", "NIF_OPERADOR", 78, 15, "TXT", "", 51, "OPERADOR.NIF_OPERADOR_NUM", "12345678901"},
    {"2", "NOMBRE_OPERADOR", 93, 40, "TXT", "", 52, "OPERADOR.NOMBRE_OPERADOR", "SOCIÉTÉ D'ÉCHANGES ÇA VA"},
    {"2", "CLAVE_OPERACION", 133, 1, "TXT", "", 53, "OPERADOR.CLAVE_OP", "E"},
    {"2", "BASE_IMP", 134, 13, "NUM", "", 54, "OPERADOR.BASE_IMPONIBLE", "1234550"},
    {"2", "FILLER_2", 147, 354, "TXT", "", 0, "", nullptr},
    {"9", "TIPO_REG", 1, 1, "TXT", "9", 0, "OPERADOR.TIPO_REG", nullptr},
    {"9", "MODELO", 2, 3, "NUM", "349", 0, "OPERADOR.MODELO", nullptr},
    {"9", "EJERCICIO", 5, 4, "NUM", "", 45, "OPERADOR.EJERCICIO", "2026"},
    {"9", "NIF_DECLARANTE", 9, 9, "TXT", "", 44, "OPERADOR.NIF_DECLARANTE", "A48000029"},
    {"9", "FILLER_OPERADOR", 18, 58, "TXT", "", 0, "", nullptr},
    {"9", "PAIS_OPERADOR", 76, 2, "TXT", "", 60, "OPERADOR.NIF_OPERADOR_PAIS", "DE"},
    {"9", "NIF_OPERADOR", 78, 15, "TXT", "", 61, "OPERADOR.NIF_OPERADOR_NUM", "123456789"},
    {"9", "NOMBRE_OPERADOR", 93, 40, "TXT", "", 62, "OPERADOR.NOMBRE_OPERADOR", "MÜLLER GMBH"},
    {"9", "CLAVE_OPERACION", 133, 1, "TXT", "", 63, "OPERADOR.CLAVE_OP", "A"},
    {"9", "FILLER_BASE", 134, 13, "TXT", "", 0, "", nullptr},
    {"9", "EJERCICIO_RECT", 147, 4, "NUM", "", 64, "OPERADOR.RECT_EJERCICIO", "2025"},
    {"9", "PERIODO_RECT", 151, 2, "TXT", "", 65, "OPERADOR.RECT_PERIODO", "4T"},
    {"9", "BASE_IMP_RECT", 153, 13, "NUM", "", 66, "OPERADOR.RECT_BASE_IMPONIBLE", "99950"},
    {"9", "BASE_IMP_DECL", 166, 13, "NUM", "", 67, "OPERADOR.RECT_BASE_IMPONIBLE_DECL", "100000"},
    {"9", "FILLER_9", 179, 322, "TXT", "", 0, "", nullptr},
    {"A", "TIPO_REG", 1, 1, "TXT", "A", 0, "", nullptr},
    {"A", "TIPO_PRESENTACION", 2, 1, "TXT", "1", 0, "", nullptr},
    {"A", "ORIGEN_GRABACION", 3, 1, "TXT", "", 201, "PDF349.ORIGEN_GRABACION_PDF", "1"},
    {"A", "IDIOMA", 4, 1, "TXT", "", 202, "PDF349.IDIOMA", "E"},
    {"A", "FECHA_PRESENTACION", 5, 8, "TXT", "", 203, "PDF349.FECHA_PRESENTACION", "20270120"},
    {"A", "VERSION", 13, 2, "TXT", "", 204, "PDF349.VERSION", "01"},
    {"A", "SUBVERSION", 15, 2, "TXT", "", 205, "PDF349.SUBVERSION", "00"},
    {"A", "NIF_REPRESENTANTE", 17, 9, "TXT", "", 210, "DECLARANTE.NIF_REPRESENTANTE_ADIC", "12345678Z"},
    {"A", "NOMBRE_REPRESENTANTE", 26, 40, "TXT", "", 211, "DECLARANTE.NOMBRE_REPRESENTANTE_ADIC", "ARANTZA LÓPEZ IBÁÑEZ"},
    {"A", "SIGLAS", 66, 2, "TXT", "", 212, "DECLARANTE.SIGLAS_ADIC", "CL"},
    {"A", "VIA", 68, 20, "TXT", "", 213, "DECLARANTE.VIA_ADIC", "NAGUSIA"},
    {"A", "NUMERO", 88, 5, "TXT", "", 214, "DECLARANTE.NUMERO_ADIC", "12"},
    {"A", "LETRA", 93, 2, "TXT", "", 215, "DECLARANTE.LETRA_ADIC", ""},
    {"A", "ESCALERA", 95, 2, "TXT", "", 216, "DECLARANTE.ESCALERA_ADIC", ""},
    {"A", "PISO", 97, 2, "TXT", "", 217, "DECLARANTE.PISO_ADIC", "3"},
    {"A", "PUERTA", 99, 2, "TXT", "", 218, "DECLARANTE.PUERTA_ADIC", ""},
    {"A", "COD_POSTAL", 101, 5, "TXT", "", 219, "DECLARANTE.COD_POSTAL_ADIC", "48999"},
    {"A", "TELEFONO", 106, 9, "TXT", "", 220, "DECLARANTE.TELEFONO_ADIC", "944000111"},
    {"A", "PROVINCIA", 115, 15, "TXT", "", 221, "DECLARANTE.PROVINCIA_ADIC", "TREMORA"},
    {"A", "MUNICIPIO", 130, 20, "TXT", "", 222, "DECLARANTE.MUNICIPIO_ADIC", "ZELAIBERRI"},
    {"A", "FILLER_A", 150, 56, "TXT", "", 0, "", nullptr},
    {"ERROR", "CORRELATIVO", 1, 5, "NUM", "", 0, "", nullptr},
    {"ERROR", "SEPARADOR_1", 6, 1, "TXT", "", 0, "", nullptr},
    {"ERROR", "REFERENCIA", 7, 13, "TXT", "", 0, "", nullptr},
    {"ERROR", "SEPARADOR_2", 20, 1, "TXT", "", 0, "", nullptr},
    {"ERROR", "CODIGO", 21, 3, "TXT", "", 0, "", nullptr},
    {"ERROR", "SEPARADOR_3", 24, 1, "TXT", "", 0, "", nullptr},
    {"ERROR", "TIPO_ERROR", 25, 7, "TXT", "", 0, "", nullptr},
    {"ERROR", "SEPARADOR_4", 32, 1, "TXT", "", 0, "", nullptr},
    {"ERROR", "DESCRIPCION_ERROR", 33, 98, "TXT", "", 0, "", nullptr},
};

// The table's literals hold accented letters as several UTF-8 bytes. Decoding them first makes Ñ
// count as one character, which the padding and cutting by length depend on.
QString u8(const char *text) { return QString::fromUtf8(text); }

// The field's content in the record, worked out independently of the file processor.
QString expectedContent(const LayoutField &field)
{
    // The test is for null and not for emptiness, so an empty value from the view does not fall
    // back to the default.
    const QString value = field.value ? u8(field.value) : u8(field.defaultValue);
    // Numbers are filled with zeros on the left: "500" in a field of 9 becomes "000000500", and an
    // empty one becomes all zeros. Nothing is cut here, so a NUM value in the table must fit its
    // length or every later field of the expected record shifts.
    if (QByteArray(field.type) == "NUM")
        return QString(field.length - value.size(), u'0') + value;
    // Text is padded by a full field length first and then cut, which handles short, exact and
    // overlong values in one step: "CL" in 2 stays "CL", "3" in 2 becomes "3 ".
    return (value + QString(field.length, u' ')).left(field.length);
}

// Picks one format's entries in table order, which is also their order in the record; the helpers
// below and the position checks rely on that. The pointers lead into the constant table, so they
// stay valid for the whole run.
QList<const LayoutField *> fieldsOf(const QString &format)
{
    QList<const LayoutField *> fields;
    for (const LayoutField &field : kLayouts) {
        if (u8(field.format) == format)
            fields << &field;
    }
    return fields;
}

// Builds the view a caller would hand over to compose a record, keyed by counter: PERIODO of
// format "0" has counter 6, so "1T" goes in under "K_6". Fields without a counter are left out,
// and the processor has to fill them from their defaults. Each table entry with a counter must
// have a non-null value.
Collection macOf(const QString &format)
{
    Collection mac;
    for (const LayoutField *field : fieldsOf(format)) {
        if (field->counter != 0)
            mac.add(Variant(u8(field->value)), "K_" + QString::number(field->counter));
    }
    return mac;
}

// Joins the contents without looking at the start positions, so it is right only while a format's
// entries follow one another without gaps: in "0", lengths 1 and 3 put EJERCICIO at 5. The layout
// test compares those starts with the loaded fields.
QString expectedRecord(const QString &format)
{
    QString record;
    for (const LayoutField *field : fieldsOf(format))
        record += expectedContent(*field);
    return record;
}

// The order matters: it is compared with the keys of the loaded formats and gives the order of
// sections in the full report. ERROR is missing because it comes from another table and its fields
// have no counters to compose from.
const QStringList kFormats = {"0", "1", "2", "6", "8", "9", "A"};

// Each test gets its own facade loaded with the input formats, since gtest creates a new fixture
// object per test. Tests that need the error layout load a second facade themselves.
class Form349Layouts : public FilesFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it checks the temporary folder that the report test
        // writes to.
        FilesFixture::SetUp();
        // A failed assertion inside loadBuilt leaves only that helper, but gtest then skips the
        // test body, so no test runs on an empty facade.
        loadBuilt(entrada, "MI_FORMATO_ENTRADA");
    }
    clsProcesadorFicheros entrada;
};

TEST_F(Form349Layouts, everyFormatAndFieldStandsWhereThePageSays)
{
    // The error layout lives in a table of its own, and this test gives each table its own facade,
    // so the loops below choose one by format name.
    clsProcesadorFicheros log;
    loadBuilt(log, "MI_FORMATO_LOG");
    EXPECT_EQ(entrada.colFormatos().keys(), kFormats);
    EXPECT_EQ(log.colFormatos().keys(), QStringList{"ERROR"});
    // The lengths are stated separately from the field table as a cross-check. They agree with the
    // last field of each format: "A" ends with 56 characters from 150, which gives 205, and ERROR
    // with 98 from 33, which gives 130.
    const QList<std::pair<QString, int>> lengths = {{"0", 500}, {"1", 500}, {"2", 500}, {"6", 300},
                                                    {"8", 400}, {"9", 500}, {"A", 205}, {"ERROR", 130}};
    for (const auto &[name, length] : lengths) {
        const clsProcesadorFicheros &processor = name == "ERROR" ? log : entrada;
        const ClsFormato *format = files::itemAs<ClsFormato>(processor.colFormatos().item(name));
        // Fatal on purpose, because the pointer is used on the next line.
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->lnglongitud(), length) << name.toStdString();
        // Comparing the full list of names catches a field that is loaded but not expected, or one
        // out of order. The loop over the table further down could not see either, as it looks up
        // expected names only.
        QStringList names;
        for (const auto &entry : format->colCampos())
            names << entry.key;
        QStringList expectedNames;
        for (const LayoutField *field : fieldsOf(name))
            expectedNames << u8(field->name);
        EXPECT_EQ(names, expectedNames) << name.toStdString();
    }
    for (const LayoutField &expected : kLayouts) {
        SCOPED_TRACE(std::string(expected.format) + " " + expected.name);
        const clsProcesadorFicheros &processor = QByteArray(expected.format) == "ERROR" ? log : entrada;
        const ClsFormato *format = files::itemAs<ClsFormato>(processor.colFormatos().item(u8(expected.format)));
        const ClsCampo *field = files::itemAs<ClsCampo>(format->colCampos().item(u8(expected.name)));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->lngPosicionInicial(0), expected.start);
        EXPECT_EQ(field->intLongCampo(), expected.length);
        EXPECT_EQ(field->strTipoCampo(), u8(expected.type));
        // This is the default as the definition holds it. A NUM without one is expected empty
        // here, although the report prints "0" for it.
        EXPECT_EQ(field->strCampoCiego(), u8(expected.defaultValue));
        EXPECT_EQ(field->lngContador(), expected.counter);
        // The dot is added only when there is an object, so a field tied to no property compares
        // equal to the table's empty text instead of to a lone ".".
        const QString property = field->strObjeto().isEmpty() ? QString() : field->strObjeto() + "." + field->strPropiedad();
        EXPECT_EQ(property, u8(expected.property));
        // Only TIPO_REG may identify the record. ERROR has no such field, so none of its fields
        // defines a type.
        EXPECT_EQ(field->booDefineTipo(), QByteArray(expected.name) == "TIPO_REG");
        EXPECT_FALSE(field->strCampoDescripcion().isEmpty());
    }
    EXPECT_TRUE(box->shown().isEmpty());
}

// A round trip for each record type: compose from the counters, recognise the format, validate,
// then take the record apart into the four views the facade offers and compare each with the same
// expected contents.
TEST_F(Form349Layouts, eachRecordTypeComposesFromItsCountersAndComesApartAgain)
{
    for (const QString &name : kFormats) {
        SCOPED_TRACE(name.toStdString());
        const QString record = entrada.strGenerarRegistro(name, macOf(name));
        // Fatal, because every check after it reads this record and would only repeat the same
        // failure.
        ASSERT_EQ(record, expectedRecord(name));
        // The format is found from the record alone; no name is passed in.
        EXPECT_EQ(entrada.strFormato(record), name);
        Collection errors;
        EXPECT_TRUE(entrada.booFTO_Validar(record, errors, true)) << texts(errors).join(" | ").toStdString();

        // The four views differ in their keys: the first goes by counter, the second by object and
        // then property, the third by position, and the fourth by position with a field name and
        // value pair in each entry.
        Collection mac;
        QString format;
        ASSERT_TRUE(entrada.booFTO_MAC(record, mac, format));
        EXPECT_EQ(format, name);
        Collection mao;
        format.clear();
        ASSERT_TRUE(entrada.booFTO_MAO(record, mao, format));
        Collection col;
        ASSERT_TRUE(entrada.booFTO_COL(record, col));
        Collection pairs;
        ASSERT_TRUE(entrada.booFTO_CamposValoresCOL(record, pairs, name));

        QSet<QString> properties;
        // Collection positions count from 1, so this is raised before its first use. It advances
        // for fields without counter or property too, because the two positional views hold every
        // field.
        int position = 0;
        for (const LayoutField *field : fieldsOf(name)) {
            ++position;
            const QString content = expectedContent(*field);
            if (field->counter != 0) {
                // Values come back at full width, not as they were given: "500" under K_34 returns
                // as "000000500". Whoever reads a view has to trim or convert.
                EXPECT_EQ(mac.item("K_" + QString::number(field->counter)).toString(), content) << field->name;
            }
            // Skipping empty parts makes a field without property split into no parts at all, so
            // the size check passes it over.
            const QStringList property = u8(field->property).split('.', Qt::SkipEmptyParts);
            if (property.size() == 2) {
                properties << u8(field->property);
                // The outer entry is the object and the inner one its property. One record may
                // fill several objects: "A" puts values in both PDF349 and DECLARANTE.
                EXPECT_EQ(mao.item(property[0]).toCollection()->item(property[1]).toString(), content) << field->name;
            }
            EXPECT_EQ(col.item(position).toString(), content);
            const Collection pair = *pairs.item(position).toCollection();
            EXPECT_EQ(pair.item("CAMPO").toString(), u8(field->name));
            EXPECT_EQ(pair.item("VALOR").toString(), content);
        }
        // The loop above proves that each expected key is there; equal counts prove that there are
        // no others.
        EXPECT_EQ(mac.count(), macOf(name).count());
        // The same check in the other direction for the object view. Gathering the names actually
        // present and comparing sets exposes a property that no field of the format accounts for.
        QSet<QString> viewed;
        for (const auto &object : mao) {
            for (const auto &value : *object.value.toCollection())
                viewed << object.key + "." + value.key;
        }
        EXPECT_EQ(viewed, properties);
    }
    EXPECT_TRUE(box->shown().isEmpty()) << box->texts().join(" | ").toStdString();
}

// Rebuilds the report text from the table and compares it whole with the file, first one format at
// a time and then all together.
TEST_F(Form349Layouts, theReportOfTheFormatsListsEveryField)
{
    QStringList all;
    for (const QString &name : kFormats) {
        QStringList expected = {QString(100, u'-'), "    Formato: " + name, QString(100, u'-')};
        int number = 0;
        int length = 0;
        for (const LayoutField *field : fieldsOf(name)) {
            // The condition reads the first character of the default, so it is false only for a
            // NUM with no default, which the report shows as "0". For any other field the default
            // is printed as it stands.
            const QString defaultValue = *field->defaultValue || QByteArray(field->type) != "NUM"
                                             ? u8(field->defaultValue)
                                             : QStringLiteral("0");
            // The end column is inclusive: MODELO starts at 2 with length 3, so it ends at 4. A
            // counter of 0 is printed as blanks.
            expected << reportLine(++number, field->start, field->start + field->length - 1, field->length,
                                   field->counter, u8(field->type), defaultValue, u8(field->name));
            // Summed from the fields, so the total in the closing line is checked against the
            // table and not against the processor's own length.
            length += field->length;
        }
        expected << "" << QString("    Formato: %1  tiene longitud de Registro %2").arg(name).arg(length);
        // The same file name serves each format, so the comparison also shows that a new report
        // replaces the old one instead of being added to it.
        const QString file = path("formato.txt");
        // The lower-case name shows that the lookup ignores case; among these formats only "A" is
        // changed by it.
        ASSERT_TRUE(entrada.booFormato_A_Fichero(name.toLower(), file));
        // The file is Latin-1 with CR LF line ends, the last line included.
        EXPECT_EQ(QString::fromLatin1(testsupport::readFile(file)), expected.join("\r\n") + "\r\n");
        all << expected;
    }
    const QString file = path("formatos.txt");
    // With no format name the report covers all formats, one section straight after another in the
    // order of kFormats, with no separator beyond each section's own header.
    ASSERT_TRUE(entrada.booFormato_A_Fichero("", file));
    EXPECT_EQ(QString::fromLatin1(testsupport::readFile(file)), all.join("\r\n") + "\r\n");
    EXPECT_TRUE(box->shown().isEmpty());
}

// The ERROR fields have no counters, so a line is composed from values given in field order.
TEST_F(Form349Layouts, theErrorFileLayoutTakesItsLinesByPosition)
{
    clsProcesadorFicheros log;
    loadBuilt(log, "MI_FORMATO_LOG");
    Collection line;
    // Nine values for nine fields. The separators are fields as well and need their empty entries;
    // leaving one out would move every later value one field to the left.
    for (const char *value : {"12", "", "A48000029", "", "050", "", "GRV", "", "Línea sin formato conocido"})
        line.add(Variant(u8(value)));
    const QString record = log.strCOL_FTO("error", line);
    ASSERT_EQ(record.size(), 130);
    // "12" fills 5 places as a number. The reference takes 9 of its 13 places, so its 4 blanks and
    // the separator make the 5 blanks before "050"; "GRV" in 7 places gives 5 blanks in the same
    // way.
    EXPECT_TRUE(record.startsWith("00012 A48000029     050 GRV     Línea sin formato conocido"));
    // Extraction keeps the padding, so the three letters come back with four blanks.
    EXPECT_EQ(log.strFTO_ExtraerCampo(record, "TIPO_ERROR", "", 0), "GRV    ");
    // No ERROR field defines the record type, yet the line is still assigned to this facade's one
    // format.
    EXPECT_EQ(log.strFormato(record), "ERROR");
}

// What tells an operation from a rectification.
TEST_F(Form349Layouts, operationsAndRectificationsAreToldApartByPositions134To146)
{
    const QString operation = entrada.strGenerarRegistro("2", macOf("2"));
    const QString rectification = entrada.strGenerarRegistro("9", macOf("9"));
    // The emptiness check matters because all_of is true for an empty range, and a field beyond
    // the end of a record would otherwise pass as digits.
    auto allDigits = [](const QString &text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    };
    // mid counts from 0, so 133 is position 134, where BASE_IMP starts in an operation. A
    // rectification has a text filler in the same 13 places and leaves them blank.
    EXPECT_TRUE(allDigits(operation.mid(133, 13)));
    EXPECT_EQ(rectification.mid(133, 13), QString(13, u' '));
    // From 147 on the roles swap: a rectification holds its year there and its two amounts at 153
    // and 166, inside what is filler for an operation.
    EXPECT_TRUE(allDigits(rectification.mid(146, 4)));
    EXPECT_TRUE(allDigits(rectification.mid(152, 13)));
    EXPECT_TRUE(allDigits(rectification.mid(165, 13)));

    // The form's own design writes a rectification with "2" in position 1.
    const QString designLine = "2" + rectification.mid(1);
    // Recognition goes by position 1 alone, so such a line is taken for an operation whatever the
    // rest holds. That is why a caller has to look at positions 134 to 146 to tell the two apart.
    EXPECT_EQ(entrada.strFormato(designLine), "2");
    Collection errors;
    // Validation under the recognised format fails, since a NUM field may not be blank. The layout
    // of "9" has text in that place.
    EXPECT_FALSE(entrada.booFTO_Validar(designLine, errors, true)) << "BASE_IMP of a \"2\" holds blanks";
    for (const char *field : {"EJERCICIO_RECT", "BASE_IMP_RECT", "BASE_IMP_DECL"})
        EXPECT_TRUE(allDigits(entrada.strFTO_ExtraerCampo(designLine, field, "", 0, "9"))) << field;
    EXPECT_EQ(entrada.strFTO_ExtraerCampo(designLine, "BASE_IMP_RECT", "", 0, "9"), "0000000099950");

    // An operation line that ends after the taxable amount.
    const QString shortLine = operation.left(146);
    EXPECT_EQ(entrada.strFormato(shortLine), "2");
    // A field that starts past the end of the line gives an empty text and no message box, while
    // the amount just before the cut is still read complete.
    EXPECT_EQ(entrada.strFTO_ExtraerCampo(shortLine, "FILLER_2", "", 0), "");
    EXPECT_EQ(entrada.strFTO_ExtraerCampo(shortLine, "BASE_IMP", "", 0), "0000001234550");
    EXPECT_TRUE(box->shown().isEmpty());
}

}  // namespace
