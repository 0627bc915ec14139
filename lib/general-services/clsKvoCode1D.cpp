#include "clsKvoCode1D.h"

#include "F_BARCODE.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "Variant.h"
#include "clsConvAnagr.h"
#include "clsMD5.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <cmath>

namespace {

constexpr int16_t kRight = 10;
constexpr int16_t kLeft = 11;
constexpr int16_t kNumeric = 33;
constexpr int16_t kText = 31;

QString windowsPath(const QString &name)
{
    return KVG_FIC::strComponerRuta(KVG_FIC::strDirectorioWindows(), name);
}

// The numeric value of a text as the record arithmetic reads it (its leading number).
double numericValue(const QString &text) { return Val(text); }

}  // namespace

clsKvoCode1D::clsKvoCode1D() : m_settingsFile(windowsPath(QStringLiteral("KVOCODE1D.INI")))
{
    CargarFormatos();
}

void clsKvoCode1D::CargarFormatos()
{
    m_formats.clear();
    AgregarFormato(QStringLiteral("F01"), QStringLiteral("B"), 4900, 600, 7800);
    AgregarCampo(QStringLiteral("F01"), QStringLiteral("CABECERA"), 5, kRight, kNumeric, QStringLiteral("90016"), true);
    AgregarCampo(QStringLiteral("F01"), QStringLiteral("EMISOR"), 5, kRight, kNumeric, QStringLiteral("75024"), true);
    AgregarCampo(QStringLiteral("F01"), QStringLiteral("NIF"), 9, kLeft, kText, QString(), false);
    AgregarCampo(QStringLiteral("F01"), QStringLiteral("ANAGRAMA"), 4, kLeft, kText, QString(), false);

    AgregarFormato(QStringLiteral("F02"), QStringLiteral("A"), 4100, 600, 6400);
    AgregarCampo(QStringLiteral("F02"), QStringLiteral("CABECERA"), 5, kRight, kNumeric, QStringLiteral("90017"), true);
    AgregarCampo(QStringLiteral("F02"), QStringLiteral("EMISOR"), 5, kRight, kNumeric, QStringLiteral("75024"), true);
    AgregarCampo(QStringLiteral("F02"), QStringLiteral("COMPLEMENTO"), 1, kRight, kNumeric, QStringLiteral("0"), true);
    AgregarCampo(QStringLiteral("F02"), QStringLiteral("MODELO"), 3, kRight, kNumeric, QString(), false);
    AgregarCampo(QStringLiteral("F02"), QStringLiteral("ORIGEN"), 1, kRight, kNumeric, QStringLiteral("3"), true);
    AgregarCampo(QStringLiteral("F02"), QStringLiteral("JUSTIFICANTE8"), 8, kRight, kNumeric, QString(), false);
    AgregarCampo(QStringLiteral("F02"), QStringLiteral("DC"), 1, kRight, kNumeric, QString(), false);

    AgregarFormato(QStringLiteral("F03"), QStringLiteral("C"), 7700, 800, 14000);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("IDENTIFICADOR"), 2, kLeft, kNumeric, QStringLiteral("90"), true);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("FORMATO"), 3, kLeft, kNumeric, QStringLiteral("539"), true);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("EMISOR"), 5, kLeft, kNumeric, QStringLiteral("75024"), true);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("JUSTIFICANTE13"), 13, kRight, kNumeric, QString(), false);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("IMPORTE"), 12, kRight, kNumeric, QString(), false);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("MODELO"), 3, kRight, kNumeric, QString(), false);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("EJERCICIO2"), 2, kRight, kNumeric, QString(), false);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("NIF"), 9, kLeft, kText, QString(), false);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("PERIODO"), 2, kRight, kText, QString(), false);
    AgregarCampo(QStringLiteral("F03"), QStringLiteral("ANAGRAMA"), 4, kLeft, kText, QString(), false);
}

void clsKvoCode1D::AgregarFormato(const QString &name, const QString &pictureCode, int32_t width, int32_t height,
                                  int32_t controlWidth)
{
    m_formats.push_back(Format{name, pictureCode, width, height, controlWidth, {}});
}

void clsKvoCode1D::AgregarCampo(const QString &format, const QString &name, int32_t length, int16_t alignment,
                                int16_t type, const QString &value, bool constant)
{
    QString stored = value;
    if (KVG_FIC::booExisteFichero(m_settingsFile))
        stored = KVG_FINI::strLeerINI(m_settingsFile, format, name, value);
    for (Format &f : m_formats)
        if (f.name == format) {
            f.fields.push_back(Field{name, length, alignment, type, constant, stored});
            return;
        }
}

const clsKvoCode1D::Format *clsKvoCode1D::format(const QString &name) const
{
    for (const Format &f : m_formats)
        if (f.name == name)
            return &f;
    return nullptr;
}

QString clsKvoCode1D::strValorDefecto(const QString &formatName, const QString &fieldName) const
{
    if (const Format *f = format(formatName))
        for (const Field &field : f->fields)
            if (field.name == fieldName)
                return field.value;
    return {};
}

QString clsKvoCode1D::strGenerarRegistro(const QString &formatName, const QMap<QString, QString> &data) const
{
    const Format *f = format(formatName);
    if (!f)
        return {};
    QString record;
    int32_t total = 0;
    for (const Field &field : f->fields) {
        total += field.length;
        QString value = field.value;
        if (!field.constant) {
            const auto found = data.constFind(field.name);
            if (found == data.constEnd()) {
                helpers::reportFailure(QString(), QStringLiteral("No se encuentra el valor del campo '%1'").arg(field.name));
                value.clear();
            } else {
                value = *found;
            }
        }
        record += KVG_STR::strJustificar(value, field.type, field.alignment, field.length);
    }
    if (record.size() != total) {
        helpers::reportFailure(QString(), QStringLiteral("La longitud del registro generado '%1' es incorrecta.").arg(record));
        return {};
    }
    return record;
}

int32_t clsKvoCode1D::lngResto(double dividend, double divisor)
{
    const double quotient = std::fabs(dividend / divisor);
    const double whole = std::trunc(quotient);
    if (whole == quotient)
        return 0;
    return int32_t(roundHalfEven(dividend - divisor * whole));
}

QString clsKvoCode1D::strGenerarClaveMD5(const QString &nif, const QString &date, const QString &time, int n) const
{
    const quint32 random = QRandomGenerator::global()->bounded(100000000u);
    const QString digest = helpers::upperTrim(
        clsMD5().DigestStrToHexStr(nif + date + time + QString::number(random).rightJustified(8, u'0')));
    QString code;
    for (qsizetype i = digest.size() - 1; i >= 0 && code.size() < n; --i)
        if (digest[i].isDigit())
            code.prepend(digest[i]);
    // A digest with fewer digits would give the labels receipt numbers of other lengths.
    return code.rightJustified(n, u'0');
}

bool clsKvoCode1D::booPintar(const QString &record, const QString &path, int32_t controlWidth)
{
    F_BARCODE form;
    const bool painted = form.booObtenerCodigoBarras(record, path, controlWidth);
    if (!painted)
        KVG_FIC::booBorrarFichero(path);
    form.Cerrar();
    return painted;
}

bool clsKvoCode1D::booObtenerBMP(const QString &formatName, const QString &code, const QString &record, QString &path)
{
    const Format *f = format(formatName);
    if (!f) {
        helpers::reportFailure(QStringLiteral("booObtenerBMP"), RunError::standardDescription(kErrSubscriptOutOfRange));
        return false;
    }
    const QString target = windowsPath(QStringLiteral("KVOBMPRBC_%1_%2_%3_%4.BMP")
                                           .arg(f->pictureCode)
                                           .arg(f->printedWidth)
                                           .arg(f->printedHeight)
                                           .arg(code));
    KVG_FIC::booBorrarFichero(target);
    if (!booPintar(record, target, f->controlWidth))
        return false;
    path = target;
    return true;
}

bool clsKvoCode1D::booObtenerBMP_EAN128(const QString &p_strRegistro, QString &p_strArchivo, int32_t p_lngAnchoImpresion,
                                        int32_t p_lngAltoImpresion, int32_t p_lngAnchoOCX)
{
    const QString stem = QStringLiteral("KVOBMPRBC_D_%1_%2_%3")
                             .arg(p_lngAnchoImpresion)
                             .arg(p_lngAltoImpresion)
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    // A second picture in the same second gets a name of its own instead of replacing the first.
    QString target = windowsPath(stem + QStringLiteral(".BMP"));
    for (int counter = 1; KVG_FIC::booExisteFichero(target); ++counter)
        target = windowsPath(stem + QStringLiteral("_%1.BMP").arg(counter));
    if (!booPintar(p_strRegistro, target, p_lngAnchoOCX))
        return false;
    p_strArchivo = target;
    return true;
}

bool clsKvoCode1D::booGenerarEtiquetas(const QString &p_strModelo, const QString &p_strNif, bool p_booPF,
                                       const QString &p_strNombre, int32_t p_lngEjDevengo, const QString &p_strPeriodo,
                                       Currency p_curResultado, QString &p_strIdentificativo_REG,
                                       QString &p_strIdentificativo_BMP, QString &p_strJustificante_REG,
                                       QString &p_strJustificante_BMP, QString &p_strDatosContables_REG,
                                       QString &p_strDatosContables_BMP)
{
    p_strIdentificativo_REG.clear();
    p_strIdentificativo_BMP.clear();
    p_strJustificante_REG.clear();
    p_strJustificante_BMP.clear();
    p_strDatosContables_REG.clear();
    p_strDatosContables_BMP.clear();

    const QDateTime now = QDateTime::currentDateTime();
    const QString time = now.toString(QStringLiteral("HHmmss"));
    const QString date = now.toString(QStringLiteral("yyyyMMdd"));
    const QString model = KVG_STR::strJustificar(Variant(numericValue(p_strModelo)).toString(), kNumeric, kRight, 3);
    QString anagram;
    if (p_booPF)
        clsConvAnagr().booGenerarAnagrama(p_strNombre, anagram);
    anagram = KVG_STR::strJustificar(anagram, kText, kLeft, 4);

    QString code = strGenerarClaveMD5(p_strNif, date, time, 8);
    const QString testFile = windowsPath(QStringLiteral("KVOBARCODE.INI"));
    if (helpers::upperTrim(KVG_FINI::strLeerINI(testFile, QStringLiteral("TEST"), QStringLiteral("ENABLED"), QStringLiteral("N"))) ==
        QLatin1String("Y")) {
        const QString value =
            helpers::upperTrim(KVG_FINI::strLeerINI(testFile, QStringLiteral("TEST"), QStringLiteral("VALUE"), QStringLiteral("N")));
        if (value.size() == 8)
            code = value;
    }
    const QString base = model + strValorDefecto(QStringLiteral("F02"), QStringLiteral("ORIGEN")) + code;
    const int32_t rest =
        lngResto(numericValue(base) + numericValue(strValorDefecto(QStringLiteral("F02"), QStringLiteral("EMISOR"))), 7);
    QString check;
    if (rest >= 1 && rest <= 6) {
        check = QString::number(rest);
    } else if (rest == 0) {
        check = QStringLiteral("7");
    } else {
        helpers::reportFailure(QString(), QStringLiteral("Error al calcular el dígito de control"));
        check = QStringLiteral("0");
    }
    const QString receipt = base + check;
    const QString exercise = QString::number(p_lngEjDevengo).right(2);
    const QString amount = p_curResultado.raw() < 0 ? QString() : QString::number(p_curResultado.raw() / 100);

    QMap<QString, QString> data;
    data.insert(QStringLiteral("MODELO"), model);
    data.insert(QStringLiteral("PERIODO"), p_strPeriodo);
    data.insert(QStringLiteral("NIF"), p_strNif);
    data.insert(QStringLiteral("ANAGRAMA"), anagram);
    data.insert(QStringLiteral("EJERCICIO2"), exercise);
    data.insert(QStringLiteral("IMPORTE"), amount);
    data.insert(QStringLiteral("JUSTIFICANTE8"), code);
    data.insert(QStringLiteral("JUSTIFICANTE13"), receipt);
    data.insert(QStringLiteral("DC"), check);
    const QString records[] = {strGenerarRegistro(QStringLiteral("F01"), data), strGenerarRegistro(QStringLiteral("F02"), data),
                               strGenerarRegistro(QStringLiteral("F03"), data)};
    bool failed = false;
    QString pictures[3];
    const QString formats[] = {QStringLiteral("F01"), QStringLiteral("F02"), QStringLiteral("F03")};
    for (int i = 0; i < 3; ++i) {
        if (records[i].isEmpty() || !booObtenerBMP(formats[i], code, records[i], pictures[i]))
            failed = true;
    }
    if (failed) {
        for (const QString &picture : pictures)
            KVG_FIC::booBorrarFichero(picture);
        return false;
    }
    p_strIdentificativo_REG = records[0];
    p_strIdentificativo_BMP = pictures[0];
    p_strJustificante_REG = receipt;
    p_strJustificante_BMP = pictures[1];
    p_strDatosContables_REG = records[2];
    p_strDatosContables_BMP = pictures[2];
    return true;
}
