#pragma once
// ClsGestorErrores: the error manager of one print-module run. Every entry (declaration
// number, code, kind, text, reference) is counted by its kind against that kind's maximum and,
// unless dropped, written to the error file as one or more records of layout "ERROR" of a
// layout table of the read database (MI_FORMATO_LOG): nine fields by position; a description
// longer than DESCRIPCION_ERROR goes on over continuation lines with code "000" and kind
// "-----". The main program reads the file back and treats a TIPO_ERROR "GRV" as a failed run.
//
// Kinds: "GRV"/"GRAVE" (maximum 1000), "AVI"/"AVISO" (2500), "MEN"/"MENSAJE" (0 = none);
// the test comes before the count, so at most maximum + 1 entries of a kind are kept.
//
// The error file is opened without following a link and created readable by its owner alone;
// a link, a folder, a device or a pipe is refused. Lines are buffered and flushed when the file
// is closed. A line that could not reach the file (file not open, write failed, record not
// composed) is counted in lngLineasPerdidas, so that the run can say so.
//
// Failures are shown in information boxes titled with the member's label ("Formato De
// Errores", "Grabar Error", "Escribir Fichero Errores", "Escritura De Fichero Errores",
// "Actualizar Fichero de Errores", "Actualizar Coleccion de Errores", "booAbrirFicErrores",
// "booAbrir"). One thread.
#include "Collection.h"
#include "clsProcesadorFicheros.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace platform {
class Database;
}

namespace gmi {

class ClsGestorErrores {
public:
    ClsGestorErrores();
    ~ClsGestorErrores();
    ClsGestorErrores(const ClsGestorErrores &) = delete;
    ClsGestorErrores &operator=(const ClsGestorErrores &) = delete;

    int32_t lngNumMaximoAvisos = 2500;
    int32_t lngNumMaximoErrores = 1000;
    int32_t lngNumMaximoMensajes = 0;
    QString strCodigoErroresEjecucion;
    QString strFicheroErrores;

    // Grave counter to 0; loads the layouts of the table. False when they were not loaded.
    bool booInicializar(platform::Database &p_Dtb, const QString &p_strTablaFtoFicErrores);
    // Open the file for appending (created 0600 when missing), write, close.
    bool booGrabarListaErrores(const Collection &p_Errores);
    bool booGrabarErrorEjGrave(const QString &p_strDescripcion, const QString &p_strRef);
    bool booGrabarError(const Collection &p_Errores);
    // Count the entry; unless dropped, append it to p_colErrores (the file is not touched).
    bool booActualizarColeccionErrores(int32_t p_lngNumeroDeclaracion, const QString &p_strCodigo,
                                       const QString &p_strTipo, const QString &p_strDescripcion,
                                       const QString &p_strReferencia, Collection &p_colErrores);
    // Count the entry; unless dropped, write it to the open error file. True unless a step of
    // its own failed: a line that could not be written is counted in lngLineasPerdidas.
    bool booActualizarFicheroErrores(int32_t p_lngNumeroDeclaracion, const QString &p_strCodigo,
                                     const QString &p_strTipo, const QString &p_strDescripcion,
                                     const QString &p_strReferencia);

    int32_t lngErroresGraves() const { return m_lngErroresGraves; }
    int32_t lngAvisos() const { return m_lngAvisos; }
    int32_t lngMensajes() const { return m_lngMensajes; }
    bool booDemasiadosAvisos() const { return lngNumMaximoAvisos >= 1 && m_lngAvisos > lngNumMaximoAvisos; }
    bool booDemasiadosErroresGraves() const
    {
        return lngNumMaximoErrores >= 1 && m_lngErroresGraves > lngNumMaximoErrores;
    }
    bool booDemasiadosMensajes() const { return lngNumMaximoMensajes >= 1 && m_lngMensajes > lngNumMaximoMensajes; }
    // Lines of entries that were kept but never reached the error file.
    int32_t lngLineasPerdidas() const { return m_lngLineasPerdidas; }

    // Writes what is pending and closes the file; true. Closing a closed file changes nothing.
    bool booCerrarFicErrores();
    // Creates the error file, or empties it, for writing. False when it could not be opened.
    bool booAbrirFicErrores();

    // The pieces of a description as they go into DESCRIPCION_ERROR of `width` characters:
    // cut at the last blank within width + 1 characters; a word longer than the width is cut at
    // the width.
    static QStringList DescomponerDescripcion(const QString &p_strDescripcion, int32_t width);

private:
    // The file being written: a descriptor and the lines not yet written.
    struct Fichero {
        int descriptor = -1;
        QByteArray pendiente;
        int32_t lineasPendientes = 0;
    };
    bool booAbrir(Fichero &p_fichero, bool p_booVaciar, const QString &p_strTitulo);
    bool booVaciarPendiente(Fichero &p_fichero);
    void Cerrar(Fichero &p_fichero);
    bool booEscribirLinea(Fichero &p_fichero, const QString &p_strTexto);
    bool booEscribirFicheroErrores(Fichero &p_fichero, const Collection &p_Entrada);
    bool booEscribirPiezas(Fichero &p_fichero, int32_t p_lngCorrelativo, QString p_strCodigo, QString p_strTipo,
                           const QString &p_strDescripcion, const QString &p_strReferencia);
    bool booGrabarListaFicheroAbierto(const Collection &p_Errores);
    bool booGrabarEnFicheroNuevo(const Collection &p_Errores);
    // Counts the entry; false when it is dropped.
    bool booContar(const QString &p_strTipo);
    static Collection entrada(int32_t p_lngNumero, const QString &p_strCodigo, const QString &p_strTipo,
                              const QString &p_strDescripcion, const QString &p_strReferencia);

    // The record of one piece: through the layout's own fields when the layout is one this
    // writer understands and composes exactly as the file processor does (checked when the
    // layouts are loaded), else through the file processor.
    QString strRegistro(const QString &p_strCorrelativo, int32_t p_lngCorrelativo, const QString &p_strReferencia,
                        const QString &p_strCodigo, const QString &p_strTipo, const QString &p_strPieza);
    void PrepararCampos(platform::Database &p_Dtb, const QString &p_strTabla);
    struct Campo {
        int longitud = 0;
        bool ceros = false;  // a number zero-filled on the left
    };

    clsProcesadorFicheros m_procesador;
    std::vector<Campo> m_campos;  // the nine fields of "ERROR"; empty: the processor composes
    Fichero m_fichero;
    int32_t m_lngErroresGraves = 0;
    int32_t m_lngAvisos = 0;
    int32_t m_lngMensajes = 0;
    int32_t m_lngLineasPerdidas = 0;
};

}  // namespace gmi
