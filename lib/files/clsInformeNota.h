#pragma once
// clsInformeNota: one note of a correction report, a field error found while checking a record.
// Properties only; the report fills them (strFormato stays empty).

#include "Variant.h"

#include <QString>
#include <cstdint>

class clsInformeNota : public ObjectBase {
public:
    QString strFormato;
    QString strCampo;
    QString strDescripcionCampo;
    QString strDescripcionCampoEus;  // the Basque description; the Castilian one without it
    int32_t lngContador = 0;
    int32_t lngFila = 0;
    QString strValor;            // the content found
    int32_t lngError = 0;        // 1 mandatory value missing, 2 wrong content, 3 wrong prefix or suffix
    QString strDesCas;
    QString strDesEus;
    bool booCorregido = false;   // true for every note but number 1
    QString strValorCorregido;   // the field's default content put in place
};
