// The declarations list beside an open declaration: once the user has changed the
// declaration's operations through the declaration window, the list shows the stored counts
// while that declaration is presented (sampled while the print module runs, held at a gate)
// and after, with the presentation's stamp, before the declaration window closes.
#include "presentation/PresentacionFixture.h"

#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "F_IMPRESORA.h"
#include "F_OPERACION_LISTA.h"
#include "Mdi.h"
#include "TestSupport.h"
#include "ctrlLista.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

// The cells of the list's row of the declaration under the given column captions, "a|b|c";
// empty when the list shows no such row.
QString celdas(ctrlLista &p_grd, const QStringList &p_Columnas)
{
    auto *vista = p_grd.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    if (!vista || vista->model()->rowCount() != 1)
        return {};
    const QAbstractItemModel *filas = vista->model();
    QStringList resultado;
    for (const QString &columna : p_Columnas)
        for (int c = 0; c < filas->columnCount(); ++c)
            if (filas->headerData(c, Qt::Horizontal).toString().trimmed() == columna)
                resultado << filas->index(0, c).data().toString().trimmed();
    return resultado.join(u'|');
}

}  // namespace

class PresentationCounts : public PresentacionTest {
protected:
    void SetUp() override
    {
        m_booArrancarEnSetUp = false;
        PresentacionTest::SetUp();
        prepararPrograma();
        ASSERT_FALSE(HasFatalFailure());
        // The module waits at its start until the test opens the gate (a bounded wait).
        const QString modimp = ruta(QStringLiteral("MODIMP"));
        ASSERT_TRUE(QFile::rename(modimp + QStringLiteral("/ZHM61510"), modimp + QStringLiteral("/ZHM61510.bin")));
        ASSERT_TRUE(testsupport::writeFile(
            modimp + QStringLiteral("/ZHM61510"),
            "#!/bin/sh\ntouch \"" + enCurso().toUtf8() + "\"\ni=0\nwhile [ ! -e \"" + puerta().toUtf8() +
                "\" ] && [ $i -lt 1200 ]; do sleep 0.1; i=$((i+1)); done\nexec \"$(dirname \"$0\")/ZHM61510.bin\" \"$@\"\n"));
        QFile::setPermissions(modimp + QStringLiteral("/ZHM61510"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        arrancarPrograma();
        ASSERT_FALSE(HasFatalFailure());
        presentador();
        declaracionValida(nif(1), QStringLiteral("ZUBIALDE LANTEGIAK SL"), 2, 1);
    }
    QString enCurso() const { return m_programa.raiz() + QStringLiteral("/en_curso"); }
    QString puerta() const { return m_programa.raiz() + QStringLiteral("/puerta"); }
};

TEST_F(PresentationCounts, theDeclarationsListShowsTheStoredCountsWhileTheChangedDeclarationIsPresented)
{
    const QStringList columnas{QStringLiteral("Oper."), QStringLiteral("Rect."), QStringLiteral("Presentación")};
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    Mdi &principal = *m_programa.ventana();
    principal.item(QStringLiteral("MnuDec"), 1)->trigger();
    F_DECLARANTE_LISTA *declarantes = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (declarantes = principal.findChild<F_DECLARANTE_LISTA *>()) != nullptr; }, 30000));
    QTest::qWait(0);
    declarantes->cmd(3)->click();
    QPointer<F_DECLARACION_LISTA> declaraciones;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (declaraciones = principal.findChild<F_DECLARACION_LISTA *>()) != nullptr &&
                                             !celdas(*declaraciones->grd(), columnas).isEmpty(); }, 30000));
    EXPECT_EQ(celdas(*declaraciones->grd(), columnas), QStringLiteral("2|1|"));

    // The user's steps, each on its own turn of the event loop: the declaration opened from the
    // list, its operation list, one operation deleted, the list left, the paper presentation;
    // what the declarations list shows is read while the module runs and once the run is over.
    QPointer<F_DECLARACION> ventana;
    bool listaVista = false;
    bool opcionesVistas = false;
    bool enModulo = false;
    bool presentado = false;
    bool hecho = false;
    QString duranteModulo;
    QString trasPresentar;
    bool delante = false;
    QStringList modales;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        if (!ventana)
            for (QWidget *w : QApplication::allWidgets())
                if (auto *d = qobject_cast<F_DECLARACION *>(w); d && d->isVisible()) {
                    ventana = d;
                    QTimer::singleShot(0, d, [d] { d->cmd(1)->click(); });
                    return;
                }
        if (!listaVista)
            for (QWidget *w : QApplication::allWidgets())
                if (auto *l = qobject_cast<F_OPERACION_LISTA *>(w); l && l->isVisible()) {
                    listaVista = true;
                    QPointer<F_OPERACION_LISTA> lista(l);
                    QTimer::singleShot(0, l, [&, lista] {
                        box().queueAnswer(platform::MsgAnswer::Yes);
                        lista->cmd(2)->click();
                        if (lista)
                            lista->cmd(4)->click();
                    });
                    return;
                }
        // Back in the declaration window once the list has unloaded and its wait is over.
        const QWidgetList todas = QApplication::allWidgets();
        if (listaVista && !presentado && ventana && !ventana->booEsperando() &&
            std::none_of(todas.cbegin(), todas.cend(),
                         [](QWidget *w) { return qobject_cast<F_OPERACION_LISTA *>(w) && w->isVisible(); })) {
            presentado = true;
            QTimer::singleShot(0, ventana, [&] {
                ventana->cmd(3)->click();
                if (declaraciones)
                    trasPresentar = celdas(*declaraciones->grd(), columnas);
                // The list's reloads left the declaration in front.
                if (auto *area = principal.findChild<QMdiArea *>(); area && area->activeSubWindow())
                    delante = area->activeSubWindow()->isAncestorOf(ventana);
                if (ventana)
                    ventana->cmd(5)->click();
                hecho = true;
            });
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *opciones = qobject_cast<F_IMPRESORA *>(modal); opciones && !opcionesVistas) {
            opcionesVistas = true;
            QPointer<F_IMPRESORA> p(opciones);
            QTimer::singleShot(0, [p] {
                if (p)
                    aceptarOpciones(*p);
            });
            return;
        }
        if (!enModulo && QFile::exists(enCurso())) {
            enModulo = true;
            if (declaraciones)
                duranteModulo = celdas(*declaraciones->grd(), columnas);
            testsupport::writeFile(puerta(), "x");
            return;
        }
        if (modal && modal->isVisible() && !qobject_cast<F_IMPRESORA *>(modal)) {
            modales << modal->objectName();
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            else
                modal->close();
        }
    });
    usuario.start(10);
    QTimer::singleShot(0, declaraciones, [&] { declaraciones->cmd(1)->click(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return hecho; }, 120000)) << modales.join(u',').toStdString();
    usuario.stop();
    ASSERT_TRUE(enModulo) << cajas().join(u'\n').toStdString();
    ASSERT_EQ(filas(QStringLiteral("SELECT NUM_OPER, NUM_RECT, FECHA FROM LST04 WHERE NIF = ?"), {nif(1)}),
              QStringList{QStringLiteral("1|1|") + hoy});
    EXPECT_EQ(duranteModulo, QStringLiteral("1|1|"));
    EXPECT_EQ(trasPresentar, QStringLiteral("1|1|") + hoy);
    EXPECT_TRUE(delante);
    ASSERT_TRUE(QTest::qWaitFor([&] { return declaraciones && !celdas(*declaraciones->grd(), columnas).isEmpty(); }, 30000));
    EXPECT_EQ(celdas(*declaraciones->grd(), columnas), QStringLiteral("1|1|") + hoy);
    EXPECT_TRUE(modales.isEmpty()) << modales.join(u',').toStdString();
}
