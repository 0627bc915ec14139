#pragma once
// ClsConfInstalacion: where the user's databases live (the working folder) and whether this is
// the program's first run here. On the first run it asks for a local or a network
// installation (F_RED, F_RUTA_BD) and puts the shared files in a new network folder; on every
// run it compares the write database's design version with the empty template's and upgrades
// an older write database, keeping the user's rows.
//
// The upgrade holds the write database exclusively from start to end (refused, with nothing
// written, while another program has it open), builds the new file beside it, keeps the old
// one as "<name>_V<version>.MDB" in the working folder and puts the new one in place by an
// atomic rename: a failure or a crash leaves either the whole old or the whole new file.
//
// Settings (the settings file StrFicheroINI, section "Instalacion"): PrimeraVez (default "S"),
// TipoInstalacion (default "LOCAL"), CarpetaRed; "Idioma" of "Opciones". They are read anew at
// each call and written only when a first-run choice is settled.
//
// Failures: each operation traps its own, shows a box titled with its label and answers false.

#include <QString>
#include <memory>
#include <utility>
#include <vector>

class ClsConversionBD;

// An object a caller may plug in to recover data after a first-run configuration.
class RecuperadorDatos {
public:
    virtual ~RecuperadorDatos() = default;
    virtual void RecuperarDatos(const QString &p_strCarpetaTrabajo) = 0;
};

class ClsConfInstalacion {
public:
    // `p_strCarpetaPrograma`: the program folder, where the shared files and the template are.
    explicit ClsConfInstalacion(const QString &p_strCarpetaPrograma);

    std::shared_ptr<RecuperadorDatos> objRecuperador;
    std::shared_ptr<ClsConversionBD> clsConverBD;
    QString strBDVacia;
    QString StrFicheroINI;
    int32_t lngVersionBD = 0;

    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    bool booPrimeraVez() const;
    QString strTipoInstalacion() const;
    // LOCAL: the program folder, or the user's own folder when the program folder cannot be
    // written (the shipped shared files are copied there once). Otherwise CarpetaRed as written
    // (trimmed), the program folder when missing.
    QString strCarpetaTrabajo() const;
    QString strIdioma() const;

    // Adds a shared file (a full path in the program folder) under an optional key. An empty
    // path adds nothing; a key already used is refused with a box "Agregar Archivo Red".
    void AgregarArchivosRed(const QString &p_strArchivo, const QString &p_strKey);
    // The first-run questions (when PrimeraVez) and the version check. False when the user
    // cancelled the questions (closing F_RED), or the check or upgrade failed.
    bool booCompletarInstalacion();
    bool booAgregarTabla(const QString &p_strTabla, bool p_booTraspasarDatos);

private:
    bool booInstalarArchivosRed(const QString &p_strCarpeta);
    bool booCopiarArchivoRed(const QString &p_strOrigen, const QString &p_strDestino);
    bool booActualizarVersion();
    bool booComprobarVersion(bool &p_booActualizar, const QString &p_strBDEscritura, int32_t &p_lngVersionUsuario);
    bool booAsignarValoresBD(const QString &p_strBDVacia);
    // Lets SQLite roll back what a killed writer left half done and removes the temporary
    // files of a dead upgrade, when the write database can be held exclusively; shows nothing.
    void recuperarTrasCaida(const QString &p_strBDEscritura);
    bool booActualizar(const QString &p_strVacia, const QString &p_strEscritura, int32_t p_lngVersionUsuario);
    // Creates in a current write database the template's indexes it lacks (a database made
    // before the lists' indexes). Shows nothing: a database that cannot take them now is still
    // usable, only its lists read slower, and the next start tries again.
    static void CompletarIndices(const QString &p_strVacia, const QString &p_strEscritura);
    QString strLeer(const QString &p_strSeccion, const QString &p_strClave, const QString &p_strDefecto) const;

    QString m_strCarpetaPrograma;
    std::vector<std::pair<QString, QString>> m_colArchivosRed;  // key, path
    bool m_booPrimerPuesto = true;
};
