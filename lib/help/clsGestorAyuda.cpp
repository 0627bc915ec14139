/*
 * Opens the help page given by a folder, a name, a language and an extension. The extensions HTML
 * and HTM open it in a modal F_INTERNET window; any other one makes Ayuda look up the program for
 * the file, show a message if there is none, and otherwise start the browser or hand the page to
 * the desktop. The lookup, the browser's path and the launch are callables filled in by the
 * constructor, and Ayuda works only through them for those three steps.
 */
#include "clsGestorAyuda.h"

#include "Atrapar.h"
#include "B_API.h"
#include "F_INTERNET.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "Process.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kTitulo = QStringLiteral("Gestor Ayuda");

// Returns a code in the sense Ayuda expects: up to 32 is a failure that strErrorAsociacion can put
// into words, above it a success. Hence 2 for a missing file, 31 for one without a program and 42
// when a program was found.
int buscarConElEscritorio(const QString &p_strFichero, QString &p_strPrograma)
{
    if (!QFileInfo(p_strFichero).isFile())
        return 2;
    p_strPrograma = platform::findExecutable(p_strFichero);
    return p_strPrograma.isEmpty() ? 31 : 42;
}

// An absolute local address for a page path.
QString direccionFichero(const QString &p_strPagina, const QString &p_strMarcador)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(p_strPagina).absoluteFilePath());
    // A null marker leaves the address without a "#", which is what Ayuda asks for by passing
    // QString().
    if (!p_strMarcador.isNull())
        url.setFragment(p_strMarcador);
    // Full encoding keeps the address in one piece: a space in the path becomes %20.
    return url.toString(QUrl::FullyEncoded);
}

bool mismoPrograma(const QString &p_strUno, const QString &p_strOtro)
{
    const QFileInfo uno(p_strUno), otro(p_strOtro);
    // Canonical paths make two links to the same program equal. If either file does not exist its
    // canonical path is empty, and the cleaned absolute paths are compared instead.
    const QString realUno = uno.canonicalFilePath(), realOtro = otro.canonicalFilePath();
    if (!realUno.isEmpty() && !realOtro.isEmpty())
        return realUno == realOtro;
    return QDir::cleanPath(uno.absoluteFilePath()) == QDir::cleanPath(otro.absoluteFilePath());
}

}  // namespace

clsGestorAyuda::clsGestorAyuda()
    : buscarPrograma(buscarConElEscritorio), programaNavegador(platform::webBrowserProgram),
      lanzarPrograma([](const QString &p_strPrograma, const QStringList &p_argumentos) {
          return platform::startDetached(p_strPrograma, p_argumentos);
      })
{
}

QString clsGestorAyuda::strFicheroPagina(const QString &p_strRuta, const QString &p_strNombre, const QString &p_strIdioma,
                                         const QString &p_strExtenFichero)
{
    // Language C and extension PDF add "_C.PDF" to the composed path.
    return KVG_FIC::strComponerRuta(p_strRuta, p_strNombre) + u'_' + p_strIdioma + u'.' + p_strExtenFichero;
}

QString clsGestorAyuda::strErrorAsociacion(int p_intNumero)
{
    switch (p_intNumero) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Out of memory");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("Incomplete or invalid file association");
    case 28: return QStringLiteral("DDE Time out");
    case 29: return QStringLiteral("DDE transaction failed");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No association for file extension");
    case 32: return QStringLiteral("DLL not found");
    default: return QStringLiteral("Unknown error");
    }
}

Variant clsGestorAyuda::Ayuda(const QString &p_strRuta, const QString &p_strNombre, const QString &p_strIdioma,
                              const QString &p_strMarcador, const QString &p_strExtenFichero)
{
    const QString pagina = strFicheroPagina(p_strRuta, p_strNombre, p_strIdioma, p_strExtenFichero);
    // The comparison is case-sensitive: "html" in small letters takes the desktop route below.
    if (p_strExtenFichero == u"HTML" || p_strExtenFichero == u"HTM") {
        helpers::atrapar(kTitulo, [&] {
            F_INTERNET ventana;
            // Both fields have to be set before exec, because the window reads them when it is
            // first shown.
            ventana.strIdioma = p_strIdioma;
            ventana.strURL = pagina + u'#' + p_strMarcador;
            ventana.exec();
        });
        return Variant();
    }
    QString programa;
    int numero = 0;
    // Only a page of the help folder goes to the desktop: a link or a program put there is refused.
    if (QFileInfo::exists(pagina) && !B_API::booDocumentoPropio(pagina, {p_strRuta})) {
        // Code 5 reads "Access denied". A page that does not exist skips this branch and reaches
        // the lookup, whose default reports it as code 2.
        platform::messageBox().show(kTitulo, strErrorAsociacion(5), platform::MsgIcon::None, platform::MsgButtons::Ok);
        return Variant();
    }
    // numero starts at 0, so a lookup that fails before giving a code ends in the branch below
    // with "Unknown error".
    helpers::atrapar(kTitulo, [&] { numero = buscarPrograma(pagina, programa); });
    if (numero <= 32) {
        platform::messageBox().show(kTitulo, strErrorAsociacion(numero), platform::MsgIcon::None,
                                    platform::MsgButtons::Ok);
        return Variant();
    }
    helpers::atrapar(kTitulo, [&] {
        const QString navegador = programaNavegador ? programaNavegador() : QString();
        if (!navegador.isEmpty() && mismoPrograma(programa, navegador)) {
            // Only the browser is started directly, with the marker in the address it receives as
            // argument. A blank marker needs none of this, and the desktop opens the plain path.
            if (!helpers::trimBlanks(p_strMarcador).isEmpty())
                lanzarPrograma(programa, {direccionFichero(pagina, p_strMarcador)});
            else
                platform::openWithDesktop(pagina);
            return;
        }
        // Any other program gets the page without its marker.
        platform::openWithDesktop(direccionFichero(pagina, QString()));
    });
    return Variant();
}

void clsGestorAyuda::MostrarAyuda(const QString &p_strNombre, const QString &p_strIdioma, const QString &p_strMarcador,
                                  const QString &p_strExtenFichero)
{
    // Uses the folder stored in strRuta and drops the result, which is an empty Variant on every
    // path of Ayuda.
    helpers::sinAviso([&] { Ayuda(strRuta, p_strNombre, p_strIdioma, p_strMarcador, p_strExtenFichero); });
}
