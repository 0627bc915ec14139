/*
 * Finds the viewer's settings file and reads the online files' password from it. The two functions
 * do not call each other: the caller hands over the path.
 */
#include "ClaveInternet.h"

#include "Folders.h"
#include "KVG_FINI.h"

#include <QDir>
#include <QFileInfo>

namespace gdll {

QString strClaveInternet(const QString &p_strFicheroVisor)
{
    // isFile follows links, so a link to a settings file is accepted, while a folder of that name
    // gives the default.
    if (p_strFicheroVisor.isEmpty() || !QFileInfo(p_strFicheroVisor).isFile())
        return kClaveInternetDefecto;
    return KVG_FINI::strLeerINI(p_strFicheroVisor, QStringLiteral("Visor"), QStringLiteral("ClaveInternet"),
                                kClaveInternetDefecto);
}

QString strFicheroVisor(const QString &p_strCarpetaPrograma)
{
    const QFileInfo carpeta(p_strCarpetaPrograma);
    if (!p_strCarpetaPrograma.isEmpty() && carpeta.isDir() && carpeta.isWritable())
        return QDir(p_strCarpetaPrograma).filePath(QStringLiteral("Visor.ini"));
    const QString usuario = platform::windowsFolder();
    return usuario.isEmpty() ? QString() : QDir(usuario).filePath(QStringLiteral("Visor.ini"));
}

}  // namespace gdll
