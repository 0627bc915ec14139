#include "KVG_FINI.h"

#include "HelperSupport.h"
#include "ProfileFile.h"

namespace KVG_FINI {

QString strLeerINI(const QString &file, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    return helpers::trimBlanks(platform::profileString(file, section, key, defaultValue));
}

void EscribirINI(const QString &file, const QString &section, const QString &key, const QString &value)
{
    if (!platform::writeProfileString(file, section, key, value))
        helpers::reportPlain(QString(), helpers::settingsWriteFailure(key, section, file, value));
}

}  // namespace KVG_FINI
