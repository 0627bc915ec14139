// The run log: its line forms, the switch, and the log file coded in the own-order alphabet,
// read back here through the standard base64 decoder after mapping the alphabet.

#include "RunLog.h"
#include "UserFolders.h"
#include "SharedSetUp.h"
#include "clsB64.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The bytes a text coded in the own-order alphabet stands for: line breaks dropped, each
// character put back in the standard alphabet, then the standard decoder.
QByteArray decodificarPropio(QByteArray p_texto)
{
    // A character's position in either alphabet is its 6-bit value, so swapping characters at
    // equal positions turns one coding into the other.
    static const QByteArray estandar("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    const QByteArray propio(clsB64::kAlfabetoPropio);
    p_texto.replace("\r\n", "");
    for (char &c : p_texto) {
        const auto posicion = propio.indexOf(c);
        // A character that the own alphabet lacks stays as it is, and the decoder judges it.
        if (posicion >= 0)
            c = estandar.at(posicion);
    }
    // With this option a bad character gives an empty result instead of a partly decoded one, so
    // damaged text cannot pass for a shorter log.
    return QByteArray::fromBase64(p_texto, QByteArray::AbortOnBase64DecodingErrors);
}

using sharedsetup::bytesOrMissing;

// Gives each test its own user folders below a temporary root, with the log switch on. The switch
// is static, so TearDown turns it off again for whatever runs next in the process.
class RunLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Built here and not with the fixture, so that it is set up only once the root is known to
        // exist.
        m_folders.emplace(m_root.path(), true);
        B_FUN_IMAGEN::booLogActivo = true;
    }
    void TearDown() override
    {
        B_FUN_IMAGEN::booLogActivo = false;
        // Ended while the root folder is still there, as m_root removes it only when the fixture
        // is destroyed.
        m_folders.reset();
    }
    QString programFile(const QString &p_nombre) const { return m_root.filePath(QStringLiteral("program/") + p_nombre); }

    QTemporaryDir m_root;
    std::optional<testsupport::UserFolders> m_folders;
};

TEST_F(RunLogTest, linesCarryTheirTypeContextAndMessage)
{
    // The log starts without a collection; the first noted line creates it.
    std::optional<Collection> log;
    // The type is trimmed and put in capitals, whereas the context of the next call keeps its
    // blanks.
    B_FUN_IMAGEN::AgregarLineaLog(QStringLiteral("Descompresión"), QStringLiteral(" inf "), QStringLiteral("Carga"), log);
    B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Tamaño: 12"), QStringLiteral(" Paso 2 "), log);
    B_FUN_IMAGEN::AgregarErrorLog(QStringLiteral("Sin datos"), QStringLiteral("FTP"), log, false);
    // The last argument adds the [EJEC] mark between context and message.
    B_FUN_IMAGEN::AgregarErrorLog(QStringLiteral("Fallo"), QStringLiteral("Guardar"), log, true);
    Collection mensajes;
    for (const char *m : {"uno", "dos", "tres"})
        mensajes.add(QString::fromLatin1(m));
    // Each message of the collection becomes an error line of its own under the same context,
    // without [EJEC].
    B_FUN_IMAGEN::AgregarErroresLog(QStringLiteral("Lista"), mensajes, log);

    ASSERT_TRUE(log.has_value());
    const QStringList expected{
        QStringLiteral("[INF]:[Carga]:Descompresión"), QStringLiteral("[INF]:[ Paso 2 ]:Tamaño: 12"),
        QStringLiteral("[ERR]:[FTP]:Sin datos"),      QStringLiteral("[ERR]:[Guardar]:[EJEC]:Fallo"),
        QStringLiteral("[ERR]:[Lista]:uno"),          QStringLiteral("[ERR]:[Lista]:dos"),
        QStringLiteral("[ERR]:[Lista]:tres")};
    QStringList lines;
    for (const auto &entry : *log)
        lines << entry.value.toString();
    EXPECT_EQ(lines, expected);
}

TEST_F(RunLogTest, withTheSwitchOffNothingIsNotedAndAnEmptyLogFileIsWritten)
{
    B_FUN_IMAGEN::booLogActivo = false;
    std::optional<Collection> log;
    B_FUN_IMAGEN::AgregarErrorLog(QStringLiteral("x"), QStringLiteral("c"), log, true);
    B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("x"), QStringLiteral("c"), log);
    Collection one;
    one.add(QStringLiteral("x"));
    B_FUN_IMAGEN::AgregarErroresLog(QStringLiteral("c"), one, log);
    // Not even an empty collection is made, so a caller can tell an unused log from a started one.
    EXPECT_FALSE(log.has_value());

    // Saving does not depend on the switch or on a started log: the file is still written, with a
    // length of 0.
    B_FUN_IMAGEN::GuardarLog(log, QStringLiteral("KVO-LOAD"));
    const QString path = programFile(QStringLiteral("KVO-LOAD.LOG"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // The temporary file is gone.
    EXPECT_TRUE(QDir(m_root.filePath(QStringLiteral("temp"))).entryList(QDir::Files).isEmpty());
}

TEST_F(RunLogTest, theLogFileDecodesBackToItsLinesAndASecondSaveReplacesIt)
{
    // The ñ takes two bytes in UTF-8, so the 40 lines come to 9 x 25 + 31 x 26 = 1031 bytes. That
    // codes to 1376 characters: 18 full lines and one of 8, enough to test the line breaks.
    std::optional<Collection> log;
    for (int i = 1; i <= 40; ++i)
        B_FUN_IMAGEN::AgregarInformacionLog(QStringLiteral("Paso %1 ñ").arg(i), QStringLiteral("Carga"), log);
    B_FUN_IMAGEN::GuardarLog(log, QStringLiteral("KVO-LOAD"));
    const QString path = programFile(QStringLiteral("KVO-LOAD.LOG"));
    const QByteArray coded = bytesOrMissing(path);
    QByteArray plain;
    // In the decoded text every line ends in CR LF, the last one too; the coded text around it has
    // no break at its end.
    for (const auto &entry : *log)
        plain += entry.value.toString().toUtf8() + "\r\n";
    EXPECT_EQ(decodificarPropio(coded), plain);
    // Not plain standard base64, lines of 76 characters, no break at the end, owner only.
    EXPECT_NE(QByteArray::fromBase64(QByteArray(coded).replace("\r\n", "")), plain);
    const QList<QByteArray> lines = coded.split('\n');
    ASSERT_GT(lines.size(), 2);
    // The last piece is left out, as it may be shorter and has no CR.
    for (int i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 77) << i;  // 76 and the CR
    EXPECT_FALSE(coded.endsWith("\r\n"));
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // The second log is much shorter than the first, so bytes left over from the old file would
    // spoil the exact comparison.
    std::optional<Collection> second;
    B_FUN_IMAGEN::AgregarErrorLog(QStringLiteral("Otro"), QStringLiteral("Carga"), second, false);
    B_FUN_IMAGEN::GuardarLog(second, QStringLiteral("KVO-LOAD"));
    EXPECT_EQ(decodificarPropio(bytesOrMissing(path)), QByteArray("[ERR]:[Carga]:Otro\r\n"));
    EXPECT_FALSE(QFile::exists(programFile(QStringLiteral("KVO-SAVE.LOG"))));
}

// The coder over the file sizes around its block and line lengths, with and without breaks.
TEST(OwnAlphabetCoding, filesOfEverySizeCodeAndReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 57 bytes fill one line of 76 characters exactly and 58 need a second line; 2999, 3000 and
    // 3001 lie on both sides of a multiple of 3.
    for (const int size : {0, 1, 2, 57, 58, 114, 2999, 3000, 3001, 4000, 9001}) {
        for (const bool breaks : {true, false}) {
            QByteArray bytes(size, Qt::Uninitialized);
            // As 131 is odd, the pattern runs through all 256 byte values before it repeats, and
            // adding the size shifts its start.
            for (int i = 0; i < size; ++i)
                bytes[i] = char((i * 131 + size) & 0xFF);
            const QString source = dir.filePath(QStringLiteral("in.bin"));
            const QString target = dir.filePath(QStringLiteral("out.b64"));
            QFile in(source);
            ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
            in.write(bytes);
            // Closing flushes the bytes, which the coder then reads from the file by its name.
            in.close();
            clsB64 coder;
            // The target still holds the previous pass's result. For 58 bytes that is 82
            // characters with breaks, then 80 without, so a leftover tail would show in the size
            // check.
            ASSERT_TRUE(coder.booCodificarFichero(source, target, breaks)) << size;
            const QByteArray coded = bytesOrMissing(target);
            EXPECT_EQ(decodificarPropio(coded), bytes) << size << breaks;
            // Three bytes, or a started group of them, give four characters. A break of two
            // characters stands between lines only: 58 bytes give 80 characters plus (80 - 1) / 76
            // * 2 = 2, while 57 give 76 and no break.
            const qsizetype chars = (size + 2) / 3 * 4;
            const qsizetype expectedLength = breaks && chars > 0 ? chars + (chars - 1) / 76 * 2 : chars;
            EXPECT_EQ(coded.size(), expectedLength) << size << breaks;
            EXPECT_EQ(coded.contains('\n'), breaks && chars > 76) << size;
        }
    }
}

TEST(OwnAlphabetCoding, aMissingSourceFailsAndTheOldTargetIsGone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("out.b64"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    clsB64 coder;
    const QString missing = dir.filePath(QStringLiteral("none.bin"));
    EXPECT_FALSE(coder.booCodificarFichero(missing, target, true));
    // Collection items count from 1, and the message starts with the name of the method that
    // failed.
    ASSERT_EQ(coder.colErrores.count(), 1);
    EXPECT_EQ(coder.colErrores.item(1).toString(), QStringLiteral("booCodificarFichero: No se encuentra: ") + missing);
    // The old target is removed even though nothing could be coded, so a stale result cannot be
    // taken for a new one.
    EXPECT_FALSE(QFile::exists(target));
    // Initialising also empties the error list, so the same coder can be used again.
    coder.booInicializarModoKorvane();
    EXPECT_EQ(coder.colErrores.count(), 0);
}

}  // namespace
