#pragma once
// clsPaginaImpresion: one page of a print document: its definition row (code, description and
// form picture in the chosen language, orientation, sheet, annex and special marks, vital), its
// marks, its lists (loaded with the page) and its fields (loaded from the fields table joined
// with [PARTIDAS MAESTRO] on first use, ordered by PY then PX, and kept). It prints itself on
// the processor's output: the form picture, every field, every list of the list layout of its
// own fields (booNuevaVersion), then the new page.
//
// A page with missing list data, or a form picture missing in printer mode, leaves the
// processor's document incomplete besides its box. Failures are trapped under each operation's
// label and the next step runs.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ClsProcesadorImpresion;
class clsCampoImpresion;
class clsDocumentoImpresion;
class clsListaImpresion;

namespace platform {
class Database;
}

using ColCampos = std::vector<std::shared_ptr<clsCampoImpresion>>;

class clsPaginaImpresion : public ObjectBase {
public:
    QString strDocumento;
    QString strCodigo;
    QString strDescripcion;
    QString strFichero;
    bool booVital = false;
    QString strTag;
    QString strOrientacion = QStringLiteral("V");
    QString strNumHoja;
    QString strAnexo;
    QString strEspecial;
    QString strIdPagFtoComun;

    int32_t lngOrientacion() const;
    // The lists under "K_" + list code; nothing before the page loaded.
    const std::optional<Collection> &colListasImpresion() const { return m_lists; }
    const std::optional<Collection> &colListas() const { return m_lists; }
    bool booEsAnexo() const;
    std::shared_ptr<clsListaImpresion> objListaImpresion(const QString &p_strCodigo) const;
    // A missing mark shows "No se encuentra la marca ..." and reads "" (let: no change).
    QString strMarca(const QString &p_strNombre) const;
    void strMarca(const QString &p_strNombre, const QString &p_strValor);
    QString strPropiedadesGrid() const;
    QString strPropiedadesCampos(ClsProcesadorImpresion *p_objPi, int32_t p_lngNum);

    void ImprimirPaginaPrueba(ClsProcesadorImpresion *p_objPi);
    // Prints the page when it is to be printed (forced, vital, list data, or a vital field with
    // a value); `p_booPaginaImpresa` tells whether it was.
    void ImprimirPag(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos, bool p_booImprimirSiempre,
                     const std::optional<Collection> &p_colDatosListas, bool &p_booPaginaImpresa);
    // One listing page: the non-table fields, then up to `p_lngMax` rows taken from the front of
    // `p_DatosList`, `p_lngSalto` twips apart.
    void ImprimirListado(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos, Collection &p_DatosList,
                         int32_t p_lngMax, int32_t &p_lngSalto);
    // The form, then every annex item of `p_Datos`, which ends empty.
    void ImprimirAnexo(ClsProcesadorImpresion *p_objPi, Collection &p_Datos);
    void ImprimirPreImpreso(ClsProcesadorImpresion *p_objPi);

    // Engine side.
    bool booAsignarPropiedades(platform::Database &p_Dtb, const clsDocumentoImpresion &p_objDocumento,
                               const Collection &p_colFila, const QString &p_strTablaListas,
                               const QString &p_strTablaCampos);
    bool booCargarListas(platform::Database &p_Dtb, const clsDocumentoImpresion &p_objDocumento,
                         const QString &p_strTablaListas, const QString &p_strTablaCampos);
    bool booAsignarMarcas(const QString &p_strMarcas, const clsDocumentoImpresion &p_objDocumento);
    bool booAgregarMarca(const QString &p_strNombre, const QString &p_strValor);
    QString strRutaPreimpreso(ClsProcesadorImpresion *p_objPi) const;
    void ImprimirContenido(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos,
                           const std::optional<Collection> &p_colDatosListas);
    void ImprimirContenidoListado(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos, Collection &p_DatosList,
                                  int32_t p_lngMax, int32_t &p_lngSalto);
    // The fields in print order, loaded once; nullptr when they cannot be loaded.
    const ColCampos *colCampos(ClsProcesadorImpresion *p_objPi);

private:
    bool hasVitalValue(ClsProcesadorImpresion *p_objPi, const Collection &p_Datos);
    std::vector<std::shared_ptr<clsListaImpresion>> listsOfOwnFields() const;

    std::optional<Collection> m_marks;
    std::optional<ColCampos> m_fields = ColCampos();
    std::optional<Collection> m_lists;
};
