#include "ComponentesAdjuntos.h"

#include "KVG_FIC.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace adjuntos {

QString strFicheroComponente(int p_intIndice)
{
    switch (p_intIndice) {
    case 1: return QStringLiteral("QORVA_ADJ_CARTA.so");
    case 2: return QStringLiteral("QORVA_ADJ_REQUERIMIENTO.so");
    case 3: return QStringLiteral("QORVA_ADJ_DOCUMENTOS.so");
    default: return QString();
    }
}

std::unique_ptr<iDocumentoAdjunto> CrearComponente(const QString &p_strCarpeta, const QString &p_strNombre,
                                                  QString &p_strError)
{
    // Only a file of the given folder by its full path: never a search path or the working folder.
    if (p_strCarpeta.isEmpty() || QDir::isRelativePath(p_strCarpeta) || p_strNombre.isEmpty() ||
        p_strNombre.contains(u'/') || p_strNombre.contains(u'\\')) {
        p_strError = QDir::toNativeSeparators(KVG_FIC::strComponerRuta(p_strCarpeta, p_strNombre));
        return nullptr;
    }
    const QString ruta = QFileInfo(QDir(p_strCarpeta), p_strNombre).absoluteFilePath();
    p_strError = ruta;
    if (!QFileInfo(ruta).isFile())
        return nullptr;
    QPluginLoader cargador(ruta);
    QObject *raiz = cargador.instance();
    auto *componente = qobject_cast<iComponenteAdjuntos *>(raiz);
    if (!componente) {
        p_strError = ruta + QStringLiteral("\r\n") + cargador.errorString();
        return nullptr;
    }
    // The library stays loaded for the program's life: the documents live in it.
    std::unique_ptr<iDocumentoAdjunto> documento(componente->Crear());
    if (!documento)
        p_strError = ruta;
    return documento;
}

}  // namespace adjuntos
