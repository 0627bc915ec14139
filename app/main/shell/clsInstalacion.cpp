// clsInstalacion: the file list of an installation step.

#include "clsInstalacion.h"

#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "RunError.h"

#include <QFile>
#include <QFileInfo>

// Changes its argument as well as returning the path: "($APPPATH) datos.ini" leaves "datos.ini" in
// p_strFichero and returns that name joined to the program folder.
QString clsInstalacion::strResolverFichero(QString &p_strFichero) const
{
    QString resultado;
    helpers::atrapar(QStringLiteral("Resolver Fichero"), [&] {
        p_strFichero = helpers::trimBlanks(p_strFichero);
        // Set before the search, so a name without a placeholder, or a failure while finding the
        // folders, still returns the trimmed name.
        resultado = p_strFichero;
        const std::pair<QString, QString> marcas[] = {
            {QStringLiteral("($APPPATH)"), platform::programFolder()},
            {QStringLiteral("($SYSPATH)"), KVG_FIC::strDirectorioSystem()},
            {QStringLiteral("($WINPATH)"), KVG_FIC::strDirectorioWindows()},
        };
        // The first match ends the search, so one leading placeholder is replaced and any other
        // inside the rest stays as text.
        for (const auto &[marca, carpeta] : marcas) {
            if (p_strFichero.startsWith(marca, Qt::CaseInsensitive)) {
                p_strFichero = helpers::trimBlanks(p_strFichero.mid(marca.size()));
                resultado = KVG_FIC::strComponerRuta(carpeta, p_strFichero);
                return;
            }
        }
    });
    return resultado;
}

bool clsInstalacion::booCompletarInstalacion(const QString &p_strCarpeta, const QString &p_strFichero) const
{
    auto leer = [&](const QString &p_strSeccion, const QString &p_strClave, const QString &p_strDefecto) {
        return B_Utilidades_Comun::strLeerINI(p_strCarpeta, p_strFichero, p_strSeccion, p_strClave, p_strDefecto);
    };
    return helpers::atrapar(QStringLiteral("Completar Instalación"), [&] {
        bool numero = false;
        const QString texto = helpers::trimBlanks(leer(QStringLiteral("Configuracion"), QStringLiteral("ArchivosInstalacion"),
                                                       QStringLiteral("0")));
        // A missing key reads as "0" and copies nothing. Text that is no number, or one above
        // 32767, fails as a type mismatch.
        const int total = texto.toShort(&numero);
        if (!numero)
            throw RunError::fromNumber(kErrTypeMismatch);
        for (int indice = 1; indice <= total; ++indice) {
            const QString seccion = QStringLiteral("ArchivosInstalacion") + QString::number(indice);
            QString nombre = leer(seccion, QStringLiteral("NombreOrigen"), QString());
            const QString origen = strResolverFichero(nombre);
            for (int destino = 1; destino <= 99; ++destino) {
                // The first blank destination ends the list for this file: with NombreDestino2
                // blank, NombreDestino3 is never read.
                QString nombreDestino = leer(seccion, QStringLiteral("NombreDestino") + QString::number(destino), QString());
                if (helpers::trimBlanks(nombreDestino).isEmpty())
                    break;
                const QString ruta = strResolverFichero(nombreDestino);
                // Existing destinations are skipped, so the step can be repeated and only adds
                // what is absent.
                if (!QFileInfo::exists(ruta))
                    QFile::copy(origen, ruta);  // a copy that fails is passed over
            }
        }
    });
}
