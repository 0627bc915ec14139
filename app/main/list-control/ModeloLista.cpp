/*
 * Serves one page of a query's rows to a Qt view and works out where a row stands in the whole
 * ordered result. Abrir checks and counts a query, CargarPagina then reads a slice of it, and the
 * view is fed from that stored slice without touching the database. A row read for a page is a
 * Collection in field order whose last item, K_CLAVE, is its 1-based number in the result; the
 * methods that walk such rows rely on that place. The column definition supplies types, headings
 * and the fields an order may use, so it has to be set before an order is built.
 */
#include "ModeloLista.h"

#include "HelperSupport.h"
#include "ListaImagenes.h"
#include "NumberFormat.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsListView.h"
#include "clsControlLista.h"

#include <algorithm>
#include <cmath>

ModeloLista::ModeloLista(QObject *parent) : QAbstractTableModel(parent) {}

// Only definitions with a width above 0 become columns, but each keeps its 1-based place in the
// definition: widths 100, 0, 50 give m_columnas {1, 3}. The stored page is dropped because it was
// prepared with the former definition, while the open query and its order stay.
void ModeloLista::setDefinicion(const std::optional<Collection> &p_colDefinicion)
{
    beginResetModel();
    m_colDefinicion = p_colDefinicion;
    m_columnas.clear();
    if (m_colDefinicion)
        for (int i = 1; i <= m_colDefinicion->count(); ++i)
            if (m_colDefinicion->item(i).objectAs<clsControlLista>()->lngAncho > 0)
                m_columnas.push_back(i);
    m_pagina.clear();
    m_paginaMostrada.clear();
    m_marcas.clear();
    endResetModel();
}

// 0 stands for "no definition", which is free because items count from 1. With m_columnas {1, 3},
// column 1 gives 3 and column 2, the extra one at the end, gives 0.
int ModeloLista::intItemDeColumna(int p_intColumna) const
{
    return p_intColumna >= 0 && p_intColumna < int(m_columnas.size()) ? m_columnas[size_t(p_intColumna)] : 0;
}

// The first definition with exactly this name decides: 1 numeric, 2 date, 3 amount, 4 percentage,
// 0 for the rest and for unknown names. The order of the tests matters, as a column that is both
// amount and numeric must come out as 3 to get its decimals in colDatos.
int ModeloLista::intTipo(const QString &p_strCampo) const
{
    if (!m_colDefinicion)
        return 0;
    for (const auto &entry : *m_colDefinicion) {
        const auto column = entry.value.objectAs<clsControlLista>();
        if (column->strOrigenDato != p_strCampo)
            continue;
        if (column->booFecha())
            return 2;
        if (column->booImporte())
            return 3;
        if (column->booPorcentaje())
            return 4;
        if (column->booNumerico())
            return 1;
        return 0;
    }
    return 0;
}

// Hidden columns are selected too, and in definition order, so that field i of a row belongs to
// definition i; colDatos and colElemento depend on this. Definitions T.A and U.B give "Select
// T.A,U.B from T,U".
QString ModeloLista::strSelectDe(const Collection &p_colDefinicion)
{
    QStringList tables;
    QStringList fields;
    for (const auto &entry : p_colDefinicion) {
        const auto column = entry.value.objectAs<clsControlLista>();
        fields << column->strTabla + u'.' + column->strOrigenDato;
        tables << column->strTabla;
    }
    QString tableList;
    for (const QString &table : tables) {
        if (!tableList.contains(table))
            tableList += table + u',';
    }
    tableList.chop(1);
    return QStringLiteral("Select ") + fields.join(u',') + QStringLiteral(" from ") + tableList;
}

// A condition of blanks counts as none, since a "where" with nothing after it would not be valid
// SQL.
QString ModeloLista::strConsultaCon(const QString &p_strSelect, const QString &p_strWhere)
{
    return helpers::trimBlanks(p_strWhere).isEmpty() ? p_strSelect : p_strSelect + QStringLiteral(" where ") + p_strWhere;
}

// Puts the requested order first and then the keys, ascending, to break ties: NOMBRE DESC with key
// ID gives NOMBRE DESC, ID ASC. Without the keys, rows with equal values could change places
// between one page read and the next. Entries that are too short, name an unknown field or have
// another direction are skipped without an error.
std::vector<ModeloLista::TerminoOrden> ModeloLista::ordenDe(const std::optional<Collection> &p_colOrden,
                                                            const Collection &p_colClaves) const
{
    std::vector<TerminoOrden> terms;
    QStringList used;
    // Returns the name in the definition's own spelling, or empty when it is not there, so that
    // only names from the definition reach the SQL.
    auto definitionField = [this](const QString &name) -> QString {
        if (!m_colDefinicion)
            return {};
        for (const auto &entry : *m_colDefinicion) {
            const auto column = entry.value.objectAs<clsControlLista>();
            if (!helpers::trimBlanks(column->strOrigenDato).isEmpty() &&
                column->strOrigenDato.compare(name, Qt::CaseInsensitive) == 0)
                return column->strOrigenDato;
        }
        return {};
    };
    if (p_colOrden) {
        for (const auto &entry : *p_colOrden) {
            const auto orderEntry = entry.value.toCollection();
            if (!orderEntry || orderEntry->count() < 2)
                continue;
            const QString field = definitionField(helpers::trimBlanks(orderEntry->item(1).toString()));
            const QString direction = helpers::upperTrim(orderEntry->item(2).toString());
            if (field.isEmpty() || (direction != QLatin1String("ASC") && direction != QLatin1String("DESC")))
                continue;
            // A field named twice keeps its first place and direction; the same test below stops a
            // key from repeating a requested field.
            if (used.contains(field, Qt::CaseInsensitive))
                continue;
            used << field;
            terms.push_back({field, direction == QLatin1String("DESC")});
        }
    }
    for (const auto &key : p_colClaves) {
        const QString field = definitionField(key.value.toString());
        if (field.isEmpty() || used.contains(field, Qt::CaseInsensitive))
            continue;
        used << field;
        terms.push_back({field, false});
    }
    return terms;
}

// Builds the terms without the "order by" words, because the callers place them differently: two
// terms may give "NOMBRE" DESC,"ID" ASC. It is empty when there is no order.
QString ModeloLista::strOrden() const
{
    QStringList terms;
    for (const TerminoOrden &term : m_orden)
        terms << u'"' + term.campo + (term.descendente ? QStringLiteral("\" DESC") : QStringLiteral("\" ASC"));
    return terms.join(u',');
}

QString ModeloLista::strConsulta() const
{
    if (!m_db)
        return {};
    const QString order = strOrden();
    return order.isEmpty() ? m_strSelect : m_strSelect + QStringLiteral(" order by ") + order;
}

// The count and the trial read come before any member changes, so if either throws, the list that
// was open stays as it was. No rows are loaded here: the page is empty until CargarPagina. The
// model keeps a pointer to p_db, which must outlive its use here, up to Cerrar or the next Abrir.
void ModeloLista::Abrir(platform::Database &p_db, const QString &p_strSelect, std::vector<TerminoOrden> p_orden)
{
    const int count = p_db.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + p_strSelect + u')').asLong();
    // Opening the ordered query proves the order; the count alone would not.
    ModeloLista prueba;
    // A separate model carries the new query through filas while this one still holds the former;
    // LIMIT 0 makes the trial return no rows.
    prueba.m_db = &p_db;
    prueba.m_strSelect = p_strSelect;
    prueba.m_orden = p_orden;
    prueba.filas(0, 0);
    beginResetModel();
    m_db = &p_db;
    m_strSelect = p_strSelect;
    m_orden = std::move(p_orden);
    m_lngCuenta = count;
    m_lngDesde = 0;
    m_pagina.clear();
    m_paginaMostrada.clear();
    m_marcas.clear();
    endResetModel();
}

// The definition and the display step survive, so the list can be opened again without setting
// them. Until then the methods that read rows through m_db throw or return nothing.
void ModeloLista::Cerrar()
{
    beginResetModel();
    m_db = nullptr;
    m_strSelect.clear();
    m_orden.clear();
    m_lngCuenta = 0;
    m_lngDesde = 0;
    m_pagina.clear();
    m_paginaMostrada.clear();
    m_marcas.clear();
    endResetModel();
}

// A repeated field name is stored without a key and can be reached only by position, which keeps
// later fields aligned with their definitions.
Collection ModeloLista::filaLeida(const platform::RowReader &p_lector, int p_lngNumero)
{
    Collection row;
    for (int i = 0; i < p_lector.fieldCount(); ++i) {
        // Two fields of one name (a join) both keep their place.
        if (!row.tryAdd(p_lector.value(i), p_lector.fieldName(i)))
            row.add(p_lector.value(i));
    }
    // The number must go in last: other methods take count() - 1 as the number of fields.
    row.add(int32_t(p_lngNumero), QStringLiteral("K_CLAVE"));
    return row;
}

// p_lngDesde is a 0-based offset, with negatives taken as 0, while the numbers given to the rows
// are 1-based: filas(20, 10) returns rows 21 to 30, or fewer at the end of the result.
std::vector<Collection> ModeloLista::filas(int p_lngDesde, int p_lngCuantas) const
{
    if (!m_db)
        throw RunError(kErrObjectVariableNotSet, QStringLiteral("Variable de objeto o bloque With no establecido"));
    std::vector<Collection> rows;
    platform::RowReader reader = m_db->read(strConsulta() + QStringLiteral(" LIMIT ? OFFSET ?"),
                                            platform::Bindings{Variant(int32_t(p_lngCuantas)),
                                                               Variant(int32_t(std::max(0, p_lngDesde)))});
    int number = std::max(0, p_lngDesde);
    while (reader.next())
        rows.push_back(filaLeida(reader, ++number));
    return rows;
}

// Gives the rows one by one from an offset to the end, in the list's order and without K_CLAVE, so
// that a search need not hold the whole result in memory.
platform::RowReader ModeloLista::lector(int p_lngDesde) const
{
    if (!m_db)
        throw RunError(kErrObjectVariableNotSet, QStringLiteral("Variable de objeto o bloque With no establecido"));
    QString sql = QStringLiteral("SELECT * FROM (") + m_strSelect + u')';
    const QString order = strOrden();
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    // SQLite accepts OFFSET only after a LIMIT, and a negative limit means no limit.
    return m_db->read(sql + QStringLiteral(" LIMIT -1 OFFSET ?"), platform::Bindings{Variant(int32_t(std::max(0, p_lngDesde)))});
}

// Skips p_lngDesde rows and returns the 1-based number of the first match after them. Passing the
// current row's number therefore searches from the next one: with 10, the first row tested is 11.
// Null means no match or no such field.
Variant ModeloLista::posicionBuscada(const QString &p_strCampo, int p_lngDesde,
                                     const std::function<bool(const QString &)> &p_coincide) const
{
    platform::RowReader reader = lector(p_lngDesde);
    int field = -1;
    for (int i = 0; i < reader.fieldCount() && field < 0; ++i)
        if (reader.fieldName(i).compare(p_strCampo, Qt::CaseInsensitive) == 0)
            field = i;
    if (field < 0)
        return Variant::null();
    int number = std::max(0, p_lngDesde);
    while (reader.next()) {
        ++number;
        if (p_coincide(reader.value(field).toString()))
            return Variant(int32_t(number));
    }
    return Variant::null();
}

// Prepares a row for display, with keys and places kept. Amounts get two decimals and percentages
// those of their column, and a null or empty one becomes 0; nulls of other types become empty
// text. A value that cannot be formatted stays as it is, and fields beyond the definition are
// treated as plain ones.
Collection ModeloLista::colDatos(const Collection &p_fila) const
{
    Collection values;
    const int fields = p_fila.count() - 1;  // the last item is K_CLAVE
    for (int i = 1; i <= fields; ++i) {
        Variant value = p_fila.item(i);
        const clsControlLista *column = nullptr;
        if (m_colDefinicion && i <= m_colDefinicion->count())
            column = m_colDefinicion->item(i).objectAs<clsControlLista>().get();
        const int kind = column ? intTipo(column->strOrigenDato) : 0;
        if (kind == 3 || kind == 4) {
            if (value.isNull() || value.isEmpty()) {
                value = Variant(int32_t(0));
            } else if (auto formatted = helpers::formatGrouped(value, kind == 3 ? 2 : column->intDecimalesPorcentaje())) {
                value = *formatted;
            }
        } else if (value.isNull()) {
            value = QString();
        }
        values.add(value, p_fila.key(i));
    }
    // Copied apart from the loop so that the number is not formatted and remains the last item.
    values.add(p_fila.item(p_fila.count()), QStringLiteral("K_CLAVE"));
    return values;
}

// The values are bound to the question marks in the order of the conditions. At least one
// condition is needed, since the text goes straight after WHERE; posicionDeClaves sees to that.
Variant ModeloLista::posicionDe(const QStringList &p_condiciones, const platform::Bindings &p_valores) const
{
    if (!m_db)
        throw RunError(kErrObjectVariableNotSet, QStringLiteral("Variable de objeto o bloque With no establecido"));
    const QString where = p_condiciones.join(QStringLiteral(" AND "));
    if (m_orden.empty()) {
        // No order: the row number is the query's own.
        return m_db->scalar(
            QStringLiteral("SELECT rn FROM (SELECT ROW_NUMBER() OVER () AS rn, * FROM (%1)) WHERE %2 ORDER BY rn LIMIT 1")
                .arg(m_strSelect, where),
            p_valores);
    }
    // Without sorting the list: the first matching row in the list's order (only the matching
    // rows are sorted), then one plus the rows that come before it. The rows equal to it in
    // every term of the order come after, as the first of them is the row a sort would number
    // first. Column against column, so that each comparison uses the column's own collation
    // and affinity, as the sort does; NULL comes first ascending and last descending.
    QStringList targetColumns;
    // One alternative per term, later joined with OR. For NOMBRE DESC, ID ASC a row comes before
    // the target if its NOMBRE is greater, or if its NOMBRE is the same and its ID is smaller.
    QStringList before;
    QStringList equalSoFar;
    for (const TerminoOrden &term : m_orden) {
        const QString column = u'"' + term.campo + u'"';
        const QString row = QStringLiteral("r.") + column;
        const QString target = QStringLiteral("t.") + column;
        targetColumns << column;
        const QString earlier =
            term.descendente
                ? QStringLiteral("(%1 IS NOT NULL AND (%2 IS NULL OR %1 > %2))").arg(row, target)
                : QStringLiteral("(%2 IS NOT NULL AND (%1 IS NULL OR %1 < %2))").arg(row, target);
        before << (equalSoFar.isEmpty() ? earlier
                                        : u'(' + equalSoFar.join(QStringLiteral(" AND ")) + QStringLiteral(" AND ") + earlier + u')');
        // IS treats two NULLs as equal, where = would give NULL and the later terms could never
        // decide between such rows.
        equalSoFar << row + QStringLiteral(" IS ") + target;
    }
    // The single arg call replaces all the markers in one pass, so a percent sign inside the
    // select or the conditions is not taken for a marker, as it could be with chained calls. The
    // conditions appear once, so the values are bound once.
    const QString sql =
        QStringLiteral("SELECT 1 + (SELECT COUNT(*) FROM (%1) AS r WHERE %2) FROM (SELECT %3 FROM (%1) WHERE %4 ORDER BY %5 LIMIT 1) AS t")
            .arg(m_strSelect, before.join(QStringLiteral(" OR ")), targetColumns.join(u','), where, strOrden());
    return m_db->scalar(sql, p_valores);
}

// Finds a row by its key values. A key whose value is null sets no condition, and if that leaves
// none the answer is null without a query.
Variant ModeloLista::posicionDeClaves(const Collection &p_colClaves, const Collection &p_colValores) const
{
    QStringList conditions;
    platform::Bindings bindings;
    for (const auto &key : p_colClaves) {
        const QString field = key.value.toString();
        const Variant value = p_colValores.item(field);  // every key must be given
        if (value.isNull())
            continue;
        conditions << u'"' + field + QStringLiteral("\" = ?");
        const int kind = intTipo(field);
        const QString text = value.toString();
        // Number columns are compared with a bound number even when the value came as text: "12"
        // is bound as the integer 12. Text that is no number is bound as text.
        if ((kind == 1 || kind == 3 || kind == 4) && textToNumber(text)) {
            const double number = *textToNumber(text);
            // Only whole numbers that fit in 32 bits go as integers; 3000000000 would overflow the
            // conversion and is bound as a double.
            if (number == std::floor(number) && std::abs(number) < 2147483648.0)
                bindings.add(Variant(int32_t(number)));
            else
                bindings.add(Variant(number));
        } else {
            bindings.add(text);
        }
    }
    if (conditions.isEmpty())
        return Variant::null();
    return posicionDe(conditions, bindings);
}

// Gives a row's values unformatted and without its number, keyed by the definition's field names.
// Nulls become empty text for plain and date columns and "0" for numeric ones, so the element
// holds no nulls. A value whose key is refused is added without one to keep its place.
Collection ModeloLista::colElemento(const Collection &p_fila) const
{
    Collection element;
    for (int i = 1; i < p_fila.count(); ++i) {  // the last item is K_CLAVE
        QString key;
        const clsControlLista *column = nullptr;
        if (m_colDefinicion && i <= m_colDefinicion->count()) {
            column = m_colDefinicion->item(i).objectAs<clsControlLista>().get();
            key = column->strOrigenDato;
        }
        Variant value = p_fila.item(i);
        if (value.isNull()) {
            const int kind = column ? intTipo(column->strOrigenDato) : 0;
            value = (kind == 0 || kind == 2) ? QString() : QStringLiteral("0");
        }
        if (!element.tryAdd(value, key))
            element.add(value);
    }
    return element;
}

// Returns the rows m - 1, m and m + 1 in places 0, 1 and 2, leaving a place empty where there is
// no row. For m = 5 it reads three rows from offset 3; for m = 1 it reads two from offset 0 and
// place 0 stays empty.
std::array<std::optional<Collection>, 3> ModeloLista::elementosAlrededor(int32_t m, bool p_booDePagina) const
{
    std::array<std::optional<Collection>, 3> elements;
    if (m <= 0 || !m_db)
        return elements;
    const int count = m_lngCuenta;
    const int first = std::max(1, m - 1);
    const int last = std::min(m + 1, count);
    std::optional<std::vector<Collection>> fromPage;
    if (p_booDePagina)
        fromPage = filasDeLaPagina(first, last);
    // The stored page is used only if it holds the whole stretch; otherwise, as for the last row
    // of a page with another page after it, the rows are read from the database.
    const std::vector<Collection> rows = fromPage ? *fromPage : filas(first - 1, m + 1 - first + 1);
    for (int k = 0; k < 3; ++k) {
        const int number = m - 1 + k;
        const int index = number - first;
        // Read now, the rows say where the result ends; the count is the one of the opening.
        if (number <= 0 || (fromPage && number > count) || index < 0 || index >= int(rows.size()))
            continue;
        elements[size_t(k)] = colElemento(rows[size_t(index)]);
    }
    return elements;
}

std::pair<Variant, std::array<std::optional<Collection>, 3>>
ModeloLista::elementosDeClaves(const Collection &p_colClaves, const Collection &p_colValores) const
{
    // Compares the keys as text and passes over null ones, just as posicionDeClaves sets no
    // condition for them.
    auto sameRow = [&](const std::optional<Collection> &element) {
        if (!element)
            return false;
        for (const auto &key : p_colClaves) {
            const QString field = key.value.toString();
            const Variant wanted = p_colValores.item(field);
            if (!wanted.isNull() && (!element->contains(field) || element->item(field).toString() != wanted.toString()))
                return false;
        }
        return true;
    };
    // The position and the read are two statements: a row added or deleted in between by another
    // connection moves the row, which is then looked for again.
    std::pair<Variant, std::array<std::optional<Collection>, 3>> found{Variant::null(), {}};
    // Stops at the first reading whose middle row has the wanted keys. After three attempts the
    // last reading is returned whether or not it passed the check.
    for (int attempt = 0; attempt < 3; ++attempt) {
        found.first = posicionDeClaves(p_colClaves, p_colValores);
        if (found.first.isNull())
            return {Variant::null(), {}};
        found.second = elementosAlrededor(found.first.asLong(), false);
        if (sameRow(found.second[1]))
            break;
    }
    return found;
}

// A list that fits in r + 2 rows is shown whole on one page; a longer one is cut into pages of r.
// With r = 10, 12 rows make one page of 12, but 13 rows make pages of 10.
int ModeloLista::filasPorPaginaMostradas(int r) const { return (!m_db || m_lngCuenta > r + 2) ? r : r + 2; }

// Rounds up: with r = 10, 25 rows give 3 pages. An empty list still has one page. r must be above
// 0, as it is the divisor.
int32_t ModeloLista::lngPaginas(int r) const
{
    if (m_lngCuenta <= r + 2)
        return 1;
    return m_lngCuenta / r + (m_lngCuenta % r > 0 ? 1 : 0);
}

// Rows and pages count from 1: with pages of 10, row 20 is on page 2 and row 21 on page 3.
int32_t ModeloLista::paginaDeFila(int32_t n, int r) const
{
    const int size = filasPorPaginaMostradas(r);
    return n / size + (n % size != 0 ? 1 : 0);
}

// The last row of a page leaves remainder 0 and must give the page size: with pages of 10, row 20
// is the 10th and row 23 the 3rd.
int32_t ModeloLista::filaEnPagina(int32_t n, int r) const
{
    const int size = filasPorPaginaMostradas(r);
    return n % size == 0 ? size : n % size;
}

// Keeps two forms of the page: the rows as read, for filasDeLaPagina, and the prepared ones that
// the view shows. The members change only at the end, so if the read or the display step throws,
// the former page remains.
void ModeloLista::CargarPagina(int p_lngDesde, int p_lngCuantas)
{
    std::vector<Collection> page = filas(p_lngDesde, p_lngCuantas);
    // The display step runs before the reset: the owner may look at the list meanwhile.
    std::vector<Collection> shown;
    std::vector<QString> marks;
    QString mark;  // one mark runs through the page, as the display step leaves it from row to row
    for (const Collection &record : page) {
        Collection row = colDatos(record);
        if (m_presentacion)
            m_presentacion(row, mark);
        // The display step removes a row by emptying it. Its mark is not stored either, which
        // keeps m_marcas in step with m_paginaMostrada. The row does stay in m_pagina, so a view
        // row is not an index into that one; the row's K_CLAVE tells its number.
        if (row.isEmpty())
            continue;
        shown.push_back(std::move(row));
        marks.push_back(mark);
    }
    beginResetModel();
    m_lngDesde = std::max(0, p_lngDesde);
    m_pagina = std::move(page);
    m_paginaMostrada = std::move(shown);
    m_marcas = std::move(marks);
    endResetModel();
}

// Query, order and count stay, so CargarPagina can fill the list again without a new Abrir.
void ModeloLista::VaciarPagina()
{
    beginResetModel();
    m_lngDesde = 0;
    m_pagina.clear();
    m_paginaMostrada.clear();
    m_marcas.clear();
    endResetModel();
}

// Both limits are 1-based and included. With m_lngDesde 20 and ten rows stored, rows 22 to 24 are
// copied from indexes 1 to 3. If any part of the stretch lies outside the page the result is
// nullopt, which tells the caller to read the database.
std::optional<std::vector<Collection>> ModeloLista::filasDeLaPagina(int p_lngPrimera, int p_lngUltima) const
{
    if (p_lngPrimera < 1 || p_lngUltima < p_lngPrimera || p_lngPrimera - 1 < m_lngDesde ||
        p_lngUltima > m_lngDesde + int(m_pagina.size()))
        return std::nullopt;
    return std::vector<Collection>(m_pagina.begin() + (p_lngPrimera - 1 - m_lngDesde), m_pagina.begin() + (p_lngUltima - m_lngDesde));
}

int ModeloLista::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_paginaMostrada.size()); }

int ModeloLista::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_colDefinicion)
        return 0;
    // The extra column, after the defined ones, shows the row number.
    return int(m_columnas.size()) + 1;
}

namespace {

// p_intColumna is the column as shown, not its place in the definition: if the first definition is
// hidden, the rule for the first column applies to the next visible one.
Qt::Alignment alineacion(const clsControlLista &p_columna, int p_intColumna)
{
    // The first column is always left aligned.
    return alineacionColumnaQt(p_intColumna == 0 ? 0 : p_columna.strAlineacion == QLatin1String("D") ? 1
                                                  : p_columna.strAlineacion == QLatin1String("I") ? 0 : 2);
}

}  // namespace

QVariant ModeloLista::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_paginaMostrada.size()) || index.column() >= columnCount())
        return {};
    const int item = intItemDeColumna(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const Collection &row = m_paginaMostrada[size_t(index.row())];
        QString text;
        if (item == 0)
            text = row.item(QStringLiteral("K_CLAVE")).toString();
        else if (item <= row.count() - 1)
            text = row.item(item).toString();
        return text.isEmpty() ? QStringLiteral(" ") : text;
    }
    case Qt::TextAlignmentRole:
        return item == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                         : QVariant(alineacion(*m_colDefinicion->item(item).objectAs<clsControlLista>(), index.column()));
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return {};
        const QString &mark = m_marcas[size_t(index.row())];
        if (mark == QLatin1String("*"))
            return listaimagenes::icono(QStringLiteral("MARCA_NIF"));
        if (mark == QLatin1String("@"))
            return listaimagenes::icono(QStringLiteral("MARCA_ERR"));
        return {};
    }
    default:
        return {};
    }
}

QVariant ModeloLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !m_colDefinicion || section < 0 || section >= columnCount())
        return {};
    const int item = intItemDeColumna(section);
    if (role == Qt::DisplayRole)
        return item == 0 ? QStringLiteral("CLAVE") : m_colDefinicion->item(item).objectAs<clsControlLista>()->strEtiqueta;
    if (role == Qt::TextAlignmentRole)
        return item == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                         : QVariant(alineacion(*m_colDefinicion->item(item).objectAs<clsControlLista>(), section));
    return {};
}
