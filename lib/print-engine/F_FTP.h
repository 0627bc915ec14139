#pragma once
// F_FTP: the small progress window of an FTP transfer, and the transfer itself. Two pictures
// (imgProceso(0) while files are checked, imgProceso(1) once files are fetched) and a status
// line (lblMensaje), in the language of the message boxes (Castilian or Basque).
//
// Commands: operation 1 sets the connection; operation 2 runs "CD <folder>", "GET <name>
// <local path>" or "CLOSE". CD and GET are transfers of ftp://strURL/folder/name on one
// connection kept between commands (libcurl's multi interface, driven from this window's
// polling loop, 100 ms a turn, window events running in between); CLOSE ends the connection.
// A command that makes no progress for the time-out (30 s; tests shorten it) is aborted with
// "Tiempo de espera agotado.". A failing command adds its response as an error line: curl's
// description and the server's last reply, never the password.

#include "Collection.h"

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;

class F_FTP : public QWidget {
    Q_OBJECT
public:
    explicit F_FTP(QWidget *p_parent = nullptr);
    ~F_FTP() override;

    QString strURL;
    QString strUsuario;
    QString strPassword;

    // Shows the window without waiting, lets pending events run, then waits 100 ms.
    void Mostrar();
    // Ends the connection and hides the window; the lists are released.
    void Descargar();

    const Collection &colErrores() const { return m_errores; }
    bool booProcesoCorrecto() const { return m_errores.count() == 0; }

    void AgregarArchivo(const QString &p_strArchivo, const QString &p_strSubRutaFTP, const QString &p_strRutaDestino,
                        bool p_booComprimido);
    // Fetches the missing files (or, when one is missing and a compressed file is registered,
    // the compressed file alone). True when nothing had to be fetched or all was fetched.
    bool booTransferirArchivos(bool p_booForzarTransferencia, bool &p_booFTP_Realizado);

    // The no-progress limit of one command, in seconds (tests shorten it; 0 restores 30).
    static void setLimiteEspera(int p_intSegundos);

    // The server folder of an entry: "/" + the folder with "\" read as "/"; empty for a folder
    // that is not made of plain names.
    static QString strCarpetaFTP(const Collection &p_colArchivo);
    static QString strRutaLocal(const Collection &p_colArchivo);
    // A file entry: ARCHIVO and the two folders under the keys of its owner (the window's
    // SR_FTP and RUTA_DESTINO, the class's SC_FTP and CARPETA_DESTINO).
    static Collection colEntrada(const QString &p_strArchivo, const QString &p_strCarpetaFTP, const QString &p_strDestino,
                                 const QString &p_strClaveCarpetaFTP, const QString &p_strClaveDestino);

private:
    bool booEjecutar(int p_intOperacion, const QString &p_strComando);
    void MostrarEstado(const QString &p_strTexto);
    void AnotarError(const QString &p_strTexto);
    QString strTexto(const char *p_castellano, const char *p_euskera) const;

    struct Transferencia;
    std::unique_ptr<Transferencia> m_transferencia;
    QLabel *m_imagenes[2] = {nullptr, nullptr};
    QLabel *m_mensaje = nullptr;
    Collection m_archivos;
    std::optional<Collection> m_comprimido;
    Collection m_errores;
    bool m_mostrando = false;
};
