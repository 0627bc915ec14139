#pragma once
// clsProcesadorTareas: clean-up work on files and folders written down in PROG_TASKS.TXT of the
// program folder (one "COMMAND|argument" per line) and carried out at the next start; the tasks
// that fail stay in the file for the start after.
//
// The file may come from outside the program, so it is honoured only when it is a plain file
// of the user's that no one else can write. Paths are made absolute (a relative one is taken
// in the program folder); a symbolic link is deleted itself, never followed. DELETE_FILE and
// DELETE_SIMPLE_FOLDER act only inside the program folder, the per-user folder and the
// per-user temporary folder; DELETE_EMPTY_FOLDER anywhere (it removes only an empty folder).
// A line refused so is dropped like an unknown command.
//
// The whole file is read before anything is done; on a read error it is left as it was. The
// failed tasks are written to a new file renamed over it, so no line is lost half-way.
// Failures: a run-time error is shown under "PA_ProcesarTareasPendientes" or
// "ProcesarCarpetasWZSE"; a single task's failure is silent.

#include "Collection.h"

#include <QString>

class clsProcesadorTareas {
public:
    // `p_strCarpetaPrograma`: the folder whose PROG_TASKS.TXT is run.
    explicit clsProcesadorTareas(const QString &p_strCarpetaPrograma);

    void PA_ProcesarTareasPendientes();
    // Appends "DELETE_EMPTY_FOLDER|<this program's folder>" to PROG_TASKS.TXT of the given
    // program folder (created when missing). Errors are ignored.
    void ACTKVO_RegistrarBorradoCarpetaEjecucion(const QString &p_strCarpetaPrograma);
    // The names of the folders "WZSE*.TMP" of `p_strCarpeta`, in listing order, into
    // `p_colCarpetas` (emptied first). False after a box.
    bool booOLC_WZSE(const QString &p_strCarpeta, Collection &p_colCarpetas);

private:
    bool booProcesarTarea(const QString &p_strLinea);
    bool booBorrarCarpetaSimple(const QString &p_strCarpeta);
    bool booBorrarCarpetaVacia(const QString &p_strCarpeta);
    bool booBorrarArchivo(const QString &p_strArchivo);
    void ProcesarCarpetasWZSE();
    QString strAbsoluta(const QString &p_strRuta) const;
    bool booDentroDeCarpetasPropias(const QString &p_strRuta) const;

    QString m_strCarpetaPrograma;
};
