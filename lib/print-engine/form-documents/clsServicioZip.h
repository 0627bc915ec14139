#pragma once
// clsServicioZip: the host compression service of the document engine over zip archives
// (platform::zip), for hosts that have no service of their own.
//   "COMPRIMIR"            FICHERO becomes the one entry of a new archive FIC_ZIP, which
//                          replaces an existing one only once it is complete.
//   "DESCOMPRIMIR"         the single entry of FIC_ZIP is written over FICHERO (through a
//                          temporary file in FICHERO's folder, renamed into place).
//   "DESCOMPRIMIR_CARPETA" every entry of FIC_ZIP lies directly in CARPETA (created when
//                          missing); an archive with folders, or with an entry that could land
//                          elsewhere, is refused whole and nothing is written.
// Any other service or operation, a missing parameter or any failure answers false with an
// error line (context "clsServicioZip") in the caller's run log, in the user's language.

#include "iServicioHost.h"

class clsServicioZip : public iServicioHost {
public:
    bool booEjecutarServicio(const QString &p_strServicio, const QString &p_strOperacion, Collection &p_colParametros,
                             std::optional<Collection> &p_colErrores) override;
};
