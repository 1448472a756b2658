#pragma once
// A grid of text cells whose header (fixed) rows and columns are cells too: they stay
// in place while the body scrolls by whole cells, are never selected, and carry the
// handles for sizing (drag a grid line inside the header) and moving (drag a header
// cell) columns and rows. One body cell is current at a time. Each cell is painted
// by default and then by an optional cell painter, which may paint over it; the focus
// frame comes last. Enter, F2 or typing starts the in-place editor, after
// editStarting has had its say: a handler that moves the focus elsewhere takes the
// edit over, and the key that started it is passed on to the widget it focused.

#include "GridTable.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <functional>

class QLineEdit;

namespace platform {

class StringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum CellState : unsigned { Fixed = 1, Selected = 2, Focused = 4 };
    using CellPainter = std::function<void(QPainter&, int col, int row, const QRect& rect, unsigned state)>;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    const GridTable& table() const { return table_; }
    // Replaces the whole content; the current cell and the scroll position are kept
    // where they still exist.
    void setTable(const GridTable& table);

    int colCount() const { return table_.colCount(); }
    int rowCount() const { return table_.rowCount(); }
    void setColCount(int count);
    void setRowCount(int count);
    int fixedCols() const { return table_.fixedCols(); }
    int fixedRows() const { return table_.fixedRows(); }
    Status setFixedCols(int count);
    Status setFixedRows(int count);
    int colWidth(int col) const { return table_.colWidth(col); }
    int rowHeight(int row) const { return table_.rowHeight(row); }
    void setColWidth(int col, int width);
    void setRowHeight(int row, int height);
    QString cell(int col, int row) const { return table_.cell(col, row); }
    void setCell(int col, int row, const QString& text);
    void clearTexts();

    // The current (selected) cell; always a body cell.
    int col() const { return col_; }
    int row() const { return row_; }
    void setCurrentCell(int col, int row);

    // First body column and row shown.
    int leftCol() const { return leftCol_; }
    int topRow() const { return topRow_; }
    void setLeftCol(int col);
    void setTopRow(int row);

    QColor fixedColor() const { return fixedColor_; }
    void setFixedColor(const QColor& color);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    static constexpr int GridLineWidth = 1;

    // The cell's rectangle in the viewport, without its grid lines; empty when the
    // cell is scrolled out of view.
    QRect cellRect(int col, int row) const;
    // From the top left corner to the far edges of the last fully visible column and
    // row, grid lines included (the partly visible cell when none is fully shown).
    QRect visibleCellArea() const;
    // What the viewport shows in that area.
    QImage grabVisibleCells();

    void setCellPainter(CellPainter painter);
    bool isEditing() const;

signals:
    // The current cell changed (by mouse, keys or setCurrentCell).
    void cellSelected(int col, int row);
    // The user moved to a cell with the mouse or the keys.
    void clicked();
    // The in-place editor is about to open on the cell.
    void editStarting(int col, int row);
    // The in-place editor wrote the cell.
    void cellEdited(int col, int row);
    void columnMoved(int from, int to);
    void rowMoved(int from, int to);
    void columnResized(int col);
    void rowResized(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, SizeColumn, SizeRow, MoveColumn, MoveRow };

    struct Axis;
    Axis cols() const;
    Axis rows() const;
    // The column (row) whose right (bottom) grid line is near pos inside the header, or -1.
    int sizingColumnAt(const QPoint& pos) const;
    int sizingRowAt(const QPoint& pos) const;
    void moveCurrent(int col, int row, bool byUser);
    void scrollIntoView(int col, int row);
    void updateScrollBars();
    void contentChanged();
    void startEditing(QKeyEvent* startKey);
    void finishEditing(bool commit);
    void paintCell(QPainter& painter, int col, int row, const QRect& rect);
    void paintGridLines(QPainter& painter, int col, int row, const QRect& rect);

    GridTable table_;
    int col_ = 1;
    int row_ = 1;
    int leftCol_ = 1;
    int topRow_ = 1;
    QColor fixedColor_ = QColor(0xF0, 0xF0, 0xF0);
    QColor color_ = Qt::white;
    CellPainter cellPainter_;
    QLineEdit* editor_ = nullptr;
    int editCol_ = -1;
    int editRow_ = -1;
    bool updatingScrollBars_ = false;

    Drag drag_ = Drag::None;
    int dragIndex_ = -1;
    int dragOrigin_ = 0;
    int dragStartSize_ = 0;
};

} // namespace platform
