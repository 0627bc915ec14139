// The main window: captions by language, the language switch, the first activation and the
// closing rules.

#include "BarridoIdioma.h"
#include "Emblema.h"
#include "Mdi.h"
#include "MessageBox.h"
#include "Process.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "TextosIdioma.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>

namespace {

class MainWindowTest : public ShellTest {
protected:
    // The main window of the program started in the language (the user's last choice in the
    // settings file); its first activation's screens are closed as they come.
    Mdi &abrir(const QString &p_strIdioma = QStringLiteral("C"))
    {
        escribirIni(QStringLiteral("Opciones"), QStringLiteral("Idioma"), p_strIdioma);
        alMostrarModal();
        if (!m_programa.arrancar() || !QORVA_MAIN::frmMdi)
            ADD_FAILURE() << "the start-up did not open the main window: " << cajas().join(u'\n').toStdString();
        return *QORVA_MAIN::frmMdi;
    }
    // Lets the first activation run: it always shows the introduction screen, and the wait sees
    // it only once the activation has returned (its screens run in nested loops).
    void activar()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return modales().contains(QStringLiteral("F_ESCUDO")); }, 30000));
    }
    // Activates `ventana` again and lets whatever that activation queued run.
    static void reactivar(QWidget &ventana)
    {
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ventana.isActiveWindow(); }, 30000));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(MainWindowTest, captionsFollowTheLanguageWithTheVersionAndEveryCommandIsThere)
{
    // The menus in Castilian, to tell a caption left alike in Basque.
    abrir(QStringLiteral("C"));
    const QMap<QString, QString> castellano = testsupport::textosVisibles(QORVA_MAIN::frmMdi);
    m_programa.terminar();
    Mdi &ventana = abrir(QStringLiteral("E"));
    EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(&ventana)), QStringList());
    EXPECT_EQ(ventana.windowTitle(),
              QStringLiteral("349 Eredua - Batasunaren barruko eragiketen laburpen-aitorpena - 2011 (v1.0)"));
    EXPECT_EQ(ventana.item(QStringLiteral("mnuAyCons"))->text(), "Kontsulten arreta");
    EXPECT_EQ(ventana.findChild<QMenu *>(QStringLiteral("mnuAyuda(0)"))->title(), "&Laguntza");
    EXPECT_TRUE(ventana.item(QStringLiteral("mnuIdEus"))->isChecked());
    EXPECT_FALSE(ventana.item(QStringLiteral("mnuIdCas"))->isChecked());
    // Every command of the program as shipped is there: none is grey.
    QStringList grises;
    for (const QAction *accion : ventana.findChildren<QAction *>())
        if (!accion->isSeparator() && !accion->menu() && accion->isVisible() && !accion->isEnabled())
            grises << accion->objectName();
    EXPECT_EQ(grises, QStringList());
    // No caption or menu item is left in Castilian where a Basque text exists.
    EXPECT_EQ(barrido::textosSoloCastellano(&ventana), QStringList());
    for (const char *activo : {"mnuNTV", "mnuAyCons", "mnuIdCas", "mnuPregFrec", "mnuVisor", "mnuContestacion", "mnuParams",
                               "MnuAyActu", "mnuHacerCop", "mnuRecuperarCop", "mnuImpresos", "mnuImportar", "mnuPresentador"})
        EXPECT_TRUE(ventana.item(QString::fromLatin1(activo))->isEnabled()) << activo;
    for (int indice : {0, 1, 3})
        EXPECT_TRUE(ventana.item(QStringLiteral("MnuDec"), indice)->isEnabled()) << indice;
    EXPECT_FALSE(ventana.item(QStringLiteral("mnuNF"))->isVisible());
    // A separator with a caption shows that caption beside its line.
    int separadores = 0;
    for (const QAction *accion : ventana.findChildren<QAction *>())
        if (accion->isSeparator()) {
            ++separadores;
            EXPECT_EQ(accion->text(), QString()) << accion->objectName().toStdString();
        }
    EXPECT_EQ(separadores, 3);
}

TEST_F(MainWindowTest, theLanguageSwitchRetitlesAndWritesOnlyAChange)
{
    Mdi &ventana = abrir();
    activar();
    ventana.item(QStringLiteral("mnuIdCas"))->trigger();
    EXPECT_EQ(leerIni(QStringLiteral("Opciones"), QStringLiteral("Idioma")), "C");
    ASSERT_TRUE(QFile::remove(ini()));
    ventana.item(QStringLiteral("mnuIdCas"))->trigger();
    EXPECT_FALSE(QFile::exists(ini())) << "choosing the current language wrote the settings file";
    EXPECT_TRUE(ventana.item(QStringLiteral("mnuIdCas"))->isChecked());

    ventana.item(QStringLiteral("mnuIdEus"))->trigger();
    EXPECT_EQ(ventana.strIdioma(), "E");
    EXPECT_EQ(leerIni(QStringLiteral("Opciones"), QStringLiteral("Idioma")), "E");
    EXPECT_TRUE(ventana.windowTitle().startsWith(QStringLiteral("349 Eredua")));
    EXPECT_TRUE(ventana.windowTitle().endsWith(QStringLiteral("2011 (v1.0)")));
    EXPECT_FALSE(ventana.windowTitle().contains(QStringLiteral("(v1.0) (v1.0)")));
    EXPECT_FALSE(ventana.item(QStringLiteral("mnuIdCas"))->isChecked());
}

TEST_F(MainWindowTest, theLanguageIsNormalisedWhenSet)
{
    Mdi &ventana = abrir();
    const std::pair<const char *, const char *> casos[] = {{"e ", "E"}, {"E", "E"}, {"c", "C"}, {"X", "C"}, {"", "C"}};
    for (const auto &[dado, guardado] : casos) {
        ventana.setStrIdioma(QString::fromLatin1(dado));
        EXPECT_EQ(ventana.strIdioma(), QString::fromLatin1(guardado)) << dado;
    }
}

// The question about a new version that the update search found is asked at the same first
// activation: BusquedaArranqueTest starts the program against a server that offers one.
TEST_F(MainWindowTest, theFirstActivationHonoursMostrarAndAsksNothingWithoutANewVersion)
{
    struct Caso {
        const char *mostrar;  // nullptr: no key
        QStringList modales;
    };
    const QList<Caso> casos = {
        {nullptr, {QStringLiteral("F_ESCUDO"), QStringLiteral("F_INFOR")}},
        {" s", {QStringLiteral("F_ESCUDO"), QStringLiteral("F_INFOR")}},
        {"N", {QStringLiteral("F_ESCUDO")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mostrar ? caso.mostrar : "(none)");
        QByteArray contenido = "[Opciones]\r\nIdioma=C\r\n[Instalacion]\r\nPrimeraVez=N\r\n";
        if (caso.mostrar)
            contenido += QByteArray("Mostrar=") + caso.mostrar + "\r\n";
        ASSERT_TRUE(testsupport::writeFile(ini(), contenido));
        limpiarCajas();
        reiniciarModales();
        Mdi &ventana = abrir(QStringLiteral("C"));
        activar();
        // The information screen comes after the introduction, in the same activation.
        if (caso.modales.size() > 1) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return modales().size() >= caso.modales.size(); }, 30000));
        }
        EXPECT_EQ(modales(), caso.modales);
        EXPECT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
        // Activating again shows nothing more.
        reactivar(ventana);
        EXPECT_EQ(modales(), caso.modales);
        m_programa.terminar();
    }
}

TEST_F(MainWindowTest, closingIsRefusedWhileAChildIsOpenAndThenReleasesTheManagers)
{
    Mdi &ventana = abrir();
    activar();
    auto *hija = new QWidget();
    hija->setObjectName(QStringLiteral("F_DECLARANTE_LISTA"));
    QMdiSubWindow *sub = ventana.AgregarHija(hija);
    EXPECT_FALSE(ventana.close());
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_TRUE(box().shown().isEmpty());
    EXPECT_TRUE(QORVA_MAIN::objBDLectura);
    sub->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventana.findChild<QMdiArea *>()->subWindowList().isEmpty(); }, 30000));
    ventana.setBooOcupado(true);
    EXPECT_FALSE(ventana.close());
    EXPECT_TRUE(QORVA_MAIN::objBDEscritura);
    ventana.setBooOcupado(false);
    // The menu's exit runs the same rules.
    ventana.item(QStringLiteral("MnuDec"), 3)->trigger();
    EXPECT_FALSE(QORVA_MAIN::objBDLectura);
    EXPECT_FALSE(QORVA_MAIN::objBDEscritura);
    EXPECT_FALSE(QORVA_MAIN::objGestorPantallas);
    EXPECT_FALSE(QORVA_MAIN::colListas);
}

TEST_F(MainWindowTest, aHelpAddressThatIsNotHttpsIsRefusedAndNeverReachesTheDesktop)
{
    // The read database's addresses are data: a local file, a launcher, another scheme.
    ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("ayuda.desktop")),
                                       "[Desktop Entry]\nType=Application\nName=Ayuda\nExec=sh -c 'touch hecho'\n"));
    QStringList abiertos;
    const auto anterior = platform::setDesktopOpenHook([&](const QString &p_strDireccion) {
        abiertos << p_strDireccion;
        return true;
    });
    const struct {
        int codigo;
        QString direccion;
    } casos[] = {{1, QStringLiteral("../../../../etc/passwd")},
                 {2, ruta(QStringLiteral("ayuda.desktop"))},
                 {3, QStringLiteral("file:///etc/passwd")},
                 {4, QStringLiteral("http://www.tremora.example/ogasuna")},
                 {6, QStringLiteral("https://www.tremora.example/ogasuna/ayuda")}};
    {
        platform::EngineError error;
        auto bd = platform::Database::open(ruta(QStringLiteral("QORVAR10.MDB")), false, false, error);
        ASSERT_TRUE(bd) << error.description.toStdString();
        for (const auto &caso : casos)
            bd->execute(QStringLiteral("UPDATE MENSAJES SET TXT_CAS = ? WHERE OBJETO = 'AYUDA_WEB' AND CODIGO = ?"),
                        {caso.direccion, caso.codigo});
    }
    {
        Mdi &ventana = abrir();
        activar();
        limpiarCajas();
        for (const char *menu : {"mnuNTV", "mnuNTV_IVA", "mnuNF", "mnuInstModelo", "mnuPregFrec"})
            ventana.item(QString::fromLatin1(menu))->trigger();
        EXPECT_EQ(abiertos, QStringList{QStringLiteral("https://www.tremora.example/ogasuna/ayuda")});
        // Only the frequent questions tell their failures; the other items ignore them.
        EXPECT_EQ(cajas(), QStringList());
        m_programa.terminar();
    }
    {
        platform::EngineError error;
        auto bd = platform::Database::open(ruta(QStringLiteral("QORVAR10.MDB")), false, false, error);
        ASSERT_TRUE(bd) << error.description.toStdString();
        bd->execute(QStringLiteral("UPDATE MENSAJES SET TXT_CAS = ? WHERE OBJETO = 'AYUDA_WEB' AND CODIGO = 6"),
                    {casos[2].direccion});
    }
    Mdi &ventana = abrir();
    activar();
    limpiarCajas();
    ventana.item(QStringLiteral("mnuPregFrec"))->trigger();
    platform::setDesktopOpenHook(anterior);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("https://www.tremora.example/ogasuna/ayuda")});
    const QStringList mostradas = cajas();
    ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
    EXPECT_TRUE(mostradas.first().startsWith(QStringLiteral("mnuPregFrec_Click|La dirección de la ayuda '") + casos[2].direccion +
                                             QStringLiteral("' no es una dirección https")))
        << mostradas.first().toStdString();
}

TEST_F(MainWindowTest, onlyTheFrequentQuestionsSayWhenNoProgramCanOpenTheirAddress)
{
    QStringList abiertos;
    const auto anterior = platform::setDesktopOpenHook([&](const QString &p_strDireccion) {
        abiertos << p_strDireccion;
        return false;
    });
    const auto restaurar = qScopeGuard([&] { platform::setDesktopOpenHook(anterior); });
    for (const auto &[idioma, texto] : {std::pair{"C", "mnuPregFrec_Click|No hay ningún programa para abrir la dirección 'https://"},
                                        std::pair{"E", "mnuPregFrec_Click|Ez dago 'https://"}}) {
        SCOPED_TRACE(idioma);
        Mdi &ventana = abrir(QString::fromLatin1(idioma));
        activar();
        for (const char *menu : {"mnuNTV", "mnuNTV_IVA", "mnuInstModelo", "mnuPregFrec"}) {
            limpiarCajas();
            abiertos.clear();
            ventana.item(QString::fromLatin1(menu))->trigger();
            EXPECT_EQ(abiertos.size(), 1) << menu;
            const QStringList mostradas = cajas();
            if (QByteArrayView(menu) != "mnuPregFrec") {
                EXPECT_EQ(mostradas, QStringList()) << menu;
                continue;
            }
            ASSERT_EQ(mostradas.size(), 1) << menu << mostradas.join(u'\n').toStdString();
            EXPECT_TRUE(mostradas.first().startsWith(QString::fromUtf8(texto))) << menu << mostradas.first().toStdString();
        }
        m_programa.terminar();
    }
}

namespace {

// A child window that will not close, as one whose unsaved data the user chose to keep.
class HijaQueSeQueda : public QWidget {
public:
    bool quedarse = true;

protected:
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!quedarse); }
};

}  // namespace

TEST_F(MainWindowTest, exitWithChildWindowsOpenAsksAndClosesThemWhenTheUserAgrees)
{
    struct Caso {
        const char *idioma;
        const char *pregunta;
    };
    for (const Caso &caso : {Caso{"C", "Hay ventanas abiertas. ¿Desea cerrarlas y salir del programa?"},
                             Caso{"E", "Leihoak irekita daude. Itxi eta programatik irten nahi duzu?"}}) {
        SCOPED_TRACE(caso.idioma);
        Mdi &ventana = abrir(QString::fromLatin1(caso.idioma));
        activar();
        QMdiArea *area = ventana.findChild<QMdiArea *>();
        auto *lista = new QWidget();
        lista->setObjectName(QStringLiteral("F_DECLARANTE_LISTA"));
        ventana.AgregarHija(lista);
        QAction *salir = ventana.item(QStringLiteral("MnuDec"), 3);

        // No: everything stays.
        limpiarCajas();
        box().queueAnswer(platform::MsgAnswer::No);
        salir->trigger();
        ASSERT_EQ(box().shown().size(), 1);
        EXPECT_EQ(box().shown().first().text, QString::fromUtf8(caso.pregunta));
        EXPECT_EQ(box().shown().first().buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(area->subWindowList().size(), 1);
        EXPECT_TRUE(QORVA_MAIN::objBDLectura);

        // Yes, but one window keeps itself open: the program stays with it.
        auto *terca = new HijaQueSeQueda();
        ventana.AgregarHija(terca);
        box().queueAnswer(platform::MsgAnswer::Yes);
        salir->trigger();
        EXPECT_TRUE(terca->isVisible());
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_TRUE(QORVA_MAIN::objBDLectura);
        terca->quedarse = false;  // the window gives in

        // Yes: the windows close and the program ends.
        box().queueAnswer(platform::MsgAnswer::Yes);
        salir->trigger();
        EXPECT_FALSE(ventana.isVisible());
        EXPECT_FALSE(QORVA_MAIN::objBDLectura);
        EXPECT_EQ(box().pendingAnswers(), 0);
        m_programa.terminar();
    }
}

TEST_F(MainWindowTest, childWindowsAndTheLibrariesOwnWindowsOpenInsideTheWorkAreaWithTheProgramsIcon)
{
    Mdi &ventana = abrir();
    activar();
    auto *hija = new QWidget();
    hija->setObjectName(QStringLiteral("F_DECLARANTE_LISTA"));
    QMdiSubWindow *sub = ventana.AgregarHija(hija);
    const QImage emblema = helpers::pixmapEmblema(16).toImage();
    EXPECT_EQ(sub->windowIcon().pixmap(16).toImage().convertToFormat(emblema.format()), emblema);
    sub->close();

    // A library's window of its own (the selection window, the backup report, the viewer) is
    // shown without an owner: it opens inside the work area, made smaller when it is too big,
    // on the small screens the program serves.
    for (const QSize pantalla : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(testing::Message() << pantalla.width() << "x" << pantalla.height());
        ventana.showNormal();
        ventana.setGeometry(QRect(QPoint(0, 0), pantalla - QSize(0, 64)));
        QCoreApplication::processEvents();
        const QWidget *trabajo = ventana.mdiArea()->viewport();
        const QRect area(trabajo->mapToGlobal(QPoint(0, 0)), trabajo->size());
        for (const QSize tamano : {QSize(400, 300), QSize(1600, 900)}) {
            QWidget propia(nullptr, Qt::Window);
            propia.resize(tamano);
            propia.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(area.contains(propia.frameGeometry()))
                << propia.frameGeometry().x() << "," << propia.frameGeometry().y() << " " << propia.width() << "x"
                << propia.height();
            EXPECT_FALSE(propia.windowIcon().isNull());
        }
        // One the user has placed stays where it is.
        QWidget colocada(nullptr, Qt::Window);
        colocada.move(3, 5);
        colocada.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(colocada.pos(), QPoint(3, 5));
    }
}
