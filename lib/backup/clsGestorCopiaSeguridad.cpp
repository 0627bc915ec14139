// Backup save and restore.

#include "clsGestorCopiaSeguridad.h"

#include "Atrapar.h"
#include "ClsConversionBD.h"
#include "ClsLLamarInforme.h"
#include "CodePage.h"
#include "Exige.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "LecturaSegura.h"
#include "MessageBox.h"
#include "PkwareDcl.h"
#include "ReadOnlyDatabase.h"
#include "RegularFile.h"
#include "ReemplazoBD.h"
#include "RunError.h"
#include "RunLeftovers.h"
#include "StorageColumns.h"
#include "StorageEngine.h"
#include "WaitCursor.h"
#include "Idioma.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Widths of the backup's text header. Its first line holds the header length (10), the key (40),
// date (12), time (10), a comment (40) and the number of entries (6), 118 characters in all. The
// compressed bodies follow the entry lines directly, in the same order.
constexpr int kLineaCabecera = 118;
// An entry line is folder (30), name (15), compressed size (9) and original size (9), 63
// characters in all.
constexpr int kLineaEntrada = 63;
// The two added here and to the entry length are the CR and LF that end a line, so a header with
// two entries takes 120 + 2 * 65 = 250 bytes.
constexpr qint64 kLongitudBase = kLineaCabecera + 2;
constexpr qint64 kLongitudEntrada = kLineaEntrada + 2;
constexpr int kAnchoClave = 40;
constexpr int kAnchoSubRuta = 30;
constexpr int kAnchoNombre = 15;
// The size fields are nine wide and strAjustar cuts what does not fit, so a larger size would lose
// its last digit without any error. booSalvar therefore tests against this limit before an entry
// is written.
constexpr qint64 kTamanoMaximo = 999999999;  // nine digits
// The reader refuses a larger count before it reads any entry line, which bounds the header at 120
// + 32767 * 65 = 2,129,975 bytes.
constexpr int kMaximoEntradas = 32767;
// Bodies are copied into the backup in pieces of this size, so the memory needed does not grow
// with them.
constexpr qint64 kBloque = 1 << 20;

const QString kExtension = QStringLiteral(".KVO");
// The only file of the work folder a restore may replace.
const QString kBDEscritura = QStringLiteral("QORVAW10.MDB");

// A field of digits filled with blanks on the right (as written), or nothing.
std::optional<qint64> numero(const QByteArray &p_Campo)
{
    // "250       " gives 250, while "2 50" gives nothing because a blank between digits is not a
    // digit.
    const QByteArray cifras = p_Campo.trimmed();
    // Ten digits at most keep toLongLong far from overflow. The tab is looked for in the raw field
    // because trimmed() has already dropped it from the ends.
    if (cifras.isEmpty() || cifras.size() > 10 || p_Campo.indexOf('\t') >= 0)
        return std::nullopt;
    // A sign is refused like any other character, so a value that comes back is zero or more.
    for (char caracter : cifras)
        if (caracter < '0' || caracter > '9')
            return std::nullopt;
    return cifras.toLongLong();
}

// A name of the file that can only mean a file below the folder it is put in.
bool booNombreLlano(const QString &p_strNombre, bool p_booSubRuta)
{
    // Refused for names and folders alike: a backslash can act as a separator, and a NUL would end
    // the path early in the system calls.
    if (p_strNombre.contains(QLatin1Char('\\')) || p_strNombre.contains(QChar(0)))
        return false;
    // A file name has to be a single component, and "." and ".." name folders.
    if (!p_booSubRuta)
        return !p_strNombre.isEmpty() && !p_strNombre.contains(QLatin1Char('/')) && p_strNombre != u"." &&
               p_strNombre != u"..";
    // A subfolder may have several levels, but an absolute one would leave the destination folder.
    if (p_strNombre.startsWith(QLatin1Char('/')))
        return false;
    // Only a whole component ".." climbs, so "a/../b" is refused and "a..b" passes. An empty
    // subfolder passes too and stands for the destination folder itself.
    for (const QString &parte : p_strNombre.split(QLatin1Char('/')))
        if (parte == u"..")
            return false;
    return true;
}

// Gives the next bytes of `p_Fichero`, `p_lngCuantos` in all; a short read is a failure.
platform::dcl::Reader lector(QFile &p_Fichero, qint64 p_lngCuantos)
{
    // The lambda keeps its own count of what is left but only a reference to the file, so the
    // QFile has to outlive the reader and nothing else may move its position meanwhile.
    return [&p_Fichero, resto = p_lngCuantos](char *p_Datos, qint64 p_lngMaximo) mutable -> qint64 {
        // Bounded by what is left of this body, so a decoder asking for a full buffer does not run
        // into the next one.
        const qint64 pedidos = std::min(p_lngMaximo, resto);
        // Zero tells the codec that the input has ended.
        if (pedidos <= 0)
            return 0;
        // The bytes were promised by a size known beforehand, so getting fewer means that the file
        // shrank or could not be read.
        if (p_Fichero.read(p_Datos, pedidos) != pedidos)
            return -1;
        resto -= pedidos;
        return pedidos;
    };
}

}  // namespace

VentanasCopiaSeguridad::~VentanasCopiaSeguridad() = default;

// The factory is just stored here. The windows are made at the first save or restore and kept in
// objVentanas for the following ones.
clsGestorCopiaSeguridad::clsGestorCopiaSeguridad(FabricaVentanasCopiaSeguridad p_CrearVentanas)
    : objConversorBD(std::make_shared<ClsConversionBD>()), m_CrearVentanas(std::move(p_CrearVentanas))
{
}

clsGestorCopiaSeguridad::~clsGestorCopiaSeguridad() = default;

bool clsGestorCopiaSeguridad::booEsEuskera() const
{
    return Idioma::leer(strIdioma).booEuskera();
}

// A text comes back with its %1 still in place, so callers apply arg() to the result and fill
// whichever language was chosen.
QString clsGestorCopiaSeguridad::strTexto(const QString &p_strCastellano, const QString &p_strEuskera) const
{
    return booEsEuskera() ? p_strEuskera : p_strCastellano;
}

void clsGestorCopiaSeguridad::avisoRestauracion(const QString &p_strTexto) const
{
    platform::messageBox().show(
        strTexto(QStringLiteral("Restaurar copia de seguridad"), QStringLiteral("Segurtasun kopia berreskuratu")),
        p_strTexto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// The text promises that nothing was changed. It may therefore be shown only before
// booDescomprimirFichero starts to replace the work database.
void clsGestorCopiaSeguridad::avisoNoValida(const QString &p_strRuta) const
{
    avisoRestauracion(strTexto(QStringLiteral("El fichero '%1' no es una copia de seguridad válida o está dañado. No "
                                              "se ha modificado nada."),
                               QStringLiteral("'%1' fitxategia ez da segurtasun kopia baliozkoa edo hondatuta dago. Ez "
                                              "da ezer aldatu."))
                          .arg(p_strRuta));
}

QString clsGestorCopiaSeguridad::strRutaTrabajo(const QString &p_strSubRuta, const QString &p_strNombre) const
{
    return KVG_FIC::strComponerRuta(KVG_FIC::strComponerRuta(strCarpetaTrabajo, p_strSubRuta), p_strNombre);
}

// Nothing is checked here; booSalvar tests widths, characters and existence. The order of the
// calls matters: it becomes the order of the entries, and booRestaurar accepts a backup only if
// its last entry is the write database.
bool clsGestorCopiaSeguridad::booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo)
{
    return helpers::atrapar(QStringLiteral("Agregar fichero"),
                            [&] { m_colFicheros.push_back({p_strSubRuta, p_strArchivo}); });
}

// With strModelo "M1" and intEjercicio 2020 the Spanish proposal is "Copia Seguridad M1 2020". No
// extension is added here.
QString clsGestorCopiaSeguridad::strNombrePorDefecto() const
{
    return strTexto(QStringLiteral("Copia Seguridad "), QStringLiteral("Segurtasun Kopia ")) + strModelo +
           QLatin1Char(' ') + QString::number(intEjercicio);
}

// Gives exactly p_intAncho characters: "250" in a width of 10 becomes "250" and seven blanks.
// Longer values are cut without notice, so whatever must not lose characters is checked before it
// gets here.
QString clsGestorCopiaSeguridad::strAjustar(const QString &p_strValor, int p_intAncho)
{
    const QString valor = helpers::trimBlanks(p_strValor);
    return valor.size() >= p_intAncho ? valor.left(p_intAncho) : valor.leftJustified(p_intAncho, QLatin1Char(' '));
}

// ---------------------------------------------------------------------------------------------
// Save

bool clsGestorCopiaSeguridad::booSalvar(QString &p_strFichero, bool &p_booCancelado)
{
    const QString titulo = QStringLiteral("Salvar fichero");
    // There are three outcomes: false is a failure, true with p_booCancelado set means the user
    // backed out, and true with it clear means the backup is in place.
    p_booCancelado = false;
    // The loop below appends to this list, so entries of an earlier save or restore would
    // otherwise end up in the new header.
    m_colCabeceras.clear();

    // The name of the new backup.
    QString elegido;
    bool aceptado = false;
    if (!helpers::atrapar(titulo, [&] {
            if (!objVentanas)
                objVentanas = m_CrearVentanas();
            aceptado = objVentanas->booPedirNombre(strIdioma, strCarpetaSeleccionArchivos, strNombrePorDefecto(), elegido);
        }))
        return false;
    if (!aceptado) {
        p_booCancelado = true;
        return true;
    }
    // From here on the caller's variable holds the chosen path; the failure paths below empty it
    // again.
    p_strFichero = elegido;
    // Only the question is asked now. The existing file stays as it is until the new backup has
    // been written and compared, so a failure on the way does not cost the user the old one.
    if (QFileInfo::exists(p_strFichero)) {
        const bool euskera = booEsEuskera();
        const platform::MsgAnswer respuesta = platform::messageBox().show(
            QStringLiteral("Tremorako Lurralde Batzarra"),
            euskera ? QStringLiteral("Fitxategi hau badago. Gainean idatzi nahi duzu?")
                    : QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"),
            platform::MsgIcon::Question, platform::MsgButtons::YesNo);
        if (respuesta != platform::MsgAnswer::Yes) {
            p_booCancelado = true;
            return true;
        }
    }
    // Ends a failed save in one expression. An empty text means that the method called has already
    // told the user, so no second message appears.
    auto fallar = [&](const QString &p_strTitulo, const QString &p_strTexto) {
        if (!p_strTexto.isEmpty())
            helpers::reportFailure(p_strTitulo, p_strTexto);
        p_strFichero.clear();
        return false;
    };

    // Values the fields cannot hold are refused, not cut.
    if (strClave.size() > kAnchoClave || !platform::fitsAnsi(strClave))
        return fallar(titulo, strTexto(QStringLiteral("La clave de la copia de seguridad '%1' tiene más de 40 "
                                                      "caracteres o caracteres no admitidos."),
                                       QStringLiteral("Segurtasun kopiaren '%1' gakoak 40 karaktere baino gehiago "
                                                      "edo onartzen ez diren karaktereak ditu."))
                                  .arg(strClave));
    // The whole list is checked before any work starts. Header fields are counted in bytes while
    // these sizes count characters, which is why text outside the ANSI code page is refused as
    // well.
    for (const Registrado &fichero : m_colFicheros) {
        // The names pass the same booNombreLlano tests as on reading, with the same trimming, so a
        // backup is not written with names that booRecuperarCabeceras would refuse.
        if (fichero.strSubRuta.trimmed().size() > kAnchoSubRuta || fichero.strNombre.trimmed().size() > kAnchoNombre ||
            !platform::fitsAnsi(fichero.strSubRuta) || !platform::fitsAnsi(fichero.strNombre) ||
            !booNombreLlano(helpers::trimBlanks(fichero.strNombre), false) ||
            !booNombreLlano(helpers::trimBlanks(fichero.strSubRuta), true))
            return fallar(titulo, strTexto(QStringLiteral("El fichero '%1' no se puede guardar en una copia de "
                                                          "seguridad: la carpeta admite 30 caracteres y el nombre 15."),
                                           QStringLiteral("'%1' fitxategia ezin da segurtasun kopia batean gorde: "
                                                          "karpetak 30 karaktere onartzen ditu eta izenak 15."))
                                      .arg(KVG_FIC::strComponerRuta(fichero.strSubRuta, fichero.strNombre)));
    }

    helpers::WaitCursor reloj;
    // The databases stay held while they are read and while the backup is compared with them.
    std::vector<std::unique_ptr<platform::Database>> retenidas;
    // Holds the user's data compressed: a killed run leaves it to the next start.
    const QString cuerpos = platform::leftovers::makeFile(platform::tempFolder(), QStringLiteral("KVO"), QStringLiteral(".TMP"));
    if (cuerpos.isEmpty())
        return fallar(titulo, strTexto(QStringLiteral("No se puede crear un archivo temporal."),
                                       QStringLiteral("Ezin da aldi baterako fitxategirik sortu.")));
    // Removes the body file on every way out. It is declared before fichCuerpos and so destroyed
    // after it, when the file is already closed.
    struct Borrar {
        QString ruta;
        ~Borrar()
        {
            if (!ruta.isEmpty()) {
                // Deleted first and forgotten second: if the run dies between the two, the file is
                // still on record for the next start.
                QFile::remove(ruta);
                platform::leftovers::forget(ruta);
            }
        }
    } borrarCuerpos{cuerpos};

    QFile fichCuerpos(cuerpos);
    // This file stays open until the method ends, while booCrearFichero opens it a second time by
    // name. That works because each body is flushed as soon as it is complete.
    if (!fichCuerpos.open(QIODevice::WriteOnly | QIODevice::Append))
        return fallar(QStringLiteral("Agregar fichero binario"), cuerpos + QStringLiteral(": ") + fichCuerpos.errorString());
    bool error = false;
    for (const Registrado &fichero : m_colFicheros) {
        const QString ruta = strRutaTrabajo(fichero.strSubRuta, fichero.strNombre);
        // A database of our own engine could change between compressing and comparing, and the
        // comparison would then fail. Other files are read without a hold.
        if (backup::booEsBaseDatosPropia(ruta)) {
            QString fallo;
            std::unique_ptr<platform::Database> retenida = backup::retenerExclusiva(ruta, fallo);
            if (!retenida)
                return fallar(titulo, fallo);
            // Moved to the list outside the loop, since a local would let go of the database at
            // the end of this pass.
            retenidas.push_back(std::move(retenida));
        }
        // -1 stands for a path that is missing or is no regular file. An empty file has size 0 and
        // is stored like any other.
        const qint64 tamano = QFileInfo(ruta).isFile() ? QFileInfo(ruta).size() : -1;
        // 999,999,999 bytes still fit the nine digits; 1,000,000,000 would need a tenth.
        if (tamano > kTamanoMaximo)
            return fallar(titulo, strTexto(QStringLiteral("El fichero '%1' mide 1.000.000.000 bytes o más y no cabe "
                                                          "en una copia de seguridad."),
                                           QStringLiteral("'%1' fitxategiak 1.000.000.000 byte edo gehiago ditu eta "
                                                          "ez da segurtasun kopia batean sartzen."))
                                      .arg(ruta));
        // Compressed straight onto the end of the body file, a block at a time.
        qint64 comprimido = 0;
        // Starting from a read failure covers the two cases where implode is not reached: no such
        // file, and a file that cannot be opened.
        platform::dcl::Status estado = platform::dcl::kReadFailed;
        if (tamano >= 0) {
            QFile origen(ruta);
            // The size taken above is given both to the encoder and to the reader, so a file that
            // grows meanwhile is stored up to that size and one that shrinks ends as a read
            // failure.
            if (origen.open(QIODevice::ReadOnly))
                estado = platform::dcl::implode(tamano, lector(origen, tamano), platform::dcl::LiteralMode::Ascii, 4096,
                                                [&](const char *p_Datos, qint64 p_lngCuantos) {
                                                    // This sum goes into the entry and is the only
                                                    // record of where this body ends and the next
                                                    // begins.
                                                    comprimido += p_lngCuantos;
                                                    return fichCuerpos.write(p_Datos, p_lngCuantos) == p_lngCuantos;
                                                });
        }
        // Without the flush, bytes could still sit in the buffer when booCrearFichero reads the
        // file, and a full disk would go unnoticed here.
        if (estado == platform::dcl::kWriteFailed || (estado == platform::dcl::kOk && !fichCuerpos.flush())) {
            helpers::reportFailure(QStringLiteral("Agregar fichero binario"), cuerpos + QStringLiteral(": ") +
                                                                                  fichCuerpos.errorString());
            error = true;
            break;
        }
        if (estado != platform::dcl::kOk) {
            platform::messageBox().show(QStringLiteral("KVO"),
                                        strTexto(QStringLiteral("No se ha podido comprimir el fichero"),
                                                 QStringLiteral("Fitxategia ezin izan da konprimatu")),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
            // The box above does not say which file failed, so a missing one is named in a second
            // message.
            if (tamano < 0)
                helpers::reportFailure(titulo, strTexto(QStringLiteral("No se encuentra el archivo '%1'."),
                                                        QStringLiteral("Ez da '%1' fitxategia aurkitzen."))
                                                   .arg(ruta));
            error = true;
            break;
        }
        // Data that does not compress can come out larger than it went in, so the test on the
        // original size does not cover this one.
        if (comprimido > kTamanoMaximo)
            return fallar(titulo, strTexto(QStringLiteral("El fichero '%1' comprimido mide 1.000.000.000 bytes o más "
                                                          "y no cabe en una copia de seguridad."),
                                           QStringLiteral("'%1' fitxategiak, konprimatuta, 1.000.000.000 byte edo "
                                                          "gehiago ditu eta ez da segurtasun kopia batean sartzen."))
                                      .arg(ruta));
        // Appended only once the body is complete, which keeps entries and bodies in step.
        m_colCabeceras.push_back({fichero.strSubRuta, fichero.strNombre, comprimido, tamano});
    }
    // The user has already been told inside the loop, so only the name is cleared.
    if (error) {
        p_strFichero.clear();
        return false;
    }

    // Written beside the chosen name, compared, and only then put in its place.
    QString fallo;
    const QString nuevo = backup::strTemporalJunto(p_strFichero, fallo);
    if (nuevo.isEmpty())
        return fallar(QStringLiteral("Crear fichero"), fallo);
    // Takes the unfinished backup away on each failure below. The path is emptied once the file
    // has its final name, so that the finished backup is out of the guard's reach.
    struct BorrarTemporal {
        QString ruta;
        ~BorrarTemporal() { backup::borrarTemporal(ruta); }
    } borrarNuevo{nuevo};
    if (!booCrearFichero(cuerpos, nuevo))
        return fallar(titulo, {});
    // The check clears m_colCabeceras and fills it again from the file just written, so the
    // entries made here are kept aside and put back afterwards.
    const std::vector<Entrada> escritas = m_colCabeceras;
    // Reads the new file back through the same methods as a restore, key included, and compares
    // every body with the work files while the databases are still held.
    if (!booComprobarCopiaSeguridad(nuevo))
        return fallar(titulo, {});
    m_colCabeceras = escritas;
    // This is the first step that touches the chosen name.
    if (!backup::booSustituir(nuevo, p_strFichero, fallo))
        return fallar(QStringLiteral("Crear fichero"), fallo);
    borrarNuevo.ruta.clear();
    return true;
}

bool clsGestorCopiaSeguridad::booCrearFichero(const QString &p_strFicheroCuerpos, const QString &p_strDestino)
{
    // Puts the final file together: the header, built from m_colCabeceras, and then the body file
    // as it stands. The sizes in the entries have to be complete before this is called.
    const QString titulo = QStringLiteral("Crear fichero");
    if (helpers::trimBlanks(p_strDestino).isEmpty())
        return false;
    QFile destino(p_strDestino);
    QFile cuerpos(p_strFicheroCuerpos);
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        helpers::reportFailure(titulo, p_strDestino + QStringLiteral(": ") + destino.errorString());
        return false;
    }
    if (!cuerpos.open(QIODevice::ReadOnly)) {
        helpers::reportFailure(titulo, p_strFicheroCuerpos + QStringLiteral(": ") + cuerpos.errorString());
        return false;
    }
    // The length is computed before the text because it is itself the first field; three entries
    // give 120 + 3 * 65 = 315.
    const qint64 longitud = kLongitudBase + kLongitudEntrada * qint64(m_colCabeceras.size());
    const QDateTime ahora = QDateTime::currentDateTime();
    // The date follows the system's short format and may differ between machines, which does no
    // harm: the reader takes only the length, the key and the count from this line. A date longer
    // than 12 characters is cut, so the fields after it keep their positions.
    QString texto = strAjustar(QString::number(longitud), 10) + strAjustar(strClave, kAnchoClave) +
                    strAjustar(QLocale::system().toString(ahora.date(), QLocale::ShortFormat), 12) +
                    strAjustar(ahora.time().toString(QStringLiteral("HH:mm:ss")), 10) +
                    strAjustar(QStringLiteral("Comentario"), 40) +
                    strAjustar(QString::number(m_colCabeceras.size()), 6) + QStringLiteral("\r\n");
    // The original size starts at offset 54 and the compressed one at 45; booRecuperarCabeceras
    // reads them back by these positions, so a change of order or width has to be made in both
    // places.
    for (const Entrada &entrada : m_colCabeceras)
        texto += strAjustar(entrada.strSubRuta, kAnchoSubRuta) + strAjustar(entrada.strNombre, kAnchoNombre) +
                 strAjustar(QString::number(entrada.lngTamComp), 9) + strAjustar(QString::number(entrada.lngTamOrig), 9) +
                 QStringLiteral("\r\n");
    QByteArray cabecera = platform::toAnsi(texto);
    // The reader finds the first body by this length. A single byte more or less would shift all
    // of them.
    QORVA_EXIGE(cabecera.size() == longitud, "the header is as long as it says");
    bool hecho = destino.write(cabecera) == cabecera.size();
    while (hecho && !cuerpos.atEnd()) {
        const QByteArray bloque = cuerpos.read(kBloque);
        // A failed read gives an empty block, and writing 0 bytes would count as complete. The
        // error state of the body file is what tells the two apart.
        hecho = cuerpos.error() == QFileDevice::NoError && destino.write(bloque) == bloque.size();
    }
    // Brings a delayed write error to light here, before the file is opened again for comparison.
    hecho = hecho && destino.flush();
    if (!hecho)
        helpers::reportFailure(titulo, p_strDestino + QStringLiteral(": ") + destino.errorString());
    return hecho;
}

bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(const QString &p_strRuta)
{
    // Saving verifies with the restore's own reading code, pointed at the work folder and
    // comparing instead of writing.
    m_colCabeceras.clear();
    QString ultimo;
    // The order is fixed: the second call works from the entries and the header length that the
    // first one leaves in the members.
    return booRecuperarCabeceras(p_strRuta) && booRecomponerFicheros(p_strRuta, true, strCarpetaTrabajo, ultimo);
}

// ---------------------------------------------------------------------------------------------
// Reading

bool clsGestorCopiaSeguridad::booAbrirCopia(QFile &p_Fichero, const QString &p_strRuta, const QString &p_strTitulo) const
{
    int numero = 0;
    // Something that is no regular file, such as a folder, is reported as an invalid backup,
    // whereas a failed open shows the system's reason.
    switch (platform::openRegularFile(p_Fichero, p_strRuta, &numero)) {
    case platform::RegularFileOpen::Opened:
        return true;
    case platform::RegularFileOpen::NotRegular:
        avisoNoValida(p_strRuta);
        return false;
    case platform::RegularFileOpen::Failed:
        break;
    }
    helpers::reportFailure(p_strTitulo, p_strRuta + QStringLiteral(": ") + helpers::systemErrorDescription(numero));
    return false;
}

bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const QString &p_strRuta)
{
    // Both members are reset first and set again only at the very end, so after a refusal no
    // entries of this or an earlier backup remain to be expanded.
    m_colCabeceras.clear();
    m_lngLongitudCabecera = 0;
    QFile fichero;
    if (!booAbrirCopia(fichero, p_strRuta, QStringLiteral("Recuperar cabeceras")))
        return false;
    const qint64 tamano = fichero.size();
    // Reads the next line by its fixed width. CR and LF must stand exactly at its end, and a CR,
    // LF or NUL inside the width refuses it, since every field is found by position alone.
    auto linea = [&](int p_intAncho, QByteArray &p_Linea) {
        p_Linea = fichero.read(p_intAncho + 2);
        return p_Linea.size() == p_intAncho + 2 && p_Linea.endsWith("\r\n") && p_Linea.left(p_intAncho).indexOf('\r') < 0 &&
               p_Linea.left(p_intAncho).indexOf('\n') < 0 && p_Linea.left(p_intAncho).indexOf('\0') < 0;
    };
    QByteArray cabecera;
    // The line has to be read before its fields are cut out; a short or badly ended line gives no
    // length, and without a length no count is looked for.
    const std::optional<qint64> longitud = linea(kLineaCabecera, cabecera) ? numero(cabecera.left(10)) : std::nullopt;
    // Offset 112 is the sum of the fields before the count: 10 + 40 + 12 + 10 + 40.
    const std::optional<qint64> cuenta = longitud ? numero(cabecera.mid(112, 6)) : std::nullopt;
    // Length and count have to confirm each other: a count of 2 is accepted only with a length of
    // 250. A count of 0 with length 120 passes here, and booRestaurar then refuses it for having
    // no database.
    bool valida = cuenta && *cuenta <= kMaximoEntradas && *longitud == kLongitudBase + kLongitudEntrada * *cuenta &&
                  tamano >= *longitud;
    std::vector<Entrada> entradas;
    qint64 suma = 0;
    for (qint64 i = 0; valida && i < *cuenta; ++i) {
        QByteArray texto;
        if (!linea(kLineaEntrada, texto)) {
            valida = false;
            break;
        }
        const std::optional<qint64> comprimido = numero(texto.mid(45, 9));
        const std::optional<qint64> original = numero(texto.mid(54, 9));
        // The -1 merely fills the entry when a size is unreadable; such an entry makes the header
        // invalid, and the list is then dropped.
        Entrada entrada{helpers::trimBlanks(platform::fromAnsi(texto.left(30))),
                        helpers::trimBlanks(platform::fromAnsi(texto.mid(30, 15))), comprimido.value_or(-1),
                        original.value_or(-1)};
        // These names become paths below the destination folder, so they are checked here, before
        // anything is created from them.
        valida = comprimido && original && booNombreLlano(entrada.strNombre, false) &&
                 booNombreLlano(entrada.strSubRuta, true);
        // At most 32767 entries of 999,999,999 bytes each are added up, about 3.3 * 10^13, which a
        // qint64 holds easily.
        suma += entrada.lngTamComp;
        entradas.push_back(entrada);
    }
    // The file has to end exactly where the last body does: a header of 250 bytes with bodies of
    // 1000 and 500 means 1750 bytes, no more and no fewer. Testing valida first also keeps
    // *longitud from being read when there is none.
    if (!valida || tamano != *longitud + suma) {
        avisoNoValida(p_strRuta);
        return false;
    }
    // The key: compared without case and blanks; one longer than the field never matches.
    const QString clave = helpers::trimBlanks(platform::fromAnsi(cabecera.mid(10, kAnchoClave)));
    // The key is looked at only after the layout has proved sound, so a damaged file is reported
    // as damaged and not as a wrong key.
    if (strClave.size() > kAnchoClave || clave.toUpper() != helpers::trimBlanks(strClave).toUpper()) {
        platform::messageBox().show(
            strTexto(QStringLiteral("Restaurar copia de seguridad"), QStringLiteral("Segurtasun kopia berreskuratu")),
            booEsEuskera() ? QLatin1Char('(') + strClave + QStringLiteral(")tan agertzen den gakoa ez dator bat sartutakoarekin")
                           : QStringLiteral("La clave no coincide con la de esta copia de seguridad (") + strClave +
                                 QLatin1Char(')'),
            platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
    m_colCabeceras = std::move(entradas);
    m_lngLongitudCabecera = *longitud;
    return true;
}

bool clsGestorCopiaSeguridad::booRecomponerFicheros(const QString &p_strRuta, bool p_booVerificar,
                                                    const QString &p_strCarpeta, QString &p_strUltimo)
{
    // Needs the entries and the header length left by booRecuperarCabeceras. One loop serves both
    // uses; the mode decides only where the expanded bytes go and which messages a failure gives.
    const QString titulo = QStringLiteral("Recomponer ficheros");
    // Gets the path of the last file written. In a comparison nothing is written and it stays
    // empty.
    p_strUltimo.clear();
    QFile fichero;
    if (!booAbrirCopia(fichero, p_strRuta, titulo))
        return false;
    if (!fichero.seek(m_lngLongitudCabecera)) {
        helpers::reportFailure(titulo, p_strRuta + QStringLiteral(": ") + fichero.errorString());
        return false;
    }
    // Start of the current body, kept apart from the file position because the decoder may stop
    // before it has read all of its input.
    qint64 inicio = m_lngLongitudCabecera;
    for (const Entrada &entrada : m_colCabeceras) {
        // When restoring, this lies in the new temporary folder; when comparing, it is the work
        // file the body was made from.
        const QString destino = p_strCarpeta + QLatin1Char('/') +
                                (entrada.strSubRuta.isEmpty() ? QString() : entrada.strSubRuta + QLatin1Char('/')) +
                                entrada.strNombre;
        // Each body expands a block at a time: into its new file, or against the very file it
        // was made from.
        std::unique_ptr<QFile> salida;
        QFile original(destino);
        bool iguales = true;
        platform::dcl::Writer escribir;
        if (p_booVerificar) {
            // A file that cannot be opened or has another size already counts as different. An
            // empty body may never reach the writer, so the flag is looked at again after the
            // expansion.
            iguales = original.open(QIODevice::ReadOnly) && original.size() == entrada.lngTamOrig;
            QByteArray leido;
            escribir = [&](const char *p_Datos, qint64 p_lngCuantos) {
                leido.resize(p_lngCuantos);
                iguales = iguales && original.read(leido.data(), p_lngCuantos) == p_lngCuantos &&
                          std::memcmp(leido.constData(), p_Datos, size_t(p_lngCuantos)) == 0;
                return iguales;
            };
        } else {
            // mkpath also makes the levels in between and succeeds if the folder already exists,
            // so several entries can share one subfolder.
            if (!entrada.strSubRuta.isEmpty() && !QDir().mkpath(QFileInfo(destino).absolutePath())) {
                avisoNoValida(p_strRuta);
                return false;
            }
            // New files only: two entries of one name make no sound backup.
            salida = std::make_unique<QFile>(destino);
            // NewOnly fails on an existing file instead of emptying it.
            if (!salida->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                // A file already there can come only from an earlier entry of this same backup, so
                // the backup is at fault; other errors are reported with the system's text.
                if (salida->error() == QFileDevice::OpenError && QFileInfo::exists(destino))
                    avisoNoValida(p_strRuta);
                else
                    helpers::reportFailure(QStringLiteral("Descomprimir fichero"),
                                           destino + QStringLiteral(": ") + salida->errorString());
                return false;
            }
            // Returning false on a short write stops the expansion and comes back as kWriteFailed,
            // which tells a full disk from a damaged backup.
            escribir = [&](const char *p_Datos, qint64 p_lngCuantos) {
                return salida->write(p_Datos, p_lngCuantos) == p_lngCuantos;
            };
        }
        qint64 expandidos = 0;
        // The bodies follow one another: each is read from its own start, whatever the last left unread.
        platform::dcl::Status estado = fichero.seek(inicio) ? platform::dcl::explode(lector(fichero, entrada.lngTamComp),
                                                                                     escribir, entrada.lngTamOrig,
                                                                                     &expandidos)
                                                            : platform::dcl::kReadFailed;
        // Advanced by the size in the header and not by what was consumed, so each body is found
        // regardless of how the last one ended.
        inicio += entrada.lngTamComp;
        // A stream can end properly and still give fewer bytes than its entry declares; that
        // counts as damage too.
        if (estado == platform::dcl::kOk && expandidos != entrada.lngTamOrig)
            estado = platform::dcl::kTruncated;
        if (p_booVerificar) {
            // The work file must be used up as well, so that a body matching just its beginning
            // does not pass.
            if (estado == platform::dcl::kOk && iguales && original.atEnd())
                continue;
            // A difference in content also shows as kWriteFailed, because the comparing writer
            // then refuses the block. Other states mean that the backup itself could not be read
            // back, which gets the second message.
            if (!iguales && (estado == platform::dcl::kWriteFailed || estado == platform::dcl::kOk))
                helpers::reportFailure(QStringLiteral("Comprobar Copia Seguridad"),
                                       strTexto(QStringLiteral("La copia de seguridad no coincide con el fichero '%1'; "
                                                               "no se ha guardado."),
                                                QStringLiteral("Segurtasun kopia ez dator bat '%1' fitxategiarekin; ez "
                                                               "da gorde."))
                                           .arg(destino));
            else
                helpers::reportFailure(QStringLiteral("Comprobar Copia Seguridad"),
                                       strTexto(QStringLiteral("La copia de seguridad escrita en '%1' no se puede leer; "
                                                               "no se ha guardado."),
                                                QStringLiteral("'%1'(e)n idatzitako segurtasun kopia ezin da irakurri; "
                                                               "ez da gorde."))
                                           .arg(p_strRuta));
            return false;
        }
        // Only a restore gets this far, so salida is set. The flush shows a full disk now and not
        // when the file is closed, where the error would be lost.
        if (estado == platform::dcl::kWriteFailed || (estado == platform::dcl::kOk && !salida->flush())) {
            avisoNoDescomprimido();
            return false;
        }
        // With write errors dealt with above, what remains is input that cannot be read or
        // expanded.
        if (estado != platform::dcl::kOk) {
            avisoNoValida(p_strRuta);
            return false;
        }
        // After the loop this is the file of the last entry, which booRestaurar requires to be the
        // write database.
        p_strUltimo = destino;
    }
    return true;
}

// For expanded bytes that could not be written; a backup that is itself damaged goes to
// avisoNoValida.
void clsGestorCopiaSeguridad::avisoNoDescomprimido() const
{
    platform::messageBox().show(QStringLiteral("KVO"),
                                strTexto(QStringLiteral("No se ha podido descomprimir el fichero"),
                                         QStringLiteral("Fitxategia ezin izan da deskonprimatu")),
                                platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// Restore

bool clsGestorCopiaSeguridad::booRestaurar(bool &p_booCancelado, bool p_booUtilizarConversor)
{
    const QString titulo = QStringLiteral("Restaurar");
    // Has the same three outcomes as booSalvar. The work database stays untouched until the last
    // call, so every earlier return leaves the program's data as it was.
    p_booCancelado = false;
    // After a restore this names the copy kept of the replaced database, so a name from an earlier
    // run must not survive.
    strFicheroBAK.clear();
    // Kept in a member because booComprobarDiseno, called further down without this argument,
    // decides by it which designs are allowed.
    m_booConversor = p_booUtilizarConversor;

    QString copia;
    bool aceptado = false;
    if (!helpers::atrapar(titulo, [&] {
            if (!objVentanas)
                objVentanas = m_CrearVentanas();
            aceptado = objVentanas->booElegirCopia(strIdioma, strCarpetaSeleccionArchivos, copia);
        }))
        return false;
    if (!aceptado) {
        p_booCancelado = true;
        return true;
    }
    // A blank path ends the restore without a message.
    if (helpers::trimBlanks(copia).isEmpty())
        return false;

    // A new folder of our own, reached through no link; deleted whatever happens, and by the
    // next start when this run is killed meanwhile.
    const QString carpeta = platform::leftovers::makeFolder(strCarpetaTrabajo, QStringLiteral("_TmpCs"));
    if (carpeta.isEmpty()) {
        helpers::reportFailure(QString(), QStringLiteral("No se pudo crear '") +
                                              KVG_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("_TmpCs")) +
                                              QStringLiteral("'."));
        return false;
    }
    // Takes the expanded and converted files with it on every return. As before, the folder is
    // forgotten only after it has been deleted.
    struct Eliminar {
        QString carpeta;
        ~Eliminar()
        {
            KVG_FIC::booEliminarCarpeta(carpeta, true);
            platform::leftovers::forget(carpeta);
        }
    } eliminar{carpeta};
    bool hecho = false;
    QString restaurado;
    {
        // The inner block ends the wait cursor before any of the questions and messages that
        // follow.
        helpers::WaitCursor reloj;
        // Everything is expanded into the temporary folder first, so a backup that proves damaged
        // halfway has not touched the work files.
        hecho = booRecuperarCabeceras(copia) && booRecomponerFicheros(copia, false, carpeta, restaurado);
    }
    if (!hecho)
        return false;
    // The write database alone is restored, whatever else the backup names.
    if (m_colCabeceras.empty() || m_colCabeceras.back().strNombre.compare(kBDEscritura, Qt::CaseInsensitive) != 0) {
        // Both values go into one arg() call: chained calls would replace a "%2" that happened to
        // be part of the path.
        avisoRestauracion(strTexto(QStringLiteral("La copia de seguridad '%1' no guarda la base de datos del programa "
                                                  "(%2) y no se puede restaurar. No se ha modificado nada."),
                                   QStringLiteral("'%1' segurtasun kopiak ez du programaren datu-basea (%2) gordetzen "
                                                  "eta ezin da berreskuratu. Ez da ezer aldatu."))
                              .arg(copia, kBDEscritura));
        return false;
    }
    // May exchange restaurado for a converted database, so the path has to be used as it stands
    // after this call.
    if (!booAceptarContenido(copia, restaurado, p_booCancelado))
        return false;
    // A refusal by the user, or a backup of another year, ends here as a success with
    // p_booCancelado set.
    if (p_booCancelado)
        return true;
    if (restaurado.isEmpty() || !QFileInfo(restaurado).isFile()) {
        helpers::reportFailure(QString(), QStringLiteral("No se pudo completar la restauración ya que no se encontró "
                                                         "el archivo temporal de la copia: '") +
                                              restaurado + QStringLiteral("'."));
        return false;
    }
    const QString actual = KVG_FIC::strComponerRuta(strCarpetaTrabajo, kBDEscritura);
    // A restore replaces an existing database and does not create one; both ways of putting the
    // new one in place start from the current file.
    if (!QFileInfo(actual).isFile()) {
        helpers::reportFailure(QString(), QStringLiteral("No se pudo encontrar la base de datos del programa."));
        return false;
    }
    helpers::WaitCursor reloj;
    return booDescomprimirFichero(actual, restaurado, p_booUtilizarConversor);
}

bool clsGestorCopiaSeguridad::booAceptarContenido(const QString &p_strRuta, QString &p_strBD, bool &p_booCancelado)
{
    // The tests build on one another: first the file format, then the summary query, then the
    // design, and last the report for the user. p_strBD may come back pointing to a converted
    // file.
    const QString titulo = QStringLiteral("Aceptar Contenido");
    if (backup::booEsFicheroJet(p_strBD)) {
        // Read by the Jet reader, into a database of ours.
        if (!booConvertirJet(p_strRuta, p_strBD))
            return false;
    } else {
        // A database of our own engine must pass an integrity test before anything in it is opened
        // or compared.
        QString fallo;
        if (!backup::booBaseDatosIntegra(p_strBD, fallo)) {
            avisoNoValida(p_strRuta);
            return false;
        }
    }
    // Queries are registered only where the report is to be shown, so this test is skipped without
    // them.
    if (!colConsultas.isEmpty()) {
        bool tieneResumen = false;
        helpers::sinAviso([&] {
            QString fallo;
            std::unique_ptr<platform::Database> bd = backup::abrirSoloLectura(p_strBD, fallo);
            // If the database does not open, the flag stays false and the copy is treated as one
            // without the query.
            tieneResumen = bd && bd->hasQuery(QStringLiteral("RESUMEN_DECLARANTES"));
        });
        if (!tieneResumen) {
            platform::messageBox().show(QStringLiteral("KVO"),
                                        strTexto(QStringLiteral("No se recuperarán los datos por no ser una copia "
                                                                "de seguridad de este ejercicio"),
                                                 QStringLiteral("Ez dira berreskuratuko datuak ez izateagaitik oraingo "
                                                                "ekitaldikoak segurtasun-kopia")),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
            // Counts as a cancelled restore and not as a failure, because the user has already had
            // the explanation.
            p_booCancelado = true;
            return true;
        }
    }
    // The design is checked before anything of the copy is queried: the report runs its views.
    if (!booComprobarDiseno(p_strBD))
        return false;
    // With no queries there is nothing to show, and the content is accepted without asking.
    if (colConsultas.isEmpty())
        return true;
    bool aceptada = false;
    const bool hecho = helpers::atrapar(titulo, [&] {
        ClsLLamarInforme informe;
        informe.strBDL = strBDLectura;
        informe.strConfiguracion = strFIni;
        informe.strRutaCs = p_strRuta;
        informe.strIdioma = strIdioma;
        // The report reads the expanded copy, so the user sees what would come in and not the
        // current data.
        informe.strBDE = p_strBD;
        for (const Collection::Entry &consulta : colConsultas)
            informe.booAgregarConsultas(consulta.value.toString());
        informe.strTituloListaElementos = strTituloListaElementos;
        informe.strTituloNumElementos = strTituloNumElementos;
        aceptada = objVentanas->booMostrarInforme(informe);
    });
    if (!hecho)
        return false;
    // Closing the report without accepting is a cancellation; the return value stays true.
    p_booCancelado = !aceptada;
    return true;
}

// Serves twice: as the design a copy is measured against, and as the empty shell booConvertirJet
// fills.
QString clsGestorCopiaSeguridad::strPlantilla() const
{
    return strBDPlantilla.isEmpty()
               ? KVG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("QORVAW10VB.MDB"))
               : strBDPlantilla;
}

bool clsGestorCopiaSeguridad::booComprobarDiseno(const QString &p_strBD)
{
    // A file put in place as it is must have exactly the shipped design; one of another
    // version only carries its rows over, and its design must be the one that version had.
    QString fallo;
    // Stays false unless one of the checks below succeeds, so a failure inside the block refuses
    // the copy.
    bool admitido = false;
    helpers::sinAviso([&] {
        const QString actual = KVG_FIC::strComponerRuta(strCarpetaTrabajo, kBDEscritura);
        // Asking for the converter is not enough; without the object the copy has to match the
        // shipped design exactly.
        const bool conversor = m_booConversor && objConversorBD;
        // With the work database at version 7, a copy at 7 must match the template, one at 5 must
        // have the known older design, and one at 9 or 0 is refused. Without the converter the
        // versions are not read and the template decides.
        const int32_t version = conversor ? objConversorBD->lngVersionBD(p_strBD) : 0;
        const int32_t versionActual = conversor ? objConversorBD->lngVersionBD(actual) : 0;
        if (!conversor || version == versionActual)
            // The import marks table came later: the program adds it to a database without it.
            admitido = backup::booMismoDiseno(p_strBD, strPlantilla(), fallo, {QStringLiteral("MARCAS_IMPORTACION")});
        else
            // A newer design than the program's is none it knows, nor one without a version.
            admitido = version > 0 && version < versionActual && objConversorBD->booDisenoAnterior(p_strBD, fallo);
    });
    if (admitido)
        return true;
    avisoOtroDiseno();
    return false;
}

void clsGestorCopiaSeguridad::avisoOtroDiseno() const
{
    avisoRestauracion(strTexto(QStringLiteral("La base de datos de la copia de seguridad tiene un diseño que no es el "
                                              "de este programa y no se puede restaurar. No se ha modificado nada."),
                               QStringLiteral("Segurtasun kopiako datu-baseak ez du programa honen diseinua eta ezin "
                                              "da berreskuratu. Ez da ezer aldatu.")));
}

bool clsGestorCopiaSeguridad::booConvertirJet(const QString &p_strRuta, QString &p_strBD)
{
    // A copy of the template beside the expanded file, given the rows of the data tables.
    const QString convertido = QFileInfo(p_strBD).absolutePath() + QStringLiteral("/_jet_") + kBDEscritura;
    // p_strBD is changed only if everything succeeds. Messages wait until the quiet block has
    // ended, so the block leaves its outcome in these three variables.
    QString fallo;
    bool hecho = false;
    // Kept apart from hecho because a foreign design and an unreadable file get different
    // messages.
    bool otroDiseno = false;
    helpers::sinAviso([&] {
        platform::EngineError error;
        // Without the data tables to read, the user's data would be replaced by none.
        const QStringList tablas = objConversorBD ? objConversorBD->colTablasDatos() : QStringList();
        if (tablas.isEmpty()) {
            fallo = RunError::standardDescription(91);
            return;
        }
        std::unique_ptr<platform::ReadOnlyDatabase> jet = platform::ReadOnlyDatabase::open(p_strBD, error);
        if (!jet || jet->kind() != platform::ReadOnlyDatabase::Kind::Jet) {
            fallo = error.description;
            return;
        }
        // QFile::copy takes over the permissions of the template, which may be read-only in the
        // program folder, so the copy is made writable for its owner. It also refuses to overwrite
        // an existing file.
        if (!QFile::copy(strPlantilla(), convertido) ||
            !QFile::setPermissions(convertido, QFile::ReadOwner | QFile::WriteOwner)) {
            fallo = convertido;
            return;
        }
        // Engine errors arrive as exceptions and become the text shown in brackets. The database
        // is local to this block and thus closed before the file is removed further down.
        try {
            std::unique_ptr<platform::Database> bd = platform::Database::open(convertido, true, false, error);
            if (!bd)
                throw platform::EngineException(error);
            // The same design check as a copy of our own engine: every table of the file is one
            // of the program's, every data table is there, and its columns are the program's
            // (an older design may lack the columns later versions added).
            const QStringList deLaPlantilla = bd->tableNames();
            auto contiene = [](const QStringList &p_Lista, const QString &p_strNombre) {
                return p_Lista.contains(p_strNombre, Qt::CaseInsensitive);
            };
            const QStringList deJet = jet->tableNames();
            // A file without a single table passes the loop below untested, so it is ruled out
            // here.
            otroDiseno = deJet.isEmpty();
            for (const QString &tabla : deJet)
                otroDiseno = otroDiseno || !contiene(deLaPlantilla, tabla);
            for (const QString &tabla : tablas) {
                if (otroDiseno || !contiene(deJet, tabla)) {
                    otroDiseno = true;
                    break;
                }
                QStringList columnas;
                for (const platform::FieldInfo &campo : bd->fields(tabla))
                    columnas << campo.name;
                const QStringList deJetColumnas = jet->columnNames(tabla);
                // If the program's table has A, B and C, a file with A and B passes and one with A
                // and D is refused. No columns at all is refused as well.
                otroDiseno = deJetColumnas.isEmpty();
                for (const QString &columna : deJetColumnas)
                    otroDiseno = otroDiseno || !contiene(columnas, columna);
            }
            // Leaves only the lambda; the copy is removed and the message shown after it.
            if (otroDiseno)
                return;
            // The rows of all tables go in under one transaction, so an error in the last table
            // does not leave a database holding half of the data.
            platform::Transaction transaccion(*bd);
            for (const QString &tabla : tablas) {
                // By the names both have; the template's own rows of the table give way.
                const QStringList columnasJet = jet->columnNames(tabla);
                // leidas, escritas and importes run in parallel: index i is the same column in all
                // three, and the values of a row arrive in the order of leidas.
                QStringList leidas;
                QStringList escritas;
                // The reader gives every value as text: an amount goes in as the exact amount it
                // reads, not as the nearest real the engine would make of the text.
                std::vector<bool> importes;
                // Columns the file lacks do not get into the INSERT, so the engine fills them with
                // their defaults.
                for (const platform::FieldInfo &campo : bd->fields(tabla)) {
                    for (const QString &columna : columnasJet) {
                        if (columna.compare(campo.name, Qt::CaseInsensitive) == 0) {
                            leidas << columna;
                            // Quotes inside a name are doubled, so a"b is written as "a""b" and
                            // stays one identifier.
                            escritas << u'"' + QString(campo.name).replace(u'"', QStringLiteral("\"\"")) + u'"';
                            importes.push_back(campo.declaredType == u"CURRENCY");
                        }
                    }
                }
                const QString citada = u'"' + QString(tabla).replace(u'"', QStringLiteral("\"\"")) + u'"';
                bd->execute(QStringLiteral("DELETE FROM ") + citada);
                if (leidas.isEmpty())
                    continue;
                // For a table T with columns A and B this gives INSERT INTO "T" ("A","B") VALUES
                // (?,?). The same statement serves every row.
                const QString insertar = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(citada, escritas.join(u','),
                                                  QStringList(escritas.size(), QStringLiteral("?")).join(u','));
                jet->readRows(tabla, leidas, [&](const std::vector<Variant> &p_Valores) {
                    platform::Bindings valores;
                    for (size_t i = 0; i < p_Valores.size(); ++i) {
                        // Nulls are passed on as nulls; turned into text they would reach the
                        // conversion as an empty string.
                        if (!importes[i] || p_Valores[i].isNull()) {
                            valores.add(p_Valores[i]);
                            continue;
                        }
                        const std::optional<Currency> importe = platform::currencyFromText(p_Valores[i].toString());
                        // One amount that cannot be read stops the whole conversion and names its
                        // table and column; skipping it would change the user's figures unnoticed.
                        if (!importe)
                            throw platform::EngineException(
                                {platform::kEngineTypeMismatch, RunError::standardDescription(kErrTypeMismatch),
                                 tabla + u'.' + escritas[qsizetype(i)]});
                        valores.add(Variant(*importe));
                    }
                    bd->execute(insertar, valores);
                });
            }
            transaccion.commit();
            // Set after the commit, so a commit that throws leaves the conversion marked as not
            // done.
            hecho = true;
        } catch (const std::exception &excepcion) {
            fallo = RunError::describe(excepcion);
        }
    });
    // Tested first because a foreign design leaves hecho false too and would otherwise get the
    // message for an unreadable file.
    if (otroDiseno) {
        QFile::remove(convertido);
        avisoOtroDiseno();
        return false;
    }
    if (!hecho) {
        QFile::remove(convertido);
        avisoRestauracion(strTexto(QStringLiteral("La base de datos de la copia de seguridad '%1' no se puede leer "
                                                  "(%2). No se ha modificado nada."),
                                   QStringLiteral("'%1' segurtasun kopiako datu-basea ezin da irakurri (%2). Ez da ezer "
                                                  "aldatu."))
                              .arg(p_strRuta, fallo));
        return false;
    }
    QFile::remove(p_strBD);
    // From here on the caller works with the converted database, which lies in the same temporary
    // folder and is cleaned up with it.
    p_strBD = convertido;
    return true;
}

bool clsGestorCopiaSeguridad::booDescomprimirFichero(const QString &p_strActual, const QString &p_strNuevo,
                                                     bool p_booUtilizarConversor)
{
    const QString titulo = QStringLiteral("Descomprimir fichero");
    // The kept copy is named after the first entry. front() needs at least one, which booRestaurar
    // has made sure of.
    const QString base = KVG_FIC::strExtraerNombreSinExtension(m_colCabeceras.front().strNombre);
    const QString carpetaBak = KVG_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("_bak"));
    // Keeps the current database under _bak. An empty path means that no copy could be made, and
    // then the replacement must not go ahead.
    auto conservar = [&](const QString &p_strDestino, QString &p_strError) {
        strFicheroBAK = backup::strConservarCopia(p_strDestino, carpetaBak, base, p_strError);
        return !strFicheroBAK.isEmpty();
    };
    // If the database was not replaced, the copy kept of it has no use, and the member must not
    // name a file that is gone.
    auto quitarCopia = [&] {
        if (!strFicheroBAK.isEmpty())
            QFile::remove(strFicheroBAK);
        strFicheroBAK.clear();
    };

    if (p_booUtilizarConversor) {
        if (!objConversorBD) {
            helpers::reportFailure(titulo, RunError::fromNumber(kErrObjectVariableNotSet).description());
            return false;
        }
        // The expanded file is ours alone: put in place as it is, not copied again.
        objConversorBD->antesDeSustituir = conservar;
        objConversorBD->booMoverOrigen = true;
        // The converter moves the data and replaces the database itself; the callback set above
        // lets it keep the copy just before it does so.
        const bool hecho = objConversorBD->booTranspasarDatos(p_strNuevo, p_strActual);
        // The lambda refers to local variables of this method while the converter lives on, so it
        // must not stay set after the call. The move flag goes back too, or a later conversion
        // would take its source file away.
        objConversorBD->antesDeSustituir = nullptr;
        objConversorBD->booMoverOrigen = false;
        if (!hecho)
            quitarCopia();
        return hecho;
    }
    QString fallo;
    // Held until the method returns, so nobody else opens the database while it is being replaced.
    std::unique_ptr<platform::Database> retenida = backup::retenerExclusiva(p_strActual, fallo);
    if (!retenida) {
        helpers::reportFailure(titulo, fallo);
        return false;
    }
    // A file can be renamed only within one file system. Otherwise its bytes are first copied to a
    // temporary file beside the target, and that one is put in place.
    const bool mover = backup::booMismoSistemaArchivos(p_strNuevo, p_strActual);
    const QString temporal = mover ? QString() : backup::strTemporalJunto(p_strActual, fallo);
    // The order protects the data: the new bytes are ready first, then the current database is
    // kept, and only then is it replaced. The first step that fails stops the rest.
    bool hecho = (mover || (!temporal.isEmpty() && backup::booCopiarBytes(p_strNuevo, temporal, fallo))) &&
                 conservar(p_strActual, fallo) && backup::booSustituir(mover ? p_strNuevo : temporal, p_strActual, fallo);
    if (!hecho) {
        helpers::reportFailure(titulo, fallo);
        quitarCopia();
        backup::borrarTemporal(temporal);
    }
    return hecho;
}
