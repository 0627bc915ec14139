#pragma once
// clsPresentacion: one presentation of a print-module run. The run controller hands it the
// managers and lists it loaded, the read loop fills its presenter and declarations, and one of
// the output roads (iCaminoSalida) turns it into outputs. It owns the presenter, the
// declarations, the validation rules, its collections and its support work file ("KVD" in the
// per-user temporary folder, deleted by Terminar); the managers belong to the run controller.
//
// Failures are trapped: an information box titled with the member's label ("Inicializar
// Presentacion", "EJERCICIO", "Número Reg Declaración", "Referencia", empty for
// booAsignarValoresPorDefecto), then the member goes on; a Boolean one answers false.
#include "Collection.h"
#include "clsDeclaracion.h"
#include "clsPresentador.h"
#include "clsValidaciones349.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <optional>
#include <vector>

class clsProcesadorFicheros;
class ClsProcesadorImpresion;
class clsPDF;
class clsgestorObjetos;
class clsGestorMarImpMI;

namespace platform {
class Database;
}
namespace gmi {
class clsGestorParametros;
class ClsGestorErrores;
class clsGestorMensajes;
}  // namespace gmi
namespace gpro {
class clsGestorProgreso;
}

namespace zhm {

class clsLstDescrip;
class clsGestorXML;

class clsPresentacion {
public:
    clsPresentacion();
    ~clsPresentacion();
    clsPresentacion(const clsPresentacion &) = delete;
    clsPresentacion &operator=(const clsPresentacion &) = delete;

    QString strFicheroDisco;
    QString strSelloElectronico;
    bool booSoporteH = false;
    clsProcesadorFicheros *objProcesadorFicheros = nullptr;
    gmi::clsGestorParametros *objGestorParametros = nullptr;
    gmi::ClsGestorErrores *objGestorErrores = nullptr;
    clsgestorObjetos *objGestorObjetos = nullptr;
    gmi::clsGestorMensajes *objGestorMensajes = nullptr;
    clsProcesadorFicheros *objProcesadorPDF = nullptr;
    clsLstDescrip *objListaProvincias = nullptr;
    clsLstDescrip *objListaPeriodos = nullptr;
    clsLstDescrip *objListaPeriodosNoMensual = nullptr;
    clsLstDescrip *objListaClavesOp = nullptr;
    clsLstDescrip *objListaIntraComunitario = nullptr;
    clsGestorXML *objGestorXML = nullptr;
    gpro::clsGestorProgreso *objGestorProgreso = nullptr;
    clsGestorMarImpMI *objGestorMarcas = nullptr;  // the import marks; none when null
    std::unique_ptr<clsValidaciones349> objValidador;
    std::unique_ptr<clsPresentador> objPresentador;
    std::vector<std::unique_ptr<clsDeclaracion>> colDeclaraciones;
    Collection colOtros;
    Collection colInternet;
    Collection colPDF;

    // Hands the validation rules this presentation; empties colInternet.
    bool booInicializar();
    // Ends every declaration, deletes the support work file, closes the error file and drops
    // every reference. Reports nothing.
    void Terminar();
    // EJERCICIO of the presenter; 0 without presenter records.
    int32_t lngEjercicio();

    bool booSeleccionarUnidad(bool &p_booCancelado, QString &p_strNFSoporte);
    bool booObtenerSalidas();
    bool booObtenerInternet(bool p_booExistePresentador);

    // Checks of the whole presentation (clsPresentacion_Validar.cpp); every finding is a grave
    // line under declaration number 0.
    // The presenter's totals: "864" (a declarant twice), else "846" (declarations), else "847"
    // (operation and rectification lines).
    bool booValidar();
    // Online road only: "885" ("886" without presenter records) beyond 50,000 counted records.
    bool booValidar_NumRegPresentacion();
    // Online road: every declaration of the first one's exercise ("866") and period ("865").
    bool booValidarEjercicioPeriodoXML();
    // The KVO key of the parameter file, read once per run.
    bool booKvo();

    // A new "PDF349" instance in colPDF with the presentation-wide values.
    bool booAsignarValoresPorDefecto();
    // REFERENCIA_IMP of the presenter; empty without one.
    QString strReferencia();

    // Paper road (clsPresentacion_Papel.cpp). The support file: the presenter's "0" record with
    // ORIG_FICH_PRES and SOPORTE rewritten, then each declaration's support lines, in
    // strFicheroDisco; then copied by clsFicherosSalida under strNombreFicheroSoporte. Failures
    // are trapped under "Obtener fichero disquette" and "Seleccionar Unidad".
    bool booObtenerFicheroDisquette();
    bool booSeleccionarUnidad_Papel(bool &p_booCancelado, QString &p_strNFSoporte);
    // The printed forms (clsPresentacion_Impresos.cpp): the interested party's document (COP_INT
    // copies) and the administration's (at most one copy, with the PDF417 symbol pages and the
    // labels), composed by the print engine from document 349 and sent to IMPRESORA; "X" in
    // SOLO_UN_DOC makes every copy one print job. A document the engine reports incomplete is
    // not printed: a grave line "409" and false. Failures are trapped under "Obtener Salidas".
    bool booObtenerSalidas_Papel();
    // Every road: the printed documents ended since the printer last forgot them that did not
    // reach their file or printer whole are a grave line "411" each, with why (naming the file);
    // p_motivos gets each reason. True when every one was whole.
    bool booImpresosEnteros(const QString &p_strIdioma, QStringList *p_motivos = nullptr);
    // Where the run's print definitions and form pictures are: the read database and the print
    // module's own folder (set by the run controller).
    platform::Database *dtbLectura = nullptr;
    QString strCarpetaModulo;
    // "CE" + exercise + "_" + periodicity + two-digit period + "i" and the first declarant's
    // tax number (8 characters) or "c"; empty when the period cannot be read or the name would
    // hold anything but letters, digits and "_". Warns of a period out of range in a box.
    QString strNombreFicheroSoporte(const QString &p_strUnidad);
    // The words of a period code (messages 276 to 293) in the run's language.
    QString strLiteralPeriodo(const QString &p_strPeriodo);
    // Advances the bar, shows the message as the step in progress and the secondary message
    // with the additional text (or nothing) as the overall process.
    void ActualizarVentanaProgreso(const QString &p_strCodigo, int32_t p_lngIncremento,
                                   const QString &p_strCodigoSecundario, const QString &p_strTextoAdicional);

    // The PDF417 symbols of a declaration's administration copy: at most eight bitmaps, named
    // in the holder's PDF_BMP_01..08 (a PDF349 instance). Data beyond eight symbols: false and a
    // warning line "407" naming the declaration; an encoder failure or a bitmap not made: false,
    // p_booGrave and a grave line "408". Blocks not handed to the holder are deleted. Before
    // encoding the data file is copied to KVOPDF.txt in the per-user folder (0600; failures
    // ignored).
    bool booCalcularBMP(clsDeclaracion &p_objDeclaracion, Collection &p_colSimbolos, bool &p_booGrave);
    void CopiarFicheroPDF(const QString &p_strOrigen);
    static QString strFicheroKVOPDF();
    // How the symbol maker is made (tests give one with a refusing encoder); empty: clsPDF().
    static void setFabricaPDF(std::function<std::unique_ptr<clsPDF>()> p_fabrica);
    // Online road (clsPresentacion_Internet.cpp); each traps its failures under its own label.
    // The online file through the XML builder, left waiting beside its place for the road to
    // put it there (booColocarFicheroXML): a refusal is one grave line, "105" ("E1"), "106"
    // ("E2", the line names the builder's file or folder) or "107" (any other code), under
    // the number of declarations and "----------".
    bool booGenerarFicheroInternet();
    // The extra text of a "106" line: the file or folder the builder could not read or write,
    // in the run's language; empty when it named none.
    static QString strFicheroFallidoXML(const clsGestorXML &p_objGestorXML, const QString &p_strIdioma);
    // The presenter document's values in the "INTERNET" and "DEC349" instances of colInternet.
    bool booCalcularPresentadorXML();
    // The values every online document shares, in the "INTERNET" instance of colInternet.
    bool booDatosComunesXML();
    // Names the cover-page file ("KVI", empty and private) in p_strFicheroCaratulas, then hands
    // the XML builder every document: the presenter's first when there are several
    // declarations, then one per declaration with its support records. No line is read once a
    // step has failed; the documents are still added.
    bool booDatosInternet(QString &p_strFicheroCaratulas);
    // The print values of the presenter's online document (number p_lngNumero in the XML
    // builder): the presenter's alternative view, the "INTERNET" views and "DEC349"'s.
    Collection colValoresPresentadorXML(int32_t p_lngNumero);
    // The presenter's cover page of a one-declaration presentation, which has no presenter's
    // document in the builder: the same values made on copies of colInternet's instances, so the
    // declaration's document is not changed. Throws when the presenter has no instance.
    Collection colValoresCaratulaPresentadorSola();
    // The support records of a declaration's work file, as the XML builder takes them: views of
    // p_strTexto, which must outlive the list; a "1" record marked "I" in SOPORTE. False when a
    // mark could not be written; throws when the file cannot be opened.
    bool booRegistrosSoporteXML(const clsDeclaracion &p_objDeclaracion, QString &p_strTexto, QStringList &p_colRegistros);
    // The online road (clsPresentacion_InternetCamino.cpp): the documents to the XML builder,
    // the cover pages (page 34921, one per declaration and the presenter's) printed into the cover-page file, the online
    // file, then the information sheet. Each step runs only when none before it failed; failures
    // are trapped under "Obtener Internet". The cover-page file is removed when the road ends,
    // whatever its outcome; a cover-page document the engine reports incomplete is a grave line
    // "409" and makes neither file nor sheet. The online file replaces an older one only once
    // the sheet is written whole: a sheet cut short is a grave line "411" naming it, and then
    // the older file stays and no sheet is left.
    bool booObtenerInternet_EnLinea(bool p_booExistePresentador);
    // The information sheet (page 34903): the online file's path, shortened path, date, size and
    // the print module's version in the "INTERNET" instance, printed on IMPRESORA. False without
    // the file, after a cancel (nothing printed) or when the engine reports the sheet incomplete.
    bool booImprimirHojaInternet(ClsProcesadorImpresion &p_objProcesador);

    // The declarants' values of closed declarations, on disk ("KVV" work file, a block each): a
    // presentation of many declarations does not keep them in memory. Answers the block's place;
    // -1 when the values hold anything but plain values and instances of them, or cannot be
    // written whole (they then stay in memory). Silent.
    qint64 lngGuardarValores(const Collection &p_colValores);
    // The values of a block that lngGuardarValores wrote; empty when it cannot be read. Silent.
    Collection colLeerValores(qint64 p_lngPosicion);

    int32_t lngNumRegDeclaracion() const { return m_lngNumRegDeclaracion; }
    // Adds to the record counter; a sum beyond 32 bits leaves it unchanged (box).
    void lngIncrNumRegDeclaracion(int32_t p_lngIncremento);

private:
    void CrearFicherosTemporales();
    QString strIdiomaRun() const;
    bool booImprimirDocumento(ClsProcesadorImpresion &p_objDocumento, const Collection &p_colValores,
                              const QString &p_strPagina, const QString &p_strTitulo);
    bool booImprimirCaratulaPresentador(bool p_booAdministracion, ClsProcesadorImpresion &p_objDocumento, bool p_booInternet);
    // Steps of booDatosInternet: the views gathered into one document's print values; the
    // presenter's document handed to the builder (false when its record could not be marked);
    // a declarant's address and marks in the online instances, answering its instance.
    Collection colValoresDocumentoXML(std::initializer_list<std::tuple<Collection, QString, bool>> p_vistas);
    bool booDocumentoPresentadorXML(const QString &p_strFicheroCaratulas);
    Collection colDatosDeclaranteXML(const clsDeclaracion &p_objDeclaracion);
    // Ends a printed document: "409" and false when the engine could not complete it.
    bool booFinalizarDocumentoPapel(ClsProcesadorImpresion &p_objDocumento, const QString &p_strIdioma);
    // Sends the document to the printer that many times (until a cancel); a copy that could not
    // be printed is shown under p_strTitulo and makes the answer false.
    bool booImprimirCopiasPapel(const QString &p_strTitulo, ClsProcesadorImpresion &p_objDocumento, int32_t p_lngCopias,
                                const QString &p_strMensaje, int32_t p_lngAvance, const QString &p_strImpresora,
                                bool p_booUnTrabajo);
    bool booImprimirCaratulasDeclarantes(bool p_booAdministracion, bool p_booPresentador, ClsProcesadorImpresion &p_objDocumento,
                                         int32_t p_lngPaso, bool p_booInternet, bool &p_booGrave);
    // Steps of booImprimirCaratulasDeclarantes, each trapped under its label: a declarant's
    // marks and texts of its page; the symbols' page and the deletion of their bitmaps.
    bool booMarcasCaratulaDeclarante(Collection &p_colDeclarante, Collection &p_colDec);
    bool booImprimirPaginaSimbolos(ClsProcesadorImpresion &p_objDocumento, const Collection &p_colValores,
                                   const Collection &p_colSimbolos, bool p_booHaySimbolos, const QString &p_strTituloCopia);
    bool booImprimirEtiquetas(bool p_booColectiva, ClsProcesadorImpresion &p_objDocumento);
    // Steps of booObtenerSalidas_Papel: the interested party's and the administration's copies,
    // each composed, ended and sent that many times. p_booSinFallos is the road's result so far
    // (a page is added only while nothing has failed); the answer is the road's result after.
    struct SalidaPapel {
        QString titulo;
        QString idioma;
        QString impresora;
        bool unTrabajo = false;       // every copy in one print job
        bool hayPresentador = false;  // the presenter's cover page opens each copy
    };
    // A file-mode copy of the run's print processor ("I" or "A"); empty after a box.
    std::unique_ptr<ClsProcesadorImpresion> objCopiaPapel(const SalidaPapel &p_salida, const QString &p_strTipo);
    bool booCopiaInteresadoPapel(const SalidaPapel &p_salida, int32_t p_lngCopias, int32_t p_lngAvance, bool p_booUltimaCopia,
                                 bool p_booSinFallos);
    bool booCopiaAdministracionPapel(const SalidaPapel &p_salida, int32_t p_lngCopias, int32_t p_lngAvance, bool p_booSinFallos);
    QString strVersionFormulario();
    // Creates and starts the run's print processor once (document 349, the forms in the print
    // module's _WMF folder); false when it cannot be started. An existing one is kept.
    bool booIniciarProcesadorImpresion(const QString &p_strIdioma);
    std::unique_ptr<ClsProcesadorImpresion> objProcesadorImpresion;
    // A postcode as the online data carry it: empty for 0, else at least five digits.
    static QString strCodigoPostalXML(int32_t p_lngCodigo);

    int32_t m_lngNumRegDeclaracion = 0;
    QString m_strFicheroValores;
    std::unique_ptr<QFile> m_ficheroValores;
    int m_intNumSoportes = 0;

    // The presentation's own checks (clsPresentacion_Validar.cpp).
    bool booAgregarNifsDeclarantes();
    void Error(const QString &p_strCodigo, const QString &p_strReferencia);
    std::optional<bool> m_booKvo;
};

}  // namespace zhm
