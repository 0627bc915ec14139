#pragma once
// clsPDF: the PDF417 services of the general services library. Built so far: the control
// record, a 100-character text put in front of the data carried by the symbols, by which a
// reader tells that the decoded data are complete and unchanged:
//   "KVOTARSEN", the type ("A0" or "A1"), the data's length in bytes (9 digits), in type A1
//   the numbers of vowels, digits and spaces of the data's lines (9 digits each; ASCII only,
//   letter case counts, line ends count nowhere), blanks up to position 97, "KVO".
// Failures are shown in information boxes (the texts and titles the symbols' readers and
// users know) and give an empty record or False. Single-threaded.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>

class clsPDF {
public:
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
    QString strConstruirRegistro(const QStringList &fields, int expectedLength) const;
    QString strCampoNumericoControl(int64_t count) const;
    void lngVocales(QByteArrayView line, int32_t &vowels, int32_t &digits, int32_t &spaces) const;
    bool booTipoRCValido(const QString &type) const;
};
