/*
 * Converts amounts, dates, times, whole numbers, texts and yes/no values between their typed,
 * database, screen and file forms. Amounts read from database or file text first get "," as
 * decimal separator and then share the screen path: split into digits, build the raw integer,
 * round. Amounts written out share textoCurrency, which rounds before it produces digits. Dates
 * are taken apart, rebuilt and read back by strNormalizarFecha, on which both database directions
 * rely. A failure flag is only ever lowered, so callers set it to true before the first call.
 */
#include "FCC.h"

#include "Avisos.h"
#include "HelperSupport.h"
#include "MessageBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kMaxRaw = std::numeric_limits<int64_t>::max();
// Multiplying this many units by the scale leaves room for a fraction of at most 5807
// ten-thousandths, which is why curFormarCurrency checks the limit a second time after adding
// decimals.
constexpr int64_t kMaxUnits = kMaxRaw / Currency::kScale;  // 922337203685477
// Indexed by the number of decimals dropped: 4 - 2 = 2 gives 100, the raw size of one hundredth.
constexpr int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};

const QString kTituloRedondear = QStringLiteral("Redondear");
const QString kTituloFormarCurrency = QStringLiteral("Formar Currency");
const QString kTituloBasMemLong = QStringLiteral("(long) BAS -> MEM");
const QString kTituloLongPan = QStringLiteral("LNG->PAN (long)");
const QString kTituloMemBasLong = QStringLiteral("(long) MEM -> BAS");

// Never writes true, so one flag can run through several conversions and still tell at the end
// whether one of them failed.
void fallo(bool *p_booCorrecto)
{
    if (p_booCorrecto)
        *p_booCorrecto = false;
}

// A whole number's database text must fit the property's length both ways: what could not be
// read back is not written. False (box shown, failure set) when it does not fit.
bool cabeEnLongitud(const QString &p_strTexto, int32_t p_lngLongitud, const QString &p_strTitulo, bool *p_booCorrecto)
{
    // A length of 0 or less means no limit. The sign counts as a character: "-1234" needs a length
    // of 5.
    if (p_lngLongitud <= 0 || p_strTexto.size() <= p_lngLongitud)
        return true;
    // Both places are filled in a single call, so a "%2" inside the value itself is not taken for
    // a place.
    gobj::avisar(p_strTitulo, helpers::localized(QStringLiteral("El valor '%1' no cabe en la longitud %2 del campo."),
                                                 QStringLiteral("'%1' balioa ez da sartzen eremuaren %2 luzeran."))
                                  .arg(p_strTexto, QString::number(p_lngLongitud)));
    fallo(p_booCorrecto);
    return false;
}

// The clamp also keeps the index 4 - decimals inside kPowersOfTen.
int decimalesValidos(int p_intDecimales) { return std::clamp(p_intDecimales, 0, 4); }

// ASCII digits only: the callers subtract '0' from the code, which would give wrong values for the
// digits of other scripts.
bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }

bool todoDigitos(QStringView texto)
{
    // The empty text passes, so callers for which empty is not a number have to test for it
    // themselves.
    return std::all_of(texto.begin(), texto.end(), esDigito);
}

// A digit text as a whole number no greater than p_limite; false when it is larger.
bool leerDigitos(QStringView p_digitos, int64_t p_limite, int64_t &p_valor)
{
    p_valor = 0;
    for (QChar c : p_digitos) {
        const int digito = c.unicode() - u'0';
        // Tested before multiplying, so the product cannot overflow. With the limit 2147483647 and
        // 214748364 read so far, a 7 is accepted (2147483640 / 10 = 214748364) and an 8 is refused
        // (2147483639 / 10 = 214748363). On refusal p_valor holds the digits read up to then, not
        // a result.
        if (p_valor > (p_limite - digito) / 10)
            return false;
        p_valor = p_valor * 10 + digito;
    }
    return true;
}

// Decimal digits as ten-thousandths, rounding half to even beyond the fourth digit as the
// currency type does.
int64_t fraccionDeDigitos(QStringView p_digitos)
{
    int64_t fraccion = 0;
    // Missing digits count as zeros, so "5" gives 5000 and "05" gives 500.
    for (int i = 0; i < 4; ++i)
        fraccion = fraccion * 10 + (i < p_digitos.size() ? p_digitos[i].unicode() - u'0' : 0);
    if (p_digitos.size() <= 4)
        return fraccion;
    const QStringView resto = p_digitos.mid(4);
    // Above half means a first dropped digit over 5, or a 5 followed by something other than
    // zeros. resto has at least one digit here because of the return above.
    const bool masDeMedio = resto[0] > u'5'
                            || (resto[0] == u'5' && std::any_of(resto.begin() + 1, resto.end(),
                                                                [](QChar c) { return c != u'0'; }));
    const bool medio = resto[0] == u'5' && !masDeMedio;
    // An exact half goes to the even neighbour: "00005" stays 0 and "00015" becomes 2. "99995"
    // gives 10000, a whole unit, which the caller carries over simply by adding it.
    if (masDeMedio || (medio && fraccion % 2 == 1))
        ++fraccion;
    return fraccion;
}

void importeDemasiadoGrande(bool *p_booCorrecto)
{
    gobj::avisar(QString(), QStringLiteral("Importe demasiado grande"));
    fallo(p_booCorrecto);
}

bool horaValida(int p_intHoras, int p_intMinutos, int p_intSegundos)
{
    return p_intHoras >= 0 && p_intHoras <= 23 && p_intMinutos >= 0 && p_intMinutos <= 59 && p_intSegundos >= 0
           && p_intSegundos <= 59;
}

// Digits of a date or time part as a whole number; an empty or oversized part is 0.
int parteComoNumero(const QString &p_strParte)
{
    int64_t valor = 0;
    // A part that is too large leaves a partial number in valor, so 0 is returned instead of it.
    if (p_strParte.isEmpty() || !leerDigitos(p_strParte, std::numeric_limits<int32_t>::max(), valor))
        return 0;
    return int(valor);
}

// Reads the digits of p_strTexto into up to three parts, moving on at each separator.
void leerPartes(QStringView p_strTexto, QStringView p_strSeparadores, QString (&p_partes)[3])
{
    // Characters that are neither digits nor separators are skipped. Two separators in a row leave
    // an empty part, and from the third separator on the digits join the last part: "1:2:3:4"
    // gives "1", "2" and "34".
    int actual = 0;
    for (QChar c : p_strTexto) {
        if (esDigito(c))
            p_partes[actual].append(c);
        else if (p_strSeparadores.contains(c) && actual < 2)
            ++actual;
    }
}

}  // namespace

// --- Amounts ---------------------------------------------------------------------------

void SepararNumeroEnPartes(const QString &p_strNumero, const QString &p_strSeparadorDecimal, QString &p_strSigno,
                           QString &p_strEntero, QString &p_strDecimal, int16_t p_intMaxDecimales)
{
    // The results are cleared before the input is read, so the caller must not pass the same
    // string as input and as result.
    p_strSigno.clear();
    p_strEntero.clear();
    p_strDecimal.clear();
    const QString texto = p_strNumero.trimmed();
    qsizetype inicio = 0;
    // Only a sign in first place counts. A later one is skipped like any other character, so "12-"
    // reads as 12.
    if (!texto.isEmpty() && (texto[0] == u'-' || texto[0] == u'+')) {
        p_strSigno = texto[0];
        inicio = 1;
    }
    // With an empty separator, or one longer than a character, no decimals are recognised and all
    // digits go to the integer part.
    const bool separadorSimple = p_strSeparadorDecimal.size() == 1;
    bool enDecimales = false;
    for (qsizetype i = inicio; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // Once the first separator is met the digits stay on the decimal side: "1,2,3" gives "1"
        // and "23".
        if (esDigito(c))
            (enDecimales ? p_strDecimal : p_strEntero).append(c);
        else if (separadorSimple && c == p_strSeparadorDecimal[0])
            enDecimales = true;
    }
    if (p_strSigno == u"+")
        p_strSigno.clear();
    if (p_strEntero.isEmpty())
        p_strEntero = QStringLiteral("0");
    if (p_strDecimal.isEmpty())
        p_strDecimal = QStringLiteral("0");
    // Cut, not rounded: with a limit of 4, "23456" becomes "2345".
    if (p_intMaxDecimales > 0 && p_strDecimal.size() > p_intMaxDecimales)
        p_strDecimal.truncate(p_intMaxDecimales);
}

Currency curFormarCurrency(const QString &p_strSigno, const QString &p_strEntero, const QString &p_strDecimal,
                           bool *p_booCorrecto)
{
    const QString signo = p_strSigno.trimmed();
    const QString entero = p_strEntero.trimmed();
    const QString decimal = p_strDecimal.trimmed();
    // A sign inside either part is a type mismatch, since it belongs in p_strSigno. Empty parts
    // pass and count as 0.
    if (!todoDigitos(entero) || !todoDigitos(decimal)) {
        gobj::avisarError(kTituloFormarCurrency, kErrTypeMismatch);
        fallo(p_booCorrecto);
        return Currency();
    }
    int64_t unidades = 0;
    // Holding the units to kMaxUnits is what lets the multiplication by the scale below fit in 64
    // bits.
    if (!leerDigitos(entero, kMaxUnits, unidades)) {
        importeDemasiadoGrande(p_booCorrecto);
        return Currency();
    }
    const int64_t fraccion = decimal.isEmpty() ? 0 : fraccionDeDigitos(decimal);
    const int64_t base = unidades * Currency::kScale;
    // Compared by subtraction, because the sum itself could overflow: 922337203685477 units accept
    // a fraction of 5807 and refuse 5808.
    if (base > kMaxRaw - fraccion) {
        importeDemasiadoGrande(p_booCorrecto);
        return Currency();
    }
    const int64_t raw = base + fraccion;
    // Any sign other than "-" counts as positive. The magnitude never exceeds kMaxRaw, so negating
    // it is always possible, and the smallest 64-bit value is never produced.
    return Currency::fromRaw(signo == u"-" ? -raw : raw);
}

Currency curRedondear(Currency p_curValor, int16_t p_intDecimales, bool *p_booCorrecto)
{
    const int64_t raw = p_curValor.raw();
    if (raw == 0)
        return Currency();
    // This value has no positive counterpart, so taking its magnitude would overflow. It is
    // refused for any number of decimals, four included.
    if (raw == std::numeric_limits<int64_t>::min()) {
        gobj::avisarError(kTituloRedondear, kErrOverflow);
        fallo(p_booCorrecto);
        return Currency();
    }
    const bool negativo = raw < 0;
    int64_t magnitud = negativo ? -raw : raw;
    const int decimales = decimalesValidos(p_intDecimales);
    if (decimales < 4) {
        // The raw size of the last decimal kept. For 1.2345 at two decimals it is 100, the
        // remainder is 45 and the magnitude drops to 12300.
        const int64_t unidad = kPowersOfTen[4 - decimales];
        const int64_t resto = magnitud % unidad;
        magnitud -= resto;
        // The division yields the first dropped digit, which alone decides: 45 / 10 = 4 stays at
        // 1.23, while 50 / 10 = 5 takes 1.2350 up to 1.24. unidad is at least 10 here, so the
        // divisor is never 0.
        if (resto / (unidad / 10) >= 5) {
            // Rounding up can leave the range near its end: 922337203685477.5807 at no decimals is
            // refused here.
            if (magnitud > kMaxRaw - unidad) {
                gobj::avisarError(kTituloRedondear, kErrOverflow);
                fallo(p_booCorrecto);
                return Currency();
            }
            magnitud += unidad;
        }
    }
    // Rounding worked on the magnitude, so putting the sign back makes halves move away from zero
    // on both sides: -1.2350 gives -1.24.
    return Currency::fromRaw(negativo ? -magnitud : magnitud);
}

QString strSeparadorDecimal()
{
    // The setting starts empty and becomes "," on its first reading; nothing assigns it.
    static const QString separador = QStringLiteral(",");
    return separador;
}

QString strSeparadorMiles()
{
    return strSeparadorDecimal() == u"." ? QStringLiteral(",") : QStringLiteral(".");
}

// Expects an integer text. The characters are counted from the right without looking at them, so a
// decimal part would be grouped along with the rest; textoCurrency hands over the integer digits
// alone.
QString strPonerSeparadoresMiles(const QString &p_strValor)
{
    QString texto = p_strValor.trimmed();
    if (texto.startsWith(u'+'))
        texto.remove(0, 1);
    const bool negativo = texto.startsWith(u'-');
    if (negativo)
        texto.remove(0, 1);
    const QString separador = strSeparadorMiles();
    QString resultado;
    resultado.reserve(texto.size() + texto.size() / 3 + 1);
    int tomados = 0;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        // A separator goes in only when another character follows on its left, so "123456" gives
        // "123.456" with none in front.
        if (tomados > 0 && tomados % 3 == 0)
            resultado.prepend(separador);
        resultado.prepend(texto[i]);
        ++tomados;
    }
    return negativo ? u'-' + resultado : resultado;
}

namespace {

// The amount's text with the given decimal separator; empty for zero unless it is shown.
QString textoCurrency(Currency p_curValor, bool p_booSeparadorMiles, int16_t p_intDecimales, bool p_booMostrarCero,
                      const QString &p_strSeparadorDecimal, bool *p_booCorrecto)
{
    const int decimales = decimalesValidos(p_intDecimales);
    // Tested on the value before rounding. An amount of 0.004 at two decimals is therefore not
    // empty but a zero with its decimals, and -0.004 gives the same text without a sign, as the
    // sign is taken after rounding.
    if (p_curValor.raw() == 0 && !p_booMostrarCero)
        return QString();
    bool correcto = true;
    // A flag of its own is needed: the caller's may be null, or already false from an earlier
    // conversion.
    const Currency redondeado = curRedondear(p_curValor, int16_t(decimales), &correcto);
    if (!correcto) {
        fallo(p_booCorrecto);
        return QString();
    }
    const int64_t raw = redondeado.raw();
    const bool negativo = raw < 0;
    // The magnitude of the smallest value does not fit in 64 signed bits; unsigned it does.
    const uint64_t magnitud = negativo ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    // Room for the 20 digits of the largest 64-bit number. to_chars writes no terminator, so the
    // length goes along with the buffer.
    char entero[24];
    const qsizetype cifrasEnteras =
        std::to_chars(entero, entero + sizeof entero, magnitud / uint64_t(Currency::kScale)).ptr - entero;
    // The rounded value's leading decimal digits, those shown.
    uint64_t fraccion = magnitud % uint64_t(Currency::kScale) / uint64_t(kPowersOfTen[4 - decimales]);
    char16_t cifras[4];
    // Filled from the right over a fixed number of places, which keeps leading zeros: 1.05 at two
    // decimals leaves 5 and is written "05". With no decimals the loop does not run.
    for (int posicion = decimales - 1; posicion >= 0; --posicion) {
        cifras[posicion] = char16_t(u'0' + fraccion % 10);
        fraccion /= 10;
    }
    QString resultado;
    resultado.reserve(1 + cifrasEnteras + cifrasEnteras / 3 + p_strSeparadorDecimal.size() + decimales);
    if (negativo)
        resultado += u'-';
    if (p_booSeparadorMiles)
        resultado += strPonerSeparadoresMiles(QString::fromLatin1(entero, cifrasEnteras));
    else
        resultado += QLatin1StringView(entero, cifrasEnteras);
    if (decimales > 0)
        resultado.append(QStringView(p_strSeparadorDecimal)).append(QStringView(cifras, decimales));
    return resultado;
}

}  // namespace

QString strCurrencyMEM_PAN(Currency p_curValor, bool p_booSeparadorMiles, int16_t p_intDecimales,
                           bool p_booMostrarCero, bool *p_booCorrecto)
{
    return textoCurrency(p_curValor, p_booSeparadorMiles, p_intDecimales, p_booMostrarCero, strSeparadorDecimal(),
                         p_booCorrecto);
}

QString strCurrencyMEM_BAS(Currency p_curValor, int p_intDecimales, bool *p_booCorrecto)
{
    static const QString punto = QStringLiteral(".");
    // Clamped before narrowing to 16 bits; the other way round 65538 would wrap to 2 instead of
    // becoming 4.
    return textoCurrency(p_curValor, false, int16_t(decimalesValidos(p_intDecimales)), false, punto, p_booCorrecto);
}

QString strCurrencyMEM_FIC(Currency p_curValor, int p_intDecimales, bool *p_booCorrecto)
{
    return strCurrencyMEM_BAS(p_curValor, p_intDecimales, p_booCorrecto);
}

Currency curCurrencyPAN_MEM(const QString &p_strValor, int p_intDecimales, bool *p_booCorrecto)
{
    const QString texto = p_strValor.trimmed();
    if (texto.isEmpty())
        return Currency();
    QString signo;
    QString entero;
    QString decimal;
    // "." is skipped here as a thousands mark, so "12.50" reads as 1250. A text without digits
    // comes back as "0" and "0" and gives 0 with no failure.
    SepararNumeroEnPartes(texto, strSeparadorDecimal(), signo, entero, decimal, 4);
    bool correcto = true;
    const Currency valor = curFormarCurrency(signo, entero, decimal, &correcto);
    // Leaving here keeps a failure to a single box and skips rounding a fallback value.
    if (!correcto) {
        fallo(p_booCorrecto);
        return Currency();
    }
    return curRedondear(valor, int16_t(decimalesValidos(p_intDecimales)), p_booCorrecto);
}

Currency curCurrencyBAS_MEM(const QString &p_strValor, int p_intDecimales, bool *p_booCorrecto)
{
    QString texto = p_strValor.trimmed().toUpper();
    if (texto.isEmpty())
        return Currency();
    const QString separador = strSeparadorDecimal();
    if (separador != u".") {
        // Only the last point becomes the decimal separator, so "1.234.50" turns into "1.234,50"
        // and reads as 1234.50. Grouped screen text must not come in this way: "1.234,50" would
        // become "1,234,50" and read as 1.2345.
        const qsizetype punto = texto.lastIndexOf(u'.');
        if (punto >= 0)
            texto.replace(punto, 1, separador);
    }
    return curCurrencyPAN_MEM(texto, p_intDecimales, p_booCorrecto);
}

QString strQuitarPuntoDecimal(const QString &p_strValor)
{
    const qsizetype punto = p_strValor.indexOf(u'.');
    if (punto < 0)
        return p_strValor;
    return p_strValor.left(punto) + p_strValor.mid(punto + 1);
}

// --- Dates and times ---------------------------------------------------------------------

void DescomponerFecha(const QString &p_strFecha, int &p_intDia, int &p_intMes, int &p_intAnio)
{
    QString texto = p_strFecha;
    // Digits run together get separators by position: "010224" becomes "01-02-24". The text is not
    // trimmed here, so surrounding blanks would defeat the length test; with any other length all
    // the digits land in the day.
    if ((texto.size() == 6 || texto.size() == 8) && todoDigitos(texto))
        texto = texto.left(2) + u'-' + texto.mid(2, 2) + u'-' + texto.mid(4);
    QString partes[3];
    leerPartes(texto, u"-/.", partes);
    p_intDia = parteComoNumero(partes[0]);
    p_intMes = parteComoNumero(partes[1]);
    p_intAnio = parteComoNumero(partes[2]);
    // A missing year arrives as 0 and so becomes 2000. Years from 100 on stay as written.
    if (p_intAnio >= 0 && p_intAnio <= 50)
        p_intAnio += 2000;
    else if (p_intAnio >= 51 && p_intAnio <= 99)
        p_intAnio += 1900;
}

QString strFormatearFecha(const QString &p_strFecha)
{
    const std::optional<DateValue> fecha = DateValue::fromText(p_strFecha);
    if (!fecha)
        return QString();
    return fecha->date().toString(QStringLiteral("dd-MM-yyyy"));
}

QString strNormalizarFecha(const QString &p_strFecha)
{
    const QString texto = p_strFecha.trimmed();
    if (texto.isEmpty())
        return QString();
    int dia = 0;
    int mes = 0;
    int anio = 0;
    DescomponerFecha(texto, dia, mes, anio);
    // Checked before the text is built, so each number fits its padded width and the candidate has
    // ten characters.
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anio < 1 || anio > 9999)
        return QString();
    const QString candidato = QStringLiteral("%1/%2/%3")
                                  .arg(dia, 2, 10, QLatin1Char('0'))
                                  .arg(mes, 2, 10, QLatin1Char('0'))
                                  .arg(anio, 4, 10, QLatin1Char('0'));
    const QString formateada = strFormatearFecha(candidato);
    int diaLeido = 0;
    int mesLeido = 0;
    int anioLeido = 0;
    // Reads the formatted date back and compares it with the numbers taken from the input, so a
    // text that the date reader understood as some other day is rejected instead of silently
    // changed.
    DescomponerFecha(formateada, diaLeido, mesLeido, anioLeido);
    if (formateada.isEmpty() || diaLeido != dia || mesLeido != mes || anioLeido != anio)
        return QString();
    return formateada;
}

QString strInvertirFecha(const QString &p_strFecha)
{
    const QString texto = p_strFecha.trimmed();
    // Only the length is checked; the characters are moved by position whether or not they form a
    // date.
    if (texto.size() != 8)
        return QString();
    return texto.mid(4, 4) + texto.mid(2, 2) + texto.left(2);
}

QString strFechaMEM_BAS(const QString &p_strFecha)
{
    const QString fecha = strNormalizarFecha(p_strFecha);
    if (fecha.isEmpty())
        return QString();
    // The fixed positions hold because the normalised date has the form "DD-MM-YYYY".
    return fecha.mid(6, 4) + u'-' + fecha.mid(3, 2) + u'-' + fecha.left(2);
}

QString strFechaBAS_MEM(const QString &p_strFecha)
{
    const QString texto = p_strFecha.trimmed();
    // The length is the only check on the layout. The characters between the parts are not looked
    // at, so "2024/12/31" reads like "2024-12-31", while a date followed by a time is too long and
    // gives the empty text.
    if (texto.size() != 10)
        return QString();
    return strNormalizarFecha(texto.mid(8, 2) + u'-' + texto.mid(5, 2) + u'-' + texto.left(4));
}

void DescomponerHora(const QString &p_strHora, int &p_intHoras, int &p_intMinutos, int &p_intSegundos)
{
    QString partes[3];
    // Without a separator all digits go to the hours: "1230" gives 1230 hours, which
    // strNormalizarHora then refuses. Missing parts are 0, so "9:5" ends up as "09:05:00".
    leerPartes(p_strHora, u":", partes);
    p_intHoras = parteComoNumero(partes[0]);
    p_intMinutos = parteComoNumero(partes[1]);
    p_intSegundos = parteComoNumero(partes[2]);
}

QString strNormalizarHora(const QString &p_strHora)
{
    const QString texto = p_strHora.trimmed();
    if (texto.isEmpty())
        return QString();
    int horas = 0;
    int minutos = 0;
    int segundos = 0;
    DescomponerHora(texto, horas, minutos, segundos);
    if (!horaValida(horas, minutos, segundos))
        return QString();
    return QStringLiteral("%1:%2:%3")
        .arg(horas, 2, 10, QLatin1Char('0'))
        .arg(minutos, 2, 10, QLatin1Char('0'))
        .arg(segundos, 2, 10, QLatin1Char('0'));
}

// --- Texts, whole numbers and yes/no ----------------------------------------------------

bool booSoloDigitos(const QString &p_strValor) { return todoDigitos(p_strValor); }

QString strBooleanMEM_PAN(bool p_booValor) { return p_booValor ? QStringLiteral("S") : QStringLiteral("N"); }

QString strStringBAS_MEM(const QString &p_strValor, int32_t p_lngLongitud, const QString &p_strTipoBD)
{
    QString texto = p_strValor.trimmed();
    // Dates leave before the length is applied, so p_lngLongitud has no effect on them.
    if (p_strTipoBD.trimmed().toUpper() == u"FEC")
        return strFechaBAS_MEM(texto);
    // Trimmed again because the cut may end on a blank: "ab cd" at length 3 gives "ab".
    if (p_lngLongitud > 0 && texto.size() > p_lngLongitud)
        texto = texto.left(p_lngLongitud).trimmed();
    return texto;
}

bool booBooleanBAS_MEM(const QString &p_strValor)
{
    // The length 0 turns cutting off, so a longer text such as "SI" is not reduced to "S" and
    // gives false.
    return strStringBAS_MEM(p_strValor, 0, QStringLiteral("TXT")).trimmed().toUpper() == u"S";
}

int32_t lngLongBAS_MEM(const QString &p_strValor, int32_t p_lngLongitud, bool *p_booCorrecto)
{
    const QString texto = p_strValor.trimmed();
    // A stored number longer than the property would lose digits if cut: refuse it.
    if (!cabeEnLongitud(texto, p_lngLongitud, kTituloBasMemLong, p_booCorrecto))
        return 0;
    if (texto.isEmpty())
        return 0;
    const double redondeado = roundHalfEven(Val(texto));
    // Checked before the cast, which is undefined for a number outside 32 bits. Written as a
    // negated range so that a NaN, for which both comparisons are false, is refused too.
    if (!(redondeado >= -2147483648.0 && redondeado <= 2147483647.0)) {
        gobj::avisarError(kTituloBasMemLong, kErrOverflow);
        fallo(p_booCorrecto);
        return 0;
    }
    return int32_t(redondeado);
}

QString strStringMEM_PAN(const QString &p_strValor, int32_t p_lngLongitud, const QString &p_strFormato,
                         bool p_booRellenar, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    QString texto = p_strValor.trimmed();
    // Leaves before the format is read, so a date or time format has no effect without a length of
    // at least 1.
    if (p_lngLongitud < 1)
        return texto;
    // An empty format has nothing to read; most calls, the import's budget among them, come without one.
    if (!p_strFormato.isEmpty()) {
        const QString formato = p_strFormato.trimmed().toUpper();
        if (formato == u"FECHA")
            return strNormalizarFecha(texto);
        if (formato == u"HORA")
            return strNormalizarHora(texto);
    }
    if (texto.size() > p_lngLongitud)
        return texto.left(p_lngLongitud).trimmed();
    // The test for empty is needed because booSoloDigitos accepts the empty text, which would
    // otherwise turn into a run of zeros. "12" at length 5 becomes "00012" or "12000" depending on
    // the side asked for.
    if (texto.size() < p_lngLongitud && p_booRellenar && !texto.isEmpty() && booSoloDigitos(texto)) {
        const QString ceros(p_lngLongitud - texto.size(), u'0');
        if (p_booCerosIzquierda)
            texto.prepend(ceros);
        if (p_booCerosDerecha)
            texto.append(ceros);
    }
    return texto;
}

QString strLongMEM_PAN(int32_t p_lngValor, int32_t p_lngAncho, bool p_booMostrarCero, bool p_booSeparadorMiles,
                       bool p_booRellenarCeros, bool *p_booCorrecto)
{
    // A negative width becomes 0, which turns zero filling off. Without filling, the width neither
    // pads nor limits the text.
    const int32_t ancho = std::max(p_lngAncho, 0);
    if (p_lngValor == 0 && !p_booMostrarCero)
        return QString();
    QString texto = QString::number(p_lngValor);
    if (p_booRellenarCeros && ancho > 0) {
        // Zero filling has no room for a sign and must not drop digits: refuse what does not fit.
        if (p_lngValor < 0 || texto.size() > ancho) {
            gobj::avisar(kTituloLongPan, QStringLiteral("El valor '%1' no cabe en %2 cifras sin signo.")
                                             .arg(texto)
                                             .arg(ancho));
            fallo(p_booCorrecto);
            return QString();
        }
        texto = texto.rightJustified(ancho, u'0');
    }
    // Grouping comes after filling, so the added zeros are grouped as well and the text may exceed
    // the width: 1234 at width 6 gives "001.234".
    if (p_booSeparadorMiles)
        texto = strPonerSeparadoresMiles(texto);
    return texto;
}

// p_lngNumero changes meaning with the kind: the greatest length for a long or a text, the number
// of decimals for a currency, and nothing for a Boolean.
QString strMEM_BAS(const Variant &p_varValor, int32_t p_lngNumero, bool *p_booCorrecto)
{
    QString texto;
    switch (p_varValor.type()) {
    case VarType::Long:
        texto = strLongMEM_PAN(*p_varValor.peek<int32_t>(), p_lngNumero, false, false, false, p_booCorrecto);
        // The conversion above does not enforce the width when it does not fill with zeros, so the
        // length is checked here.
        if (!cabeEnLongitud(texto, p_lngNumero, kTituloMemBasLong, p_booCorrecto))
            return QString();
        break;
    case VarType::Currency:
        texto = strCurrencyMEM_BAS(*p_varValor.peek<Currency>(), p_lngNumero, p_booCorrecto);
        break;
    case VarType::String:
        // Unlike a long, a text that is too long is cut without a box or a failure.
        texto = strStringMEM_PAN(*p_varValor.peek<QString>(), p_lngNumero, QString(), false, false, false);
        break;
    case VarType::Boolean:
        texto = strBooleanMEM_PAN(*p_varValor.peek<bool>());
        break;
    default: {
        // The automation variant type numbers of the kinds that reach here.
        int numeroTipo = 0;
        switch (p_varValor.type()) {
        case VarType::Empty: numeroTipo = 0; break;
        case VarType::Null: numeroTipo = 1; break;
        case VarType::Integer: numeroTipo = 2; break;
        case VarType::Double: numeroTipo = 5; break;
        case VarType::Date: numeroTipo = 7; break;
        default: numeroTipo = 9; break;
        }
        gobj::avisar(QString(), QStringLiteral("Variable de tipo no tratable '%1'").arg(numeroTipo));
        fallo(p_booCorrecto);
        return QString();
    }
    }
    // Each kind's text comes trimmed.
    return texto;
}

// --- Values of a data-file record ---------------------------------------------------------

bool booFIC_MEM(const QString &p_strValor)
{
    const QString valor = p_strValor.trimmed().toUpper();
    return valor == QLatin1String("S") || valor == QLatin1String("X");
}

int32_t lngFIC_MEM(const QString &p_strValor, bool *p_booCorrecto)
{
    // The whole text must be a number, whereas lngLongBAS_MEM takes the leading one. A text with
    // both marks, such as "1.234,5", becomes "1.234.5" and is refused.
    const QString texto = QString(p_strValor.trimmed()).replace(u',', u'.');
    if (texto.isEmpty())
        return 0;
    bool numero = false;
    const double valor = texto.toDouble(&numero);
    // Up to this limit the rounded value still fits in 32 bits. A NaN fails the comparison and is
    // refused, and as the magnitude is tested, -2147483648 is refused as well.
    if (!numero || !(std::fabs(valor) < 2147483647.5)) {
        platform::messageBox().show(QStringLiteral("PAN->MEM (long)"),
                                    QStringLiteral("No es un número entero: ") + p_strValor,
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        fallo(p_booCorrecto);
        return 0;
    }
    // Follows the current floating-point rounding mode, which by default takes 2.5 to 2 and 3.5 to
    // 4.
    return static_cast<int32_t>(std::nearbyint(valor));
}

QString strFIC_MEM(const QString &p_strValor) { return p_strValor.trimmed(); }

Currency curFIC_MEM(const QString &p_strValor, int32_t p_lngDecimales, bool *p_booCorrecto)
{
    // With all points replaced, the first mark starts the decimals: "1.234.50" reads as 1.2345
    // here, while curCurrencyBAS_MEM goes by the last point and reads 1234.50.
    return curCurrencyPAN_MEM(QString(p_strValor).replace(u'.', u','), int(p_lngDecimales), p_booCorrecto);
}

QString strAcortarRuta(const QString &p_strRuta, int32_t p_lngAncho)
{
    const int ancho = std::max(0, int(p_lngAncho));
    // Splitting gives at least one element even for an empty path, so first and last exist. A path
    // that starts with "/" has an empty first element.
    const QStringList elementos = p_strRuta.split(u'/');
    const QString &primero = elementos.first();
    const QString &ultimo = elementos.last();
    if (ultimo.size() > ancho)
        return QString(ancho, u'#');
    // A path exactly as long as the width goes on to the steps below; one without "/" then still
    // comes back whole as its last element.
    if (p_strRuta.size() < ancho)
        return p_strRuta;
    const QString puntos = QStringLiteral("/...");
    if (primero.size() + puntos.size() + ultimo.size() > ancho)
        return ultimo;
    // The tail fills what is left of the width and may begin inside a name:
    // "datos/2024/enero/lista.txt" at 20 keeps 20 - 5 - 4 = 11 characters and gives
    // "datos/...o/lista.txt". The test above ensures that the last element fits whole.
    return primero + puntos + p_strRuta.right(ancho - primero.size() - puntos.size());
}
