// The sort dialog: its two lists when opened with and without an order, the edits (buttons
// with the direction menu, double click, drags and drops carrying the entry's text), accepting
// through the control (order written, list reloaded, row reselected) and cancelling.
#include "ListaFixture.h"

#include "ProfileFile.h"
#include "frmListaOrdenar.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

// Writes a list as short texts that can be compared at once: the label, then "+" for mark 1, "-"
// for mark 2 and nothing for any other mark. An entry D sorted descending reads "D-".
QStringList entradas(const QTreeWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const int mark = frmListaOrdenar::marca(list->topLevelItem(i));
        result << list->topLevelItem(i)->text(0) + (mark == 1 ? QStringLiteral("+") : mark == 2 ? QStringLiteral("-") : QString());
    }
    return result;
}

// Chooses in the direction menu once it is open: 0 ascending, 2 descending, -1 closes it.
// Tries again until the menu shows, for a second at most.
void elegirEnMenu(int opcion, int intentos = 100)
{
    // Has to be called before the click that opens the menu, since that click does not return
    // while the menu is open. The timer then fires inside the menu's own event loop.
    QTimer::singleShot(10, [opcion, intentos] {
        QMenu *menu = nullptr;
        // An open menu is a top-level window of its own, so it is looked for among those of the
        // application and not below the dialog.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<QMenu *>(widget); candidate && candidate->isVisible())
                menu = candidate;
        if (!menu) {
            // Each try waits 10 ms, so 100 retries make about a second. After that it gives up
            // silently and the caller's checks show that nothing was chosen.
            if (intentos > 0)
                elegirEnMenu(opcion, intentos - 1);
            return;
        }
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->objectName() == QStringLiteral("mnuAscDesc(%1)").arg(opcion))
                chosen = action;
        if (chosen) {
            // The entry is made active and Return is sent to the menu, so the choice goes through
            // the menu's own handling and also closes it.
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // Reached for -1, as no action is named "mnuAscDesc(-1)", and for any other option
            // that is not found. Closing the menu lets the waiting click return.
            menu->close();
        }
    });
}

// A drop carrying the dragged entry's text, at a point of the list's viewport.
void soltar(ListaOrdenable *list, const QString &text, QPoint position)
{
    // The event only points to this data, so it has to live until the drop has been handled.
    QMimeData data;
    data.setText(text);
    QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The list's handler is called directly, without a real drag. The drop must come back accepted
    // even when its text belongs to no entry, because the check below runs for every use of this
    // helper.
    list->soltar(&drop);
    EXPECT_TRUE(drop.isAccepted());
}

QTreeWidgetItem *entrada(QTreeWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    // Null when no entry has exactly this text. The callers use the result without a check, so the
    // label has to be in the list at that moment.
    return found.value(0);
}

void seleccionar(QTreeWidget *list, const QString &text)
{
    // Cleared first so that exactly one entry is selected, whatever an earlier step left behind.
    list->clearSelection();
    entrada(list, text)->setSelected(true);
}

}  // namespace

class OrdenarTest : public ListaTest {
protected:
    void SetUp() override
    {
        ListaTest::SetUp();
        // Labels A..E over five fields.
        definir(QStringLiteral("LORDEN"), {{QStringLiteral("ID"), QStringLiteral("NE"), 600, QStringLiteral("D"), QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("Ae")},
                                           {QStringLiteral("NOMBRE"), QStringLiteral("STR"), 1500, QStringLiteral("I"), {}, QStringLiteral("B"), QStringLiteral("Be")},
                                           {QStringLiteral("IMPORTE"), QStringLiteral("IMP"), 1000, QStringLiteral("D"), {}, QStringLiteral("C"), QStringLiteral("Ce")},
                                           {QStringLiteral("PORC"), QStringLiteral("PR2"), 800, QStringLiteral("D"), {}, QStringLiteral("D"), QStringLiteral("De")},
                                           {QStringLiteral("FECHA"), QStringLiteral("FE"), 900, QStringLiteral("C"), {}, QStringLiteral("E"), QStringLiteral("Ee")}});
        poblar(50);
        ctrlLista &lista = nuevoControl();
        // Configures the control without loading it. Tests that need rows or a current position
        // call CargarDatos themselves.
        lista.ConfigurarLista(QStringLiteral("LORDEN"), QStringLiteral("DEFPRUEBA"));
    }

    // A dialog over the control's columns, opened with the order given as label/mark pairs.
    std::unique_ptr<frmListaOrdenar> dialogo(std::initializer_list<std::pair<const char *, const char *>> orden = {})
    {
        // The window is the parent, but the returned pointer owns the dialog. It has to be
        // destroyed before the window, which takes it out of the parent's children and avoids a
        // second deletion.
        auto d = std::make_unique<frmListaOrdenar>(m_ventana.get());
        d->colDefinicion = *m_lista->Definicion();
        m_lista->booObtenerCamposVisibles(d->CamposOrdenables);
        for (const auto &[campo, sentido] : orden) {
            Collection entry;
            entry.add(QString::fromLatin1(campo), QStringLiteral("CAMPO"));
            entry.add(QString::fromLatin1(sentido), QStringLiteral("TIPO_ORDEN"));
            d->Orden.add(entry);
            d->booOrdenEstablecido = true;
        }
        // Cargar comes after the definition, the sortable fields and the order, since it fills
        // both lists from them. The dialog is then shown and its events handled so that the
        // entries have real rectangles for the drops.
        d->Cargar();
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
};

TEST_F(OrdenarTest, theListsShowTheSortableFieldsAndTheCurrentOrderWithItsMarks)
{
    auto sinOrden = dialogo();
    EXPECT_EQ(entradas(sinOrden->lvCampos()), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(entradas(sinOrden->lvOrden()).isEmpty());
    // A stored field that is not sortable (0 wide, unknown) is not shown.
    auto conOrden = dialogo({{"PORC", "DESC"}, {"ID", "ASC"}, {"NINGUNO", "ASC"}, {"NOMBRE", "raro"}});
    // PORC, ID and NOMBRE carry the labels D, A and B. NINGUNO is left out, and the unknown
    // direction "raro" keeps its field in the order but without a mark.
    EXPECT_EQ(entradas(conOrden->lvOrden()), (QStringList{"D-", "A+", "B"}));
    EXPECT_EQ(entradas(conOrden->lvCampos()), (QStringList{"C", "E"}));
    // The header click turns the available fields' order over.
    conOrden->lvCampos()->header()->sectionClicked(0);
    EXPECT_EQ(entradas(conOrden->lvCampos()), (QStringList{"E", "C"}));
}

TEST_F(OrdenarTest, buttonsMenuAndDoubleClickMoveAndMarkTheFields)
{
    auto d = dialogo();
    // The lambda is called on the spot with 1, so mover is the button that moves the selected
    // field, not a function.
    auto *mover = [&](int i) { return d->findChild<QPushButton *>(QStringLiteral("cmdOrden(%1)").arg(i)); }(1);
    // Closing the menu without a choice changes nothing.
    seleccionar(d->lvCampos(), QStringLiteral("B"));
    elegirEnMenu(-1);
    mover->click();
    EXPECT_EQ(entradas(d->lvCampos()), (QStringList{"A", "B", "C", "D", "E"}));
    seleccionar(d->lvCampos(), QStringLiteral("B"));
    elegirEnMenu(2);
    mover->click();
    EXPECT_EQ(entradas(d->lvOrden()), (QStringList{"B-"}));
    // "All" with ascending moves the rest in their shown order.
    elegirEnMenu(0);
    d->findChild<QPushButton *>(QStringLiteral("cmdOrden(0)"))->click();
    // B keeps its place and its descending mark. The direction chosen for "all" applies only to
    // the four fields moved by this click.
    EXPECT_EQ(entradas(d->lvOrden()), (QStringList{"B-", "A+", "C+", "D+", "E+"}));
    EXPECT_TRUE(entradas(d->lvCampos()).isEmpty());
    // A double click turns the selected entry's mark over.
    seleccionar(d->lvOrden(), QStringLiteral("C"));
    // The signal is emitted by hand, so no mouse event selects the entry. That is why C is
    // selected in the step before.
    emit d->lvOrden()->itemDoubleClicked(entrada(d->lvOrden(), QStringLiteral("C")), 0);
    EXPECT_EQ(entradas(d->lvOrden()), (QStringList{"B-", "A+", "C-", "D+", "E+"}));
    // Back: the selected one, then all; the available list sorts them into place.
    seleccionar(d->lvOrden(), QStringLiteral("A"));
    d->findChild<QPushButton *>(QStringLiteral("cmdOrden(2)"))->click();
    EXPECT_EQ(entradas(d->lvCampos()), (QStringList{"A"}));
    d->findChild<QPushButton *>(QStringLiteral("cmdOrden(3)"))->click();
    EXPECT_EQ(entradas(d->lvCampos()), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(entradas(d->lvOrden()).isEmpty());
}

TEST_F(OrdenarTest, dropsMoveEntriesWithinTheOrderAndBetweenTheLists)
{
    struct Caso {
        const char *arrastrado;
        const char *destino;  // nullptr: below the last entry
        QStringList resultado;
    };
    // Every case starts from A+, B+, C-, D+. The dragged entry takes the place its target had: A
    // on C ends third, behind C, and D on B ends second, before B. Below the last entry the order
    // stays as it was.
    const Caso casos[] = {
        {"A", "C", {"B+", "C-", "A+", "D+"}},
        {"D", "B", {"A+", "D+", "B+", "C-"}},
        {"A", nullptr, {"A+", "B+", "C-", "D+"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.arrastrado);
        auto d = dialogo({{"ID", "ASC"}, {"NOMBRE", "ASC"}, {"IMPORTE", "DESC"}, {"PORC", "ASC"}});
        ListaOrdenable *orden = d->lvOrden();
        // Drop points are in viewport coordinates, as visualItemRect gives them. Without a target,
        // the point lies 2 pixels above the lower edge, below the last of the four entries.
        const QPoint punto = caso.destino ? orden->visualItemRect(entrada(orden, QString::fromLatin1(caso.destino))).center()
                                          : QPoint(5, orden->viewport()->height() - 2);
        soltar(orden, QString::fromLatin1(caso.arrastrado), punto);
        EXPECT_EQ(entradas(orden), caso.resultado);
    }
    auto d = dialogo({{"ID", "ASC"}});
    // From the available fields: appended at the end, ascending, wherever it falls.
    soltar(d->lvOrden(), QStringLiteral("E"), d->lvOrden()->visualItemRect(entrada(d->lvOrden(), QStringLiteral("A"))).center());
    EXPECT_EQ(entradas(d->lvOrden()), (QStringList{"A+", "E+"}));
    EXPECT_EQ(entradas(d->lvCampos()), (QStringList{"B", "C", "D"}));
    // Back onto the available fields; an unknown text does nothing.
    soltar(d->lvCampos(), QStringLiteral("A"), QPoint(5, 5));
    soltar(d->lvCampos(), QStringLiteral("Z"), QPoint(5, 5));
    soltar(d->lvOrden(), QStringLiteral("Z"), QPoint(5, 5));
    EXPECT_EQ(entradas(d->lvOrden()), (QStringList{"E+"}));
    EXPECT_EQ(entradas(d->lvCampos()), (QStringList{"A", "B", "C", "D"}));
    // A drag out of either list carries the entry's text.
    auto *mime = [&] {
        d->lvOrden()->setCurrentItem(entrada(d->lvOrden(), QStringLiteral("E")));
        return d->lvOrden()->model()->mimeData({d->lvOrden()->currentIndex()});
    }();
    EXPECT_EQ(mime->text(), QStringLiteral("E"));
    // mimeData hands over a new object. No drag takes it here, so the test has to delete it.
    delete mime;
}

TEST_F(OrdenarTest, acceptingThroughTheControlWritesTheOrderReloadsAndReselectsTheRow)
{
    m_lista->CargarDatos(true, true);
    Collection fila;
    fila.add(QStringLiteral("7"), QStringLiteral("ID"));
    m_lista->Posicionar(fila);
    ASSERT_EQ(m_lista->lngPosicionActual(), 7);
    // Queued before the click on the control's button, which returns only once the dialog has
    // closed. The steps then run in the dialog's event loop.
    QTimer::singleShot(0, [this] {
        auto *d = m_ventana->findChild<frmListaOrdenar *>();
        ASSERT_TRUE(d);
        seleccionar(d->lvCampos(), QStringLiteral("B"));
        elegirEnMenu(2);
        d->findChild<QPushButton *>(QStringLiteral("cmdOrden(1)"))->click();
        seleccionar(d->lvCampos(), QStringLiteral("C"));
        elegirEnMenu(0);
        d->findChild<QPushButton *>(QStringLiteral("cmdOrden(1)"))->click();
        d->findChild<QPushButton *>(QStringLiteral("cmdOrdenar(0)"))->click();
    });
    // Tied to the window, so that it never fires into a later test.
    QTimer::singleShot(15000, m_ventana.get(), [this] {
        // Needed when an assertion above leaves the timer's function early: the dialog would stay
        // open and the click would never return.
        if (auto *d = m_ventana->findChild<frmListaOrdenar *>())
            d->reject();
    });
    m_lista->findChild<QToolButton *>(QStringLiteral("cmdOrden"))->click();
    const QString section = QStringLiteral("CONF_LORDEN");
    // The exact list matters: the count first, then a field and direction pair for each sorted
    // column. Label B is stored as NOMBRE and C as IMPORTE.
    EXPECT_EQ(platform::profileKeys(m_ini, section), (QStringList{"NUMEROCAMPOS", "CAMPO_1", "ORDEN_1", "CAMPO_2", "ORDEN_2"}));
    EXPECT_EQ(platform::profileString(m_ini, section, QStringLiteral("CAMPO_1"), {}), QStringLiteral("NOMBRE"));
    EXPECT_EQ(platform::profileString(m_ini, section, QStringLiteral("ORDEN_1"), {}), QStringLiteral("DESC"));
    EXPECT_EQ(platform::profileString(m_ini, section, QStringLiteral("CAMPO_2"), {}), QStringLiteral("IMPORTE"));
    EXPECT_EQ(platform::profileString(m_ini, section, QStringLiteral("ORDEN_2"), {}), QStringLiteral("ASC"));
    // The key ID is added behind the chosen fields although nobody chose it, so rows with equal
    // names and amounts still have a fixed order.
    EXPECT_TRUE(m_lista->strConsulta().endsWith(QStringLiteral(" order by \"NOMBRE\" DESC,\"IMPORTE\" ASC,\"ID\" ASC")));
    // Row ID 7 is now the 44th of 50 (names descending), on page 3.
    EXPECT_EQ(m_lista->lngPosicionActual(), 44);
    EXPECT_EQ(m_lista->lngPaginaActual(), 3);
    EXPECT_EQ(m_lista->colElementoSeleccionado()->item(QStringLiteral("ID")).asLong(), 7);
    auto *view = m_lista->findChild<QTreeView *>(QStringLiteral("lsvLista"));
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), QStringLiteral("7"));
}

TEST_F(OrdenarTest, cancellingWritesNothingAndLeavesTheList)
{
    m_lista->CargarDatos(true, true);
    const QString antes = m_lista->strConsulta();
    QTimer::singleShot(0, [this] {
        auto *d = m_ventana->findChild<frmListaOrdenar *>();
        ASSERT_TRUE(d);
        elegirEnMenu(2);
        d->findChild<QPushButton *>(QStringLiteral("cmdOrden(0)"))->click();
        d->findChild<QPushButton *>(QStringLiteral("cmdOrdenar(1)"))->click();
    });
    m_lista->findChild<QToolButton *>(QStringLiteral("cmdOrden"))->click();
    // The file must not exist at all, so neither loading the list nor opening the dialog may write
    // to it.
    EXPECT_FALSE(QFile::exists(m_ini));
    EXPECT_EQ(m_lista->strConsulta(), antes);
    // The flag is set even after cancelling, so on its own it does not tell that an order was
    // accepted.
    EXPECT_TRUE(m_lista->booOrdenModificado());
}

TEST_F(OrdenarTest, anAcceptedEmptyOrderIsStoredAsZeroAndLoadsInKeyOrder)
{
    // Reproduces an accepted order without fields: the flag set, an empty order handed over, then
    // a load. The count is stored as "0", which differs from having no entry, and the query falls
    // back to the key.
    m_lista->setBooOrdenModificado(true);
    Collection previa;
    m_lista->setOrden(previa);
    m_lista->CargarDatos(true, true);
    EXPECT_EQ(platform::profileString(m_ini, QStringLiteral("CONF_LORDEN"), QStringLiteral("NUMEROCAMPOS"), {}), QStringLiteral("0"));
    EXPECT_TRUE(m_lista->strConsulta().endsWith(QStringLiteral(" order by \"ID\" ASC")));
    EXPECT_EQ(m_lista->lngNumRegistros(), 50);
}
