#pragma once
// clsVisor: the file viewer. The caller sets the configuration (language, Visor.ini, read
// database, format table, file masks, unknown-format code), calls booInicializar and, only when
// that answers true, Mostrar, which shows the viewer window (F_PANTALLA_VISOR) and returns
// when the user has closed it.
//
// It owns the three companions the windows work with: the file processor holding the record
// formats (GesFicheros), the record types (objGesTipos) and the viewer's messages
// (objGesMsg), all loaded once by booInicializar and kept in memory. It also answers the record
// services the windows call: a record's type, its field values, one field's value and the facts
// of a type.
//
// Failures: booInicializar shows the two configuration messages (both masks blank; a missing
// read database) and any step's failure in an information box, then answers false. The other
// members trap their failures in an information box titled with their label and give their
// empty result. Window thread only.

#include "ClsGestorTipos.h"
#include "Collection.h"
#include "clsGesMSG.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsProcesadorFicheros;

namespace platform {
class Database;
}

class clsVisor {
public:
    clsVisor();
    ~clsVisor();
    clsVisor(const clsVisor &) = delete;
    clsVisor &operator=(const clsVisor &) = delete;

    QString strIdioma = QStringLiteral("C");
    QString strFicheroConfiguracion;
    QString strTablaFormatoEntrada;
    // Kept for callers; the viewer never reads it.
    std::shared_ptr<platform::Database> objBDatos;
    QString strMascaraFicDisquete;
    QString strMascaraFicInternet;
    QString strBDL;
    // The format tried for a record that fails identification ("9" from the main program).
    QString strFormatoDesconocido;
    // Font size in points of the printed listing.
    int32_t lngTamaño = 7;
    QString strNombre = QStringLiteral("VISOR");

    clsProcesadorFicheros &GesFicheros() const { return *m_gesFicheros; }
    ClsGestorTipos &objGesTipos() { return m_gesTipos; }
    const ClsGestorTipos &objGesTipos() const { return m_gesTipos; }
    clsGesMSG &objGesMsg() { return m_gesMsg; }
    const clsGesMSG &objGesMsg() const { return m_gesMsg; }

    // Checks the configuration, then loads messages, formats and types from strBDL (opened
    // shared and read-only, closed again). True when everything was loaded.
    bool booInicializar();
    // Shows the viewer window and returns when it has closed (a nested event loop).
    void Mostrar();

    // The description rows of format p_strTipo (the file processor's ObtenerDatosFormato), each
    // field's heading (item 9) in the run's language: in a Basque run the format table's DES_EUS
    // of that field, or its Castilian heading when the table gives none. An unknown format
    // appends nothing, after the file processor's boxes titled "Obtener Datos Formato".
    void ObtenerDatosFormato(const QString &p_strTipo, Collection &p_Filas) const;
    // The field values of the record (the file processor's CamposValoresCOL view).
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, Collection &p_Col) const;
    QString strObtenerCampoContenido(const QString &p_strTipo) const;
    QString strObtenerDescripcion(const QString &p_strTipo) const;
    QString strObtenerTipoPadre(const QString &p_strTipo) const;
    bool booExclusivoColectivas(const QString &p_strTipo) const;
    // The record's type: the identifying format when the record passes its checks and the
    // type is known; else, when strFormatoDesconocido is not blank, that code when the record
    // with its first character replaced by it passes that format; else empty. The caller's
    // text is never changed.
    QString strObtenerFormato(const QString &p_strReg) const;
    // The raw text of a field, the format identified by the record's defining fields only.
    QString strObtenerValorCampo(const QString &p_strReg, const QString &p_strCampo) const;
    // Whether a record of type p_strTipo is whole: exactly as long as its type's layout, and
    // its type's content field is a field of the format its defining fields name (the one
    // strObtenerValorCampo reads it through). A record cut short or run long, or one whose
    // label cannot be read, is damaged. Silent.
    bool booRegistroEntero(const QString &p_strReg, const QString &p_strTipo) const;

private:
    bool booComprobarParametros();

    std::unique_ptr<clsProcesadorFicheros> m_gesFicheros;
    ClsGestorTipos m_gesTipos;
    clsGesMSG m_gesMsg;
};

// Shows the viewer window for p_objVisor and returns when the user has closed it. It is defined
// with the window, so the viewer needs no more of the window than this.
void MostrarVentanaVisor(clsVisor &p_objVisor);
