#pragma once
// clsFPCampo: one field of a custom format (a record layout kept in a custom-format settings
// file): its place and width in a fixed-length record, its type ("TXT" or "NUM"; other codes
// are kept but get no type rules), mandatory and key flags, default value (for a key field the
// value that identifies its format, held in key form once loaded), importable flag and counter.
// It reads and writes its own section of the file, takes its text out of a record, brings a
// value into key form, checks a value and produces its text for a record being built.
// Operations trap their failures: an information box titled with the operation's label.

#include "Collection.h"

#include <QString>
#include <cstdint>

class clsFPCampo : public ObjectBase {
public:
    QString strNombre;
    QString strDescripcionCAS;
    QString strDescripcionEUS = QStringLiteral("@");
    QString strTipo = QStringLiteral("TXT");
    int32_t lngPosicionInicial = 0;
    int32_t lnglongitud = 0;
    int32_t lngLongitudMaxima = -1;
    QString strValorDefecto;
    QString strTag;
    bool booImportable = false;
    bool booModificable = true;
    bool booObligatorio = false;
    bool booClave = false;
    int32_t lngContador = 0;
    int32_t lngNumero = 0;

    int32_t lngPosicionFinal() const;

    // Writes / reads the fourteen keys of section p_strClaveFormato + "_Campo" + number.
    bool booGuardar(const QString &p_strFichero, const QString &p_strClaveFormato, int32_t p_lngNumero) const;
    bool booCargar(const QString &p_strFichero, const QString &p_strClaveFormatoINI, int32_t p_lngNumero);
    // The field's text in the record, unchanged; empty without start or width or when the
    // record ends before the start.
    QString strExtraerValor(const QString &p_strRegistro) const;
    // "NUM": the leading number written without leading zeros ("007", " 7", "7x" give "7";
    // no number gives "0"); "TXT": trimmed and upper-cased; any other type: unchanged.
    QString strValorClave(const QString &p_strValor) const;
    // True when the value passes its type and mandatory rule; the flags say which failed.
    bool booValidar(const QString &p_strValor, bool &p_booErrorObligatorio, bool &p_booErrorTipo) const;
    // The field's text for a record being built from values keyed by field name. A "NUM" value
    // with other characters keeps its leading digits (after a box); one longer than the field
    // is refused with a box: `refused` is then set and the result is empty.
    QString strObtenerValorSalida(const Collection &p_colValores, bool *refused = nullptr) const;
    // Appends the eleven description entries.
    void ObtenerDatosCampo(Collection &p_colValores) const;

    static QString sectionName(const QString &prefix, int32_t number);
};
