/*
 * Converts values between their memory form and the text a screen field shows. Towards the screen,
 * strMEM_PAN chooses the conversion by the kind the variant holds; back from it, varPAN_MEM
 * chooses by a type code, "CUR", "LNG", "STR" or "BOO". A typed amount is first rewritten by
 * importeDePantalla into one plain form, so that the amount conversion meets neither grouping
 * points nor a trailing sign. No state is kept between calls, and trapped errors end in a message
 * box and an empty text or a default Variant.
 */
#include "B_Conversiones.h"

#include "CodePage.h"
#include "FCC.h"
#include "HelperSupport.h"
#include "RunError.h"

#include <QRegularExpression>
#include <cstdlib>
#include <limits>
#include <optional>

namespace B_Conversiones {

namespace {

const QString kTituloMemPan = QStringLiteral("MEM->PAN");
const QString kTituloLngPan = QStringLiteral("LNG->PAN (long)");
const QString kTituloPanMem = QStringLiteral("PAN->MEM");
const QString kTituloPanMemLong = QStringLiteral("PAN->MEM (long)");

bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }

bool soloDigitos(QStringView texto)
{
    // An empty text passes, so callers that need at least one digit test for emptiness themselves.
    for (QChar c : texto) {
        if (!esDigito(c))
            return false;
    }
    return true;
}

// Digits grouped in threes by "." ("1.234", "12.345.678").
bool agrupadoEnMiles(const QString &p_strTexto)
{
    // At least one group is needed, so "123" does not match, and neither does "1234.567", whose
    // first part has four digits.
    static const QRegularExpression grupos(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    return grupos.match(p_strTexto).hasMatch();
}

// The automation number of a variant's kind, as the message about it names it.
int numeroTipo(const Variant &p_varValor)
{
    switch (p_varValor.type()) {
    case VarType::Empty: return 0;
    case VarType::Null: return 1;
    case VarType::Integer: return 2;
    case VarType::Long: return 3;
    case VarType::Double: return 5;
    case VarType::Currency: return 6;
    case VarType::Date: return 7;
    case VarType::String: return 8;
    case VarType::Object: return 9;
    case VarType::Boolean: return 11;
    }
    return 0;
}

void avisarTipoNoTratable(const QString &p_strTipo)
{
    helpers::reportFailure(QString(), QStringLiteral("Variable de tipo no tratable '") + p_strTipo + u'\'');
}

// A sign written before or after the number: "-12", "+12", "12-". The rest comes back
// trimmed; nullopt when the text holds two signs.
std::optional<QString> separarSigno(const QString &p_strTexto, bool &p_booNegativo)
{
    QString resto = p_strTexto;
    p_booNegativo = false;
    // Blanks may follow a leading sign, so "- 12" gives "12" and negative. "-12-" is refused here;
    // a second minus at the end, as in "12--", stays in the rest and later fails the digit check
    // of importeDePantalla.
    if (resto.startsWith(u'-') || resto.startsWith(u'+')) {
        p_booNegativo = resto.startsWith(u'-');
        resto = helpers::trimBlanks(resto.mid(1));
        if (resto.endsWith(u'-') || resto.startsWith(u'-') || resto.startsWith(u'+'))
            return std::nullopt;
    } else if (resto.endsWith(u'-')) {
        p_booNegativo = true;
        resto = helpers::trimBlanks(resto.chopped(1));
    }
    return resto;
}

// An amount typed or shown on the screen in the form the amount conversion reads: sign,
// integer digits, "," and decimal digits. The points must be either thousands separators in
// groups of three or one decimal point (which the format may ask to take as the comma);
// nullopt when they are neither, or for anything else that is not a number.
std::optional<QString> importeDePantalla(const QString &p_strTexto, bool p_booPuntoComa, int32_t p_lngDecimales)
{
    bool negativo = false;
    const std::optional<QString> cuerpo = separarSigno(p_strTexto, negativo);
    if (!cuerpo || cuerpo->isEmpty())
        return std::nullopt;
    QString entero;
    QString decimal;
    // A comma is taken as the decimal mark, so points may then only group the integer part:
    // "1.234,50" splits into "1234" and "50", while "1,234.5" is refused because its decimals hold
    // a point.
    const qsizetype coma = cuerpo->indexOf(u',');
    if (coma >= 0) {
        if (cuerpo->indexOf(u',', coma + 1) >= 0)
            return std::nullopt;
        entero = cuerpo->left(coma);
        decimal = cuerpo->mid(coma + 1);
        if (!soloDigitos(decimal) || (entero.isEmpty() && decimal.isEmpty()))
            return std::nullopt;
        if (agrupadoEnMiles(entero))
            entero.remove(u'.');
        else if (!soloDigitos(entero))
            return std::nullopt;
    } else {
        // A single point can be read two ways. "12.5" is not grouped, so its point is decimal.
        // "1.234" fits the grouped form and gives "1234", unless p_booPuntoComa is set and the
        // field has decimals, when it gives "1,234". "1.2.3" fits neither reading and is refused.
        const qsizetype puntos = cuerpo->count(u'.');
        const bool agrupado = agrupadoEnMiles(*cuerpo);
        // A field that shows no decimals shows whole amounts grouped in thousands.
        const bool puntoDecimal = puntos == 1 && (!agrupado || (p_booPuntoComa && p_lngDecimales > 0));
        if (puntos == 0) {
            if (!soloDigitos(*cuerpo))
                return std::nullopt;
            entero = *cuerpo;
        } else if (puntoDecimal) {
            const qsizetype punto = cuerpo->indexOf(u'.');
            entero = cuerpo->left(punto);
            decimal = cuerpo->mid(punto + 1);
            if (!soloDigitos(entero) || !soloDigitos(decimal) || (entero.isEmpty() && decimal.isEmpty()))
                return std::nullopt;
        } else if (agrupado) {
            entero = *cuerpo;
            entero.remove(u'.');
        } else {
            return std::nullopt;
        }
    }
    // A missing integer part is filled in and an empty decimal part drops its comma: "-,5" gives
    // "-0,5" and "12," gives "12".
    QString resultado = negativo ? QStringLiteral("-") : QString();
    resultado += entero.isEmpty() ? QStringLiteral("0") : entero;
    if (!decimal.isEmpty())
        resultado += u',' + decimal;
    return resultado;
}

void avisarImporteNoValido(const QString &p_strTexto, const QString &p_strCampo)
{
    const QString texto =
        p_strCampo.isEmpty()
            ? helpers::localized(QStringLiteral("El importe '%1' no es válido. Escriba la coma como separador decimal "
                                                "y el punto solo entre grupos de tres cifras."),
                                 QStringLiteral("'%1' zenbatekoa ez da zuzena. Idatzi koma hamartarren bereizle gisa, "
                                                "eta puntua hiru zifrako taldeen artean bakarrik."))
                  .arg(p_strTexto)
            : helpers::localized(QStringLiteral("El importe '%1' no es válido. Corrija el campo '%2': escriba la coma "
                                                "como separador decimal y el punto solo entre grupos de tres cifras."),
                                 QStringLiteral("'%1' zenbatekoa ez da zuzena. Zuzendu '%2' eremua: idatzi koma "
                                                "hamartarren bereizle gisa, eta puntua hiru zifrako taldeen artean "
                                                "bakarrik."))
                  .arg(p_strTexto, p_strCampo);
    helpers::reportFailure(kTituloPanMem, texto);
}

}  // namespace

QString strLNG_PAN_Long(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                        bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER, bool p_booCerosIZQ)
{
    const int32_t longitud = std::max(p_lngLongitud, 0);
    if (p_lngValor == 0 && !p_booMostrarCero)
        return QString();
    QString texto = QString::number(p_lngValor);
    // A code loses its sign and is fitted to the length. With length 5, 42 becomes "00042" with
    // p_booCerosIZQ, "42000" with p_booCerosDER and stays "42" with neither; with length 3, 12345
    // is cut to "123".
    if (p_booCodigo && longitud > 0) {
        // Widened before the sign is dropped, because the absolute value of the lowest int32_t
        // does not fit in 32 bits.
        texto = QString::number(std::llabs(static_cast<long long>(p_lngValor)));
        if (texto.size() > longitud) {
            texto.truncate(longitud);
        } else if (texto.size() < longitud) {
            // If both flags are set the left zeros win, as they already fill the length.
            if (p_booCerosIZQ)
                texto = texto.rightJustified(longitud, u'0');
            if (p_booCerosDER)
                texto = texto.leftJustified(longitud, u'0');
        }
    }
    if (p_booSeparadoresMiles) {
        // The sign is set aside while the digits are grouped and then goes behind the number, a
        // place lngPAN_MEM_Long also reads.
        const bool negativo = texto.startsWith(u'-');
        texto = strPonerSeparadoresMiles(negativo ? texto.mid(1) : texto);
        if (negativo && !texto.isEmpty())
            texto += u'-';
    }
    return texto;
}

// The value's own kind decides the conversion, so the caller must store it in the right one:
// Integer, Double, Date, Null, Empty and Object have no case here and are reported by number and
// shown as an empty text.
QString strMEM_PAN(const Variant &p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales, bool p_booMostrarCero,
                   bool p_booCodigo, bool p_booSeparadoresMiles, const QString &p_strFormatoGenerico,
                   bool p_booCerosIZQ, bool p_booCerosDER)
{
    try {
        switch (p_varValor.type()) {
        case VarType::Long:
            return strLNG_PAN_Long(*p_varValor.peek<int32_t>(), p_lngLongitud, p_booMostrarCero,
                                   p_booSeparadoresMiles, p_booCodigo, p_booCerosDER, p_booCerosIZQ);
        case VarType::Currency: {
            if (p_lngDecimales < std::numeric_limits<int16_t>::min()
                || p_lngDecimales > std::numeric_limits<int16_t>::max())
                throw RunError::fromNumber(kErrOverflow);
            return strCurrencyMEM_PAN(*p_varValor.peek<Currency>(), p_booSeparadoresMiles, int16_t(p_lngDecimales),
                                      p_booMostrarCero);
        }
        case VarType::String:
            return strStringMEM_PAN(*p_varValor.peek<QString>(), p_lngLongitud, p_strFormatoGenerico, p_booCodigo,
                                    p_booCerosDER, p_booCerosIZQ);
        case VarType::Boolean: return strBooleanMEM_PAN(*p_varValor.peek<bool>());
        default: avisarTipoNoTratable(QString::number(numeroTipo(p_varValor))); return QString();
        }
    } catch (const RunError &error) {
        helpers::reportFailure(kTituloMemPan, error.description());
    }
    return QString();
}

int32_t lngPAN_MEM_Long(const QString &p_strTexto, bool *p_booCorrecto)
{
    // Both patterns are tried before Val, so that grouping points and a trailing minus are dealt
    // with here: "1.234-" gives -1234 and "12-" gives -12. A grouped number with signs at both
    // ends is not accepted by the first pattern's branch.
    static const QRegularExpression agrupado(QStringLiteral("^([+-]?)\\s*(\\d{1,3}(?:\\.\\d{3})+)\\s*(-?)$"));
    static const QRegularExpression signoDetras(QStringLiteral("^(\\d+)\\s*-$"));
    const QString texto = p_strTexto.trimmed();
    double valor = 0.0;
    if (const QRegularExpressionMatch grupos = agrupado.match(texto);
        grupos.hasMatch() && !(grupos.captured(1).size() && grupos.captured(3).size())) {
        const bool negativo = grupos.captured(1) == u"-" || grupos.captured(3) == u"-";
        const double magnitud = grupos.captured(2).remove(u'.').toDouble();
        valor = negativo ? -magnitud : magnitud;
    } else if (const QRegularExpressionMatch detras = signoDetras.match(texto); detras.hasMatch()) {
        valor = -detras.captured(1).toDouble();
    } else {
        valor = roundHalfEven(Val(p_strTexto));
    }
    // Written as a negated range test so that a NaN is caught too; casting a double outside the
    // range of int32_t would be undefined behaviour.
    if (!(valor >= double(std::numeric_limits<int32_t>::min()) && valor <= double(std::numeric_limits<int32_t>::max()))) {
        helpers::reportFailure(kTituloPanMemLong, RunError::standardDescription(kErrOverflow));
        // The flag is only ever lowered, so the caller must set it to true beforehand; it may be
        // null.
        if (p_booCorrecto)
            *p_booCorrecto = false;
        return 0;
    }
    return int32_t(valor);
}

QString strPAN_MEM_String(const QString &p_strTexto, int32_t p_lngLongitud, const QString &p_strFormatoGenerico)
{
    QString texto = helpers::trimBlanks(p_strTexto);
    // Without a positive length the text goes back before the format is looked at, so dates and
    // times are not normalised.
    if (p_lngLongitud <= 0)
        return texto;
    const QString formato = helpers::upperTrim(p_strFormatoGenerico);
    if (formato == u"FECHA")
        return strNormalizarFecha(texto);
    if (formato == u"HORA")
        return strNormalizarHora(texto);
    // Cutting can leave a blank at the end, hence the second trim: "ABC DEF" with length 4 becomes
    // "ABC".
    if (texto.size() > p_lngLongitud)
        texto = helpers::trimBlanks(texto.left(p_lngLongitud));
    return texto;
}

bool booPAN_MEM_Boolean(const QString &p_strTexto) { return helpers::upperTrim(p_strTexto) == u"S"; }

QString strPuntoAComa(const QString &p_strTexto)
{
    if (p_strTexto.contains(u',') || !p_strTexto.contains(u'.'))
        return p_strTexto;
    // Only a lone point is changed: "12.5" becomes "12,5" and "1.234.567" stays. Grouping is not
    // considered, so "1.234" becomes "1,234"; varPAN_MEM settles beforehand whether the point is
    // decimal.
    const qsizetype primero = p_strTexto.indexOf(u'.');
    if (primero != p_strTexto.lastIndexOf(u'.'))
        return p_strTexto;
    QString texto = p_strTexto;
    texto[primero] = u',';
    return texto;
}

// p_strTexto is both input and output: it comes back trimmed, and an amount may have its point
// changed. An invalid amount, a long out of range or a trapped error returns a default Variant,
// not a zero.
Variant varPAN_MEM(QString &p_strTexto, const QString &p_strTipoMemoria, int32_t p_lngLongitud,
                   int32_t p_lngDecimales, const QString &p_strFormatoGenerico, bool p_booPuntoComa,
                   Currency p_curSigno, const QString &p_strCampo)
{
    // Only a sign argument of exactly -1 admits negatives; with any other value a negative amount
    // or long is replaced by zero without a message.
    const bool admiteNegativos = p_curSigno == Currency::fromRaw(-Currency::kScale);
    try {
        p_strTexto = helpers::trimBlanks(p_strTexto);
        const QString tipo = helpers::upperTrim(p_strTipoMemoria);
        if (tipo == u"CUR") {
            if (p_strTexto.isEmpty())
                return Variant(Currency());
            const std::optional<QString> importe = importeDePantalla(p_strTexto, p_booPuntoComa, p_lngDecimales);
            if (!importe) {
                avisarImporteNoValido(p_strTexto, p_strCampo);
                return Variant();
            }
            // The field's text changes only if its point was read as decimal: "12.5" becomes
            // "12,5", while "1.234" read as 1234 leaves no comma in importe and stays as typed.
            if (p_booPuntoComa && !p_strTexto.contains(u',') && importe->contains(u','))
                p_strTexto = strPuntoAComa(p_strTexto);
            bool correcto = true;
            Currency valor = curCurrencyPAN_MEM(*importe, p_lngDecimales, &correcto);
            if (!correcto)
                return Variant();
            if (!admiteNegativos && valor < Currency())
                valor = Currency();
            return Variant(valor);
        }
        if (tipo == u"LNG") {
            bool correcto = true;
            int32_t valor = lngPAN_MEM_Long(p_strTexto, &correcto);
            if (!correcto)
                return Variant();
            if (!admiteNegativos && valor < 0)
                valor = 0;
            return Variant(valor);
        }
        if (tipo == u"STR")
            return Variant(strPAN_MEM_String(p_strTexto, p_lngLongitud, p_strFormatoGenerico));
        if (tipo == u"BOO")
            return Variant(booPAN_MEM_Boolean(p_strTexto));
        // An unknown type is reported, yet the trimmed text is still handed back as the value.
        avisarTipoNoTratable(p_strTipoMemoria);
        return Variant(p_strTexto);
    } catch (const RunError &error) {
        helpers::reportFailure(kTituloPanMem, error.description());
    }
    return Variant();
}

bool booConvertirCadenaPantalla(QString &p_strTexto)
{
    return booConvertir_Cadena_HOST(p_strTexto, true, false, true, false);
}

}  // namespace B_Conversiones
