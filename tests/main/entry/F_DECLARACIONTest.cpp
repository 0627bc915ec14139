// The declaration window over a stored declaration, as the declaration list opens it: its
// labels, the two lists (test lists standing in for the list screens), the period dialog and
// the commands while it waits.

#include "F_DECLARACION.h"
#include "F_OPERACION.h"
#include "F_PERIODO.h"
#include "ListasDeclaracion.h"
#include "ctlTextBox.h"
#include "entry/EntryFixture.h"
#include "entry/ValoresAnchos.h"

#include "TestSupport.h"

#include "ModeloComun.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsOperacion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <deque>

namespace {

// Tax id of the declarant that SetUp stores. The operations and rectifications the tests insert
// carry it too, so they belong to that declarant's declaration.
const QString kNif = QStringLiteral("01234567L");
const QString kNifCom = QStringLiteral("12345678901");

// What the next test list does once shown: its action runs with the list's data set, then the
// list ends, through its switch command when `cambiar`.
struct PasoLista {
    // May be empty: the list then ends without touching anything. The argument is the list's own
    // data set, the one Datos() gives out.
    std::function<void(Collection &)> accion;
    // Becomes the answer of booRectificaciones() or booOperaciones() once the list has ended; true
    // asks for the other list to be opened next.
    bool cambiar = false;
};

// The lists opened, "O" or "R" with the language they were given, and the steps still to run.
QStringList g_abiertas;
// Consumed from the front by both kinds of list, so the order of the steps is the order in which
// the lists open. It is global because the window gets its lists from the factories and a test
// never holds one. With no step left, a list ends at once without switching.
std::deque<PasoLista> g_guion;

// Holds what the two list interfaces have in common. The question whether the user switched has a
// different name in each interface, so only that is left to the derived classes, which answer it
// from m_booCambiar.
template <class Base>
class ListaDePrueba : public Base {
public:
    explicit ListaDePrueba(const char *p_strTipo) : m_strTipo(QLatin1String(p_strTipo)) {}
    QWidget *ventana() override { return &m_ventana; }
    Collection &Datos() override { return m_Datos; }
    void setStrIdioma(const QString &p_strIdioma) override { m_strIdioma = p_strIdioma; }
    void setAlTerminar(std::function<void()> p_alTerminar) override { m_alTerminar = std::move(p_alTerminar); }
    bool booFinPantalla() const override { return m_booFin; }
    void Mostrar() override
    {
        m_ventana.show();
        // Type and language joined: an operations list in "C" is recorded as "OC". The language
        // must have been set before the list is shown.
        g_abiertas << m_strTipo + m_strIdioma;
        // The step waits for the next turn of the event loop, so Mostrar() returns first, as with
        // a real window that stays open. Giving m_ventana as the context cancels the timer if the
        // list is destroyed before it fires; otherwise the lambda would run on a dead object.
        QTimer::singleShot(0, &m_ventana, [this] {
            PasoLista paso;
            if (!g_guion.empty()) {
                paso = g_guion.front();
                // Popped before the action runs: the actions process events themselves, and a list
                // opened meanwhile must take the following step, not this one again.
                g_guion.pop_front();
            }
            if (paso.accion)
                paso.accion(m_Datos);
            // The switch flag and m_booFin are settled before the callback, so whoever is told
            // that the list has ended already finds the final answers. The callback comes last,
            // and nothing of the list is touched after it.
            m_booCambiar = paso.cambiar;
            m_ventana.hide();
            m_booFin = true;
            if (m_alTerminar)
                m_alTerminar();
        });
    }

protected:
    bool m_booCambiar = false;

private:
    QString m_strTipo;
    QString m_strIdioma;
    QWidget m_ventana;
    Collection m_Datos;
    std::function<void()> m_alTerminar;
    bool m_booFin = false;
};

class ListaOperacionesDePrueba : public ListaDePrueba<VentanaListaOperaciones> {
public:
    ListaOperacionesDePrueba() : ListaDePrueba("O") {}
    bool booRectificaciones() const override { return m_booCambiar; }
};

class ListaRectificacionesDePrueba : public ListaDePrueba<VentanaListaRectificaciones> {
public:
    ListaRectificacionesDePrueba() : ListaDePrueba("R") {}
    bool booOperaciones() const override { return m_booCambiar; }
};

// Each test starts with one declarant and one declaration, January 2011 with sequence 1, and no
// operations or rectifications. The window's list commands reach the test lists through the
// program's factories.
class F_DECLARACIONTest : public VentanaTest<F_DECLARACION> {
protected:
    void SetUp() override
    {
        // Must come first: the factories below are set on the started program and the rows go into
        // its database.
        EntryTest::SetUp();
        // A new list for each opening, so one opened a second time starts again with
        // booFinPantalla() false.
        m_programa.comandos().listaOperaciones = [] { return std::make_unique<ListaOperacionesDePrueba>(); };
        m_programa.comandos().listaRectificaciones = [] { return std::make_unique<ListaRectificacionesDePrueba>(); };
        // Both globals outlive a test, so what an earlier one left would otherwise count here.
        g_abiertas.clear();
        g_guion.clear();
        declarante(kNif, QStringLiteral("ZUBIRI ARANA MIREN"));
        declaracion(kNif, 2011, QStringLiteral("01"), 1);
    }
    void TearDown() override
    {
        // Steps that did not run hold lambdas that capture the test and its local variables; they
        // are dropped before the window is deleted.
        g_guion.clear();
        VentanaTest::TearDown();
    }
    // The window over the stored declaration of January 2011, loaded with its totals.
    F_DECLARACION *abrir(const QString &p_strIdioma = QStringLiteral("C"))
    {
        // Releases the window of an earlier call, so a test can open one per language.
        nueva(p_strIdioma);
        Collection datos;
        // The declarant is read first because the declaration is then loaded from the DECLARANTE
        // entry it leaves in the set.
        EXPECT_TRUE(clsDeclarante().booObtenerDeclarante(datos, kNif));
        Collection declaracion;
        EXPECT_TRUE(clsDeclaracion().booBAS_MEM(declaracion, modelo::instancia(datos, QStringLiteral("DECLARANTE")),
                                                2011, QStringLiteral("01"), 1, p_strIdioma));
        datos.add(Variant(declaracion), QStringLiteral("DECLARACION"));
        // The data set must be complete before the window is shown, since showing it runs the load
        // that fills the labels.
        form->Datos = datos;
        mostrar(form);
        return form;
    }
    QString dato(int p_intIndice) { return form->lblDat(p_intIndice)->text(); }
    // Whether the "none" label of the operations (rectifications) stands in for the count line.
    bool sinOperaciones()
    {
        // Exactly one of the two labels may be visible, so the helper checks the pair before it
        // answers. It needs a shown window: in a hidden one both report false and the check fails.
        EXPECT_NE(form->lbl(4)->isVisible(), form->lblDat(5)->isVisible());
        return form->lbl(4)->isVisible();
    }
    bool sinRectificaciones()
    {
        EXPECT_NE(form->lbl(5)->isVisible(), form->lblDat(7)->isVisible());
        return form->lbl(5)->isVisible();
    }
    Collection declaracionEnDatos() { return modelo::instancia(form->Datos, QStringLiteral("DECLARACION")); }


private:
};

}  // namespace

TEST_F(F_DECLARACIONTest, theLabelsShowTheDeclarationAndTheNoneLabelsStandInForEmptyCounts)
{
    // Two operations of 100 and 250.5 give the count 2 and the total 350.5 expected below. The
    // total is compared by its beginning, "350,5", which leaves the number of decimals open.
    operacion(kNif, 2011, QStringLiteral("01"), 1, QStringLiteral("FR"), kNifCom, QStringLiteral("E"),
              QStringLiteral("ARGIA SL"), QStringLiteral("100"));
    operacion(kNif, 2011, QStringLiteral("01"), 1, QStringLiteral("FR"), kNifCom, QStringLiteral("S"),
              QStringLiteral("ARGIA SL"), QStringLiteral("250.5"));
    struct Caso {
        const char *idioma;
        bool sustitutiva;  // and with the monthly-change mark
        const char *periodo;
        const char *tipo;
        const char *ninguna;
    };
    const Caso casos[] = {
        {"C", false, "Enero", "Normal", "SIN RECTIFICACIONES"},
        {"E", true, "Urtarrila", "Ordezkapenekoa", "ZUZENKETARIK EZ"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        const QString idioma = QLatin1String(caso.idioma);
        // Without a WHERE this changes the single stored declaration. Both columns are written in
        // each round, so neither round depends on the other; the window opened next reads the new
        // values.
        sql(QStringLiteral("UPDATE DECLARACIONES SET SUSTITUTIVA = ?, CAMBIO_PERIODO = ?"),
            {caso.sustitutiva ? QStringLiteral("S") : QString(), caso.sustitutiva ? QStringLiteral("X") : QString()});
        abrir(idioma);
        EXPECT_EQ(dato(0), kNif);
        EXPECT_EQ(dato(1), QStringLiteral("ZUBIRI ARANA MIREN"));
        EXPECT_EQ(dato(2), QStringLiteral("2011"));
        EXPECT_EQ(dato(3), QString::fromUtf8(caso.periodo));
        EXPECT_EQ(dato(4), QString::fromUtf8(caso.tipo));
        // The notice in label 9 follows the monthly-change mark: message 40 in the window's
        // language when it is set, empty when it is not.
        EXPECT_EQ(dato(9), caso.sustitutiva ? mensaje(QStringLiteral("PAN"), 40, idioma) : QString());
        EXPECT_FALSE(sinOperaciones());
        EXPECT_EQ(dato(5), QStringLiteral("2"));
        EXPECT_TRUE(dato(6).startsWith(QStringLiteral("350,5"))) << dato(6).toStdString();
        EXPECT_TRUE(sinRectificaciones());
        EXPECT_EQ(form->lbl(5)->text(), QString::fromUtf8(caso.ninguna));
        for (int presentar : {3, 4}) {
            EXPECT_TRUE(form->cmd(presentar)->isVisible());
            EXPECT_TRUE(form->cmd(presentar)->isEnabled());
        }
        EXPECT_TRUE(cajas().isEmpty());
    }
}

// Follows a new operation all the way: the list command opens the test list, whose step saves an
// operation through the real operation window, and the declaration window then has to refresh its
// count and total by itself.
TEST_F(F_DECLARACIONTest, theFirstOperationAddedThroughTheListReplacesTheNoneLabel)
{
    abrir();
    EXPECT_TRUE(sinOperaciones());
    // The list hands its declaration and declarant to the operation window, as the real one does.
    g_guion.push_back({[this](Collection &p_Datos) {
                           F_OPERACION operacion;
                           Collection datos;
                           datos.add(p_Datos.item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
                           datos.add(p_Datos.item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
                           Collection nueva;
                           clsOperacion().booNUEVA(nueva);
                           datos.add(Variant(nueva), QStringLiteral("OPERACION"));
                           operacion.Datos = datos;
                           // Like the data set, the new-record mark has to be there before
                           // mostrar() runs the window's load.
                           operacion.booAlta = true;
                           mostrar(&operacion);
                           // Typed in small letters and with a decimal comma; the row read at the
                           // end shows what is stored: "fr" as FR, "e" as E and "1234,5" as
                           // 1234.5.
                           const std::pair<int, const char *> cajasOperacion[] = {
                               {0, "fr"}, {1, "12345678901"}, {2, "argia sl"}, {4, "e"}, {3, "1234,5"}};
                           for (const auto &[indice, texto] : cajasOperacion) {
                               escribir(operacion.txt(indice), QLatin1String(texto));
                               tab();
                           }
                           operacion.cmd(0)->click();
                           // The window unloads only if it accepted the operation; on failure the
                           // boxes it showed are printed, which name the cause.
                           EXPECT_TRUE(operacion.booDescargado()) << cajas().join(u'\n').toStdString();
                       },
                       false});
    // The step runs from a timer, so the checks below hold only if the command keeps events
    // running and returns after the list has ended.
    form->cmd(1)->click();
    EXPECT_EQ(g_abiertas, QStringList{QStringLiteral("OC")});
    EXPECT_FALSE(form->booEsperando());
    EXPECT_FALSE(sinOperaciones());
    EXPECT_EQ(dato(5), QStringLiteral("1"));
    EXPECT_TRUE(dato(6).startsWith(QStringLiteral("1.234,5"))) << dato(6).toStdString();
    EXPECT_TRUE(sinRectificaciones());
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO_DECL, COD_PAIS, CLAVE, BASE_IMP FROM OPERACIONES")),
              QStringList{QStringLiteral("01|FR|E|1234.5")});
}

TEST_F(F_DECLARACIONTest, theUserMovesBetweenTheListsAsOftenAsHeLikesWhileTheWindowIgnoresItsCommands)
{
    // With an empty action a modal window is closed and its name recorded. If the period command
    // got through, the dialog would therefore show up in m_modales instead of blocking the test.
    alAbrirModal();
    abrir(QStringLiteral("E"));
    bool seguiaAbierta = false;
    // While the first list is open every command of the window, leave, Escape and closing
    // included, is ignored.
    g_guion.push_back({[this, &seguiaAbierta](Collection &) {
                           // Runs inside the first list's step, while the click on command 1
                           // further down has not returned yet. A list command that got through
                           // would open an extra list and use up steps of the script.
                           for (int comando : {0, 1, 2, 5})
                               form->cmd(comando)->click();
                           QTest::keyClick(form->cmd(5), Qt::Key_Escape);
                           form->close();
                           // A close that was only queued must have its chance to happen before
                           // the state is read.
                           eventos();
                           // Kept in a variable and checked after the click. The pointer is tested
                           // first because it turns null if the window was deleted.
                           seguiaAbierta = form && !form->booDescargado() && form->isVisible();
                       },
                       true});
    // Three steps that switch and a last one that does not give four lists in turn: operations,
    // rectifications, operations, rectifications.
    g_guion.push_back({{}, true});
    g_guion.push_back({{}, true});
    g_guion.push_back({[this](Collection &) {
                           // A rectification stored meanwhile shows once the lists are left.
                           sql(QStringLiteral(
                               "INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                               "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, BASE_DECL, BASE_RECT, T_RECTIFICACION) VALUES "
                               "(?, 2011, '01', 1, 'FR', ?, 'E', 2010, '04', 100, 80, 1)"),
                               {kNif, kNifCom});
                       },
                       false});
    form->cmd(1)->click();
    // Stops here if the window was destroyed while the lists were open, since everything below
    // uses it.
    ASSERT_TRUE(form);
    EXPECT_TRUE(seguiaAbierta);
    EXPECT_EQ(g_abiertas, (QStringList{QStringLiteral("OE"), QStringLiteral("RE"), QStringLiteral("OE"),
                                       QStringLiteral("RE")}));
    EXPECT_TRUE(g_guion.empty());
    EXPECT_TRUE(m_modales.isEmpty()) << m_modales.join(u',').toStdString();  // no period dialog
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_FALSE(form->booEsperando());
    EXPECT_FALSE(form->booDescargado());
    EXPECT_FALSE(sinRectificaciones());
    EXPECT_EQ(dato(7), QStringLiteral("1"));

    // Once nothing waits, Escape is still not a command, and leaving unloads.
    QTest::keyClick(form->cmd(5), Qt::Key_Escape);
    eventos();
    EXPECT_FALSE(form->booDescargado());
    EXPECT_EQ(g_abiertas.size(), 4);
    // The same command that was ignored during the wait; now it has to work.
    form->cmd(5)->click();
    EXPECT_TRUE(form->booDescargado());
}

TEST_F(F_DECLARACIONTest, withoutTheListScreensTheCommandsSayTheListIsMissingAndTheWindowGoesOn)
{
    // Factories that return null stand for a program without list screens. They replace the ones
    // set in SetUp, for this test only.
    m_programa.comandos().listaOperaciones = [] { return std::unique_ptr<VentanaListaOperaciones>(); };
    m_programa.comandos().listaRectificaciones = [] { return std::unique_ptr<VentanaListaRectificaciones>(); };
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        abrir(idioma);
        form->cmd(1)->click();
        form->cmd(2)->click();
        // Read once into a variable because cajas() forgets what it returns; the size is then
        // asserted before the entries are indexed.
        const QStringList mostradas = cajas();
        ASSERT_EQ(mostradas.size(), 2);
        EXPECT_TRUE(mostradas[0].startsWith(QStringLiteral("Lista Operaciones|"))) << mostradas[0].toStdString();
        EXPECT_TRUE(mostradas[1].startsWith(QStringLiteral("Lista Rectificaciones|"))) << mostradas[1].toStdString();
        // Longer than the bare title and bar, so the box carries a text as well.
        EXPECT_GT(mostradas[0].size(), QStringLiteral("Lista Operaciones|").size());
        EXPECT_FALSE(form->booEsperando());
        EXPECT_FALSE(form->booDescargado());
        EXPECT_TRUE(sinOperaciones());
        form->cmd(5)->click();
        EXPECT_TRUE(form->booDescargado());
    }
}

TEST_F(F_DECLARACIONTest, aPeriodChangeShowsAtOnceAndACancelledOneChangesNothing)
{
    abrir();
    // The database content before the dialog; comparing it afterwards shows that cancelling wrote
    // nothing.
    const QStringList antes = volcado();
    // Cancelled: the dialog closes untouched.
    alAbrirModal();
    form->cmd(0)->click();
    EXPECT_EQ(m_modales, QStringList{QStringLiteral("F_PERIODO")});
    EXPECT_EQ(dato(3), QStringLiteral("Enero"));
    EXPECT_EQ(dato(4), QStringLiteral("Normal"));
    EXPECT_EQ(volcado(), antes);
    EXPECT_TRUE(form->cmd(0)->isEnabled());

    // Takes the place of the action that just closed the dialog: this one fills it in and accepts
    // it.
    alAbrirModal([](QWidget *p_modal) {
        auto *periodo = qobject_cast<F_PERIODO *>(p_modal);
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_NE(periodo, nullptr);
        periodo->CboPeriodo()->setCurrentIndex(1);  // February
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so the
        // signal is sent by hand to run the dialog's own handling.
        emit periodo->CboPeriodo()->activated(1);
        periodo->opt(2)->click();
        periodo->chk(0)->click();
        periodo->cmd(0)->click();
    });
    form->cmd(0)->click();
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(dato(2), QStringLiteral("2011"));
    EXPECT_EQ(dato(3), QStringLiteral("Febrero"));
    EXPECT_EQ(dato(4), QStringLiteral("Sustitutiva"));
    EXPECT_EQ(dato(9), mensaje(QStringLiteral("PAN"), 40, QStringLiteral("C")));
    const Collection declaracion = declaracionEnDatos();
    EXPECT_EQ(modelo::texto(declaracion, QStringLiteral("COD_PERIODO")), QStringLiteral("02"));
    EXPECT_EQ(modelo::entero(declaracion, QStringLiteral("SECUENCIA")), 1);
    // A single row, now under 02: the stored declaration moved to the new period instead of a
    // second one being added. S and X come from the option and the check box clicked in the
    // dialog.
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO, SECUENCIA, SUSTITUTIVA, CAMBIO_PERIODO FROM DECLARACIONES")),
              QStringList{QStringLiteral("02|1|S|X")});
    // The controls are as they were before the dialog.
    EXPECT_TRUE(form->cmd(1)->isEnabled());
    EXPECT_TRUE(form->cmd(3)->isEnabled());
    EXPECT_FALSE(form->booEsperando());

    // The next list gets the declaration under its new key.
    form->cmd(1)->click();
    EXPECT_EQ(g_abiertas, QStringList{QStringLiteral("OC")});
    EXPECT_EQ(dato(3), QStringLiteral("Febrero"));
}

TEST_F(F_DECLARACIONTest, theWindowShowsItsWidestValuesUncutInBothLanguages)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        abrir(idioma);
        // Checked twice, first with the stored values and then with the widest ones. Comparing
        // with an empty list rather than asking isEmpty() prints the defects when it fails.
        EXPECT_EQ(defectosDisposicion(form, QStringLiteral("F_DECLARACION")), QStringList());
        valoresanchos::llenarDeclaracion(form, idioma);
        EXPECT_EQ(defectosDisposicion(form, QStringLiteral("F_DECLARACION")), QStringList());
    }
}
