#include "KVG_FINI.h"

#include "HelperSupport.h"
#include "Atrapar.h"
#include "Folders.h"
#include "KVG_FIC.h"
#include "ProfileFile.h"

namespace KVG_FINI {

QString strLeerINI(const QString &file, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    return helpers::trimBlanks(platform::profileString(file, section, key, defaultValue));
}

bool EscribirINI(const QString &file, const QString &section, const QString &key, const QString &value)
{
    if (platform::writeProfileString(file, section, key, value))
        return true;
    helpers::reportPlain(QString(), helpers::settingsWriteFailure(key, section, file, value));
    return false;
}

QString strCarpetaRedPrograma(const QString &code, const QString &settingsFileName)
{
    QString result;
    helpers::atrapar(QStringLiteral("Carpeta Red"), [&] {
        const QString registered =
            strLeerINI(KVG_FIC::strFicheroKVOINI(), QStringLiteral("PROGRAMAS DE AYUDA"), code, QString());
        if (registered.isEmpty())
            return;
        const QString folder = KVG_FIC::strExtraerRuta(registered, false);
        const QString settings = KVG_FIC::strComponerRuta(folder, settingsFileName);
        const QString section = QStringLiteral("Instalacion");
        if (helpers::upperTrim(strLeerINI(settings, section, QStringLiteral("TipoInstalacion"), QString())) ==
            QLatin1String("RED"))
            result = strLeerINI(settings, section, QStringLiteral("CarpetaRed"), QString());
        else
            result = folder;
    });
    return result;
}

bool GrabarMarcaOrigenPrograma(const QString &targetFile)
{
    bool written = false;
    helpers::atrapar(QStringLiteral("GrabarMarcaOrigenPrograma"), [&] {
        const QString mark =
            strLeerINI(KVG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("Instal.ini")),
                       QStringLiteral("Opciones"), QStringLiteral("TIPO_ORIGEN"), QStringLiteral("I"));
        written = EscribirINI(targetFile, QStringLiteral("Parametros"), QStringLiteral("TIPO_ORIGEN"), mark);
    });
    return written;
}

}  // namespace KVG_FINI
