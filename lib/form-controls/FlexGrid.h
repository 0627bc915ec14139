#pragma once
// FlexGrid: the grid of the pick lists, with the members of the classic flex grid that the
// screen manager's windows and the grid controller drive: rows and columns counted from 0
// with the fixed (heading) rows first, a current cell (Row, Col) and a selection that runs
// from it to (RowSel, ColSel), cell text, column widths in twips and alignment codes, rows
// added as one tab-separated text, and a generic ascending sort.
//
// A fixed row is the grid's column heading (at most one), so it stays in view while the
// rows scroll; the other rows are the table's. Cells are not editable. Positions outside
// the grid throw RunError (30009 row, 30010 column); removing the last non-fixed row throws
// 30015. Only the window thread uses it.

#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <cstdint>
#include <vector>

class FlexGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget *parent = nullptr);

    int32_t Rows() const;
    void setRows(int32_t rows);
    int32_t FixedRows() const { return m_fixedRows; }
    // 0 or 1.
    void setFixedRows(int32_t rows);
    int32_t Cols() const { return columnCount(); }
    void setCols(int32_t cols);

    // The current cell; setting Row or Col also collapses the selection onto it.
    int32_t Row() const { return m_row; }
    void setRow(int32_t row);
    int32_t Col() const { return m_col; }
    void setCol(int32_t col);
    // The other corner of the selection.
    int32_t RowSel() const { return m_rowSel; }
    void setRowSel(int32_t row);
    int32_t ColSel() const { return m_colSel; }
    void setColSel(int32_t col);

    // Text of the current cell.
    QString Text() const;
    void setText(const QString &text);
    QString TextMatrix(int32_t row, int32_t col) const;
    void setTextMatrix(int32_t row, int32_t col, const QString &text);
    // The same text and alignment as setTextMatrix; a data cell that has none yet is made
    // with both at once (on an unsorted grid), so the model hears of it once, not three times.
    void fillCell(int32_t row, int32_t col, const QString &text);

    // First non-fixed row in view; setting it scrolls.
    int32_t TopRow() const;
    void setTopRow(int32_t row);
    bool RowIsVisible(int32_t row) const;

    // Width in twips; 0 hides the column.
    int32_t ColWidth(int32_t col) const;
    void setColWidth(int32_t col, int32_t twips);
    // 0-2 left, 3-5 centre, 6-8 right (top, middle, bottom each), 9 general (numbers right).
    int32_t ColAlignment(int32_t col) const;
    void setColAlignment(int32_t col, int32_t code);

    // Inserts a row at `row` (the end when -1) whose cells are the tab-separated parts.
    void AddItem(const QString &text, int32_t row = -1);
    // Inserts one such row per text from `row` on (the end when -1), as one insertion.
    void AddItems(const QStringList &texts, int32_t row = -1);
    void RemoveItem(int32_t row);
    // Sorts every non-fixed row ascending on column Col: cells that both read as numbers
    // compare as numbers, others as text without regard to case. Stable.
    void Sort();

    // Turns repainting off and on around a long fill.
    void setRedraw(bool redraw) { setUpdatesEnabled(redraw); }

signals:
    // The user moved the current cell.
    void SelChange();
    void DblClick();

private:
    void checkRow(int32_t row) const;
    void checkCol(int32_t col) const;
    QTableWidgetItem *cell(int32_t row, int32_t col);
    QTableWidgetItem *newCell(const QString &text, int32_t col) const;
    // A cell showing `length` characters of `line` from `start`.
    QTableWidgetItem *newCell(const QString &line, qsizetype start, qsizetype length, int32_t col) const;
    int32_t columnAlignment(int32_t col) const;
    void alignCell(QTableWidgetItem *item, int32_t col) const;
    void showCurrent();
    void showSelection();
    void onCurrentCellChanged(int row, int column);

    int32_t m_fixedRows = 0;
    int32_t m_row = 0;
    int32_t m_col = 0;
    int32_t m_rowSel = 0;
    int32_t m_colSel = 0;
    std::vector<int32_t> m_alignments;
    // The widths set, in twips, so that a width reads back as it was set.
    std::vector<int32_t> m_widths;
    bool m_moving = false;
};
