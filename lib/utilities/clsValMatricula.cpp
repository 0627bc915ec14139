/*
 * Splits a registration plate into prefix, digits and suffix in one pass from left to right, then
 * recognises its layout. Setting the value clears the parts and runs Analizar, whose three steps
 * pass on the 1-based position where the next part begins, or 0 on failure; Validar runs only when
 * the form is accepted. The steps append to shared members, so they must start from cleared parts
 * and run in order. The flags and the error code live in m_estado. A failure trapped inside a step
 * makes it answer like a failed one.
 */
#include "clsValMatricula.h"

#include "General.h"
#include "HelperSupport.h"
#include "ValidatorText.h"

namespace {

// A provincial prefix must fill both places, so a one-letter province counts only with its blank:
// "M 1234AB" gets layout 11, while "M-1234-AB" has the right form but no layout.
constexpr int kPrefixLength = 2;
constexpr int kMostDigits = 6;
constexpr int kSuffixLength = 3;

// The province codes of the provincial system, in their latest forms; a one-letter code is
// followed by a blank, as it stands on a plate.
const char kProvinceCodes[] =
    "A |AB|AL|AV|B |BA|BI|BU|C |CA|CC|CE|CO|CR|CS|CU|GC|GI|GR|GU|H |HU|IB|J |L |LE|LO|LU|M |MA|ML|MU|NA|"
    "O |OU|P |PO|S |SA|SE|SG|SO|SS|T |TE|TF|TO|V |VA|VI|Z |ZA";

QString matTitle(const char *routine)
{
    return QStringLiteral("[VALMAT01]") + QLatin1String(routine);
}

bool isLetterOrBlank(QChar c)
{
    return validatortext::isCapitalLetter(c) || c == u' ';
}

}  // namespace

clsValMatricula::clsValMatricula()
{
    Iniciar_Propiedades();
    // The list is split once, at construction; clearing the parts between two values leaves it
    // alone.
    General::booDescomponerCadena(QString::fromLatin1(kProvinceCodes), m_provincias, QStringLiteral("|"), false, true);
}

// Clears what the last analysis found, because the steps append to the texts and raise the counts.
// The accepted separators, the province list and m_estado are not touched.
void clsValMatricula::Iniciar_Propiedades()
{
    m_intNum_Car_Prefijo = 0;
    m_intNum_Digitos = 0;
    m_intNum_Car_Sufijo = 0;
    m_strPrefijo.clear();
    m_strDigitos.clear();
    m_strSufijo.clear();
    m_booHay_Espacio_Prefijo = false;
    m_booHay_Espacio_Sufijo = false;
    m_booHay_Separador = false;
    m_strFormato.clear();
    m_strProvincia.clear();
    // A digit can stand for "none" because the prefix step tests for digits before separators, so
    // "0" is never recorded as a separator met.
    m_strSeparador = QStringLiteral("0");
}

QString clsValMatricula::strMatriculaS() const
{
    if (!booFmt_Correcto())
        return QString();
    const QString separator = m_booHay_Separador ? m_strSeparador : QStringLiteral("-");
    QString plate = m_strPrefijo;
    // A prefix made only of blanks takes no separator, yet its blanks stay in the text. The blank
    // of a one-letter province stays too: "M 1234AB" is laid out as "M -1234-AB".
    if (!helpers::trimBlanks(m_strPrefijo).isEmpty())
        plate += separator;
    plate += m_strDigitos;
    if (!helpers::trimBlanks(m_strSufijo).isEmpty())
        plate += separator;
    return plate + m_strSufijo;
}

QString clsValMatricula::strMatricula() const
{
    return booFmt_Correcto() ? m_strPrefijo + m_strDigitos + m_strSufijo : QString();
}

void clsValMatricula::strSeparadores_Validos(const QString &value)
{
    if (value == m_strSeparadores_Validos)
        return;
    m_strSeparadores_Validos = value;
    // The same text is about to be set again, and a value already analysed is kept as it is, so it
    // must first be marked as changed or the new separators would have no effect on it.
    if (m_estado.markHeldValueChanged())
        strValor(m_estado.strValor());
}

void clsValMatricula::strValor(const QString &value)
{
    m_estado.assignAndAnalyse(value, [this] {
        Iniciar_Propiedades();
        if (Analizar())
            Validar();
    });
}

// ---- form --------------------------------------------------------------------------------

bool clsValMatricula::Analizar()
{
    return helpers::atraparValor(false,
        [&] {
            if (!m_estado.booValor_Iniciado())
                return false;
            // The argument stores the new position before the test runs, and the chain of || stops
            // at the first failed step, so a later step does not start from a failed position.
            const auto stepFailed = [&](int position) { return m_estado.intError() >= 1 || position == 0; };
            int position = 0;
            if (stepFailed(position = Analizar_Prefijo(1)) || stepFailed(position = Analizar_Digitos(position))
                || stepFailed(position = Analizar_Sufijo(position)))
                return false;
            // A fully read text leaves the position one past its end: 8 for the seven characters
            // of "1234BBB". With "1234BBBB" the suffix stops at position 8 of 8, and the fourth
            // letter is reported here.
            if (position <= m_estado.strValor().size()) {
                m_estado.intError(4);
                return false;
            }
            // Must be set before Validar runs, since both Validar and ValidarProvincia give up
            // while the form is not marked correct.
            m_estado.booFormato_Correcto(true);
            return true;
        },
        validacion::avisar(matTitle("Analizar"), m_estado));
}

// The prefix may be empty: "1234BBB" stops at once on its first digit and answers the start
// position unchanged.
int clsValMatricula::Analizar_Prefijo(int start)
{
    return helpers::atraparValor(0,
        [&] {
            if (!m_estado.booValor_Iniciado() || start == 0)
                return 0;
            const QString value = m_estado.strValor();
            bool invalid = false;
            int position = start;
            for (; position <= value.size(); ++position) {
                const QChar c = value[position - 1];
                if (isLetterOrBlank(c)) {
                    // A third letter is not an error of this step. It is left for the digits step,
                    // which finds no digit there, so "ABC1234" ends with error 2.
                    if (m_intNum_Car_Prefijo == kPrefixLength)
                        break;
                    m_strPrefijo.append(c);
                    ++m_intNum_Car_Prefijo;
                    if (c == u' ')
                        m_booHay_Espacio_Prefijo = true;
                } else if (validatortext::isDigit(c)) {
                    break;
                } else if (m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c)) {
                    m_booHay_Separador = true;
                    m_strSeparador = QString(c);
                    // Steps over the separator so that the digits step begins on the character
                    // after it.
                    ++position;
                    break;
                } else {
                    invalid = true;
                    break;
                }
            }
            // A separator needs a prefix before it.
            if (m_booHay_Separador && helpers::trimBlanks(m_strPrefijo).isEmpty())
                invalid = true;
            if (invalid) {
                m_estado.intError(1);
                return 0;
            }
            return position;
        },
        validacion::avisar(matTitle("Analizar_Prefijo"), m_estado));
}

int clsValMatricula::Analizar_Digitos(int start)
{
    return helpers::atraparValor(0,
        [&] {
            if (!m_estado.booValor_Iniciado() || start == 0)
                return 0;
            const QString value = m_estado.strValor();
            int position = start;
            for (; position <= value.size(); ++position) {
                const QChar c = value[position - 1];
                // Tested before the limit of six digits, so the separator is still passed over
                // after a full run: "AB-123456-" is read to its end.
                if (!validatortext::isDigit(c)) {
                    // The separator after the prefix may stand after the digits as well.
                    if (m_booHay_Separador && QString(c) == m_strSeparador)
                        ++position;
                    break;
                }
                // A seventh digit stays unread and is refused by the suffix step with error 3.
                if (m_intNum_Digitos == kMostDigits)
                    break;
                m_strDigitos.append(c);
                ++m_intNum_Digitos;
            }
            if (m_intNum_Digitos == 0) {
                m_estado.intError(2);
                return 0;
            }
            return position;
        },
        validacion::avisar(matTitle("Analizar_Digitos"), m_estado));
}

int clsValMatricula::Analizar_Sufijo(int start)
{
    return helpers::atraparValor(0,
        [&] {
            if (!m_estado.booValor_Iniciado() || start == 0)
                return 0;
            const QString value = m_estado.strValor();
            int position = start;
            for (; position <= value.size(); ++position) {
                const QChar c = value[position - 1];
                // The kind of character is checked before the length, so a digit after three
                // letters, as in "1234BBB1", gives error 3, while a fourth letter gives error 4.
                if (!isLetterOrBlank(c)) {
                    m_estado.intError(3);
                    return 0;
                }
                if (m_intNum_Car_Sufijo == kSuffixLength)
                    break;
                m_strSufijo.append(c);
                ++m_intNum_Car_Sufijo;
                if (c == u' ')
                    m_booHay_Espacio_Sufijo = true;
            }
            // An empty suffix is accepted and answers the start position, as layout 13 needs.
            return position;
        },
        validacion::avisar(matTitle("Analizar_Sufijo"), m_estado));
}

// ---- layout ------------------------------------------------------------------------------

bool clsValMatricula::Validar()
{
    return helpers::atraparValor(false,
        [&] {
            if (!m_estado.booValor_Iniciado() || !booFmt_Correcto())
                return false;
            // The suffix length separates the two systems: three characters can only be a current
            // plate, whose province is not looked up; otherwise a full two-character prefix is
            // required.
            if (m_intNum_Car_Sufijo == kSuffixLength) {
                if (!m_booHay_Espacio_Sufijo && m_intNum_Digitos == 4) {
                    if (m_strPrefijo == QLatin1String("E"))
                        m_strFormato = QStringLiteral("2E");
                    else if (m_strPrefijo == QLatin1String("R"))
                        m_strFormato = QStringLiteral("2R");
                    else if (m_strPrefijo == QLatin1String("C"))
                        m_strFormato = QStringLiteral("2C");
                    else if (m_strPrefijo.isEmpty())
                        m_strFormato = QStringLiteral("2N");
                }
            } else if (m_intNum_Car_Prefijo == kPrefixLength) {
                // The suffix "R" is tested before the general one-letter suffix; in the other
                // order "SE12345R" would be recorded as layout 12 instead of 15.
                if (m_intNum_Digitos == 4 && m_intNum_Car_Sufijo == 2)
                    m_strFormato = QStringLiteral("11");
                else if (m_intNum_Digitos == 5 && m_strSufijo == QLatin1String("VE"))
                    m_strFormato = QStringLiteral("14");
                else if (m_intNum_Digitos == 5 && m_strSufijo == QLatin1String("R"))
                    m_strFormato = QStringLiteral("15");
                else if (m_intNum_Digitos == 5 && m_intNum_Car_Sufijo == 1)
                    m_strFormato = QStringLiteral("12");
                else if (m_intNum_Digitos == 6 && m_intNum_Car_Sufijo == 0)
                    m_strFormato = QStringLiteral("13");
                // A provincial layout stays recorded when its province is unknown.
                if (!m_strFormato.isEmpty() && !ValidarProvincia())
                    return false;
            }
            // The form can be right without a known layout, as in "AB123CD" with its three digits;
            // the value is then not correct, but no error code is set.
            if (m_strFormato.isEmpty())
                return false;
            m_estado.booValor_Correcto(true);
            return m_estado.booValor_Correcto();
        },
        validacion::avisar(matTitle("Validar"), m_estado));
}

bool clsValMatricula::ValidarProvincia()
{
    return helpers::atraparValor(false,
        [&] {
            if (!m_estado.booValor_Iniciado() || !booFmt_Correcto())
                return false;
            if (m_intNum_Car_Sufijo != kSuffixLength && m_intNum_Car_Prefijo == kPrefixLength) {
                // The blank that fills a one-letter prefix is removed for the search, so "M " is
                // looked up and recorded as "M".
                const QString code = helpers::trimBlanks(m_strPrefijo);
                if (General::booExisteClave(&m_provincias, code))
                    m_strProvincia = code;
            }
            if (m_strProvincia.isEmpty())
                return false;
            m_estado.booProvincia_Correcto(true);
            return true;
        },
        validacion::avisar(matTitle("ValidarProvincia"), m_estado));
}
