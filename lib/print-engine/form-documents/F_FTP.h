#pragma once
// F_FTP: the small progress window of an FTP transfer, and the transfer itself. Two pictures
// (imgProceso(0) while files are checked, imgProceso(1) once files are fetched), a status line
// (lblMensaje) and a cancel button (cmdCancelar, live while a command runs), in the language of
// the message boxes (Castilian or Basque).
//
// Commands: operation 1 sets the connection; operation 2 runs "CD <folder>", "GET <name>
// <local path>" or "CLOSE". CD and GET are transfers of ftp://strURL/folder/name on one
// connection kept between commands (the platform's transfer client, window events running
// while it waits); CLOSE ends the connection. Each command is bounded: no progress for the
// time-out (30 s) aborts it with "Tiempo de espera agotado.", a body slower than a minimum speed
// over a window aborts it, however long a steady transfer takes, and a file has a size cap. A
// server that will not tell a file's size (SIZE refused) is no missing file: the body is fetched
// and the cap counts what arrives. The speed, the window and the cap are settings of the per-user
// KVO.INI, section FTP: BytesPorSegundoMinimos (1024), SegundosVentanaLenta (60) and BytesMaximos
// (kBytesMaximos); a missing or out-of-bounds value gives the default. A failing command
// adds an error line: what happened in the user's words, curl's description and the server's
// last reply, never the password. A GET writes a KVO*.TMP file beside the target, remembered as
// this run's leftover until it is renamed over the target or removed.

#include "Collection.h"
#include "clsFTP.h"

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

class F_FTP : public QWidget, public iVentanaFTP {
    Q_OBJECT
public:
    explicit F_FTP(QWidget *p_parent = nullptr);
    ~F_FTP() override;

    QString strURL;
    QString strUsuario;
    QString strPassword;

    // Shows the window without waiting, lets pending events run, then waits 100 ms.
    void Mostrar() override;
    // Ends the connection and hides the window; the lists are released.
    void Descargar() override;

    const Collection &colErrores() const override { return m_errores; }
    bool booProcesoCorrecto() const { return m_errores.count() == 0; }

    void AgregarArchivo(const QString &p_strArchivo, const QString &p_strSubRutaFTP, const QString &p_strRutaDestino,
                        bool p_booComprimido) override;
    // Fetches the missing files (or, when one is missing and a compressed file is registered,
    // the compressed file alone). True when nothing had to be fetched or all was fetched.
    bool booTransferirArchivos(bool p_booForzarTransferencia, bool &p_booFTP_Realizado) override;

    // The no-progress limit of one command, in seconds (tests shorten it; 0 restores 30).
    static void setLimiteEspera(int p_intSegundos);
    // The largest file fetched, a form definition or a form library package, by default: room for
    // the largest library announced (76 MB) several times.
    static constexpr qint64 kBytesMaximos = qint64(256) * 1024 * 1024;
    static constexpr long kBytesPorSegundoMinimos = 1024;
    static constexpr long kSegundosVentanaLenta = 60;
    // The settings in force (KVO.INI read at each call).
    static qint64 lngBytesMaximos();
    static long lngBytesPorSegundoMinimos();
    static long lngSegundosVentanaLenta();
    // A cap that overrides the setting (tests lower it; 0 gives the setting back).
    static void setBytesMaximos(qint64 p_lngBytes);

    // The server folder of an entry: "/" + the folder with "\" read as "/"; empty for a folder
    // that is not made of plain names.
    static QString strCarpetaFTP(const Collection &p_colArchivo);
    static QString strRutaLocal(const Collection &p_colArchivo);

private:
    bool booEjecutar(int p_intOperacion, const QString &p_strComando);
    void MostrarEstado(const QString &p_strTexto);
    void AnotarError(const QString &p_strTexto);
    QString strTexto(const char *p_castellano, const char *p_euskera) const;

    struct Transferencia;
    std::unique_ptr<Transferencia> m_transferencia;
    QLabel *m_imagenes[2] = {nullptr, nullptr};
    QLabel *m_mensaje = nullptr;
    QPushButton *m_cancelar = nullptr;
    bool m_booCancelar = false;
    Collection m_archivos;
    std::optional<Collection> m_comprimido;
    Collection m_errores;
    bool m_mostrando = false;
};
