#pragma once
// clsTabla: a repeating group of fields inside a record format. It occupies one stretch of the
// record at its place: lngFilas rows of its fields laid side by side, one row after another.
// Created by the format loader from a row whose CONTADOR is "TAB"; it then receives the number
// of field rows its LONGITUD announces. Every member traps its own failures (information box
// titled with its label) and goes on.

#include "ClsCampo.h"
#include "Collection.h"
#include "FileSupport.h"

#include <QString>
#include <cstdint>

class clsInformeErrores;

class clsTabla : public ElementoFormato {
public:
    QString strTipoObjeto() const override { return QStringLiteral("TABLA"); }

    const QString &strNombre() const { return m_nombre; }
    void setStrNombre(const QString &name);  // stored upper-cased and trimmed
    int32_t lngFilas() const { return m_filas; }
    int32_t intCamposEsperados() const { return m_camposEsperados; }
    void setIntCamposEsperados(int32_t count) { m_camposEsperados = count; }
    int32_t lngCampos() const { return m_campos.count(); }
    int16_t intCampos() const { return int16_t(m_campos.count()); }
    // The fields of one row, keyed by field name, in row order.
    Collection colCampos() const { return m_campos; }

    int32_t lngLongitudFila() const;
    int32_t lngLongRealTabla() const;
    // Declared length of a field of the row; 0 after a box for an unknown name.
    int32_t lngLongitudCampo(const QString &p_strCampo) const;
    // The field's text in the last row.
    QString strExtraerCampo(const QString &p_strRegistro, const QString &p_strCampo) const;

    // Reads the table-opening row: rows from TIPO_DATO, name from NOMBRE, expected fields from
    // the leading number of LONGITUD.
    void AsignarPropiedades(const Collection &p_Datos);
    // Takes the next field row while fields are still expected (the count drops also when the
    // row is refused); refuses with a box once the table is complete.
    void AgregarCampo(const Collection &p_Datos, const QString &p_strFormato, const QString &p_strTablaBD,
                      bool p_booConClave = false);
    // Positions of the fields of row 1 from p_lngInicial; moves p_lngInicial past the table.
    bool booAgregar_LngIni_Campos(int32_t &p_lngInicial);

    // Record views and composition, row by row.
    bool booObtenerValorCampo(const QString &p_strRegistro, Collection &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, Collection &p_Datos) const;
    bool booCargar_Maestro(const QString &p_strRegistro, Collection &p_Maestro, const QString &p_strMaestro) const;
    // The table's stretch of a record from the rows under its name in p_Datos; missing rows
    // come out as defaults. Empty text after two boxes when p_Datos lacks the table.
    QString strValorFichero(const Collection &p_Datos, const QString &p_strMa, FieldFault *fault = nullptr) const;
    bool booVerificarRegistro(const QString &p_strRegistro, int16_t p_intFila, Collection &p_Errores,
                              clsInformeErrores *p_objInforme) const;
    QString strResumenTabla(const QString &leading, const QString &separator) const;

    // Descriptions, row by row; the field number goes on from the caller's.
    void ObtenerInforme(Collection &p_Datos, int16_t &p_intNumCampo) const;
    void ObtenerDatosTabla(Collection &p_Datos, int16_t &p_intNumCampo, const QString &p_strFormato,
                           const Idioma &p_Idioma) const;
    bool booLstbox_Maestro(Collection &p_Datos, Collection &p_colLst, QString &p_strObjeto) const;

    // The fields in row order.
    template <class Visit> void forEachField(Visit visit) const
    {
        for (const auto &entry : m_campos) {
            if (const ClsCampo *field = files::itemAs<ClsCampo>(entry.value))
                visit(*field);
        }
    }

private:
    QString m_nombre;
    int32_t m_filas = 0;
    int32_t m_camposEsperados = 0;
    Collection m_campos;
};
