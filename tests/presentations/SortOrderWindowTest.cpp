// The sort-order window: the two lists and the four moves over the manager's colOrden.
#include "ManagerFixture.h"

#include "F_ORDEN.h"
#include "clsCampoConsulta.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <csignal>

class SortOrderWindow : public ManagerTest {
protected:
    // Reads the captions from top to bottom, so comparisons cover the order as well as the
    // content.
    static QStringList entradas(const QListWidget *lista)
    {
        QStringList textos;
        for (int i = 0; i < lista->count(); ++i)
            textos << lista->item(i)->text();
        return textos;
    }
};

TEST_F(SortOrderWindow, MovesChangeTheManagersOrderAtOnce)
{
    auto gestor = gestorCargado();
    F_ORDEN ventana;
    ventana.objGesPresentacion = gestor.get();
    ventana.show();
    EXPECT_EQ(ventana.windowTitle(), "Ordenar la lista");
    EXPECT_EQ(ventana.findChild<QLabel *>("lbl(1)")->text(), "Ordenar por");
    const QStringList disponibles = {"Nombre", "Periodo", "Sustitutiva", "Operaciones", "Rectificaciones", "Registros",
                                     "Fecha de presentación", "Presentada en"};
    // The columns not yet in the order, shown by description. Together with the four keys of the
    // second list they make up the twelve columns.
    EXPECT_EQ(entradas(ventana.lst(0)), disponibles);
    EXPECT_EQ(entradas(ventana.lst(1)), QStringList({"NIF", "Ejercicio", "Cód. periodo", "Secuencia"}));
    EXPECT_FALSE(ventana.booDatosModificados);

    // One press of a move button, with the order and the modified flag expected after it.
    struct Paso {
        const char *nombre;
        int lista;       // list whose row is selected first (-1: none)
        int fila;
        int boton;
        QStringList orden;
        bool modificado;
    };
    const QStringList inicial = {"NIF", "EJERCICIO", "PER_COD", "SECUENCIA"};
    // The steps share one window, so each starts from the order the previous one left, and moving
    // or removing a step changes the rows of those after it. For example, PERIODO joins as fifth
    // key, then row 2 (PER_COD) is removed. NIF, removed next, returns to row 0 of the available
    // list, which keeps column order, and comes back as the last key.
    const Paso pasos[] = {
        {"> without selection", -1, 0, 0, inicial, false},
        {"< without selection", -1, 0, 2, inicial, false},
        {"> the second available", 0, 1, 0, inicial + QStringList{"PERIODO"}, true},
        {"< an unsortable column", 1, 2, 2, {"NIF", "EJERCICIO", "SECUENCIA", "PERIODO"}, true},
        {"< the first key", 1, 0, 2, {"EJERCICIO", "SECUENCIA", "PERIODO"}, true},
        {"> it comes back last", 0, 0, 0, {"EJERCICIO", "SECUENCIA", "PERIODO", "NIF"}, true},
        {"<< empties", -1, 0, 3, {}, true},
        {">> all sortable in column order", -1, 0, 1,
         {"NIF", "NOMBRE", "EJERCICIO", "PERIODO", "SECUENCIA", "TIPO", "NUM_OPER", "NUM_RECT", "NUM_TOTAL_REG", "FECHA", "DESTINO"},
         true},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        // Steps with -1 leave the selection untouched. The first two rely on this: with nothing
        // selected a move must change neither the order nor the flag.
        if (paso.lista >= 0)
            ventana.lst(paso.lista)->setCurrentRow(paso.fila);
        ventana.cmd(paso.boton)->click();
        // Checked after each click with the window still open: the moves act on the manager's own
        // order and do not wait for the window to close.
        EXPECT_EQ(nombres(gestor->colOrden), paso.orden);
        // Once set, the flag stays true for the remaining steps, whatever order they reach.
        EXPECT_EQ(ventana.booDatosModificados, paso.modificado);
        QStringList mostradas;
        // The manager holds column names and the list shows descriptions, so the names are
        // translated before comparing.
        for (const QString &nombre : paso.orden)
            mostradas << columna(*gestor, nombre)->strDescripcion;
        EXPECT_EQ(entradas(ventana.lst(1)), mostradas);
    }
    // Once removed, the unsortable column is not offered again; everything else went over.
    EXPECT_EQ(entradas(ventana.lst(0)), QStringList());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(SortOrderWindow, ClosingWithoutAMoveReportsNoChange)
{
    auto gestor = gestorCargado("E");
    F_ORDEN ventana;
    ventana.objGesPresentacion = gestor.get();
    ventana.show();
    EXPECT_EQ(ventana.findChild<QPushButton *>("cmdSalir")->text(), "&Irten");
    ventana.findChild<QPushButton *>("cmdSalir")->click();
    EXPECT_FALSE(ventana.isVisible());
    // The caller reads this flag after the window closes to decide whether to reload its list.
    EXPECT_FALSE(ventana.booDatosModificados);
    EXPECT_EQ(nombres(gestor->colOrden), QStringList({"NIF", "EJERCICIO", "PER_COD", "SECUENCIA"}));
}

using SortOrderWindowDeathTest = SortOrderWindow;

// Two lists and four buttons: another index is the caller's mistake, not the last control.
TEST_F(SortOrderWindowDeathTest, AListOrButtonTheWindowDoesNotHaveStopsTheProgram)
{
    // The threadsafe style runs the test program again for the child process instead of going on
    // from a bare fork, which matters when Qt may have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    F_ORDEN ventana;
    // The abort has to come with this message on the error output; dying by the signal alone is
    // not enough.
    EXPECT_EXIT((void)ventana.lst(2), testing::KilledBySignal(SIGABRT), "a list of the window: 0 or 1");
    EXPECT_EXIT((void)ventana.cmd(4), testing::KilledBySignal(SIGABRT), "a move button of the window: 0 to 3");
}
