#pragma once
// clsComboConsulta: one filter of the presentation selection list, loaded from a row of the
// manager's filter table (<name>_COMBOS). It offers the distinct codes of one column of the
// listed query, shown by the texts of a second column, optionally headed by the entry for all
// values ("(TODOS)"), fills a drop-down with them, and puts the code of the entry the user
// chose into its code column's filter value.
//
// Entry n of the drop-down it filled (from 0) stands for row n + 1 of colValores; the entries
// carry nothing else. The filter does not own its manager nor its columns (the manager owns
// them all); objGesPresentacion must be set and the manager's columns loaded before booCargar.
//
// Failures: each operation shows a failing step under its title ("Cargar Valores de Combo",
// "Cargar", "Cargar Combo Box", "Property let Valor Seleccionado") and goes on with the next.

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <memory>

class QComboBox;
class clsCampoConsulta;
class clsGesPresentacion;

class clsComboConsulta : public ObjectBase {
public:
    QString strNombre;
    QString strDescripcion;
    bool booOpcionTodos = false;
    int32_t lngAnchura = 0;
    std::shared_ptr<clsCampoConsulta> objCampoCodigo;
    std::shared_ptr<clsCampoConsulta> objCampoDescripcion;
    clsGesPresentacion *objGesPresentacion = nullptr;
    // The entries' rows in list order; the all-values entry is an empty row.
    Collection colValores;

    // Loads the fields from a configuration row; true when every step succeeded.
    bool booCargar(const Collection &p_Valores);
    // Reads the distinct codes and texts from the manager's write database (listed query).
    void CargarValores();
    // Fills the drop-down (cleared first) from colValores, selecting the entry of the code
    // column's filter value, if any.
    void CargarComboBox(QComboBox *p_Cbo);
    // Takes the position chosen in the drop-down (from 0; -1 none) and sets the filter value.
    void setLngValorSeleccionado(int32_t p_lngPosicion);
};
