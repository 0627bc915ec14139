// Settings-file helpers of both modules: defaults, long values, the "($WINDIR)" folder and the
// failure boxes.

#include "B_Utilidades_Comun.h"
#include "HelpersFixture.h"
#include "KVG_FINI.h"

#include <QDir>

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class HelpersSettings : public HelpersFixture {};

}  // namespace

TEST_F(HelpersSettings, LeerINIGivesTrimmedValueOrDefaultAndKeepsLongValues)
{
    const QString file = path("app.ini");
    // 306 characters in all, so a reader that cut values at 255 would fail here.
    const QString longValue = "/ruta/" + QString(300, u'x');
    write(file, ("[Rutas]\r\nlarga=" + longValue + "\r\n; comentario\r\ncorta =  valor  \r\n").toUtf8());
    EXPECT_EQ(KVG_FINI::strLeerINI(file, "RUTAS", "LARGA", ""), longValue);
    EXPECT_EQ(KVG_FINI::strLeerINI(file, "rutas", "corta", ""), "valor");
    // The default is trimmed just as a stored value is.
    EXPECT_EQ(KVG_FINI::strLeerINI(file, "rutas", "falta", "  por defecto "), "por defecto");
    EXPECT_EQ(KVG_FINI::strLeerINI(path("missing.ini"), "a", "b", " d "), "d");
    EXPECT_EQ(KVG_FINI::strLeerINI(path("missing.ini"), "a", "b", ""), "");

    // Adding a key to an existing section must leave the comment line in place.
    KVG_FINI::EscribirINI(file, "Rutas", "nueva", "uno");
    EXPECT_EQ(KVG_FINI::strLeerINI(file, "Rutas", "nueva", ""), "uno");
    EXPECT_TRUE(read(file).contains("; comentario"));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersSettings, EscribirINIFailureIsShown)
{
    // A plain file stands where a folder is needed, so nothing can be created below it and both
    // writes fail.
    write(path("a-file"), "x");
    KVG_FINI::EscribirINI(path("a-file/sub.ini"), "S", "K", "V");
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, "");
    EXPECT_EQ(m_box->shown()[0].icon, platform::MsgIcon::None);

    // The same failure through the other module differs in its title: "Leer INI" instead of an
    // empty one.
    B_Utilidades_Comun::EscribirINI(path("a-file"), "sub.ini", "S", "K", "V");
    ASSERT_EQ(m_box->shown().size(), 2);
    EXPECT_EQ(m_box->shown()[1].title, "Leer INI");
}

TEST_F(HelpersSettings, AValueTheFileCannotHoldIsRefusedByNameAndTheFileKept)
{
    const QString file = path("app.ini");
    write(file, "[Rutas]\r\ndatos=/home/lukasz\r\n");
    // The file cannot hold the 'Ł'. Both modules must refuse the value before touching the file,
    // not store it with a replaced letter.
    KVG_FINI::EscribirINI(file, "Rutas", "datos", "/home/Łukasz/datos");
    B_Utilidades_Comun::EscribirINI(path(""), "app.ini", "Rutas", "datos", "/home/Łukasz/datos");
    // Compared byte for byte, so the old value and the line ends must survive both refusals.
    EXPECT_EQ(read(file), "[Rutas]\r\ndatos=/home/lukasz\r\n");
    ASSERT_EQ(m_box->shown().size(), 2);
    for (const auto &shown : m_box->shown())
        EXPECT_TRUE(shown.text.contains("'datos'") && shown.text.contains("caracteres")) << shown.text.toStdString();
    // A write that fails is told under the same title as a read that fails.
    EXPECT_EQ(m_box->shown()[1].title, "Leer INI");
}

TEST_F(HelpersSettings, RutaCompletaCases)
{
    using B_Utilidades_Comun::strRutaCompleta;
    const QString windows = path("windows");
    // The mark is replaced only when it is the whole folder text, trimmed and in any case;
    // "($WINDIR)/sub" stays as written. An empty folder means the current one, but "   " gives
    // "/b.ini". The slash is added unless the folder ends in one, so "/a/ " with its last space
    // becomes "/a/ /b.ini".
    struct Case {
        QString folder, file, expected;
    } cases[] = {
        {"($WINDIR)", "KVO.INI", windows + "/KVO.INI"},
        {"  ($windir) ", " KVO.INI ", windows + "/KVO.INI"},
        {"($WINDIR)/sub", "KVO.INI", "($WINDIR)/sub/KVO.INI"},
        {"", "a.ini", QDir::currentPath() + "/a.ini"},
        {"/a", "b.ini", "/a/b.ini"},
        {"/a/", "b.ini", "/a/b.ini"},
        {"/a/ ", "b.ini", "/a/ /b.ini"},
        {"/a", "", "/a/"},
        {"   ", "b.ini", "/b.ini"},
    };
    for (const auto &each : cases)
        EXPECT_EQ(strRutaCompleta(each.folder, each.file), each.expected) << each.folder;

    EXPECT_EQ(B_Utilidades_Comun::strCarpetaWindows(), windows);
    // A length past the end keeps the whole text; zero or a negative one gives an empty text.
    EXPECT_EQ(B_Utilidades_Comun::strCortarCadena("abcdef", 3), "abc");
    EXPECT_EQ(B_Utilidades_Comun::strCortarCadena("ab", 5), "ab");
    EXPECT_EQ(B_Utilidades_Comun::strCortarCadena("ab", 0), "");
    EXPECT_EQ(B_Utilidades_Comun::strCortarCadena("ab", -2), "");
}

TEST_F(HelpersSettings, WindowsFolderSettingsRoundTrip)
{
    const QString longValue(1500, u'v');
    B_Utilidades_Comun::EscribirINI("($WINDIR)", "KVO.INI", "OPCIONES IMPRESION", "Copias", "2");
    B_Utilidades_Comun::EscribirINI("($WINDIR)", "KVO.INI", "OPCIONES IMPRESION", "Larga", longValue);
    EXPECT_TRUE(QFileInfo::exists(path("windows/KVO.INI")));
    // Section and key are found whatever their case, and the stored "2" wins over the default "1".
    EXPECT_EQ(B_Utilidades_Comun::strLeerINI("($WINDIR)", "KVO.INI", "opciones impresion", "copias", "1"), "2");
    EXPECT_EQ(B_Utilidades_Comun::strLeerINI("($WINDIR)", "KVO.INI", "OPCIONES IMPRESION", "Larga", ""), longValue);
    EXPECT_EQ(B_Utilidades_Comun::strLeerINI("($WINDIR)", "KVO.INI", "OPCIONES IMPRESION", "Falta", "def"), "def");
    // A file that does not exist gives the default and, as the last check shows, no box.
    EXPECT_EQ(B_Utilidades_Comun::strLeerINI("($WINDIR)", "NO.INI", "S", "K", "def"), "def");
    EXPECT_TRUE(m_box->shown().isEmpty());
}
