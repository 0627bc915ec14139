#pragma once
// iServicioHost: the service that the program hosting the document engine offers it, called by
// name: booEjecutarServicio(service, operation, parameters, errors). The engine calls only the
// service "ZIP" with the operations "COMPRIMIR" (FICHERO into FIC_ZIP), "DESCOMPRIMIR" (the one
// entry of FIC_ZIP into FICHERO) and "DESCOMPRIMIR_CARPETA" (every entry of FIC_ZIP into
// CARPETA). Only true is success. The host reports its own texts as lines of `p_colErrores`,
// which is the caller's run log.

#include "Collection.h"

#include <QString>
#include <optional>

class iServicioHost {
public:
    virtual ~iServicioHost() = default;
    virtual bool booEjecutarServicio(const QString &p_strServicio, const QString &p_strOperacion, Collection &p_colParametros,
                                     std::optional<Collection> &p_colErrores) = 0;
};
