/*
 * Gathers one page at a time in m_page and moves it to the print file when the page ends.
 * booIniciarDOC opens the outputs and must succeed first; booCargarPreimpreso and booImprimirValor
 * then fill the page, and NuevaPagina and FinDocumento send it through booGuardarPagina. These
 * methods share m_pageHasContent, which decides whether a page is worth writing. FinDocumento
 * closes the outputs, and Cerrar comes last because it deletes the folder that holds them.
 */
#include "F_PROCESADOR_DOC.h"

#include "Atrapar.h"
#include "ClsProcesadorImpresion.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "PrintEngineVersion.h"
#include "RunError.h"
#include "StorageEngine.h"

#include <QFile>

namespace {

// The holder is a function-local static, so it is built on first use and shared by all writers of
// the process. An empty function in it means the system clock.
std::function<QDateTime()> &engineClock()
{
    static std::function<QDateTime()> current;
    return current;
}

}  // namespace

F_PROCESADOR_DOC::F_PROCESADOR_DOC() = default;
F_PROCESADOR_DOC::~F_PROCESADOR_DOC() = default;

std::unique_ptr<iProcesadorDOC> CrearProcesadorDOC() { return std::make_unique<F_PROCESADOR_DOC>(); }

// Takes effect at the next booIniciarDOC, for whichever writer runs it.
void F_PROCESADOR_DOC::setClock(std::function<QDateTime()> p_clock) { engineClock() = std::move(p_clock); }

bool F_PROCESADOR_DOC::booIniciarDOC(const QString &p_strCarpeta, const QString &p_strTipoEjemplar,
                                     const QString &p_strReferencia, int32_t, ClsProcesadorImpresion *p_objPi,
                                     const QString &p_strFicheroXML, const Collection &p_colValoresObjetoPropiedad)
{
    // A zero page count lets NuevaPagina open the first page although nothing has been printed
    // yet.
    m_pagesStarted = 0;
    m_page.reset();
    m_pageHasContent = false;
    // Tested before m_folder is set, so a first start refused here leaves Cerrar with no folder to
    // delete.
    if (!KVG_FIC::booExisteCarpeta(p_strCarpeta)) {
        helpers::reportPlain(QString(), helpers::localized(QStringLiteral("No se encuentra la carpeta '%1'."),
                                                          QStringLiteral("Ez da '%1' karpeta aurkitzen."))
                                           .arg(p_strCarpeta));
        return false;
    }
    const QString title = QStringLiteral("IniciarDOC");
    bool failed = false;
    m_doc = B_FUN_IMAGEN::colPropiedadesDOC();
    // Read once for both FECHA and HORA. Two readings around midnight could join 23:59:59 to the
    // following day's date.
    const QDateTime now = engineClock() ? engineClock()() : QDateTime::currentDateTime();
    // Every value is tried even after one has failed, so each failure gets its own report; the
    // start is then refused as a whole below.
    const auto set = [&](const char *name, const QString &value) {
        if (!helpers::atrapar(title, [&] { B_FUN_IMAGEN::strPropiedadObjeto(m_doc, QString::fromUtf8(name), value); }))
            failed = true;
    };
    set("VERSION_LIBRERIA", QStringLiteral("%1.%2.%3").arg(kVersionLibreriaMayor).arg(kVersionLibreriaMenor).arg(kVersionLibreriaRevision));
    set("FECHA", now.toString(QStringLiteral("dd/MM/yyyy")));
    set("HORA", now.toString(QStringLiteral("HH:mm:ss")));
    set("CODIGO_APLICACION", p_objPi ? p_objPi->strCodigoAplicacion() : QString());
    set("VERSION_APLICACION", p_objPi ? p_objPi->strVersionAplicacion() : QString());
    set("TIPO_EJEMPLAR", p_strTipoEjemplar);
    set("REFERENCIA", p_strReferencia);
    // strFicheroDOC builds its path from these two members, so they must be set before the file is
    // opened. Setting them ahead of the failure check also lets Cerrar remove the folder after a
    // failed start.
    m_folder = p_strCarpeta;
    m_processor = p_objPi;
    if (failed)
        return false;
    m_file = B_FUN_IMAGEN::booIniciarFicheroDOC(strFicheroDOC(), m_doc);
    if (!m_file)
        return false;
    if (!p_strFicheroXML.isEmpty()) {
        m_xml = clsFicFC_XML_Fabrica::crear();
        if (!m_xml) {
            helpers::reportFailure(title, QStringLiteral("No se puede generar el fichero XML de partidas '%1': "
                                                         "no hay ningún generador de XML instalado.")
                                              .arg(p_strFicheroXML));
            return false;
        }
        // The database path is handed over before booCrear; without a processor or a database the
        // writer gets none.
        if (p_objPi && p_objPi->dtbDefinicion())
            m_xml->setStrBD(p_objPi->dtbDefinicion()->path());
        if (!m_xml->booCrear(p_strFicheroXML, p_colValoresObjetoPropiedad))
            return false;
    }
    NuevaPagina();
    return true;
}

void F_PROCESADOR_DOC::NuevaPagina()
{
    helpers::atrapar(QStringLiteral("NuevaPagina"), [&] {
        // Repeated calls on an untouched page do nothing, so no blank pages reach the file. After
        // the start the count is 1: a second call returns here, while a call after a value has
        // been printed saves the page and makes the count 2.
        if (!m_pageHasContent && m_pagesStarted > 0)
            return;
        // A page that could not be written must not let the copy end as complete.
        if (m_page && m_pageHasContent && !booGuardarPagina() && m_processor)
            m_processor->MarcarIncompleto(QStringLiteral("No se pudo guardar la página '%1' en el fichero de impresión.")
                                              .arg(B_FUN_IMAGEN::strPropiedadPagina(*m_page, QStringLiteral("IDENTIFICATIVO"))));
        // Reached even when the save failed: the document is marked incomplete, but printing goes
        // on with a fresh page.
        ++m_pagesStarted;
        m_page = B_FUN_IMAGEN::colNuevaPagina();
    });
}

bool F_PROCESADOR_DOC::booCargarPreimpreso(const QString &p_strFileImagen, const QString &p_strNumHoja,
                                           const QString &p_strDescripcion, const QString &p_strOrientacion,
                                           const QString &p_strEspecial, const QString &p_strIdentificativo,
                                           const QString &p_strIdPagFtoComun)
{
    // A form alone counts as content, so a page without any values is still written.
    m_pageHasContent = true;
    if (!m_page) {
        helpers::reportFailure(QStringLiteral("booCargarPreimpreso"), QStringLiteral("Error de Paginación"));
        return false;
    }
    return helpers::atrapar(QStringLiteral("booCargarPreimpreso"), [&] {
        using B_FUN_IMAGEN::strPropiedadPagina;
        strPropiedadPagina(*m_page, QStringLiteral("COD_PAGINA"), KVG_FIC::strExtraerNombreSinExtension(p_strFileImagen));
        strPropiedadPagina(*m_page, QStringLiteral("PREIMPRESO_WMF"), p_strFileImagen);
        strPropiedadPagina(*m_page, QStringLiteral("DESCRIPCION"), p_strDescripcion);
        strPropiedadPagina(*m_page, QStringLiteral("NUM_HOJA"), p_strNumHoja);
        // Group and content id are those the processor holds at this moment, so they have to be
        // set before the form is loaded.
        strPropiedadPagina(*m_page, QStringLiteral("GRUPO"), m_processor ? m_processor->strGrupo : QString());
        strPropiedadPagina(*m_page, QStringLiteral("ID_CONTENIDO"), m_processor ? m_processor->strIDContenido : QString());
        strPropiedadPagina(*m_page, QStringLiteral("ORIENTACION"), p_strOrientacion);
        strPropiedadPagina(*m_page, QStringLiteral("ESPECIAL"), p_strEspecial);
        strPropiedadPagina(*m_page, QStringLiteral("IDENTIFICATIVO"), p_strIdentificativo);
        strPropiedadPagina(*m_page, QStringLiteral("ID_PAG_FTO_COMUN"), p_strIdPagFtoComun);
    });
}

bool F_PROCESADOR_DOC::booImprimirValor(int32_t p_lngX, int32_t p_lngY, const QString &p_strValor,
                                        const QString &p_strTipo, const QString &p_strPartida_Contador,
                                        int32_t p_lngPartida_Secuencia, bool, int32_t p_lngPartida_Numero,
                                        const QString &p_strPartida_Tipo, const QString &p_strListaMarca,
                                        const QString &p_strListaID, const QString &p_strListaTipo,
                                        const QString &p_strListaFtoComun, bool)
{
    // Raised before the picture is copied, so a page whose one value failed to copy is still
    // written.
    m_pageHasContent = true;
    const QString type = p_strTipo.isEmpty() ? QStringLiteral("TXT") : p_strTipo;
    if (!m_page) {
        helpers::reportFailure(QStringLiteral("booImprimirValor"), QStringLiteral("Error de paginación"));
        return false;
    }
    QString value = p_strValor;
    if (type == u"BMP") {
        // The record names the copy in the run folder, so it does not depend on the original
        // staying where it was.
        value = strCrearImagenTemporal(p_strValor);
        if (value.isEmpty()) {
            if (m_processor)
                m_processor->MarcarIncompleto(QStringLiteral("No se pudo copiar la imagen '%1' (contador %2).")
                                                  .arg(p_strValor, p_strPartida_Contador));
            return false;
        }
    }
    return helpers::atrapar(QStringLiteral("booImprimirValor"), [&] {
        // The argument order differs from this method's own: the number goes first, as text, and
        // the sequence follows as an integer.
        B_FUN_IMAGEN::AgregarCampo(*m_page, p_lngX, p_lngY, value, type, p_strPartida_Contador,
                                   QString::number(p_lngPartida_Numero), p_lngPartida_Secuencia, p_strPartida_Tipo,
                                   p_strListaMarca, p_strListaID, p_strListaTipo, p_strListaFtoComun);
    });
}

bool F_PROCESADOR_DOC::booGuardarPagina()
{
    if (!m_pageHasContent)
        return true;
    // Set to false outside the trap, so an exception while the page is being added is answered as
    // a failure.
    bool result = false;
    helpers::atrapar(QStringLiteral("booGuardarPagina"), [&] {
        if (!m_page || !m_file) {
            helpers::reportFailure(QStringLiteral("booGuardarPagina"), QStringLiteral("Error de paginación"));
            return;
        }
        result = B_FUN_IMAGEN::booAgregarPagina(*m_file, *m_page, m_xml.get(), m_processor);
    });
    // Cleared after a failure too, so the same page is neither appended nor reported a second
    // time. m_page itself stays, because the callers read its IDENTIFICATIVO for their message.
    m_pageHasContent = false;
    return result;
}

void F_PROCESADOR_DOC::FinDocumento()
{
    // The last page goes first because storing it writes to the print file and to the XML writer,
    // which are closed below. The three steps are trapped separately, so a failure in one does not
    // keep the next from running.
    helpers::sinAviso([&] {
        if (m_page && m_pageHasContent && !booGuardarPagina() && m_processor)
            m_processor->MarcarIncompleto(QStringLiteral("No se pudo guardar la página '%1' en el fichero de impresión.")
                                              .arg(B_FUN_IMAGEN::strPropiedadPagina(*m_page, QStringLiteral("IDENTIFICATIVO"))));
    });
    helpers::sinAviso([&] {
        if (m_file) {
            // QFile::close returns nothing, so buffered data that cannot be written is noticed by
            // flushing first.
            if (!m_file->file.flush() && m_processor)
                m_processor->MarcarIncompleto(QStringLiteral("No se pudo escribir el fichero de impresión '%1'.")
                                                  .arg(m_file->file.fileName()));
            m_file->file.close();
        }
    });
    helpers::sinAviso([&] {
        if (m_xml)
            m_xml->booCerrar();
    });
}

void F_PROCESADOR_DOC::Cerrar()
{
    helpers::sinAviso([&] {
        // The file is closed before the folder is emptied, since Windows refuses to delete an open
        // file.
        if (m_file)
            m_file->file.close();
        if (m_folder.isEmpty())
            return;
        KVG_FIC::VaciarCarpeta(m_folder);
        KVG_FIC::BorrarCarpeta(m_folder);
    });
}

QString F_PROCESADOR_DOC::strFicheroDOC() const
{
    // The name comes from the processor's code on each call: folder "/tmp/r1" and code "APP" give
    // "/tmp/r1/APP.TXT".
    if (!m_processor)
        return QString();
    return KVG_FIC::strComponerRuta(m_folder, m_processor->strCodigoAplicacion() + QStringLiteral(".TXT"));
}

QString F_PROCESADOR_DOC::strCrearImagenTemporal(const QString &p_strFichero)
{
    QString result;
    helpers::atrapar(QStringLiteral("strCrearImagenTemporal"), [&] {
        const QString extension = KVG_FIC::strExtraerExtension(p_strFichero);
        const QString name = KVG_FIC::strExtraerNombreSinExtension(p_strFichero);
        // Counts up on every call, so a picture printed twice gets two separate copies. A failed
        // copy leaves a gap in the numbers.
        ++m_pictureCounter;
        const QString number = QStringLiteral("%1").arg(m_pictureCounter, 7, 10, QLatin1Char('0'));
        // With number 13, "logo.png" becomes "T0000013_logo.png", while "KVOBMP5.bmp" becomes
        // "KVOBMP5_T0000013.bmp" and so still begins with its prefix.
        const QString copyName = name.startsWith(QStringLiteral("KVOBMP"))
                                     ? name + QStringLiteral("_T") + number + u'.' + extension
                                     : u'T' + number + u'_' + name + u'.' + extension;
        const QString copy = KVG_FIC::strComponerRuta(m_folder, copyName);
        if (KVG_FIC::booCopiarFichero(p_strFichero, copy)) {
            // Makes the copy writable whatever the source allowed; on Windows a read-only file
            // could not be deleted when the folder is emptied.
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            result = copy;
        }
    });
    return result;
}
