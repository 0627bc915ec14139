#include "clsFicheroTemporal.h"

#include "Folders.h"
#include "FuncionesBasicas.h"
#include "HelperSupport.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void clsFicheroTemporal::Borrar()
{
    if (!m_created)
        return;
    QFile::remove(m_fileName);
    m_fileName.clear();
    m_created = false;
}

bool clsFicheroTemporal::booReCrear()
{
    if (!m_created)
        return false;
    // Never through a link put in the file's place, never waiting on a FIFO found there, and
    // as private as the file was made: only a plain file is emptied.
    const int descriptor = ::open(QFile::encodeName(m_fileName).constData(),
                                  O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    struct stat info {};
    const bool emptied = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(descriptor, 0) == 0;
    ::close(descriptor);
    return emptied;
}

QString clsFicheroTemporal::strCrear(const QString &p_strPath, const std::optional<Variant> &p_strPrefijo,
                                     const std::optional<Variant> &p_intIndice)
{
    if (m_created) {
        m_fileName.clear();
        m_created = false;
    }
    QString prefix = QStringLiteral("_$$");
    if (p_strPrefijo) {
        const auto text = p_strPrefijo->toText();
        if (!text)
            return QString();
        prefix = *text;
    }
    // The index named a file the platform did not create, which another program could take
    // first; every file is now made unique at once, so the index is only checked.
    if (p_intIndice && !p_intIndice->toInteger())
        return QString();

    if (FuncionesBasicas::booStrVacio(m_path))
        m_path = FuncionesBasicas::booStrVacio(p_strPath) ? FuncionesBasicas::strGetTempPath() : p_strPath;
    const QString folder = helpers::trimBlanks(m_path);
    if (folder.isEmpty())
        return QString();

    const QString name = platform::createTempFile(prefix, folder);
    if (name.isEmpty())
        return QString();
    m_fileName = name;
    m_created = true;
    return name;
}
