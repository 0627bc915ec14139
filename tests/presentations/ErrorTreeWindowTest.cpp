// The error list window: the nodes it shows, the listing it builds and prints (read back from
// the PDF output with pdftotext), in both languages.
#include "F_ARBOL_ERRORES.h"
#include "LayoutCheck.h"
#include "MessageBox.h"
#include "PresentationsFixture.h"
#include "SystemPrinter.h"
#include "TextosIdioma.h"
#include "clsArbolErrores.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Runs the error window over a tree built by the test and checks its nodes, size, listing lines
// and printed pages. A test fills m_arbol first; open() then hands the groups and the discarded
// count to a new window and shows it, which loads the nodes. The window keeps a pointer to
// m_mensajes, so a change of language there reaches a window already open. Listing lines and
// headers are checked directly, and again in the PDF that the print button writes to the file set
// on the shared printer.
class ErrorTreeWindow : public ::testing::Test {
protected:
    void SetUp() override { fillTreeMessages(m_mensajes); }
    // The printer is one instance for the whole process. Without this, a later test would inherit
    // an output file inside a folder that goes away with m_folder.
    void TearDown() override { helpers::SystemPrinter::instance().setOutputFile(QString()); }

    // Shows (loads) the window over the tree.
    std::unique_ptr<F_ARBOL_ERRORES> open()
    {
        auto ventana = std::make_unique<F_ARBOL_ERRORES>();
        ventana->objGestorMensajes = &m_mensajes;
        // Groups and errors must be in m_arbol by now, and these fields set before show(), because
        // showing is what loads the nodes.
        ventana->colErrores = m_arbol.colErrores;
        ventana->lngErroresNoMostrados = m_arbol.lngErroresDescartados;
        ventana->setStrModelo(QStringLiteral(" 349 "));
        ventana->show();
        return ventana;
    }
    // Found by object name; a renamed widget gives null here.
    static QTreeWidget *tree(F_ARBOL_ERRORES &w) { return w.findChild<QTreeWidget *>(QStringLiteral("Arbol")); }

    QString printToText(F_ARBOL_ERRORES &w)
    {
        // A new file name for each print, so that a test printing twice cannot read back its first
        // listing.
        const QString pdf = m_folder.filePath(QStringLiteral("listado%1.pdf").arg(++m_prints));
        helpers::SystemPrinter::instance().setOutputFile(pdf);
        auto *imprimir = w.findChild<QPushButton *>(QStringLiteral("cmdImprimir"));
        EXPECT_TRUE(imprimir->isEnabled());
        // click() runs the connected slot before it returns, so the PDF is expected to be complete
        // when pdftotext starts on it.
        imprimir->click();
        QProcess pdftotext;
        // The final "-" sends the text to standard output, and -layout keeps words of one printed
        // line together on one line of text.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    platform::ScopedMessageBox m_box;
    // Windows are locals of their tests, so they are gone before this object they point to.
    clsGesMSG m_mensajes;
    clsArbolErrores m_arbol;
    QTemporaryDir m_folder;
    int m_prints = 0;
};

TEST_F(ErrorTreeWindow, nodesTextsAndPicturesOfGroupsAndErrorItems)
{
    m_arbol.AgregarGrupo(QStringLiteral("Presentador"), QStringLiteral("K_1"), QString(), true, QStringLiteral("OTRO"));
    m_arbol.AgregarGrupo(QStringLiteral("Operaciones"), QStringLiteral("K_2"), QStringLiteral("K_1"), false, QStringLiteral("OTRO"));
    struct Case {
        const char *descripcion, *campo, *valor, *texto;
    };
    // A node reads field, colon, description, then the value in quotes; an empty part goes with
    // its punctuation. A field alone keeps its colon but no blank after it, as in "NIF:".
    const Case cases[] = {
        {"Falta el NIF", "NIF", "X1", "NIF: Falta el NIF 'X1'"},
        {"", "NIF", "", "NIF:"},
        {"Sólo descripción", "", "", "Sólo descripción"},
        {"", "", "valor", "'valor'"},
        {"", "", "", nullptr},  // three empty texts: no node
    };
    for (const Case &c : cases)
        m_arbol.booAgregarError(QStringLiteral("K_2"), QString::fromUtf8(c.descripcion), QString::fromUtf8(c.campo),
                                QString::fromUtf8(c.valor));
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lista de errores"));
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("cmd(4)"))->text(), QStringLiteral("&Salir"));
    QTreeWidgetItem *raiz = tree(*w)->topLevelItem(0);
    ASSERT_TRUE(raiz);
    EXPECT_TRUE(raiz->icon(0).isNull());     // a root of another kind has no picture
    EXPECT_TRUE(raiz->isExpanded());
    // K_1 was added with true and K_2 with false: that argument decides whether the node starts
    // expanded.
    QTreeWidgetItem *hijo = raiz->child(0);
    EXPECT_FALSE(hijo->icon(0).isNull());    // a child of another kind keeps the group picture
    EXPECT_FALSE(hijo->isExpanded());
    QStringList textos;
    for (int i = 0; i < hijo->childCount(); ++i)
        textos << hijo->child(i)->text(0);
    // Five errors give four expected texts. Comparing whole lists also catches a blank node left
    // for the error with three empty texts.
    QStringList esperados;
    for (const Case &c : cases)
        if (c.texto)
            esperados << QString::fromUtf8(c.texto);
    EXPECT_EQ(textos, esperados);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(ErrorTreeWindow, aLongErrorTextIsShownWholeWithAScrollBar)
{
    m_arbol.AgregarGrupo(QStringLiteral("Aitortzailea ZUBIALDE ETXEA MIREN"), QStringLiteral("K_1"), QString(), true,
                         QStringLiteral("OTRO"));
    const QString texto = QStringLiteral("Harremanetarako pertsona: Aitortzailearen harremanetarako datuak falta dira "
                                         "eta aitorpena ezin da aurkeztu");
    // Splits the text at its colon into field and description. The window joins them again with ":
    // ", so the node must equal the whole literal.
    m_arbol.booAgregarError(QStringLiteral("K_1"), texto.section(u':', 1).trimmed(), texto.section(u':', 0, 0), QString());
    auto w = open();
    // Resized after open(), since showing the window may set its size; 400 pixels are too few for
    // this line. The events are then processed so that the layout is settled before anything is
    // measured.
    w->resize(400, 300);
    QApplication::processEvents();
    QTreeWidget *arbol = tree(*w);
    QTreeWidgetItem *error = arbol->topLevelItem(0)->child(0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(0), texto);
    // The indentation of an error under its root, in pixels. The column has to hold it as well as
    // the text, or the end of the line would be cut off even when scrolled.
    const int sangria = arbol->visualItemRect(error).left() - arbol->visualItemRect(arbol->topLevelItem(0)).left();
    EXPECT_GE(arbol->columnWidth(0), sangria + arbol->fontMetrics().horizontalAdvance(texto));
    EXPECT_GT(arbol->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ErrorTreeWindow, aLineThatFitsTheScreenIsShownWholeAtTheWindowsOwnSize)
{
    m_arbol.AgregarGrupo(QStringLiteral("Aitortzailea ZUBIALDE ETXEA MIREN"), QStringLiteral("K_1"), QString(), true,
                         QStringLiteral("OTRO"));
    m_arbol.booAgregarError(QStringLiteral("K_1"), QStringLiteral("Aitortzailearen harremanetarako datuak falta dira"),
                            QStringLiteral("Eragilearen IFZ komunitarioa"), QStringLiteral("DE123456789"));
    auto w = open();
    QApplication::processEvents();
    QTreeWidget *arbol = tree(*w);
    const QRect area = w->screen()->availableGeometry();
    // The line is wider than the window as designed, and narrower than the screen.
    const int linea = arbol->columnWidth(0);
    // These two are preconditions: a line of 576 pixels or less would fit without any widening,
    // and one too near the screen's width could not be shown whole. On a narrow screen the test
    // stops here.
    ASSERT_GT(linea, 576);
    ASSERT_LT(linea + 100, area.width());
    // No scroll range is left although the test never resizes the window, so the window itself
    // made room for the line.
    EXPECT_EQ(arbol->horizontalScrollBar()->maximum(), 0);
    // frameGeometry() includes the title bar and borders, so these must lie on the screen too.
    EXPECT_TRUE(area.contains(w->frameGeometry())) << w->frameGeometry().x() << " " << w->frameGeometry().width();
}

TEST_F(ErrorTreeWindow, whatIsLeftOutIsSaidInALastNode)
{
    // With room for one error, "dos" is discarded and becomes the "1 errores" of the last node.
    m_arbol.lngNumeroMaximoErrores = 1;
    for (int i = 1; i <= 1003; ++i)
        m_arbol.AgregarGrupo(QStringLiteral("G%1").arg(i), QStringLiteral("K_%1").arg(i), QString(), false, QStringLiteral("GRUPO"));
    m_arbol.booAgregarError(QStringLiteral("K_1"), QStringLiteral("uno"), QString(), QString());
    m_arbol.booAgregarError(QStringLiteral("K_1"), QStringLiteral("dos"), QString(), QString());
    auto w = open();
    const int raices = tree(*w)->topLevelItemCount();
    // 1000 groups, one node for the 3 groups left out and one for the discarded error. It is an
    // assertion because the lines below dereference the items at 999 to 1001.
    ASSERT_EQ(raices, 1002);
    EXPECT_EQ(tree(*w)->topLevelItem(999)->text(0), QStringLiteral("G1000"));
    EXPECT_TRUE(tree(*w)->topLevelItem(1000)->text(0).contains(QStringLiteral("3 grupos")));
    EXPECT_TRUE(tree(*w)->topLevelItem(1001)->text(0).contains(QStringLiteral("1 errores")));
    // The listing closes with the same notice, so a printed copy also tells that errors are
    // missing.
    EXPECT_TRUE(w->LineasListado().last().contains(QStringLiteral("1 errores")));
}

TEST_F(ErrorTreeWindow, listingLinesWrapUnderTheDescriptionOrTheLevel)
{
    // Two blanks per level: errors under Hijo start after 4, and a listing line holds up to 110
    // characters.
    m_arbol.AgregarGrupo(QStringLiteral("Raíz"), QStringLiteral("R"), QString(), true, QStringLiteral("GRUPO"));
    m_arbol.AgregarGrupo(QStringLiteral("Hijo"), QStringLiteral("H"), QStringLiteral("R"), true, QStringLiteral("GRUPO"));
    const QString palabras = QStringLiteral("palabra ").repeated(20);            // 160 characters
    m_arbol.booAgregarError(QStringLiteral("H"), QString(106, u'a'), QString(), QString());  // 4 + 106 = 110
    m_arbol.booAgregarError(QStringLiteral("H"), QString(107, u'b'), QString(), QString());  // 111, no blank
    m_arbol.booAgregarError(QStringLiteral("H"), palabras, QStringLiteral("NOMBRE"), QString());
    m_arbol.AgregarGrupo(QStringLiteral("Otra raíz"), QStringLiteral("S"), QString(), true, QStringLiteral("GRUPO"));
    auto w = open();
    const QStringList lineas = w->LineasListado();
    // The 107 letters b make a line of 111 with its 4 blanks. Cutting after those blanks leaves a
    // line of blanks alone; the letters are then split at 110 - 4 = 106, which gives 106 and 1.
    QStringList esperadas = {QStringLiteral("Raíz"), QStringLiteral("  Hijo"), QStringLiteral("    ") + QString(106, u'a'),
                             // the level's blanks are the only ones within 110: the cut falls there
                             QStringLiteral("    "), QStringLiteral("    ") + QString(106, u'b'), QStringLiteral("    b")};
    // "    NOMBRE: palabra ...": cut at the last blank within 110, continued under the description.
    const QString error = QStringLiteral("    NOMBRE: ") + palabras.trimmed();
    // The description starts at column 12: 4 blanks and the 8 characters of "NOMBRE: ". The last
    // blank within 110 is at index 107, after the twelfth word, so 8 words go on to the next line.
    const int corte = F_ARBOL_ERRORES::CalcularPosicionCorte(error, 110);
    esperadas << error.left(corte);
    // Continuations are indented by 12, which leaves 98 characters for text; the remaining 8 words
    // take 63 and need one line.
    for (const QString &trozo : F_ARBOL_ERRORES::SepararEnTrozos(error.mid(corte), 110 - 12))
        esperadas << QString(12, u' ') + trozo.trimmed();
    esperadas << QStringLiteral(" ") << QStringLiteral("Otra raíz");  // a blank line before a shallower node
    EXPECT_EQ(lineas, esperadas);
    EXPECT_EQ(esperadas[7].indexOf(u'p'), 12);  // continuation under the description

    // Without a blank to cut at, the cut falls at the full width.
    EXPECT_EQ(F_ARBOL_ERRORES::CalcularPosicionCorte(QString(120, u'x'), 110), 110);
    // A text that fits comes back whole, not split at its blank.
    EXPECT_EQ(F_ARBOL_ERRORES::SepararEnTrozos(QStringLiteral("ab cd"), 10), QStringList{QStringLiteral("ab cd")});
}

// A declarant's groups are placed before its records' groups arrive: an operation's group, added
// after the rectifications' heading, still prints under the operations' one, as the tree shows it.
TEST_F(ErrorTreeWindow, theListingFollowsTheTreeNotTheOrderGroupsArrived)
{
    m_arbol.AgregarGrupo(QStringLiteral("Declarante"), QStringLiteral("K_1"), QString(), true, QStringLiteral("GRUPO"));
    m_arbol.AgregarGrupo(QStringLiteral("Operaciones"), QStringLiteral("K_1_OPER"), QStringLiteral("K_1"), true, QStringLiteral("GRUPO"));
    m_arbol.AgregarGrupo(QStringLiteral("Rectificaciones"), QStringLiteral("K_1_RECT"), QStringLiteral("K_1"), true, QStringLiteral("GRUPO"));
    // Added last, but to the first of the two headings. A listing in order of arrival would put it
    // after Rectificaciones.
    m_arbol.AgregarGrupo(QStringLiteral("Operación FR1"), QStringLiteral("K_2"), QStringLiteral("K_1_OPER"), true, QStringLiteral("GRUPO"));
    m_arbol.booAgregarError(QStringLiteral("K_2"), QStringLiteral("Base imponible errónea"), QString(), QString());
    auto w = open();
    // The blank line marks the step back from the error's level to the second one. Rectificaciones
    // has no errors and is still listed: empty groups are not filtered out here.
    EXPECT_EQ(w->LineasListado(), (QStringList{QStringLiteral("Declarante"), QStringLiteral("  Operaciones"),
                                               QStringLiteral("    Operación FR1"), QStringLiteral("      Base imponible errónea"),
                                               QStringLiteral(" "), QStringLiteral("  Rectificaciones")}));
}

TEST_F(ErrorTreeWindow, headersFollowTheLanguageAndCutTheTitle)
{
    // The tree is empty here; Cabeceras() works from its arguments and the language alone.
    auto w = open();
    const QString titulo = QString(75, u'T');
    struct Case {
        QString idioma;
        QStringList etiquetas;
    };
    // The labels are padded on the left to six characters, which lines up the values after them in
    // both languages. The lower case "e" must select Basque as "E" does.
    for (const Case &c : {Case{QStringLiteral("C"), {QStringLiteral(" Fecha"), QStringLiteral("  Hora"), QStringLiteral("Página"), QStringLiteral("Modelo")}},
                          Case{QStringLiteral("e"), {QStringLiteral("  Data"), QStringLiteral(" Ordua"), QStringLiteral(" Orria"), QStringLiteral("Eredua")}}}) {
        // Set with the window already open: the headers take the language at each call.
        m_mensajes.strIdioma = c.idioma;
        const QStringList h = w->Cabeceras(QStringLiteral("01/02/2026"), QStringLiteral("10:11:12"), titulo, 2, 3, QStringLiteral(" 349 "));
        ASSERT_EQ(h.size(), 8);
        EXPECT_EQ(h[0], QString(125, u'_'));
        EXPECT_EQ(h[2], QString(90, u' ') + c.etiquetas[0] + QStringLiteral(" 01/02/2026"));
        // The 75 letters are cut to 70; with 5 blanks before and 15 after, the time label starts
        // at column 90 like the other labels.
        EXPECT_EQ(h[3], QString(5, u' ') + QString(70, u'T') + QString(15, u' ') + c.etiquetas[1] + QStringLiteral(" 10:11:12"));
        EXPECT_EQ(h[4], QString(90, u' ') + c.etiquetas[2] + QStringLiteral(" 2/3"));
        EXPECT_EQ(h[5], QString(90, u' ') + c.etiquetas[3] + QStringLiteral(" 349"));
    }
}

TEST_F(ErrorTreeWindow, theWindowPassesTheLayoutCheckAndSpeaksBasque)
{
    m_arbol.AgregarGrupo(QStringLiteral("Declarante ZUBIALDE ETXEA MIREN"), QStringLiteral("K_1"), QString(), true,
                         QStringLiteral("OTRO"));
    m_arbol.booAgregarError(QStringLiteral("K_1"),
                            QStringLiteral("Faltan los datos de contacto del declarante y la declaración no puede presentarse"),
                            QStringLiteral("Persona de contacto"), QString());
    // Filled in the first pass and compared in the second, so "C" has to come first in the loop.
    QMap<QString, QString> castellano;
    // The program's language is shared by the whole process and is put back at the end. Keep fatal
    // assertions out of the loop, since they would return before that.
    const QString anterior = idiomaEjecucion().strCodigo();
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        // Both the message store and the program's language are set before open(), so the window
        // is built wholly in one language.
        m_mensajes.strIdioma = idioma;
        platform::setIdiomaEjecucion(idioma);  // as the program sets it
        auto w = open();
        QApplication::processEvents();
        // Compared with an empty list, so that a failure prints the defects found.
        EXPECT_EQ(testsupport::defectosDisposicion(w.get()), QStringList());
        // The error texts are the data; the window's own captions follow the language.
        if (idioma == u"C")
            castellano = testsupport::textosVisibles(w.get());
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(w.get())), QStringList());
    }
    platform::setIdiomaEjecucion(anterior);
}

TEST_F(ErrorTreeWindow, theListingIsPrintedOnPagesOf78LinesWithTheirHeaders)
{
    m_arbol.AgregarGrupo(QStringLiteral("Declarante TREMORA"), QStringLiteral("R"), QString(), true, QStringLiteral("INFORMATIVO"));
    // The group's line and errors 1 to 77 fill the 78 lines of the first page; error 78 alone
    // forces the second.
    for (int i = 1; i <= 78; ++i)  // 79 nodes: two pages
        m_arbol.booAgregarError(QStringLiteral("R"), QStringLiteral("Error número %1").arg(i), QString(), QString());
    auto w = open();
    ASSERT_EQ(w->LineasListado().size(), 79);
    const QString texto = printToText(*w);
    // pdftotext ends a page with a form feed; the empty piece after the last one is skipped.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1/2")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Modelo 349")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Lista de errores")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Error número 77")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Error número 78")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página 2/2")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Error número 78")));

    // The same window prints again, without being reopened, and its headers change language.
    m_mensajes.strIdioma = QStringLiteral("E");
    const QString euskaraz = printToText(*w);
    EXPECT_TRUE(euskaraz.contains(QStringLiteral("Orria 1/2")));
    EXPECT_TRUE(euskaraz.contains(QStringLiteral("Eredua 349")));
}

// Every line of the printed listing stands whole on a printed line at the font it is printed in,
// a long error broken over lines included, and the headers' words too, in both languages.
TEST_F(ErrorTreeWindow, theListingPrintsEveryLineWholeInBothLanguages)
{
    const QString grupo = QStringLiteral("Aitortzailea ZUBIALDE ETXEA MIREN - Bigarren hiruhilekoa 2011");
    // With its indentation this text is longer than 110 characters, so the listing has to break it
    // over several lines.
    const QString largo = QStringLiteral("Aldi hau ez da onartzen ekitaldi honetarako: 2010ean urtekoa edo laugarren "
                                         "hiruhilekoa soilik, 2011n urtekoa edo hiruhileko bat, eta zuzenketa "
                                         "guztiak aitorpen berean aurkeztu behar dira");
    m_arbol.AgregarGrupo(grupo, QStringLiteral("K_1"), QString(), true, QStringLiteral("OTRO"));
    m_arbol.booAgregarError(QStringLiteral("K_1"), largo, QStringLiteral("Eragilearen IFZ komunitarioa"),
                            QStringLiteral("DE123456789"));
    m_arbol.booAgregarError(QStringLiteral("K_1"), QStringLiteral("Aitortzailearen harremanetarako datuak falta dira"),
                            QString(), QString());
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        m_mensajes.strIdioma = idioma;
        auto w = open();
        // Each line of the listing on one printed line.
        QStringList textos = w->LineasListado();
        // The title is looked for as one text here, and its words again among those of the
        // headers.
        textos << w->windowTitle();
        // The headers' labels and title; the date, the time and the page numbers are the print's own.
        for (const QString &linea : w->Cabeceras(QStringLiteral("01/02/2011"), QStringLiteral("10:20:30"), w->windowTitle(), 1,
                                                 1, QStringLiteral("349")))
            for (const QString &palabra : linea.split(u' ', Qt::SkipEmptyParts))
                if (!palabra.startsWith(u'_') && !palabra.contains(QRegularExpression(QStringLiteral("[0-9]"))))
                    textos << palabra;
        const QString pdf = m_folder.filePath(QStringLiteral("palabras-%1.pdf").arg(idioma));
        helpers::SystemPrinter::instance().setOutputFile(pdf);
        // Clicked directly instead of through printToText(), because defectosListado() takes the
        // PDF itself and not its text.
        w->findChild<QPushButton *>(QStringLiteral("cmdImprimir"))->click();
        EXPECT_EQ(testsupport::defectosListado(pdf, textos), QStringList());
    }
}

}  // namespace
