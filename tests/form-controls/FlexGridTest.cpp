// The list grid: rows added as a block are the rows added one by one, and stay ordinary cells.

#include "FlexGrid.h"
#include "RunError.h"

#include <gtest/gtest.h>

namespace {

// A grid with a heading row and three columns: right aligned, general, centred.
void preparar(FlexGrid &p_grid)
{
    p_grid.setCols(3);
    // The heading is grid row 0. One empty data row is there from the start, so Rows() is 2 after
    // this function and added rows begin at 2.
    p_grid.setFixedRows(1);
    p_grid.setColAlignment(0, 7);
    p_grid.setColAlignment(1, 9);
    p_grid.setColAlignment(2, 4);
    p_grid.resize(300, 200);
}

// Every cell's text and alignment, row by row.
QStringList celdas(const FlexGrid &p_grid)
{
    QStringList todas;
    for (int fila = 0; fila < p_grid.Rows(); ++fila)
        for (int columna = 0; columna < p_grid.Cols(); ++columna) {
            // Grid rows count the heading but items do not, so grid row 4 is item row 3. The
            // heading and any cell without an item give -1, which tells a missing cell from one
            // with empty text.
            const QTableWidgetItem *celda = fila == 0 ? nullptr : p_grid.item(fila - 1, columna);
            todas.append(p_grid.TextMatrix(fila, columna) + u'|'
                         + QString::number(celda ? celda->textAlignment() : -1));
        }
    return todas;
}

// Gives 0 when the action throws nothing. Any exception other than RunError passes through and
// fails the test.
int numeroError(const std::function<void()> &p_accion)
{
    try {
        p_accion();
    } catch (const RunError &error) {
        return error.number();
    }
    return 0;
}

TEST(FlexGrid, aBlockOfRowsIsTheSameAsTheRowsAddedOneByOne)
{
    // The texts cover a full row, an empty last field, a row with one field, one with a field more
    // than the three columns, and numbers with decimal comma and thousands point.
    const QStringList textos{QStringLiteral("1\tANA\tX"), QStringLiteral("2,5\t-3\t"), QStringLiteral("B"),
                             QStringLiteral("\t\t\tsobra"), QStringLiteral("ÑANDÚ\t1.234,50\tZ")};
    FlexGrid uno;
    FlexGrid bloque;
    preparar(uno);
    preparar(bloque);
    for (const QString &texto : textos)
        uno.AddItem(texto);
    bloque.AddItems(textos);
    // In the middle as well.
    uno.AddItem(QStringLiteral("M\t7\t8"), 2);
    // Added singly, the second row needs position 3, since the first now holds 2. The block takes
    // one position for both and keeps their order.
    uno.AddItem(QStringLiteral("N\tO"), 3);
    bloque.AddItems({QStringLiteral("M\t7\t8"), QStringLiteral("N\tO")}, 2);

    // Heading, the empty first row, the five texts and the two inserted rows. The insertion at 2
    // moves "1\tANA\tX" to grid row 4 and "B" to row 6, whose missing third field must read as
    // empty.
    ASSERT_EQ(bloque.Rows(), 1 + 1 + 5 + 2);
    EXPECT_EQ(celdas(bloque), celdas(uno));
    EXPECT_EQ(bloque.TextMatrix(3, 1), QStringLiteral("O"));
    EXPECT_EQ(bloque.TextMatrix(6, 2), QString());
    // General alignment: numbers right, other texts left.
    EXPECT_EQ(bloque.item(4, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Item row 3 is grid row 4, with "ANA" in the general column; item row 4 above holds "-3".
    EXPECT_EQ(bloque.item(3, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // ÑANDÚ is no number, yet it stands right because column 0 has a fixed alignment.
    EXPECT_EQ(bloque.item(7, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(bloque.item(3, 2)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    // The view reads the same texts.
    EXPECT_EQ(bloque.model()->index(7, 0).data().toString(), QStringLiteral("ÑANDÚ"));
}

TEST(FlexGrid, cellsOfABlockChangeAndSortLikeAnyOther)
{
    FlexGrid grid;
    preparar(grid);
    grid.AddItems({QStringLiteral("C\tzeta"), QStringLiteral("A\t10"), QStringLiteral("B\t9")});
    // The last row (B) goes first, then the empty row 1, which leaves C in row 1 and A in row 2.
    grid.RemoveItem(grid.Rows() - 1);
    grid.RemoveItem(1);
    ASSERT_EQ(grid.Rows(), 3);

    grid.setTextMatrix(1, 1, QStringLiteral("12"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("12"));
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("12"));
    // The cell held "zeta", so general alignment must be worked out again when the text changes.
    EXPECT_EQ(grid.item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

    // Sort works on the current column: 10 comes before 12, so A moves above C.
    grid.setCol(1);
    grid.Sort();
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("A"));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("C"));
    // A new column alignment must also reach cells that already exist.
    grid.setColAlignment(1, 0);
    EXPECT_EQ(grid.item(1, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignTop));

    // Cells of a block are selectable and never editable.
    EXPECT_EQ(grid.item(0, 0)->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

TEST(FlexGrid, aCellFilledAtOnceIsTheCellItsTextWouldMake)
{
    const QStringList filas[] = {{QStringLiteral("12"), QStringLiteral("-3,5"), QStringLiteral("ÑANDÚ")},
                                 {QString(), QStringLiteral("ANA"), QString()},
                                 {QStringLiteral("B"), QStringLiteral("1.234,50")}};
    // With sorting on, a QTableWidget may move a row as soon as a cell is set, so both ways of
    // filling must also agree on where the rows end up.
    for (const bool ordenada : {false, true}) {
        SCOPED_TRACE(ordenada ? "sorted" : "unsorted");
        FlexGrid uno;
        FlexGrid llenada;
        for (FlexGrid *grid : {&uno, &llenada}) {
            preparar(*grid);
            grid->setSortingEnabled(ordenada);
        }
        for (const QStringList &textos : filas) {
            for (FlexGrid *grid : {&uno, &llenada}) {
                // Rows() before the insertion is the new row's grid number, while insertRow counts
                // data rows only: at first 2 and 1.
                const int fila = grid->Rows();
                grid->insertRow(grid->rowCount());
                for (int c = 0; c < textos.size(); ++c) {
                    if (grid == &uno)
                        grid->setTextMatrix(fila, c, textos[c]);
                    else
                        grid->fillCell(fila, c, textos[c]);
                }
            }
        }
        // A heading and a cell that is already there take the new text the same way.
        for (FlexGrid *grid : {&uno, &llenada}) {
            auto poner = [&](int fila, int columna, const QString &texto) {
                grid == &uno ? grid->setTextMatrix(fila, columna, texto) : grid->fillCell(fila, columna, texto);
            };
            poner(0, 1, QStringLiteral("Importe"));
            poner(2, 1, QStringLiteral("7"));
        }
        EXPECT_EQ(celdas(llenada), celdas(uno));
        // Only unsorted is the last row sure to be the one given two texts.
        if (!ordenada) {
            EXPECT_EQ(llenada.item(llenada.rowCount() - 1, 2), nullptr) << "a column left out gets no cell";
        }
        // Rows() is one past the last row, and column 3 one past the last of three; each has its
        // own error number.
        EXPECT_EQ(numeroError([&] { llenada.fillCell(llenada.Rows(), 0, QStringLiteral("X")); }), 30009);
        EXPECT_EQ(numeroError([&] { llenada.fillCell(1, 3, QStringLiteral("X")); }), 30010);
    }
}

TEST(FlexGrid, aBlockOutsideTheDataRowsIsRefusedAndAnEmptyOneChangesNothing)
{
    FlexGrid grid;
    preparar(grid);
    // Position 0 would put data above the heading, and Rows() + 1 is 3 when only rows 0 and 1
    // exist.
    EXPECT_EQ(numeroError([&] { grid.AddItems({QStringLiteral("X")}, 0); }), 30009);
    EXPECT_EQ(numeroError([&] { grid.AddItems({QStringLiteral("X")}, grid.Rows() + 1); }), 30009);
    grid.AddItems({});
    // The count also shows that the two refused calls added nothing.
    EXPECT_EQ(grid.Rows(), 2);
}

}  // namespace
