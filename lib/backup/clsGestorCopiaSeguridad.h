#pragma once
// clsGestorCopiaSeguridad: makes a backup file of the registered files of the work folder and
// restores one. The caller creates one object per command, sets the properties, registers what
// to save and calls booSalvar or booRestaurar; the caller closes its own connection to the write
// database before and reopens it afterwards.
//
// Backup file (".KVO"): a header line of 118 characters and CR LF (header length, key, date,
// time, "Comentario", entry count: fields filled with blanks on the right), one entry line of
// 63 characters and CR LF per file (sub-folder, name, compressed and original size), then the
// bodies in entry order, each the whole file imploded (ASCII literals, 4096-byte dictionary).
// The header length is 120 + 65 × entries; the file measures that plus the compressed sizes.
// Every file is read, compressed, expanded and compared a block at a time, so memory does not
// grow with the size of the files.
//
// Save: asks for the name, holds every registered database exclusively while it compresses,
// writes the new backup beside the chosen name, reads it back and compares every body with its
// file, and only then renames it over the chosen name: a failure keeps an old backup of that
// name byte for byte, leaves no partial file and empties p_strFichero. A key over 40 characters,
// a sub-folder over 30, a name over 15 or a size of 1,000,000,000 bytes or more is refused
// before anything is written.
//
// Restore: lets the user choose a backup (a regular file: anything else under the name is no
// valid backup and is never waited on), checks it strictly before anything is written (line
// lengths, header length, numeric fields, exact file size, plain relative entry names, every
// body expands to exactly its size, the last entry is the write database QORVAW10.MDB, the
// database passes the engine's integrity check), checks the key, expands each body once into a
// new private folder "_TmpCs…" of the work folder. A database of the other systems' desktop
// engine (Jet) is read by the Jet reader into a copy of the template. Then the design is checked
// (the template's exactly for a file put in place as it is, its version's for one whose rows
// are carried over), and only then is the content report shown; the write database is
// replaced through the converter or as a whole file. Just before the replacement, under the
// same exclusive hold, the current file is kept in "_bak" (name without extension, a number
// from 1, ".BAK"); strFicheroBAK names it. A refused or failed restore changes nothing and adds
// no "_bak" file. The database inside a backup is only ever opened read-only, with an
// authorizer that allows reading alone and a time limit.
//
// Failures: every operation traps its own, shows it in an information box titled with its label
// ("Salvar fichero", "Restaurar", "Crear fichero", "Recuperar cabeceras", "Recomponer ficheros",
// "Comprobar Copia Seguridad", "Descomprimir fichero", "Aceptar Contenido", "Agregar fichero")
// and answers false; a cancelled command answers true with its cancel flag set.
// One thread: the caller's window thread; the windows are modal.

#include "Collection.h"
#include "Idioma.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ClsConversionBD;
class ClsLLamarInforme;
class QFile;

// How the manager reaches its three windows. The default is the real windows; tests and the
// benchmark answer through their own.
class VentanasCopiaSeguridad {
public:
    virtual ~VentanasCopiaSeguridad();
    // F_GUARDAR: true when accepted, with the chosen path (folder, name and ".KVO").
    virtual bool booPedirNombre(const QString &p_strIdioma, const QString &p_strCarpeta,
                                const QString &p_strNombreDefecto, QString &p_strRuta) = 0;
    // F_ELEGIR with the type "*.KVO": true when accepted, with the chosen path.
    virtual bool booElegirCopia(const QString &p_strIdioma, const QString &p_strCarpeta, QString &p_strRuta) = 0;
    // Shows the prepared content report and answers whether the user accepted it.
    virtual bool booMostrarInforme(ClsLLamarInforme &p_Informe) = 0;
};

// The real windows.
std::shared_ptr<VentanasCopiaSeguridad> ventanasCopiaSeguridadReales();
using FabricaVentanasCopiaSeguridad = std::function<std::shared_ptr<VentanasCopiaSeguridad>()>;

class clsGestorCopiaSeguridad {
public:
    // The maker of the windows used unless objVentanas is replaced, received here so that the
    // manager does not need the windows to link; a default maker is taken by the caller, where a
    // manager is made.
    explicit clsGestorCopiaSeguridad(FabricaVentanasCopiaSeguridad p_CrearVentanas = ventanasCopiaSeguridadReales);
    virtual ~clsGestorCopiaSeguridad();
    clsGestorCopiaSeguridad(const clsGestorCopiaSeguridad &) = delete;
    clsGestorCopiaSeguridad &operator=(const clsGestorCopiaSeguridad &) = delete;

    // Backup key, written into a new backup and expected in one to restore.
    QString strClave;
    QString strCarpetaTrabajo;
    QString strCarpetaSeleccionArchivos;
    // The converter of a restore; the library's own until the caller hands in its own.
    std::shared_ptr<ClsConversionBD> objConversorBD;
    QString strModelo;
    int16_t intEjercicio = 0;
    // "E" Basque, anything else Castilian; the run's language unless the caller gives another.
    QString strIdioma = idiomaEjecucion().strCodigo();
    QString strBDLectura;
    QString strFIni;
    Collection colConsultas;
    // The safety copy of the database that the last restore replaced.
    QString strFicheroBAK;
    QString strTituloListaElementos;
    QString strTituloNumElementos;
    // The shipped empty write database: a file restored as it is must have exactly its design
    // (the import marks table may be missing), and a Jet database is read into a copy of it.
    // Empty: QORVAW10VB.MDB of the program folder.
    QString strBDPlantilla;
    // The windows; the real ones unless replaced.
    std::shared_ptr<VentanasCopiaSeguridad> objVentanas;

    bool booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo);
    bool booSalvar(QString &p_strFichero, bool &p_booCancelado);
    bool booRestaurar(bool &p_booCancelado, bool p_booUtilizarConversor);

    // "Copia Seguridad " (Basque: "Segurtasun Kopia ") + model + " " + exercise.
    QString strNombrePorDefecto() const;
    // The field rule: trimmed, filled with blanks on the right to the width or cut to it.
    static QString strAjustar(const QString &p_strValor, int p_intAncho);

    // One entry of a backup's list.
    struct Entrada {
        QString strSubRuta;
        QString strNombre;
        qint64 lngTamComp = 0;
        qint64 lngTamOrig = 0;
    };
    // The entries read by the last booRecuperarCabeceras (or written by the last save).
    const std::vector<Entrada> &colCabeceras() const { return m_colCabeceras; }

    // Reads and checks a backup's header and entry lines (strictly, the file size included)
    // and its key; false after a message when the file is not a sound backup of this key.
    bool booRecuperarCabeceras(const QString &p_strRuta);

protected:
    // Writes the backup from the body file to `p_strDestino` (a new file beside the target).
    virtual bool booCrearFichero(const QString &p_strFicheroCuerpos, const QString &p_strDestino);
    // Reads the just-written file back and compares every expanded body with its file.
    virtual bool booComprobarCopiaSeguridad(const QString &p_strRuta);
    // Expands every body of `p_strRuta` into `p_strCarpeta` (verify mode: compares with the
    // work folder's files instead). `p_strUltimo` receives the last expanded path.
    bool booRecomponerFicheros(const QString &p_strRuta, bool p_booVerificar, const QString &p_strCarpeta,
                               QString &p_strUltimo);
    // Checks the restored database and shows the content report; true when the copy is accepted.
    // A Jet database is first read into a copy of the template, which `p_strBD` then names.
    virtual bool booAceptarContenido(const QString &p_strRuta, QString &p_strBD, bool &p_booCancelado);
    // Puts `p_strNuevo` in place of `p_strActual`, keeping the current file in "_bak".
    bool booDescomprimirFichero(const QString &p_strActual, const QString &p_strNuevo, bool p_booUtilizarConversor);

private:
    struct Registrado {
        QString strSubRuta;
        QString strNombre;
    };
    bool booEsEuskera() const;
    // Opens the backup `p_strRuta` for reading: anything but a regular file is no valid backup
    // (and is never waited on); another failure is shown under `p_strTitulo`.
    bool booAbrirCopia(QFile &p_Fichero, const QString &p_strRuta, const QString &p_strTitulo) const;
    QString strTexto(const QString &p_strCastellano, const QString &p_strEuskera) const;
    // The restore's refusals, under its title.
    void avisoRestauracion(const QString &p_strTexto) const;
    void avisoNoValida(const QString &p_strDetalle) const;
    QString strPlantilla() const;
    // The design of the database to restore: the template's exactly when it is put in place as
    // it is, its version's when its rows are carried over; false after the message.
    bool booComprobarDiseno(const QString &p_strBD);
    // The box of a copy whose database has another design than the program's.
    void avisoOtroDiseno() const;
    // Reads the rows of the converter's data tables of the Jet database `p_strBD` into a copy of
    // the template beside it, which `p_strBD` then names; false after the message. A file of
    // another design (a table the program has not, a data table missing, a column the program's
    // table has not) is refused with the box of avisoOtroDiseno before anything is read.
    bool booConvertirJet(const QString &p_strRuta, QString &p_strBD);
    QString strRutaTrabajo(const QString &p_strSubRuta, const QString &p_strNombre) const;

    std::vector<Registrado> m_colFicheros;
    bool m_booConversor = true;
    std::vector<Entrada> m_colCabeceras;
    qint64 m_lngLongitudCabecera = 0;
    FabricaVentanasCopiaSeguridad m_CrearVentanas;
    void avisoNoDescomprimido() const;
};
