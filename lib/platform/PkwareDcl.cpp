/*
 * Compresses and expands whole buffers as a stream of literals and back-references under fixed
 * prefix codes, and offers both over files and integer handles. implode runs an Encoder, which
 * finds matches and emits them through a BitWriter; explode reads the same layout back with a
 * BitReader and lookup tables. Both directions share one Tables instance derived from the
 * constants below, so a change to a constant changes both. The PK functions read a file whole,
 * convert it in memory, and commit the output only after everything succeeded. Open files wait in
 * a mutex-guarded map until a call takes them out.
 */
#include "PkwareDcl.h"

#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::dcl {
namespace {

// ---- The format's fixed codes -------------------------------------------------------------

// Bit lengths of the literal code (ASCII mode), one hexadecimal digit per byte value.
constexpr const char *kLiteralLengths =
    "bcccccccc87cc7cc"  // 00-0F
    "ccccccccccdccccc"  // 10-1F
    "4a8caca877897678"  // 20-2F
    "76777787788cb79b"  // 30-3F
    "c676657886b96766"  // 40-4F
    "7b66679899b8b9c8"  // 50-5F
    "c566656665b75655"  // 60-6F
    "6a55558788abbccc"  // 70-7F
    "dddddddddddddddd"  // 80-8F
    "dddddddddddddddd"  // 90-9F
    "dddddddddddddddd"  // A0-AF
    "cccccccccccccccc"  // B0-BF
    "cccccccccccccccc"  // C0-CF
    "cccccccccccccccc"  // D0-DF
    "dcdddcdddcddddcd"  // E0-EF
    "ddcccddddddddddd"; // F0-FF

// Length symbols: bit lengths of their codes, the first length of each and its extra bits.
constexpr std::array<uint8_t, 16> kLengthCodeLengths = {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
// Not in rising order: symbol 0 stands for length 3 and has the shortest code, symbol 1 for length
// 2. From symbol 8 on each range begins where the last one stops, so length 20 is symbol 10 (base
// 16) with the value 4 in 3 extra bits.
constexpr std::array<uint16_t, 16> kLengthBase = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<uint8_t, 16> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
// Base 264 plus the largest 8-bit extra value, 255. It marks the end of the stream, so matches
// stop one short of it at 518.
constexpr int kEndLength = 519;
constexpr int kMaxMatch = 518;

// Distance-high symbols 0 to 63: bit lengths of their codes.
constexpr std::array<uint8_t, 64> kDistanceCodeLengths = {
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};

// A code as it is written: `bits` to put lowest bit first, `length` of them.
struct Code {
    uint16_t bits = 0;
    uint8_t length = 0;
};

// Canonical codes (shorter first, then by symbol), bits inverted and in stream order.
template <size_t N>
std::array<Code, N> buildCodes(const std::array<uint8_t, N> &lengths)
{
    // Worked example with kLengthCodeLengths: symbol 0 (length 2) takes canonical 00, inverted to
    // 11, so bits is 3. Symbol 1 (length 3) takes 010, inverted to 101, which reads the same
    // reversed, so bits is 5. Symbol 2 takes 011, inverted to 100 and reversed to 001, so bits is
    // 1.
    std::array<Code, N> codes{};
    uint32_t next = 0;
    for (uint8_t length = 1; length <= 16; ++length) {
        for (size_t symbol = 0; symbol < N; ++symbol) {
            if (lengths[symbol] != length)
                continue;
            const uint32_t inverted = ~next & ((1u << length) - 1);
            uint32_t reversed = 0;
            for (uint8_t bit = 0; bit < length; ++bit)
                reversed |= ((inverted >> bit) & 1u) << (length - 1 - bit);
            codes[symbol] = {uint16_t(reversed), length};
            ++next;
        }
        // Runs for every length, including those no symbol uses, because a canonical code gains
        // one binary digit with each step in length.
        next <<= 1;
    }
    return codes;
}

// A decoding table indexed by the next `Bits` bits of the stream.
template <int Bits>
struct DecodeTable {
    struct Entry {
        uint16_t symbol = 0;
        uint8_t length = 0;  // 0: no code starts with these bits
    };
    std::array<Entry, 1u << Bits> entries{};
};

// Each code must have a length from 1 to Bits, since the shift below uses their difference. The
// 13, 7 and 8 passed by Tables are the longest lengths in the three codes.
template <int Bits, size_t N>
DecodeTable<Bits> buildDecodeTable(const std::array<Code, N> &codes)
{
    DecodeTable<Bits> table;
    for (size_t symbol = 0; symbol < N; ++symbol) {
        const Code code = codes[symbol];
        // The stream bits after a code are unknown, so each combination of them gets the same
        // entry. A 2-bit code with bits 3 in the 7-bit table fills 32 slots: 3, 7, 11 and so on up
        // to 127.
        for (uint32_t high = 0; high < (1u << (Bits - code.length)); ++high)
            table.entries[code.bits | (high << code.length)] = {uint16_t(symbol), code.length};
    }
    return table;
}

struct Tables {
    std::array<Code, 256> literal;
    std::array<Code, 16> length;
    std::array<Code, 64> distance;
    DecodeTable<13> literalDecode;
    DecodeTable<7> lengthDecode;
    DecodeTable<8> distanceDecode;
    // Maps a match length straight to its symbol. Slots 0 and 1 stay zero but are not lengths the
    // format can express.
    std::array<uint8_t, kEndLength + 1> lengthSymbol{};

    Tables()
    {
        std::array<uint8_t, 256> literalLengths{};
        for (int symbol = 0; symbol < 256; ++symbol) {
            // The digits are hexadecimal: byte 0x00 has 'b', a code of 11 bits, and byte 0x20 has
            // '4', a code of 4 bits.
            const char digit = kLiteralLengths[symbol];
            literalLengths[size_t(symbol)] = uint8_t(digit <= '9' ? digit - '0' : digit - 'a' + 10);
        }
        literal = buildCodes(literalLengths);
        length = buildCodes(kLengthCodeLengths);
        distance = buildCodes(kDistanceCodeLengths);
        literalDecode = buildDecodeTable<13>(literal);
        lengthDecode = buildDecodeTable<7>(length);
        distanceDecode = buildDecodeTable<8>(distance);
        for (int symbol = 0; symbol < 16; ++symbol)
            for (int extra = 0; extra < (1 << kLengthExtra[size_t(symbol)]); ++extra)
                lengthSymbol[size_t(kLengthBase[size_t(symbol)] + extra)] = uint8_t(symbol);
    }
};

const Tables &tables()
{
    // Built on the first call; the language guarantees a single initialization even when threads
    // arrive together. Afterwards it is only read, so encoders and decoders can share it.
    static const Tables instance;
    return instance;
}

// The result is both the header's second byte and the number of low distance bits: the dictionary
// size is 64 shifted left by it, as in 64 << 4 = 1024. Zero means an unsupported size.
int dictionaryBitsOf(int dictionarySize)
{
    switch (dictionarySize) {
    case 1024: return 4;
    case 2048: return 5;
    case 4096: return 6;
    default: return 0;
    }
}

// ---- Compression ---------------------------------------------------------------------------

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t> &out) : m_out(out) {}
    // At most 32 bits at a time.
    void put(uint32_t bits, int count)
    {
        // Fewer than 32 bits are pending on entry, so 32 more still fit in the 64-bit buffer. The
        // bits at and above `count` must be zero, or they would be merged into whatever is put
        // next. A count of zero with zero bits changes nothing, which suits length symbols without
        // extra bits.
        m_buffer |= uint64_t(bits) << m_count;
        m_count += count;
        if (m_count >= 32) {
            const uint32_t word = uint32_t(m_buffer);
            const size_t at = m_out.size();
            m_out.resize(at + 4);
            std::memcpy(m_out.data() + at, &word, 4);  // little-endian: lowest bits first
            m_buffer >>= 32;
            m_count -= 32;
        }
    }
    // Writes out the pending bits, padding the last byte with zeros. m_count may end below zero,
    // so nothing can be put after this; run calls it once, last.
    void flush()
    {
        while (m_count > 0) {
            m_out.push_back(uint8_t(m_buffer));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }

private:
    std::vector<uint8_t> &m_out;
    uint64_t m_buffer = 0;
    int m_count = 0;
};

// Finds matches with hash chains over the last `window` bytes and chooses between a match
// and literals by their cost in bits under the fixed codes, one step of lazy evaluation.
class Encoder {
public:
    Encoder(const uint8_t *data, int64_t size, LiteralMode mode, int dictionaryBits, std::vector<uint8_t> &out)
        : m_data(data), m_size(size), m_ascii(mode == LiteralMode::Ascii), m_dictionaryBits(dictionaryBits),
          m_window(int64_t(64) << dictionaryBits), m_out(out), m_writer(out), m_tables(tables()),
          m_head(size_t(1) << kHashBits, -1), m_previous(size_t(kRing), -1), m_pair(size_t(1) << 16, -1)
    {
        // Each literal costs its one flag bit plus either its code length or a plain 8 bits. The
        // match search weighs these sums against matchCost.
        for (int symbol = 0; symbol < 256; ++symbol)
            m_literalCost[size_t(symbol)] = 1 + (m_ascii ? m_tables.literal[size_t(symbol)].length : 8);
    }

    void run()
    {
        // The two header bytes go directly into the vector that m_writer also appends to, so they
        // have to precede the first put.
        m_out.push_back(m_ascii ? 1 : 0);
        m_out.push_back(uint8_t(m_dictionaryBits));
        // Whenever find runs for a position, each earlier position has been inserted and that
        // position itself has not. Every branch of the loop keeps this up. Empty input skips the
        // loop, as find returns no match with nothing available, and gives just the header and the
        // end code.
        int64_t position = 0;
        Match current = find(position);
        while (position < m_size) {
            if (current.length == 0) {
                literal(position);
                insert(position);
                ++position;
                current = find(position);
                continue;
            }
            // Would a literal here and the match at the next byte do better?
            insert(position);
            const Match next = position + 1 < m_size ? find(position + 1) : Match{};
            if (next.length > 0 && better(position, current, next)) {
                literal(position);
                ++position;
                current = next;
                continue;
            }
            // The first byte of the match was inserted above, so the loop that follows starts at
            // the second. The covered bytes must still be inserted, or later matches could not
            // refer to them.
            match(current);
            for (int64_t inside = position + 1; inside < position + current.length; ++inside)
                insert(inside);
            position += current.length;
            current = find(position);
        }
        // The end code: the length symbol of 519 with all its extra bits set.
        const Code end = m_tables.length[15];
        // No distance follows the end code. Flag, 7-bit code and 8 extra bits make 16 bits, so
        // empty input compresses to 4 bytes including the header.
        m_writer.put(1u | (uint32_t(end.bits) << 1), 1 + end.length);
        m_writer.put(kEndLength - kLengthBase[15], kLengthExtra[15]);
        m_writer.flush();
    }

private:
    static constexpr int kHashBits = 15;
    static constexpr int64_t kRing = 4096;  // the largest window
    // Limits on the search effort: at most 48 candidates are visited for a position, and a match
    // of 128 bytes or more ends the search at once. Changing them alters speed and compression,
    // not the validity of the stream.
    static constexpr int kMaxChain = 48;
    static constexpr int kGoodEnough = 128;

    struct Match {
        int length = 0;
        int64_t distance = 0;
        int savings = 0;  // bits saved against literals
    };

    uint32_t hashAt(int64_t position) const
    {
        // Reads three bytes, so the caller must make sure that position + 2 is inside the data.
        // Different triples may share a hash; find compares the bytes themselves.
        const uint32_t value = uint32_t(m_data[position]) | uint32_t(m_data[position + 1]) << 8 |
                               uint32_t(m_data[position + 2]) << 16;
        return (value * 2654435761u) >> (32 - kHashBits);
    }

    void insert(int64_t position)
    {
        if (position + 1 < m_size) {
            const uint32_t pair = uint32_t(m_data[position]) | uint32_t(m_data[position + 1]) << 8;
            // The pair table keeps the latest position: the nearest length-2 match.
            m_pair[pair] = position;
        }
        if (position + 2 >= m_size)
            return;
        const uint32_t hash = hashAt(position);
        // Links the position to the previous head of its chain, so chains run from newest to
        // oldest. The ring overwrites a slot after 4096 positions, which is as far back as the
        // largest window reaches.
        m_previous[size_t(position & (kRing - 1))] = m_head[hash];
        m_head[hash] = position;
    }

    int literalsCost(int64_t position, int length) const
    {
        int bits = 0;
        for (int index = 0; index < length; ++index)
            bits += m_literalCost[m_data[position + index]];
        return bits;
    }

    int matchCost(int length, int64_t distance) const
    {
        // A length-2 match has 2 low distance bits in place of the dictionary's 4 to 6. At
        // distance 1 it costs 1 flag + 3 length + 2 distance + 2 low bits = 8, against 18 for two
        // binary literals.
        const int symbol = m_tables.lengthSymbol[size_t(length)];
        const int lowBits = length == 2 ? 2 : m_dictionaryBits;
        const int64_t high = (distance - 1) >> lowBits;
        return 1 + m_tables.length[size_t(symbol)].length + kLengthExtra[size_t(symbol)] +
               m_tables.distance[size_t(high)].length + lowBits;
    }

    // The best match at `position` (which is not inserted yet), or length 0.
    Match find(int64_t position)
    {
        // If `position` were already inserted, it would meet itself as a candidate at distance 0,
        // which cannot be encoded.
        Match best;
        const int64_t available = std::min<int64_t>(kMaxMatch, m_size - position);
        if (available < 2)
            return best;
        if (available >= 3) {
            int64_t candidate = m_head[hashAt(position)];
            int chain = kMaxChain;
            // Starting at 2 means that only matches of 3 or more are taken here; length 2 has its
            // own distance limit and is handled through m_pair.
            int bestLength = 2;
            while (candidate >= 0 && position - candidate <= m_window && chain-- > 0) {
                const uint8_t *here = m_data + position;
                const uint8_t *there = m_data + candidate;
                // Tests the byte that would make this match longer than the best so far, which
                // rejects most candidates early. The index stays within the data because the
                // search stops once a match reaches `available`.
                if (there[bestLength] == here[bestLength] && there[0] == here[0] && there[1] == here[1]) {
                    int length = 2;
                    while (length < available && there[length] == here[length])
                        ++length;
                    // Strictly longer, so among equal lengths the nearest candidate wins, the
                    // chain being walked from newest to oldest.
                    if (length > bestLength) {
                        bestLength = length;
                        best.length = length;
                        best.distance = position - candidate;
                        if (length >= kGoodEnough || length == available)
                            break;
                    }
                }
                const int64_t previous = m_previous[size_t(candidate & (kRing - 1))];
                if (previous >= candidate)
                    break;  // the ring slot was reused by a newer position
                candidate = previous;
            }
            if (best.length > 0)
                best.savings = literalsCost(position, best.length) - matchCost(best.length, best.distance);
        }
        // A length-2 match is cheaper only when it is near.
        const uint32_t pair = uint32_t(m_data[position]) | uint32_t(m_data[position + 1]) << 8;
        // Distance 256 is the limit for length 2: 6 bits of distance symbol and 2 low bits give 64
        // * 4 values.
        const int64_t pairAt = m_pair[pair];
        if (pairAt >= 0 && position - pairAt <= 256) {
            const int savings = literalsCost(position, 2) - matchCost(2, position - pairAt);
            // The pair is considered only when no longer match pays off.
            if (savings > best.savings && (best.length == 0 || best.savings <= 0))
                best = {2, position - pairAt, savings};
        }
        // A match can cost more than its literals. Three spaces in ASCII mode take 15 bits as
        // literals, while a length-3 match with an 8-bit distance code and 6 low bits takes 17.
        // Such a match is dropped, so run emits literals instead.
        if (best.savings <= 0)
            best = {};
        return best;
    }

    // True when a literal at `position` followed by `next` costs less per byte covered.
    bool better(int64_t position, const Match &current, const Match &next) const
    {
        // With a match of 3 here and one of 5 at the next byte, the ends are position + 3 and
        // position + 6, so the current match is charged for three more literals. On a tie the
        // current match stays.
        const int64_t endCurrent = position + current.length;
        const int64_t endNext = position + 1 + next.length;
        int costCurrent = matchCost(current.length, current.distance);
        int costNext = m_literalCost[m_data[position]] + matchCost(next.length, next.distance);
        // Compare over the same bytes: the shorter option pays literals for the rest.
        if (endNext > endCurrent)
            costCurrent += literalsCost(endCurrent, int(endNext - endCurrent));
        else if (endCurrent > endNext)
            costNext += literalsCost(endNext, int(endCurrent - endNext));
        return costNext < costCurrent;
    }

    void literal(int64_t position)
    {
        const uint8_t byte = m_data[position];
        if (m_ascii) {
            const Code code = m_tables.literal[byte];
            // The flag bit 0 marks a literal and goes out first, so the code is shifted up by one.
            m_writer.put(uint32_t(code.bits) << 1, 1 + code.length);
        } else {
            m_writer.put(uint32_t(byte) << 1, 9);
        }
    }

    void match(const Match &found)
    {
        const int symbol = m_tables.lengthSymbol[size_t(found.length)];
        const Code lengthCode = m_tables.length[size_t(symbol)];
        m_writer.put(1u | (uint32_t(lengthCode.bits) << 1), 1 + lengthCode.length);
        m_writer.put(uint32_t(found.length - kLengthBase[size_t(symbol)]), kLengthExtra[size_t(symbol)]);
        const int lowBits = found.length == 2 ? 2 : m_dictionaryBits;
        // The distance is stored less one and split. With 4 low bits, distance 100 becomes 99:
        // symbol 6 for the high part, then 3 in the low bits. The high part must stay below 64,
        // which the window and the limit of 256 for length 2 ensure.
        const uint32_t distance = uint32_t(found.distance - 1);
        const Code high = m_tables.distance[distance >> lowBits];
        m_writer.put(high.bits | ((distance & ((1u << lowBits) - 1)) << high.length), high.length + lowBits);
    }

    // Borrowed from the caller, as is m_out; both must outlive the encoder.
    const uint8_t *m_data;
    int64_t m_size;
    bool m_ascii;
    int m_dictionaryBits;
    int64_t m_window;
    std::vector<uint8_t> &m_out;
    BitWriter m_writer;
    const Tables &m_tables;
    // Newest position for each three-byte hash, with -1 for none.
    std::vector<int64_t> m_head;
    // For each position, modulo 4096, the next older one with the same hash.
    std::vector<int64_t> m_previous;
    std::vector<int64_t> m_pair;
    std::array<int, 256> m_literalCost{};
};

// ---- Expansion -----------------------------------------------------------------------------

class BitReader {
public:
    BitReader(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    // Makes at least 32 bits available when the stream still has them.
    void refill()
    {
        // Loads whole bytes until at least 57 bits are held or the input ends. One token needs at
        // most 30 bits (flag, 7 for length, 8 extra, 8 for distance, 6 low), so explode refills
        // once per token.
        while (m_count <= 56 && m_position < m_size) {
            m_buffer |= uint64_t(m_data[m_position++]) << m_count;
            m_count += 8;
        }
    }
    // Past the end of the input the missing bits read as zero, so a caller has to compare what it
    // uses with available().
    uint32_t peek(int count) const { return uint32_t(m_buffer & ((uint64_t(1) << count) - 1)); }
    int available() const { return m_count; }
    void skip(int count)
    {
        m_buffer >>= count;
        m_count -= count;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_position = 0;
    uint64_t m_buffer = 0;
    int m_count = 0;
};

}  // namespace

Status implode(QByteArrayView input, LiteralMode mode, int dictionarySize, QByteArray &output)
{
    const int dictionaryBits = dictionaryBitsOf(dictionarySize);
    // PKCompressH2H casts its mode from a plain integer, so the enumerator is checked here. On
    // refusal `output` keeps its old content.
    if (dictionaryBits == 0 || (mode != LiteralMode::Ascii && mode != LiteralMode::Binary))
        return kBadParameter;
    std::vector<uint8_t> out;
    out.reserve(size_t(input.size() / 2 + 64));
    Encoder(reinterpret_cast<const uint8_t *>(input.data()), input.size(), mode, dictionaryBits, out).run();
    output = QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size()));
    return kOk;
}

Status explode(QByteArrayView input, QByteArray &output)
{
    // Empty input counts as a bad header, a single byte as truncated. `output` is assigned only at
    // the very end, so it is unchanged after any failure.
    if (input.size() < 2)
        return input.isEmpty() ? kBadHeader : kTruncated;
    const auto *bytes = reinterpret_cast<const uint8_t *>(input.data());
    const uint8_t mode = bytes[0];
    const int dictionaryBits = bytes[1];
    if (mode > 1 || dictionaryBits < 4 || dictionaryBits > 6)
        return kBadHeader;
    const bool ascii = mode == 1;
    const Tables &t = tables();

    BitReader reader(bytes + 2, size_t(input.size() - 2));
    std::vector<uint8_t> out(size_t(std::max<qsizetype>(4096, input.size() * 4)));
    size_t written = 0;
    for (;;) {
        reader.refill();
        // Leaves room for the longest match before each token, so the copies below need no check
        // of their own. The buffer starts at 4096 bytes or more, so one doubling is enough.
        // Resizing may move it, which is why `target` is computed afterwards.
        if (out.size() - written < size_t(kMaxMatch))
            out.resize(out.size() * 2);
        if (reader.available() < 1)
            return kTruncated;
        const bool isMatch = reader.peek(1) != 0;
        reader.skip(1);
        if (!isMatch) {
            uint32_t literal;
            if (ascii) {
                const auto entry = t.literalDecode.entries[reader.peek(13)];
                // Near the end the lookup may have matched on padding zeros; a code longer than
                // the bits left means that the stream broke off.
                if (entry.length == 0 || entry.length > reader.available())
                    return kTruncated;
                reader.skip(entry.length);
                literal = entry.symbol;
            } else {
                if (reader.available() < 8)
                    return kTruncated;
                literal = reader.peek(8);
                reader.skip(8);
            }
            out[written++] = uint8_t(literal);
            continue;
        }
        const auto lengthEntry = t.lengthDecode.entries[reader.peek(7)];
        if (lengthEntry.length == 0 || lengthEntry.length > reader.available())
            return kTruncated;
        reader.skip(lengthEntry.length);
        const int extraBits = kLengthExtra[lengthEntry.symbol];
        if (extraBits > reader.available())
            return kTruncated;
        const int length = kLengthBase[lengthEntry.symbol] + int(reader.peek(extraBits));
        reader.skip(extraBits);
        // Tested before the distance is read, as the end code has none. Input bytes after it are
        // ignored.
        if (length == kEndLength)
            break;
        const auto distanceEntry = t.distanceDecode.entries[reader.peek(8)];
        const int lowBits = length == 2 ? 2 : dictionaryBits;
        if (distanceEntry.length == 0 || distanceEntry.length + lowBits > reader.available())
            return kTruncated;
        reader.skip(distanceEntry.length);
        // Reverses the split made by the encoder: symbol 6 with 4 low bits of value 3 gives (6 *
        // 16 + 3) + 1 = 100.
        const size_t distance = (size_t(distanceEntry.symbol) << lowBits | reader.peek(lowBits)) + 1;
        reader.skip(lowBits);
        // A reference cannot reach back before the first byte of output.
        if (distance > written)
            return kBadData;
        uint8_t *target = out.data() + written;
        const uint8_t *from = target - distance;
        if (distance >= size_t(length)) {
            std::memcpy(target, from, size_t(length));
        } else {
            // Source and target overlap, and the bytes just written are meant to be read again:
            // distance 1 with length 5 repeats the last byte five times. A memcpy would be
            // undefined here, so the copy must run forward byte by byte.
            for (int index = 0; index < length; ++index)
                target[index] = from[index];
        }
        written += size_t(length);
    }
    output = QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(written));
    return kOk;
}

}  // namespace platform::dcl

namespace platform {
namespace {

// The openers set exactly one member. Both are null when take does not know the handle.
struct OpenFile {
    std::unique_ptr<QFile> input;
    std::unique_ptr<QSaveFile> output;
};

// Guards both the map and the counter. Handles start at 1, so they do not collide with the -1
// returned for a failed open.
std::mutex handlesMutex;
std::map<int32_t, OpenFile> handles;
int32_t nextHandle = 1;

int32_t keep(OpenFile file)
{
    const std::lock_guard lock(handlesMutex);
    const int32_t handle = nextHandle++;
    handles.emplace(handle, std::move(file));
    return handle;
}

// Moves ownership to the caller and erases the entry under one lock, so two threads cannot obtain
// the same file. The file is then used and closed outside the lock.
OpenFile take(int32_t handle)
{
    const std::lock_guard lock(handlesMutex);
    auto found = handles.find(handle);
    if (found == handles.end())
        return {};
    OpenFile file = std::move(found->second);
    handles.erase(found);
    return file;
}

bool readAll(QFile &file, QByteArray &bytes)
{
    bytes = file.readAll();
    // An empty result alone does not tell an empty file from a failed read; the error state does.
    return file.error() == QFileDevice::NoError;
}

}  // namespace

int32_t PKCreateFile(const QString &path)
{
    auto output = std::make_unique<QSaveFile>(path);
    if (path.isEmpty() || !output->open(QIODevice::WriteOnly))
        return -1;
    return keep({nullptr, std::move(output)});
}

int32_t PKOpenFile(const QString &path)
{
    auto input = std::make_unique<QFile>(path);
    if (path.isEmpty() || !input->open(QIODevice::ReadOnly))
        return -1;
    return keep({std::move(input), nullptr});
}

int32_t PKCompressH2H(int32_t inputHandle, int32_t outputHandle, int32_t dictionarySize, int32_t mode,
                      int32_t &bytesRead, int32_t &bytesWritten)
{
    bytesRead = 0;
    bytesWritten = 0;
    // Both handles are taken before either is checked, so a wrong one still uses up the other. The
    // same handle given twice ends in kBadHandle, because the second take comes back empty.
    OpenFile input = take(inputHandle);
    OpenFile output = take(outputHandle);
    // The handles are used up either way: closing them later is harmless.
    if (!input.input || !output.output)
        return dcl::kBadHandle;
    QByteArray source;
    if (!readAll(*input.input, source))
        return dcl::kReadFailed;
    QByteArray compressed;
    const dcl::Status status = dcl::implode(source, dcl::LiteralMode(mode), dictionarySize, compressed);
    if (status != dcl::kOk)
        return status;
    // commit puts the new content in place of the target file, so it runs only after the full
    // length was written. On an earlier return the uncommitted QSaveFile leaves an existing target
    // as it was.
    if (output.output->write(compressed) != compressed.size() || !output.output->commit())
        return dcl::kWriteFailed;
    // The counts are set only on success and are capped at INT32_MAX for larger buffers.
    bytesRead = int32_t(std::min<qsizetype>(source.size(), INT32_MAX));
    bytesWritten = int32_t(std::min<qsizetype>(compressed.size(), INT32_MAX));
    return dcl::kOk;
}

int16_t PKExtractFile2File(const QString &source, const QString &destination, int32_t &bytesWritten)
{
    bytesWritten = 0;
    QFile input(source);
    QByteArray compressed;
    if (source.isEmpty() || !input.open(QIODevice::ReadOnly) || !readAll(input, compressed))
        return dcl::kReadFailed;
    QByteArray expanded;
    // Expansion finishes before the destination is opened, so a damaged source does not touch an
    // existing destination.
    const dcl::Status status = dcl::explode(compressed, expanded);
    if (status != dcl::kOk)
        return int16_t(status);
    QSaveFile output(destination);
    if (destination.isEmpty() || !output.open(QIODevice::WriteOnly) ||
        output.write(expanded) != expanded.size() || !output.commit())
        return dcl::kWriteFailed;
    bytesWritten = int32_t(std::min<qsizetype>(expanded.size(), INT32_MAX));
    return dcl::kOk;
}

// Destroying the OpenFile returned by take closes the file. An unknown or already used handle
// yields an empty one, and nothing happens.
void PKCloseFile(int32_t handle)
{
    // An output never committed is discarded when its QSaveFile goes.
    take(handle);
}

}  // namespace platform
