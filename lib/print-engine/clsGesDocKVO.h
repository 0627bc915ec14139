#pragma once
// clsGesDocKVO: the public entry to the administration's printed-form documents. The host
// creates it and sets its host service, the database with the package record formats
// (FORMATO_KVO), the FTP object used when a package brings no server of its own, the print
// processor (kept for the viewer), the form library folder and the viewer's settings file.
// Every operation reads the settings at the time of its call.
//
// Extraction goes through the host service (iServicioHost, service "ZIP"):
//  - booDescomprimir extracts one compressed file; true only when the host answered true.
//  - booDescomprimirCarpeta extracts a compressed folder (a form library package) into a hidden
//    folder of the destination, decodes each of its files (own-order base64) and moves them into
//    the destination only when every one decoded: files already there are never decoded twice,
//    and a package with a file that does not decode leaves the destination as it was.
// Both trap their run-time failures (a host not set included) as marked error lines of the
// caller's run log, context the operation's name, and answer false.
//
// Settings: `ServidoresFTP` in section "Opciones" of strArchivoINI lists, separated by ";" or
// ",", the FTP servers whose address, user and password a package may name; empty (the
// default) allows none, and the manager's own objFTP serves instead.

#include "Collection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ClsProcesadorImpresion;
class clsFTP;
class iServicioHost;
namespace platform {
class Database;
}

class clsGesDocKVO {
public:
    clsGesDocKVO();
    ~clsGesDocKVO();

    std::shared_ptr<iServicioHost> objInterfaz;
    platform::Database *objDTB = nullptr;  // not owned
    std::shared_ptr<clsFTP> objFTP;
    ClsProcesadorImpresion *objPI = nullptr;  // not owned; the manager never calls it
    QString strBiblioteca;
    QString strArchivoINI;
    bool booLogActivo = false;

    bool booDescomprimirCarpeta(const QString &p_strArchivo, const QString &p_strCarpetaDestino,
                                std::optional<Collection> &p_colErrores);
    bool booDescomprimir(const QString &p_strArchivo, const QString &p_strDestino, std::optional<Collection> &p_colErrores);

    // The servers of the allow list (trimmed, lower-cased host part with its port when given).
    QStringList colServidoresFTPPermitidos() const;
    // Whether a package's server address may be used.
    bool booServidorFTPPermitido(const QString &p_strURL) const;

    // The main section names of the line-oriented XML form, "R0" and "IMPRESOS".
    const QStringList &colSecciones() const { return m_secciones; }

private:
    QStringList m_secciones;
};
