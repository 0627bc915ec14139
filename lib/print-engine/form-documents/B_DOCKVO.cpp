/*
 * Turns codes and versions into the file names and folders of the form library, and starts the
 * unpacking of a package that has been fetched. Each path function trims its input, checks it with
 * booNombreSeguro and answers an empty text when the check fails, so callers must test for empty
 * before using a path. The functions build on one another, and booGestionarComprimidoBiblioteca
 * joins their results and hands them to the manager. Apart from that last function, nothing here
 * touches the disk.
 */
#include "B_DOCKVO.h"

#include "KVG_FIC.h"
#include "RunError.h"
#include "RunLog.h"
#include "clsGesDocKVO.h"

namespace B_DOCKVO {

bool booNombreSeguro(const QString &p_strNombre)
{
    // Refusing a leading dot rules out ".", ".." and hidden names.
    if (p_strNombre.isEmpty() || p_strNombre.startsWith(u'.'))
        return false;
    // The ranges are plain ASCII on purpose of the check: QChar::isLetter would also let accented
    // letters through. Separators, colons and blanks fall out here, so a name cannot add a folder
    // level.
    for (QChar c : p_strNombre) {
        const bool permitido = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                               c == u'-' || c == u'.';
        if (!permitido)
            return false;
    }
    // Single inner dots pass, as in "2.0", while "A..B" is refused.
    return !p_strNombre.contains(QStringLiteral(".."));
}

QString strNombreComprimidoBiblioteca(const QString &p_strCodigo, const QString &p_strVersion)
{
    // Code " ab1 " with version "2.0" gives "AB1_2.0.KVL".
    const QString codigo = p_strCodigo.trimmed().toUpper();
    const QString version = p_strVersion.trimmed().toUpper();
    if (!booNombreSeguro(codigo) || !booNombreSeguro(version))
        return {};
    return codigo + u'_' + version + QStringLiteral(".KVL");
}

QString strCarpetaDocumentoBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo)
{
    // The case is kept here but not in the package name, so code "ab1" gives folder "ab1" holding
    // "AB1_2.0.KVL". On a case-sensitive file system the two forms are not interchangeable.
    const QString codigo = p_strCodigo.trimmed();
    if (!booNombreSeguro(codigo))
        return {};
    return KVG_FIC::strComponerRuta(p_strBiblioteca, codigo);
}

QString strSubCarpetaFTPDocumento(const QString &p_strCodigo)
{
    const QString codigo = p_strCodigo.trimmed().toUpper();
    return booNombreSeguro(codigo) ? codigo : QString();
}

QString strCarpetaVersionBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo, const QString &p_strVersion)
{
    const QString documento = strCarpetaDocumentoBiblioteca(p_strBiblioteca, p_strCodigo);
    const QString version = p_strVersion.trimmed();
    if (documento.isEmpty() || !booNombreSeguro(version))
        return {};
    return KVG_FIC::strComponerRuta(documento, version);
}

QString strRutaComprimidoBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo, const QString &p_strVersion)
{
    // The code is checked by both helpers and the version by the second, so one refused name
    // empties the whole path.
    const QString documento = strCarpetaDocumentoBiblioteca(p_strBiblioteca, p_strCodigo);
    const QString nombre = strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion);
    if (documento.isEmpty() || nombre.isEmpty())
        return {};
    return KVG_FIC::strComponerRuta(documento, nombre);
}

bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const QString &p_strBiblioteca, const QString &p_strCodigo,
                                      const QString &p_strVersion, std::optional<Collection> &p_colErrores,
                                      clsGesDocKVO *p_objGesDoc)
{
    if (!p_booFTP_Realizado)
        return true;
    try {
        if (!p_objGesDoc)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        // Both paths are worked out before the manager is called, so a refused name stops the
        // operation before any extraction. The exception is caught below and becomes a line of the
        // log.
        const QString paquete = strRutaComprimidoBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion);
        const QString carpeta = strCarpetaVersionBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion);
        if (paquete.isEmpty() || carpeta.isEmpty())
            throw RunError(kErrInvalidProcedureCall, QStringLiteral("Código o versión no válidos para la biblioteca: '%1', '%2'.").arg(p_strCodigo, p_strVersion));
        // The version folder need not exist, since the manager creates it. Its failures are
        // already in p_colErrores, so false is passed on without another line.
        return p_objGesDoc->booDescomprimirCarpeta(paquete, carpeta, p_colErrores);
    } catch (const std::exception &error) {
        B_FUN_IMAGEN::AgregarErrorLog(RunError::describe(error), QStringLiteral("booGestionarComprimidoBiblioteca"), p_colErrores, true);
    }
    return false;
}

}  // namespace B_DOCKVO
