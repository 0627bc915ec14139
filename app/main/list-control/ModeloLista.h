#pragma once
// ModeloLista: the rows of one list query on the write database, a page at a time, as a table
// model. It owns every statement the list control runs on the rows: the count, the page, the
// rows around a row, the position of a row by its key values, a forward read for the search and
// the print. The result is never read whole: pages and single rows are read with bound
// LIMIT/OFFSET over the same SELECT, WHERE and ORDER BY, and the order always ends with the
// list's key fields (the caller's terms), so that pages neither overlap nor skip.
//
// Columns are the definition's shown ones (clsControlLista items whose width is above 0, in
// order) and a last one, "CLAVE", the row's 1-based number in the list ("K_CLAVE"); a row's
// value n belongs to definition item n, so hidden columns keep the values after them in place.
// The page's rows are shown as the list shows them: amounts and percentages grouped, Null as
// empty text, then decorated by the presentation step when one is set (a row it empties is
// not shown, the mark it gives picks the row's picture); an empty value shows as one blank.
//
// Failures: Abrir and the reads throw (platform::EngineException, RunError); a failed Abrir
// keeps the result open before. The database must outlive the model. Window thread only.

#include "Collection.h"
#include "Variant.h"

#include <QAbstractTableModel>
#include <functional>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {
class Bindings;
class Database;
class RowReader;
}

class ModeloLista : public QAbstractTableModel {
    Q_OBJECT

public:
    struct TerminoOrden {
        QString campo;
        bool descendente = false;
    };

    explicit ModeloLista(QObject *parent = nullptr);

    // The owner's display step: may change the row's values and sets its mark ("*" or "@").
    using Presentacion = std::function<void(Collection &p_colFila, QString &p_strMarca)>;

    void setDefinicion(const std::optional<Collection> &p_colDefinicion);
    void setPresentacion(Presentacion p_presentacion) { m_presentacion = std::move(p_presentacion); }
    // The definition item (1-based) shown in column `p_intColumna`; 0 for "CLAVE" and beyond.
    int intItemDeColumna(int p_intColumna) const;
    // Value kind of an origin field: 0 text, 1 numeric, 2 date, 3 amount, 4 percentage.
    int intTipo(const QString &p_strCampo) const;

    // Opens `p_strSelect` (SELECT ... FROM ... [where ...]) in the order given: counts its rows
    // and proves the order by opening it. Empties the page.
    void Abrir(platform::Database &p_db, const QString &p_strSelect, std::vector<TerminoOrden> p_orden);
    void Cerrar();
    bool booAbierto() const { return m_db != nullptr; }
    int lngNumRegistros() const { return m_lngCuenta; }
    // The SQL of the open query without LIMIT/OFFSET; empty when none is open.
    QString strConsulta() const;
    const std::vector<TerminoOrden> &orden() const { return m_orden; }

    // Rows from `p_lngDesde` (0-based), each with its fields by name and its number as "K_CLAVE".
    std::vector<Collection> filas(int p_lngDesde, int p_lngCuantas) const;
    // A forward reader over the rows from `p_lngDesde` to the end, in the list's order.
    platform::RowReader lector(int p_lngDesde) const;
    static Collection filaLeida(const platform::RowReader &p_lector, int p_lngNumero);
    // The row as shown: its values formatted by kind, "K_CLAVE" last.
    Collection colDatos(const Collection &p_fila) const;
    // The 1-based number, in the list's order, of the first row meeting `p_condiciones`; null
    // when none does.
    Variant posicionDe(const QStringList &p_condiciones, const platform::Bindings &p_valores) const;

    // Reads the page of `p_lngCuantas` rows from `p_lngDesde` into the model.
    void CargarPagina(int p_lngDesde, int p_lngCuantas);
    // Empties the page (the open query stays).
    void VaciarPagina();
    // The page's rows as shown (decorated), one per row of the model.
    const std::vector<Collection> &filasMostradas() const { return m_paginaMostrada; }
    int desplazamientoPagina() const { return m_lngDesde; }
    const std::vector<Collection> &filasPagina() const { return m_pagina; }
    // The rows `p_lngPrimera`..`p_lngUltima` (1-based) from the page when it holds them all.
    std::optional<std::vector<Collection>> filasDeLaPagina(int p_lngPrimera, int p_lngUltima) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString strOrden() const;

    std::optional<Collection> m_colDefinicion;
    platform::Database *m_db = nullptr;
    QString m_strSelect;
    std::vector<TerminoOrden> m_orden;
    int m_lngCuenta = 0;
    int m_lngDesde = 0;
    std::vector<Collection> m_pagina;         // as read
    std::vector<Collection> m_paginaMostrada; // as shown (colDatos, then the display step)
    std::vector<QString> m_marcas;            // the mark of each shown row
    std::vector<int> m_columnas;              // definition item of each shown column
    Presentacion m_presentacion;
};
