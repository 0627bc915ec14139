// One column of the selection list: loading from a configuration row, its field by language,
// its filter value as an SQL literal, its alignment and its printed cell.
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsCampoConsulta.h"
#include "clsGesPresentacion.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Loads single columns from configuration rows built in memory and checks what they answer: names,
// field by language, SQL literal and printed cell. A test passes only the values that differ from
// a valid default row, and cargada links the column to the manager before loading it. The
// manager's strIdioma is shared state: it selects the texts at load time and the table field at
// each later read.
class QueryColumn : public ::testing::Test {
protected:
    // A configuration row: defaults, with `cambios` applied; a change to "<absent>" removes the column.
    static Collection fila(const QMap<QString, QString> &cambios = {})
    {
        QList<QPair<QString, QString>> valores = {
            {"CAMPO", "NIF"}, {"TIPO", "STR"}, {"LONGITUD", "6"}, {"ALINEACION", "I"}, {"DES_CAS", "Descripción"},
            {"DES_EUS", "Deskribapena"}, {"VISIBLE", "S"}, {"ORDENABLE", "S"}, {"ORDEN_INICIAL", "1"},
            {"CAMPO_TABLA_CAS", ""}, {"CAMPO_TABLA_EUS", ""}, {"TIT_CAS", "Título"}, {"TIT_EUS", "Izenburua"},
            {"FORMATEO", ""}, {"ORDEN", "1"}};
        Collection resultado;
        for (const auto &[clave, valor] : valores) {
            // Only the keys listed above are looked up, so a misspelt key in cambios is ignored
            // without notice and the default row is tested instead.
            const QString nuevo = cambios.value(clave, valor);
            if (nuevo != QLatin1String("<absent>"))
                resultado.add(Variant(nuevo), clave);
        }
        return resultado;
    }
    // The manager is set before booCargar because the description and title depend on its
    // language. The column is returned even when loading fails, so that a test can see which
    // fields were still filled.
    clsCampoConsulta cargada(const QMap<QString, QString> &cambios = {}, bool esperado = true)
    {
        clsCampoConsulta columna;
        columna.objGesPresentacion = &m_gestor;
        EXPECT_EQ(columna.booCargar(fila(cambios)), esperado);
        return columna;
    }
    platform::ScopedMessageBox m_box;
    clsGesPresentacion m_gestor;
};

}  // namespace

TEST_F(QueryColumn, LoadingNormalisesNamesFlagsAndFieldsByLanguage)
{
    clsCampoConsulta nif = cargada({{"CAMPO", "nif "}, {"VISIBLE", " s "}, {"ORDENABLE", "n"}, {"LONGITUD", "6.5"}});
    EXPECT_EQ(nif.strNombre, "NIF");
    // Both table fields are empty in the default row, so the column's own name takes their place.
    EXPECT_EQ(nif.strCampoTablaCas, "NIF");
    EXPECT_EQ(nif.strCampoTablaEus, "NIF");
    EXPECT_TRUE(nif.booVisible);
    EXPECT_FALSE(nif.booOrdenable);
    EXPECT_EQ(nif.lngLongitud, 6);  // halves to even
    EXPECT_EQ(nif.strValorSeleccion, "");

    // The name and the field differ here, which shows that an empty Basque field falls back to the
    // Castilian one (EJERCICIO) and not to the name (EJER).
    clsCampoConsulta ejercicio = cargada({{"CAMPO", "EJER"}, {"CAMPO_TABLA_CAS", " ejercicio"}});
    EXPECT_EQ(ejercicio.strCampoTabla(), "EJERCICIO");
    m_gestor.strIdioma = "E";
    EXPECT_EQ(ejercicio.strCampoTabla(), "EJERCICIO");  // the Castilian field serves in Basque too
    // Loaded while the language is "E", which is what gives it the Basque description and title
    // below.
    clsCampoConsulta periodo = cargada({{"CAMPO", "PERIODO"}, {"CAMPO_TABLA_CAS", "DES_CAS"}, {"CAMPO_TABLA_EUS", "DES_EUS"}});
    EXPECT_EQ(periodo.strCampoTabla(), "DES_EUS");
    EXPECT_EQ(periodo.strDescripcion, "Deskribapena");
    EXPECT_EQ(periodo.strTitulo, "Izenburua");
    m_gestor.strIdioma = "C";
    EXPECT_EQ(periodo.strCampoTabla(), "DES_CAS");  // asked at every read
    // Without a manager there is no language to ask for, and the Castilian field is used.
    periodo.objGesPresentacion = nullptr;
    EXPECT_EQ(periodo.strCampoTabla(), "DES_CAS");

    // A hidden column is left-aligned whatever its row says.
    clsCampoConsulta oculta = cargada({{"VISIBLE", "N"}, {"ALINEACION", "D"}});
    EXPECT_EQ(oculta.strAlinecion, "I");
    EXPECT_EQ(oculta.lngColAlignment(), 0);
    // The value is trimmed first and then padded: "ABC" plus three spaces makes the width of 6.
    EXPECT_EQ(oculta.strValorFormateado(" ABC "), "ABC   ");
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(QueryColumn, AFailingStepIsShownAndTheOthersStillLoad)
{
    // The title differs from the default row's, so finding "Fecha" proves that it was loaded from
    // this row in spite of the failure.
    clsCampoConsulta sinFormateo = cargada({{"FORMATEO", "<absent>"}, {"TIT_CAS", "Fecha"}}, false);
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().title, "Cargar Valores de Campo");
    EXPECT_EQ(sinFormateo.strTitulo, "Fecha");
    EXPECT_EQ(sinFormateo.strNombre, "NIF");

    m_box->clear();
    clsCampoConsulta desbordada = cargada({{"ORDEN_INICIAL", "40000"}}, false);
    EXPECT_EQ(m_box->shown().size(), 1);
    // The value that was refused leaves the field at 0, not at a truncated number.
    EXPECT_EQ(desbordada.intOrdenInicial, 0);

    m_box->clear();
    clsCampoConsulta huerfana;
    EXPECT_FALSE(huerfana.booCargar(fila()));  // no manager: no language
    EXPECT_EQ(m_box->shown().size(), 2);       // description and title
}

TEST_F(QueryColumn, FilterValueBecomesAnSqlLiteralOrNull)
{
    struct Caso {
        QString tipo, valor, sql;
    };
    // Text is trimmed, quoted and has its inner quotes doubled. A number goes in without quotes,
    // so the whole value must be one number: "20 11" is not joined to 2011, and "1.2.3" fails
    // although it holds only digits and points. An empty type takes 7 without quotes, as a number.
    const Caso casos[] = {
        {"STR", "", "NULL"},           {"STR", "   ", "NULL"},         {"STR", "AB'C", "'AB''C'"},
        {"STR", " X ", "'X'"},         {"NUM", "2011", "2011"},        {"NUM", "-12.5", "-12.5"},
        {"NUM", "20 11", "NULL"},      {"NUM", "2011A", "NULL"},       {"NUM", "1.2.3", "NULL"},
        {"NUM", "1 OR 1=1", "NULL"},   {"", "7", "7"},
    };
    for (const Caso &caso : casos) {
        clsCampoConsulta columna = cargada({{"TIPO", caso.tipo}});
        columna.strValorSeleccion = caso.valor;
        EXPECT_EQ(columna.strValorSQL(), caso.sql) << caso.tipo.toStdString() << " " << caso.valor.toStdString();
    }
}

TEST_F(QueryColumn, PrintedCellsAreCutAndPaddedToTheWidth)
{
    struct Caso {
        QString longitud, alineacion, valor, celda;
        int codigo;
    };
    // Centred, "ABC" in 6 leaves three spaces: one goes left and two right. "AB  CD" cut to 4
    // keeps its two inner spaces, so the cut comes after the trim. An unknown alignment counts as
    // left (code 0), and an empty length gives a width of 0 and thus an empty cell.
    const Caso casos[] = {
        {"6", "D", " ABC ", "   ABC", 1}, {"6", "C", " ABC ", " ABC  ", 2}, {"6", "I", " ABC ", "ABC   ", 0},
        {"6", "X", "ABC", "ABC   ", 0},   {"2", "I", "ABC", "AB", 0},        {"4", "I", "AB  CD", "AB  ", 0},
        {"", "I", "ABC", "", 0},
    };
    for (const Caso &caso : casos) {
        clsCampoConsulta columna = cargada({{"LONGITUD", caso.longitud}, {"ALINEACION", caso.alineacion}});
        EXPECT_EQ(columna.strValorFormateado(caso.valor), caso.celda) << caso.longitud.toStdString() << caso.alineacion.toStdString();
        EXPECT_EQ(columna.lngColAlignment(), caso.codigo);
    }
}
