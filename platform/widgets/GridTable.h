#pragma once
// The content of a string grid: column and row counts, the header (fixed) column and
// row counts, a width per column, a height per row and a text per cell. Counts are at
// least 1, and at least one column and one row stay outside the headers: a count
// change that would leave none drops a header, and a header that would leave none is
// refused. Texts of cells beyond a lowered count are kept and come back when the count
// grows again, so passing through a small count loses nothing; clearTexts empties
// them all. The caller bounds the counts: nothing here limits them.

#include "Result.h"

#include <QString>
#include <vector>

namespace platform {

class GridTable {
public:
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 24;

    GridTable(int colCount = 5, int rowCount = 5, int fixedCols = 1, int fixedRows = 1);

    int colCount() const { return int(colWidths_.size()); }
    int rowCount() const { return int(rowHeights_.size()); }
    void setColCount(int count);
    void setRowCount(int count);

    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    Status setFixedCols(int count);
    Status setFixedRows(int count);

    int colWidth(int col) const { return colWidths_.at(col); }
    int rowHeight(int row) const { return rowHeights_.at(row); }
    void setColWidth(int col, int width);
    void setRowHeight(int row, int height);
    // Sizes summed exactly, without grid lines.
    qint64 totalWidth() const;
    qint64 totalHeight() const;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void clearTexts();

    // Moves a column (row) with its texts and size to another position.
    void moveColumn(int from, int to);
    void moveRow(int from, int to);

private:
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    std::vector<std::vector<QString>> texts_; // [row][col], grown on demand
};

} // namespace platform
