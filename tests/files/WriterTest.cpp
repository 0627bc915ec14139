// Writing line collections to text files: Windows-1252 bytes, CR LF, and nothing lost when the
// write fails.

#include "FilesFixture.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {

// Checks the text writing of clsProcesadorFicheros by comparing whole files byte for byte. The
// tests turn texts into a Collection of Variant, have processor write it below m_root, then read
// the file back and look at what box recorded. A failed write must return false, show one box and
// keep the earlier content.
class Writer : public FilesFixture {
protected:
    static Collection lines(const QStringList &texts)
    {
        Collection result;
        for (const QString &text : texts)
            result.add(Variant(text));
        return result;
    }

    // Hidden files are listed too, so a leftover whose name starts with a dot would also break the
    // comparison with the one expected name.
    QStringList folderEntries() const { return QDir(m_root.path()).entryList(QDir::Files | QDir::Hidden); }

    clsProcesadorFicheros processor;
};

TEST_F(Writer, fiftyThousandLinesAreWrittenByteForByte)
{
    Collection data;
    QByteArray expected;
    for (int index = 1; index <= 50000; ++index) {
        data.add(Variant(QString::fromUtf8("Ñandú € %1").arg(index, 6, 10, QChar(u'0'))));
        // The expected bytes are spelled out by hand: Ñ is D1, ú is FA and € is 80, a character
        // Latin-1 lacks. The literal is split after \xD1 because the "a" that follows would be
        // read as another hex digit.
        expected += "\xD1" "and\xFA \x80 " + QByteArray::number(index).rightJustified(6, '0') + "\r\n";
    }
    const QString target = path("datos.txt");
    ASSERT_TRUE(processor.booGenerarFichero(target, data));
    EXPECT_EQ(testsupport::readFile(target), expected);
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(Writer, theLastLineEndsAsAskedAndAnEmptyCollectionGivesAnEmptyFile)
{
    const QString target = path("salida.txt");
    // The old text is longer than the new one, so bytes left over from it would show.
    ASSERT_TRUE(testsupport::writeFile(target, "contenido anterior\r\n"));
    ASSERT_TRUE(processor.booCOL_FTX(target, lines({"X"}), true));
    EXPECT_EQ(testsupport::readFile(target), "X");
    // With true the last line gets no CR LF, while the separator between lines stays.
    ASSERT_TRUE(processor.booCOL_FTX(target, lines({"A", "B"}), true));
    EXPECT_EQ(testsupport::readFile(target), "A\r\nB");
    // An empty Collection still replaces the content: the four bytes of "A\r\nB" become none, and
    // the file is not deleted.
    ASSERT_TRUE(processor.booGenerarFichero(target, Collection()));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(QFile(target).size(), 0);
    EXPECT_EQ(folderEntries(), QStringList{"salida.txt"});
}

// A failed write leaves the file that was there, and no temporary file beside it.
TEST_F(Writer, aFailedWriteLeavesTheOldFileAsItWas)
{
    const QString target = path("salida.txt");
    const QByteArray old = "contenido anterior\r\n";
    ASSERT_TRUE(testsupport::writeFile(target, old));

    Collection withObject = lines({"primera"});
    // The bad item stands second, behind a line that can be written, as Ł does in the other case.
    withObject.add(Variant(Collection()));
    withObject.add(Variant(QString("tercera")));
    const QList<std::pair<const char *, Collection>> cases = {
        {"a character Windows-1252 lacks", lines({"Zubieta", "Łukasz Ñ"})},
        {"an item that is not text", withObject},
    };
    for (const auto &[label, data] : cases) {
        SCOPED_TRACE(label);
        box->clear();
        EXPECT_FALSE(processor.booGenerarFichero(target, data));
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown().first().title, "COL_FXT");
        EXPECT_EQ(testsupport::readFile(target), old);
        EXPECT_EQ(folderEntries(), QStringList{"salida.txt"});
    }
    box->clear();
    processor.booGenerarFichero(target, lines({"Zubieta", "Łukasz Ñ"}));
    // The message counts lines from 1 and names Ł, not the Ñ of the same text, which Windows-1252
    // has.
    EXPECT_EQ(box->texts().first(), "La línea 2 contiene el carácter 'Ł', que no se puede escribir en el fichero '"
                                        + target + "'.");
}

TEST_F(Writer, anUnwritableTargetGivesABoxAndFalse)
{
    box->clear();
    EXPECT_FALSE(processor.booGenerarFichero(path("no/existe/salida.txt"), lines({"A"})));
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_TRUE(box->texts().first().startsWith("No se puede escribir el fichero '"));

    const QString folder = path("cerrada");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + "/salida.txt";
    ASSERT_TRUE(testsupport::writeFile(target, "anterior"));
    testsupport::openToEveryone(m_root.path());
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther));
    // The target stays writable and only its folder is closed, so overwriting it in place would
    // succeed and fail this test.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                                  | QFile::WriteOther));
    box->clear();
    // Permission bits do not hold back root, hence the detour for this one call.
    const bool refused = testsupport::runUnprivileged([&] {
        return !processor.booGenerarFichero(target, lines({"nuevo"})) && box->shown().size() == 1;
    });
    // Write permission returns before the checks, because the folder's content cannot be deleted
    // without it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(refused);
    EXPECT_EQ(testsupport::readFile(target), "anterior");
}

}  // namespace
