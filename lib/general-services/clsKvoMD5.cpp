#include "clsKvoMD5.h"

#include "FileErrors.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "RunError.h"
#include "clsFicTemporal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kKeyLength = 64;
constexpr int kMarkLength = 35;

// The default key from the shipped settings file; empty when there is none.
QString defaultKey()
{
    const QString name = QStringLiteral("KVOMD5.INI");
    const QDir program(platform::programFolder());
    for (const QString &candidate : {program.filePath(name), program.absoluteFilePath(QStringLiteral("../") + name)}) {
        if (QFileInfo(candidate).isFile())
            return KVG_FINI::strLeerINI(QDir::cleanPath(candidate), QStringLiteral("MD5"), QStringLiteral("Clave"), QString());
    }
    return {};
}

QString padded(const QString &key) { return key.leftJustified(kKeyLength, QLatin1Char(' ')); }

}  // namespace

clsKvoMD5::clsKvoMD5()
{
    const QString key = defaultKey();
    m_keyConfigured = !key.isEmpty() && key.size() <= kKeyLength;
    if (m_keyConfigured)
        m_key = padded(key);
}

void clsKvoMD5::setStrClave(const QString &key)
{
    if (key.size() > kKeyLength) {
        helpers::reportFailure(QStringLiteral("KVO"),
                               helpers::localized(QStringLiteral("La longitud de la clave no puede ser superior a %1 caracteres."),
                                                  QStringLiteral("Gakoaren luzerak ezin ditu %1 karaktere gainditu."))
                                   .arg(kKeyLength));
        return;
    }
    m_key = key.isEmpty() ? QString() : padded(key);
    m_keyConfigured = true;
}

QString clsKvoMD5::strError() const
{
    if (m_error == 0)
        return {};
    if (m_error == kErrClaveIncorrecta)
        return helpers::localized(QStringLiteral("La clave del fichero no coincide con su contenido."),
                                  QStringLiteral("Fitxategiaren gakoa ez dator bat bere edukiarekin."));
    if (m_error == kErrClaveNoConfigurada)
        return helpers::localized(
            QStringLiteral("No se puede marcar ni comprobar el fichero: falta la clave de marcado en el fichero de "
                           "configuración \"KVOMD5.INI\" de la carpeta del programa."),
            QStringLiteral("Ezin da fitxategia markatu edo egiaztatu: markatzeko gakoa falta da programaren "
                           "karpetako \"KVOMD5.INI\" konfigurazio-fitxategian."));
    if (m_error < 0)
        return {};
    return RunError::standardDescription(m_error);
}

void clsKvoMD5::MsgBoxError() const
{
    if (m_error != 0)
        helpers::reportFailure(QStringLiteral("MD5"), strError());
}

bool clsKvoMD5::keyUsable()
{
    if (m_keyConfigured)
        return true;
    m_error = kErrClaveNoConfigurada;
    return false;
}

bool clsKvoMD5::readable(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return true;
    m_error = int16_t(generalservices::openErrorNumber(file));
    return false;
}

bool clsKvoMD5::appendMark(const QString &target)
{
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_error = int16_t(generalservices::openErrorNumber(file));
        return false;
    }
    const qint64 before = file.size();
    const QByteArray line = "Z" + m_digestText.toLatin1() + "\r\n";
    if (file.write(line) != line.size() || !file.flush()) {
        m_error = int16_t(generalservices::writeErrorNumber(file));
        file.resize(before);  // a half-written mark would make the file unverifiable
        return false;
    }
    return true;
}

bool clsKvoMD5::booCodificarFichero(const QString &p_strFichero)
{
    m_error = 0;
    m_markedFile.clear();
    m_markedCopy = false;
    if (!keyUsable() || !readable(p_strFichero))
        return false;

    m_digestText = m_key.isEmpty() ? m_digest.DigestFileToHexStr(p_strFichero, 0)
                                   : m_digest.DigestFileToHexStr(p_strFichero, 0, m_key);
    if (!m_digest.booProcesoOK()) {
        m_error = m_digest.intError();
        return false;
    }

    QString target = p_strFichero;
    if (booUtilizarTemporal) {
        target = clsFicTemporal().strCrear();
        if (target.isEmpty()) {
            m_error = kErrPathFileAccess;
            return false;
        }
        QFile source(p_strFichero);
        QFile copy(target);
        bool copied = source.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
        while (copied && !source.atEnd()) {
            const QByteArray chunk = source.read(1 << 20);
            copied = !chunk.isEmpty() && copy.write(chunk) == chunk.size();
        }
        copied = copied && copy.flush();
        if (!copied) {
            m_error = int16_t(generalservices::writeErrorNumber(copy));
            copy.close();
            QFile::remove(target);
            return false;
        }
    }
    if (!appendMark(target)) {
        if (booUtilizarTemporal)
            QFile::remove(target);
        return false;
    }
    m_markedFile = target;
    m_markedCopy = booUtilizarTemporal;
    return true;
}

bool clsKvoMD5::booDeCodificarFichero(const QString &p_strFichero)
{
    m_error = 0;
    if (!keyUsable() || !readable(p_strFichero))
        return false;
    m_digestText = m_key.isEmpty() ? m_digest.DigestFileToHexStr(p_strFichero, kMarkLength)
                                   : m_digest.DigestFileToHexStr(p_strFichero, kMarkLength, m_key);
    if (!m_digest.booProcesoOK()) {
        m_error = m_digest.intError();
        return false;
    }
    m_storedDigest = m_digest.strMarcaFichero();
    if (m_storedDigest != m_digestText) {
        m_error = kErrClaveIncorrecta;
        return false;
    }
    return true;
}

void clsKvoMD5::DestruirFicheroTemporal()
{
    if (!booUtilizarTemporal)
        return;
    // Only a copy made here is deleted: strFicheroCodificado may name the caller's own file
    // when it was marked in place and the switch was turned on afterwards.
    QFile file(m_markedFile);
    if (!m_markedCopy || m_markedFile.isEmpty() || !file.exists())
        helpers::reportFailure(QString(), RunError::standardDescription(kErrFileNotFound));
    else if (!file.remove())
        helpers::reportFailure(QString(), RunError::standardDescription(kErrPathFileAccess));
}
