/*
 * Gives Qt's own file dialog a kind and a date column in the run's language.
 * prepararDialogoFicheros puts a proxy between the dialog's file system model and its views; the
 * proxy answers the display text of those two columns itself and passes other requests on
 * unchanged. The language is asked again for each cell, so nothing is cached here.
 */
#include "DialogoFicheros.h"

#include "Idioma.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace platform {

namespace {

// The file system model's columns: name, size, kind, date.
constexpr int kColumnaTipo = 2;
constexpr int kColumnaFecha = 3;

QString tipoDe(const QFileInfo &p_Info, const Idioma &p_Idioma)
{
    // Folders go first: one called datos.d has a suffix too and would otherwise be told as a D
    // file.
    if (p_Info.isDir())
        return p_Idioma.texto(QStringLiteral("Carpeta"), QStringLiteral("Karpeta"));
    const QString extension = p_Info.suffix().toUpper();
    if (extension.isEmpty())
        return p_Idioma.texto(QStringLiteral("Archivo"), QStringLiteral("Fitxategia"));
    if (extension == u"TXT")
        return p_Idioma.texto(QStringLiteral("Documento de texto"), QStringLiteral("Testu-dokumentua"));
    return p_Idioma.texto(QStringLiteral("Archivo %1"), QStringLiteral("%1 fitxategia")).arg(extension);
}

class NombresPropios : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &p_Indice, int p_intRol) const override
    {
        const auto *ficheros = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (p_intRol != Qt::DisplayRole || !ficheros ||
            (p_Indice.column() != kColumnaTipo && p_Indice.column() != kColumnaFecha))
            return QIdentityProxyModel::data(p_Indice, p_intRol);
        const Idioma &idioma = idiomaEjecucion();
        // fileInfo takes indexes of its own model, so the proxy's index must be mapped back first.
        const QFileInfo info = ficheros->fileInfo(mapToSource(p_Indice));
        if (p_Indice.column() == kColumnaTipo)
            return tipoDe(info, idioma);
        // Figures only: no month name in the system's language.
        return info.lastModified().toString(idioma.texto(QStringLiteral("dd/MM/yyyy HH:mm"), QStringLiteral("yyyy/MM/dd HH:mm")));
    }
};

}  // namespace

void prepararDialogoFicheros(QFileDialog &p_Dialogo)
{
    p_Dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is the proxy's parent and deletes it.
    p_Dialogo.setProxyModel(new NombresPropios(&p_Dialogo));
}

}  // namespace platform
