// Access keys: in either language, every window the user opens from the main window (its work
// area's lists and entries, sharing its menu bar, and the windows of its menu commands) gives
// each button, check box, option and label with a buddy a letter of its own (but the parameters
// window's update options, which have none), and message boxes give each of their buttons one.
#include "ListasFixture.h"

#include "Mdi.h"
#include "TeclasAcceso.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>


namespace {

// The main window's commands that open a window of their own.
constexpr const char *kOrdenes[] = {"mnuPresentador", "mnuImpresos", "mnuHacerCop", "mnuRecuperarCop", "mnuVisor",
                                    "mnuImportar",    "mnuParams",   "mnuAyCons",   "mnuPeriodos"};

class TeclasAccesoTest : public ListasTest {
protected:
    void SetUp() override
    {
        ListasTest::SetUp();
        if (HasFatalFailure())
            return;
        declarante(QStringLiteral("B48000011"), QStringLiteral("ARRANTZALE BERRIAK SL"));
        declaracion(QStringLiteral("B48000011"), 2011, QStringLiteral("1T"), 1);
        // The presentation and the import ask for a presenter first.
        sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIG, VIA, NUM, COD_MUN, MUN, COD_PRO, PRO, CPO) VALUES "
                           "('A48000002', 'GESTORIA MENDIALDE SA', 'CL', 'ZUBIGAINA', '7', 999, 'ARANTZAGA', 48, 'TREMORA', "
                           "'48999')"));
        sql(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) VALUES "
                           "('PRESENTADOR', 'A48000002', 'T', 'ITZIAR OLABE GOROSTIZA', '944000349')"));
    }

    void comprobar(const QString &p_strDonde, QWidget *p_ventana, const QMenuBar *p_barra)
    {
        eventos();
        const QString nombre = p_strDonde + u' ' + p_ventana->objectName();
        vistas << nombre;
        // Each page of a tabbed window in turn: only the shown page's controls take keys.
        QList<QTabWidget *> fichas = p_ventana->findChildren<QTabWidget *>();
        QStringList hallados = testsupport::defectosTeclas(p_ventana, p_barra);
        for (QTabWidget *ficha : fichas)
            for (int pagina = 0; pagina < ficha->count(); ++pagina) {
                ficha->setCurrentIndex(pagina);
                eventos();
                hallados << testsupport::defectosTeclas(p_ventana, p_barra);
            }
        hallados.removeDuplicates();
        // The parameters window's update options go without an access letter.
        static const QRegularExpression sinLetra(QStringLiteral("^optComprobar\\(\\d\\) '[^']*' has no access letter$"));
        for (const QString &defecto : hallados)
            if (p_strDonde != u"mnuParams" || !sinLetra.match(defecto).hasMatch())
                defectos << nombre + QStringLiteral(": ") + defecto;
    }

    // Runs a menu command and checks what it opens: a window of its own (modal or one the
    // command waits on) alone, a window of the work area with the menu bar; all are closed.
    void orden(Mdi &p_mdi, const QString &p_strOrden)
    {
        const QList<QWidget *> antes = QApplication::topLevelWidgets();
        QList<QPointer<QWidget>> vistasYa;
        QTimer vigilante;
        QObject::connect(&vigilante, &QTimer::timeout, [&] {
            for (QWidget *ventana : QApplication::topLevelWidgets()) {
                const Qt::WindowType tipo = ventana->windowType();
                if (!ventana->isVisible() || antes.contains(ventana) || vistasYa.contains(ventana) || tipo == Qt::Popup
                    || tipo == Qt::ToolTip)
                    continue;
                vistasYa << ventana;
                comprobar(p_strOrden, ventana, nullptr);
                ventana->close();
                return;
            }
        });
        vigilante.start(10);
        p_mdi.item(p_strOrden)->trigger();
        eventos();
        vigilante.stop();
        for (QMdiSubWindow *hija : p_mdi.mdiArea()->subWindowList())
            if (hija->isVisible())
                comprobar(p_strOrden, hija->widget(), p_mdi.menuBar());
        p_mdi.mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        eventos();
    }

    QStringList vistas;
    QStringList defectos;
};

TEST_F(TeclasAccesoTest, everyWindowGivesEachControlALetterOfItsOwnInBothLanguages)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        vistas.clear();
        defectos.clear();
        Mdi &mdi = principal(idioma);
        defectos << testsupport::defectosTeclasMenus(mdi.menuBar());
        recorrerListasYEntradas(mdi, [&](QWidget *p_ventana) { comprobar(QStringLiteral("area"), p_ventana, mdi.menuBar()); });
        if (HasFatalFailure())
            return;
        mdi.mdiArea()->closeAllSubWindows();
        eventos();
        for (const char *orden_ : kOrdenes)
            orden(mdi, QString::fromLatin1(orden_));
        EXPECT_EQ(defectos, QStringList()) << vistas.join(u' ').toStdString();
        // Each command opened its window, and the road its eight.
        for (const char *orden_ : kOrdenes)
            EXPECT_FALSE(vistas.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QLatin1String(orden_)))).isEmpty()) << orden_;
        EXPECT_EQ(vistas.filter(QRegularExpression(QStringLiteral("^area "))).size(), 8) << vistas.join(u' ').toStdString();
    }
}

}  // namespace
