// File, folder and path helpers on real files in a folder of the test.

#include "HelpersFixture.h"
#include "Unprivileged.h"
#include "KVG_FIC.h"
#include "clsFicTemporal.h"

#include <QFileInfo>
#include <optional>
#include <sys/stat.h>

using namespace KVG_FIC;

namespace {

class HelpersFiles : public HelpersFixture {};

}  // namespace

TEST(HelpersPaths, NamesAndPartsOfPaths)
{
    struct Case {
        const char *function;
        QString result, expected;
    } cases[] = {
        {"componer", strComponerRuta("/a", "b.txt"), "/a/b.txt"},
        {"componer", strComponerRuta("/a/", "/b.txt"), "/a/b.txt"},
        {"componer", strComponerRuta("/a", ""), "/a/"},
        {"componer", strComponerRuta("", "/b"), "/b"},
        {"componer", strComponerRuta(" /a ", " b.txt "), "/a/b.txt"},
        {"componer", strComponerRuta("/a", "//b"), "/a//b"},
        {"componer", strComponerRuta("/TMP/x", "Y"), "/TMP/x/Y"},
        {"ruta", strExtraerRuta("/a/b.txt", false), "/a/"},
        {"ruta", strExtraerRuta("/a/b.txt", true), "/a"},
        {"ruta", strExtraerRuta("b.txt", false), ""},
        {"ruta", strExtraerRuta("b.txt", true), ""},
        {"ruta", strExtraerRuta("/b.txt", true), "/"},
        {"ruta", strExtraerRuta("/b.txt", false), "/"},
        {"nombre", strExtraerNombreFichero("/a/b.txt"), "b.txt"},
        {"nombre", strExtraerNombreFichero("/a/"), ""},
        {"nombre", strExtraerNombreFichero(" b.txt "), "b.txt"},
        {"sinext", strExtraerNombreSinExtension("/a/b.tar.gz"), "b.tar"},
        {"sinext", strExtraerNombreSinExtension("/a.b/c"), "c"},
        {"sinext", strExtraerNombreSinExtension("/a/.ini"), ""},
        {"ext", strExtraerExtension("/a/b.txt"), "txt"},
        {"ext", strExtraerExtension("/a.b/c"), ""},
        {"ext", strExtraerExtension("/a/b."), ""},
        {"ext", strExtraerExtension("/a/.INI"), "INI"},
        {"ext", strExtraerExtension("/a/b.tar.Gz"), "Gz"},
        {"cambiar", strCambiarExtension("/a/b.txt", "bak"), "/a/b.bak"},
        {"cambiar", strCambiarExtension("b", ""), "b."},
        {"barras", strQuitarBarras("/a/b/"), "a/b"},
        {"barras", strQuitarBarras("/"), ""},
        {"barras", strQuitarBarras(" /a"), "/a"},
    };
    for (const auto &each : cases)
        EXPECT_EQ(each.result, each.expected) << each.function;
}

TEST_F(HelpersFiles, SystemFoldersAreThePlatformsPerUserFoldersUnchangedInCase)
{
    EXPECT_EQ(strDirectorioWindows(), path("windows"));
    EXPECT_EQ(strDirectorioSystem(), path("windows/system"));
    EXPECT_EQ(strDirectorioTemporal(), path("temp") + "/");
    EXPECT_EQ(strFicheroKVOINI(), path("windows") + "/KVO.INI");
    EXPECT_EQ(strRutaCorta(path("windows") + "/../windows/"), path("windows"));
    EXPECT_EQ(strRutaCorta(path("nada")), "");
}

TEST_F(HelpersFiles, TemporaryFilesAreNewEmptyPrivateAndNamedAfterThePrefix)
{
    struct Case {
        QString prefix, expectedStart;
    } cases[] = {{"", "_$$"}, {" _$$ ", "_$$"}, {"pdf", "PDF"}, {"lpdf", "LPD"}};
    QStringList made;
    for (const auto &each : cases) {
        const QString file = strFicheroTemporal(each.prefix);
        ASSERT_FALSE(file.isEmpty()) << each.prefix;
        EXPECT_EQ(strExtraerRuta(file, false), strDirectorioTemporal());
        EXPECT_TRUE(strExtraerNombreFichero(file).startsWith(each.expectedStart)) << file;
        const QFileInfo info(file);
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        made << file;
    }
    made.removeDuplicates();
    EXPECT_EQ(made.size(), 4);

    clsFicTemporal temporal;
    EXPECT_EQ(temporal.strGetTempPath(), strDirectorioTemporal());
    const QString first = temporal.strCrear();
    const QString second = temporal.strCrear();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(temporal.strGetTempPath() + "KVO")) << first;
    EXPECT_TRUE(QFileInfo(second).isFile());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersFiles, TemporaryFileFailureGivesEmptyTextAndOneBox)
{
    write(path("a-file"), "x");
    qputenv("QORVA_TEMP_DIR", path("a-file/temp").toUtf8());  // a folder that cannot exist
    EXPECT_EQ(strFicheroTemporal("abc"), "");
    EXPECT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(clsFicTemporal().strCrear(), "");  // quietly
    EXPECT_EQ(m_box->shown().size(), 1);
}

TEST_F(HelpersFiles, SimpleOperationsAnswerWithoutMessages)
{
    const QString file = path("d/f.txt");
    write(file, "abc");
    EXPECT_TRUE(booExisteFichero(" " + file + " "));
    EXPECT_FALSE(booExisteFichero(path("d")));
    EXPECT_FALSE(booExisteFichero(""));
    EXPECT_TRUE(booExisteCarpeta(path("d")));
    EXPECT_FALSE(booExisteCarpeta(file));

    EXPECT_TRUE(booBorrarFichero("   "));
    ::chmod(QFile::encodeName(file).constData(), 0444);
    EXPECT_TRUE(booBorrarFichero(file));  // read-only: deleted all the same
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(booBorrarFichero(file));
    EXPECT_FALSE(booBorrarFichero(path("d")));  // never a folder
    EXPECT_TRUE(booExisteCarpeta(path("d")));

    // A link is removed, its target stays as it was.
    write(path("target.txt"), "keep");
    ::chmod(QFile::encodeName(path("target.txt")).constData(), 0444);
    ASSERT_TRUE(QFile::link(path("target.txt"), path("d/link")));
    EXPECT_TRUE(booBorrarFichero(path("d/link")));
    EXPECT_EQ(read(path("target.txt")), "keep");
    EXPECT_EQ(QFileInfo(path("target.txt")).permissions() & QFile::WriteOwner, QFile::Permissions());

    EXPECT_TRUE(booCrearCarpeta(path("d/e")));
    EXPECT_FALSE(booCrearCarpeta(path("d/e")));
    EXPECT_FALSE(booCrearCarpeta(path("x/y")));
    CrearCarpeta(path("x/y"));  // quietly nothing
    EXPECT_FALSE(booExisteCarpeta(path("x")));
    EXPECT_TRUE(booBorrarCarpeta(path("d/e")));
    write(path("d/full/f"), "x");
    EXPECT_FALSE(booBorrarCarpeta(path("d/full")));
    BorrarCarpeta(path("d/full"));
    EXPECT_TRUE(booExisteCarpeta(path("d/full")));

    EXPECT_TRUE(booCrearRutaCompleta(path("d/b/c")));
    EXPECT_TRUE(booExisteCarpeta(path("d/b/c")));
    EXPECT_TRUE(booCrearRutaCompleta(path("d/b2/c2/")));
    EXPECT_TRUE(booExisteCarpeta(path("d/b2/c2")));
    EXPECT_TRUE(booCrearRutaCompleta(""));
    EXPECT_FALSE(booCrearRutaCompleta(path("d/full/f/g")));  // a file stands in the way

    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersFiles, CopyReplacesDestinationAndReportsMissingSource)
{
    write(path("a"), "new content");
    write(path("b"), "old");
    EXPECT_TRUE(booCopiarFichero(path("a"), path("b")));
    EXPECT_EQ(read(path("b")), "new content");
    EXPECT_TRUE(m_box->shown().isEmpty());

    EXPECT_FALSE(booCopiarFichero(path("missing"), path("b")));
    EXPECT_EQ(read(path("b")), "new content");
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, "Funciones generales de ficheros:booCopiarFichero");
    const QStringList lines = m_box->shown()[0].text.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Origen: " + path("missing"));
    EXPECT_EQ(lines[1], "Destino: " + path("b"));
    EXPECT_TRUE(lines[2].startsWith("Error: "));
}

TEST_F(HelpersFiles, FolderListingsInNameOrderWithoutHiddenEntriesOrLinks)
{
    for (const char *name : {"e", "B", "a", "d", "c", ".oculta"})
        QDir().mkpath(path(QString("root/") + name));
    write(path("root/file.txt"), "x");
    ASSERT_TRUE(QFile::link(path("root/a"), path("root/zlink")));

    Collection list;
    list.add(Variant("stale"));
    EXPECT_TRUE(booObtenerListaCarpetas(path("root"), list));
    EXPECT_EQ(texts(list), (QStringList{"a", "B", "c", "d", "e"}));
    EXPECT_TRUE(booObtenerListaCarpetas(path("root"), list, 2));
    EXPECT_EQ(texts(list), (QStringList{"a", "B"}));
    EXPECT_TRUE(booObtenerListaCarpetas(path("nowhere"), list));
    EXPECT_EQ(list.count(), 0);
    // The folder is joined to the pattern, so blanks around it do not count.
    EXPECT_TRUE(booObtenerListaCarpetas(" " + path("root") + " ", list));
    EXPECT_EQ(texts(list), (QStringList{"a", "B", "c", "d", "e"}));
}

TEST_F(HelpersFiles, FileListingsWithPatternsMaximumAndSubfolders)
{
    for (const char *name : {"v.TXT", "w.txt", "x.dat", "y", "z.txt", ".hidden.txt"})
        write(path(QString("root/") + name), "x");
    write(path("root/S/s1.txt"), "x");
    write(path("root/S/T/t1.txt"), "x");

    Collection list;
    EXPECT_TRUE(booObtenerListaArchivos(path("root"), "", list, false, 0, true));
    EXPECT_EQ(texts(list), (QStringList{"v.TXT", "w.txt", "x.dat", "y", "z.txt"}));
    EXPECT_TRUE(booObtenerListaArchivos(path("root"), "*.txt", list, false, 0, true));
    EXPECT_EQ(texts(list), (QStringList{"v.TXT", "w.txt", "z.txt"}));
    EXPECT_TRUE(booObtenerListaArchivos(path("root"), "?.dat", list, false, 0, false));  // appends
    EXPECT_EQ(texts(list), (QStringList{"v.TXT", "w.txt", "z.txt", "x.dat"}));
    EXPECT_TRUE(booObtenerListaArchivos(path("root"), "*.*", list, false, 3, true));
    EXPECT_EQ(texts(list), (QStringList{"v.TXT", "w.txt", "x.dat"}));

    list.clear();
    EXPECT_TRUE(booObtenerListaArchivos(path("root"), "*.txt", list, true, 0, true));
    EXPECT_EQ(texts(list), (QStringList{path("root/S/T/t1.txt"), path("root/S/s1.txt"), path("root/v.TXT"),
                                        path("root/w.txt"), path("root/z.txt")}));
    list.clear();
    EXPECT_TRUE(booObtenerListaArchivos(" " + path("root") + " ", "*.txt", list, true, 0, true));
    EXPECT_EQ(list.count(), 5);
    list.clear();
    EXPECT_TRUE(booObtenerListaArchivos(path("root"), "*.txt", list, true, 2, true));
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersFiles, UnreadableFolderListingIsReported)
{
    QDir().mkpath(path("closed/inner"));
    testsupport::openToEveryone(m_root.path());
    ::chmod(QFile::encodeName(path("closed")).constData(), 0);
    const bool reported = testsupport::runUnprivileged([&] {
        Collection list;
        return !booObtenerListaCarpetas(path("closed"), list)
               && !booObtenerListaArchivos(path("closed"), "*.*", list, false, 0, true)
               && titles() == QStringList{"Funciones generales de ficheros:Obtener lista carpetas",
                                          "Funciones generales de ficheros:Obtener lista archivos"}
               && !booCarpetaVacia(path("closed"));
    });
    ::chmod(QFile::encodeName(path("closed")).constData(), 0700);
    EXPECT_TRUE(reported);
}

TEST_F(HelpersFiles, EliminarCarpetaRemovesTheTreeButNeverFollowsLinks)
{
    write(path("tree/a/b/deep.txt"), "x");
    write(path("tree/a/.hidden"), "x");
    write(path("tree/top.txt"), "x");
    write(path("outside/keep.txt"), "keep");
    ASSERT_TRUE(QFile::link(path("outside"), path("tree/a/to-outside")));
    ::chmod(QFile::encodeName(path("tree/top.txt")).constData(), 0444);

    EXPECT_TRUE(booEliminarCarpeta(path("tree"), true));
    EXPECT_FALSE(QFileInfo::exists(path("tree")));
    EXPECT_EQ(read(path("outside/keep.txt")), "keep");
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersFiles, EliminarCarpetaWithoutFilesEmptiesSubfoldersThenFailsOnTheTopFolder)
{
    write(path("tree/sub/inner.txt"), "x");
    write(path("tree/top.txt"), "x");
    EXPECT_FALSE(booEliminarCarpeta(path("tree"), false));
    EXPECT_FALSE(QFileInfo::exists(path("tree/sub")));
    EXPECT_TRUE(QFileInfo::exists(path("tree/top.txt")));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].text, "No se pudo borrar la carpeta '" + path("tree") + "'");
    EXPECT_EQ(m_box->shown()[0].icon, platform::MsgIcon::Critical);
}

// The guard alone decides on the dangerous paths: nothing that deletes is ever run on them.
TEST_F(HelpersFiles, OnlyAnExistingFolderResolvedAsTheSystemResolvesItMayBeRemoved)
{
    write(path("P/a/keep.txt"), "keep");
    write(path("P/b/c/inner.txt"), "x");
    write(path("P/file.txt"), "x");
    ASSERT_TRUE(QFile::link(path("P/b/c"), path("P/a/clink")));
    ASSERT_TRUE(QFile::link(path("P/b"), path("P/link-to-b")));
    const QString b = QFileInfo(path("P/b")).canonicalFilePath();
    const QString home = QDir::homePath();

    const struct {
        QString folder;
        std::optional<QString> expected;
    } cases[] = {
        {"/..", std::nullopt},
        {"/../", std::nullopt},
        {"//..", std::nullopt},
        {"/tmp/../..", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {".", std::nullopt},
        {"rel", std::nullopt},
        {"/", std::nullopt},
        {home, std::nullopt},
        {home + "/", std::nullopt},
        {home + "/.", std::nullopt},
        {QFileInfo(home).path(), std::nullopt},           // holds the home folder
        {QDir::current().relativeFilePath(path("P/b")), std::nullopt},
        {path("P/file.txt"), std::nullopt},                // no folder
        {path("P/missing"), std::nullopt},
        {path("P/link-to-b"), std::nullopt},               // a link itself
        {path("P/link-to-b") + "/", std::nullopt},
        {path("P/a/clink/.."), b},                         // the link's target's parent, not P/a
        {" " + path("P/b") + "/ ", b},
        {path("P/a/../b"), b},
    };
    for (const auto &each : cases)
        EXPECT_EQ(carpetaEliminable(each.folder), each.expected) << each.folder.toStdString();
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersFiles, RemovalActsOnTheResolvedFolderAndRefusesWhatTheGuardRefuses)
{
    write(path("P/a/keep.txt"), "keep");
    write(path("P/b/c/inner.txt"), "x");
    write(path("P/b/top.txt"), "x");
    ASSERT_TRUE(QFile::link(path("P/b/c"), path("P/a/clink")));
    ASSERT_TRUE(QFile::link(path("P/a"), path("P/link-to-a")));

    // Inside the test's folder whatever the guard answers: a link and a file are refused.
    EXPECT_FALSE(booEliminarCarpeta(path("P/link-to-a"), true));
    VaciarCarpeta(path("P/link-to-a"));
    EXPECT_FALSE(booEliminarCarpeta(path("P/a/keep.txt"), true));
    EXPECT_EQ(read(path("P/a/keep.txt")), "keep");
    EXPECT_EQ(titles(), (QStringList{"Eliminar Carpeta (Recursivamente)", "Vaciar Carpeta",
                                     "Eliminar Carpeta (Recursivamente)"}));

    // "P/a/clink/.." is P/b for the system: P/b goes, P/a and its file stay.
    EXPECT_TRUE(booEliminarCarpeta(path("P/a/clink/.."), true));
    EXPECT_FALSE(QFileInfo::exists(path("P/b")));
    EXPECT_EQ(read(path("P/a/keep.txt")), "keep");
}

TEST_F(HelpersFiles, VaciarCarpetaStopsAtTheFirstReadOnlyFile)
{
    write(path("run/1.tmp"), "x");
    write(path("run/2.tmp"), "x");
    write(path("run/3.tmp"), "x");
    write(path("run/sub/kept.tmp"), "x");
    ::chmod(QFile::encodeName(path("run/2.tmp")).constData(), 0444);
    VaciarCarpeta(path("run"));
    EXPECT_FALSE(QFileInfo::exists(path("run/1.tmp")));
    EXPECT_TRUE(QFileInfo::exists(path("run/2.tmp")));
    EXPECT_TRUE(QFileInfo::exists(path("run/3.tmp")));
    EXPECT_TRUE(QFileInfo::exists(path("run/sub/kept.tmp")));
    EXPECT_EQ(titles(), QStringList{"Vaciar Carpeta"});

    ::chmod(QFile::encodeName(path("run/2.tmp")).constData(), 0644);
    VaciarCarpeta(path("run"));
    EXPECT_FALSE(QFileInfo::exists(path("run/3.tmp")));
}

TEST_F(HelpersFiles, CarpetaVaciaCountsFilesAndSubfoldersButNotHiddenEntries)
{
    write(path("one-file/f"), "x");
    QDir().mkpath(path("one-folder/empty"));
    write(path("hidden-only/.x"), "x");
    QDir().mkpath(path("nothing"));
    EXPECT_FALSE(booCarpetaVacia(path("one-file")));
    EXPECT_FALSE(booCarpetaVacia(path("one-folder")));
    EXPECT_TRUE(booCarpetaVacia(path("hidden-only")));
    EXPECT_TRUE(booCarpetaVacia(path("nothing")));
}

TEST_F(HelpersFiles, ExtraerCadenaFicheroSplitsTheFirstBytesOff)
{
    struct Case {
        int size;
        int length;
        int textBytes;
    } cases[] = {{250, 100, 100}, {100, 100, 100}, {60, 100, 0}, {250, 0, 0}};
    for (const auto &each : cases) {
        const QByteArray content = bytes(each.size, each.length);
        write(path("source"), content);
        write(path("destination"), "previous");
        QString text = "stale";
        EXPECT_TRUE(booExtraerCadenaFichero(path("source"), path("destination"), each.length, text));
        EXPECT_EQ(text.size(), each.textBytes);
        EXPECT_EQ(read(path("destination")), content.mid(each.textBytes));
    }
    QString text;
    const QByteArray ansi("\xd1" "and\xfa", 5);  // "Ñandú" in Windows-1252
    write(path("source"), ansi + "rest");
    EXPECT_TRUE(booExtraerCadenaFichero(path("source"), path("destination"), 5, text));
    EXPECT_EQ(text, QString::fromUtf8("Ñandú"));
    EXPECT_TRUE(m_box->shown().isEmpty());

    EXPECT_FALSE(booExtraerCadenaFichero(path("missing"), path("destination"), 100, text));
    EXPECT_EQ(titles(), QStringList{"booExtraerCadenaFichero"});
}

TEST_F(HelpersFiles, AgregarFicheroAppendsAndRefusesMissingSource)
{
    const QByteArray source = bytes(12345, 3);
    write(path("source"), source);
    write(path("target"), "0123456789");
    EXPECT_TRUE(booAgregarFichero(path("target"), path("source")));
    EXPECT_EQ(read(path("target")), QByteArray("0123456789") + source);
    EXPECT_TRUE(booAgregarFichero(path("new-target"), path("source")));
    EXPECT_EQ(read(path("new-target")), source);
    EXPECT_TRUE(m_box->shown().isEmpty());

    EXPECT_FALSE(booAgregarFichero(path("other-target"), path("missing")));
    EXPECT_FALSE(QFileInfo::exists(path("other-target")));
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
    EXPECT_EQ(titles(), QStringList{"booAgregarFichero"});
}

TEST_F(HelpersFiles, CompararFicherosCases)
{
    QByteArray last = bytes(10000);
    last[9999] = char(last[9999] + 1);
    write(path("empty1"), "");
    write(path("empty2"), "");
    write(path("big1"), bytes(10000));
    write(path("big2"), bytes(10000));
    write(path("big3"), last);
    write(path("s5000"), bytes(5000));
    write(path("s5001"), bytes(5001));
    struct Case {
        QString a, b;
        bool equal;
        QString result, detail;
    } cases[] = {
        {path("empty1"), path("empty2"), true, "Iguales", ""},
        {path("big1"), path("big2"), true, "Iguales", ""},
        {path("big1"), path("big3"), false, "Diferentes", "Contenido diferente"},
        {path("s5000"), path("s5001"), false, "Diferentes", QString::fromUtf8("Tamaño diferente")},
        {path("nada"), path("big1"), false, "Error", "No se encuentra " + path("nada")},
        {path("big1"), path("nada"), false, "Error", "No se encuentra " + path("nada")},
    };
    for (const auto &each : cases) {
        QString result, detail;
        EXPECT_EQ(booCompararFicheros(each.a, each.b, result, detail), each.equal) << each.b;
        EXPECT_EQ(result, each.result) << each.b;
        EXPECT_EQ(detail, each.detail) << each.b;
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}
