#pragma once
// clsControladorGrid: drives a pick list shown in a FlexGrid. It reads the rows of one named
// SQL connection, filtered by query conditions and sorted by the fields the caller names,
// turns each row into an instance of the object `strItem`, fills the grid with one line per
// instance through the screen interface of the same name, heads the columns with the
// properties' descriptions, selects again the row whose key values the caller remembered,
// enables or disables the form's controls that need a row, and prints the list as a plain-text
// listing with titles and column totals.
//
// Order of use: configure (AddColumna, AddCondicionConsulta, AddControlDependiente,
// AddCampoSeleccion), Inicializar, then CargarGrid as often as needed. The managers, the form
// and the grid passed to Inicializar stay the caller's and must outlive the controller.
//
// User input to the program's windows is held back while a load runs (windows still repaint),
// so no action can start on a half-loaded list.
//
// Failures are shown in information boxes titled "Columnas del grid", "Inicialización del
// Grid ...", "Cargar Grid" or "Carga de una lista", and the operation goes on; the grid shows
// what was loaded. The SQL connection manager and the storage interface report their own.

#include "Collection.h"
#include "FlexGrid.h"
#include "Variant.h"

#include <QPointer>
#include <QWidget>
#include <QString>
#include <cstdint>

class clsGestorConexSQL;
class clsGestorPantallas;
class clsInterfazAlmacDAO36;
class clsgestorObjetos;

class clsControladorGrid {
public:
    clsControladorGrid() = default;

    // The loaded instances, without keys; item i is data row i of the grid.
    Collection Datos() const { return m_Datos; }
    void setDatos(const Collection &p_Datos) { m_Datos = p_Datos; }
    // Language of headings and cells.
    QString strIdioma = QStringLiteral("C");

    void ValoresSeleccion_ADD(const Variant &p_varValor);
    void ValoresSeleccion_RESET();
    // Column from 1, width in twips (0 hides it), the grid's alignment code.
    void AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion);

    // Keeps the references, maps every condition without a field to the connection's field of
    // its property, and applies the columns to the grid.
    void Inicializar(clsGestorPantallas *p_GestorPantallas, clsGestorConexSQL *p_GestorConexionesSQL,
                     clsInterfazAlmacDAO36 *p_GestorAlmacenamiento, clsgestorObjetos *p_GestorObjetos, QWidget *p_Form,
                     const QString &p_strConexion, const QString &p_strItem, const QString &p_strIdioma,
                     FlexGrid *p_Grid);

    // Number of loaded instances; the grid's selected row (0 on failure).
    int32_t lngFilas() const;
    int32_t lngFilaSeleccionada() const;

    // A condition "field operator value" on a property of `strItem`; the field is the one
    // given, or the connection's field of the property once Inicializar maps it.
    void AddCondicionConsulta(const QString &p_strCampoItem, const QString &p_strOperando, const Variant &p_varValor,
                              const QString &p_strCampo = QString());
    // Removes the first condition on the property (exact name).
    void RemoveCondicionConsulta(const QString &p_strCampoItem);
    // A control of the form (name and index, -1 for a single control) enabled only while the
    // list has rows.
    void AddControlDependiente(const QString &p_strNombre, int16_t p_intIndex);
    // A property position (from 1) compared with the selection values.
    void AddCampoSeleccion(int16_t p_intNumero);

    // Reloads the list ordered by the fields (field names of the connection) and selects the
    // remembered row, scrolling it to the top when asked and out of view.
    void CargarGrid(const Collection &p_CamposOrden, bool p_booFilaTopRow = false);
    // Fills the grid from the instances: one row each, headings from the descriptions of the
    // properties of `p_strObjeto`, first row selected.
    void CargarFlexGrid(FlexGrid *p_Grid, const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                        const QString &p_strObjeto, const QString &p_strIdioma);
    // Prints the instances as a listing of the grid's visible columns in Courier New of
    // `p_lngTama` points: titles, heading and numbered rows, and the totals of the properties
    // named in `p_colTotales`. Pages break as the lines fill them.
    void ImprimirFlexGrid(const QString &p_strTitulo, const QString &p_strTitulo2, FlexGrid *p_Grid,
                          const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                          const QString &p_strIdioma, const Collection &p_colTotales, bool p_booHorizontal,
                          int32_t p_lngTama = 7);
    // Selects data row `p_lngNum` (from 1) across all columns.
    void SeleccionarFilaGrid(FlexGrid *p_Grid, int32_t p_lngNum);

private:
    void AplicarColumnas();
    void HabilitarControlesDependientes(bool p_booHabilitar);
    int32_t lngBuscarFilaSeleccion() const;
    bool booCargarDatos(Collection &p_Datos, const Collection &p_CamposOrden);

    Collection m_Datos;
    Collection m_ValoresSeleccion;
    clsGestorPantallas *m_GestorPantallas = nullptr;
    clsGestorConexSQL *m_GestorConexionesSQL = nullptr;
    clsInterfazAlmacDAO36 *m_GestorAlmacenamiento = nullptr;
    clsgestorObjetos *m_GestorObjetos = nullptr;
    QPointer<QWidget> m_Form;
    QString m_strConexion;
    QString m_strItem;
    Collection m_CamposSeleccion;
    Collection m_ControlesDependientes;
    Collection m_CondicionesConsulta;
    Collection m_Columnas;
    QPointer<FlexGrid> m_Grid;
};
