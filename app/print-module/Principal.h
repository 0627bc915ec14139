#pragma once
// Principal: the print module's start. Main takes the whole command line as the path of the
// parameter file, opens the read database QORVAR10.MDB in the parent of the module's own
// folder (the executable's folder), has the run controller carry the run, and answers the
// process's exit status, the main program's proof of the run's outcome:
//   0 closing "098"; 1 closing "099"; 2 closing "111"; 3 start-up or data-file check failed
//   (no error file written); 4 a line of the error file was not written, whatever the closing.
//
// Headless (key SinVentanas "S" of section Parametros of the parameter file, or the offscreen
// or minimal platform): every message box goes to standard error as "title: text" and takes
// its default answer. SIGTERM and SIGINT cancel the run at its next check, closing any box that
// waits for an answer; the run still writes its closing line ("111" when the reading or the
// outputs were cut short).
//
// The four file and text routines trap their failures: an information box titled with their
// label, then false (or the empty text).
#include <QString>

#include <cstdint>

namespace zhm::Principal {

enum CodigoSalida : int {
    kSalidaCorrecta = 0,
    kSalidaConErrores = 1,
    kSalidaCancelada = 2,
    kSalidaSinArranque = 3,
    kSalidaLineasPerdidas = 4,
};

int Main(int argc, char **argv);

// Appends the text and CR LF to the file (created 0600 when missing).
bool booAgregarRegistro(const QString &p_strFichero, const QString &p_strTexto);
// Appends every line of the origin to the destination, each ending with CR LF.
bool booAgregarFichero(const QString &p_strOrigen, const QString &p_strDestino);
// The text left-aligned in exactly that many characters.
QString strAjustarCadenaIzq(const QString &p_strCadena, int16_t p_intLongitud);
// Copies the origin over the destination unless both paths are equal; the copy readable by its
// owner alone. True unless the routine itself failed (a failed copy shows its own box).
bool booRealizarCopia(const QString &p_strOrigen, const QString &p_strDestino);

// Whether the run shows no window: SinVentanas "S" in the parameter file, or a platform
// without a screen.
bool booSinVentanas(const QString &p_strFicheroParametros);

}  // namespace zhm::Principal
