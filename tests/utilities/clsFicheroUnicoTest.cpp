// Unique files: numbered names reserved by holding the file open under a lock, against other
// objects of this program and against other processes.

#include "TestSupport.h"
#include "clsFicheroUnico.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <cerrno>
#include <vector>

namespace {

class FicheroUnico : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temporary.isValid());
        m_folder = m_temporary.path() + "/";
    }

    // Starts a holder process with the arguments of strCrear and answers its process, after
    // it has printed its answer (read with answerOf).
    std::unique_ptr<QProcess> startHolder(const QString &prefix, int length, const QString &extension, int firstCode)
    {
        auto process = std::make_unique<QProcess>();
        process->start(UNIQUE_FILE_HOLDER, {m_temporary.path(), prefix, QString::number(length), extension,
                                            QString::number(firstCode)});
        return process;
    }

    static QString answerOf(QProcess &process)
    {
        while (!process.canReadLine() && process.state() != QProcess::NotRunning)
            process.waitForReadyRead(10000);
        return QString::fromLocal8Bit(process.readLine()).chopped(1);
    }

    static void release(QProcess &process)
    {
        process.closeWriteChannel();
        process.waitForFinished(10000);
    }

    QTemporaryDir m_temporary;
    QString m_folder;
};

}  // namespace

TEST_F(FicheroUnico, ReservesTheFirstFreeCodeAndASecondHolderGetsTheNext)
{
    clsFicheroUnico first;
    EXPECT_EQ(first.strCrear(m_temporary.path(), "AB", 6, "txt", 1), m_folder + "AB0001.txt");
    EXPECT_EQ(first.strCodigo(), "0001");
    EXPECT_EQ(first.strFileName(), "AB0001.txt");
    EXPECT_TRUE(first.booAbierto());
    EXPECT_EQ(first.strPath(), m_folder);
    EXPECT_EQ(first.strFileExt(), ".txt");

    clsFicheroUnico second;
    EXPECT_EQ(second.strCrear(m_temporary.path(), "AB", 6, "txt", 1), m_folder + "AB0002.txt");

    // While a file is held, another reservation answers nothing and keeps it.
    EXPECT_EQ(first.strCrear(m_temporary.path(), "CD", 6, "txt", 1), "");
    EXPECT_EQ(first.strFileName(), "AB0001.txt");
    EXPECT_TRUE(first.booAbierto());

    // Closing frees the name; a new reservation starts again from the first code given.
    EXPECT_TRUE(first.booCerrar());
    EXPECT_FALSE(first.booAbierto());
    EXPECT_EQ(first.strCrear(), m_folder + "AB0000.txt");
}

TEST_F(FicheroUnico, AnotherProcessIsRefusedTheFileWeHold)
{
    clsFicheroUnico held;
    ASSERT_EQ(held.strCrear(m_temporary.path(), "AB", 6, ".txt", 1), m_folder + "AB0001.txt");

    auto next = startHolder("AB", 6, ".txt", 1);
    EXPECT_EQ(answerOf(*next), m_folder + "AB0002.txt");
    release(*next);
    EXPECT_FALSE(QFileInfo::exists(m_folder + "AB0002.txt"));  // the holder deleted its file when it ended

    clsFicheroUnico last;
    ASSERT_EQ(last.strCrear(m_temporary.path(), "AB", 6, ".txt", 9999), m_folder + "AB9999.txt");
    auto refused = startHolder("AB", 6, ".txt", 9999);
    EXPECT_EQ(answerOf(*refused), "");
    release(*refused);
    EXPECT_TRUE(QFileInfo::exists(m_folder + "AB9999.txt"));
}

TEST_F(FicheroUnico, ProcessesAskingTogetherNeverGetTheSameName)
{
    std::vector<std::unique_ptr<QProcess>> holders;
    for (int i = 0; i < 8; ++i)
        holders.push_back(startHolder("PR", 4, ".dat", 0));
    QSet<QString> names;
    for (auto &holder : holders) {
        const QString name = answerOf(*holder);
        EXPECT_TRUE(name.startsWith(m_folder + "PR")) << name.toStdString();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 8);
    for (auto &holder : holders)
        release(*holder);
}

TEST_F(FicheroUnico, AHeldFileKeepsWhatItsHolderWrote)
{
    clsFicheroUnico held;
    const QString path = held.strCrear(m_temporary.path(), "AB", 3, "", 0);
    ASSERT_EQ(path, m_folder + "AB0");
    ASSERT_TRUE(testsupport::writeFile(path, "datos"));

    clsFicheroUnico other;
    EXPECT_EQ(other.strCrear(m_temporary.path(), "AB", 3, "", 0), m_folder + "AB1");
    EXPECT_EQ(testsupport::readFile(path), "datos");
}

TEST_F(FicheroUnico, AFileNobodyHoldsIsTakenAndEmptied)
{
    ASSERT_TRUE(testsupport::writeFile(m_folder + "AB0001.txt", "viejo"));
    clsFicheroUnico file;
    EXPECT_EQ(file.strCrear(m_temporary.path(), "AB", 6, "txt", 1), m_folder + "AB0001.txt");
    EXPECT_EQ(QFileInfo(m_folder + "AB0001.txt").size(), 0);
}

TEST_F(FicheroUnico, LinksAndFoldersAreNeverTaken)
{
    const QString target = m_temporary.filePath("ajeno.txt");
    ASSERT_TRUE(testsupport::writeFile(target, "no tocar"));
    ASSERT_TRUE(QFile::link(target, m_folder + "AB0000.txt"));
    ASSERT_TRUE(QDir().mkdir(m_folder + "AB0001.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_folder + "AB0002.txt").constData(), 0600), 0);
    clsFicheroUnico file;
    EXPECT_EQ(file.strCrear(m_temporary.path(), "AB", 6, "txt"), m_folder + "AB0003.txt");
    EXPECT_EQ(testsupport::readFile(target), "no tocar");
}

TEST_F(FicheroUnico, ImpossibleReservationsAnswerNothing)
{
    clsFicheroUnico file;
    EXPECT_EQ(file.strCrear(m_temporary.path(), "AB", 2, "txt", 1), "");  // no room for a code
    EXPECT_EQ(file.strCrear(m_temporary.filePath("falta"), "AB", 6, "txt", 1), "");
    EXPECT_EQ(file.strCrear(m_temporary.path(), "AB", 0, "txt", 1), "");
    EXPECT_EQ(file.strCrear(m_temporary.path(), "AB", Variant("seis"), "txt", 1), "");
    EXPECT_FALSE(file.booAbierto());

    clsFicheroUnico blank;
    EXPECT_EQ(blank.strCrear("   ", "AB", 6, "txt", 1), "");  // no folder set

    // A first code above the largest is tried alone, with its last digits.
    clsFicheroUnico high;
    EXPECT_EQ(high.strCrear(m_temporary.path(), "AB", 6, "txt", 12345), m_folder + "AB2345.txt");
    EXPECT_EQ(high.strCodigo(), "2345");
    clsFicheroUnico refused;
    EXPECT_EQ(refused.strCrear(m_temporary.path(), "AB", 6, "txt", 12345), "");
}

// A failure that is not another holder meets every code alike: the search ends at the first
// one (with a billion codes to go, walking on would not end).
TEST_F(FicheroUnico, AFailureOtherThanAHolderEndsTheSearchAtOnce)
{
    clsFicheroUnico tooLong;
    const QString prefix(300, u'A');
    errno = 0;
    EXPECT_EQ(tooLong.strCrear(m_temporary.path(), prefix, int(prefix.size()) + 9, "txt"), "");
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_FALSE(tooLong.booAbierto());
}

TEST_F(FicheroUnico, ExtensionAndFolderSettingRules)
{
    struct Case {
        const char *value;
        const char *expected;
    } const cases[] = {
        {"txt", ".txt"}, {".txt", ".txt"}, {".tar.gz", ".old"}, {"", ".old"}, {"  ", ".old"}, {".", ".old"},
        {" txt", ". txt"},
    };
    for (const auto &c : cases) {
        clsFicheroUnico file;
        file.setStrFileExt(".old");
        file.setStrFileExt(c.value);
        EXPECT_EQ(file.strFileExt(), c.expected) << c.value;
    }

    clsFicheroUnico file;
    file.setStrPath(" /Datos/Comun ");
    EXPECT_EQ(file.strPath(), "/Datos/Comun/");
    file.setStrPath("  ");
    EXPECT_EQ(file.strPath(), "/Datos/Comun/");
}

TEST_F(FicheroUnico, DeletingAndEndingRemoveTheHeldFile)
{
    QString path;
    {
        clsFicheroUnico file;
        path = file.strCrear(m_temporary.path(), "AB", 6, "txt", 1);
        ASSERT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    clsFicheroUnico file;
    path = file.strCrear(m_temporary.path(), "AB", 6, "txt", 1);
    EXPECT_TRUE(file.booBorrar());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(file.booAbierto());
    EXPECT_EQ(file.strFileName(), "AB0001.txt");
    EXPECT_FALSE(file.booBorrar());
    EXPECT_FALSE(file.booCerrar());
}

TEST_F(FicheroUnico, ANameTakenByAnotherHolderAfterClosingIsNotDeleted)
{
    clsFicheroUnico first;
    const QString path = first.strCrear(m_temporary.path(), "AB", 6, "txt", 1);
    first.booCerrar();

    clsFicheroUnico second;
    ASSERT_EQ(second.strCrear(m_temporary.path(), "AB", 6, "txt", 1), path);
    EXPECT_FALSE(first.booBorrar());
    EXPECT_TRUE(QFileInfo::exists(path));

    second.booCerrar();
    EXPECT_TRUE(first.booBorrar());  // nobody holds it now
    EXPECT_FALSE(QFileInfo::exists(path));
}
