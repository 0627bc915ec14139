#pragma once
// clsPDF: the PDF417 symbols of one data file. booGenerar puts the control record in front of
// the data, compresses them and has the encoder library cut the compressed bytes into a Macro
// PDF417 sequence of at most intNum_Maximo_Bloques symbols, one bitmap file (a block) each, in
// the temporary folder. The object owns the files it names: the compressed working file and
// the blocks (unless booBorrarBMPsCreados is False, when the caller takes them over).
//
// The control record is a 100-character text by which a reader tells that the decoded data
// are complete and unchanged:
//   "KVOTARSEN", the type ("A0" or "A1"), the data's length in bytes (9 digits), in type A1
//   the numbers of vowels, digits and spaces of the data's lines (9 digits each; ASCII only,
//   letter case counts, line ends count nowhere), blanks up to position 97, "KVO".
//
// Settings, section "PDF" of KVO.INI in the Windows folder, read at each run: "Debug" = "S"
// appends a run log to "Kvo.log", "CopiaRC" = "S" keeps copies of the data without and with
// the record ("KVOPDF_SIN_RC.TXT", "KVOPDF_CON_RC.TXT"); all three hold taxpayers' data, so
// they live in the per-user Windows folder, readable by the user alone. "TipoRC" = "A0"
// selects the short record (A1 otherwise).
//
// intError: 10, 20, 30 the encoder refused the dimension type, the rows or the error
// correction; 20 also a failed encoding, 30 more blocks than allowed, 40 no working file, 200
// an unexpected failure. Nothing sets it back to 0. Failures of the record are shown in
// information boxes (the texts and titles the symbols' readers and users know); a run shows
// a box only for an unexpected failure ("Generar PDF"). Single-threaded.

#include "Variant.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace platform {
class Pdf417Encoder;
}

class clsPDF {
public:
    clsPDF();
    // With another encoder library (one that refuses, in tests).
    explicit clsPDF(std::unique_ptr<platform::Pdf417Encoder> encoder);
    // After a successful run, Borrar: the blocks go unless booBorrarBMPsCreados is False.
    ~clsPDF();
    clsPDF(const clsPDF &) = delete;
    clsPDF &operator=(const clsPDF &) = delete;

    bool booBorrarBMPsCreados() const { return m_borrarBMPs; }
    void setBooBorrarBMPsCreados(bool value) { m_borrarBMPs = value; }
    int16_t intFormato() const { return m_formato; }
    void setIntFormato(int16_t value) { m_formato = value; }
    int16_t intNum_Maximo_Bloques() const { return m_maximoBloques; }
    void setIntNum_Maximo_Bloques(int16_t value) { m_maximoBloques = value; }
    int16_t intNum_Bloques() const { return m_numBloques; }
    int16_t intError() const { return m_error; }
    int16_t intContador() const { return m_contador; }
    void setIntContador(int16_t value) { m_contador = value; }
    bool booGenerado() const { return m_generado; }
    bool booIniciado() const { return m_iniciado; }

    // Makes the blocks of strNF_Origen; True when every block file was written. The record
    // is always built: p_booGenerarRC is set to True.
    bool booGenerar(bool &p_booGenerarRC);
    // Deletes the working file and (with booBorrarBMPsCreados) the blocks, and forgets them.
    void Borrar();
    // Path of block p_intInd (1 to intNum_Bloques); Empty outside that range.
    Variant strNF_Bloque(int16_t p_intInd) const;
    QString strNF_Origen() const { return m_origen; }
    // Names the data file (trimmed). A blank name is stored and changes nothing else;
    // another name first deletes what an earlier run left (Borrar).
    void setStrNF_Origen(const QString &value);

    // The control record of type p_strTipo ("A0" or "A1", exact) of the file; empty on failure.
    QString strRegistroControl(const QString &p_strTipo, const QString &p_strFichero) const;
    // Takes the control record off p_strFicheroConRC: p_strFicheroSinRC receives a new
    // temporary file with the data alone (left to the caller, also after a failure) and
    // p_strCodigoError the outcome: empty (success, with or without a record), "-" missing
    // file or unexpected failure, "C" copy failed, "F" unknown type or bad length field,
    // "L" the data's size differs from the length field, "V" the record rebuilt from the
    // data differs from the one read.
    bool booExtraerRC(const QString &p_strFicheroConRC, QString &p_strFicheroSinRC, QString &p_strCodigoError) const;

private:
    void Reiniciar();
    bool SetupEncoder();
    bool booCodificar();
    bool booAgregarRC(const QString &source, const QString &record, const QString &destination);
    void EscribirLog(const QString &line) const;

    QString strConstruirRegistro(const QStringList &fields, int expectedLength) const;
    QString strCampoNumericoControl(int64_t count) const;
    void lngVocales(QByteArrayView line, int32_t &vowels, int32_t &digits, int32_t &spaces) const;
    bool booTipoRCValido(const QString &type) const;

    std::unique_ptr<platform::Pdf417Encoder> m_encoder;
    bool m_borrarBMPs = true;
    int16_t m_formato = 58;
    int16_t m_maximoBloques = 1;
    int16_t m_numBloques = 0;
    int16_t m_error = 0;
    int16_t m_contador = 0;
    bool m_generado = false;
    bool m_iniciado = false;
    QString m_origen;
    QString m_comprimido;
    QStringList m_bloques;  // entry i - 1 is block i
    bool m_debug = false;
    bool m_copiaRC = false;
};
