#pragma once
// clsFicherosSalida: copies the support file of a presentation to the folder the user chooses
// (F_SELECDIRECT) or to the unit the parameters name, and deletes the support file afterwards,
// copied or not. The three managers belong to the caller; this object only borrows them.
//
// Units: an empty unit opens the window; a unit of one character is a drive, "X" → "X:", whose
// folder is key "X" of section "Unidades" of the print module's per-user settings
// (ZHM61510.INI in platform::windowsFolder()): an unmapped letter is a path that is not found,
// a mapped folder that does not exist is a drive without a disk. "A:" and "B:" keep the
// diskette rules: at most 1,400,000 bytes (else error "308" in the error file or collection,
// no box) and the insert-disk question when the drive holds nothing. Any other unit is a folder.
//
// Names: strFicheroSalida must hold only letters, digits and "_" (anything else fails the
// copy). With the name search it becomes the first free base + "E" + six digits (1 to 4,999);
// when all are taken nothing is written and a box names the folder.
//
// The copy goes to a temporary name in the destination folder and is renamed over the target,
// so an interrupted copy leaves no partial file and a symbolic link in the target's place is
// replaced, never written through. Full disk (ENOSPC, EDQUOT, EFBIG) → "305", no disk (ENOMEDIUM,
// EIO, ENXIO, ENODEV) → "306", path not found (ENOENT, ENOTDIR) → "307": the message, ": " and
// the destination with Retry and Cancel (title "Generar Ficheros"); Cancel sets BooAceptar False.
// Without windows no one can answer: the same text is a grave line of that code (in the error
// collection or file, as "308") and the copy fails without a retry. A cancel of the run
// (GestorProgreso's, from its window or a SIGTERM) ends the retries as a Cancel does.
// Other failures: an information box with the description under "Generar Ficheros".
#include "Collection.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace gmi {
class clsGestorMensajes;
class ClsGestorErrores;
}  // namespace gmi
namespace gpro {
class clsGestorProgreso;
}

class F_SELECDIRECT;

namespace gsal {

using ::F_SELECDIRECT;

class clsFicherosSalida {
public:
    const gmi::clsGestorMensajes *GestorMensajes = nullptr;
    gpro::clsGestorProgreso *GestorProgreso = nullptr;
    gmi::ClsGestorErrores *GestorErrores = nullptr;
    QString strFicheroDisco;
    QString strFicheroSalida;
    QString strRutaSoporte;
    int16_t intFicheroDisco = 0;
    QString strIdioma;
    bool BooAceptar = false;

    // The whole copy. True when no step failed and nothing was cancelled; a window closed with
    // its cancel button also answers True, with BooAceptar False. p_colErrores may be nullptr.
    bool booMostrar(const QString &p_strUnidad, Collection *p_colErrores, bool p_booBuscarNombre);

    // The copy of one file (source, target) → 0 or the errno of the failure: to a temporary
    // name in the target's folder, then renamed over the target.
    static int intCopiarFichero(const QString &p_strOrigen, const QString &p_strDestino);
    // What booMostrar copies with: intCopiarFichero unless replaced (tests simulate a full
    // disk); an empty function puts it back.
    using FuncionCopia = std::function<int(const QString &, const QString &)>;
    static void setFuncionCopia(FuncionCopia p_funcion);
    // How the window is shown (tests answer it without a modal wait); exec() unless replaced.
    using FuncionVentana = std::function<void(F_SELECDIRECT &)>;
    static void setFuncionVentana(FuncionVentana p_funcion);

    // A run without windows (headless) cannot ask for the folder: an empty unit then fails the
    // copy with a box that says so, instead of waiting on a window no one sees.
    static void setSinVentanas(bool p_booSinVentanas);

    // The folder of a drive "X:" from the per-user settings; empty when the letter is unmapped.
    static QString strCarpetaUnidad(const QString &p_strUnidad);
    // The print module's per-user settings file.
    static QString strFicheroConfiguracion();

private:
    bool booGenerarFicheros(const QString &p_strDestino, int64_t p_lngTamaño, bool p_booBuscarNombre,
                            Collection *p_colErrores);
    // The support copy's path in the folder: strFicheroSalida, or with p_booBuscarNombre the
    // first free "<name>E000001"... (strFicheroSalida then names it). Empty, with the reason in
    // p_strMotivo, for a name that is not valid or when every name is taken.
    QString strElegirDestino(const QString &p_strCarpeta, bool p_booBuscarNombre, QString &p_strMotivo);
    bool booNuevoDisco(const QString &p_strDestino, const QString &p_strCarpeta);
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const;
};

}  // namespace gsal
