#pragma once
// B_DOCKVO: names and places of the form library, and the unpacking of a fetched library
// package. Below the library root (clsGesDocKVO::strBiblioteca):
//   root/code                       the document folder (code trimmed, case kept)
//   root/code/CODE_VERSION.KVL      the library package (both trimmed and upper-cased)
//   root/code/version               the version folder, which receives the unpacked pictures
// and, on the FTP server, the sub-folder CODE. An empty root gives paths that start with the code.
//
// Names that come from a package or a server (codes, versions, file names) become parts of a
// path only when booNombreSeguro accepts them; the path functions give the empty text for any
// other name, so nothing is ever written outside the library.

#include "Collection.h"

#include <QString>
#include <optional>

class clsGesDocKVO;

namespace B_DOCKVO {

// A plain name: letters, digits, "_", "-" and "." (not first), nothing else; not empty.
bool booNombreSeguro(const QString &p_strNombre);

QString strNombreComprimidoBiblioteca(const QString &p_strCodigo, const QString &p_strVersion);
QString strCarpetaDocumentoBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo);
QString strSubCarpetaFTPDocumento(const QString &p_strCodigo);
QString strCarpetaVersionBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo, const QString &p_strVersion);
QString strRutaComprimidoBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo, const QString &p_strVersion);

// Nothing fetched: true, the library untouched. Otherwise the package is unpacked into its
// version folder by the manager (booDescomprimirCarpeta). A missing manager or an unsafe code or
// version is a marked error line of the run log and false.
bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const QString &p_strBiblioteca, const QString &p_strCodigo,
                                      const QString &p_strVersion, std::optional<Collection> &p_colErrores,
                                      clsGesDocKVO *p_objGesDoc);

}  // namespace B_DOCKVO
