#include "Pdf417Encoder.h"

#include "Exige.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zint.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace platform {

namespace {

constexpr int kMaxCodewords = 928;
constexpr int kMaxColumns = 30;
constexpr int kRowModules = 3;
constexpr int kQuietModules = 2;
constexpr int kPixelsPerMetre = 3780;  // 96 pixels an inch: 15 twips a pixel
constexpr int kFileIdDigits = 9;       // three groups of three digits, each below 900
constexpr int kMaxSequence = 99999;

struct ZintDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// The level the standard recommends for that many data codewords.
int recommendedLevel(int dataCodewords)
{
    if (dataCodewords <= 40)
        return 2;
    if (dataCodewords <= 160)
        return 3;
    if (dataCodewords <= 320)
        return 4;
    if (dataCodewords <= 863)
        return 5;
    return 6;
}

QByteArray newFileId()
{
    QByteArray id;
    for (int group = 0; group < kFileIdDigits / 3; ++group)
        id += QByteArray::number(QRandomGenerator::global()->bounded(900)).rightJustified(3, '0');
    return id;
}

constexpr int kCodewordValues = 929;
constexpr int kCodewordModules = 17;
constexpr int kStopModules = 18;

// Byte compaction as zint does it (latch 924 for a multiple of six bytes, else 901; five
// codewords for each six bytes, one for each byte left), appended to `codewords`.
void compactBytes(QByteArrayView bytes, std::vector<int> &codewords)
{
    codewords.push_back(bytes.size() % 6 == 0 ? 924 : 901);
    qsizetype at = 0;
    for (; at + 6 <= bytes.size(); at += 6) {
        uint64_t value = 0;
        for (int i = 0; i < 6; ++i)
            value = (value << 8) | uchar(bytes[at + i]);
        int digits[5];
        for (int i = 4; i >= 0; --i) {
            digits[i] = int(value % 900);
            value /= 900;
        }
        codewords.insert(codewords.end(), digits, digits + 5);
    }
    for (; at < bytes.size(); ++at)
        codewords.push_back(uchar(bytes[at]));
}

// The Reed-Solomon codewords (2^(level+1)) of `data` over GF(929), highest first: the
// remainder of data(x)·x^k by the generator (x − 3)(x − 3²)…(x − 3^k), negated.
std::vector<int> errorCorrection(const std::vector<int> &data, int level)
{
    const int k = 1 << (level + 1);
    std::vector<int> generator{1};  // coefficients, lowest power first
    int power = 1;
    for (int j = 1; j <= k; ++j) {
        power = power * 3 % kCodewordValues;
        std::vector<int> next(generator.size() + 1, 0);
        for (size_t i = 0; i < generator.size(); ++i) {
            next[i + 1] = (next[i + 1] + generator[i]) % kCodewordValues;
            next[i] = (next[i] + (kCodewordValues - power) * generator[i]) % kCodewordValues;
        }
        generator = std::move(next);
    }
    std::vector<int> remainder(size_t(k), 0);
    for (const int codeword : data) {
        const int factor = (codeword + remainder[size_t(k - 1)]) % kCodewordValues;
        for (int j = k - 1; j > 0; --j)
            remainder[size_t(j)] = (remainder[size_t(j - 1)] + kCodewordValues - factor * generator[size_t(j)] % kCodewordValues)
                                   % kCodewordValues;
        remainder[0] = (kCodewordValues - factor * generator[0] % kCodewordValues) % kCodewordValues;
    }
    std::vector<int> result;
    for (int j = k - 1; j >= 0; --j)
        result.push_back(remainder[size_t(j)] == 0 ? 0 : kCodewordValues - remainder[size_t(j)]);
    return result;
}

// The left and right row indicators of row `row` of a symbol.
std::pair<int, int> rowIndicators(int row, int rows, int columns, int level)
{
    const int base = 30 * (row / 3);
    const int rowsPart = (rows - 1) / 3, levelPart = level * 3 + (rows - 1) % 3, columnsPart = columns - 1;
    switch (row % 3) {
    case 0:
        return {base + rowsPart, base + columnsPart};
    case 1:
        return {base + levelPart, base + rowsPart};
    default:
        return {base + columnsPart, base + levelPart};
    }
}

// The bar patterns zint draws: each codeword value in each of the three clusters (row mod 3)
// as 17 modules, and the start and stop patterns. zint keeps its table to itself, so it is read
// off symbols zint made of codewords known in advance (byte-compacted high bytes, padding, our
// own error correction and row indicators): every pattern must come out the same wherever it
// is seen, and every value of every cluster be seen, or there is no table.
struct BarPatterns {
    std::array<std::array<uint32_t, kCodewordValues>, 3> codewords{};
    uint32_t start = 0;
    uint32_t stop = 0;
};

uint32_t modulesAt(const zint_symbol &symbol, int row, int column, int count)
{
    uint32_t bits = 0;
    for (int i = 0; i < count; ++i)
        bits = (bits << 1) | uint32_t((symbol.encoded_data[row][(column + i) / 8] >> ((column + i) % 8)) & 1);
    return bits;
}

std::optional<BarPatterns> readBarPatterns()
{
    constexpr int rows = 30, columns = 30, level = 8, groups = 77;
    const int eccCount = 1 << (level + 1);
    BarPatterns table;
    std::array<std::vector<bool>, 3> seen;
    seen.fill(std::vector<bool>(kCodewordValues, false));
    int missing = 3 * kCodewordValues;
    QRandomGenerator random(kCodewordValues);
    for (int attempt = 0; attempt < 400 && missing > 0; ++attempt) {
        QByteArray bytes(groups * 6, '\0');
        for (auto &byte : bytes)
            byte = char(random.bounded(128, 256));
        std::vector<int> codewords{0};
        compactBytes(bytes, codewords);
        codewords.resize(size_t(rows * columns - eccCount), 900);
        codewords[0] = int(codewords.size());
        const std::vector<int> ecc = errorCorrection(codewords, level);
        codewords.insert(codewords.end(), ecc.begin(), ecc.end());

        std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
        if (!symbol)
            return std::nullopt;
        symbol->symbology = BARCODE_PDF417;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = level;
        symbol->option_2 = columns;
        symbol->option_3 = rows;
        if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const uchar *>(bytes.constData()), int(bytes.size())) >= ZINT_ERROR
            || symbol->rows != rows || symbol->width != kCodewordModules * (columns + 3) + kStopModules)
            return std::nullopt;
        for (int row = 0; row < rows; ++row) {
            const auto [left, right] = rowIndicators(row, rows, columns, level);
            std::vector<int> values{left};
            values.insert(values.end(), codewords.begin() + row * columns, codewords.begin() + (row + 1) * columns);
            values.push_back(right);
            const uint32_t start = modulesAt(*symbol, row, 0, kCodewordModules);
            const uint32_t stop = modulesAt(*symbol, row, symbol->width - kStopModules, kStopModules);
            if ((table.start && table.start != start) || (table.stop && table.stop != stop))
                return std::nullopt;
            table.start = start;
            table.stop = stop;
            for (size_t i = 0; i < values.size(); ++i) {
                const uint32_t pattern = modulesAt(*symbol, row, kCodewordModules * int(i + 1), kCodewordModules);
                uint32_t &known = table.codewords[size_t(row % 3)][size_t(values[i])];
                if (seen[size_t(row % 3)][size_t(values[i])] && known != pattern)
                    return std::nullopt;
                if (!seen[size_t(row % 3)][size_t(values[i])]) {
                    seen[size_t(row % 3)][size_t(values[i])] = true;
                    known = pattern;
                    --missing;
                }
            }
        }
    }
    if (missing > 0)
        return std::nullopt;
    for (const auto &cluster : table.codewords) {
        std::vector<uint32_t> sorted(cluster.begin(), cluster.end());
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return std::nullopt;
    }
    return table;
}

const BarPatterns *barPatterns()
{
    static const std::optional<BarPatterns> table = readBarPatterns();
    return table ? &*table : nullptr;
}

void putLittleEndian(uchar *at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = uchar(value >> (8 * i));
}

}  // namespace

Pdf417Encoder::~Pdf417Encoder() = default;

int Pdf417Encoder::eccLevelFor(int dataCodewords, int percent)
{
    const int64_t wanted = (int64_t(dataCodewords) * percent + 99) / 100;
    int level = recommendedLevel(dataCodewords);
    while (level < 8 && (int64_t(1) << (level + 1)) < wanted)
        ++level;
    return level;
}

int Pdf417Encoder::dataCodewordsFor(qsizetype bytes, bool macro, bool lastSegment)
{
    // Length descriptor and byte latch, five codewords for six bytes and one for each byte
    // left; the macro block is its marker, a 2-codeword segment index, the file id (one
    // codeword a group of three digits), the segment count field (4) and, last, a terminator.
    int count = 2 + int(bytes / 6) * 5 + int(bytes % 6);
    if (macro)
        count += 1 + 2 + kFileIdDigits / 3 + 4 + (lastSegment ? 1 : 0);
    return count;
}

qsizetype Pdf417Encoder::capacity(bool macro, bool lastSegment) const
{
    const int limit = m_columns > 0 ? m_rows * m_columns : std::min(kMaxCodewords, m_rows * kMaxColumns);
    const auto fits = [&](qsizetype bytes) {
        const int data = dataCodewordsFor(bytes, macro, lastSegment);
        return data + (1 << (eccLevelFor(data, m_percent) + 1)) <= limit;
    };
    // The total grows with the bytes: the largest that fits by halving.
    qsizetype low = 0, high = qsizetype(kMaxCodewords) * 6 / 5 + 6;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int32_t Pdf417Encoder::PDFSetDimType(int32_t type)
{
    return type == 0 ? 1 : 0;
}

int32_t Pdf417Encoder::PDFSetRowCol(int32_t rows, int32_t columns)
{
    if (rows < 3 || rows > 90 || columns < 0 || columns > kMaxColumns || rows * columns > kMaxCodewords)
        return 0;
    m_rows = rows;
    m_columns = columns;
    return 1;
}

int32_t Pdf417Encoder::PDFSetECCPercent(int32_t percent)
{
    if (percent < 0 || percent > 100)
        return 0;
    m_percent = percent;
    return 1;
}

int32_t Pdf417Encoder::MPDFEnable()
{
    m_macro = true;
    return 1;
}

int32_t Pdf417Encoder::MPDFBlockCount(int32_t count)
{
    if (count != -1 && count < 1)
        return 0;
    m_maximumBlocks = count;
    return 1;
}

int32_t Pdf417Encoder::MakeFilenameObject(FileObject &object, int32_t mode, const QString &path)
{
    object = FileObject{};
    if ((mode != kInputFile && mode != kOutputFile) || path.isEmpty())
        return 0;
    if (mode == kOutputFile && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return 0;
    object.mode = mode;
    object.path = path;
    if (mode == kInputFile)
        object.fileId = newFileId();
    return 1;
}

std::optional<std::vector<std::vector<bool>>> Pdf417Encoder::encodeSymbol(QByteArrayView bytes, int index, int count,
                                                                            const QByteArray &fileId) const
{
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return std::nullopt;
    const bool sequence = count > 1;
    symbol->symbology = BARCODE_PDF417;
    symbol->input_mode = DATA_MODE;
    symbol->option_1 = eccLevelFor(dataCodewordsFor(bytes.size(), sequence, index == count), m_percent);
    symbol->option_2 = m_columns;
    symbol->option_3 = m_rows;
    if (sequence) {
        symbol->structapp.index = index;
        symbol->structapp.count = count;
        std::memcpy(symbol->structapp.id, fileId.constData(), size_t(fileId.size()) + 1);
    }
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const uchar *>(bytes.data()), int(bytes.size()));
    // zint answers warnings below ZINT_ERROR; more rows than asked would not print in place.
    if (status >= ZINT_ERROR || symbol->rows != m_rows)
        return std::nullopt;
    std::vector<std::vector<bool>> modules(size_t(symbol->rows), std::vector<bool>(size_t(symbol->width)));
    for (int row = 0; row < symbol->rows; ++row)
        for (int column = 0; column < symbol->width; ++column)
            modules[size_t(row)][size_t(column)] = (symbol->encoded_data[row][column / 8] >> (column % 8)) & 1;
    return modules;
}

std::optional<Pdf417Encoder::Modules> Pdf417Encoder::encodeSetOfOne(QByteArrayView bytes, const QByteArray &fileId) const
{
    // zint makes sequences of two symbols or more only: the symbol of a set of one is put
    // together here, codeword by codeword, and drawn with zint's own bar patterns.
    const BarPatterns *patterns = barPatterns();
    if (!patterns || !barPatternsReadable() || fileId.size() != kFileIdDigits)
        return std::nullopt;
    const int dataCount = dataCodewordsFor(bytes.size(), true, true);
    const int level = eccLevelFor(dataCount, m_percent);
    const int eccCount = 1 << (level + 1);
    const int columns = m_columns > 0 ? m_columns : (dataCount + eccCount + m_rows - 1) / m_rows;
    if (columns < 1 || columns > kMaxColumns || m_rows * columns > kMaxCodewords || dataCount + eccCount > m_rows * columns)
        return std::nullopt;
    std::vector<int> codewords{0};
    compactBytes(bytes, codewords);
    // Padding, then the control block: segment index 0, the file id a codeword for each three
    // digits, the segment count 1, the last-segment marker; the count and index as zint writes
    // them, each a "1" followed by five digits in base 900.
    codewords.resize(size_t(m_rows * columns - eccCount - (dataCount - int(codewords.size()))), 900);
    codewords.insert(codewords.end(), {928, 100000 / 900, 100000 % 900});
    for (int group = 0; group < kFileIdDigits / 3; ++group)
        codewords.push_back(fileId.mid(group * 3, 3).toInt());
    codewords.insert(codewords.end(), {923, 1, 100001 / 900, 100001 % 900, 922});
    codewords[0] = int(codewords.size());
    const std::vector<int> ecc = errorCorrection(codewords, level);
    codewords.insert(codewords.end(), ecc.begin(), ecc.end());
    QORVA_EXIGE(int(codewords.size()) == m_rows * columns, "the symbol holds exactly its rows times its columns");

    Modules modules;
    modules.resize(size_t(m_rows));
    const auto put = [](std::vector<bool> &row, uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i)
            row.push_back((bits >> i) & 1);
    };
    for (int row = 0; row < m_rows; ++row) {
        std::vector<bool> &line = modules[size_t(row)];
        const auto &cluster = patterns->codewords[size_t(row % 3)];
        const auto [left, right] = rowIndicators(row, m_rows, columns, level);
        put(line, patterns->start, kCodewordModules);
        put(line, cluster[size_t(left)], kCodewordModules);
        for (int column = 0; column < columns; ++column)
            put(line, cluster[size_t(codewords[size_t(row * columns + column)])], kCodewordModules);
        put(line, cluster[size_t(right)], kCodewordModules);
        put(line, patterns->stop, kStopModules);
    }
    return modules;
}

bool Pdf417Encoder::barPatternsReadable() const { return barPatterns() != nullptr; }

bool Pdf417Encoder::plan(FileObject &input)
{
    input.planned = true;
    input.segments.clear();
    input.symbols.clear();
    if (m_rows == 0)
        return false;
    const QByteArrayView data(input.data);
    const qsizetype total = data.size();
    // A set of one is a sequence too: one symbol with its control block.
    if (total <= capacity(m_macro, true)) {
        if (auto symbol = m_macro ? encodeSetOfOne(data, input.fileId) : encodeSymbol(data, 1, 1, input.fileId)) {
            input.segments.emplace_back(0, total);
            input.symbols.push_back({1, std::move(*symbol)});
            return true;
        }
        // Cutting it further would end in a plain symbol of one, without the sequence's block.
        if (m_macro)
            return false;
    }
    if (!m_macro)
        return false;
    // The codewords zint spends depend on the bytes (it switches modes where it sees text),
    // so each segment is tried, from the byte-compaction bound down. Index and count take
    // the same codewords whatever their values, so a try with the count the set will most
    // likely have is kept as the symbol itself.
    const qsizetype full = capacity(true, false), last = capacity(true, true);
    if (full < 1 || last < 1)
        return false;
    const int guess = int(std::max<qsizetype>(2, (total + full - 1) / full));
    qsizetype offset = 0;
    while (offset < total) {
        const int index = int(input.segments.size()) + 1;
        const qsizetype remaining = total - offset;
        const auto attempt = [&](qsizetype length, bool isLast) {
            const int count = isLast ? index : std::max(guess, index + 1);
            auto symbol = encodeSymbol(data.sliced(offset, length), index, count, input.fileId);
            return symbol ? std::optional<Tried>(Tried{count, std::move(*symbol)}) : std::nullopt;
        };
        if (remaining <= last) {
            if (auto tried = attempt(remaining, true)) {
                input.segments.emplace_back(offset, remaining);
                input.symbols.push_back(std::move(*tried));
                break;
            }
        }
        // The longest that fits, leaving at least one byte for the last segment.
        qsizetype high = std::min(full, remaining - 1), low = 0;
        std::optional<Tried> best = attempt(high, false);
        if (best) {
            low = high;
        } else {
            for (qsizetype step = 32;; step *= 2) {
                low = std::max<qsizetype>(high - step, 0);
                if (low == 0 || (best = attempt(low, false)))
                    break;
                high = low;
            }
            if (low == 0)
                return false;
            while (high - low > 1) {
                const qsizetype middle = (low + high) / 2;
                if (auto tried = attempt(middle, false)) {
                    low = middle;
                    best = std::move(tried);
                } else {
                    high = middle;
                }
            }
        }
        input.segments.emplace_back(offset, low);
        input.symbols.push_back(std::move(*best));
        offset += low;
        if (input.segments.size() > size_t(kMaxSequence))
            return false;
    }
    const auto count = qsizetype(input.segments.size());
    return m_maximumBlocks == -1 || count <= m_maximumBlocks;
}

int32_t Pdf417Encoder::PDFEncode(FileObject &input, int32_t)
{
    m_symbol.clear();
    if (input.mode != kInputFile)
        return kNoInput;
    if (!input.planned) {
        m_lastBlockCount = 0;
        QFile file(input.path);
        if (!file.open(QIODevice::ReadOnly))
            return kNoInput;
        input.data = file.readAll();
        if (input.data.isEmpty() || file.error() != QFileDevice::NoError)
            return kNoInput;
        const bool planned = plan(input);
        // The count is told also when it is more than allowed.
        m_lastBlockCount = int32_t(input.segments.size());
        if (!planned)
            return kDoesNotFit;
    }
    if (input.next >= qsizetype(input.segments.size()))
        return 0;

    const auto [offset, length] = input.segments[size_t(input.next)];
    const int count = int(input.segments.size());
    Tried &tried = input.symbols[size_t(input.next)];
    if (tried.count == count) {
        m_symbol = std::move(tried.modules);
    } else {
        auto symbol = encodeSymbol(QByteArrayView(input.data).sliced(offset, length), input.next + 1, count, input.fileId);
        if (!symbol)
            return kEncoderFailed;
        m_symbol = std::move(*symbol);
    }
    tried = {};
    return ++input.next;
}

int32_t Pdf417Encoder::MPDFQueryBlockCount()
{
    return m_lastBlockCount;
}

int32_t Pdf417Encoder::PDFAbort(FileObject &object)
{
    object = FileObject{};
    return 1;
}

int32_t Pdf417Encoder::PDFOutputAsDIBFile(int32_t format, int32_t)
{
    m_dibOutput = format == kDibAtFullSize;
    return m_dibOutput ? 1 : 0;
}

int32_t Pdf417Encoder::PDFMakeImage(FileObject &output, int32_t &bytesWritten)
{
    bytesWritten = 0;
    if (!m_dibOutput || output.mode != kOutputFile || m_symbol.empty())
        return 1;
    const size_t width = m_symbol.front().size() + 2 * kQuietModules;
    std::vector<std::vector<bool>> pixels(kQuietModules, std::vector<bool>(width));
    pixels.reserve(m_symbol.size() * kRowModules + 2 * kQuietModules);
    for (const auto &row : m_symbol) {
        std::vector<bool> line(width);
        std::copy(row.begin(), row.end(), line.begin() + kQuietModules);
        for (int i = 0; i < kRowModules; ++i)
            pixels.push_back(line);
    }
    pixels.resize(pixels.size() + kQuietModules, std::vector<bool>(width));
    return writeMonochromeBitmap(output.path, pixels, kPixelsPerMetre, &bytesWritten) ? 0 : 2;
}

bool writeMonochromeBitmap(const QString &path, const std::vector<std::vector<bool>> &rows, int pixelsPerMetre,
                           int32_t *bytesWritten)
{
    if (rows.empty() || rows.front().empty())
        return false;
    const auto width = uint32_t(rows.front().size()), height = uint32_t(rows.size());
    const uint32_t stride = ((width + 31) / 32) * 4;
    const uint32_t headers = 14 + 40 + 8;
    QByteArray bytes(qsizetype(headers + stride * height), '\0');
    auto *at = reinterpret_cast<uchar *>(bytes.data());
    at[0] = 'B';
    at[1] = 'M';
    putLittleEndian(at + 2, uint32_t(bytes.size()), 4);
    putLittleEndian(at + 10, headers, 4);
    putLittleEndian(at + 14, 40, 4);
    putLittleEndian(at + 18, width, 4);
    putLittleEndian(at + 22, height, 4);
    putLittleEndian(at + 26, 1, 2);   // planes
    putLittleEndian(at + 28, 1, 2);   // bits a pixel
    putLittleEndian(at + 34, stride * height, 4);
    putLittleEndian(at + 38, uint32_t(pixelsPerMetre), 4);
    putLittleEndian(at + 42, uint32_t(pixelsPerMetre), 4);
    putLittleEndian(at + 46, 2, 4);   // colours used
    // Palette: 0 black, 1 white.
    putLittleEndian(at + 58, 0x00FFFFFF, 4);
    // Rows bottom up, a set bit white.
    for (uint32_t y = 0; y < height; ++y) {
        const auto &row = rows[height - 1 - y];
        uchar *line = at + headers + y * stride;
        for (uint32_t x = 0; x < width; ++x)
            if (!row[x])
                line[x / 8] |= uchar(0x80 >> (x % 8));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        return false;
    }
    if (bytesWritten)
        *bytesWritten = int32_t(bytes.size());
    return true;
}

}  // namespace platform
