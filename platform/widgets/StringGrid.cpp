#include "StringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// How near a grid line the mouse must be to size a column or row.
constexpr int SizingMargin = 3;
const QColor FixedLineColor(0, 0, 0);
const QColor BodyLineColor(0xC0, 0xC0, 0xC0);

} // namespace

// One direction of the grid: the columns across or the rows down. The headers are
// shown first, then the body from its first shown index; positions count grid lines.
struct StringGrid::Axis {
    const GridTable& table;
    bool columns;
    int first;  // leftCol or topRow
    int extent; // viewport width or height

    int count() const { return columns ? table.colCount() : table.rowCount(); }
    int fixed() const { return columns ? table.fixedCols() : table.fixedRows(); }
    qint64 size(int i) const { return columns ? table.colWidth(i) : table.rowHeight(i); }
    int firstShown() const { return fixed() > 0 ? 0 : first; }
    int nextShown(int i) const { return i + 1 == fixed() ? first : i + 1; }

    // Sums of sizes are 64-bit: a table's sizes may each be near the int range.
    qint64 fixedExtent() const
    {
        qint64 at = 0;
        for (int i = 0; i < fixed(); ++i)
            at += size(i) + GridLineWidth;
        return at;
    }

    // Where the index starts; -1 when it is scrolled away or beyond the extent.
    int startOf(int index) const
    {
        if (index < 0 || index >= count() || (index >= fixed() && index < first))
            return -1;
        qint64 at = 0;
        for (int i = firstShown(); i != index && at < extent; i = nextShown(i))
            at += size(i) + GridLineWidth;
        return at < extent ? int(at) : -1;
    }

    // The index whose cell or trailing grid line holds pos; -1 outside.
    int indexAt(int pos) const
    {
        qint64 at = 0;
        for (int i = firstShown(); i < count() && at < extent; i = nextShown(i)) {
            const qint64 end = at + size(i) + GridLineWidth;
            if (pos < end)
                return pos >= at ? i : -1;
            at = end;
        }
        return -1;
    }

    // The index whose trailing grid line is within the sizing margin of pos; -1 when none.
    int lineNear(int pos) const
    {
        qint64 at = 0;
        for (int i = firstShown(); i < count() && at < extent; i = nextShown(i)) {
            at += size(i);
            if (std::abs(pos - at) <= SizingMargin)
                return i;
            at += GridLineWidth;
        }
        return -1;
    }

    int lastFullyVisible() const
    {
        qint64 at = fixedExtent();
        int last = -1;
        for (int i = first; i < count(); ++i) {
            at += size(i) + GridLineWidth;
            if (at > extent)
                break;
            last = i;
        }
        return last;
    }

    // The largest first body index that still fills the extent.
    int maxFirst() const
    {
        const qint64 available = extent - fixedExtent();
        qint64 used = 0;
        int i = count() - 1;
        while (i >= fixed() && used + size(i) + GridLineWidth <= available) {
            used += size(i) + GridLineWidth;
            --i;
        }
        return std::clamp(i + 1, fixed(), count() - 1);
    }
};

StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    contentChanged();
}

StringGrid::~StringGrid() = default;

// --- content ---------------------------------------------------------------------------

void StringGrid::setTable(const GridTable& table)
{
    finishEditing(false);
    table_ = table;
    contentChanged();
}

void StringGrid::setColCount(int count)
{
    finishEditing(true);
    table_.setColCount(count);
    contentChanged();
}

void StringGrid::setRowCount(int count)
{
    finishEditing(true);
    table_.setRowCount(count);
    contentChanged();
}

Status StringGrid::setFixedCols(int count)
{
    const int scrolled = leftCol_ - table_.fixedCols();
    const Status set = table_.setFixedCols(count);
    if (set)
        leftCol_ = table_.fixedCols() + scrolled;
    contentChanged();
    return set;
}

Status StringGrid::setFixedRows(int count)
{
    const int scrolled = topRow_ - table_.fixedRows();
    const Status set = table_.setFixedRows(count);
    if (set)
        topRow_ = table_.fixedRows() + scrolled;
    contentChanged();
    return set;
}

void StringGrid::setColWidth(int col, int width)
{
    table_.setColWidth(col, width);
    contentChanged();
}

void StringGrid::setRowHeight(int row, int height)
{
    table_.setRowHeight(row, height);
    contentChanged();
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    table_.setCell(col, row, text);
    viewport()->update();
}

void StringGrid::clearTexts()
{
    table_.clearTexts();
    viewport()->update();
}

void StringGrid::setFixedColor(const QColor& color)
{
    fixedColor_ = color;
    viewport()->update();
}

void StringGrid::setColor(const QColor& color)
{
    color_ = color;
    viewport()->update();
}

void StringGrid::setCellPainter(CellPainter painter)
{
    cellPainter_ = std::move(painter);
    viewport()->update();
}

void StringGrid::contentChanged()
{
    const int oldCol = col_;
    const int oldRow = row_;
    col_ = std::clamp(col_, table_.fixedCols(), table_.colCount() - 1);
    row_ = std::clamp(row_, table_.fixedRows(), table_.rowCount() - 1);
    leftCol_ = std::clamp(leftCol_, table_.fixedCols(), cols().maxFirst());
    topRow_ = std::clamp(topRow_, table_.fixedRows(), rows().maxFirst());
    updateScrollBars();
    if (editor_->isVisible())
        editor_->setGeometry(cellRect(editCol_, editRow_));
    viewport()->update();
    if (col_ != oldCol || row_ != oldRow)
        emit cellSelected(col_, row_);
}

// --- geometry --------------------------------------------------------------------------

StringGrid::Axis StringGrid::cols() const { return Axis{table_, true, leftCol_, viewport()->width()}; }

StringGrid::Axis StringGrid::rows() const { return Axis{table_, false, topRow_, viewport()->height()}; }

QRect StringGrid::cellRect(int col, int row) const
{
    const int x = cols().startOf(col);
    const int y = rows().startOf(row);
    if (x < 0 || y < 0)
        return {};
    // A cell as large as the int range ends where the coordinates do, its grid lines
    // still after it.
    const auto fit = [](int at, int size) {
        return int(std::min<qint64>(size, qint64(std::numeric_limits<int>::max()) - at - GridLineWidth));
    };
    return QRect(x, y, fit(x, table_.colWidth(col)), fit(y, table_.rowHeight(row)));
}

QRect StringGrid::visibleCellArea() const
{
    const int lastCol = std::max(cols().lastFullyVisible(), leftCol_);
    const int lastRow = std::max(rows().lastFullyVisible(), topRow_);
    const QRect corner = cellRect(lastCol, lastRow);
    if (corner.isEmpty())
        return {};
    const int right = std::min(corner.x() + corner.width() + GridLineWidth, viewport()->width());
    const int bottom = std::min(corner.y() + corner.height() + GridLineWidth, viewport()->height());
    return QRect(0, 0, right, bottom);
}

QImage StringGrid::grabVisibleCells()
{
    const QRect area = visibleCellArea();
    if (area.isEmpty())
        return {};
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(color_);
    viewport()->render(&image, QPoint(), QRegion(area));
    return image;
}

int StringGrid::sizingColumnAt(const QPoint& pos) const
{
    if (pos.y() < 0 || pos.y() >= rows().fixedExtent())
        return -1;
    return cols().lineNear(pos.x());
}

int StringGrid::sizingRowAt(const QPoint& pos) const
{
    if (pos.x() < 0 || pos.x() >= cols().fixedExtent())
        return -1;
    return rows().lineNear(pos.y());
}

// --- scrolling and the current cell ----------------------------------------------------

void StringGrid::updateScrollBars()
{
    updatingScrollBars_ = true;
    horizontalScrollBar()->setRange(0, cols().maxFirst() - table_.fixedCols());
    horizontalScrollBar()->setPageStep(std::max(1, cols().lastFullyVisible() - leftCol_ + 1));
    horizontalScrollBar()->setValue(leftCol_ - table_.fixedCols());
    verticalScrollBar()->setRange(0, rows().maxFirst() - table_.fixedRows());
    verticalScrollBar()->setPageStep(std::max(1, rows().lastFullyVisible() - topRow_ + 1));
    verticalScrollBar()->setValue(topRow_ - table_.fixedRows());
    updatingScrollBars_ = false;
}

void StringGrid::scrollContentsBy(int, int)
{
    if (updatingScrollBars_)
        return;
    finishEditing(true);
    leftCol_ = table_.fixedCols() + horizontalScrollBar()->value();
    topRow_ = table_.fixedRows() + verticalScrollBar()->value();
    viewport()->update();
}

void StringGrid::setLeftCol(int col)
{
    leftCol_ = col;
    contentChanged();
}

void StringGrid::setTopRow(int row)
{
    topRow_ = row;
    contentChanged();
}

void StringGrid::scrollIntoView(int col, int row)
{
    if (col < leftCol_)
        leftCol_ = col;
    while (leftCol_ < col && cols().lastFullyVisible() < col)
        ++leftCol_;
    if (row < topRow_)
        topRow_ = row;
    while (topRow_ < row && rows().lastFullyVisible() < row)
        ++topRow_;
}

void StringGrid::setCurrentCell(int col, int row) { moveCurrent(col, row, false); }

void StringGrid::moveCurrent(int col, int row, bool byUser)
{
    col = std::clamp(col, table_.fixedCols(), table_.colCount() - 1);
    row = std::clamp(row, table_.fixedRows(), table_.rowCount() - 1);
    finishEditing(true);
    const bool changed = col != col_ || row != row_;
    col_ = col;
    row_ = row;
    scrollIntoView(col, row);
    contentChanged();
    if (changed)
        emit cellSelected(col_, row_);
    if (byUser)
        emit clicked();
}

// --- painting --------------------------------------------------------------------------

void StringGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), color_);
    for (int r = rows().firstShown(); r < table_.rowCount(); r = rows().nextShown(r)) {
        bool rowShown = false;
        for (int c = cols().firstShown(); c < table_.colCount(); c = cols().nextShown(c)) {
            const QRect rect = cellRect(c, r);
            if (rect.isEmpty())
                break;
            rowShown = true;
            paintCell(painter, c, r, rect);
            paintGridLines(painter, c, r, rect);
        }
        if (!rowShown)
            break;
    }
}

void StringGrid::paintCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const bool fixed = col < table_.fixedCols() || row < table_.fixedRows();
    const bool current = !fixed && col == col_ && row == row_;
    const bool focused = current && (hasFocus() || editor_->hasFocus());
    unsigned state = 0;
    if (fixed)
        state |= Fixed;
    if (current)
        state |= Selected;
    if (focused)
        state |= Focused;

    painter.save();
    painter.setClipRect(rect);
    const bool highlighted = current && !focused;
    painter.fillRect(rect, fixed ? fixedColor_ : highlighted ? palette().color(QPalette::Highlight) : color_);
    painter.setFont(font());
    painter.setPen(highlighted ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    painter.drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, table_.cell(col, row));
    painter.restore();

    if (cellPainter_) {
        painter.save();
        painter.setClipRect(rect);
        cellPainter_(painter, col, row, rect, state);
        painter.restore();
    }
    if (focused && !editor_->isVisible()) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void StringGrid::paintGridLines(QPainter& painter, int col, int row, const QRect& rect)
{
    const bool fixed = col < table_.fixedCols() || row < table_.fixedRows();
    const QColor line = fixed ? FixedLineColor : BodyLineColor;
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    painter.fillRect(QRect(right, rect.y(), GridLineWidth, rect.height() + GridLineWidth), line);
    painter.fillRect(QRect(rect.x(), bottom, rect.width() + GridLineWidth, GridLineWidth), line);
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    contentChanged();
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// --- keys ------------------------------------------------------------------------------

bool StringGrid::event(QEvent* event)
{
    // Tab moves between cells instead of leaving the grid.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const int firstCol = table_.fixedCols();
    const int firstRow = table_.fixedRows();
    const int lastCol = table_.colCount() - 1;
    const int lastRow = table_.rowCount() - 1;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int page = std::max(1, rows().lastFullyVisible() - topRow_ + 1);
    switch (event->key()) {
    case Qt::Key_Left: moveCurrent(col_ - 1, row_, true); return;
    case Qt::Key_Right: moveCurrent(col_ + 1, row_, true); return;
    case Qt::Key_Up: moveCurrent(col_, row_ - 1, true); return;
    case Qt::Key_Down: moveCurrent(col_, row_ + 1, true); return;
    case Qt::Key_PageUp: moveCurrent(col_, row_ - page, true); return;
    case Qt::Key_PageDown: moveCurrent(col_, row_ + page, true); return;
    case Qt::Key_Home: moveCurrent(firstCol, ctrl ? firstRow : row_, true); return;
    case Qt::Key_End: moveCurrent(lastCol, ctrl ? lastRow : row_, true); return;
    case Qt::Key_Tab:
        if (col_ < lastCol)
            moveCurrent(col_ + 1, row_, true);
        else if (row_ < lastRow)
            moveCurrent(firstCol, row_ + 1, true);
        return;
    case Qt::Key_Backtab:
        if (col_ > firstCol)
            moveCurrent(col_ - 1, row_, true);
        else if (row_ > firstRow)
            moveCurrent(lastCol, row_ - 1, true);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        startEditing(nullptr);
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        startEditing(event);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// --- in-place editing ------------------------------------------------------------------

bool StringGrid::isEditing() const { return editor_->isVisible(); }

void StringGrid::startEditing(QKeyEvent* startKey)
{
    if (isEditing())
        return;
    emit editStarting(col_, row_);
    QWidget* focus = window()->focusWidget();
    if (focus && focus != this) {
        // The handler took the edit over; the key that started it belongs there.
        if (startKey) {
            QKeyEvent copy(startKey->type(), startKey->key(), startKey->modifiers(), startKey->text());
            QCoreApplication::sendEvent(focus, &copy);
        }
        return;
    }
    const QRect rect = cellRect(col_, row_);
    if (rect.isEmpty())
        return;
    editCol_ = col_;
    editRow_ = row_;
    editor_->setFont(font());
    editor_->setGeometry(rect);
    editor_->setText(startKey ? startKey->text() : table_.cell(col_, row_));
    if (!startKey)
        editor_->selectAll();
    editor_->show();
    editor_->setFocus();
}

void StringGrid::finishEditing(bool commit)
{
    if (!editor_->isVisible())
        return;
    const int col = editCol_;
    const int row = editRow_;
    const bool hadFocus = editor_->hasFocus();
    editCol_ = editRow_ = -1;
    editor_->hide();
    if (commit && col < table_.colCount() && row < table_.rowCount()) {
        table_.setCell(col, row, editor_->text());
        emit cellEdited(col, row);
    }
    if (hadFocus)
        setFocus();
    viewport()->update();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        // Enter and Escape end the edit here: passed on, they would reach the grid and
        // open the editor again.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                finishEditing(key != Qt::Key_Escape);
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut && editor_->isVisible())
            finishEditing(true);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// --- mouse -----------------------------------------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    finishEditing(true);
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    if (const int c = sizingColumnAt(pos); c >= 0) {
        drag_ = Drag::SizeColumn;
        dragIndex_ = c;
        dragOrigin_ = pos.x();
        dragStartSize_ = table_.colWidth(c);
        return;
    }
    if (const int r = sizingRowAt(pos); r >= 0) {
        drag_ = Drag::SizeRow;
        dragIndex_ = r;
        dragOrigin_ = pos.y();
        dragStartSize_ = table_.rowHeight(r);
        return;
    }
    const int col = cols().indexAt(pos.x());
    const int row = rows().indexAt(pos.y());
    if (col < 0 || row < 0)
        return;
    const bool fixedCol = col < table_.fixedCols();
    const bool fixedRow = row < table_.fixedRows();
    if (!fixedCol && !fixedRow) {
        moveCurrent(col, row, true);
    } else if (fixedRow && !fixedCol) {
        drag_ = Drag::MoveColumn;
        dragIndex_ = col;
    } else if (fixedCol && !fixedRow) {
        drag_ = Drag::MoveRow;
        dragIndex_ = row;
    }
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    switch (drag_) {
    case Drag::SizeColumn:
        table_.setColWidth(dragIndex_, std::max(1, dragStartSize_ + pos.x() - dragOrigin_));
        contentChanged();
        emit columnResized(dragIndex_);
        return;
    case Drag::SizeRow:
        table_.setRowHeight(dragIndex_, std::max(1, dragStartSize_ + pos.y() - dragOrigin_));
        contentChanged();
        emit rowResized(dragIndex_);
        return;
    case Drag::MoveColumn:
    case Drag::MoveRow:
        return;
    case Drag::None:
        break;
    }
    if (event->buttons() == Qt::NoButton) {
        if (sizingColumnAt(pos) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else if (sizingRowAt(pos) >= 0)
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
    }
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag drag = std::exchange(drag_, Drag::None);
    const QPoint pos = event->position().toPoint();
    const int col = cols().indexAt(pos.x());
    const int row = rows().indexAt(pos.y());
    if (drag == Drag::MoveColumn && col >= table_.fixedCols() && col != dragIndex_) {
        table_.moveColumn(dragIndex_, col);
        contentChanged();
        emit columnMoved(dragIndex_, col);
    } else if (drag == Drag::MoveRow && row >= table_.fixedRows() && row != dragIndex_) {
        table_.moveRow(dragIndex_, row);
        contentChanged();
        emit rowMoved(dragIndex_, row);
    }
}

bool StringGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave && drag_ == Drag::None)
        viewport()->unsetCursor();
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace platform
