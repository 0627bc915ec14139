// The selection window over the built configuration and a write database with declarations:
// its filters, list, sort order, the hand-over of the selected rows to the presentation object,
// its refusals, and the manager's wait for it.
#include "ManagerFixture.h"

#include "F_ORDEN.h"
#include "F_SELECCION.h"
#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "PresentationsFixture.h"
#include "clsCampoConsulta.h"
#include "clsComboConsulta.h"
#include "F_TELVORA.h"
#include "StorageTesting.h"
#include "iPresentacion.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

namespace {

// The manager's selection window as the window it is.
F_SELECCION *seleccion(const clsGesPresentacion &gestor) { return qobject_cast<F_SELECCION *>(gestor.frmSeleccion.data()); }

// A presentation object that records what it is asked and answers as told.
class PresentacionGrabada : public iPresentacion {
public:
    // One entry per call received, so a test can check which members ran, in what order, with
    // which type letter and which rows.
    struct Llamada {
        QString miembro;
        QString tipo;
        QStringList claves;  // NIF/PER_COD of each row, in order
    };
    QList<Llamada> llamadas;
    // These three are the answers the object gives: `validar` for the check, `resultado` and
    // `refrescar` for the presentation itself. A test may change them between calls, since they
    // are read at the moment of the call.
    bool validar = true;
    QString motivo = QStringLiteral("La selección mezcla periodos");
    bool resultado = true;
    bool refrescar = false;
    // Runs inside booRealizarPresentacion, after the call is recorded and before it returns. It
    // lets a test look at the window, or change the database, while a presentation is under way.
    std::function<void()> durante;

    // Turns the rows handed over into short keys that keep their order: the second quarter of
    // A11111111 becomes "A11111111/2T". Each entry has to hold a row collection with the columns
    // NIF and PER_COD.
    static QStringList claves(const Collection &filas)
    {
        QStringList lista;
        for (const Collection::Entry &entrada : filas) {
            const Collection fila = *entrada.value.toCollection();
            lista << fila.item("NIF").toString() + u'/' + fila.item("PER_COD").toString();
        }
        return lista;
    }
    bool booValidarSeleccion(Collection &filas, const QString &tipo, Collection &mensajes, bool) override
    {
        llamadas << Llamada{"booValidarSeleccion", tipo, claves(filas)};
        // A refusal also needs its reason in `mensajes`; the window shows that text to the user,
        // as the refused case below expects.
        if (!validar)
            mensajes.add(Variant(motivo));
        return validar;
    }
    bool booRealizarPresentacion(Collection &filas, const QString &tipo, bool &refresco, clsGesPresentacion *gestor) override
    {
        llamadas << Llamada{"booRealizarPresentacion", tipo, claves(filas)};
        EXPECT_NE(gestor, nullptr);
        // Calling an empty std::function throws, so tests that set no hook must pass by here.
        if (durante)
            durante();
        refresco = refrescar;
        return resultado;
    }
};

// Counts the statements that read the list's rows. Statements with DISTINCT over the same table
// are left out, so they do not disturb the expected count of one.
void contarConsultasLista(int *contador, const QString &sql)
{
    if (sql.contains(QLatin1String("FROM LST06")) && !sql.contains(QLatin1String("DISTINCT")))
        ++*contador;
}

}  // namespace

// Works on four declarations of two declarants, small enough for the tests to name rows by
// position. The helpers open the window, read its list back and select rows in it.
class SelectionWindow : public ManagerTest {
protected:
    // In the initial order (NIF, year, period code, sequence) these become row 1: A11111111 2011
    // 1T, row 2: A11111111 2011 2T, row 3: B12345678 2011 1T, row 4: B12345678 2012 1T. Adding or
    // changing one shifts the row numbers and lists expected in the tests.
    void SetUp() override
    {
        ManagerTest::SetUp();
        declarante("A11111111", "ARRETXE SL");
        declarante("B12345678", "ZUBIALDE KOOP");
        declaracion("A11111111", 2011, "1T", 1);
        declaracion("A11111111", 2011, "2T", 1);
        declaracion("B12345678", 2011, "1T", 1);
        declaracion("B12345678", 2012, "1T", 1);
    }
    // Shows the window without waiting for it, so the test goes on and drives it directly. The
    // manager must outlive the window: tests declare it first, which destroys it last.
    std::unique_ptr<F_SELECCION> abrir(clsGesPresentacion &gestor)
    {
        auto ventana = std::make_unique<F_SELECCION>(&gestor);
        ventana->show();
        return ventana;
    }
    // Reads columns 0 and 2, the NIF and the year. The period is not part of the text, so the two
    // quarters of A11111111 both appear as "A11111111/2011".
    static QStringList filasLista(const F_SELECCION &ventana)
    {
        QStringList filas;
        for (int i = 0; i < ventana.lstPresentacion()->topLevelItemCount(); ++i) {
            auto *item = ventana.lstPresentacion()->topLevelItem(i);
            filas << item->text(0) + u'/' + item->text(2);
        }
        return filas;
    }
    // Takes row numbers counted from 1, while the tree counts from 0: {4, 2} selects items 3 and
    // 1. The numbers must exist in the list, because topLevelItem gives null for others. An
    // earlier selection is dropped first, so the result does not depend on what ran before.
    static void seleccionar(F_SELECCION &ventana, const QList<int> &filas)
    {
        ventana.lstPresentacion()->clearSelection();
        for (int fila : filas)
            ventana.lstPresentacion()->topLevelItem(fila - 1)->setSelected(true);
    }
};

TEST_F(SelectionWindow, LoadsTheFiltersTheListAndTheOrderWithOneQuery)
{
    for (const QString idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma.toStdString());
        auto gestor = gestorCargado(idioma);
        int consultas = 0;
        // Held in an optional so that the trace can be ended by reset() once the window is open,
        // and covers the opening alone.
        std::optional<platform::storagetesting::StatementTrace> traza;
        traza.emplace(*gestor->dtbW, [&](const QString &p_strTexto) { contarConsultasLista(&consultas, p_strTexto); });
        auto ventana = abrir(*gestor);
        // Filling the three filters and setting their first value must not reload the list once
        // per filter.
        EXPECT_EQ(consultas, 1);
        traza.reset();
        EXPECT_EQ(ventana->windowTitle(), "Presentación");
        // Divided by 15 and rounded, these give x positions of 12, 120 and 293 pixels.
        const int esperadas[] = {180, 1795, 4395};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(ventana->cboSeleccion(i));
            EXPECT_EQ(ventana->cboSeleccion(i)->x(), qRound(esperadas[i] / 15.0)) << i;
            EXPECT_EQ(ventana->cboSeleccion(i)->y(), ventana->cboSeleccion(0)->y());
            // The first label stands at 14, two pixels to the right of its combo at 12; the other
            // two share the x of their combos.
            EXPECT_EQ(ventana->lblCombo(i)->x(), i == 0 ? 14 : ventana->cboSeleccion(i)->x());
            EXPECT_LT(ventana->lblCombo(i)->y(), ventana->cboSeleccion(i)->y());
            EXPECT_EQ(ventana->cboSeleccion(i)->currentIndex(), 0);  // all values
        }
        EXPECT_EQ(ventana->lblCombo(2)->text(), idioma == "C" ? "Declarante" : "Aitorpen-egilea");
        EXPECT_EQ(ventana->cboSeleccion(1)->itemText(1), idioma == "C" ? "Primer trimestre" : "Lehen hiruhilekoa");
        EXPECT_EQ(filasLista(*ventana), QStringList({"A11111111/2011", "A11111111/2011", "B12345678/2011", "B12345678/2012"}));
        EXPECT_EQ(ventana->lstPresentacion()->columnCount(), 12);  // visible columns only
        EXPECT_EQ(ventana->lbl(0)->text(), idioma == "C" ? "NIF, Ejercicio, Cód. periodo, Secuencia"
                                                         : "IFZ, Ekitaldia, Aldi-kodea, Sekuentzia");
        EXPECT_FALSE(ventana->cmd(3)->isVisible());
        EXPECT_TRUE(ventana->cmd(2)->isVisible());
        EXPECT_TRUE(ventana->cmd(1)->isEnabled());
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'\n').toStdString();
        ventana->close();
    }
}

TEST_F(SelectionWindow, AChosenFilterValueReloadsTheListAndAllValuesRemovesIt)
{
    auto gestor = gestorCargado();
    auto ventana = abrir(*gestor);
    QComboBox *ejercicio = ventana->cboSeleccion(0);
    ejercicio->setCurrentIndex(ejercicio->findText("2012"));
    EXPECT_EQ(columna(*gestor, "EJERCICIO")->strValorSeleccion, "2012");
    // The year goes into the statement as a bare number, without quotes.
    EXPECT_TRUE(gestor->strSQL_SELECT().contains(" WHERE EJERCICIO=2012"));
    EXPECT_EQ(filasLista(*ventana), QStringList({"B12345678/2012"}));
    QComboBox *declarante = ventana->cboSeleccion(2);
    declarante->setCurrentIndex(declarante->findText("ARRETXE SL"));
    // The filters combine: the year 2012 is still chosen and ARRETXE SL has declarations of 2011
    // only, so nothing is left and the list's buttons and label go grey.
    EXPECT_EQ(filasLista(*ventana), QStringList());
    EXPECT_FALSE(ventana->cmd(1)->isEnabled());
    EXPECT_FALSE(ventana->lbl(1)->isEnabled());
    EXPECT_FALSE(ventana->cmd(2)->isEnabled());
    // Going back to the first entry removes this one filter. The declarant stays chosen, so the
    // list shows the two rows of ARRETXE SL and not all four.
    ejercicio->setCurrentIndex(0);
    EXPECT_EQ(columna(*gestor, "EJERCICIO")->strValorSeleccion, "");
    EXPECT_EQ(filasLista(*ventana), QStringList({"A11111111/2011", "A11111111/2011"}));
    EXPECT_TRUE(ventana->cmd(1)->isEnabled());
    // An empty list: the commands do nothing.
    declarante->setCurrentIndex(declarante->findText("ZUBIALDE KOOP"));
    ejercicio->setCurrentIndex(ejercicio->findText("2011"));
    QComboBox *periodo = ventana->cboSeleccion(1);
    // ZUBIALDE KOOP has just the first quarter in 2011, so these three values together match no
    // row.
    periodo->setCurrentIndex(periodo->findText("Segundo trimestre"));
    EXPECT_EQ(filasLista(*ventana), QStringList());
    PresentacionGrabada presentacion;
    gestor->objPresentacion = &presentacion;
    // The handler is called directly because click() on a disabled button does nothing and would
    // never reach it. With no rows it has to return before the check, without a message.
    ventana->cmd_Click(1);
    EXPECT_TRUE(presentacion.llamadas.isEmpty());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(SelectionWindow, TheSortWindowReordersTheListAndItsLabel)
{
    auto gestor = gestorCargado();
    auto ventana = abrir(*gestor);
    // The click does not return until the modal sort window closes, so the second function works
    // on that window while the first is still waiting.
    withModal([&] { ventana->cmd(0)->click(); }, [](QDialog *dialogo) {
        auto *orden = qobject_cast<F_ORDEN *>(dialogo);
        ASSERT_TRUE(orden);
        // Emptying the order puts its sortable columns back among the available ones in column
        // order: NIF, Nombre, Ejercicio and so on. That is why Ejercicio is found at row 2, and
        // NIF is still at row 0 after Ejercicio has left.
        orden->cmd(3)->click();  // <<
        orden->lst(0)->setCurrentRow(2);  // Ejercicio
        orden->cmd(0)->click();
        orden->lst(0)->setCurrentRow(0);  // NIF
        orden->cmd(0)->click();
    });
    EXPECT_EQ(nombres(gestor->colOrden), QStringList({"EJERCICIO", "NIF"}));
    EXPECT_EQ(ventana->lbl(0)->text(), "Ejercicio, NIF");
    // Year before NIF gives these four rows the same sequence as before, since the one row of 2012
    // belongs to the last NIF.
    EXPECT_EQ(filasLista(*ventana), QStringList({"A11111111/2011", "A11111111/2011", "B12345678/2011", "B12345678/2012"}));
    // Opening and closing without a move reloads nothing.
    withModal([&] { ventana->cmd(0)->click(); }, [](QDialog *) {});
    EXPECT_EQ(ventana->lbl(0)->text(), "Ejercicio, NIF");
}

TEST_F(SelectionWindow, SelectedRowsReachThePresentationObjectInListOrder)
{
    auto gestor = gestorCargado();
    PresentacionGrabada presentacion;
    gestor->objPresentacion = &presentacion;
    auto ventana = abrir(*gestor);
    // One press of a button: how the object answers, the members it should then have been asked
    // for, and the message boxes expected.
    struct Caso {
        const char *nombre;
        int boton;
        bool validar, resultado, refrescar;
        QStringList miembros;
        QStringList cajas;
    };
    const Caso casos[] = {
        {"printed forms", 1, true, true, false, {"booValidarSeleccion", "booRealizarPresentacion"}, {}},
        {"online file", 2, true, true, false, {"booValidarSeleccion", "booRealizarPresentacion"}, {}},
        {"a refused check", 1, false, true, false, {"booValidarSeleccion"}, {"La selección mezcla periodos"}},
        {"a failed presentation that refreshes", 2, true, false, true, {"booValidarSeleccion", "booRealizarPresentacion"}, {}},
    };
    // The portal is offered after an online presentation that succeeded: answered No.
    int ofertas = 0;
    QTimer portal;
    // The offer opens during the click on the presentation button, where the test itself cannot
    // act. This timer keeps firing in the offer's event loop and answers it there, so the click
    // can return.
    QObject::connect(&portal, &QTimer::timeout, [&] {
        // topLevelWidgets() also lists hidden windows, so visibility is checked to avoid counting
        // an offer that has already been closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *oferta = qobject_cast<F_TELVORA *>(w); oferta && oferta->isVisible()) {
                ++ofertas;
                oferta->findChild<QPushButton *>(QStringLiteral("cmd(1)"))->click();
            }
    });
    portal.start(10);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        m_box->clear();
        ofertas = 0;
        presentacion.llamadas.clear();
        presentacion.validar = caso.validar;
        presentacion.resultado = caso.resultado;
        presentacion.refrescar = caso.refrescar;
        // A declaration stored meanwhile shows only after a refresh.
        presentacion.durante = [&] { declaracion("A11111111", 2013, "3T", 1); };
        // Selected in reverse on purpose: the object must receive row 2 before row 4, in list
        // order and not in the order of selection.
        seleccionar(*ventana, {4, 2});
        ventana->cmd(caso.boton)->click();
        QStringList miembros;
        for (const auto &llamada : presentacion.llamadas) {
            miembros << llamada.miembro;
            // Button 1 presents with type "P" and button 2 with type "I"; the check and the
            // presentation get the same type.
            EXPECT_EQ(llamada.tipo, caso.boton == 1 ? "P" : "I");
            EXPECT_EQ(llamada.claves, QStringList({"A11111111/2T", "B12345678/1T"}));
        }
        EXPECT_EQ(miembros, caso.miembros);
        // One offer is due after button 2 when both the check and the presentation succeed. Button
        // 1, a refusal or a failure brings none.
        EXPECT_EQ(ofertas, caso.boton == 2 && caso.validar && caso.resultado ? 1 : 0);
        EXPECT_EQ(m_box->texts(), caso.cajas);
        for (const auto &caja : m_box->shown())
            EXPECT_EQ(caja.title, ventana->windowTitle());
        // The presentation failed here but still asked for a refresh: the four rows become five
        // and the year filter gains 2013.
        if (caso.refrescar) {
            EXPECT_EQ(ventana->lstPresentacion()->topLevelItemCount(), 5);
            EXPECT_GE(ventana->cboSeleccion(0)->findText("2013"), 0);
        }
        EXPECT_TRUE(ventana->cmd(1)->isEnabled());
        // Removes the row stored by `durante`, so that the next case starts from four declarations
        // again. The case that refreshes is the last one and keeps its row.
        if (!caso.refrescar)
            ejecutar("DELETE FROM DECLARACIONES WHERE EJERCICIO = 2013");
    }
}

TEST_F(SelectionWindow, ClosingIsRefusedWhileAPresentationRuns)
{
    auto gestor = gestorCargado();
    PresentacionGrabada presentacion;
    gestor->objPresentacion = &presentacion;
    auto ventana = abrir(*gestor);
    // Both flags start with the value that would fail the test, so a hook that never ran cannot
    // pass unnoticed.
    bool cerrada = true;
    bool desactivado = false;
    // Tries to close from within the presentation. close() returns false when the window ignores
    // the close event, and the exit button and the filters should be disabled at that moment.
    presentacion.durante = [&] {
        desactivado = !ventana->cmd(4)->isEnabled() && !ventana->cboSeleccion(0)->isEnabled();
        cerrada = ventana->close();
    };
    ventana->cmdSelAll_Click();
    // The whole presentation runs inside this click, so the flags above are settled when it
    // returns.
    ventana->cmd(1)->click();
    EXPECT_TRUE(desactivado);
    EXPECT_FALSE(cerrada);
    EXPECT_TRUE(ventana->booActivo);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->cmd(4)->isEnabled());
    // One call for the check and one for the presentation; the refused close has not cut the
    // sequence short.
    ASSERT_EQ(presentacion.llamadas.size(), 2);
    EXPECT_EQ(presentacion.llamadas.first().claves.size(), 4);  // select all
    EXPECT_TRUE(ventana->close());
    EXPECT_FALSE(ventana->booActivo);
}

TEST_F(SelectionWindow, WithoutAPresentationObjectNothingIsPresented)
{
    auto gestor = gestorCargado();
    auto ventana = abrir(*gestor);
    // A row is selected so that the missing object is what stops the command, and not an empty
    // selection.
    seleccionar(*ventana, {1});
    ventana->cmd(2)->click();
    EXPECT_EQ(m_box->texts(), QStringList({"No se ha establecido el objeto presentacion"}));
    EXPECT_EQ(m_box->shown().first().title, "Presentación");
    EXPECT_TRUE(ventana->cmd(2)->isEnabled());
}

TEST_F(SelectionWindow, ResizingKeepsTheBottomButtonsOnTheirEdges)
{
    auto gestor = gestorCargado();
    auto ventana = abrir(*gestor);
    const QPoint salir = ventana->cmd(4)->pos();
    const QPoint ordenar = ventana->cmd(0)->pos();
    const QPoint imprimirLista = ventana->findChild<QPushButton *>("cmdImprimirLista")->pos();
    const QSize lista = ventana->lstPresentacion()->size();
    ventana->resize(ventana->width() + 90, ventana->height() + 60);
    // With 90 more in width and 60 more in height, the exit button follows the bottom right
    // corner, the sort button the bottom edge alone, and the list's print button the right edge
    // alone. The list takes up the growth in both directions.
    EXPECT_EQ(ventana->cmd(4)->pos(), salir + QPoint(90, 60));
    EXPECT_EQ(ventana->cmd(0)->pos(), ordenar + QPoint(0, 60));
    EXPECT_EQ(ventana->findChild<QPushButton *>("cmdImprimirLista")->pos(), imprimirLista + QPoint(90, 0));
    EXPECT_EQ(ventana->lstPresentacion()->size(), lista + QSize(90, 60));
}

TEST_F(SelectionWindow, TheManagerWaitsUntilTheWindowCloses)
{
    auto gestor = gestorCargado();
    bool abierta = false;
    // Queued before the blocking call below, this fires once that call runs its event loop, and
    // clicks the exit button that lets the call return.
    QTimer::singleShot(0, [&] {
        abierta = gestor->frmSeleccion && seleccion(*gestor)->isVisible();
        if (gestor->frmSeleccion)
            seleccion(*gestor)->cmd(4)->click();
    });
    // Without this limit a window that stayed open would hang the whole test run. After 20 seconds
    // it reports the failure and closes the window itself.
    QTimer vigilante;
    vigilante.setSingleShot(true);
    QObject::connect(&vigilante, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the window was not closed";
        if (gestor->frmSeleccion)
            seleccion(*gestor)->close();
    });
    vigilante.start(20000);
    EXPECT_TRUE(gestor->booMostrarPantallaSeleccion());
    EXPECT_TRUE(abierta);
    // Closing hides the window but does not destroy it: the manager still holds it and can show it
    // again.
    ASSERT_TRUE(gestor->frmSeleccion);
    EXPECT_FALSE(seleccion(*gestor)->booActivo);
    EXPECT_FALSE(seleccion(*gestor)->isVisible());
    // Unlike the call above, this one returns with the window still open, so the test has to close
    // it.
    gestor->booActivarFormularioSeleccion();
    EXPECT_TRUE(seleccion(*gestor)->isVisible());
    seleccion(*gestor)->close();
}

TEST_F(SelectionWindow, LayoutHoldsInBothLanguages)
{
    // Controls are named by name and index, with -1 for a control that has no index.
    const QList<QPair<QString, int>> controles = {
        {"fra", -1}, {"lblCombo", 0}, {"cboSeleccion", 0}, {"lblCombo", 2}, {"cboSeleccion", 2}, {"cmdSelAll", -1},
        {"cmdImprimirLista", -1}, {"lstPresentacion", -1}, {"lbl", 4}, {"cmd", 0}, {"lbl", 0}, {"cmd", 1}, {"lbl", 1},
        {"cmd", 2}, {"lbl", 2}, {"cmd", 4}};
    // And neither leaves a caption in Castilian.
    QMap<QString, QString> seleccion, ordenCastellano;
    // In the Castilian pass it stores the visible captions; in the second pass it compares the new
    // captions with them and expects none left untranslated. The loop must therefore run "C"
    // before "E".
    auto sinCastellano = [](QMap<QString, QString> &p_Castellano, QWidget *p_ventana, const QString &p_strIdioma) {
        if (p_strIdioma == u"C")
            p_Castellano = testsupport::textosVisibles(p_ventana);
        else
            // The selection window's title is its caller's (the menu's text).
            EXPECT_EQ(testsupport::textosSinTraducir(p_Castellano, testsupport::textosVisibles(p_ventana), {p_ventana->windowTitle()}),
                      QStringList())
                << p_ventana->objectName().toStdString();
    };
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        auto gestor = gestorCargado(idioma);
        auto ventana = abrir(*gestor);
        EXPECT_EQ(testsupport::defectosDisposicion(ventana.get(), controles).join(u'\n'), QString());
        sinCastellano(seleccion, ventana.get(), idioma);
        // Saves a picture of the window when the variable names a folder; the checks do not depend
        // on it.
        if (qEnvironmentVariableIsSet("QORVA_GRAB_DIR"))
            ventana->grab().save(qEnvironmentVariable("QORVA_GRAB_DIR") + "/F_SELECCION_" + idioma + ".png");
        F_ORDEN orden;
        // The sort window takes its columns from the manager, so it is set before show().
        orden.objGesPresentacion = gestor.get();
        orden.show();
        EXPECT_EQ(testsupport::defectosDisposicion(&orden, {{"Fra", -1}, {"lbl", 0}, {"lst", 0}, {"lbl", 1}, {"lst", 1},
                                                           {"cmd", 0}, {"cmd", 3}, {"cmdSalir", -1}})
                      .join(u'\n'),
                  QString());
        sinCastellano(ordenCastellano, &orden, idioma);
        if (qEnvironmentVariableIsSet("QORVA_GRAB_DIR"))
            orden.grab().save(qEnvironmentVariable("QORVA_GRAB_DIR") + "/F_ORDEN_" + idioma + ".png");
        ventana->close();
    }
}
