#include "clsGestorXML.h"

#include "StorageEngine.h"

namespace zhm {

bool clsGestorXML::booCargarFormatosXML(platform::Database &p_Dtb, const QString &p_strTabla)
{
    // An empty table is a valid set of formats: the rows come with the online road.
    if (!p_Dtb.hasTable(p_strTabla))
        return false;
    return m_formatos.booFormatos_Cargar(p_Dtb, p_strTabla);
}

}  // namespace zhm
