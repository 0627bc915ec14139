/*
 * Turns a failed QFileDevice into a run-time error number: an open failure is judged mainly from
 * the disk, a write failure from the device's own error.
 */
#include "FileErrors.h"

#include "RunError.h"

#include <QDir>
#include <QFileInfo>

namespace generalservices {

int openErrorNumber(const QFileDevice &file)
{
    const QFileInfo info(file.fileName());
    // The folder is tested first: without it the file is missing too and would be reported as 53.
    if (!info.absoluteDir().exists())
        return kErrPathNotFound;
    if (!info.exists())
        return kErrFileNotFound;
    if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
        return kErrPermissionDenied;
    return kErrPathFileAccess;
}

int writeErrorNumber(const QFileDevice &file)
{
    if (file.error() == QFileDevice::PermissionsError)
        return kErrPermissionDenied;
    if (file.error() == QFileDevice::ResourceError)
        return kErrDiskFull;
    return kErrPathFileAccess;
}

}  // namespace generalservices
