/*
 * Delivers a support file to a drive or folder and then deletes the original. booMostrar measures
 * the file, settles the destination and hands it to booGenerarFicheros, which resolves a drive to
 * its folder, has strElegirDestino fix the target name and repeats the copy until it succeeds,
 * fails for good or is cancelled. The return value reports failure, BooAceptar a cancel, and
 * strFicheroSalida and strRutaSoporte are updated on the way. The replaceable copy function, the
 * window function and the no-windows flag are shared by the whole process.
 */
#include "clsFicherosSalida.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "ClsGestorErrores.h"
#include "VentanaSoporte.h"
#include "HelperSupport.h"
#include "Folders.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "RunError.h"
#include "clsGestorMensajes.h"
#include "clsGestorProgreso.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gsal {

namespace {

constexpr int64_t kMaximoDisquete = 1400000;
// Highest number strElegirDestino tries; the six digits of the name would hold more, so this value
// is the limit and not the width.
constexpr int kMaximoNombres = 4999;
QString titulo() { return helpers::localized(QStringLiteral("Generar Ficheros"), QStringLiteral("Fitxategiak sortu")); }

// One instance for the whole process, built on first use: a replacement set by one caller applies
// to every clsFicherosSalida until it is put back.
clsFicherosSalida::FuncionCopia &funcionCopia()
{
    static clsFicherosSalida::FuncionCopia funcion;
    return funcion;
}

clsFicherosSalida::FuncionVentana &funcionVentana()
{
    static clsFicherosSalida::FuncionVentana funcion;
    return funcion;
}

bool &sinVentanas()
{
    static bool valor = false;
    return valor;
}

bool castellano(const QString &p_strIdioma) { return !Idioma::leerPorCastellano(p_strIdioma).booEuskera(); }

// "X:" for a drive; empty for a folder.
QString strUnidadDe(const QString &p_strDestino)
{
    // Only a colon in second place makes a drive: "a:" gives "A:", while "/datos/x:y" gives an
    // empty text.
    const qsizetype dosPuntos = p_strDestino.indexOf(u':');
    return dosPuntos == 1 ? p_strDestino.left(2).toUpper() : QString();
}

bool booNombreValido(const QString &p_strNombre)
{
    // No slash or dot can pass, so the name cannot lead out of the chosen folder; an empty name
    // fails because "+" needs one character.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    return valido.match(p_strNombre).hasMatch();
}

enum class Disco { Lleno, NoPreparado, RutaNoEncontrada, Otro };

// Sorts errno values by what can be done about them. The first three classes lead to Retry or
// Cancel; Otro, for example EACCES, ends the copy with a description. Moving a value between them
// also changes whether it can be retried.
Disco claseDeError(int p_intErrno)
{
    switch (p_intErrno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Disco::Lleno;
    case ENOMEDIUM:
    case EIO:
    case ENXIO:
    case ENODEV:
        return Disco::NoPreparado;
    case ENOENT:
    case ENOTDIR:
        return Disco::RutaNoEncontrada;
    default:
        return Disco::Otro;
    }
}

// Answers 0 or the errno of the first step that failed. Once error is set the later steps are
// skipped, and the cleanup does not overwrite it.
int copiaReal(const QString &p_strOrigen, const QString &p_strDestino)
{
    const QByteArray origen = QFile::encodeName(p_strOrigen);
    const int entrada = ::open(origen.constData(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0)
        return errno;
    const QString carpeta = QFileInfo(p_strDestino).absolutePath();
    // The temporary file is made in the destination folder because rename works only within one
    // file system. mkstemp writes the real name over the X's, so plantilla must be a modifiable
    // buffer and names the file from then on.
    QByteArray plantilla = QFile::encodeName(carpeta + QStringLiteral("/.qorva-copia-XXXXXX"));
    const int salida = ::mkstemp(plantilla.data());
    if (salida < 0) {
        // Saved before close, which may change errno.
        const int error = errno;
        ::close(entrada);
        return error;
    }
    int error = 0;
    char bloque[65536];
    for (;;) {
        const ssize_t leidos = ::read(entrada, bloque, sizeof bloque);
        if (leidos < 0) {
            // A signal that interrupts the read is not a failure; the same read is repeated, as
            // the write below is.
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (leidos == 0)
            break;
        // write may take fewer bytes than asked. If 65536 were read and 40000 written, the next
        // turn writes the remaining 25536 from offset 40000.
        for (ssize_t hecho = 0; hecho < leidos;) {
            const ssize_t escritos = ::write(salida, bloque + hecho, size_t(leidos - hecho));
            if (escritos < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            hecho += escritos;
        }
        // The break after a failed write leaves only the inner loop; this one ends the reading
        // too.
        if (error)
            break;
    }
    ::close(entrada);
    // Write errors that the system has put off surface here, before the rename, while the earlier
    // target is still untouched.
    if (!error && ::fsync(salida) != 0)
        error = errno;
    // Closed even after an error, but an earlier error code is kept because it names the cause.
    if (::close(salida) != 0 && !error)
        error = errno;
    // rename replaces a link in the target's place instead of writing through it.
    if (!error && ::rename(plantilla.constData(), QFile::encodeName(p_strDestino).constData()) != 0)
        error = errno;
    // Also covers a rename that failed; otherwise the temporary file would stay in the user's
    // folder.
    if (error)
        ::unlink(plantilla.constData());
    return error;
}

}  // namespace

void clsFicherosSalida::setFuncionCopia(FuncionCopia p_funcion) { funcionCopia() = std::move(p_funcion); }

int clsFicherosSalida::intCopiarFichero(const QString &p_strOrigen, const QString &p_strDestino)
{
    return copiaReal(p_strOrigen, p_strDestino);
}

void clsFicherosSalida::setFuncionVentana(FuncionVentana p_funcion) { funcionVentana() = std::move(p_funcion); }

void clsFicherosSalida::setSinVentanas(bool p_booSinVentanas) { sinVentanas() = p_booSinVentanas; }

QString clsFicherosSalida::strFicheroConfiguracion()
{
    // Without a settings folder the path stays empty; joining it anyway would point at the root
    // directory.
    const QString carpeta = platform::windowsFolder();
    return carpeta.isEmpty() ? QString() : carpeta + QStringLiteral("/ZHM61510.INI");
}

QString clsFicherosSalida::strCarpetaUnidad(const QString &p_strUnidad)
{
    // Only the first character counts, so "a", "A" and "A:" read the same key.
    const QString letra = p_strUnidad.left(1).toUpper();
    const QString fichero = strFicheroConfiguracion();
    if (letra.isEmpty() || fichero.isEmpty() || !QFileInfo(fichero).isFile())
        return QString();
    return platform::profileString(fichero, QStringLiteral("Unidades"), letra, QString()).trimmed();
}

QString clsFicherosSalida::strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const
{
    // Without a message manager the text is empty, and a box built from it shows only what is
    // appended, such as ": " and the destination.
    return GestorMensajes ? GestorMensajes->strMensaje(p_strCodigo, p_strTipo, strIdioma) : QString();
}

bool clsFicherosSalida::booMostrar(const QString &p_strUnidad, Collection *p_colErrores, bool p_booBuscarNombre)
{
    bool error = false;
    int64_t tamaño = 0;
    // A missing file marks the result as failed but does not end the call: tamaño stays 0 and the
    // destination is still settled.
    if (!helpers::atrapar(helpers::localized(QStringLiteral("Mostrar"), QStringLiteral("Erakutsi")), [&] {
            const QFileInfo soporte(strFicheroDisco);
            if (strFicheroDisco.trimmed().isEmpty() || !soporte.isFile())
                throw RunError::fromNumber(kErrFileNotFound);
            tamaño = soporte.size();
        }))
        error = true;
    // A replaced window function can answer without showing anything, so its presence lifts this
    // refusal.
    if (p_strUnidad.isEmpty() && sinVentanas() && !funcionVentana()) {
        platform::messageBox().show(helpers::localized(QStringLiteral("Mostrar"), QStringLiteral("Erakutsi")),
                                    castellano(strIdioma)
                                        ? QStringLiteral("No se ha indicado la unidad del soporte y no se puede mostrar la ventana para elegirla.")
                                        : QStringLiteral("Ez da euskarriaren unitatea adierazi, eta ezin da hura aukeratzeko leihoa erakutsi."),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        // Nobody cancelled: the copy failed.
        BooAceptar = true;
        error = true;
    } else if (p_strUnidad.isEmpty()) {
        F_SELECDIRECT ventana;
        ventana.AplicarForma(formaVentanaSoporte(GestorMensajes));
        ventana.strIdioma = strIdioma;
        if (funcionVentana())
            funcionVentana()(ventana);
        else
            ventana.exec();
        // Lets pending events of the closed window be handled before the copy occupies this
        // thread.
        QCoreApplication::processEvents();
        BooAceptar = ventana.booAceptado;
        // After a cancel in the window booGenerarFicheros does not run, so nothing is copied, the
        // support file is not deleted and error keeps its value.
        if (BooAceptar && !booGenerarFicheros(ventana.strPath, tamaño, p_booBuscarNombre, p_colErrores))
            error = true;
    } else {
        QString destino = p_strUnidad.trimmed();
        if (destino.size() < 2)
            destino = destino.toUpper() + u':';
        // Starts as accepted; booGenerarFicheros turns it False when the user or the run cancels.
        BooAceptar = true;
        if (!booGenerarFicheros(destino, tamaño, p_booBuscarNombre, p_colErrores))
            error = true;
    }
    return !error;
}

QString clsFicherosSalida::strElegirDestino(const QString &p_strCarpeta, bool p_booBuscarNombre, QString &p_strMotivo)
{
    const bool c = castellano(strIdioma);
    const QString &carpeta = p_strCarpeta;
    QString destino;
    if (!booNombreValido(strFicheroSalida)) {
        p_strMotivo = (c ? QStringLiteral("El nombre del fichero de soporte '%1' no es válido.")
                         : QStringLiteral("'%1' euskarri-fitxategiaren izena ez da baliozkoa."))
                          .arg(strFicheroSalida);
    } else if (p_booBuscarNombre) {
        // With "SOP" as strFicheroSalida the candidates run from SOPE000001 to SOPE004999. Finding
        // a free one changes strFicheroSalida and ends the loop in the same pass, so the base is
        // extended once. Set the base again before another search, which would otherwise start
        // from the extended name.
        for (int contador = 1; contador <= kMaximoNombres && destino.isEmpty(); ++contador) {
            const QString nombre = strFicheroSalida + u'E' + QStringLiteral("%1").arg(contador, 6, 10, QLatin1Char('0'));
            const QString candidato = KVG_FIC::strComponerRuta(carpeta, nombre);
            // exists follows links and reports a dangling one as absent; isSymLink makes that name
            // count as taken.
            if (!QFileInfo::exists(candidato) && !QFileInfo(candidato).isSymLink()) {
                destino = candidato;
                strFicheroSalida = nombre;
            }
        }
        // Every name taken: writing over one would lose an earlier support file.
        if (destino.isEmpty())
            p_strMotivo = (c ? QStringLiteral("No queda ningún nombre libre para el fichero de soporte en la carpeta '%1'.")
                             : QStringLiteral("Ez dago euskarri-fitxategiarentzako izen librerik '%1' karpetan."))
                              .arg(carpeta);
    } else {
        // Without the search a file that already has this name is the target, and the copy
        // replaces it.
        destino = KVG_FIC::strComponerRuta(carpeta, strFicheroSalida);
    }
    return destino;
}

bool clsFicherosSalida::booGenerarFicheros(const QString &p_strDestino, int64_t p_lngTamaño, bool p_booBuscarNombre,
                                           Collection *p_colErrores)
{
    // cancelado stops the steps that follow and fallo records an error; either one makes the
    // result False. BooAceptar is kept apart, so that the caller can tell a cancel from a failed
    // copy.
    bool cancelado = false;
    bool fallo = false;
    auto informar = [&](const QString &texto) {
        platform::messageBox().show(titulo(), texto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
        cancelado = true;
        fallo = true;
    };

    // A grave line of the run: in the caller's collection when it gave one, else the error file.
    auto registrar = [&](const QString &codigo, const QString &texto) {
        // Without an error manager the failure shows only in the return value.
        if (!GestorErrores)
            return;
        if (p_colErrores)
            GestorErrores->booActualizarColeccionErrores(0, codigo, QStringLiteral("GRV"), texto, QString(), *p_colErrores);
        else
            GestorErrores->booActualizarFicheroErrores(0, codigo, QStringLiteral("GRV"), texto, QString());
    };
    auto canceladoFuera = [&] { return GestorProgreso && GestorProgreso->booCancelado(); };

    const QString texto300 = strMensaje(QStringLiteral("300"), QStringLiteral("MEN"));
    if (GestorProgreso) {
        GestorProgreso->setCurProgreso(Currency::fromRaw(100 * Currency::kScale));
        GestorProgreso->setStrProcesoEnCurso(texto300);
    }

    // A drive's folder comes from the settings; a folder stands for itself.
    const QString unidad = strUnidadDe(p_strDestino);
    // Up to three characters, such as "D:" or "D:/", mean the drive and its mapped folder. A
    // longer "D:/datos" also yields a drive letter but is used as a folder path as it stands.
    const bool esUnidad = !unidad.isEmpty() && p_strDestino.trimmed().size() <= 3;
    const QString carpeta = esUnidad ? strCarpetaUnidad(unidad) : p_strDestino;

    QString motivo;
    const QString destino = strElegirDestino(carpeta, p_booBuscarNombre, motivo);
    // informar sets cancelado, so a refused name skips the copy loop, but the removal of the
    // support file at the end still runs.
    if (!motivo.isEmpty())
        informar(motivo);

    strRutaSoporte = esUnidad ? carpeta : p_strDestino;
    if (GestorProgreso)
        GestorProgreso->setStrProcesoGeneral(destino);

    if (p_strDestino.trimmed().isEmpty())
        cancelado = true;

    const QFileInfo soporte(strFicheroDisco);
    // When the support file is not there, both the copy and the removal are skipped without a new
    // error, since booMostrar has already recorded that one.
    if (!strFicheroDisco.trimmed().isEmpty() && soporte.exists()) {
        if (!cancelado && (unidad == QLatin1String("A:") || unidad == QLatin1String("B:"))) {
            // 1,400,000 bytes still pass, 1,400,001 do not. The size is checked before the
            // insert-disk question, so no one is asked for a disk that could not take the file.
            if (p_lngTamaño > kMaximoDisquete) {
                cancelado = true;
                fallo = true;
                registrar(QStringLiteral("308"), strMensaje(QStringLiteral("308"), QStringLiteral("GRV")));
            } else {
                BooAceptar = true;
                // Declining the disk is a cancel and not a failure: fallo stays False, though the
                // result is False all the same.
                if (!booNuevoDisco(unidad, carpeta)) {
                    BooAceptar = false;
                    cancelado = true;
                }
            }
        }
        // Each turn tries one copy, and only a Retry answer leads to another turn.
        while (!cancelado) {
            // A cancel of the run (its window, a SIGTERM) also ends the retries.
            if (canceladoFuera()) {
                BooAceptar = false;
                cancelado = true;
                fallo = true;
                break;
            }
            // For a drive, an unmapped letter or a missing folder is turned into an errno value,
            // so both take the same path as a real copy failure: ENOENT ends as message 307,
            // ENOMEDIUM as 306. The mapping was read before the loop, so a Retry notices a folder
            // that has appeared since, but not a changed setting.
            int errorCopia = 0;
            if (esUnidad && carpeta.isEmpty())
                errorCopia = ENOENT;
            else if (esUnidad && !QFileInfo(carpeta).isDir())
                errorCopia = ENOMEDIUM;
            else
                errorCopia = funcionCopia() ? funcionCopia()(strFicheroDisco, destino) : intCopiarFichero(strFicheroDisco, destino);
            if (errorCopia == 0)
                break;
            const Disco clase = claseDeError(errorCopia);
            if (clase == Disco::Otro) {
                informar(KVG_FIC::strComponerRuta(carpeta, strFicheroSalida) + QStringLiteral(": ")
                         + helpers::systemErrorDescription(errorCopia));
                break;
            }
            const QString codigo = clase == Disco::Lleno ? QStringLiteral("305")
                                   : clase == Disco::NoPreparado ? QStringLiteral("306")
                                                                 : QStringLiteral("307");
            const QString texto = strMensaje(codigo, QStringLiteral("MEN")) + QStringLiteral(": ") + p_strDestino;
            if (sinVentanas()) {
                // No one can answer Retry: the copy fails with its code, and the run goes on.
                registrar(codigo, texto);
                cancelado = true;
                fallo = true;
                break;
            }
            const platform::MsgAnswer respuesta =
                platform::messageBox().show(titulo(), texto, platform::MsgIcon::Critical, platform::MsgButtons::RetryCancel);
            // The run is checked again because it may have been cancelled while the box was open;
            // a Retry is then ignored.
            if (respuesta != platform::MsgAnswer::Retry || canceladoFuera()) {
                BooAceptar = false;
                cancelado = true;
                fallo = true;
            }
        }
        QFile::remove(strFicheroDisco);
    }
    return !cancelado && !fallo;
}

bool clsFicherosSalida::booNuevoDisco(const QString &p_strDestino, const QString &p_strCarpeta)
{
    // The question is put only when the drive's folder is missing. An OK is not verified here: the
    // copy loop looks at the folder again and reports it if it is still absent.
    if (!p_strCarpeta.isEmpty() && QFileInfo(p_strCarpeta).isDir())
        return true;
    const QString texto = !Idioma::porCastellano(strIdioma).booEuskera()
                              ? QStringLiteral("Inserte un disco en la unidad ") + p_strDestino.toUpper()
                              : QStringLiteral("Sar ezazu disko unitatean:") + p_strDestino.toUpper();
    return platform::messageBox().show(helpers::localized(QStringLiteral("Atención..."), QStringLiteral("Kontuz...")), texto, platform::MsgIcon::None,
                                       platform::MsgButtons::OkCancel)
           == platform::MsgAnswer::Ok;
}

}  // namespace gsal
