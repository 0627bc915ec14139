#pragma once
// The framed stream in which the Jet reader program (LECTORJET) hands a Jet file's contents to
// the program that started it. Plain C++ only, so that the reader links nothing of ours.
//
// The stream opens with the four bytes "QJR1"; then frames, each a one-byte tag, a 32-bit
// little-endian payload length and the payload:
//   'T' a table name (catalogue run: followed by that table's 'C' frames)
//   'C' a column: one byte (1 text, 0 other) and the column name
//   'R' a row (table run): per column in 'C' order, one byte (0 Null, 1 value), a 32-bit length
//       and the value's bytes
//   'E' the end: a 32-bit count of the tables (catalogue run) or rows (table run) sent
// Names and values are UTF-8. Nothing may follow 'E'. A frame longer than kMaxFrame, an
// unknown tag, a count that does not match or a missing 'E' make the whole answer unreadable.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::jetframes {

inline constexpr std::string_view kMagic = "QJR1";
inline constexpr uint32_t kMaxFrame = 16u << 20;
inline constexpr char kTable = 'T';
inline constexpr char kColumn = 'C';
inline constexpr char kRow = 'R';
inline constexpr char kEnd = 'E';

inline void put32(std::string &out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((value >> shift) & 0xFFu));
}

inline uint32_t get32(const char *bytes)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[i]);
    return value;
}

inline std::string frame(char tag, std::string_view payload)
{
    std::string out;
    out.reserve(payload.size() + 5);
    out.push_back(tag);
    put32(out, uint32_t(payload.size()));
    out.append(payload);
    return out;
}

}  // namespace platform::jetframes
