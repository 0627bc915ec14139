#pragma once
// The read that other components ask of a storage interface by name: the SQL connection
// manager loads its connection definitions through it, and the screen manager its screen
// definitions. clsInterfazAlmacDAO36 implements it; a test or another store may too.

#include "Collection.h"

class StorageReader {
public:
    virtual ~StorageReader();

    // Reads the distinct rows of the fields `p_Campos` (plain names, no brackets) of the
    // tables `p_Tablas` that meet the equality conditions `p_Opciones` (keyed collections
    // with "CAMPO", "TIPO" ("NUMERICO" or any other word for text) and "VALOR"), in the
    // ascending order of `p_CamposOrdenacion`, into `p_Datos` (emptied first): one unkeyed row
    // per record, each row the record's values as trimmed texts (Null as "") in field order.
    // Traps its failures (each shown in a box) and answers false; rows read before a failure
    // stay in `p_Datos`.
    virtual bool booRecuperarDatos(Collection &p_Campos, Collection &p_Tablas, Collection &p_Opciones,
                                   Collection &p_CamposOrdenacion, Collection &p_Datos) = 0;
};
