#include "ClsValNifIntra.h"

#include "HelperSupport.h"
#include "ValidatorText.h"
#include "clsValidacion.h"

#include <vector>

namespace {

struct CountryRule {
    std::vector<const char *> codes;
    std::vector<int> lengths;  // tried in this order
    bool digitsOnly;
};

// One row per rule; each code stands in exactly one row. Greece is "EL".
const std::vector<CountryRule> &countryRules()
{
    static const std::vector<CountryRule> rules = {
        {{"DK", "FI", "LU", "SI", "HU", "MT"}, {8}, true},
        {{"CZ"}, {8, 9, 10}, true},
        {{"IE"}, {8}, false},
        {{"AT", "CY"}, {9}, false},
        {{"DE", "EL", "PT", "EE"}, {9}, true},
        {{"BG"}, {9, 10}, true},
        {{"LT"}, {9, 12}, true},
        {{"PL", "SK", "BE"}, {10}, true},
        {{"RO"}, {2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {{"FR"}, {11}, false},
        {{"IT", "LV"}, {11}, true},
        {{"NL"}, {12}, false},
        {{"SE"}, {12}, true},
        {{"GB"}, {5, 9, 12}, false},
    };
    return rules;
}

// Every code is two letters, so a code is matched letter by letter, without building texts;
// exact: "de" has no rule.
const CountryRule *ruleOf(QStringView code)
{
    if (code.size() != 2)
        return nullptr;
    for (const CountryRule &rule : countryRules())
        for (const char *ruleCode : rule.codes)
            if (code[0] == QLatin1Char(ruleCode[0]) && code[1] == QLatin1Char(ruleCode[1]))
                return &rule;
    return nullptr;
}

bool ComprobarNumeroNif(QStringView number)
{
    return validatortext::allDigits(number);
}

// The digit check where the rule asks for it, then the lengths.
bool ComprobarLongitudNif(QStringView number, const CountryRule &rule)
{
    if (rule.digitsOnly && !ComprobarNumeroNif(number))
        return false;
    for (int length : rule.lengths)
        if (number.size() == length)
            return true;
    return false;
}

}  // namespace

bool ClsValNifIntra::booValidarNifIntracomunitario() const
{
    try {
        const CountryRule *rule = ruleOf(helpers::trimBlanks(QStringView(m_strCodPais)));
        return rule && ComprobarLongitudNif(helpers::trimBlanks(QStringView(m_strNifIntraComunitario)), *rule);
    } catch (...) {
        helpers::reportFailure(QStringLiteral("Validar nif intracomunitario"),
                               helpers::falloActual().descripcion);
        return false;
    }
}
