// The update index reader.

#include "clsActualizacion.h"

#include "CodePage.h"
#include "FirmaPaquete.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "RunError.h"
#include "Variant.h"

#include <QFile>
#include <cmath>
#include <limits>

int compararVersiones(const VersionPrograma &a, const VersionPrograma &b)
{
    const auto ta = std::tuple(a.lngMajor, a.lngMinor, a.lngRevision);
    const auto tb = std::tuple(b.lngMajor, b.lngMinor, b.lngRevision);
    return ta < tb ? -1 : (tb < ta ? 1 : 0);
}

namespace {

// The leading number of the text rounded to a whole number; beyond 32 bits is an overflow.
int32_t numero(const QString &p_strValor)
{
    const double valor = std::nearbyint(Val(p_strValor));
    if (!(valor >= double(std::numeric_limits<int32_t>::min()) && valor <= double(std::numeric_limits<int32_t>::max())))
        throw RunError::fromNumber(kErrOverflow);
    return int32_t(valor);
}

// The lines of the file: CR LF, a lone CR or a lone LF end a line; a last line without an end counts.
QStringList lineas(const QByteArray &p_Bytes)
{
    QStringList resultado;
    qsizetype inicio = 0;
    const qsizetype total = p_Bytes.size();
    for (qsizetype i = 0; i < total; ++i) {
        const char c = p_Bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        resultado << platform::fromAnsi(QByteArrayView(p_Bytes).sliced(inicio, i - inicio));
        if (c == '\r' && i + 1 < total && p_Bytes[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < total)
        resultado << platform::fromAnsi(QByteArrayView(p_Bytes).sliced(inicio));
    return resultado;
}

}  // namespace

bool clsActualizacion::booCargarArchivoIAV(const QString &p_strArchivo)
{
    m_colInformes = Collection();
    if (!KVG_FIC::booExisteFichero(p_strArchivo)) {
        helpers::reportFailure(QString(), QStringLiteral("No se encuentra el archivo '") + p_strArchivo + QStringLiteral("'."));
        return false;
    }
    try {
        QFile fichero(p_strArchivo.trimmed());
        if (!fichero.open(QIODevice::ReadOnly))
            throw RunError(kErrFileNotFound, fichero.errorString());
        const QStringList contenido = lineas(fichero.readAll());
        fichero.close();
        QString seccion;
        std::optional<Collection> informe;
        for (const QString &linea : contenido) {
            if (linea.isEmpty()) {
                if (informe)
                    informe->add(linea);
                continue;
            }
            if (linea.startsWith(u'[') && linea.endsWith(u']')) {
                seccion = linea.trimmed().toUpper();
                informe.reset();
                if (seccion.startsWith(u"[INF/")) {
                    Collection nuevo;
                    m_colInformes.add(Variant(nuevo), linea.mid(5, 1).toUpper());
                    informe = nuevo;
                }
                continue;
            }
            if (informe) {
                informe->add(linea);
                continue;
            }
            if (seccion != u"[CURRENT VERSION]")
                continue;
            const qsizetype igual = linea.indexOf(u'=');
            if (igual <= 0)
                continue;
            const QString clave = linea.left(igual).trimmed().toUpper();
            const QString valor = linea.mid(igual + 1);
            if (clave == u"CHECK")
                strCheck = valor;
            else if (clave == u"APPMAJOR")
                lngAppMajor = numero(valor);
            else if (clave == u"APPMINOR")
                lngAppMinor = numero(valor);
            else if (clave == u"APPREVISION")
                lngAppRevision = numero(valor);
            else if (clave == u"FILE")
                strFile = valor.trimmed();
            else if (clave == u"SIZE")
                lngSize = numero(valor);
            else if (clave == u"CONTROL")
                strControl = valor;
            else if (clave == u"DATE")
                strDate = valor;
            else if (clave == u"FIRMA")
                strFirma = valor.trimmed();
        }
    } catch (const std::exception &fallo) {
        strMensajeError = QStringLiteral("Error de Ejecución: ") + RunError::describe(fallo);
        return false;
    }
    if (strCheck != QStringView(kMarcaEditor))
        strMensajeError = QStringLiteral("Check incorrecto : '") + strCheck + QStringLiteral(" '.");
    else if (m_colInformes.count() < 2)
        strMensajeError = QStringLiteral("Número de informes incorrecto: '") + QString::number(m_colInformes.count()) +
                          QStringLiteral("'.");
    else if (lngAppMajor == 0 && lngAppMinor == 0)
        strMensajeError = QStringLiteral("Versión incorrecta: %1.%2.%3").arg(lngAppMajor).arg(lngAppMinor).arg(lngAppRevision);
    else if (strDate.isEmpty())
        strMensajeError = QStringLiteral("No se pudo recuperar el campo fecha.");
    else if (platform::bytesHex(strFirma, 64).isEmpty())
        strMensajeError = QStringLiteral("Firma incorrecta: '") + strFirma + QStringLiteral("'.");
    else
        return true;
    return false;
}

std::optional<Collection> clsActualizacion::colInforme(const QString &p_strClave) const
{
    const Variant *informe = m_colInformes.find(p_strClave.trimmed().toUpper());
    if (!informe)
        informe = m_colInformes.find(Idioma::castellano().strCodigo());
    if (!informe && !m_colInformes.isEmpty())
        informe = m_colInformes.at(1);
    return informe ? informe->toCollection() : std::nullopt;
}

std::optional<Collection> clsActualizacion::colInforme(const Idioma &p_Idioma) const
{
    return colInforme(p_Idioma.strCodigo());
}

QString clsActualizacion::strDescripcionVersion_Numero() const
{
    QString numero = QString::number(lngAppMajor) + u'.' + QString::number(lngAppMinor);
    if (lngAppRevision != 0)
        numero += u'.' + QString::number(lngAppRevision);
    return numero;
}

QString clsActualizacion::strDescripcionVersion() const
{
    return QStringLiteral("v") + strDescripcionVersion_Numero() + u' ' + strDate;
}

int32_t clsActualizacion::lngVersionUnica() const
{
    const int64_t valor = int64_t(lngAppMajor) * 10000 + int64_t(lngAppMinor) * 100 + lngAppRevision;
    return valor > std::numeric_limits<int32_t>::max() || valor < std::numeric_limits<int32_t>::min() ? 0 : int32_t(valor);
}
