#pragma once
// The table editor's style model: its style list, the header and body fonts that
// the styles share, and the rules by which the editor's commands build and change the
// list. The list is rebuilt whole by InitCellStyles; the count buttons append or
// delete the styles of one column or row; typed counts leave it alone, so positions
// without an entry take the look of the last entry. Row 0 and column 0 are never
// deleted one by one, so the list is never empty after InitCellStyles.

#include "RenderGrid.h"

#include <QColor>
#include <QString>

// What the rules need to know of the grid.
struct GridShape {
    int cols = 5;
    int rows = 5;
    bool headerRow = true; // the grid has a header row (row 0)
    bool headerCol = true; // the grid has a header column (column 0)
    QColor headerColor;
    QColor bodyColor;
};

class TableStyles {
public:
    // Both fonts refer to the grid's own font until a font dialog gives another.
    explicit TableStyles(CellFontRef gridFont);

    TCellStyleList StyleList;
    CellFontRef HeaderFont;
    CellFontRef BodyFont;

    void InitCellStyles(const GridShape& grid);
    void ClearCellStyles() { StyleList.clear(); }

    const TCellStyle* FindCellStyle(int row, int col) const { return StyleList.find(row, col); }
    // The first matching style's colour, else the body colour.
    QColor CellColor(int row, int col, const QColor& bodyColor) const;
    void SetCellAlignment(int row, int col, quint8 alignment);
    void SetCellColor(int row, int col, const QColor& color);
    void SetCellFont(int row, int col, const CellFontRef& font);
    void SetHeaderColor(const GridShape& grid, const QColor& color);
    void SetHeaderFont(const GridShape& grid, const CellFontRef& font);
    void SetBodyFont(const GridShape& grid, const CellFontRef& font);

    // The count boxes' buttons: `col` (`row`) is the box's value after the press
    // less one for up, and the box's new value for down.
    void ColumnAdded(const GridShape& grid, int col);
    void ColumnDropped(int col);
    void RowAdded(const GridShape& grid, int row);
    void RowDropped(int row);

    // Row 0 (column 0) turns into body cells when its header is hidden; the corner
    // keeps its look while the other header is still shown.
    void ColumnHeaderHidden(const GridShape& grid, bool rowHeaderShown);
    void RowHeaderHidden(const GridShape& grid, bool columnHeaderShown);

private:
    bool isHeader(const GridShape& grid, const TCellStyle& style) const;
};

// "Col Width: 16.933 mm - 0.667 inches" for 64 pixels at 96 pixels per inch.
QString columnWidthStatus(int pixels, double pixelsPerInch);
