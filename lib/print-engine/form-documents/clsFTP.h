#pragma once
// clsFTP: fetches the files a printed-form document needs (its definition files and its form
// library package) from an FTP server into local folders, showing the small window F_FTP while
// it works. A file is fetched only when it is missing locally; when a compressed library is
// registered, that one file is fetched in place of the single files. When the download fails
// and a library was registered, the library is looked for in the KVL folder of an installed
// program named in the per-user KVO.INI.
//
// The server is always given by the caller (strURL: host, optional port and path, no scheme,
// no credentials; anything else is refused before a connection is tried). Transfers are FTP or
// FTPS over libcurl, never redirected. The password reaches neither a log line nor the window.
// A download goes into a temporary file of the destination folder, renamed over the target only
// when complete: a failed download leaves the old file whole. Names from the server side
// (file names, folder parts) must be plain names (B_DOCKVO::booNombreSeguro).
//
// A package that is fetched may not unpack: the package that was there is kept aside (a work
// file beside it, remembered as this run's leftover) from the transfer until the caller has
// unpacked the new one and calls CerrarCopiaComprimido, which puts the old one back on request.
//
// Failures are error lines, "YYYY-MM-DD,HH:MM:SS => text", of the window; a failed transfer
// hands them to the caller's run log (context "FTP") and keeps them for GuardarInformeErrores.
// Window thread; the waits let window events run.

#include "Collection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The transfer window as the manager sees it: shown, given the files, asked to fetch them,
// read for its error lines and unloaded. F_FTP is the one; CrearVentanaFTP (in its file) makes
// it for a server and its login.
class iVentanaFTP {
public:
    virtual ~iVentanaFTP() = default;
    // Shows the window without waiting.
    virtual void Mostrar() = 0;
    // Ends the connection and hides the window; the lists are released.
    virtual void Descargar() = 0;
    virtual void AgregarArchivo(const QString &p_strArchivo, const QString &p_strSubRutaFTP, const QString &p_strRutaDestino,
                                bool p_booComprimido) = 0;
    // True when nothing had to be fetched or all was fetched.
    virtual bool booTransferirArchivos(bool p_booForzarTransferencia, bool &p_booFTP_Realizado) = 0;
    // The error lines of the transfers so far.
    virtual const Collection &colErrores() const = 0;
};

std::unique_ptr<iVentanaFTP> CrearVentanaFTP(const QString &p_strURL, const QString &p_strUsuario, const QString &p_strPassword);
using FabricaVentanaFTP = std::function<decltype(CrearVentanaFTP)>;

class clsFTP {
public:
    // The window's maker, received here so that the manager does not need the window to link; a
    // default maker is taken by the caller, where a manager is made.
    explicit clsFTP(FabricaVentanaFTP p_CrearVentana = CrearVentanaFTP) : m_CrearVentana(std::move(p_CrearVentana)) {}
    ~clsFTP();
    clsFTP(const clsFTP &) = delete;
    clsFTP &operator=(const clsFTP &) = delete;

    QString strURL;
    QString strUsuario;
    QString strPassword;

    // Forgets the ordinary entries, the compressed entry and the error list.
    void NuevaTransferencia();
    // Registers a file: name (the same on the server and locally), server folder, local folder;
    // a compressed file replaces the compressed entry, any other is appended.
    void AgregarArchivo(const QString &p_strNombreArchivo, const QString &p_strSubCarpetaFTP, const QString &p_strCarpetaDestino,
                        bool p_booFicheroComprimido);
    // Runs the transfer. p_booFTP_Realizado: whether files had to be fetched. True when nothing
    // was missing, everything was fetched, or the library was found locally after a failure.
    bool booRecuperarArchivos(bool p_booMostrarVentana, bool &p_booFTP_Realizado, const QString &p_strCodigoProgramaLocal,
                              std::optional<Collection> &p_colErrores);
    // Ends the keeping aside of the package that was there before the last transfer: with
    // p_booRestaurar (the new package did not unpack) it goes back in place, else it is dropped.
    void CerrarCopiaComprimido(bool p_booRestaurar);
    // Number of ordinary entries.
    int32_t lngNumArchivos() const { return int32_t(m_archivos.count()); }
    // Writes the last transfer's error lines, one per line (CR LF), to the file; an empty name
    // means FTP_ERR.TXT beside the program (or in the per-user folder when that is not
    // writable). Nothing is reported when it cannot be written.
    void GuardarInformeErrores(const QString &p_strFichero);
    // Copies the library file named by p_strLibreria's file name from the KVL folder of the
    // program that KVO.INI names for the code ("Módulos de impresión": its folder, then the
    // parent; "Programas de Ayuda": its folder) onto p_strLibreria.
    bool booLocalizarLibreriaEnProgramaAyuda(const QString &p_strCodigo, const QString &p_strLibreria,
                                             std::optional<Collection> &p_colErrores);

    // Whether a server address is a host, an optional port and an optional path, nothing more.
    static bool booURLValida(const QString &p_strURL);
    // A file entry: ARCHIVO and the two folders under the keys of its owner (the window's
    // SR_FTP and RUTA_DESTINO, the class's SC_FTP and CARPETA_DESTINO).
    static Collection colEntrada(const QString &p_strArchivo, const QString &p_strCarpetaFTP, const QString &p_strDestino,
                                 const QString &p_strClaveCarpetaFTP, const QString &p_strClaveDestino);

    const QStringList &colErroresTransferencia() const { return m_errores; }

private:
    QString strRutaComprimido() const;
    void GuardarCopiaComprimido();

    FabricaVentanaFTP m_CrearVentana;
    QString m_strCopiaComprimido;          // the old package's second name while kept aside
    Collection m_archivos;                 // entries ARCHIVO, SC_FTP, CARPETA_DESTINO
    std::optional<Collection> m_comprimido;
    QStringList m_errores;
};
