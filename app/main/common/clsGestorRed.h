#pragma once
// clsGestorRed: network mode. Several programs may work on one shared working folder; this
// class admits each running program as a numbered user and keeps logical record locks so that
// two users do not change the same record at once.
//
//  - A user holds one slot file "Usuario_NNNN.TXT" of the users folder for the whole run, with
//    an open-file-description write lock (F_OFD_SETLK). A slot whose lock can be taken belongs
//    to nobody: its holder has ended (or was killed; the system drops the lock with the
//    process). Another user tells so by a read lock, which reading the file is enough for.
//  - Locks are rows (OBJETO, VALOR, USUARIO) of table BLOQUEOS of the lock database
//    (strBD_RED). Its key refuses a second row for one object and value: a refused insert is a
//    lock held by someone else. A program connected shared has the lock database open; an
//    exclusive connection is refused while anyone else has it open.
//  - A dead holder's rows are removed only while this program holds that holder's slot lock,
//    so a live user's rows are never removed.
//  - This user's locks live until it releases them or ends: switching between shared and
//    exclusive access keeps them. An exclusive grant removes other users' rows only; the first
//    shared connection of the run removes rows an earlier holder of this slot left behind.
//  - Only the program's own settings file (QORVA_2010.INI) can turn network management off
//    ("Habilitado=NO" in section "Configuracion Red"); then every operation succeeds at once
//    and nothing is locked.
//
// The users folder and the slot files take the shared folder's group and its group's rights, so
// that every account of the share can take a slot and tell whether its holder runs.
// Failures: no member throws; they answer false (and show a box only where said). One thread.

#include <QString>
#include <memory>

namespace platform {
class Database;
}

class clsGestorRed {
public:
    // Reads the settings file `p_strFicheroConfiguracion` (the program's own); the users folder
    // starts as `p_strCarpetaPrograma` + "/_Usuarios".
    clsGestorRed(const QString &p_strCarpetaPrograma, const QString &p_strFicheroConfiguracion);
    ~clsGestorRed();  // releases this user's locks, closes the lock database, gives up the slot
    clsGestorRed(const clsGestorRed &) = delete;
    clsGestorRed &operator=(const clsGestorRed &) = delete;

    QString strBD_RED;          // the lock database; set before connecting
    QString strUsuarioenLinea;  // the running holder the last refused lock found (slot file name)

    // True when management is off; else whether the lock database is open.
    bool booConectado() const;
    // True when management is off; else whether a slot is held.
    bool booActivo() const;
    bool booRedHabilitada() const { return m_booRedHabilitada; }
    QString strFicheroUsuario() const { return m_strFicheroUsuario; }
    QString strCarpetaUsuarios() const { return m_strCarpetaUsuarios; }
    QString strFicheroConfiguracion() const { return m_strFicheroConfiguracion; }

    // Takes the lowest free slot of the users folder (`p_strCarpetaUsuarios`, trimmed, replaces
    // the default when not empty; it is created when missing). With management off shows the
    // warning naming the settings file and succeeds. False when no slot could be taken.
    bool booInicializar(QString &p_strCarpetaUsuarios);
    // Opens the lock database shared. False when it cannot be opened (missing, or held
    // exclusively by another user) or no slot is held (box).
    bool booConectarAccesoCompartido();
    // Opens the lock database exclusively; when refused, reconnects shared (a failed reconnect
    // is reported) and answers false. This user's locks are kept either way.
    bool booConectarAccesoExclusivo();
    // Takes a lock on object and value (both trimmed and upper-cased; an empty value is "-").
    // True when the lock is this user's (also when it already was). An empty object is refused
    // with a box. A lock held by a user who has ended is taken over.
    bool booBloquear(const QString &p_strObjeto, const QString &p_strValor);
    // Releases locks: both empty, all of this user's; a value, that object and value whoever
    // holds it; an empty value, this user's locks of that object.
    void Desbloquear(const QString &p_strObjeto, const QString &p_strValor);

private:
    bool booConectar(bool p_booExclusivo);
    bool booCrearUsuario();
    bool booAbrirFicheroUsuario(const QString &p_strFichero);
    QString strRutaUsuario(const QString &p_strFichero) const;
    void Desconectar();
    void EliminarUsuario();
    void BorrarBloqueosUsuario(const QString &p_strUsuario);
    bool booUsuarioEnLinea(const QString &p_strUsuario);
    QString strUsuarioBloqueo(const QString &p_strObjeto, const QString &p_strValor);
    bool booInsertar(const QString &p_strObjeto, const QString &p_strValor);
    void LeerConfiguracion(const QString &p_strFicheroConfiguracion);

    QString m_strFicheroUsuario;
    int m_intFicheroUsuario = -1;
    std::unique_ptr<platform::Database> m_objBDRed;
    QString m_strCarpetaUsuarios;
    bool m_booRedHabilitada = true;
    QString m_strFicheroConfiguracion;
    bool m_booSlotLimpio = false;  // rows of an earlier holder of this slot already removed
};
