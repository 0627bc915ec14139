/*
 * Collects the files a document needs, has a transfer window fetch them, and falls back to a local
 * copy of the compressed library when the fetch fails. A round starts with NuevaTransferencia,
 * AgregarArchivo then fills the list or the one compressed slot, and booRecuperarArchivos hands
 * both to a window made for that call. The old package gets a second name before the transfer and
 * may keep it after a good one, until CerrarCopiaComprimido is called. Saving and restoring both
 * work out the package path from the compressed entry, so that entry must not change in between.
 */
#include "clsFTP.h"

#include "B_DOCKVO.h"
#include "CodePage.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "RunError.h"
#include "RunLeftovers.h"
#include "RunLog.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <filesystem>

bool clsFTP::booURLValida(const QString &p_strURL)
{
    // A host name or IPv4 address, an optional port, an optional path of plain characters.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?(/[A-Za-z0-9._/-]*)?$"));
    const QString url = p_strURL.trimmed();
    // The path part admits dots, so "host/../x" matches the pattern and has to be refused
    // separately.
    return !url.isEmpty() && forma.match(url).hasMatch() && !url.contains(QStringLiteral(".."));
}

Collection clsFTP::colEntrada(const QString &p_strArchivo, const QString &p_strCarpetaFTP, const QString &p_strDestino,
                              const QString &p_strClaveCarpetaFTP, const QString &p_strClaveDestino)
{
    Collection entrada;
    entrada.add(p_strArchivo, QStringLiteral("ARCHIVO"));
    entrada.add(p_strCarpetaFTP, p_strClaveCarpetaFTP);
    entrada.add(p_strDestino, p_strClaveDestino);
    return entrada;
}

clsFTP::~clsFTP() { CerrarCopiaComprimido(false); }

void clsFTP::NuevaTransferencia()
{
    // A copy still pending from the previous round is given up here, not restored.
    CerrarCopiaComprimido(false);
    m_archivos = Collection();
    m_comprimido.reset();
    m_errores.clear();
}

void clsFTP::AgregarArchivo(const QString &p_strNombreArchivo, const QString &p_strSubCarpetaFTP, const QString &p_strCarpetaDestino,
                            bool p_booFicheroComprimido)
{
    const Collection entrada = colEntrada(p_strNombreArchivo, p_strSubCarpetaFTP, p_strCarpetaDestino, QStringLiteral("SC_FTP"),
                                          QStringLiteral("CARPETA_DESTINO"));
    if (p_booFicheroComprimido)
        m_comprimido = entrada;
    else
        m_archivos.add(entrada);
}

// Empty when no compressed entry is registered; the callers take that as no package to keep or put
// back.
QString clsFTP::strRutaComprimido() const
{
    if (!m_comprimido)
        return {};
    return KVG_FIC::strComponerRuta(m_comprimido->item(QStringLiteral("CARPETA_DESTINO")).toString(),
                                    m_comprimido->item(QStringLiteral("ARCHIVO")).toString());
}

void clsFTP::GuardarCopiaComprimido()
{
    CerrarCopiaComprimido(false);
    const QString paquete = strRutaComprimido();
    if (paquete.isEmpty() || !KVG_FIC::booExisteFichero(paquete))
        return;
    const QString junto = KVG_FIC::strExtraerRuta(paquete, true);
    // The copy goes into the package's own folder because neither a hard link nor a rename can
    // cross file systems. The temporary folder serves when the path has no folder part.
    const QString copia = platform::leftovers::makeFile(junto.isEmpty() ? platform::tempFolder() : junto, QStringLiteral("KVO"),
                                                        QStringLiteral(".TMP"));
    if (copia.isEmpty())
        return;
    // A second name of the same file: the download renames a new file over the package, so this
    // one keeps the old bytes without copying them.
    std::error_code error;
    // A hard link cannot be created over an existing name, so the name is freed first.
    QFile::remove(copia);
    std::filesystem::create_hard_link(QFile::encodeName(paquete).constData(), QFile::encodeName(copia).constData(), error);
    // Where hard links are not possible the bytes are copied instead. If that fails too, the
    // transfer goes on with nothing kept aside.
    if (error && !QFile::copy(paquete, copia)) {
        QFile::remove(copia);
        platform::leftovers::forget(copia);
        return;
    }
    platform::leftovers::rememberMade(copia);  // the second name is the package's own file
    m_strCopiaComprimido = copia;
}

void clsFTP::CerrarCopiaComprimido(bool p_booRestaurar)
{
    if (m_strCopiaComprimido.isEmpty())
        return;
    const QString paquete = strRutaComprimido();
    if (p_booRestaurar && !paquete.isEmpty())
        std::rename(QFile::encodeName(m_strCopiaComprimido).constData(), QFile::encodeName(paquete).constData());
    // Still there when dropped, or when the package was never replaced (two names of one file).
    QFile::remove(m_strCopiaComprimido);
    platform::leftovers::forget(m_strCopiaComprimido);
    m_strCopiaComprimido.clear();
}

bool clsFTP::booRecuperarArchivos(bool p_booMostrarVentana, bool &p_booFTP_Realizado, const QString &p_strCodigoProgramaLocal,
                                  std::optional<Collection> &p_colErrores)
{
    p_booFTP_Realizado = false;
    // The ordinary entries drive the transfer: with none registered the call succeeds at once and
    // makes no window, even if a compressed entry exists.
    if (m_archivos.count() == 0)
        return true;
    bool fallo = false;
    m_errores.clear();
    GuardarCopiaComprimido();
    const std::unique_ptr<iVentanaFTP> ventana = m_CrearVentana(strURL, strUsuario, strPassword);
    ventana->Mostrar();
    for (const auto &entrada : m_archivos) {
        const Collection archivo = *entrada.value.toCollection();
        ventana->AgregarArchivo(archivo.item(QStringLiteral("ARCHIVO")).toString(), archivo.item(QStringLiteral("SC_FTP")).toString(),
                                archivo.item(QStringLiteral("CARPETA_DESTINO")).toString(), false);
    }
    if (m_comprimido)
        ventana->AgregarArchivo(m_comprimido->item(QStringLiteral("ARCHIVO")).toString(), m_comprimido->item(QStringLiteral("SC_FTP")).toString(),
                                m_comprimido->item(QStringLiteral("CARPETA_DESTINO")).toString(), true);
    if (!ventana->booTransferirArchivos(false, p_booFTP_Realizado)) {
        for (const auto &linea : ventana->colErrores())
            m_errores << linea.value.toString();
        B_FUN_IMAGEN::AgregarErroresLog(QStringLiteral("FTP"), ventana->colErrores(), p_colErrores);
        fallo = true;
        // A failed transfer can still end well: a library found in an installed program's folder
        // is copied to where the download would have put it, and the failure is cleared. The error
        // lines already noted stay.
        if (m_comprimido && !helpers::trimBlanks(p_strCodigoProgramaLocal).isEmpty()) {
            const QString libreria = KVG_FIC::strComponerRuta(m_comprimido->item(QStringLiteral("CARPETA_DESTINO")).toString(),
                                                             m_comprimido->item(QStringLiteral("ARCHIVO")).toString());
            if (booLocalizarLibreriaEnProgramaAyuda(p_strCodigoProgramaLocal, libreria, p_colErrores))
                fallo = false;
        }
    }
    // Unloading releases the window's lists, so the error lines have to be copied out before this
    // call.
    ventana->Descargar();
    // Nothing replaced the package: there is nothing to give back.
    if (!p_booFTP_Realizado || fallo)
        CerrarCopiaComprimido(false);
    // On true with p_booFTP_Realizado set, a package kept aside is still there, and the caller
    // closes it after trying to unpack the new one.
    return !fallo;
}

bool clsFTP::booLocalizarLibreriaEnProgramaAyuda(const QString &p_strCodigo, const QString &p_strLibreria,
                                                 std::optional<Collection> &p_colErrores)
{
    try {
        const QString codigo = helpers::upperTrim(p_strCodigo);
        const QString libreria = helpers::trimBlanks(p_strLibreria);
        if (libreria.isEmpty())
            return false;
        const QString nombre = KVG_FIC::strExtraerNombreFichero(libreria);
        // The name is joined to several folders below, so one that is not plain ends the search
        // before any path is built.
        if (!B_DOCKVO::booNombreSeguro(nombre))
            return false;
        const QString ini = KVG_FIC::strFicheroKVOINI();
        QStringList candidatas;
        const QString modulo = KVG_FINI::strLeerINI(ini, QStringLiteral("Módulos de impresión"), codigo, QString());
        if (!modulo.isEmpty()) {
            const QString carpeta = KVG_FIC::strExtraerRuta(modulo, true);
            // For a module /app/bin/x the folders tried are /app/bin and then /app, in that order;
            // the help program's folder comes after them.
            candidatas << carpeta << KVG_FIC::strExtraerRuta(carpeta, true);
        }
        const QString ayuda = KVG_FINI::strLeerINI(ini, QStringLiteral("Programas de Ayuda"), codigo, QString());
        if (!ayuda.isEmpty())
            candidatas << KVG_FIC::strExtraerRuta(ayuda, true);
        for (const QString &candidata : candidatas) {
            if (candidata.isEmpty())
                continue;
            const QString carpetaKVL = KVG_FIC::strComponerRuta(candidata, QStringLiteral("KVL"));
            const QString origen = KVG_FIC::strComponerRuta(carpetaKVL, nombre);
            // Only a regular file of exactly the wanted name.
            if (KVG_FIC::booExisteCarpeta(carpetaKVL) && KVG_FIC::booExisteFichero(origen) &&
                KVG_FIC::booCopiarFichero(origen, libreria) && KVG_FIC::booExisteFichero(libreria))
                return true;
        }
    } catch (const std::exception &error) {
        // An exception ends the whole search, not just the current candidate, and counts as not
        // found.
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(error), QStringLiteral("booLocalizarLibreriaEnProgramaAyuda"), p_colErrores, true);
    }
    return false;
}

void clsFTP::GuardarInformeErrores(const QString &p_strFichero)
{
    const QString ruta = helpers::trimBlanks(p_strFichero).isEmpty() ? platform::writableProgramFile(QStringLiteral("FTP_ERR.TXT"))
                                                                     : helpers::trimBlanks(p_strFichero);
    if (ruta.isEmpty())
        return;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The list is cleared when a transfer starts and filled when it fails, so after a good
    // transfer the file is left empty.
    for (const QString &linea : m_errores)
        fichero.write(platform::toAnsi(linea) + "\r\n");
}
