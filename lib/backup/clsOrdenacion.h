#pragma once
// clsOrdenacion: sorts an ordered collection of rows in place, by the value at one position of
// each row (from 1), ascending or descending, as amounts (a type code beginning "IM": "," read
// as the decimal point, the leading number, no number = 0) or as texts (by character code), with
// a heap sort. The sort is not stable, and with two items or more every item is put back without
// its key. A row without the position is shown under "Método de ordenación del montículo:Criba"
// and the order is then undefined. Holds no state.

#include "Collection.h"

#include <QString>
#include <cstdint>

class clsOrdenacion {
public:
    void Ordenar(Collection &p_Col, const QString &p_strTipo, int16_t p_intColumna, bool p_booDescendente);

private:
    bool booComparar(const Variant &p_A, const Variant &p_B) const;
    void Criba(Collection &p_Col, int p_l, int p_r);
    void IntercambiarElementos(Collection &p_Col, int p_p, int p_q);
    void SustituirElemento(Collection &p_Col, int p_intPosicion, const Variant &p_Elemento);

    bool m_booImportes = false;
    int m_intColumna = 1;
    bool m_booDescendente = false;
};
