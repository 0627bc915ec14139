// The printed forms of the paper road: the interested party's and the administration's
// documents, made of the presenter's and the declarants' cover pages, the PDF417 symbol pages
// and the labels, composed by the print engine and sent to the printer once per copy.
#include "clsPresentacion.h"

#include "Atrapar.h"
#include "ClsGestorErrores.h"
#include "ClsProcesadorImpresion.h"
#include "FuncionesEspecialesObjetos.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "clsGestorMensajes.h"
#include "clsGestorXML.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsgestorObjetos.h"
#include "Idioma.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace zhm {

namespace {

// On this road the DEC349 instance lives in colOtros, made anew by booObtenerSalidas_Papel, and
// not in colInternet as on the online road. It is one instance for all the pages, so a page must
// set or clear the marks it depends on.
const QString kDEC349 = QStringLiteral("DEC349");
const QString kPDF349 = QStringLiteral("PDF349");
const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kEtiqueta = QStringLiteral("ETIQUETA");

// Two fields of a page that share a counter would print one value over the other.
QString mismoContador(const QString &p_strPagina)
{
    return helpers::localized(QStringLiteral("Dos campos de la página %1 usan el mismo contador."),
                              QStringLiteral("%1 orriko bi eremuk kontagailu bera erabiltzen dute."))
        .arg(p_strPagina);
}

// The label of the declarants' cover pages and of their steps.
QString strTituloCaratulasDeclarantes()
{
    return helpers::localized(QStringLiteral("Imprimir caratula de Declarante con datos de operadores"),
                              QStringLiteral("Aitorpen-egilearen azala operadoreen datuekin inprimatu"));
}

const QString kTituloInteresado = QStringLiteral("Ejemplar Interesado Mod.349");
const QString kTituloAdministracion = QStringLiteral("Ejemplar Administración Mod.349");

// The empty text matters as much as the "X": it wipes a mark that an earlier page left in the
// shared instance.
QString marca(bool p_booSi) { return p_booSi ? QStringLiteral("X") : QString(); }

// One rule for the declaration's marks wherever they are read: trimmed and upper-cased.
QString strMarcaNormalizada(const QString &p_strValor) { return p_strValor.trimmed().toUpper(); }

// "Villa, 5 de marzo de 2011", or in Basque "Villa, 2011ko martxoaren 5a" (the month as the user
// wrote it, its case ending in the same case); empty when the month is blank or the day or the
// year is 0.
QString strLugarFecha(const QString &p_strLugar, int32_t p_lngDia, const QString &p_strMes, int32_t p_lngAno,
                      const QString &p_strIdioma)
{
    const QString mes = p_strMes.trimmed();
    if (mes.isEmpty() || p_lngDia == 0 || p_lngAno == 0)
        return QString();
    if (Idioma::leer(p_strIdioma).booEuskera()) {
        // A month equal to its own upper-case form is taken as written in capitals, and the
        // endings follow it. "MARTXOA" with day 5 and year 2011 gives "Villa, 2011KO MARTXOAREN
        // 5A"; "martxoa" keeps the endings in lower case.
        const bool mayusculas = mes == mes.toUpper();
        auto sufijo = [mayusculas](const char *p_sufijo) {
            const QString texto = QString::fromLatin1(p_sufijo);
            return mayusculas ? texto.toUpper() : texto;
        };
        return p_strLugar + QStringLiteral(", ") + QString::number(p_lngAno) + sufijo("ko ") + mes + sufijo("ren ")
               + QString::number(p_lngDia) + sufijo("a");
    }
    return p_strLugar + QStringLiteral(", ") + QString::number(p_lngDia) + QStringLiteral(" de ") + p_strMes
           + QStringLiteral(" de ") + QString::number(p_lngAno);
}

// The place and date of the signature that an instance of the presenter or a declarant holds.
QString strLugarFechaFirma(clsgestorObjetos &p_objGestorObjetos, const QString &p_strObjeto,
                           const Collection &p_colInstancia, const QString &p_strIdioma)
{
    // The parts start as empty text and 0, so a date that was not filled in reaches strLugarFecha
    // as blank and the line is left empty on the form.
    QString lugar;
    QString mes;
    int32_t dia = 0;
    int32_t ano = 0;
    p_objGestorObjetos.RecuperarValor(p_strObjeto, QStringLiteral("FIRMA_LOCALIDAD_ADIC"), lugar, p_colInstancia);
    p_objGestorObjetos.RecuperarValor(p_strObjeto, QStringLiteral("FIRMA_FECHA_DIA_ADIC"), dia, p_colInstancia);
    p_objGestorObjetos.RecuperarValor(p_strObjeto, QStringLiteral("FIRMA_FECHA_MES_ADIC"), mes, p_colInstancia);
    p_objGestorObjetos.RecuperarValor(p_strObjeto, QStringLiteral("FIRMA_FECHA_ANO_ADIC"), ano, p_colInstancia);
    return strLugarFecha(lugar, dia, mes, ano, p_strIdioma);
}

// 100 / (pages × copies), halves to even.
int32_t lngAvance(int32_t p_lngPaginas, int32_t p_lngCopias)
{
    // Copies are tested before pages, so a run that asks for no copies gets 0 even when there is
    // nothing to print. Copies wanted with no pages is an error, which the caller's step turns
    // into a failed run.
    if (p_lngCopias <= 0)
        return 0;
    if (p_lngPaginas <= 0)
        throw RunError::fromNumber(kErrDivisionByZero);
    // 3 pages in 2 copies give 100 / 6 = 16.67, so 17; 8 pages in 1 copy give 12.5, so 12. The
    // product is made in double, where two large counts cannot overflow an integer.
    return int32_t(std::nearbyint(100.0 / (double(p_lngPaginas) * double(p_lngCopias))));
}

}  // namespace

// Composes one page into the document from the values gathered for it. Nothing goes to the printer
// at this point: that happens in booImprimirCopiasPapel, once the document has been finished. An
// exception from the engine comes back as false.
bool clsPresentacion::booImprimirDocumento(ClsProcesadorImpresion &p_objDocumento, const Collection &p_colValores,
                                           const QString &p_strPagina, const QString &p_strTitulo)
{
    return helpers::atrapar(helpers::localized(QStringLiteral("Imprimir documento"), QStringLiteral("Dokumentua inprimatu")), [&] {
        p_objDocumento.ImprimirPagina(p_colValores, p_strPagina, p_strTitulo, false, std::nullopt);
    });
}

// Composes the presenter's cover page. It first sets the marks and texts in the DEC349 and
// presenter's instances, then gathers their values by counter, and then hands them to the engine.
// A failed step does not stop the others or the page itself; it makes the return value false, on
// which the paper road does not send the document.
bool clsPresentacion::booImprimirCaratulaPresentador(bool p_booAdministracion, ClsProcesadorImpresion &p_objDocumento,
                                                     bool p_booInternet)
{
    const QString titulo = helpers::localized(QStringLiteral(" Imprimir Caratula del Presentador"), QStringLiteral("Aurkezlearen azala inprimatu"));
    bool ok = true;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(titulo, accion))
            ok = false;
    };
    const QString pagina = p_booInternet ? QStringLiteral("34921") : QStringLiteral("34911");
    Collection valores;
    Collection dec;
    Collection presentador;
    // Both collections share their contents with the stored instances, so the assignments below
    // change what later pages and the labels read. If this step fails they stay empty.
    paso([&] {
        dec = helpers::coleccionDe(colOtros.item(kDEC349));
        presentador = helpers::coleccionDe(objPresentador->colValores.item(kPresentador));
    });
    auto asignarDec = [&](const char *propiedad, const Variant &valor) {
        objGestorObjetos->AsignarValor(kDEC349, QString::fromLatin1(propiedad), valor, dec);
    };
    // The instance may still hold the "X" of a substitutive declaration: the administration's
    // cover is composed after the declarants' pages of the interested party's copy. Without this
    // the presenter's page could show a declarant's mark.
    paso([&] { asignarDec("DEC_SUSTITUTIVA", QString()); });
    const QString tituloCopia = p_booAdministracion ? kTituloAdministracion : kTituloInteresado;
    paso([&] {
        asignarDec("EJEMPLAR_ADMINISTRACION", marca(p_booAdministracion));
        asignarDec("EJEMPLAR_INTERESADO", marca(!p_booAdministracion));
    });
    paso([&] {
        // All six support marks are written, the empty ones too, because the declarants' pages use
        // the same properties with other values.
        asignarDec("SOPORTE_INDIVIDUAL", QString());
        asignarDec("SOPORTE_COL_PRES", QStringLiteral("X"));
        asignarDec("SOPORTE_COL_DECL", QString());
        asignarDec("SOPORTE_CINTA", QString());
        asignarDec("SOPORTE_DISCO", QStringLiteral("X"));
        asignarDec("SOPORTE_IMPRESO", QString());
    });
    paso([&] {
        // One of the two position fields is blanked so that they do not both appear: CARGO_EMPLEO
        // when there is a representative, CARGO_ADIC when there is none. The presenter's page has
        // no substitute for the signature, so without a representative FIRMA_PERSONA is empty.
        QString representante;
        objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("NOMBRE_REPRESENTANTE"), representante, presentador);
        objGestorObjetos->AsignarValor(kPresentador,
                                       representante.trimmed().isEmpty() ? QStringLiteral("CARGO_ADIC")
                                                                         : QStringLiteral("CARGO_EMPLEO"),
                                       QString(), presentador);
        asignarDec("FIRMA_PERSONA", representante);
    });
    paso([&] {
        asignarDec("FECHA_IMPRESION", strLugarFechaFirma(*objGestorObjetos, kPresentador, presentador, strIdiomaRun()));
    });
    // The postal code is stored as a number and printed as text, so the text goes into an
    // auxiliary property and the number stays as it was.
    paso([&] {
        int32_t codigo = 0;
        objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("COD_POSTAL_ADIC"), codigo, presentador);
        objGestorObjetos->AsignarValor(kPresentador, QStringLiteral("COD_POSTAL_AUXILIAR_REP"), strCodigoPostalXML(codigo),
                                       presentador);
    });
    paso([&] {
        QString periodo;
        objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("PERIODO"), periodo, presentador);
        asignarDec("PERIODO_TEXTO", strLiteralPeriodo(periodo));
    });
    paso([&] {
        asignarDec("SELLO_ELECTRONICO", strSelloElectronico);
        asignarDec("VERSION", strVersionFormulario());
    });
    paso([&] {
        // The online cover reuses the values of the document already built for the XML, so that
        // the page and the file agree. A sole declaration has no presenter's document, and its
        // values are made on the spot. The return leaves the step before the paper gathering, so
        // the DEC349 values set above are not added to this page.
        if (p_booInternet) {
            if (!objGestorXML)
                throw RunError::fromNumber(kErrObjectVariableNotSet);
            valores = colDeclaraciones.size() > 1 ? objGestorXML->colValoresDocumento(true, 0)
                                                  : colValoresCaratulaPresentadorSola();
            return;
        }
        // Two separate results, so the second gathering runs even if the first one found a clash.
        // Both add to the same collection, and a counter used twice raises the error instead of
        // letting one value take the other's place unnoticed.
        const bool primero = objGestorObjetos->booObtenerMAC_IMP(presentador, kPresentador, valores, false, QStringLiteral("C"));
        const bool segundo = objGestorObjetos->booObtenerMAC_IMP(dec, kDEC349, valores, false, QStringLiteral("C"));
        if (!primero || !segundo)
            throw RunError(kErrDuplicateKey, mismoContador(pagina));
    });
    if (!booImprimirDocumento(p_objDocumento, valores, pagina, tituloCopia))
        ok = false;
    return ok;
}

// Creates the print engine that the paper road shares between its copies, and does nothing when
// there is one already. The read database must be open by then, because the engine takes it by
// reference.
bool clsPresentacion::booIniciarProcesadorImpresion(const QString &p_strIdioma)
{
    if (objProcesadorImpresion)
        return true;
    if (!dtbLectura)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    auto procesador = std::make_unique<ClsProcesadorImpresion>();
    const bool iniciado = procesador->booIniciar(
        *dtbLectura, p_strIdioma, QStringLiteral("349"), KVG_FIC::strComponerRuta(strCarpetaModulo, QStringLiteral("_WMF")),
        QStringLiteral("ZHM61510"), QORVA_VERSION_MAJOR, QORVA_VERSION_MINOR, QORVA_VERSION_REVISION,
        QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("MI_DEFIMP_PAGINAS"), QStringLiteral("MI_DEFIMP_CAMPOS"),
        QStringLiteral("MI_DEFIMP_LISTAS"), QStringLiteral("MI_MENSAJES_PROIMP"));
    // Kept even when not started: its run folders are removed with the presentation.
    objProcesadorImpresion = std::move(procesador);
    return iniciado;
}

// Composes the version text printed on the forms: the label of the PDF349 instance followed by the
// program's version.
QString clsPresentacion::strVersionFormulario()
{
    QString etiqueta;
    // The label is optional and its reading does not count as a failed step: etiqueta starts
    // empty, so without a label the text begins at the program's version.
    helpers::sinAviso([&] {
        objGestorObjetos->RecuperarValor(kPDF349, QStringLiteral("ETIQUETA"), etiqueta, helpers::coleccionDe(colPDF.item(kPDF349)));
    });
    // Without a parameter manager an empty optional is passed, which keeps "not known" apart from
    // a flag that is false.
    return etiqueta + KVG_STR::strVersionPrograma(objGestorParametros ? std::optional<bool>(objGestorParametros->BooKvo())
                                                                      : std::nullopt,
                                                  QStringLiteral("2010"));
}

// The declarant's own marks and texts of its cover page, in its instance and in "DEC349".
bool clsPresentacion::booMarcasCaratulaDeclarante(Collection &p_colDeclarante, Collection &p_colDec)
{
    // Steps are trapped singly, so one bad field costs that field and not the rest of the page's
    // marks. The caller must gather the DEC349 values before moving to the next declaration, since
    // the next call overwrites them.
    bool ok = true;
    const QString titulo = strTituloCaratulasDeclarantes();
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(titulo, accion))
            ok = false;
    };
    Collection &d = p_colDeclarante;
    auto asignarDec = [&](const char *propiedad, const Variant &valor) {
        objGestorObjetos->AsignarValor(kDEC349, QString::fromLatin1(propiedad), valor, p_colDec);
    };
    // Replaces the period left by the presenter's page or by the declaration before.
    // booImprimirEtiquetas later reads this same property for the label.
    paso([&] {
        QString periodo;
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("PERIODO"), periodo, d);
        asignarDec("PERIODO_TEXTO", strLiteralPeriodo(periodo));
    });
    paso([&] {
        QString representante;
        QString nombre;
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NOMBRE_REPRESENTANTE_ADIC"), representante, d);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NOMBRE_DECLARANTE"), nombre, d);
        // Chooses both who signs and which position field is blanked. With a representative, that
        // name signs and CARGO_EMPLEO is emptied; without one, the declarant's own name signs and
        // CARGO_ADIC is emptied.
        const bool conRepresentante = !representante.isEmpty();
        objGestorObjetos->AsignarValor(kDeclarante, conRepresentante ? QStringLiteral("CARGO_EMPLEO") : QStringLiteral("CARGO_ADIC"),
                                       QString(), d);
        asignarDec("FIRMA_PERSONA", conRepresentante ? representante : nombre);
    });
    paso([&] {
        int32_t codigo = 0;
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("COD_POSTAL_ADIC"), codigo, d);
        objGestorObjetos->AsignarValor(kDeclarante, QStringLiteral("COD_POSTAL_AUXILIAR_REP"), strCodigoPostalXML(codigo), d);
    });
    paso([&] {
        // find gives a null pointer for a property that is absent, which counts as unmarked here
        // and not as an error. A value such as " s" is normalised to "S" and so marks the page as
        // substitutive.
        const Variant *sustitutiva = d.find(QStringLiteral("DECL_SUSTITUTIVA"));
        const Variant *cambio = d.find(QStringLiteral("CAMBIO_PERIODO"));
        // Both marks are written for every declaration, empty when they do not apply; otherwise
        // the "X" of one declarant would pass to the next one's page.
        asignarDec("DEC_SUSTITUTIVA",
                   marca(sustitutiva && strMarcaNormalizada(sustitutiva->toString()) == QLatin1String("S")));
        asignarDec("CAMBIO_PERIODO", marca(cambio && strMarcaNormalizada(cambio->toString()) == QLatin1String("X")));
    });
    paso([&] {
        asignarDec("SOPORTE_CINTA", QString());
        asignarDec("SOPORTE_IMPRESO", QString());
        asignarDec("SOPORTE_DISCO", QStringLiteral("X"));
    });
    paso([&] {
        asignarDec("FECHA_IMPRESION", strLugarFechaFirma(*objGestorObjetos, kDeclarante, d, strIdiomaRun()));
    });
    return ok;
}

// The page of a declaration's PDF417 symbols on the administration's copy, then the symbols'
// bitmaps deleted (the engine keeps its own copies of the pictures).
bool clsPresentacion::booImprimirPaginaSimbolos(ClsProcesadorImpresion &p_objDocumento, const Collection &p_colValores,
                                                const Collection &p_colSimbolos, bool p_booHaySimbolos,
                                                const QString &p_strTituloCopia)
{
    // Becomes false if the page could not be composed or a bitmap could not be deleted; neither
    // failure stops the remaining deletions.
    bool ok = true;
    const QString titulo = strTituloCaratulasDeclarantes();
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(titulo, accion))
            ok = false;
    };
    const Collection &simbolos = p_colSimbolos;
    // The first bitmap's name decides for the whole set: if it is absent or empty, no page is
    // composed and nothing is deleted.
    const QString primero = simbolos.find(QStringLiteral("PDF_BMP_01")) ? simbolos.item(QStringLiteral("PDF_BMP_01")).toString()
                                                                         : QString();
    if (!primero.isEmpty()) {
        // Composing comes before the deletions below, since the page's values name these bitmap
        // files. The files are deleted even if the page fails, so that they do not pile up on
        // disk.
        if (p_booHaySimbolos && !booImprimirDocumento(p_objDocumento, p_colValores, QStringLiteral("34902"), p_strTituloCopia))
            ok = false;
        // The number in the key is padded to two digits, so 3 looks up "PDF_BMP_03". The places
        // run from 01 to 08, and a declaration with fewer symbols has the remaining ones absent or
        // empty, which are skipped.
        for (int i = 1; i <= 8; ++i) {
            const Variant *bloque = simbolos.find(QStringLiteral("PDF_BMP_%1").arg(i, 2, 10, QLatin1Char('0')));
            // A deletion has its own step: a file that cannot be removed is reported by name and
            // the loop goes on to the next one.
            if (bloque && !bloque->toString().isEmpty())
                paso([&] {
                    if (!QFile::remove(bloque->toString()))
                        throw RunError(kErrPathFileAccess, helpers::localized(QStringLiteral("No se puede borrar %1"), QStringLiteral("Ezin da %1 ezabatu")).arg(bloque->toString()));
                });
        }
    }
    return ok;
}

// Composes a cover page for each declaration and, on the administration's paper copy, the page of
// its symbols. The marks common to the set are written once before the loop, the declarant's own
// inside it. p_booGrave is cleared on entry and set if the calculation of a declaration's symbols
// reports a grave failure. A cancelled run returns false, so the paper road does not send the
// half-made document.
bool clsPresentacion::booImprimirCaratulasDeclarantes(bool p_booAdministracion, bool p_booPresentador,
                                                      ClsProcesadorImpresion &p_objDocumento, int32_t p_lngPaso,
                                                      bool p_booInternet, bool &p_booGrave)
{
    const QString titulo = strTituloCaratulasDeclarantes();
    bool ok = true;
    p_booGrave = false;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(titulo, accion))
            ok = false;
    };
    Collection dec;
    paso([&] { dec = helpers::coleccionDe(colOtros.item(kDEC349)); });
    auto asignarDec = [&](const char *propiedad, const Variant &valor) {
        objGestorObjetos->AsignarValor(kDEC349, QString::fromLatin1(propiedad), valor, dec);
    };
    bool haySimbolos = false;
    // Individual or collective is decided by the presence of a presenter, not by the number of
    // declarations. These marks hold for the whole loop because booMarcasCaratulaDeclarante does
    // not write them.
    paso([&] {
        asignarDec("SOPORTE_COL_PRES", QString());
        asignarDec("SOPORTE_INDIVIDUAL", marca(!p_booPresentador));
        asignarDec("SOPORTE_COL_DECL", marca(p_booPresentador));
        asignarDec("EJEMPLAR_ADMINISTRACION", marca(p_booAdministracion));
        asignarDec("EJEMPLAR_INTERESADO", marca(!p_booAdministracion));
    });
    const QString tituloCopia = p_booAdministracion ? kTituloAdministracion : kTituloInteresado;
    paso([&] {
        asignarDec("SELLO_ELECTRONICO", strSelloElectronico);
        asignarDec("VERSION", strVersionFormulario());
    });
    // The online cover uses the same page, 34921, as the presenter's online cover; paper has its
    // own page for the declarants.
    const QString pagina = p_booInternet ? QStringLiteral("34921") : QStringLiteral("34901");
    for (const auto &declaracion : colDeclaraciones) {
        // A cancelled run (a SIGTERM) prints no further form.
        if (objGestorProgreso && objGestorProgreso->booCancelado())
            return false;
        // These are new for each declaration. The gathering adds to valores, so a collection kept
        // from the one before would bring its values and cause clashes of counters.
        Collection valores;
        Collection simbolos;
        Collection d;
        paso([&] { d = helpers::coleccionDe(declaracion->objDeclarante->colValoresDeclarante().item(kDeclarante)); });
        if (!booMarcasCaratulaDeclarante(d, dec))
            ok = false;
        // Online pages composed with a step of 0 leave the progress window as it is; the paper
        // road reports even a step of 0, naming the declaration's reference.
        if (p_lngPaso != 0 || !p_booInternet)
            ActualizarVentanaProgreso(p_booAdministracion ? QStringLiteral("406") : QStringLiteral("402"), p_lngPaso,
                                      QStringLiteral("403"), declaracion->strReferencia);
        // An empty PDF349 instance is made even on copies without symbols, so the code below can
        // rely on its being there.
        paso([&] {
            if (!objGestorObjetos->booCrearObjeto(kPDF349, simbolos))
                throw RunError::fromNumber(kErrObjectVariableNotSet);
        });
        bool simbolosDeclaracion = false;
        // Symbols belong to the administration's paper copy alone. They are calculated before the
        // gathering because the bitmap names they leave in simbolos are among the values of the
        // page.
        if (p_booAdministracion && !p_booInternet) {
            bool grave = false;
            simbolosDeclaracion = booCalcularBMP(*declaracion, simbolos, grave);
            if (simbolosDeclaracion)
                haySimbolos = true;
            // A grave failure is remembered for the caller and makes the result false, but the
            // remaining declarations are still gone through.
            if (grave) {
                ok = false;
                p_booGrave = true;
            }
        }
        // The place of the declaration, counted from 1: the third element is 2 away from the
        // front, so it gives 3. This holds only while the elements lie together in memory and the
        // loop variable is a reference; a copy would have an unrelated address.
        const int32_t posicion = int32_t(&declaracion - &colDeclaraciones.front()) + 1;
        paso([&] {
            // Online, the values are those of the declarant's document already in the XML manager,
            // found by its place. The marks set in DEC349 above do not take part, as the return
            // skips the gathering.
            if (p_booInternet) {
                if (!objGestorXML)
                    throw RunError::fromNumber(kErrObjectVariableNotSet);
                valores = objGestorXML->colValoresDocumento(false, posicion);
                return;
            }
            bool completo = objGestorObjetos->booObtenerMAC_IMP(d, kDeclarante, valores, false, QStringLiteral("C"));
            // The call stands to the left of && so that it is made even after an earlier clash.
            // Put the other way round, a false completo would skip the gathering and the page
            // would lack that object's values as well.
            completo = objGestorObjetos->booObtenerMAC_IMP(dec, kDEC349, valores, false, QStringLiteral("C")) && completo;
            // The interested party's page has neither the presenter's values nor the symbols; the
            // administration's has both. Clashes are reported once, after everything has been
            // gathered.
            if (p_booAdministracion) {
                completo = objGestorObjetos->booObtenerMAC_IMP(helpers::coleccionDe(objPresentador->colValores.item(kPresentador)),
                                                               kPresentador, valores, false, QStringLiteral("C"))
                           && completo;
                completo = objGestorObjetos->booObtenerMAC_IMP(simbolos, kPDF349, valores, false, QStringLiteral("C")) && completo;
            }
            if (!completo)
                throw RunError(kErrDuplicateKey, mismoContador(pagina));
        });
        if (!booImprimirDocumento(p_objDocumento, valores, pagina, tituloCopia))
            ok = false;
        if (p_booAdministracion && !p_booInternet) {
            // The symbols' page takes the same values as the cover, which already include those of
            // PDF349. It must follow the cover at once, while the bitmaps of this declaration
            // still exist.
            if (!booImprimirPaginaSimbolos(p_objDocumento, valores, simbolos, haySimbolos, tituloCopia))
                ok = false;
            Q_UNUSED(simbolosDeclaracion);
        }
    }
    return ok;
}

// Composes the label page of the administration's copy. Its data come from the presenter for a
// collective filing and from the first declaration's declarant for an individual one; the two
// sources differ in property names and in how the totals are made.
bool clsPresentacion::booImprimirEtiquetas(bool p_booColectiva, ClsProcesadorImpresion &p_objDocumento)
{
    const QString titulo = helpers::localized(QStringLiteral("Imprimir Etiquetas"), QStringLiteral("Etiketak inprimatu"));
    bool ok = true;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(titulo, accion))
            ok = false;
    };
    Collection etiquetas;
    Collection etiqueta;
    // The label has an instance of its own, made for this call. The collection taken out of
    // etiquetas shares its contents, so what asignar writes is what is gathered at the end.
    paso([&] {
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, kEtiqueta, etiquetas))
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        etiqueta = helpers::coleccionDe(etiquetas.item(kEtiqueta));
    });
    auto asignar = [&](const char *propiedad, const Variant &valor) {
        objGestorObjetos->AsignarValor(kEtiqueta, QString::fromLatin1(propiedad), valor, etiqueta);
    };
    // The text of the period is not calculated again: it is the one the cover pages left in
    // DEC349, so the labels must be composed after them.
    paso([&] {
        QString periodo;
        objGestorObjetos->RecuperarValor(kDEC349, QStringLiteral("PERIODO_TEXTO"), periodo,
                                         helpers::coleccionDe(colOtros.item(kDEC349)));
        asignar("LITERAL_PERIODO", periodo);
    });
    // Declared outside the step because the next one uses them. If a reading fails, the values
    // behind it stay at 0 or empty, and the label is still composed while the method returns
    // false.
    int32_t ejercicio = 0, telefono = 0, relaciones = 0, declarantes = 0, operaciones = 0, rectificaciones = 0;
    QString nif, nombre, contacto, sustitutiva;
    paso([&] {
        const QString objeto = p_booColectiva ? kPresentador : kDeclarante;
        const Collection origen =
            p_booColectiva ? helpers::coleccionDe(objPresentador->colValores.item(kPresentador))
                           : helpers::coleccionDe(colDeclaraciones.at(0)->objDeclarante->colValoresDeclarante().item(kDeclarante));
        objGestorObjetos->RecuperarValor(objeto, QStringLiteral("EJERCICIO"), ejercicio, origen);
        objGestorObjetos->RecuperarValor(objeto, p_booColectiva ? QStringLiteral("NIF_PRESENTADOR") : QStringLiteral("NIF_DECLARANTE"),
                                         nif, origen);
        objGestorObjetos->RecuperarValor(objeto, p_booColectiva ? QStringLiteral("NOMBRE_PRESENTADOR") : QStringLiteral("NOMBRE_DECLARANTE"),
                                         nombre, origen);
        objGestorObjetos->RecuperarValor(objeto, QStringLiteral("NOM_RELACION"), contacto, origen);
        objGestorObjetos->RecuperarValor(objeto, QStringLiteral("TELF_RELACION"), telefono, origen);
        // The presenter brings its totals ready made, relations and declarants. The declarant has
        // operations and rectifications apart, which are added up in the next step.
        if (p_booColectiva) {
            objGestorObjetos->RecuperarValor(objeto, QStringLiteral("TOT_RELACIONES"), relaciones, origen);
            objGestorObjetos->RecuperarValor(objeto, QStringLiteral("TOT_DECLARANTES"), declarantes, origen);
        } else {
            objGestorObjetos->RecuperarValor(objeto, QStringLiteral("NUM_OPER_INTRA"), operaciones, origen);
            objGestorObjetos->RecuperarValor(objeto, QStringLiteral("NUM_OPER_INTRA_REC"), rectificaciones, origen);
            const Variant *marcaSustitutiva = origen.find(QStringLiteral("DECL_SUSTITUTIVA"));
            sustitutiva = marcaSustitutiva ? marcaSustitutiva->toString() : QString();
        }
    });
    paso([&] {
        // The records are the relations, one for each declarant, and one more for the presenter if
        // there is one. Collective: 40 relations and 3 declarants give 40 + 3 + 1 = 44.
        // Individual: 10 operations and 2 rectifications give 12 relations and 13 records.
        const int64_t relacionesEtiqueta = p_booColectiva ? int64_t(relaciones) : int64_t(operaciones) + rectificaciones;
        const int64_t registros = p_booColectiva ? int64_t(relaciones) + declarantes + 1 : relacionesEtiqueta + 1;
        // The limit is checked before the first assignment, so a total too large for the field
        // leaves the label without any of these values instead of with some of them. It also
        // covers the narrowing of relacionesEtiqueta below: that count is either a 32-bit value
        // from the start or one less than registros.
        if (registros > std::numeric_limits<int32_t>::max())
            throw RunError::fromNumber(kErrOverflow);
        asignar("SELLO_ELECTRONICO", strSelloElectronico);
        asignar("EJERCICIO", Variant(ejercicio));
        asignar("TOTAL_REGISTROS", Variant(int32_t(registros)));
        // A collective filing can mix substitutive and normal declarations, so its label leaves
        // this text empty.
        asignar("DESCTIPODECLCOMPLEMT_ETIQUETA",
                p_booColectiva ? QString()
                               : strMarcaNormalizada(sustitutiva) == QLatin1String("S") ? QStringLiteral("Ordezkoa / Sutitutiva")
                                                                                     : QStringLiteral("Normala / Normal"));
        asignar("DESCTIPODECL_ETIQUETA",
                p_booColectiva ? QStringLiteral("Taldekakoa / Colectiva") : QStringLiteral("Banakoa / Individual"));
        asignar("NIF_ETIQUETA", nif);
        asignar("NOMBRE_CONTACTO", contacto);
        asignar("NOMBRE_ETIQUETA", nombre);
        asignar("TELEFONO_CONTACTO", Variant(telefono));
        // An individual filing has no count of declarants to read and is written as 1.
        asignar("TOTAL_DEC_ETIQUETA", Variant(p_booColectiva ? declarantes : int32_t(1)));
        asignar("TOTAL_OPER_RECT_ETIQUETA", Variant(int32_t(relacionesEtiqueta)));
    });
    // The step is the share of one support, so 3 supports give 33. With none, the division is
    // skipped and the step is 0.
    ActualizarVentanaProgreso(QStringLiteral("401"),
                              m_intNumSoportes > 0 ? int32_t(std::nearbyint(100.0 / m_intNumSoportes)) : 0,
                              QStringLiteral("403"), QString());
    Collection valores;
    // As on the cover pages, two fields with the same counter are an error that names the page.
    paso([&] {
        if (!objGestorObjetos->booObtenerMAC_IMP(etiqueta, kEtiqueta, valores, false, QStringLiteral("C")))
            throw RunError(kErrDuplicateKey, mismoContador(QStringLiteral("34904")));
    });
    if (!booImprimirDocumento(p_objDocumento, valores, QStringLiteral("34904"), QStringLiteral("Etiquetas Modelo 349")))
        ok = false;
    return ok;
}

// Closes the document and tells whether it may be sent. FinalizarDocumento must come before the
// question, which is about the finished document. When it is incomplete, the engine's reason is
// added to the collected errors and false keeps the caller from sending it.
bool clsPresentacion::booFinalizarDocumentoPapel(ClsProcesadorImpresion &p_objDocumento, const QString &p_strIdioma)
{
    // A document the engine could not complete is never printed: a form with a page or a value
    // missing would reach the administration as if it were whole.
    p_objDocumento.FinalizarDocumento();
    if (!p_objDocumento.booDocumentoIncompleto())
        return true;
    FuncionesEspecialesObjetos::ColeccionarError(*this, QStringLiteral("409"), 0, strReferencia(), p_strIdioma,
                                                 p_objDocumento.strMotivoIncompleto(), false, false);
    return false;
}

// Sends the finished document's file to the printer once per copy. A copy that fails does not stop
// the ones after it, and a cancelled run sends no more, without that alone being a failure. With 0
// copies nothing is sent and the result is true.
bool clsPresentacion::booImprimirCopiasPapel(const QString &p_strTitulo, ClsProcesadorImpresion &p_objDocumento,
                                             int32_t p_lngCopias, const QString &p_strMensaje, int32_t p_lngAvance,
                                             const QString &p_strImpresora, bool p_booUnTrabajo)
{
    bool ok = true;
    for (int32_t copia = 1; copia <= p_lngCopias && !(objGestorProgreso && objGestorProgreso->booCancelado()); ++copia) {
        ActualizarVentanaProgreso(p_strMensaje, p_lngAvance, QStringLiteral("403"), QString());
        const bool impreso = helpers::atrapar(p_strTitulo, [&] {
            // The sending is done by the shared engine; p_objDocumento only provides the file. The
            // last argument is false when everything goes in one job, and the caller then ends
            // that job with FinImpresionDocFichero after its last copy.
            if (!objProcesadorImpresion->booImprimir_DocFichero(p_objDocumento.strFicheroDOC(), p_strImpresora, !p_booUnTrabajo))
                throw RunError(kErrPrinter, p_strImpresora.trimmed().isEmpty()
                                                ? helpers::localized(QStringLiteral("No se ha podido imprimir el documento."),
                                                                     QStringLiteral("Ezin izan da dokumentua inprimatu."))
                                                : helpers::localized(QStringLiteral("No se ha podido imprimir el documento en %1"),
                                                                     QStringLiteral("Ezin izan da dokumentua %1 inprimagailuan inprimatu"))
                                                      .arg(p_strImpresora));
        });
        if (!impreso)
            ok = false;
    }
    return ok;
}

// Asks the shared engine for a new document in file mode, "I" for the interested party's copy and
// "A" for the administration's. The caller owns it, and it goes when the copy's method ends. A
// failure is reported here and comes back as null, so callers must test it.
std::unique_ptr<ClsProcesadorImpresion> clsPresentacion::objCopiaPapel(const SalidaPapel &p_salida, const QString &p_strTipo)
{
    std::unique_ptr<ClsProcesadorImpresion> documento;
    helpers::atrapar(p_salida.titulo, [&] {
        documento = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(p_strTipo, strReferencia(), true, QString(),
                                                                              Collection());
        if (!documento)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
    });
    return documento;
}

// Makes the interested party's document and sends it as many times as asked. p_booSinFallos brings
// in the state of the run so far: after an earlier failure no page is composed and nothing is
// sent, and the result is false.
bool clsPresentacion::booCopiaInteresadoPapel(const SalidaPapel &p_salida, int32_t p_lngCopias, int32_t p_lngAvance,
                                              bool p_booUltimaCopia, bool p_booSinFallos)
{
    bool ok = p_booSinFallos;
    const std::unique_ptr<ClsProcesadorImpresion> documento = objCopiaPapel(p_salida, QStringLiteral("I"));
    if (!documento)
        ok = false;
    ActualizarVentanaProgreso(QStringLiteral("402"), p_lngAvance, QStringLiteral("403"), QString());
    bool noInternet = false;
    // The presenter's cover goes first and the declarants' follow only if it succeeded, which also
    // fixes the order of the pages in the document.
    if (ok && p_salida.hayPresentador && documento && !booImprimirCaratulaPresentador(false, *documento, noInternet))
        ok = false;
    bool grave = false;
    if (ok && documento
        && !booImprimirCaratulasDeclarantes(false, p_salida.hayPresentador, *documento, p_lngAvance, noInternet, grave))
        ok = false;
    // The document is closed even if a page failed, so that the engine's own reason for an
    // incomplete document is collected as well.
    if (documento && !booFinalizarDocumentoPapel(*documento, p_salida.idioma))
        ok = false;
    if (ok && documento) {
        if (!booImprimirCopiasPapel(p_salida.titulo, *documento, p_lngCopias, QStringLiteral("402"), p_lngAvance,
                                    p_salida.impresora, p_salida.unTrabajo))
            ok = false;
        // The job is ended here only when no administration's copy follows; otherwise it stays
        // open so that both documents leave in the same print job.
        if (p_salida.unTrabajo && p_booUltimaCopia && !objProcesadorImpresion->FinImpresionDocFichero())
            ok = false;
    }
    return ok;
}

// Makes the administration's document: presenter's cover if there is one, declarants' covers with
// their symbols, and the labels last. It then sends it if nothing failed.
bool clsPresentacion::booCopiaAdministracionPapel(const SalidaPapel &p_salida, int32_t p_lngCopias, int32_t p_lngAvance,
                                                  bool p_booSinFallos)
{
    bool ok = p_booSinFallos;
    const std::unique_ptr<ClsProcesadorImpresion> documento = objCopiaPapel(p_salida, QStringLiteral("A"));
    if (!documento)
        ok = false;
    ActualizarVentanaProgreso(QStringLiteral("406"), p_lngAvance, QStringLiteral("403"), QString());
    // After an earlier failure the method stops here, before any page is composed, and hands that
    // failure back.
    if (!ok || !documento)
        return ok;
    bool noInternet = false;
    if (p_salida.hayPresentador && !booImprimirCaratulaPresentador(true, *documento, noInternet))
        ok = false;
    bool grave = false;
    if (ok && !booImprimirCaratulasDeclarantes(true, p_salida.hayPresentador, *documento, p_lngAvance, noInternet, grave))
        ok = false;
    // The labels are a stage of their own in the progress window, so the bar returns to zero
    // before them.
    if (objGestorProgreso)
        objGestorProgreso->setCurProgreso(Currency());
    ActualizarVentanaProgreso(QStringLiteral("401"), 0, QString(), QString());
    if (ok && !booImprimirEtiquetas(p_salida.hayPresentador, *documento))
        ok = false;
    if (!booFinalizarDocumentoPapel(*documento, p_salida.idioma))
        ok = false;
    // Reached with every page composed and the document whole; after any failure above, nothing is
    // sent to the printer.
    if (ok) {
        if (!booImprimirCopiasPapel(p_salida.titulo, *documento, p_lngCopias, QStringLiteral("406"), p_lngAvance,
                                    p_salida.impresora, p_salida.unTrabajo))
            ok = false;
        // This is the last document of the run, so a shared job can be ended without asking
        // whether another follows.
        if (p_salida.unTrabajo && !objProcesadorImpresion->FinImpresionDocFichero())
            ok = false;
    }
    return ok;
}

// Runs the paper road: reads the print parameters, prepares the shared DEC349 instance, starts the
// engine, and then makes the interested party's copy followed by the administration's. The failure
// state passes from one copy to the next, so a failed first copy also keeps the second from being
// composed.
bool clsPresentacion::booObtenerSalidas_Papel()
{
    const QString titulo = helpers::localized(QStringLiteral("Obtener Salidas"), QStringLiteral("Irteerak lortu"));
    bool ok = true;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(titulo, accion))
            ok = false;
    };
    auto barraACero = [&] {
        if (objGestorProgreso)
            objGestorProgreso->setCurProgreso(Currency());
    };
    barraACero();
    ActualizarVentanaProgreso(QStringLiteral("404"), 0, QString(), QString());

    int32_t copiasInteresado = 0;
    int32_t copiasAdministracion = 0;
    QString idioma, impresora, soloUnDoc;
    // Reads a number of copies, allowing blanks around it: " 2 " gives 2. An empty text or a word
    // raises an error that shows the parameter and its value, the count stays at 0, and ok becomes
    // false, which keeps the other copy from being printed too.
    auto copias = [&](const QString &nombre, int32_t &valor) {
        paso([&] {
            const QString texto = objGestorParametros->strParametro(nombre).trimmed();
            bool numero = false;
            const int32_t leido = texto.toInt(&numero);
            if (!numero)
                throw RunError(kErrTypeMismatch, helpers::localized(QStringLiteral("No coinciden los tipos: %1 = '%2'"),
                                                        QStringLiteral("Motak ez datoz bat: %1 = '%2'"))
                                         .arg(nombre, texto));
            valor = leido;
        });
    };
    copias(QStringLiteral("COP_INT"), copiasInteresado);
    copias(QStringLiteral("COP_ADM"), copiasAdministracion);
    paso([&] {
        idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        impresora = objGestorParametros->strParametro(QStringLiteral("IMPRESORA"));
        soloUnDoc = objGestorParametros->strParametro(QStringLiteral("SOLO_UN_DOC"));
    });
    // The administration receives at most one copy: a parameter of 3 becomes 1, and 0 stays 0.
    copiasAdministracion = std::min(copiasAdministracion, int32_t(1));
    const bool unTrabajo = soloUnDoc == QLatin1String("X");
    // Starts each run with an empty DEC349 instance, so that no mark of an earlier run is printed.
    // It must exist before the copies, whose pages look it up by name in colOtros.
    paso([&] {
        colOtros = Collection();
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, kDEC349, colOtros))
            throw RunError::fromNumber(kErrObjectVariableNotSet);
    });
    // A presenter without records does not count: the forms are then made as individual ones,
    // without its cover page and with the label taken from the declarant.
    const bool hayPresentador = objPresentador && !objPresentador->colRegistros.isEmpty();
    // A page is counted for each declaration and one for the presenter: 3 declarations with a
    // presenter make 4, and with 1 copy the bar advances 25 each time. The symbols and labels
    // pages are not counted.
    const int32_t paginas = int32_t(colDeclaraciones.size()) + (hayPresentador ? 1 : 0);
    int32_t avanceInteresado = 0;
    paso([&] { avanceInteresado = lngAvance(paginas, copiasInteresado); });
    ActualizarVentanaProgreso(QStringLiteral("402"), 0, QString(), QString());

    // A processor that did not start has said why (a missing forms' folder by its name) and
    // makes no copy: a copy of it would only add failures that name nothing.
    bool iniciado = false;
    paso([&] { iniciado = booIniciarProcesadorImpresion(idioma); });
    if (!iniciado)
        ok = false;
    // The settings common to both copies travel together. They are given by position, so their
    // order must follow the fields of SalidaPapel.
    const SalidaPapel salida{titulo, idioma, impresora, unTrabajo, hayPresentador};
    // The fourth argument tells the copy whether it is the last one, in which case it ends a
    // shared job itself. ok goes in as the state so far and comes back including this copy's
    // result.
    if (copiasInteresado >= 1 && iniciado)
        ok = booCopiaInteresadoPapel(salida, copiasInteresado, avanceInteresado, copiasAdministracion == 0, ok);

    barraACero();
    ActualizarVentanaProgreso(QStringLiteral("406"), 0, QString(), QString());
    // The step is worked out again because the administration's number of copies is its own; the
    // bar has just gone back to zero for this stage.
    int32_t avanceAdministracion = 0;
    paso([&] { avanceAdministracion = lngAvance(paginas, copiasAdministracion); });
    if (copiasAdministracion >= 1 && iniciado)
        ok = booCopiaAdministracionPapel(salida, copiasAdministracion, avanceAdministracion, ok);
    // A job left open by a failure is ended too: the pages already sent are not held back.
    if (unTrabajo && objProcesadorImpresion && !objProcesadorImpresion->FinImpresionDocFichero())
        ok = false;
    barraACero();
    return ok;
}

// Looks through the documents the system printer has ended and returns false if one of them
// carries a failure. Each failure is added to the collected errors and, when p_motivos is given,
// to that list with its white space simplified. With no documents ended there is nothing to report
// and the result is true.
bool clsPresentacion::booImpresosEnteros(const QString &p_strIdioma, QStringList *p_motivos)
{
    bool enteros = true;
    for (const helpers::SystemPrinter::EndedDocument &documento : helpers::SystemPrinter::instance().documentsEnded()) {
        // An empty failure text is how an ended document says that it came out well.
        if (documento.failure.isEmpty())
            continue;
        enteros = false;
        if (p_motivos)
            *p_motivos << documento.failure.simplified();
        FuncionesEspecialesObjetos::ColeccionarError(*this, QStringLiteral("411"), 0, QString(), p_strIdioma,
                                                     documento.failure, false, false);
    }
    return enteros;
}

}  // namespace zhm
