#include "GridTable.h"

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

// Takes the item at `from` out and puts it back at `to`; those between shift by one.
template <class Items>
void moveItem(Items& items, int from, int to)
{
    if (from < to)
        std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
    else
        std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
}

} // namespace

GridTable::GridTable(int colCount, int rowCount, int fixedCols, int fixedRows)
{
    setColCount(colCount);
    setRowCount(rowCount);
    (void)setFixedCols(fixedCols);
    (void)setFixedRows(fixedRows);
}

void GridTable::setColCount(int count)
{
    count = std::max(count, 1);
    colWidths_.resize(count, DefaultColWidth);
    fixedCols_ = std::min(fixedCols_, count - 1);
}

void GridTable::setRowCount(int count)
{
    count = std::max(count, 1);
    rowHeights_.resize(count, DefaultRowHeight);
    fixedRows_ = std::min(fixedRows_, count - 1);
}

Status GridTable::setFixedCols(int count)
{
    if (count < 0 || count >= colCount())
        return Status::failure(QStringLiteral("Fixed column count must be less than column count"));
    fixedCols_ = count;
    return Status::success();
}

Status GridTable::setFixedRows(int count)
{
    if (count < 0 || count >= rowCount())
        return Status::failure(QStringLiteral("Fixed row count must be less than row count"));
    fixedRows_ = count;
    return Status::success();
}

void GridTable::setColWidth(int col, int width) { colWidths_.at(col) = std::max(width, 0); }

void GridTable::setRowHeight(int row, int height) { rowHeights_.at(row) = std::max(height, 0); }

qint64 GridTable::totalWidth() const { return std::accumulate(colWidths_.begin(), colWidths_.end(), qint64(0)); }

qint64 GridTable::totalHeight() const
{
    return std::accumulate(rowHeights_.begin(), rowHeights_.end(), qint64(0));
}

QString GridTable::cell(int col, int row) const
{
    if (row < 0 || col < 0 || col >= colCount() || row >= rowCount() || row >= int(texts_.size())
        || col >= int(texts_[row].size()))
        return {};
    return texts_[row][col];
}

void GridTable::setCell(int col, int row, const QString& text)
{
    if (col < 0 || row < 0 || col >= colCount() || row >= rowCount())
        return;
    if (row >= int(texts_.size())) {
        if (text.isEmpty())
            return;
        texts_.resize(row + 1);
    }
    auto& line = texts_[row];
    if (col >= int(line.size())) {
        if (text.isEmpty())
            return;
        line.resize(col + 1);
    }
    line[col] = text;
}

void GridTable::clearTexts() { texts_.clear(); }

void GridTable::moveColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= colCount() || to >= colCount())
        return;
    moveItem(colWidths_, from, to);
    const size_t needed = size_t(std::max(from, to)) + 1;
    for (auto& line : texts_) {
        if (line.size() < needed)
            line.resize(needed);
        moveItem(line, from, to);
    }
}

void GridTable::moveRow(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= rowCount() || to >= rowCount())
        return;
    moveItem(rowHeights_, from, to);
    const size_t needed = size_t(std::max(from, to)) + 1;
    if (texts_.size() < needed)
        texts_.resize(needed);
    moveItem(texts_, from, to);
}

} // namespace platform
