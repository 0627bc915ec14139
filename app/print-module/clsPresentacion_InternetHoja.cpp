// The online information sheet: page 34903 with the online file's name, date and size and the
// print module's version, printed on the run's printer for the user to keep.
#include "clsPresentacion.h"
#include "HelperSupport.h"

#include "Atrapar.h"
#include "ClsProcesadorImpresion.h"
#include "FCC.h"
#include "FuncionesEspecialesObjetos.h"
#include "RunError.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsGestorXML.h"
#include "clsgestorObjetos.h"

#include <QFileInfo>
#include <QLocale>

namespace zhm {

namespace {

const QString kInternet = QStringLiteral("INTERNET");

// The sheet is read in the run's language, so its numbers and dates are written as that
// language writes them, whatever the system's locale: Basque ("E") or Castilian.
QLocale localeDelIdioma(const QString &p_strIdioma)
{
    return p_strIdioma.trimmed().toUpper() == u"E" ? QLocale(QLocale::Basque, QLocale::Spain)
                                                   : QLocale(QLocale::Spanish, QLocale::Spain);
}

// "###,###,##0": every three digits grouped with the language's thousands separator.
QString strTamanoFichero(qint64 p_lngBytes, const QLocale &p_locale)
{
    const QString separador = p_locale.groupSeparator();
    QString cifras = QString::number(p_lngBytes);
    for (qsizetype i = cifras.size() - 3; i > 0; i -= 3)
        cifras.insert(i, separador);
    return cifras;
}

// "DD/MM/YYYY" with the language's date separator.
QString strFechaFichero(const QDate &p_fecha, const QLocale &p_locale)
{
    QString separador = QStringLiteral("/");
    for (const QChar c : p_locale.dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace()) {
            separador = c;
            break;
        }
    return p_fecha.toString(QStringLiteral("dd")) + separador + p_fecha.toString(QStringLiteral("MM")) + separador
           + p_fecha.toString(QStringLiteral("yyyy"));
}

}  // namespace

bool clsPresentacion::booImprimirHojaInternet(ClsProcesadorImpresion &p_objProcesador)
{
    bool ok = true;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Imprimir Hoja Internet"), QStringLiteral("Interneteko orria inprimatu")), accion))
            ok = false;
    };
    auto asignar = [&](const QString &propiedad, const Variant &valor) {
        Collection instancia = helpers::coleccionDe(colInternet.item(kInternet));
        objGestorObjetos->AsignarValor(kInternet, propiedad, valor, instancia);
    };
    QString impresora, ruta, ajustada, version;
    QLocale notacion = localeDelIdioma(QString());
    paso([&] {
        impresora = objGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        notacion = localeDelIdioma(objGestorParametros->strParametro(QStringLiteral("IDIOMA")));
        // The path of the file the builder wrote: without its surrounding blanks, which would
        // otherwise take places of the shortened path's width.
        ruta = objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed();
    });
    paso([&] {
        ajustada = strAcortarRuta(ruta, objGestorObjetos->lngNumero(kInternet, QStringLiteral("XML_NOM_FIC_AJUSTADO")));
    });
    paso([&] { version = strVersionFormulario(); });
    // The file's own date and size: while it waits beside its place, those of the one waiting.
    const QString preparado = objGestorXML ? objGestorXML->strFicheroPreparado() : QString();
    const QFileInfo fichero(preparado.isEmpty() ? ruta : preparado);
    auto exigirFichero = [&] {
        if (!fichero.isFile())
            throw RunError(kErrFileNotFound, helpers::localized(QStringLiteral("No se encuentra el fichero %1"), QStringLiteral("Ez da %1 fitxategia aurkitzen")).arg(ruta));
    };
    paso([&] { asignar(QStringLiteral("XML_FIC_NOM"), ruta); });
    paso([&] { asignar(QStringLiteral("XML_NOM_FIC_AJUSTADO"), ajustada); });
    paso([&] {
        exigirFichero();
        asignar(QStringLiteral("XML_FIC_FECHA"), strFechaFichero(fichero.lastModified().date(), notacion));
    });
    paso([&] {
        exigirFichero();
        asignar(QStringLiteral("XML_FIC_TAM"), strTamanoFichero(fichero.size(), notacion));
    });
    paso([&] { asignar(QStringLiteral("VERSION"), version); });
    Collection valores;
    paso([&] {
        objGestorObjetos->booObtenerMAC_IMP(helpers::coleccionDe(colInternet.item(kInternet)), kInternet, valores, false,
                                            QStringLiteral("C"));
    });
    if (!ok)
        return false;
    // After a cancel nothing is printed: the processor's print file holds no finished sheet.
    if (objGestorProgreso && objGestorProgreso->booCancelado())
        return false;
    paso([&] {
        p_objProcesador.ImprimirPagina(valores, QStringLiteral("34903"), QStringLiteral("Modelo 349 - Hoja Internet"), false,
                                       std::nullopt);
        p_objProcesador.FinalizarDocumento();
    });
    if (ok && p_objProcesador.booDocumentoIncompleto()) {
        FuncionesEspecialesObjetos::ColeccionarError(*this, QStringLiteral("409"), 0, strReferencia(),
                                                     objGestorParametros->strParametro(QStringLiteral("IDIOMA")),
                                                     p_objProcesador.strMotivoIncompleto(), false, false);
        return false;
    }
    if (ok)
        paso([&] {
            if (!p_objProcesador.booImprimir_DocFichero(p_objProcesador.strFicheroDOC(), impresora, true))
                ok = false;
        });
    return ok;
}

}  // namespace zhm
