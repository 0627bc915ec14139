// The help browser on the fixture pages: captions by language, the title, anchors in view,
// followed links and the back and forward histories, the start page again, outside links.
#include "F_INTERNET.h"
#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "MessageBox.h"
#include "Process.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives an F_INTERNET window over local pages and checks its captions, titles, scroll position
// and history menus, and whether a link is loaded, handed to the desktop or refused. The fixture
// puts a recorder in place of the desktop opener and captures message boxes, so both can be read
// back as lists. A test sets language and address, shows the window and lets pending events run
// before it looks at anything. After that, links are followed by emitting the browser's signal and
// commands by calling the window's methods, with the results read straight afterwards.
class HelpBrowser : public ::testing::Test {
protected:
    HelpBrowser()
    {
        // The hook answers true, so the window takes the address as opened. It captures this
        // fixture, so it must not stay installed after the fixture is gone; the one it replaces is
        // kept for the destructor.
        m_anterior = platform::setDesktopOpenHook([this](const QString &p_strDestino) {
            m_abiertos << p_strDestino;
            return true;
        });
    }
    // A destructor's body runs before the members are destroyed, so the recorder is uninstalled
    // while m_abiertos still exists.
    ~HelpBrowser() override { platform::setDesktopOpenHook(m_anterior); }

    static QString pagina(const QString &nombre)
    {
        return testsupport::sourceDir() + QStringLiteral("/tests/help/paginas/") + nombre;
    }
    // Shown without a modal loop; the first activation opens strURL.
    void abrir(F_INTERNET &ventana, const QString &idioma, const QString &direccion)
    {
        ventana.strIdioma = idioma;
        ventana.strURL = direccion;
        ventana.show();
        // Handling one event can post another, so a single pass might stop before the page is
        // loaded and scrolled.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Children are looked up by object name: after a rename findChild gives a null pointer and the
    // tests that use it break.
    static QTextBrowser *explorador(F_INTERNET &ventana) { return ventana.findChild<QTextBrowser *>(QStringLiteral("Explorador")); }
    static QToolButton *boton(F_INTERNET &ventana, const char *clave)
    {
        return ventana.findChild<QToolButton *>(QString::fromLatin1(clave));
    }
    // Gives the texts in menu order, so a comparison checks the order of the history as well as
    // its content.
    static QStringList menu(F_INTERNET &ventana, const char *clave)
    {
        QStringList textos;
        for (QAction *accion : boton(ventana, clave)->menu()->actions())
            textos << accion->text();
        return textos;
    }
    // A click on a link of the page.
    static void seguir(F_INTERNET &ventana, const QString &href) { emit explorador(ventana)->anchorClicked(QUrl(href)); }

    platform::ScopedMessageBox m_caja;
    QStringList m_abiertos;
    std::function<bool(const QString &)> m_anterior;
};

TEST_F(HelpBrowser, captionsFollowTheLanguagesFirstLetter)
{
    struct Case {
        QString idioma;
        QStringList textos;
    };
    const QStringList castellano = {"Atrás", "Adelante", "Imprimir", "Actualizar", "Salir"};
    const QStringList vasco = {"Aurrekoa", "Hurrengoa", "Inprimatu", "Oraingotu", "Irten"};
    // Only a capital E at the start selects Basque: "EUS" does, "e" does not. The other values
    // tried, the empty one included, fall back to Castilian.
    for (const Case &c : {Case{"E", vasco}, Case{"EUS", vasco}, Case{"e", castellano}, Case{"C", castellano},
                          Case{QString(), castellano}}) {
        F_INTERNET ventana;
        abrir(ventana, c.idioma, pagina(QStringLiteral("SinTitulo_E.HTML")));
        QStringList textos;
        for (const char *clave : {"ATRAS", "ADELANTE", "IMPRIMIR", "ACTUALIZAR", "SALIR"})
            textos << boton(ventana, clave)->text();
        EXPECT_EQ(textos, c.textos) << c.idioma.toStdString();
        // The title is the same in both languages for this page, so it does not follow the
        // language as the button captions do.
        EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Ayuda"));
        // Opening the start page is not a step in the history, so both lists begin empty and their
        // buttons disabled.
        EXPECT_FALSE(boton(ventana, "ATRAS")->isEnabled());
        EXPECT_FALSE(boton(ventana, "ADELANTE")->isEnabled());
    }
    EXPECT_TRUE(m_caja->shown().isEmpty());
}

TEST_F(HelpBrowser, anAnchorIsBroughtIntoViewAndAPlainAddressStartsAtTheTop)
{
    F_INTERNET ventana;
    // A small window makes the page taller than the view. If it all fitted, the scroll bar would
    // stay at 0 and the check for a value above 0 would fail.
    ventana.resize(500, 300);
    abrir(ventana, QStringLiteral("C"), pagina(QStringLiteral("Inicio_C.HTML#rectificaciones")));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Ayuda del modelo 349"));
    QScrollBar *barra = explorador(ventana)->verticalScrollBar();
    EXPECT_GT(barra->value(), 0);
    // The anchor's heading is on screen.
    const QTextCursor encabezado = explorador(ventana)->document()->find(QStringLiteral("Rectificaciones"));
    // find() gives a null cursor when the text is absent; stopping here keeps the position check
    // below from measuring some other place.
    ASSERT_FALSE(encabezado.isNull());
    // cursorRect() answers in viewport coordinates, which is why it is compared with the
    // viewport's rectangle and not with the window's.
    const QRect lugar = explorador(ventana)->cursorRect(encabezado);
    EXPECT_TRUE(explorador(ventana)->viewport()->rect().contains(lugar.center()));

    // An address ending in a bare "#" has an empty anchor and must behave like one with no anchor.
    F_INTERNET otra;
    otra.resize(500, 300);
    abrir(otra, QStringLiteral("C"), pagina(QStringLiteral("Inicio_C.HTML#")));
    EXPECT_EQ(explorador(otra)->verticalScrollBar()->value(), 0);
}

TEST_F(HelpBrowser, followedLinksFillTheBackListUpToNine)
{
    QTemporaryDir carpeta;
    // Eleven pages, each linking to the next. Titles are unpadded ("Página 7") and link texts have
    // two digits ("Enlace 07"), so the checks can tell a page's own title from the label recorded
    // for it. The last page links to number 11, which is neither written nor followed.
    for (int i = 0; i <= 10; ++i)
        ASSERT_TRUE(testsupport::writeFile(
            carpeta.filePath(QStringLiteral("pagina%1.html").arg(i, 2, 10, QLatin1Char('0'))),
            QStringLiteral("<html><head><title>Página %1</title></head><body><a href=\"pagina%2.html\">Enlace %2</a></body></html>")
                .arg(i)
                .arg(i + 1, 2, 10, QLatin1Char('0'))
                .toUtf8()));
    F_INTERNET ventana;
    abrir(ventana, QStringLiteral("C"), carpeta.filePath(QStringLiteral("pagina00.html#")));
    for (int i = 1; i <= 10; ++i)
        seguir(ventana, QStringLiteral("pagina%1.html").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Página 10"));
    // The label of the current page is the text of the link that led to it, not the title of the
    // page.
    EXPECT_EQ(ventana.strTituloActual(), QStringLiteral("Enlace 10"));
    // Ten links leave ten pages behind, 0 to 9, but the list holds nine: the oldest entry, the
    // start page, has dropped out and "Enlace 01" is now the last.
    EXPECT_EQ(ventana.colAtras().count(), 9);
    EXPECT_EQ(menu(ventana, "ATRAS"),
              (QStringList{"Enlace 09", "Enlace 08", "Enlace 07", "Enlace 06", "Enlace 05", "Enlace 04", "Enlace 03",
                           "Enlace 02", "Enlace 01"}));
    EXPECT_TRUE(boton(ventana, "ATRAS")->isEnabled());

    // The third back item: the current page and items 1 and 2 move forward, item 2 newest.
    ventana.ButtonMenuClick(1, 3);
    // Menu items count from 1, newest first: 1 is "Enlace 09", 2 is "Enlace 08" and 3 is "Enlace
    // 07", whose page is now shown.
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Página 7"));
    // "Enlace 10" goes in first, then 09, then 08, each on top of the one before, so the next page
    // forward heads the menu.
    EXPECT_EQ(menu(ventana, "ADELANTE"), (QStringList{"Enlace 08", "Enlace 09", "Enlace 10"}));
    // Nine entries less the chosen one and the two above it leave six, "Enlace 06" to "Enlace 01".
    EXPECT_EQ(ventana.colAtras().count(), 6);
    EXPECT_TRUE(boton(ventana, "ADELANTE")->isEnabled());

    // Forward once, back once.
    ventana.ButtonClick(QStringLiteral("ADELANTE"));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Página 8"));
    EXPECT_EQ(menu(ventana, "ADELANTE"), (QStringList{"Enlace 09", "Enlace 10"}));
    // Undoes the step forward: page 8 returns to the forward list and page 7 is taken from the
    // back list.
    ventana.ButtonClick(QStringLiteral("ATRAS"));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Página 7"));

    // Back to the start page.
    ventana.ButtonClick(QStringLiteral("ACTUALIZAR"));
    // ACTUALIZAR loads the address the window was opened with; it does not reload page 7, which
    // was on show.
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Página 0"));
    // The address is reported as it was given, with its closing "#".
    EXPECT_EQ(ventana.strURLActual(), carpeta.filePath(QStringLiteral("pagina00.html#")));
    // The jump is recorded like a followed link, so the page just left heads the back list. This
    // also makes the start page's absence from the full list harmless: it is reached through its
    // address.
    EXPECT_EQ(menu(ventana, "ATRAS").first(), QStringLiteral("Enlace 07"));
    EXPECT_TRUE(m_caja->shown().isEmpty());
}

TEST_F(HelpBrowser, theStartPageCommandBeforeAnyLinkOnlyScrollsUp)
{
    F_INTERNET ventana;
    ventana.resize(500, 300);
    abrir(ventana, QStringLiteral("C"), pagina(QStringLiteral("Inicio_C.HTML#rectificaciones")));
    // The page must be scrolled down beforehand, or the check for 0 after the command would pass
    // even if the command did nothing.
    ASSERT_GT(explorador(ventana)->verticalScrollBar()->value(), 0);
    ventana.ButtonClick(QStringLiteral("ACTUALIZAR"));
    EXPECT_EQ(explorador(ventana)->verticalScrollBar()->value(), 0);
    // The window was already on its start page, so the command adds no entry.
    EXPECT_TRUE(ventana.colAtras().isEmpty());
    EXPECT_FALSE(boton(ventana, "ATRAS")->isEnabled());

    // A link to another page and one back to an anchor of the first.
    seguir(ventana, QStringLiteral("Declarantes_C.HTML"));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Declarantes"));
    // No link led to the start page, so its entry carries the page's title instead of a link text.
    EXPECT_EQ(menu(ventana, "ATRAS"), QStringList{QStringLiteral("Ayuda del modelo 349")});
    seguir(ventana, QStringLiteral("Inicio_C.HTML#rectificaciones"));
    // The same page is labelled differently this time: it was reached by a link, so the link's
    // text replaces the title "Ayuda del modelo 349".
    EXPECT_EQ(ventana.strTituloActual(), QStringLiteral("Volver a las rectificaciones"));
    EXPECT_GT(explorador(ventana)->verticalScrollBar()->value(), 0);
}

TEST_F(HelpBrowser, outsideLinksGoToTheDesktopUnrecordedAndOthersAreRefused)
{
    // The help folder with a page, a link of the file system that leads out, and a file beside it.
    QTemporaryDir raiz;
    // The pages are copied to a temporary folder because the test adds links and files beside
    // them, which must not end up in the source tree. The folder is made first, as QFile::copy
    // creates no directories.
    ASSERT_TRUE(QDir().mkpath(raiz.filePath(QStringLiteral("ayuda"))));
    ASSERT_TRUE(QFile::copy(pagina(QStringLiteral("Inicio_C.HTML")), raiz.filePath(QStringLiteral("ayuda/Inicio_C.HTML"))));
    ASSERT_TRUE(QFile::copy(pagina(QStringLiteral("Declarantes_C.HTML")), raiz.filePath(QStringLiteral("ayuda/Declarantes_C.HTML"))));
    ASSERT_TRUE(testsupport::writeFile(raiz.filePath(QStringLiteral("secreto.html")), "<html><title>Secreto</title></html>"));
    // A sibling folder whose name begins with the help folder's is outside it all the same.
    ASSERT_TRUE(QDir().mkpath(raiz.filePath(QStringLiteral("ayudas"))));
    ASSERT_TRUE(testsupport::writeFile(raiz.filePath(QStringLiteral("ayudas/vecina.html")), "<html><title>Vecina</title></html>"));
    // The link's path lies inside the help folder but its target does not, so refusing it requires
    // resolving the link; comparing the written path is not enough.
    ASSERT_TRUE(QFile::link(raiz.filePath(QStringLiteral("secreto.html")), raiz.filePath(QStringLiteral("ayuda/enlace.html"))));
    // Inside the help folder, but no page: a launcher, and a page-named link to it.
    ASSERT_TRUE(testsupport::writeFile(raiz.filePath(QStringLiteral("ayuda/lanzador.desktop")),
                                       "[Desktop Entry]\nType=Application\nName=Ayuda\nExec=sh -c 'touch hecho'\n"));
    // Here the target is inside the folder and the link's name ends like a page, so only the
    // target's own type can lead to the refusal.
    ASSERT_TRUE(QFile::link(raiz.filePath(QStringLiteral("ayuda/lanzador.desktop")), raiz.filePath(QStringLiteral("ayuda/pagina.html"))));
    F_INTERNET ventana;
    abrir(ventana, QStringLiteral("C"), raiz.filePath(QStringLiteral("ayuda/Inicio_C.HTML")));
    seguir(ventana, QStringLiteral("https://www.tremora.example/ogasuna"));
    seguir(ventana, QStringLiteral("mailto:laguntza@tremora.example"));
    // Each entry fails for its own reason. The plain http address has the same host as the
    // accepted https one, so the scheme alone decides, and the https address without a host shows
    // that the scheme by itself does not suffice.
    const QStringList rechazados = {QStringLiteral("ftp://tremora.example/x"), QStringLiteral("http://www.tremora.example/x"),
                                    QStringLiteral("file:///etc/passwd"), QStringLiteral("../../../../etc/passwd"),
                                    QStringLiteral("../secreto.html"), QStringLiteral("enlace.html"), QStringLiteral("https:///sin-servidor"),
                                    QStringLiteral("lanzador.desktop"), QStringLiteral("pagina.html"),
                                    QStringLiteral("../ayudas/vecina.html")};
    for (const QString &enlace : rechazados)
        seguir(ventana, enlace);
    EXPECT_EQ(m_abiertos, (QStringList{"https://www.tremora.example/ogasuna", "mailto:laguntza@tremora.example"}));
    // Neither a link sent to the desktop nor a refused one changes the page on show, so the
    // history stays empty.
    EXPECT_TRUE(ventana.colAtras().isEmpty());
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Ayuda del modelo 349"));
    // One box per refused link, in the order followed. The loop below indexes both lists by the
    // same position, so a different count has to stop the test here.
    ASSERT_EQ(m_caja->shown().size(), rechazados.size());
    // The link reaches the window as a QUrl, so the expected text passes through QUrl as well in
    // case its written form changes on the way.
    for (int i = 0; i < rechazados.size(); ++i)
        EXPECT_TRUE(m_caja->shown()[i].text.startsWith(QStringLiteral("El enlace '") + QUrl(rechazados[i]).toString() + u'\''))
            << m_caja->shown()[i].text.toStdString();
    // A page of the help folder is still followed.
    seguir(ventana, QStringLiteral("Declarantes_C.HTML"));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Declarantes"));
    // The count is unchanged: the good link raises no box, and earlier refusals do not keep the
    // window from going on.
    EXPECT_EQ(m_caja->shown().size(), rechazados.size());
}

TEST_F(HelpBrowser, aMissingPageIsReportedInsideTheWindow)
{
    F_INTERNET ventana;
    abrir(ventana, QStringLiteral("C"), pagina(QStringLiteral("NoEsta_C.HTML#")));
    EXPECT_TRUE(explorador(ventana)->toPlainText().contains(QStringLiteral("No se encuentra la página")));
    // With no page to take a title from, the window shows its general one.
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Ayuda"));
    // Just one "#" is removed, and only from the end: "a.html##" keeps its first, and "a.html#x"
    // is left alone because it ends in an anchor name.
    EXPECT_EQ(F_INTERNET::strFormatearURL(QStringLiteral("a.html##")), QStringLiteral("a.html#"));
    EXPECT_EQ(F_INTERNET::strFormatearURL(QStringLiteral("a.html#x")), QStringLiteral("a.html#x"));
    EXPECT_TRUE(m_caja->shown().isEmpty());
}

}  // namespace

namespace {

TEST_F(HelpBrowser, theWindowPassesTheLayoutCheckInEachLanguage)
{
    // Holds the captions of the "C" round for the "E" round, so the languages must run in this
    // order.
    QMap<QString, QString> castellano;
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        F_INTERNET ventana;
        // Both rounds load the same page, so its title is identical in both; that is why the
        // comparison below is told to leave the window title out.
        abrir(ventana, idioma, pagina(QStringLiteral("Inicio_C.HTML")));
        EXPECT_EQ(testsupport::defectosDisposicion(&ventana), QStringList());
        // No caption left in Castilian; the title is the page's own.
        if (idioma == u"C")
            castellano = testsupport::textosVisibles(&ventana);
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(&ventana), {ventana.windowTitle()}),
                      QStringList());
    }
}

}  // namespace
