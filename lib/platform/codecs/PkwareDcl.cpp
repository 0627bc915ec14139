#include "PkwareDcl.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <bit>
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
constexpr std::array<uint16_t, 16> kLengthBase = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<uint8_t, 16> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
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

template <int Bits, size_t N>
DecodeTable<Bits> buildDecodeTable(const std::array<Code, N> &codes)
{
    DecodeTable<Bits> table;
    for (size_t symbol = 0; symbol < N; ++symbol) {
        const Code code = codes[symbol];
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
    std::array<uint8_t, kEndLength + 1> lengthSymbol{};

    Tables()
    {
        std::array<uint8_t, 256> literalLengths{};
        for (int symbol = 0; symbol < 256; ++symbol) {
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
    static const Tables instance;
    return instance;
}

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

// Finds matches with hash chains over the last `window` bytes and parses each block of input
// at the least cost in bits under the format's fixed codes: every position is reached by a
// literal or by any length of the matches found there, and the cheapest path is written.
// A match of kLongMatch bytes or more is taken at once (long runs would make the search
// quadratic and gain nothing).
class Encoder {
public:
    // `data` is the whole input, or null with `read` giving it in order; with `write` the
    // output is handed on after each block instead of kept in `out`.
    Encoder(const uint8_t *data, const Reader *read, int64_t size, LiteralMode mode, int dictionaryBits,
            std::vector<uint8_t> &out, const Writer *write)
        : m_whole(data), m_read(read), m_write(write), m_size(size), m_ascii(mode == LiteralMode::Ascii), m_dictionaryBits(dictionaryBits),
          m_window(int64_t(64) << dictionaryBits), m_out(out), m_writer(out), m_tables(tables()),
          m_head(size_t(1) << kHashBits, kNone), m_previous(size_t(kRing), kNone), m_pair(size_t(1) << 16, kNone)
    {
        for (int symbol = 0; symbol < 256; ++symbol)
            m_literalCost[size_t(symbol)] = 1 + (m_ascii ? m_tables.literal[size_t(symbol)].length : 8);
        for (int length = 2; length <= kMaxMatch; ++length) {
            const int symbol = m_tables.lengthSymbol[size_t(length)];
            m_lengthCost[size_t(length)] = 1 + m_tables.length[size_t(symbol)].length + kLengthExtra[size_t(symbol)];
        }
    }

    Status run()
    {
        m_out.push_back(m_ascii ? 1 : 0);
        m_out.push_back(uint8_t(m_dictionaryBits));
        std::vector<uint32_t> cost;
        std::vector<Step> step;
        std::vector<Step> path;
        MatchList matches;
        for (int64_t blockStart = 0; blockStart < m_size; blockStart += kBlock) {
            const int64_t blockLength = std::min<int64_t>(kBlock, m_size - blockStart);
            if (!load(blockStart, blockStart + blockLength))
                return kReadFailed;
            if (!handOn())
                return kWriteFailed;
            if (blockStart + blockLength - m_origin > kOriginSpan)
                moveOrigin(blockStart - kRing);
            measureRuns(blockStart, blockStart + blockLength);
            cost.assign(size_t(blockLength + 1), UINT32_MAX);
            step.assign(size_t(blockLength + 1), Step{});
            cost[0] = 0;
            int64_t index = 0;
            while (index < blockLength) {
                const int64_t position = blockStart + index;
                const uint32_t here = cost[size_t(index)];
                const uint32_t viaLiteral = here + uint32_t(m_literalCost[byteAt(position)]);
                if (viaLiteral < cost[size_t(index + 1)]) {
                    cost[size_t(index + 1)] = viaLiteral;
                    step[size_t(index + 1)] = {1, 0};
                }
                findAll(position, blockLength - index, matches);
                insert(position);
                if (!matches.empty() && matches.back().length >= kLongMatch) {
                    const Match &longest = matches.back();
                    const int64_t to = index + longest.length;
                    const uint32_t total = here + uint32_t(matchCost(longest.length, longest.distance));
                    if (total < cost[size_t(to)]) {
                        cost[size_t(to)] = total;
                        step[size_t(to)] = {uint16_t(longest.length), uint16_t(longest.distance)};
                    }
                    for (int64_t inside = position + 1; inside < position + longest.length; ++inside)
                        insert(inside);
                    // Positions skipped keep no better path than through this match.
                    for (int64_t skipped = index + 1; skipped < to; ++skipped)
                        cost[size_t(skipped)] = UINT32_MAX;
                    index = to;
                    continue;
                }
                int shorter = 1;
                for (const Match &found : matches) {
                    const int distanceCost = distanceCostOf(found.length == 2 ? 2 : 3, found.distance);
                    // Length 2 has only 2 low bits: it reaches back 256 bytes at most.
                    const int shortest = found.distance <= 256 ? 2 : 3;
                    for (int length = std::max(shorter + 1, shortest); length <= found.length; ++length) {
                        const uint32_t total = here + uint32_t(m_lengthCost[size_t(length)] +
                                                               (length == 2 ? distanceCostOf(2, found.distance) : distanceCost));
                        if (total < cost[size_t(index + length)]) {
                            cost[size_t(index + length)] = total;
                            step[size_t(index + length)] = {uint16_t(length), uint16_t(found.distance)};
                        }
                    }
                    shorter = found.length;
                }
                ++index;
            }
            // Walk the cheapest path back, then write it forwards.
            path.clear();
            for (int64_t at = blockLength; at > 0; at -= step[size_t(at)].length)
                path.push_back(step[size_t(at)]);
            int64_t position = blockStart;
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                if (it->distance == 0)
                    literal(position);
                else
                    match(it->length, it->distance);
                position += it->length;
            }
        }
        // The end code: the length symbol of 519 with all its extra bits set.
        const Code end = m_tables.length[15];
        m_writer.put(1u | (uint32_t(end.bits) << 1), 1 + end.length);
        m_writer.put(kEndLength - kLengthBase[15], kLengthExtra[15]);
        m_writer.flush();
        return handOn() ? kOk : kWriteFailed;
    }

private:
    static constexpr int kHashBits = 15;
    static constexpr int64_t kRing = 4096;  // the largest window
    // Budget: the backup save of 50,000 operations in under 1 s and within 2x of copying the
    // database and compressing it with zlib (bench_backup). It takes four chain links (eight
    // took a tenth longer, for 0.05% of the size); taking matches of 16 bytes or more at once
    // (those of 16 to 31 bytes, weighed at every length and position they cover, took as long
    // again as the rest of the parse, for 0.6% of the size); and match tables of 32-bit
    // entries, counted from an origin that moves with the input (64-bit positions did not fit
    // the cache and took half as long again).
    static constexpr int kMaxChain = 4;
    static constexpr int kLongMatch = 16;
    static constexpr int64_t kBlock = 1 << 16;
    // The origin moves every few megabytes, far below the 32-bit limit, so that every input
    // of some size takes that road and not only those of gigabytes.
    static constexpr int64_t kOriginSpan = int64_t(1) << 22;
    static constexpr int32_t kNone = -1;

    struct Match {
        int length = 0;
        int64_t distance = 0;
    };
    // The matches of one position: the length-2 one, the run's and one per chain link at most.
    class MatchList {
    public:
        void clear() { m_count = 0; }
        void push_back(const Match &match) { m_items[m_count++] = match; }
        bool empty() const { return m_count == 0; }
        const Match &back() const { return m_items[m_count - 1]; }
        const Match *begin() const { return m_items.data(); }
        const Match *end() const { return m_items.data() + m_count; }

    private:
        std::array<Match, 2 + kMaxChain> m_items;
        size_t m_count = 0;
    };
    // How a position of the block is reached: a literal (distance 0, length 1) or a match.
    struct Step {
        uint16_t length = 1;
        uint16_t distance = 0;
    };

    const uint8_t *bytesAt(int64_t position) const { return m_bytes + (position - m_base); }
    uint8_t byteAt(int64_t position) const { return m_bytes[position - m_base]; }

    // Makes the bytes a block reads present: a window back to the block start and forwards
    // to the block end, where runs are measured up to the longest match beyond it.
    bool load(int64_t blockStart, int64_t blockEnd)
    {
        if (!m_read) {
            m_bytes = m_whole;
            return true;
        }
        const int64_t keepFrom = std::max<int64_t>(m_base, blockStart - kRing);
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + (keepFrom - m_base));
        m_base = keepFrom;
        const int64_t needed = std::min<int64_t>(m_size, blockEnd + kMaxMatch);
        while (m_base + int64_t(m_buffer.size()) < needed) {
            const size_t had = m_buffer.size();
            m_buffer.resize(size_t(needed - m_base));
            const qint64 got = (*m_read)(reinterpret_cast<char *>(m_buffer.data() + had), qint64(m_buffer.size() - had));
            if (got <= 0 || size_t(got) > m_buffer.size() - had)
                return false;  // failed, or fewer bytes than announced
            m_buffer.resize(had + size_t(got));
        }
        m_bytes = m_buffer.data();
        return true;
    }

    // Hands the output written so far on, when it goes to a writer.
    bool handOn()
    {
        if (!m_write || m_out.empty())
            return true;
        const bool written = (*m_write)(reinterpret_cast<const char *>(m_out.data()), qint64(m_out.size()));
        m_out.clear();
        return written;
    }

    // A table entry: a position counted from m_origin, or kNone.
    int32_t entryOf(int64_t position) const { return int32_t(position - m_origin); }
    int64_t positionOf(int32_t entry) const { return entry == kNone ? -1 : m_origin + entry; }

    // Entries before the new origin are dropped: they lie beyond any window of the positions
    // still to come.
    void moveOrigin(int64_t origin)
    {
        const int64_t shift = origin - m_origin;
        for (std::vector<int32_t> *table : {&m_head, &m_previous, &m_pair, &m_runHead})
            for (int32_t &entry : *table)
                entry = entry == kNone || entry < shift ? kNone : int32_t(entry - shift);
        m_origin = origin;
    }

    uint32_t hashAt(int64_t position) const
    {
        const uint8_t *bytes = bytesAt(position);
        const uint32_t value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16;
        return (value * 2654435761u) >> (32 - kHashBits);
    }

    void insert(int64_t position)
    {
        if (position + 1 < m_size) {
            const uint32_t pair = uint32_t(byteAt(position)) | uint32_t(byteAt(position + 1)) << 8;
            m_pair[pair] = entryOf(position);  // the latest: the nearest length-2 match
        }
        if (m_runLength[size_t(position - m_runBase)] >= 3)
            m_runHead[runKey(position)] = entryOf(position);
        if (position + 2 >= m_size)
            return;
        const uint32_t hash = hashAt(position);
        m_previous[size_t(position & (kRing - 1))] = m_head[hash];
        m_head[hash] = entryOf(position);
    }

    // Positions that start a run of one byte of the same length, followed by the same byte,
    // share a key (a run as long as a match or longer counts as that long).
    uint32_t runKey(int64_t position) const
    {
        const int run = m_runLength[size_t(position - m_runBase)];
        const uint32_t after = run < kMaxMatch && position + run < m_size ? byteAt(position + run) : 0u;
        const uint32_t value = uint32_t(byteAt(position)) | uint32_t(std::min(run, kMaxMatch)) << 8 | after << 18;
        return (value * 2654435761u) >> 16;
    }

    // The length of the run of one byte starting at each position of the block and the
    // longest match after it (capped at the longest match).
    void measureRuns(int64_t blockStart, int64_t blockEnd)
    {
        const int64_t end = std::min<int64_t>(m_size, blockEnd + kMaxMatch);
        m_runBase = blockStart;
        m_runLength.assign(size_t(end - blockStart + 1), 0);
        int run = 0;  // kept in a register: each position depends on the one after it
        for (int64_t at = end - 1; at >= blockStart; --at) {
            const bool continues = at + 1 < end && byteAt(at + 1) == byteAt(at);
            run = continues ? std::min(run + 1, kMaxMatch) : 1;
            m_runLength[size_t(at - blockStart)] = uint16_t(run);
        }
    }

    // `lowBitsKind` 2: a length-2 match (2 low bits); otherwise the dictionary's bits.
    int distanceCostOf(int lowBitsKind, int64_t distance) const
    {
        const int lowBits = lowBitsKind == 2 ? 2 : m_dictionaryBits;
        return m_tables.distance[size_t((distance - 1) >> lowBits)].length + lowBits;
    }

    int matchCost(int length, int64_t distance) const
    {
        return m_lengthCost[size_t(length)] + distanceCostOf(length == 2 ? 2 : 3, distance);
    }

    // How many bytes at `a` equal those at `b`, at most `limit`; eight at a time, the first
    // that differs being the lowest set byte of the xor (little-endian). Budget: the backup
    // save within 2x of copying and compressing with zlib (bench_backup); byte by byte the
    // save took about 10% longer.
    static int commonLength(const uint8_t *a, const uint8_t *b, int limit)
    {
        int length = 0;
        while (length + 8 <= limit) {
            uint64_t left, right;
            std::memcpy(&left, a + length, 8);
            std::memcpy(&right, b + length, 8);
            if (left != right)
                return length + (std::countr_zero(left ^ right) >> 3);
            length += 8;
        }
        while (length < limit && a[length] == b[length])
            ++length;
        return length;
    }

    // The matches at `position` (not inserted yet), each longer than the one before and the
    // nearest of its length; at most `limit` bytes long.
    void findAll(int64_t position, int64_t limit, MatchList &matches) const
    {
        matches.clear();
        const int64_t available = std::min<int64_t>({kMaxMatch, m_size - position, limit});
        if (available < 2)
            return;
        const uint32_t pair = uint32_t(byteAt(position)) | uint32_t(byteAt(position + 1)) << 8;
        const int64_t pairAt = positionOf(m_pair[pair]);
        int bestLength = 1;
        if (pairAt >= 0 && position - pairAt <= 256) {
            matches.push_back({2, position - pairAt});
            bestLength = 2;
        }
        if (available < 3)
            return;
        int64_t candidate = positionOf(m_head[hashAt(position)]);
        int chain = kMaxChain;
        const uint8_t *here = bytesAt(position);
        // Inside a run of one byte, hash chains hold every position of older runs, nearest
        // first; the useful one starts a run just as long, followed by the same byte: the
        // run table has it.
        const int run = m_runLength[size_t(position - m_runBase)];
        const auto consider = [&](int64_t from) {
            const uint8_t *there = bytesAt(from);
            if (bestLength >= 2 && there[bestLength] != here[bestLength])
                return 0;
            const int length = commonLength(there, here, int(available));
            if (length > bestLength && length >= 3) {
                bestLength = length;
                matches.push_back({length, position - from});
            }
            return length;
        };
        if (run >= 3) {
            const int64_t start = positionOf(m_runHead[runKey(position)]);
            if (start >= 0 && position - start <= m_window) {
                consider(start);
                if (bestLength == available)
                    return;
            }
        }
        while (candidate >= 0 && position - candidate <= m_window && chain-- > 0) {
            consider(candidate);
            if (bestLength == available)
                break;
            const int64_t previous = positionOf(m_previous[size_t(candidate & (kRing - 1))]);
            if (previous >= candidate)
                break;  // the ring slot was reused by a newer position
            candidate = previous;
        }
    }

    void literal(int64_t position)
    {
        const uint8_t byte = byteAt(position);
        if (m_ascii) {
            const Code code = m_tables.literal[byte];
            m_writer.put(uint32_t(code.bits) << 1, 1 + code.length);
        } else {
            m_writer.put(uint32_t(byte) << 1, 9);
        }
    }

    void match(int length, int64_t distance)
    {
        const int symbol = m_tables.lengthSymbol[size_t(length)];
        const Code lengthCode = m_tables.length[size_t(symbol)];
        m_writer.put(1u | (uint32_t(lengthCode.bits) << 1), 1 + lengthCode.length);
        m_writer.put(uint32_t(length - kLengthBase[size_t(symbol)]), kLengthExtra[size_t(symbol)]);
        const int lowBits = length == 2 ? 2 : m_dictionaryBits;
        const uint32_t value = uint32_t(distance - 1);
        const Code high = m_tables.distance[value >> lowBits];
        m_writer.put(high.bits | ((value & ((1u << lowBits) - 1)) << high.length), high.length + lowBits);
    }

    const uint8_t *m_whole;
    const Reader *m_read;
    const Writer *m_write;
    // The input bytes from position m_base on: the whole input, or m_buffer's window of it.
    const uint8_t *m_bytes = nullptr;
    int64_t m_base = 0;
    std::vector<uint8_t> m_buffer;
    int64_t m_size;
    bool m_ascii;
    int m_dictionaryBits;
    int64_t m_window;
    std::vector<uint8_t> &m_out;
    BitWriter m_writer;
    const Tables &m_tables;
    int64_t m_origin = 0;
    std::vector<int32_t> m_head;
    std::vector<int32_t> m_previous;
    std::vector<int32_t> m_pair;
    std::array<int, 256> m_literalCost{};
    std::array<int, kMaxMatch + 1> m_lengthCost{};
    std::vector<int32_t> m_runHead = std::vector<int32_t>(size_t(1) << 16, kNone);
    std::vector<uint16_t> m_runLength;
    int64_t m_runBase = 0;
};

// ---- Expansion -----------------------------------------------------------------------------

// Reads the stream from the lowest bit of each byte up, eight bytes at a time while they last.
// Past the end it reads zeros and its count goes below zero: the decoder reads an item first
// and then asks whether the stream held it. A streamed reader tops its buffer up from its
// reader whenever fewer than eight bytes are left.
class BitReader {
public:
    BitReader(const uint8_t *data, size_t size) : m_next(data), m_end(data + size) {}
    explicit BitReader(const Reader &read) : m_read(&read), m_storage(size_t(1) << 16) {}
    // At least 56 bits available while the stream still has them (an item takes at most 30).
    void refill()
    {
        if (m_read && m_end - m_next < 8)
            topUp();
        if (m_end - m_next >= 8) {
            uint64_t word;
            std::memcpy(&word, m_next, 8);  // little-endian: the next bits lowest
            // The bits above the count already hold the byte at m_next: or-ing it again is harmless.
            m_buffer |= word << m_count;
            m_next += (63 - m_count) >> 3;
            m_count |= 56;
            return;
        }
        while (m_count <= 56 && m_next < m_end) {
            m_buffer |= uint64_t(*m_next++) << m_count;
            m_count += 8;
        }
    }
    uint32_t peek(int count) const { return uint32_t(m_buffer & ((uint64_t(1) << count) - 1)); }
    void skip(int count)
    {
        m_buffer >>= count;
        m_count -= count;
    }
    uint32_t take(int count)
    {
        const uint32_t value = peek(count);
        skip(count);
        return value;
    }
    // True once more bits were taken than the stream holds.
    bool overrun() const { return m_count < 0; }
    // True when the reader failed: what was decoded then says nothing of the stream.
    bool failed() const { return m_failed; }

private:
    // Until eight bytes are there or the stream has ended: a reader may give a byte at a time.
    void topUp()
    {
        uint8_t *start = m_storage.data();
        size_t held = size_t(m_end - m_next);
        if (held > 0)
            std::memmove(start, m_next, held);
        while (m_read && held < 8) {
            const qint64 got = (*m_read)(reinterpret_cast<char *>(start + held), qint64(m_storage.size() - held));
            if (got <= 0 || size_t(got) > m_storage.size() - held) {
                m_failed = got != 0;
                m_read = nullptr;  // the end: nothing more to top up
                break;
            }
            held += size_t(got);
        }
        m_next = start;
        m_end = start + held;
    }

    const uint8_t *m_next = nullptr;
    const uint8_t *m_end = nullptr;
    uint64_t m_buffer = 0;
    int m_count = 0;
    const Reader *m_read = nullptr;
    std::vector<uint8_t> m_storage;
    bool m_failed = false;
};

// Copies a match of `length` bytes from `distance` back. Chunks may write up to
// kCopySlack bytes past the match: the caller keeps that much room.
constexpr size_t kCopySlack = 16;

inline void copyMatch(uint8_t *to, size_t distance, int length)
{
    const uint8_t *from = to - distance;
    if (distance >= 16) {
        // Each chunk reads bytes written before it, even where source and target overlap.
        for (int done = 0; done < length; done += 16)
            std::memcpy(to + done, from + done, 16);
    } else if (distance >= 8) {
        for (int done = 0; done < length; done += 8)
            std::memcpy(to + done, from + done, 8);
    } else if (distance == 1) {
        std::memset(to, *from, size_t(length));
    } else {
        for (int index = 0; index < length; ++index)
            to[index] = from[index];
    }
}

}  // namespace

Status implode(QByteArrayView input, LiteralMode mode, int dictionarySize, QByteArray &output)
{
    const int dictionaryBits = dictionaryBitsOf(dictionarySize);
    if (dictionaryBits == 0 || (mode != LiteralMode::Ascii && mode != LiteralMode::Binary))
        return kBadParameter;
    std::vector<uint8_t> out;
    out.reserve(size_t(input.size() / 2 + 64));
    Encoder(reinterpret_cast<const uint8_t *>(input.data()), nullptr, input.size(), mode, dictionaryBits, out, nullptr)
        .run();
    output = QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size()));
    return kOk;
}

Status implode(qint64 size, const Reader &read, LiteralMode mode, int dictionarySize, const Writer &write)
{
    const int dictionaryBits = dictionaryBitsOf(dictionarySize);
    if (dictionaryBits == 0 || (mode != LiteralMode::Ascii && mode != LiteralMode::Binary) || size < 0)
        return kBadParameter;
    std::vector<uint8_t> out;
    return Encoder(nullptr, &read, size, mode, dictionaryBits, out, &write).run();
}

namespace {

// Where decoded bytes go. Each says how many it took; room() is asked before each item.
// Counting keeps nothing.
struct CountingOutput {
    size_t written = 0;
    static bool room(int) { return true; }
    void literal(uint8_t) { ++written; }
    void copy(size_t, int length) { written += size_t(length); }
};

// A buffer that holds the whole expansion, and kCopySlack bytes more.
struct FlatOutput {
    uint8_t *out;
    size_t written = 0;
    static bool room(int) { return true; }
    void literal(uint8_t byte) { out[written++] = byte; }
    void copy(size_t distance, int length)
    {
        copyMatch(out + written, distance, length);
        written += size_t(length);
    }
};

// A window that keeps the bytes a match may reach back to and hands the older ones on.
class StreamedOutput {
public:
    explicit StreamedOutput(const Writer &write) : m_write(write), m_window(kHistory + (size_t(1) << 16) + kCopySlack) {}
    size_t written = 0;
    bool room(int length)
    {
        return m_fill + size_t(length) + kCopySlack <= m_window.size() || handOn(kHistory);
    }
    void literal(uint8_t byte)
    {
        m_window[m_fill++] = byte;
        ++written;
    }
    void copy(size_t distance, int length)
    {
        copyMatch(m_window.data() + m_fill, distance, length);
        m_fill += size_t(length);
        written += size_t(length);
    }
    // Hands on all but the last `keep` bytes.
    bool handOn(size_t keep)
    {
        keep = std::min(keep, m_fill);
        const size_t out = m_fill - keep;
        if (out > 0 && !m_write(reinterpret_cast<const char *>(m_window.data()), qint64(out)))
            return false;
        std::memmove(m_window.data(), m_window.data() + out, keep);
        m_fill = keep;
        return true;
    }

private:
    // The farthest a match reaches back: 64 distance codes of 6 low bits.
    static constexpr size_t kHistory = 4096;
    const Writer &m_write;
    std::vector<uint8_t> m_window;
    size_t m_fill = 0;
};

// Decodes the items after the header into `out`, giving kTooLarge past `limit` bytes and
// kWriteFailed when the output cannot take them.
template <class Output>
Status decodeItems(BitReader &reader, bool ascii, int dictionaryBits, Output &out, size_t limit = SIZE_MAX)
{
    const Tables &t = tables();
    for (;;) {
        reader.refill();
        const bool isMatch = reader.take(1) != 0;
        if (!isMatch) {
            uint32_t literal;
            if (ascii) {
                const auto entry = t.literalDecode.entries[reader.peek(13)];
                if (entry.length == 0)
                    return kTruncated;
                reader.skip(entry.length);
                literal = entry.symbol;
            } else {
                literal = reader.take(8);
            }
            if (reader.overrun())
                return kTruncated;
            if (out.written + 1 > limit)
                return kTooLarge;
            if (!out.room(1))
                return kWriteFailed;
            out.literal(uint8_t(literal));
            continue;
        }
        const auto lengthEntry = t.lengthDecode.entries[reader.peek(7)];
        if (lengthEntry.length == 0)
            return kTruncated;
        reader.skip(lengthEntry.length);
        const int length = kLengthBase[lengthEntry.symbol] + int(reader.take(kLengthExtra[lengthEntry.symbol]));
        if (reader.overrun())
            return kTruncated;
        if (length == kEndLength)
            return kOk;
        const auto distanceEntry = t.distanceDecode.entries[reader.peek(8)];
        if (distanceEntry.length == 0)
            return kTruncated;
        reader.skip(distanceEntry.length);
        const int lowBits = length == 2 ? 2 : dictionaryBits;
        const size_t distance = (size_t(distanceEntry.symbol) << lowBits | reader.take(lowBits)) + 1;
        if (reader.overrun())
            return kTruncated;
        if (distance > out.written)
            return kBadData;
        if (out.written + size_t(length) > limit)
            return kTooLarge;
        if (!out.room(length))
            return kWriteFailed;
        out.copy(distance, length);
    }
}

// The header's literal mode and dictionary bits; kOk when they are the format's.
Status readHeader(uint8_t mode, uint8_t dictionaryBits)
{
    return mode > 1 || dictionaryBits < 4 || dictionaryBits > 6 ? kBadHeader : kOk;
}

}  // namespace

Status explode(QByteArrayView input, QByteArray &output, qsizetype limit)
{
    if (input.size() < 2)
        return input.isEmpty() ? kBadHeader : kTruncated;
    const auto *bytes = reinterpret_cast<const uint8_t *>(input.data());
    if (const Status status = readHeader(bytes[0], bytes[1]); status != kOk)
        return status;
    const bool ascii = bytes[0] == 1;
    const int dictionaryBits = bytes[1];
    const auto items = [&] { return BitReader(bytes + 2, size_t(input.size() - 2)); };
    // Checking and counting first costs a fraction of writing, and lets the output be
    // allocated once at its size: growing a buffer of many megabytes copies it over and over.
    // A few bytes of stream can stand for megabytes: the count stops at the limit, so that
    // nothing is allocated for a stream that expands beyond it.
    CountingOutput counted;
    BitReader counting = items();
    if (const Status status = decodeItems(counting, ascii, dictionaryBits, counted, size_t(std::max<qsizetype>(limit, 0)));
        status != kOk)
        return status;
    const size_t size = counted.written;
    const qsizetype room = qsizetype(size + kCopySlack);
    BitReader writing = items();
    if (output.isDetached() && output.capacity() >= room) {
        // The stream is known good: written straight into the caller's own buffer, which
        // holds enough already (an expansion done again), so no fresh pages are touched.
        output.resize(room);
        FlatOutput into{reinterpret_cast<uint8_t *>(output.data())};
        const Status status = decodeItems(writing, ascii, dictionaryBits, into);
        output.resize(qsizetype(into.written));
        return status == kOk && into.written == size ? kOk : kBadData;  // cannot fail: the same bits decode the same way
    }
    QByteArray expanded(room, Qt::Uninitialized);
    FlatOutput into{reinterpret_cast<uint8_t *>(expanded.data())};
    if (decodeItems(writing, ascii, dictionaryBits, into) != kOk || into.written != size)
        return kBadData;  // cannot happen: the same bits decode the same way
    expanded.resize(qsizetype(size));
    output = std::move(expanded);
    return kOk;
}

Status explode(const Reader &read, const Writer &write, qint64 limit, qint64 *expanded)
{
    if (expanded)
        *expanded = 0;
    char header[2];
    qint64 got = 0;
    while (got < 2) {
        const qint64 part = read(header + got, 2 - got);
        if (part < 0)
            return kReadFailed;
        if (part == 0)
            return got == 0 ? kBadHeader : kTruncated;
        got += part;
    }
    if (const Status status = readHeader(uint8_t(header[0]), uint8_t(header[1])); status != kOk)
        return status;
    BitReader reader(read);
    StreamedOutput out(write);
    Status status = decodeItems(reader, header[0] == 1, header[1], out, size_t(std::max<qint64>(limit, 0)));
    if (reader.failed())
        status = kReadFailed;
    if (status == kOk && !out.handOn(0))
        status = kWriteFailed;
    if (expanded)
        *expanded = qint64(out.written);
    return status;
}

}  // namespace platform::dcl

namespace platform {
namespace {

struct OpenFile {
    std::unique_ptr<QFile> input;
    std::unique_ptr<QSaveFile> output;
};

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
    if (output.output->write(compressed) != compressed.size() || !output.output->commit())
        return dcl::kWriteFailed;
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
    const dcl::Status status = dcl::explode(compressed, expanded);
    if (status != dcl::kOk)
        return int16_t(status);
    QSaveFile output(destination);
    if (destination.isEmpty() || !output.open(QIODevice::WriteOnly) ||
        output.write(expanded) != expanded.size() || !output.commit())
        return dcl::kWriteFailed;
    bytesWritten = int32_t(expanded.size());
    return dcl::kOk;
}

void PKCloseFile(int32_t handle)
{
    // An output never committed is discarded when its QSaveFile goes.
    take(handle);
}

}  // namespace platform
