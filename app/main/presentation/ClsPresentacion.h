#pragma once
// ClsPresentacion: the main program's presentation object. It checks a selection of
// declarations, loads and validates them again into the manager's error tree, writes the
// presentation data file, the print module's parameter file and the import marks file, runs the
// print module and waits for it, and stamps the presented declarations.
//
// Two roads: the selection window hands it the selected rows (keyed collections of the list's
// columns, keyed by upper-case name; at least one) and its manager; the declaration window hands
// it its data set ("DECLARANTE", "DECLARACION", ...) and no manager, and the run makes a manager
// of its own. The kind is "P" or "I"; another kind or an empty selection is a caller's mistake
// (asserted).
//
// A run counts as presented only when the print module ended by itself with exit code 0 within
// the time limit, its error file could be read, its last non-blank line carries CODIGO "098" and
// no line carries TIPO_ERROR "GRV". Only then are the declarations stamped, all in one
// transaction that changes exactly one row each, or none.
//
// Statements bind every value. Temporary files are unique and readable by the user alone; the
// copies KVO*.TXT go to the program folder, or the per-user folder when that cannot be written.
// Failures are trapped step by step and shown in information boxes titled with the step's label.
// Window thread only.

#include "Collection.h"
#include "iPresentacion.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class clsArbolErrores;
class clsGesPresentacion;
class clsGestorMarcas;
class frmProgreso;

class ClsPresentacion : public iPresentacion {
public:
    static constexpr int32_t kMaxDeclaracionesInternet = 100;
    static constexpr int32_t kMaxRegistrosInternet = 50000;

    bool booValidarSeleccion(Collection &p_colDatos, const QString &p_strTipo, Collection &p_colErrores,
                             bool p_booPantalla = false) override;
    bool booRealizarPresentacion(Collection &p_colDatos, const QString &p_strTipo, bool &p_booRefrescar,
                                 clsGesPresentacion *p_objGesPresentacion) override;

    // ---- The steps of a run, each usable alone ----------------------------------------------

    // True when no two rows name the same tax number, exercise and period (without case and
    // surrounding blanks); otherwise p_strTexto names the first repeated row.
    bool booComprobarDuplicados(const Collection &p_colDatos, QString &p_strTexto);

    // The records of the declarations in CS_LISTA_OPER_RECT; -1 when the count failed (after
    // its box), so that a limit check refuses it.
    int32_t lngNumTotalReg(const Collection &p_colDatos, bool p_booDatos);

    // Stamps FECHA, HORA and DESTINO of every declaration (rows, or one data set) in one
    // transaction; each update must change exactly one row, otherwise everything is rolled back,
    // one box says which declaration, and the answer is false.
    bool booActualizarTabla(const Collection &p_colDeclaraciones, const QString &p_strDestino, bool p_booFilas);

    // One pending error mark of an operation or a rectification (written by booGrabarMarcas).
    struct Marca {
        bool rectificacion = false;
        QString marca;
        QString nifDecl;
        int32_t ejercicio = 0;
        QString periodo;
        int32_t secuencia = 0;
        QString nifCom;
        QString pais;
        QString clave;
        int32_t ejercicioRect = 0;
        QString periodoRect;
    };
    // Queues the mark of an operation ("OPERACION") or rectification ("RECTIFICACION"), its
    // identity read from the instance; false when it cannot be read.
    bool booActualizarMarcaError(const QString &p_strObjeto, const Collection &p_Instancia, const QString &p_strMarca,
                                 const QString &p_strNif, int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                 int32_t p_lngSecuencia);
    // Writes the queued marks in one transaction (all or none); false after its box.
    bool booGrabarMarcas();

    // The re-validation pass: loads every declaration again into p_colDatosFichero
    // ("DATOS_PRESENTADOR" for two rows or more on the selection road, "DECLARACIONES"), fills
    // the manager's error tree, writes the error marks, and counts declarations and type-2
    // records (selection road only). False after a failure or when errors were found (the tree
    // is then shown).
    bool booObtenerDatosPresentacion(Collection &p_colDatosFichero, Collection &p_colDatos,
                                     clsGesPresentacion &p_objGesPresentacion, bool p_booDesdeSeleccion,
                                     int32_t &p_lngTotalRelaciones, int32_t &p_lngTotalDeclaraciones);

    // Writes the presentation data file from the data collection. False when a record could
    // not be built (a box names its format, field and value) or the file not written.
    bool booCrearFichero(Collection &p_colDatos, const QString &p_strLocalidad, const QString &p_strFecha,
                         const QString &p_strFichero, const QString &p_strIdioma, const QString &p_strTipo,
                         int32_t p_lngTotDeclarantes, int32_t p_lngTotRelaciones);
    bool booRecuperarDatosAdicionalesR1(Collection &p_colDeclaracion);
    bool booRecuperarDatosAdicionalesR8(Collection &p_colDeclaracion);
    static QString strPasarACentieuros(const QString &p_strTexto);

    // The proposed online file path; "" for refused arguments.
    QString strObtenerNombreFicheroInternet(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                            int32_t p_lngNumDeclaraciones, const QString &p_strModelo,
                                            QString &p_strNif);

    // The success rule over the print module's error file (see the class comment); p_strMotivo
    // says why it failed, for the box shown when the file is empty.
    bool booPresentacionCorrecta(const QString &p_strFicheroErrores, QString &p_strMotivo);

    // The folder the KVO*.TXT copies go to.
    static QString strCarpetaCopias();
    // The folder the online file goes to: Telvora in the program folder, or in the per-user
    // folder when the program folder's one cannot be written (a system-wide installation).
    static QString strCarpetaTelvora();
    // Tells the user where the online file of a presentation that ended well was written.
    void MostrarCarpetaFicheroInternet(const QString &p_strFichero);
    // A run whose stamp failed: the online file it made is removed, so that nothing unstamped
    // waits to be sent, and the user is told that the presentation did not complete.
    void DeshacerPresentacionSinSello(const QString &p_strTipo, const QString &p_strFicheroInternet);

    // The print module's time limit: key LimiteModuloImpresion of section Presentacion of the
    // main settings file, in seconds (default 3600).
    static int32_t lngLimiteModuloImpresionSegundos();

private:
    // One run of booRealizarPresentacion: its state and its named steps.
    class Ejecucion;
    // One pass of booObtenerDatosPresentacion over the declarations to load again.
    class Revalidacion;

    bool booCrearRegistrosDeclaracion(Collection &p_colDeclaracion, QStringList &p_Registros,
                                      const QString &p_strLocalidad, const QString &p_strFecha,
                                      const QString &p_strIdioma, const QString &p_strNif, const QString &p_strTipo);
    bool booCrearRegistroOperacion(const Collection &p_Operacion, QStringList &p_Registros,
                                   const Collection &p_MacDeclaracion);
    bool booCrearRegistroRectificacion(Collection &p_Rectificacion, QStringList &p_Registros,
                                       const QString &p_strNif, int32_t p_lngEjercicio);
    bool booCargarMAC(const Collection &p_Instancia, const QString &p_strObjeto, Collection &p_MAC);
    bool booGenerar(const QString &p_strTipo, const Collection &p_MAC, QStringList &p_Registros);
    QString strNombreMes(const QString &p_strFecha, const QString &p_strIdioma);

    bool booObtenerDatosPresentador(clsGesPresentacion &p_Gestor, Collection &p_colDatosFichero,
                                    int32_t &p_lngClavePresentador, int32_t &p_lngClave, bool &p_booErrores);
    bool booObtenerDatosDeclarante(clsGesPresentacion &p_Gestor, Collection &p_colDeclaracion, int32_t &p_lngClave,
                                   int32_t &p_lngClaveDeclarante, int32_t p_lngClavePresentador, bool &p_booErrores,
                                   const QString &p_strNif, frmProgreso *p_frmProgreso);
    bool booObtenerDecOperRect(Collection &p_colDeclaracion, int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                               int32_t p_lngSecuencia);
    bool booObtenerDatosOperaciones(clsGesPresentacion &p_Gestor, int32_t &p_lngClave, int32_t p_lngClaveDeclarante,
                                    Collection &p_colDeclaracion, frmProgreso *p_frmProgreso,
                                    const clsGestorMarcas &p_Marcas, const QString &p_strNif,
                                    const QString &p_strCodPeriodo, int32_t p_lngEjercicio, int32_t p_lngSecuencia,
                                    bool &p_booErrores);
    bool booObtenerDatosRectificaciones(clsGesPresentacion &p_Gestor, int32_t &p_lngClave,
                                        int32_t p_lngClaveDeclarante, Collection &p_colDeclaracion,
                                        frmProgreso *p_frmProgreso, const clsGestorMarcas &p_Marcas,
                                        const QString &p_strNif, const QString &p_strCodPeriodo,
                                        int32_t p_lngEjercicio, int32_t p_lngSecuencia, bool &p_booErrores);
    void MostrarFicheroOMotivo(clsGesPresentacion &p_Gestor, const QString &p_strFichero, const QString &p_strMotivo);

    // Properties of an object whose tag is exactly "CENT", with their counters; cached.
    const std::vector<std::pair<QString, QString>> &propiedadesCentimos(const QString &p_strObjeto);
    // RD_ and RR_ properties of RECTIFICACION in definition order: (tag, counter key).
    struct Etiqueta {
        QString tag;
        QString clave;
    };
    const std::vector<Etiqueta> &etiquetasRectificacion();

    std::vector<Marca> m_Marcas;
    QStringList m_objetosCentimos;
    std::vector<std::vector<std::pair<QString, QString>>> m_centimos;
    std::vector<Etiqueta> m_etiquetas;
    bool m_booEtiquetasCargadas = false;
};
