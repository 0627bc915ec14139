// The base64 coder: the standard alphabet against RFC 4648, line breaks, files of every block
// boundary with the own order, refused tables and foreign characters.

#include "SharedSetUp.h"
#include "clsB64.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Copies the values of the coder's error collection, in its order, into plain strings, so a test
// can compare the whole list at once. It only reads; the errors stay in the coder.
QStringList errores(const clsB64 &coder)
{
    QStringList out;
    for (const auto &entry : coder.colErrores)
        out << entry.value.toString();
    return out;
}

// The same length and seed give the same bytes again, so a test can rebuild its input for the
// final comparison instead of keeping a copy.
QByteArray bytesAleatorios(int n, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray out(n, '\0');
    // The upper limit is exclusive: values run from 0 to 255, so NUL, CR and LF turn up as data
    // too.
    for (int i = 0; i < n; ++i)
        out[i] = char(random.bounded(256));
    return out;
}

// WriteOnly empties an existing file first. A short write gives false, and the file is closed when
// `f` goes out of scope, so the coder finds the complete bytes on disk.
bool escribir(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

using sharedsetup::bytesOrMissing;

}  // namespace

TEST(clsB64Test, standardAlphabetMatchesRfc4648VectorsBothWays)
{
    const std::pair<const char *, const char *> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    clsB64 coder;
    ASSERT_TRUE(coder.booInicializarModoStandard());
    for (const auto &[plain, coded] : vectors) {
        // The preset text shows that the coder replaces the result. This matters most for the
        // empty input, where an untouched empty string would look like success.
        QString out = QStringLiteral("stale");
        ASSERT_TRUE(coder.booCodificarCadena(QString::fromLatin1(plain), out, false));
        EXPECT_EQ(out, QString::fromLatin1(coded)) << plain;
        QString back = QStringLiteral("stale");
        ASSERT_TRUE(coder.booDecodificarCadena(out, back));
        EXPECT_EQ(back, QString::fromLatin1(plain));
    }
    // All 256 byte values agree with Qt's coder.
    QByteArray all;
    // 256 bytes are 85 groups of three and one byte over, so the text has 344 characters and ends
    // in "==". Padding is therefore covered along with every byte value.
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QByteArray coded;
    ASSERT_TRUE(coder.booCodificarBytes(all, coded, false));
    EXPECT_EQ(coded, all.toBase64());
    EXPECT_TRUE(errores(coder).isEmpty());
}

// Three bytes give four characters, so a full line of 76 holds 57 bytes. The cases lie on and just
// past that limit, and a text that exactly fills its last line must not get a break after it.
TEST(clsB64Test, lineBreaksAfterEverySeventySixCharactersNeverAtTheEnd)
{
    struct Case {
        int bytes;
        int length;
        QList<int> breaksAt;  // positions of CR
    };
    // 58 bytes code to 80 characters, and one CR LF makes 82. 171 bytes give 228 characters and
    // two breaks, 232 in all; the second CR is at 76 + 2 + 76 = 154.
    const Case cases[] = {{57, 76, {}}, {58, 82, {76}}, {114, 154, {76}}, {171, 232, {76, 154}}};
    clsB64 coder;
    for (const auto &c : cases) {
        QByteArray coded;
        ASSERT_TRUE(coder.booCodificarBytes(bytesAleatorios(c.bytes, c.bytes), coded, true));
        EXPECT_EQ(coded.size(), c.length) << c.bytes;
        QList<int> breaks;
        for (int i = 0; i < coded.size(); ++i)
            if (coded[i] == '\r') {
                // The alphabet holds no CR, so each one found belongs to a line break and must
                // have its LF right behind it.
                breaks << i;
                EXPECT_EQ(coded[i + 1], '\n');
            }
        EXPECT_EQ(breaks, c.breaksAt) << c.bytes;
        EXPECT_FALSE(coded.endsWith("\r\n"));
        // The decoder has to skip the breaks: it gets the text with its CR LF pairs still in it.
        QByteArray back;
        ASSERT_TRUE(coder.booDecodificarBytes(coded, back));
        EXPECT_EQ(back, bytesAleatorios(c.bytes, c.bytes));
    }
}

TEST(clsB64Test, ownOrderIsAPermutationOfTheStandardCharactersAndCodesDifferently)
{
    const QString own = QString::fromLatin1(clsB64::kAlfabetoPropio);
    QString sortedOwn = own, sortedStd = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    std::sort(sortedOwn.begin(), sortedOwn.end());
    std::sort(sortedStd.begin(), sortedStd.end());
    // Equal sorted texts mean the same 64 characters, each once. A repeated or lost character
    // would make two values share a code or leave one without.
    EXPECT_EQ(sortedOwn, sortedStd);

    clsB64 coder;  // own order from creation
    QString coded, standard;
    // The letters outside ASCII check that text becomes bytes and text again by the same encoding,
    // which plain letters would not show.
    ASSERT_TRUE(coder.booCodificarCadena(QStringLiteral("Tremora ñ€"), coded, false));
    clsB64 other;
    other.booInicializarModoStandard();
    other.booCodificarCadena(QStringLiteral("Tremora ñ€"), standard, false);
    EXPECT_NE(coded, standard);
    QString back;
    ASSERT_TRUE(coder.booDecodificarCadena(coded, back));
    EXPECT_EQ(back, QStringLiteral("Tremora ñ€"));
    // The standard coder cannot read it back as the same text.
    QString wrong;
    // The result of the call is left unchecked on purpose: the other alphabet may refuse the text
    // or give different bytes, and both satisfy the test.
    other.booDecodificarCadena(coded, wrong);
    EXPECT_NE(wrong, QStringLiteral("Tremora ñ€"));
}

TEST(clsB64Test, filesOfEveryBlockBoundaryRoundTripWithTheOwnOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 3000 bytes code to exactly 4000 characters. 2999 also gives 4000 but with one pad, 3001
    // gives 4004, and 9001 runs over several such blocks. Size 0 must work as well and give an
    // empty file.
    for (int size : {0, 1, 2999, 3000, 3001, 4000, 9001}) {
        for (bool breaks : {true, false}) {
            SCOPED_TRACE(testing::Message() << size << " breaks " << breaks);
            const QByteArray data = bytesAleatorios(size, size + 7);
            const QString plain = dir.filePath(QStringLiteral("plain.bin"));
            const QString coded = dir.filePath(QStringLiteral("coded.b64"));
            const QString back = dir.filePath(QStringLiteral("back.bin"));
            ASSERT_TRUE(escribir(plain, data));
            ASSERT_TRUE(escribir(coded, "old content"));  // replaced
            clsB64 coder;
            ASSERT_TRUE(coder.booCodificarFichero(plain, coded, breaks)) << errores(coder).join('|').toStdString();
            // The file has exactly the layout of the text coder.
            QByteArray expected;
            coder.booCodificarBytes(data, expected, breaks);
            // Comparing with the coder that works in memory shows that line length and padding run
            // on through the whole file. A count restarted at a block would move the later breaks,
            // and a pad in the middle would change the text.
            EXPECT_EQ(bytesOrMissing(coded), expected);
            ASSERT_TRUE(coder.booDecodificarFichero(coded, back)) << errores(coder).join('|').toStdString();
            EXPECT_EQ(bytesOrMissing(back), data);
        }
    }
}

TEST(clsB64Test, lineFeedLineEndsDecodeRightAndForeignCharactersFailWithTheirPosition)
{
    QTemporaryDir dir;
    const QByteArray data = bytesAleatorios(5000, 3);
    clsB64 coder;
    QByteArray coded;
    coder.booCodificarBytes(data, coded, true);
    QByteArray unixEnds = coded;
    unixEnds.replace("\r\n", "\n");
    QByteArray back;
    ASSERT_TRUE(coder.booDecodificarBytes(unixEnds, back));
    EXPECT_EQ(back, data);
    // As a file, with the LF ends falling across the 4000-character blocks.
    const QString lf = dir.filePath(QStringLiteral("lf.b64"));
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    // Each line now takes 77 bytes, so the first 4000 hold 51 line feeds and 3949 coded
    // characters. That is one more than a multiple of four, and this character has to be joined
    // with the next block.
    ASSERT_TRUE(escribir(lf, unixEnds + "\n"));
    ASSERT_TRUE(coder.booDecodificarFichero(lf, out));
    EXPECT_EQ(bytesOrMissing(out), data);

    struct Bad {
        QByteArray text;
        int position;
    };
    // Positions count from 1 and include line ends: in the second text the star has index 8,
    // behind CR and LF, and is reported as 9. The last text needs its explicit length, as a plain
    // literal would end at the NUL.
    const Bad bad[] = {{"Zm9v Zm9v", 5}, {"Zm9v\r\nZm*v", 9}, {"Zg==\x01", 5}, {QByteArray("Zm9v\0Zm9v", 9), 5}};
    for (const auto &b : bad) {
        clsB64 standard;
        standard.booInicializarModoStandard();
        // A failed decode must leave the caller's bytes alone, also when valid groups came before
        // the bad character.
        QByteArray result = "unchanged";
        EXPECT_FALSE(standard.booDecodificarBytes(b.text, result));
        EXPECT_EQ(result, "unchanged");
        ASSERT_EQ(errores(standard).size(), 1);
        EXPECT_EQ(errores(standard).first(),
                  QStringLiteral("booDecodificarEnByteArray: Carácter no válido en la posición %1.").arg(b.position));
    }
    // A blank in a coded file: false, named by its byte position in the file.
    QByteArray damaged = coded;
    // Index 4500 is a coded character, not a line end: 57 lines of 78 bytes end at 4446. It lies
    // behind the first 4000 bytes, so the reported position must include the blocks already read.
    damaged[4500] = ' ';
    const QString blank = dir.filePath(QStringLiteral("blank.b64"));
    ASSERT_TRUE(escribir(blank, damaged));
    clsB64 fresh;
    EXPECT_FALSE(fresh.booDecodificarFichero(blank, out));
    EXPECT_EQ(errores(fresh), QStringList{QStringLiteral("booDecodificarFichero: Carácter no válido en la posición 4501.")});
    // Text that is not base64 at all.
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(fresh.booDecodificarCadena(QStringLiteral("no es base64"), text));
    EXPECT_EQ(text, QStringLiteral("kept"));
}

TEST(clsB64Test, aLastLoneCharacterIsIgnored)
{
    clsB64 coder;
    coder.booInicializarModoStandard();
    QByteArray back;
    // The fifth character carries only six bits, too few for a byte. It is dropped, and the call
    // still succeeds.
    ASSERT_TRUE(coder.booDecodificarBytes("Zm9vY", back));
    EXPECT_EQ(back, "foo");
}

TEST(clsB64Test, callerTablesOfWrongLengthOrRepeatedCharactersAreRefusedAndTheAlphabetStays)
{
    const QString standard = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    QString reversed = standard;
    std::reverse(reversed.begin(), reversed.end());
    struct Case {
        QString table;
        bool accepted;
        QString error;
    };
    const QString lengthError = QStringLiteral("booInicializarModoPersonalizado: La tabla debe tener 64 posiciones.");
    const Case cases[] = {
        {standard.left(63), false, lengthError},
        {standard + QStringLiteral("!"), false, lengthError},
        {QStringLiteral("  ") + reversed + QStringLiteral(" "), true, {}},
        {standard.left(63) + QStringLiteral("A"), false, {}},   // repeated character
        {standard.left(63) + QStringLiteral("="), false, {}},   // the pad character
    };
    for (const auto &c : cases) {
        clsB64 coder;
        // Starting from the standard alphabet gives the refused cases a known text to check: "foo"
        // must still code to "Zm9v" afterwards.
        coder.booInicializarModoStandard();
        EXPECT_EQ(coder.booInicializarModoPersonalizado(c.table), c.accepted) << c.table.toStdString();
        QString coded;
        coder.booCodificarCadena(QStringLiteral("foo"), coded, false);
        if (c.accepted) {
            EXPECT_TRUE(errores(coder).isEmpty());
            // The values of "Zm9v" are 25, 38, 61 and 47. In the reversed table value v has the
            // character of 63 - v, so they become places 38, 25, 2 and 16: m, Z, C, Q. The blanks
            // round the table were cut off before its length was checked.
            EXPECT_EQ(coded, QStringLiteral("mZCQ"));  // "Zm9v" through the reversed table
        } else {
            ASSERT_EQ(errores(coder).size(), 1);
            // An empty expected text means that only the start of the message is checked, for the
            // two tables with the right length but a bad character.
            if (!c.error.isEmpty())
                EXPECT_EQ(errores(coder).first(), c.error);
            else
                EXPECT_TRUE(errores(coder).first().startsWith(QStringLiteral("booInicializarModoPersonalizado: ")));
            EXPECT_EQ(coded, QStringLiteral("Zm9v"));  // the standard alphabet stayed
        }
    }
}

TEST(clsB64Test, fileOperationsReportAMissingSourceAndAnUndeletableDestination)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.bin"));
    const QString coded = dir.filePath(QStringLiteral("coded.b64"));
    ASSERT_TRUE(escribir(coded, "old"));
    clsB64 coder;
    // The destination goes before the source is looked for, so a wrong source name still costs the
    // caller the old coded file.
    EXPECT_FALSE(coder.booCodificarFichero(missing, coded, true));
    EXPECT_EQ(errores(coder), QStringList{QStringLiteral("booCodificarFichero: No se encuentra: ") + missing});
    EXPECT_FALSE(QFile::exists(coded));  // the destination was deleted first

    // A destination that is a folder cannot be deleted: the source is not read.
    const QString plain = dir.filePath(QStringLiteral("plain.bin"));
    ASSERT_TRUE(escribir(plain, "abc"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    clsB64 second;
    EXPECT_FALSE(second.booDecodificarFichero(plain, folder));
    EXPECT_EQ(errores(second), QStringList{QStringLiteral("booDecodificarFichero: No se pudo eliminar: ") + folder});
    // Selecting an alphabet empties the list.
    second.booInicializarModoKorvane();
    // The failed decode above left one entry in the list, so an empty list here can only come from
    // the choice of alphabet.
    EXPECT_TRUE(errores(second).isEmpty());
}
