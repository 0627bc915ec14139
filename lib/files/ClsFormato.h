#pragma once
// ClsFormato: one record format (one record type of a format definition table): its items in
// record order, each a field (ClsCampo, "CAMPO") or a repeating table (clsTabla, "TABLA"),
// keyed by name. It lays out the start positions once loading is complete, identifies its
// records, takes records apart into the record views, builds records from them and checks
// them. Owned by the facade's colFormatos; every routine traps its own failures (information
// box titled with its label) and goes on as its member says.

#include "ClsCampo.h"
#include "Collection.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class clsInformeErrores;
class clsTabla;

class ClsFormato : public ObjectBase {
public:
    const QString &strNombre() const { return m_nombre; }
    void setStrNombre(const QString &name);  // stored upper-cased and trimmed
    // The items in record order (the collection itself: changes through it change the format).
    Collection colCampos() const { return m_campos; }
    // Record length: the real widths of the fields plus the lengths of the tables.
    int32_t lnglongitud() const;

    // Loading.
    bool booAgregarCampo(const Collection &p_Datos, const QString &p_strFormato, const QString &p_strTabla,
                         const QString &p_strCampoPosterior = QString());
    void AgregarTabla(const std::shared_ptr<clsTabla> &p_Tabla);
    void AgregarCampoTabla(const QString &p_strTabla, const Collection &p_Datos, const QString &p_strNomFto,
                           const QString &p_strNomTablaBD, int16_t &p_intRestantes);
    bool booAgregar_LngIni_Campos();
    bool booTieneTabla() const;
    bool booExiste_Si_No_Tabla(Collection &p_Datos) const;
    // True when every defining field holds its default value (trimmed, without case).
    bool booIdentificarRegistro(const QString &p_strRegistro) const;

    // Field access.
    QString strExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                            int16_t p_intNumFila) const;
    bool BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, const QString &p_strNombreCampo,
                         const QString &p_strTabla, int16_t p_intNumFila, bool p_booMostrarMensajeError,
                         QString &p_strMensajeError) const;
    int32_t lngLongitudCampo(const QString &p_strTabla, const QString &p_strCampo) const;
    int32_t lngContadorCampo(const QString &p_strCampo) const;
    int32_t lngNumFilasTabla(const QString &p_strTabla) const;

    // Record views.
    bool booCargar_Maestro(const QString &p_strRegistro, Collection &p_Maestro, const QString &p_strMa) const;
    // The same with the view's code read already.
    bool booCargar_Maestro(const QString &p_strRegistro, Collection &p_Maestro, ClsCampo::Vista p_vista) const;
    bool booObtenerValorCampoTabla(const QString &p_strRegistro, Collection &p_Datos) const;
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, Collection &p_Datos) const;

    // Composition in mode "MAO", "MAC", "COL" or "VAC"; the empty text after a failure.
    QString strConstruirRegistro(const Collection &p_Datos, const QString &p_strModo, FieldFault *fault = nullptr) const;

    // Verification of every item; p_objInforme may be null.
    bool booVerificarRegistro(const QString &p_strRegistro, Collection &p_Errores, clsInformeErrores *p_objInforme,
                              bool p_booValidarNum) const;
    // True when checking a record can show no box: every item is a field outside tables with
    // a known type code.
    bool booVerificacionSilenciosa() const;
    // Has no effect; kept for the callers' sake.
    void EliminarErroresTipo(const QString &p_strRegistro, Collection &p_colModificaciones) const;

    // Editing in memory (positions stay those of the last load).
    // Inserts the placeholder field "CPO_KKK" before an item; one at a time.
    void AgregarCampoVacio(const QString &p_strCampoPosterior);
    // Removes an item by key; an empty name means the placeholder once one was inserted.
    bool booBorrarCampo(const QString &p_strNombre);

    // Descriptions.
    void ObtenerInforme(Collection &p_Datos) const;           // header, a line per field, footer
    void ObtenerDatosFormato(Collection &p_Datos, const Idioma &p_Idioma) const;  // 13 values per field
    bool booGridCampos(Collection &p_Lista) const;             // a grid line per field; false for a table
    bool booLstbox_Maestro_For(Collection &p_Datos, Collection &p_colLst) const;  // the master listing
    void ObtenerResumen(Collection &p_Datos) const;            // a summary line per item

private:
    void appendHeader(Collection &lines) const;
    bool booIdentificarCampo(const QString &p_strNombre, const QString &p_strTabla) const;
    void reportMissingField(const QString &p_strNombre) const;
    const ClsCampo *fieldOf(const QString &p_strNombre, const QString &p_strTabla) const;

    // An item as the record routines take it: a field, a table, or neither.
    struct Elemento {
        const ClsCampo *campo = nullptr;
        const clsTabla *tabla = nullptr;
    };
    // The items in record order, told apart once instead of once per record of a file; taken
    // again whenever the items changed since.
    const std::vector<Elemento> &elementos() const;
    // Drops what was taken from the items when they changed since.
    void alDia() const;

    // The MAO split of a format whose items are all plain fields, worked out once: the objects
    // in the order they first appear (each under the name it first appears with) and their
    // fields in record order. None when an item would make the split fail or show a box
    // (a table, a field of a table, two fields of one object under one property).
    struct ObjetoMao {
        QString nombre;
        std::vector<const ClsCampo *> campos;
    };
    const std::optional<std::vector<ObjetoMao>> &planMao() const;
    // The MAC split of a format whose items are all plain fields, worked out once: the fields
    // with a counter, in record order. None when an item would make the split fail or show a
    // box (a table, a field of a table, two fields under one counter).
    const std::optional<std::vector<const ClsCampo *>> &planMac() const;

    QString m_nombre;
    Collection m_campos;
    mutable std::vector<Elemento> m_elementos;
    // The fields that tell the format's records, in record order; taken with m_elementos.
    mutable std::vector<const ClsCampo *> m_definidores;
    // booVerificacionSilenciosa's answer; taken with m_elementos.
    mutable bool m_silenciosa = false;
    mutable std::optional<std::optional<std::vector<ObjetoMao>>> m_planMao;
    mutable std::optional<std::optional<std::vector<const ClsCampo *>>> m_planMac;
    // The fields outside tables found so far, under the name exactly as asked for.
    mutable QHash<QString, const ClsCampo *> m_camposPorNombre;
    mutable std::optional<quint64> m_tomados;  // the items' change count both were taken at
    int16_t m_marcadores = 0;  // attempts to insert the placeholder field
};
