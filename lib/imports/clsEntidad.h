#pragma once
// clsEntidad: one importable entity, one row of IMPORTACION_ENTIDADES, with the texts of one
// language (columns ending "_EUS" when strIdioma is "E", "_CAS" otherwise). Private to the
// import manager.

#include "Collection.h"

#include <QString>

class clsEntidad : public ObjectBase {
public:
    QString strIdioma = QStringLiteral("C");
    QString strNombre;
    QString strDescricion;
    QString strDescripcionPlural;
    QString strPadre;
    QString strListaMensaje;
    QString strListaCodigo;
    QString strListaCampo;
    QString strTipoRegistro;
    QString strMensajeRechazo;
    Collection colFrases;
    Collection colEntidadesAsociadas;
    Collection colEntidadesDependientes;

    // Unless the first sentence is exactly "-".
    bool booComprobarExistencia() const;
    // Reads the row (keyed by upper-case column name); a missing column (ENTIDAD_ASOCIADA may
    // be missing) is shown under "Cargar Entidad", the rest is still read, and the answer is false.
    bool booCargar(const Collection &p_Dato);
    bool booEsEntidadAsociada(const QString &p_strEntidad) const { return colEntidadesAsociadas.contains(p_strEntidad); }
    // Both names are kept upper-cased, so mostly equal exactly; ignoring case never makes texts
    // of different lengths equal.
    bool booEsRaiz() const
    {
        return strPadre == strNombre ||
               (strPadre.size() == strNombre.size() && strPadre.compare(strNombre, Qt::CaseInsensitive) == 0);
    }
};
