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
// Loading (booCargar): the file is extracted by the host, decoded and read as a package (any
// extension but "KVX") or as the line-oriented XML form ("KVX", any case); every page picture
// ends up in the library (root/CODE/VERSION/FILE), from the package or fetched by FTP with the
// form library package. A library picture whose content differs from the package's is replaced.
// The document's code and version and a page's picture name become parts of a library path only
// when they are plain names (B_DOCKVO::booNombreSeguro); anything else fails the load with an
// error line, and nothing is written outside strBiblioteca. The load's run log is kept as
// "KVO-LOAD"; its temporary files are removed whatever happened.
//
// PrevisualizarDocumento shows the viewer window on a document file (or on the blank document
// when the first cannot be opened) and returns when the user has closed it; it hands the
// manager's booLogActivo on to the engine's run-log switch.
//
// Settings: `ServidoresFTP` in section "Opciones" of strArchivoINI lists, separated by ";" or
// ",", the FTP servers whose address, user and password a package may name; empty (the
// default) allows none, and the manager's own objFTP serves instead.

#include "Collection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ClsProcesadorImpresion;
class clsDocKVO;
class clsFTP;
class clsGesDocKVO;
class iServicioHost;
namespace platform {
class Database;
}

// The viewer window as the manager sees it: given a document file, shown, and watched until
// the user closes it. F_DOC_KVO is the one; CrearVentanaDocKVO (in its file) makes it for a
// manager.
class iVentanaDocKVO {
public:
    virtual ~iVentanaDocKVO() = default;
    // Opens a document file before the window is shown; false when it cannot be opened.
    virtual bool booAbrirDocumento(const QString &p_strArchivo, bool p_booMostrar) = 0;
    // Shows the window maximized, without waiting.
    virtual void MostrarMaximizada() = 0;
    // Whether the window is still open (false once the user has closed it).
    virtual bool booAbierta() const = 0;
};

std::unique_ptr<iVentanaDocKVO> CrearVentanaDocKVO(clsGesDocKVO &p_Gestor);
using FabricaVentanaDocKVO = std::function<decltype(CrearVentanaDocKVO)>;

class clsGesDocKVO {
public:
    // The window's maker, received here so that the manager does not need the window to link; a
    // default maker is taken by the caller, where a manager is made.
    explicit clsGesDocKVO(FabricaVentanaDocKVO p_CrearVentana = CrearVentanaDocKVO);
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

    // Replaces p_colDocumentos with a new collection of the file's documents (clsDocKVO items,
    // in file order); after a failure it may hold the documents read so far.
    bool booCargar(const QString &p_strArchivo, Collection &p_colDocumentos);
    void PrevisualizarDocumento(const QString &p_strDocumento, const QString &p_strDocumentoBlanco);

    // The servers of the allow list (trimmed, lower-cased host part with its port when given).
    QStringList colServidoresFTPPermitidos() const;
    // Whether a package's server address may be used.
    bool booServidorFTPPermitido(const QString &p_strURL) const;

    // The main section names of the line-oriented XML form, "R0" and "IMPRESOS".
    const QStringList &colSecciones() const { return m_secciones; }

private:
    bool booCargarDeFicheroKVO(const QString &p_strFichero, Collection &p_colDocumentos, std::optional<Collection> &p_colInforme);
    bool booCargarDeColeccionKVO(const Collection &p_colRegsRIM, Collection &p_colDocumentos, const QString &p_strBiblioteca,
                                 const std::optional<Collection> &p_colArchivosWMF,
                                 const std::optional<Collection> &p_colVariables, std::optional<Collection> &p_colInforme);
    bool booCargarDeFicheroXML(const QString &p_strFichero, Collection &p_colDocumentos, Collection *p_colVariables,
                               std::optional<Collection> &p_colInforme);
    bool booLocalizarPreimpresos(clsDocKVO &p_objDoc, std::shared_ptr<clsFTP> p_objFTP, std::optional<Collection> &p_colInforme);
    QString strTipoSeccionPrincipal(const QString &p_strLinea) const;

public:
    // One element line of the XML form: its name and value (a value of one character reads as
    // empty, as the form has always been read).
    static void DescomponerCampoHTML(const QString &p_strLinea, QString &p_strNombre, QString &p_strValor);

private:
    FabricaVentanaDocKVO m_CrearVentana;
    QStringList m_secciones;
};
