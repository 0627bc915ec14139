/*
 * Loads the print definitions of documents and pages from the database and sends the pages to one
 * of two outputs: a print file made by a writer object (m_modo 1) or the system printer (m_modo
 * 2). booIniciarObjeto comes first and leaves m_modo at 0; one of the booIniciarDOC methods then
 * picks the output, pages are printed, and FinalizarDocumento ends the job. The
 * objProcesadorImpresion methods do the first two steps on a copy, which takes over the loaded
 * pages and messages instead of reading the tables again. Work runs mostly inside
 * helpers::atrapar, so a failure comes back as false, null or an empty value.
 */
#include "ClsProcesadorImpresion.h"

#include "Atrapar.h"
#include "B_FUN_IMAGEN.h"
#include "CodePage.h"
#include "B_Impresion.h"
#include "B_PRINTER.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "SystemPrinter.h"
#include "clsDocumentoImpresion.h"
#include "clsGesMSG.h"
#include "clsListaImpresion.h"
#include "clsPaginaImpresion.h"
#include "Idioma.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cmath>

namespace {

// Takes the text first and the title second, the reverse of reportFailure.
void inform(const QString &text, const QString &title = QString()) { helpers::reportFailure(title, text); }

}  // namespace

// The factory is kept, not called: booIniciarDOC_ModoFichero calls it when a file is started, and
// objCopiaProcesadorImpresion passes it on to the copy.
ClsProcesadorImpresion::ClsProcesadorImpresion(FabricaProcesadorDOC p_CrearProcesadorDOC)
    : m_CrearProcesadorDOC(std::move(p_CrearProcesadorDOC))
{
}

// Temporary folders are not removed here; the owner calls DestruirCarpetasTemporales when their
// files are no longer needed.
ClsProcesadorImpresion::~ClsProcesadorImpresion() { m_imagenes.Cerrar(); }

// False as long as there is no writer, so also after Cerrar_DOC.
bool ClsProcesadorImpresion::booModoGeneracionFicXML() const { return m_writer && m_writer->booModoGeneracionFicXML(); }

QString ClsProcesadorImpresion::strVersionAplicacion() const
{
    // Two digits at least for each part: major 3 and minor 7 give "V0307". The revision is not
    // part of it.
    return QStringLiteral("V%1%2").arg(m_major, 2, 10, QLatin1Char('0')).arg(m_minor, 2, 10, QLatin1Char('0'));
}

// The first start: the null collections and null messages make booIniciarObjeto read everything
// from the tables named here.
bool ClsProcesadorImpresion::booIniciar(platform::Database &p_Dtb, const QString &p_strIdioma, const QString &p_strDocumento,
                                        const QString &p_strCarpetaWMF, const QString &p_strCodigoAplicacion,
                                        int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                        const QString &p_strTablaImpresosDocumentos, const QString &p_strTablaImpresosPaginas,
                                        const QString &p_strTablaImpresosCampos, const QString &p_strTablaImpresosListas,
                                        const QString &p_strTablaMensajes)
{
    strGrupo.clear();
    strIDContenido.clear();
    return booIniciarObjeto(p_strIdioma, p_strDocumento, p_Dtb, nullptr, nullptr, nullptr, nullptr, p_strCarpetaWMF,
                            p_strCodigoAplicacion, p_lngAppMajor, p_lngAppMinor, p_lngAppRevision, p_strTablaImpresosDocumentos,
                            p_strTablaImpresosPaginas, p_strTablaImpresosCampos, p_strTablaImpresosListas, p_strTablaMensajes);
}

// Serves two callers. With p_colPaginas null the definitions are read from the tables; otherwise
// the page collections are taken as given and no definition table is read. True only when every
// step succeeded; after false the object may be partly filled and must be started again before
// use.
bool ClsProcesadorImpresion::booIniciarObjeto(const QString &p_strIdioma, const QString &p_strDocumento,
                                              platform::Database &p_Dtb, const Collection *p_colPaginas,
                                              const Collection *p_colNormales, const Collection *p_colAnexo,
                                              std::shared_ptr<clsGesMSG> p_objMensajes, const QString &p_strCarpetaWMF,
                                              const QString &p_strCodigoAplicacion, int32_t p_lngMajor, int32_t p_lngMinor,
                                              int32_t p_lngRevision, const QString &p_strDocs, const QString &p_strPaginas,
                                              const QString &p_strCampos, const QString &p_strListas,
                                              const QString &p_strMensajes)
{
    bool result = false;
    const QString title = p_colPaginas ? QStringLiteral("booIniciar") : QStringLiteral("booIniciarObjeto");
    helpers::atrapar(title, [&] {
        // No output is chosen yet: until a booIniciarDOC method succeeds, EstablecerOrientacion
        // and FinalizarDocumento do nothing.
        m_modo = 0;
        strGrupo.clear();
        strIDContenido.clear();
        // Dropped so that a restart with another language or table cannot go on with the old
        // texts: the check for null further down is what triggers the loading.
        m_mensajes.reset();
        m_imagenes.CargarIdioma(p_strIdioma);
        // Table names come from the caller: each must name a table of this database.
        const auto isTable = [&](const QString &name) {
            // Checked before use because a table name goes into the SQL as text and cannot be
            // bound like a value.
            if (p_Dtb.hasTable(name))
                return true;
            inform(helpers::localized(QStringLiteral("No existe la tabla '%1' en la base de datos '%2'."), QStringLiteral("'%2' datu-basean ez dago '%1' taula.")).arg(name, p_Dtb.path()),
                   QStringLiteral("booIniciar"));
            return false;
        };
        // Where the definitions come from: set before loading them, which reads these, and again
        // once everything is in place.
        const auto fijarOrigen = [&] {
            // Only the address is kept, so the database must outlive this object and the copies
            // made from it.
            m_database = &p_Dtb;
            m_idioma = p_strIdioma;
            m_documento = p_strDocumento;
            m_tablaDocumentos = p_strDocs;
            m_tablaPaginas = p_strPaginas;
            m_tablaCampos = p_strCampos;
            m_tablaListas = p_strListas;
        };
        if (!p_colPaginas) {
            fijarOrigen();
            // The tests stop at the first failure: one missing table is named in its own box,
            // followed by the general message below, and nothing is loaded unless all five tables
            // exist.
            if (!isTable(p_strDocs) || !isTable(p_strPaginas) || !isTable(p_strCampos) || !isTable(p_strListas) ||
                !isTable(QStringLiteral("PARTIDAS MAESTRO")) || !booCargarDefinicionImpresos()) {
                inform(helpers::localized(QStringLiteral("Error en la carga de la definición de los impresos de '%1'."), QStringLiteral("Errorea gertatu da '%1' fitxategiko inprimakien definizioa kargatzean.")).arg(p_Dtb.path()));
                return;
            }
        } else {
            // The normal and annex collections are optional and become empty when null.
            // m_documentos is not touched on this path, since the pages arrive already built.
            m_paginas = *p_colPaginas;
            m_paginasNormales = p_colNormales ? *p_colNormales : Collection();
            m_paginasAnexo = p_colAnexo ? *p_colAnexo : Collection();
            m_mensajes = std::move(p_objMensajes);
        }
        // Reached with no messages after loading from the tables, or when pages were handed over
        // without a message object. A copy normally arrives with the original's object and shares
        // it.
        if (!m_mensajes) {
            auto messages = std::make_shared<clsGesMSG>();
            messages->strTabla = p_strMensajes;
            messages->strIdioma = p_strIdioma;
            if (!isTable(p_strMensajes) || !messages->booCargar(p_Dtb)) {
                inform(helpers::localized(QStringLiteral("No se pudo cargar el gestor de mensajes"), QStringLiteral("Ezin izan da mezu-kudeatzailea kargatu")));
                return;
            }
            // Assigned only once loaded, so m_mensajes never holds a half-read object.
            m_mensajes = messages;
        }
        if (!KVG_FIC::booExisteCarpeta(p_strCarpetaWMF)) {
            inform(helpers::localized(QStringLiteral("No se encuentra la carpeta '%1'."), QStringLiteral("Ez da '%1' karpeta aurkitzen.")).arg(p_strCarpetaWMF));
            return;
        }
        m_carpetaWMF = p_strCarpetaWMF;
        m_codigoAplicacion = helpers::upperTrim(p_strCodigoAplicacion);
        m_major = p_lngMajor;
        m_minor = p_lngMinor;
        m_revision = p_lngRevision;
        // With pages handed over this is the first call, so a failure above leaves the former
        // database and table names in place.
        fijarOrigen();
        m_tablaMensajes = p_strMensajes;
        // The last step on purpose: an early return or a trapped exception leaves the result
        // false.
        result = true;
    });
    return result;
}

// Reads the documents, then the pages of each one, from the source fields set by booIniciarObjeto.
// The four collections are emptied first, so a failed load leaves none of the previous definitions
// behind.
bool ClsProcesadorImpresion::booCargarDefinicionImpresos()
{
    m_documentos = Collection();
    m_paginas = Collection();
    m_paginasNormales = Collection();
    m_paginasAnexo = Collection();
    if (!m_database)
        return false;
    bool failed = false;
    const QString title = QStringLiteral("booCargarDefinicionImpresos");
    helpers::atrapar(title, [&] {
        // The language picks the columns: descriptions come from DES_ and form files from FIC_,
        // both with the same suffix. A language that cannot be read falls back to Castilian.
        const QString sufijo = Idioma::leerCodigoONombre(m_idioma).value_or(Idioma::castellano()).strSufijoColumnas();
        const QString description = QStringLiteral("DES_") + sufijo;
        const QString file = QStringLiteral("FIC_") + sufijo;
        const QString code = helpers::upperTrim(m_documento);
        // The alias gives the language's column one fixed name, so the code that reads the row
        // does not depend on the language.
        QString sql = QStringLiteral("SELECT ID_DOCUMENTO, %1 AS DESCRIPCION, MARCAS FROM %2")
                          .arg(description, nombreTablaSQL(m_tablaDocumentos));
        platform::Bindings bindings;
        // An empty document code loads all documents; otherwise just the one with that code,
        // trimmed and in upper case.
        if (!code.isEmpty()) {
            sql += QStringLiteral(" WHERE ID_DOCUMENTO = ?");
            bindings.add(code);
        }
        const std::optional<Collection> documents = KVG_BAS::colConsultaDAO(*m_database, sql, bindings);
        if (!documents) {
            failed = true;
            return;
        }
        for (const Collection::Entry &entry : *documents) {
            auto document = std::make_shared<clsDocumentoImpresion>();
            // A document that cannot be read does not stop the loop, so the remaining ones are
            // still tried and told; the check after the loop then gives up before any page is
            // read.
            if (!document->booAsignarPopiedades(helpers::coleccionDe(entry.value))) {
                inform(helpers::localized(QStringLiteral("Error al cargar los documentos."), QStringLiteral("Errorea dokumentuak kargatzean.")));
                failed = true;
                continue;
            }
            // Has its own trap so that a failed add counts as a failure without leaving the loop.
            if (!helpers::atrapar(title, [&] { m_documentos->add(Variant(std::static_pointer_cast<ObjectBase>(document)), document->strCodigo); }))
                failed = true;
        }
        if (failed)
            return;
        bool stopPages = false;
        for (const Collection::Entry &entry : *m_documentos) {
            const auto document = entry.value.objectAs<clsDocumentoImpresion>();
            // ORDEN decides the order in which a document's pages enter m_paginas, and
            // strCodigoPagina and strPaginaGrid find pages by that position.
            const QString pagesSql =
                QStringLiteral("SELECT ID_DOCUMENTO, ID_PAGINA, MARCAS, NUM_HOJA, ID_PAG_FTO_COMUN, %1 AS DESCRIPCION, "
                               "%2 AS FICHERO, ORIENTACION, ANEXO, ESPECIAL, VITAL, TAG FROM %3 WHERE ID_DOCUMENTO = ? ORDER BY ORDEN")
                    .arg(description, file, nombreTablaSQL(m_tablaPaginas));
            const std::optional<Collection> rows = KVG_BAS::colConsultaDAO(*m_database, pagesSql, platform::Bindings{document->strCodigo});
            if (!rows) {
                failed = true;
                stopPages = true;
                continue;
            }
            for (const Collection::Entry &row : *rows) {
                // Once something has failed no further page is built, whichever document it
                // belongs to.
                if (stopPages || failed)
                    break;
                const Collection values = helpers::coleccionDe(row.value);
                // Rows whose page code contains "NULL:" in any case are passed over without being
                // an error: "null:A1" is skipped, "A1" is loaded.
                if (helpers::upperTrim(values.item(QStringLiteral("ID_PAGINA")).toString()).contains(QStringLiteral("NULL:")))
                    continue;
                auto page = std::make_shared<clsPaginaImpresion>();
                // The page gets the list and field table names here because its fields are asked
                // for later, through colCampos.
                if (!page->booAsignarPropiedades(*m_database, *document, values, m_tablaListas, m_tablaCampos)) {
                    failed = true;
                    break;
                }
                // One page object goes into m_paginas and into either the annex or the normal
                // collection. The key is the page code alone, without its document, so a lookup
                // cannot tell apart two documents' pages of the same code.
                const Variant object(std::static_pointer_cast<ObjectBase>(page));
                if (!helpers::atrapar(title, [&] {
                        m_paginas.add(object, page->strCodigo);
                        if (page->booEsAnexo())
                            m_paginasAnexo.add(object, page->strCodigo);
                        else
                            m_paginasNormales.add(object, page->strCodigo);
                    }))
                    failed = true;
            }
        }
    }) || (failed = true);
    // An exception caught by the outer trap also sets the flag, so true means that no query,
    // document or page failed.
    return !failed;
}

// Only keeps the name; the printer itself is selected in booIniciarDOC_ModoImpresora. An empty
// name there keeps the current printer.
void ClsProcesadorImpresion::strImpresora(const QString &p_strImpresora) { m_impresora = helpers::trimBlanks(p_strImpresora); }

void ClsProcesadorImpresion::lngOrientacion(int32_t p_lngOrientacion)
{
    // Only 1 (portrait) and 2 (landscape) are taken. Another value is told to the user and the
    // former orientation stays.
    if (p_lngOrientacion != 1 && p_lngOrientacion != 2) {
        inform(helpers::localized(QStringLiteral("Código de orientación de página incorrecto: %1"), QStringLiteral("Orriaren orientazio-kode okerra: %1")).arg(p_lngOrientacion));
        return;
    }
    m_orientacion = p_lngOrientacion;
}

void ClsProcesadorImpresion::TipoLetra(const QString &p_strTipoLetra) { m_tipoLetra = helpers::trimBlanks(p_strTipoLetra); }

// A name made only of blanks was trimmed to nothing when set, so it also ends up as COURIER.
QString ClsProcesadorImpresion::strTipoLetra() const { return m_tipoLetra.isEmpty() ? QStringLiteral("COURIER") : m_tipoLetra; }

void ClsProcesadorImpresion::TamañoLetra(const QString &p_strTamaño)
{
    // Empty text resets the size to 0, while text that gives no number leaves the former size
    // unchanged.
    if (p_strTamaño.isEmpty()) {
        m_tamañoLetra = 0;
        return;
    }
    if (const std::optional<double> size = Variant(p_strTamaño).toDouble())
        m_tamañoLetra = *size;
}

void ClsProcesadorImpresion::Copias(const QString &p_strCopias)
{
    // Same rule as for the font size: empty means 0, and an unreadable number keeps the former
    // count.
    if (p_strCopias.isEmpty()) {
        m_copias = 0;
        return;
    }
    if (const std::optional<int32_t> copies = Variant(p_strCopias).toLong())
        m_copias = *copies;
}

// Looks the code up just as given and says nothing when it is missing; the caller decides whether
// null deserves a message. objPagina is the variant that normalizes the code and tells the user.
std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::paginaExacta(const QString &p_strCodigo) const
{
    if (const Variant *item = m_paginas.find(p_strCodigo))
        return item->objectAs<clsPaginaImpresion>();
    return nullptr;
}

int32_t ClsProcesadorImpresion::lngNumCampos(const QString &p_strCodigo)
{
    const auto page = paginaExacta(p_strCodigo);
    if (!page)
        return 0;
    const ColCampos *fields = page->colCampos(this);
    // 0 stands for an unknown page and for fields that could not be had, as well as for a page
    // without fields.
    return fields ? int32_t(fields->size()) : 0;
}

QString ClsProcesadorImpresion::strCodigoPagina(int16_t p_intPagina) const
{
    // Positions count from 1, as elsewhere with Collection::at; a position without a page gives an
    // empty string.
    if (const Variant *item = m_paginas.at(p_intPagina))
        if (const auto page = item->objectAs<clsPaginaImpresion>())
            return page->strCodigo;
    return QString();
}

std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::objPagina(const QString &p_strCodigo) const
{
    // Trimmed and put in upper case before the search, so " p1 " finds "P1"; the message shows the
    // code as the caller wrote it.
    if (auto page = paginaExacta(helpers::upperTrim(p_strCodigo)))
        return page;
    helpers::reportPlain(QString(), helpers::localized(QStringLiteral("No se pudo recuperar la página '%1'."), QStringLiteral("Ezin izan da '%1' orria berreskuratu.")).arg(p_strCodigo));
    return nullptr;
}

// The pointer is borrowed: do not hold it across a new load of the definitions, which lets go of
// the pages. Null when the page or its fields could not be had, and the user has then been told.
const ColCampos *ClsProcesadorImpresion::colCamposPagina(const QString &p_strCodigo)
{
    const ColCampos *result = nullptr;
    helpers::atrapar(QStringLiteral("colCamposPagina"), [&] {
        const auto page = objPagina(p_strCodigo);
        if (!page)
            return;
        result = page->colCampos(this);
        if (!result)
            inform(helpers::localized(QStringLiteral("No se pudo recuperar la lista de campos de la página '%1'."), QStringLiteral("Ezin izan da '%1' orriaren eremu-zerrenda berreskuratu.")).arg(p_strCodigo));
    });
    return result;
}

void ClsProcesadorImpresion::Cerrar_DOC()
{
    // Applies to file output only, and a second call does nothing because the writer is already
    // gone.
    if (m_modo != 1 || !m_writer)
        return;
    m_writer->Cerrar();
    // From here on strFicheroDOC answers empty, so take the path, or append with
    // booAgregarFicheroImpresion, before closing.
    m_writer.reset();
}

// Makes an independent processor over the same definitions, without reading their tables again.
// Printer, orientation, font and number of copies are not carried over, so set them on the copy
// when they matter. Null when the original was never started or the copy could not be.
std::unique_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objCopiaProcesadorImpresion()
{
    std::unique_ptr<ClsProcesadorImpresion> result;
    helpers::atrapar(QStringLiteral("objCopiaProcesadorImpresion"), [&] {
        if (!m_database)
            throw RunError(kErrObjectRequired, helpers::localized(QStringLiteral("El procesador de impresión no está iniciado."), QStringLiteral("Inprimatze-prozesadorea ez dago abiarazita.")));
        auto copy = std::make_unique<ClsProcesadorImpresion>(m_CrearProcesadorDOC);
        const bool started = copy->booIniciarObjeto(m_idioma, m_documento, *m_database, &m_paginas, &m_paginasNormales,
                                                    &m_paginasAnexo, m_mensajes, m_carpetaWMF, m_codigoAplicacion, m_major,
                                                    m_minor, m_revision, m_tablaDocumentos, m_tablaPaginas, m_tablaCampos,
                                                    m_tablaListas, m_tablaMensajes);
        // The copy's list starts with the folders already listed here, so
        // DestruirCarpetasTemporales on the copy removes those too. Call it only when the
        // original's files are finished with.
        copy->colCarpetasTemporales = colCarpetasTemporales;
        if (started)
            result = std::move(copy);
    });
    return result;
}

std::unique_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoFichero(
    const QString &p_strTipoEjemplar, const QString &p_strReferenciaDocumento, bool p_booSoloDatos,
    const QString &p_strFicheroImpresionXML, const Collection &p_colValoresObjetoPropiedad)
{
    std::unique_ptr<ClsProcesadorImpresion> result;
    helpers::atrapar(QStringLiteral("objProcesadorImpresion_ModoFichero"), [&] {
        auto copy = objCopiaProcesadorImpresion();
        // The copy is handed out only if its file started; otherwise it is destroyed here and the
        // caller gets null.
        if (copy && copy->booIniciarDOC_ModoFichero(p_strTipoEjemplar, p_strReferenciaDocumento, p_booSoloDatos,
                                                    p_strFicheroImpresionXML, p_colValoresObjetoPropiedad))
            result = std::move(copy);
    });
    return result;
}

std::unique_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoImpresion(const QString &p_strImpresora)
{
    std::unique_ptr<ClsProcesadorImpresion> result;
    helpers::atrapar(QStringLiteral("objProcesadorImpresion_ModoImpresion"), [&] {
        auto copy = objCopiaProcesadorImpresion();
        // Same scheme as for file output: the caller receives a processor ready to print, or null.
        if (copy && copy->booIniciarDOC_ModoImpresora(p_strImpresora))
            result = std::move(copy);
    });
    return result;
}

bool ClsProcesadorImpresion::booIniciarDOC_ModoImpresora(const QString &p_strImpresora)
{
    bool result = false;
    helpers::atrapar(QStringLiteral("booIniciarDOC_ModoImpresora"), [&] {
        strGrupo.clear();
        strIDContenido.clear();
        strImpresora(p_strImpresora);
        // The messages object supplies the text for an unknown printer name. On refusal m_modo
        // keeps its former value.
        if (!B_PRINTER::booInicializarImpresora(m_impresora, m_orientacion, m_mensajes.get()))
            return;
        m_modo = 2;
        result = true;
    });
    return result;
}

bool ClsProcesadorImpresion::booIniciarDOC_ModoFichero(const QString &p_strTipoEjemplar, const QString &p_strReferencia,
                                                       bool p_booSoloDatos, const QString &p_strFicheroXML,
                                                       const Collection &p_colValores)
{
    bool result = false;
    helpers::atrapar(QStringLiteral("booIniciarDOC_ModoFichero"), [&] {
        strGrupo.clear();
        strIDContenido.clear();
        // A unique folder readable by the user alone, made in one step: no name to guess.
        const QString folder = platform::createTempFolder(QStringLiteral("P"));
        if (folder.isEmpty()) {
            inform(helpers::localized(QStringLiteral("Iniciar impresión a fichero: No se pudo crear la carpeta temporal."), QStringLiteral("Fitxategirako inprimaketa hasi: ezin izan da aldi baterako karpeta sortu.")));
            return;
        }
        // Listed before the writer starts, so that the folder can still be cleaned up if the start
        // fails.
        colCarpetasTemporales.add(folder);
        m_writer = m_CrearProcesadorDOC();
        // The fourth argument is 1 for data only and 2 otherwise. The writer also receives this
        // processor, which owns it and so outlives it.
        if (!m_writer->booIniciarDOC(folder, p_strTipoEjemplar, p_strReferencia, p_booSoloDatos ? 1 : 2, this,
                                     p_strFicheroXML, p_colValores))
            return;
        m_modo = 1;
        result = true;
    });
    return result;
}

void ClsProcesadorImpresion::EstablecerOrientacion(int32_t p_lngOrientacion)
{
    helpers::atrapar(QStringLiteral("Establecer Orientación"), [&] {
        if (m_modo != 2)
            return;
        // -1 asks for the processor's own orientation: with m_orientacion at 2, -1 gives 2 and 1
        // gives 1. File output never gets here.
        B_PRINTER::EstablecerOrientacion(p_lngOrientacion == -1 ? m_orientacion : p_lngOrientacion);
    });
}

// Unlike ImprimirPagina, it ends the document itself, so the test page goes out at once and
// nothing can be added to it.
void ClsProcesadorImpresion::ImprimirDePrueba(const QString &p_strPagina)
{
    helpers::atrapar(helpers::localized(QStringLiteral("Impresion de prueba"), QStringLiteral("Proba-inprimaketa")), [&] {
        const auto page = paginaExacta(p_strPagina);
        if (!page) {
            inform(helpers::localized(QStringLiteral("No se encuentra la página cuyo código es '%1'"), QStringLiteral("Ez da '%1' kodea duen orria aurkitzen")).arg(p_strPagina));
            return;
        }
        page->ImprimirPaginaPrueba(this);
        FinalizarDocumento();
    });
}

void ClsProcesadorImpresion::COL_ImprimirAnexo(Collection &p_Datos, const QString &p_strPagina)
{
    helpers::atrapar(QStringLiteral("Imprimir Documento"), [&] {
        const auto page = paginaExacta(p_strPagina);
        if (!page) {
            inform(helpers::localized(QStringLiteral("No se encuentra la página cuyo código es '%1'"), QStringLiteral("Ez da '%1' kodea duen orria aurkitzen")).arg(p_strPagina));
            return;
        }
        // The data is passed as modifiable, so the caller must not count on finding it unchanged
        // afterwards.
        page->ImprimirAnexo(this, p_Datos);
        // Asks for a new page after the annex; MAC_ImprimirPagina leaves that step out.
        B_Impresion::NuevaPaginaDocumento(this);
    });
}

void ClsProcesadorImpresion::MAC_ImprimirPagina(const Collection &p_Datos, const QString &p_strPagina,
                                                bool p_booImprimirSiempre,
                                                const std::optional<Collection> &p_colDatosImpresionListas)
{
    helpers::atrapar(QStringLiteral("Imprimir Documento"), [&] {
        const auto page = paginaExacta(p_strPagina);
        if (!page) {
            inform(helpers::localized(QStringLiteral("No se encuentra la página cuyo código es '%1'"), QStringLiteral("Ez da '%1' kodea duen orria aurkitzen")).arg(p_strPagina));
            return;
        }
        // ImprimirPag requires this flag, but its value is not passed on: the caller does not
        // learn from here whether the page was printed.
        bool printed = false;
        page->ImprimirPag(this, p_Datos, p_booImprimirSiempre, p_colDatosImpresionListas, printed);
    });
}

void ClsProcesadorImpresion::ImprimirPagina(const Collection &p_Datos, const QString &p_strPagina, const QString &p_strTitulo,
                                            bool p_booImprimirSiempre,
                                            const std::optional<Collection> &p_colDatosImpresionListas)
{
    // The job is shown under the title; the previous one comes back in every case.
    const QString previous = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(p_strTitulo);
    // Restoring the name below relies on sinAviso coming back even when the printing throws.
    helpers::sinAviso([&] { MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre, p_colDatosImpresionListas); });
    QGuiApplication::setApplicationDisplayName(previous);
}

void ClsProcesadorImpresion::FinalizarDocumento()
{
    helpers::sinAviso([&] {
        // The writer is kept after FinDocumento, so its file path can still be asked for. On the
        // printer, hasDocument is tested first because Impresora_FinDocumento also returns false
        // when there is no document, and an empty job would otherwise be marked incomplete.
        if (m_modo == 1 && m_writer)
            m_writer->FinDocumento();
        else if (m_modo == 2 && helpers::SystemPrinter::instance().hasDocument() && !B_PRINTER::Impresora_FinDocumento())
            MarcarIncompleto(helpers::SystemPrinter::instance().lastError());
    });
}

QString ClsProcesadorImpresion::strPaginaGrid(int16_t p_intPagina) const
{
    QString result;
    helpers::atrapar(QStringLiteral("Grid Página"), [&] {
        if (const Variant *item = m_paginas.at(p_intPagina))
            if (const auto page = item->objectAs<clsPaginaImpresion>())
                result = page->strPropiedadesGrid();
    });
    return result;
}

// The page is searched in this object, while p_objPi is the processor handed to the page for its
// fields; the two may differ. An unknown page gives an empty string.
QString ClsProcesadorImpresion::strCamposGrid(ClsProcesadorImpresion *p_objPi, const QString &p_strPagina,
                                              int32_t p_lngNumCampo)
{
    QString result;
    helpers::atrapar(QStringLiteral("Grid Campos"), [&] {
        if (const auto page = paginaExacta(p_strPagina))
            result = page->strPropiedadesCampos(p_objPi, p_lngNumCampo);
    });
    return result;
}

QString ClsProcesadorImpresion::strFicheroDOC() const { return m_writer ? m_writer->strFicheroDOC() : QString(); }

void ClsProcesadorImpresion::DestruirCarpetasTemporales()
{
    // The first entry is handled and taken off the list each time, even if its folder is missing
    // or cannot be deleted. That guarantees the loop ends, and a folder left on disk is not tried
    // again.
    while (colCarpetasTemporales.count() > 0) {
        const QString folder = colCarpetasTemporales.at(1)->toString();
        helpers::sinAviso([&] {
            if (KVG_FIC::booExisteCarpeta(folder)) {
                KVG_FIC::VaciarCarpeta(folder);
                KVG_FIC::BorrarCarpeta(folder);
            }
        });
        colCarpetasTemporales.removeAt(1);
    }
}

bool ClsProcesadorImpresion::booEsPaginaAnexo(const QString &p_strCodigoPagina) const
{
    // Normalizes the code as objPagina does, so " a1 " is looked up as "A1". An unknown code
    // answers false, the same as a normal page.
    return m_paginasAnexo.contains(helpers::upperTrim(p_strCodigoPagina));
}

void ClsProcesadorImpresion::MarcarIncompleto(const QString &p_strMotivo)
{
    // The first reason wins, as later failures are often consequences of it. Starting again does
    // not clear the mark.
    if (m_incompleto)
        return;
    m_incompleto = true;
    m_motivoIncompleto = p_strMotivo;
}

bool ClsProcesadorImpresion::booImprimir_DocFichero(const QString &p_strFichero, const QString &p_strImpresora,
                                                    bool p_booEndDoc, QString *p_strPaginaAdic,
                                                    const std::optional<Collection> &p_colDatoAdic)
{
    QString paginaAdic;
    // The callee needs a string to write to, so a local one stands in when the caller passes null
    // and does not want the page back.
    QString &pagina = p_strPaginaAdic ? *p_strPaginaAdic : paginaAdic;
    return B_Impresion::booImprimirDocumentoFichero(this, p_strFichero, p_strImpresora, p_booEndDoc, pagina,
                                                    p_colDatoAdic);
}

// Ends whatever document is open on the system printer, regardless of m_modo. Having none open
// counts as success, unlike in Impresora_FinDocumento.
bool ClsProcesadorImpresion::FinImpresionDocFichero()
{
    bool whole = true;
    helpers::sinAviso([&] {
        helpers::SystemPrinter &printer = helpers::SystemPrinter::instance();
        if (printer.hasDocument())
            whole = printer.endDoc();
    });
    return whole;
}

// Appends the records of another print file to this processor's own. Call it while the writer
// still exists, since it supplies the path, but after it has closed its file. Any failure throws,
// is shown by atrapar and comes back as false, with the target left as it was.
bool ClsProcesadorImpresion::booAgregarFicheroImpresion(const QString &p_strFichero)
{
    return helpers::atrapar(QStringLiteral("booAgregarFicImpresion"), [&] {
        const QString target = strFicheroDOC();
        if (target.isEmpty() || !QFileInfo(target).isFile())
            throw RunError(kErrFileNotFound, helpers::localized(QStringLiteral("No se encuentra el fichero de impresión '%1'."), QStringLiteral("Ez da '%1' inprimaketa-fitxategia aurkitzen.")).arg(target));
        // Replacing the file while the writer holds it open would leave the writer adding records
        // to the replaced one.
        if (m_writer && m_writer->booFicheroAbierto())
            throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("El fichero de impresión '%1' sigue abierto."), QStringLiteral("'%1' inprimaketa-fitxategia irekita dago oraindik.")).arg(target));
        // The source whole first: it may be the target itself.
        QFile source(p_strFichero);
        if (!source.open(QIODevice::ReadOnly))
            throw RunError(kErrFileNotFound, helpers::localized(QStringLiteral("No se puede abrir '%1': %2"), QStringLiteral("Ezin da '%1' ireki: %2")).arg(p_strFichero, helpers::fileErrorDescription(source)));
        const QByteArray added = source.readAll();
        // readAll gives back whatever it could read, so only the error state tells a broken read
        // from a short or empty file.
        if (source.error() != QFileDevice::NoError)
            throw RunError(kErrPathFileAccess, helpers::fileErrorDescription(source));
        source.close();
        QFile current(target);
        if (!current.open(QIODevice::ReadOnly))
            throw RunError(kErrFileNotFound, helpers::localized(QStringLiteral("No se puede abrir '%1': %2"), QStringLiteral("Ezin da '%1' ireki: %2")).arg(target, helpers::fileErrorDescription(current)));
        QByteArray result = current.readAll();
        current.close();
        // Without this a last record lacking its line end would run together with the first one
        // added.
        if (!result.isEmpty() && !result.endsWith('\n'))
            result.append("\r\n");
        // Splitting at the line feed leaves the carriage return on the line, hence the trimming:
        // "A\r\nB" gives "A" and "B". If source and target are the same file holding DOC, A, B,
        // the result is DOC, A, B, A, B.
        for (QByteArray line : added.split('\n')) {
            while (line.endsWith('\r'))
                line.chop(1);
            QString type;
            QString rest;
            // Rejected lines and the source's DOC records are dropped, so the target keeps just
            // the DOC it already had. The decoded text serves only this test; the original bytes
            // are what is appended, so no character is altered by conversion.
            if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(platform::fromAnsi(line), type, rest) || type == u"DOC")
                continue;
            result.append(line).append("\r\n");
        }
        // Beside the target, then renamed over it.
        QSaveFile out(target);
        // A short write counts as a failure too. Without a successful commit QSaveFile discards
        // its temporary file and the target keeps its former content.
        if (!out.open(QIODevice::WriteOnly) || out.write(result) != result.size() || !out.commit())
            throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se puede escribir '%1': %2"), QStringLiteral("Ezin da '%1' idatzi: %2")).arg(target, helpers::fileErrorDescription(out)));
    });
}
