#pragma once
// clsGestorXML: the builder of the online road's XML data. At start-up it receives a work
// file, two configuration numbers and the XML record formats of the read database
// (MI_FORMATO_XML), loaded into a file processor of its own.
#include "clsProcesadorFicheros.h"

#include <QString>

#include <cstdint>

namespace platform {
class Database;
}

namespace zhm {

class clsGestorXML {
public:
    QString strFicheroAuxiliar;
    int32_t lngValorConfiguracion1 = 0;
    int32_t lngValorConfiguracion2 = 0;
    // Loads the formats of the table; false when the table could not be read.
    bool booCargarFormatosXML(platform::Database &p_Dtb, const QString &p_strTabla);
    const clsProcesadorFicheros &objFormatos() const { return m_formatos; }

private:
    clsProcesadorFicheros m_formatos;
};

}  // namespace zhm
