#pragma once
// clsKvoCode1D: the three EAN-128 labels of a payment document and single EAN-128 pictures.
//  - F01 identification: "90016", issuer, tax number (9), anagram (4): 23 characters;
//  - F02 receipt number: "90017", issuer, "0", model (3), origin, the 8-digit code, check
//    digit: 24 characters; the receipt number is model, origin, code and check digit (13);
//  - F03 accounting data: "90", "539", issuer, receipt number, amount in cents (12), model,
//    exercise (2), tax number, period (2), anagram: 55 characters.
// The constant values can be replaced in KVOCODE1D.INI (section the format, key the field)
// and the code fixed for tests in KVOBARCODE.INI (section TEST, ENABLED = "Y", VALUE of 8
// characters), both in the per-user Windows folder, where the pictures go too:
// "KVOBMPRBC_" code "_" printed width "_" printed height "_" 8-digit code ".BMP" (twips).
// Failures are shown in information boxes titled with the routine's name. Single-threaded.

#include "Currency.h"

#include <QMap>
#include <QString>
#include <vector>

class clsKvoCode1D {
public:
    clsKvoCode1D();

    // The three records and pictures; the outputs are empty unless the result is True, and
    // a failed picture deletes all three. p_strJustificante_REG is the 13-digit receipt number.
    bool booGenerarEtiquetas(const QString &p_strModelo, const QString &p_strNif, bool p_booPF,
                             const QString &p_strNombre, int32_t p_lngEjDevengo, const QString &p_strPeriodo,
                             Currency p_curResultado, QString &p_strIdentificativo_REG,
                             QString &p_strIdentificativo_BMP, QString &p_strJustificante_REG,
                             QString &p_strJustificante_BMP, QString &p_strDatosContables_REG,
                             QString &p_strDatosContables_BMP);
    // One EAN-128 picture of the record, named "KVOBMPRBC_D_" width "_" height "_" date and
    // time (yyyymmddhhnnss), with "_" and a counter when that name is taken. On success
    // p_strArchivo receives the path; on failure it keeps its value.
    bool booObtenerBMP_EAN128(const QString &p_strRegistro, QString &p_strArchivo, int32_t p_lngAnchoImpresion,
                              int32_t p_lngAltoImpresion, int32_t p_lngAnchoOCX);

    // The record of a format from the label data (name to value).
    QString strGenerarRegistro(const QString &format, const QMap<QString, QString> &data) const;
    QString strValorDefecto(const QString &format, const QString &field) const;
    // The last n decimal digits of the digest of tax number, date, time and a random number,
    // padded with "0" on the left to n.
    QString strGenerarClaveMD5(const QString &nif, const QString &date, const QString &time, int n) const;
    static int32_t lngResto(double dividend, double divisor);

private:
    struct Field {
        QString name;
        int32_t length = 0;
        int16_t alignment = 0;
        int16_t type = 0;
        bool constant = false;
        QString value;
    };
    struct Format {
        QString name;
        QString pictureCode;
        int32_t printedWidth = 0;
        int32_t printedHeight = 0;
        int32_t controlWidth = 0;
        std::vector<Field> fields;
    };

    void CargarFormatos();
    void AgregarFormato(const QString &name, const QString &pictureCode, int32_t width, int32_t height,
                        int32_t controlWidth);
    void AgregarCampo(const QString &format, const QString &name, int32_t length, int16_t alignment, int16_t type,
                      const QString &value, bool constant);
    const Format *format(const QString &name) const;
    bool booObtenerBMP(const QString &format, const QString &code, const QString &record, QString &path);
    // Paints the record into the picture at path; deletes it on failure.
    bool booPintar(const QString &record, const QString &path, int32_t controlWidth);

    QString m_settingsFile;
    std::vector<Format> m_formats;
};
