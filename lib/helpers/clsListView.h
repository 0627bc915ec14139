#pragma once
// clsListView: drives one list view (a QTreeWidget used as a report view) for a window:
// sets it up, registers its columns (shown and hidden ones, keyed "K_0", "K_1", ... in call
// order), adds rows from collections of values (value j belongs to the j-th registered
// column; hidden columns take a value that is not shown), sorts by a column and marks it in
// its header, answers selection questions, and keeps column widths and the sort state in a
// settings file.
//
// Units: widths in twips (15 to a pixel); header numbers and row numbers count from 1 in
// the control's present order; the sort column is a 0-based sub-item number.
// Failures: every operation traps its own. Those with a title below show an information box
// with the failure's description under that title, and a Boolean result becomes false:
// Conectar "Conectar", booAgregarColumna "Agregar Columna", booAgregarFila "Agregar Fila",
// AlineacionColumna/AnchoColumna "Alineacion Columna", booElementosSeleccionados
// "Elementos seleccionados", booElementosCheckeados "Elementos booElementosCheckeados",
// SeleccionarTodos "Seleccionar Todos". The others pass over failures silently.
// The wrapper does not own the control; the window must keep it alive while it is connected.

#include "Collection.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <cstdint>
#include <optional>
#include <vector>

// A column's alignment code (0 left, 1 right, 2 centred) as Qt's, vertically centred.
Qt::Alignment alineacionColumnaQt(int p_codigo);

class clsListView {
public:
    clsListView();
    ~clsListView();
    clsListView(const clsListView &) = delete;
    clsListView &operator=(const clsListView &) = delete;

    // Name of the list: prefixes the settings-file sections ("<name> - Configuracion").
    QString strNombre;
    // Settings file used when the layout operations get an empty file name.
    QString strFicheroConfiguracion;
    // The listing's own style: the lists' ("     Listado     : ", a column without a width told
    // under "Imprimir") or the backup report's ("     Listado: ", such a column left out quietly).
    enum class Encabezado { Lista, Copia };
    Encabezado encabezadoListado = Encabezado::Lista;

    // The column register itself: one entry per booAgregarColumna, each {"TITULO", "VISIBLE", "KEY"}.
    const Collection &colColumnas() const { return m_columns; }
    QTreeWidget *control() const { return m_control; }

    // The control's image list: images by 1-based number and by key (rows' icons and header icons).
    void setImagenes(const QList<QPair<QString, QIcon>> &images) { m_images = images; }

    // Binds the control (dropping the one bound before); with p_booInicializar, report view,
    // whole-row selection, grid lines, selection kept when unfocused, no in-place editing,
    // multiple selection and sorting as asked. Fills strFicheroConfiguracion when empty with
    // the program folder, "/", the control's name and ".INI".
    void Conectar(QTreeWidget *p_Control, bool p_booInicializar, bool p_booPermitirOrdenar, bool p_booMultiSelect);

    // Registers the next column; shown ones get a header (the first header is always left
    // aligned; -1 keeps the control's default alignment or width; icon 0 none).
    bool booAgregarColumna(const QString &p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlineacion, bool p_booVisible,
                           int32_t p_lngIcono, const QString &p_strTag);

    // Adds one row: the first shown value is the row's text, the others its sub-items. An
    // empty value shows one blank; with p_booDetectarFtoNumerico a non-zero number shows as
    // "##,##0.00". A key already in the list (compared without case), a row with more values
    // than columns, or an unknown icon fail the row.
    bool booAgregarFila(const Collection &p_colFila, const QString &p_strkey, const QString &p_strIcono, bool p_booBold,
                        const QString &p_strTag, bool p_booDetectarFtoNumerico, int32_t p_lngForeColor);

    void AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion);
    void AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho);
    // Width in twips of header n (as set, when the control has kept it); 0 when absent.
    int32_t lngAnchoColumna(int32_t p_lngColumna) const;
    void booPermitirOrdenar(bool p_booValor);
    void ColumnClick(int32_t p_lngColumna);
    void OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden);
    bool booOrdenado() const;
    int32_t lngColumnaOrden() const;  // 0-based sub-item number
    int32_t lngSentidoOrden() const;  // 0 ascending, 1 descending

    bool booElementosSeleccionados(Collection &p_colElementos);
    bool booElementosCheckeados(Collection &p_colElementos);
    void SeleccionarTodos();
    void Clear();
    void SeleccionarFila(int32_t p_lngFila);
    void SeleccionarFilaPorKey(const QString &p_strkey, bool p_booSeleccionarSiempreAlgo);
    QString strKeyElementoSeleccionado() const;
    int32_t lngElementoSeleccionado() const;
    int32_t lngElementos() const;
    int32_t lngSigSel_AlBorrar() const;
    QString strSigKey_AlBorrar() const;

    // Prints the list as a plain-text listing on the system printer (SystemPrinter), or writes
    // the same lines to `p_strFichero` (replaced; CR LF line ends; no bold, orientation or font).
    // Item n of `p_colAnchos` is the width in characters of header n (0 or less leaves the
    // column out); without widths each header's tag gives its leading number. A heading with
    // the extra lines of `p_colTitulos`, the title, the date and the time, the header line, then
    // one line per row, each cell justified as its header is aligned; the heading's labels are
    // those of encabezadoListado. Failures are shown under "Imprimir": a column without a width
    // is left out; without the widths or the file nothing is printed; a line that cannot be
    // printed or written is passed over.
    void Imprimir(const QString &p_strTitulo, const std::optional<Collection> &p_colAnchos, int32_t p_lngOrientacion,
                  const QString &p_strFont, int32_t p_lngTama, const std::optional<QStringList> &p_colTitulos = {},
                  const QString &p_strFichero = {});

    // Layout memory in the settings file (an empty name uses, and hands back,
    // strFicheroConfiguracion).
    void GuardarConfiguracion(QString &p_strFichero);
    void CargarConfiguracion(QString &p_strFichero);

private:
    QString listSection() const;
    QString columnSection(int header) const;
    QIcon imageFor(const QString &keyOrNumber, bool &found) const;
    QTreeWidgetItem *itemAt(int32_t row) const;  // 1-based, nullptr when absent
    int currentRow() const;                      // 1-based, 0 when none
    void setHeaderWidth(int column, int32_t twips);
    int32_t headerWidth(int column) const;

    QPointer<QTreeWidget> m_control;
    Collection m_columns;
    int32_t m_keyCounter = 0;
    // Per shown header (index = column - 1): its key and alignment, and the width last set.
    std::vector<QString> m_headerKeys;
    std::vector<int> m_headerAlignment;
    std::vector<int32_t> m_headerTwips;
    QList<QPair<QString, QIcon>> m_images;
    // The sort state: column as a 0-based sub-item number, order 0 ascending, 1 descending.
    int32_t m_sortColumn = 0;
    int32_t m_sortOrder = 0;
};
