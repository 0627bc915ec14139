/*
 * Checks the records of a form 349 declaration: mandatory fields, model and year, tax numbers,
 * names, periods, countries, operation keys and amounts. The checks read fields by object and
 * property name through the object manager of objPresentacion, run inside helpers::atrapar and
 * return whether the data passed, while findings go out as numbered codes through Error.
 * booValidarPresentador and booValidarDeclarante chain the smaller checks for a whole person.
 * objPresentacion, intNumeroDeclaracionProceso and strReferencia must describe the record in hand
 * before a check is called. Language, property lists, amount limits and the last accepted tax
 * number are kept between calls.
 */
#include "clsValidaciones349.h"

#include "Atrapar.h"
#include "CodigosFijos.h"
#include "HelperSupport.h"
#include "ClsValNifIntra.h"
#include "DigitosSimples.h"
#include "FCC.h"
#include "FuncionesEspecialesObjetos.h"
#include "KVG_STR.h"
#include "MessageBox.h"
#include "RunError.h"
#include "Avisos.h"
#include "ValoresObjeto.h"
#include "clsGestorParametros.h"
#include "clsLstDescrip.h"
#include "clsPresentacion.h"
#include "clsValNIF.h"
#include "clsgestorObjetos.h"

#include <limits>


namespace zhm {

namespace {

// Object names under which values are stored and properties looked up. The person checks compare
// their p_strObjeto with them to choose property names and error codes.
const QString kOperador = QStringLiteral("OPERADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPresentador = QStringLiteral("PRESENTADOR");

// The number of the text as the form's rules read it: the digits at its start, blanks left out.
int64_t valorNumerico(const QString &texto) { return int64_t(Val(texto)); }

// The cents of an amount field of plain digits, as the field's text read with two decimals gives
// them; nothing for any other text, which takes the general reading and its boxes.
std::optional<int64_t> centimosDeDigitos(const QString &p_strTexto)
{
    // A text of fewer than two characters has no two decimals to split off, so it is left to the
    // general reading. A text such as "12345" stands for 12345 cents, that is 123.45.
    if (p_strTexto.size() < 2)
        return std::nullopt;
    return digitosSimples(p_strTexto);
}

// The declared amounts are held as their cents in whole currency units until the declaration is
// closed: a 15-digit field can hold more than that.
constexpr int64_t kCentimosQueSeLlevan = std::numeric_limits<int64_t>::max() / Currency::kScale;

// Object names match without regard to case; a name of another length is another object.
bool mismoObjeto(const QString &p_strObjeto, const QString &p_strOtro)
{
    return p_strObjeto.size() == p_strOtro.size() && p_strObjeto.compare(p_strOtro, Qt::CaseInsensitive) == 0;
}

// A key counts as listed only if the list exists, the lookup succeeds and the description found is
// not blank. A null list therefore refuses every key instead of failing.
bool enLista(const clsLstDescrip *lista, const QString &clave)
{
    QString descripcion;
    return lista && lista->booObtenerDescripcion(clave, descripcion) && !QStringView(descripcion).trimmed().isEmpty();
}

}  // namespace

// Gives the language key used for error texts and property descriptions, from the copy in m_idioma
// while that copy is still valid.
QString clsValidaciones349::strClaveIdioma() const
{
    // Asked for every line; the parameters do not change while a file is read.
    static const QString kIdioma = QStringLiteral("IDIOMA");
    const gmi::clsGestorParametros &gestor = *objPresentacion->objGestorParametros;
    const Collection &parametros = gestor.colParametros();
    // The kept language is valid only for the same parameter collection with the same change
    // counts. Testing the collection alone would miss a parameter edited in place, and the old
    // language would go on being used.
    if (m_idioma && m_idioma->colParametros.sameAs(parametros) && m_idioma->cambios == parametros.changeCounts())
        return m_idioma->strIdioma;
    const QString idioma = gestor.strParametro(kIdioma);
    // A missing parameter is asked again, so that its box shows each time.
    if (parametros.contains(kIdioma))
        m_idioma = IdiomaLeido{parametros, parametros.changeCounts(), idioma};
    else
        m_idioma.reset();
    return idioma;
}

// Common way out for the findings. It adds the declaration number, the reference and the language
// from the object's state, so those must already belong to the record being checked. The callers
// that pass p_booAviso as true leave their own result untouched: such a finding is recorded
// without failing the check.
void clsValidaciones349::Error(const QString &p_strCodigo, const QString &p_strTexto, bool p_booAviso)
{
    FuncionesEspecialesObjetos::ColeccionarError(*objPresentacion, p_strCodigo, intNumeroDeclaracionProceso, strReferencia,
                                                 strClaveIdioma(), p_strTexto, false, p_booAviso);
}

// Largest amount that fits a field of p_lngDigitos digits, the last two being decimals. A width
// outside 3 to 16 gives no limit, which booValidarTopesImportes treats as a failure.
std::optional<Currency> clsValidaciones349::curTope(int32_t p_lngDigitos)
{
    if (p_lngDigitos < 3 || p_lngDigitos > 16)
        return std::nullopt;
    int64_t unidades = 1;
    // Starting at 2 leaves the two decimal digits out of the power of ten. For a width of 5 the
    // loop runs three times and gives 1000.
    for (int32_t i = 2; i < p_lngDigitos; ++i)
        unidades *= 10;
    // One cent below that power of ten: 1000 becomes 999.99 for a width of 5, and a width of 3
    // gives 9.99.
    return Currency::fromRaw(unidades * Currency::kScale - Currency::kScale / 100);
}

// Counts the words of a name for the rules in booValidarCompararNifyNombre. Blanks and commas
// separate, and a run of them counts as one separator: "LOPEZ GIL, ANA" has three words, and an
// empty text has none.
int32_t clsValidaciones349::intNumeroPalabras(const QString &p_strTexto)
{
    int32_t palabras = 0;
    bool enPalabra = false;
    for (const QChar c : p_strTexto) {
        const bool separador = c == u' ' || c == u',';
        // A word is counted at its first character, so no closing step is needed for a text that
        // ends inside a word.
        if (!separador && !enPalabra)
            ++palabras;
        enPalabra = !separador;
    }
    return palabras;
}

// ---------------------------------------------------------------------------------------
// Data of one record

bool clsValidaciones349::booValidarDatosObligatorios(const Collection &p_colObjeto, const QString &p_strObjeto)
{
    // All the properties are looked at even after one fails, so a single call reports every
    // missing field of the record.
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Validar Datos Obligatorios"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        // The properties of an object are the same for every record of the run, and one whose
        // mark says it is not mandatory has nothing to check on any of them.
        auto lista = m_propiedades.find(p_strObjeto);
        // The first record of an object type fetches its property names. Their marks start empty,
        // meaning not yet known, and are filled in while records are checked.
        if (lista == m_propiedades.end()) {
            Collection propiedades;
            objetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
            std::vector<PropiedadObligatoria> nombres;
            for (const auto &entry : propiedades)
                nombres.push_back({entry.value.toString(), std::nullopt});
            lista = m_propiedades.emplace(p_strObjeto, std::move(nombres)).first;
        }
        for (PropiedadObligatoria &obligatoria : lista->second) {
            // The mark has three states: empty, true and false. An empty mark is not equal to
            // false, so a property whose mark is still unknown goes on to the check.
            if (obligatoria.booObligatoria == false)
                continue;
            const QString &propiedad = obligatoria.strPropiedad;
            const bool vacia = objetos.booErrorDatoObligatorio(p_strObjeto, propiedad, p_colObjeto);
            // This asks whether the mark is still empty, not whether it is false, since false was
            // skipped above. The answer is kept in the cached entry, because the loop variable is
            // a reference.
            if (!obligatoria.booObligatoria)
                obligatoria.booObligatoria = objetos.obligatorioConocido(p_strObjeto, propiedad);
            if (vacia) {
                ok = false;
                Error(QStringLiteral("095"), objetos.strDescripcion(p_strObjeto, propiedad, strClaveIdioma()).trimmed());
            }
        }
        // The two person objects carry one more rule: with a representative's number present, a
        // postal code of zero gives notice 824. It does not touch ok, so the record can still
        // pass. The other objects skip this block.
        const bool declarante = mismoObjeto(p_strObjeto, kDeclarante);
        if (declarante || mismoObjeto(p_strObjeto, kPresentador)) {
            QString representante;
            objetos.RecuperarValor(p_strObjeto,
                                   declarante ? QStringLiteral("NIF_REPRESENTANTE_ADIC") : QStringLiteral("NIF_REPRESENTANTE"),
                                   representante, p_colObjeto);
            if (!representante.isEmpty()) {
                // Starting from zero makes a postal code that is not filled in count as missing.
                int32_t postal = 0;
                objetos.RecuperarValor(p_strObjeto, QStringLiteral("COD_POSTAL_ADIC"), postal, p_colObjeto);
                if (postal == 0)
                    Error(QStringLiteral("824"), QString(), true);
            }
        }
    });
    // The verdict needs both parts: ok holds what the rules found, and ran holds what atrapar
    // reports about the block. A block that did not run through cannot pass merely because ok was
    // still true.
    return ran && ok;
}

// Checks a record's own model and year, then compares the year with that of the declaration being
// processed. The three rules are independent, so one record can give up to three findings.
bool clsValidaciones349::booValidarModeloEjercicio(const Collection &p_colDatos, const QString &p_strObjeto)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Validar Modelo y Ejercicio"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        const auto modelo = valores::leer<int32_t>(objetos, p_colDatos, p_strObjeto, QStringLiteral("MODELO"));
        const auto ejercicio = valores::leer<int32_t>(objetos, p_colDatos, p_strObjeto, QStringLiteral("EJERCICIO"));
        int32_t ejercicioDeclarante = 0;
        // Declarations are numbered from 1 while the collection is indexed from 0: number 3 reads
        // index 2. With a number outside the collection the declarant's year stays 0, so a record
        // with a year other than 0 gets finding 856.
        const auto posicion = size_t(intNumeroDeclaracionProceso);
        if (posicion >= 1 && posicion <= objPresentacion->colDeclaraciones.size())
            ejercicioDeclarante = valores::leer<int32_t>(
                objetos, objPresentacion->colDeclaraciones[posicion - 1]->objDeclarante->colValoresDeclarante(), kDeclarante,
                QStringLiteral("EJERCICIO"));
        if (modelo != 349) {
            ok = false;
            Error(QStringLiteral("005"));
        }
        // A year from 2011 on is written in digits alone.
        if (ejercicio < 2011) {
            ok = false;
            Error(QStringLiteral("004"));
        }
        if (ejercicio != ejercicioDeclarante) {
            ok = false;
            Error(QStringLiteral("856"));
        }
    });
    return ran && ok;
}

// Checks one tax number and reports the finding itself, so callers must not add their own.
// p_strTipoNif says whose number it is and selects the error code.
bool clsValidaciones349::booValidarNif(const QString &p_strNif, const QString &p_strTipoNif)
{
    // The lines of a declaration repeat its declarant's number: one accepted is not analysed again.
    if (!m_strNifAceptado.isEmpty() && p_strNif == m_strNifAceptado && p_strTipoNif == m_strTipoNifAceptado)
        return true;
    // Starts as false, unlike most of the checks, because only the analyser's answer can turn it
    // to true.
    bool ok = false;
    const bool ran = helpers::atrapar(QStringLiteral("Validar NIF"), [&] {
        clsValNIF analizador;
        if (p_strTipoNif == QLatin1String("1") || p_strTipoNif == QLatin1String("2"))
            analizador.intAppRevision(int16_t(QORVA_VERSION_REVISION));
        analizador.strValor(p_strNif);
        // Being well formed is not enough: the number must also be one that booPF or booPJ
        // recognises, since the later name rules branch on those two.
        ok = analizador.booVal_Correcto() && (analizador.booPF() || analizador.booPJ());
        if (ok) {
            // Only the last accepted number is kept, together with its type, because the type
            // affects how the number is analysed. Refused numbers are not kept, so each appearance
            // is analysed and reported again.
            m_strNifAceptado = p_strNif;
            m_strTipoNifAceptado = p_strTipoNif;
            return;
        }
        static const std::pair<const char *, const char *> codigos[] = {
            {"0", "811"}, {"1", "802"}, {"2", "810"}, {"3", "812"}};
        // Code for the types that have no entry in the table. Type "4", used for the legal
        // representative, ends up here, while type "3" gives 812.
        QString codigo = QStringLiteral("808");
        for (const auto &[tipo, valor] : codigos)
            if (p_strTipoNif == QLatin1String(tipo))
                codigo = QString::fromLatin1(valor);
        Error(codigo, QStringLiteral(": ") + analizador.strValor());
    });
    return ran && ok;
}

// Turns the amount of an operator line from cents into currency. With p_sinEscribir given, the
// result may be handed back there instead of being written, so the caller must test whether it was
// filled: if it is still empty, the amount went into the record.
bool clsValidaciones349::booFormatearImportes(Collection &p_colDeclaracion, std::optional<ImporteLinea> *p_sinEscribir)
{
    return helpers::atrapar(QStringLiteral("Validar Importes del Operador"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        // Register type "2" keeps its amount in BASE_IMPONIBLE; any other type uses the rectified
        // one.
        const QString propiedad =
            valores::leer<QString>(objetos, p_colDeclaracion, kOperador, QStringLiteral("TIPO_REG")) == QLatin1String("2")
                ? QStringLiteral("BASE_IMPONIBLE")
                : QStringLiteral("RECT_BASE_IMPONIBLE");
        // The count is taken before the read and compared after it. If it moved, a box was shown,
        // and the normal write below is used instead of the short way.
        const quint64 avisos = gobj::numeroAvisos();
        // The cents of the field become the amount exactly.
        const Currency importe = curDeCentimos(valores::leer<Currency>(objetos, p_colDeclaracion, kOperador, propiedad));
        // Reading it without a box found the object, the property and an amount's kind: the
        // same the write asks for.
        if (p_sinEscribir && gobj::numeroAvisos() == avisos) {
            *p_sinEscribir = ImporteLinea{propiedad, importe};
            return;
        }
        // The amount replaces the cents in the same property: a field read as 12345 now holds
        // 123.45. A second call on the same record would take that amount for cents again.
        valores::escribir(objetos, p_colDeclaracion, kOperador, propiedad, importe);
    });
}

// Looks the operation key up in the list of the presentation. The lookup ignores surrounding
// blanks, but finding 859 shows the key just as the field holds it.
bool clsValidaciones349::booValidarClave(const Collection &p_Valores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Validar clave Operación/Rectificación"), [&] {
        const QString clave = valores::leer<QString>(*objPresentacion->objGestorObjetos, p_Valores, kOperador,
                                                     QStringLiteral("CLAVE_OP"));
        if (!enLista(objPresentacion->objListaClavesOp, clave.trimmed())) {
            ok = false;
            Error(QStringLiteral("859"), clave);
        }
    });
    return ran && ok;
}

bool clsValidaciones349::booValidarTopesImportes(const QString &p_strObjeto, const Collection &p_colMAO,
                                                 const QString &p_TipoRegistro)
{
    // Stays true when the record has nothing to compare: an object or property absent from
    // p_colMAO is skipped, not refused.
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Validar Topes Importes"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        const QString claveIdioma = strClaveIdioma();
        // The amount properties of the object and kind, with their limits, are the same for every
        // record of the run: they are looked up once.
        auto encontrados = std::find_if(m_topes.begin(), m_topes.end(), [&](const TopesDe &topes) {
            // The language is part of the key because the stored descriptions are written in it.
            // Without it, a change of language would go on showing findings in the old one.
            return topes.strObjeto == p_strObjeto && topes.strTipo == p_TipoRegistro && topes.strIdioma == claveIdioma;
        });
        if (encontrados == m_topes.end()) {
            std::vector<TopeImporte> topes;
            Collection propiedades;
            objetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
            for (const auto &entry : propiedades) {
                const QString propiedad = entry.value.toString();
                // Two filters decide what is an amount of this record: the data type must be
                // IMPORTE and the property's tag must equal the register type asked for.
                if (objetos.strTipoDato(p_strObjeto, propiedad) != QLatin1String("IMPORTE")
                    || objetos.strTag(p_strObjeto, propiedad) != p_TipoRegistro)
                    continue;
                topes.push_back({propiedad, objetos.strDescripcion(p_strObjeto, propiedad, claveIdioma).trimmed(),
                                 curTope(objetos.lngNumero(p_strObjeto, propiedad))});
            }
            // The entry is stored only once its list is complete. Adding it can move the vector's
            // contents, so the iterator from the search is set again afterwards.
            m_topes.push_back({p_strObjeto, p_TipoRegistro, claveIdioma, std::move(topes)});
            encontrados = m_topes.end() - 1;
        }
        const QString tipoDato = QStringLiteral("IMPORTE");
        // The object's texts in the record, found once for all its amounts.
        const Variant *objeto = p_colMAO.find(p_strObjeto);
        // Must outlive the loop, because the value pointers taken below point into this
        // collection.
        const std::optional<Collection> textos = objeto ? objeto->toCollection() : std::nullopt;
        for (const TopeImporte &importeTope : encontrados->topes) {
            const QString &propiedad = importeTope.strPropiedad;
            const Variant *valor = textos ? textos->find(propiedad) : nullptr;
            if (!valor)
                continue;
            const QString &descripcion = importeTope.strDescripcion;
            const std::optional<Currency> &tope = importeTope.curTope;
            // A width for which curTope gives no limit cannot be checked. It is shown in a box
            // with the overflow description, not recorded through Error, and the record fails
            // while the remaining amounts are still checked.
            if (!tope) {
                ok = false;
                platform::messageBox().show(helpers::localized(QStringLiteral("Validar Topes Importes"), QStringLiteral("Zenbatekoen mugak balidatu")),
                                            RunError::fromNumber(kErrOverflow).description(), platform::MsgIcon::Information,
                                            platform::MsgButtons::Ok);
                continue;
            }
            const QString texto = valor->toString();
            bool correcto = true;
            Currency importe;
            // Plain digits take the short way: "12345" is 12345 cents, and multiplying by the raw
            // value of one cent gives 123.45. Signs, blanks or other characters go through the
            // general conversion, which can report failure in correcto.
            if (const std::optional<int64_t> centimos = centimosDeDigitos(texto))
                importe = Currency::fromRaw(*centimos * (Currency::kScale / 100));
            else
                importe = curFIC_MEM(FuncionesEspecialesObjetos::strConvertirValorFIC(tipoDato, texto), 2, &correcto);
            // The limit applies to the size of the amount, so a negative one is compared without
            // its sign.
            if (importe < Currency())
                importe = importe.negated();
            // With a limit of 999.99, the text "99999" passes and "100000", which is 1000.00,
            // gives finding 862. The limit itself is allowed.
            if (!correcto || importe > *tope) {
                ok = false;
                Error(QStringLiteral("862"), QStringLiteral(": ") + descripcion);
            } else if (const std::optional<int64_t> centimos = centimosDeDigitos(texto);
                       centimos && *centimos > kCentimosQueSeLlevan) {
                // The field's width allows more than the run can carry: it is refused by name and
                // limit rather than failing later without a word.
                ok = false;
                Error(QStringLiteral("862"), QStringLiteral(": ") + descripcion + u' '
                                                 + helpers::localized(QStringLiteral("(máximo %1 céntimos)"),
                                                                      QStringLiteral("(gehienez %1 zentimo)"))
                                                       .arg(kCentimosQueSeLlevan));
            }
        }
    });
    return ran && ok;
}

// Refuses an operator's country for periods before it joined the European Union. Countries in
// neither table pass for any year.
bool clsValidaciones349::booValidarCodPaisEjercPeriodo(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                                       const Collection &p_colValores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("booValidarCodPaisEjercPeriodo"), [&] {
        const QString pais = valores::leer<QString>(*objPresentacion->objGestorObjetos, p_colValores, kOperador,
                                                    QStringLiteral("NIF_OPERADOR_PAIS"));
        // Two letters and the closing zero, hence the size of 3. The first table holds the
        // countries that joined in May 2004, the second those that joined in January 2007.
        static constexpr char16_t de2004[][3] = {u"CY", u"SI", u"EE", u"HU", u"LV", u"LT", u"MT", u"PL", u"CZ", u"SK"};
        static constexpr char16_t de2007[][3] = {u"BG", u"RO"};
        // "PL" is refused for 2003 and for 2004 with period "1T", but accepted for 2004 with "2T".
        // "RO" is refused for 2006 and accepted from 2007 on, whatever the period.
        bool rechazado = false;
        if (esCodigoDe(pais, de2004))
            rechazado = p_lngEjercicio < 2004 || (p_lngEjercicio == 2004 && p_strCodPeriodo == QLatin1String("1T"));
        else if (esCodigoDe(pais, de2007))
            rechazado = p_lngEjercicio < 2007;
        if (rechazado) {
            ok = false;
            Error(QStringLiteral("873"), QStringLiteral(": ") + pais);
        }
    });
    return ran && ok;
}

// The result of atrapar can be ignored here because ok starts as false: a block that stops early
// leaves the country refused. Reporting the finding is left to the caller.
bool clsValidaciones349::booValidarPaisIntracomunitario(const QString &p_strPais)
{
    bool ok = false;
    helpers::atrapar(QStringLiteral("Validar País Intracomunitario"), [&] { ok = enLista(objPresentacion->objListaIntraComunitario, p_strPais); });
    return ok;
}

// Checks the operator's number in three steps: country, leading blank, then the analyser. Each
// failure returns at once, so a record gives at most one of the codes 858, 867 and 857.
bool clsValidaciones349::booValidarNifIntracomunitario(const Collection &p_colValores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Validar nif intracomunitario"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        const QString pais = valores::leer<QString>(objetos, p_colValores, kOperador, QStringLiteral("NIF_OPERADOR_PAIS"));
        const QString numero = valores::leer<QString>(objetos, p_colValores, kOperador, QStringLiteral("NIF_OPERADOR_NUM"));
        if (!booValidarPaisIntracomunitario(pais)) {
            ok = false;
            Error(QStringLiteral("858"));
            return;
        }
        // The number must start at the first position of its field. This is tested before
        // trimming, as only blanks at the end are accepted as filling.
        if (numero.startsWith(u' ')) {
            ok = false;
            Error(QStringLiteral("867"));
            return;
        }
        // The field's filling blanks are no part of the number. The number without them is
        // looked at in place: it lives in the field's text, held here.
        qsizetype largo = numero.size();
        // Counts back over the filling: "B12345678" followed by three blanks goes from 12 to 9. A
        // field of blanks alone has already been refused above, and an empty one gives 0.
        while (largo > 0 && numero[largo - 1] == u' ')
            --largo;
        // fromRawData does not copy the characters, so numero must stay alive and unchanged while
        // sinRelleno or anything sharing it is in use. Both are constants of this block, and
        // numero is declared first, so it is destroyed last.
        const QString sinRelleno = QString::fromRawData(numero.constData(), largo);
        ClsValNifIntra analizador;
        analizador.strCodPais(pais);
        analizador.strNifIntraComunitario(sinRelleno);
        if (!analizador.booValidarNifIntracomunitario()) {
            ok = false;
            Error(QStringLiteral("857"), QStringLiteral(": ") + pais + u' ' + sinRelleno);
        }
    });
    return ran && ok;
}

// Tells whether a code is in the list of non-monthly periods. It reports no finding, because
// booValidarPeriodo uses the answer to choose a rule, not as an error.
bool clsValidaciones349::booValidarCodPeriodoNoMensual(const QString &p_strCodPeriodo)
{
    bool ok = false;
    helpers::atrapar(QStringLiteral("Validar Codigo Periodo no mensual"), [&] { ok = enLista(objPresentacion->objListaPeriodosNoMensual, p_strCodPeriodo.trimmed()); });
    return ok;
}

// Accepts a code found in the full list of periods, blanks around it ignored. A missing list or an
// interrupted block gives false, and the finding is left to the caller.
bool clsValidaciones349::booValidarCodPeriodo(const QString &p_strCodPeriodo)
{
    bool ok = false;
    helpers::atrapar(QStringLiteral("Validar Codigo Periodo"), [&] { ok = enLista(objPresentacion->objListaPeriodos, p_strCodPeriodo.trimmed()); });
    return ok;
}

// Gives the last month of a period, or 0 when the list is missing or does not know the code.
// Callers must test for 0 before using it as a month.
int16_t clsValidaciones349::intMesFinPeriodo(const QString &p_strCodPeriodo)
{
    int16_t mes = 0;
    helpers::atrapar(QStringLiteral("intMesFinPeriodo"), [&] {
        // The month is set back to 0 after a failed lookup, so the result does not depend on what
        // the lookup left in it.
        if (!objPresentacion->objListaPeriodos || !objPresentacion->objListaPeriodos->booObtenerMesFin(p_strCodPeriodo.trimmed(), mes))
            mes = 0;
    });
    return mes;
}

// ---------------------------------------------------------------------------------------
// A whole person

bool clsValidaciones349::booValidarPresentador(const Collection &p_colValores)
{
    // The five rules below run whatever the earlier ones gave, so the user sees their findings
    // together. A single failure is enough to set fallo, and nothing clears it.
    bool fallo = false;
    auto regla = [&](bool resultado) {
        if (!resultado)
            fallo = true;
    };
    regla(booValidarCompararModelosEjercicios(kPresentador, p_colValores));
    regla(booValidarCompararNifyNombre(kPresentador, p_colValores));
    regla(booValidarPeriodo(kPresentador, p_colValores));
    regla(booValidarTelefono(kPresentador, p_colValores));
    regla(booValidarCargos(kPresentador, p_colValores));
    // The totals are looked at only when the presenter's own data passed. They must be at least 1:
    // no declarants gives 800 and no relations gives 801.
    if (fallo)
        return false;
    const bool ran = helpers::atrapar(QStringLiteral("Validar Presentador"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        if (valores::leer<int32_t>(objetos, p_colValores, kPresentador, QStringLiteral("TOT_DECLARANTES")) < 1) {
            fallo = true;
            Error(QStringLiteral("800"));
        }
        if (valores::leer<int32_t>(objetos, p_colValores, kPresentador, QStringLiteral("TOT_RELACIONES")) < 1) {
            fallo = true;
            Error(QStringLiteral("801"));
        }
    });
    return ran && !fallo;
}

// Runs the declarant's rules first and compares its totals only if they all passed. Unlike the
// presenter, it skips the period rule when model and year failed.
bool clsValidaciones349::booValidarDeclarante(const Collection &p_colValores)
{
    bool fallo = false;
    auto regla = [&](bool resultado) {
        if (!resultado)
            fallo = true;
        // The result is handed back so that the first rule can be both counted and used as a
        // condition for the period rule.
        return resultado;
    };
    const bool modelos = regla(booValidarCompararModelosEjercicios(kDeclarante, p_colValores));
    regla(booValidarCompararNifyNombre(kDeclarante, p_colValores));
    if (modelos)
        regla(booValidarPeriodo(kDeclarante, p_colValores));
    regla(booValidarMarcas(p_colValores));
    regla(booValidarTelefono(kDeclarante, p_colValores));
    regla(booValidarCargos(kDeclarante, p_colValores));
    if (fallo)
        return false;
    const bool ran = helpers::atrapar(QStringLiteral("Validar Declarante"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        const Currency cero;
        const bool sinImporte =
            valores::leer<Currency>(objetos, p_colValores, kDeclarante, QStringLiteral("IMPORTE_OPER_INTRA")) == cero;
        const bool sinNumero = valores::leer<int32_t>(objetos, p_colValores, kDeclarante, QStringLiteral("NUM_OPER_INTRA")) == 0;
        // Amount and number of operations must be both zero or both different from zero. An amount
        // of 100.00 with 0 operations gives 855, and so does an amount of zero with 2 operations.
        if (sinImporte != sinNumero) {
            fallo = true;
            Error(QStringLiteral("855"));
        }
        // For rectifications only one direction is checked: an amount needs a count, but a count
        // with a zero amount is accepted.
        if (valores::leer<Currency>(objetos, p_colValores, kDeclarante, QStringLiteral("IMPORTE_RECTIFICACIONES")) != cero
            && valores::leer<int32_t>(objetos, p_colValores, kDeclarante, QStringLiteral("NUM_OPER_INTRA_REC")) == 0) {
            fallo = true;
            Error(QStringLiteral("855"));
        }
    });
    return ran && !fallo;
}

// Compares the two copies of model and year that a person's record holds, and for a declarant also
// the year of the presenter. The rules do not stop one another, so several codes can come out of
// one call.
bool clsValidaciones349::booValidarCompararModelosEjercicios(const QString &p_strObjeto, const Collection &p_colValores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Validar y comparar modelos y ejercicios"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        // This comparison minds upper and lower case, unlike mismoObjeto, so callers must pass the
        // name exactly as the constant spells it.
        const bool declarante = p_strObjeto == kDeclarante;
        auto numero = [&](const char *propiedad) {
            return valores::leer<int32_t>(objetos, p_colValores, p_strObjeto, QString::fromLatin1(propiedad));
        };
        const int32_t modelo = numero("MODELO");
        const int32_t modeloAdic = numero("MODELO_ADIC");
        const int32_t ejercicio = numero("EJERCICIO");
        // The declarant's second year is read as text so that stray characters can be seen.
        // "2012A" gives the number 2012, but the digit test below still refuses it with 004. The
        // presenter's year is read directly as a number.
        const QString ejercicioAdicTexto =
            declarante ? valores::leer<QString>(objetos, p_colValores, p_strObjeto, QStringLiteral("EJERCICIO_ADIC")) : QString();
        const int64_t ejercicioAdic = declarante ? valorNumerico(ejercicioAdicTexto) : numero("EJERCICIO_ADIC");
        if (modelo != 349 || modeloAdic != 349) {
            ok = false;
            Error(QStringLiteral("005"));
        }
        const bool forma = declarante ? ejercicio < 2011 || !KVG_STR::booTodoDigitos(ejercicioAdicTexto) || ejercicioAdic < 2011
                                      : ejercicio < 2011 || ejercicioAdic < 2011;
        if (forma) {
            ok = false;
            Error(QStringLiteral("004"));
        }
        if (ejercicioAdic != ejercicio) {
            ok = false;
            Error(QStringLiteral("850"));
        }
        const clsPresentador *presentador = objPresentacion->objPresentador.get();
        // Without a presenter, or with one that has no records yet, there is nothing to compare
        // with and the rule is skipped. Otherwise both of the declarant's years must equal the
        // presenter's.
        if (declarante && presentador && !presentador->colRegistros.isEmpty()) {
            const auto ejercicioPresentador =
                valores::leer<int32_t>(objetos, presentador->colValores, kPresentador, QStringLiteral("EJERCICIO"));
            if (lngFIC_MEM(ejercicioAdicTexto) != ejercicioPresentador || ejercicio != ejercicioPresentador) {
                ok = false;
                Error(QStringLiteral("852"));
            }
        }
    });
    return ran && ok;
}

// Checks a person's tax numbers, then their agreement, then the name. The steps depend on one
// another, so after the first failure the rest are skipped and one call gives a single finding.
bool clsValidaciones349::booValidarCompararNifyNombre(const QString &p_strObjeto, const Collection &p_colValores)
{
    bool fallo = false;
    const bool ran = helpers::atrapar(QStringLiteral("Validar Nif y Nombres"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        const bool declarante = p_strObjeto == kDeclarante;
        auto texto = [&](const QString &propiedad) {
            return valores::leer<QString>(objetos, p_colValores, p_strObjeto, propiedad);
        };
        const QString nifAdic =
            texto(declarante ? QStringLiteral("NIF_DECLARANTE_ADIC") : QStringLiteral("NIF_PRESENTADOR_ADIC")).trimmed();
        const QString nif = texto(declarante ? QStringLiteral("NIF_DECLARANTE") : QStringLiteral("NIF_PRESENTADOR")).trimmed();
        const QString nombre = texto(declarante ? QStringLiteral("NOMBRE_DECLARANTE") : QStringLiteral("NOMBRE_PRESENTADOR"));
        const QString representante =
            texto(declarante ? QStringLiteral("NIF_REPRESENTANTE_ADIC") : QStringLiteral("NIF_REPRESENTANTE"));
        const QString legal = declarante ? texto(QStringLiteral("NIF_REPRESENTANTE_L")) : QString();
        // The type decides the code booValidarNif reports: "1" for the declarant gives 802 and "0"
        // for the presenter gives 811.
        const QString tipo = declarante ? QStringLiteral("1") : QStringLiteral("0");
        // Blank numbers are passed over here. When both copies of the number are equal, the second
        // call is answered from the number kept by booValidarNif.
        if (!nifAdic.isEmpty() && !booValidarNif(nifAdic, tipo))
            fallo = true;
        // fallo is tested before the call because booValidarNif reports on its own: with the order
        // reversed, a second finding would be recorded after the first.
        if (!fallo && !nif.isEmpty() && !booValidarNif(nif, tipo))
            fallo = true;
        if (!fallo && !representante.trimmed().isEmpty() && !booValidarNif(representante, QStringLiteral("3")))
            fallo = true;
        if (!fallo && declarante && !legal.trimmed().isEmpty() && !booValidarNif(legal, QStringLiteral("4")))
            fallo = true;
        // Also catches a number present in only one of its two places, since the checks above skip
        // blanks. Two blank copies count as equal.
        if (!fallo && nif != nifAdic) {
            fallo = true;
            Error(declarante ? QStringLiteral("820") : QStringLiteral("851"));
        }
        const QString extra = QStringLiteral(": ") + nif + QStringLiteral("..") + legal;
        // A declarant may not appear as its own legal representative. The comparison uses trimmed
        // texts, because legal is kept with its blanks.
        if (!fallo && declarante && !legal.trimmed().isEmpty() && !nif.isEmpty() && legal.trimmed() == nif) {
            fallo = true;
            Error(QStringLiteral("815"), extra);
        }
        // The name and representative rules below rely on numbers that have passed, so they are
        // not tried after a failure.
        if (fallo)
            return;
        clsValNIF analizador;
        if (declarante)
            analizador.intAppRevision(int16_t(QORVA_VERSION_REVISION));
        analizador.strValor(nif);
        if (analizador.booPF()) {
            const int32_t palabras = intNumeroPalabras(nombre);
            // Foreign persons need at least two words in the name, the others three. "LOPEZ ANA"
            // passes for a foreign number and gives 012 for any other natural person.
            const bool extranjero = analizador.booPFExtranjeroConNie() || analizador.booPFExtranjeroConNieNoResidente()
                                    || analizador.booPFExtranjeroSinNie();
            if (extranjero && palabras < 2) {
                fallo = true;
                Error(QStringLiteral("013"));
            } else if (!extranjero && palabras < 3) {
                fallo = true;
                Error(QStringLiteral("012"));
            }
        } else if (!declarante) {
            // A presenter that is not a natural person has no name rule.
        } else if (analizador.booPJ()) {
            // A declarant whose number booPJ accepts must leave the legal representative blank; a
            // filled one gives 816.
            if (!legal.trimmed().isEmpty()) {
                fallo = true;
                Error(QStringLiteral("816"), extra);
            }
        } else if (!legal.trimmed().isEmpty()) {
            // Remaining case: a declarant that neither booPF nor booPJ recognises. If a legal
            // representative is given, its number must be that of a natural person.
            clsValNIF analizadorLegal;
            analizadorLegal.strValor(legal);
            if (!analizadorLegal.booPF()) {
                fallo = true;
                Error(QStringLiteral("814"), extra);
            }
        }
    });
    return ran && !fallo;
}

// Checks the period codes of a person. For the presenter that is a single lookup; the declarant
// adds its second copy, the period change mark and the comparison with the presenter.
bool clsValidaciones349::booValidarPeriodo(const QString &p_strObjeto, const Collection &p_colValores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Validar Periodo correcto"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        auto texto = [&](const char *propiedad) {
            return valores::leer<QString>(objetos, p_colValores, p_strObjeto, QString::fromLatin1(propiedad));
        };
        auto hallazgo = [&](const char *codigo) {
            ok = false;
            Error(QString::fromLatin1(codigo));
        };
        const QString periodo = texto("PERIODO");
        if (!booValidarCodPeriodo(periodo))
            hallazgo("006");
        // The presenter's check ends here, because the fields below are read for the declarant
        // alone.
        if (p_strObjeto != kDeclarante)
            return;
        const QString periodoAdic = texto("PERIODO_ADIC");
        const QString cambio = texto("CAMBIO_PERIODO");
        if (!booValidarCodPeriodo(periodoAdic))
            hallazgo("006");
        // The change mark "X" is refused with 008 for a non-monthly period. For the other codes it
        // is allowed only in the second month of a quarter: "02" with "X" passes, while "03" with
        // "X" gives 009.
        if (booValidarCodPeriodoNoMensual(periodo)) {
            if (cambio == QLatin1String("X"))
                hallazgo("008");
        } else if (cambio == QLatin1String("X")
                   && !QStringList{QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("08"), QStringLiteral("11")}
                           .contains(periodo)) {
            hallazgo("009");
        }
        const clsPresentador *presentador = objPresentacion->objPresentador.get();
        // With a presenter on record, both copies must match its period, or 854 is reported.
        // Without one, the two copies can only be compared with each other, which gives 877.
        if (presentador && !presentador->colRegistros.isEmpty()) {
            const QString periodoPresentador =
                valores::leer<QString>(objetos, presentador->colValores, kPresentador, QStringLiteral("PERIODO"));
            if (periodo != periodoPresentador || periodoAdic != periodoPresentador)
                hallazgo("854");
        } else if (periodo != periodoAdic) {
            hallazgo("877");
        }
    });
    return ran && ok;
}

// Each of the two marks must be blank or its one letter, in either case: "S" for DECL_SUSTITUTIVA
// and "X" for CAMBIO_PERIODO. Whether "X" fits the period is decided in booValidarPeriodo.
bool clsValidaciones349::booValidarMarcas(const Collection &p_colValores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Validar declaracion complementaria o sustitutiva"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        const QString sustitutiva = valores::leer<QString>(objetos, p_colValores, kDeclarante, QStringLiteral("DECL_SUSTITUTIVA"));
        const QString cambio = valores::leer<QString>(objetos, p_colValores, kDeclarante, QStringLiteral("CAMBIO_PERIODO"));
        if (!sustitutiva.trimmed().isEmpty() && sustitutiva.trimmed().toUpper() != QLatin1String("S")) {
            ok = false;
            Error(QStringLiteral("837"));
        }
        if (!cambio.trimmed().isEmpty() && cambio.trimmed().toUpper() != QLatin1String("X")) {
            ok = false;
            Error(QStringLiteral("845"));
        }
    });
    return ran && ok;
}

// Finding 849 is only a notice, so the result is that of atrapar alone and a telephone that draws
// the notice does not fail the person.
bool clsValidaciones349::booValidarTelefono(const QString &p_strObjeto, const Collection &p_colValores)
{
    return helpers::atrapar(QStringLiteral("Validar Telefono Numerico"), [&] {
        const auto telefono =
            valores::leer<int32_t>(*objPresentacion->objGestorObjetos, p_colValores, p_strObjeto, QStringLiteral("TELF_RELACION"));
        if (!KVG_STR::booTodoDigitos(QString::number(telefono)))
            Error(QStringLiteral("849"), QString(), true);
    });
}

// Looks at the post held by whoever signs. Both findings are notices, so the result says only how
// the block ran.
bool clsValidaciones349::booValidarCargos(const QString &p_strObjeto, const Collection &p_colValores)
{
    return helpers::atrapar(QStringLiteral("Validar Cargos"), [&] {
        clsgestorObjetos &objetos = *objPresentacion->objGestorObjetos;
        const bool declarante = p_strObjeto == kDeclarante;
        auto texto = [&](const QString &propiedad) {
            return valores::leer<QString>(objetos, p_colValores, p_strObjeto, propiedad);
        };
        const QString representante =
            texto(declarante ? QStringLiteral("NIF_REPRESENTANTE_ADIC") : QStringLiteral("NIF_REPRESENTANTE"));
        const QString cargo = texto(QStringLiteral("CARGO_ADIC"));
        const QString empleo = texto(QStringLiteral("CARGO_EMPLEO"));
        // The two conditions exclude each other, so at most one notice comes out: a representative
        // without CARGO_ADIC gives 819 or 822, and no representative with CARGO_EMPLEO empty gives
        // 818 or 821. The first code of each pair is the declarant's.
        if (!representante.isEmpty() && cargo.isEmpty())
            Error(declarante ? QStringLiteral("819") : QStringLiteral("822"), QString(), true);
        if (representante.isEmpty() && empleo.isEmpty())
            Error(declarante ? QStringLiteral("818") : QStringLiteral("821"), QString(), true);
    });
}

}  // namespace zhm
