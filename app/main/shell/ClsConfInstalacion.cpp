// ClsConfInstalacion: first-run configuration and the write database's version check and upgrade.

#include "ClsConfInstalacion.h"

#include "Atrapar.h"
#include "ClsConversionBD.h"
#include "F_RED.h"
#include "F_RUTA_BD.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "ReemplazoBD.h"
#include "RunError.h"
#include "RunLeftovers.h"
#include "StorageEngine.h"
#include "WaitCursor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

const QString kInstalacion = QStringLiteral("Instalacion");
const QString kKVO = QStringLiteral("KVO");
const QString kClaveEscritura = QStringLiteral("BD_ESCRITURA");
// AgregarArchivosRed raises this when a non-blank key is already in the list.
constexpr int kErrClaveRepetida = 457;
constexpr int kErrObjetoNoEstablecido = 91;

void aviso(const QString &p_strTitulo, const QString &p_strTexto)
{
    platform::messageBox().show(p_strTitulo, p_strTexto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// "<folder>/QORVAW10_V3.MDB", or "_V3_2", "_V3_3"... when taken.
QString strNombreRespaldo(const QString &p_strEscritura, int32_t p_lngVersion)
{
    const QString carpeta = QFileInfo(p_strEscritura).absolutePath();
    // completeBaseName cuts at the last dot only, so a file A.B.MDB at version 3 gives A.B_V3 and
    // the suffix MDB is put back after it.
    const QString base = QFileInfo(p_strEscritura).completeBaseName() + QStringLiteral("_V") + QString::number(p_lngVersion);
    const QString extension = QStringLiteral(".") + QFileInfo(p_strEscritura).suffix();
    QString nombre = KVG_FIC::strComponerRuta(carpeta, base + extension);
    // The search for a free name matters because the rename in booActualizar would replace an
    // existing file: a second upgrade from the same version must not destroy the first backup.
    for (int numero = 2; QFileInfo::exists(nombre); ++numero)
        nombre = KVG_FIC::strComponerRuta(carpeta, base + u'_' + QString::number(numero) + extension);
    return nombre;
}

}  // namespace

ClsConfInstalacion::ClsConfInstalacion(const QString &p_strCarpetaPrograma) : m_strCarpetaPrograma(p_strCarpetaPrograma) {}

// Every setting is read from StrFicheroINI at each call and nothing is cached, so StrFicheroINI
// must be set before the getters below are used, and a key written a moment ago is already seen by
// them.
QString ClsConfInstalacion::strLeer(const QString &p_strSeccion, const QString &p_strClave,
                                    const QString &p_strDefecto) const
{
    QString valor;
    helpers::sinAviso([&] { valor = KVG_FINI::strLeerINI(StrFicheroINI, p_strSeccion, p_strClave, p_strDefecto); });
    return valor;
}

// A missing key counts as a first run. This class never writes the key: the start-up sets it to N
// just before it opens the main window, so a start that fails earlier asks its questions again.
bool ClsConfInstalacion::booPrimeraVez() const
{
    return helpers::upperTrim(strLeer(kInstalacion, QStringLiteral("PrimeraVez"), QStringLiteral("S"))) ==
           QLatin1String("S");
}

// The answer is upper-cased and trimmed, so " local " still compares equal to LOCAL. Any other
// value sends strCarpetaTrabajo down the network branch.
QString ClsConfInstalacion::strTipoInstalacion() const
{
    return helpers::upperTrim(strLeer(kInstalacion, QStringLiteral("TipoInstalacion"), QStringLiteral("LOCAL")));
}

QString ClsConfInstalacion::strIdioma() const
{
    return helpers::upperTrim(strLeer(QStringLiteral("Opciones"), QStringLiteral("Idioma"), QStringLiteral("C")));
}

// Worked out again at each call from the installation type and the network folder in the settings.
// Callers that have just changed those keys must have written them before they ask for the folder.
QString ClsConfInstalacion::strCarpetaTrabajo() const
{
    if (strTipoInstalacion() != QLatin1String("LOCAL")) {
        // A network folder keeps its letter case: Linux paths are case-sensitive.
        const QString carpeta = helpers::trimBlanks(strLeer(kInstalacion, QStringLiteral("CarpetaRed"), m_strCarpetaPrograma));
        // A blank network folder falls back to the program folder, so the paths built on the
        // result never start from an empty one.
        return carpeta.isEmpty() ? m_strCarpetaPrograma : carpeta;
    }
    const QFileInfo programa(m_strCarpetaPrograma);
    if (programa.isDir() && programa.isWritable())
        return m_strCarpetaPrograma;
    // A program folder the user may not write: the user's own folder, with the shipped shared
    // files copied there once.
    QString carpeta;
    // The folder comes from where the registered files were placed, so AgregarArchivosRed has to
    // run first. With several files the last one that got a copy decides; with none, the fallback
    // below is used.
    for (const auto &archivo : m_colArchivosRed) {
        const QString copia = platform::writableProgramFile(KVG_FIC::strExtraerNombreFichero(archivo.second));
        if (!copia.isEmpty())
            carpeta = QFileInfo(copia).absolutePath();
    }
    return carpeta.isEmpty() ? platform::windowsFolder() : carpeta;
}

// The list built here drives the rest: its file names are looked for and copied in the network
// folder, and the entry keyed BD_ESCRITURA tells booActualizarVersion which file to upgrade. An
// empty path is ignored.
void ClsConfInstalacion::AgregarArchivosRed(const QString &p_strArchivo, const QString &p_strKey)
{
    helpers::atrapar(QStringLiteral("Agregar Archivo Red"), [&] {
        if (p_strArchivo.isEmpty())
            return;
        // Only non-blank keys must be unique, without regard to case. Several files may be
        // registered with no key; they are still copied, but cannot be looked up.
        if (!helpers::trimBlanks(p_strKey).isEmpty()) {
            for (const auto &archivo : m_colArchivosRed)
                if (archivo.first.compare(p_strKey, Qt::CaseInsensitive) == 0)
                    throw RunError::fromNumber(kErrClaveRepetida);
            m_colArchivosRed.emplace_back(p_strKey, p_strArchivo);
        } else {
            m_colArchivosRed.emplace_back(QString(), p_strArchivo);
        }
    });
}

// Passes the table to the converter under its trimmed, upper-case name. clsConverBD must be
// assigned before; without it the error is trapped here and the answer stays false.
bool ClsConfInstalacion::booAgregarTabla(const QString &p_strTabla, bool p_booTraspasarDatos)
{
    bool resultado = false;
    helpers::atrapar(QStringLiteral("booAgregarTabla"), [&] {
        if (!clsConverBD)
            throw RunError::fromNumber(kErrObjetoNoEstablecido);
        resultado = clsConverBD->booAgregarTabla(helpers::upperTrim(p_strTabla), p_booTraspasarDatos);
    });
    return resultado;
}

// Two stages: on a first run the questions are asked and their answers stored, and then, on every
// run that was not cancelled, the write database is checked and upgraded. The answer is false on a
// cancel, an error or a failed version check, and the start-up then counts as failed.
bool ClsConfInstalacion::booCompletarInstalacion()
{
    bool error = false;
    bool cancelado = false;
    const bool pasoLibre = helpers::atrapar(QStringLiteral("Completar Instalacion"), [&] {
        // This return leaves only the lambda, which still counts as a clean pass, so the version
        // check after it runs on later starts too.
        if (!booPrimeraVez())
            return;
        bool red = false;
        QString carpeta;
        // Comes back to the local-or-network question until the user cancels, chooses local, or
        // names a network folder where the files could be installed. The inner loop repeats only
        // the folder question.
        for (;;) {
            F_RED tipo;
            tipo.exec();
            if (tipo.booCancelado) {
                // The questions come again at the next start; nothing is written.
                cancelado = true;
                return;
            }
            if (!tipo.booRed) {
                red = false;
                break;
            }
            carpeta.clear();
            for (;;) {
                F_RUTA_BD ruta;
                ruta.exec();
                // Giving up the folder question is not a cancel of the installation: the empty
                // folder fails the test after the inner loop, and the user is asked for the
                // installation type again.
                if (!ruta.booAceptado) {
                    carpeta.clear();
                    break;
                }
                carpeta = ruta.strRuta;
                int presentes = 0;
                for (const auto &archivo : m_colArchivosRed)
                    if (KVG_FIC::booExisteFichero(
                            KVG_FIC::strComponerRuta(carpeta, KVG_FIC::strExtraerNombreFichero(archivo.second))))
                        ++presentes;
                // All or nothing. With two registered files, a folder holding none is a new group
                // and gets copies, one holding both is a group to join, and one holding a single
                // file is refused and asked for again, since it would mix a new file with one
                // already in use.
                if (presentes == 0 || presentes == int(m_colArchivosRed.size()))
                    break;
                aviso(kKVO, QStringLiteral("La ruta indicada: ") + carpeta + QStringLiteral(" no es válida."));
            }
            if (!carpeta.isEmpty() && booInstalarArchivosRed(carpeta)) {
                red = true;
                break;
            }
        }
        // Both keys are written only once the choice is final, and before anything below asks for
        // the working folder, which is computed from them. A local choice blanks the network
        // folder.
        KVG_FINI::EscribirINI(StrFicheroINI, kInstalacion, QStringLiteral("TipoInstalacion"),
                              red ? QStringLiteral("RED") : QStringLiteral("LOCAL"));
        KVG_FINI::EscribirINI(StrFicheroINI, kInstalacion, QStringLiteral("CarpetaRed"), red ? carpeta : QString());
        // The recovery object is optional. It receives the folder that results from the keys just
        // written.
        if (objRecuperador)
            objRecuperador->RecuperarDatos(strCarpetaTrabajo());
    });
    if (!pasoLibre)
        error = true;
    // A cancelled first run stops before the version check, so no database is touched for an
    // installation the user did not choose.
    if (cancelado)
        return false;
    if (!error && !booActualizarVersion())
        error = true;
    return !error;
}

// Copies each registered file that the folder lacks and stops at the first failure. Files already
// there are kept as they are, because other workstations may hold their data in them.
bool ClsConfInstalacion::booInstalarArchivosRed(const QString &p_strCarpeta)
{
    bool hecho = true;
    helpers::WaitCursor espera;
    const bool pasoLibre = helpers::atrapar(QStringLiteral("Instalar Archivos de Red"), [&] {
        for (const auto &archivo : m_colArchivosRed) {
            const QString destino =
                KVG_FIC::strComponerRuta(p_strCarpeta, KVG_FIC::strExtraerNombreFichero(archivo.second));
            if (QFileInfo::exists(destino)) {
                // A file already present means another workstation installed the group. The
                // start-up offers last year's data only to the first one, so this one will not be
                // asked.
                m_booPrimerPuesto = false;
                continue;
            }
            if (!booCopiarArchivoRed(archivo.second, destino)) {
                hecho = false;
                return;
            }
        }
    });
    return hecho && pasoLibre;
}

// QFile::copy never overwrites, so a destination that appeared since the caller's check makes the
// copy fail instead of losing that file.
bool ClsConfInstalacion::booCopiarArchivoRed(const QString &p_strOrigen, const QString &p_strDestino)
{
    QFile origen(p_strOrigen);
    if (!origen.copy(p_strDestino)) {
        aviso(QStringLiteral("Copiar Archivo de Red"), origen.errorString() + QStringLiteral("\r\nOrigen: ") + p_strOrigen +
                                                           QStringLiteral("\r\nDestino: ") + p_strDestino);
        return false;
    }
    // Every workstation of the group works on the shared files; others get nothing.
    platform::shareWithFolder(p_strDestino);
    return true;
}

// Gathers the two paths, lets booComprobarVersion decide, and then upgrades or only completes the
// indexes. Both missing settings are reported before giving up, so the user may see two boxes.
bool ClsConfInstalacion::booActualizarVersion()
{
    bool error = false;
    bool resultado = false;
    const bool pasoLibre = helpers::atrapar(QStringLiteral("booActualizarVersion"), [&] {
        if (helpers::trimBlanks(strBDVacia).isEmpty()) {
            aviso(kKVO, QStringLiteral("Falta el Nombre de la BD Vacia"));
            error = true;
        }
        QString escritura;
        QString vacia;
        const auto entrada = std::find_if(m_colArchivosRed.cbegin(), m_colArchivosRed.cend(), [](const auto &archivo) {
            return archivo.first.compare(kClaveEscritura, Qt::CaseInsensitive) == 0;
        });
        if (entrada == m_colArchivosRed.cend()) {
            aviso(kKVO, QStringLiteral("Falta el Nombre de la BD Escritura "));
            error = true;
        } else {
            vacia = KVG_FIC::strComponerRuta(m_strCarpetaPrograma, strBDVacia);
            // Only the file name of the registered path is kept: QORVAW10.MDB registered under the
            // program folder becomes QORVAW10.MDB in the working folder. The empty template is
            // taken from the program folder instead.
            escritura = KVG_FIC::strComponerRuta(strCarpetaTrabajo(), KVG_FIC::strExtraerNombreFichero(entrada->second));
        }
        if (error)
            return;
        bool actualizar = false;
        int32_t versionUsuario = 0;
        if (!booComprobarVersion(actualizar, escritura, versionUsuario))
            return;
        resultado = !actualizar || booActualizar(vacia, escritura, versionUsuario);
        // Needed only when the versions already match: an upgraded file starts as a copy of the
        // template and brings its indexes with it.
        if (resultado && !actualizar)
            CompletarIndices(vacia, escritura);
    });
    return pasoLibre && resultado;
}

// Compares the template's version with the user's. With a template at 5, a user file at 3 asks for
// an upgrade, one at 5 needs nothing, and one at 6 is refused because the program is older than
// its data.
bool ClsConfInstalacion::booComprobarVersion(bool &p_booActualizar, const QString &p_strBDEscritura,
                                             int32_t &p_lngVersionUsuario)
{
    p_booActualizar = false;
    bool error = false;
    const bool pasoLibre = helpers::atrapar(QStringLiteral("booComprobarVersion"), [&] {
        if (!booAsignarValoresBD(strBDVacia))
            error = true;
        // Zero is what booAsignarValoresBD leaves when the template cannot be read or its version
        // table is empty, so it never passes as a version to compare with.
        if (lngVersionBD == 0) {
            aviso(kKVO, QStringLiteral("La versión de base de datos de escritura no es valida : ") +
                            QString::number(lngVersionBD));
            error = true;
        }
        if (error)
            return;
        if (!clsConverBD)
            throw RunError::fromNumber(kErrObjetoNoEstablecido);
        // Must come before the version is read, since a journal left behind would spoil that
        // reading.
        recuperarTrasCaida(p_strBDEscritura);
        p_lngVersionUsuario = clsConverBD->lngVersionBD(p_strBDEscritura);
        if (p_lngVersionUsuario > lngVersionBD) {
            platform::messageBox().show(
                kKVO,
                helpers::localized(QStringLiteral("Está trabajando con una versión de programa inferior, debe instalarse la versión superior"),
                                   QStringLiteral("Programaren bertsio zaharrago batekin ari zara lanean; bertsio berriagoa instalatu behar da")),
                platform::MsgIcon::None, platform::MsgButtons::Ok);
            error = true;
        } else if (p_lngVersionUsuario < lngVersionBD) {
            p_booActualizar = true;
        }
    });
    return pasoLibre && !error;
}

void ClsConfInstalacion::recuperarTrasCaida(const QString &p_strBDEscritura)
{
    // A program killed while writing leaves a journal that only a read-write open can roll
    // back; the version read read-only would fail on it and ask for a needless upgrade. Under
    // the same exclusive hold the upgrade takes, SQLite rolls it back, and what an upgrade that
    // died left beside the database goes. Held by another program: its journal is no leftover.
    // What killed backups and restores left (their copies of the user's data) goes too, wherever
    // it lies; what a run that still lives holds stays. Records others could have written are
    // not obeyed, and the user is told of them.
    QStringList rechazados;
    platform::leftovers::removeThoseOfDeadRuns(&rechazados);
    if (!rechazados.isEmpty())
        platform::messageBox().show(kKVO,
                                    helpers::localized(QStringLiteral("No se han usado estos elementos de la carpeta temporal, porque otros usuarios pudieron ponerlos o cambiarlos; revíselos:\r\n%1"), QStringLiteral("Aldi baterako karpetako elementu hauek ez dira erabili, beste erabiltzaile batzuek jarri edo aldatu ahal izan dituztelako; berrikusi itzazu:\r\n%1"))
                                        .arg(rechazados.join(QStringLiteral("\r\n"))),
                                    platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
    if (!QFileInfo(p_strBDEscritura).isFile())
        return;
    QString fallo;
    // The hold lasts as long as this if statement, so the deletion happens while no one else has
    // the database. Without the hold nothing is deleted, as the temporary files may belong to an
    // upgrade in progress.
    if (const std::unique_ptr<platform::Database> retenida = backup::retenerExclusiva(p_strBDEscritura, fallo))
        backup::borrarTemporalesAbandonados(QFileInfo(p_strBDEscritura).absolutePath());
}

// Brings to a database of the current version the indexes that the template has and it lacks. They
// are matched by name alone, so an index of the same name with another definition is left alone.
// The result is not reported: the caller has already settled its answer.
void ClsConfInstalacion::CompletarIndices(const QString &p_strVacia, const QString &p_strEscritura)
{
    // The definitions are the template's own (the program folder), never the user's.
    helpers::sinAviso([&] {
        platform::EngineError error;
        auto plantilla = platform::Database::open(p_strVacia, false, true, error);
        if (!plantilla)
            return;
        QStringList definiciones;
        QStringList nombres;
        // SQLite stores no text for the indexes it makes itself for PRIMARY KEY and UNIQUE; they
        // cannot be created by hand, so they are left out.
        platform::RowReader indices = plantilla->read(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
        while (indices.next()) {
            nombres << indices.text(0);
            definiciones << indices.text(1);
        }
        plantilla.reset();
        if (nombres.isEmpty())
            return;
        auto bd = platform::Database::open(p_strEscritura, false, false, error);
        if (!bd)
            return;
        QStringList faltan;
        // The two lists run in parallel: the name at a position is looked up, and the definition
        // at the same position is what gets executed.
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            if (bd->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                           platform::Bindings{Variant(nombres[i])})
                    .asLong() == 0)
                faltan << definiciones[i];
        }
        if (faltan.isEmpty())
            return;
        // One transaction for all the missing indexes: the commit is reached only when each
        // definition has run.
        platform::Transaction transaccion(*bd);
        for (const QString &definicion : faltan)
            bd->execute(definicion);
        transaccion.commit();
    });
}

bool ClsConfInstalacion::booAsignarValoresBD(const QString &p_strBDVacia)
{
    // Cleared first, so that a failed read cannot leave the version of an earlier call in place.
    lngVersionBD = 0;
    strBDVacia = p_strBDVacia;
    return helpers::atrapar(QStringLiteral("booAsignarValoresBD"), [&] {
        platform::EngineError error;
        auto bd = platform::Database::open(KVG_FIC::strComponerRuta(m_strCarpetaPrograma, p_strBDVacia), false, true, error);
        if (!bd)
            throw platform::EngineException(error);
        const Variant valor = bd->scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION"));
        // MAX over a table with no rows gives null. That is not an error here: the version stays 0
        // and booComprobarVersion rejects it.
        if (valor.isNull() || valor.isEmpty())
            return;
        const std::optional<int32_t> numero = valor.toLong();
        if (!numero)
            throw RunError::fromNumber(kErrTypeMismatch);
        lngVersionBD = *numero;
    });
}

// Builds the new database beside the old one and swaps it in as the last step. Until that swap the
// user's file is only read, so a failure at any earlier point leaves it in place. The hold taken
// first lasts until the method returns.
bool ClsConfInstalacion::booActualizar(const QString &p_strVacia, const QString &p_strEscritura,
                                       int32_t p_lngVersionUsuario)
{
    const QString titulo = QStringLiteral("booActualizarVersion");
    helpers::WaitCursor espera;
    QString fallo;
    // No one else may have the write database open while it is replaced.
    std::unique_ptr<platform::Database> retenida = backup::retenerExclusiva(p_strEscritura, fallo);
    if (!retenida) {
        aviso(titulo, fallo);
        return false;
    }
    QString copia;
    QString nueva;
    // Captures both names by reference, so it acts on the values they have when it is called, not
    // on the empty ones they have here.
    auto limpiar = [&] {
        backup::borrarTemporal(copia);
        backup::borrarTemporal(nueva);
    };
    // The converter reads a private copy of the user's file and fills a copy of the template,
    // both beside the write database, so that the final rename stays on one file system.
    copia = backup::strTemporalJunto(p_strEscritura, fallo);
    // Asked for only when the first name was obtained, so that the reason in fallo is still that
    // of the first failure. The chain of conditions below stops at the first failure in the same
    // way.
    nueva = copia.isEmpty() ? QString() : backup::strTemporalJunto(p_strEscritura, fallo);
    if (copia.isEmpty() || nueva.isEmpty() || !backup::booCopiarBytes(p_strEscritura, copia, fallo) ||
        !backup::booCopiarBytes(p_strVacia, nueva, fallo)) {
        aviso(titulo, fallo);
        limpiar();
        return false;
    }
    if (!clsConverBD->booTranspasarDatos(copia, nueva)) {
        limpiar();
        return false;
    }
    // The copy the converter read becomes the backup, before the swap: from version 3 it is
    // QORVAW10_V3.MDB. If the swap then fails, the user has both the original and this backup.
    const QString respaldo = strNombreRespaldo(p_strEscritura, p_lngVersionUsuario);
    if (std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(respaldo).constData()) != 0) {
        aviso(titulo, respaldo + QStringLiteral(": ") + helpers::systemErrorDescription(errno));
        limpiar();
        return false;
    }
    // Kept for every account of the work folder, as the database it was.
    platform::shareWithFolder(respaldo);
    backup::soltarTemporal(copia);
    // With the name cleared, a later limpiar has only the new database left to remove, not the
    // file that is now the backup.
    copia.clear();
    if (!backup::booSustituir(nueva, p_strEscritura, fallo)) {
        aviso(titulo, fallo);
        limpiar();
        return false;
    }
    return true;
}
