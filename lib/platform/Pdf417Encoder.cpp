/*
 * Encodes a file as one PDF417 symbol, or as a numbered set of them, and draws each as a
 * monochrome bitmap. The caller sets rows, columns and error correction, makes an input and an
 * output object, then alternates PDFEncode and PDFMakeImage until PDFEncode answers 0. The first
 * PDFEncode reads the file and plans the segments; later calls hand out one symbol each through
 * m_symbol, which PDFMakeImage draws. The settings must stay unchanged from the first block to the
 * last, because the plan is made once and a block may be encoded again when handed out.
 */
#include "Pdf417Encoder.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zint.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

namespace {

constexpr int kMaxCodewords = 928;
constexpr int kMaxColumns = 30;
constexpr int kRowModules = 3;
constexpr int kQuietModules = 2;
// 96 pixels in 0.0254 m are 3779.5 pixels a metre, rounded up.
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
    // Each group is padded to three digits: 7, 845 and 30 give "007845030". Without the zeros the
    // groups would shift and the id would be shorter than nine digits.
    for (int group = 0; group < kFileIdDigits / 3; ++group)
        id += QByteArray::number(QRandomGenerator::global()->bounded(900)).rightJustified(3, '0');
    return id;
}

void putLittleEndian(uchar *at, uint32_t value, int bytes)
{
    // Lowest byte first, as bitmap headers want it: 62 in four bytes is 3E 00 00 00.
    for (int i = 0; i < bytes; ++i)
        at[i] = uchar(value >> (8 * i));
}

}  // namespace

Pdf417Encoder::~Pdf417Encoder() = default;

// Level n spends 2^(n+1) codewords on correction. The percentage is rounded up to whole codewords
// and can only raise the recommended level: 200 data codewords at 50 % want 100, so the level
// climbs from 4 (32) through 5 (64) to 6 (128). It stops at 8, 512 codewords, even if more were
// wanted.
int Pdf417Encoder::eccLevelFor(int dataCodewords, int percent)
{
    const int64_t wanted = (int64_t(dataCodewords) * percent + 99) / 100;
    int level = recommendedLevel(dataCodewords);
    while (level < 8 && (int64_t(1) << (level + 1)) < wanted)
        ++level;
    return level;
}

// For example, 100 bytes take 2 + 16 * 5 + 4 = 86 codewords; as a segment of a set 96, and 97 if
// it is the last.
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

// Answers the most bytes one symbol holds under the current settings, or 0 when not even one fits.
// It counts plain byte compaction, so it is a starting estimate that plan() still tries out with
// zint.
qsizetype Pdf417Encoder::capacity(bool macro, bool lastSegment) const
{
    // With columns left at 0, the widest symbol counts: 20 rows give 600 codewords, while 40 rows
    // stop at 928.
    const int limit = m_columns > 0 ? m_rows * m_columns : std::min(kMaxCodewords, m_rows * kMaxColumns);
    const auto fits = [&](qsizetype bytes) {
        const int data = dataCodewordsFor(bytes, macro, lastSegment);
        return data + (1 << (eccLevelFor(data, m_percent) + 1)) <= limit;
    };
    // The total grows with the bytes: the largest that fits by halving.
    qsizetype low = 0, high = qsizetype(kMaxCodewords) * 6 / 5 + 6;
    while (low < high) {
        // Rounded up, so that low advances when the two are neighbours. With 4 and 5 a middle of 4
        // that fits would repeat for ever.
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
    // Zero columns leaves the width to the encoder. The area is limited as well: 90 rows by 10
    // columns is 900 codewords and passes, 90 by 11 is 990 and is refused. A refusal keeps the
    // earlier size.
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
    // -1 means no limit.
    if (count != -1 && count < 1)
        return 0;
    m_maximumBlocks = count;
    return 1;
}

int32_t Pdf417Encoder::MakeFilenameObject(FileObject &object, int32_t mode, const QString &path)
{
    // Emptied before the checks, so a refused call leaves an object without a mode, which
    // PDFEncode and PDFMakeImage turn down.
    object = FileObject{};
    if ((mode != kInputFile && mode != kOutputFile) || path.isEmpty())
        return 0;
    // An output needs its folder to exist already. An input is not looked at until PDFEncode opens
    // it.
    if (mode == kOutputFile && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return 0;
    object.mode = mode;
    object.path = path;
    if (mode == kInputFile)
        object.fileId = newFileId();
    return 1;
}

// Encodes one segment and unpacks zint's result to one bool a module, true for a dark one. The
// index counts from 1, and the segment with index equal to count is the last. A count of 1 gives a
// plain symbol without a macro block.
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
        // The extra byte is the terminating zero that QByteArray keeps after its data; zint reads
        // the id as a C string.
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

// Cuts the input into consecutive segments and keeps the symbol encoded for each. A single plain
// symbol is tried first, even with macro enabled; a set is made only if that fails and macro is
// on. segments and symbols grow together, so one position serves both.
bool Pdf417Encoder::plan(FileObject &input)
{
    input.planned = true;
    input.segments.clear();
    input.symbols.clear();
    if (m_rows == 0)
        return false;
    const QByteArrayView data(input.data);
    const qsizetype total = data.size();
    if (total <= capacity(false, false)) {
        if (auto symbol = encodeSymbol(data, 1, 1, input.fileId)) {
            input.segments.emplace_back(0, total);
            input.symbols.push_back({1, std::move(*symbol)});
            return true;
        }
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
    // Rounded up, and at least 2 because a single symbol has just failed: 2500 bytes at 1000 a
    // segment give 3.
    const int guess = int(std::max<qsizetype>(2, (total + full - 1) / full));
    qsizetype offset = 0;
    while (offset < total) {
        const int index = int(input.segments.size()) + 1;
        const qsizetype remaining = total - offset;
        const auto attempt = [&](qsizetype length, bool isLast) {
            // The count of a segment that is not the last must stay above its index, or
            // encodeSymbol would mark it as the last.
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
            // Steps back by 32, 64, 128 bytes and so on until a length fits. If 1000 and 968 fail
            // and 904 fits, the search goes on between 904 and 968.
            for (qsizetype step = 32;; step *= 2) {
                low = std::max<qsizetype>(high - step, 0);
                if (low == 0 || (best = attempt(low, false)))
                    break;
                high = low;
            }
            if (low == 0)
                return false;
            // Here low fits, best is the symbol of exactly that length, and high does not fit. The
            // halving keeps all three true until the two are neighbours.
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

// Answers the 1-based number of the block now in m_symbol, 0 when the blocks are used up, or an
// error constant. The second argument is ignored.
int32_t Pdf417Encoder::PDFEncode(FileObject &input, int32_t)
{
    // Cleared first, so that after an error or the end PDFMakeImage cannot draw the previous block
    // again.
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
    // The stored symbol serves only if it was made with the final count. With a guess of 3 and a
    // real count of 4, blocks 1 and 2 carry a 3 and are encoded again, while 3 and 4 already carry
    // a 4.
    if (tried.count == count) {
        m_symbol = std::move(tried.modules);
    } else {
        auto symbol = encodeSymbol(QByteArrayView(input.data).sliced(offset, length), input.next + 1, count, input.fileId);
        if (!symbol)
            return kEncoderFailed;
        m_symbol = std::move(*symbol);
    }
    // Frees the modules of a block already handed out.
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
    // Any other format also switches the output off, and PDFMakeImage then refuses to draw.
    m_dibOutput = format == kDibAtFullSize;
    return m_dibOutput ? 1 : 0;
}

// Here 0 is success, unlike in the setters: 1 means there is nothing to draw or nowhere to put it,
// 2 that the file could not be written.
int32_t Pdf417Encoder::PDFMakeImage(FileObject &output, int32_t &bytesWritten)
{
    bytesWritten = 0;
    if (!m_dibOutput || output.mode != kOutputFile || m_symbol.empty())
        return 1;
    const size_t width = m_symbol.front().size() + 2 * kQuietModules;
    std::vector<std::vector<bool>> pixels(kQuietModules, std::vector<bool>(width));
    // Each row is drawn three pixels high and each module one pixel wide, inside a blank border of
    // two: 20 rows make 64 pixel rows.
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
    // The width is taken from the first row, so the others must be at least as long.
    if (rows.empty() || rows.front().empty())
        return false;
    const auto width = uint32_t(rows.front().size()), height = uint32_t(rows.size());
    // Bitmap lines are padded to whole groups of four bytes: 107 pixels need 14 bytes and take 16.
    const uint32_t stride = ((width + 31) / 32) * 4;
    // File header, info header and a palette of two colours, four bytes each: the pixels begin at
    // byte 62.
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
    // The file is created readable and writable by its owner only. A short write or a failed flush
    // removes it, so no cut bitmap stays behind.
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
