#pragma once
// clsEntidad: one importable entity, one row of IMPORTACION_ENTIDADES, with the texts of one
// language (columns ending "_EUS" when strIdioma is "E", "_CAS" otherwise). Private to the
// import manager.

#include "Collection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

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
// A record that no one else holds can keep its values packed in one text under its type's
// keys (a file of 50,000 records would otherwise keep 50,000 collections of small texts);
// its MAC view is then rebuilt when asked for, and kept until Soltar lets it go.
class clsDatoImp : public ObjectBase {
public:
    clsDatoImp() = default;
    // Keeps the record's own MAC collection (the one the importer saw).
    clsDatoImp(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
               const QString &p_strClavePadre);
    // Packs the values of p_colMac when its keys are p_lstClaves (empty: they become its keys)
    // and every value is a text; otherwise keeps the collection.
    static std::shared_ptr<clsDatoImp> empaquetado(const Collection &p_colMac, QStringList &p_lstClaves,
                                                   const QString &p_strEntidad, const QString &p_strClave,
                                                   const QString &p_strClavePadre);

    // The record's MAC view: the same collection on every call until Soltar.
    Collection colMac() const;
    bool booEmpaquetado() const { return !m_lstClaves.isEmpty(); }
    // A packed record lets its rebuilt view go (a kept collection stays).
    void Soltar() const;

    QString strEntidad;
    QString strClave;
    QString strClavePadre;

private:
    mutable std::optional<Collection> m_colMac;
    QStringList m_lstClaves;
    QString m_strValores;  // each value preceded by its length as one character
};
