// Opening only regular files, without blocking on anything else.

#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

RegularFileOpen openRegularFile(QFile &file, const QString &path, int *errorNumber)
{
    Q_ASSERT(!file.isOpen());
    if (errorNumber)
        *errorNumber = 0;
    auto failed = [&](int number) {
        if (errorNumber)
            *errorNumber = number;
        return RegularFileOpen::Failed;
    };
    file.setFileName(path);
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened, so that a device is not even opened; what was opened is
    // looked at again, since the name may meanwhile reach something else.
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        return failed(errno);
    if (!S_ISREG(status.st_mode))
        return RegularFileOpen::NotRegular;
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return failed(errno);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return RegularFileOpen::NotRegular;
    }
    // Reads of a regular file never wait anyway; the flag goes so that nothing sees it later.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int number = errno;
        ::close(descriptor);
        return failed(number);
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return failed(EIO);
    }
    return RegularFileOpen::Opened;
}

}  // namespace platform
