#pragma once
// The PDF417 encoder library the symbol generator calls, under the names of its eleven calls,
// over libzint. A data file is cut in order into the longest byte segments that fit one symbol
// of the set dimensions, each encoded as one symbol of a Macro PDF417 sequence (segment index,
// segment count and one numeric file id, new for each input file object), the last with the
// last-segment marker. A file that fits one symbol is a sequence of one: segment index 0,
// count 1, the file id and the marker (zint makes sequences of two or more; that symbol is put
// together codeword by codeword here and drawn with zint's bar patterns). Without MPDFEnable a
// file must fit one plain symbol.
//
// Settings:
//  - dimension type 0: rows and columns are given (the only type there is);
//  - rows 3 to 90, columns 0 to 30 (0: the columns chosen to fit, up to 30), at most 928
//    codewords in all;
//  - error correction in percent (0 to 100): the smallest level whose codewords are at least
//    that share of the symbol's data codewords, never below the level the standard
//    recommends for that many data codewords;
//  - block count: -1 as many symbols as needed, n > 0 at most n.
// An image is a 1-bit Windows bitmap: one pixel a module, each row 3 modules high, a quiet
// zone of 2 modules all round, 96 pixels an inch.
//
// Return values follow the library: non-zero accepts a setting, MakeFilenameObject answers 1
// when the object is ready, PDFEncode the index of the block just encoded (0: no further
// block, negative: failure), PDFMakeImage 0 when the image was written. The calls are virtual
// so that a caller can be shown a library that refuses. Nothing here shows a message.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class Pdf417Encoder {
public:
    enum FileMode : int32_t { kInputFile = 1, kOutputFile = 2 };
    // Failures of PDFEncode.
    enum EncodeStatus : int32_t {
        kNoInput = -1,        // no input object, or its file cannot be read or is empty
        kDoesNotFit = -2,     // the data need more symbols than allowed, or nothing fits one
        kEncoderFailed = -3,  // the symbol could not be made
    };
    // The output format PDFOutputAsDIBFile accepts: bitmap files (low word 1) at 100 percent.
    static constexpr int32_t kDibAtFullSize = (100 << 16) | 1;

    using Modules = std::vector<std::vector<bool>>;  // rows of modules, true for a bar
    // A symbol made while cutting the data, with the segment count it was made for.
    struct Tried {
        int count = 0;
        Modules modules;
    };

    // What the caller reserves and passes by reference, and never looks into.
    struct FileObject {
        int32_t mode = 0;
        QString path;
        QByteArray data;
        std::vector<std::pair<qsizetype, qsizetype>> segments;  // offset, length
        std::vector<Tried> symbols;                             // one a segment
        int32_t next = 0;                                       // segments encoded so far
        QByteArray fileId;                                      // 9 digits
        bool planned = false;
    };

    virtual ~Pdf417Encoder();

    virtual int32_t PDFSetDimType(int32_t type);
    virtual int32_t PDFSetRowCol(int32_t rows, int32_t columns);
    virtual int32_t PDFSetECCPercent(int32_t percent);
    virtual int32_t MPDFEnable();
    virtual int32_t MPDFBlockCount(int32_t count);
    virtual int32_t MakeFilenameObject(FileObject &object, int32_t mode, const QString &path);
    virtual int32_t PDFEncode(FileObject &input, int32_t flags);
    virtual int32_t MPDFQueryBlockCount();
    virtual int32_t PDFAbort(FileObject &object);
    virtual int32_t PDFOutputAsDIBFile(int32_t format, int32_t flags);
    virtual int32_t PDFMakeImage(FileObject &output, int32_t &bytesWritten);

    // The error-correction level (0 to 8) the percent rule gives for that many data codewords.
    static int eccLevelFor(int dataCodewords, int percent);
    // The codewords (length descriptor, byte compaction and macro block) of `bytes` bytes.
    static int dataCodewordsFor(qsizetype bytes, bool macro, bool lastSegment);

protected:
    // Whether zint's bar patterns could be read off its symbols (once a process); without them
    // no sequence of one can be drawn, and a file that fits one symbol fails to encode.
    virtual bool barPatternsReadable() const;

private:
    // The most bytes one symbol of the current settings holds.
    qsizetype capacity(bool macro, bool lastSegment) const;
    bool plan(FileObject &input);
    // The modules of one symbol made by zint (index and count from 1; count 1: no macro block).
    std::optional<std::vector<std::vector<bool>>> encodeSymbol(QByteArrayView bytes, int index, int count,
                                                               const QByteArray &fileId) const;
    // The modules of the one symbol of a sequence of one; none when it does not fit.
    std::optional<Modules> encodeSetOfOne(QByteArrayView bytes, const QByteArray &fileId) const;

    int32_t m_rows = 0;
    int32_t m_columns = 0;
    int32_t m_percent = 0;
    bool m_macro = false;
    int32_t m_maximumBlocks = -1;
    bool m_dibOutput = false;
    int32_t m_lastBlockCount = 0;
    // The symbol of the last successful PDFEncode: rows of modules, true for a bar.
    std::vector<std::vector<bool>> m_symbol;
};

// Writes a 1-bit Windows bitmap of `rows` (true: black) to `path`; true when it was written.
bool writeMonochromeBitmap(const QString &path, const std::vector<std::vector<bool>> &rows,
                           int pixelsPerMetre, int32_t *bytesWritten = nullptr);

}  // namespace platform
