// Loading and paging: the generated SELECT, one page or several, the reduced state, the
// page box, values of amounts and percentages, marks, the element collections and a row
// deleted by another connection between pages.
#include "ListaFixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

QLineEdit *caja(ctrlLista &lista) { return lista.findChild<QLineEdit *>(QStringLiteral("txtPag")); }
// Returns the plain widget type, enough for the enabled and hidden checks whatever the child's
// class. The name must match the object name exactly, index in brackets included.
QWidget *hijo(ctrlLista &lista, const char *nombre) { return lista.findChild<QWidget *>(QString::fromLatin1(nombre)); }

}  // namespace

TEST_F(ListaTest, theFirstLoadGeneratesTheSelectOnceAndOrdersByTheKeys)
{
    // The third column names OTRA as its table, while the others fall to PRUEBA, and this is what
    // brings a second table into the from clause. Its width of 0 does not keep it out of the
    // SELECT.
    definir(QStringLiteral("L"), {{QStringLiteral("ID"), QStringLiteral("NE"), 800, QStringLiteral("D"), QStringLiteral("X"), {}, {}},
                                  {QStringLiteral("NOMBRE"), QStringLiteral("STR"), 1000, QStringLiteral("I"), {}, {}, {}},
                                  {QStringLiteral("CODIGO"), QStringLiteral("STR"), 0, QStringLiteral("I"), {}, {}, {}, 0,
                                   QStringLiteral("OTRA")}});
    ejecutar(QStringLiteral("CREATE TABLE OTRA (CODIGO TEXT(5) COLLATE JET, ID_PRUEBA LONG)"));
    poblar(3);
    ejecutar(QStringLiteral("INSERT INTO OTRA VALUES ('a', 1), ('b', 2), ('c', 3)"));
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("L"), QStringLiteral("DEFPRUEBA"));
    // ID can stand without a table name because OTRA calls its own column ID_PRUEBA. The join
    // pairs the three rows one to one and ID > 1 leaves rows 2 and 3.
    lista.setStrSQLWhere(QStringLiteral("PRUEBA.ID = OTRA.ID_PRUEBA AND ID > 1"));
    lista.CargarDatos(true, true);
    EXPECT_EQ(lista.strSQLSelect(), QStringLiteral("Select PRUEBA.ID,PRUEBA.NOMBRE,OTRA.CODIGO from PRUEBA,OTRA"));
    // The order comes from the one column flagged X as key, not from the condition or the column
    // order.
    EXPECT_EQ(lista.strConsulta(),
              QStringLiteral("Select PRUEBA.ID,PRUEBA.NOMBRE,OTRA.CODIGO from PRUEBA,OTRA where PRUEBA.ID = OTRA.ID_PRUEBA AND ID > 1 order by \"ID\" ASC"));
    EXPECT_EQ(lista.lngNumRegistros(), 2);
    // A later condition is used; the SELECT stays; a blank condition gives no where.
    lista.setStrSQLWhere(QStringLiteral("   "));
    lista.CargarDatos(true, true);
    EXPECT_EQ(lista.strSQLSelect(), QStringLiteral("Select PRUEBA.ID,PRUEBA.NOMBRE,OTRA.CODIGO from PRUEBA,OTRA"));
    EXPECT_FALSE(lista.strConsulta().contains(QStringLiteral("where")));
    // With the join condition gone the two tables multiply: 3 rows by 3 rows give 9.
    EXPECT_EQ(lista.lngNumRegistros(), 9);
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(ListaTest, resultsUpToTwoRowsOverAPageStandOnOnePageAndLargerOnesArePaged)
{
    definirPorDefecto();
    struct Caso {
        int registros;
        int paginas;
        int filasPrimera;
        bool barra;
        int filasUltima;
    };
    // A page holds 18 rows beside the paging bar. Up to 20 rows the bar is hidden and its height
    // goes to the list, so 20 rows stand on one page. With 21 the bar is back and the pages hold
    // 18 and 3; 36 fills two pages exactly, and 37 leaves one row for a third.
    for (const Caso &caso : {Caso{20, 1, 20, false, 20}, Caso{21, 2, 18, true, 3}, Caso{36, 2, 18, true, 18},
                             Caso{37, 3, 18, true, 1}}) {
        SCOPED_TRACE(caso.registros);
        ejecutar(QStringLiteral("DELETE FROM PRUEBA"));
        poblar(caso.registros);
        ctrlLista &lista = nuevoControl();
        lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
        // Read before the load, while the list still has its height with the bar in place; the
        // check after the load measures against it.
        const int alto = lista.HeightLista();
        lista.CargarDatos(true, true);
        EXPECT_EQ(lista.lngNumPaginas(), caso.paginas);
        EXPECT_EQ(filas().size(), caso.filasPrimera);
        // isHidden tells the bar's own state, whereas isVisible would also depend on the windows
        // above it being shown.
        EXPECT_EQ(!hijo(lista, "fraBotonera")->isHidden(), caso.barra);
        EXPECT_EQ(lista.HeightLista(), caso.barra ? alto : alto + ctrlLista::kAltoBotonera);
        // The counter gives the rows of the whole result, not those of the page: 21 where the page
        // shows 18.
        EXPECT_EQ(lista.findChild<QLabel *>(QStringLiteral("lblNReg(1)"))->text(), QString::number(caso.registros));
        if (caso.barra) {
            EXPECT_EQ(caja(lista)->text(), QStringLiteral("1 / %1").arg(caso.paginas));
            QTest::mouseClick(lista.findChild<QToolButton *>(QStringLiteral("cmdUltimo")), Qt::LeftButton);
            EXPECT_EQ(filas().size(), caso.filasUltima);
            EXPECT_EQ(lista.lngPaginaActual(), caso.paginas);
            // Past the last page the same page is filled again.
            QTest::mouseClick(lista.findChild<QToolButton *>(QStringLiteral("cmdSiguiente")), Qt::LeftButton);
            EXPECT_EQ(lista.lngPaginaActual(), caso.paginas);
            QTest::mouseClick(lista.findChild<QToolButton *>(QStringLiteral("cmdPrimero")), Qt::LeftButton);
            // Going back from the first page must stay on page 1, just as going forward stops at
            // the last.
            QTest::mouseClick(lista.findChild<QToolButton *>(QStringLiteral("cmdAnterior")), Qt::LeftButton);
            EXPECT_EQ(lista.lngPaginaActual(), 1);
            // A row's text joins its columns with bars, so the bar after the 1 tells row 1 from
            // rows 10 to 18.
            EXPECT_TRUE(filas().first().startsWith(QStringLiteral("1|")));
        }
        delete &lista;
    }
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(ListaTest, anEmptyResultReducesTheControlAndItsDependentButtonsUntilALoadFindsRows)
{
    definirPorDefecto();
    auto *modificar = new QPushButton(m_ventana.get());
    // Dependent controls are registered by base name and index: "Cmd" with 1 reaches "cmd(1)",
    // whatever the case of the letters. "cmd(4)" is never registered and so has to keep its state.
    modificar->setObjectName(QStringLiteral("cmd(1)"));
    auto *otro = new QPushButton(m_ventana.get());
    otro->setObjectName(QStringLiteral("cmd(4)"));
    ctrlLista &lista = nuevoControl();
    lista.setObjFormulario(m_ventana.get());
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.AddControlDependiente(QStringLiteral("Cmd"), 1);
    lista.AddControlDependiente(QStringLiteral("Cmd"), 9);  // no such control: passed over
    lista.CargarDatos(true, true);
    // The table has no rows yet, so this load is the one that reduces the control.
    EXPECT_EQ(lista.lngNumRegistros(), 0);
    EXPECT_FALSE(hijo(lista, "lsvLista")->isEnabled());
    for (const char *boton : {"cmdBuscar", "cmdOrden", "cmdImprimirLista"})
        EXPECT_FALSE(hijo(lista, boton)->isEnabled()) << boton;
    EXPECT_FALSE(modificar->isEnabled());
    EXPECT_TRUE(otro->isEnabled());
    EXPECT_TRUE(hijo(lista, "fraBotonera")->isHidden());
    EXPECT_TRUE(hijo(lista, "lblNReg(0)")->isHidden());
    // The counter is blank for an empty result, not "0".
    EXPECT_EQ(lista.findChild<QLabel *>(QStringLiteral("lblNReg(1)"))->text(), QString());

    // The same control is loaded again, so this shows that the reduced state is undone, not just
    // absent in a new control. The 40 rows need three pages, which is why the bar must show as
    // well.
    poblar(40);
    lista.CargarDatos(true, true);
    EXPECT_EQ(lista.lngNumRegistros(), 40);
    EXPECT_TRUE(hijo(lista, "lsvLista")->isEnabled());
    for (const char *boton : {"cmdBuscar", "cmdOrden", "cmdImprimirLista"})
        EXPECT_TRUE(hijo(lista, boton)->isEnabled()) << boton;
    EXPECT_TRUE(modificar->isEnabled());
    EXPECT_FALSE(hijo(lista, "fraBotonera")->isHidden());
    EXPECT_FALSE(hijo(lista, "lblNReg(0)")->isHidden());
    EXPECT_EQ(filas().size(), 18);
}

TEST_F(ListaTest, thePageBoxTakesDigitsAndOneSlashAndEnterShowsThePageWithinRange)
{
    definirPorDefecto();
    poblar(90);  // 5 pages
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.CargarDatos(true, true);
    QLineEdit *pagina = caja(lista);
    // The page shown before typing matters: input that is not taken must leave that page, so those
    // cases start from page 2 and cannot be mistaken for a jump to the first.
    struct Caso {
        const char *tecleado;
        int paginaAntes;
        int paginaDespues;
    };
    // 7 is beyond the last page and is brought down to 5. 0 and an empty box leave page 2 in
    // place. In "3 / 5" the number before the slash counts, and "a4" loses its letter and gives 4.
    for (const Caso &caso : {Caso{"7", 1, 5}, Caso{"0", 2, 2}, Caso{"", 2, 2}, Caso{"3 / 5", 1, 3}, Caso{"a4", 1, 4}}) {
        SCOPED_TRACE(caso.tecleado);
        // Each case starts from the first page and steps forward, so it does not depend on where
        // the case before ended: paginaAntes 2 takes one step.
        lista.findChild<QToolButton *>(QStringLiteral("cmdPrimero"))->click();
        for (int i = 1; i < caso.paginaAntes; ++i)
            lista.findChild<QToolButton *>(QStringLiteral("cmdSiguiente"))->click();
        // The box holds the text of the current page, such as "1 / 5", and keys typed without
        // clearing would be added to it.
        pagina->clear();
        // Typed key by key, because the filter under test works on keystrokes.
        QTest::keyClicks(pagina, QString::fromLatin1(caso.tecleado));
        QTest::keyClick(pagina, Qt::Key_Return);
        EXPECT_EQ(lista.lngPaginaActual(), caso.paginaDespues);
    }
    // Letters and blanks are dropped, a second slash refused.
    pagina->clear();
    // Kept in turn are the 1, the first slash and the 2; the a, the blank, the b and the second
    // slash go.
    QTest::keyClicks(pagina, QStringLiteral("1a /b/2"));
    EXPECT_EQ(pagina->text(), QStringLiteral("1/2"));
}

TEST_F(ListaTest, rowsShowAmountsAndPercentagesFormattedNullsAsZeroAndTheOwnersMarks)
{
    definirPorDefecto();
    // The rows cover a plain value, Nulls, stored zeros, and a negative amount with a percentage
    // of too many decimals.
    ejecutar(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE, IMPORTE, PORC) VALUES (1, 'Uno', 1234567.5, 12.5),"
                            "(2, NULL, NULL, NULL), (3, 'Tres', 0, 0), (4, 'Cuatro', -7, 3.14159)"));
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    QStringList marcasVistas;
    // The mark is passed by reference and keeps its value from one row to the next, so a handler
    // that wants no mark must clear it, as row 4 does. The values seen on entry are recorded
    // before any change.
    QObject::connect(&lista, &ctrlLista::BeforeShow, &lista, [&](Collection &fila, QString &marca) {
        marcasVistas << marca;
        const int id = fila.item(QStringLiteral("ID")).asLong();
        if (id == 1)
            marca = QStringLiteral("@");
        else if (id == 3)
            marca = QStringLiteral("*");
        // Row 2 leaves the mark as row 1 left it.
        if (id == 4) {
            marca = QString();
            // The row is changed before it is shown, so the list gets "Cambiado" while the table
            // keeps "Cuatro".
            fila.replace(QStringLiteral("NOMBRE"), QStringLiteral("Cambiado"));
        }
    });
    lista.CargarDatos(true, true);
    // Row 1 enters with no mark and sets "@". Row 2 sees it and leaves it, so row 3 sees it too
    // and sets "*", which is what row 4 finds.
    EXPECT_EQ(marcasVistas, (QStringList{"", "@", "@", "*"}));
    // A Null amount shows as a bare 0 but a stored zero as 0,00, so the two can be told apart. A
    // Null name shows as one blank, and 3.14159 is cut to two decimals. The last field is the key
    // column.
    EXPECT_EQ(filas(), (QStringList{"1|Uno|1.234.567,50|12,50|1", "2| |0|0|2", "3|Tres|0,00|0,00|3",
                                    "4|Cambiado|-7,00|3,14|4"}));
    auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    // The mark is drawn as an icon in the first column, so it is read from the decoration of that
    // cell.
    auto icon = [view](int row) { return view->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>(); };
    EXPECT_FALSE(icon(0).isNull());
    EXPECT_FALSE(icon(1).isNull());
    EXPECT_TRUE(icon(3).isNull());
    EXPECT_EQ(lista.colFilasPagina().count(), 4);
}

TEST_F(ListaTest, elementCollectionsHoldTheRowsAroundTheCurrentOne)
{
    definirPorDefecto();
    // The row of Nulls stands in the middle so that it is the next element after the first row is
    // selected.
    ejecutar(QStringLiteral("INSERT INTO PRUEBA (ID, NOMBRE, IMPORTE, PORC) VALUES (1, 'Uno', 5, 1), (2, NULL, NULL, NULL),"
                            " (3, 'Tres', 7, 2)"));
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    int cambios = 0;
    // Connected before the load, since the load itself selects the first row and that counts as
    // the first change.
    QObject::connect(&lista, &ctrlLista::ItemSelChange, &lista, [&] { ++cambios; });
    lista.CargarDatos(true, true);
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(lista.lngPosicionActual(), 1);
    // A missing neighbour is a null collection, not an empty one, so callers have to test it
    // before taking an item.
    EXPECT_FALSE(lista.colElementoAnterior());
    ASSERT_TRUE(lista.colElementoSeleccionado());
    EXPECT_EQ(lista.colElementoSeleccionado()->keys(), (QStringList{"ID", "NOMBRE", "IMPORTE", "PORC"}));
    // Null text as "", Null numbers as "0", amounts unformatted.
    ASSERT_TRUE(lista.colElementoSiguiente());
    EXPECT_EQ(lista.colElementoSiguiente()->item(QStringLiteral("NOMBRE")).toString(), QString());
    EXPECT_EQ(lista.colElementoSiguiente()->item(QStringLiteral("IMPORTE")).toString(), QStringLiteral("0"));
    EXPECT_EQ(lista.colElementoSiguiente()->item(QStringLiteral("PORC")).toString(), QStringLiteral("0"));

    auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // view. Model row 2 counts from 0 and becomes position 3, which counts from 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    EXPECT_EQ(lista.lngPosicionActual(), 3);
    EXPECT_EQ(lista.colElementoSeleccionado()->item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Tres"));
    EXPECT_FALSE(lista.colElementoSiguiente());
    EXPECT_EQ(lista.colElementoAnterior()->item(QStringLiteral("ID")).asLong(), 2);
    // One change from the load and one from the click; the click must not signal twice.
    EXPECT_EQ(cambios, 2);

    // A single row: no neighbours.
    ejecutar(QStringLiteral("DELETE FROM PRUEBA WHERE ID > 1"));
    lista.CargarDatos(true, true);
    lista.SeleccionarFilaLista(view, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_FALSE(lista.colElementoAnterior());
    EXPECT_FALSE(lista.colElementoSiguiente());
    EXPECT_EQ(lista.colElementoSeleccionado()->item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Uno"));
}

TEST_F(ListaTest, selectingARowShowsItsPageAndSelectsItsItem)
{
    definirPorDefecto();
    poblar(100);
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.CargarDatos(true, true);
    auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    struct Caso {
        int fila;
        int pagina;
        int elemento;
    };
    // With 18 rows a page, row 36 is the last of page 2 and row 37 the first of page 3. Row 100
    // has five full pages, 90 rows, before it and is item 10 of page 6.
    for (const Caso &caso : {Caso{36, 2, 18}, Caso{37, 3, 1}, Caso{100, 6, 10}}) {
        SCOPED_TRACE(caso.fila);
        lista.SeleccionarFilaLista(view, caso.fila);
        EXPECT_EQ(lista.lngPaginaActual(), caso.pagina);
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first().row() + 1, caso.elemento);
        // The first column is the ID, which equals the row number here, so this proves the right
        // record and not just the right place.
        EXPECT_EQ(selected.first().data().toString(), QString::number(caso.fila));
    }
}

TEST_F(ListaTest, aRowDeletedByAnotherConnectionBetweenPagesDropsOutSilently)
{
    definirPorDefecto();
    poblar(40);
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.CargarDatos(true, true);
    platform::EngineError error;
    // A second connection to the same file makes the change, so the control's own connection is
    // not the one that deletes.
    auto otro = platform::Database::open(m_db->path(), false, false, error);
    ASSERT_TRUE(otro);
    // Row 19 would open page 2, which has not been shown yet: page 1 ends at row 18.
    otro->execute(QStringLiteral("DELETE FROM PRUEBA WHERE ID = 19"));
    lista.findChild<QToolButton *>(QStringLiteral("cmdSiguiente"))->click();
    EXPECT_TRUE(filas().first().startsWith(QStringLiteral("20|")));
    // The ID is searched together with the name, so a 19 in another column cannot match.
    EXPECT_FALSE(filas().join(u'\n').contains(QStringLiteral("19|Nombre 0019")));
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(ListaTest, aReloadKeepingAPageBeyondTheNewLastPageShowsTheLastPage)
{
    definirPorDefecto();
    poblar(90);
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.CargarDatos(true, true);
    lista.findChild<QToolButton *>(QStringLiteral("cmdUltimo"))->click();
    ASSERT_EQ(lista.lngPaginaActual(), 5);
    // Of 90 rows 40 stay, in pages of 18, 18 and 4, so page 5 no longer exists.
    ejecutar(QStringLiteral("DELETE FROM PRUEBA WHERE ID > 40"));
    // The false second argument asks for the current page to be kept; with true the list would go
    // back to the first page and this case would not arise.
    lista.CargarDatos(true, false);
    EXPECT_EQ(lista.lngNumPaginas(), 3);
    EXPECT_EQ(lista.lngPaginaActual(), 3);
    EXPECT_EQ(filas().size(), 4);
    EXPECT_EQ(caja(lista)->text(), QStringLiteral("3 / 3"));
}

TEST_F(ListaTest, aQueryThatCannotBeOpenedIsShownAndTheRowsStay)
{
    definirPorDefecto();
    poblar(5);
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.CargarDatos(true, true);
    ASSERT_EQ(filas().size(), 5);
    // The field does not exist, so the failure comes when the query is opened, after a good load
    // has filled the list.
    lista.setStrSQLWhere(QStringLiteral("NO_EXISTE = 1"));
    lista.CargarDatos(true, true);
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos().first().endsWith(QStringLiteral("\nen ctrlLista.CargarDatos.\n")));
    EXPECT_EQ(m_box->shown().first().title, QStringLiteral("Error"));
    // Both the rows and the count must be those of the earlier load, so that the list and its
    // counter still agree after the failure.
    EXPECT_EQ(filas().size(), 5);
    EXPECT_EQ(lista.lngNumRegistros(), 5);
}
