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
#include <array>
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

    // The SELECT of a definition: every column, shown or not, as table.field in definition order,
    // and each table once ("Select T1.A,T1.B,T2.C from T1,T2"); the join is the condition's.
    static QString strSelectDe(const Collection &p_colDefinicion);
    // The list's query: the SELECT, then " where " and the condition when it is not blank.
    static QString strConsultaCon(const QString &p_strSelect, const QString &p_strWhere);
    // The order of a sort order (entries CAMPO, TIPO_ORDEN) followed by the key fields, so that
    // rows never tie: only columns of the definition and ASC or DESC reach the query (a stored
    // order is outside input), each field once.
    std::vector<TerminoOrden> ordenDe(const std::optional<Collection> &p_colOrden, const Collection &p_colClaves) const;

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
    // The 1-based number of the first row after the first `p_lngDesde` rows, in the list's order,
    // whose stored value of field `p_strCampo` converted to text (a Null an empty text) passes
    // `p_coincide`; null when none does or the query has no such field.
    Variant posicionBuscada(const QString &p_strCampo, int p_lngDesde,
                            const std::function<bool(const QString &)> &p_coincide) const;
    // The row as shown: its values formatted by kind, "K_CLAVE" last.
    Collection colDatos(const Collection &p_fila) const;
    // The 1-based number, in the list's order, of the first row meeting `p_condiciones`; null
    // when none does.
    Variant posicionDe(const QStringList &p_condiciones, const platform::Bindings &p_valores) const;

    // The 1-based number of the first row whose key fields (`p_colClaves`, origin names) hold the
    // values of `p_colValores` (keyed by field; a Null value is not compared), values bound as
    // their field's kind; null when none does or nothing is compared. A key missing from the
    // values throws.
    Variant posicionDeClaves(const Collection &p_colClaves, const Collection &p_colValores) const;
    // A row as read, as an element collection: its values keyed by the definition's origin
    // fields, a Null as an empty text for a text or date column and as "0" for the others.
    Collection colElemento(const Collection &p_fila) const;
    // The element collections of rows m - 1, m and m + 1, each absent outside the result: read
    // in one statement, or taken from the page when `p_booDePagina` and it holds them all.
    std::array<std::optional<Collection>, 3> elementosAlrededor(int32_t m, bool p_booDePagina) const;

    // The row whose key fields hold the values of `p_colValores`, found where it stands now: its
    // 1-based number (null when it is no longer in the result) and the element collections of the
    // rows around it, the middle one that row even while others add or delete rows meanwhile.
    std::pair<Variant, std::array<std::optional<Collection>, 3>> elementosDeClaves(const Collection &p_colClaves,
                                                                                 const Collection &p_colValores) const;

    // Paging with `r` rows a page; a result of up to r + 2 rows stands on one page.
    // Rows a page as shown: r, or r + 2 when the open result fits one page.
    int filasPorPaginaMostradas(int r) const;
    // Pages of the open result (1 when it fits one page).
    int32_t lngPaginas(int r) const;
    // The page that shows row `n` (1-based).
    int32_t paginaDeFila(int32_t n, int r) const;
    // The place (1-based) of row `n` on its page.
    int32_t filaEnPagina(int32_t n, int r) const;
    // The 0-based first row of page `p` (page 0 or none: the first).
    static int desdePagina(int32_t p, int r) { return p > 0 ? (p - 1) * r : 0; }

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
