#pragma once
// clsGestorMarcas: a mark per numeric error code, with a default mark ("@" from creation on)
// for every code without one of its own. The presentation and the import object register "*"
// for the codes they pass over and stop at the first error whose mark is not "*".

#include "Collection.h"

#include <QString>
#include <cstdint>

class clsGestorMarcas {
public:
    QString strMarcaDefecto = QStringLiteral("@");

    // Registers the mark under "K_" + code; a code that has a mark keeps it (box without title).
    void AgregarMarca(int32_t p_lngCodigoError, const QString &p_strMarca);
    // The code's mark, or strMarcaDefecto when it has none. Shows nothing.
    QString strObtenerMarca(int32_t p_lngError) const;

private:
    static QString strClaveMarca(int32_t p_lngCodigo) { return QStringLiteral("K_") + QString::number(p_lngCodigo); }
    Collection m_colMarcas;
};
