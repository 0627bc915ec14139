#pragma once
// clsEntidad: one importable entity, one row of IMPORTACION_ENTIDADES, with the texts of one
// language (columns ending "_EUS" when strIdioma is "E", "_CAS" otherwise). Private to the
// import manager.

#include "Collection.h"

#include <QString>
#include <memory>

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
    bool booEsRaiz() const { return strPadre.compare(strNombre, Qt::CaseInsensitive) == 0; }
};

// clsFtoImportacion: one registered import format, with its own file processor.
class clsProcesadorFicheros;
class clsFtoImportacion : public ObjectBase {
public:
    clsFtoImportacion();
    ~clsFtoImportacion() override;
    QString strNombre;
    QString strFichero;
    QString strDescripcion;
    std::unique_ptr<clsProcesadorFicheros> objGesFicheros;
    bool booEditable = false;
    QString strNotaAviso;
};

// clsDatoImp: one kept record of an import: its MAC values, entity, key and parent key.
class clsDatoImp : public ObjectBase {
public:
    clsDatoImp() = default;
    // Takes the record's own MAC collection (the one the importer saw), not a copy of its items.
    clsDatoImp(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
               const QString &p_strClavePadre)
        : colMac(p_colMac), strEntidad(p_strEntidad), strClave(p_strClave), strClavePadre(p_strClavePadre)
    {
    }
    Collection colMac;
    QString strEntidad;
    QString strClave;
    QString strClavePadre;
};
