#pragma once
// Texts kept under keys, each key once: a record's identifying values by field name. Keys and
// values are stored trimmed and upper-cased, and the caller's variables come back so.

#include "Collection.h"
#include "Variant.h"

#include <QString>

class clsIdentificacion : public ObjectBase {
public:
    // Stores the value under the key. A key already present shows "La clave <key> ya existe en
    // la lista de claves" (an empty key "La clave está vacía") titled "Agregar Clave" and
    // answers false, storing nothing.
    bool booAgregarClave(QString &p_strCampo, QString &p_strValorCampo);
    // The value under the key; a missing key shows "La clave <key> no existe en la lista de
    // claves" titled "Valor Clave" and gives the empty text.
    QString strValorClave(QString &p_strCampo) const;

private:
    Collection m_colClaves;
};
