#pragma once
// clsDocKVO: one printed-form document held in memory: the DOC properties, the pages (page
// collections of the PAG records, each with its CAM fields), the print-record lines it was built
// from (its RIM records, kept unchanged) and the variables of its package.
//
// The document manager feeds it print-record lines (booAgregarRegistroImpresion); the viewer
// shows its pages and saves it (booGuardar): RIM records and page pictures into an IMP package
// (clsFicIMP), own-order base64, compressed by the host service into the file named. A copy
// marked by the variable BORRADOR "S" shows the watermark on every page; the watermark lives
// only in the page collections, never in the RIM records, so a saved document does not carry it.
//
// Failures: booAgregarRegistroImpresion and colPreimpresosWMF show theirs in an information box
// titled with their name; booGenerarFicheroRIM and booGuardar note theirs in the run log. Every
// temporary file of a save is removed, whatever happened, and the log is kept as "KVO-SAVE".

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class clsGesDocKVO;

class clsDocKVO : public ObjectBase {
public:
    clsDocKVO();
    ~clsDocKVO() override;

    // The document of a collection item (nullptr when the item holds none).
    static std::shared_ptr<clsDocKVO> deVariant(const Variant &p_valor) { return p_valor.objectAs<clsDocKVO>(); }

    QString strArchivo;                          // set by the viewer; never read here
    std::optional<Collection> colPropiedades;    // the DOC catalogue; none until a DOC record
    Collection colPaginas;                       // page collections in record order
    std::optional<Collection> colVariablesInternet;  // NOMBRE / VALOR items under the upper-cased name

    // Writes the RIM records, one per line with CR LF, over the file; an empty name gets a new
    // "KVO" temporary file, whose path comes back.
    bool booGenerarFicheroRIM(QString &p_strFichero, std::optional<Collection> &p_colInforme) const;
    int32_t lngNumRegsRIM() const { return int32_t(m_rim.count()); }
    // The library picture of every distinct page code (FICHERO, CODIGO under the code); none
    // when any page's picture is missing (each missing one named in a box).
    std::optional<Collection> colPreimpresosWMF(const QString &p_strBiblioteca) const;
    // Saves the document as a package file through the manager's format table and host service.
    // The file is written only by the host's compression, so a failure leaves it as it was.
    bool booGuardar(const QString &p_strFichero, clsGesDocKVO *p_objGesDoc) const;
    QString strVariableInternet(const QString &p_strNombre) const;
    QString strCodigoDocumento() const;
    QString strVersionDocumento() const;

    // For the document manager: one print-record line; false (nothing kept) for a line without a
    // record type.
    bool booAgregarRegistroImpresion(const QString &p_strLinea);

private:
    static void AgregarCampo(Collection &p_colCampos, const QString &p_strTipo, int32_t p_lngX, int32_t p_lngY,
                             const QString &p_strValor);
    QString strMarcaAgua() const;

    Collection m_rim;
};
