#pragma once
// clsFPFichero: a custom-format file, a settings file of sections General, FormatoNN and
// FormatoNN_CampoNN read and written key by key (KVG_FINI: Windows-1252, sections and keys
// without case). It loads and saves the formats (clsFPFormato), saves or replaces one field,
// finds the format of a record and returns its values, builds a record from values, describes a
// format, and turns the record formats of a file processor into custom formats.
// Saving writes keys over what the file holds; sections beyond the counts stay and are not read.

#include "Collection.h"
#include "clsFPFormato.h"

#include <QString>
#include <cstdint>

class clsProcesadorFicheros;

class clsFPFichero {
public:
    QString strDescripcionCAS;
    QString strDescripcionEUS;
    Collection colFormatos;  // clsFPFormato keyed by strNombre, in file order

    QString strFichero() const { return m_fichero; }  // the file last loaded with success

    bool booCargar(const QString &p_strFichero);
    bool booGuardarCampo(const QString &p_strFormato, const QString &p_strCampo);
    bool booModificarCampo(const QString &p_strFormato, const std::shared_ptr<clsFPCampo> &p_objCampo);
    bool booGuardar(const QString &p_strFichero);
    bool booFTO_MAC(const QString &p_strRegistro, Collection &p_colValores, QString &p_strFormato, bool p_booValidar,
                    bool p_booRecuperarValoresNoImportables, Collection *p_colErrores);
    // Reads a record's values with the named format, or the first format that identifies it
    // (its name returned in p_strFormato); validates them when asked. p_colErrores may be null.
    bool booRecuperarValoresRegistro(const QString &p_strRegistro, Collection &p_colValores, QString &p_strFormato,
                                     bool p_booValidar, bool p_booRecuperarValoresNoImportables,
                                     Collection *p_colErrores, bool p_booPorContador);
    // Adds custom formats made from the facade's formats: all of them from the last to the
    // first when p_colFormatos is null, else those it names (keys or positions), in its order.
    bool booImportarFormato(const clsProcesadorFicheros &p_ProcesadorFicheros, const Collection *p_colFormatos);
    // The record built from values keyed by field name; empty when a value is refused.
    QString strGenerarRegistro(const QString &p_strFormato, const Collection &p_colValores);
    void GenerarDatosCalculados();
    void ObtenerDatosFormato(const QString &p_strFormato, Collection &p_colDatos) const;

private:
    clsFPFormato &formatNamed(const QString &name) const;
    QString m_fichero;
};
