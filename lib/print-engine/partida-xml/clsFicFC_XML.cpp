/*
 * Writes lines to one file and then, on closing, reworks that file by name. booCrear opens it and
 * sets m_booAbierto, which the writing methods require and booCopiar refuses; booCerrar clears it,
 * flushes and runs the passes in order. The pass kept here reads the file line by line, drops
 * repeated pages of one number and feeds each kept partida to clsGenDatRein, whose extra lines go
 * in right behind it. A small factory lets a caller put another writer in place of this one.
 */
#include "clsFicFC_XML.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "TextoXML.h"
#include "RunError.h"
#include "clsGenDatRein.h"

#include <QSaveFile>

namespace clsFicFC_XML_Fabrica {

namespace {
Fabrica &installed()
{
    // A local static is built on first use, so a factory can be installed even during another
    // file's static initialisation.
    static Fabrica factory;
    return factory;
}
}  // namespace

void instalar(Fabrica p_fabrica) { installed() = std::move(p_fabrica); }

std::unique_ptr<clsFicFC_XML> crear() { return installed() ? installed()() : std::make_unique<clsFicFC_XML>(); }

}  // namespace clsFicFC_XML_Fabrica

namespace {

// The page of the TFI form in the common format.
constexpr int32_t kPaginaTFI = 25;

void avisoSinTitulo(const QString &p_strTexto) { platform::msgBox(p_strTexto, platform::MsgIcon::Information); }

// A line's terminator ("\r\n", "\n" or none) cut off and returned.
QByteArray cortarFinDeLinea(QByteArray &p_linea)
{
    // The pair is tested first; the other way round, "abc\r\n" would keep its "\r".
    if (p_linea.endsWith("\r\n")) {
        p_linea.chop(2);
        return QByteArrayLiteral("\r\n");
    }
    if (p_linea.endsWith('\n')) {
        p_linea.chop(1);
        return QByteArrayLiteral("\n");
    }
    return {};
}

}  // namespace

clsFicFC_XML::clsFicFC_XML()
    : m_objInfoListasXML(std::make_unique<clsInfoListasXML>()),
      m_objGeneradorFtoComun(std::make_unique<clsGeneradorFtoComun>())
{
}

// Closing comes before deleting, because the passes rewrite the file under the same name. The call
// names this class: in a base destructor the derived part is already gone, so a derived booCerrar
// is not reached from here.
clsFicFC_XML::~clsFicFC_XML()
{
    helpers::sinAviso([&] {
        clsFicFC_XML::booCerrar();
        if (m_booTemporal && KVG_FIC::booExisteFichero(m_strFichero))
            KVG_FIC::booBorrarFichero(m_strFichero);
    });
}

bool clsFicFC_XML::booCrear(const QString &p_strFichero, const Collection &p_colValoresObjetoPropiedad)
{
    if (m_booAbierto) {
        avisoSinTitulo(helpers::localized(QStringLiteral("No puede utilizar este objeto sin cerrar previamente."),
                                          QStringLiteral("Ezin da objektu hau erabili aurretik itxi gabe.")));
        return false;
    }
    // Reset before the name is chosen: left true from an earlier temporary file, it would make the
    // destructor delete the named file of this run.
    m_booTemporal = false;
    m_booAbierto = false;
    return helpers::atrapar(QStringLiteral("booCrear"), [&] {
        if (p_strFichero.isEmpty()) {
            const QString temporal = KVG_FIC::strFicheroTemporal(QStringLiteral("GDOC"));
            if (temporal.isEmpty())
                throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se puede crear el fichero temporal."),
                                                   QStringLiteral("Ezin da aldi baterako fitxategia sortu.")));
            m_strFichero = temporal;
            m_booTemporal = true;
        } else {
            m_strFichero = p_strFichero;
        }
        m_fic.setFileName(m_strFichero);
        if (!m_fic.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se puede abrir el fichero '%1': %2"), QStringLiteral("Ezin da '%1' fitxategia ireki: %2"))
                                   .arg(m_strFichero, helpers::fileErrorDescription(m_fic)));
        // Set only after the open succeeded, so that a file that cannot be opened leaves the
        // object free for another try.
        m_booAbierto = true;
        if (m_objGeneradorFtoComun)
            m_objGeneradorFtoComun->setColValoresObjetoPropiedad(p_colValoresObjetoPropiedad);
    });
}

// The line goes out as given, with no escaping here. True may mean only that QFile has buffered
// the bytes; whether they could really be written shows at the flush in booCerrar.
bool clsFicFC_XML::booEscribirRegistro(const QString &p_strRegistro)
{
    if (!m_booAbierto) {
        avisoSinTitulo(helpers::localized(QStringLiteral("No se puede escribir en el archivo ya que no está abierto."),
                                          QStringLiteral("Ezin da fitxategian idatzi, ez baitago irekita.")));
        return false;
    }
    if (m_fic.write(B_FUN_IMAGEN::bytesLineaXML(p_strRegistro) + "\r\n") >= 0)
        return true;
    avisoSinTitulo(helpers::localized(QStringLiteral("Error de escritura en fichero.\r\n\r\nFichero: '%1'.\r\n\r\nError:   '%2'.\r\n\r\nRegistro: '%3'."),
                                      QStringLiteral("Idazketa-errorea fitxategian.\r\n\r\nFitxategia: '%1'.\r\n\r\nErrorea:   '%2'.\r\n\r\nErregistroa: '%3'."))
                       .arg(m_strFichero, helpers::fileErrorDescription(m_fic), p_strRegistro));
    return false;
}

bool clsFicFC_XML::booEscribirColeccion(const Collection &p_colRegistros)
{
    bool ok = true;
    if (!helpers::atrapar(QStringLiteral("booEscribirColeccion"), [&] {
            for (const auto &registro : p_colRegistros)
                if (!booEscribirRegistro(registro.value.toString())) {
                    // The return leaves only the lambda, with no error raised, so the refusal
                    // travels in ok. Lines written before it stay in the file.
                    ok = false;
                    return;
                }
        }))
        ok = false;
    return ok;
}

bool clsFicFC_XML::booCerrar()
{
    if (!m_booAbierto)
        return true;
    // Cleared before anything can fail, so a second call, such as the destructor's, returns true
    // at once instead of running the passes again over a file already reworked.
    m_booAbierto = false;
    // A write that only fails when the buffer goes out must not pass as a complete file.
    const bool escrito = m_fic.flush();
    // Read before close(), which resets the device's error state.
    const QString error = helpers::fileErrorDescription(m_fic);
    m_fic.close();
    if (!escrito) {
        helpers::reportFailure(QStringLiteral("booCerrar"), helpers::localized(QStringLiteral("Error de escritura en fichero '%1': %2"),
                                                                   QStringLiteral("Idazketa-errorea '%1' fitxategian: %2"))
                                                                .arg(m_strFichero, error));
        return false;
    }
    // Each pass reads what the one before left, and the first false ends the chain. A list object
    // or generator set to null just skips its pass.
    if (m_objInfoListasXML && !m_objInfoListasXML->booGenerarDatosListas(m_strFichero, m_strBD))
        return false;
    if (!booEliminarSegundasPaginasTFI(m_strFichero, kPaginaTFI))
        return false;
    return !m_objGeneradorFtoComun || m_objGeneradorFtoComun->booGenerarFichero(m_strFichero);
}

bool clsFicFC_XML::booCopiar(const QString &p_strDestino)
{
    if (m_booAbierto) {
        avisoSinTitulo(helpers::localized(QStringLiteral("No se puede copiar el archivo ya que se encuentra abierto.\r\n\r\nFichero: '%1'."),
                                          QStringLiteral("Ezin da fitxategia kopiatu, irekita baitago.\r\n\r\nFitxategia: '%1'."))
                           .arg(m_strFichero));
        return false;
    }
    if (!KVG_FIC::booExisteFichero(m_strFichero)) {
        avisoSinTitulo(helpers::localized(QStringLiteral("No se encuentra el archivo '%1'"), QStringLiteral("Ez da '%1' fitxategia aurkitzen"))
                           .arg(m_strFichero));
        return false;
    }
    bool ok = false;
    helpers::atrapar(QStringLiteral("booCopiar"), [&] { ok = KVG_FIC::booCopiarFichero(m_strFichero, p_strDestino); });
    return ok;
}

// One read does both jobs. With pages 25, 25 and 30, the first 25 and the 30 are copied, and the
// second 25 is dropped from its opening line to its closing one. Partidas in a dropped page are
// not collected, so they generate nothing.
bool clsFicFC_XML::booEliminarSegundasPaginasTFI(const QString &p_strFichero, int32_t p_lngIdPagina)
{
    const QString titulo = QStringLiteral("booEliminarSegundasPaginasTFI");
    clsGenDatRein reinversion;
    QFile entrada(p_strFichero);
    // The new file is written beside the old one and renamed into place only when complete.
    QSaveFile salida(p_strFichero);
    if (!helpers::atrapar(titulo, [&] {
            if (!entrada.open(QIODevice::ReadOnly))
                throw RunError(kErrFileNotFound, helpers::localized(QStringLiteral("No se puede abrir el fichero '%1': %2"), QStringLiteral("Ezin da '%1' fitxategia ireki: %2"))
                                       .arg(p_strFichero, helpers::fileErrorDescription(entrada)));
            if (!salida.open(QIODevice::WriteOnly))
                throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se puede crear el fichero temporal junto a '%1': %2"),
                                                   QStringLiteral("Ezin da aldi baterako fitxategia sortu '%1' fitxategiaren ondoan: %2"))
                                       .arg(p_strFichero, helpers::fileErrorDescription(salida)));
        }))
        return false;

    // The identifier exactly: its plain digits, or at least two digits ("05" for 5); 250 is
    // another page.
    const QString numero = QStringLiteral("NUM='") + QString::number(p_lngIdPagina) + u'\'';
    const QString numeroDosCifras =
        QStringLiteral("NUM='") + QStringLiteral("%1").arg(p_lngIdPagina, 2, 10, QLatin1Char('0')) + u'\'';
    bool primeraVista = false;
    bool saltando = false;
    bool enPartida = false;
    QStringList partida;
    bool fallo = false;
    while (!fallo && !entrada.atEnd()) {
        QByteArray linea = entrada.readLine();
        // readLine gives an empty array on an error too, while a blank line still holds its line
        // end at this point, so the two cannot be confused.
        if (linea.isEmpty() && entrada.error() != QFileDevice::NoError) {
            helpers::reportFailure(titulo, helpers::fileErrorDescription(entrada));
            fallo = true;
            break;
        }
        // Kept lines are written back from this untouched copy, byte for byte; the cut and
        // converted forms serve for matching and collecting.
        const QByteArray original = linea;
        QByteArray fin = cortarFinDeLinea(linea);
        const QString t = helpers::upperTrim(QString::fromLatin1(linea));
        if (t.startsWith(QStringLiteral("<PAGINA")) && (t.contains(numero) || t.contains(numeroDosCifras))) {
            if (!primeraVista)
                primeraVista = true;
            else
                saltando = true;
        }
        if (!saltando) {
            QStringList extras;
            if (t.startsWith(QStringLiteral("<PARTIDA>"))) {
                partida.clear();
                enPartida = true;
            } else if (t.startsWith(QStringLiteral("</PARTIDA"))) {
                // A closing tag without an opening one before it generates nothing.
                if (enPartida) {
                    enPartida = false;
                    reinversion.ControlDatosReinvesion(partida, extras);
                }
                partida.clear();
            } else if (enPartida) {
                partida << helpers::trimBlanks(QString::fromLatin1(linea));
            }
            if (salida.write(original) < 0)
                fallo = true;
            // Generated lines take the line end of the line they follow; CR LF stands in when the
            // file's last line has none.
            if (fin.isEmpty())
                fin = QByteArrayLiteral("\r\n");
            // A last line without its end still gets one before the generated lines.
            if (!extras.isEmpty() && !original.endsWith('\n') && salida.write(fin) < 0)
                fallo = true;
            for (const QString &extra : std::as_const(extras))
                if (salida.write(B_FUN_IMAGEN::bytesLineaXML(extra) + fin) < 0)
                    fallo = true;
            if (fallo)
                helpers::reportFailure(titulo, helpers::fileErrorDescription(salida));
        }
        // Tested after the writing, so the closing line of a dropped page is dropped as well.
        // Clearing the register lets the next page generate the same partidas again. The tag
        // counts only when it fills its line.
        if (t == u"</PAGINA>") {
            saltando = false;
            reinversion.ClearRegistroPagina();
        }
    }
    // Closed before commit(), since on Windows a file that is still open may not be replaced by a
    // rename.
    entrada.close();
    if (!fallo && !salida.commit()) {
        helpers::reportFailure(titulo, helpers::localized(QStringLiteral("No se puede reemplazar el fichero '%1': %2"),
                                              QStringLiteral("Ezin da '%1' fitxategia ordeztu: %2"))
                                           .arg(p_strFichero, helpers::fileErrorDescription(salida)));
        fallo = true;
    }
    // Nothing is renamed after a failure, so the old file stays as it was.
    if (fallo)
        salida.cancelWriting();
    return !fallo;
}
