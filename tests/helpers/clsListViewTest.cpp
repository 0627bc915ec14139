// The list-view wrapper: column keys and hidden columns, rows, numeric detection, icons,
// keys, sorting and its header marks, selection answers, and the layout kept in a settings file.
#include "MessageBox.h"
#include "ProfileFile.h"
#include "clsListView.h"

#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Builds the row argument of booAgregarFila. The values have no keys, so their order alone decides
// the column they go to.
Collection fila(const QStringList &values)
{
    Collection row;
    for (const QString &value : values)
        row.add(value);
    return row;
}

// Takes the view's zero-based row, while the wrapper counts rows from one: its row 2 is row 1
// here. Only visible columns appear, as hidden ones do not exist in the view.
QStringList textos(const QTreeWidget &view, int row)
{
    QStringList result;
    for (int c = 0; c < view.columnCount(); ++c)
        result << view.topLevelItem(row)->text(c);
    return result;
}

// Header texts as shown, including a sort mark such as "T2 +".
QStringList cabeceras(const QTreeWidget &view)
{
    QStringList result;
    for (int c = 0; c < view.columnCount(); ++c)
        result << view.headerItem()->text(c);
    return result;
}

// Gives each test an empty list already connected to its wrapper, and records message boxes
// instead of showing them. Members are destroyed in reverse order, so the wrapper goes before the
// view it works on, and the box recorder goes last.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name must be set before connecting, because the wrapper takes its settings file name
        // from it: lvDetalles.INI.
        m_view.setObjectName(QStringLiteral("lvDetalles"));
        m_wrapper.Conectar(&m_view, true, false, false);
    }
    platform::ScopedMessageBox m_box;
    QTreeWidget m_view;
    clsListView m_wrapper;
};

}  // namespace

TEST_F(ListViewTest, columnsTakeKeysInCallOrderAndHiddenOnesKeepTheirPlaceInEveryRow)
{
    EXPECT_TRUE(m_wrapper.strFicheroConfiguracion.endsWith(QStringLiteral("/lvDetalles.INI")));
    // The third argument is the alignment (0 left, 1 right, 2 centre), the fourth tells whether
    // the column is visible, and the last is its tag, which listings read as a width.
    EXPECT_TRUE(m_wrapper.booAgregarColumna(QStringLiteral("A"), 1500, 1, true, 0, QStringLiteral("5")));
    EXPECT_TRUE(m_wrapper.booAgregarColumna(QStringLiteral("B"), 900, 0, false, 0, QString()));
    EXPECT_TRUE(m_wrapper.booAgregarColumna(QStringLiteral("C"), 900, 1, true, 0, QString()));
    // The hidden column B takes K_1 although the view has no header for it, so wrapper positions
    // and view positions differ from there on.
    EXPECT_EQ(m_wrapper.colColumnas().keys(), (QStringList{"K_0", "K_1", "K_2"}));
    EXPECT_EQ(cabeceras(m_view), (QStringList{"A", "C"}));
    // The first header is left aligned whatever was asked; the second keeps its alignment.
    EXPECT_TRUE(m_view.headerItem()->textAlignment(0) & Qt::AlignLeft);
    EXPECT_TRUE(m_view.headerItem()->textAlignment(1) & Qt::AlignRight);
    EXPECT_EQ(m_wrapper.lngAnchoColumna(1), 1500);

    // A row brings a value for hidden columns too. "B1" is accepted but not shown, and "C1" lands
    // in the view's second column.
    EXPECT_TRUE(m_wrapper.booAgregarFila(fila({"A1", "B1", "C1"}), QString(), QString(), false, QString(), false, -1));
    EXPECT_TRUE(m_wrapper.booAgregarFila(fila({"A2", "", ""}), QString(), QString(), true, QString(), false, 255));
    EXPECT_EQ(textos(m_view, 0), (QStringList{"A1", "C1"}));
    // An empty value is shown as one space, not as an empty text.
    EXPECT_EQ(textos(m_view, 1), (QStringList{"A2", " "}));
    EXPECT_TRUE(m_view.topLevelItem(1)->font(1).bold());
    // The colour number keeps red in its lowest byte, so 255 is pure red.
    EXPECT_EQ(m_view.topLevelItem(1)->foreground(1).color(), QColor(255, 0, 0));
    // A row with more values than columns fails at the extra value.
    EXPECT_FALSE(m_wrapper.booAgregarFila(fila({"A3", "B3", "C3", "D3"}), QString(), QString(), false, QString(), false, -1));
    // The size is asserted before the first box is read, since first() needs a list that is not
    // empty.
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().title, QStringLiteral("Agregar Fila"));
}

TEST_F(ListViewTest, numericDetectionFormatsNonZeroNumbersOnly)
{
    m_wrapper.booAgregarColumna(QStringLiteral("V"), 1000, 0, true, 0, QString());
    struct Caso {
        const char *valor;
        bool detectar;
        const char *visto;
    };
    // Zero stays "0" instead of becoming "0,00", a text that is no number is left alone, and with
    // detection off "1234.5" is shown as given.
    for (const Caso &caso : {Caso{"1234.5", true, "1.234,50"}, Caso{"0", true, "0"}, Caso{"abc", true, "abc"},
                             Caso{"-2000000", true, "-2.000.000,00"}, Caso{"1234.5", false, "1234.5"}}) {
        SCOPED_TRACE(caso.valor);
        // Removes the rows but keeps the column, so the row of each case is again the first one.
        m_wrapper.Clear();
        m_wrapper.booAgregarFila(fila({QString::fromLatin1(caso.valor)}), QString(), QString(), false, QString(), caso.detectar, -1);
        EXPECT_EQ(m_view.topLevelItem(0)->text(0), QString::fromLatin1(caso.visto));
    }
}

TEST_F(ListViewTest, iconsKeysAndSelectionAnswers)
{
    QPixmap red(8, 8);
    // Paints a real image, because the checks below tell a found icon from a missing one with
    // isNull().
    red.fill(Qt::red);
    // The order of this list matters. No icon has the key "3", so the first row can find one only
    // by its place in the list, while the second row asks for "DOC" by key.
    m_wrapper.setImagenes({{QStringLiteral("DOC"), QIcon(red)}, {QStringLiteral("X"), QIcon(red)}, {QStringLiteral("TRES"), QIcon(red)}});
    m_wrapper.booAgregarColumna(QStringLiteral("T"), 1000, 0, true, 0, QString());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(m_wrapper.booAgregarFila(fila({QString::number(i)}), QStringLiteral("K_%1").arg(i),
                                             i == 1 ? QStringLiteral("3") : i == 2 ? QStringLiteral("DOC") : QString(), false,
                                             QString(), false, -1));
    EXPECT_FALSE(m_view.topLevelItem(0)->icon(0).isNull());
    EXPECT_FALSE(m_view.topLevelItem(1)->icon(0).isNull());
    EXPECT_TRUE(m_view.topLevelItem(2)->icon(0).isNull());
    // A key already present (in any case) fails the row.
    EXPECT_FALSE(m_wrapper.booAgregarFila(fila({"x"}), QStringLiteral("k_1"), QString(), false, QString(), false, -1));
    // The refused row left nothing behind: there are still five.
    EXPECT_EQ(m_wrapper.lngElementos(), 5);

    // Rows are counted from one, so 0 means that nothing is selected, and then there is no row to
    // move to either.
    EXPECT_EQ(m_wrapper.lngElementoSeleccionado(), 0);
    EXPECT_EQ(m_wrapper.lngSigSel_AlBorrar(), 0);
    // The key is trimmed and compared without regard to case, so "  k_2 " finds K_2.
    m_wrapper.SeleccionarFilaPorKey(QStringLiteral("  k_2 "), false);
    EXPECT_EQ(m_wrapper.lngElementoSeleccionado(), 2);
    EXPECT_EQ(m_wrapper.strKeyElementoSeleccionado(), QStringLiteral("K_2"));
    // Answers which row to select once the selected one is deleted: the next, here 3 after 2.
    EXPECT_EQ(m_wrapper.lngSigSel_AlBorrar(), 3);
    EXPECT_EQ(m_wrapper.strSigKey_AlBorrar(), QStringLiteral("K_3"));
    // Without this the row selected earlier would hide what the unknown key does.
    m_view.clearSelection();
    // With the second argument false an unknown key selects nothing; with true, as further down,
    // it falls back to the first row.
    m_wrapper.SeleccionarFilaPorKey(QStringLiteral("K_9"), false);
    EXPECT_EQ(m_wrapper.lngElementoSeleccionado(), 0);
    m_wrapper.SeleccionarFilaPorKey(QStringLiteral("K_5"), true);
    // Row 5 is the last and has no next, so the answer is the one before it, 4.
    EXPECT_EQ(m_wrapper.lngSigSel_AlBorrar(), 4);
    m_view.clearSelection();
    m_wrapper.SeleccionarFilaPorKey(QStringLiteral("K_9"), true);
    EXPECT_EQ(m_wrapper.lngElementoSeleccionado(), 1);

    m_view.clearSelection();
    m_wrapper.SeleccionarFila(2);
    m_wrapper.SeleccionarFila(4);
    // Filled beforehand with seven zeros to show that the selected positions are appended and the
    // collection is not emptied: 7 + 2 = 9, with rows 2 and 4 in places 8 and 9.
    Collection seleccion;
    for (int i = 0; i < 7; ++i)
        seleccion.add(int32_t(0));
    EXPECT_TRUE(m_wrapper.booElementosSeleccionados(seleccion));
    EXPECT_EQ(seleccion.count(), 9);
    EXPECT_EQ(seleccion.item(8).asLong(), 2);
    EXPECT_EQ(seleccion.item(9).asLong(), 4);
    // With rows 2 and 4 selected, the single answer is 2.
    EXPECT_EQ(m_wrapper.lngElementoSeleccionado(), 2);
}

TEST_F(ListViewTest, sortingByAColumnMarksItsHeaderAndASecondClickInvertsTheOrder)
{
    m_wrapper.booAgregarColumna(QStringLiteral("T1"), 1000, 0, true, 0, QString());
    m_wrapper.booAgregarColumna(QStringLiteral("T2"), 1000, 0, true, 0, QString());
    // The rows are out of order in both columns, so the first row alone tells which sort took
    // place.
    m_wrapper.booAgregarFila(fila({"b", "1"}), QString(), QString(), false, QString(), false, -1);
    m_wrapper.booAgregarFila(fila({"a", "3"}), QString(), QString(), false, QString(), false, -1);
    m_wrapper.booAgregarFila(fila({"c", "2"}), QString(), QString(), false, QString(), false, -1);
    // Sorting off: the column changes, the headers do not.
    m_wrapper.OrdenarPorColumna(2, true);
    // Zero-based, unlike the argument: column 2 is kept as 1. The first row is still "b", as
    // added.
    EXPECT_EQ(m_wrapper.lngColumnaOrden(), 1);
    EXPECT_EQ(cabeceras(m_view), (QStringList{"T1", "T2"}));
    EXPECT_EQ(m_view.topLevelItem(0)->text(0), QStringLiteral("b"));

    m_wrapper.booPermitirOrdenar(true);
    // Makes column 1 the current one, so the click on column 2 that follows is a first click and
    // sorts upwards.
    m_wrapper.OrdenarPorColumna(1, false);
    m_wrapper.ColumnClick(2);
    EXPECT_EQ(cabeceras(m_view), (QStringList{"T1", "T2 +"}));
    EXPECT_EQ(m_view.topLevelItem(0)->text(1), QStringLiteral("1"));
    // The same column again: the order is inverted, the mark turns to "-" and "3" comes first.
    m_wrapper.ColumnClick(2);
    EXPECT_EQ(cabeceras(m_view), (QStringList{"T1", "T2 -"}));
    EXPECT_EQ(m_view.topLevelItem(0)->text(1), QStringLiteral("3"));
    // Another column takes over the current direction instead of starting upwards, so T1 is sorted
    // downwards with "c" first, and T2 loses its mark.
    m_wrapper.ColumnClick(1);
    EXPECT_EQ(cabeceras(m_view), (QStringList{"T1 -", "T2"}));
    EXPECT_EQ(m_view.topLevelItem(0)->text(0), QStringLiteral("c"));
}

TEST_F(ListViewTest, theLayoutIsSavedAndLoadedByListAndColumnSections)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lista.ini"));
    // The name goes before each section, as in "DetallesFTP - Configuracion", so that several
    // lists can share one file.
    m_wrapper.strNombre = QStringLiteral("DetallesFTP");
    for (const char *title : {"A", "B", "C"})
        m_wrapper.booAgregarColumna(QString::fromLatin1(title), 1200, 0, true, 0, QString());
    m_wrapper.booAgregarFila(fila({"x", "2", "z"}), QString(), QString(), false, QString(), false, -1);
    m_wrapper.booAgregarFila(fila({"y", "1", "w"}), QString(), QString(), false, QString(), false, -1);
    // A separate variable is passed because the wrapper may write its own file name into it, as
    // the end of this test shows for loading.
    QString fichero = file;
    m_wrapper.GuardarConfiguracion(fichero);
    EXPECT_EQ(platform::profileString(file, QStringLiteral("DetallesFTP - Configuracion"), QStringLiteral("Sorted"), {}), QStringLiteral("N"));
    EXPECT_EQ(platform::profileString(file, QStringLiteral("DetallesFTP - Configuracion"), QStringLiteral("Columnas"), {}), QStringLiteral("3"));
    // While sorting is off no SortKey is written, so the "-" given as default comes back.
    EXPECT_EQ(platform::profileString(file, QStringLiteral("DetallesFTP - Configuracion"), QStringLiteral("SortKey"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(platform::profileString(file, QStringLiteral("DetallesFTP - Columna2"), QStringLiteral("Ancho"), {}), QStringLiteral("1200"));

    // Sorted descending by the second column, then loaded into a fresh list.
    m_wrapper.booPermitirOrdenar(true);
    m_wrapper.OrdenarPorColumna(2, false);
    // A click on the column already current inverts it, which gives the descending order to be
    // saved.
    m_wrapper.ColumnClick(2);
    m_wrapper.AnchoColumna(3, 2400);
    m_wrapper.GuardarConfiguracion(fichero);
    // SortKey counts columns from zero, so 1 is column B; SortOrder 1 is descending.
    EXPECT_EQ(platform::profileString(file, QStringLiteral("DetallesFTP - Configuracion"), QStringLiteral("SortKey"), {}), QStringLiteral("1"));
    EXPECT_EQ(platform::profileString(file, QStringLiteral("DetallesFTP - Configuracion"), QStringLiteral("SortOrder"), {}), QStringLiteral("1"));

    QTreeWidget otra;
    clsListView fresco;
    fresco.strNombre = QStringLiteral("DetallesFTP");
    fresco.Conectar(&otra, true, false, false);
    // The columns must exist before the layout is loaded, since it is applied to them by position.
    // Column 3 starts at 1200 so that the loaded 2400 can be told apart.
    for (const char *title : {"A", "B", "C"})
        fresco.booAgregarColumna(QString::fromLatin1(title), 1200, 0, true, 0, QString());
    // Added in ascending order of B, so "2" on top after loading proves the descending order was
    // applied.
    fresco.booAgregarFila(fila({"x", "1", "z"}), QString(), QString(), false, QString(), false, -1);
    fresco.booAgregarFila(fila({"y", "2", "w"}), QString(), QString(), false, QString(), false, -1);
    // The flag must be understood in lower case and with spaces around it.
    platform::writeProfileString(file, QStringLiteral("DetallesFTP - Configuracion"), QStringLiteral("Sorted"), QStringLiteral(" s "));
    // Column sections count from one, so Columna1 is column A, whereas SortKey counts from zero.
    platform::writeProfileString(file, QStringLiteral("DetallesFTP - Columna1"), QStringLiteral("Ancho"), QStringLiteral("-5"));
    fichero = file;
    fresco.CargarConfiguracion(fichero);
    EXPECT_TRUE(otra.isSortingEnabled());
    EXPECT_EQ(cabeceras(otra), (QStringList{"A", "B -", "C"}));
    EXPECT_EQ(otra.topLevelItem(0)->text(1), QStringLiteral("2"));
    EXPECT_EQ(fresco.lngAnchoColumna(1), 1200);  // a negative width leaves it
    EXPECT_EQ(fresco.lngAnchoColumna(3), 2400);

    // An empty name uses, and hands back, the wrapper's own file; an empty file changes nothing.
    const QString vacio = dir.filePath(QStringLiteral("vacio.ini"));
    // Creates the file with nothing in it; the temporary QFile closes it at once.
    QFile(vacio).open(QIODevice::WriteOnly);
    fresco.strFicheroConfiguracion = vacio;
    QString sinNombre;
    // A width unlike the 1200 it was created with, so a load that reset widths would be noticed.
    fresco.AnchoColumna(1, 600);
    fresco.CargarConfiguracion(sinNombre);
    EXPECT_EQ(sinNombre, vacio);
    EXPECT_EQ(fresco.lngAnchoColumna(1), 600);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST(ListViewSections, withoutANameTheSectionsAreConfiguracionAndColumnaN)
{
    QTemporaryDir dir;
    QTreeWidget view;
    clsListView wrapper;
    // Here the last flag is true, and the view must end up in extended selection. The view has no
    // object name and the wrapper no name, so the sections get no prefix.
    wrapper.Conectar(&view, true, false, true);
    wrapper.booAgregarColumna(QStringLiteral("A"), 1000, 0, true, 0, QString());
    wrapper.booAgregarColumna(QStringLiteral("B"), 1500, 0, true, 0, QString());
    QString file = dir.filePath(QStringLiteral("x.ini"));
    wrapper.GuardarConfiguracion(file);
    // Compared as an ordered list: the general section is written first, then one per column.
    EXPECT_EQ(platform::profileSections(file), (QStringList{"Configuracion", "Columna1", "Columna2"}));
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
}

// The item style sheet must not leave a selected row in colours that hide its text.
TEST_F(ListViewTest, aSelectedRowIsDrawnInTheSelectionColours)
{
    m_wrapper.booAgregarColumna(QStringLiteral("T"), 3000, 0, true, 0, QString());
    // Wide capitals leave pixels in the full text colour. The count below compares exactly, so
    // blended edge pixels do not help.
    for (int i = 1; i <= 3; ++i)
        m_wrapper.booAgregarFila(fila({QStringLiteral("MMMMMMMMMMMM")}), QStringLiteral("K_%1").arg(i), QString(), false,
                                 QString(), false, -1);
    // Large enough for the second row to be inside the grabbed viewport.
    m_view.resize(300, 120);
    m_view.show();
    m_wrapper.SeleccionarFila(2);
    // The wrapper's row 2 is the view's item 1.
    const QRect fila2 = m_view.visualItemRect(m_view.topLevelItem(1));
    const QImage imagen = m_view.viewport()->grab().toImage();
    // The colours come from the view's own palette, so the test holds under any theme. The Active
    // group is expected although the window is never activated here.
    const QColor fondo = m_view.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor letra = m_view.palette().color(QPalette::Active, QPalette::HighlightedText);
    int pixelesFondo = 0;
    int pixelesLetra = 0;
    // One pixel is left out on each side to keep borders and focus frames out of the count.
    for (int x = fila2.left() + 1; x < fila2.right() - 1; ++x)
        for (int y = fila2.top() + 1; y < fila2.bottom() - 1; ++y) {
            const QColor c = imagen.pixelColor(x, y);
            // The comparison adds 1 for an equal pixel and 0 otherwise.
            pixelesFondo += c == fondo;
            pixelesLetra += c == letra;
        }
    // Both counts are needed: a background without letter pixels would mean a selected row whose
    // text cannot be read.
    EXPECT_GT(pixelesFondo, 0);
    EXPECT_GT(pixelesLetra, 0);
}

namespace {

// The lines of a listing written to a file, without their CR LF ends.
QStringList lineasListado(const QString &p_strRuta)
{
    QFile fichero(p_strRuta);
    // A marker line makes the caller's comparison fail with a readable text instead of an empty
    // list.
    if (!fichero.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sin fichero>")};
    const QByteArray todo = fichero.readAll();
    EXPECT_TRUE(todo.endsWith("\r\n"));
    // The file has one byte per character, so the "í" of a heading counts as one. The closing CR
    // LF leaves an empty last piece, which is dropped next.
    QStringList lineas = QString::fromLatin1(todo).split(QStringLiteral("\r\n"));
    lineas.removeLast();
    return lineas;
}

// The listing's margins: five spaces before the rules, ten before the heading lines and the rows.
const QString k5(5, u' '), k10(10, u' ');

}  // namespace

TEST_F(ListViewTest, aListingInAFileTakesItsWidthsFromTheTagsAndHoldsTheHeadingLines)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("listado.txt"));
    ASSERT_TRUE(QFile(ruta).open(QIODevice::WriteOnly));  // an older file is replaced
    // The width is the number at the start of the tag, so "3 caracteres" is 3. The hidden column's
    // 4 must not add to the line.
    m_wrapper.booAgregarColumna(QStringLiteral("A"), 900, 0, true, 0, QStringLiteral("5"));
    m_wrapper.booAgregarColumna(QStringLiteral("Oculta"), 900, 0, false, 0, QStringLiteral("4"));
    m_wrapper.booAgregarColumna(QStringLiteral("B"), 900, 0, true, 0, QStringLiteral("3 caracteres"));
    m_wrapper.booAgregarFila(fila({"xy", "no", "12345"}), QString(), QString(), false, QString(), false, -1);
    // No widths are passed, so those of the tags are used.
    m_wrapper.Imprimir(QStringLiteral("Declarantes"), std::nullopt, 2, QStringLiteral("Liberation Mono"), 9,
                       QStringList{QStringLiteral("Ejercicio 2011"), QStringLiteral("Segunda línea")}, ruta);
    EXPECT_TRUE(m_box->shown().isEmpty());
    // Margin 5, A in 5 plus a space, B in 3 plus a space, margin 5: 20 characters, the same as the
    // dashes of the rule.
    const QString cabecera = k5 + QStringLiteral("A    ") + u' ' + QStringLiteral("B  ") + u' ' + k5;
    ASSERT_EQ(cabecera.size(), 20);
    const QString regla = k5 + QString(20, u'-');
    const QStringList lineas = lineasListado(ruta);
    // Four lines of rule, blank and headings, three of title, date and time, and eight from the
    // blank line to the closing rule. The size is asserted because the lines are then read by
    // index.
    ASSERT_EQ(lineas.size(), 15) << lineas.join(u'\n').toStdString();
    EXPECT_EQ(lineas.mid(0, 4), (QStringList{regla, QString(), k10 + QStringLiteral("Ejercicio 2011"),
                                             k10 + QStringLiteral("Segunda línea")}));
    EXPECT_EQ(lineas[4], k5 + QStringLiteral("     Listado     : Declarantes"));
    // Date and time change between runs, so only their shape is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ {10}Fecha {7}: \\d\\d/\\d\\d/\\d{4}$")).match(lineas[5]).hasMatch())
        << lineas[5].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ {10}Hora {8}: \\d\\d:\\d\\d:\\d\\d$")).match(lineas[6]).hasMatch())
        << lineas[6].toStdString();
    // "xy" is padded to 5, "12345" is cut to its 3 characters, and the hidden "no" is absent.
    EXPECT_EQ(lineas.mid(7), (QStringList{QString(), regla, k5 + cabecera, regla, QString(),
                                          k10 + QStringLiteral("xy   ") + u' ' + QStringLiteral("123") + u' ', QString(), regla}));
}

TEST_F(ListViewTest, aListingJustifiesAsItsHeadersAreAlignedAndLeavesOutAColumnWithoutAWidth)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("listado.txt"));
    m_wrapper.booAgregarColumna(QStringLiteral("Clave"), 900, 0, true, 0, QString());
    m_wrapper.booAgregarColumna(QStringLiteral("Derecha"), 900, 1, true, 0, QString());
    m_wrapper.booAgregarColumna(QStringLiteral("Centro"), 900, 2, true, 0, QString());
    m_wrapper.booAgregarColumna(QStringLiteral("Sin ancho"), 900, 0, true, 0, QString());
    m_wrapper.booAgregarFila(fila({"k", "42", "42", "z"}), QString(), QString(), false, QString(), false, -1);
    // Three widths for four columns. The missing one is told in a single box, yet the listing is
    // still written without that column.
    Collection anchos;
    for (int ancho : {1, 6, 6})
        anchos.add(ancho);
    m_wrapper.Imprimir(QStringLiteral("Operaciones"), anchos, 1, QStringLiteral("Liberation Mono"), 9, std::nullopt, ruta);
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Imprimir"));
    const QStringList lineas = lineasListado(ruta);
    ASSERT_GE(lineas.size(), 3);
    // The last two lines are a blank and a rule, so the row is third from the end. Widths 1, 6 and
    // 6 give "k", "    42" to the right and "  42  " in the centre, with a space after each.
    EXPECT_EQ(lineas[lineas.size() - 3], k10 + QStringLiteral("k     42   42   "));
}

TEST_F(ListViewTest, aListingWhoseFileCannotBeOpenedIsToldOnceAndWritesNothing)
{
    QTemporaryDir carpeta;
    // The folders in the path do not exist, and opening a file for writing does not create them.
    const QString ruta = carpeta.filePath(QStringLiteral("no/hay/carpeta.txt"));
    m_wrapper.booAgregarColumna(QStringLiteral("A"), 900, 0, true, 0, QStringLiteral("5"));
    m_wrapper.Imprimir(QStringLiteral("Declarantes"), std::nullopt, 1, QStringLiteral("Liberation Mono"), 9, std::nullopt, ruta);
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Imprimir"));
    EXPECT_FALSE(QFile::exists(ruta));
}
