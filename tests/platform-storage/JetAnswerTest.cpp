// The Jet reader's answer read from its bytes: a whole answer gives the catalogue and the rows
// whatever pieces the pipe hands it over in; any damage refuses the whole answer as a damaged
// database (kEngineCorruptDatabase), never a partial catalogue or a crash.
#include "JetAnswer.h"
#include "JetFrames.h"
#include "StorageErrors.h"

#include <gtest/gtest.h>

namespace {

namespace jf = platform::jetframes;

// Uses the same put32 as the frame code, so the tests do not fix a byte order of their own.
std::string n32(uint32_t value)
{
    std::string out;
    jf::put32(out, value);
    return out;
}

// A value is the mark 1, a four-byte length and the text. An empty text therefore still takes five
// bytes, while Null is a single zero byte.
std::string valor(std::string_view texto)
{
    return '\1' + n32(uint32_t(texto.size())) + std::string(texto);
}

// A frame is a tag, a four-byte payload length and the payload, so an end frame with its four-byte
// count takes 9 bytes.
std::string trama(char tag, const std::string &payload)
{
    return jf::frame(tag, payload);
}

// Each column payload has one byte, 1 or 0, before the name. The explicit length 8 is needed
// because a std::string made from a bare literal would stop at the leading zero and come out
// empty. The count in the end frame is the number of tables, here 2, and not of columns.
const std::string kCatalogo = std::string(jf::kMagic) + trama('T', "OPERACIONES") + trama('C', std::string("\1NIF")) +
                              trama('C', std::string("\0IMPORTE", 8)) + trama('T', "VACIA") + trama('E', n32(2));
const std::string kColumnas = trama('C', std::string("\1NIF")) + trama('C', std::string("\0IMPORTE", 8));
// The second row pairs an empty NIF with a Null IMPORTE, so the two must stay distinct when read.
// Here the end frame counts rows.
const std::string kFilas = std::string(jf::kMagic) + kColumnas + trama('R', valor("11111111H") + valor("12,5")) +
                           trama('R', valor("") + std::string(1, '\0')) + trama('E', n32(2));
// Serves both ways: as the table the catalogue must yield and as the columns the rows reader
// demands. The names are without their leading byte.
const jf::Table kTabla{QStringLiteral("OPERACIONES"), {QStringLiteral("NIF"), QStringLiteral("IMPORTE")}};

// Reads `bytes` handed over `piece` bytes at a time; false when the answer was refused.
bool catalogo(const std::string &bytes, qsizetype piece, std::vector<jf::Table> &tablas)
{
    // The tables are handed out only after finish() has accepted the end of the answer, so a
    // refusal leaves the caller's vector as it was.
    try {
        jf::Splitter splitter(QStringLiteral("x.mdb"));
        jf::CatalogueReader lector(QStringLiteral("x.mdb"));
        // The last piece may be shorter: 12 bytes taken 5 at a time go in as 5, 5 and 2.
        for (size_t at = 0; at < bytes.size(); at += size_t(piece))
            splitter.feed(QByteArrayView(bytes.data() + at, qsizetype(std::min(bytes.size() - at, size_t(piece)))),
                          [&](char tag, const QByteArray &payload) { lector.frame(tag, payload); });
        splitter.finish();
        tablas = lector.tables();
        return true;
    } catch (const platform::EngineException &fallo) {
        EXPECT_EQ(fallo.error().number, platform::kEngineCorruptDatabase);
        return false;
    }
}

bool filas(const std::string &bytes, qsizetype piece, QStringList &leidas)
{
    try {
        jf::Splitter splitter(QStringLiteral("x.mdb"));
        // The order {1, 0} asks for IMPORTE first and NIF second, the reverse of the frames, so
        // the first row reads "12,5|11111111H".
        jf::RowsReader lector(QStringLiteral("x.mdb"), kTabla, {1, 0}, [&](const std::vector<Variant> &fila) {
            leidas << (fila[0].isNull() ? QStringLiteral("(nulo)") : fila[0].toString()) + u'|' + fila[1].toString();
        });
        for (size_t at = 0; at < bytes.size(); at += size_t(piece))
            splitter.feed(QByteArrayView(bytes.data() + at, qsizetype(std::min(bytes.size() - at, size_t(piece)))),
                          [&](char tag, const QByteArray &payload) { lector.frame(tag, payload); });
        // Both ends are checked: the splitter's for the stream of frames and the reader's for the
        // rows. Either may throw, so both calls stay inside the try.
        splitter.finish();
        lector.finish();
        return true;
    } catch (const platform::EngineException &fallo) {
        EXPECT_EQ(fallo.error().number, platform::kEngineCorruptDatabase);
        return false;
    }
}

TEST(JetAnswer, aWholeAnswerReadsTheSameInAnyPieces)
{
    // Pieces of 1, 3 and 7 bytes cut through magic, lengths and payloads at different places; 4096
    // passes either answer in one go.
    for (const qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(7), qsizetype(4096)}) {
        std::vector<jf::Table> tablas;
        ASSERT_TRUE(catalogo(kCatalogo, piece, tablas)) << piece;
        ASSERT_EQ(tablas.size(), 2u);
        EXPECT_EQ(tablas[0].name, u"OPERACIONES");
        EXPECT_EQ(tablas[0].columns, kTabla.columns);
        // VACIA has no column frames and must still be listed, with an empty column list.
        EXPECT_TRUE(tablas[1].columns.isEmpty());
        QStringList leidas;
        ASSERT_TRUE(filas(kFilas, piece, leidas)) << piece;
        EXPECT_EQ(leidas, (QStringList{QStringLiteral("12,5|11111111H"), QStringLiteral("(nulo)|")}));
    }
}

TEST(JetAnswer, anyDamageRefusesTheWholeAnswer)
{
    const std::string magia(jf::kMagic);
    // Each entry spoils one thing. Cutting 3 bytes ends the answer inside the final count, while
    // cutting 9 removes the whole end frame. The length 0xFFFFFFFF is there because adding it to
    // an offset in 32 bits would wrap round and seem to fit. deFilas chooses the reader that gets
    // the bytes.
    const struct {
        const char *caso;
        std::string bytes;
        bool deFilas;
    } casos[] = {
        {"no magic", "QJR2" + kCatalogo.substr(4), false},
        {"cut before the end frame", kCatalogo.substr(0, kCatalogo.size() - 3), false},
        {"no end frame", kCatalogo.substr(0, kCatalogo.size() - 9), false},
        {"bytes after the end", kCatalogo + "T", false},
        {"a frame over the limit", magia + 'T' + n32(jf::kMaxFrame + 1), false},
        {"an unknown tag", magia + trama('X', "A") + trama('E', n32(0)), false},
        {"a column before any table", magia + trama('C', "\1NIF") + trama('E', n32(0)), false},
        {"a table count that does not match", magia + trama('T', "A") + trama('E', n32(2)), false},
        {"an end count with bytes after it", magia + trama('E', n32(0) + "x"), false},
        {"columns other than the catalogue's", magia + trama('C', "\1NIF") + trama('R', valor("A")) + trama('E', n32(1)), true},
        {"a row before its columns", magia + trama('R', valor("A") + valor("B")) + trama('E', n32(1)), true},
        {"a value longer than its row", magia + kColumnas + trama('R', '\1' + n32(99) + "abc" + valor("B")) + trama('E', n32(1)), true},
        {"a value length near 4 GiB", magia + kColumnas + trama('R', '\1' + n32(0xFFFFFFFFu) + valor("B")) + trama('E', n32(1)), true},
        {"a mark that is neither Null nor value", magia + kColumnas + trama('R', std::string("\2") + valor("B")) + trama('E', n32(1)), true},
        {"a row with a field too many", magia + kColumnas + trama('R', valor("A") + valor("B") + valor("C")) + trama('E', n32(1)), true},
        {"a row count that does not match", magia + kColumnas + trama('R', valor("A") + valor("B")) + trama('E', n32(2)), true},
        {"a column after the first row", magia + kColumnas + trama('R', valor("A") + valor("B")) + trama('C', "\1X") + trama('E', n32(1)), true},
    };
    for (const auto &caso : casos) {
        std::vector<jf::Table> tablas;
        QStringList leidas;
        EXPECT_FALSE(caso.deFilas ? filas(caso.bytes, 5, leidas) : catalogo(caso.bytes, 5, tablas)) << caso.caso;
        // Says something for the catalogue cases only, where it shows that no partial catalogue
        // came out; the rows cases never touch this vector.
        EXPECT_TRUE(tablas.empty()) << caso.caso;
    }
}

}  // namespace
