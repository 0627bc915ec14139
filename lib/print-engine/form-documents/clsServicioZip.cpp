#include "clsServicioZip.h"

#include "HelperSupport.h"
#include "RunLog.h"
#include "ZipArchive.h"
#include "ZipFailureText.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using platform::zip::ZipFailure;

const QString kContexto = QStringLiteral("clsServicioZip");

class Fallo {
public:
    explicit Fallo(QString p_strTexto) : texto(std::move(p_strTexto)) {}
    QString texto;
};

QString parametro(const Collection &p_colParametros, const QString &p_strClave)
{
    const Variant *valor = p_colParametros.find(p_strClave);
    const QString texto = valor ? helpers::trimBlanks(valor->toString()) : QString();
    if (texto.isEmpty())
        throw Fallo(helpers::localized(QStringLiteral("Falta el parámetro \"%1\"."), QStringLiteral("\"%1\" parametroa falta da."))
                        .arg(p_strClave));
    return texto;
}

void comprobar(const ZipFailure &p_fallo)
{
    if (p_fallo)
        throw Fallo(platform::zip::strDescripcionFalloZip(p_fallo));
}

// The archive's entry names, each a plain file name: a folder in an archive is refused.
QStringList entradasPlanas(const platform::zip::ArchiveReader &p_lector)
{
    ZipFailure fallo;
    const int total = p_lector.entryCount(fallo);
    comprobar(fallo);
    QStringList nombres;
    for (int i = 0; i < total; ++i) {
        const QString nombre = p_lector.entryName(i, fallo);
        comprobar(fallo);
        if (!platform::zip::safeEntryName(nombre) || nombre.contains(u'/') || nombre.contains(u'\\') || nombre == u"." ||
            nombre.isEmpty())
            throw Fallo(platform::zip::strDescripcionFalloZip({ZipFailure::UnsafeEntry, nombre}));
        nombres << nombre;
    }
    return nombres;
}

void comprimir(Collection &p_colParametros)
{
    const QString fichero = parametro(p_colParametros, QStringLiteral("FICHERO"));
    const QString zip = parametro(p_colParametros, QStringLiteral("FIC_ZIP"));
    comprobar(platform::zip::writeArchive(zip, {fichero}, QString()));
}

void descomprimir(Collection &p_colParametros)
{
    const QString zip = parametro(p_colParametros, QStringLiteral("FIC_ZIP"));
    const QString fichero = parametro(p_colParametros, QStringLiteral("FICHERO"));
    const platform::zip::ArchiveReader lector(zip);
    const QStringList nombres = entradasPlanas(lector);
    if (nombres.size() != 1)
        throw Fallo(helpers::localized(QStringLiteral("El archivo comprimido \"%1\" debe contener un único fichero y contiene %2."),
                                       QStringLiteral("\"%1\" fitxategi konprimituak fitxategi bakarra izan behar du, eta %2 ditu."))
                        .arg(zip)
                        .arg(nombres.size()));
    const QString carpeta = QFileInfo(fichero).absolutePath();
    QTemporaryDir preparacion(carpeta + QStringLiteral("/.KVOzipXXXXXX"));
    if (!preparacion.isValid())
        throw Fallo(platform::zip::strDescripcionFalloZip({ZipFailure::CannotWrite, carpeta}));
    comprobar(lector.extractAll(preparacion.path(), QString()));
    const QString extraido = preparacion.filePath(nombres.first());
    if (std::rename(QFile::encodeName(extraido).constData(), QFile::encodeName(fichero).constData()) != 0)
        throw Fallo(platform::zip::strDescripcionFalloZip({ZipFailure::CannotWrite, fichero}));
}

void descomprimirCarpeta(Collection &p_colParametros)
{
    const QString zip = parametro(p_colParametros, QStringLiteral("FIC_ZIP"));
    const QString carpeta = parametro(p_colParametros, QStringLiteral("CARPETA"));
    const platform::zip::ArchiveReader lector(zip);
    entradasPlanas(lector);
    if (!QDir().mkpath(carpeta))
        throw Fallo(platform::zip::strDescripcionFalloZip({ZipFailure::CannotWrite, carpeta}));
    comprobar(lector.extractAll(carpeta, QString()));
}

}  // namespace

bool clsServicioZip::booEjecutarServicio(const QString &p_strServicio, const QString &p_strOperacion, Collection &p_colParametros,
                                         std::optional<Collection> &p_colErrores)
{
    try {
        const QString operacion = helpers::upperTrim(p_strOperacion);
        if (helpers::upperTrim(p_strServicio) != QStringLiteral("ZIP"))
            throw Fallo(helpers::localized(QStringLiteral("Servicio desconocido: \"%1\"."), QStringLiteral("Zerbitzu ezezaguna: \"%1\"."))
                            .arg(p_strServicio));
        if (operacion == QStringLiteral("COMPRIMIR"))
            comprimir(p_colParametros);
        else if (operacion == QStringLiteral("DESCOMPRIMIR"))
            descomprimir(p_colParametros);
        else if (operacion == QStringLiteral("DESCOMPRIMIR_CARPETA"))
            descomprimirCarpeta(p_colParametros);
        else
            throw Fallo(helpers::localized(QStringLiteral("Operación desconocida: \"%1\"."), QStringLiteral("Eragiketa ezezaguna: \"%1\"."))
                            .arg(p_strOperacion));
        return true;
    } catch (const Fallo &fallo) {
        B_FUN_IMAGEN::AgregarErrorLog(fallo.texto, kContexto, p_colErrores, false);
    } catch (const std::exception &error) {
        B_FUN_IMAGEN::AgregarErrorLog(QString::fromUtf8(error.what()), kContexto, p_colErrores, true);
    }
    return false;
}
