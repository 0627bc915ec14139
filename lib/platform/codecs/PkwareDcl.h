#pragma once
// Our codec of the PKWARE Data Compression Library's "implode" format, and the five library
// calls the compression class makes, under plain names. The bytes leave the program (inside
// PDF417 symbols and backups) and must stay readable by that library itself, so this is the
// format exactly; nothing of deflate.
//
// Format: a 2-byte header (literal mode: 0 binary, 1 ASCII; dictionary bits: 4, 5 or 6 for
// 1024, 2048 or 4096 bytes), then a bit stream read from the lowest bit of each byte up. Each
// item starts with one bit: 0 a literal (8 raw bits, or the format's fixed literal code in
// ASCII mode), 1 a match: a fixed length code (lengths 2 to 518, some with extra bits), then
// a fixed 6-bit distance-high code and 2 low bits (length 2) or the dictionary's bits. The
// length code of 519 ends the stream. The fixed codes are stored with their bits inverted.
//
// Compression here writes what the calls are given; the compression class always asks for
// ASCII and 4096. Expansion reads any valid stream and refuses a bad header, a distance before
// the start of the output, a code that is not in a table, and a stream that ends before its
// end code. Nothing here shows a message; everything is reentrant.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>

namespace platform::dcl {

enum class LiteralMode : uint8_t { Binary = 0, Ascii = 1 };

// Status codes of the library calls; 0 is success and everything else a failure.
enum Status : int32_t {
    kOk = 0,
    kBadHandle = 1,       // an input or output handle that is not open as such
    kReadFailed = 2,      // the source could not be opened or read
    kWriteFailed = 3,     // the destination could not be written or put in place
    kBadParameter = 4,    // a dictionary size or literal mode the format does not have
    kBadHeader = 5,       // the stream does not start with a valid header
    kBadData = 6,         // an invalid code or a distance before the start of the output
    kTruncated = 7,       // the stream ends before its end code
    kTooLarge = 8,        // the stream expands to more than the caller's limit
};

// The most an expansion into a file gives: its size is reported in a 32-bit count.
inline constexpr qsizetype kMaxExpanded = INT32_MAX;

// Compresses `input`. dictionarySize is 1024, 2048 or 4096; anything else gives kBadParameter.
Status implode(QByteArrayView input, LiteralMode mode, int dictionarySize, QByteArray &output);
// Expands a whole stream; `output` holds the expanded bytes only when kOk comes back. A stream
// that expands to more than `limit` bytes gives kTooLarge before anything is allocated.
Status explode(QByteArrayView input, QByteArray &output, qsizetype limit = kMaxExpanded);

// The same for data too large to hold at once, through a few hundred kilobytes. A Reader fills
// up to `size` bytes at `data` and answers how many (0 at the end, −1 on a failure); a Writer
// takes `size` bytes and answers false on a failure.
using Reader = std::function<qint64(char *data, qint64 size)>;
using Writer = std::function<bool(const char *data, qint64 size)>;
// Compresses the `size` bytes that `read` gives into the bytes implode() makes of them, handed
// to `write` as they come; kReadFailed when the reader fails or gives fewer, kWriteFailed
// when the writer fails.
Status implode(qint64 size, const Reader &read, LiteralMode mode, int dictionarySize, const Writer &write);
// Expands the stream that `read` gives, handing the bytes to `write` as they come, and stops
// with kTooLarge once they would pass `limit`; kReadFailed or kWriteFailed as above.
// `expanded` receives how many bytes were handed on. Unlike the whole-stream call, bytes may
// have been handed on before a failure is found: the caller discards them.
Status explode(const Reader &read, const Writer &write, qint64 limit, qint64 *expanded = nullptr);

}  // namespace platform::dcl

namespace platform {

// A new output file for compressed data at `path`; −1 when it cannot be created (a missing
// folder, no permission). The data go to a file beside it that replaces `path` only when the
// compression succeeds, so a failure never leaves a partial file and keeps one already there.
int32_t PKCreateFile(const QString &path);
// An existing input file opened for reading; −1 when it cannot be opened.
int32_t PKOpenFile(const QString &path);
// Reads all of the input handle, compresses it and puts the output file in place. The two
// out-variables receive the bytes read and written. 0 on success, a Status otherwise.
int32_t PKCompressH2H(int32_t inputHandle, int32_t outputHandle, int32_t dictionarySize, int32_t mode,
                      int32_t &bytesRead, int32_t &bytesWritten);
// Expands `source` into `destination` (written beside it and renamed on success);
// `bytesWritten` receives the expanded size. 0 on success, a Status otherwise: a stream that
// expands to more than kMaxExpanded bytes is refused and nothing is written.
int16_t PKExtractFile2File(const QString &source, const QString &destination, int32_t &bytesWritten);
// Closes a handle; an output handle whose compression did not succeed is discarded. Any
// value is accepted (−1, 0, a handle already closed).
void PKCloseFile(int32_t handle);

}  // namespace platform
