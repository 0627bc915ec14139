#pragma once
// clsMD5: the system digest of a text or a file, as 32 upper-case hexadecimal digits.
//
// The blocks are MD5's (RFC 1321); the finalization is the system's own and differs from
// RFC 1321 on purpose, because digests and marks are compared with other builds and with the
// counterparts that exchange marked files:
//  - a message whose length is 56 mod 64 gets the length field at once, with no 0x80 byte;
//  - from 64 bytes on, a length of 57 to 63 mod 64 has the length field written over its
//    last 1 to 7 bytes;
//  - a file whose data length is a non-zero multiple of 64 never transforms its last block
//    (so the file and text digests of the same bytes differ there).
// Inputs of 268,435,456 bytes or more (the key block counted) overflow the length field.
//
// File digests never throw: a failing step leaves its number in intError and the result is
// the empty text, so no caller can store a value that only looks valid. The text digest and
// the incremental operations throw RunError (6 overflow, 5 bad length).
// Single-threaded; the progress receiver runs inside the file digest.

#include "Collection.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// What a file digest reports its progress to: the caller implements ControlProceso. It
// receives a collection with one item, the percentage done as text ("##0.00" with a decimal
// comma, then "%"), each time that text changes. What it throws is ignored.
class ReceptorProgreso {
public:
    virtual ~ReceptorProgreso();
    virtual void ControlProceso(Collection &progreso) = 0;
};

class clsMD5 {
public:
    // A cancellation request, raised from outside while a file digest runs (typically by the
    // progress receiver's window). After each block it is confirmed through the message box
    // (strMensajeSolicitudCancelacion, Yes/No): Yes ends the digest with an empty result and
    // leaves the request True; No clears it and the digest goes on.
    bool booSolicitudCancelacion = false;
    QString strMensajeSolicitudCancelacion;

    // The inner text of the trailing mark read by the last file digest.
    QString strMarcaFichero() const { return m_markText; }
    // 0, or the number of the last failure of the last file digest.
    int16_t intError() const { return m_error; }
    // The standard text of intError's failure; empty when there is none.
    QString strError() const;
    bool booProcesoOK() const { return m_error == 0; }

    // The registers as signed 32-bit decimal numbers.
    QString RegisterA() const;
    QString RegisterB() const;
    QString RegisterC() const;
    QString RegisterD() const;

    // The system digest of the first (length − p_lngLongitudMarca) bytes of a file, after a
    // 64-byte key block when p_strClave is given (its characters' low bytes, blank-padded; an
    // empty key is 64 blanks). With a mark length (3 to 64), strMarcaFichero receives the
    // mark's text without its first and last two characters. Empty text when cancelled or
    // when anything failed (intError then says what: 53 missing file, 75 unreadable, 62 file
    // shorter than its mark, 6 too long, 9 or 5 bad mark length).
    QString DigestFileToHexStr(const QString &FileName, int32_t p_lngLongitudMarca,
                               const std::optional<QString> &p_strClave = std::nullopt,
                               ReceptorProgreso *p_objControlProceso = nullptr);
    // The system digest of a text, one Windows-1252 byte per character.
    QString DigestStrToHexStr(const QString &SourceString);

    // The registers as 32 upper-case hexadecimal digits, in RFC 1321's byte order.
    QString GetValues() const;

    void MD5Init();
    // Throws RunError(kErrOverflow) when the length field overflows, before changing anything.
    void MD5Final();
    // Feeds the first InputLen bytes of InputBuffer; RunError(kErrInvalidProcedureCall) when InputLen is negative
    // or beyond the buffer, RunError(kErrOverflow) when the byte counter would overflow.
    void MD5Update(int32_t InputLen, const QByteArray &InputBuffer);

    // Rotates value left by bits mod 32 (a remainder of 0 or below rotates nothing), leaves
    // the result in value and the remainder in bits, and returns the result.
    static int32_t LongLeftRotate(int32_t &value, int32_t &bits);

private:
    void feed(const uint8_t *bytes, int32_t length);
    void transform(const uint8_t *block);

    std::array<uint32_t, 4> m_state{};
    int32_t m_count = 0;
    std::array<uint8_t, 64> m_buffer{};
    int16_t m_error = 0;
    QString m_markText;
};
