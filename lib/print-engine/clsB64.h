#pragma once
// clsB64: base64 coding of whole files in the system's own-order alphabet.
//
// The own-order alphabet is the 64 characters of the standard base64 alphabet in an order of
// our own (kAlfabetoPropio); files coded with it read back only with the same order. It is
// obfuscation, not protection: anyone holding this header can read such a file.
//
// A new coder uses the own-order alphabet. Coded text is the alphabet's characters and "=" as
// pad; with line breaks it is cut into lines of 76 characters separated by CR LF, without a
// break at the end. Files are coded block by block (3000 bytes in), never held whole.
//
// Failures: nothing is shown; each failure appends "<operation>: <reason>" to colErrores and
// the operation answers false. Destination files are created readable by their owner alone.

#include "Collection.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class clsB64 {
public:
    // The own-order alphabet (a permutation of the standard one; never change it: files coded
    // with it would no longer read back).
    static constexpr char kAlfabetoPropio[] = "QPVhI64g1qlE3rTWSZBnOmuUFGot+MHYKvsLwDcAiyp980zxk/NJ27bjfRaXed5C";

    clsB64();

    // One text per failure, in order; emptied by every selection of an alphabet.
    Collection colErrores;

    // Selects the own-order alphabet. Always true.
    bool booInicializarModoKorvane();

    // Writes the base64 text of the whole source file to the destination, replacing it.
    // False when the destination cannot be removed ("No se pudo eliminar: "), the source does
    // not exist ("No se encuentra: "; both checks always run, and no file is opened), or
    // reading or writing fails (the destination may be left partly written).
    bool booCodificarFichero(const QString &p_strFichero, const QString &p_strFicB64, bool p_booInsertarSaltosLinea);

protected:
    bool booInicializar(const QByteArray &p_alfabeto);
    // n bytes as coded text without line breaks.
    QByteArray codificar(const char *p_bytes, qsizetype p_longitud) const;
    void AgregarError(const QString &p_strOperacion, const QString &p_strTexto);
    // Deletes a file (clearing read-only first when needed); true when it no longer exists.
    static bool booEliminarDestino(const QString &p_strFichero);

    std::array<char, 64> m_tablaCodificacion{};
    std::array<uint8_t, 256> m_tablaDecodificacion{};
};
