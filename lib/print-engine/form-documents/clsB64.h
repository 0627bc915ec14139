#pragma once
// clsB64: base64 coding of texts and files with one of three 64-character alphabets: the
// system's own order (the default, used for every file the document engine codes for itself),
// the standard alphabet of RFC 4648, or a table the caller gives.
//
// The own order is a fixed permutation of the standard characters, a format constant shared by
// everything that reads these files. It hides nothing: it is no protection of the content.
//
// Coded text: alphabet characters, "=" as pad, and optionally CR LF after every 76 characters
// (never at the end). Decoding takes CR and LF anywhere as line breaks and skips every "=";
// any other character outside the alphabet fails the decode with its position, so a file
// damaged on the way never turns silently into wrong bytes. Texts are turned into bytes (and
// back) one byte per character in Windows-1252.
//
// Destination files are readable by their owner alone. Files are handled block by block (3000 bytes in when coding, 4000 characters in when
// decoding), never whole. The destination of a file operation is replaced: deleted first,
// then written.
//
// Failures: no message is shown; every failure adds one text "<operation>: <why>" to
// colErrores and the operation answers false. Selecting an alphabet empties colErrores.
// Single-threaded.

#include "Collection.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <cstdint>

class clsB64 {
public:
    // The own-order alphabet (a permutation of the standard one; never change it: files coded
    // with it would no longer read back).
    static constexpr char kAlfabetoPropio[] = "QPVhI64g1qlE3rTWSZBnOmuUFGot+MHYKvsLwDcAiyp980zxk/NJ27bjfRaXed5C";

    clsB64();  // the own-order alphabet is in use

    // One text per failure, in order.
    Collection colErrores;

    bool booInicializarModoKorvane();
    bool booInicializarModoStandard();
    // A table of 64 characters once trimmed, each once, none of them "=", CR or LF, each with
    // a byte in Windows-1252. Anything else is refused and the alphabet in use stays.
    bool booInicializarModoPersonalizado(const QString &p_strTabla);

    // Codes the text's bytes; with p_booGenerarRetornosCarro, CR LF after every 76 characters.
    // On failure p_strCadenaB64 is empty.
    bool booCodificarCadena(const QString &p_strCadena, QString &p_strCadenaB64, bool p_booGenerarRetornosCarro);
    // Decodes a coded text; on failure p_strCadena is unchanged.
    bool booDecodificarCadena(const QString &p_strCadenaB64, QString &p_strCadena);
    // The same on bytes, for callers that hold bytes.
    bool booCodificarBytes(const QByteArray &p_bytes, QByteArray &p_codificado, bool p_booGenerarRetornosCarro);
    bool booDecodificarBytes(const QByteArray &p_codificado, QByteArray &p_bytes);

    // Codes the file p_strFichero into p_strFicB64 (replaced).
    bool booCodificarFichero(const QString &p_strFichero, const QString &p_strFicB64, bool p_booInsertarSaltosLinea);
    // Decodes the file p_strFicB64 into p_strFic (replaced). On failure p_strFic may be partly
    // written: callers decode into a file of their own and move it into place.
    bool booDecodificarFichero(const QString &p_strFicB64, const QString &p_strFic);

private:
    bool booInicializar(const QByteArray &p_alfabeto);
    void anotarError(const QString &p_strOperacion, const QString &p_strTexto);
    // Codes bytes without line breaks, appending to `out`.
    void codificar(const char *p_datos, qsizetype p_longitud, QByteArray &out) const;
    // Decodes alphabet characters only (no breaks, no "="); `p_posicionBase` is the 1-based
    // position of the first character in the caller's text, for the failure text. False with
    // the position of the first character outside the alphabet.
    bool decodificar(const QByteArray &p_texto, QByteArray &out, qint64 &p_posicionMala) const;
    static bool borrarDestino(const QString &p_strRuta);
    // Replaces the destination and opens both files; false with its texts recorded.
    bool abrirFicheros(const QString &p_strOperacion, QFile &p_origen, QFile &p_destino);

    std::array<uint8_t, 64> m_codificacion{};
    std::array<int16_t, 256> m_decodificacion{};  // -1: not in the alphabet
};
