#pragma once
// ClsProcesadorImpresion: the entry class of the print engine. A parent processor is
// initialised once (booIniciar): it loads one form's print definition (documents, pages, fields
// and lists of the definition tables) and the engine's message table from the read database,
// and checks the folder of the form pictures. For each output the caller asks it for a copy in
// file mode (the pages go to a page-description print file in a run folder of the copy's own) or
// in printer mode (the pages go to the system printer; a PDF file when there is none). A copy
// shares the parent's definition, message table and list of run folders; it starts with the
// initial printer, orientation and font. The parent's DestruirCarpetasTemporales removes every
// run folder it listed, and only those.
//
// Completeness: a copy remembers when its document is incomplete (a page not written, a picture
// not copied, a value or list data missing, list lines beyond capacity, a number too long for its
// field, a form picture missing on the printer), with the first reason. Read
// booDocumentoIncompleto and strMotivoIncompleto after FinalizarDocumento.
//
// Safety: codes are bound in every query; the five table names must be tables of the database
// (booIniciar refuses another name with a message) and are quoted. Run folders are made unique
// and private (platform::createTempFolder); the print file and picture copies are 0600.
//
// Failures are trapped as the members say: an information box under the member's label, and
// false or nothing. Window thread only.

#include "Collection.h"
#include "F_IMAGENES.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ClsProcesadorImpresion;
class clsGesMSG;
class clsListaImpresion;
class clsPaginaImpresion;

namespace platform {
class Database;
}

// The print file writer of a file-mode copy as the processor and its pages see it (what each
// member does is told with F_PROCESADOR_DOC, the one writer; CrearProcesadorDOC, in its file,
// makes it).
class iProcesadorDOC {
public:
    virtual ~iProcesadorDOC() = default;
    virtual bool booIniciarDOC(const QString &p_strCarpeta, const QString &p_strTipoEjemplar,
                               const QString &p_strReferencia, int32_t p_lngSalida, ClsProcesadorImpresion *p_objPi,
                               const QString &p_strFicheroXML, const Collection &p_colValoresObjetoPropiedad) = 0;
    virtual void NuevaPagina() = 0;
    virtual bool booCargarPreimpreso(const QString &p_strFileImagen, const QString &p_strNumHoja,
                                     const QString &p_strDescripcion, const QString &p_strOrientacion,
                                     const QString &p_strEspecial, const QString &p_strIdentificativo,
                                     const QString &p_strIdPagFtoComun) = 0;
    virtual bool booImprimirValor(int32_t p_lngX, int32_t p_lngY, const QString &p_strValor, const QString &p_strTipo,
                                  const QString &p_strPartida_Contador, int32_t p_lngPartida_Secuencia, bool p_booPruebas,
                                  int32_t p_lngPartida_Numero, const QString &p_strPartida_Tipo,
                                  const QString &p_strListaMarca, const QString &p_strListaID,
                                  const QString &p_strListaTipo, const QString &p_strListaFtoComun, bool p_booTest) = 0;
    virtual void FinDocumento() = 0;
    virtual void Cerrar() = 0;
    virtual QString strFicheroDOC() const = 0;
    virtual bool booFicheroAbierto() const = 0;
    virtual bool booModoGeneracionFicXML() const = 0;
};

std::unique_ptr<iProcesadorDOC> CrearProcesadorDOC();
using FabricaProcesadorDOC = std::function<decltype(CrearProcesadorDOC)>;

using ColCampos = std::vector<std::shared_ptr<class clsCampoImpresion>>;

class ClsProcesadorImpresion {
public:
    // The writer's maker, received here so that the processor does not need the writer to link;
    // a default maker is taken by the caller, where a processor is made. Its copies share it.
    explicit ClsProcesadorImpresion(FabricaProcesadorDOC p_CrearProcesadorDOC = CrearProcesadorDOC);
    ~ClsProcesadorImpresion();
    ClsProcesadorImpresion(const ClsProcesadorImpresion &) = delete;
    ClsProcesadorImpresion &operator=(const ClsProcesadorImpresion &) = delete;

    QString strSeparadorFicheroCarga = QStringLiteral("@");
    QString strGrupo;
    QString strIDContenido;
    // Run folders of this processor and of every copy made from it (one shared collection).
    Collection colCarpetasTemporales;

    bool booModoGeneracionFicXML() const;
    Collection colPaginas() const { return m_paginas; }
    bool booDesarrollo() const { return m_revision > 0; }
    // "V" + major (two digits at least) + minor (two digits at least): "V0100".
    QString strVersionAplicacion() const;

    // Loads the definition (documents of `p_strDocumento`, every document when empty), then the
    // message table, then checks the picture folder, in this order; a failed step ends it.
    bool booIniciar(platform::Database &p_Dtb, const QString &p_strIdioma, const QString &p_strDocumento,
                    const QString &p_strCarpetaWMF, const QString &p_strCodigoAplicacion, int32_t p_lngAppMajor,
                    int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                    const QString &p_strTablaImpresosDocumentos = QStringLiteral("MI_DEFIMP_DOCUMENTOS"),
                    const QString &p_strTablaImpresosPaginas = QStringLiteral("MI_DEFIMP_PAGINAS"),
                    const QString &p_strTablaImpresosCampos = QStringLiteral("MI_DEFIMP_CAMPOS"),
                    const QString &p_strTablaImpresosListas = QStringLiteral("MI_DEFIMP_LISTAS"),
                    const QString &p_strTablaMensajes = QStringLiteral("MI_MENSAJES_PROIMP"));
    QString strCarpetaWMF() const { return m_carpetaWMF; }
    QString strCodigoAplicacion() const { return m_codigoAplicacion; }
    QString strImpresora() const { return m_impresora; }
    void strImpresora(const QString &p_strImpresora);
    int32_t lngOrientacion() const { return m_orientacion; }
    // 1 or 2; another value is refused with a message and changes nothing.
    void lngOrientacion(int32_t p_lngOrientacion);
    void TipoLetra(const QString &p_strTipoLetra);
    QString strTipoLetra() const;
    void TamañoLetra(const QString &p_strTamaño);
    double dblTamañoLetra() const { return m_tamañoLetra; }
    void Copias(const QString &p_strCopias);
    int32_t lngNumPaginas() const { return m_paginas.count(); }
    int32_t lngNumCampos(const QString &p_strCodigo);
    QString strCodigoPagina(int16_t p_intPagina) const;
    // The page by code (trimmed, any case); an unknown code is told and gives nullptr.
    std::shared_ptr<clsPaginaImpresion> objPagina(const QString &p_strCodigo) const;
    const ColCampos *colCamposPagina(const QString &p_strCodigo);
    // File mode: deletes the run folder's files and the folder and drops the writer.
    void Cerrar_DOC();
    // A copy in file mode (nullptr on failure; a run folder made stays listed for removal).
    std::unique_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const QString &p_strTipoEjemplar, const QString &p_strReferenciaDocumento, bool p_booSoloDatos,
        const QString &p_strFicheroImpresionXML, const Collection &p_colValoresObjetoPropiedad = Collection());
    // A copy in printer mode on the printer of that name (empty: the current one). A name that no
    // installed printer has is refused with a message naming it.
    std::unique_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoImpresion(const QString &p_strImpresora);
    // Printer mode only: -1 applies the processor's own orientation.
    void EstablecerOrientacion(int32_t p_lngOrientacion = -1);
    void ImprimirDePrueba(const QString &p_strPagina);
    void COL_ImprimirAnexo(Collection &p_Datos, const QString &p_strPagina);
    void ImprimirPagina(const Collection &p_Datos, const QString &p_strPagina, const QString &p_strTitulo,
                        bool p_booImprimirSiempre = false,
                        const std::optional<Collection> &p_colDatosImpresionListas = std::nullopt);
    void MAC_ImprimirPagina(const Collection &p_Datos, const QString &p_strPagina, bool p_booImprimirSiempre = false,
                            const std::optional<Collection> &p_colDatosImpresionListas = std::nullopt);
    void FinalizarDocumento();
    QString strPaginaGrid(int16_t p_intPagina) const;
    QString strCamposGrid(ClsProcesadorImpresion *p_objPi, const QString &p_strPagina, int32_t p_lngNumCampo);
    QString strFicheroDOC() const;
    Collection colPaginasNormales() const { return m_paginasNormales; }
    Collection colPaginasAnexo() const { return m_paginasAnexo; }
    clsGesMSG *objGesMensajes() const { return m_mensajes.get(); }
    void DestruirCarpetasTemporales();

    // ---- preview of this copy's print file (file mode, after FinalizarDocumento) ----
    // The preview window waits on the caller's thread (window events keep running) until it is
    // closed. Borrador: draft mode, no answer; Declaracion: the answer tells whether the user
    // asked for the declaration; Libre: no mark, no reference. The language is not used.
    void Preview_ModoBorrador(const QString &p_strReferenciaDocumento, const QString &p_strIdioma,
                              const QString &p_strImpresora);
    void Preview_ModoDeclaracion(const QString &p_strReferenciaDocumento, const QString &p_strIdioma,
                                 const QString &p_strImpresora, bool &p_booImpresionSolicitada);
    void Preview_ModoLibre(const QString &p_strIdioma, const QString &p_strImpresora, bool &p_booImpresionSolicitada);
    // False, with its message, in printer mode or when the print file does not exist; silent in
    // no mode. Failures are shown under "Preview".
    void Preview(bool p_booMarca, const QString &p_strReferencia, const QString &p_strIdioma, const QString &p_strImpresora,
                 int32_t p_lngTipoPreview, bool &p_booImpresionSolicitada);

    // Prints the printable pages of a print file (B_Impresion::booImprimirDocumentoFichero) on
    // the printer of that name with this processor's orientation. With `p_booEndDoc` false the
    // pages stay in the open printer document (one PDF file, one job) for later files.
    bool booImprimir_DocFichero(const QString &p_strFichero, const QString &p_strImpresora, bool p_booEndDoc,
                                QString *p_strPaginaAdic = nullptr,
                                const std::optional<Collection> &p_colDatoAdic = std::nullopt);
    // Ends a printer document left open. Silent; false when it did not reach the printer or its
    // PDF file whole (SystemPrinter::lastError says why), true when none was open.
    bool FinImpresionDocFichero();
    // Appends every record line of another print file except its DOC records to this
    // processor's (closed) print file. The source is read whole first (it may be the target
    // itself) and the result replaces the target in one step: a failure leaves the target as it
    // was. False, with a box titled "booAgregarFicImpresion", on any failure.
    bool booAgregarFicheroImpresion(const QString &p_strFichero);

    // ---- pages with their lists continued on copies of the page or on annex pages ----
    //
    // List data: under each list's code, for a "SIMPLE" list a collection with DATOS (lines) and
    // TOTALES; for a "DETALLE" list a collection of elements, each with DATOS and TOTALES. The
    // detail elements are changed in place (DATOS keeps the first lngLineas lines, ANEXOS gets
    // the rest in blocks): they cannot be passed a second time.

    // Prints the page with all its lists: lists without annex page on as many copies of the page
    // as the longest needs, lists with one on their annex pages, detail overflow on the detail
    // list's annex page with that element's totals merged into the page data while it prints.
    // Lists of both kinds on one page are refused with a box and nothing printed. An unknown
    // page is told and answers true. False after any failure (box "booImprimirPagina_ConAnexos").
    bool booImprimirPagina_y_Anexos(const QString &p_strCodigoPagina, Collection &p_colDatosMAC,
                                    Collection &p_colDatosImpresionListas, bool p_booImprimirSiempre,
                                    bool &p_booPaginaImpresa);
    // The page once, as its own print operation decides. False for an unknown page.
    bool booImprimirPagina(const QString &p_strCodigoPagina, Collection &p_colDatosMAC,
                           const Collection &p_colDatosImpresionListas, bool p_booImprimirSiempre,
                           bool &p_booPaginaImpresa);
    // A listing: the page (code as given) as often as needed for the rows, `p_lngMax` rows a
    // page taken from the front of `p_DatosLista`, each page followed by a new page; the
    // application's title reads `p_strTitulo` meanwhile. `p_lngMax` below 1 prints nothing and
    // is told (box "Imprimir Documento").
    void MAC_ImprimirListado(Collection &p_Datos, Collection &p_DatosLista, const QString &p_strPagina, int32_t p_lngMax,
                             const QString &p_strTitulo, int32_t &p_lngSalto);
    void MAC_ImprimirListado(Collection &p_Datos, Collection &p_DatosLista, const QString &p_strPagina, int32_t p_lngMax,
                             const QString &p_strTitulo);
    // Puts the element's totals (the list's "TOTAL" fields) into the page data and records in
    // `p_colDeshacer` how to take them out again; DeshacerCombinacion does so.
    void CombinarMaestros(const clsListaImpresion &p_objLista, const Collection &p_colTotales, Collection &p_colDatosMAC,
                          Collection &p_colDeshacer);
    void DeshacerCombinacion(Collection &p_colDatosMAC, const Collection &p_colDeshacer);
    bool booEsPaginaAnexo(const QString &p_strCodigoPagina) const;

    // Whether the document of this copy is incomplete, and the first reason.
    bool booDocumentoIncompleto() const { return m_incompleto; }
    QString strMotivoIncompleto() const { return m_motivoIncompleto; }

    // Engine side.
    platform::Database *dtbDefinicion() const { return m_database; }
    QString strTablaCampos() const { return m_tablaCampos; }
    iProcesadorDOC *frmProcesadorDOC() const { return m_writer.get(); }
    int32_t lngModo() const { return m_modo; }
    const QImage &picEjemplarNoValido() const { return m_imagenes.picEjemplarNoValido(); }
    const QImage &picEjemplarNoValidoDesarrollo() const { return m_imagenes.picEjemplarNoValidoDesarrollo(); }
    std::optional<Collection> colDocumentos() const { return m_documentos; }
    void MarcarIncompleto(const QString &p_strMotivo);
    bool booCargarDefinicionImpresos();

private:
    struct Definicion;
    bool booIniciarObjeto(const QString &p_strIdioma, const QString &p_strDocumento, platform::Database &p_Dtb,
                          const Collection *p_colPaginas, const Collection *p_colNormales, const Collection *p_colAnexo,
                          std::shared_ptr<clsGesMSG> p_objMensajes, const QString &p_strCarpetaWMF,
                          const QString &p_strCodigoAplicacion, int32_t p_lngMajor, int32_t p_lngMinor,
                          int32_t p_lngRevision, const QString &p_strDocs, const QString &p_strPaginas,
                          const QString &p_strCampos, const QString &p_strListas, const QString &p_strMensajes);
    std::unique_ptr<ClsProcesadorImpresion> objCopiaProcesadorImpresion();
    bool booIniciarDOC_ModoImpresora(const QString &p_strImpresora);
    bool booIniciarDOC_ModoFichero(const QString &p_strTipoEjemplar, const QString &p_strReferencia, bool p_booSoloDatos,
                                   const QString &p_strFicheroXML, const Collection &p_colValores);
    std::shared_ptr<clsPaginaImpresion> paginaExacta(const QString &p_strCodigo) const;

    platform::Database *m_database = nullptr;  // the caller's
    QString m_tablaDocumentos;
    QString m_tablaPaginas;
    QString m_tablaCampos;
    QString m_tablaListas;
    QString m_tablaMensajes;
    QString m_idioma;
    QString m_documento;
    std::optional<Collection> m_documentos;
    Collection m_paginas;
    Collection m_paginasNormales;
    Collection m_paginasAnexo;
    QString m_carpetaWMF;
    int32_t m_major = 0;
    int32_t m_minor = 0;
    int32_t m_revision = 0;
    QString m_codigoAplicacion;
    int32_t m_modo = 0;
    FabricaProcesadorDOC m_CrearProcesadorDOC;
    std::unique_ptr<iProcesadorDOC> m_writer;
    std::shared_ptr<clsGesMSG> m_mensajes;
    F_IMAGENES m_imagenes;
    QString m_impresora;
    int32_t m_orientacion = 1;
    int32_t m_copias = 1;
    QString m_tipoLetra = QStringLiteral("COURIER NEW");
    double m_tamañoLetra = 8.0;
    bool m_incompleto = false;
    QString m_motivoIncompleto;
};
