/*
 * Checks the reading, writing, listing and deleting of settings in INI files. Most tests start
 * from the same text with LF line ends, change it through the functions under test and then
 * compare either the value read back or the exact bytes of the file. The byte comparisons matter
 * most: they show what happens to comments, spelling, line ends and encoding, which reading a
 * value back would hide. The last tests cover refused input, kept permissions and files that the
 * running user may not read or write.
 */
#include "ProfileFile.h"

#include "PlatformTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Written by another program: LF ends, comments, blank lines, blanks around "=", a key before
// any section, a value in quotes, a comment holding "=", a line without "=".
const QByteArray kForeignFile =
    "; settings of another writer\n"
    "Orphan=not in a section\n"
    "\n"
    "[General]\n"
    "  Idioma =  C  \n"
    "; Ruta=commented out\n"
    "Ruta=/datos/qorva\n"
    "Quoted=\"  with blanks  \"\n"
    "just a line\n"
    "\n"
    "[Impresion]\n"
    "Copias=2\n"
    "Margen=10\n";

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_file = m_folder.filePath(QStringLiteral("QORVA.INI"));
        // Each test gets a fresh folder and a fresh copy, so changes made by one are not seen by
        // another.
        ASSERT_TRUE(testsupport::writeFile(m_file, kForeignFile));
    }

    QTemporaryDir m_folder;
    QString m_file;
};

struct ReadCase {
    const char *section;
    const char *key;
    const char *expected;
};

TEST_F(ProfileFileTest, readsValuesMatchingNamesWithoutCaseAndTrimmed)
{
    // Blanks around names and plain values are dropped, so "  Idioma =  C  " gives "C", while
    // quotes protect the blanks inside them and are themselves removed. The marker "<default>"
    // occurs nowhere in the file, so getting it back proves that the key was not found.
    const ReadCase cases[] = {
        {"General", "Idioma", "C"},
        {"GENERAL", "idioma", "C"},
        {" general ", " IDIOMA ", "C"},
        {"General", "Ruta", "/datos/qorva"},
        {"General", "Quoted", "  with blanks  "},
        {"impresion", "margen", "10"},
        {"General", "Copias", "<default>"},       // key of another section
        {"General", "Orphan", "<default>"},       // key before any section
        {"General", "just a line", "<default>"},  // a line without "=" is no key
        {"General", "; Ruta", "<default>"},       // a comment is no key
        {"Missing", "Idioma", "<default>"},
    };
    for (const ReadCase &c : cases) {
        EXPECT_EQ(profileString(m_file, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                QStringLiteral("<default>")),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
    // A file that does not exist behaves like one without the key: the caller's default comes
    // back.
    EXPECT_EQ(profileString(m_folder.filePath(QStringLiteral("none.ini")), QStringLiteral("General"),
                            QStringLiteral("Idioma"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST_F(ProfileFileTest, writingAKeyChangesOnlyItsLineAndKeepsEverythingElse)
{
    // The names differ in case from those in the file, so this must replace the existing line and
    // not add a second key. The line is written anew without its blanks: "  Idioma =  C  " becomes
    // "Idioma=E".
    ASSERT_TRUE(writeProfileString(m_file, QStringLiteral("general"), QStringLiteral("IDIOMA"), QStringLiteral("E")));
    ASSERT_TRUE(writeProfileString(m_file, QStringLiteral("Impresion"), QStringLiteral("Bandeja"), QStringLiteral("1")));
    ASSERT_TRUE(writeProfileString(m_file, QStringLiteral("General"), QStringLiteral("Nuevo"), QStringLiteral("x")));
    ASSERT_TRUE(writeProfileString(m_file, QStringLiteral("Ventanas"), QStringLiteral("Ancho"), QStringLiteral("800")));

    // The key keeps the other writer's spelling; new keys close their section, before the
    // blank line that separates it; a new section comes last; every line ends in CR LF.
    const QByteArray expected =
        "; settings of another writer\r\n"
        "Orphan=not in a section\r\n"
        "\r\n"
        "[General]\r\n"
        "Idioma=E\r\n"
        "; Ruta=commented out\r\n"
        "Ruta=/datos/qorva\r\n"
        "Quoted=\"  with blanks  \"\r\n"
        "just a line\r\n"
        "Nuevo=x\r\n"
        "\r\n"
        "[Impresion]\r\n"
        "Copias=2\r\n"
        "Margen=10\r\n"
        "Bandeja=1\r\n"
        "\r\n"
        "[Ventanas]\r\n"
        "Ancho=800\r\n";
    // Comparing the whole file also proves that the comments, the key before any section and the
    // line without "=" survived four rewrites.
    EXPECT_EQ(testsupport::readFile(m_file), expected);
    EXPECT_EQ(profileString(m_file, QStringLiteral("General"), QStringLiteral("Idioma"), {}), QStringLiteral("E"));
}

TEST_F(ProfileFileTest, createsAMissingFileAndReadsLongValuesWhole)
{
    const QString file = m_folder.filePath(QStringLiteral("sub/NEW.INI"));
    ASSERT_TRUE(QDir().mkpath(m_folder.filePath(QStringLiteral("sub"))));
    // 602 characters, with the two non-ASCII ones in the middle, so a value cut at some buffer
    // size or changed in its encoding would not compare equal.
    const QString longValue = QString(300, QLatin1Char('a')) + QStringLiteral("ñ€") + QString(300, QLatin1Char('z'));
    ASSERT_TRUE(writeProfileString(file, QStringLiteral("PDF"), QStringLiteral("Texto"), longValue));
    // Twelve bytes are the header (5), its CR LF (2) and the key (5): a new file starts with its
    // section, with no blank line before it.
    EXPECT_EQ(testsupport::readFile(file).left(12), QByteArray("[PDF]\r\nTexto"));
    EXPECT_EQ(profileString(file, QStringLiteral("pdf"), QStringLiteral("texto"), {}), longValue);
}

TEST_F(ProfileFileTest, storesTextInWindows1252)
{
    ASSERT_TRUE(writeProfileString(m_file, QStringLiteral("General"), QStringLiteral("OrigenGrabación"),
                                   QStringLiteral("5 €")));
    const QByteArray bytes = testsupport::readFile(m_file);
    // Each of the two characters takes one byte here, F3 for "ó" and 80 for "€"; in UTF-8 they
    // would take two and three.
    EXPECT_TRUE(bytes.contains(QByteArray("OrigenGrabaci\xF3n=5 \x80\r\n")));
    // Matching without case must also work for a key that holds an accented letter.
    EXPECT_EQ(profileString(m_file, QStringLiteral("GENERAL"), QStringLiteral("origengrabación"), {}),
              QStringLiteral("5 €"));
}

// An editor may put a UTF-8 byte-order mark before the first section: it neither hides that
// section nor multiplies, and the file stays UTF-8.
TEST_F(ProfileFileTest, aByteOrderMarkIsSkippedOnReadingAndKeptOnceOnWriting)
{
    ASSERT_TRUE(testsupport::writeFile(m_file, "\xEF\xBB\xBF[General]\r\nRuta=/datos/Ñandú\r\n[Impresion]\r\nCopias=2\r\n"));
    EXPECT_EQ(profileSections(m_file), (QStringList{QStringLiteral("General"), QStringLiteral("Impresion")}));
    EXPECT_EQ(profileString(m_file, QStringLiteral("general"), QStringLiteral("ruta"), {}), QStringLiteral("/datos/Ñandú"));
    // There is no blank line before the next section here, so the new key goes straight above its
    // header. The second write starts from a file already rewritten once, which is where a doubled
    // mark would show.
    ASSERT_TRUE(writeProfileString(m_file, QStringLiteral("General"), QStringLiteral("Idioma"), QStringLiteral("É")));
    ASSERT_TRUE(writeProfileString(m_file, QStringLiteral("Impresion"), QStringLiteral("Copias"), QStringLiteral("3")));
    EXPECT_EQ(testsupport::readFile(m_file),
              QByteArray("\xEF\xBB\xBF[General]\r\nRuta=/datos/Ñandú\r\nIdioma=É\r\n[Impresion]\r\nCopias=3\r\n"));
}

TEST_F(ProfileFileTest, listsSectionsAndKeysInFileOrder)
{
    EXPECT_EQ(profileSections(m_file), (QStringList{QStringLiteral("General"), QStringLiteral("Impresion")}));
    // Keys come in the order of the file, not sorted. The comment holding "=" and the line without
    // one are left out, and so is the key that stands before any section.
    EXPECT_EQ(profileKeys(m_file, QStringLiteral("general")),
              (QStringList{QStringLiteral("Idioma"), QStringLiteral("Ruta"), QStringLiteral("Quoted")}));
    EXPECT_TRUE(profileKeys(m_file, QStringLiteral("Missing")).isEmpty());
    EXPECT_TRUE(profileSections(m_folder.filePath(QStringLiteral("none.ini"))).isEmpty());
}

TEST_F(ProfileFileTest, deletesKeysAndSections)
{
    // A key written twice by a careless writer goes entirely.
    ASSERT_TRUE(testsupport::writeFile(m_file, kForeignFile + "[Impresion]\nCopias=9\n[General]\nRuta=/otra\n"));
    // The file now has two [General] sections, each with a Ruta. If only the first were deleted,
    // the next read would find "/otra" instead of the default.
    ASSERT_TRUE(deleteProfileKey(m_file, QStringLiteral("GENERAL"), QStringLiteral("ruta")));
    EXPECT_EQ(profileString(m_file, QStringLiteral("General"), QStringLiteral("Ruta"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(profileString(m_file, QStringLiteral("General"), QStringLiteral("Idioma"), {}), QStringLiteral("C"));

    ASSERT_TRUE(deleteProfileSection(m_file, QStringLiteral("impresion")));
    // Both [Impresion] sections are gone. The second [General] lost its only key above, yet its
    // header stays and is listed, so the name appears twice.
    EXPECT_EQ(profileSections(m_file), (QStringList{QStringLiteral("General"), QStringLiteral("General")}));
    EXPECT_EQ(profileString(m_file, QStringLiteral("Impresion"), QStringLiteral("Copias"), QStringLiteral("-")), QStringLiteral("-"));
    // The text was written with LF, so the CR LF shows that deleting rewrites line ends as writing
    // does.
    EXPECT_TRUE(testsupport::readFile(m_file).contains("; settings of another writer\r\n"));

    // Deleting what is not there succeeds and creates nothing.
    const QString missing = m_folder.filePath(QStringLiteral("none.ini"));
    EXPECT_TRUE(deleteProfileKey(missing, QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_TRUE(deleteProfileSection(missing, QStringLiteral("A")));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ProfileFileTest, refusesNamesAndValuesThatWouldPlantOtherSettings)
{
    struct Refused {
        const char *section;
        const char *key;
        const char *value;
    };
    // A line break in a value would start a line of its own, here a whole new section. A key
    // "Ruta=x" would be read back as Ruta with the value "x=y"; a leading "[" or ";" would turn
    // the line into a header or a comment, and a "]" would end the section name early. Names that
    // are empty or blank are refused too.
    const Refused cases[] = {
        {"General", "Idioma", "E\r\n[Seguridad]\r\nClave=1"},
        {"General", "Idioma", "E\nRuta=/tmp"},
        {"General", "Ruta=x", "y"},
        {"General", "[Otra]", "y"},
        {"General", ";Ruta", "y"},
        {"Gen]eral", "Idioma", "y"},
        {"", "Idioma", "y"},
        {"General", "  ", "y"},
        // Characters Windows-1252 cannot hold would read back as "?".
        {"General", "Ruta", "/home/Łukasz/datos"},
        {"General", "Ruta", "emoji \xF0\x9F\x98\x80"},
        {"General", "Ścieżka", "y"},
        {"Ogólne\xE2\x80\x83Ł", "Ruta", "y"},
    };
    for (const Refused &c : cases) {
        EXPECT_FALSE(writeProfileString(m_file, QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                        QString::fromUtf8(c.value)))
            << c.section << "/" << c.key;
    }
    // The LF ends are still there, so a refused write does not even normalise the file.
    EXPECT_EQ(testsupport::readFile(m_file), kForeignFile);
}

TEST_F(ProfileFileTest, rewritingKeepsTheFilesPermissions)
{
    ASSERT_TRUE(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Owner read and write give 6, group read gives 4. Checked beforehand, so that the comparison
    // after the write cannot pass on a mode that was never set.
    ASSERT_EQ(platformtest::fileMode(m_file), 0640);
    ASSERT_TRUE(writeProfileString(m_file, QStringLiteral("General"), QStringLiteral("Idioma"), QStringLiteral("E")));
    EXPECT_EQ(platformtest::fileMode(m_file), 0640);
}

TEST_F(ProfileFileTest, aFileThatCannotBeWrittenIsLeftAsItWas)
{
    platformtest::openToEveryone(m_folder.path());
    const QString readOnly = m_folder.filePath(QStringLiteral("READONLY.INI"));
    const QString unreadable = m_folder.filePath(QStringLiteral("SECRET.INI"));
    ASSERT_TRUE(testsupport::writeFile(readOnly, kForeignFile));
    ASSERT_TRUE(testsupport::writeFile(unreadable, kForeignFile));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFile::WriteOwner | QFile::WriteOther));
    // Comes after both files are made, since a folder without write permission takes no new
    // entries. It also rules out replacing a file by renaming another over it.
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    // Root is not held back by permission bits, so the calls run as an ordinary user. The four
    // outcomes are joined into one answer; in the last, an unreadable file gives the default "d"
    // and not the "C" it holds.
    const bool refused = platformtest::runUnprivileged([&] {
        return !writeProfileString(readOnly, QStringLiteral("General"), QStringLiteral("Idioma"), QStringLiteral("E"))
               && !deleteProfileSection(readOnly, QStringLiteral("General"))
               && !writeProfileString(unreadable, QStringLiteral("General"), QStringLiteral("Idioma"), QStringLiteral("E"))
               && profileString(unreadable, QStringLiteral("General"), QStringLiteral("Idioma"), QStringLiteral("d")) == QStringLiteral("d");
    });
    // Given back before the checks, because the temporary folder can only be emptied at the end if
    // its owner may write in it.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(refused);
    EXPECT_EQ(testsupport::readFile(readOnly), kForeignFile);
    // The owner had no read permission on this file, so it is needed before the content can be
    // compared.
    QFile::setPermissions(unreadable, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(testsupport::readFile(unreadable), kForeignFile);
}

}  // namespace
