/*
 * Checks Spanish tax identifiers of nine characters and tells which kind of person or entity they
 * name. Asignar_Valor tidies the text and hands it to m_estado with an analysis that runs Analizar
 * and, when the form is accepted, Validar. Analizar leaves its results in shared members: the
 * family flags, a mark of the kind and the control character worked out from the digits. Validar
 * compares that character with the last one of the text, and the kind queries read the mark
 * together with the family. The steps run inside trapped, where an unexpected failure reads as
 * false.
 */
#include "clsValNIF.h"

#include "HelperSupport.h"
#include "ValidatorText.h"

namespace {

// The place of a letter in its list is also its place in the kind mark. "0" stands for an id that
// begins with a digit. No letter is in both lists, so the first character decides between person
// and entity.
const QString kPersonKindLetters = QStringLiteral("0KLXYZTM");
const QString kEntityKindLetters = QStringLiteral("ABCDEFGHNPQSJRUVW");
// Ordered for remainders 1 to 23; the letter of remainder 0 stands last.
const QString kPersonControlLetters = QStringLiteral("RWAGMYFPDXBNJZSQVHLCKET");
// Indexed directly by the control digit, so 0 gives J and 4 gives D.
const QString kEntityControlLetters = QStringLiteral("JABCDEFGHI");
constexpr int kIdLength = 9;
// The mark must be as long as the longer list, the 17 entity letters, because intMarcarTipo writes
// into it by position.
constexpr int kKindMarkLength = 17;

QString nifTitle(const char *routine)
{
    return QStringLiteral("[ValNif] ") + QLatin1String(routine);
}

}  // namespace

clsValNIF::clsValNIF()
{
    m_estado.Iniciar_Propiedades();
    Iniciar_Propiedades();
}

// ---- kinds -------------------------------------------------------------------------------

QString clsValNIF::kindLetters(Family family)
{
    return family == Family::Person ? kPersonKindLetters : kEntityKindLetters;
}

int clsValNIF::letterPosition(Family family, const QString &letter)
{
    // An empty letter would be found at index 0 and pass for the first kind. The added 1 turns the
    // -1 of an unknown letter into 0, which callers read as "no such kind".
    if (letter.isEmpty())
        return 0;
    return int(kindLetters(family).indexOf(letter, 0, Qt::CaseSensitive)) + 1;
}

bool clsValNIF::booEsTipo(Family family, const QString &letter) const
{
    const int position = letterPosition(family, letter);
    // The mark is empty before a kind has been marked, hence the test of its length.
    if (position <= 0 || position > m_strMarcaTipo.size() || m_strMarcaTipo[position - 1] != u'X')
        return false;
    // Both families share one mark: K for persons and B for entities are both at position 2, so
    // the family has to confirm the answer.
    return family == Family::Person ? booPF() : booPJ();
}

int clsValNIF::intMarcarTipo(Family family, const QString &letter)
{
    // The whole mark is rebuilt, so nothing of an attempt as a person remains when the same value
    // is then tried as an entity. An unknown letter leaves it blank and answers 0.
    m_strMarcaTipo = QString(kKindMarkLength, u' ');
    const int position = letterPosition(family, letter);
    if (position > 0)
        m_strMarcaTipo[position - 1] = u'X';
    return position;
}

bool clsValNIF::booPFNormal() const { return booEsTipo(Family::Person, QStringLiteral("0")); }
bool clsValNIF::booPFMenorDeEdad() const { return booEsTipo(Family::Person, QStringLiteral("K")); }
bool clsValNIF::booPFResidenteEnExtranjero() const { return booEsTipo(Family::Person, QStringLiteral("L")); }
bool clsValNIF::booPFExtranjeroConNie() const
{
    return booPFExtranjeroConNie_X() || booPFExtranjeroConNie_Y() || booPFExtranjeroConNie_Z();
}
bool clsValNIF::booPFExtranjeroConNie_X() const { return booEsTipo(Family::Person, QStringLiteral("X")); }
bool clsValNIF::booPFExtranjeroConNie_Y() const { return booEsTipo(Family::Person, QStringLiteral("Y")); }
bool clsValNIF::booPFExtranjeroConNie_Z() const { return booEsTipo(Family::Person, QStringLiteral("Z")); }
bool clsValNIF::booPFExtranjeroConNieNoResidente() const { return booEsTipo(Family::Person, QStringLiteral("M")); }
bool clsValNIF::booPFExtranjeroSinNie() const { return booEsTipo(Family::Person, QStringLiteral("T")); }

bool clsValNIF::booPJSociedadAnonima() const { return booEsTipo(Family::Entity, QStringLiteral("A")); }
bool clsValNIF::booPJSociedadLimitada() const { return booEsTipo(Family::Entity, QStringLiteral("B")); }
bool clsValNIF::booPJSociedadColectiva() const { return booEsTipo(Family::Entity, QStringLiteral("C")); }
bool clsValNIF::booPJSociedadComanditaria() const { return booEsTipo(Family::Entity, QStringLiteral("D")); }
bool clsValNIF::booPJComunidadDeBienes() const { return booEsTipo(Family::Entity, QStringLiteral("E")); }
bool clsValNIF::booPJSociedadCooperativa() const { return booEsTipo(Family::Entity, QStringLiteral("F")); }
bool clsValNIF::booPJAsociacion() const { return booEsTipo(Family::Entity, QStringLiteral("G")); }
bool clsValNIF::booPJSociedadCivil() const { return booEsTipo(Family::Entity, QStringLiteral("J")); }
bool clsValNIF::booPJComunidadDePropietarios() const { return booEsTipo(Family::Entity, QStringLiteral("H")); }
bool clsValNIF::booPJEntidadRegimenAtribucionRentas() const
{
    return booPJComunidadDeBienes() || booPJSociedadCivil();
}
// W counts here as well as N. Validar relies on this to ask both for a control letter, so a change
// here also changes which ids are accepted.
bool clsValNIF::booPJEntidadNoResidente() const
{
    return booEsTipo(Family::Entity, QStringLiteral("N")) || booPJEstablecimientoNOResidente();
}
bool clsValNIF::booPJCorporacionLocal() const { return booEsTipo(Family::Entity, QStringLiteral("P")); }
bool clsValNIF::booPJOrganismoAutonomo() const { return booEsTipo(Family::Entity, QStringLiteral("Q")); }
bool clsValNIF::booPJOrganoDeLaAdministracion() const { return booEsTipo(Family::Entity, QStringLiteral("S")); }
// Validar uses this group of P, Q and S to demand a letter and refuse a digit as control
// character.
bool clsValNIF::booPJOrganismoEstatalLocal() const
{
    return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion();
}
bool clsValNIF::booPJUnionTemporalEmpresas() const { return booEsTipo(Family::Entity, QStringLiteral("U")); }
bool clsValNIF::booPJOtrasAsociaciones() const { return booEsTipo(Family::Entity, QStringLiteral("V")); }
bool clsValNIF::booPJEstablecimientoNOResidente() const { return booEsTipo(Family::Entity, QStringLiteral("W")); }
bool clsValNIF::booPJInstitucionReligiosa() const { return booEsTipo(Family::Entity, QStringLiteral("R")); }

// ---- settings ----------------------------------------------------------------------------

void clsValNIF::booDesconocido(bool value)
{
    if (value == m_booDesconocido)
        return;
    // The flag has to change before the held text is analysed again, because padding, form and
    // validity all read it. The new analysis tries both families, whatever kind the value was
    // first given with.
    m_booDesconocido = value;
    if (m_estado.markHeldValueChanged())
        Asignar_Valor(m_estado.strValor(), KindEither);
}

// ---- analysis ----------------------------------------------------------------------------

bool clsValNIF::beginsWithTestPrefix(const QString &value) const
{
    // The administration's own test identifiers, accepted only by revised programs.
    return m_intAppRevision > 0 && value.startsWith(QLatin1String("GAMU"));
}

// Clears only the results of this class; the value, its flags and its error code belong to
// m_estado.
void clsValNIF::Iniciar_Propiedades()
{
    m_booPJ = false;
    m_booPF = false;
    m_strLetra_Control.clear();
    m_strDigito_Control.clear();
    m_strMarcaTipo.clear();
}

// Records the code and answers false, so a step can report and leave in one statement.
bool clsValNIF::fail(int16_t code)
{
    m_estado.intError(code);
    return false;
}

// Runs the body of a step and answers its result, or false when a failure was trapped. The caller
// cannot tell that false from an ordinary refusal except by the error code.
template <class Body>
bool clsValNIF::trapped(const char *routine, Body &&body)
{
    // After the error box the failure's own number is the error code.
    return helpers::atraparValor(false, std::forward<Body>(body), validacion::avisar(nifTitle(routine), [this](const validacion::TrappedFailure &failure) {
                                      m_estado.intError(validacion::errorCodeOf(failure));
                                  }));
}

bool clsValNIF::Asignar_Valor(const QString &value, int16_t kind)
{
    return trapped("Asignar_Valor", [&] {
        QString text = helpers::trimBlanks(value).toUpper();
        // Only texts of one to eight characters are filled up; an empty one and those of nine or
        // more go on unchanged. A value accepted as unknown is not padded either, since it need
        // not have the form of an id.
        if (!m_booDesconocido && m_booAutoFormato && text.size() >= 1 && text.size() <= 8) {
            // The zeros go where the number begins: in front when the text starts with a digit,
            // otherwise after the kind letter, so "X1234L" becomes "X0001234L".
            const bool startsWithDigit = validatortext::isDigit(text.front());
            if (startsWithDigit && validatortext::isDigit(text.back()))
                text = validatortext::zeroPaddedFront(text, 8);  // still without its letter
            else if (startsWithDigit)
                text = validatortext::zeroPaddedFront(text, kIdLength);
            else
                text = text.left(1) + QString(kIdLength - text.size(), u'0') + text.mid(1);
        }
        m_estado.assignAndAnalyse(text, [&] {
            Iniciar_Propiedades();
            if (Analizar(kind))
                Validar(kind);
        });
        // True means that the value was taken, not that it is valid; validity is read from the
        // flags.
        return true;
    });
}

bool clsValNIF::Analizar(int16_t kind)
{
    return trapped("Analizar", [&] {
        if (!m_estado.booValor_Iniciado())
            return false;
        const bool testPrefix = beginsWithTestPrefix(m_estado.strValor());
        // For either family the person form is tried first, and the entity form only when that
        // fails.
        if (kind == KindEither || kind == KindPerson) {
            if (AnalizarComoNif()) {
                m_estado.booFormato_Correcto(true);
                m_booPF = true;
                // A test identifier already passes as a person, so the entity branch is not
                // reached and its flag has to be set here.
                if (testPrefix)
                    m_booPJ = true;
            } else if (kind == KindEither && AnalizarComoCif()) {
                m_estado.booFormato_Correcto(true);
                m_booPJ = true;
            }
        } else if (kind == KindEntity && AnalizarComoCif()) {
            m_estado.booFormato_Correcto(true);
            m_booPJ = true;
        }
        // An unknown id is accepted whatever the two attempts answered; when both failed, neither
        // family flag is set.
        if (m_booDesconocido)
            m_estado.booFormato_Correcto(true);
        return m_estado.booFormato_Correcto();
    });
}

bool clsValNIF::AnalizarComoNif()
{
    return trapped("AnalizarComoNif", [&] {
        const QString value = m_estado.strValor();
        QString number = value;
        // Both length tests come before the first character and the fixed positions are read, so
        // the code below can count on exactly nine characters.
        if (value.size() > kIdLength)
            return fail(1);
        if (value.size() < kIdLength)
            return fail(2);

        QChar kindLetter = value.front();
        if (kindLetter == u'Y' || kindLetter == u'Z') {
            // Y and Z stand for the digits 1 and 2 in front of the seven digits.
            number[0] = kindLetter == u'Y' ? u'1' : u'2';
        } else if (beginsWithTestPrefix(value)) {
            // Leaves before a kind is marked or a control letter computed; Validar accepts the
            // test prefix without comparing letters.
            return true;
        }
        // All ids that begin with a digit share the kind "0".
        if (validatortext::isDigit(kindLetter))
            kindLetter = u'0';
        if (intMarcarTipo(Family::Person, QString(kindLetter)) == 0)
            return fail(4);
        // Done only after the kind was marked with the real letter. From here Y and Z are read
        // like a plain number, so that the digit put in their place counts: Y1234567 is calculated
        // as 11234567, remainder 10, letter X.
        if (kindLetter == u'Y' || kindLetter == u'Z')
            kindLetter = u'0';

        // Eight digits from a digit start, seven after a letter (X counts as 0).
        const int start = kindLetter == u'0' ? 0 : 1;
        // The last of the nine characters is left out, being the control letter itself. K, L, M, T
        // and X skip their first character and give seven digits.
        const QString digits = number.mid(start, 8 - start);
        if (!validatortext::allDigits(digits))
            return fail(5);

        // Every number takes its letter, 1 included: 00000001R is a valid id.
        int remainder = digits.toInt() % 23;
        // Remainder 0 is moved to 23 to reach the last letter of the list. For 12345678 the
        // remainder is 14, and index 13 gives Z.
        if (remainder == 0)
            remainder = 23;
        m_strLetra_Control = kPersonControlLetters.mid(remainder - 1, 1);
        return true;
    });
}

bool clsValNIF::AnalizarComoCif()
{
    return trapped("AnalizarComoCif", [&] {
        const QString value = m_estado.strValor();
        if (value.size() > kIdLength)
            return fail(1);
        if (value.size() < kIdLength)
            return fail(2);
        if (validatortext::isDigit(value.front()))
            return fail(3);
        // The kind is marked before the test prefix is considered, so a test identifier analysed
        // as an entity carries the mark of its first letter, G.
        if (intMarcarTipo(Family::Entity, value.left(1)) == 0)
            return fail(4);
        if (beginsWithTestPrefix(value))
            return true;
        const QString digits = value.mid(1, 7);
        if (!validatortext::allDigits(digits))
            return fail(5);

        // Odd places doubled with the product's digits added, even places added as they are.
        int sum = 0;
        // The index starts at 0, so even indexes are the odd places. For 1234567 the terms are 2,
        // 2, 6, 4, 1, 6 and 5, where the 5 in the fifth place doubles to 10 and counts 1. The sum
        // is 26 and the control digit 4.
        for (int i = 0; i < digits.size(); ++i) {
            const int digit = digits[i].digitValue();
            if (i % 2 == 0)
                sum += (2 * digit) / 10 + (2 * digit) % 10;
            else
                sum += digit;
        }
        int control = 10 - sum % 10;
        // A sum ending in 0 gives 10, which is neither a single digit nor an index of the ten
        // control letters.
        if (control == 10)
            control = 0;
        // For W and N the digit stays empty, so the last character cannot match it in Validar and
        // only the letter counts.
        if (value.front() != u'W' && value.front() != u'N')
            m_strDigito_Control = QString::number(control);
        m_strLetra_Control = kEntityControlLetters.mid(control, 1);
        return true;
    });
}

bool clsValNIF::Validar(int16_t kind)
{
    return trapped("Validar", [&] {
        if (!m_estado.booValor_Iniciado() || !booFmt_Correcto())
            return false;
        const QString value = m_estado.strValor();
        const QString last = value.right(1);
        const bool testPrefix = beginsWithTestPrefix(value);
        if ((kind == KindEither || kind == KindPerson) && booPF()) {
            if (last == m_strLetra_Control || testPrefix)
                m_estado.booValor_Correcto(true);
        }
        if ((kind == KindEither || kind == KindEntity) && booPJ()) {
            // Each entity kind takes one form of control: N, W, R, P, Q and S a letter, the others
            // a digit. With digits 1234567 a B id must end in 4 and a Q id in D.
            const bool takesLetter =
                booPJEntidadNoResidente() || booPJInstitucionReligiosa() || booPJOrganismoEstatalLocal();
            const bool digitMatches =
                last == m_strDigito_Control && !booPJOrganismoEstatalLocal() && !booPJInstitucionReligiosa();
            const bool letterMatches = last == m_strLetra_Control && takesLetter;
            if (digitMatches || letterMatches || testPrefix)
                m_estado.booValor_Correcto(true);
        }
        // Overrides the comparisons above, so an unknown id is valid whatever its last character
        // is.
        if (m_booDesconocido)
            m_estado.booValor_Correcto(true);
        return m_estado.booValor_Correcto();
    });
}
