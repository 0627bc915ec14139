#include "clsCompresorZip.h"

#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "WaitCursor.h"
#include "ZipArchive.h"
#include "ZipFailureText.h"

#include <QStringList>
#include <optional>

namespace {

using platform::zip::ZipFailure;

// The hidden compression form of the original, as a plain class: the names to archive and
// the one action that writes them.
class F_COMPRESOR {
public:
    QString strPassword;
    QString strArchivoZip;

    void AddFile(const QString &p_strFile)
    {
        // Trimmed; the letters are kept, since a Linux path is case-sensitive.
        const QString name = helpers::trimBlanks(p_strFile);
        if (!name.isEmpty())
            m_colFiles << name;
    }

    bool booComprimir()
    {
        ZipFailure failure;
        {
            const helpers::WaitCursor hourglass;
            failure = platform::zip::writeArchive(strArchivoZip, m_colFiles, strPassword);
        }
        if (failure)
            helpers::reportFailure(QStringLiteral("Comprimir"), platform::zip::strDescripcionFalloZip(failure));
        return !failure;
    }

private:
    QStringList m_colFiles;
};

// The hidden extraction form of the original, as a plain class: count, name every entry,
// then extract them all.
class F_DESCOMPRESOR {
public:
    QString strArchivoZip;
    QString strCarpetaDestino;
    QString strPassword;

    bool booDescomprimir(QStringList &p_colFiles)
    {
        p_colFiles.clear();
        ZipFailure failure;
        int count;
        // One open serves the count, the names and the extraction.
        std::optional<platform::zip::ArchiveReader> archive;
        {
            const helpers::WaitCursor hourglass;
            archive.emplace(strArchivoZip);
            count = archive->entryCount(failure);
        }
        if (count < 0) {
            helpers::reportFailure(QStringLiteral("Obtener número de Archivos"), platform::zip::strDescripcionFalloZip(failure));
            return false;
        }
        {
            const helpers::WaitCursor hourglass;
            for (int index = 0; index < count; ++index) {
                const QString name = archive->entryName(index, failure);
                if (failure)
                    break;
                p_colFiles << name;
            }
        }
        if (failure) {
            helpers::reportFailure(QStringLiteral("Información Archivo"), platform::zip::strDescripcionFalloZip(failure));
            return false;
        }
        if (p_colFiles.isEmpty())
            return true;
        {
            const helpers::WaitCursor hourglass;
            failure = archive->extractAll(strCarpetaDestino, strPassword);
        }
        if (failure) {
            helpers::reportFailure(QStringLiteral("Descomprimir"), platform::zip::strDescripcionFalloZip(failure));
            return false;
        }
        return true;
    }
};

}  // namespace

QString clsCompresorZip::AddFile(const QString &p_strFile)
{
    colFiles.add(Variant(p_strFile));
    return {};
}

bool clsCompresorZip::booComprimir(const QString &p_strFile)
{
    F_COMPRESOR form;
    while (colFiles.count() > 0) {
        form.AddFile(colFiles.item(1).toString());
        colFiles.removeAt(1);
    }
    form.strPassword = strPassword;
    form.strArchivoZip = p_strFile;
    return form.booComprimir();
}

bool clsCompresorZip::booDescomprimir(const QString &p_strFileZip, const QString &p_strCarpetaDestino)
{
    colFiles = Collection();
    m_destinationFolder.clear();
    F_DESCOMPRESOR form;
    form.strCarpetaDestino = p_strCarpetaDestino;
    form.strPassword = strPassword;
    form.strArchivoZip = p_strFileZip;
    QStringList names;
    if (!form.booDescomprimir(names))
        return false;
    for (const QString &name : names)
        colFiles.add(Variant(name));
    m_destinationFolder = p_strCarpetaDestino;
    return true;
}

QString clsCompresorZip::strArchivo(int32_t p_lngNumArchivo) const
{
    if (p_lngNumArchivo < 1 || p_lngNumArchivo > colFiles.count() || m_destinationFolder.isEmpty())
        return {};
    return KVG_FIC::strComponerRuta(m_destinationFolder, colFiles.item(p_lngNumArchivo).toString());
}
