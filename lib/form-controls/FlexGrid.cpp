/*
 * Presents a Qt table through the classic grid's numbering, in which a public row is the table row
 * plus m_fixedRows and row 0 lies in the horizontal header once there is a fixed row. The current
 * cell and the opposite selection corner live in the grid's own members; setters change them first
 * and then have showCurrent and showSelection copy them to the view, while moves made in the view
 * come back through onCurrentCellChanged. Data cells are made with text and alignment together, on
 * demand or when rows are added. The alignment and width vectors run parallel to the columns, so
 * code that changes the column count must resize them too.
 */
#include "FlexGrid.h"

#include "ControlProperties.h"
#include "RunError.h"
#include "Variant.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace {

constexpr int kErrInvalidRow = 30009;
constexpr int kErrInvalidCol = 30010;
constexpr int kErrLastRow = 30015;
// Any code outside 0 to 8 is treated like this one when a cell is aligned.
constexpr int kGeneralAlignment = 9;
constexpr int kDefaultColumnPixels = 64;

// A code from 0 to 8 packs two choices: the quotient by 3 picks left, centre or right and the
// remainder picks top, middle or bottom. Code 7 gives 7 / 3 = 2 and 7 % 3 = 1, so right and
// middle. Other codes depend on the text: right if it reads as a number, left if not.
Qt::Alignment alignmentFor(int32_t code, const QString &text)
{
    if (code < 0 || code > 8) {
        const bool number = textToNumber(text).has_value();
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

// A data cell that keeps its text and alignment itself: a grid of many thousand rows is
// filled without a list of role values per cell. The cells of a row added as one text share
// that text and keep where their part of it lies. Every later change also goes through the
// base class, which tells the view.
class Celda final : public QTableWidgetItem {
public:
    Celda(const QString &line, qsizetype start, qsizetype length, Qt::Alignment alignment)
        : QTableWidgetItem(QTableWidgetItem::UserType), m_line(line), m_start(start), m_length(length),
          m_alignment(QVariant::fromValue(alignment))
    {
        // Leaving out the editable flag keeps the cell read-only even if the edit triggers of the
        // grid change.
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }

    QTableWidgetItem *clone() const override { return new Celda(*this); }

    QVariant data(int role) const override
    {
        // A cell that covers its whole line hands back the shared string without copying;
        // otherwise the part is cut out on each read. With the line "A", tab, "BC", a start of 2
        // and a length of 2 give "BC".
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_start == 0 && m_length == m_line.size() ? m_line : m_line.mid(m_start, m_length);
        if (role == Qt::TextAlignmentRole)
            return m_alignment;
        return QTableWidgetItem::data(role);
    }

    void setData(int role, const QVariant &value) override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // New text detaches the cell from the line it shared, so the start and length must be
            // reset to span the new string.
            m_line = value.toString();
            m_start = 0;
            m_length = m_line.size();
        } else if (role == Qt::TextAlignmentRole) {
            m_alignment = value;
        }
        // This comes last because the base class notifies the view, which may call data() at once
        // and must find the new text or alignment there.
        QTableWidgetItem::setData(role, value);
    }

private:
    // Possibly the text of a whole row, implicitly shared among its cells; m_start and m_length
    // mark this cell's part, and a length of 0 is an empty cell.
    QString m_line;
    qsizetype m_start;
    qsizetype m_length;
    QVariant m_alignment;
};

}  // namespace

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(2);
    setRowCount(2);
    // One entry per column is needed from the start, since ColWidth and ColAlignment index these
    // vectors after checking only against the column count.
    m_alignments.assign(2, kGeneralAlignment);
    m_widths.assign(2, 0);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // The signal carries table positions, without the fixed row; the handler converts them.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { onCurrentCellChanged(row, column); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DblClick(); });
}

int32_t FlexGrid::Rows() const { return rowCount() + m_fixedRows; }

void FlexGrid::setRows(int32_t rows)
{
    if (rows < m_fixedRows)
        throw RunError(kErrInvalidRow, QStringLiteral("Valor de fila no válido"));
    setRowCount(rows - m_fixedRows);
    // Fills the gaps with empty cells so that new rows have items; cells already there are left as
    // they are.
    for (int32_t r = 0; r < rowCount(); ++r)
        for (int32_t c = 0; c < columnCount(); ++c)
            cell(r + m_fixedRows, c);
    // Shrinking the grid pulls both corners of the selection back to the last row. With no rows at
    // all they rest at 0, a position that checkRow still rejects.
    m_row = std::min(m_row, std::max(rows - 1, 0));
    m_rowSel = std::min(m_rowSel, std::max(rows - 1, 0));
}

void FlexGrid::setFixedRows(int32_t rows)
{
    if (rows < 0 || rows > 1)
        throw RunError(kErrInvalidRow, QStringLiteral("Valor de fila no válido"));
    if (rows == m_fixedRows)
        return;
    if (rows == 1) {
        // The first row becomes the heading.
        if (rowCount() < 2)
            throw RunError(kErrInvalidRow, QStringLiteral("Valor de fila no válido"));
        for (int c = 0; c < columnCount(); ++c) {
            // takeItem hands ownership to this code, so the item is deleted once its text has been
            // copied into the header.
            QTableWidgetItem *item = takeItem(0, c);
            setHorizontalHeaderItem(c, new QTableWidgetItem(item ? item->text() : QString()));
            delete item;
        }
        removeRow(0);
        horizontalHeader()->show();
    } else {
        insertRow(0);
        for (int c = 0; c < columnCount(); ++c) {
            const QTableWidgetItem *header = horizontalHeaderItem(c);
            cell(0, c)->setText(header ? header->text() : QString());
        }
        horizontalHeader()->hide();
    }
    m_fixedRows = rows;
}

void FlexGrid::setCols(int32_t cols)
{
    if (cols < 1)
        throw RunError(kErrInvalidCol, QStringLiteral("Valor de columna no válido"));
    setColumnCount(cols);
    // Columns that stay keep their alignment and width, and added ones start as general with no
    // remembered width. Cells for added columns are not made here but by cell() or fillCell when
    // first written.
    m_alignments.resize(size_t(cols), kGeneralAlignment);
    m_widths.resize(size_t(cols), 0);
    m_col = std::min(m_col, cols - 1);
    m_colSel = std::min(m_colSel, cols - 1);
}

// Takes public row numbers, so the heading row passes as row 0 when there is one.
void FlexGrid::checkRow(int32_t row) const
{
    if (row < 0 || row >= Rows())
        throw RunError(kErrInvalidRow, QStringLiteral("Valor de fila no válido"));
}

void FlexGrid::checkCol(int32_t col) const
{
    if (col < 0 || col >= Cols())
        throw RunError(kErrInvalidCol, QStringLiteral("Valor de columna no válido"));
}

// Finds the item at a public position and creates it if there is none, so the result is never null
// for a valid position. It does no range check itself; callers check first or loop within bounds.
// The header or table owns the item.
QTableWidgetItem *FlexGrid::cell(int32_t row, int32_t col)
{
    if (row < m_fixedRows) {
        QTableWidgetItem *header = horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(col, header);
        }
        return header;
    }
    QTableWidgetItem *item = this->item(row - m_fixedRows, col);
    if (!item) {
        item = newCell(QString(), col);
        setItem(row - m_fixedRows, col, item);
    }
    return item;
}

QTableWidgetItem *FlexGrid::newCell(const QString &text, int32_t col) const
{
    return newCell(text, 0, text.size(), col);
}

// The caller owns the new cell until it passes it to setItem. The part is cut out of the line only
// when the alignment depends on it, which spares a string copy per cell in columns with a fixed
// alignment.
QTableWidgetItem *FlexGrid::newCell(const QString &line, qsizetype start, qsizetype length, int32_t col) const
{
    const int32_t code = columnAlignment(col);
    // Only the general alignment looks at the text.
    const Qt::Alignment alignment =
        code >= 0 && code <= 8 ? alignmentFor(code, QString()) : alignmentFor(code, line.mid(start, length));
    return new Celda(line, start, length, alignment);
}

int32_t FlexGrid::columnAlignment(int32_t col) const
{
    // A negative column turns into a huge unsigned value and so also falls back to the general
    // alignment.
    return size_t(col) < m_alignments.size() ? m_alignments[size_t(col)] : kGeneralAlignment;
}

// Must run after the text is set, because a general column aligns by what the cell now says.
void FlexGrid::alignCell(QTableWidgetItem *item, int32_t col) const
{
    item->setTextAlignment(alignmentFor(columnAlignment(col), item->text()));
}

// Collapses the selection before the view is touched, so that showSelection marks the new cell
// alone.
void FlexGrid::setRow(int32_t row)
{
    checkRow(row);
    m_row = row;
    m_rowSel = row;
    m_colSel = m_col;
    showCurrent();
    showSelection();
}

void FlexGrid::setCol(int32_t col)
{
    checkCol(col);
    m_col = col;
    m_colSel = col;
    m_rowSel = m_row;
    showCurrent();
    showSelection();
}

// Moves only the far corner; the current cell stays as the anchor.
void FlexGrid::setRowSel(int32_t row)
{
    checkRow(row);
    m_rowSel = row;
    showSelection();
}

void FlexGrid::setColSel(int32_t col)
{
    checkCol(col);
    m_colSel = col;
    showSelection();
}

void FlexGrid::showCurrent()
{
    // Qt reports this move through currentCellChanged as well. The flag makes onCurrentCellChanged
    // ignore it; otherwise a move by code would emit SelChange and overwrite the selection corner.
    m_moving = true;
    // Setting the current cell does not scroll, as with the classic grid: TopRow does.
    const bool autoScroll = hasAutoScroll();
    setAutoScroll(false);
    // A current cell in the heading has no table position, so the table's own current cell is then
    // left where it was. NoUpdate leaves the marking to showSelection.
    if (m_row >= m_fixedRows && m_row < Rows() && m_col < Cols())
        setCurrentCell(m_row - m_fixedRows, m_col, QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScroll);
    m_moving = false;
}

void FlexGrid::showSelection()
{
    m_moving = true;
    clearSelection();
    // Cuts the heading out of the marked range. With one fixed row, a selection from row 0 to row
    // 3 marks table rows 0 to 2; one that lies wholly in the heading gives a bottom of -1 and
    // marks nothing.
    const int top = std::max(std::min(m_row, m_rowSel), m_fixedRows) - m_fixedRows;
    const int bottom = std::max(m_row, m_rowSel) - m_fixedRows;
    if (bottom >= 0 && bottom < rowCount() && Cols() > 0) {
        const int left = std::min(m_col, m_colSel);
        const int right = std::max(m_col, m_colSel);
        setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }
    m_moving = false;
}

void FlexGrid::onCurrentCellChanged(int row, int column)
{
    // Negative positions mean that the table has no current cell; the last known one is then kept.
    if (m_moving || row < 0 || column < 0)
        return;
    m_row = row + m_fixedRows;
    m_col = column;
    m_rowSel = m_row;
    m_colSel = m_col;
    emit SelChange();
}

QString FlexGrid::Text() const { return TextMatrix(m_row, m_col); }

void FlexGrid::setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

QString FlexGrid::TextMatrix(int32_t row, int32_t col) const
{
    checkRow(row);
    checkCol(col);
    // Reading never creates a cell: a position without an item reads as empty text.
    const QTableWidgetItem *item =
        row < m_fixedRows ? horizontalHeaderItem(col) : this->item(row - m_fixedRows, col);
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int32_t row, int32_t col, const QString &text)
{
    checkRow(row);
    checkCol(col);
    QTableWidgetItem *item = cell(row, col);
    item->setText(text);
    // The text is already in place here, as general alignment needs. Heading cells do not follow
    // the column's code.
    if (row >= m_fixedRows)
        alignCell(item, col);
}

void FlexGrid::fillCell(int32_t row, int32_t col, const QString &text)
{
    checkRow(row);
    checkCol(col);
    // A sorted grid places a cell by its text: there the text goes in as setTextMatrix puts it.
    if (row < m_fixedRows || isSortingEnabled() || item(row - m_fixedRows, col)) {
        setTextMatrix(row, col, text);
        return;
    }
    setItem(row - m_fixedRows, col, newCell(text, col));
}

int32_t FlexGrid::TopRow() const
{
    // rowAt gives -1 when no row lies at the top edge, as in an empty table; the answer is then
    // the first non-fixed position.
    const int first = rowAt(0);
    return (first < 0 ? 0 : first) + m_fixedRows;
}

// A heading row is accepted but scrolls nothing, since it is in view anyway. The scroll bar limits
// the value to its range, so a row near the end may come to rest below the top.
void FlexGrid::setTopRow(int32_t row)
{
    checkRow(row);
    if (row < m_fixedRows || rowCount() == 0)
        return;
    const int tableRow = row - m_fixedRows;
    // Rows just added are laid out late; the scroll range must know them first.
    executeDelayedItemsLayout();
    updateGeometries();
    // The scroll bar counts rows while it scrolls per item.
    if (verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        verticalScrollBar()->setValue(tableRow);
    else
        scrollTo(model()->index(tableRow, 0), QAbstractItemView::PositionAtTop);
}

bool FlexGrid::RowIsVisible(int32_t row) const
{
    checkRow(row);
    if (row < m_fixedRows)
        return true;
    const int tableRow = row - m_fixedRows;
    if (isRowHidden(tableRow))
        return false;
    // Positions are out of date until pending layout has run, and running it is not a const
    // operation.
    const_cast<FlexGrid *>(this)->executeDelayedItemsLayout();
    const int y = rowViewportPosition(tableRow);
    // The row must fit completely: one 30 pixels high at 380 ends at 410 and does not count as
    // visible in a viewport of 400.
    return y >= 0 && y + rowHeight(tableRow) <= viewport()->height();
}

int32_t FlexGrid::ColWidth(int32_t col) const
{
    checkCol(col);
    if (isColumnHidden(col))
        return 0;
    // The remembered twips are returned only while the column still has the matching pixel width.
    // A width of 1000 becomes 67 pixels and reads back as 1000; once the column is dragged to 70
    // pixels it reads as 1050.
    const int32_t set = m_widths[size_t(col)];
    if (set > 0 && columnWidth(col) == int(roundHalfEven(double(set) / gpan::kTwipsPerPixel)))
        return set;
    return int32_t(columnWidth(col)) * gpan::kTwipsPerPixel;
}

void FlexGrid::setColWidth(int32_t col, int32_t twips)
{
    checkCol(col);
    // Zero and negative widths are both remembered as 0, meaning nothing to read back exactly. A
    // negative width shows the column at 64 pixels, which ColWidth reports as 960.
    m_widths[size_t(col)] = std::max(twips, 0);
    if (twips == 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, twips < 0 ? kDefaultColumnPixels
                                  : int(roundHalfEven(double(twips) / gpan::kTwipsPerPixel)));
}

int32_t FlexGrid::ColAlignment(int32_t col) const
{
    checkCol(col);
    return m_alignments[size_t(col)];
}

void FlexGrid::setColAlignment(int32_t col, int32_t code)
{
    checkCol(col);
    // Stored unchecked and returned as given. Existing cells are realigned below; later ones pick
    // the code up when they are made.
    m_alignments[size_t(col)] = code;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem *item = this->item(r, col))
            alignCell(item, col);
    }
}

void FlexGrid::AddItem(const QString &text, int32_t row)
{
    // A row equal to Rows() is also valid and appends.
    const int32_t at = row < 0 ? Rows() : row;
    if (at < m_fixedRows || at > Rows())
        throw RunError(kErrInvalidRow, QStringLiteral("Valor de fila no válido"));
    const int tableRow = at - m_fixedRows;
    insertRow(tableRow);
    const QStringList cells = text.split(u'\t');
    // Missing parts become empty cells and surplus parts are dropped: two parts in a grid of three
    // columns leave the third empty.
    for (int c = 0; c < Cols(); ++c)
        setItem(tableRow, c, newCell(c < cells.size() ? cells[c] : QString(), c));
}

void FlexGrid::AddItems(const QStringList &texts, int32_t row)
{
    const int32_t at = row < 0 ? Rows() : row;
    if (at < m_fixedRows || at > Rows())
        throw RunError(kErrInvalidRow, QStringLiteral("Valor de fila no válido"));
    if (texts.isEmpty())
        return;
    const int first = at - m_fixedRows;
    const int count = int(texts.size());
    QAbstractItemModel *table = model();
    table->insertRows(first, count);
    const int cols = Cols();
    {
        // The view hears of the new cells once, as one block, not cell by cell. Unsorted,
        // placing an item only announces that change.
        const QSignalBlocker quiet(isSortingEnabled() ? nullptr : table);
        for (int r = 0; r < count; ++r) {
            const QString &line = texts[r];
            qsizetype start = 0;
            for (int c = 0; c < cols; ++c) {
                // The cursor passes the end once the last part is taken. For "A", tab, tab, "B"
                // the parts start at 0, 2 and 3, the second being empty; start then becomes 5 in a
                // line of 4, and further columns get empty cells.
                if (start > line.size()) {
                    setItem(first + r, c, newCell(QString(), c));
                    continue;
                }
                qsizetype end = line.indexOf(u'\t', start);
                if (end < 0)
                    end = line.size();
                setItem(first + r, c, newCell(line, start, end - start, c));
                start = end + 1;
            }
        }
    }
    // Must stay outside the block above, where the blocker would swallow this signal too.
    if (!isSortingEnabled() && cols > 0)
        emit table->dataChanged(table->index(first, 0), table->index(first + count - 1, cols - 1));
}

void FlexGrid::RemoveItem(int32_t row)
{
    checkRow(row);
    if (row < m_fixedRows)
        throw RunError(kErrInvalidRow, QStringLiteral("Valor de fila no válido"));
    // Checked before anything is removed, so a refused call leaves the grid unchanged.
    if (rowCount() <= 1)
        throw RunError(kErrLastRow, QStringLiteral("No se puede quitar la última fila no fija"));
    removeRow(row - m_fixedRows);
    m_row = std::min(m_row, Rows() - 1);
    m_rowSel = std::min(m_rowSel, Rows() - 1);
}

void FlexGrid::Sort()
{
    const int col = m_col;
    if (col < 0 || col >= Cols() || rowCount() < 2)
        return;
    // Sorting works on a copy of the texts, which are then written back into the existing cells.
    // Only text travels with a row; other item data and the current position stay where they are.
    std::vector<QStringList> rows(static_cast<size_t>(rowCount()));
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < Cols(); ++c)
            rows[size_t(r)].append(item(r, c) ? item(r, c)->text() : QString());
    // As numbers 9 comes before 10, whereas as text "10" would come first.
    std::stable_sort(rows.begin(), rows.end(), [col](const QStringList &a, const QStringList &b) {
        const std::optional<double> left = textToNumber(a[col]);
        const std::optional<double> right = textToNumber(b[col]);
        if (left && right)
            return *left < *right;
        return a[col].compare(b[col], Qt::CaseInsensitive) < 0;
    });
    // Going through setTextMatrix realigns the cells, since in a general column a number may now
    // stand where a word was.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < Cols(); ++c)
            setTextMatrix(r + m_fixedRows, c, rows[size_t(r)][c]);
}
