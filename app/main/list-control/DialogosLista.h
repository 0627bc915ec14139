#pragma once
// The list control's search and sort dialogs as the control sees them. frmListaBuscar and
// frmListaOrdenar are the ones; CrearBuscadorLista and CrearOrdenadorLista (in their files)
// make them, so the control needs no more of them than this. Languages are 0 Castilian,
// 1 Basque.

#include "Collection.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

// A search as the user asks for it: the text, the 0-based position of the column in the list's
// definitions, and the match mode (0 contains, 1 whole text, 2 starts with).
struct BusquedaLista {
    QString strTexto;
    int16_t intIndexCampo = 0;
    int16_t intIndexCoincidir = 0;
};

// The search dialog: it records the user's request in its state (1 loading, 4 waiting, 5 search
// from the first row, 8 search after the current row, 6 close) and the control, waiting for the
// state to change, does the search.
class iBuscadorLista {
public:
    virtual ~iBuscadorLista() = default;
    virtual QWidget *widget() = 0;
    // Sets the dialog up with the last search over the columns p_colCampos (clsControlLista) and
    // ends waiting (4).
    virtual void Cargar(const BusquedaLista &p_Busqueda, const Collection &p_colCampos, int16_t p_intIdioma) = 0;
    // The search as the user last asked for it.
    virtual BusquedaLista Busqueda() const = 0;
    virtual int16_t Estado() const = 0;
    virtual void setEstado(int p_intEstado) = 0;
    // Runs p_alCambiar at each change of state, while p_contexto lives.
    virtual void AlCambiarEstado(QObject *p_contexto, std::function<void()> p_alCambiar) = 0;
};

// A search dialog, a tool window of p_Padre.
iBuscadorLista *CrearBuscadorLista(QWidget *p_Padre);

// The sort dialog: given the column definitions, the sortable fields and the list's order when
// it has one, then shown modal; after an accepted dialog, the chosen order
// ({"CAMPO", "TIPO_ORDEN"} entries).
class iOrdenadorLista {
public:
    virtual ~iOrdenadorLista() = default;
    virtual void Preparar(int16_t p_intIdioma, const Collection &p_colDefinicion, const Collection &p_CamposOrdenables,
                          const std::optional<Collection> &p_Orden) = 0;
    // Lays the dialog out and fills its lists, then shows it modal.
    virtual void Mostrar() = 0;
    virtual bool booAceptado() const = 0;
    virtual Collection OrdenElegido() const = 0;
};

// A sort dialog over p_Padre.
std::unique_ptr<iOrdenadorLista> CrearOrdenadorLista(QWidget *p_Padre);

// The makers of the two dialogs, which a control receives when it is created so that it does not
// need them to link; the real ones by default, taken where a control is made.
struct FabricasDialogosLista {
    std::function<iBuscadorLista *(QWidget *)> buscador = CrearBuscadorLista;
    std::function<std::unique_ptr<iOrdenadorLista>(QWidget *)> ordenador = CrearOrdenadorLista;
};
