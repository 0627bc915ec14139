#include "clsPDF.h"

#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "KVG_STR.h"
#include "Pdf417Encoder.h"
#include "RunError.h"
#include "clsCompresorPkware.h"
#include "clsFicTemporal.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

const QString kTag = QStringLiteral("KVOTARSEN");
const QString kEnd = QStringLiteral("KVO");
constexpr int kRecordLength = 100;
constexpr int kCopyPiece = 5000;

// Encoder settings: rows and columns given, error correction in percent, output as bitmap
// files at full size.
constexpr int32_t kDimensionType = 0;
constexpr int32_t kEccPercent = 10;

constexpr auto kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString windowsFile(const QString &name)
{
    return KVG_FIC::strComponerRuta(KVG_FIC::strDirectorioWindows(), name);
}

// The debugging copies hold taxpayers' data: made readable by the user alone; failures ignored.
void copyPrivately(const QString &source, const QString &name)
{
    QFile in(source);
    QFile out(windowsFile(name));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate, kPrivateFile))
        return;
    out.setPermissions(kPrivateFile);
    for (QByteArray piece; !(piece = in.read(1 << 16)).isEmpty();)
        if (out.write(piece) != piece.size())
            return;
}

QString sizeText(const QString &path)
{
    return QLocale::system().toString(QFileInfo(path).size());
}

}  // namespace

clsPDF::clsPDF() : m_encoder(std::make_unique<platform::Pdf417Encoder>()) {}

clsPDF::clsPDF(std::unique_ptr<platform::Pdf417Encoder> encoder) : m_encoder(std::move(encoder)) {}

clsPDF::~clsPDF()
{
    if (m_generado)
        Borrar();
}

void clsPDF::Reiniciar()
{
    m_numBloques = 0;
    m_bloques = QStringList{QString()};
    m_contador = 0;
    m_generado = false;
}

void clsPDF::EscribirLog(const QString &line) const
{
    if (!m_debug)
        return;
    QFile log(windowsFile(QStringLiteral("Kvo.log")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, kPrivateFile))
        return;
    log.write(line.toUtf8() + '\n');
}

Variant clsPDF::strNF_Bloque(int16_t p_intInd) const
{
    if (p_intInd < 1 || p_intInd > m_numBloques || p_intInd > m_bloques.size())
        return {};
    return m_bloques.at(p_intInd - 1);
}

void clsPDF::setStrNF_Origen(const QString &value)
{
    m_origen = helpers::trimBlanks(value);
    if (m_origen.isEmpty())
        return;
    Borrar();
    m_comprimido = clsFicTemporal().strCrear();
    if (m_comprimido.isEmpty())
        helpers::reportFailure(QStringLiteral("NF_ORIGEN"), RunError::standardDescription(kErrPathFileAccess));
    m_iniciado = true;
}

void clsPDF::Borrar()
{
    if (m_iniciado)
        KVG_FIC::booBorrarFichero(m_comprimido);
    if (m_borrarBMPs) {
        for (int i = 0; i < m_numBloques && i < m_bloques.size(); ++i) {
            KVG_FIC::booBorrarFichero(m_bloques[i]);
            m_bloques[i].clear();
        }
    }
    Reiniciar();
}

bool clsPDF::booGenerar(bool &p_booGenerarRC)
{
    QString withRecord;
    try {
        Reiniciar();
        m_copiaRC = false;
        const QString ini = KVG_FIC::strFicheroKVOINI();
        const auto setting = [&](const char *key, const char *fallback) {
            return helpers::upperTrim(KVG_FINI::strLeerINI(ini, QStringLiteral("PDF"), QLatin1String(key), QLatin1String(fallback)));
        };
        m_debug = setting("Debug", "N") == QLatin1String("S");
        m_copiaRC = setting("CopiaRC", "N") == QLatin1String("S");
        const QString type = setting("TipoRC", "A1") == QLatin1String("A0") ? QStringLiteral("A0") : QStringLiteral("A1");
        p_booGenerarRC = true;
        if (!m_iniciado)
            return false;

        const QDateTime now = QDateTime::currentDateTime();
        EscribirLog(QStringLiteral("Proceso de codificación iniciado a las %1 del día %2.")
                        .arg(now.toString(QStringLiteral("HH:mm:ss")), now.toString(QStringLiteral("dd/MM/yyyy"))));
        EscribirLog(QString());
        EscribirLog(QStringLiteral("  Generación de registro de control (RC): Sí."));
        EscribirLog(QStringLiteral("  Tipo de RC: ") + type);

        QString source;
        bool recordInPlace = false;
        const QString record = strRegistroControl(type, m_origen);
        if (record.size() == kRecordLength) {
            EscribirLog(QStringLiteral("  Generación del RC: Ok"));
            withRecord = KVG_FIC::strFicheroTemporal(QStringLiteral("PDF"));
            if (!withRecord.isEmpty() && booAgregarRC(m_origen, record, withRecord)) {
                EscribirLog(QStringLiteral("  RC agregado correctamente."));
                EscribirLog(QStringLiteral("    Tamaño del fichero original:   %1 bytes.").arg(sizeText(m_origen)));
                EscribirLog(QStringLiteral("    Tamaño del fichero nuevo:      %1 bytes.").arg(sizeText(withRecord)));
                EscribirLog(QStringLiteral("    Diferencia:                    %1 bytes.")
                                .arg(QLocale::system().toString(QFileInfo(withRecord).size() - QFileInfo(m_origen).size())));
                source = withRecord;
                recordInPlace = true;
            } else {
                // Symbols without their record would be refused by the administration's reader.
                EscribirLog(QStringLiteral("  Error: No se pudo agregar el RC al principio del fichero origen."));
            }
        } else {
            EscribirLog(QStringLiteral("  Generación del RC: Error"));
        }

        if (recordInPlace) {
            clsCompresorPkware compressor;
            if (compressor.bPKWCompress(source, m_comprimido)) {
                EscribirLog(QStringLiteral("  Fichero comprimido correctamente."));
                EscribirLog(QStringLiteral("    Tamaño del fichero comprimido: %1 bytes.").arg(sizeText(m_comprimido)));
                if (SetupEncoder()) {
                    EscribirLog(QStringLiteral("  Funcion SetupEncoder: Ok"));
                    if (booCodificar()) {
                        EscribirLog(QStringLiteral("  Funcion Codificación: Ok"));
                        m_generado = true;
                    } else {
                        EscribirLog(QStringLiteral("  Funcion Codificación: Error"));
                    }
                } else {
                    EscribirLog(QStringLiteral("  Funcion SetupEncoder: Error"));
                }
                KVG_FIC::booBorrarFichero(m_comprimido);
            } else {
                EscribirLog(QStringLiteral("  Error: No se pudo comprimir correctamente el fichero."));
            }
        }
    } catch (const std::exception &error) {
        helpers::reportFailure(QStringLiteral("Generar PDF"), RunError::describe(error));
        m_error = 200;
        m_generado = false;
    }
    if (!withRecord.isEmpty())
        KVG_FIC::booBorrarFichero(withRecord);
    m_contador = 0;
    EscribirLog(QString());
    return m_generado;
}

bool clsPDF::SetupEncoder()
{
    if (m_encoder->PDFSetDimType(kDimensionType) == 0) {
        m_error = 10;
        return false;
    }
    if (m_encoder->PDFSetRowCol(m_formato, 0) == 0) {
        m_error = 20;
        return false;
    }
    if (m_encoder->PDFSetECCPercent(kEccPercent) == 0) {
        m_error = 30;
        return false;
    }
    return true;
}

bool clsPDF::booCodificar()
{
    if (!m_iniciado)
        return false;
    platform::Pdf417Encoder::FileObject input, output;
    bool result = false;
    try {
        m_encoder->MPDFEnable();
        m_encoder->MPDFBlockCount(-1);
        if (m_comprimido.isEmpty()) {
            m_error = 40;
        } else {
            m_encoder->MakeFilenameObject(input, platform::Pdf417Encoder::kInputFile, m_comprimido);
            m_encoder->PDFEncode(input, 0);
            const int32_t needed = m_encoder->MPDFQueryBlockCount();
            m_encoder->PDFAbort(input);
            if (needed < INT16_MIN || needed > INT16_MAX)
                throw RunError::fromNumber(kErrOverflow);
            const auto blocks = int16_t(needed);
            if (blocks > m_maximoBloques) {
                m_error = 30;
            } else {
                int32_t status = m_encoder->MakeFilenameObject(input, platform::Pdf417Encoder::kInputFile, m_comprimido);
                int written = 0;
                if (m_encoder->PDFOutputAsDIBFile(platform::Pdf417Encoder::kDibAtFullSize, 0) == 1) {
                    for (int16_t i = 1; i <= blocks; ++i) {
                        m_numBloques = i;
                        while (m_bloques.size() < i)
                            m_bloques.append(QString());
                        m_bloques[i - 1].clear();
                        status = m_encoder->PDFEncode(input, 0);
                        if (status <= 0)
                            break;
                        m_bloques[i - 1] = clsFicTemporal().strCrear();
                        int32_t info = 0;
                        if (!m_bloques[i - 1].isEmpty() &&
                            m_encoder->MakeFilenameObject(output, platform::Pdf417Encoder::kOutputFile, m_bloques[i - 1]) == 1 &&
                            m_encoder->PDFMakeImage(output, info) == 0) {
                            ++written;
                        } else {
                            // An empty block would print as a blank symbol: the run fails.
                            EscribirLog(QStringLiteral("  Error: No se pudo crear la imagen del bloque %1.").arg(i));
                        }
                    }
                }
                if (status < 0)
                    m_error = 20;
                result = blocks > 0 && written == blocks;
            }
        }
    } catch (const std::exception &) {
        m_error = 200;
        result = false;
    }
    try {
        m_encoder->PDFAbort(output);
        m_encoder->PDFAbort(input);
    } catch (const std::exception &) {
    }
    return result;
}

bool clsPDF::booAgregarRC(const QString &source, const QString &record, const QString &destination)
{
    if (record.size() != kRecordLength)
        EscribirLog(QStringLiteral("Error: La longitud del registro RC no es correcto."));
    bool result = true;
    KVG_FIC::booBorrarFichero(destination);
    {
        QFile in(source);
        QFile out(destination);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate, kPrivateFile)) {
            helpers::reportFailure(QStringLiteral("booAgregarRC"), RunError::standardDescription(kErrPathFileAccess));
            result = false;
        } else {
            // Read to the end, whatever size the file claims.
            bool copied = out.write(record.toLatin1()) == kRecordLength;
            for (QByteArray piece; copied && !(piece = in.read(kCopyPiece)).isEmpty();)
                copied = out.write(piece) == piece.size();
            copied = copied && in.error() == QFileDevice::NoError;
            if (!copied || !out.flush()) {
                helpers::reportFailure(QStringLiteral("booAgregarRC"), RunError::standardDescription(kErrPathFileAccess));
                result = false;
            }
        }
    }
    if (QFileInfo(destination).size() != QFileInfo(source).size() + kRecordLength) {
        EscribirLog(QStringLiteral("  Error: La longitud del fichero PDF codificado no es la esperada."));
        result = false;
    }
    if (m_copiaRC) {
        copyPrivately(source, QStringLiteral("KVOPDF_SIN_RC.TXT"));
        copyPrivately(destination, QStringLiteral("KVOPDF_CON_RC.TXT"));
    }
    return result;
}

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
