// The search dialog driven through the control: the three match modes, "Buscar Siguiente"
// stopping at the end, a match on another page, the last search kept for the next opening,
// and Terminar while the dialog is open. The dialog is waited for in a nested event loop, so
// each step runs from a timer.
#include "ListaFixture.h"

#include "frmListaBuscar.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>

namespace {

// The rectangle of a row of the list view across its columns, on the viewport.
QRect filaVista(const QTreeView *view, int row)
{
    // A null rectangle united with another gives the other one, so the loop needs no first case. A
    // row with no visible column comes back empty, which a caller has to check before it compares
    // positions.
    QRect rect;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            rect |= view->visualRect(view->model()->index(row, c));
    return rect;
}

// Null when no dialog is open. The step runner below takes that null as its sign to stop, so the
// lookup has to be repeated at each step and not kept.
frmListaBuscar *dialogoDe(ctrlLista &lista) { return dynamic_cast<frmListaBuscar *>(lista.frmBuscar()); }

// The object name carries the index, for example "cmdBuscar(1)". In these tests 0 searches from
// the start, 1 looks for the next match and 2 closes the dialog.
QPushButton *boton(frmListaBuscar *d, int i) { return d->findChild<QPushButton *>(QStringLiteral("cmdBuscar(%1)").arg(i)); }

// Runs the steps one after another while the control waits for its dialog, then closes it.
void conDialogo(ctrlLista &lista, std::vector<std::function<void(frmListaBuscar *)>> pasos, bool cerrar = true)
{
    // The function queues itself again, so it is held through a shared pointer that each timer
    // copies. The steps are captured by value for the same reason: a timer may run when the locals
    // of this call are gone.
    auto siguiente = std::make_shared<std::function<void(size_t)>>();
    *siguiente = [&lista, pasos, cerrar, siguiente](size_t i) {
        // Looked up afresh for every step, because the step before may have closed the dialog. In
        // that case the chain ends here without touching it.
        frmListaBuscar *d = dialogoDe(lista);
        if (!d)
            return;
        // With two steps, i = 0 and i = 1 run them and i = 2 presses the closing button. The zero
        // timer between steps goes back to the event loop, so the dialog handles what one step
        // caused before the next one looks at it.
        if (i < pasos.size()) {
            pasos[i](d);
            QTimer::singleShot(0, &lista, [siguiente, i] { (*siguiente)(i + 1); });
        } else if (cerrar) {
            boton(d, 2)->click();
        }
    };
    // Queued before the click at the end: that click returns only when the dialog is gone, so the
    // steps have to be waiting for the nested loop already.
    QTimer::singleShot(0, &lista, [siguiente] { (*siguiente)(0); });
    // A guard: never wait on a window for ever.
    QTimer::singleShot(20000, &lista, [&lista] {
        // The guard is not cancelled when the dialog closes. It checks again when it fires and
        // does nothing without a dialog, and it is dropped if the control is destroyed first.
        if (dialogoDe(lista))
            dialogoDe(lista)->setEstado(6);
    });
    lista.findChild<QToolButton *>(QStringLiteral("cmdBuscar"))->click();
}

// Fills in the dialog and presses one of its buttons. The column is given by its caption in the
// control's language, the mode by its position: 0 any part, 1 whole field, 2 beginning.
void buscar(frmListaBuscar *d, const QString &texto, const QString &columna, int modo, int botonIndex)
{
    // The text goes in before the click: both search buttons are disabled while it is empty, and
    // click() does nothing on a disabled button.
    d->findChild<QLineEdit *>(QStringLiteral("txtBuscar"))->setText(texto);
    auto *campos = d->findChild<QComboBox *>(QStringLiteral("cboCampos"));
    // findText gives -1 for a caption that is not in the list, which would leave the combo box
    // without a column, so the caption must be exact.
    campos->setCurrentIndex(campos->findText(columna));
    d->findChild<QComboBox *>(QStringLiteral("cboCoincidir"))->setCurrentIndex(modo);
    boton(d, botonIndex)->click();
}

}  // namespace

class BuscarTest : public ListaTest {
protected:
    void SetUp() override
    {
        ListaTest::SetUp();
        definirPorDefecto();
        poblar(40);
        // Rows 3, 4, 5 and 30 hold the texts the cases look for.
        ejecutar(QStringLiteral("UPDATE PRUEBA SET NOMBRE = 'xAB' WHERE ID = 3"));
        // The spaces matter. Whole field needs " ab " to match this row, and the beginning mode
        // must pass it over when it looks for "ab".
        ejecutar(QStringLiteral("UPDATE PRUEBA SET NOMBRE = ' ab ' WHERE ID = 4"));
        ejecutar(QStringLiteral("UPDATE PRUEBA SET NOMBRE = 'abc' WHERE ID = 5"));
        ejecutar(QStringLiteral("UPDATE PRUEBA SET NOMBRE = 'cab' WHERE ID = 30"));
        // The NULL name lies between the matches in rows 5 and 30, so looking for the next one has
        // to get past a row without a value.
        ejecutar(QStringLiteral("UPDATE PRUEBA SET NOMBRE = NULL WHERE ID = 6"));
        ctrlLista &lista = nuevoControl();
        lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
        lista.CargarDatos(true, true);
        // The counter is cleared and connected only after the load, so selection changes caused by
        // loading are not counted.
        m_items = 0;
        QObject::connect(&lista, &ctrlLista::ItemSelChange, &lista, [this] { ++m_items; });
    }
    int m_items = 0;
};

TEST_F(BuscarTest, eachModeFindsItsRowsInListOrderAndNextStopsAtTheEnd)
{
    struct Caso {
        int modo;
        bool siguiente;  // "Buscar Siguiente" from the row found before
        int fila;
    };
    std::vector<int> encontradas;
    std::vector<std::function<void(frmListaBuscar *)>> pasos;
    // Adds two steps: one searches, the next reads the position. The reading is a step of its own
    // so that it sees the state after a turn of the event loop.
    auto paso = [&](const QString &texto, int modo, int botonIndex) {
        // The parameters are copied because the step runs long after this call has returned. The
        // rest is taken by reference and outlives the dialog, since conDialogo waits for it to
        // close.
        pasos.push_back([&, texto, modo, botonIndex](frmListaBuscar *d) { buscar(d, texto, QStringLiteral("Nombre"), modo, botonIndex); });
        pasos.push_back([&](frmListaBuscar *) { encontradas.push_back(m_lista->lngPosicionActual()); });
    };
    paso(QStringLiteral("ab"), 0, 0);    // any part: xAB first
    paso(QStringLiteral("ab"), 0, 1);    // then ' ab '
    paso(QStringLiteral("ab"), 0, 1);    // then abc
    paso(QStringLiteral("ab"), 0, 1);    // then cab, on page 2
    paso(QStringLiteral("ab"), 0, 1);    // nothing after it: everything stays
    paso(QStringLiteral(" ab "), 1, 0);  // whole field: ' ab ' but not abc
    paso(QStringLiteral("ab"), 2, 1);    // beginning, after row 4: abc, not cab
    // The default names, such as "Nombre 0040", contain this text but do not begin with it, so
    // only a search that ignored the mode would move to row 40.
    paso(QStringLiteral("0040"), 2, 0);  // nothing begins with it
    conDialogo(*m_lista, pasos);
    // One position for each call of paso. The second 30 and the second 5 come from the searches
    // without a match, which leave the position where the previous search put it.
    EXPECT_EQ(encontradas, (std::vector<int>{3, 4, 5, 30, 30, 4, 5, 5}));
    EXPECT_EQ(m_lista->lngPaginaActual(), 1);
    // The owner learns of the new row only when the dialog closes.
    EXPECT_EQ(m_items, 1);
    EXPECT_EQ(m_lista->colElementoSeleccionado()->item(QStringLiteral("ID")).asLong(), 5);
    // An object given to deleteLater stays a child of the window until its deferred delete event
    // is handled. Without this line the next check could still find a dialog that is already
    // closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_ventana->findChild<frmListaBuscar *>());
    // The two searches that found nothing said nothing.
    EXPECT_EQ(textos(), QStringList());
}

TEST_F(BuscarTest, aMatchOnAnotherPageShowsThatPageAndSelectsTheRow)
{
    conDialogo(*m_lista, {[](frmListaBuscar *d) { buscar(d, QStringLiteral("cab"), QStringLiteral("Nombre"), 1, 0); },
                          [this](frmListaBuscar *) {
                              EXPECT_EQ(m_lista->lngPaginaActual(), 2);
                              auto *view = m_lista->findChild<QTreeView *>(QStringLiteral("lsvLista"));
                              // Column 1 holds the name. Asking for that column gives one index
                              // per selected row and lets the text be compared directly.
                              const QModelIndexList selected = view->selectionModel()->selectedRows(1);
                              ASSERT_EQ(selected.size(), 1);
                              EXPECT_EQ(selected.first().data().toString(), QStringLiteral("cab"));
                          }});
    EXPECT_EQ(m_lista->lngPosicionActual(), 30);
    EXPECT_EQ(m_lista->colElementoSeleccionado()->item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("cab"));
}

TEST_F(BuscarTest, theDialogOpensEmptyFirstAndWithTheLastSearchAfterwards)
{
    QString texto;
    QString columna;
    QString modo;
    // Starts as true so that the check for disabled buttons fails if the step never ran.
    bool primeroActivo = true;
    conDialogo(*m_lista, {[&](frmListaBuscar *d) {
                              texto = d->findChild<QLineEdit *>(QStringLiteral("txtBuscar"))->text();
                              columna = d->findChild<QComboBox *>(QStringLiteral("cboCampos"))->currentText();
                              modo = d->findChild<QComboBox *>(QStringLiteral("cboCoincidir"))->currentText();
                              primeroActivo = boton(d, 0)->isEnabled() || boton(d, 1)->isEnabled();
                              EXPECT_EQ(d->windowTitle(), QStringLiteral("Buscar"));
                              // No amount begins with this text, so the second opening also proves
                              // that a search without a match is remembered.
                              buscar(d, QStringLiteral("Nombre 002"), QStringLiteral("Importe"), 2, 0);
                          }});
    EXPECT_EQ(texto, QString());
    EXPECT_EQ(columna, QStringLiteral("Código"));
    EXPECT_EQ(modo, QStringLiteral("Cualquier parte del campo"));
    EXPECT_FALSE(primeroActivo);
    conDialogo(*m_lista, {[&](frmListaBuscar *d) {
                              texto = d->findChild<QLineEdit *>(QStringLiteral("txtBuscar"))->text();
                              columna = d->findChild<QComboBox *>(QStringLiteral("cboCampos"))->currentText();
                              modo = d->findChild<QComboBox *>(QStringLiteral("cboCoincidir"))->currentText();
                              primeroActivo = boton(d, 0)->isEnabled();
                          }});
    EXPECT_EQ(texto, QStringLiteral("Nombre 002"));
    EXPECT_EQ(columna, QStringLiteral("Importe"));
    EXPECT_EQ(modo, QStringLiteral("Comienzo del campo"));
    EXPECT_TRUE(primeroActivo);
}

TEST_F(BuscarTest, terminarWhileTheDialogIsOpenEndsTheWait)
{
    // With cerrar false no step presses the closing button, so it is Terminar that has to end the
    // wait. The next queued step then finds no dialog and stops.
    conDialogo(*m_lista, {[this](frmListaBuscar *) { m_lista->Terminar(); }}, false);
    EXPECT_FALSE(m_lista->frmBuscar());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_ventana->findChild<frmListaBuscar *>());
}

TEST_F(BuscarTest, theSearchMatchesTheStoredValueNotWhatTheListShowsAndFindingNothingChangesNothing)
{
    struct Caso {
        const char *idioma;
        QString texto;
        QString columna;
        int fila;  // 0: nothing is found
    };
    // The stored amount is 30000.5 and the list shows 30.000,50: only the stored form is found. In
    // the same way row 30 is found by "cab" although it is shown as "Italia".
    const Caso casos[] = {
        {"C", QStringLiteral("cab"), QStringLiteral("Nombre"), 30},
        {"C", QStringLiteral("Italia"), QStringLiteral("Nombre"), 0},  // the name the owner shows for the code
        {"C", QStringLiteral("30000.5"), QStringLiteral("Importe"), 30},
        {"C", QStringLiteral("30.000,50"), QStringLiteral("Importe"), 0},  // the amount as shown
        {"E", QStringLiteral("cab"), QStringLiteral("Izena"), 30},
        {"E", QStringLiteral("Italia"), QStringLiteral("Izena"), 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString() + " " + caso.idioma);
        // Emptied for every case, so that the check at the end of the loop sees only the boxes of
        // its own round.
        m_box->clear();
        ctrlLista &lista = nuevoControl(QString::fromLatin1(caso.idioma));
        lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
        // The owner shows a stored code by its name, as the operation list shows countries.
        QObject::connect(&lista, &ctrlLista::BeforeShow, &lista, [](Collection &fila, QString &) {
            if (fila.item(QStringLiteral("NOMBRE")).toString() == QLatin1String("cab"))
                fila.replace(QStringLiteral("NOMBRE"), QStringLiteral("Italia"));
        });
        lista.CargarDatos(true, true);
        // The search starts from row 20, on the second page, selected.
        lista.SeleccionarFilaLista(nullptr, 20);
        auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
        // value(0) gives an invalid index when nothing is selected, and its text is empty. A lost
        // selection therefore shows up as a failed comparison and not as a crash.
        const QString seleccionada = view->selectionModel()->selectedRows(1).value(0).data().toString();
        ASSERT_EQ(seleccionada, QStringLiteral("Nombre 0020"));
        int pagina = 0;
        int posicion = 0;
        QString seleccionadaDespues;
        conDialogo(lista, {[&caso](frmListaBuscar *d) { buscar(d, caso.texto, caso.columna, 0, 0); },
                           [&](frmListaBuscar *) {
                               pagina = lista.lngPaginaActual();
                               posicion = lista.lngPosicionActual();
                               seleccionadaDespues = view->selectionModel()->selectedRows(1).value(0).data().toString();
                           }});
        if (caso.fila == 0) {
            // The position stays at 1 while the highlighted row is 20, on page 2. The two are
            // separate pieces of state here, so each one is checked.
            EXPECT_EQ(posicion, 1);
            EXPECT_EQ(pagina, 2);
            EXPECT_EQ(seleccionadaDespues, seleccionada);
        } else {
            EXPECT_EQ(posicion, caso.fila);
            EXPECT_EQ(seleccionadaDespues, QStringLiteral("Italia"));
        }
        EXPECT_EQ(textos(), QStringList());
    }
}

TEST_F(BuscarTest, theDialogOpensWithTheCursorInItsTextAndLeavesTheRowFoundInSight)
{
    QWidget *foco = nullptr;
    QLineEdit *caja = nullptr;
    QRect filaEncontrada;
    QRect dialogo;
    conDialogo(*m_lista, {[&](frmListaBuscar *d) {
                              caja = d->findChild<QLineEdit *>(QStringLiteral("txtBuscar"));
                              // Activation reaches the window through the event loop.
                              (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == caja; }, 2000);
                              // Read even if the wait timed out, so that a missing focus is
                              // reported by the comparison after the dialog has closed.
                              foco = QApplication::focusWidget();
                              // The dialog stands over the rows where the match is shown.
                              auto *view = m_lista->findChild<QTreeView *>(QStringLiteral("lsvLista"));
                              const QRect quinta = filaVista(view, 4);
                              // Puts the dialog over the top left corner of the fifth row, the one
                              // holding "abc". If it opened elsewhere, the final check could pass
                              // without the dialog ever having to get out of the way.
                              d->move(view->viewport()->mapToGlobal(quinta.topLeft()) - QPoint(10, 10));
                              buscar(d, QStringLiteral("abc"), QStringLiteral("Nombre"), 1, 0);
                          },
                          [&](frmListaBuscar *d) {
                              auto *view = m_lista->findChild<QTreeView *>(QStringLiteral("lsvLista"));
                              const QModelIndexList selected = view->selectionModel()->selectedRows();
                              ASSERT_EQ(selected.size(), 1);
                              const QRect local = filaVista(view, selected.first().row());
                              // Converted to screen coordinates, because the dialog's frame
                              // geometry, title bar included, is measured on the screen as well.
                              filaEncontrada = QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
                              dialogo = d->frameGeometry();
                          }});
    EXPECT_EQ(foco, caja);
    EXPECT_EQ(m_lista->lngPosicionActual(), 5);
    // An empty rectangle intersects nothing, so without this check the next one would pass for a
    // row scrolled out of view.
    EXPECT_FALSE(filaEncontrada.isEmpty());
    EXPECT_FALSE(dialogo.intersects(filaEncontrada)) << dialogo.y() << " " << filaEncontrada.y();
}
