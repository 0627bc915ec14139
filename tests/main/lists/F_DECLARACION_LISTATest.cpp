// The declaration list: its filters, row decoration, new, change, delete and the copy of a
// declaration, and the screen kept to one command while an entry window is open.
#include "ListasFixture.h"

#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_PERIODO.h"
#include "QORVA_MAIN.h"
#include "clsDeclarante.h"
#include "ctrlLista.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTreeView>
#include <memory>

namespace {

const QString kNif = QStringLiteral("B48000011");

class F_DECLARACION_LISTATest : public ListasTest {
public:
    void SetUp() override
    {
        ListasTest::SetUp();
        // A fatal failure in the base only leaves the base's own function, so it has to be asked
        // for here before anything is stored.
        if (HasFatalFailure())
            return;
        declarante(kNif, QStringLiteral("ARRANTZALE BERRIAK SL"));
    }

    // Opens the list on the declarant, selecting the declaration of that key.
    F_DECLARACION_LISTA &abrir(const QString &p_strIdioma = QStringLiteral("C"), int p_lngEjercicio = 2011,
                               const QString &p_strPeriodo = QStringLiteral("1T"), int p_lngSecuencia = 1)
    {
        Collection datos = datosDeclaracion(kNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia);
        // A second call replaces the window, and the new one is built before the old one is
        // destroyed. References returned by an earlier call are no longer valid after that.
        m_ventana = std::make_unique<F_DECLARACION_LISTA>();
        m_ventana->Datos.add(datos.item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
        m_ventana->Datos.add(datos.item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
        m_ventana->strIdioma = p_strIdioma;
        m_ventana->strNif = kNif;
        m_ventana->lngEjercicio = p_lngEjercicio;
        m_ventana->strCodPeriodo = p_strPeriodo;
        m_ventana->lngSecuencia = p_lngSecuencia;
        // Shown only after the language and the key have been set, because opening the list uses
        // them. Handling the events lets the work started by showing the window finish before a
        // test looks at it.
        m_ventana->show();
        QCoreApplication::processEvents();
        return *m_ventana;
    }

    // Chooses entry `p_intEntrada` of filter combo box `p_intCombo` as the user would.
    void elegir(int p_intCombo, int p_intEntrada)
    {
        auto *combo = m_ventana->findChild<QComboBox *>(QStringLiteral("cbo(%1)").arg(p_intCombo));
        ASSERT_TRUE(combo);
        combo->setCurrentIndex(p_intEntrada);
        // Changing the index from code does not emit activated, which Qt keeps for the user's
        // choices. Emitting it by hand also covers choosing the entry that is already current.
        emit combo->activated(p_intEntrada);
    }

    // The key of the selected row as "2011/1T/1", with the period's code even where the list shows
    // its name. Empty when nothing is selected, so a lost selection fails a comparison and does
    // not crash.
    QString clave() const
    {
        const auto &elemento = m_ventana->grd()->colElementoSeleccionado();
        if (!elemento || elemento->isEmpty())
            return QString();
        return elemento->item(QStringLiteral("EJERCICIO")).toString() + u'/' +
               elemento->item(QStringLiteral("COD_PERIODO")).toString() + u'/' +
               elemento->item(QStringLiteral("SECUENCIA")).toString();
    }

    // The declaration key an entry window was opened on, "exercise/period/sequence".
    static QString claveVentana(QWidget *p_ventana)
    {
        // The cast is not checked, so this may be used only on windows that alAbrir announced as
        // F_DECLARACION.
        const auto *ventana = static_cast<F_DECLARACION *>(p_ventana);
        const Collection declaracion = *ventana->Datos.item(QStringLiteral("DECLARACION")).toCollection();
        return declaracion.item(QStringLiteral("EJERCICIO")).toString() + u'/' +
               declaracion.item(QStringLiteral("COD_PERIODO")).toString() + u'/' +
               declaracion.item(QStringLiteral("SECUENCIA")).toString();
    }

    void TearDown() override
    {
        // The window goes first, while everything the base fixture set up still exists. Left to
        // the destructor, it would outlive the base's TearDown.
        m_ventana.reset();
        ListasTest::TearDown();
    }

    std::unique_ptr<F_DECLARACION_LISTA> m_ventana;
};

TEST_F(F_DECLARACION_LISTATest, filtersComposeTheirConditionsInTheOrderLastChosenWithQuotedCodes)
{
    declaracion(kNif, 2011, QStringLiteral("1T"), 1);
    F_DECLARACION_LISTA &ventana = abrir();
    const QString base = QStringLiteral("NIF ='B48000011'");
    EXPECT_EQ(ventana.strComponerFiltro(), base);

    struct Caso {
        int combo;
        int entrada;
        QString filtro;
    };
    // The cases form one sequence: each starts from the filters the previous ones left, so they
    // cannot be reordered or run alone. Combo box 0 is the exercise, 1 the period and 2 the type.
    // Among the periods, entry 3 is 3T, entry 5 is 01 and entry 17 is 0A; entry 0 removes the
    // filter.
    const QList<Caso> casos = {
        {0, 1, base + QStringLiteral(" AND EJERCICIO=2011")},
        {1, 3, base + QStringLiteral(" AND EJERCICIO=2011 AND COD_PERIODO='3T'")},
        // Choosing the exercise again puts its condition last.
        {0, 1, base + QStringLiteral(" AND COD_PERIODO='3T' AND EJERCICIO=2011")},
        {1, 5, base + QStringLiteral(" AND EJERCICIO=2011 AND COD_PERIODO='01'")},
        {1, 17, base + QStringLiteral(" AND EJERCICIO=2011 AND COD_PERIODO='0A'")},
        {2, 2, base + QStringLiteral(" AND EJERCICIO=2011 AND COD_PERIODO='0A' AND TIPO='S'")},
        {1, 0, base + QStringLiteral(" AND EJERCICIO=2011 AND TIPO='S'")},
        // "(Todos)" on a filter that is not active changes nothing.
        {1, 0, base + QStringLiteral(" AND EJERCICIO=2011 AND TIPO='S'")},
        {0, 0, base + QStringLiteral(" AND TIPO='S'")},
        {2, 0, base},
    };
    for (const Caso &caso : casos) {
        elegir(caso.combo, caso.entrada);
        // The condition is read from the list control, not composed again, which proves that
        // choosing an entry passed it on.
        EXPECT_EQ(ventana.grd()->strSQLWhere(), caso.filtro) << caso.combo << "/" << caso.entrada;
    }
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(F_DECLARACION_LISTATest, aQuoteInTheTaxNumberStaysInsideItsLiteral)
{
    // The window is neither shown nor given any data: composing the filter needs only the tax
    // number when no combo box has been used.
    F_DECLARACION_LISTA ventana;
    ventana.strNif = QStringLiteral("X' OR '1'='1");
    // Each quote inside the number is doubled, so the whole text stays one SQL literal and the OR
    // never becomes part of the condition.
    EXPECT_EQ(ventana.strComponerFiltro(), QStringLiteral("NIF ='X'' OR ''1''=''1'"));
}

TEST_F(F_DECLARACION_LISTATest, filtersNarrowTheListAndKeepTheCurrentDeclarationSelected)
{
    declaracion(kNif, 2011, QStringLiteral("1T"), 1);
    declaracion(kNif, 2011, QStringLiteral("01"), 1);
    declaracion(kNif, 2010, QStringLiteral("0A"), 1);
    sql(QStringLiteral("UPDATE DECLARACIONES SET SUSTITUTIVA = 'S' WHERE PERIODO = '01'"));
    F_DECLARACION_LISTA &ventana = abrir(QStringLiteral("C"), 2011, QStringLiteral("1T"), 1);
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 3);
    EXPECT_EQ(clave(), QStringLiteral("2011/1T/1"));
    // Entry 1 of the exercises is 2011 although 2010 is stored too. The filter drops the 2010
    // declaration, leaving two of the three rows, and the selection stays on 1T.
    elegir(0, 1);
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 2);
    EXPECT_EQ(clave(), QStringLiteral("2011/1T/1"));
    // Only the declaration for 01 was marked as a substitute, so one row is left and the current
    // declaration is not among the rows shown.
    elegir(2, 2);
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 1);
    elegir(2, 0);
    elegir(0, 0);
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 3);
}

TEST_F(F_DECLARACION_LISTATest, rowsShowPeriodAndTypeDescriptionsInTheLanguageWhileKeysKeepTheCodes)
{
    struct Caso {
        QString idioma;
        QString periodo;
        QString tipo;
    };
    for (const Caso &caso : {Caso{QStringLiteral("C"), QStringLiteral("Enero"), QStringLiteral("Sustitutiva")},
                             Caso{QStringLiteral("E"), QStringLiteral("Urtarrila"), QStringLiteral("Ordezkapenekoa")}}) {
        // Both languages share one database, so the rows of the first round are removed before the
        // same keys are stored again.
        sql(QStringLiteral("DELETE FROM DECLARACIONES"));
        declaracion(kNif, 2011, QStringLiteral("01"), 1);
        declaracion(kNif, 2011, QStringLiteral("2T"), 1);
        sql(QStringLiteral("UPDATE DECLARACIONES SET SUSTITUTIVA = 'S' WHERE PERIODO = '01'"));
        F_DECLARACION_LISTA &ventana = abrir(caso.idioma, 2011, QStringLiteral("01"), 1);
        const QStringList filas = filasLista(*ventana.grd());
        ASSERT_EQ(filas.size(), 2) << filas.join(u'\n').toStdString();
        const QString unidas = filas.join(u'\n');
        // Looked for in all the rows together, ignoring case, so the check depends neither on the
        // order of the rows nor on how the description is capitalised.
        EXPECT_TRUE(unidas.contains(caso.periodo, Qt::CaseInsensitive)) << unidas.toStdString();
        EXPECT_TRUE(unidas.contains(caso.tipo, Qt::CaseInsensitive)) << unidas.toStdString();
        EXPECT_EQ(clave(), QStringLiteral("2011/01/1"));
        EXPECT_TRUE(ventana.lblDat(0)->text().contains(kNif));
    }
}

// The row shows the period by its name: the click finds the declaration by its stored key.
TEST_F(F_DECLARACION_LISTATest, aDeclarationAnotherWorkstationDeletedIsToldWhenClickedAndTheListReloads)
{
    for (const char *periodo : {"1T", "2T", "3T"})
        declaracion(kNif, 2011, QLatin1String(periodo), 1);
    F_DECLARACION_LISTA &ventana = abrir();
    platform::EngineError error;
    // A second connection to the same file plays the other workstation. What it changes is stored
    // without the open list being told.
    const std::unique_ptr<platform::Database> otra = platform::Database::open(bd().path(), false, false, error);
    ASSERT_TRUE(otra) << error.description.toStdString();
    auto *vista = ventana.grd()->findChild<QTreeView *>(QStringLiteral("lsvLista"));
    ASSERT_TRUE(vista);
    // Clicks the first cell whose shown text is the period's name. The mouse event goes to the
    // viewport because visualRect uses its coordinates. A name that is not shown is reported as a
    // failure and nothing is clicked.
    auto pinchar = [&](const QString &p_strPeriodo) {
        for (int fila = 0; fila < vista->model()->rowCount(); ++fila)
            for (int columna = 0; columna < vista->model()->columnCount(); ++columna)
                if (const QModelIndex celda = vista->model()->index(fila, columna); celda.data().toString() == p_strPeriodo) {
                    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(celda).center());
                    QCoreApplication::processEvents();
                    return;
                }
        ADD_FAILURE() << "no row " << p_strPeriodo.toStdString();
    };

    // Added above it meanwhile: the clicked declaration is still the one acted on.
    otra->execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('%1', 2010, '4T', 1)").arg(kNif));
    pinchar(QStringLiteral("Segundo trimestre"));
    EXPECT_EQ(clave(), QStringLiteral("2011/2T/1"));
    EXPECT_TRUE(cajas().isEmpty());

    otra->execute(QStringLiteral("DELETE FROM DECLARACIONES WHERE PERIODO = '3T'"));
    pinchar(QStringLiteral("Tercer trimestre"));
    // Exactly one box, written as title and message joined by a bar, with the window's own title.
    EXPECT_EQ(cajas(), QStringList{ventana.lblTitulo()->text() + u'|' + mensaje(QStringLiteral("CLS"), 150, QStringLiteral("C"))});
    // Three were stored, one was added and one deleted, which makes three again. The count is
    // right only if the list was read anew, with the 2010 declaration in it and 3T gone.
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 3);
    // The row now at its place, the last one, is highlighted and opened by "&Modificar_".
    const QModelIndexList resaltadas = vista->selectionModel()->selectedRows();
    ASSERT_EQ(resaltadas.size(), 1);
    // Rows count from 0, so 2 is the last of three. It now holds 2T, and the checks that follow
    // make sure that the highlighted row and the one opened are the same.
    EXPECT_EQ(resaltadas.first().row(), 2);
    EXPECT_TRUE(filasLista(*ventana.grd()).at(2).contains(QStringLiteral("Segundo trimestre")));
    QStringList abiertas;
    // Registered before the click, because the entry window opens during it. The handler notes the
    // key and presses the window's button 5 to leave it again.
    alAbrir("F_DECLARACION", [&](QWidget *p_ventana) {
        abiertas << claveVentana(p_ventana);
        static_cast<F_DECLARACION *>(p_ventana)->cmd(5)->click();
    });
    ventana.cmd(1)->click();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("2011/2T/1")});
}

TEST_F(F_DECLARACION_LISTATest, deleteAsksAndRemovesTheDeclarationWithItsRows)
{
    declaracionCompleta(kNif, 2011, QStringLiteral("1T"), 1, 20, 3);
    declaracion(kNif, 2011, QStringLiteral("2T"), 1);
    F_DECLARACION_LISTA &ventana = abrir();
    ASSERT_EQ(clave(), QStringLiteral("2011/1T/1"));

    // The answer has to be queued before the click, as the question is asked while the click is
    // being handled.
    box().queueAnswer(platform::MsgAnswer::No);
    ventana.cmd(2)->click();
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM OPERACIONES")), QStringList{QStringLiteral("20")});
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, mensaje(QStringLiteral("PAN"), 30, QStringLiteral("C")));
    cajas();

    box().queueAnswer(platform::MsgAnswer::Yes);
    ventana.cmd(2)->click();
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO FROM DECLARACIONES")), QStringList{QStringLiteral("2T")});
    // The 20 operations and 3 rectifications all belonged to the deleted declaration, so both
    // tables must end up empty while the 2T declaration stays.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM OPERACIONES")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM RECTIFICACIONES")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 1);
    // The deleted row was the selected one, so the selection has to move to the declaration that
    // is left.
    EXPECT_EQ(clave(), QStringLiteral("2011/2T/1"));
}

TEST_F(F_DECLARACION_LISTATest, copyStoresEveryRowUnderTheNextSequenceWithoutThePresentationStamp)
{
    declaracionCompleta(kNif, 2011, QStringLiteral("1T"), 1, 1000, 1000);
    // Sequence 2 is already taken, so the copy of sequence 1 must become 3. Adding one to the
    // copied sequence would collide with this row.
    declaracion(kNif, 2011, QStringLiteral("1T"), 2);
    F_DECLARACION_LISTA &ventana = abrir();
    ASSERT_EQ(clave(), QStringLiteral("2011/1T/1"));

    ventana.cmd(3)->click();
    EXPECT_TRUE(cajas().isEmpty());
    // Date, time and destination are turned from NULL into empty text, so "3|N|||" means sequence
    // 3, not a substitute, and three empty columns.
    EXPECT_EQ(filas(QStringLiteral("SELECT SECUENCIA, SUSTITUTIVA, COALESCE(FECHA, ''), COALESCE(HORA, ''), "
                                   "COALESCE(DESTINO, '') FROM DECLARACIONES WHERE SECUENCIA = 3")),
              QStringList{QStringLiteral("3|N|||")});
    // The sequence is left out of the selected columns because it is the one value that has to
    // differ. The sort makes the order of the two results independent of how the rows were stored.
    const QString operaciones = QStringLiteral(
        "SELECT COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP, COALESCE(MARCA, '') FROM OPERACIONES WHERE SECUENCIA = ? "
        "ORDER BY 1, 2, 3");
    const QStringList originales = filas(operaciones, platform::Bindings{1});
    // Checked on its own because two empty results would be equal as well.
    EXPECT_EQ(originales.size(), 1000);
    EXPECT_EQ(filas(operaciones, platform::Bindings{3}), originales);
    const QString rectificaciones = QStringLiteral(
        "SELECT COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, "
        "CLAVE_R, NOMBRE_R, BASE_RECT FROM RECTIFICACIONES WHERE SECUENCIA = ? ORDER BY 1, 2, 3, 4, 5");
    EXPECT_EQ(filas(rectificaciones, platform::Bindings{3}), filas(rectificaciones, platform::Bindings{1}));
    EXPECT_EQ(filas(rectificaciones, platform::Bindings{1}).size(), 1000);
    // The list and the window's current declaration are the copy's.
    EXPECT_EQ(clave(), QStringLiteral("2011/1T/3"));
    EXPECT_EQ(ventana.Datos.item(QStringLiteral("DECLARACION")).toCollection()->item(QStringLiteral("SECUENCIA")).toString(),
              QStringLiteral("3"));
}

TEST_F(F_DECLARACION_LISTATest, aCopyThatFailsMidwayLeavesNothingAndShowsOneBox)
{
    declaracionCompleta(kNif, 2011, QStringLiteral("1T"), 1, 200, 20);
    // One operation of the copy is refused.
    sql(QStringLiteral("CREATE TRIGGER RECHAZO BEFORE INSERT ON OPERACIONES WHEN NEW.SECUENCIA = 2 AND "
                       "NEW.NIF_COM = 'FR000000017' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    F_DECLARACION_LISTA &ventana = abrir();
    ASSERT_EQ(clave(), QStringLiteral("2011/1T/1"));
    const QStringList antes = volcado();

    ventana.cmd(3)->click();
    const QStringList mostradas = cajas();
    ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
    // Only the beginning is compared, so the message may be followed by details of the error.
    EXPECT_TRUE(mostradas.first().startsWith(QStringLiteral("Copiar Declaracion|") + mensaje(QStringLiteral("PAN"), 41, QStringLiteral("C"))))
        << mostradas.first().toStdString();
    // The whole dump is compared, so neither the copied declaration itself nor any operation
    // inserted before the refused one may remain.
    EXPECT_EQ(volcado(), antes);
    EXPECT_EQ(ventana.Datos.item(QStringLiteral("DECLARACION")).toCollection()->item(QStringLiteral("SECUENCIA")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 1);
}

TEST_F(F_DECLARACION_LISTATest, newUnderAFilterThatHidesItOpensTheNewDeclarationByItsKey)
{
    declaracion(kNif, 2011, QStringLiteral("1T"), 1);
    F_DECLARACION_LISTA &ventana = abrir();
    elegir(1, 1);
    ASSERT_EQ(ventana.grd()->strSQLWhere(), QStringLiteral("NIF ='B48000011' AND COD_PERIODO='1T'"));

    // The period window stores February's declaration, which the filter hides.
    alAbrirModal([](QWidget *p_modal) {
        auto *periodo = qobject_cast<F_PERIODO *>(p_modal);
        ASSERT_TRUE(periodo);
        EXPECT_TRUE(periodo->booAlta);
        // This combo box has no entry for all periods in front: index 1 is 02, while index 1 in
        // the list's filter is 1T.
        periodo->CboPeriodo()->setCurrentIndex(1);
        emit periodo->CboPeriodo()->activated(1);
        periodo->cmd(0)->click();
    });
    QStringList abiertas;
    alAbrir("F_DECLARACION", [&](QWidget *p_ventana) {
        abiertas << claveVentana(p_ventana);
        static_cast<F_DECLARACION *>(p_ventana)->cmd(5)->click();
    });
    ventana.cmd(0)->click();
    EXPECT_EQ(m_modales, QStringList{QStringLiteral("F_PERIODO")});
    // The filter on 1T hides the new declaration, so it cannot be taken from the selected row. The
    // window must open on 2011/02/1 all the same.
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("2011/02/1")});
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO, SECUENCIA FROM DECLARACIONES ORDER BY PERIODO")),
              (QStringList{QStringLiteral("02|1"), QStringLiteral("1T|1")}));
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 1);
    EXPECT_TRUE(cajas().isEmpty());

    // Cancelled in the period window: nothing is stored and nothing opens.
    alAbrirModal();
    ventana.cmd(0)->click();
    // Still the one window opened before, so cancelling opened no other.
    EXPECT_EQ(abiertas.size(), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES")), QStringList{QStringLiteral("2")});
}

TEST_F(F_DECLARACION_LISTATest, changeOpensTheSelectedDeclarationAndTheScreenTakesNoOtherCommandMeanwhile)
{
    declaracion(kNif, 2011, QStringLiteral("1T"), 1);
    declaracion(kNif, 2011, QStringLiteral("2T"), 1);
    F_DECLARACION_LISTA &ventana = abrir(QStringLiteral("C"), 2011, QStringLiteral("2T"), 1);
    ASSERT_EQ(clave(), QStringLiteral("2011/2T/1"));
    const QStringList antes = volcado();

    QStringList abiertas;
    // Starts as true so that the later check fails if the entry window never opened.
    bool marcoActivo = true;
    alAbrir("F_DECLARACION", [&](QWidget *p_ventana) {
        abiertas << claveVentana(p_ventana);
        // Noted here and checked after the click, because the frame is enabled again once the
        // entry window has closed.
        marcoActivo = ventana.Fra(0)->isEnabled();
        // A second change, a delete, leaving and closing are all refused while it is open.
        box().queueAnswer(platform::MsgAnswer::Yes);
        // The handler is called directly, since a click on a button in a disabled frame would do
        // nothing. This shows that the command itself refuses, not just the button.
        ventana.cmd_Click(1);
        ventana.cmd_Click(2);
        ventana.cmd_Click(5);
        ventana.close();
        QCoreApplication::processEvents();
        static_cast<F_DECLARACION *>(p_ventana)->cmd(5)->click();
    });
    ventana.cmd(1)->click();
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("2011/2T/1")});
    EXPECT_FALSE(marcoActivo);
    EXPECT_EQ(box().shown().size(), 0);
    // The queued Yes is still waiting. Had the delete been let through, it would have used this
    // answer and removed the declaration, so both this check and the dump would show it.
    EXPECT_EQ(box().pendingAnswers(), 1);  // the delete asked nothing
    // Takes away the unused answer, so that no later question in this test can receive it.
    box().clear();
    EXPECT_EQ(volcado(), antes);
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_FALSE(ventana.booFinPantalla);
    EXPECT_TRUE(ventana.Fra(0)->isEnabled());
    EXPECT_EQ(clave(), QStringLiteral("2011/2T/1"));

    // A double click on a row runs the same change.
    emit ventana.grd()->DblClick();
    EXPECT_EQ(abiertas.size(), 2);
}

TEST_F(F_DECLARACION_LISTATest, commandsOnAnEmptyListDoNothing)
{
    // Nothing is stored for the declarant, so the list has no row to select, whatever key the
    // window is given.
    F_DECLARACION_LISTA &ventana = abrir(QStringLiteral("C"), 0, QString(), 0);
    EXPECT_EQ(ventana.grd()->lngNumRegistros(), 0);
    const QStringList antes = volcado();
    // Change, delete and copy in turn, called directly so that it does not matter whether their
    // buttons are enabled. Without a selected row each has to return before it asks, opens or
    // stores anything.
    for (int indice : {1, 2, 3})
        ventana.cmd_Click(indice);
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(volcado(), antes);
}

}  // namespace
