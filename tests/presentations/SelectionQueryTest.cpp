// The declaration query: its text from the columns, filter values and sort order, and the rows
// it loads (keys, order, nulls, amounts in display form).
#include "ManagerFixture.h"

#include "clsCampoConsulta.h"

// Checks the SELECT text a manager builds and the rows booCargarDeclaraciones fills from it. The
// text is made from strConsulta, colCampos with its filter values, and colOrden, so the tests set
// these directly or take them from a loaded manager. Row tests first insert declarants and
// declarations through the fixture, then load and read colDeclaraciones, whose items count from 1.
class SelectionQuery : public ManagerTest {};

namespace {

// A column as a configuration row would give it.
std::shared_ptr<clsCampoConsulta> hacerColumna(clsGesPresentacion &gestor, const QString &campo, const QString &tipo,
                                               const QString &formateo = QString())
{
    Collection fila;
    // ORDEN is left out: booCargar succeeds without it, and the position comes from the list given
    // to ponerColumnas.
    const QList<QPair<QString, QString>> valores = {
        {"CAMPO", campo}, {"TIPO", tipo}, {"LONGITUD", "10"}, {"ALINEACION", "I"}, {"DES_CAS", campo},
        {"DES_EUS", campo}, {"VISIBLE", "S"}, {"ORDENABLE", "S"}, {"ORDEN_INICIAL", "0"}, {"CAMPO_TABLA_CAS", ""},
        {"CAMPO_TABLA_EUS", ""}, {"TIT_CAS", campo}, {"TIT_EUS", campo}, {"FORMATEO", formateo}};
    for (const auto &[clave, valor] : valores)
        fila.add(Variant(valor), clave);
    auto columna = std::make_shared<clsCampoConsulta>();
    // Must come before booCargar, which fails without a manager because it has no language for the
    // description and title.
    columna->objGesPresentacion = &gestor;
    EXPECT_TRUE(columna->booCargar(fila));
    return columna;
}

// Replaces the columns under their loaded, upper-case names, the keys by which columna and
// ponerOrden find them. colOrden is not touched, so ponerOrden has to follow if the old order
// names other columns.
void ponerColumnas(clsGesPresentacion &gestor, const QList<std::shared_ptr<clsCampoConsulta>> &columnas)
{
    gestor.colCampos.clear();
    for (const auto &columna : columnas)
        gestor.colCampos.add(Variant(std::shared_ptr<ObjectBase>(columna)), columna->strNombre);
}

// The names must already be in colCampos; their sequence becomes that of ORDER BY.
void ponerOrden(clsGesPresentacion &gestor, const QStringList &nombres)
{
    gestor.colOrden.clear();
    for (const QString &nombre : nombres)
        gestor.colOrden.add(gestor.colCampos.item(nombre), nombre);
}

}  // namespace

TEST_F(SelectionQuery, QueryTextFollowsColumnsFiltersAndOrder)
{
    struct Caso {
        const char *nombre;
        QString a, c;  // filter values of A (number) and C (text)
        QStringList orden;
        QString texto;
    };
    // Conditions follow column order, joined with AND, and WHERE or ORDER BY disappears when it
    // would be empty. "2011 OR 1=1" is no number, so strValorSQL gives NULL and the condition is
    // dropped, not written as A=NULL.
    const Caso casos[] = {
        {"no filter", "", "", {"B", "A"}, "SELECT A,B,C FROM LST06 ORDER BY B,A"},
        {"one filter", "2011", "", {"B", "A"}, "SELECT A,B,C FROM LST06 WHERE A=2011 ORDER BY B,A"},
        {"two filters", "2011", "X", {"B", "A"}, "SELECT A,B,C FROM LST06 WHERE A=2011 AND C='X' ORDER BY B,A"},
        {"empty order", "", "X", {}, "SELECT A,B,C FROM LST06 WHERE C='X'"},
        {"quote doubled", "", "O'X", {"C"}, "SELECT A,B,C FROM LST06 WHERE C='O''X' ORDER BY C"},
        {"text in a number column", "2011 OR 1=1", "", {}, "SELECT A,B,C FROM LST06"},
    };
    // A manager that has loaded nothing is enough, since the statement is only built here and not
    // run.
    auto gestor = nuevoGestor();
    gestor->strConsulta = "LST06";
    ponerColumnas(*gestor, {hacerColumna(*gestor, "A", "NUM"), hacerColumna(*gestor, "B", "STR"), hacerColumna(*gestor, "C", "STR")});
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Both values are set on each pass, empty ones too, so that no filter remains from the
        // case before.
        columna(*gestor, "A")->strValorSeleccion = caso.a;
        columna(*gestor, "C")->strValorSeleccion = caso.c;
        ponerOrden(*gestor, caso.orden);
        EXPECT_EQ(gestor->strSQL_SELECT(), caso.texto);
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(SelectionQuery, RowsHoldEveryColumnByUpperCaseNameInSelectOrder)
{
    declarante("B12345678", "ZUBIALDE KOOP");
    declarante("A11111111", "ARRETXE SL");
    // The rows go in against the expected order, and the last argument comes back as NUM_OPER, so
    // reading 1, 2, 3 below proves the sort.
    declaracion("B12345678", 2011, "1T", 1, 3);
    declaracion("A11111111", 2011, "2T", 1, 2);
    declaracion("A11111111", 2011, "1T", 1, 1);
    auto gestor = gestorCargado();
    ASSERT_TRUE(gestor->booCargarDeclaraciones());
    // Stops the test here if rows are missing, because item(1) is dereferenced next.
    ASSERT_EQ(gestor->colDeclaraciones.count(), 3);
    const Collection fila = *gestor->colDeclaraciones.item(1).toCollection();
    // The keys are the queried field names, so PERIODO appears as DES_CAS, in its place among the
    // columns.
    EXPECT_EQ(fila.keys(), QStringList({"NIF", "NOMBRE", "EJERCICIO", "PER_COD", "DES_CAS", "SECUENCIA", "TIPO",
                                        "CAMBIO_PERIODO", "NUM_OPER", "NUM_RECT", "NUM_TOTAL_REG", "FECHA", "HORA",
                                        "DESTINO"}));
    EXPECT_EQ(fila.item("FECHA").toString(), "");  // null
    // The initial order: tax number, exercise, period, sequence.
    EXPECT_EQ(valores(*gestor, "NIF"), QStringList({"A11111111", "A11111111", "B12345678"}));
    EXPECT_EQ(valores(*gestor, "PER_COD"), QStringList({"1T", "2T", "1T"}));
    EXPECT_EQ(valores(*gestor, "NUM_OPER"), QStringList({"1", "2", "3"}));

    // Filters restrict; a second load gives the same rows, not twice as many.
    columna(*gestor, "PER_COD")->strValorSeleccion = "1t";
    // The lower-case "1t" still finds the two "1T" rows.
    ASSERT_TRUE(gestor->booCargarDeclaraciones());
    ASSERT_TRUE(gestor->booCargarDeclaraciones());
    EXPECT_EQ(valores(*gestor, "NIF"), QStringList({"A11111111", "B12345678"}));

    // In Basque the period's text comes from its Basque field.
    gestor->strIdioma = "E";
    // The configuration is not loaded again: each query asks the column for its field. The period
    // filter is still set, and two rows remain.
    ASSERT_TRUE(gestor->booCargarDeclaraciones());
    EXPECT_TRUE(gestor->colDeclaraciones.item(1).toCollection()->contains("DES_EUS"));
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'\n').toStdString();
}

TEST_F(SelectionQuery, AmountColumnsTakeTheirDisplayFormInPlace)
{
    declarante("B12345678", "ZUBIALDE KOOP");
    declaracion("B12345678", 2011, "1T", 1);
    declaracion("B12345678", 2011, "2T", 1);
    // A CASE without ELSE gives NULL, so the 1T row has the amount 1234.5 and the 2T row has none.
    ejecutar("CREATE VIEW LST_PRUEBA_IMPORTES AS SELECT NIF, CASE WHEN PERIODO = '1T' THEN 1234.5 END AS IMPORTE, "
             "PERIODO FROM DECLARACIONES");
    auto gestor = gestorCargado();
    gestor->strConsulta = "LST_PRUEBA_IMPORTES";
    // "importe" in FORMATEO asks for the display form. The column stands between two others to
    // show that the formatted value keeps its position.
    ponerColumnas(*gestor, {hacerColumna(*gestor, "NIF", "STR"), hacerColumna(*gestor, "IMPORTE", "NUM", "importe"),
                            hacerColumna(*gestor, "PERIODO", "STR")});
    // Puts the 1T row first, so item 1 has the amount and item 2 the null.
    ponerOrden(*gestor, {"PERIODO"});
    ASSERT_TRUE(gestor->booCargarDeclaraciones());
    const Collection primera = *gestor->colDeclaraciones.item(1).toCollection();
    EXPECT_EQ(primera.keys(), QStringList({"NIF", "IMPORTE", "PERIODO"}));
    // Display form: a point for thousands, a comma for decimals and two decimal places.
    EXPECT_EQ(primera.item("IMPORTE").toString(), "1.234,50");
    EXPECT_EQ(gestor->colDeclaraciones.item(2).toCollection()->item("IMPORTE").toString(), "");  // null: zero is blank
}

TEST_F(SelectionQuery, RefusedQueryShowsTheEngineBoxAndFails)
{
    struct Caso {
        const char *nombre;
        std::function<void(clsGesPresentacion &)> estropear;
    };
    // Clearing the order along with the columns leaves the empty column list as the one cause of
    // the refusal.
    const Caso casos[] = {
        {"missing query", [](clsGesPresentacion &g) { g.strConsulta = "NO_EXISTE"; }},
        {"no columns", [](clsGesPresentacion &g) { g.colCampos.clear(); g.colOrden.clear(); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new manager for each case, since estropear leaves it unusable for queries.
        auto gestor = gestorCargado();
        // Cleared after the load, so the single box counted below belongs to the query.
        m_box->clear();
        caso.estropear(*gestor);
        EXPECT_FALSE(gestor->booCargarDeclaraciones());
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown().first().title, "Consulta Base Datos");
        EXPECT_EQ(gestor->colDeclaraciones.count(), 0);
    }
}
