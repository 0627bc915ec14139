// The viewer window over real files: the data file, the support file and the online file of
// two declarations give one tree; damaged and refused files, the last file remembered, and the
// window's busy state.
#include "F_PANTALLA_VISOR.h"
#include "F_DatoFormat.h"
#include "KVG_FINI.h"
#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "ViewerFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace visortest;

namespace {

// Fixture for the tests below. The files a test writes get their paths from ruta(), message boxes
// are recorded in m_caja instead of being answered by hand, and arbol() turns a tree into lines
// that can be compared with kArbolDatos.
class ViewerWindow : public ViewerTest {
protected:
    // Finds the tree by its object name, so renaming "Arbol" in the window makes this return null
    // and the tests that use it crash instead of failing an expectation.
    QTreeWidget *tree(F_PANTALLA_VISOR &ventana) { return ventana.findChild<QTreeWidget *>(QStringLiteral("Arbol")); }
    // Writes an online file: a zip with one XML entry made from the given records, locked with the
    // viewer's default key. The write is checked with EXPECT because the ASSERT macros can't be
    // used in a function that returns a value; the path comes back even when the write failed.
    QString internet(const QString &nombre, const QStringList &registros)
    {
        const QString archivo = ruta(nombre);
        EXPECT_TRUE(escribirZip(archivo, {{QStringLiteral("2011T03i99999999R.xml"), entradaInternet(registros)}},
                                F_PANTALLA_VISOR::kClaveInternetDefecto));
        return archivo;
    }
};

// The tree expected from ficheroDatos(), one string per node in file order. Two spaces stand for
// one level of depth, and K_n is the node's key. As each of the 11 records gives a node here, n is
// also the record's line: datos.at(4), the fifth record, is LUMIERE with K_5.
const QStringList kArbolDatos = {
    QStringLiteral("Presentador: ASESORIA ORDOKI [K_1]"),
    QStringLiteral("  Representante del presentador: IRATI GOROSTIZA [K_2]"),
    QStringLiteral("  Declarante: ARGIZAR ETXEA SL [K_3]"),
    QStringLiteral("    Representante del declarante: REPRESENTANTE 11 [K_4]"),
    QStringLiteral("    Operación: LUMIERE & FILS [K_5]"),
    QStringLiteral("    Operación: NORDWERK GMBH [K_6]"),
    QStringLiteral("    Rectificación: MAR AZUL LDA [K_7]"),
    QStringLiteral("  Declarante: ZUMALDE KOOP [K_8]"),
    QStringLiteral("    Representante del declarante: REPRESENTANTE 22 [K_9]"),
    QStringLiteral("    Operación: SOLE <SRL> [K_10]"),
    QStringLiteral("    Rectificación: POLDER BV [K_11]"),
};

// Turns the data file's tree into the one the support file must give. The three representative
// lines (K_2, K_4 and K_9) go, leaving 8 of 11, and the keys are cut off because they number the
// remaining nodes differently. "Presentador" stays, as it doesn't contain the word searched for.
QStringList sinRepresentantes(const QStringList &lineas)
{
    QStringList quedan;
    for (const QString &linea : lineas)
        if (!linea.contains(QLatin1String("Representante")))
            quedan << linea.left(linea.indexOf(QLatin1String(" [K_")));
    return quedan;
}

// Cuts the key off each line but keeps the indentation, so that names and depth can be compared
// where numbering differs. A line with no key is kept whole, since left(-1) returns the entire
// string.
QStringList sinClaves(const QStringList &lineas)
{
    QStringList quedan;
    for (const QString &linea : lineas)
        quedan << linea.left(linea.indexOf(QLatin1String(" [K_")));
    return quedan;
}

TEST_F(ViewerWindow, dataSupportAndOnlineFilesGiveTheSameDeclarations)
{
    // The same two declarations are written three ways and loaded one after another into one
    // window. Reusing the window also proves that each load replaces the tree and restarts the
    // keys at K_1.
    auto visor = nuevoVisor();
    const QStringList datos = ficheroDatos(*visor);
    const QStringList soporte = ficheroSoporte(*visor);
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("KVODAT.TXT")), datos));
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("CE2011_T03i99999999R")), soporte));
    const QString online = internet(QStringLiteral("2011T03i99999999R.349"), datos);

    F_PANTALLA_VISOR ventana(visor.get());
    ventana.CargarFichero(ruta(QStringLiteral("KVODAT.TXT")));
    EXPECT_EQ(arbol(tree(ventana), true), kArbolDatos);
    EXPECT_TRUE(visor->objGesTipos().booFicheroColectivo);
    // Nodes know where their line starts.
    EXPECT_EQ(tree(ventana)->topLevelItem(0)->child(1)->data(0, Qt::UserRole + 1).toLongLong(), (500 + 2) + (300 + 2));

    ventana.CargarFichero(ruta(QStringLiteral("CE2011_T03i99999999R")));
    // Only names and depth are compared here. The line after it checks the numbering: with three
    // nodes fewer, the last key is K_8 where the data file had K_11.
    EXPECT_EQ(sinClaves(arbol(tree(ventana))), sinRepresentantes(kArbolDatos));
    EXPECT_EQ(arbol(tree(ventana), true).last(), QStringLiteral("    Rectificación: POLDER BV [K_8]"));

    ventana.CargarFichero(online);
    EXPECT_EQ(arbol(tree(ventana), true), kArbolDatos);
    // After an online load the extracted copy must still be on disk, while the remembered path is
    // that of the file the user chose and not that of the copy.
    EXPECT_FALSE(ventana.strFicheroExtraido().isEmpty());
    EXPECT_TRUE(QFile::exists(ventana.strFicheroExtraido()));
    EXPECT_EQ(KVG_FINI::strLeerINI(visor->strFicheroConfiguracion, QStringLiteral("Visor"), QStringLiteral("Fichero"), {}),
              online);

    // An individual file: its first record is a declarant.
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("INDIVIDUAL.TXT")), datos.mid(2, 5)));
    // Records 2 to 6 are one declarant with its representative, two operations and a
    // rectification. With no presenter above it the declarant becomes the root, so each node sits
    // one level higher than in kArbolDatos and the keys run from K_1 to K_5.
    ventana.CargarFichero(ruta(QStringLiteral("INDIVIDUAL.TXT")));
    EXPECT_FALSE(visor->objGesTipos().booFicheroColectivo);
    EXPECT_EQ(arbol(tree(ventana), true),
              (QStringList{QStringLiteral("Declarante: ARGIZAR ETXEA SL [K_1]"),
                           QStringLiteral("  Representante del declarante: REPRESENTANTE 11 [K_2]"),
                           QStringLiteral("  Operación: LUMIERE & FILS [K_3]"),
                           QStringLiteral("  Operación: NORDWERK GMBH [K_4]"),
                           QStringLiteral("  Rectificación: MAR AZUL LDA [K_5]")}));
    // The window is still open, so the folder extracted for the online file must have gone by the
    // time another file was loaded, without waiting for the window to be destroyed.
    EXPECT_TRUE(carpetasTemporales().isEmpty());
    EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();
}

TEST_F(ViewerWindow, badOnlineFilesAreRefusedInTheUsersLanguageLeavingNothing)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto visor = nuevoVisor(idioma);
        const QByteArray entrada = entradaInternet(ficheroDatos(*visor));
        // Seventeen copies of a good entry under distinct names and the right key, so the refusal
        // has to come from the shape of the archive and not from what an entry holds.
        QList<std::pair<QString, QByteArray>> muchas;
        for (int i = 0; i < 17; ++i)
            muchas.append({QStringLiteral("e%1.xml").arg(i), entrada});
        // One refused file: its name, the function that writes it, and a word the message must
        // contain in each language. Checking a single word leaves the rest of the sentence free to
        // change.
        struct Case {
            QString nombre;
            std::function<bool(const QString &)> escribir;
            QString palabraCas, palabraEus;
        };
        const Case casos[] = {
            {QStringLiteral("nozip.349"), [](const QString &r) { return testsupport::writeFile(r, "no soy un zip"); },
             QStringLiteral("zip"), QStringLiteral("zip")},
            {QStringLiteral("clave.349"),
             [&](const QString &r) { return escribirZip(r, {{QStringLiteral("a.xml"), entrada}}, QStringLiteral("otra")); },
             QStringLiteral("contraseña"), QStringLiteral("Pasahitza")},
            {QStringLiteral("fuera.349"),
             [&](const QString &r) { return escribirZip(r, {{QStringLiteral("../fuera.xml"), entrada}}, F_PANTALLA_VISOR::kClaveInternetDefecto); },
             QStringLiteral("fuera"), QStringLiteral("kanpo")},
            {QStringLiteral("muchas.349"),
             [&](const QString &r) { return escribirZip(r, muchas, F_PANTALLA_VISOR::kClaveInternetDefecto); },
             QStringLiteral("dañado"), QStringLiteral("hondatuta")},
        };
        // Each case gets a new window and an emptied message list, so the count of one message
        // belongs to this file alone.
        for (const Case &c : casos) {
            m_caja->clear();
            ASSERT_TRUE(c.escribir(ruta(c.nombre))) << c.nombre.toStdString();
            F_PANTALLA_VISOR ventana(visor.get());
            ventana.CargarFichero(ruta(c.nombre));
            EXPECT_EQ(tree(ventana)->topLevelItemCount(), 0) << c.nombre.toStdString();
            ASSERT_EQ(m_caja->shown().size(), 1) << c.nombre.toStdString() << m_caja->texts().join(u'|').toStdString();
            EXPECT_TRUE(m_caja->texts().first().contains(idioma == u"E" ? c.palabraEus : c.palabraCas))
                << m_caja->texts().first().toStdString();
            // Checked while the window is alive: a refused load has to clear its temporary folder
            // itself. The next line makes sure that the entry named "../fuera.xml" did not land
            // beside the test's own files.
            EXPECT_TRUE(carpetasTemporales().isEmpty()) << c.nombre.toStdString();
            EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("fuera.xml"))));
        }
    }
}

TEST_F(ViewerWindow, linesNotShownAreCountedAndOrphansStopTheLoad)
{
    auto visor = nuevoVisor();
    const QStringList datos = ficheroDatos(*visor);
    F_PANTALLA_VISOR ventana(visor.get());

    // Binary garbage: no tree, one message with the count and the first line.
    QByteArray basura;
    // Repeatable bytes from 1 to 251, never zero. The step 7919 leaves 138 modulo 251, a prime, so
    // each run of 251 bytes holds every value once, line feed and carriage return included; the
    // data therefore breaks into several lines, none of them a record.
    for (int i = 0; i < 4000; ++i)
        basura.append(char((i * 7919 + 13) % 251 + 1));
    ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("BASURA.BIN")), basura));
    ventana.CargarFichero(ruta(QStringLiteral("BASURA.BIN")));
    EXPECT_EQ(tree(ventana)->topLevelItemCount(), 0);
    ASSERT_EQ(m_caja->shown().size(), 1);
    EXPECT_TRUE(m_caja->texts().first().contains(QStringLiteral("la primera es la línea 1."))) << m_caja->texts().first().toStdString();

    // A damaged amount and a cut line are skipped, keys stay consecutive, the user is told.
    m_caja->clear();
    QStringList danado = datos;
    danado[4] = danado[4].left(140) + u'X' + danado[4].mid(141);
    danado[5] = danado[5].left(100);
    danado.insert(2, QString(70000, u'1'));  // too long to be held
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("DANADO.TXT")), danado));
    ventana.CargarFichero(ruta(QStringLiteral("DANADO.TXT")));
    const QStringList nodos = arbol(tree(ventana), true);
    // Two of the 11 records are lost, as the overlong line was never one of them. MAR AZUL follows
    // four good nodes and takes K_5 instead of K_7: a skipped line uses up no key.
    ASSERT_EQ(nodos.size(), kArbolDatos.size() - 2);
    EXPECT_EQ(nodos.at(4), QStringLiteral("    Rectificación: MAR AZUL LDA [K_5]"));
    ASSERT_EQ(m_caja->shown().size(), 1);
    EXPECT_TRUE(m_caja->texts().first().startsWith(QStringLiteral("3 líneas"))) << m_caja->texts().first().toStdString();
    EXPECT_TRUE(m_caja->texts().first().contains(QStringLiteral("línea 3."))) << m_caja->texts().first().toStdString();

    // An operation before any declarant: the load stops there, naming the line and the type.
    m_caja->clear();
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("HUERFANO.TXT")),
                                 {datos.at(0), datos.at(4), datos.at(2), datos.at(5)}));
    ventana.CargarFichero(ruta(QStringLiteral("HUERFANO.TXT")));
    EXPECT_EQ(arbol(tree(ventana)), QStringList{QStringLiteral("Presentador: ASESORIA ORDOKI")});
    ASSERT_EQ(m_caja->shown().size(), 1);
    EXPECT_TRUE(m_caja->texts().first().startsWith(QStringLiteral("La línea 2 contiene un registro de tipo '2'")))
        << m_caja->texts().first().toStdString();

    // A previous file's nodes never adopt a later file's orphans.
    m_caja->clear();
    // Loading the damaged file again leaves declarants in the window. SOLO2.TXT holds one
    // operation and nothing else, so a declarant kept from the earlier load would wrongly take it
    // as a child.
    ventana.CargarFichero(ruta(QStringLiteral("DANADO.TXT")));
    m_caja->clear();
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("SOLO2.TXT")), {datos.at(4)}));
    ventana.CargarFichero(ruta(QStringLiteral("SOLO2.TXT")));
    EXPECT_EQ(tree(ventana)->topLevelItemCount(), 0);
    EXPECT_EQ(m_caja->shown().size(), 1);
}

TEST_F(ViewerWindow, theLastFileReturnsAndClosingWaitsForTheLoad)
{
    auto visor = nuevoVisor();
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("KVODAT.TXT")), ficheroDatos(*visor)));
    {
        // A remembered file that is gone: the label keeps "...", nothing loads.
        KVG_FINI::EscribirINI(visor->strFicheroConfiguracion, QStringLiteral("Visor"), QStringLiteral("Fichero"),
                              ruta(QStringLiteral("BORRADO.TXT")));
        F_PANTALLA_VISOR ventana(visor.get());
        // The load of the remembered file is started by the window's activation, so events have to
        // be processed before the label and the tree say anything about it.
        ventana.Mostrar();
        QCoreApplication::processEvents();
        EXPECT_EQ(ventana.findChild<QLabel *>(QStringLiteral("lblFichero"))->text(), QStringLiteral("..."));
        EXPECT_EQ(tree(ventana)->topLevelItemCount(), 0);
        EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Contenido del fichero de Internet o disquete"));
        EXPECT_TRUE(ventana.close());
        EXPECT_FALSE(ventana.booActivo());
    }
    KVG_FINI::EscribirINI(visor->strFicheroConfiguracion, QStringLiteral("Visor"), QStringLiteral("Fichero"),
                          ruta(QStringLiteral("KVODAT.TXT")));
    F_PANTALLA_VISOR ventana(visor.get());
    // Both flags start with the value that fails the test, so a timer that never fires can't pass
    // for a correct result.
    bool cerradaDurante = true;
    bool ocupadaDurante = false;
    ventana.Mostrar();
    // Queued after the first activation: runs inside the load, when the progress window lets
    // events through.
    QTimer::singleShot(0, &ventana, [&] {
        ocupadaDurante = ventana.booOcupado();
        // close() returns false when the window refuses the close event. During a load it must
        // refuse, because the load is still running further up the call stack and goes on using
        // the window.
        cerradaDurante = ventana.close();
    });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ocupadaDurante);
    EXPECT_FALSE(cerradaDurante);
    EXPECT_TRUE(ventana.booActivo());
    EXPECT_EQ(arbol(tree(ventana), true), kArbolDatos);
    // The same call succeeds once the load has ended, which shows that the refusal came from the
    // busy state and was not left behind by it.
    EXPECT_TRUE(ventana.close());
    EXPECT_FALSE(ventana.booActivo());
}

TEST_F(ViewerWindow, showWithoutASelectedNodeSaysSo)
{
    auto visor = nuevoVisor(QStringLiteral("E"));
    F_PANTALLA_VISOR ventana(visor.get());
    ventana.Mostrar();
    // Runs the button's handler directly, with nothing loaded and so nothing selected. The answer
    // must be one message in the user's language under the window's own title.
    ventana.cmd_Click(5);
    ASSERT_EQ(m_caja->shown().size(), 1);
    EXPECT_EQ(m_caja->shown().first().text, QStringLiteral("Hautatu zuhaitzeko erregistro bat."));
    EXPECT_EQ(m_caja->shown().first().title, ventana.windowTitle());
    ventana.close();
}

TEST_F(ViewerWindow, aClickOnTheCaptionBesideAnIconActsAsTheIcon)
{
    auto visor = nuevoVisor(QStringLiteral("C"));
    F_PANTALLA_VISOR ventana(visor.get());
    ventana.Mostrar();
    // The window has to be on screen before a mouse click is sent to one of its labels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // "Mostrar" without a selected node says so, as its icon does.
    QTest::mouseClick(ventana.findChild<QLabel *>(QStringLiteral("Lbl(1)")), Qt::LeftButton);
    ASSERT_EQ(m_caja->shown().size(), 1);
    EXPECT_EQ(m_caja->shown().first().text, QStringLiteral("Seleccione un registro del árbol."));
    // "Salir" closes the window.
    QTest::mouseClick(ventana.findChild<QLabel *>(QStringLiteral("Lbl(2)")), Qt::LeftButton);
    // Waits up to ten seconds instead of checking at once, so the test also holds if the window
    // closes some events after the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ventana.isVisible(); }, 10000));
}

TEST_F(ViewerWindow, escapeLeavesTheViewerAsSalirDoes)
{
    auto visor = nuevoVisor(QStringLiteral("C"));
    F_PANTALLA_VISOR ventana(visor.get());
    ventana.Mostrar();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    // The key goes to the tree and not to the window, as it would for a user browsing nodes:
    // Escape must work while a child control has the focus.
    QTest::keyClick(tree(ventana), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ventana.isVisible(); }, 10000));
    EXPECT_FALSE(ventana.booActivo());
}

TEST_F(ViewerWindow, bothWindowsNameTheirControlsInEitherLanguage)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto visor = nuevoVisor(idioma);
        const QStringList datos = ficheroDatos(*visor);
        ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("KVODAT.TXT")), datos));
        F_PANTALLA_VISOR ventana(visor.get());
        ventana.Mostrar();
        ventana.CargarFichero(ruta(QStringLiteral("KVODAT.TXT")));
        // Several rounds, because handling one event may queue others, such as those that follow
        // showing and activating the window.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (const char *nombre : {"Fra", "fraBotones", "Arbol", "lblFichero", "cmd(0)", "cmd(1)", "cmd(2)", "cmd(3)",
                                   "cmd(4)", "cmd(5)", "cmd(6)", "cmd(7)", "Lbl(0)", "Lbl(1)", "Lbl(2)", "Lbl(3)"})
            EXPECT_NE(ventana.findChild<QWidget *>(QString::fromLatin1(nombre)), nullptr) << nombre;
        EXPECT_EQ(ventana.findChild<QLabel *>(QStringLiteral("Lbl(0)"))->text(),
                  idioma == u"E" ? QStringLiteral("&Bilatu") : QStringLiteral("&Buscar"));

        // The detail window gets its name and record first and reads them in Cargar(). Record 2 is
        // a declarant of 500 characters, the length the label must show.
        F_DatoFormat detalle(visor.get());
        detalle.strNombre = QStringLiteral("Declarante: ARGIZAR ETXEA SL");
        detalle.strRegistro = datos.at(2);
        detalle.Cargar();
        detalle.show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(detalle.findChild<QLabel *>(QStringLiteral("lblLongitud"))->text(),
                  idioma == u"E" ? QStringLiteral("Formatuaren luzera: 500 Karaktere.")
                                 : QStringLiteral("Longitud del formato: 500 Caracteres."));
        detalle.close();
        ventana.close();
    }
    EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();
}

}  // namespace

namespace {

// The shared layout check over the viewer's two windows, each language, with a file loaded.
TEST_F(ViewerWindow, bothWindowsPassTheLayoutCheckInEachLanguage)
{
    // And neither leaves a caption in Castilian.
    QMap<QString, QString> principal, formato;
    auto sinCastellano = [](QMap<QString, QString> &p_Castellano, QWidget *p_ventana, const QString &p_strIdioma) {
        if (p_strIdioma == u"C")
            p_Castellano = testsupport::textosVisibles(p_ventana);
        else
            EXPECT_EQ(testsupport::textosSinTraducir(p_Castellano, testsupport::textosVisibles(p_ventana)), QStringList())
                << p_ventana->objectName().toStdString();
    };
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        // Adds the language to any failure in this pass, since the expectations below don't
        // mention it.
        SCOPED_TRACE(idioma.toStdString());
        auto visor = nuevoVisor(idioma);
        const QStringList datos = ficheroDatos(*visor);
        ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("KVODAT.TXT")), datos));

        F_PANTALLA_VISOR ventana(visor.get());
        ventana.CargarFichero(ruta(QStringLiteral("KVODAT.TXT")));
        ventana.Mostrar();
        QCoreApplication::processEvents();
        EXPECT_EQ(testsupport::defectosDisposicion(&ventana), QStringList());
        sinCastellano(principal, &ventana, idioma);

        F_DatoFormat detalle(visor.get());
        detalle.strNombre = QStringLiteral("K_1");
        // Uses the representative's record, so the layout is checked with another record type than
        // the declarant shown in the test before.
        detalle.strRegistro = datos.value(1);
        detalle.Cargar();
        detalle.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(testsupport::defectosDisposicion(&detalle), QStringList());
        sinCastellano(formato, &detalle, idioma);
    }
}

}  // namespace
