#include "clsFicheroUnico.h"

#include "FuncionesBasicas.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens the plain file at `path` for writing (creating it, 0600, when `create`) and takes an
// exclusive lock on it without waiting. Answers the descriptor, or -1 with errno set: EWOULDBLOCK
// or EAGAIN when another holder has it, EINVAL when it is no plain file. The name is checked to
// lead still to the locked file, since a holder may have deleted it between our open and lock.
int openLocked(const QString &path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for writing would otherwise wait for a reader.
    const int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
    const int descriptor = ::open(name.constData(), flags, 0600);
    if (descriptor < 0)
        return -1;
    struct stat opened {};
    struct stat named {};
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    int failure = 0;
    if (::fstat(descriptor, &opened) != 0)
        failure = errno;
    else if (!S_ISREG(opened.st_mode))
        failure = EINVAL;
    else if (::fcntl(descriptor, F_OFD_SETLK, &lock) != 0)
        failure = errno;
    else if (::lstat(name.constData(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
        failure = EWOULDBLOCK;
    if (failure != 0) {
        ::close(descriptor);
        errno = failure;
        return -1;
    }
    return descriptor;
}

}  // namespace

clsFicheroUnico::~clsFicheroUnico() { booBorrar(); }

void clsFicheroUnico::setStrFileExt(const QString &p_strFileExt)
{
    if (FuncionesBasicas::booStrVacio(p_strFileExt) || p_strFileExt == u".")
        return;
    if (!p_strFileExt.startsWith(u'.'))
        m_fileExt = u'.' + p_strFileExt;
    else if (p_strFileExt.indexOf(u'.', 1) < 0)
        m_fileExt = p_strFileExt;
}

void clsFicheroUnico::setStrPath(const QString &p_strPath)
{
    if (!FuncionesBasicas::booStrVacio(p_strPath))
        m_path = FuncionesBasicas::strAddBS(p_strPath);
}

QString clsFicheroUnico::strCrear(const std::optional<Variant> &p_strPath, const std::optional<Variant> &p_strPrefijo,
                                  const std::optional<Variant> &p_intLongitud,
                                  const std::optional<Variant> &p_strFileExt,
                                  const std::optional<Variant> &p_intCodigoInicio)
{
    if (booAbierto())
        return QString();

    if (p_strPath) {
        const auto path = p_strPath->toText();
        if (!path)
            return QString();
        setStrPath(*path);
    }
    if (p_strPrefijo) {
        const auto prefix = p_strPrefijo->toText();
        if (!prefix)
            return QString();
        strPrefijo = *prefix;
    }
    if (p_intLongitud) {
        const auto length = p_intLongitud->toInteger();
        if (!length)
            return QString();
        intLongitud = *length;
    }
    if (p_strFileExt) {
        const auto extension = p_strFileExt->toText();
        if (!extension)
            return QString();
        setStrFileExt(*extension);
    }
    int64_t code = 0;
    if (p_intCodigoInicio) {
        const auto first = p_intCodigoInicio->toLong();
        if (!first)
            return QString();
        code = *first;
    }

    if (FuncionesBasicas::booStrVacio(m_path) || !QFileInfo(m_path).isDir() || intLongitud == 0)
        return QString();
    const int width = intLongitud - int(strPrefijo.size());
    if (width < 1)
        return QString();
    // Codes are 32-bit: a width of ten digits or more ends where they do.
    const int64_t largest =
        width >= 10 ? std::numeric_limits<int32_t>::max() : int64_t(std::pow(10, width)) - 1;

    for (;;) {
        const QString codeText = FuncionesBasicas::strAlinNumeroDer(QString::number(code), int16_t(width),
                                                                    QStringLiteral("0"));
        const QString name = strPrefijo + codeText + m_fileExt;
        const QString fullPath = m_path + name;
        const Attempt attempt = takeName(fullPath);
        if (attempt == Attempt::Taken) {
            m_code = codeText;
            m_fileName = name;
            m_reservedPath = fullPath;
            return fullPath;
        }
        if (attempt == Attempt::Hopeless || ++code > largest)
            return QString();
    }
}

clsFicheroUnico::Attempt clsFicheroUnico::takeName(const QString &fullPath)
{
    const int descriptor = openLocked(fullPath, true);
    if (descriptor < 0) {
        // Only a name that another holds, or that something else occupies, sends the search on
        // to the next code. Any other failure (a name too long, a full disk, a quota, an I/O
        // error, the folder itself closed to us) would meet every code alike: the search ends
        // with errno telling why.
        switch (errno) {
        case EWOULDBLOCK:
#if EAGAIN != EWOULDBLOCK
        case EAGAIN:
#endif
        case EINVAL:    // no plain file
        case ELOOP:     // a link
        case EISDIR:
        case ENXIO:     // a FIFO or socket
        case ETXTBSY:
            return Attempt::Busy;
        case EACCES: case EPERM: {
            // Someone else's file is occupied; a refusal for a name nobody holds is the folder's.
            const int refusal = errno;
            const bool exists = QFileInfo::exists(fullPath) || QFileInfo(fullPath).isSymLink();
            errno = refusal;
            return exists ? Attempt::Busy : Attempt::Hopeless;
        }
        default: return Attempt::Hopeless;
        }
    }
    // Emptied only now that the lock is ours.
    if (::ftruncate(descriptor, 0) != 0) {
        const int failure = errno;
        ::close(descriptor);
        errno = failure;
        return Attempt::Hopeless;
    }
    m_handle = descriptor;
    return Attempt::Taken;
}

bool clsFicheroUnico::booCerrar()
{
    if (m_handle < 0)
        return false;
    ::close(m_handle);  // a failure to close still frees the descriptor
    m_handle = -1;
    return true;
}

bool clsFicheroUnico::booBorrar()
{
    bool deleted = false;
    if (!m_reservedPath.isEmpty()) {
        const QByteArray name = QFile::encodeName(m_reservedPath);
        if (m_handle >= 0) {
            // Deleted while still held, so that no one can have taken the name in between.
            deleted = ::unlink(name.constData()) == 0;
        } else {
            const int descriptor = openLocked(m_reservedPath, false);
            if (descriptor >= 0) {
                deleted = ::unlink(name.constData()) == 0;
                ::close(descriptor);
            }
        }
    }
    booCerrar();
    return deleted;
}
