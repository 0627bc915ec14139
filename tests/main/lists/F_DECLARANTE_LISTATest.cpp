// The declarant list: its name range, new, change, delete, the tax-id change, the locks that
// keep two users off one declarant, and the way to the declarations and back.
#include "ListasFixture.h"

#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE.h"
#include "F_DECLARANTE_LISTA.h"
#include "F_NIF.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "clsGestorRed.h"
#include "ctlTextBox.h"
#include "ctrlLista.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

namespace {

// A tax id with its right control letter.
QString nif(int p_lngNumero)
{
    // The number is padded to eight digits and its remainder by 23 picks the letter. nif(4) gives
    // 4 % 23 = 4, the fifth letter, so "00000004G"; the hand-written "01234567L" used below
    // follows the same rule, as 1234567 % 23 is 19.
    return QStringLiteral("%1").arg(p_lngNumero, 8, 10, QLatin1Char('0')) +
           QChar(QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE").at(p_lngNumero % 23));
}

// Tests start from the same eight declarants, numbered by their place in SetUp, so nif(4) is
// MENDIKO ESNEA and nif(8) is ZUBIA SL. Changing that order, or adding a name, shifts the row
// counts, slices and ids that the tests below expect.
class F_DECLARANTE_LISTATest : public ListasTest {
public:
    void SetUp() override
    {
        ListasTest::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so without this check
        // the declarants would be inserted into a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Mixed case, an accent and an Ñ are deliberate test data: the list sorts Ábside before
        // ARRANTZALE and bizkaiko before MENDIKO, which a plain comparison of character codes
        // would not do.
        const QStringList nombres = {QStringLiteral("ARRANTZALE BERRIAK SL"), QStringLiteral("Ábside arkitektoak"),
                                     QStringLiteral("bizkaiko ogiak sa"),     QStringLiteral("MENDIKO ESNEA"),
                                     QStringLiteral("NAGUSIA SL"),            QStringLiteral("ÑANDU TXIKI"),
                                     QStringLiteral("OLATZ ETXEA"),           QStringLiteral("ZUBIA SL")};
        for (int i = 0; i < nombres.size(); ++i)
            declarante(nif(i + 1), nombres[i]);
    }
    void TearDown() override
    {
        // The window goes first, while everything the base fixture set up is still there for its
        // destructor.
        m_ventana.reset();
        ListasTest::TearDown();
    }

    // The list on its own, selecting that declarant.
    F_DECLARANTE_LISTA &abrir(const QString &p_strNif = {}, const QString &p_strIdioma = QStringLiteral("C"))
    {
        // A second call replaces the window, and the reference handed out by the previous call
        // dies with it. Language and tax id are set before the window is shown.
        m_ventana = std::make_unique<F_DECLARANTE_LISTA>();
        m_ventana->strIdioma = p_strIdioma;
        m_ventana->strNif = p_strNif;
        mostrar(m_ventana.get());
        return *m_ventana;
    }

    // The declarations list of nif(4)'s first declaration of 2011 in that period, as the
    // declarant list opens it, shown.
    void mostrarDeclaraciones(F_DECLARACION_LISTA &p_lista, const QString &p_strPeriodo,
                              const QString &p_strIdioma = QStringLiteral("C"))
    {
        // The two parts go in under the keys "DECLARANTE" and "DECLARACION". That declaration must
        // already have been inserted by the test, and the window stays the caller's to keep alive.
        Collection datos = datosDeclaracion(nif(4), 2011, p_strPeriodo, 1);
        p_lista.Datos.add(datos.item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
        p_lista.Datos.add(datos.item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
        p_lista.strIdioma = p_strIdioma;
        p_lista.strNif = nif(4);
        mostrar(&p_lista);
    }

    // Chooses the entry with that text in a range combo box, as the user would.
    static void elegir(F_DECLARANTE_LISTA &p_lista, int p_intCombo, const QString &p_strTexto)
    {
        QComboBox *combo = p_lista.Cbo(p_intCombo);
        const int posicion = combo->findText(p_strTexto, Qt::MatchExactly);
        // A missing entry ends this helper only; the calling test goes on with the range
        // unchanged, so its later checks may fail as well.
        ASSERT_GE(posicion, 0) << p_strTexto.toStdString();
        combo->setCurrentIndex(posicion);
        emit combo->activated(posicion);
    }
    static QString seleccionado(F_DECLARANTE_LISTA &p_lista)
    {
        const auto &elemento = p_lista.grd()->colElementoSeleccionado();
        // Both no element and an empty element come back as an empty string, so tests can compare
        // the result without checking for null first.
        return elemento && !elemento->isEmpty() ? elemento->item(QStringLiteral("C010_NIF")).toString() : QString();
    }
    static void seleccionar(F_DECLARANTE_LISTA &p_lista, const QString &p_strNif)
    {
        // The row is looked up by its key, not by its position: the grid prepares an empty
        // selection, C010_NIF is filled in, and the grid moves to the matching row. No mouse event
        // is involved, unlike pinchar further down.
        Collection seleccion;
        p_lista.grd()->InicializarColeccionSeleccion(seleccion);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("C010_NIF"), p_strNif);
        p_lista.grd()->Posicionar(seleccion);
    }
    static QStringList nombres(F_DECLARANTE_LISTA &p_lista)
    {
        QStringList resultado;
        // filasLista joins the cells of a row with '|'; field 1, counted from zero, is the name.
        // The order is that of the list, so comparing the result checks the sorting too.
        for (const QString &fila : filasLista(*p_lista.grd()))
            resultado << fila.section(u'|', 1, 1);
        return resultado;
    }
    QString aviso(F_DECLARANTE_LISTA &p_lista, int p_lngMensaje)
    {
        // Builds the "title|text" form in which cajas() reports a message box, with the text taken
        // in the language of the list being tested.
        return p_lista.lblTitulo()->text() + u'|' + mensaje(QStringLiteral("PAN"), p_lngMensaje, p_lista.strIdioma);
    }

    // Holds the list opened by abrir. Lists opened through the main window are not kept here.
    std::unique_ptr<F_DECLARANTE_LISTA> m_ventana;
};

TEST_F(F_DECLARANTE_LISTATest, nameRangesNarrowTheListWithTheNextLetterAsUpperBound)
{
    F_DECLARANTE_LISTA &lista = abrir(nif(4));
    EXPECT_EQ(lista.grd()->strSQLWhere(), QString());
    EXPECT_EQ(lista.Cbo(0)->itemText(0), QStringLiteral("(Todos)"));
    EXPECT_EQ(lista.Cbo(0)->count(), 28);  // "(Todos)" and the letters, Ñ among them
    // The slices below are cut by position, so a wrong number of rows has to stop the test here.
    ASSERT_EQ(nombres(lista).size(), 8);
    EXPECT_EQ(seleccionado(lista), nif(4));

    const QStringList todos = nombres(lista);
    // The expected ranges are slices of the full list in its own order: Ábside 0, ARRANTZALE 1,
    // bizkaiko 2, MENDIKO 3, NAGUSIA 4, ÑANDU 5, OLATZ 6, ZUBIA 7. Up to N means four rows from
    // position 2, because the bound 'O' lets the Ñ names in as well.
    const QStringList desdeB = todos.mid(2);
    const QStringList desdeBhastaM = todos.mid(2, 2);
    const QStringList desdeBhastaN = todos.mid(2, 4);
    const QStringList hastaA = todos.mid(0, 2);
    const QStringList desdeEnie = todos.mid(5);
    EXPECT_EQ(desdeB.first(), QStringLiteral("bizkaiko ogiak sa"));
    EXPECT_EQ(hastaA, (QStringList{QStringLiteral("Ábside arkitektoak"), QStringLiteral("ARRANTZALE BERRIAK SL")}));
    EXPECT_EQ(desdeEnie.first(), QStringLiteral("ÑANDU TXIKI"));
    // One choice in a combo box and what must hold after it. Combo 0 sets the lower bound and
    // combo 1 the upper one.
    struct Caso {
        int combo;
        QString letra;
        QString filtro;
        QStringList nombres;
    };
    // The cases form one sequence, each starting from the range the one before left, so they
    // cannot be reordered. Upper bound M becomes NOMBRE_HASTA<='N', which keeps MENDIKO but not
    // NAGUSIA, since "NAGUSIA SL" sorts after the bare "N". Conditions stand in the order they
    // were added, which is why the Ñ case has NOMBRE_HASTA first; its two bounds exclude each
    // other and the list is empty.
    const QList<Caso> casos = {
        {0, QStringLiteral("B"), QStringLiteral("NOMBRE_DESDE>='B'"), desdeB},
        {1, QStringLiteral("M"), QStringLiteral("NOMBRE_DESDE>='B' AND NOMBRE_HASTA<='N'"), desdeBhastaM},
        {1, QStringLiteral("N"), QStringLiteral("NOMBRE_DESDE>='B' AND NOMBRE_HASTA<='O'"), desdeBhastaN},
        // "Z" leaves the range open above.
        {1, QStringLiteral("Z"), QStringLiteral("NOMBRE_DESDE>='B'"), desdeB},
        // "(Todos)" removes its own condition only; a second time it changes nothing.
        {0, QStringLiteral("(Todos)"), QString(), todos},
        {0, QStringLiteral("(Todos)"), QString(), todos},
        {1, QStringLiteral("A"), QStringLiteral("NOMBRE_HASTA<='B'"), hastaA},
        {0, QStringLiteral("Ñ"), QStringLiteral("NOMBRE_HASTA<='B' AND NOMBRE_DESDE>='Ñ'"), {}},
        {1, QStringLiteral("(Todos)"), QStringLiteral("NOMBRE_DESDE>='Ñ'"), desdeEnie},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.combo);
        SCOPED_TRACE(caso.letra.toStdString());
        elegir(lista, caso.combo, caso.letra);
        EXPECT_EQ(lista.grd()->strSQLWhere(), caso.filtro);
        EXPECT_EQ(nombres(lista), caso.nombres);
    }
    EXPECT_TRUE(cajas().isEmpty());

    // The selected declarant stays selected while the range keeps it.
    elegir(lista, 0, QStringLiteral("(Todos)"));
    // With both bounds open again the whole list is there to select from. nif(5) is NAGUSIA SL,
    // which an upper bound of N keeps because the condition compares with 'O'.
    seleccionar(lista, nif(5));
    elegir(lista, 1, QStringLiteral("N"));
    EXPECT_EQ(seleccionado(lista), nif(5));
}

TEST_F(F_DECLARANTE_LISTATest, newChangeAndDeleteShowTheDeclarantConcerned)
{
    F_DECLARANTE_LISTA &lista = abrir();
    const QString nuevo = QStringLiteral("01234567L");
    // The handler is registered before the click, since it fills in and closes the form while the
    // command is still running. It tells a new declarant from a change by whether the tax id box
    // is enabled.
    alAbrir("F_DECLARANTE", [this](QWidget *p_ventana) {
        auto *form = static_cast<F_DECLARANTE *>(p_ventana);
        auto poner = [&](int p_intIndice, const QString &p_strTexto) {
            escribir(form->txt(p_intIndice), p_strTexto);
            tab();
        };
        if (form->txt(0)->isEnabled()) {
            // Typed without the leading zero and in lower case on purpose: the row selected
            // afterwards must be "01234567L", so the form has to complete and capitalise the id.
            poner(0, QStringLiteral("1234567l"));
            poner(1, QStringLiteral("zubiri arana miren"));
            form->Opt(1)->click();
            poner(13, QStringLiteral("11111111H"));
            poner(14, QStringLiteral("etxebarria landa jon"));
            poner(15, QStringLiteral("cl"));
            poner(16, QStringLiteral("nagusia"));
            poner(22, QStringLiteral("TREMOSIA"));
            poner(24, QStringLiteral("480"));
        } else {
            poner(1, QStringLiteral("zubiri arana miren eta bestea"));
        }
        form->cmd(0)->click();
    });
    lista.cmd(0)->click();
    // Without this check a form that never opened would show up only as confusing failures in the
    // lines that follow.
    ASSERT_EQ(m_atendidas, 1);
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(seleccionado(lista), nuevo);
    EXPECT_EQ(lista.grd()->lngNumRegistros(), 9);

    // Change: the lock is held while the window is open, and gone after.
    QStringList bloqueosAbierta;
    // The locks have to be read inside the handler, because after the click returns the form is
    // closed and the lock is already released. The disabled tax id box shows that a change cannot
    // touch the key.
    alAbrir("F_DECLARANTE", [&](QWidget *p_ventana) {
        bloqueosAbierta = bloqueos();
        auto *form = static_cast<F_DECLARANTE *>(p_ventana);
        EXPECT_FALSE(form->txt(0)->isEnabled());
        escribir(form->txt(1), QStringLiteral("zubiri arana miren eta bestea"));
        tab();
        form->cmd(0)->click();
    });
    // Going to another row and back makes the change act on a row selected now, not on the
    // selection left over from creating the declarant.
    seleccionar(lista, nif(8));
    seleccionar(lista, nuevo);
    lista.cmd(1)->click();
    EXPECT_EQ(bloqueosAbierta, QStringList{QStringLiteral("DECLARANTE|") + nuevo});
    EXPECT_TRUE(bloqueos().isEmpty());
    // The name was typed in lower case and is stored in capitals, so the expected text is
    // capitalised.
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {nuevo}),
              QStringList{QStringLiteral("ZUBIRI ARANA MIREN ETA BESTEA")});
    EXPECT_EQ(seleccionado(lista), nuevo);
    EXPECT_TRUE(cajas().isEmpty());

    // Delete asks; No keeps the declarant and leaves no lock, Yes deletes it with its declarations.
    declaracion(nuevo, 2011, QStringLiteral("1T"), 1);
    // The answer is queued before the click, because the question is asked and answered before
    // click() returns.
    box().queueAnswer(platform::MsgAnswer::No);
    lista.cmd(2)->click();
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, mensaje(QStringLiteral("PAN"), 31, QStringLiteral("C")));
    EXPECT_EQ(box().shown().first().text, mensaje(QStringLiteral("PAN"), 2, QStringLiteral("C")));
    // cajas() returns the boxes shown so far and forgets them; calling it here keeps this question
    // out of later checks.
    cajas();
    EXPECT_TRUE(bloqueos().isEmpty());
    EXPECT_EQ(lista.grd()->lngNumRegistros(), 9);

    box().queueAnswer(platform::MsgAnswer::Yes);
    lista.cmd(2)->click();
    cajas();
    EXPECT_TRUE(bloqueos().isEmpty());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = ?"), {nuevo}), QStringList{QStringLiteral("0")});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(lista.grd()->lngNumRegistros(), 8);
    // The selected row is gone, so the list must have moved the selection to a remaining declarant
    // instead of leaving none.
    EXPECT_FALSE(seleccionado(lista).isEmpty());
}

// The other user is a separate process holding a real lock, so the refusal is tested between
// programs and not only inside this one.
TEST_F(F_DECLARANTE_LISTATest, aDeclarantLockedOrDeletedByAnotherUserIsRefusedAndNothingChanges)
{
    F_DECLARANTE_LISTA &lista = abrir(nif(4));
    ASSERT_EQ(seleccionado(lista), nif(4));
    QProcess &otro = otroPrograma();
    ASSERT_EQ(orden(otro, QStringLiteral("lock DECLARANTE ") + nif(4)), QStringLiteral("ok"));
    // If a command wrongly opened the form, this would close it and count it in m_atendidas, so
    // the test fails on the count and does not wait for a user.
    alAbrir("F_DECLARANTE", [](QWidget *p_ventana) { p_ventana->close(); });
    const QStringList antes = volcado();
    // Yes is the default so that a delete which wrongly got as far as its question would go
    // through and show up as a difference in the dump.
    box().setDefaultAnswer(platform::MsgAnswer::Yes);
    for (int comando : {1, 2, 3}) {
        SCOPED_TRACE(comando);
        lista.cmd_Click(comando);
        // Each of change, delete and declarations must give exactly one box, the notice with the
        // list's title. A delete that asked first would add a second entry.
        EXPECT_EQ(cajas(), QStringList{aviso(lista, 19)});
        EXPECT_FALSE(lista.booFinPantalla);
    }
    EXPECT_EQ(m_atendidas, 0);
    EXPECT_EQ(volcado(), antes);
    // The one lock left is the other program's: the refused commands neither added their own nor
    // released it.
    EXPECT_EQ(bloqueos(), QStringList{QStringLiteral("DECLARANTE|") + nif(4)});

    // Deleted by another user: said, and the list reloads without it.
    seleccionar(lista, nif(5));
    ASSERT_EQ(seleccionado(lista), nif(5));
    // The row is removed behind the list's back, so the list still shows and selects nif(5) when
    // the change is ordered. Eight declarants less this one leave seven.
    sql(QStringLiteral("DELETE FROM DECLARANTES WHERE NIF = ?"), {nif(5)});
    lista.cmd_Click(1);
    EXPECT_EQ(cajas(), QStringList{aviso(lista, 17)});
    EXPECT_EQ(lista.grd()->lngNumRegistros(), 7);
    EXPECT_EQ(m_atendidas, 0);
}

// Another workstation changes the declarants while this one shows them: a command acts on the
// row the user clicked, found by its key, and a row already deleted is told and reloaded.
TEST_F(F_DECLARANTE_LISTATest, commandsActOnTheClickedDeclarantWhileAnotherWorkstationAddsAndDeletesAboveIt)
{
    F_DECLARANTE_LISTA &lista = abrir(nif(1));
    platform::EngineError error;
    // A second connection to the same database file plays the other workstation, so its changes
    // reach the data without the list being told.
    const std::unique_ptr<platform::Database> otra = platform::Database::open(bd().path(), false, false, error);
    ASSERT_TRUE(otra) << error.description.toStdString();
    auto *vista = lista.grd()->findChild<QTreeView *>(QStringLiteral("lsvLista"));
    ASSERT_TRUE(vista);
    // Clicks the shown row with that name, as the user does, on the page as it was read.
    auto pinchar = [&](const QString &p_strNombre) {
        // Searches the rows the view holds now, without reloading, so that the click lands on a
        // page that may already be out of date. A name that is not found is a failure but does not
        // stop the test.
        for (int fila = 0; fila < vista->model()->rowCount(); ++fila) {
            const QModelIndex celda = vista->model()->index(fila, 1);
            if (celda.data().toString() == p_strNombre) {
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(celda).center());
                eventos();
                return;
            }
        }
        ADD_FAILURE() << "no row " << p_strNombre.toStdString();
    };
    // Reads the highlight in the view itself, while seleccionado reads the element the grid holds.
    // Checking both catches a list that acts on one declarant and highlights another. Anything but
    // exactly one highlighted row gives an empty string.
    auto resaltado = [&] {
        const QModelIndexList filas = vista->selectionModel()->selectedRows(1);
        return filas.size() == 1 ? filas.first().data().toString() : QString();
    };
    QString bloqueoAbierta;
    // Notes the lock held while the form is open, then closes the form without changing anything.
    alAbrir("F_DECLARANTE", [&](QWidget *p_ventana) {
        bloqueoAbierta = bloqueos().join(u',');
        p_ventana->close();
    });

    // One round: the other workstation's statements, then the click on a row, then the command and
    // the declarant it must reach.
    struct Paso {
        QStringList otro;  // what the other workstation runs first
        QString pinchado;
        int comando;
        QString nif;  // the declarant the command acts on
    };
    const QString borrar = QStringLiteral("DELETE FROM DECLARANTES WHERE NIF = '%1'");
    // Each change falls above the clicked row, so its position in the data no longer matches the
    // page. After nif(3) goes, NAGUSIA moves from position 4 to 3, and a command going by position
    // would reach ÑANDU TXIKI, nif(6). 'AAA TXIKI' sorts first and pushes the rows the other way.
    // The steps build on one another.
    const Paso pasos[] = {
        {{borrar.arg(nif(3))}, QStringLiteral("NAGUSIA SL"), 1, nif(5)},
        {{QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('%1', 'AAA TXIKI')").arg(nif(9)),
          QStringLiteral("INSERT INTO DECLARANTES (NIF, NIF_REPR) VALUES ('%1', '')").arg(nif(9))},
         QStringLiteral("OLATZ ETXEA"), 1, nif(7)},
        {{borrar.arg(nif(1))}, QStringLiteral("MENDIKO ESNEA"), 2, nif(4)},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.pinchado.toStdString());
        for (const QString &orden : paso.otro)
            otra->execute(orden);
        pinchar(paso.pinchado);
        EXPECT_EQ(seleccionado(lista), paso.nif);
        EXPECT_EQ(resaltado(), paso.pinchado);
        // Cleared so that a lock noted in an earlier step cannot pass for this one.
        bloqueoAbierta.clear();
        if (paso.comando == 2)
            box().queueAnswer(platform::MsgAnswer::Yes);
        lista.cmd_Click(paso.comando);
        if (paso.comando == 1) {
            EXPECT_EQ(bloqueoAbierta, QStringLiteral("DECLARANTE|") + paso.nif);
            EXPECT_TRUE(cajas().isEmpty());
        } else {
            EXPECT_EQ(cajas().size(), 1);  // the question only
            // Eight at the start, less nif(3) and nif(1) deleted by the other workstation, plus
            // nif(9), less nif(4) deleted here, leaves six. Had the command hit a neighbour,
            // nif(4) would still be in the result.
            EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM DECLARANTES ORDER BY NIF")),
                      (QStringList{nif(2), nif(5), nif(6), nif(7), nif(8), nif(9)}));
        }
        EXPECT_TRUE(bloqueos().isEmpty());
    }

    // A row the other workstation deleted: told, and the list reloads without it, the row now at
    // its place (the last one) selected and acted on.
    otra->execute(borrar.arg(nif(8)));
    // The click alone has to discover the missing row; no command is given before the notice is
    // expected.
    pinchar(QStringLiteral("ZUBIA SL"));
    EXPECT_EQ(cajas(), QStringList{aviso(lista, 17)});
    EXPECT_FALSE(nombres(lista).contains(QStringLiteral("ZUBIA SL")));
    EXPECT_EQ(lista.grd()->lngNumRegistros(), 5);
    // ZUBIA SL was the last row, so after the reload its place no longer exists and the selection
    // falls on the new last one, OLATZ ETXEA.
    EXPECT_EQ(seleccionado(lista), nif(7));
    EXPECT_EQ(resaltado(), QStringLiteral("OLATZ ETXEA"));
}

TEST_F(F_DECLARANTE_LISTATest, taxIdChangeNeedsTheLockDatabaseToItselfAndSelectsTheNewId)
{
    // Opened in the other language, so the notice expected from aviso is looked up in "E" as well.
    F_DECLARANTE_LISTA &lista = abrir(nif(4), QStringLiteral("E"));
    // Just having the second program running must be enough for the refusal; it is given no lock
    // to take here.
    QProcess &otro = otroPrograma();
    alAbrirModal();
    const QStringList antes = volcado();
    lista.cmd(5)->click();
    EXPECT_EQ(cajas(), QStringList{aviso(lista, 9)});
    // Refused before the dialog: the user is not made to type a new id that could not be stored.
    EXPECT_TRUE(m_modales.isEmpty());
    EXPECT_EQ(volcado(), antes);

    // Alone again: the new id is stored and selected, and the lock database is shared again.
    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(5000));
    const QString nuevo = QStringLiteral("12345678Z");
    alAbrirModal([&](QWidget *p_modal) {
        auto *dialogo = qobject_cast<F_NIF *>(p_modal);
        // Inside the lambda this leaves only the handler, not the test.
        ASSERT_TRUE(dialogo);
        escribir(dialogo->txt(0), nuevo);
        tab();
        dialogo->cmd(0)->click();
    });
    lista.cmd(5)->click();
    EXPECT_EQ(m_modales, QStringList{QStringLiteral("F_NIF")});
    EXPECT_TRUE(cajas().isEmpty());
    // Counting both ids together must give one: two would mean the declarant was copied, none that
    // it was lost. Which id remains is settled by the selection check after it.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DECLARANTES WHERE NIF IN (?, ?)"), {nif(4), nuevo}),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(seleccionado(lista), nuevo);
    // A newly started program can take a lock only if the list gave up its exclusive hold on the
    // lock database after the change.
    QProcess &tercero = otroPrograma();
    EXPECT_EQ(orden(tercero, QStringLiteral("lock DECLARANTE X")), QStringLiteral("ok"));
}

TEST_F(F_DECLARANTE_LISTATest, declarationsAndBackKeepTheRangeWhichTodosThenRemoves)
{
    Mdi &mdi = principal();
    mdi.ListaDeclarantes(Collection(), std::nullopt, false, false);
    eventos();
    // This window belongs to the main window, not to m_ventana. Changing to the other list closes
    // it, so the pointer must not be used after that step and is fetched again on the way back.
    F_DECLARANTE_LISTA *declarantes = abierta<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(declarantes->parentWidget())->isMaximized());
    EXPECT_EQ(declarantes->lblTitulo()->text(), QStringLiteral("Lista de declarantes"));
    EXPECT_TRUE(cajas().isEmpty());
    elegir(*declarantes, 0, QStringLiteral("B"));
    elegir(*declarantes, 1, QStringLiteral("M"));
    seleccionar(*declarantes, nif(4));
    declarantes->cmd(3)->click();
    // Pending events are processed before looking for the windows, so that the closing of one list
    // and the opening of the other have taken effect.
    eventos();
    EXPECT_FALSE(abierta<F_DECLARANTE_LISTA>());
    F_DECLARACION_LISTA *declaraciones = abierta<F_DECLARACION_LISTA>();
    ASSERT_TRUE(declaraciones);
    EXPECT_EQ(declaraciones->strNif, nif(4));
    // The declarant stays locked while its declarations are open.
    EXPECT_EQ(bloqueos(), QStringList{QStringLiteral("DECLARANTE|") + nif(4)});

    declaraciones->cmd(5)->click();
    eventos();
    EXPECT_FALSE(abierta<F_DECLARACION_LISTA>());
    declarantes = abierta<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    // Going back releases the lock that was held while the declarations were open.
    EXPECT_TRUE(bloqueos().isEmpty());
    EXPECT_EQ(declarantes->Cbo(0)->currentText(), QStringLiteral("B"));
    EXPECT_EQ(declarantes->Cbo(1)->currentText(), QStringLiteral("M"));
    EXPECT_EQ(declarantes->grd()->strSQLWhere(), QStringLiteral("NOMBRE_DESDE>='B' AND NOMBRE_HASTA<='N'"));
    EXPECT_EQ(nombres(*declarantes), (QStringList{QStringLiteral("bizkaiko ogiak sa"), QStringLiteral("MENDIKO ESNEA")}));
    EXPECT_EQ(seleccionado(*declarantes), nif(4));

    // The range handed back is the list's own: "(Todos)" removes it.
    elegir(*declarantes, 0, QStringLiteral("(Todos)"));
    // Only the lower bound goes; the upper one, set before the trip to the declarations, must
    // still be in force.
    EXPECT_EQ(declarantes->grd()->strSQLWhere(), QStringLiteral("NOMBRE_HASTA<='N'"));
    elegir(*declarantes, 1, QStringLiteral("(Todos)"));
    EXPECT_EQ(declarantes->grd()->strSQLWhere(), QString());
    // Kept in a variable because cajas() empties its list, and the texts are needed again for the
    // failure message.
    const QStringList mostradas = cajas();
    EXPECT_TRUE(mostradas.isEmpty()) << mostradas.join(u'\n').toStdString();
}

TEST_F(F_DECLARANTE_LISTATest, commandsOnAnEmptyListDoNothing)
{
    // Emptied before the list opens, so it starts with no rows and nothing selected.
    sql(QStringLiteral("DELETE FROM DECLARANTES"));
    F_DECLARANTE_LISTA &lista = abrir();
    alAbrirModal();
    alAbrir("F_DECLARANTE", [](QWidget *p_ventana) { p_ventana->close(); });
    // The handlers above close whatever might open, so a command that does not stop on the empty
    // list shows up in the counts. The list must also stay open, with its menu hidden.
    for (int comando : {1, 2, 3, 5, 7})
        lista.cmd_Click(comando);
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(m_atendidas, 0);
    EXPECT_TRUE(m_modales.isEmpty());
    EXPECT_FALSE(lista.mnuOtrasOpciones()->isVisible());
    EXPECT_FALSE(lista.booFinPantalla);
}

TEST_F(F_DECLARANTE_LISTATest, bothListsShowTheirCaptionsUncutInBothLanguages)
{
    // Enough declarations for the list's vertical scroll bar, which takes from its columns' room.
    for (int secuencia = 1; secuencia <= 30; ++secuencia)
        declaracion(nif(4), 2011, QStringLiteral("1T"), secuencia);
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        F_DECLARANTE_LISTA &declarantes = abrir(nif(4), QString::fromLatin1(idioma));
        // The helper returns the defects found; joined into one text and compared with an empty
        // one, a failure prints them all.
        EXPECT_EQ(defectosDisposicion(&declarantes, QStringLiteral("F_DECLARANTE_LISTA")).join(u'\n'), QString());
        // A new declarations window for each language, destroyed at the end of the round, while
        // abrir replaces the declarant list.
        F_DECLARACION_LISTA declaraciones;
        mostrarDeclaraciones(declaraciones, QStringLiteral("1T"), QString::fromLatin1(idioma));
        EXPECT_EQ(defectosDisposicion(&declaraciones, QStringLiteral("F_DECLARACION_LISTA")).join(u'\n'), QString());
        EXPECT_TRUE(cajas().isEmpty());
    }
}

TEST_F(F_DECLARANTE_LISTATest, bothListsPrintEveryCellWholeInBothLanguages)
{
    // The longest period names of either language.
    for (const char *periodo : {"2T", "3T"})
        declaracion(nif(4), 2011, QLatin1String(periodo), 1);
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        F_DECLARANTE_LISTA &declarantes = abrir(nif(4), QString::fromLatin1(idioma));
        // The language is part of the file name, so the second round does not overwrite the PDF of
        // the first.
        EXPECT_EQ(defectosListadoImpreso(*declarantes.grd(),
                                         ruta(QStringLiteral("declarantes-%1.pdf").arg(QLatin1String(idioma))), box()),
                  QStringList());
        F_DECLARACION_LISTA declaraciones;
        mostrarDeclaraciones(declaraciones, QStringLiteral("2T"), QString::fromLatin1(idioma));
        EXPECT_EQ(defectosListadoImpreso(*declaraciones.grd(),
                                         ruta(QStringLiteral("declaraciones-%1.pdf").arg(QLatin1String(idioma))), box()),
                  QStringList());
        // Discards the boxes of this round so that they do not carry over into the next.
        cajas();
    }
}

// The frame is centred and raised by one button height (27 pixels), but a window not much
// taller than the frame, as the list is at its own size, keeps its title band in sight.
TEST_F(F_DECLARANTE_LISTATest, theTitleBandStaysInSightAndATallWindowRaisesTheFrame)
{
    F_DECLARANTE_LISTA &lista = abrir(nif(4));
    QFrame *marco = lista.Fra(0);
    QLabel *titulo = lista.lblTitulo();
    ASSERT_TRUE(marco && titulo);
    const int alto = lista.height();
    // Three heights: the list's own, one with 20 pixels to spare around the frame, and one with
    // 300.
    for (const int altura : {alto, marco->height() + 20, marco->height() + 300}) {
        SCOPED_TRACE(altura);
        lista.resize(lista.width(), altura);
        QCoreApplication::processEvents();
        // The band's position is converted to window coordinates, since it sits inside the frame,
        // and its whole rectangle must fit, not just its top.
        EXPECT_TRUE(lista.rect().contains(QRect(titulo->mapTo(&lista, QPoint(0, 0)), titulo->size())))
            << "band at " << titulo->mapTo(&lista, QPoint(0, 0)).y();
        // Raising a centred frame by 27 pixels leaves its top inside the window only if the spare
        // height is at least 54. With 300 to spare the frame must sit at 300 / 2 - 27 = 123; with
        // 20 only the band is checked.
        if (altura - marco->height() >= 2 * 27) {
            EXPECT_EQ(marco->y(), (altura - marco->height()) / 2 - 27);
        }
    }
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(F_DECLARANTE_LISTATest, bothListsPrintTheirTitlesAndRowsToPdf)
{
    declaracion(nif(4), 2011, QStringLiteral("1T"), 1);
    // Needs the pdftotext program; the last "-" sends the text to standard output. If the program
    // cannot run the text is empty, and the checks on it fail.
    auto textoPdf = [](const QString &p_strPdf) {
        QProcess proceso;
        proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), p_strPdf, QStringLiteral("-")});
        proceso.waitForFinished(60000);
        return QString::fromUtf8(proceso.readAllStandardOutput());
    };
    F_DECLARANTE_LISTA &declarantes = abrir(nif(4));
    const QString pdfDeclarantes = ruta(QStringLiteral("declarantes.pdf"));
    // The printer object is shared by the whole process, so the file must be set before each
    // print; otherwise the second list would go to the first one's PDF.
    helpers::SystemPrinter::instance().setOutputFile(pdfDeclarantes);
    // One Yes is queued for each print, ahead of the click that uses it.
    box().queueAnswer(platform::MsgAnswer::Yes);
    declarantes.grd()->findChild<QToolButton *>(QStringLiteral("cmdImprimirLista"))->click();

    F_DECLARACION_LISTA declaraciones;
    mostrarDeclaraciones(declaraciones, QStringLiteral("1T"));
    const QString pdfDeclaraciones = ruta(QStringLiteral("declaraciones.pdf"));
    helpers::SystemPrinter::instance().setOutputFile(pdfDeclaraciones);
    box().queueAnswer(platform::MsgAnswer::Yes);
    declaraciones.grd()->findChild<QToolButton *>(QStringLiteral("cmdImprimirLista"))->click();
    // Clears the file name so that later tests in the same process do not print into this one's
    // PDF.
    helpers::SystemPrinter::instance().setOutputFile(QString());
    cajas();

    const QString texto = textoPdf(pdfDeclarantes);
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTA DE DECLARANTES"))) << texto.toStdString();
    // A name with Ñ, one in lower case and the tax id of the last row, so that letters, case and
    // the end of the list are all seen to reach the paper.
    for (const QString &nombre : {QStringLiteral("ÑANDU TXIKI"), QStringLiteral("bizkaiko ogiak sa"), nif(8)})
        EXPECT_TRUE(texto.contains(nombre)) << nombre.toStdString();
    const QString textoDeclaraciones = textoPdf(pdfDeclaraciones);
    EXPECT_TRUE(textoDeclaraciones.contains(QStringLiteral("LISTA DE DECLARACIONES"))) << textoDeclaraciones.toStdString();
    EXPECT_TRUE(textoDeclaraciones.contains(nif(4) + QStringLiteral(" - MENDIKO ESNEA"))) << textoDeclaraciones.toStdString();
    // "1T" is printed as the name of the period, and the comparison ignores case so that only the
    // wording counts.
    EXPECT_TRUE(textoDeclaraciones.contains(QStringLiteral("Primer trimestre"), Qt::CaseInsensitive)) << textoDeclaraciones.toStdString();
}

}  // namespace
