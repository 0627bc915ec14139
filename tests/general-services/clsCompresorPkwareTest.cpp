// The compression class over the codec: files in, files out, failures without messages.

#include "ServicesFixture.h"
#include "clsCompresorPkware.h"

class PkwareTest : public ServicesFixture {};

TEST_F(PkwareTest, compressesAndExpandsFiles)
{
    // The random bytes exercise literals of every kind and the run of spaces exercises long
    // repeats. The spaces also make up most of the 25014 bytes, which is why a result under half
    // the size can be expected.
    const QByteArray data = randomBytes(5000, 1) + QByteArray(20000, ' ') + "1349 TREMORA\r\n";
    write(path("data.txt"), data);
    clsCompresorPkware compressor;
    ASSERT_TRUE(compressor.bPKWCompress(path("data.txt"), path("data.dcl")));
    const QByteArray packed = read(path("data.dcl"));
    EXPECT_EQ(packed.left(2), QByteArray("\x01\x06", 2));  // ASCII literals, 4096-byte dictionary
    EXPECT_LT(packed.size(), data.size() / 2);
    ASSERT_TRUE(compressor.bPKWExtract(path("data.dcl"), path("back.txt")));
    EXPECT_TRUE(read(path("back.txt")) == data);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(PkwareTest, failuresGiveFalseWithoutMessageAndLeaveFilesAlone)
{
    write(path("data.txt"), "some data");
    write(path("old.dcl"), "old");
    clsCompresorPkware compressor;
    EXPECT_FALSE(compressor.bPKWCompress(path("data.txt"), path("missing/folder/out.dcl")));
    // The source has to be opened before the destination is touched, otherwise old.dcl would be
    // emptied by a call that fails.
    EXPECT_FALSE(compressor.bPKWCompress(path("missing.txt"), path("old.dcl")));
    EXPECT_EQ(read(path("old.dcl")), "old");
    // Here the source does open and only its content is refused, so the destination must stay
    // untouched until the data proves readable.
    EXPECT_FALSE(compressor.bPKWExtract(path("data.txt"), path("old.dcl")));  // not a compressed file
    EXPECT_EQ(read(path("old.dcl")), "old");
    EXPECT_FALSE(compressor.bPKWExtract(path("missing.dcl"), path("out.txt")));
    EXPECT_FALSE(QFile::exists(path("out.txt")));
    EXPECT_TRUE(m_box->shown().isEmpty());
}
