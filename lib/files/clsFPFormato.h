#pragma once
// clsFPFormato: one custom format of a custom-format file: a named, ordered set of clsFPCampo
// keyed by name. It saves and loads its section and its fields, numbers its fields and works
// out its key fields and record length (GenerarDatosCalculados), takes a record's values,
// identifies its records by their key fields, and validates values into message texts.

#include "Collection.h"
#include "clsFPCampo.h"

#include <QString>
#include <cstdint>

class clsFPFormato : public ObjectBase {
public:
    QString strNombre;
    QString strDescripcionCAS;
    QString strDescripcionEUS;
    int32_t lngNumero = 0;
    Collection colCampos;  // clsFPCampo keyed by strNombre

    QString strClaveFormatoINI() const;  // "Formato" + number in at least two digits
    int32_t lnglongitud() const { return m_longitud; }

    bool booGuardar(const QString &p_strFichero, int32_t p_lngNumero);
    bool booGuardarCampo(const QString &p_strFichero, const clsFPCampo &p_objCampo) const;
    bool booCargar(const QString &p_strFichero, int32_t p_lngNumero);
    // Replaces the collection's content by the record's values, keyed by field name or by
    // "K_" + counter (fields without counter left out); fields not importable give the empty
    // text unless p_booRecuperarNoImportables.
    void ObtenerValores(const QString &p_strRegistro, Collection &p_colValores, bool p_booRecuperarNoImportables,
                        bool p_booRecuperarConNombre) const;
    // True when the format has key fields and each holds its default, compared in key form.
    bool booIdentificarRegistro(const QString &p_strRegistro) const;
    void GenerarDatosCalculados();
    // Validates values keyed by field name; messages appended to p_colErrores.
    bool booValidar(const Collection &p_colDatos, Collection &p_colErrores, bool p_booValidarCamposNoImportables,
                    bool p_booValidarCamposObligatorios) const;
    // Appends per field: format name, field number, then the field's eleven entries.
    void ObtenerDatosFormato(Collection &p_colDatos) const;

    template <class Visit> void forEachField(Visit visit) const;

private:
    Collection m_camposClave;
    int32_t m_longitud = 0;
};

template <class Visit> void clsFPFormato::forEachField(Visit visit) const
{
    for (const auto &entry : colCampos) {
        if (const auto field = entry.value.objectAs<clsFPCampo>())
            visit(*field);
    }
}
