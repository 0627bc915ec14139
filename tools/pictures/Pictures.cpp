/*
 * Resolves the output folder from the environment afresh on each call, giving an absolute path
 * that no longer depends on the working directory.
 */
#include "Pictures.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace pictures {

QString folder()
{
    const QString carpeta = qEnvironmentVariable("QORVA_SCREENSHOT");
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) {
        std::fprintf(stderr, "qorva_pictures: set QORVA_SCREENSHOT to the folder the pictures go to\n");
        std::exit(2);
    }
    return QDir(carpeta).absolutePath();
}

}  // namespace pictures
