#include "B_Utilidades_Comun.h"

#include "B_API.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "ProfileFile.h"

#include <QDir>

using helpers::trimBlanks;

namespace B_Utilidades_Comun {

QString strRutaCompleta(const QString &folder, const QString &fileName)
{
    QString base = folder;
    if (helpers::upperTrim(base) == QStringLiteral("($WINDIR)"))
        base = strCarpetaWindows();
    if (base.isEmpty())
        base = QDir::currentPath();
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    return trimBlanks(trimBlanks(base) + trimBlanks(fileName));
}

QString strCarpetaWindows() { return platform::windowsFolder(); }

QString strCortarCadena(const QString &text, int32_t count)
{
    return count <= 0 ? QString() : text.left(count);
}

QString strLeerINI(const QString &folder, const QString &fileName, const QString &section,
                   const QString &key, const QString &defaultValue)
{
    return platform::profileString(strRutaCompleta(folder, fileName), section, key, defaultValue);
}

void EscribirINI(const QString &folder, const QString &fileName, const QString &section,
                 const QString &key, const QString &value)
{
    const QString path = strRutaCompleta(folder, fileName);
    if (!platform::writeProfileString(path, section, key, value))
        helpers::reportFailure(QStringLiteral("Leer INI"), helpers::settingsWriteFailure(key, section, path, value));
}

bool booLanzarProceso(const QString &commandLine, bool wait, int32_t windowStyle)
{
    QString error;
    return B_API::booLanzarProceso(commandLine, windowStyle, wait, error);
}

}  // namespace B_Utilidades_Comun
