#pragma once
// The records of a presentation as the read loop hands them over: the presenter (records "0"
// and "6"), each declaration with its declarant (records "1" and "8") and its operation group
// (records "2" and "9"), and the validation rules of the form that they all apply.
//
// Every finding becomes a line of the error file through ColeccionarError; a check answers
// false for a grave finding and leaves warnings and messages out of its answer. Run-time
// failures are trapped by the member itself: an information box titled with its label, then
// the member goes on with its next step and answers false.
//
// Amounts: a record's amount fields hold cents. An instance filled from a record holds those
// cents as whole units until they are scaled (booFormatearImportes for a line of operation or
// rectification, booValidarDeclaracion for the declared totals): always an exact division in
// Currency, so every cent is kept and sums are compared exactly.
#include "Collection.h"
#include "Currency.h"
#include "MemoriaLecturas.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class clsgestorObjetos;
class ClsCampo;

namespace zhm {

class clsPresentacion;
class clsDeclaracion;

// Whether the import marks hold the declarant's identifier (its NIF_DECLARANTE, EJERCICIO
// written as a number and PERIODO, joined).
bool booDeclaranteMarcado(clsPresentacion &p_objPresentacion, const Collection &p_colDeclarante);

// The amount that a field's cents stand for: the cents divided by 100 in Currency, exact for
// whole cents (anything finer is rounded half to even).
Currency curDeCentimos(Currency p_curCentimos);

// The box text of an amount field's text as the object manager makes it: the file's cents as
// whole units without decimals, empty for 0; p_booCorrecto false when the text is no amount.
// Plain digits give a view of p_strTexto itself; any other text is converted into p_strAlmacen.
QStringView strPartidaDeTexto(QStringView p_strTexto, QString &p_strAlmacen, bool &p_booCorrecto);

// The presenter's two records, kept for the support file and merged into one "PRESENTADOR"
// instance (created in colValores by the run controller before the reading).
class clsPresentador {
public:
    explicit clsPresentador(clsPresentacion *p_objPresentacion) : objPresentacion(p_objPresentacion) {}
    clsPresentacion *objPresentacion;
    Collection colValores;
    QStringList colRegistros;  // the "0" line with "C" in SOPORTE, then the "6" line

    // "827" unless a "0" finds no line kept and a "6" exactly one; then keeps the line, counts a
    // "0" in the presentation's record counter, copies the values and, after the "6", checks the
    // presenter (p_booPresentadorCorrecto cleared when it is wrong).
    bool booCargarRegistro(QString p_strRegistro, const QString &p_strTipo, bool &p_booPresentadorCorrecto);
    // Writes "C" into SOPORTE of a "0" line (false when that failed) and keeps the line.
    bool booGuardarRegistro(QString &p_strRegistro, const QString &p_strTipo);

private:
    bool booValidarRegistrosPresentador(bool &p_booPresentadorCorrecto);
};

// The declarant of one declaration: its "1" and "8" records and the "DECLARANTE" instance.
class clsDeclarante {
public:
    explicit clsDeclarante(clsDeclaracion *p_objDeclaracion) : objDeclaracion(p_objDeclaracion) {}
    clsDeclaracion *objDeclaracion;
    Collection colValores;
    QStringList colRegistros;
    bool booAdicionalCargado() const { return m_booAdicionalCargado; }
    // The values as the forms and the presentation's checks read them: colValores while the
    // declaration is read; once it is closed they are kept on disk by the presentation
    // (colValores is then empty) and this gives a copy read back from there, which a change
    // does not reach. Empty when they cannot be read.
    Collection colValoresDeclarante() const;
    // Where the presentation keeps the values of the closed declaration; -1 while in memory.
    qint64 lngValoresGuardados = -1;
    // Set while the opening line of a rectification laid out in two lines awaits its closing line.
    bool booOp_Rect_VariosRegistros = false;

    // EJERCICIO of the instance; 0 (and a box titled "EJERCICIO") before any record.
    int32_t lngEjercicio();
    // Loads a "1" or an "8" record: "827" when the presenter holds some lines but not two,
    // "804" out of order. The "1" is counted, its amounts checked against their limits; the
    // "8" completes the instance and runs the declarant rules, which clear
    // p_booDeclaranteCorrecto when the declarant is wrong. MARCA_IMPORTACION follows each record.
    bool booCargarRegistro(const QString &p_strRegistro, const QString &p_strTipo, bool &p_booDeclaranteCorrecto);

private:
    bool booValidarRegistroDeclarante(bool &p_booDeclaranteCorrecto);
    bool m_booAdicionalCargado = false;
};

// The amount of an operation line as the checks make it, under the property it belongs to.
struct ImporteLinea {
    QString strPropiedad;
    Currency curImporte;
};

// The operation and rectification lines of one declaration: kind, checks, counts and sums.
class clsGrupoOperadores {
public:
    clsDeclaracion *objDeclaracion = nullptr;
    int32_t lngTotalOperadores = 0;  // lines handed to booValidar, failed ones too
    int32_t intTotal_Intra = 0;
    Currency curImp_Intra;
    int32_t intTotal_Rect = 0;
    Currency curImp_Rect;
    // A sum left the currency range: the sums no longer stand for the lines, and the
    // declaration's comparison reports the mismatch.
    bool booImp_Intra_Desbordado = false;
    bool booImp_Rect_Desbordado = false;

    // Decides the kind (a line without digits at 134-146 is a rectification and starts with
    // "9" afterwards, also for the caller), splits, counts and checks the line, and adds it to
    // the counts and sums when it passed.
    bool booValidar(QString &p_strRegistro);

    // The record checks of one split line (declarant's number, amounts, counterparty, key,
    // rectified exercise and period, pairing of two-line rectifications).
    bool booValidarDatosOperador(Collection &p_colValores) { return booValidarDatosOperador(p_colValores, nullptr); }
    bool booValidarEjerPeriodoDecl(Collection &p_colValores);
    bool booValidarClaveEjercicioPeriodo(Collection &p_colValores);
    static bool booSegundoSemestre(const QString &p_strPeriodo);

private:
    void AsignarDeclaracionValidador();
    // As the public one; with p_importe, the amount is handed there instead of written into the
    // line when booFormatearImportes can do so.
    bool booValidarDatosOperador(Collection &p_colValores, std::optional<ImporteLinea> *p_importe);
    // A handed amount stands for the line's own under its property.
    bool booAcumularDatosOperador(const Collection &p_colValores, const std::optional<ImporteLinea> &p_importe);
    // What several checks of the line booValidar is checking read of it and of its declarant.
    struct LecturasLinea {
        std::optional<QString> strTipoReg;
        std::optional<int32_t> lngEjercicioDeclarante;
        std::optional<QString> strPeriodoDeclarante;
    };
    std::optional<LecturasLinea> m_linea;
    template <class T, class Leer>
    T unaVez(std::optional<T> LecturasLinea::*p_campo, Leer &&p_leer);
    QString strGrupo_ClaveOp;
    QString strGrupo_NifOperadorNum;
    QString strGrupo_NombreOperador;
    QString strGrupo_NifOperadorPais;
    QString strGrupo_RectPeriodo;
    int32_t lngGrupo_RectEjercicio = 0;
};

// One declaration: its declarant, its operation group and its two work files, the support-file
// lines ("KVD", Windows-1252) and the PDF417 data lines ("KVP", code page 850), each line ended
// by CR LF. The files are made per user, readable by their owner alone, open only while the
// declaration is read (booVolcarFicheros closes them; a later line opens its file again to
// append) and deleted by Terminar.
class clsDeclaracion {
public:
    clsDeclaracion();
    ~clsDeclaracion();
    clsDeclaracion(const clsDeclaracion &) = delete;
    clsDeclaracion &operator=(const clsDeclaracion &) = delete;

    clsPresentacion *objPresentacion = nullptr;
    int32_t intNumeroDeclaracion = 0;
    QString strReferencia;
    QString strFicheroPDF;
    QString strFicheroDisco;
    std::unique_ptr<clsDeclarante> objDeclarante;
    std::unique_ptr<clsGrupoOperadores> objOperador;

    // Releases the links and deletes both work files; silent.
    void Terminar();
    // Scales the declared amounts (once) and compares the declared totals with the group's:
    // "841" to "844"; then the presentation's record limit. Both work files are complete after it.
    bool booValidarDeclaracion();
    // Appends the support-file line and the PDF417 data line of a "1", "2" or "9" record.
    bool booGuardarRegistro(QString p_strRegistro, QString p_strTipo);
    // Writes what the work files hold to disk and closes them, dropping what the lines kept in
    // memory; false when a write failed.
    bool booVolcarFicheros();
    // The PDF417 data line of a record ("1", "2" or "9"); empty when it cannot be built. A "9"
    // line gets its "9" back, also for the caller.
    QString strCalcularRegistroPDF(const QString &p_strTipo, QString &p_strRegistro);
    // Set by the tests: every operation line made straight from its record is made by the
    // object manager too, and a line that differs is not made (a box titled "Calcular registro
    // PDF" shows both). Off in a run: only the first line of each kind is made both ways.
    static bool &compararLineasDirectas();

private:
    void CrearFicherosTemporales();
    void BorrarFicherosTemporales();
    // A work file and the lines not yet handed to it: they go in large blocks, and all of them
    // by booVolcarFicheros.
    struct FicheroTrabajo {
        std::unique_ptr<QFile> fichero;  // only while open
        std::string pendiente;
    };
    bool booAgregar(FicheroTrabajo &p_fichero, const QString &p_strRuta, QByteArrayView p_linea);
    static bool booEscribirPendiente(FicheroTrabajo &p_fichero);
    // Adds the file texts of the PDF417 values to p_colMAC, as the object manager's MAC does;
    // those of an unchanged instance are made once.
    bool booAgregarMacPDF(clsgestorObjetos &p_objetos, const Collection &p_colPDF, Collection &p_colMAC);
    // How the PDF417 line of an operation or rectification is made straight from the record,
    // resolved once per declaration: for each property of the operation object, the place of
    // the record that holds it, how the object manager would convert its text, and which texts
    // of the PDF417 layout it gives (only those that layout reads); then that layout's fields.
    struct PropiedadOperador {
        enum class Tipo { Texto, Entero, Importe, Comprobar };
        QString nombre;
        Tipo tipo = Tipo::Texto;
        bool booEntero = false;  // a whole number (LNG), only checked when Tipo::Comprobar
        bool booEnRegistro = false;  // false: the record's layout lacks the property
        qsizetype lngInicio = 0;     // 0-based place and width in the record
        qsizetype lngLongitud = 0;
        int intTexto = -1;           // the counter's text, when the layout reads it
        int intTextoPartida = -1;    // the box's text, when the layout reads it
        // The key texts of a new instance: what a property the record lacks shows.
        QString strTextoDefecto;
        QString strTextoPartidaDefecto;
    };
    // A field of the layout that takes a text (the others hold their default, in the model).
    struct CampoPDF {
        const ClsCampo *campo = nullptr;
        int intTexto = -1;
        bool booObligatorio = false;
        // A plain text or unsigned number field (no prefix or suffix) is written in place.
        enum class Escritura { Campo, Texto, Cifras } escritura = Escritura::Campo;
        qsizetype lngPosicion = 0;  // 0-based place and width in the line
        qsizetype lngAncho = 0;
    };
    struct PlanLinea {
        bool booValido = false;
        std::vector<PropiedadOperador> propiedades;
        std::vector<CampoPDF> campos;
        int intTextos = 0;
        qsizetype lngLongitud = 0;
        // The line before its texts: defaults formatted, blanks and zeros where texts go.
        QString strPlantilla;
    };
    // Both kinds' plans and what they were made from: the definitions and layouts, loaded once
    // at start, so the declarations of one presentation share them.
    struct PlanOperador {
        std::array<PlanLinea, 2> planes;
        const clsgestorObjetos *objObjetos = nullptr;
        const void *objProcesadorFicheros = nullptr;
        const void *objProcesadorPDF = nullptr;
    };
    void ResolverPlanOperador(clsgestorObjetos &p_objetos);
    // The PDF417 line of an operation ("2") or rectification ("9", the record starting with "9")
    // straight from the record, each field formatted as the layout's composition does; empty
    // when a text needs the object manager's own conversion or a field refuses its value.
    QString strRegistroPDFDirecto(const QString &p_strTipo, const QString &p_strRegistro);
    std::shared_ptr<const PlanOperador> m_planOperador;
    // The texts of the line being made: views of the record, of the plan or of m_textosPropios.
    std::vector<QStringView> m_textosPDF;
    std::vector<QString> m_textosPropios;
    // Per kind ("2", "9"): 0 until the first line was made both ways, then 1 when the direct line
    // was the same and -1 when it was not (the general path makes every line then).
    std::array<int, 2> m_directo{0, 0};
    bool m_booValidada = false;
    FicheroTrabajo m_ficheroDisco;
    FicheroTrabajo m_ficheroPDF;
    // The PDF417 values' texts and the instance and state they were made from.
    std::optional<Collection> m_colMacPDF;
    Collection m_colInstanciaPDF;
    Collection::ChangeCounts m_cambiosPDF;
    // The PDF417 instance booGuardarRegistro last completed and its state then, and the
    // presentation's set (held) it was found in, with that set's state.
    Collection m_colPDFAsignado;
    std::optional<Collection::ChangeCounts> m_cambiosAsignados;
    Collection m_colPDFPresentacion;
    Collection::ChangeCounts m_cambiosPDFPresentacion;
};

// The rules of the form that the print module applies again to the records of the data file.
// The callers set intNumeroDeclaracionProceso and strReferencia first: every line written
// carries them.
class clsValidaciones349 {
public:
    clsPresentacion *objPresentacion = nullptr;
    int32_t intNumeroDeclaracionProceso = 0;
    QString strReferencia;
    // The records' reads, remembered while their instances are unchanged.
    valores::Memoria objLecturas;

    // Data of one record.
    bool booValidarDatosObligatorios(const Collection &p_colObjeto, const QString &p_strObjeto);
    bool booValidarModeloEjercicio(const Collection &p_colDatos, const QString &p_strObjeto);
    bool booValidarNif(const QString &p_strNif, const QString &p_strTipoNif);
    // Writes the line's amount as the amount its cents make. With p_sinEscribir, an amount read
    // without a box (so that writing it could show none either) is handed there instead, for
    // callers that drop the line after their checks.
    bool booFormatearImportes(Collection &p_colDeclaracion, std::optional<ImporteLinea> *p_sinEscribir = nullptr);
    bool booValidarClave(const Collection &p_Valores);
    bool booValidarTopesImportes(const QString &p_strObjeto, const Collection &p_colMAO, const QString &p_TipoRegistro);
    bool booValidarCodPaisEjercPeriodo(int32_t p_lngEjercicio, const QString &p_strCodPeriodo, const Collection &p_colValores);
    bool booValidarNifIntracomunitario(const Collection &p_colValores);
    bool booValidarCodPeriodoNoMensual(const QString &p_strCodPeriodo);
    bool booValidarCodPeriodo(const QString &p_strCodPeriodo);
    int16_t intMesFinPeriodo(const QString &p_strCodPeriodo);
    static int32_t intNumeroPalabras(const QString &p_strTexto);

    // A whole person once both of its records are in.
    bool booValidarPresentador(const Collection &p_colValores);
    bool booValidarDeclarante(const Collection &p_colValores);
    bool booValidarCompararModelosEjercicios(const QString &p_strObjeto, const Collection &p_colValores);
    bool booValidarCompararNifyNombre(const QString &p_strObjeto, const Collection &p_colValores);
    bool booValidarPeriodo(const QString &p_strObjeto, const Collection &p_colValores);
    bool booValidarMarcas(const Collection &p_colValores);
    bool booValidarTelefono(const QString &p_strObjeto, const Collection &p_colValores);
    bool booValidarCargos(const QString &p_strObjeto, const Collection &p_colValores);

    // The limit of an amount field of n digits, 10^(n-2) - 0.01; none outside 3..16 digits.
    static std::optional<Currency> curTope(int32_t p_lngDigitos);

private:
    struct TopeImporte {
        QString strPropiedad;
        QString strDescripcion;
        std::optional<Currency> curTope;
    };
    // The amount properties checked by booValidarTopesImportes, by object, kind and language.
    struct TopesDe {
        QString strObjeto;
        QString strTipo;
        QString strIdioma;
        std::vector<TopeImporte> topes;
    };
    std::vector<TopesDe> m_topes;
    // The properties of each object checked by booValidarDatosObligatorios, in order; those
    // known not to be mandatory are passed over.
    struct PropiedadObligatoria {
        QString strPropiedad;
        std::optional<bool> booObligatoria;  // the mark, once known without a box
    };
    std::map<QString, std::vector<PropiedadObligatoria>> m_propiedades;
    // The last tax number booValidarNif accepted, and as what.
    QString m_strNifAceptado;
    QString m_strTipoNifAceptado;
    bool booValidarPaisIntracomunitario(const QString &p_strPais);
    void Error(const QString &p_strCodigo, const QString &p_strTexto = QString(), bool p_booAviso = false);
    QString strIdioma() const;
    // The language as last read, while the parameters it was read from are unchanged (held, so
    // that no other set can take their place in memory).
    struct IdiomaLeido {
        Collection colParametros;
        Collection::ChangeCounts cambios;
        QString strIdioma;
    };
    mutable std::optional<IdiomaLeido> m_idioma;
};

}  // namespace zhm
