/*
 * Hands out the temporary folder and creates empty files in it.
 */
#include "clsFicTemporal.h"

#include "Folders.h"
#include "KVG_FIC.h"

QString clsFicTemporal::strGetTempPath() const { return KVG_FIC::strDirectorioTemporal(); }

QString clsFicTemporal::strCrear() const
{
    const QString folder = strGetTempPath();
    if (folder.isEmpty())
        return {};
    // The folder's trailing "/" is dropped here.
    return platform::createTempFile(QStringLiteral("KVO"), folder.chopped(1));
}
