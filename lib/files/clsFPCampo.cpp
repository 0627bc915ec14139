/*
 * Moves one field between its settings section, its members and the text of a fixed-width record.
 * Saving and loading build the same section name and use the same keys, so one reads back what the
 * other wrote. On the way in, strExtraerValor cuts the raw text, strValorClave brings a value to a
 * comparable form and booValidar judges it; on the way out, strObtenerValorSalida makes the padded
 * text. All of these but the cutting depend on strTipo, which must be set first.
 */
#include "clsFPCampo.h"

#include "Atrapar.h"
#include "FileSupport.h"
#include "HelperSupport.h"
#include "KVG_FINI.h"
#include "RunError.h"

#include <cmath>
#include <limits>

using files::reportFailure;
using files::wholeNumber;
using helpers::trimBlanks;

namespace {

QString flag(bool value) { return value ? QStringLiteral("S") : QStringLiteral("N"); }

// The settings reader's value, at most 255 characters as the profile functions give it.
QString readKey(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    return KVG_FINI::strLeerINI(file, section, key, defaultValue).left(255);
}

// Every character a digit; `digits` holds those before the first other one.
bool digitCheck(const QString &value, QString &digits, bool &allZeros)
{
    digits.clear();
    // An empty value passes with allZeros true, as "000" does; "12a" fails with digits "12" and
    // allZeros false.
    allZeros = true;
    for (const QChar character : value) {
        if (character < u'0' || character > u'9')
            return false;
        digits += character;
        if (character != u'0')
            allZeros = false;
    }
    return true;
}

}  // namespace

QString clsFPCampo::sectionName(const QString &prefix, int32_t number)
{
    // Pads to two digits but never cuts: 7 gives "07" and 123 stays "123". Saving and loading both
    // name sections here, so a change of padding would orphan sections already stored.
    return prefix + QString::number(number).rightJustified(2, u'0');
}

int32_t clsFPCampo::lngPosicionFinal() const
{
    // Added in 64 bits so that a large start and width cannot overflow: start 5 with width 3 ends
    // at 7, and an end past the int32_t range gives 0.
    const qint64 end = qint64(lngPosicionInicial) + lnglongitud - 1;
    return end > std::numeric_limits<int32_t>::max() ? 0 : int32_t(end);
}

bool clsFPCampo::booGuardar(const QString &p_strFichero, const QString &p_strClaveFormato, int32_t p_lngNumero) const
{
    try {
        const QString section = sectionName(p_strClaveFormato + QStringLiteral("_Campo"), p_lngNumero);
        const QList<std::pair<const char *, QString>> keys = {
            {"NOMBRE", strNombre},
            {"OBLIGATORIO", flag(booObligatorio)},
            {"CLAVE", flag(booClave)},
            {"DES_CAS", strDescripcionCAS},
            {"DES_EUS", strDescripcionEUS},
            {"TIPO", strTipo},
            {"P_INICIAL", QString::number(lngPosicionInicial)},
            {"LONGITUD", QString::number(lnglongitud)},
            {"LMAX", QString::number(lngLongitudMaxima)},
            {"VDEF", strValorDefecto},
            {"IMPORTABLE", flag(booImportable)},
            {"MODIFICABLE", flag(booModificable)},
            {"TAG", strTag},
            {"CONTADOR", QString::number(lngContador)},
        };
        // Keys are written one by one with no rollback: an exception part-way leaves the earlier
        // ones in the file and the answer is false.
        for (const auto &[key, value] : keys)
            KVG_FINI::EscribirINI(p_strFichero, section, QString::fromLatin1(key), value);
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Guardar campo de formato personalizado"), error);
        return false;
    }
}

bool clsFPCampo::booCargar(const QString &p_strFichero, const QString &p_strClaveFormatoINI, int32_t p_lngNumero)
{
    const QString title = QStringLiteral("Cargar campo de formato personalizado");
    const QString section = sectionName(p_strClaveFormatoINI + QStringLiteral("_Campo"), p_lngNumero);
    auto read = [&](const char *key, const char *defaultValue) {
        return readKey(p_strFichero, section, QString::fromLatin1(key), QString::fromLatin1(defaultValue));
    };
    bool passed = true;
    // Each key loads under its own trap: one that fails leaves its member as it was and makes the
    // final answer false, while the keys after it are still read.
    auto step = [&](const std::function<void()> &assign) {
        if (!helpers::atrapar(title, assign))
            passed = false;
    };
    step([&] { strNombre = read("NOMBRE", ""); });
    step([&] { booObligatorio = read("OBLIGATORIO", "N") == QStringLiteral("S"); });
    step([&] { booClave = read("CLAVE", "N") == QStringLiteral("S"); });
    step([&] { strDescripcionCAS = read("DES_CAS", ""); });
    step([&] { strDescripcionEUS = read("DES_EUS", "@"); });
    step([&] { strTipo = read("TIPO", "TXT"); });
    step([&] { lngPosicionInicial = wholeNumber(read("P_INICIAL", "0")); });
    step([&] { lnglongitud = wholeNumber(read("LONGITUD", "0")); });
    step([&] { lngLongitudMaxima = wholeNumber(read("LMAX", "0")); });
    step([&] { strValorDefecto = read("VDEF", ""); });
    step([&] { booImportable = read("IMPORTABLE", "S") == QStringLiteral("S"); });
    step([&] { booModificable = read("MODIFICABLE", "S") == QStringLiteral("S"); });
    step([&] { strTag = read("TAG", ""); });
    step([&] {
        // The range is checked while the value is still a double, because converting one that does
        // not fit in int32_t is undefined behaviour. Anything beyond 2147483647 in either
        // direction raises the overflow error.
        const double counter = roundHalfEven(Val(read("CONTADOR", "")));
        if (std::fabs(counter) > std::numeric_limits<int32_t>::max())
            throw RunError::fromNumber(kErrOverflow);
        lngContador = int32_t(counter);
    });
    // Must follow the reading of TIPO, since the key form depends on strTipo: a NUM default of
    // "007" becomes "7" and an empty one becomes "0".
    strValorDefecto = strValorClave(strValorDefecto);
    return passed;
}

QString clsFPCampo::strExtraerValor(const QString &p_strRegistro) const
{
    if (lnglongitud <= 0 || lngPosicionInicial <= 0 || p_strRegistro.size() < lngPosicionInicial)
        return QString();
    // Positions count from 1, mid() from 0. A record that ends inside the field gives a shorter
    // text: start 8 and width 5 in 10 characters gives 3.
    return p_strRegistro.mid(lngPosicionInicial - 1, lnglongitud);
}

QString clsFPCampo::strValorClave(const QString &p_strValor) const
{
    if (strTipo == QStringLiteral("TXT"))
        return trimBlanks(p_strValor).toUpper();
    if (strTipo != QStringLiteral("NUM"))
        return p_strValor;
    // The leading number, written back exactly: sign, digits without leading zeros, decimals
    // without trailing zeros.
    int index = 0;
    while (index < p_strValor.size() && p_strValor[index] == u' ')
        ++index;
    // A plus sign is dropped and a minus kept, so "+7" and "7" give the same key, while "
    // -007.50x" ends as "-7.5".
    QString sign;
    if (index < p_strValor.size() && (p_strValor[index] == u'+' || p_strValor[index] == u'-'))
        sign = p_strValor[index++] == u'-' ? QStringLiteral("-") : QString();
    QString whole, fraction;
    while (index < p_strValor.size() && p_strValor[index] >= u'0' && p_strValor[index] <= u'9')
        whole += p_strValor[index++];
    if (index < p_strValor.size() && p_strValor[index] == u'.') {
        ++index;
        while (index < p_strValor.size() && p_strValor[index] >= u'0' && p_strValor[index] <= u'9')
            fraction += p_strValor[index++];
    }
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    // Text such as ".5" has no whole digits and becomes "0.5"; text with no number at all falls
    // through to "0".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Returned without the sign, so that "-0.0" and "0" compare equal.
    if (whole == QStringLiteral("0") && fraction.isEmpty())
        return QStringLiteral("0");
    return sign + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

bool clsFPCampo::booValidar(const QString &p_strValor, bool &p_booErrorObligatorio, bool &p_booErrorTipo) const
{
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    bool empty = false;
    if (strTipo == QStringLiteral("NUM")) {
        QString digits;
        bool allZeros = true;
        if (!digitCheck(p_strValor, digits, allZeros))
            p_booErrorTipo = true;
        // For a NUM field zero counts as empty: a mandatory one refuses "000" as well as "". Both
        // flags can be raised at once, as for "x", where no digit other than zero was seen before
        // the check stopped.
        empty = allZeros;
    } else if (strTipo == QStringLiteral("TXT")) {
        empty = p_strValor.isEmpty();
    }
    p_booErrorObligatorio = booObligatorio && empty;
    return !p_booErrorObligatorio && !p_booErrorTipo;
}

QString clsFPCampo::strObtenerValorSalida(const Collection &p_colValores, bool *refused) const
{
    const QString title = QStringLiteral("Fichero con Formato Personalizado");
    try {
        const Variant *item = p_colValores.find(trimBlanks(strNombre).toUpper());
        // A value that is absent or is an object counts as empty text, which a NUM field of width
        // 4 writes as "0000" and a TXT field as four blanks.
        QString value = item && !item->isObject() ? trimBlanks(item->toString()) : QString();
        const int width = qMax(0, lnglongitud);
        if (strTipo == QStringLiteral("NUM")) {
            QString digits;
            bool allZeros = true;
            if (!digitCheck(value, digits, allZeros)) {
                reportFailure(title, QStringLiteral("Intenta asignar un valor no numérico '") + value
                                         + QStringLiteral("' al campo '") + strNombre + QStringLiteral("'.\r\n")
                                         + QStringLiteral("El valor que será asignado será: '") + digits
                                         + QStringLiteral("'"));
                value = digits;
            }
            // Keeping the rightmost digits would write another number.
            if (value.size() > width) {
                reportFailure(title, QStringLiteral("Intenta asignar un valor demasiado largo '") + value
                                         + QStringLiteral("' al campo '") + strNombre + QStringLiteral("' de ")
                                         + QString::number(width) + QStringLiteral(" posiciones."));
                // The flag is only ever set here, never cleared, so a caller must start it at
                // false and can share one flag among several fields.
                if (refused)
                    *refused = true;
                return QString();
            }
            return value.rightJustified(width, u'0');
        }
        // TXT is padded or cut to the exact width without a message; other types keep their own
        // length, so the caller has to bound them.
        if (strTipo == QStringLiteral("TXT"))
            return value.leftJustified(width, u' ', true);
        return value;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Obtener Valor Salida"), error);
        return QString();
    }
}

void clsFPCampo::ObtenerDatosCampo(Collection &p_colValores) const
{
    // The entries are added without keys, so their order alone tells a reader which is which; the
    // collection is not emptied first.
    p_colValores.add(Variant(lngPosicionInicial));
    p_colValores.add(Variant(lngPosicionFinal()));
    p_colValores.add(Variant(lnglongitud));
    p_colValores.add(Variant(strTipo));
    p_colValores.add(Variant(strValorDefecto));
    p_colValores.add(Variant(strNombre));
    p_colValores.add(Variant(strDescripcionCAS));
    p_colValores.add(Variant(booObligatorio));
    p_colValores.add(Variant(booClave));
    p_colValores.add(Variant(lnglongitud));
    p_colValores.add(Variant(booImportable ? QString() : QStringLiteral("IMPORTACION_OCULTO")));
}
