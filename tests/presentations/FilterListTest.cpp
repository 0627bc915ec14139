// One filter of the selection list: its values from the write database, the drop-down it fills
// and the filter value the chosen entry sets.
#include "ManagerFixture.h"

#include "clsCampoConsulta.h"
#include "clsComboConsulta.h"

#include <QComboBox>

// Checks one filter of the selection list from its database rows to the column value it sets. A
// test inserts its rows, loads the manager with gestorCargado(), then takes a filter and the
// column it acts on. CargarValores() reads the values, CargarComboBox() fills a drop-down and
// selects the entry matching the column's strValorSeleccion, and setLngValorSeleccionado() goes
// the other way.
class FilterList : public ManagerTest {
protected:
    static QStringList entradas(const QComboBox &desplegable)
    {
        QStringList lista;
        for (int i = 0; i < desplegable.count(); ++i)
            lista << desplegable.itemText(i);
        return lista;
    }
};

TEST_F(FilterList, ValuesComeFromTheWholeListedQueryHeadedByAllValues)
{
    declarante("B12345678", "ZUBIALDE KOOP");
    declarante("A11111111", "ARRETXE SL");
    declaracion("B12345678", 2012, "2T", 1);
    declaracion("A11111111", 2011, "1T", 1);
    declaracion("A11111111", 2011, "1T", 2);
    auto gestor = gestorCargado();
    auto ejercicio = filtro(*gestor, "EJERCICIO");
    auto periodo = filtro(*gestor, "PERIODO");
    // This local hides the fixture's declarante() from here on, so the rows are inserted above.
    auto declarante = filtro(*gestor, "DECLARANTE");
    // Filters do not restrict one another.
    columna(*gestor, "EJERCICIO")->strValorSeleccion = "2011";
    // Loaded again with the year set to 2011. ZUBIALDE KOOP has a declaration in 2012 only and
    // must still be listed.
    declarante->CargarValores();
    QComboBox desplegable;
    declarante->CargarComboBox(&desplegable);
    // Ordered by name: ZUBIALDE KOOP was inserted first.
    EXPECT_EQ(entradas(desplegable), QStringList({"(Todos)", "ARRETXE SL", "ZUBIALDE KOOP"}));
    EXPECT_EQ(desplegable.currentIndex(), 0);
    EXPECT_EQ(desplegable.toolTip(), "Nombre");

    // A filter that shows its own codes lists each once.
    ejercicio->CargarComboBox(&desplegable);
    // The drop-down is reused, so the names from before must be gone. The two declarations of 2011
    // give one entry, selected because the column holds "2011".
    EXPECT_EQ(entradas(desplegable), QStringList({"(Todos)", "2011", "2012"}));
    EXPECT_EQ(desplegable.currentIndex(), 1);

    periodo->CargarComboBox(&desplegable);
    EXPECT_EQ(entradas(desplegable), QStringList({"(Todos)", "Primer trimestre", "Segundo trimestre"}));
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'\n').toStdString();
}

TEST_F(FilterList, TheSelectedEntryFollowsTheFilterValue)
{
    declarante("A11111111", "ARRETXE SL");
    declaracion("A11111111", 2011, "1T", 1);
    declaracion("A11111111", 2011, "2T", 1);
    auto gestor = gestorCargado();
    auto periodo = filtro(*gestor, "PERIODO");
    auto codigo = columna(*gestor, "PER_COD");
    struct Caso {
        QString valor;
        bool todos;
        int seleccion;
    };
    // With the heading entry, 1T is at 1 and 2T at 2; without it they move up to 0 and 1, and an
    // empty value selects nothing. " 2t " matches in spite of blanks and case.
    const Caso casos[] = {
        {"", true, 0},    {" 2t ", true, 2}, {"1T", true, 1}, {"3T", true, -1},  // restored value no row holds
        {"", false, -1},  {"2T", false, 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE((caso.valor + (caso.todos ? " with all" : " without all")).toStdString());
        // Set before CargarValores(), so that the values are loaded with the option in force.
        periodo->booOpcionTodos = caso.todos;
        periodo->CargarValores();
        codigo->strValorSeleccion = caso.valor;
        QComboBox desplegable;
        periodo->CargarComboBox(&desplegable);
        EXPECT_EQ(desplegable.currentIndex(), caso.seleccion);
        EXPECT_EQ(codigo->strValorSeleccion, caso.valor);  // filling never changes the filter
    }
}

TEST_F(FilterList, TheChosenEntrySetsOrRemovesTheFilter)
{
    declarante("A11111111", "ARRETXE SL");
    declaracion("A11111111", 2011, "1T", 1);
    auto gestor = gestorCargado();
    auto periodo = filtro(*gestor, "PERIODO");
    auto codigo = columna(*gestor, "PER_COD");
    struct Caso {
        int posicion;
        QString codigo;
        int cajas;
    };
    // One filter takes all the positions in turn, so 0 and -1 each have a "1T" to remove. The list
    // has two entries; 7 lies past them and raises a box. It stays last because its box is read
    // after the loop.
    for (const Caso &caso : {Caso{1, "1T", 0}, Caso{0, "", 0}, Caso{1, "1T", 0}, Caso{-1, "", 0}, Caso{7, "", 1}}) {
        m_box->clear();
        periodo->setLngValorSeleccionado(caso.posicion);
        EXPECT_EQ(codigo->strValorSeleccion, caso.codigo) << caso.posicion;
        EXPECT_EQ(m_box->shown().size(), caso.cajas);
    }
    EXPECT_EQ(m_box->shown().first().title, "Property let Valor Seleccionado");
}

TEST_F(FilterList, AnEmptyListHoldsTheAllValuesEntryAlone)
{
    // No rows were inserted, so only the heading entry can appear.
    auto gestor = gestorCargado();
    QComboBox desplegable;
    filtro(*gestor, "DECLARANTE")->CargarComboBox(&desplegable);
    EXPECT_EQ(entradas(desplegable), QStringList({"(Todos)"}));
    EXPECT_EQ(desplegable.currentIndex(), 0);
}

TEST_F(FilterList, AFilterNamingNoColumnIsRefused)
{
    auto gestor = gestorCargado();
    Collection fila;
    // No column is called IMPORTE, which makes the load fail; the other settings must still be
    // read.
    for (const auto &[clave, valor] : QList<QPair<QString, QString>>{{"NOMBRE", "X"}, {"DES_CAS", "X"}, {"DES_EUS", "X"},
                                                                     {"CAMPO_CODIGO", "IMPORTE"}, {"CAMPO_DESCRIPCION", "nif"},
                                                                     {"OPCION_TODOS", "s"}, {"ANCHURA", "1500"}})
        fila.add(Variant(valor), clave);
    clsComboConsulta nuevo;
    // Needed before booCargar(), which looks up the columns in it. The manager is declared earlier
    // and so outlives the filter.
    nuevo.objGesPresentacion = gestor.get();
    EXPECT_FALSE(nuevo.booCargar(fila));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().title, "Cargar Valores de Combo");
    EXPECT_FALSE(nuevo.objCampoCodigo);
    ASSERT_TRUE(nuevo.objCampoDescripcion);  // names match without regard to case
    EXPECT_EQ(nuevo.objCampoDescripcion->strNombre, "NIF");
    EXPECT_TRUE(nuevo.booOpcionTodos);
    EXPECT_EQ(nuevo.lngAnchura, 1500);
}
