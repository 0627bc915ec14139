/*
 * Splits a typed date into day, month and year by scanning it once from left to right, works out
 * the century, then checks that the date exists within the year limits. Setting a value clears the
 * parts, lets Analizar split the text through scanPart, and runs Validar_Fecha only when the split
 * succeeded. Each scan returns the 1-based position where the next part starts, with 0 for
 * failure, while error codes and the format and value flags live in m_estado. Changing a setting
 * runs the held value through the same path again. The layout methods at the end build their texts
 * from the parts stored by that analysis.
 */
#include "clsValFecha.h"

#include "RunError.h"
#include "ValidatorText.h"

namespace {

// Both year limits must stay within these two values, ends included.
constexpr int16_t kLowestBound = 1500;
constexpr int16_t kHighestBound = 2500;

QString fechaTitle(const char *routine)
{
    return QStringLiteral("[ValFecha]") + QLatin1String(routine);
}

// Only a single character gains a zero: "7" becomes "07", while an empty part stays empty.
QString twoDigits(const QString &part)
{
    return part.size() == 1 ? QLatin1Char('0') + part : part;
}

}  // namespace

clsValFecha::clsValFecha(Clock today) : m_today(std::move(today))
{
    // An empty clock would fail when Asignar_Siglo_Ano calls it, so the system date stands in for
    // it.
    if (!m_today)
        m_today = [] { return QDate::currentDate(); };
    Iniciar_Propiedades();
}

void clsValFecha::Iniciar_Propiedades()
{
    m_intNum_Digitos_Dia = 0;
    m_intDia = 0;
    m_strDia.clear();
    m_intNum_Digitos_Mes = 0;
    m_intMes = 0;
    m_strMes.clear();
    m_intNum_Digitos_Ano = 0;
    m_intAno = 0;
    m_strAno.clear();
    m_booHay_Separador = false;
    // scanPart takes digits before it looks for separators, so "0" can never be a separator that
    // was met; m_booHay_Separador tells whether this text counts.
    m_strSeparador = QStringLiteral("0");
    m_intAno_con_siglo = 0;
    m_strAno_con_Siglo.clear();
}

// ---- value and settings ------------------------------------------------------------------

void clsValFecha::strValor(const QString &value)
{
    // The reset has to come first: scanPart appends to what it is given, but the separator flag
    // and the century year would otherwise survive from the previous value.
    m_estado.assignAndAnalyse(value, [this] {
        Iniciar_Propiedades();
        if (Analizar())
            Validar_Fecha();
    });
}

// Shared by the setters below, which call it only after storing a setting that really changed, so
// the held text is judged by the new rule.
void clsValFecha::analyseHeldValueAgain()
{
    if (m_estado.markHeldValueChanged())
        strValor(m_estado.strValor());
}

void clsValFecha::strSeparadores_Validos(const QString &value)
{
    if (value == m_strSeparadores_Validos)
        return;
    m_strSeparadores_Validos = value;
    analyseHeldValueAgain();
}

void clsValFecha::Formato(tipFormatoFecha value)
{
    if (value == m_Formato)
        return;
    m_Formato = value;
    analyseHeldValueAgain();
}

// A limit out of range, or one not above the lower limit, is ignored without an error. To move
// both limits upwards past the present window, set this one first: with 1900 to 2000 in force, a
// lower limit of 2100 is refused until the upper one has been raised.
void clsValFecha::intAno_Mayor_Valido(int16_t value)
{
    if (value < kLowestBound || value > kHighestBound || value == m_intAno_Mayor_Valido
        || value <= m_intAno_Menor_Valido)
        return;
    m_intAno_Mayor_Valido = value;
    analyseHeldValueAgain();
}

void clsValFecha::intAno_Menor_Valido(int16_t value)
{
    if (value < kLowestBound || value > kHighestBound || value == m_intAno_Menor_Valido
        || value >= m_intAno_Mayor_Valido)
        return;
    m_intAno_Menor_Valido = value;
    analyseHeldValueAgain();
}

// ---- splitting ---------------------------------------------------------------------------

bool clsValFecha::isAcceptedSeparator(QChar c) const
{
    // An empty list accepts every character; scanPart asks only about characters that are not
    // digits.
    return m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c);
}

bool clsValFecha::Analizar()
{
    return helpers::atraparValor(false,
        [&] {
            if (!m_estado.booValor_Iniciado())
                return false;
            // Stops the chain at the first part that fails, so the error code of that part is kept
            // and later parts are not scanned from position 0.
            const auto stepFailed = [&](int position) { return m_estado.intError() > 0 || position == 0; };
            int position = 0;
            if (m_Formato == tipffDDMMAAAA) {
                if (stepFailed(position = Analizar_Dia(1, true)) || stepFailed(position = Analizar_Mes(position))
                    || stepFailed(position = Analizar_Ano(position, false)))
                    return false;
            } else if (m_Formato == tipffaaaammdd) {
                if (stepFailed(position = Analizar_Ano(1, true)) || stepFailed(position = Analizar_Mes(position))
                    || stepFailed(position = Analizar_Dia(position, false)))
                    return false;
            } else {
                return false;
            }
            // A full read ends one past the last character. "01/02/20245" has 11 characters and
            // the year stops at its fifth digit, position 11, so something is left over and error
            // 4 is set.
            if (position <= m_estado.strValor().size()) {
                m_estado.intError(4);
                return false;
            }
            // Marked before the century step, which gives up when booFmt_Correcto() is false, as
            // Validar_Fecha does.
            m_estado.booFormato_Correcto(true);
            Asignar_Siglo_Ano();
            return true;
        },
        validacion::avisar(fechaTitle("Analizar"), m_estado));
}

// Collects up to maxDigits digits from the 1-based start and returns the position after the part
// and any separator consumed with it. With a leading year, "2024-02-01" gives position 6 after the
// year, 9 after the month and 11 after the day. A character the rule does not allow, or a part
// without digits, sets errorCode and returns 0.
int clsValFecha::scanPart(int start, int maxDigits, SeparatorRule rule, int16_t errorCode, QString &digits)
{
    const QString value = m_estado.strValor();
    bool formatError = false;
    int position = start;
    for (; position <= value.size(); ++position) {
        const QChar c = value[position - 1];
        if (validatortext::isDigit(c)) {
            // The loop looks one character past a full part, so a separator there is still
            // consumed, while a digit is left for the next part. This is how "01022024" splits
            // without separators.
            if (digits.size() == maxDigits)
                break;  // a further digit begins the next part
            digits.append(c);
            continue;
        }
        if (rule == SeparatorRule::SameAsMet) {
            // Without a separator after the first part none is accepted here, and a different one
            // is an error: "01/02.2024" fails at the month.
            if (m_booHay_Separador && QString(c) == m_strSeparador) {
                ++position;
                break;
            }
        } else if (rule != SeparatorRule::None && isAcceptedSeparator(c)) {
            m_booHay_Separador = true;
            m_strSeparador = QString(c);
            if (rule == SeparatorRule::EndsPart) {
                ++position;
                break;
            }
            continue;
        }
        formatError = true;
        break;
    }
    if (formatError || digits.isEmpty()) {
        m_estado.intError(errorCode);
        return 0;
    }
    return position;
}

namespace {

void storePart(const QString &digits, int16_t &count, int16_t &number, QString &text)
{
    text = digits;
    count = int16_t(digits.size());
    // At most four digits arrive here, so the number never exceeds 9999 and fits in 16 bits.
    number = int16_t(digits.toInt());
}

}  // namespace

int clsValFecha::Analizar_Dia(int start, bool separatorsAllowed)
{
    return helpers::atraparValor(0,
        [&] {
            QString digits;
            const int position =
                scanPart(start, 2, separatorsAllowed ? SeparatorRule::EndsPart : SeparatorRule::None, 1, digits);
            if (position > 0)
                storePart(digits, m_intNum_Digitos_Dia, m_intDia, m_strDia);
            return position;
        },
        validacion::avisar(fechaTitle("Analizar_Dia"), m_estado));
}

int clsValFecha::Analizar_Mes(int start)
{
    return helpers::atraparValor(0,
        [&] {
            // Only the separator met after the first part may follow the month.
            QString digits;
            const int position = scanPart(start, 2, SeparatorRule::SameAsMet, 2, digits);
            if (position > 0)
                storePart(digits, m_intNum_Digitos_Mes, m_intMes, m_strMes);
            return position;
        },
        validacion::avisar(fechaTitle("Analizar_Mes"), m_estado));
}

int clsValFecha::Analizar_Ano(int start, bool separatorsAllowed)
{
    return helpers::atraparValor(0,
        [&] {
            // Separators may stand among and after the digits of a leading year.
            QString digits;
            const int position =
                scanPart(start, 4, separatorsAllowed ? SeparatorRule::Continues : SeparatorRule::None, 3, digits);
            if (position > 0)
                storePart(digits, m_intNum_Digitos_Ano, m_intAno, m_strAno);
            return position;
        },
        validacion::avisar(fechaTitle("Analizar_Ano"), m_estado));
}

void clsValFecha::Asignar_Siglo_Ano()
{
    helpers::atraparValor(false,
        [&] {
            if (!booFmt_Correcto())
                return false;
            const int currentYear = m_today().year();
            // A clock at 2000 or earlier is replaced by 2020, which keeps the pivot meaningful.
            const int referenceYear = currentYear > 2000 ? currentYear : 2020;
            // The highest two-digit year read as 20xx. In 2024 the pivot is 25, so "25" is 2025
            // and "26" is 1926; with m_booPivoteSinAnoSiguiente it is 24.
            const int pivot = (referenceYear + (m_booPivoteSinAnoSiguiente ? 0 : 1)) % 2000;
            switch (m_intNum_Digitos_Ano) {
            case 1:
                m_intAno_con_siglo = int16_t(m_intAno + 2000);
                m_strAno_con_Siglo = QStringLiteral("200") + m_strAno;
                break;
            case 2:
                if (m_intAno <= pivot) {
                    m_intAno_con_siglo = int16_t(m_intAno + 2000);
                    m_strAno_con_Siglo = QStringLiteral("20") + m_strAno;
                } else {
                    m_intAno_con_siglo = int16_t(m_intAno + 1900);
                    m_strAno_con_Siglo = QStringLiteral("19") + m_strAno;
                }
                break;
            case 3:
                // Three digits lack only the thousands: "024" becomes 2024 and "999" becomes 1999.
                if (m_intAno < 500) {
                    m_intAno_con_siglo = int16_t(m_intAno + 2000);
                    m_strAno_con_Siglo = QStringLiteral("2") + m_strAno;
                } else {
                    m_intAno_con_siglo = int16_t(m_intAno + 1000);
                    m_strAno_con_Siglo = QStringLiteral("1") + m_strAno;
                }
                break;
            default:
                m_intAno_con_siglo = m_intAno;
                m_strAno_con_Siglo = m_strAno;
                break;
            }
            return true;
        },
        validacion::avisar(QStringLiteral("Asignar_Siglo_Ano"), m_estado));
}

// ---- checks ------------------------------------------------------------------------------

bool clsValFecha::booBisiesto(int16_t year)
{
    if (year == 0)
        return false;
    if (year % 100 != 0)
        return year % 4 == 0;
    // Century years are leap years only when divisible by 400: 2000 gives 20 % 4 = 0, 1900 gives
    // 19 % 4 = 3.
    return (year / 100) % 4 == 0;
}

// The first failing check decides the error code, so their order matters to callers. The year
// limits apply to the year with its century, not to the digits typed.
bool clsValFecha::Validar_Fecha()
{
    return helpers::atraparValor(false, [&] {
        if (!booFmt_Correcto())
            return false;
        const auto failWith = [&](int16_t code) {
            m_estado.intError(code);
            return false;
        };
        if (m_intDia < 1 || m_intDia > 31)
            return failWith(10);
        if (m_intMes < 1 || m_intMes > 12)
            return failWith(11);
        if (m_intAno_con_siglo > m_intAno_Mayor_Valido)
            return failWith(12);
        if (m_intAno_con_siglo < m_intAno_Menor_Valido)
            return failWith(13);
        static const QString monthsOf31Days = QStringLiteral("SNSNSNSSNSNS");
        // One letter for each month, January first; the index is valid only because the month was
        // checked above. 31 February already stops here with 14, so 15 is left for 30 February.
        if (m_intDia == 31 && monthsOf31Days[m_intMes - 1] != u'S')
            return failWith(14);
        if (m_intMes == 2 && m_intDia > 28) {
            if (m_intDia >= 30)
                return failWith(15);
            if (!booBisiesto(m_intAno_con_siglo))
                return failWith(16);
        }
        m_estado.booValor_Correcto(true);
        return m_estado.booValor_Correcto();
    }, {});
}

// ---- layouts -----------------------------------------------------------------------------

QString clsValFecha::strDia_dd() const
{
    return twoDigits(strDia());
}

QString clsValFecha::strMes_mm() const
{
    return twoDigits(strMes());
}

QString clsValFecha::strFecha_ddmmaa() const
{
    return strDia_dd() + strMes_mm() + strAno_aa();
}

QString clsValFecha::strFecha_ddmmaaaa() const
{
    return strDia_dd() + strMes_mm() + strAno_aaaa();
}

// Unlike its sibling layouts, this one answers an empty Variant when the format is not correct.
Variant clsValFecha::strFecha_aammdd() const
{
    if (!booFmt_Correcto())
        return Variant();
    return Variant(strAno_aa() + strMes_mm() + strDia_dd());
}

QString clsValFecha::strFecha_aaaammdd() const
{
    return strAno_aaaa() + strMes_mm() + strDia_dd();
}

QString clsValFecha::strFecha() const
{
    switch (m_Formato) {
    case tipffDDMMAAAA: return strFecha_ddmmaaaa();
    case tipffaaaammdd: return strFecha_aaaammdd();
    }
    return QString();
}

QString clsValFecha::strFechaS()
{
    switch (m_Formato) {
    case tipffDDMMAAAA: return strFechaS_ddmmaaaa();
    case tipffaaaammdd: return strFechaS_aaaammdd();
    }
    return QString();
}

// Common body of the four layouts with separators; source only names the calling routine in the
// title of a report.
QString clsValFecha::layoutWithSeparators(Order order, bool fullYear, const std::optional<Variant> &separator,
                                         const char *source)
{
    return helpers::atraparValor(QString(),
        [&] {
            if (!booFmt_Correcto())
                return QString();
            QString mark;
            if (separator)
                mark = separator->asText().left(1);
            // Only the first character of the argument counts, and a blank counts as none given,
            // so " - " falls back too. The fallback is the separator met in the value, or "/" if
            // it had none: "1-2-2024" is laid out as "01-02-2024".
            if (mark.isEmpty() || mark == QLatin1String(" "))
                mark = m_booHay_Separador ? m_strSeparador : QStringLiteral("/");
            const QString year = fullYear ? strAno_aaaa() : strAno_aa();
            if (order == Order::DayFirst)
                return strDia_dd() + mark + strMes_mm() + mark + year;
            return year + mark + strMes_mm() + mark + strDia_dd();
        },
        validacion::avisar(QStringLiteral("Get_") + QLatin1String(source), m_estado));
}

QString clsValFecha::strFechaS_ddmmaa(const std::optional<Variant> &p_strSeparador)
{
    return layoutWithSeparators(Order::DayFirst, false, p_strSeparador, "strFechaS_ddmmaa");
}

QString clsValFecha::strFechaS_ddmmaaaa(const std::optional<Variant> &p_strSeparador)
{
    return layoutWithSeparators(Order::DayFirst, true, p_strSeparador, "strFechaS_ddmmaaaa");
}

QString clsValFecha::strFechaS_aammdd(const std::optional<Variant> &p_strSeparador)
{
    return layoutWithSeparators(Order::YearFirst, false, p_strSeparador, "strFechaS_aammdd");
}

QString clsValFecha::strFechaS_aaaammdd(const std::optional<Variant> &p_strSeparador)
{
    return layoutWithSeparators(Order::YearFirst, true, p_strSeparador, "strFechaS_aaaammdd");
}
