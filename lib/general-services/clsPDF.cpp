#include "clsPDF.h"

#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_STR.h"
#include "RunError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kTag = QStringLiteral("KVOTARSEN");
const QString kEnd = QStringLiteral("KVO");
constexpr int kRecordLength = 100;

}  // namespace

QString clsPDF::strCampoNumericoControl(int64_t count) const
{
    return QString::number(count < 0 ? -count : count).rightJustified(9, QLatin1Char('0'));
}

void clsPDF::lngVocales(QByteArrayView line, int32_t &vowels, int32_t &digits, int32_t &spaces) const
{
    vowels = digits = spaces = 0;
    for (const char byte : line) {
        switch (byte) {
        case 'A': case 'E': case 'I': case 'O': case 'U':
        case 'a': case 'e': case 'i': case 'o': case 'u':
            ++vowels;
            break;
        case ' ':
            ++spaces;
            break;
        default:
            if (byte >= '0' && byte <= '9')
                ++digits;
        }
    }
}

bool clsPDF::booTipoRCValido(const QString &type) const
{
    return type.compare(QLatin1String("A0"), Qt::CaseInsensitive) == 0 ||
           type.compare(QLatin1String("A1"), Qt::CaseInsensitive) == 0;
}

QString clsPDF::strConstruirRegistro(const QStringList &fields, int expectedLength) const
{
    const QString data = fields.join(QString());
    if (data.size() != expectedLength) {
        helpers::reportFailure(QString(), QStringLiteral("Error de longitud en el área de datos al generar el registro de control."));
        return {};
    }
    const QString record = kTag + data + QString(kRecordLength - kTag.size() - kEnd.size() - data.size(), u' ') + kEnd;
    if (record.size() != kRecordLength) {
        helpers::reportFailure(QString(), QStringLiteral("Error al crear el registro de control del código de barras."));
        return {};
    }
    return record;
}

QString clsPDF::strRegistroControl(const QString &p_strTipo, const QString &p_strFichero) const
{
    if (!KVG_FIC::booExisteFichero(p_strFichero)) {
        helpers::reportFailure(QStringLiteral("strRegistroControl"),
                               QStringLiteral("No se encuentra el archivo '%1'.").arg(p_strFichero));
        return {};
    }
    QStringList fields = {p_strTipo, strCampoNumericoControl(QFileInfo(p_strFichero).size())};
    int expected = 0;
    if (p_strTipo == QLatin1String("A0")) {
        expected = 11;
    } else if (p_strTipo == QLatin1String("A1")) {
        expected = 38;
        QFile file(p_strFichero);
        if (!file.open(QIODevice::ReadOnly)) {
            helpers::reportFailure(QStringLiteral("strRegistroControl"), RunError::standardDescription(kErrPathFileAccess));
            return {};
        }
        // Counting the bytes gives the lines' totals: line ends are in none of the sets.
        int64_t vowels = 0, digits = 0, spaces = 0;
        while (!file.atEnd()) {
            const QByteArray chunk = file.read(1 << 20);
            if (chunk.isEmpty()) {
                helpers::reportFailure(QStringLiteral("lngVocales"), RunError::standardDescription(kErrPathFileAccess));
                return {};
            }
            int32_t v, d, s;
            lngVocales(chunk, v, d, s);
            vowels += v;
            digits += d;
            spaces += s;
        }
        fields << strCampoNumericoControl(vowels) << strCampoNumericoControl(digits) << strCampoNumericoControl(spaces);
    }
    const QString record = strConstruirRegistro(fields, expected);
    if (record.size() != kRecordLength) {
        helpers::reportFailure(QString(), QStringLiteral("No se pudo generar el registro de control del PDF"));
        return {};
    }
    return record;
}

bool clsPDF::booExtraerRC(const QString &p_strFicheroConRC, QString &p_strFicheroSinRC, QString &p_strCodigoError) const
{
    p_strCodigoError.clear();
    p_strFicheroSinRC.clear();
    if (!KVG_FIC::booExisteFichero(p_strFicheroConRC)) {
        helpers::reportFailure(QString(), QStringLiteral("No se encontró el fichero para extraer el RC: '%1'.").arg(p_strFicheroConRC));
        p_strCodigoError = QStringLiteral("-");
        return false;
    }
    p_strFicheroSinRC = KVG_FIC::strFicheroTemporal(QStringLiteral("LPDF"));
    const qint64 size = QFileInfo(p_strFicheroConRC).size();
    QString head;
    if (p_strFicheroSinRC.isEmpty() ||
        !KVG_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC, size >= kRecordLength ? kRecordLength : 0, head)) {
        p_strCodigoError = QStringLiteral("C");
        return false;
    }
    if (size == 0)
        return true;
    if (head.left(9) != kTag || head.mid(97, 3) != kEnd) {
        // No record: the data are the whole file.
        if (!KVG_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC, 0, head)) {
            p_strCodigoError = QStringLiteral("C");
            return false;
        }
        return true;
    }
    const QString type = head.mid(9, 2);
    const QString lengthField = head.mid(11, 9);
    if (!booTipoRCValido(type) || !KVG_STR::booTodoDigitos(lengthField)) {
        p_strCodigoError = QStringLiteral("F");
        return false;
    }
    if (QFileInfo(p_strFicheroSinRC).size() != lengthField.toLongLong()) {
        p_strCodigoError = QStringLiteral("L");
        return false;
    }
    if (strRegistroControl(type, p_strFicheroSinRC) != head) {
        p_strCodigoError = QStringLiteral("V");
        return false;
    }
    return true;
}
