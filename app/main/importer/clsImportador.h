#pragma once
// clsImportador: the main program's importer of form-349 files. The import manager drives it
// by member name: it loads the input formats, tells the special type-2 records apart
// (operation "2", rectification "9", short "A"), checks every record against the form's rules
// into the manager's error tree, and in the import run stores the kept records in the write
// database through the entity classes, with an import mark per declaration.
//
// One object per import, created by the main window's import command (strIdioma set) and
// released when the wizard has closed. The pending rectification (one or two records), the
// declaration the records attach to and the flags carry over from record to record and from
// the validation pass into the run.
//
// The run stores everything in one transaction on the write database, opened by
// AntesDeImportar: every entity save, deletion and mark is a savepoint inside it. After the
// first record that fails nothing more is stored and every later call answers false;
// booDespuesDeImportar commits only a run that was whole, and releasing the object rolls back
// a transaction still open. Every file value reaches the database as a bound value.
//
// Failures: every member traps its own, shows the description in an information box titled
// with its label ("CargarFormato", "Validar Datos Importacion", "Importación de datos", ...)
// and answers false; AgregarNoImportable is silent. Main program's thread only.

#include "Collection.h"
#include "iImportador.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class clsProcesadorFicheros;
class clsGesImportacion;
class clsListaErrores;
class clsgestorObjetos;

namespace platform {
class Transaction;
}
namespace modelo {
class Lote;
}

class clsImportador : public iImportador {
public:
    clsImportador();
    ~clsImportador() override;
    clsImportador(const clsImportador &) = delete;
    clsImportador &operator=(const clsImportador &) = delete;

    QString strIdioma = QStringLiteral("C");

    // --- Members the import manager calls ------------------------------------------------

    // Loads MI_FORMATO_ENTRADA of the read database (the argument is not used) and forgets a
    // rectification left pending by an earlier, unfinished pass.
    void CargarFormato(QString &p_strFicheroFormato) override;
    bool booRechazarTodo() override { return m_booRechazarTodo; }
    void setBooRechazarTodo(bool p_booValor) override { m_booRechazarTodo = p_booValor; }
    // Names the layout of a type-2 record: "2" operation, "9" rectification, "A" short
    // record; with a custom format file, a record whose TIPO_REG is "2" is "9". False: not a
    // special record (p_strFormato as it came).
    bool booIdentificarRegistrosEspeciales(QString &p_strReg, QString &p_strFormato, bool p_booFtoPersonalizado,
                                           QString &p_strFicheroFormato) override;
    bool booValidar(Collection &p_colDatosMac, const QString &p_strObjeto, clsGesImportacion &p_objGestorImportacion,
                    QString &p_strClave, QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                    Collection &p_colModificaciones) override
    {
        return booVALIDAR(p_colDatosMac, p_strObjeto, p_objGestorImportacion, p_strClave, p_strClavePadre,
                          p_booRechazar, p_booExiste, p_colModificaciones);
    }
    // An operation that is kept keeps the instance its validation built (its storing would build
    // the same one again).
    bool booValidarConservando(Collection &p_colDatosMac, const QString &p_strObjeto,
                               clsGesImportacion &p_objGestorImportacion, QString &p_strClave,
                               QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                               Collection &p_colModificaciones, Collection &p_colConservado) override
    {
        return booVALIDAR(p_colDatosMac, p_strObjeto, p_objGestorImportacion, p_strClave, p_strClavePadre,
                          p_booRechazar, p_booExiste, p_colModificaciones, &p_colConservado);
    }
    // Checks one record: true correct, false erroneous (kept); p_booRechazar rejects it;
    // p_booExiste says the declarant is already stored. With p_colConservado, a kept operation
    // whose every step ran through leaves its instance there.
    bool booVALIDAR(Collection &p_colDatosMac, const QString &p_strObjeto, clsGesImportacion &p_objGestorImportacion,
                    const QString &p_strClave, const QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                    Collection &p_colModificaciones, Collection *p_colConservado = nullptr);
    // Validates the rectification still pending at the end of the pass, under the key of the
    // last rectification record; false when it has errors.
    bool FinalizarValidacion(clsGesImportacion &p_objGestorImportacion) override;
    // Opens the run's transaction; the run starts with no pending rectification.
    void AntesDeImportar(QWidget *p_frm) override;
    bool booVisibleCancelar() override { return m_booVisibleCancelar; }
    bool booImportar(Collection &p_colDatosMac, const QString &p_strObjeto, Collection &p_colDatosSiguiente,
                     QString &p_strObjetoSiguiente, bool &x_booSiguienteTratado, bool &p_booReemplazar,
                     bool p_booImportable, Collection &p_colErrores) override
    {
        return booIMPORTAR(p_colDatosMac, p_strObjeto, p_colDatosSiguiente, p_strObjetoSiguiente,
                           x_booSiguienteTratado, p_booReemplazar, p_booImportable, p_colErrores);
    }
    bool booImportarConservado(Collection &p_colDatosMac, const QString &p_strObjeto, Collection &p_colDatosSiguiente,
                               QString &p_strObjetoSiguiente, bool &x_booSiguienteTratado, bool &p_booReemplazar,
                               bool p_booImportable, Collection &p_colErrores,
                               const Collection &p_colConservado) override
    {
        return booIMPORTAR(p_colDatosMac, p_strObjeto, p_colDatosSiguiente, p_strObjetoSiguiente,
                           x_booSiguienteTratado, p_booReemplazar, p_booImportable, p_colErrores, &p_colConservado);
    }
    // Stores one kept record (and a rectification whose run of records ends here) under a
    // savepoint of its own; an operation with the instance its validation kept (p_colConservado
    // not empty) is stored from that instance, without its view; records already stored are
    // told in p_colErrores (messages 18, 24, 26), not stored again. A record that cannot be
    // stored is undone alone, its boxes' texts go to p_colErrores instead of being shown, and the
    // answer is false. When what failed is the database itself (full, read-only, locked, I/O, the
    // transaction ended) the run is marked failed and the failure is thrown, said once.
    bool booIMPORTAR(Collection &p_colDatosMac, const QString &p_strObjeto, Collection &p_colDatosSiguiente,
                     const QString &p_strObjetoSiguiente, bool &x_booSiguienteTratado, bool p_booReemplazar,
                     bool p_booImportable, Collection &p_colErrores, const Collection *p_colConservado = nullptr);
    // Commits when p_booCompleta and the run did not fail; otherwise rolls back. Answers
    // whether the records are stored.
    bool booDespuesDeImportar(bool p_booCompleta) override;

    // --- Other public members ----------------------------------------------------------------

    // For "DECLARANTE": the declarant's group and its two sub-groups, as for a declarant record.
    void AgregarNoImportable(const QString &p_strTexto, const QString &p_strEntidad, const QString &p_strClave,
                             const QString &p_strClavePadre, clsGesImportacion &p_objGestorImportacion);
    // The country and period descriptions of the pending rectification.
    bool booCompletarDatosRectificacion();
    // Writes the pending rectification.
    bool booImportarRectificacion(Collection &p_colDatosMac, bool p_booReemplazar, bool p_booImportable,
                                  Collection &p_colErrores);

    // --- Steps shared by validation and storing ----------------------------------------------

    // Fills an instance made by booCrearObjeto from a record view: each property's key is
    // "K_" + its counter, or for tags "RD_nn" / "RR_nn" "K_nn" when a declarant has (RD) or has
    // not (RR) been handled; CUR "CENT" values are hundredths, STR trimmed, LNG whole numbers.
    bool booObtenerObjetoDesdeMAC(const Collection &p_colMAC, Collection &p_Objeto, const QString &p_strObjeto);
    // Contact type "D" (the declarant), "P" (the presenter's contact) or "", and the telephone.
    bool booDarFormatoDeclarante(Collection &p_Declarante);
    // An operation's error mark: into MARCA and, under "K_49", into the operation's view.
    bool booActualizarMarcaError(const QString &p_strObjeto, Collection &p_Objeto, Collection &p_colDatosMac,
                                 const QString &p_strMarca);
    // The mark of an operation with errors of these codes, in list order: "*" while they are
    // all code 2, else the default "@" of the first other code; "" for none.
    static QString strMarcaErrores(const std::vector<int32_t> &p_lngCodigos);
    // The rectification rules on the pending rectification, their errors under the key.
    bool booValidarRectificacionImportada(clsGesImportacion &p_objGestorImportacion, const QString &p_strClave,
                                          const QString &p_strClavePadre, Collection &p_colModificaciones);

    // State, read by the tests and the command.
    Collection colRectificacionPendiente() const { return m_colRectificacionPendiente; }
    bool booDeclaranteTratado() const { return m_booDeclaranteTratado; }
    void setBooDeclaranteTratado(bool p_booValor) { m_booDeclaranteTratado = p_booValor; }
    int32_t lngSecuenciaDeclaracion() const { return m_lngSecuenciaDeclaracion; }
    // True once the run failed (nothing of it will be stored).
    bool booFalloImportacion() const { return m_booFallo; }

private:
    bool guardarRegistro(Collection &p_colDatosMac, const QString &p_strObjeto, const QString &p_strObjetoSiguiente,
                         bool &x_booSiguienteTratado, bool p_booReemplazar, bool p_booImportable,
                         Collection &p_colErrores, const Collection *p_colConservado);
    // Engine failures that are the database's, not a record's.
    static bool falloDeLaBase(int32_t p_lngNumero);
    // Forgets which rows the run knows to be stored (some may have been undone).
    void olvidarConocidos();
    bool validarDeclarante(Collection &p_colDatosMac, clsGesImportacion &p_gestor, const QString &p_strClave,
                           const QString &p_strClavePadre, bool &p_booRechazar, bool &p_booExiste,
                           Collection &p_colModificaciones);
    bool validarOperacion(Collection &p_colDatosMac, clsGesImportacion &p_gestor, const QString &p_strClave,
                          const QString &p_strClavePadre, bool &p_booRechazar, Collection &p_colModificaciones,
                          Collection *p_colConservado);
    bool validarRectificacion(Collection &p_colDatosMac, clsGesImportacion &p_gestor, const QString &p_strClave,
                              const QString &p_strClavePadre, bool &p_booRechazar, Collection &p_colModificaciones);
    // The declaration of an operation or rectification (step shared by both): false rejects the
    // record (tax numbers differ); otherwise its period and exercise.
    bool declaracionDelRegistro(const Collection &p_colDatosMac, const QString &p_strObjeto, QString &p_strPeriodo,
                                int32_t &p_lngEjercicio);
    // What declaracionDelRegistro reads of the last declarant view, while it is unchanged; a
    // value the view lacks is none, and reading it fails as reading the view would.
    struct DeclaracionDeVista {
        Collection vista;
        Collection::ChangeCounts cambios;
        bool fila = false;  // a row of the declarations list
        std::optional<int32_t> secuencia;
        std::optional<QString> nif;  // upper-cased and trimmed
        std::optional<QString> periodo;
        std::optional<int32_t> ejercicio;
        // The last record's declarant number as its view holds it, and whether it is nif.
        std::optional<QString> nifRegistro;
        bool mismoNif = false;
    };
    std::optional<DeclaracionDeVista> m_declaracionDeVista;
    bool validarRectificacionPendiente(clsGesImportacion &p_gestor, const QString &p_strClave,
                                       const QString &p_strClavePadre, bool p_booGrupoAgregado);
    // A record's error list: the one an earlier record left as it was made, while it belongs to
    // the program's error manager, else a new one; dejarLista keeps a list still as it was made.
    std::shared_ptr<clsListaErrores> listaErrores();
    void dejarLista(std::shared_ptr<clsListaErrores> p_lista);
    std::shared_ptr<clsListaErrores> m_listaSinUso;

    bool importarDeclarante(Collection &p_colDatosMac, bool p_booReemplazar, Collection &p_colErrores);
    // The operation's instance is p_colValidada when it holds one, else it is built from the view.
    bool importarOperacion(Collection &p_colDatosMac, Collection &p_colErrores, const Collection *p_colValidada);
    bool importarRectificacion(Collection &p_colDatosMac, const QString &p_strObjetoSiguiente, bool p_booReemplazar,
                               bool p_booImportable, Collection &p_colErrores);
    // The "DECLARANTE" (its contact completed), "REPRESENTANTE" and "DECLARACION" instances of a
    // declarant record's view; throws what the object manager throws.
    void declaranteDeVista(const Collection &p_colVista, Collection &p_Declarante, Collection &p_Representante,
                           Collection &p_Declaracion);
    struct DeclaranteLeido;
    // The "DECLARANTE" and "DECLARACION" instances of the record's declarant view, the
    // declaration at lngSecuenciaDeclaracion, and that declaration's key.
    const DeclaranteLeido &declaranteYDeclaracion(const Collection &p_colDatosMac);
    // Takes the declaration's key as the current one; true when it changed.
    bool cambiarDeclaracion(const DeclaranteLeido &p_Leido);

    // How one property of an object is read from a record view.
    struct LecturaPropiedad {
        enum class Clave { Contador, SiDeclarante, SiNoDeclarante };
        enum class Memoria { Importe, Centimos, Texto, Entero };
        QString propiedad;
        Clave clase = Clave::Contador;
        QString clave;
        Memoria memoria = Memoria::Texto;
    };
    // The object's readings, worked out once from the object manager; null when one of them
    // failed (its box shown), so that the next record works them out again.
    const std::vector<LecturaPropiedad> *lecturas(const QString &p_strObjeto);
    std::map<QString, std::vector<LecturaPropiedad>> m_lecturas;
    clsgestorObjetos *m_lecturasDe = nullptr;  // the object manager they came from,
    Collection m_definicionesLecturas;         // its definitions then,
    Collection::ChangeCounts m_cambiosDefiniciones;  // and their changes

    // The instances of the last declarant view and what is read from them, reused while the
    // view, the flag and the sequence they came from and the instances themselves are unchanged.
    struct DeclaranteLeido {
        Collection vista;
        Collection::ChangeCounts cambiosVista;
        bool tratado = false;
        int32_t secuencia = 0;
        Collection declarante;
        Collection declaracion;
        Collection::ChangeCounts cambiosDeclarante;
        Collection::ChangeCounts cambiosDeclaracion;
        QString nif;  // through the object manager
        int32_t ejercicio = 0;
        QString periodo;
        QString clave;  // claveDeclaracion of the instances
    };
    std::optional<DeclaranteLeido> m_declaranteLeido;

    // The instance a rectification record is read into, only until its values are copied: one
    // for every record, so that each does not allocate its items anew.
    Collection m_registroRectificacion;

    // Declarations whose every stored operation (rectification) the run knows: created by the
    // run, or emptied by replace mode. Their records need no existence query. Keys compare as
    // the write database compares them (modelo::claveComparable).
    static QString claveDeclaracion(const QString &p_strNif, int32_t p_lngEjercicio, const QString &p_strPeriodo,
                                    int32_t p_lngSecuencia);
    static QString claveDeclaracion(const Collection &p_colDeclarante, const Collection &p_colDeclaracion);
    QHash<QString, QSet<QString>> m_operacionesConocidas;
    QHash<QString, QSet<QString>> m_rectificacionesConocidas;

    std::unique_ptr<clsProcesadorFicheros> m_objProcesador;
    bool m_booRechazarTodo = false;
    bool m_booVisibleCancelar = false;
    Collection m_colRectificacionPendiente;
    bool m_booDeclaranteTratado = false;
    int32_t m_lngSecuenciaDeclaracion = 0;
    QString m_strNifDeclaracion;
    int32_t m_lngEjercicioDeclaracion = 0;
    QString m_strPeriodoDeclaracion;
    bool m_booRectificacionesBorradas = false;
    // The last rectification record of the pass, and whether a group has its key already.
    QString m_strClaveUltimaRect;
    QString m_strClavePadreUltimaRect;
    bool m_booGrupoUltimaRect = false;
    std::unique_ptr<platform::Transaction> m_transaccion;
    std::unique_ptr<modelo::Lote> m_lote;  // inside the transaction: ends before it
    bool m_booFallo = false;
};
