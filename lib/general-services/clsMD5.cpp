#include "clsMD5.h"

#include "CodePage.h"
#include "FileErrors.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QFile>
#include <cmath>
#include <cstring>

ReceptorProgreso::~ReceptorProgreso() = default;

namespace {

constexpr int64_t kLengthLimit = 268435456;  // bytes whose bit count no longer fits 31 bits
constexpr int kMaximumMark = 64;
constexpr qint64 kReadChunk = 1 << 20;  // a multiple of 64

inline uint32_t rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
inline uint32_t wordAt(const uint8_t *p)
{
    uint32_t w;
    std::memcpy(&w, p, 4);  // little-endian machine: RFC 1321's word order
    return w;
}

#define MD5_STEP(f, a, b, c, d, x, t, s) a = b + rotl(a + f(b, c, d) + x + t, s)
#define MD5_F(x, y, z) (z ^ (x & (y ^ z)))
#define MD5_G(x, y, z) (y ^ (z & (x ^ y)))
#define MD5_H(x, y, z) (x ^ y ^ z)
#define MD5_I(x, y, z) (y ^ (x | ~z))

QString percentText(int64_t hundredths)
{
    return QStringLiteral("%1,%2%").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

void clsMD5::transform(const uint8_t *block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = wordAt(block + 4 * i);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];

    MD5_STEP(MD5_F, a, b, c, d, x[0], 0xd76aa478, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[1], 0xe8c7b756, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[2], 0x242070db, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[3], 0xc1bdceee, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[4], 0xf57c0faf, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[5], 0x4787c62a, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[6], 0xa8304613, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[7], 0xfd469501, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[8], 0x698098d8, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[9], 0x8b44f7af, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[10], 0xffff5bb1, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[11], 0x895cd7be, 22);
    MD5_STEP(MD5_F, a, b, c, d, x[12], 0x6b901122, 7);
    MD5_STEP(MD5_F, d, a, b, c, x[13], 0xfd987193, 12);
    MD5_STEP(MD5_F, c, d, a, b, x[14], 0xa679438e, 17);
    MD5_STEP(MD5_F, b, c, d, a, x[15], 0x49b40821, 22);

    MD5_STEP(MD5_G, a, b, c, d, x[1], 0xf61e2562, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[6], 0xc040b340, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[11], 0x265e5a51, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[0], 0xe9b6c7aa, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[5], 0xd62f105d, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[10], 0x02441453, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[15], 0xd8a1e681, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[4], 0xe7d3fbc8, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[9], 0x21e1cde6, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[14], 0xc33707d6, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[3], 0xf4d50d87, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[8], 0x455a14ed, 20);
    MD5_STEP(MD5_G, a, b, c, d, x[13], 0xa9e3e905, 5);
    MD5_STEP(MD5_G, d, a, b, c, x[2], 0xfcefa3f8, 9);
    MD5_STEP(MD5_G, c, d, a, b, x[7], 0x676f02d9, 14);
    MD5_STEP(MD5_G, b, c, d, a, x[12], 0x8d2a4c8a, 20);

    MD5_STEP(MD5_H, a, b, c, d, x[5], 0xfffa3942, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[8], 0x8771f681, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[11], 0x6d9d6122, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[14], 0xfde5380c, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[1], 0xa4beea44, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[4], 0x4bdecfa9, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[7], 0xf6bb4b60, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[10], 0xbebfbc70, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[13], 0x289b7ec6, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[0], 0xeaa127fa, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[3], 0xd4ef3085, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[6], 0x04881d05, 23);
    MD5_STEP(MD5_H, a, b, c, d, x[9], 0xd9d4d039, 4);
    MD5_STEP(MD5_H, d, a, b, c, x[12], 0xe6db99e5, 11);
    MD5_STEP(MD5_H, c, d, a, b, x[15], 0x1fa27cf8, 16);
    MD5_STEP(MD5_H, b, c, d, a, x[2], 0xc4ac5665, 23);

    MD5_STEP(MD5_I, a, b, c, d, x[0], 0xf4292244, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[7], 0x432aff97, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[14], 0xab9423a7, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[5], 0xfc93a039, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[12], 0x655b59c3, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[3], 0x8f0ccc92, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[10], 0xffeff47d, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[1], 0x85845dd1, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[8], 0x6fa87e4f, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[15], 0xfe2ce6e0, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[6], 0xa3014314, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[13], 0x4e0811a1, 21);
    MD5_STEP(MD5_I, a, b, c, d, x[4], 0xf7537e82, 6);
    MD5_STEP(MD5_I, d, a, b, c, x[11], 0xbd3af235, 10);
    MD5_STEP(MD5_I, c, d, a, b, x[2], 0x2ad7d2bb, 15);
    MD5_STEP(MD5_I, b, c, d, a, x[9], 0xeb86d391, 21);

    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void clsMD5::MD5Init()
{
    m_state = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    m_count = 0;
    m_buffer.fill(0);
}

void clsMD5::feed(const uint8_t *bytes, int32_t length)
{
    if (int64_t(m_count) + length > INT32_MAX)
        throw RunError::fromNumber(kErrOverflow);
    int waiting = m_count % 64;
    m_count += length;
    int32_t done = 0;
    if (waiting > 0) {
        const int32_t take = std::min<int32_t>(64 - waiting, length);
        std::memcpy(m_buffer.data() + waiting, bytes, size_t(take));
        done = take;
        if (waiting + take < 64)
            return;
        transform(m_buffer.data());
    }
    for (; length - done >= 64; done += 64)
        transform(bytes + done);
    if (done < length)
        std::memcpy(m_buffer.data(), bytes + done, size_t(length - done));
}

void clsMD5::MD5Update(int32_t InputLen, const QByteArray &InputBuffer)
{
    if (InputLen < 0 || InputLen > InputBuffer.size())
        throw RunError::fromNumber(kErrInvalidProcedureCall);
    feed(reinterpret_cast<const uint8_t *>(InputBuffer.constData()), InputLen);
}

void clsMD5::MD5Final()
{
    if (int64_t(m_count) >= kLengthLimit)
        throw RunError::fromNumber(kErrOverflow);
    const int waiting = m_count % 64;
    const uint32_t bits = uint32_t(m_count) * 8;
    const auto writeLength = [this, bits] {
        for (int i = 0; i < 4; ++i)
            m_buffer[size_t(56 + i)] = uint8_t(bits >> (8 * i));
        std::memset(m_buffer.data() + 60, 0, 4);
    };
    if (waiting <= 55) {
        m_buffer[size_t(waiting)] = 0x80;
        std::memset(m_buffer.data() + waiting + 1, 0, size_t(55 - waiting));
        writeLength();
        transform(m_buffer.data());
    } else if (waiting == 56 || m_count >= 64) {
        // The system's own finalization: the length field goes in at once, over the last
        // message bytes when there are more than 56.
        writeLength();
        transform(m_buffer.data());
    } else {
        m_buffer[size_t(waiting)] = 0x80;
        std::memset(m_buffer.data() + waiting + 1, 0, size_t(63 - waiting));
        transform(m_buffer.data());
        std::memset(m_buffer.data(), 0, 56);
        writeLength();
        transform(m_buffer.data());
    }
}

QString clsMD5::GetValues() const
{
    QByteArray bytes(16, Qt::Uninitialized);
    std::memcpy(bytes.data(), m_state.data(), 16);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString clsMD5::RegisterA() const { return QString::number(int32_t(m_state[0])); }
QString clsMD5::RegisterB() const { return QString::number(int32_t(m_state[1])); }
QString clsMD5::RegisterC() const { return QString::number(int32_t(m_state[2])); }
QString clsMD5::RegisterD() const { return QString::number(int32_t(m_state[3])); }

QString clsMD5::strError() const
{
    return m_error == 0 ? QString() : RunError::standardDescription(m_error);
}

int32_t clsMD5::LongLeftRotate(int32_t &value, int32_t &bits)
{
    bits %= 32;  // keeps the sign of bits, as the original's Mod does
    if (bits > 0)
        value = int32_t(rotl(uint32_t(value), bits));
    return value;
}

QString clsMD5::DigestStrToHexStr(const QString &SourceString)
{
    MD5Init();
    const QByteArray bytes = platform::toAnsi(SourceString);
    MD5Update(int32_t(bytes.size()), bytes);
    MD5Final();
    return GetValues();
}

QString clsMD5::DigestFileToHexStr(const QString &FileName, int32_t p_lngLongitudMarca,
                                   const std::optional<QString> &p_strClave,
                                   ReceptorProgreso *p_objControlProceso)
{
    m_error = 0;
    m_markText.clear();
    booSolicitudCancelacion = false;

    const auto fail = [this](int number) {
        m_error = int16_t(number);
        return QString();
    };
    if (p_lngLongitudMarca > kMaximumMark)
        return fail(kErrSubscriptOutOfRange);
    if (p_lngLongitudMarca < 0 || (p_lngLongitudMarca > 0 && p_lngLongitudMarca < 3))
        return fail(kErrInvalidProcedureCall);

    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(generalservices::openErrorNumber(file));

    MD5Init();
    if (p_strClave) {
        std::array<uint8_t, 64> key;
        key.fill(0x20);
        for (qsizetype i = 0; i < std::min<qsizetype>(64, p_strClave->size()); ++i)
            key[size_t(i)] = uint8_t(p_strClave->at(i).unicode() & 0xFF);
        m_count = 64;
        transform(key.data());
    }

    const qint64 dataLength = file.size() - p_lngLongitudMarca;
    if (dataLength < 0)
        return fail(kErrInputPastEnd);
    if (m_count + dataLength >= kLengthLimit)
        return fail(kErrOverflow);

    const int64_t blocks = (dataLength + 63) / 64;
    const int remainder = int(dataLength % 64);
    QByteArray chunk;
    int64_t block = 0;
    int64_t shownHundredths = -1;
    while (block < blocks) {
        const qint64 wanted = std::min<qint64>(kReadChunk, dataLength - block * 64);
        chunk.resize(wanted);
        if (file.read(chunk.data(), wanted) != wanted)
            return fail(kErrInputPastEnd);
        const auto *bytes = reinterpret_cast<const uint8_t *>(chunk.constData());
        for (qint64 offset = 0; offset < wanted; offset += 64) {
            ++block;
            if (p_objControlProceso) {
                const int64_t hundredths = std::llround(100.0 / double(blocks) * double(block) * 100.0);
                if (hundredths != shownHundredths) {
                    shownHundredths = hundredths;
                    try {
                        Collection progress;
                        progress.add(Variant(percentText(hundredths)));
                        p_objControlProceso->ControlProceso(progress);
                    } catch (...) {
                        // A receiver's failure never stops the digest.
                    }
                }
            }
            if (block < blocks) {
                m_count += 64;
                transform(bytes + offset);
            } else {
                const int last = remainder > 0 ? remainder : 64;
                std::memcpy(m_buffer.data(), bytes + offset, size_t(last));
                m_count += last;
                // A last block of 64 bytes counts in the length field but is never
                // transformed: finalization sees an empty buffer and writes over it.
                MD5Final();
            }
            if (booSolicitudCancelacion) {
                const platform::MsgAnswer answer = platform::messageBox().show(
                    QString(), strMensajeSolicitudCancelacion, platform::MsgIcon::Question,
                    platform::MsgButtons::YesNo);
                if (answer == platform::MsgAnswer::Yes)
                    return {};
                booSolicitudCancelacion = false;
            }
        }
    }
    if (blocks == 0)
        MD5Final();

    if (p_lngLongitudMarca > 0) {
        const QByteArray mark = file.read(p_lngLongitudMarca);
        if (mark.size() != p_lngLongitudMarca)
            return fail(kErrInputPastEnd);
        m_markText = platform::fromAnsi(mark).mid(1, p_lngLongitudMarca - 3);
    }
    return GetValues();
}
