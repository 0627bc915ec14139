#include "clsConvAnagr.h"

#include "CodePage.h"
#include "Collection.h"
#include "HelperSupport.h"
#include "KVG_STR.h"
#include "RunError.h"

#include <QStringList>

namespace {

bool isParticle(const QString &word)
{
    static const QStringList particles = {"Y", "DE", "LA", "DEL", "EL", "LOS", "LAS", "AL", "L@S"};
    return particles.contains(word);
}

QStringList words(const QString &text)
{
    Collection pieces;
    KVG_STR::DescomponerCadena(text, QStringLiteral(" "), pieces, 0, true, false);
    QStringList result;
    for (int index = 1; index <= pieces.count(); ++index)
        result << pieces.item(index).toString();
    return result;
}

bool isDigit(QChar character) { return character >= u'0' && character <= u'9'; }

}  // namespace

QString clsConvAnagr::strEquivalencias(const QString &text) const
{
    static const struct {
        const char16_t *characters;
        char16_t letter;
    } folding[] = {
        {u"âäàáãåÂÄÀÁÃÅ", u'A'}, {u"éêëèÉÊËÈ", u'E'}, {u"íîïìÍÎÏÌ", u'I'}, {u"ôöòóõÔÖÒÓÕ", u'O'},
        {u"ûüùúÛÜÙÚ", u'U'},     {u"ñ", u'Ñ'},         {u"Ýÿ", u'Y'},
    };
    try {
        QString result = text;
        for (QChar &character : result) {
            for (const auto &row : folding) {
                if (QStringView(row.characters).contains(character)) {
                    character = QChar(row.letter);
                    break;
                }
            }
        }
        return result;
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("strEquivalencias"), RunError::describe(error));
        return {};
    }
}

QString clsConvAnagr::strSustituirNombres(const QString &name) const
{
    static const QString substitutes = QStringLiteral("#$Ï´¦|Ð¥§¯{}\\");
    static const struct {
        const char *abbreviation;
        const char *writtenOut;
    } surnames[] = {
        {"ALREZ", "ALVAREZ"},   {"DGUEZ", "DOMINGUEZ"}, {"FDEZ", "FERNANDEZ"}, {"FEDEZ", "FERNANDEZ"},
        {"GLEZ", "GONZALEZ"},   {"GRREZ", "GUTIERREZ"}, {"HDEZ", "HERNANDEZ"}, {"JNEZ", "JIMENEZ"},
        {"MNEZ", "MARTINEZ"},   {"MTNEZ", "MARTINEZ"},  {"MDEZ", "MENENDEZ"},  {"RREZ", "RAMIREZ"},
        {"RGUEZ", "RODRIGUEZ"}, {"SCHEZ", "SANCHEZ"},   {"VQUEZ", "VAZQUEZ"},  {"FCO", "FRANCISCO"},
    };
    try {
        QString s = strEquivalencias(helpers::trimLeftBlanks(name).toUpper());
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (substitutes.contains(s.at(i), Qt::CaseInsensitive))
                s[i] = u'Ñ';
            const uint8_t code = uint8_t(platform::toAnsi(QStringView(s).mid(i, 1)).at(0));
            if (code < 40) {
                s[i] = u' ';
            } else if (s.at(i) == u'/' && i > 0) {
                const QChar before = s.at(i - 1);
                const QChar after = i + 1 < s.size() ? s.at(i + 1) : QChar();
                const bool stays = (before == u' ' && after == u' ') || isDigit(before) || isDigit(after) ||
                                   s.mid(i - 1, 3) == QLatin1String("S/N");
                if (!stays)
                    s[i] = u'Ñ';
            }
        }
        for (const auto &surname : surnames)
            s.replace(QLatin1String(surname.abbreviation), QLatin1String(surname.writtenOut));
        return s;
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("strSustituirNombres"), RunError::describe(error));
        return {};
    }
}

bool clsConvAnagr::booDescomponerNombre(const QString &name, QString &givenName, QString &firstSurname,
                                        QString &secondSurname) const
{
    try {
        const QString s = strSustituirNombres(name);
        if (s.isEmpty())
            return false;
        int slot = 1;
        for (const QString &word : words(s)) {
            if (slot == 1)
                firstSurname = word + u' ';
            else if (slot == 2)
                secondSurname = word + u' ';
            else if (slot == 3)
                givenName = word + u' ';
            if (!isParticle(word))
                ++slot;
        }
        if (givenName.isEmpty() && !secondSurname.isEmpty()) {
            givenName = secondSurname;
            secondSurname.clear();
        }
        return true;
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("booDescomponerNombre"), RunError::describe(error));
        return false;
    }
}

bool clsConvAnagr::booGenerarAnagrama(const QString &name, QString &anagram) const
{
    anagram.clear();
    try {
        QString givenName, firstSurname, secondSurname;
        if (!booDescomponerNombre(name, givenName, firstSurname, secondSurname))
            return false;
        QString s = firstSurname + u' ' + secondSurname + u' ' + givenName;
        for (const QChar separator : QStringLiteral("*-_,;.:\""))
            s.replace(separator, u' ');
        QStringList kept;
        for (const QString &word : words(s)) {
            const QString cleaned = helpers::trimBlanks(word).toUpper();
            if (!cleaned.isEmpty() && !isParticle(cleaned))
                kept << cleaned;
        }
        const int lengths[] = {4, 3, 1};
        for (qsizetype index = 0; index < std::min<qsizetype>(3, kept.size()); ++index)
            anagram += kept.at(index).left(lengths[index]);
        return true;
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("booGenerarAnagrama"), RunError::describe(error));
        return false;
    }
}
