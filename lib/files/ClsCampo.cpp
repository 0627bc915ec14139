/*
 * Describes one fixed-width field of a text record and reads, formats, writes and checks its value
 * there. booAsignarPropiedades loads the definition and links the type code to the catalogue;
 * booAgregar_LngIni_Campos then gives the field its place, which every read and write depends on,
 * so these two come first. Reading cuts the value out of the record and files it in one of several
 * collection shapes. Composing takes a value from such a collection, or the default, and sends it
 * through finishContent to strFormatearValorFichero. Positions are 1-based, and a table field
 * answers 0 when its position cannot be worked out.
 */
#include "ClsCampo.h"

#include "Atrapar.h"
#include "FileSupport.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "ModFunction.h"
#include "clsInformeErrores.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using files::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

// Keeps the first fault and ignores later ones, so a caller that passes one FieldFault through
// many fields learns where the trouble began.
void FieldFault::note(const QString &fieldName, const QString &faultValue, const QString &faultMessage)
{
    if (present)
        return;
    present = true;
    field = fieldName;
    value = faultValue;
    message = faultMessage;
}

namespace {

// The kind chooses the formatter and the check; prefix and suffix wrap the value in the record and
// are not counted in m_longitud. Several codes share a kind and differ only in their affixes: NE+
// with length 5 writes 42 as "*@+00042#", nine characters.
struct TypeCode {
    const char16_t *code;
    ClsCampo::Kind kind;
    const char16_t *prefix;
    const char16_t *suffix;
};

// The catalogue of type codes, in the order the list of types hands them out.
const std::array<TypeCode, 15> kCatalogue = {{
    {u"TXT", ClsCampo::Kind::Txt, u"", u""},
    {u"NUM", ClsCampo::Kind::Num, u"", u""},
    {u"NUM+-", ClsCampo::Kind::NumSigned, u"", u""},
    {u"DEC3+-", ClsCampo::Kind::Dec3Signed, u"", u""},
    {u"DEC3", ClsCampo::Kind::Dec3Unsigned, u"", u""},
    {u"INE+", ClsCampo::Kind::Num, u"*\\+", u"#"},
    {u"NE+", ClsCampo::Kind::Num, u"*@+", u"#"},
    {u"NNE+", ClsCampo::Kind::Num, u"*&+", u"#"},
    {u"NE+-", ClsCampo::Kind::NumSigned, u"*@", u"#"},
    {u"NNE+-", ClsCampo::Kind::NumSigned, u"*&", u"#"},
    {u"CENT+-", ClsCampo::Kind::CentSigned, u"", u""},
    {u"CENT", ClsCampo::Kind::Cent, u"", u""},
    {u"CENT3+-", ClsCampo::Kind::Cent3Signed, u"", u""},
    {u"CENT3", ClsCampo::Kind::Cent3, u"", u""},
    {u"NUMN", ClsCampo::Kind::NumN, u"", u""},
}};

// FTO_DEC3 is the signed kind and FTO_DEC3+ the unsigned one, so the sign cannot be read from
// these names the way it can from FTO_NUM+-. The return after the switch covers a value outside
// the enumeration.
QString kindName(ClsCampo::Kind kind)
{
    switch (kind) {
    case ClsCampo::Kind::Txt: return QStringLiteral("FTO_TXT");
    case ClsCampo::Kind::Num: return QStringLiteral("FTO_NUM");
    case ClsCampo::Kind::NumSigned: return QStringLiteral("FTO_NUM+-");
    case ClsCampo::Kind::NumN: return QStringLiteral("FTO_NUMN");
    case ClsCampo::Kind::Dec3Signed: return QStringLiteral("FTO_DEC3");
    case ClsCampo::Kind::Dec3Unsigned: return QStringLiteral("FTO_DEC3+");
    case ClsCampo::Kind::Cent: return QStringLiteral("FTO_CENT");
    case ClsCampo::Kind::CentSigned: return QStringLiteral("FTO_CENT+-");
    case ClsCampo::Kind::Cent3: return QStringLiteral("FTO_CENT3");
    case ClsCampo::Kind::Cent3Signed: return QStringLiteral("FTO_CENT3+-");
    }
    return QStringLiteral("FTO_TXT");
}

// A negative count gives the empty text. The formatters rely on it when the field is too narrow
// for its sign, point or decimals.
QString zeros(int count) { return QString(qMax(0, count), u'0'); }

// Only the ASCII digits count; QChar::isDigit would also accept those of other scripts.
bool isDigit(QChar character) { return character >= u'0' && character <= u'9'; }

// Removes tab, line feed and carriage return wherever they stand.
QString withoutControls(const QString &value)
{
    // The first pass only looks for a control character, so a value without one is returned
    // sharing its text. With one, the copy closes the gap: "12", tab, "3" becomes "123", without a
    // blank in between.
    for (QChar character : value) {
        if (character == u'\t' || character == u'\n' || character == u'\r') {
            QString cleaned;
            cleaned.reserve(value.size());
            for (QChar kept : value) {
                if (kept != u'\t' && kept != u'\n' && kept != u'\r')
                    cleaned.append(kept);
            }
            return cleaned;
        }
    }
    return value;
}

// The text of an item of a data collection, as composition reads it.
QString itemText(const Variant &item)
{
    // An object among the data is an error for the caller to trap, not an empty value.
    if (item.isObject())
        throw RunError::fromNumber(kErrTypeMismatch);
    return item.toString();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Properties and positions

void ClsCampo::setType(const QString &code)
{
    // Everything derived from the code is reset before the search, so an unknown code leaves no
    // trace of the previous type: no catalogue entry, the text kind and no affixes.
    m_tipo = code;
    m_catalogue = -1;
    m_kind = Kind::Txt;
    m_afijos = 0;
    // True for the code NUM alone. INE+, NE+ and NNE+ have the same kind, but booVerificarRegistro
    // checks their digits unconditionally and those of NUM only on request.
    m_tipoNum = code == QStringLiteral("NUM");
    for (size_t index = 0; index < kCatalogue.size(); ++index) {
        // An exact comparison; booAsignarPropiedades has already trimmed the code and put it in
        // upper case.
        if (code == QStringView(kCatalogue[index].code)) {
            const TypeCode &entry = kCatalogue[index];
            m_catalogue = int(index);
            m_kind = entry.kind;
            // The characters the affixes add to the field: 4 for NE+ ("*@+" and "#"), 3 for NE+-
            // ("*@" and "#").
            m_afijos = int32_t(std::char_traits<char16_t>::length(entry.prefix))
                       + int32_t(std::char_traits<char16_t>::length(entry.suffix));
            break;
        }
    }
}

// Loads the definition from one table row. Each property is assigned on its own, so a failure
// leaves the others loaded and only turns the result false.
bool ClsCampo::booAsignarPropiedades(const Collection &p_Datos, const QString &p_strFormato,
                                     const QString &p_strTablaBD)
{
    bool accepted = true;
    auto column = [&](const char *name) -> QString {
        const QString key = QString::fromLatin1(name);
        const Variant *value = p_Datos.find(key);
        // A missing column is reported and read as empty text, but it does not make the result
        // false; only a failing assignment does.
        if (!value) {
            reportFailure(QString(), QStringLiteral("No se pudo recuperar la propiedad '") + key
                                         + QStringLiteral("' del formato '") + p_strFormato
                                         + QStringLiteral("' de la tabla '") + p_strTablaBD
                                         + QStringLiteral("'."));
            return QString();
        }
        return value->toString();
    };
    // Every assignment has to go through here: atrapar gives false for one that failed, and the
    // next one runs all the same.
    auto store = [&](const std::function<void()> &assign) {
        if (!helpers::atrapar(QStringLiteral("Asignar Propiedades"), assign))
            accepted = false;
    };

    store([&] { m_nombre = upperTrim(column("NOMBRE")); });
    store([&] { setType(upperTrim(column("TIPO_DATO"))); });
    // Defaults are kept in upper case, so a lower-case default in the table is written to the
    // record in capitals.
    store([&] { m_valorDefecto = upperTrim(column("VAL_DEF")); });
    store([&] { m_descripcion = column("DESCRIPCION"); });
    // Optional: only the entry format table carries Basque headings.
    store([&] {
        const Variant *eus = p_Datos.find(QStringLiteral("DES_EUS"));
        m_descripcionEus = eus ? helpers::trimBlanks(eus->toString()) : QString();
    });
    store([&] { m_objeto = upperTrim(column("OBJETO")); });
    store([&] { m_propiedad = upperTrim(column("PROPIEDAD")); });
    store([&] { m_tipoVisor = upperTrim(column("TIPO_VISOR")); });
    store([&] {
        // Text that gives no number leaves the counter at 0, which the rest of the class reads as
        // a field without a counter.
        const std::optional<double> number = files::fixedNumber(column("CONTADOR"));
        m_contador = 0;
        if (number) {
            const double rounded = roundHalfEven(*number);
            // Checked after rounding and before the cast, because converting a double that does
            // not fit an integer is undefined in C++.
            if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
                throw RunError::fromNumber(kErrOverflow);
            m_contador = int32_t(rounded);
        }
        // The key of this field in a MAC collection, for instance "K_12". booCargar_Maestro writes
        // under it and strValorFichero_PorContador reads it, so it is made once, here.
        m_claveMac = QStringLiteral("K_") + QString::number(m_contador);
    });
    store([&] {
        const std::optional<double> number = files::fixedNumber(column("LONGITUD"));
        m_longitud = 0;
        if (number) {
            // The same steps as for the counter with the narrower 16-bit range: 32767.4 rounds to
            // 32767 and is kept, 40000 is an overflow and leaves the length at 0.
            const double rounded = roundHalfEven(*number);
            if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
                throw RunError::fromNumber(kErrOverflow);
            m_longitud = int16_t(rounded);
        }
    });
    // Only an S, in either case, means yes; an empty or missing column means no.
    store([&] { m_defineTipo = upperTrim(column("DEFINE_REG")) == QStringLiteral("S"); });
    store([&] { m_obligatorio = upperTrim(column("OBLIGATORIO")) == QStringLiteral("S"); });
    return accepted;
}

// Places the field at the running position and moves that position past it. Call it in record
// order and after the properties are loaded, since the width depends on type and length: from 1,
// fields of 10 and 9 characters start at 1 and 11 and leave 20 for the next.
bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, int32_t &p_lngInicial, int32_t p_lngLongitudFila)
{
    bool accepted = true;
    m_enTabla = p_booTrue;
    m_inicio = p_lngInicial;
    if (p_booTrue) {
        m_longitudFila = p_lngLongitudFila;
        // A row length of 0 would put all the rows of the table on the same characters. The field
        // is still placed, so the ones after it keep their positions.
        if (p_lngLongitudFila == 0) {
            reportFailure(QStringLiteral("Establecer posiciones iniciales"),
                          QStringLiteral("La longitud de la fila no puede ser 0 en un campo de una tabla."));
            accepted = false;
        }
    } else {
        // Outside a table no row length is kept, whatever the caller passed.
        m_longitudFila = 0;
    }
    // Advances by the full width in the record, affixes included, not by m_longitud.
    p_lngInicial += lngLongRealCampo();
    return accepted;
}

// The 1-based place of the field's first character. The row counts from 1 and matters only in a
// table; elsewhere it is ignored, so callers may pass 0.
int32_t ClsCampo::lngPosicionInicial(int32_t p_lngFila) const
{
    if (!m_enTabla)
        return m_inicio;
    if (p_lngFila < 1) {
        reportFailure(QStringLiteral("Posición Inicial"),
                      QStringLiteral("Debe especificar el número de la fila del campo que desea recuperar."));
        return 0;
    }
    // With the field at 11 and rows of 50 characters, row 3 starts at 11 + 2 * 50 = 111. The sum
    // is made in 64 bits so that an overflow can be seen before it is narrowed.
    const qint64 position = qint64(m_inicio) + qint64(p_lngFila - 1) * m_longitudFila;
    if (position > std::numeric_limits<int32_t>::max()) {
        reportFailure(QStringLiteral("lngPosicionInicial"), RunError::standardDescription(kErrOverflow));
        return 0;
    }
    return int32_t(position);
}

// The place just after the field, not its last character: a start of 11 and a width of 10 give 21.
int32_t ClsCampo::lngPosicionFinal(int32_t p_lngFila) const
{
    const int32_t start = lngPosicionInicial(p_lngFila);
    // In a table 0 is the failure lngPosicionInicial has already reported, so it is passed on
    // instead of having the width added to it.
    if (start == 0 && m_enTabla)
        return 0;
    return start + lngLongRealCampo();
}

// ---------------------------------------------------------------------------------------
// Type codes

void ClsCampo::ObtenerListaTipos(Collection &p_Datos)
{
    // The collection is emptied first, so it ends up holding the catalogue's codes and nothing the
    // caller had put there.
    p_Datos.clear();
    for (const TypeCode &code : kCatalogue)
        p_Datos.add(Variant(QString::fromUtf16(code.code)));
}

QString ClsCampo::strPrefijoCampo() const
{
    // A code outside the catalogue has no entry to index, so it has no affixes.
    return m_catalogue < 0 ? QString() : QString::fromUtf16(kCatalogue[size_t(m_catalogue)].prefix);
}

QString ClsCampo::strSufijoCampo() const
{
    return m_catalogue < 0 ? QString() : QString::fromUtf16(kCatalogue[size_t(m_catalogue)].suffix);
}

// Reports the unknown code and answers with text, the same kind setType leaves behind, so the
// field can still be read and written.
ClsCampo::Kind ClsCampo::kindDesconocido() const
{
    files::reportPlain(QStringLiteral("Tipo de campo desconocido '") + m_tipo + QStringLiteral("'"));
    return Kind::Txt;
}

QString ClsCampo::strTipoFormateo() const { return kindName(kind()); }

// The value a field takes when the data give none. FILLER marks the field and is never written as
// a value, so it falls through to the default of the kind.
QString ClsCampo::strValorDefecto() const
{
    if (!m_valorDefecto.isEmpty() && m_valorDefecto != QStringLiteral("FILLER"))
        return m_valorDefecto;
    switch (kind()) {
    case Kind::Num: return QStringLiteral("0");
    case Kind::NumSigned:
    case Kind::NumN: return QStringLiteral("+0");
    case Kind::Dec3Signed: return QStringLiteral("+0.000");
    case Kind::Dec3Unsigned: return QStringLiteral("0.000");
    // Text and the cent kinds start empty. The formatters turn that into blanks for text and into
    // zeros for an amount.
    default: return QString();
    }
}

// The message for a value the formatter of this kind refused. It quotes the value and the field's
// name, so it serves both for the box and for FieldFault.
QString ClsCampo::rejectionMessage(Kind kind, const QString &value) const
{
    // The value and the field's name between the kind's own words.
    const auto mensaje = [&](const QString &inicio, const QString &medio, const QString &fin) {
        return inicio + value + medio + m_nombre + fin;
    };
    const QString incorrecto = QStringLiteral("Valor incorrecto '");
    const QString cierre = QStringLiteral("'");
    switch (kind) {
    case Kind::Txt:
        return mensaje(QStringLiteral("Intenta asignar un valor erróneo '"), QStringLiteral("' en un campo de texto '"),
                       QStringLiteral("'."));
    case Kind::Num: return mensaje(incorrecto, QStringLiteral("' para el campo numérico sin signo '"), cierre);
    case Kind::NumSigned: return mensaje(incorrecto, QStringLiteral("' para campo numérico con signo '"), cierre);
    case Kind::NumN: return mensaje(QStringLiteral("Valor incorreco '"), QStringLiteral("' para campo tipo NUMN '"), cierre);
    case Kind::Dec3Signed: return mensaje(incorrecto, QStringLiteral("' para campo con 3 decimales y signo '"), cierre);
    case Kind::Dec3Unsigned:
        return mensaje(QStringLiteral("Valor incorrecto  '"), QStringLiteral("' para campo con 3 decimales sin signo '"), cierre);
    case Kind::Cent: return mensaje(incorrecto, QStringLiteral("' para campo en centieuros sin signo '"), cierre);
    case Kind::CentSigned: return mensaje(incorrecto, QStringLiteral("' para campo en centieuros con signo '"), cierre);
    case Kind::Cent3: return mensaje(incorrecto, QStringLiteral("' para campo en milieuros sin signo '"), cierre);
    case Kind::Cent3Signed: return mensaje(incorrecto, QStringLiteral("' para campo en milieuros con signo '"), cierre);
    }
    return QString();
}

// Makes the exact text the record will hold. A refused value still gives content, the zeros or
// signed zeros its formatter prepared first, so the record keeps its width. The refusal is told
// through p_strMensaje, empty on success, and the box appears only when p_booMostrar is set.
QString ClsCampo::strFormatearValorFichero(const QString &p_strValor, bool p_booMostrar, QString &p_strMensaje) const
{
    p_strMensaje.clear();
    // Control characters go first, because a line break inside a value would split the record when
    // the file is read by lines.
    const QString value = withoutControls(p_strValor);
    const Kind formatting = kind();
    QString part;
    bool accepted = false;
    try {
        switch (formatting) {
        case Kind::Txt: accepted = booFormatearValorTexto(value, part); break;
        case Kind::Num: accepted = booFormatearValorNumerico(value, false, part); break;
        case Kind::NumSigned: accepted = booFormatearValorNumerico(value, true, part); break;
        case Kind::NumN: accepted = booFormatearValorN(value, part); break;
        // The last two arguments are the sign and the implied point: DEC3 kinds write the point,
        // cent kinds leave it out, and the number before them is the count of decimals.
        case Kind::Dec3Signed: accepted = booFormatearValorDecimal(value, 3, part, true, false); break;
        case Kind::Dec3Unsigned: accepted = booFormatearValorDecimal(value, 3, part, false, false); break;
        case Kind::Cent: accepted = booFormatearValorDecimal(value, 2, part, false, true); break;
        case Kind::CentSigned: accepted = booFormatearValorDecimal(value, 2, part, true, true); break;
        case Kind::Cent3: accepted = booFormatearValorDecimal(value, 3, part, false, true); break;
        case Kind::Cent3Signed: accepted = booFormatearValorDecimal(value, 3, part, true, true); break;
        }
    } catch (const std::exception &error) {
        // Handled as a refusal as well, so the caller gets both the box with the cause and the
        // usual message.
        reportFailure(QStringLiteral("Formatear Valor"), error);
        accepted = false;
    }
    if (!accepted) {
        p_strMensaje = rejectionMessage(formatting, value);
        if (p_booMostrar)
            reportFailure(QStringLiteral("Formatear Valor Fichero"), p_strMensaje);
    }
    if (m_catalogue < 0)
        return part;
    const TypeCode &code = kCatalogue[size_t(m_catalogue)];
    // Testing the prefix is enough, since each catalogue entry that has a suffix has a prefix too.
    if (code.prefix[0] == 0)
        return part;
    return QString::fromUtf16(code.prefix) + part + QString::fromUtf16(code.suffix);
}

// Left-aligned and cut or padded to the length, and never refused: with length 5, " AB " gives
// "AB" and three blanks, and "ABCDEFG" gives "ABCDE".
bool ClsCampo::booFormatearValorTexto(const QString &value, QString &output) const
{
    // Every record of a file formats its text fields: one text made, blanks trimmed in place.
    const qsizetype width = qMax<int>(0, m_longitud);
    const QStringView trimmed = trimBlanks(QStringView(value));
    if (trimmed.size() >= width) {
        // When nothing is trimmed or cut the value itself is returned, which shares its text
        // instead of copying it.
        output = trimmed.size() == value.size() && width == value.size() ? value : trimmed.left(width).toString();
    } else {
        output = QString(width, u' ');
        std::copy(trimmed.begin(), trimmed.end(), output.data());
    }
    return true;
}

// Right-aligned digits filled with zeros, with or without a leading sign that takes one place of
// the length. A number too long is refused, never cut, since losing digits would change the
// amount.
bool ClsCampo::booFormatearValorNumerico(const QString &value, bool withSign, QString &output) const
{
    const int width = qMax<int>(0, m_longitud);
    if (!withSign) {
        // Every amount of a file comes this way: the digits are placed into one text of zeros.
        QStringView text = trimBlanks(QStringView(value));
        // The zeros are set before any test, so that every refusal below leaves a valid zero in
        // the output.
        output = zeros(width);
        if (!booEsNumerico(text))
            return false;
        // Leading zeros do not count against the width, but the last digit stays: "000123" fits in
        // 4 places as "0123", and "000" is reduced to "0".
        while (text.size() > 1 && text.front() == u'0')
            text = text.mid(1);
        if (text.size() > width)
            return false;
        // Copied over the right end of the zeros: "42" in 5 places gives "00042". An empty value
        // copies nothing and stays all zeros.
        std::copy(text.begin(), text.end(), output.data() + (width - text.size()));
        return true;
    }
    // The zero left by a refusal in a signed field: "+0000" for length 5.
    output = QStringLiteral("+") + zeros(width - 1);
    QString text = trimBlanks(value);
    if (text.isEmpty())
        text = QStringLiteral("+0");
    else if (text[0] != u'+' && text[0] != u'-')
        text.prepend(u'+');
    if (!booEsEnteroConSigno(text))
        return false;
    // The sign is set aside so that the zeros go between it and the digits: "-42" with length 5
    // becomes "-0042". A missing sign was made "+" above.
    const QString digits = strQuitarCerosIzquierda(text.mid(1));
    if (digits.size() + 1 > width)
        return false;
    output = text[0] + zeros(width - 1 - digits.size()) + digits;
    return true;
}

// Like the signed number, but a leading N is also read as a minus: "N42" with length 5 is written
// "-0042". The output never contains the N, though booEsNumeroN accepts it when a record is
// checked.
bool ClsCampo::booFormatearValorN(const QString &value, QString &output) const
{
    const int width = qMax<int>(0, m_longitud);
    output = QStringLiteral("+") + zeros(width - 1);
    QString text = trimBlanks(value);
    if (text.isEmpty())
        text = QStringLiteral("+0");
    else if (text[0] == u'N')
        text[0] = u'-';
    else if (text[0] != u'+' && text[0] != u'-')
        text.prepend(u'+');
    if (!booEsEnteroConSigno(text))
        return false;
    const QString digits = strQuitarCerosIzquierda(text.mid(1));
    if (digits.size() + 1 > width)
        return false;
    output = text[0] + zeros(width - 1 - digits.size()) + digits;
    return true;
}

// Writes a number with fixed decimals. The input uses a point in every case; implied decides only
// whether the point is written. An empty value has no digits and comes out as zero.
bool ClsCampo::booFormatearValorDecimal(const QString &value, int16_t decimals, QString &output, bool withSign,
                                        bool implied) const
{
    const int real = lngLongRealCampo();
    // What is left for the integer part. With width 8, 3 decimals, a sign and a written point it
    // is 8 - 3 - 1 - 1 = 3, so "-1.5" becomes "-001.500"; with the point implied it is 4 and the
    // same value becomes "-0001500".
    const int integerPlaces = real - decimals - (implied ? 0 : 1) - (withSign ? 1 : 0);
    const QString point = implied ? QString() : QStringLiteral(".");
    // Prepared before the parsing for the same reason as in the other formatters: a refusal must
    // leave a zero of the right shape.
    output = (withSign ? QStringLiteral("+") : QString()) + zeros(integerPlaces) + point + zeros(decimals);

    QString sign, integerDigits, decimalDigits;
    if (!booDescomponerNumero(value, u'.', sign, integerDigits, decimalDigits))
        return false;
    // A zero written in any way has no significant digits.
    if (integerDigits == QStringLiteral("0"))
        integerDigits.clear();
    // Clearing a lone zero keeps it from taking a place: "0.5" still fits a field that has no
    // integer places.
    if (decimalDigits == QStringLiteral("0"))
        decimalDigits.clear();
    // Too many decimals are refused, not rounded. Trailing zeros are already gone, so with 3
    // decimals "1.5000" passes and "1.2345" does not.
    if (decimalDigits.size() > decimals)
        return false;
    if (integerDigits.size() > integerPlaces)
        return false;
    if (withSign) {
        if (sign.isEmpty())
            sign = QStringLiteral("+");
    } else {
        // Any minus is refused in an unsigned field, even in front of a zero; a plus is accepted
        // and dropped.
        if (sign == QStringLiteral("-"))
            return false;
        sign.clear();
    }
    // Integer digits are filled on the left and decimals on the right: "12.5" in an unsigned cent
    // field of 6 gives "0012" and "50", written "001250".
    output = sign + zeros(integerPlaces - integerDigits.size()) + integerDigits + point + decimalDigits
             + zeros(decimals - decimalDigits.size());
    return true;
}

// Splits a number into sign, integer digits and decimals, without leading or trailing zeros:
// "-012.50" gives "-", "12" and "5". False means a character out of place; the parts then hold
// what came before it and must not be used as the number.
bool ClsCampo::booDescomponerNumero(const QString &number, QChar separator, QString &sign, QString &integerDigits,
                                    QString &decimalDigits)
{
    sign.clear();
    integerDigits.clear();
    decimalDigits.clear();
    bool decimalPart = false;
    bool wellFormed = true;
    for (int index = 0; index < number.size(); ++index) {
        const QChar character = number[index];
        if (isDigit(character)) {
            (decimalPart ? decimalDigits : integerDigits).append(character);
        } else if (character == u'+' || character == u'-') {
            // A sign counts only as the first character, so "12-" is refused.
            if (index != 0) {
                wellFormed = false;
                break;
            }
            sign = character;
        } else if (character == separator) {
            // A second separator is refused. This also turns away thousands written with points,
            // such as "1.234.567".
            if (decimalPart) {
                wellFormed = false;
                break;
            }
            decimalPart = true;
        } else {
            wellFormed = false;
            break;
        }
    }
    integerDigits = strQuitarCerosIzquierda(integerDigits);
    decimalDigits = strQuitarCerosDerecha(decimalDigits);
    return wellFormed;
}

// The loop stops before the last character, so "000" gives "0" and not an empty text, while an
// empty text stays empty. Callers can tell a written zero from no digits.
QString ClsCampo::strQuitarCerosIzquierda(const QString &digits)
{
    int first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return trimBlanks(digits.mid(first));
}

// The mirror of the function above, for decimals: "500" gives "5" and "000" gives "0".
QString ClsCampo::strQuitarCerosDerecha(const QString &digits)
{
    int last = digits.size() - 1;
    while (last > 0 && digits[last] == u'0')
        --last;
    return trimBlanks(digits.left(last + 1));
}

// True for the empty text as well. The unsigned formatter depends on that to write zeros for an
// empty value; callers that need a digit must test the length themselves.
bool ClsCampo::booEsNumerico(QStringView text)
{
    for (QChar character : text) {
        if (!isDigit(character))
            return false;
    }
    return true;
}

// The sign is required and at least one digit must follow it, so "+" alone fails although
// booEsNumerico would accept the empty rest.
bool ClsCampo::booEsEnteroConSigno(QStringView text)
{
    if (text.size() < 2 || (text[0] != u'+' && text[0] != u'-'))
        return false;
    return booEsNumerico(text.mid(1));
}

// Wider than the signed check: the first place may hold N, a sign, a blank or a digit. At least
// one more character is needed, and all after the first must be digits.
bool ClsCampo::booEsNumeroN(QStringView text)
{
    if (text.size() < 2)
        return false;
    const QChar first = text[0];
    if (first != u'N' && first != u'+' && first != u'-' && first != u' ' && !isDigit(first))
        return false;
    return booEsNumerico(text.mid(1));
}

namespace {

// Checks the written shape, not the value: the point has to stand exactly before the last decimals
// and every other place hold a digit, or the sign at the front. An empty text passes.
bool decimalShape(QStringView text, int16_t decimals, bool withSign)
{
    if (text.isEmpty())
        return true;
    // "+001.500" has 8 characters, so with 3 decimals the point must be at index 8 - 3 - 1 = 4.
    const qsizetype pointAt = text.size() - decimals - 1;  // 0-based place of the point
    if (pointAt < 0)
        return false;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text[index];
        if (index == pointAt) {
            if (character != u'.')
                return false;
        } else if (withSign && index == 0) {
            if (character != u'+' && character != u'-')
                return false;
        } else if (!isDigit(character)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ClsCampo::booEsDecimalConSigno(QStringView text, int16_t decimals) { return decimalShape(text, decimals, true); }

bool ClsCampo::booEsDecimalSinSigno(QStringView text, int16_t decimals) { return decimalShape(text, decimals, false); }

// ---------------------------------------------------------------------------------------
// Reading and writing the field in a record

QString ClsCampo::strExtraerValor(const QString &p_strRegistro, int16_t p_intFila) const
{
    // A row that cannot be placed gives 0 and ends as the empty text, like a field that starts
    // beyond the record. A record that ends inside the field gives the part that is there.
    const int32_t start = lngPosicionInicial(p_intFila);
    if (start < 1 || start > p_strRegistro.size())
        return QString();
    // What mid gives, made directly: every field of every record read passes here.
    const qsizetype desde = start - 1;
    const qsizetype quedan = p_strRegistro.size() - desde;
    const qsizetype largo = lngLongRealCampo() < 0 || lngLongRealCampo() > quedan ? quedan : lngLongRealCampo();
    // The field can only be as long as the record when it starts at its first character, so the
    // record itself is returned and shares its text.
    if (largo == p_strRegistro.size())
        return p_strRegistro;
    return QString(p_strRegistro.constData() + desde, largo);
}

// The same cut as strExtraerValor without a copy. The view points into the caller's record, so it
// must not be used after that text is changed or destroyed.
QStringView ClsCampo::vistaValor(QStringView p_registro, int16_t p_intFila) const
{
    const int32_t start = lngPosicionInicial(p_intFila);
    if (start < 1 || start > p_registro.size())
        return QStringView();
    return p_registro.mid(start - 1, lngLongRealCampo());
}

// Replaces the field inside the record and leaves the text around it alone: in "AAAABBBCC" a NUM
// field of 3 at position 5 given "7" makes "AAAA007CC". True means the record was written, even
// with the zero of a refused value, so callers must also look at p_strMensajeError.
bool ClsCampo::BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, int16_t p_intFila,
                               bool p_booMostrarMensaje, QString &p_strMensajeError) const
{
    p_strMensajeError.clear();
    try {
        const int32_t start = lngPosicionInicial(p_intFila);
        // Without a place there is nothing to write to; throwing leaves the record untouched.
        if (start < 1)
            throw RunError::fromNumber(kErrInvalidProcedureCall);
        const int32_t end = start + lngLongRealCampo();
        const QString head = p_strRegistro.left(start - 1);
        // A record that ends within the field, or right after it, has no tail, so fields can be
        // added one after another to a growing record.
        const QString tail = end - 1 < p_strRegistro.size() ? p_strRegistro.mid(end - 1) : QString();
        const QString content = strFormatearValorFichero(p_strValor, p_booMostrarMensaje, p_strMensajeError);
        p_strRegistro = head + content + tail;
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Asignar Valor"), error);
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Display attributes

void ClsCampo::ObtenerAtributosTipoVisor(Collection &p_Datos) const
{
    // Reads the display words into p_Datos, each keyed by itself so that booTieneAtributo can find
    // it. The collection is not emptied first.
    QString working = upperTrim(m_tipoVisor);
    int comma;
    // A comma closes each word, so the list needs one after its last word too: "OCULTO,FILLER,"
    // gives both words, and text after the last comma is not taken.
    while ((comma = working.indexOf(u',')) >= 0) {
        const QString word = trimBlanks(working.left(comma));
        // Empty words, as between two commas, are passed over. A repeated word is reported with
        // the field and its whole list, and the first one stays.
        if (!word.isEmpty() && !p_Datos.tryAdd(Variant(word), word)) {
            reportFailure(QStringLiteral("Obtener Atributos Tipo Visor"),
                          RunError::standardDescription(kErrDuplicateKey) + QStringLiteral("\r\n") + m_nombre
                              + QStringLiteral("(") + m_tipoVisor + QStringLiteral("|") + word + QStringLiteral(")"));
        }
        working = trimBlanks(working.mid(comma + 1));
    }
}

bool ClsCampo::booTieneAtributo(const Collection &attributes, const QString &word)
{
    return attributes.contains(word);
}

// One of the three words is enough to keep the field out of an import. The list is parsed anew on
// each call, so a repeated word shows its box each time.
bool ClsCampo::booImportable() const
{
    Collection attributes;
    ObtenerAtributosTipoVisor(attributes);
    for (const char *word : {"FILLER", "OCULTO", "IMPORTACION_OCULTO"}) {
        if (booTieneAtributo(attributes, QString::fromLatin1(word)))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Record views

QString ClsCampo::mandatoryMessage() const
{
    return QStringLiteral("El campo ") + m_nombre + QStringLiteral("es obligatorio. No tiene valor");
}

// The comparison is exact, capitals included. Any other text gives Ninguna, with which loading
// adds nothing and still succeeds.
ClsCampo::Vista ClsCampo::vistaDe(const QString &p_strMa)
{
    if (p_strMa == QStringLiteral("MAO"))
        return Vista::MAO;
    if (p_strMa == QStringLiteral("MAP"))
        return Vista::MAP;
    if (p_strMa == QStringLiteral("MAC"))
        return Vista::MAC;
    return Vista::Ninguna;
}

bool ClsCampo::booCargar_Maestro(const QString &p_strRegistro, int32_t p_intFila, Collection &p_Maestro,
                                 const QString &p_strMa) const
{
    // Callers that load many fields can work out the view once and use the other overload, which
    // spares comparing the text for each field.
    return booCargar_Maestro(p_strRegistro, p_intFila, p_Maestro, vistaDe(p_strMa));
}

// Files the field's value in one of three shapes: MAO, a collection per object holding its
// properties by name; MAP, a plain list of object, property and value; MAC, values keyed by the
// field's counter. A field that lacks the names or the counter its view needs is skipped and
// counts as loaded.
bool ClsCampo::booCargar_Maestro(const QString &p_strRegistro, int32_t p_intFila, Collection &p_Maestro,
                                 Vista p_vista) const
{
    try {
        // A field the view leaves out is not read: outside a table reading it shows nothing
        // either (a table row's position can show a box, so there it is still read).
        const bool fuera = p_vista == Vista::Ninguna ||
                           (p_vista == Vista::MAC ? m_contador == 0 : m_objeto.isEmpty() || m_propiedad.isEmpty());
        if (fuera && !m_enTabla)
            return true;
        const QString text = strExtraerValor(p_strRegistro, int16_t(p_intFila));
        if (p_vista == Vista::MAO) {
            if (m_objeto.isEmpty() || m_propiedad.isEmpty())
                return true;
            // The first field of an object creates its collection; the later ones find it and add
            // to it.
            const Variant *object = p_Maestro.find(m_objeto);
            if (!object) {
                p_Maestro.add(Variant(Collection()), m_objeto);
                object = p_Maestro.find(m_objeto);
            }
            std::optional<Collection> properties = object->toCollection();
            if (!properties)
                throw RunError::fromNumber(kErrTypeMismatch);
            // Works only because a Collection is a handle to shared items: the property added here
            // appears in the one stored in p_Maestro.
            properties->add(Variant(text), m_propiedad);
        } else if (p_vista == Vista::MAP) {
            if (m_objeto.isEmpty() || m_propiedad.isEmpty())
                return true;
            // Triples are added without a key of their own, so rows of a table that repeat the
            // same property can stand side by side.
            Collection triple;
            triple.add(Variant(m_objeto), QStringLiteral("OBJETO"));
            triple.add(Variant(m_propiedad), QStringLiteral("PROPIEDAD"));
            triple.add(Variant(text), QStringLiteral("VALOR"));
            p_Maestro.add(Variant(triple));
        } else if (p_vista == Vista::MAC) {
            if (m_contador == 0)
                return true;
            // The layout strValorFichero_PorContador expects when the record is composed again.
            p_Maestro.add(Variant(text), m_claveMac);
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Carga Maestro"), error);
        return false;
    }
}

bool ClsCampo::booLlenarColeccion(const QString &p_strRegistro, int32_t p_intFila, Collection &p_Datos) const
{
    // Adds the bare value without a key, so its place in p_Datos is the order in which the fields
    // were called. A mandatory field without a value adds nothing and gives false, and the values
    // after it then move up one place.
    try {
        const QString text = strExtraerValor(p_strRegistro, int16_t(p_intFila));
        if (!booCumpleObligatorio(text)) {
            reportFailure(QStringLiteral("Carga Maestro"), mandatoryMessage());
            return false;
        }
        p_Datos.add(Variant(text));
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Llenar_COL"), error);
        return false;
    }
}

bool ClsCampo::booFTO_CamposValoresCOL(const QString &p_strRegistro, int32_t p_intFila, Collection &p_Datos) const
{
    // Adds a pair of CAMPO and VALOR, which keeps the name beside the value.
    try {
        const QString text = strExtraerValor(p_strRegistro, int16_t(p_intFila));
        // The row becomes part of the name, so the rows of a table stay apart: IMPORTE in row 2 is
        // "IMPORTE2". Row 0 is for fields outside tables and leaves the name alone.
        const QString name = p_intFila == 0 ? m_nombre : m_nombre + QString::number(p_intFila);
        if (!booCumpleObligatorio(text)) {
            reportFailure(QStringLiteral("Carga Maestro Campos Valores"), mandatoryMessage());
            return false;
        }
        Collection pair;
        pair.add(Variant(name), QStringLiteral("CAMPO"));
        pair.add(Variant(text), QStringLiteral("VALOR"));
        p_Datos.add(Variant(pair));
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO CamposValoresCOL"), error);
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Composition

bool ClsCampo::mandatoryMet(const QString &value, FieldFault *fault) const
{
    // Reports a mandatory field without a value and notes it in the fault if one is given. The
    // composing methods call this before finishContent, so on one field the missing value is the
    // fault that is kept.
    if (booCumpleObligatorio(value))
        return true;
    reportFailure(QStringLiteral("Carga Maestro"), mandatoryMessage());
    if (fault)
        fault->note(m_nombre, value, mandatoryMessage());
    return false;
}

// The last step of every strValorFichero method. It always returns content to put in the record;
// the fault, not the return value, tells that the value was refused.
QString ClsCampo::finishContent(const QString &value, FieldFault *fault) const
{
    QString message;
    const QString content = strFormatearValorFichero(value, true, message);
    // The value is noted without its control characters, so that it matches the one quoted in the
    // message.
    if (fault && !message.isEmpty())
        fault->note(m_nombre, withoutControls(value), message);
    return content;
}

// Composes from the MAO shape. When the object or property is not found the value stays at the
// default and is still formatted, so the fields after it do not shift.
QString ClsCampo::strValorFichero_PorObjetoyPropiedad(const Collection &p_Datos, FieldFault *fault) const
{
    QString value = strValorDefecto();
    bool missing = false;
    if (!m_objeto.isEmpty() || !m_propiedad.isEmpty()) {
        try {
            const std::optional<Collection> object = p_Datos.item(m_objeto).toCollection();
            if (!object)
                throw RunError::fromNumber(kErrTypeMismatch);
            value = itemText(object->item(m_propiedad));
        } catch (const std::exception &error) {
            reportFailure(QStringLiteral("Valor Fichero"), error);
            missing = true;
        }
        // Also tested after a failed lookup, where the value is the default: a default can satisfy
        // a mandatory field.
        if (!mandatoryMet(value, fault))
            missing = true;
        if (missing)
            reportFailure(QStringLiteral("Valor Fichero"), QStringLiteral("No se encuentra la propiedad '") + m_propiedad
                                                                + QStringLiteral("' en el objeto '") + m_objeto
                                                                + QStringLiteral("'."));
    }
    return finishContent(value, fault);
}

// Composes from the MAC shape. A counter of 0 means the field does not come from the data, so the
// default is written with neither lookup nor mandatory check.
QString ClsCampo::strValorFichero_PorContador(const Collection &p_Datos, FieldFault *fault) const
{
    QString value = strValorDefecto();
    if (m_contador != 0) {
        bool missing = false;
        // find answers null for a key that is not there, so a missing counter gets only the
        // message below, which names it, and no box for a trapped failure.
        const Variant *item = p_Datos.find(m_claveMac);
        if (item && !item->isObject())
            value = item->toString();
        else
            missing = true;
        if (!mandatoryMet(value, fault))
            missing = true;
        if (missing)
            reportFailure(QStringLiteral("Valor Fichero"), QStringLiteral("No se encuentra el contador '")
                                                                + QString::number(m_contador)
                                                                + QStringLiteral("' en el objeto '") + m_objeto
                                                                + QStringLiteral("'."));
    }
    return finishContent(value, fault);
}

// Composes from a plain list, such as booLlenarColeccion makes, where only the position ties a
// value to its field.
QString ClsCampo::strValorFichero_Col(const Collection &p_Datos, int16_t p_intPosicion, FieldFault *fault) const
{
    QString value = strValorDefecto();
    const Variant *item = p_Datos.at(p_intPosicion);
    // No item at that position, or an object there, leaves the default without a box.
    if (item && !item->isObject())
        value = item->toString();
    // The result is not needed: the call has already reported the lack and noted it.
    mandatoryMet(value, fault);
    return finishContent(value, fault);
}

// Ignores the data and skips the mandatory check, so only a default that does not suit the type
// can cause a fault.
QString ClsCampo::strValorFichero_ValDefect(FieldFault *fault) const { return finishContent(strValorDefecto(), fault); }

// Composes from values keyed by field name. An empty collection asks for a record of defaults; one
// with any item has to carry this field too, or its absence is reported.
QString ClsCampo::strValorFichero_PorNombre(const Collection &p_Datos, FieldFault *fault) const
{
    QString value = strValorDefecto();
    bool missing = false;
    if (p_Datos.count() > 0) {
        try {
            value = itemText(p_Datos.item(trimBlanks(m_nombre)));
        } catch (const std::exception &error) {
            reportFailure(QStringLiteral("Valor Fichero"), error);
            missing = true;
        }
    }
    if (!mandatoryMet(value, fault))
        missing = true;
    if (missing)
        reportFailure(QStringLiteral("Valor Fichero"), QStringLiteral("No se encuentra el Campo '") + m_nombre
                                                            + QStringLiteral("' en el objeto '") + m_objeto
                                                            + QStringLiteral("'."));
    return finishContent(value, fault);
}

// ---------------------------------------------------------------------------------------
// Verification

bool ClsCampo::booVerificarRegistro(const QString &p_strRegistro, int32_t p_lngFila, Collection &p_Errores,
                                    clsInformeErrores *p_objInforme, bool p_booValidarNum) const
{
    // A text field outside tables has nothing to check but a mandatory value, which is there
    // when the record reaches the field (a field of no width never has one).
    if (!m_enTabla && m_catalogue >= 0 && m_kind == Kind::Txt
        && (!m_obligatorio || (m_inicio >= 1 && m_inicio <= p_strRegistro.size() && lngLongRealCampo() != 0)))
        return true;
    // From here on the checks do not stop at the first failure: one field can add several errors,
    // and the result is true only if none was added.
    bool passed = true;
    try {
        // Views into the record, as strExtraerValor would cut it: a field that passes its checks
        // costs no copy (every record of an import is checked twice).
        QStringView raw;
        // The field is cut here once and all the checks below work on that cut. A record too short
        // leaves an empty or partial view, which the checks judge like any other content.
        const int32_t start = lngPosicionInicial(int16_t(p_lngFila));
        if (start >= 1 && start <= p_strRegistro.size())
            raw = QStringView(p_strRegistro).mid(start - 1, lngLongRealCampo());
        // Each failure goes to the list of errors in the user's language and, when there is a
        // report, also as a note there. The note number groups them: 1 for a missing value, 2 for
        // wrong content, 3 for a wrong affix.
        auto fail = [&](const QString &error, QStringView value, int32_t note, const QString &noteText) {
            p_Errores.add(Variant(error));
            if (p_objInforme)
                p_objInforme->AgregarNota(*this, p_lngFila, value.toString(), note, noteText, QStringLiteral("@"));
            passed = false;
        };
        if (m_obligatorio && raw.isEmpty())
            fail(helpers::localized(QStringLiteral("El campo %1es obligatorio. No tiene valor."),
                                    QStringLiteral("%1 eremua derrigorrezkoa da. Ez du baliorik."))
                     .arg(m_nombre),
                 raw, 1, QStringLiteral("Falta dato obligatorio"));

        const QStringView prefix = m_catalogue < 0 ? QStringView() : QStringView(kCatalogue[size_t(m_catalogue)].prefix);
        const QStringView suffix = m_catalogue < 0 ? QStringView() : QStringView(kCatalogue[size_t(m_catalogue)].suffix);
        // The value without its affixes: "*@+00042#" in an NE+ field of length 5 gives "00042". It
        // is cut by position, so it can be checked even when the prefix is wrong.
        const QStringView value = raw.mid(prefix.size(), m_longitud);
        if (!prefix.isEmpty() || !suffix.isEmpty()) {
            const QString position = QString::number(lngPosicionInicial(p_lngFila));
            // A field cut short by the end of the record fails too, since fewer characters than
            // the prefix can never equal it.
            if (!prefix.isEmpty() && raw.left(prefix.size()) != prefix)
                fail(helpers::localized(QStringLiteral("El prefijo de campo no es correcto "),
                                        QStringLiteral("Eremuaren aurrizkia ez da zuzena "))
                         + m_nombre + u' ' + position,
                     value, 3,
                     QStringLiteral("El prefijo del campo no es correcto"));
            if (!suffix.isEmpty() && raw.right(suffix.size()) != suffix)
                fail(helpers::localized(QStringLiteral("El sufijo de campo no es correcto "),
                                        QStringLiteral("Eremuaren atzizkia ez da zuzena "))
                         + m_nombre + u' ' + position,
                     value, 3,
                     QStringLiteral("El sufijo del campo no es correcto"));
        }

        // Worked out only when a message needs it, so fields that pass do not pay for making the
        // text.
        auto position = [&] { return QString::number(lngPosicionInicial(p_lngFila)); };
        switch (kind()) {
        case Kind::Num:
            // Plain NUM fields are checked only when the caller asks for it; the codes with
            // affixes share this kind and are checked every time.
            if ((!m_tipoNum || p_booValidarNum) && !booSoloDigitos(value))
                fail(helpers::localized(QStringLiteral("Contenido Alfanumerico en un Campo numérico "),
                                        QStringLiteral("Eduki alfanumerikoa eremu numeriko batean "))
                         + m_nombre + u' ' + position(),
                     value, 2, QStringLiteral("Contenido incorrecto en campo numérico"));
            break;
        case Kind::NumSigned:
            if (!booEsEnteroConSigno(value))
                fail(helpers::localized(QStringLiteral("Contenido Erroneo en un Campo numérico con signo"),
                                        QStringLiteral("Eduki okerra zeinudun eremu numeriko batean "))
                         + m_nombre + u' ' + position(),
                     value, 2, QStringLiteral("Contenido incorrecto en campo numérico con signo"));
            break;
        case Kind::NumN:
            // booEsNumeroN, not the signed check, because a record received from outside may carry
            // the N, a blank or a digit in the first place.
            if (!booEsNumeroN(value))
                fail(helpers::localized(QStringLiteral("Contenido Erroneo en un Campo numérico con signo"),
                                        QStringLiteral("Eduki okerra zeinudun eremu numeriko batean "))
                         + m_nombre + u' ' + position(),
                     value, 2, QStringLiteral("Contenido incorrecto en campo numérico con signo"));
            break;
        case Kind::Dec3Signed:
            if (!booEsDecimalConSigno(value, 3))
                fail(helpers::localized(QStringLiteral("Contenido Erroneo en un Campo numérico con 3 decimales"),
                                        QStringLiteral("Eduki okerra 3 hamartarreko eremu numeriko batean "))
                         + m_nombre + u' ' + position(),
                     value, 2, QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales"));
            break;
        case Kind::Dec3Unsigned:
            if (!booEsDecimalSinSigno(value, 3))
                fail(helpers::localized(QStringLiteral("Contenido Erroneo en un Campo numérico con 3 decimales"),
                                        QStringLiteral("Eduki okerra 3 hamartarreko eremu numeriko batean "))
                         + m_nombre + u' ' + position(),
                     value, 2, QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales sin signo"));
            break;
        // Amounts in hundredths or thousandths: digits, with a leading sign for the signed kinds.
        case Kind::Cent:
        case Kind::Cent3: {
            const QString unit = kind() == Kind::Cent ? QStringLiteral("centieuros") : QStringLiteral("milieuros");
            if (!booSoloDigitos(value))
                fail(helpers::localized(QStringLiteral("Contenido Alfanumerico en un Campo en %1 "),
                                        QStringLiteral("Eduki alfanumerikoa %1 eremu batean "))
                             .arg(helpers::localized(unit, kind() == Kind::Cent ? QStringLiteral("zentieurotako")
                                                                                : QStringLiteral("milieurotako")))
                         + m_nombre + u' ' + position(),
                     value, 2, QStringLiteral("Contenido incorrecto en campo en ") + unit);
            break;
        }
        case Kind::CentSigned:
        case Kind::Cent3Signed: {
            const QString unit =
                kind() == Kind::CentSigned ? QStringLiteral("centieuros") : QStringLiteral("milieuros");
            // Amounts with an implied point look like signed integers, so the same check serves;
            // the number of decimals changes only the wording.
            if (!booEsEnteroConSigno(value))
                fail(helpers::localized(QStringLiteral("Contenido Erroneo en un Campo en %1 con signo"),
                                        QStringLiteral("Eduki okerra %1 zeinudun eremu batean "))
                             .arg(helpers::localized(unit, kind() == Kind::CentSigned ? QStringLiteral("zentieurotako")
                                                                                      : QStringLiteral("milieurotako")))
                         + m_nombre + u' ' + position(),
                     value, 2, QStringLiteral("Contenido incorrecto en campo en ") + unit + QStringLiteral(" con signo"));
            break;
        }
        // Any text is valid, so for this kind only the mandatory value and the affixes could have
        // failed.
        case Kind::Txt:
            break;
        }
    } catch (const std::exception &error) {
        // A failure of the check itself is shown and counts as not passed, though it adds no entry
        // to p_Errores.
        reportFailure(QStringLiteral("Verificar Registro_Campo"), error);
        passed = false;
    }
    return passed;
}

// ---------------------------------------------------------------------------------------
// Descriptions

void ClsCampo::PropiedadesGrid(Collection &p_Lineas) const
{
    // Adds one line of eleven cells separated by tabs. Their order is the order of the grid's
    // columns, so a new property must be placed in both.
    try {
        // A dash stands for a field without a counter, so that 0 is not taken for a counter.
        const QStringList values = {m_contador == 0 ? QStringLiteral("-") : QString::number(m_contador),
                                    m_nombre,
                                    m_tipo,
                                    QString::number(m_longitud),
                                    m_valorDefecto,
                                    m_defineTipo ? QStringLiteral("S") : QStringLiteral(" "),
                                    m_descripcion,
                                    m_obligatorio ? QStringLiteral("S") : QStringLiteral(" "),
                                    m_objeto,
                                    m_propiedad,
                                    m_tipoVisor};
        p_Lineas.add(Variant(values.join(u'\t')));
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Propiedades Grid"), error);
    }
}

QString ClsCampo::strResumenPropiedades() const
{
    using ModFunction::strAjustarTexto;
    // Shows the default as it was loaded, FILLER included, whereas ObtenerInforme shows the one
    // that would be written.
    return strAjustarTexto(3, QString::number(m_contador), true) + strAjustarTexto(18, m_nombre, true)
           + strAjustarTexto(1, m_tipo, true) + QStringLiteral(" ")
           + strAjustarTexto(2, QString::number(m_longitud), true) + strAjustarTexto(3, QString::number(m_contador), true)
           + strAjustarTexto(6, m_valorDefecto, true) + strAjustarTexto(32, m_descripcion, true)
           + strAjustarTexto(15, m_objeto, true) + strAjustarTexto(18, m_propiedad, true);
}

void ClsCampo::ObtenerInforme(int16_t p_intFila, Collection &p_Datos, int16_t p_intNumCampo) const
{
    using ModFunction::strAjustarNumero;
    using ModFunction::strAjustarTexto;
    try {
        // The line gives the first and last character of the field: from 11 with a width of 10 it
        // shows 11 and 20. The length printed after them leaves out the affixes, so for such types
        // it is smaller than the span.
        const int32_t start = lngPosicionInicial(p_intFila);
        const QString line = strAjustarNumero(p_intNumCampo, 5) + u' ' + strAjustarNumero(start, 5) + u' '
                             + strAjustarNumero(start + lngLongRealCampo() - 1, 5) + u' '
                             + strAjustarNumero(m_longitud, 5) + u' ' + strAjustarNumero(m_contador, 5) + u' '
                             + strAjustarTexto(5, m_tipo, true) + strAjustarTexto(10, strValorDefecto(), true)
                             + strAjustarTexto(40, m_nombre, true);
        p_Datos.add(Variant(line));
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Obtener Informe"), error);
    }
}

QString ClsCampo::ObtenerDatosCampo(int16_t p_intNumCampo, int16_t p_intFila, Collection &p_colDatos,
                                    const Idioma &p_Idioma) const
{
    // For a table field p_intFila must be a real row, from 1 up; otherwise the start is 0 and the
    // end is worked out from it.
    const int32_t start = lngPosicionInicial(p_intFila);
    // Twelve items without keys, which readers can tell apart only by their place. Add new ones at
    // the end; the length is both the fourth and the eleventh.
    p_colDatos.add(Variant(p_intNumCampo));
    p_colDatos.add(Variant(start));
    p_colDatos.add(Variant(int32_t(start + lngLongRealCampo() - 1)));
    p_colDatos.add(Variant(m_longitud));
    p_colDatos.add(Variant(m_tipo));
    p_colDatos.add(Variant(strValorDefecto()));
    p_colDatos.add(Variant(m_nombre));
    p_colDatos.add(Variant(strCampoDescripcion(p_Idioma)));
    p_colDatos.add(Variant(m_obligatorio));
    p_colDatos.add(Variant(m_defineTipo));
    p_colDatos.add(Variant(m_longitud));
    p_colDatos.add(Variant(m_tipoVisor));
    // The data go out through p_colDatos; the returned text is empty in every case.
    return QString();
}

bool ClsCampo::booLstbox_Maestro(Collection &p_Datos, Collection &p_colLst, QString &p_strObjeto) const
{
    // Adds one line for the field's property to a listing of a MAO collection. Fields that belong
    // to no object or property add nothing and succeed.
    const QString title = QStringLiteral("Carga de Listbox");
    if (m_objeto.isEmpty() || m_propiedad.isEmpty())
        return true;
    bool passed = true;
    // p_strObjeto carries the last object from one call to the next, so the heading appears only
    // when the object changes. Fields of one object have to come together, or its heading is
    // repeated.
    if (m_objeto != p_strObjeto) {
        p_colLst.add(Variant(QString()));
        p_colLst.add(Variant(QStringLiteral("    Objeto: ") + m_objeto));
        p_colLst.add(Variant(QString()));
        p_strObjeto = m_objeto;
    }
    // Reported, but not counted as a failure: the result stays true and the heading just added
    // remains.
    if (p_Datos.count() == 0) {
        reportFailure(title, QStringLiteral("La colección esta incompleta ,faltan datos"));
        return true;
    }
    std::optional<Collection> object;
    // Without the object there is no property to read, so this failure ends the call; a missing
    // property below only makes the result false.
    try {
        object = p_Datos.item(m_objeto).toCollection();
        if (!object)
            throw RunError::fromNumber(kErrTypeMismatch);
    } catch (const std::exception &error) {
        reportFailure(title, error);
        return false;
    }
    try {
        p_colLst.add(Variant(QStringLiteral("    Propiedad  ") + m_propiedad + u' ' + itemText(object->item(m_propiedad))));
    } catch (const std::exception &error) {
        reportFailure(title, error);
        passed = false;
    }
    // Collections share their items, so this also shortens the object inside the caller's p_Datos.
    // The listing uses up its data and needs a freshly loaded collection to be made again.
    object->removeAt(1);
    return passed;
}
