// The operation list over the built read database and a copy of the write template: its rows
// and their decoration, the commands with the counterparty list and the entry window answered
// from timers, the guard while a command waits, and the real declaration form switching
// between the two lists.
#include "lists/ListaDeclaracionFixture.h"

#include "F_DECLARACION.h"
#include "F_OPERACION.h"
#include "F_OPERACION_LISTA.h"
#include "F_RECTIFICACION_LISTA.h"
#include "Listas.h"
#include "ListasDeclaracion.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "ModeloComun.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "ctlTextBox.h"
#include "ctrlLista.h"

#include <QAbstractButton>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using platform::MsgAnswer;

namespace {

// Each test stores rows through the fixture, opens the list with abrir and drives it by its
// commands. What a counterparty list or entry window should do is handed over beforehand with
// alAbrirModal and alAbrirEntrada, because the click that opens such a window comes back after the
// window has closed. Later checks read the database, the grid, the message boxes and the names
// gathered in m_modales and m_entradas.
class F_OPERACION_LISTATest : public ListaDeclaracionTest {
protected:
    // Three operations of the declaration and one of another period.
    void tresOperaciones()
    {
        // The fourth operation belongs to 2T, so that period gets its own declaration. A test that
        // calls this helper again has to remove that declaration and the operations first.
        declaracion(kNif, kEjercicio, QStringLiteral("2T"), 1);
        // The first three rows carry the mark column as a blank, an asterisk and null, so both
        // unmarked forms are present. Their bases add up to 100.50 + 200 + 3 = 303.50; a total of
        // 304.50 would mean the 2T row had slipped in.
        operacionDe(QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("E"), QStringLiteral("ALPHA SARL"),
                    QStringLiteral("100.50"), QStringLiteral(" "));
        operacionDe(QStringLiteral("DE"), QStringLiteral("999999999"), QStringLiteral("A"), QStringLiteral("BETA GMBH"),
                    QStringLiteral("200"), QStringLiteral("*"));
        // The leading zeros matter: the number has to come back as 00000000001, which fails if it
        // is handled as a numeric value anywhere on the way.
        operacionDe(QStringLiteral("IT"), QStringLiteral("00000000001"), QStringLiteral("S"), QStringLiteral("GAMMA SPA"),
                    QStringLiteral("3"), Variant::null());
        operacionDe(QStringLiteral("AT"), QStringLiteral("U12345678"), QStringLiteral("E"), QStringLiteral("OTRO PERIODO"),
                    QStringLiteral("1"), Variant::null(), QStringLiteral("2T"));
    }
    // Builds the six-field key of a grid row and lets the grid move to it. NIF_COMEXT is the
    // grid's combined field, country code, blank and number ("FR 12345678901"), unlike the NIF_COM
    // column of the table. The other four fields are fixed to the declaration under test. Nothing
    // is reported here if no row matches, so a test that depends on the landing has to check the
    // selection itself.
    static void seleccionar(F_OPERACION_LISTA &p_Lista, const QString &p_strNifComExt, const QString &p_strClave)
    {
        Collection seleccion;
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("NIF_COMEXT"), p_strNifComExt);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("CLAVE"), p_strClave);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("NIF_DECL"), kNif);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("PERIODO_DECL"), kPeriodo);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("EJER_DECL"), QString::number(kEjercicio));
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("SECUENCIA"), QStringLiteral("1"));
        p_Lista.grd()->Posicionar(seleccion);
    }
    // Reads the stored 1T operations back, one text per row with the fields joined by a bar, for
    // example DE|999999999|A|BETA GMBH|200. The base comes back without trailing zeros, so the
    // stored 100.50 is expected as 100.5. The fixed order lets tests compare whole lists.
    QStringList operaciones()
    {
        return filas(QStringLiteral("SELECT COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP FROM OPERACIONES "
                                    "WHERE PERIODO_DECL = '1T' ORDER BY COD_PAIS, CLAVE"));
    }
    // The main window the start-up opened, shown.
    Mdi *ventanaPrincipal()
    {
        Mdi *principal = m_programa.ventana();
        EXPECT_TRUE(principal);
        mostrar(principal);
        return principal;
    }
    // Reads from the data handed to the entry window, not from its text boxes, so it shows what
    // the list passed on. It has to be called while the window exists, that is, inside the
    // alAbrirEntrada handler.
    static QString propiedad(FormularioEntrada *p_Entrada, const char *p_strPropiedad)
    {
        return modelo::texto(modelo::instancia(p_Entrada->Datos, QStringLiteral("OPERACION")),
                             QString::fromLatin1(p_strPropiedad));
    }
};

}  // namespace

TEST_F(F_OPERACION_LISTATest, rowsShowTheDeclarationsOperationsWithCountryNamesAndMarksInEachLanguage)
{
    tresOperaciones();
    // QQ stands for a country code without a name: the row must still be listed, with an empty
    // country cell. Its X shows that a mark need not be an asterisk.
    operacionDe(QStringLiteral("QQ"), QStringLiteral("123"), QStringLiteral("E"), QStringLiteral("DESCONOCIDO"),
                QStringLiteral("4"), QStringLiteral("X"));
    struct Caso {
        const char *idioma, *titulo, *alemania, *francia;
    };
    // Alemania is spelled alike in both languages, so the title and the name for France are what
    // prove that the language took effect.
    const Caso casos[] = {{"C", "Lista de operaciones", "Alemania", "Francia"},
                          {"E", "Eragiketen zerrenda", "Alemania", "Frantzia"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        auto *lista = abrir<F_OPERACION_LISTA>(QLatin1String(caso.idioma));
        EXPECT_EQ(lista->lblTitulo()->text(), QString::fromUtf8(caso.titulo));
        // The leading blank is part of the label text here and in the two labels checked below.
        EXPECT_EQ(lista->lblDat(0)->text(), QStringLiteral(" GOROSTIZA URIBE ANE"));
        EXPECT_EQ(defectosDisposicion(lista, lista->strNombre()), QStringList());
        EXPECT_EQ(lista->lblDat(1)->text(), QStringLiteral(" 2012"));
        EXPECT_EQ(lista->lblDat(2)->text(),
                  u' ' + modelo::texto(modelo::instancia(lista->Datos, QStringLiteral("DECLARACION")), QStringLiteral("PERIODO")));
        // Country, name, key: DE, FR, IT, then the unlisted code with an empty name.
        const QStringList filas = filasVisibles(*lista->grd());
        ASSERT_EQ(filas.size(), 4) << filas.join(u'\n').toStdString();
        // Splits a row at the bars: cell 0 is the mark, 1 the country name, 2 the number and 3 the
        // operation's name.
        auto celdas = [&](int i) { return filas.at(i).split(u'|'); };
        EXPECT_EQ(celdas(0).mid(0, 4), (QStringList{{}, QString::fromUtf8(caso.alemania), QStringLiteral("999999999"), QStringLiteral("BETA GMBH")}));
        EXPECT_EQ(celdas(1).mid(0, 3), (QStringList{{}, QString::fromUtf8(caso.francia), QStringLiteral("12345678901")}));
        EXPECT_EQ(celdas(2).at(1), QStringLiteral("Italia"));
        EXPECT_EQ(celdas(3).mid(0, 3), (QStringList{{}, {}, QStringLiteral("123")}));
        // "*" and "X" are marks; a blank or missing one is none. The mark column stays empty.
        EXPECT_EQ((QList<bool>{booMarcada(*lista->grd(), 0), booMarcada(*lista->grd(), 1), booMarcada(*lista->grd(), 2),
                               booMarcada(*lista->grd(), 3)}),
                  (QList<bool>{true, false, false, true}));
        // cajas() hands over the boxes shown so far and empties the record, so each call covers
        // what happened since the previous one.
        EXPECT_TRUE(cajas().isEmpty());
        // Command 4 is the plain exit: it ends the screen and leaves booRectificaciones false.
        // Command 3 ends it too but sets that flag, which is how the caller tells a switch from an
        // exit.
        lista->cmd_Click(4);
        EXPECT_TRUE(lista->booFinPantalla);
        EXPECT_FALSE(lista->booRectificaciones);
    }
}

// Cancelling the counterparty list does not cancel the new operation: the entry window opens in
// both cases, filled from the counterparty in one and empty in the other.
TEST_F(F_OPERACION_LISTATest, newTakesTheChosenCounterpartyOrNoneWhenTheCounterpartyListIsCancelled)
{
    // One stored counterparty is enough to make the list offer F_OPERADOR_LISTA before the entry
    // window; with none stored that step is skipped, as the next test shows.
    sql(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, '12345678901', 'FR', 'ARGIA SARL')"),
        {kNif});
    struct Caso {
        bool elegir;
        const char *pais, *nombrePais, *nif, *nombre;
    };
    const Caso casos[] = {{true, "FR", "FRANCIA", "12345678901", "ARGIA SARL"}, {false, "", "", "", ""}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.elegir);
        // Both cases run in the same fixture, so the operation saved by the first and the recorded
        // window names have to go before the second.
        sql(QStringLiteral("DELETE FROM OPERACIONES"));
        m_modales.clear();
        m_entradas.clear();
        alAbrirModal([&](QWidget *p_modal) {
            if (caso.elegir)
                p_modal->findChild<QAbstractButton *>(QStringLiteral("cmd(0)"))->click();
            else
                p_modal->close();
        });
        QStringList recibido;
        alAbrirEntrada([&](FormularioEntrada *p_Entrada) {
            // Taken before anything is typed, so the four values are exactly those the list
            // supplied.
            recibido = QStringList{propiedad(p_Entrada, "COD_PAIS"), propiedad(p_Entrada, "PAIS"),
                                   propiedad(p_Entrada, "NIF_COM"), propiedad(p_Entrada, "NOM")};
            if (!caso.elegir) {
                p_Entrada->close();
                return;
            }
            // The key is typed in lower case and expected in the table as E, so the conversion to
            // upper case is covered as well. The tab after each entry moves the focus on, as a
            // user would, before the next box or the button is used.
            escribir(p_Entrada->findChild<ctlTextBox *>(QStringLiteral("txt(4)")), QStringLiteral("e"));
            tab();
            escribir(p_Entrada->findChild<ctlTextBox *>(QStringLiteral("txt(3)")), QStringLiteral("75"));
            tab();
            p_Entrada->findChild<QAbstractButton *>(QStringLiteral("cmd(0)"))->click();
        });
        auto *lista = abrir<F_OPERACION_LISTA>();
        lista->cmd(0)->click();
        EXPECT_EQ(m_modales, QStringList{QStringLiteral("F_OPERADOR_LISTA")});
        EXPECT_EQ(m_entradas, QStringList{QStringLiteral("F_OPERACION")});
        EXPECT_EQ(recibido, (QStringList{QLatin1String(caso.pais), QLatin1String(caso.nombrePais), QLatin1String(caso.nif),
                                         QLatin1String(caso.nombre)}));
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
        if (caso.elegir) {
            EXPECT_EQ(operaciones(), QStringList{QStringLiteral("FR|12345678901|E|ARGIA SARL|75")});
            EXPECT_EQ(filasVisibles(*lista->grd()).size(), 1);
            // After saving, the list has been read again and the selection stands on the new
            // operation.
            EXPECT_EQ(seleccionado(*lista->grd(), QStringLiteral("NIF_COMEXT")), QStringLiteral("FR 12345678901"));
        } else {
            EXPECT_TRUE(operaciones().isEmpty());
        }
        EXPECT_TRUE(lista->isVisible());
        // The command frame is disabled while the entry window is open, so it must be enabled
        // again whether the entry was saved or cancelled.
        EXPECT_TRUE(lista->Fra(0)->isEnabled());
    }
}

// No counterparty is stored here, so there is nothing to choose from and F_OPERACION has to be the
// first window to appear.
TEST_F(F_OPERACION_LISTATest, aNewOperationWithoutStoredCounterpartiesOpensTheEntryWindowAtOnce)
{
    alAbrirModal();
    alAbrirEntrada();
    auto *lista = abrir<F_OPERACION_LISTA>();
    lista->cmd(0)->click();
    EXPECT_TRUE(m_modales.isEmpty());
    EXPECT_EQ(m_entradas, QStringList{QStringLiteral("F_OPERACION")});
    EXPECT_TRUE(cajas().isEmpty());
}

// Double click and command 1 both lead to the change. The cancelled case has to run first: it
// expects the row still under key E, and the second case looks the row up by E before turning it
// into T.
TEST_F(F_OPERACION_LISTATest, aChangeCancelledOrSavedSelectsItsRowAgain)
{
    tresOperaciones();
    struct Caso {
        bool dobleClic;
        const char *nuevaClave;  // empty: cancelled
        const char *filas;
    };
    const Caso casos[] = {
        {true, "", "DE|999999999|A|BETA GMBH|200;FR|12345678901|E|ALPHA SARL|100.5;IT|00000000001|S|GAMMA SPA|3"},
        {false, "t", "DE|999999999|A|BETA GMBH|200;FR|12345678901|T|ALPHA SARL|100.5;IT|00000000001|S|GAMMA SPA|3"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nuevaClave);
        m_entradas.clear();
        QString cargada;
        alAbrirEntrada([&](FormularioEntrada *p_Entrada) {
            cargada = propiedad(p_Entrada, "NOM");
            if (!*caso.nuevaClave) {
                p_Entrada->close();
                return;
            }
            escribir(p_Entrada->findChild<ctlTextBox *>(QStringLiteral("txt(4)")), QLatin1String(caso.nuevaClave));
            tab();
            p_Entrada->findChild<QAbstractButton *>(QStringLiteral("cmd(0)"))->click();
        });
        auto *lista = abrir<F_OPERACION_LISTA>();
        seleccionar(*lista, QStringLiteral("FR 12345678901"), QStringLiteral("E"));
        // The grid's first row is DE, so the move to FR must have worked before the rest means
        // anything; hence the assertion that stops the test.
        ASSERT_EQ(seleccionado(*lista->grd(), QStringLiteral("NOMBRE")), QStringLiteral("ALPHA SARL"));
        if (caso.dobleClic)
            emit lista->grd()->DblClick();
        else
            lista->cmd(1)->click();
        EXPECT_EQ(m_entradas, QStringList{QStringLiteral("F_OPERACION")});
        EXPECT_EQ(cargada, QStringLiteral("ALPHA SARL"));
        EXPECT_EQ(operaciones().join(u';'), QString::fromLatin1(caso.filas));
        EXPECT_EQ(seleccionado(*lista->grd(), QStringLiteral("NIF_COMEXT")), QStringLiteral("FR 12345678901"));
        // The key is one of the fields that identify a row. After the save from E to T, a search
        // with the old values would find nothing, so the list has to look for the row under its
        // new key.
        EXPECT_EQ(seleccionado(*lista->grd(), QStringLiteral("CLAVE")), *caso.nuevaClave ? QStringLiteral("T") : QStringLiteral("E"));
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    }
}

TEST_F(F_OPERACION_LISTATest, deleteAsksAndRemovesTheSelectedOperationOnlyOnYes)
{
    tresOperaciones();
    auto *lista = abrir<F_OPERACION_LISTA>();
    seleccionar(*lista, QStringLiteral("FR 12345678901"), QStringLiteral("E"));
    // A dump of the database taken beforehand shows that answering No changes nothing at all, not
    // just that the operation is still there.
    const QStringList antes = volcado();
    // Two messages joined by a bar, the form in which cajas() gives a box. The same question is
    // expected for both answers.
    const QString pregunta = mensaje(QStringLiteral("PAN"), 32, QStringLiteral("C")) + u'|' +
                             mensaje(QStringLiteral("PAN"), 7, QStringLiteral("C"));

    responder({MsgAnswer::No});
    lista->cmd(2)->click();
    EXPECT_EQ(cajas(), QStringList{pregunta});
    EXPECT_EQ(volcado(), antes);

    responder({MsgAnswer::Yes});
    lista->cmd(2)->click();
    EXPECT_EQ(cajas(), QStringList{pregunta});
    EXPECT_EQ(operaciones(), (QStringList{QStringLiteral("DE|999999999|A|BETA GMBH|200"),
                                          QStringLiteral("IT|00000000001|S|GAMMA SPA|3")}));
    EXPECT_EQ(filasVisibles(*lista->grd()).size(), 2);
    EXPECT_NE(seleccionado(*lista->grd(), QStringLiteral("NIF_COMEXT")), QStringLiteral("<none>"));
}

TEST_F(F_OPERACION_LISTATest, onEmptyListsTheRowCommandsDoNothingAndExitLeaves)
{
    // The table holds an operation, but of another period. The list must therefore be empty
    // because of its filter, not because nothing is stored.
    declaracion(kNif, kEjercicio, QStringLiteral("2T"), 1);
    operacionDe(QStringLiteral("AT"), QStringLiteral("U12345678"), QStringLiteral("E"), QStringLiteral("OTRO PERIODO"),
                QStringLiteral("1"), Variant::null(), QStringLiteral("2T"));
    alAbrirEntrada();
    const QStringList antes = volcado();
    // Both kinds of list are opened before the loop body runs and are handled through their common
    // base, since the braces need a single element type.
    for (FormularioLista *lista : {static_cast<FormularioLista *>(abrir<F_OPERACION_LISTA>()),
                                   static_cast<FormularioLista *>(abrir<F_RECTIFICACION_LISTA>())}) {
        SCOPED_TRACE(lista->strNombre().toStdString());
        EXPECT_TRUE(filasVisibles(*lista->grd()).isEmpty());
        EXPECT_FALSE(lista->cmd(1)->isEnabled());
        EXPECT_FALSE(lista->cmd(2)->isEnabled());
        // A Yes is kept ready so that a delete wrongly carried out would go through and show up in
        // the dump. It should remain unused, which is why the box is cleared before the Escape key
        // is tried.
        responder({MsgAnswer::Yes});
        // The handlers are called directly because a click on a disabled button does nothing in Qt
        // and would not test them. Command 3, the switch to the other list, is likewise without
        // effect on an empty list.
        for (int indice : {1, 2, 3})
            lista->cmd_Click(indice);
        EXPECT_TRUE(m_entradas.isEmpty());
        EXPECT_TRUE(cajas().isEmpty());
        EXPECT_FALSE(lista->booFinPantalla);
        EXPECT_TRUE(lista->isVisible());
        box().clear();
        mostrar(lista);
        QTest::keyClick(lista, Qt::Key_Escape);
        EXPECT_TRUE(lista->booFinPantalla);
    }
    EXPECT_EQ(volcado(), antes);
}

// All the forbidden actions are tried from inside the entry window's handler, while the list's own
// change command is still running. The results are checked after the click has returned.
TEST_F(F_OPERACION_LISTATest, whileTheEntryWindowIsOpenTheListTakesNoCommandAndStaysOpen)
{
    tresOperaciones();
    auto *lista = abrir<F_OPERACION_LISTA>();
    seleccionar(*lista, QStringLiteral("DE 999999999"), QStringLiteral("A"));
    // Starts as true so that the check below also fails if the entry window did not open and the
    // handler did not run.
    bool marcoActivo = true;
    alAbrirEntrada([&](FormularioEntrada *p_Entrada) {
        marcoActivo = lista->Fra(0)->isEnabled();
        // With a Yes waiting, a delete that got past the guard would really remove the row and
        // alter the dump, instead of stopping at its question.
        responder({MsgAnswer::Yes});
        lista->cmd_Click(2);  // delete under the running change
        lista->cmd_Click(1);  // a second editor on the same row
        lista->cmd_Click(3);  // switching away
        lista->close();
        // Sent as a signal from the grid because this route to the change does not pass through
        // the buttons, so a disabled frame alone would not stop it.
        emit lista->grd()->DblClick();
        p_Entrada->close();
    });
    const QStringList antes = volcado();
    lista->cmd(1)->click();
    EXPECT_FALSE(marcoActivo);
    EXPECT_EQ(m_entradas, QStringList{QStringLiteral("F_OPERACION")});
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_EQ(volcado(), antes);
    EXPECT_FALSE(lista->booFinPantalla);
    EXPECT_FALSE(lista->booRectificaciones);
    EXPECT_TRUE(lista->Fra(0)->isEnabled());
    // Discards the Yes that no question used up.
    box().clear();
}

// The click on the declaration's command returns when the last list has been left. A timer
// therefore plays the user: each tick looks for a list not yet handled and carries out the step
// for its position in the sequence.
TEST_F(F_OPERACION_LISTATest, theDeclarationFormSwitchesBetweenTheListsAndShowsItsTotalsAfterwards)
{
    tresOperaciones();
    rectificacionDe(QStringLiteral("DE"), QStringLiteral("111111111"), QStringLiteral("E"), QStringLiteral("DELTA GMBH"),
                    QStringLiteral("10"), QStringLiteral("DE"), QStringLiteral("12"), Variant::null());
    auto *declaracion = new F_DECLARACION;
    declaracion->Datos = datosDeclaracion(kNif, kEjercicio, kPeriodo, 1);
    m_ventanas << declaracion;
    mostrar(declaracion);

    // Each list as it shows: what it does, in order.
    QStringList vistas;
    // Guarded pointers become null when their widget is destroyed. A later list created at the
    // same address is thus not mistaken for one already handled.
    QList<QPointer<QWidget>> conocidas;
    QTimer guion;
    guion.setInterval(10);
    QObject::connect(&guion, &QTimer::timeout, [&] {
        for (QWidget *ventana : QApplication::allWidgets()) {
            auto *lista = qobject_cast<FormularioLista *>(ventana);
            // A list that is hidden, busy or already handled is passed over, and the next tick
            // looks again.
            if (!lista || !lista->isVisible() || lista->booOcupado() || conocidas.contains(QPointer<QWidget>(lista)))
                continue;
            // Noted before its commands run, so that a tick arriving in the meantime does not
            // start the same list a second time.
            conocidas << lista;
            // Records name and visible rows before the step acts. The first entry is therefore
            // F_OPERACION_LISTA:3, although that very step then deletes a row.
            vistas << lista->strNombre() + u':' + QString::number(filasVisibles(*lista->grd()).size());
            // The size already includes the current list, so it runs from 1 to 5: odd numbers are
            // operations, even ones rectifications. The fifth list takes the default branch and
            // leaves with command 4.
            switch (vistas.size()) {
            case 1:  // operations: delete the selected one, then to the rectifications
                responder({MsgAnswer::Yes});
                lista->cmd_Click(2);
                lista->cmd_Click(3);
                break;
            case 2:  // rectifications: back to the operations
            case 3:  // and again
            case 4: lista->cmd_Click(3); break;
            default: lista->cmd_Click(4); break;
            }
            // One list per tick: the command may have closed windows, so the widgets collected for
            // this loop are not used any further.
            return;
        }
    });
    guion.start();
    declaracion->findChild<QAbstractButton *>(QStringLiteral("cmd(1)"))->click();
    guion.stop();

    EXPECT_EQ(vistas, (QStringList{QStringLiteral("F_OPERACION_LISTA:3"), QStringLiteral("F_RECTIFICACION_LISTA:1"),
                                   QStringLiteral("F_OPERACION_LISTA:2"), QStringLiteral("F_RECTIFICACION_LISTA:1"),
                                   QStringLiteral("F_OPERACION_LISTA:2")}));
    EXPECT_EQ(cajas().size(), 1);  // the delete question
    EXPECT_FALSE(declaracion->booEsperando());
    // The deleted operation was the one selected on opening, DE with 200. Two operations remain,
    // with a total of 100.5 + 3 = 103.5, beside the one rectification. The labels must show this
    // without the form being opened again.
    EXPECT_EQ(declaracion->lblDat(5)->text().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(declaracion->lblDat(7)->text().trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(declaracion->lblDat(6)->text().contains(QStringLiteral("103,5"))) << declaracion->lblDat(6)->text().toStdString();
}

TEST_F(F_OPERACION_LISTATest, thePrintedListShowsTitlesCountryNamesMarksAndTheTotalOfBaseImp)
{
    tresOperaciones();
    auto *lista = abrir<F_OPERACION_LISTA>();
    const QString pdf = ruta(QStringLiteral("operaciones.pdf"));
    // Sends the print to a file whose text can be read back. The printer object is shared, so the
    // setting is withdrawn straight after printing to keep it from later prints.
    helpers::SystemPrinter::instance().setOutputFile(pdf);
    responder({MsgAnswer::Yes});
    lista->grd()->findChild<QToolButton *>(QStringLiteral("cmdImprimirLista"))->click();
    helpers::SystemPrinter::instance().setOutputFile(QString());
    cajas();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTA DE OPERACIONES"))) << texto.toStdString();
    // Name, four blanks, exercise and period as the band shows them.
    EXPECT_TRUE(texto.contains(QStringLiteral("GOROSTIZA URIBE ANE     2012 ")));
    for (const char *pais : {"Alemania", "Francia", "Italia"})
        EXPECT_TRUE(texto.contains(QLatin1String(pais))) << pais;
    // In the text of the PDF the mark appears as an @ before the country name. DE was stored with
    // an asterisk and must have it; FR, stored with a blank, must not.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("@\\s+Alemania"))));
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("@\\s+Francia"))));
    // The three bases of the period, 100.50 + 200 + 3, with a decimal comma and two decimals.
    EXPECT_TRUE(texto.contains(QStringLiteral("303,50"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("OTRO PERIODO")));
}

TEST_F(F_OPERACION_LISTATest, thePrintedListShowsEveryCellWholeInBothLanguages)
{
    tresOperaciones();
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto *lista = abrir<F_OPERACION_LISTA>(idioma);
        // The helper returns the defects it finds as texts, so an empty list is the pass. Each
        // language prints to a file of its own.
        EXPECT_EQ(defectosListadoImpreso(*lista->grd(), ruta(QStringLiteral("operaciones-%1.pdf").arg(idioma))), QStringList())
            << idioma.toStdString();
        cajas();
    }
}

TEST_F(F_OPERACION_LISTATest, anOperationDeletedElsewhereIsSaidAndTheListShowsItNoMore)
{
    // Change, and delete after its question, say that the row is no longer stored.
    const QString ausente = mensaje(QStringLiteral("CLS"), 150, QStringLiteral("C"));
    struct Caso {
        int indice;
        int cajas;
    };
    // Change goes straight to the message, one box. Delete first asks its question and then shows
    // the message, two boxes, and the message has to be the last.
    const Caso casos[] = {{1, 1}, {2, 2}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.indice);
        // Brings the tables back to the state tresOperaciones expects, since the second case
        // stores the same rows and the same 2T declaration again.
        sql(QStringLiteral("DELETE FROM OPERACIONES"));
        sql(QStringLiteral("DELETE FROM DECLARACIONES WHERE PERIODO = '2T'"));
        tresOperaciones();
        m_entradas.clear();
        alAbrirEntrada();
        auto *lista = abrir<F_OPERACION_LISTA>();
        seleccionar(*lista, QStringLiteral("FR 12345678901"), QStringLiteral("E"));
        // Removed behind the open list, so the grid still shows and selects a row that is no
        // longer stored. The dump is taken after this point, so it does not count this removal.
        sql(QStringLiteral("DELETE FROM OPERACIONES WHERE COD_PAIS = 'FR'"));
        const QStringList antes = volcado();
        responder({MsgAnswer::Yes});
        lista->cmd_Click(caso.indice);
        const QStringList mostradas = cajas();
        ASSERT_EQ(mostradas.size(), caso.cajas) << mostradas.join(u'\n').toStdString();
        EXPECT_TRUE(mostradas.last().endsWith(u'|' + ausente)) << mostradas.last().toStdString();
        EXPECT_TRUE(m_entradas.isEmpty());
        EXPECT_EQ(volcado(), antes);
        // FR has gone from the grid and DE and IT remain, so the list was read again after the
        // message.
        EXPECT_EQ(filasVisibles(*lista->grd()).size(), 2);
        EXPECT_TRUE(lista->Fra(0)->isEnabled());
    }
}

// The main window gives out a handle that owns the list window. The first case leaves through the
// switch and reads the outcome from the handle once the window is destroyed; the second drops the
// handle while the window is open.
TEST_F(F_OPERACION_LISTATest, theHandleShowsTheListInTheMainWindowAndKeepsItsOutcomeAfterTheWindowIsGone)
{
    tresOperaciones();
    Mdi *principal = ventanaPrincipal();
    const Collection datos = datosDeclaracion(kNif, kEjercicio, kPeriodo, 1);
    for (bool cambiar : {true, false}) {
        SCOPED_TRACE(cambiar);
        std::unique_ptr<VentanaListaOperaciones> lista = principal->NuevaListaOperaciones();
        // The list draws on both the declaration and its declarant, so the two go into the
        // handle's data before it is shown.
        lista->Datos().add(datos.item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
        lista->Datos().add(datos.item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
        int terminadas = 0;
        lista->setAlTerminar([&] { ++terminadas; });
        lista->Mostrar();
        eventos();
        // A guarded pointer, because the test has to see the window's destruction after it has
        // happened.
        QPointer<QWidget> ventana = lista->ventana();
        auto *hija = qobject_cast<QMdiSubWindow *>(ventana->parentWidget());
        ASSERT_NE(hija, nullptr);
        EXPECT_FALSE(hija->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(filasVisibles(*static_cast<FormularioLista *>(ventana.data())->grd()).size(), 3);
        if (cambiar) {
            // Leaving through the switch: the window goes with its frame, the outcome stays.
            static_cast<FormularioLista *>(ventana.data())->cmd_Click(3);
            // Qt carries out deferred deletions when their events are delivered. Sending them here
            // makes the destruction visible without going back to an event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(ventana.isNull());
            EXPECT_EQ(terminadas, 1);
            EXPECT_TRUE(lista->booFinPantalla());
            EXPECT_TRUE(lista->booRectificaciones());
        } else {
            // Releasing the handle releases the open window.
            lista.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(ventana.isNull());
            // Releasing the handle is not an outcome: the window goes, but the callback for a
            // finished list is not called.
            EXPECT_EQ(terminadas, 0);
        }
        EXPECT_TRUE(principal->mdiArea()->subWindowList().isEmpty());
    }
    cajas();
}

TEST_F(F_OPERACION_LISTATest, inTheMainWindowTheDeclarationComesBackToTheFrontWhenItsListsClose)
{
    tresOperaciones();
    Mdi *principal = ventanaPrincipal();
    // The declaration list stays open underneath, as when the declaration was opened from it.
    auto *debajo = new QWidget;
    debajo->resize(300, 200);
    principal->AgregarHija(debajo);
    auto *declaracion = new F_DECLARACION;
    declaracion->Datos = datosDeclaracion(kNif, kEjercicio, kPeriodo, 1);
    declaracion->MostrarComoHija(true);
    eventos();
    QMdiSubWindow *hija = qobject_cast<QMdiSubWindow *>(declaracion->parentWidget());
    ASSERT_NE(hija, nullptr);
    // The maximised declaration's title joins the main window's.
    const QString titulo = principal->windowTitle();
    EXPECT_TRUE(titulo.endsWith(QStringLiteral(" - [%1]").arg(hija->windowTitle()))) << titulo.toStdString();
    int vistas = 0;
    QTimer guion;
    guion.setInterval(10);
    QObject::connect(&guion, &QTimer::timeout, [&] {
        QMdiSubWindow *activa = principal->mdiArea()->activeSubWindow();
        auto *lista = activa ? qobject_cast<FormularioLista *>(activa->widget()) : nullptr;
        // The mark is a property of the list itself, so it disappears with it and the next list
        // starts without one; an unset property reads as false. Just the active child window is
        // looked at, which also requires each list to come to the front.
        if (!lista || lista->booOcupado() || lista->property("vista").toBool())
            return;
        lista->setProperty("vista", true);
        ++vistas;
        lista->cmd_Click(vistas == 1 ? 3 : 4);  // to the rectifications, then out
    });
    guion.start();
    declaracion->findChild<QAbstractButton *>(QStringLiteral("cmd(1)"))->click();
    guion.stop();
    eventos();
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(principal->mdiArea()->activeSubWindow(), hija);
    // In stacking order Qt puts the topmost child window last, so this checks the position as well
    // as the activation.
    EXPECT_EQ(principal->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), hija);
    EXPECT_TRUE(hija->isMaximized());
    EXPECT_EQ(principal->windowTitle(), titulo);
    // This declaration was not added to m_ventanas, so the test deletes it itself.
    delete declaracion;
    cajas();
}
