#include "FuncionesBasicas.h"

#include "CodePage.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_COL.h"
#include "KVG_FIC.h"
#include "Process.h"
#include "ProfileFile.h"
#include "RunError.h"
#include "Variant.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

namespace FuncionesBasicas {

namespace {

QString repeatedFill(const QString &fill, qsizetype count)
{
    return QString(count, fill.front());
}

// The sign ("+" or "-") stays first; the digits after it are filled up to the room left
// (before them when aligning right) or cut to it (keeping their last characters when aligning
// right). A failing step (no fill character, a negative room) is skipped.
QString alignNumber(const QString &number, int16_t width, const QString &fill, bool right)
{
    const bool hasSign = !number.isEmpty() && (number.front() == u'+' || number.front() == u'-');
    const QString sign = hasSign ? number.left(1) : QString();
    QString digits = hasSign ? number.mid(1) : number;
    const int room = hasSign ? width - 1 : width;
    if (digits.size() < room) {
        if (!fill.isEmpty()) {
            const QString padding = repeatedFill(fill, room - digits.size());
            digits = right ? padding + digits : digits + padding;
        }
    } else if (room >= 0) {
        digits = right ? digits.right(room) : digits.left(room);
    }
    return sign + digits;
}

}  // namespace

void Parar(int32_t p_lngMilliseconds) { platform::sleepMs(p_lngMilliseconds); }

QString strGetTempPath() { return KVG_FIC::strDirectorioTemporal(); }

bool booStrVacio(const QString &p_strString) { return helpers::trimBlanks(p_strString).isEmpty(); }

QString strAddBS(const QString &p_strPath)
{
    QString path = helpers::trimBlanks(p_strPath);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString strAlinNumeroDer(const QString &p_strNumero, int16_t p_intLong, const QString &p_strCarRelleno)
{
    return alignNumber(p_strNumero, p_intLong, p_strCarRelleno, true);
}

QString strAlinNumeroIzq(const QString &p_strNumero, int16_t p_intLong, const QString &p_strCarRelleno)
{
    return alignNumber(p_strNumero, p_intLong, p_strCarRelleno, false);
}

QString strAlinCadenaIzq(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno)
{
    if (p_longitud < 0)
        return p_strCadena;
    if (p_strCadena.size() < p_longitud)
        return p_strCarRelleno.isEmpty() ? p_strCadena
                                         : p_strCadena + repeatedFill(p_strCarRelleno, p_longitud - p_strCadena.size());
    return p_strCadena.left(p_longitud);
}

QString strAlinCadenaCen(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno)
{
    if (p_longitud < 0)
        return p_strCadena;
    if (p_strCadena.size() < p_longitud) {
        if (p_strCarRelleno.isEmpty())
            return p_strCadena;
        const qsizetype missing = p_longitud - p_strCadena.size();
        const qsizetype right = qsizetype(roundHalfEven(double(missing) / 2.0));
        return repeatedFill(p_strCarRelleno, missing - right) + p_strCadena + repeatedFill(p_strCarRelleno, right);
    }
    return p_strCadena.left(p_longitud);
}

QString strAlinCadenaDer(const QString &p_strCadena, int16_t p_longitud, const QString &p_strCarRelleno)
{
    if (p_longitud < 0)
        return p_strCadena;
    if (p_strCadena.size() < p_longitud)
        return p_strCarRelleno.isEmpty() ? p_strCadena
                                         : repeatedFill(p_strCarRelleno, p_longitud - p_strCadena.size()) + p_strCadena;
    return p_strCadena.right(p_longitud);
}

double dblMax(double p_dblNumero1, double p_dblNumero2) { return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2; }

double dblMin(double p_dblNumero1, double p_dblNumero2) { return p_dblNumero1 <= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2; }

double dblRound(double p_dblNumero, int16_t p_intDecimales)
{
    if (p_intDecimales >= 0 && std::isfinite(p_dblNumero) && p_dblNumero == std::floor(p_dblNumero))
        return p_dblNumero;
    const double scale = std::pow(10.0, p_intDecimales);
    const double product = p_dblNumero * scale;
    if (!std::isfinite(scale) || scale == 0.0 || !std::isfinite(product))
        return 0.0;
    double whole = std::floor(product);
    if (product - whole >= 0.5)
        whole += 1.0;
    const double result = whole / scale;
    return std::isfinite(result) ? result : 0.0;
}

double dblTruncar(double p_dblNumero, int16_t p_intDecimales)
{
    if (!std::isfinite(p_dblNumero) || p_dblNumero == std::floor(p_dblNumero))
        return p_dblNumero;
    const double scale = std::pow(10.0, p_intDecimales);
    const double result = std::floor(p_dblNumero * scale) / scale;
    return std::isfinite(result) ? result : p_dblNumero;
}

Currency curRound(Currency p_curNumero, int16_t p_intDecimales)
{
    const int64_t raw = p_curNumero.raw();
    if (p_intDecimales >= 0 && raw % Currency::kScale == 0)
        return p_curNumero;
    // The scale 10^decimals must be a currency value: 0.0001 up to 10^14.
    if (p_intDecimales < -4 || p_intDecimales > 14)
        return Currency();

    // The product of number and scale, in ten-thousandths.
    int64_t product = 0;
    if (p_intDecimales >= 0) {
        const auto scaled = p_curNumero.times(int64_t(std::pow(10, p_intDecimales)));
        if (!scaled)
            return Currency();
        product = scaled->raw();
    } else {
        // Currency products keep four decimals, rounding halves to even.
        const int64_t divisor = int64_t(std::pow(10, -p_intDecimales));
        int64_t quotient = raw / divisor;
        int64_t remainder = raw % divisor;
        if (remainder < 0) {
            remainder += divisor;
            --quotient;
        }
        if (2 * remainder > divisor || (2 * remainder == divisor && quotient % 2 != 0))
            ++quotient;
        product = quotient;
    }

    int64_t whole = product / Currency::kScale;
    int64_t fraction = product % Currency::kScale;
    if (fraction < 0) {
        fraction += Currency::kScale;
        --whole;
    }
    if (fraction >= Currency::kScale / 2)
        ++whole;
    return Currency::fromDouble(double(whole) / std::pow(10.0, p_intDecimales)).value_or(Currency());
}

bool booExisteFile(const QString &p_strFile)
{
    if (booStrVacio(p_strFile))
        return false;
    return QFileInfo::exists(p_strFile);
}

int INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion, QStringList &p_strEntradas)
{
    const QStringList keys = platform::profileKeys(p_strFichero, p_strSeccion);
    p_strEntradas = keys.isEmpty() ? QStringList{QString()} : keys;
    return int(keys.size());
}

QString strLeerINI(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strEntrada,
                   const QString &p_strDefecto)
{
    return platform::profileString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto);
}

int16_t INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strEntrada,
                              const QString &p_strValor)
{
    return platform::writeProfileString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor) ? 1 : 0;
}

int intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino)
{
    p_strDestino = QStringList{QString()};
    int count = 0;
    qsizetype lastEnd = 0;  // characters consumed so far
    while (lastEnd < p_strLinea.size()) {
        qsizetype found = p_strSeparador.isEmpty() ? -1 : p_strLinea.indexOf(p_strSeparador, lastEnd);
        if (found < 0)
            found = p_strLinea.size();
        const QString part = p_strLinea.mid(lastEnd, found - lastEnd);
        if (++count == 1)
            p_strDestino.front() = part;
        else
            p_strDestino.append(part);
        lastEnd = found + p_strSeparador.size();
    }
    return count;
}

QString strGetWindowsDirectory() { return platform::windowsFolder(); }

QString strGetSystemDirectory() { return platform::systemFolder(); }

int32_t lngClearColeccion(Collection *p_col)
{
    if (!p_col)
        return 0;
    const int32_t count = p_col->count();
    KVG_COL::VaciarColeccion(p_col);
    return count;
}

int32_t lngBorrarColeccion(std::optional<Collection> &p_col)
{
    if (!p_col)
        return 0;
    const int32_t count = lngClearColeccion(&*p_col);
    p_col.reset();
    return count;
}

QString strOemToAnsi(const QString &p_strOEM)
{
    return platform::fromAnsi(platform::oemToAnsi(platform::toAnsi(p_strOEM)));
}

QString strAnsiToOem(const QString &p_strANSI)
{
    return platform::fromAnsi(platform::ansiToOem(platform::toAnsi(p_strANSI)));
}

QString strGetComputerName() { return platform::computerName(); }

QString strGetShortFileName(const QString &p_strFileName)
{
    if (booStrVacio(p_strFileName))
        return QString();
    const QString shortName = platform::shortPath(p_strFileName);
    return shortName.isEmpty() ? p_strFileName : shortName;
}

QString strSustituirString(const QString &p_strDonde, const QString &p_strOrigen, const QString &p_strDestino,
                           bool p_booCaseSensitive, int16_t &p_intVeces)
{
    if (p_strDonde.isEmpty())
        return QString();
    if (p_strOrigen.isEmpty() || p_intVeces == 0)
        return p_strDonde;
    const Qt::CaseSensitivity sensitivity = p_booCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QString text = p_strDonde;
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = text.indexOf(p_strOrigen, from, sensitivity);
        if (found >= 0) {
            text.replace(found, p_strOrigen.size(), p_strDestino);
            from = found;
        }
        if (p_intVeces == std::numeric_limits<int16_t>::min())
            throw RunError::fromNumber(kErrOverflow);
        --p_intVeces;
        if (p_intVeces == 0 || found < 0)
            break;
    }
    return text;
}

}  // namespace FuncionesBasicas
