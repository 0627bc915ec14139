#pragma once
// clsDocumentoImpresion: one document of a print definition: its code, its description in the
// chosen language and the mark names it registers (column MARCAS, comma separated). Every page
// of the document carries every registered mark, empty unless its row sets it.
// booAsignarPopiedades traps its failures under its own name and goes on with the next step.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <optional>

class clsDocumentoImpresion : public ObjectBase {
public:
    QString strCodigo;
    QString strDescripcion;

    // The registered names in order, each under itself; nothing before booAsignarPopiedades.
    const std::optional<Collection> &colMarcasRegistradas() const { return m_marks; }
    bool booAsignarPopiedades(const Collection &p_Datos);
    // The name trimmed and upper-cased is registered; the empty name always is.
    bool booMarcaRegistrada(const QString &p_strMarca) const;

private:
    std::optional<Collection> m_marks;
};
