#pragma once
// clsFormato: a field format, one row of INTERFACES_PAN_FORMATOS: how the value of a screen
// field is shown, typed and converted. Its generic kind ("FECHA", "HORA", "IMPORTE", "NUMERO",
// "CODIGO" or "TEXTO") decides which columns of the row it reads; the rest keep their
// defaults. The screen manager keeps one per row under `strFormato`; the screen interfaces
// work on copies (clsGestorPantallas::CopiarFormato) completed from the object definitions.
//
// booCargar reports a step that fails (a missing column, a length that is not a number) in
// an information box titled "Cargar", keeps that property as it was, runs the other steps and
// answers false. An unknown generic kind and conflicting character options of a "TEXTO" are
// reported in their own boxes and do not make it fail.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>

class clsFormato : public ObjectBase {
public:
    QString strFormato;
    QString strFormatoGenerico;
    bool booSigno = true;
    bool booSeparadoresMiles = false;
    // Never loaded: the screen interface sets it from the property's length.
    int32_t lngNumeroMaximoDigitos = 0;
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;
    // 0: the length of the property's definition.
    int32_t lngLongitud = 0;
    int32_t lngDecimales = 0;
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

    // Loads the format from one row whose values stand under the column names.
    bool booCargar(const Collection &p_Valores);

    // How an option column reads: "S" and "X" are true, "N" and the empty text false (trimmed,
    // any case); anything else as a Boolean literal or a number (non-zero true), false when it
    // is neither.
    static bool booLeerMarca(const QString &p_strValor);
};
