// The information screens: F_INFOR's check box, F_ATTCON's links, frmMsgInformativo's stored
// choice and printing, F_ESCUDO's texts, the start screen's layout.

#include "F_ATTCON.h"
#include "F_BUSCAR_BD.h"
#include "F_ESCUDO.h"
#include "F_INICIO.h"
#include "F_INFOR.h"
#include "F_RED.h"
#include "F_RUTA_BD.h"
#include "F_SELECDIRECT.h"
#include "LayoutCheck.h"
#include "MessageBox.h"
#include "TextosIdioma.h"
#include "Process.h"
#include "ProfileFile.h"
#include "QORVA_MAIN.h"
#include "ShellFixture.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "frmMsgInformativo.h"
#include "QtTranslations.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using InformationScreensTest = ShellTest;

TEST_F(InformationScreensTest, theInformationScreenWritesMostrarAtEachClick)
{
    arrancar();
    struct Caso {
        const char *caso;
        // Each click writes the new state at once: the first stores "N", the second puts back "S".
        // An odd count therefore ends in "N" and an even one in "S".
        int clics;
        // When true, the handler presses no button. The "N" expected in that case shows that the
        // value is written by the click and does not wait for the screen to be accepted.
        bool cerrarConAspa;
        const char *esperado;
    };
    const Caso casos[] = {
        {"ticked then cleared", 2, false, "S"},
        {"ticked and closed by the close box", 1, true, "N"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The file is written anew with the language alone, so the Mostrar value left by the case
        // before cannot satisfy this one.
        ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=E\r\n"));
        // The handler must be in place before exec(), which blocks until the window closes; the
        // checks and clicks on the open window can only run from inside it.
        alMostrarModal([&](QWidget *ventana) {
            auto *casilla = ventana->findChild<QCheckBox *>(QStringLiteral("chk(0)"));
            EXPECT_TRUE(casilla->isVisible());
            EXPECT_EQ(casilla->text(), "Ez erakutsi berriro pantaila hau");
            EXPECT_EQ(ventana->windowTitle(), "Aitorpen baliodunak");
            for (int i = 0; i < caso.clics; ++i)
                casilla->click();
            if (!caso.cerrarConAspa)
                ventana->findChild<QPushButton *>(QStringLiteral("cmd(0)"))->click();
        });
        F_INFOR informacion;
        informacion.strIdioma = QStringLiteral("E");
        informacion.exec();
        EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("Mostrar")), QString::fromLatin1(caso.esperado));
    }

    // From the menu the check box is hidden and nothing is written.
    ASSERT_TRUE(testsupport::writeFile(ini(), "[Opciones]\r\nIdioma=C\r\n"));
    // strIdioma is not set on this second screen, and the Castilian caption is still expected.
    alMostrarModal([](QWidget *ventana) {
        EXPECT_FALSE(ventana->findChild<QCheckBox *>(QStringLiteral("chk(0)"))->isVisible());
        EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("lbl(7)"))->text(), "Impresos y soporte");
    });
    F_INFOR informacion;
    // Set before exec(), since the handler looks at the check box as soon as the window is shown.
    informacion.booMostrarCheck = false;
    informacion.exec();
    // "<sin valor>" stands for a missing key. The file was rewritten just above, so the "N" of the
    // last case is gone and any value found here would come from this screen.
    EXPECT_EQ(leerIni(QStringLiteral("Instalacion"), QStringLiteral("Mostrar")), "<sin valor>");
    EXPECT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
}

TEST_F(InformationScreensTest, theEnquiryScreenShowsItsTextsWholeAndOpensOnlyMailAndWebAddresses)
{
    arrancar();
    QStringList abiertos;
    // From here on the addresses land in abiertos and no mail program or browser starts. The hook
    // refers to a local list, so the earlier one has to be put back before the test ends.
    const auto anterior = platform::setDesktopOpenHook([&](const QString &direccion) {
        abiertos << direccion;
        return true;
    });
    F_ATTCON consultas;
    consultas.strIdioma = QStringLiteral("E");
    // Shown with show() and not exec(), so the test keeps control and can change labels and click
    // them itself.
    consultas.show();
    EXPECT_EQ(consultas.windowTitle(), "Kontsulten arreta");
    // Every text shows whole: a wrapped label is as tall as its lines at its width.
    QTest::qWait(0);
    // heightForWidth gives the height the text needs at the width the layout gave it. A label that
    // is lower than that would cut off its last lines.
    for (const QLabel *etiqueta : consultas.findChildren<QLabel *>())
        EXPECT_LE(etiqueta->heightForWidth(etiqueta->width()), etiqueta->height()) << etiqueta->text().toStdString();
    EXPECT_EQ(consultas.findChild<QLabel *>(QStringLiteral("LblDat(7)"))->text(), "laguntza349@tremora.example");
    EXPECT_EQ(consultas.findChild<QLabel *>(QStringLiteral("LblDat(3)"))->cursor().shape(), Qt::PointingHandCursor);

    struct Caso {
        int etiqueta;
        const char *texto;
        // The full address handed to the desktop, with the scheme the screen put in front where
        // the text had none.
        const char *abierto;  // nullptr: nothing opened
    };
    const Caso casos[] = {
        {3, "zergak@tremora.example (consultas tributarias)", "mailto:zergak@tremora.example"},
        {7, "sin arroba", "mailto:sin arroba"},
        {7, "   ", nullptr},
        {10, "www.tremora.example/ogasuna", "http://www.tremora.example/ogasuna"},
        {12, "https://www.tremora.example/349", "https://www.tremora.example/349"},
        {12, "", "http://"},
        {2, "900 000 349", nullptr},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        // The hook only appends, so without this the addresses of earlier cases would be counted
        // again.
        abiertos.clear();
        auto *etiqueta = consultas.findChild<QLabel *>(QStringLiteral("LblDat(%1)").arg(caso.etiqueta));
        // The address is worked out from the text at the moment of the click, which is why one
        // window can serve all the cases.
        etiqueta->setText(QString::fromUtf8(caso.texto));
        QTest::mouseClick(etiqueta, Qt::LeftButton);
        // The whole list is compared, so an address opened twice by one click fails as well as a
        // wrong one.
        EXPECT_EQ(abiertos, caso.abierto ? QStringList{QString::fromUtf8(caso.abierto)} : QStringList());
    }
    // Another scheme never leaves the program.
    abiertos.clear();
    auto *web = consultas.findChild<QLabel *>(QStringLiteral("LblDat(10)"));
    web->setText(QStringLiteral("file:///etc/passwd"));
    QTest::mouseClick(web, Qt::LeftButton);
    EXPECT_TRUE(abiertos.isEmpty() || abiertos.first().startsWith(QStringLiteral("http://")));
    // The hook outlives this test; left in place, it would write to a list that no longer exists.
    platform::setDesktopOpenHook(anterior);
    EXPECT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
}

TEST_F(InformationScreensTest, theInformativeMessageHonoursAndWritesTheStoredChoice)
{
    // A file apart from the program's own settings, handed to the message through strFichINI.
    const QString fichero = raiz() + QStringLiteral("/usuario.ini");
    struct Caso {
        const char *caso;
        // Decides both whether the check box is visible and whether the stored choice counts at
        // all.
        bool ofrecer;
        const char *guardado;  // nullptr: no key
        bool mostrada;
        bool marcarYAceptar;
        bool cerrarConAspa;
        const char *despues;
    };
    // Only a capital "N" hides the message, and only when the choice is offered: "n" still shows
    // it, and so does "N" when not offered. A tick is stored on accepting, so closing by the close
    // box leaves no key. With the check box hidden there is nothing to tick, and accepting stores
    // nothing.
    const Caso casos[] = {
        {"offered, stored N", true, "N", false, false, false, "N"},
        {"offered, stored n", true, "n", true, false, false, "n"},
        {"not offered, stored N", false, "N", true, false, false, "N"},
        {"offered, ticked and accepted", true, nullptr, true, true, false, "N"},
        {"offered, ticked and closed by the close box", true, nullptr, true, true, true, "<sin valor>"},
        {"not offered, accepted", false, nullptr, true, true, false, "<sin valor>"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Starts each case without the file, so a null guardado really means that the key is
        // missing.
        QFile::remove(fichero);
        if (caso.guardado) {
            // The QByteArray makes the + join text; two plain character pointers cannot be added.
            ASSERT_TRUE(testsupport::writeFile(fichero, QByteArray("[Ventanas Informativas]\r\nInfoAnual=") + caso.guardado + "\r\n"));
        }
        // Clears the record of shown windows, so modales().size() below is 0 or 1 for this case
        // alone.
        reiniciarModales();
        // This does not run when the stored "N" keeps the message away; the count after Mostrar()
        // is what covers that case.
        alMostrarModal([&](QWidget *ventana) {
            auto *casilla = ventana->findChild<QCheckBox *>(QStringLiteral("chk"));
            EXPECT_EQ(casilla->isVisible(), caso.ofrecer);
            // Ticking alone must not write. The case that ticks and then closes without the button
            // ends with "<sin valor>".
            if (caso.marcarYAceptar && casilla->isVisible())
                casilla->setChecked(true);
            if (caso.marcarYAceptar && !caso.cerrarConAspa)
                ventana->findChild<QPushButton *>(QStringLiteral("cmd"))->click();
        });
        frmMsgInformativo mensaje;
        mensaje.strIdioma = QStringLiteral("C");
        // The second argument picks the message: 2 goes with the InfoAnual key read below, while
        // 1, in the printing test, gives the InfoTrimestral document.
        mensaje.Inicializar(caso.ofrecer, 2);
        // Given after Inicializar but before Mostrar, which is when the stored choice decides
        // whether the window appears.
        mensaje.strFichINI = fichero;
        mensaje.Mostrar();
        EXPECT_EQ(modales().size(), caso.mostrada ? 1 : 0);
        // The default differs from both "N" and "n", so a missing key cannot be taken for a stored
        // one.
        EXPECT_EQ(platform::profileString(fichero, QStringLiteral("Ventanas Informativas"), QStringLiteral("InfoAnual"),
                                          QStringLiteral("<sin valor>")),
                  QString::fromLatin1(caso.despues));
    }
}

TEST_F(InformationScreensTest, theInformativeMessageShowsItsDocumentAndPrintsIt)
{
    // The document the program folder ships, found from the running program's folder.
    ASSERT_TRUE(QFile::exists(ruta(QStringLiteral("_HTML/InfoTrimestral_E.html"))));
    arrancar();
    reiniciarModales();
    const QString pdf = raiz() + QStringLiteral("/informacion.pdf");
    // The printer is one shared object: this sends its output to a PDF the test can read, and it
    // holds until it is reset after Mostrar().
    helpers::SystemPrinter::instance().setOutputFile(pdf);
    alMostrarModal([&](QWidget *ventana) {
        // The handler gets a plain QWidget; the cast gives access to cmdImprimir_Click. A failed
        // ASSERT_TRUE leaves only the handler, not the test.
        auto *mensaje = qobject_cast<frmMsgInformativo *>(ventana);
        ASSERT_TRUE(mensaje);
        EXPECT_EQ(mensaje->windowTitle(), "349 Eredua");
        EXPECT_EQ(mensaje->findChild<QPushButton *>(QStringLiteral("cmd"))->text(), "&Onartu");
        EXPECT_TRUE(mensaje->findChild<QTextBrowser *>(QStringLiteral("rtb"))->toPlainText().contains(
            QStringLiteral("hiruhileko aitorpenak")));
        // The text box follows the window; the button keeps its distance from the corner.
        auto *boton = mensaje->findChild<QPushButton *>(QStringLiteral("cmd"));
        // Both measures are taken before the resize. QRect::right() is left + width - 1, but that
        // one pixel is in both margins and cancels out.
        const int margen = mensaje->width() - boton->geometry().right();
        const int ancho = mensaje->findChild<QTextBrowser *>(QStringLiteral("rtb"))->width();
        mensaje->resize(mensaje->width() + 150, mensaje->height() + 90);
        EXPECT_NEAR(mensaje->width() - boton->geometry().right(), margen, 2);
        // Widened by 150, the text box must gain the same 150, give or take 2 pixels. The 90 added
        // to the height is not measured.
        EXPECT_NEAR(mensaje->findChild<QTextBrowser *>(QStringLiteral("rtb"))->width(), ancho + 150, 2);
        // Called directly while the message is open, so the document printed is the one just
        // checked on screen.
        mensaje->cmdImprimir_Click();
    });
    frmMsgInformativo mensaje;
    mensaje.strIdioma = QStringLiteral("E");
    mensaje.Inicializar(true, 1);
    mensaje.strFichINI = raiz() + QStringLiteral("/usuario.ini");
    // Language "E" and message 1 together give InfoTrimestral_E.html, the same file whose presence
    // was asserted at the start.
    EXPECT_EQ(mensaje.strRutaDocumento(), ruta(QStringLiteral("_HTML/InfoTrimestral_E.html")));
    mensaje.Mostrar();
    // An empty name takes the redirection away again, so that later printing does not go to this
    // PDF.
    helpers::SystemPrinter::instance().setOutputFile({});
    // The expectations inside the handler count only if it ran. Without this check, a message that
    // did not appear would skip them unnoticed.
    ASSERT_EQ(modales().size(), 1);
    QProcess texto;
    // The "-" makes pdftotext write to its standard output, so the printed words are read back
    // from the PDF itself and not from the window.
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains(QStringLiteral("349 eredua: hiruhileko aitorpenak")));
}

TEST_F(InformationScreensTest, theIntroductionFillsItsLabelsWhenItLoads)
{
    // The handler sees the labels as they are when the window appears; filled any later, they
    // would fail here.
    alMostrarModal([](QWidget *ventana) {
        EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("lblTitulo(1)"))->text(), "I.V.A. - MODELO 349 - 2011");
        EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("lblTitulo(0)"))->text(), "Ereduaren Deskripzioa - XXX");
        EXPECT_TRUE(ventana->findChild<QLabel *>(QStringLiteral("lblMsg(5)"))->text().startsWith("Es necesario actualizar"));
        EXPECT_TRUE(ventana->findChild<QLabel *>(QStringLiteral("lblMsg(4)"))->text().startsWith("Beharrezkoa da"));
    });
    F_ESCUDO escudo;
    // Only the Castilian title is given. lblTitulo(1) shows it, and lblTitulo(0), the Basque one,
    // is expected with "XXX" in its place.
    escudo.strTituloCas = QStringLiteral("I.V.A. - MODELO 349 - 2011");
    escudo.exec();
    // Proves that the window was shown exactly once and so that the label checks in the handler
    // took place.
    EXPECT_EQ(modales(), QStringList{QStringLiteral("F_ESCUDO")});
}

TEST_F(InformationScreensTest, theStartScreenPassesTheLayoutCheckWithItsTextsOffItsEdge)
{
    F_INICIO inicio;
    // The line breaks are part of the value: the long name, an empty line, the short title and a
    // closing break. The layout check thus runs on a text of several lines.
    inicio.setStrAplicacion(QORVA_MAIN::kNombreLargo + QStringLiteral("\r\n\r\n") + QORVA_MAIN::kTituloCorto
                            + QStringLiteral("\r\n"));
    inicio.setStrEjercicio(QORVA_MAIN::kEjercicio);
    inicio.Show();
    // Set after Show(), so the layout is checked with the message on a start screen that is
    // already visible.
    inicio.setStrMensaje(QStringLiteral("Abriendo base de datos de lectura"));
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // defects found.
    EXPECT_EQ(testsupport::defectosDisposicion(&inicio), QStringList());
    const auto *titulo = inicio.findChild<QLabel *>(QStringLiteral("lblCaption"));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), QStringLiteral("Tremorako Lurralde Batzarra"));
    // mapTo turns the label's corner into the screen's own coordinates, however deep the label is
    // nested; the text must begin at least 4 pixels below the top edge.
    EXPECT_GE(titulo->mapTo(&inicio, QPoint(0, 0)).y(), 4);
}

// The shell's own windows as a Basque run shows them: no caption left as in a Castilian run. The
// language is the run's (the message-box language the start-up sets) or the window's own.
TEST_F(InformationScreensTest, inBasqueTheShellsOwnWindowsLeaveNoCaptionInCastilian)
{
    arrancar();
    // The language of the run is shared by the whole process. It is kept here and put back once
    // both rounds are done, so later tests start from what they had.
    const QString anterior = idiomaEjecucion().strCodigo();
    auto textos = [](QWidget &p_ventana) {
        // Shown without exec() so that nothing blocks. The events are processed first to let the
        // window fill and lay itself out, and the texts are read before close(), because only
        // visible ones are collected.
        p_ventana.show();
        QCoreApplication::processEvents();
        const QMap<QString, QString> vistos = testsupport::textosVisibles(&p_ventana);
        p_ventana.close();
        return vistos;
    };
    auto abrir = [&](const QString &p_strIdioma) {
        // Has to come before the windows are built: F_RED, F_RUTA_BD and F_BUSCAR_BD are given no
        // strIdioma and have only the run's language to go by.
        platform::setIdiomaEjecucion(p_strIdioma);
        QMap<QString, QMap<QString, QString>> vistas;
        {
            // Each window lives in a block of its own and is destroyed before the next is built.
            // Its texts are stored under its name, so that both languages can be matched up later.
            F_INFOR ventana;
            ventana.strIdioma = p_strIdioma;
            vistas.insert(QStringLiteral("F_INFOR"), textos(ventana));
        }
        {
            F_ATTCON ventana;
            ventana.strIdioma = p_strIdioma;
            vistas.insert(QStringLiteral("F_ATTCON"), textos(ventana));
        }
        {
            F_RED ventana;
            vistas.insert(QStringLiteral("F_RED"), textos(ventana));
        }
        {
            F_RUTA_BD ventana;
            vistas.insert(QStringLiteral("F_RUTA_BD"), textos(ventana));
        }
        {
            F_BUSCAR_BD ventana;
            ventana.strAplicacion = QStringLiteral("349");
            // The database asked for lies in the test's own root folder.
            ventana.strBDE = raiz() + QStringLiteral("/QORVAW09.MDB");
            vistas.insert(QStringLiteral("F_BUSCAR_BD"), textos(ventana));
        }
        {
            F_SELECDIRECT ventana;
            ventana.strIdioma = p_strIdioma;
            ventana.strArchivoDefecto = raiz();
            vistas.insert(QStringLiteral("F_SELECDIRECT"), textos(ventana));
        }
        return vistas;
    };
    // The same function builds both sets, so they hold the same window names and differ only in
    // language.
    const auto castellano = abrir(QStringLiteral("C"));
    const auto euskera = abrir(QStringLiteral("E"));
    platform::setIdiomaEjecucion(anterior);
    for (auto it = castellano.cbegin(); it != castellano.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // A window that gave no texts would pass the comparison below without checking anything.
        EXPECT_FALSE(it.value().isEmpty());
        // Pairs the Castilian texts of a window with its Basque ones; the list that comes back
        // names those left the same, and it must be empty.
        EXPECT_EQ(testsupport::textosSinTraducir(it.value(), euskera.value(it.key())), QStringList());
    }
    EXPECT_TRUE(box().shown().isEmpty()) << cajas().join(u'\n').toStdString();
}
