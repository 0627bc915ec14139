// Temporary files: new, distinct, existing, private files in the per-user temporary folder.

#include "TestSupport.h"
#include "clsFicheroTemporal.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class FicheroTemporal : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_temporary = m_folder.filePath("temporal");
        qputenv("QORVA_TEMP_DIR", QFile::encodeName(m_temporary));
    }
    void TearDown() override { qunsetenv("QORVA_TEMP_DIR"); }

    static bool isEmptyPrivateFile(const QString &path)
    {
        const QFileInfo info(path);
        return info.isFile() && info.size() == 0
               && info.permissions() == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    QTemporaryDir m_folder;
    QString m_temporary;
};

}  // namespace

TEST_F(FicheroTemporal, EachCallMakesAnotherFileInTheTemporaryFolder)
{
    clsFicheroTemporal temporary;
    EXPECT_FALSE(temporary.booCreado());
    const QString first = temporary.strCrear("", Variant("DIS"), Variant(int16_t(0)));
    const QString second = temporary.strCrear("", Variant("DIS"), Variant(int16_t(0)));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(isEmptyPrivateFile(first));  // the first stays on disk
    EXPECT_TRUE(isEmptyPrivateFile(second));
    EXPECT_EQ(temporary.strNF_Temporal(), second);
    EXPECT_TRUE(temporary.booCreado());
    EXPECT_EQ(QFileInfo(first).absolutePath(), m_temporary);
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("DIS"));
    EXPECT_TRUE(first.endsWith(".TMP"));
}

TEST_F(FicheroTemporal, PrefixGivesItsFirstThreeCharactersOrTheDefault)
{
    clsFicheroTemporal temporary;
    EXPECT_TRUE(QFileInfo(temporary.strCrear("", Variant("PDFSALIDA"))).fileName().startsWith("PDF"));
    // Only three characters of the prefix are kept: the rest of the name is the random part.
    EXPECT_EQ(QFileInfo(temporary.strNF_Temporal()).fileName().size(), QStringLiteral("PDFXXXXXX.TMP").size());
    EXPECT_TRUE(QFileInfo(temporary.strCrear()).fileName().startsWith("_$$"));
}

TEST_F(FicheroTemporal, AFolderAlreadySetWinsOverTheOneGiven)
{
    const QString own = m_folder.filePath("propia");
    ASSERT_TRUE(QDir().mkpath(own));
    clsFicheroTemporal temporary;
    temporary.setStrPath(own);
    const QString name = temporary.strCrear(m_folder.filePath("otra"));
    EXPECT_EQ(QFileInfo(name).absolutePath(), own);

    clsFicheroTemporal given;
    EXPECT_EQ(QFileInfo(given.strCrear(own)).absolutePath(), own);
    EXPECT_EQ(given.strPath(), own);
}

TEST_F(FicheroTemporal, ANonZeroIndexStillMakesAUniqueFileAtOnce)
{
    clsFicheroTemporal one;
    clsFicheroTemporal two;
    const QString first = one.strCrear("", Variant("IDX"), Variant(int16_t(7)));
    const QString second = two.strCrear("", Variant("IDX"), Variant(int16_t(7)));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(isEmptyPrivateFile(first));
    EXPECT_TRUE(isEmptyPrivateFile(second));
    EXPECT_TRUE(one.booReCrear());

    // An index that is no 16-bit number makes nothing.
    clsFicheroTemporal bad;
    EXPECT_EQ(bad.strCrear("", Variant("IDX"), Variant(int32_t(70000))), "");
    EXPECT_FALSE(bad.booCreado());
}

TEST_F(FicheroTemporal, RecreatingEmptiesTheFileAndDeletingForgetsIt)
{
    clsFicheroTemporal temporary;
    EXPECT_FALSE(temporary.booReCrear());
    temporary.Borrar();  // nothing made: nothing happens
    EXPECT_EQ(temporary.strNF_Temporal(), "");

    const QString name = temporary.strCrear();
    ASSERT_TRUE(testsupport::writeFile(name, "datos del contribuyente"));
    EXPECT_TRUE(temporary.booReCrear());
    EXPECT_EQ(QFileInfo(name).size(), 0);

    QFile::remove(name);
    EXPECT_TRUE(temporary.booReCrear());  // made again, empty
    EXPECT_TRUE(isEmptyPrivateFile(name));

    temporary.Borrar();
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_FALSE(temporary.booCreado());
    EXPECT_EQ(temporary.strNF_Temporal(), "");
    EXPECT_FALSE(temporary.booReCrear());
}

TEST_F(FicheroTemporal, RecreatingNeverWritesThroughALink)
{
    clsFicheroTemporal temporary;
    const QString name = temporary.strCrear();
    const QString target = m_folder.filePath("ajeno.txt");
    ASSERT_TRUE(testsupport::writeFile(target, "no tocar"));
    ASSERT_TRUE(QFile::remove(name));
    ASSERT_TRUE(QFile::link(target, name));
    EXPECT_FALSE(temporary.booReCrear());
    EXPECT_EQ(testsupport::readFile(target), "no tocar");
}

TEST_F(FicheroTemporal, RecreatingRefusesAFifoAtItsNameWithoutWaitingForAReader)
{
    clsFicheroTemporal temporary;
    const QString name = temporary.strCrear();
    ASSERT_TRUE(QFile::remove(name));
    ASSERT_EQ(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    EXPECT_FALSE(temporary.booReCrear());
}

TEST_F(FicheroTemporal, AMissingFolderMakesNothingAndStaysSet)
{
    clsFicheroTemporal temporary;
    const QString missing = m_folder.filePath("no-existe");
    EXPECT_EQ(temporary.strCrear(missing), "");
    EXPECT_FALSE(temporary.booCreado());
    EXPECT_EQ(temporary.strPath(), missing);
}
