/*
 * Drives the list windows through the running program's own commands, answers the windows that
 * open, and reads back rows, locks and printed listings. A single timer does the answering, so
 * alAbrir watches one class at a time, and an action that opens a further window points the timer
 * at the next class from within itself. The second process that otroPrograma starts works on the
 * same lock database that bloqueos reads, and is spoken to line by line through orden. TearDown
 * stops the timer and ends those processes before the base fixture is taken down.
 */
#include "ListasFixture.h"

#include "Currency.h"
#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "FormularioLista.h"
#include "LayoutCheck.h"
#include "Listas.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "clsGestorRed.h"
#include "ctrlLista.h"

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

void ListasTest::SetUp()
{
    EntryTest::SetUp();
    if (HasFatalFailure())
        return;
    // Network mode is the start-up's: a user slot in the program folder and its lock database.
    ASSERT_TRUE(QORVA_MAIN::objGestorRed && QORVA_MAIN::objGestorRed->booConectado());
    // bloqueos and otroPrograma open bdRed(). If the program were connected to another database,
    // its locks and theirs would never meet.
    ASSERT_EQ(QORVA_MAIN::objGestorRed->strBD_RED, bdRed());
}

void ListasTest::TearDown()
{
    m_vigilanteVentanas.stop();
    for (auto &proceso : m_procesos) {
        // Closing its input leaves the other program nothing more to read. It has five seconds to
        // end by itself before it is killed, and the second wait lets the kill take effect before
        // the teardown goes on.
        proceso->closeWriteChannel();
        if (!proceso->waitForFinished(5000))
            proceso->kill();
        proceso->waitForFinished(5000);
    }
    // deleteLater takes effect only when an event loop gets to it. Pending deletions are carried
    // out here, while the base fixture's objects still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EntryTest::TearDown();
}

QString ListasTest::bdRed() const { return ruta(QStringLiteral("QORVAN10.MDB")); }

void ListasTest::alAbrir(const char *p_strClase, const std::function<void(QWidget *)> &p_accion)
{
    // Each call replaces the former class and action, even when made from inside a running action.
    // Stopping and restarting gives a fresh timer, which can tick while the older action still
    // waits on the window it opened.
    m_vigilanteVentanas.stop();
    QObject::disconnect(&m_vigilanteVentanas, nullptr, nullptr, nullptr);
    // The handler outlives this call and p_strClase is only a pointer, so the name is copied.
    const QByteArray clase(p_strClase);
    // This record belongs to one call, while m_atendidas goes on counting across calls. It holds
    // QPointers because a destroyed window's entry turns null, so a new window at the same address
    // is not taken for one already handled.
    auto atendidas = std::make_shared<QList<QPointer<QWidget>>>();
    QObject::connect(&m_vigilanteVentanas, &QTimer::timeout, [this, clase, atendidas, p_accion] {
        for (QWidget *ventana : QApplication::allWidgets()) {
            if (!ventana->inherits(clase.constData()) || !ventana->isVisible() || atendidas->contains(ventana))
                continue;
            atendidas->append(ventana);
            ++m_atendidas;
            p_accion(ventana);
            // The action may have opened or destroyed widgets, so the search starts afresh on the
            // next tick.
            return;
        }
    });
    m_vigilanteVentanas.start(10);
}

// Hands over eight windows in all: the declarant list, a new declarant, the declaration list, a
// declaration, and a list and an entry for operations and again for rectifications. An ASSERT in
// here only leaves this function, so the caller has to check HasFatalFailure.
void ListasTest::recorrerListasYEntradas(Mdi &mdi, const std::function<void(QWidget *)> &p_comprobar)
{
    mdi.ListaDeclarantes(Collection(), std::nullopt, false, false);
    eventos();
    F_DECLARANTE_LISTA *declarantes = abierta<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    p_comprobar(declarantes);
    // Armed before the click because the click may not return until the window is closed, and then
    // only the timer can reach it.
    alAbrir("F_DECLARANTE", [&](QWidget *p_ventana) {
        p_comprobar(p_ventana);
        p_ventana->close();
    });
    declarantes->cmd(0)->click();

    // The declarations of the declarant, and from them a declaration with its lists.
    declarantes->cmd(3)->click();
    eventos();
    F_DECLARACION_LISTA *declaraciones = abierta<F_DECLARACION_LISTA>();
    ASSERT_TRUE(declaraciones);
    p_comprobar(declaraciones);
    alAbrir("F_DECLARACION", [&](QWidget *p_ventana) {
        p_comprobar(p_ventana);
        auto *declaracion = static_cast<F_DECLARACION *>(p_ventana);
        // Each tuple pairs a button of the declaration with the list class it opens and the entry
        // class that this list opens: button 1 for operations, button 2 for rectifications.
        for (const auto &[boton, lista, entrada] :
             {std::tuple{1, "F_OPERACION_LISTA", "F_OPERACION"}, std::tuple{2, "F_RECTIFICACION_LISTA", "F_RECTIFICACION"}}) {
            // Before C++20 a lambda cannot portably capture a structured binding, so the name goes
            // through a plain variable.
            const char *claseEntrada = entrada;
            alAbrir(lista, [&, claseEntrada](QWidget *p_lista) {
                p_comprobar(p_lista);
                // The list has been handed over by now, so the one timer is free to watch for its
                // entry. The next turn of the loop points it at the other list.
                alAbrir(claseEntrada, [&](QWidget *p_entrada) {
                    p_comprobar(p_entrada);
                    p_entrada->close();
                });
                static_cast<FormularioLista *>(p_lista)->cmd_Click(0);
                static_cast<FormularioLista *>(p_lista)->cmd_Click(4);
            });
            declaracion->cmd(boton)->click();
        }
        declaracion->cmd(5)->click();
    });
    // This one click sets off the whole nest above: the declaration's action opens both lists, and
    // each list's action opens its entry.
    declaraciones->cmd(1)->click();
    eventos();
    declaraciones->cmd(5)->click();  // back to the declarants, whose lock it releases
    eventos();
}

Mdi &ListasTest::principal(const QString &p_strIdioma)
{
    Mdi *ventana = m_programa.ventana();
    EXPECT_TRUE(ventana) << "the start-up's main window is gone";
    // The language as the user chooses it, from the main window's menu.
    if (ventana->strIdioma() != p_strIdioma)
        ventana->item(p_strIdioma == QLatin1String("E") ? QStringLiteral("mnuIdEus") : QStringLiteral("mnuIdCas"))->trigger();
    EXPECT_EQ(ventana->strIdioma(), p_strIdioma);
    // Out of its maximised state, at a size of the test's choosing.
    ventana->showNormal();
    ventana->resize(1000, 700);
    mostrar(ventana);
    return *ventana;
}

QProcess &ListasTest::otroPrograma()
{
    auto proceso = std::make_unique<QProcess>();
    proceso->start(QStringLiteral(RED_HOLDER), {ruta(QStringLiteral("_Usuarios")), bdRed()});
    EXPECT_TRUE(proceso->waitForStarted(5000));
    // The vector owns pointers, so the reference returned stays valid when later calls make the
    // vector grow.
    m_procesos.push_back(std::move(proceso));
    QProcess &otro = *m_procesos.back();
    // The empty order writes nothing and just reads the line that the program sends once it has
    // its slot. Left unread, that line would be taken for the reply to the first real order.
    EXPECT_TRUE(orden(otro, QString()).startsWith(QStringLiteral("slot ")));
    return otro;
}

QString ListasTest::orden(QProcess &p_proceso, const QString &p_strOrden)
{
    if (!p_strOrden.isEmpty())
        p_proceso.write((p_strOrden + u'\n').toUtf8());
    // Data may arrive in pieces, so it waits until a whole line is there, up to ten seconds for
    // each piece. On a timeout or an ended process the caller gets a text that no comparison
    // expects, instead of a test that hangs.
    while (!p_proceso.canReadLine())
        if (!p_proceso.waitForReadyRead(10000))
            return QStringLiteral("<nada>");
    return QString::fromUtf8(p_proceso.readLine()).trimmed();
}

QStringList ListasTest::bloqueos() const
{
    platform::EngineError error;
    // Opens a connection of its own for the length of the call. A failure to open gives a marker
    // row, so it cannot pass for an empty lock table.
    auto red = platform::Database::open(bdRed(), false, true, error);
    if (!red)
        return {QStringLiteral("<no abre>")};
    QStringList resultado;
    auto lector = red->read(QStringLiteral("SELECT OBJETO, VALOR FROM BLOQUEOS ORDER BY OBJETO, VALOR"));
    while (lector.next())
        resultado << lector.text(0) + u'|' + lector.text(1);
    return resultado;
}

QStringList ListasTest::defectosListadoImpreso(ctrlLista &p_grd, const QString &p_strPdf, platform::ScriptedMessageBox &p_box)
{
    // A heading longer than its column's values is cut by design: the cells are what must print whole.
    QStringList textos;
    // Splitting undoes the join made by filasLista: a row "A|B" adds the texts "A" and "B". Empty
    // cells are added too, as empty texts.
    for (const QString &fila : filasLista(p_grd))
        textos << fila.split(u'|');
    helpers::SystemPrinter::instance().setOutputFile(p_strPdf);
    // Queued before the click, because the question comes up while the click is still being
    // handled.
    p_box.queueAnswer(platform::MsgAnswer::Yes);
    p_grd.findChild<QToolButton *>(QStringLiteral("cmdImprimirLista"))->click();
    // The printer is one shared instance, so this listing's path must not stay set for later
    // prints.
    helpers::SystemPrinter::instance().setOutputFile(QString());
    EXPECT_TRUE(QFile::exists(p_strPdf));
    return testsupport::defectosListado(p_strPdf, textos);
}

QStringList ListasTest::filasLista(ctrlLista &p_grd)
{
    QStringList resultado;
    auto *vista = p_grd.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    const QAbstractItemModel *filas = vista->model();
    for (int i = 0; i < filas->rowCount(); ++i) {
        QStringList celdas;
        // Hidden and zero-width columns are skipped, so the position of a cell in the result can
        // differ from its model column. The cells follow the model's order, not that of the header
        // on screen.
        for (int c = 0; c < filas->columnCount(); ++c)
            if (!vista->isColumnHidden(c) && vista->columnWidth(c) > 0)
                celdas << filas->index(i, c).data().toString().trimmed();
        resultado << celdas.join(u'|');
    }
    return resultado;
}

void ListasTest::declaracionCompleta(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                                     int p_lngSecuencia, int p_lngOperaciones, int p_lngRectificaciones)
{
    platform::Transaction transaccion(bd());
    // The presentation stamp is the same whatever year and period are asked for.
    sql(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA, SUSTITUTIVA, FECHA, HORA, DESTINO)"
                       " VALUES (?, ?, ?, ?, 'N', '15/01/2012', '10:20:30', 'T')"),
        platform::Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia});
    for (int i = 1; i <= p_lngOperaciones; ++i) {
        // Padded to nine digits, so each i has its own number: 12 gives FR000000012.
        const QString nifCom = QStringLiteral("FR%1").arg(i, 9, 10, QLatin1Char('0'));
        // The values follow from i, so a test can work out any row. The key changes every 50 rows
        // and starts over after 250: 1 to 49 give E, 50 to 99 give A, and 250 gives E again. Every
        // seventh row is marked, so row 56 has key A, base 56.25 and a mark.
        sql(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, "
                           "CLAVE, NOMBRE, BASE_IMP, MARCA) VALUES (?, ?, ?, ?, 'FR', ?, ?, ?, ?, ?)"),
            platform::Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia, nifCom,
                               QString(QChar(u"EASIT"[i / 50 % 5])), QStringLiteral("OPERADOR %1").arg(i),
                               *Currency::fromText(QStringLiteral("%1.25").arg(i)), i % 7 == 0 ? QStringLiteral("*") : QString()});
        // The same numbers come up again in each further declaration of a declarant. OR IGNORE
        // passes over an operator that a unique key already holds, where a plain insert would
        // fail.
        sql(QStringLiteral("INSERT OR IGNORE INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, ?, 'FR', ?)"),
            platform::Bindings{p_strNif, nifCom, QStringLiteral("OPERADOR %1").arg(i)});
    }
    for (int i = 1; i <= p_lngRectificaciones; ++i) {
        // Rectifies 1T of the year before, and the two sides differ in the base alone: row 3 goes
        // from 3.00 to 3.50.
        sql(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                           "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, CLAVE_R, "
                           "NOMBRE_R, BASE_RECT) VALUES (?, ?, ?, ?, 'DE', ?, 'E', ?, '1T', ?, ?, 'DE', ?, 'E', ?, ?)"),
            platform::Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia,
                               QStringLiteral("DE%1").arg(i, 9, 10, QLatin1Char('0')), p_lngEjercicio - 1,
                               QStringLiteral("RECTIFICADO %1").arg(i), *Currency::fromText(QStringLiteral("%1.00").arg(i)),
                               QStringLiteral("DE%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("RECTIFICADO %1").arg(i),
                               *Currency::fromText(QStringLiteral("%1.50").arg(i))});
    }
    transaccion.commit();
}
