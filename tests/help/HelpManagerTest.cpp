// The help manager: page names, the own window for "HTML" and "HTM", the associated-program
// route with its error texts and the addresses it hands on.
#include "F_INTERNET.h"
#include "MessageBox.h"
#include "Process.h"
#include "TestSupport.h"
#include "clsGestorAyuda.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class HelpManager : public ::testing::Test {
protected:
    HelpManager()
    {
        m_anterior = platform::setDesktopOpenHook([this](const QString &p_strDestino) {
            m_abiertos << p_strDestino;
            return true;
        });
        // Reads m_programa and m_numero at the moment of the call, so a test can change them
        // between requests without installing the function again.
        m_gestor.buscarPrograma = [this](const QString &p_strFichero, QString &p_strPrograma) {
            m_buscados << p_strFichero;
            p_strPrograma = m_programa;
            return m_numero;
        };
        // A lookup that gives this same path counts as the web browser, which is the one treated
        // differently when there is an anchor.
        m_gestor.programaNavegador = [] { return QStringLiteral("/usr/bin/navegador-web"); };
        m_gestor.lanzarPrograma = [this](const QString &p_strPrograma, const QStringList &p_argumentos) {
            // Program and arguments are joined with "|", so one string comparison covers both and
            // shows where each argument begins.
            m_lanzados << p_strPrograma + u'|' + p_argumentos.join(u'|');
            return true;
        };
    }
    // Runs before the lists are destroyed, so the hook that writes to m_abiertos is gone first.
    ~HelpManager() override { platform::setDesktopOpenHook(m_anterior); }

    // Runs Ayuda, closing the own window as soon as it shows; gives the address it was given.
    QString ayudaEnVentana(const std::function<void()> &p_llamada)
    {
        QString direccion;
        // The call blocks in the window's own event loop, so the closing has to come from a timer
        // that fires inside that loop. It repeats because the window may not be up at the first
        // tick. If no window opens, the address stays empty.
        QTimer cerrador;
        cerrador.setInterval(10);
        QObject::connect(&cerrador, &QTimer::timeout, [&] {
            if (auto *ventana = qobject_cast<F_INTERNET *>(QApplication::activeModalWidget())) {
                // Copied before closing, since the window may no longer exist once the call
                // returns.
                direccion = ventana->strURL;
                ventana->close();
            }
        });
        cerrador.start();
        p_llamada();
        return direccion;
    }

    clsGestorAyuda m_gestor;
    platform::ScopedMessageBox m_caja;
    QStringList m_abiertos, m_buscados, m_lanzados;
    QString m_programa = QStringLiteral("/usr/bin/visor-pdf");
    // Stands for a successful lookup: the failing numbers tried below go no higher than 32.
    int m_numero = 42;
    std::function<bool(const QString &)> m_anterior;
};

TEST_F(HelpManager, pageNamesJoinFolderNameLanguageAndExtension)
{
    struct Case {
        QString ruta, nombre, idioma, extension, fichero;
    };
    // The second case has a slash on both sides of the join and keeps one; the third has no folder
    // and gets no leading slash; the fourth loses its outer blanks. The case of language and
    // extension is left as given, as in "Inicio_c.Html".
    const Case casos[] = {
        {QStringLiteral("/ayuda"), QStringLiteral("Inicio"), QStringLiteral("C"), QStringLiteral("HTML"),
         QStringLiteral("/ayuda/Inicio_C.HTML")},
        {QStringLiteral("/ayuda/"), QStringLiteral("/Inicio"), QStringLiteral("EUS"), QStringLiteral("pdf"),
         QStringLiteral("/ayuda/Inicio_EUS.pdf")},
        {QString(), QStringLiteral("Inicio"), QStringLiteral("E"), QStringLiteral("HTM"), QStringLiteral("Inicio_E.HTM")},
        {QStringLiteral(" /ayuda "), QStringLiteral(" Inicio "), QStringLiteral("c"), QStringLiteral("Html"),
         QStringLiteral("/ayuda/Inicio_c.Html")},
    };
    for (const Case &c : casos)
        EXPECT_EQ(clsGestorAyuda::strFicheroPagina(c.ruta, c.nombre, c.idioma, c.extension), c.fichero);
}

TEST_F(HelpManager, onlyHtmlAndHtmInCapitalsOpenTheOwnWindow)
{
    // Without marker and extension the page is "HTML" and the address still ends in "#", with
    // nothing after it.
    EXPECT_EQ(ayudaEnVentana([&] { m_gestor.Ayuda(QStringLiteral("/ayuda"), QStringLiteral("Inicio"), QStringLiteral("C")); }),
              QStringLiteral("/ayuda/Inicio_C.HTML#"));
    // A blank marker is passed on unchanged, giving "#" and two blanks. The route through the
    // associated program treats a blank marker as none.
    EXPECT_EQ(ayudaEnVentana([&] {
                  m_gestor.Ayuda(QStringLiteral("/ayuda"), QStringLiteral("Inicio"), QStringLiteral("E"),
                                 QStringLiteral("  "), QStringLiteral("HTM"));
              }),
              QStringLiteral("/ayuda/Inicio_E.HTM#  "));
    // Before strRuta is set the page has no folder.
    EXPECT_EQ(ayudaEnVentana([&] { m_gestor.MostrarAyuda(QStringLiteral("Inicio"), QStringLiteral("C"), QStringLiteral("x")); }),
              QStringLiteral("Inicio_C.HTML#x"));
    // None of the three requests above consulted the lookup, so the own window does not depend on
    // an associated program.
    EXPECT_TRUE(m_buscados.isEmpty());

    // "html" and "PDF" go to the associated program.
    for (const QString &extension : {QStringLiteral("html"), QStringLiteral("PDF")}) {
        m_buscados.clear();
        // MostrarAyuda takes no folder argument and uses strRuta, whereas Ayuda receives the
        // folder in the call.
        m_gestor.strRuta = QStringLiteral("/ayuda");
        m_gestor.MostrarAyuda(QStringLiteral("Inicio"), QStringLiteral("C"), QString(), extension);
        EXPECT_EQ(m_buscados, QStringList{QStringLiteral("/ayuda/Inicio_C.") + extension});
    }
    EXPECT_TRUE(m_caja->shown().isEmpty());
}

TEST_F(HelpManager, theAssociatedProgramGetsTheAddressItTakes)
{
    struct Case {
        QString programa, marcador;
        QStringList abiertos, lanzados;
    };
    const QString pagina = QStringLiteral("/ayuda/Normas_C.pdf");
    const Case casos[] = {
        // Any other program: a file address without the anchor.
        {QStringLiteral("/usr/bin/visor-pdf"), QStringLiteral("art5"), {QStringLiteral("file:///ayuda/Normas_C.pdf")}, {}},
        // The web browser with an anchor: the page's address with it.
        {QStringLiteral("/usr/bin/navegador-web"), QStringLiteral("art5"), {},
         {QStringLiteral("/usr/bin/navegador-web|file:///ayuda/Normas_C.pdf#art5")}},
        // Without one (or a blank one): the page itself to the desktop.
        {QStringLiteral("/usr/bin/navegador-web"), QStringLiteral("   "), {pagina}, {}},
    };
    for (const Case &c : casos) {
        // The fixture lives through the whole loop, so each case must start with empty lists to be
        // judged alone.
        m_abiertos.clear();
        m_lanzados.clear();
        m_programa = c.programa;
        m_gestor.Ayuda(QStringLiteral("/ayuda"), QStringLiteral("Normas"), QStringLiteral("C"), c.marcador,
                       QStringLiteral("pdf"));
        // The exact form matters: another program gets a file address, while the browser without
        // an anchor leads to the bare path. In each case just one of the two lists is filled.
        EXPECT_EQ(m_abiertos, c.abiertos) << c.programa.toStdString();
        EXPECT_EQ(m_lanzados, c.lanzados) << c.programa.toStdString();
    }
    EXPECT_TRUE(m_caja->shown().isEmpty());
}

TEST_F(HelpManager, aFailedLookupShowsItsTextAndOpensNothing)
{
    // 32 is still a failure, so success starts above it. Numbers without a text of their own, such
    // as 0, 1 and -5, share "Unknown error".
    const std::pair<int, QString> casos[] = {
        {0, QStringLiteral("Unknown error")},
        {1, QStringLiteral("Unknown error")},
        {2, QStringLiteral("File not found")},
        {31, QStringLiteral("No association for file extension")},
        {32, QStringLiteral("DLL not found")},
        {-5, QStringLiteral("Unknown error")},
    };
    for (const auto &[numero, texto] : casos) {
        m_caja->clear();
        m_numero = numero;
        m_gestor.Ayuda(QStringLiteral("/ayuda"), QStringLiteral("Normas"), QStringLiteral("C"), QStringLiteral("a"),
                       QStringLiteral("PDF"));
        ASSERT_EQ(m_caja->shown().size(), 1);
        EXPECT_EQ(m_caja->shown().first().text, texto);
        EXPECT_EQ(m_caja->shown().first().icon, platform::MsgIcon::None);
        EXPECT_EQ(m_caja->shown().first().buttons, platform::MsgButtons::Ok);
    }
    // The loop clears only the boxes, so these two checks cover all six failures at once.
    EXPECT_TRUE(m_abiertos.isEmpty());
    EXPECT_TRUE(m_lanzados.isEmpty());
}

// A page of the help folder goes to the desktop; a link there to a file of the system, or a
// program with a page's name, is refused as access denied.
TEST_F(HelpManager, onlyAPageOfTheHelpFolderGoesToTheDesktop)
{
    QTemporaryDir carpeta;
    const QString ayuda = carpeta.filePath(QStringLiteral("ayuda"));
    // The folder "ayuda" has not been created yet, so this first write has to create it too.
    ASSERT_TRUE(testsupport::writeFile(ayuda + QStringLiteral("/Normas_C.pdf"), "%PDF-1.4"));
    // The name has a page's extension and lies in the help folder; only following the link shows
    // that its target is elsewhere.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), ayuda + QStringLiteral("/Claves_C.pdf")));
    ASSERT_TRUE(testsupport::writeFile(ayuda + QStringLiteral("/Guion_C.txt"), "#!/bin/sh\n"));
    // setPermissions replaces the whole set: the owner can read and execute the file, which makes
    // it a program despite its ".txt" name.
    QFile::setPermissions(ayuda + QStringLiteral("/Guion_C.txt"), QFile::ReadOwner | QFile::ExeOwner);
    m_gestor.Ayuda(ayuda, QStringLiteral("Normas"), QStringLiteral("C"), QString(), QStringLiteral("pdf"));
    EXPECT_EQ(m_abiertos, QStringList{QUrl::fromLocalFile(ayuda + QStringLiteral("/Normas_C.pdf")).toString()});
    EXPECT_TRUE(m_caja->shown().isEmpty());
    // The replaced lookup still answers 42 for both names, so "Access denied" cannot come from a
    // failed lookup.
    for (const auto &[nombre, extension] : {std::pair{QStringLiteral("Claves"), QStringLiteral("pdf")},
                                            std::pair{QStringLiteral("Guion"), QStringLiteral("txt")}}) {
        m_caja->clear();
        m_gestor.Ayuda(ayuda, nombre, QStringLiteral("C"), QString(), extension);
        ASSERT_EQ(m_caja->shown().size(), 1) << nombre.toStdString();
        EXPECT_EQ(m_caja->shown().first().text, QStringLiteral("Access denied"));
    }
    // The single entry is the page opened first; the two refused files added nothing.
    EXPECT_EQ(m_abiertos.size(), 1);
    EXPECT_TRUE(m_lanzados.isEmpty());
}

TEST_F(HelpManager, theDesktopLookupTellsAMissingPageFromAnUnassociatedOne)
{
    // A new manager without the fixture's replacements. Only its lookup is called, so no page is
    // opened.
    clsGestorAyuda real;
    QString programa;
    // 2 is the number shown as "File not found" in the error cases above.
    EXPECT_EQ(real.buscarPrograma(QStringLiteral("/no/existe/Inicio_C.pdf"), programa), 2);
    QTemporaryDir carpeta;
    const QString rara = carpeta.filePath(QStringLiteral("Inicio_C.zzqq9"));
    ASSERT_TRUE(testsupport::writeFile(rara, "\x01\x02\x03"));
    const int numero = real.buscarPrograma(rara, programa);
    // The extension is made up, but a desktop may still name a program for files of unknown type,
    // so both answers are accepted: 31 for no association, or a number above 32.
    EXPECT_TRUE(numero == 31 || numero > 32);
    // Ties the two results together: the program name is empty exactly when the number is 31.
    EXPECT_EQ(numero == 31, programa.isEmpty());
}

}  // namespace
