/*
 * Splits, tests, fits and cleans text for records and forms, and builds the program's version
 * text. The functions keep no state between calls except one lookup table, filled on first use and
 * only read afterwards. DescomponerCadena drives DividirCadena in a loop, handing it the unread
 * rest until nothing remains, and JustificarTexto is strJustificar with a fixed kind. Failures in
 * DescomponerCadena and strJustificar are reported under a shared title, and the caller still gets
 * a usable result. booConvertir_Cadena_HOST changes its argument in place, while the other text
 * functions leave their input alone.
 */
#include "KVG_STR.h"

#include "B_Utilidades_Comun.h"
#include "CodePage.h"

#include "HelperSupport.h"
#include "KVG_COL.h"
#include "RunError.h"

#include <array>

using helpers::trimBlanks;

namespace KVG_STR {

namespace {

QString titleFor(const char *function)
{
    return QStringLiteral("Funciones generales de cadenas de caracteres:") + QLatin1String(function);
}

}  // namespace

// Neither output may be the same object as `text`: `first` is overwritten before the second part
// is read, and clearing `second` before the emptiness test would turn a last part into false.
bool DividirCadena(const QString &text, const QString &separator, QString &first, QString &second,
                   bool trim)
{
    // Only one character separates, so with "||" the text "a||b" gives "a" and "|b".
    const QChar mark = separator.isEmpty() ? QChar(u'|') : separator.at(0);
    bool result;
    const qsizetype position = text.indexOf(mark);
    if (position >= 0) {
        first = text.left(position);
        second = text.mid(position + 1);
        result = true;
    } else {
        first = text;
        second.clear();
        // A text without separator is still a part to deliver; only an empty one returns false,
        // which is what ends the loop in DescomponerCadena.
        result = !text.isEmpty();
    }
    if (trim) {
        first = trimBlanks(first);
        second = trimBlanks(second);
    }
    return result;
}

void DescomponerCadena(const QString &text, const QString &separator, Collection &collection,
                       int16_t minimumCount, bool trim, bool keyed)
{
    KVG_COL::VaciarColeccion(collection);
    bool failed = false;
    QString rest = text;
    QString item;
    QString newRest;
    while (DividirCadena(rest, separator, item, newRest, false)) {
        // The rest is trimmed as well as the item, so a rest of blanks ends the loop instead of
        // giving another empty item: "a, " yields just "a". With a blank as separator this also
        // merges repeated blanks after an item.
        if (trim) {
            item = trimBlanks(item);
            newRest = trimBlanks(newRest);
        }
        if (keyed) {
            // A duplicate doesn't stop the split: keyed "a,b,a,c" shows one box and leaves a, b,
            // c. Each further duplicate shows its own box.
            if (!collection.tryAdd(Variant(item), item)) {
                helpers::reportFailure(titleFor("DescomponerCadena"),
                                       RunError::standardDescription(kErrDuplicateKey));
                failed = true;
            }
        } else {
            collection.add(Variant(item));
        }
        // Progress is certain: every pass drops at least a separator, and the last part leaves an
        // empty rest.
        rest = newRest;
    }
    if (failed)
        return;
    // Padding goes in without a key even when `keyed` is set, so several empty items can't
    // collide. "a,b" with a minimum of 4 becomes a, b and two empty items.
    while (collection.count() < minimumCount)
        collection.add(Variant(QString()));
}

// The explicit QStringView picks the other overload; passing `text` itself would make this
// function call itself without end.
bool booTodoDigitos(const QString &text) { return booTodoDigitos(QStringView(text)); }

bool booTodoDigitos(QStringView text)
{
    for (const QChar character : text) {
        // The range test accepts ASCII digits only, whereas QChar::isDigit would also take digits
        // of other scripts. A sign, blank or decimal separator gives false.
        if (character < u'0' || character > u'9')
            return false;
    }
    return true;
}

bool booTodoEspacios(QStringView text)
{
    for (const QChar character : text) {
        // The comparison with a plain blank comes first as the cheap, common case; isSpace then
        // covers tabs and other white space.
        if (character != u' ' && !character.isSpace())
            return false;
    }
    return true;
}

QString JustificarTexto(const QString &text, int16_t alignment, int32_t length)
{
    return strJustificar(text, kJustifyText, alignment, length);
}

// The order is trim, drop the sign, cut, then pad. Numeric "-123" aligned right to 6 gives
// "000123", so the sign is lost and a caller needing it must keep it separately.
QString strJustificar(const QString &value, int16_t kind, int16_t alignment, int32_t length)
{
    const bool numeric = kind == kJustifyNumeric;
    QString result = trimBlanks(value);
    // The second trim handles a sign set apart from its digits, as in "- 5". Only one sign is
    // removed.
    if (numeric && !result.isEmpty() && (result.at(0) == u'+' || result.at(0) == u'-'))
        result = trimBlanks(result.mid(1));
    if (length < 0) {
        helpers::reportFailure(titleFor("strJustificar"),
                               RunError::standardDescription(kErrInvalidProcedureCall));
        return result;
    }
    // Trimming after the cut can leave the text shorter than `length`: "AB CD" cut to 3 is "AB ",
    // then "AB", and the padding below fills it again.
    if (result.size() > length)
        result = trimBlanks(numeric ? result.right(length) : result.left(length));
    const qsizetype missing = length - result.size();
    if (missing <= 0)
        return result;
    const QChar padding = numeric ? QChar(u'0') : QChar(u' ');
    switch (alignment) {
    case kAlignRight:
        return QString(missing, padding) + result;
    case kAlignLeft:
        return result + QString(missing, padding);
    case kAlignCentre:
        // An odd remainder goes to the right: with 3 missing, 1 is placed before and 2 after.
        return QString(missing / 2, padding) + result + QString(missing - missing / 2, padding);
    default:
        return result;
    }
}

int32_t strBurcarCaracterDesdeElFinal(const QString &text, const QString &character)
{
    if (character.isEmpty())
        return 0;
    // lastIndexOf counts from 0 and gives -1 when absent, so adding 1 yields both the 1-based
    // position and the 0 for "not found".
    return int32_t(text.lastIndexOf(character.at(0)) + 1);
}

QString strExtraerTextoDelimitado(const QString &text, const QString &start, const QString &end)
{
    if (text.isEmpty())
        return {};
    const qsizetype found = text.indexOf(start);
    if (found < 0)
        return {};
    // Characters up to and including the start delimiter.
    const qsizetype consumed = found + start.size();
    if (consumed >= text.size())
        return {};
    const QString rest = text.mid(consumed);
    const qsizetype closing = rest.indexOf(end);
    // Covers both a missing end delimiter (-1) and one directly after the start (0); the caller
    // can't tell these apart.
    if (closing <= 0)
        return {};
    return rest.left(closing);
}

QString strQuitarComillas(const QString &text)
{
    QString result = text;
    while (!result.isEmpty() && result.front() == u'"') {
        // Blanking the quote and then trimming exposes a further quote behind blanks, so the loop
        // also strips runs such as `" "A`.
        result[0] = u' ';
        result = trimBlanks(result);
    }
    while (!result.isEmpty() && result.back() == u'"') {
        result[result.size() - 1] = u' ';
        result = trimBlanks(result);
    }
    return result;
}

namespace {

// The host character for a character of code `codigo` in Windows-1252 (0: none there).
QChar caracterHost(int codigo, QChar caracter, bool p_booAsteriscoABlanco, bool p_booAngulosAParentesis,
                   bool p_booAlmohadillaABlanco, bool p_booMayusculas)
{
    QChar nuevo = u' ';
    // These codes become blanks whatever the options say, so they're tested before the optional
    // replacements.
    if (codigo < 32 || codigo == 34 || codigo == 39 || codigo == 91 || codigo == 93 || codigo == 94
        || codigo == 96 || (codigo >= 123 && codigo <= 127)) {
        nuevo = u' ';
    } else if (codigo == 35) {
        nuevo = p_booAlmohadillaABlanco ? u' ' : u'#';
    } else if (codigo == 42) {
        nuevo = p_booAsteriscoABlanco ? u' ' : u'*';
    } else if (codigo == 60 || codigo == 62) {
        nuevo = p_booAngulosAParentesis ? (codigo == 60 ? u'(' : u')') : caracter;
    } else if (codigo >= 97 && codigo <= 122) {
        // The option affects only a-z; accented letters below become capitals in either case.
        nuevo = p_booMayusculas ? QChar(codigo - 32) : caracter;
    } else if (codigo < 128) {
        nuevo = caracter;
    } else {
        switch (codigo) {
        case 128: nuevo = u'E'; break;
        // Code 209 maps to itself, so Ñ survives and ñ joins it, the one accented letter not
        // reduced to its base.
        case 165: case 208: case 209: case 241: nuevo = QChar(209); break;
        case 162: case 169: case 199: case 231: nuevo = u'C'; break;
        case 163: nuevo = u'L'; break;
        case 221: case 253: case 255: nuevo = u'Y'; break;
        case 174: nuevo = u'R'; break;
        case 215: nuevo = u'X'; break;
        case 216: case 248: nuevo = u'0'; break;
        case 222: case 254: nuevo = u'P'; break;
        case 223: nuevo = u'B'; break;
        case 240: nuevo = u'O'; break;
        case 247: nuevo = u'/'; break;
        default:
            if ((codigo >= 192 && codigo <= 198) || (codigo >= 224 && codigo <= 230))
                nuevo = u'A';
            else if ((codigo >= 200 && codigo <= 203) || (codigo >= 232 && codigo <= 235))
                nuevo = u'E';
            else if ((codigo >= 204 && codigo <= 207) || (codigo >= 236 && codigo <= 239))
                nuevo = u'I';
            else if ((codigo >= 210 && codigo <= 214) || (codigo >= 242 && codigo <= 246))
                nuevo = u'O';
            else if ((codigo >= 217 && codigo <= 220) || (codigo >= 249 && codigo <= 252))
                nuevo = u'U';
            else
                nuevo = u' ';
        }
    }
    return nuevo;
}

}  // namespace

bool booConvertir_Cadena_HOST(QString &p_strTexto, bool p_booAsteriscoABlanco, bool p_booAngulosAParentesis,
                              bool p_booAlmohadillaABlanco, bool p_booMayusculas)
{
    const qsizetype longitud = p_strTexto.size();
    // Rewritten in place, one character for each (this runs once per imported line): no
    // copy unless the text is shared. One byte per character; a character the code page
    // lacks comes back as "?": it cannot travel either. Below 128 the byte is the character,
    // and its host character is taken from a table made once for each set of options.
    static std::array<std::array<char16_t, 128>, 16> tablas = [] {
        std::array<std::array<char16_t, 128>, 16> resultado{};
        for (int opciones = 0; opciones < 16; ++opciones)
            for (int codigo = 0; codigo < 128; ++codigo)
                resultado[size_t(opciones)][size_t(codigo)] =
                    caracterHost(codigo, QChar(codigo), opciones & 1, opciones & 2, opciones & 4, opciones & 8).unicode();
        return resultado;
    }();
    const auto &tabla = tablas[size_t((p_booAsteriscoABlanco ? 1 : 0) | (p_booAngulosAParentesis ? 2 : 0)
                                      | (p_booAlmohadillaABlanco ? 4 : 0) | (p_booMayusculas ? 8 : 0))];
    // data() detaches a shared string once, before the loop; the pointer stays valid because
    // nothing in the loop resizes the text.
    QChar *texto = p_strTexto.data();
    for (qsizetype i = 0; i < longitud; ++i) {
        const QChar caracter = texto[i];
        if (caracter.unicode() < 128) {
            texto[i] = QChar(tabla[caracter.unicode()]);
            continue;
        }
        const QByteArray uno = platform::toAnsi(QStringView(&caracter, 1));
        const char byte = uno.size() == 1 ? uno[0] : '?';
        // A "?" here means the conversion failed, since a real one is below 128 and was handled
        // above. Code 0 then makes it a blank.
        const int codigo = byte != '?' ? uchar(byte) : 0;
        texto[i] = caracterHost(codigo, caracter, p_booAsteriscoABlanco, p_booAngulosAParentesis, p_booAlmohadillaABlanco,
                                p_booMayusculas);
    }
    return p_strTexto.size() == longitud;
}

}  // namespace KVG_STR

namespace KVG_STR {

QString strVersionPrograma(std::optional<bool> p_booKvo, const QString &p_strSufijo)
{
    QString texto = u'V' + QString::number(B_Utilidades_Comun::lngVersionMayor()) + u'.' + QString::number(B_Utilidades_Comun::lngVersionMenor());
    if (B_Utilidades_Comun::lngVersionRevision() > 0)
        texto += u'.' + QString::number(B_Utilidades_Comun::lngVersionRevision());
    // This tests whether the flag is known, not its value: a known false still adds " 2".
    if (p_booKvo)
        texto += *p_booKvo ? QStringLiteral(" 1") : QStringLiteral(" 2");
    // Trimming serves only the test; the suffix is appended with its own blanks.
    if (!p_strSufijo.trimmed().isEmpty())
        texto += u'-' + p_strSufijo;
    return texto;
}

}  // namespace KVG_STR
