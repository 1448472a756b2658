#include "TableStyles.h"

TableStyles::TableStyles(CellFontRef gridFont) : HeaderFont(gridFont), BodyFont(std::move(gridFont)) {}

void TableStyles::InitCellStyles(const GridShape& grid)
{
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            if (r == 0 && grid.headerRow)
                StyleList.append(r, c, AlignCentreCell, grid.headerColor, HeaderFont);
            else if (c == 0 && grid.headerCol)
                StyleList.append(r, c, AlignLeftCell, grid.headerColor, HeaderFont);
            else
                StyleList.append(r, c, AlignLeftCell, grid.bodyColor, BodyFont);
        }
    }
}

QColor TableStyles::CellColor(int row, int col, const QColor& bodyColor) const
{
    const TCellStyle* style = StyleList.firstAt(row, col);
    return style ? style->Color : bodyColor;
}

void TableStyles::SetCellAlignment(int row, int col, quint8 alignment)
{
    if (TCellStyle* style = StyleList.firstAt(row, col))
        style->SetAlignment(alignment);
}

void TableStyles::SetCellColor(int row, int col, const QColor& color)
{
    if (TCellStyle* style = StyleList.firstAt(row, col))
        style->SetColor(color);
}

void TableStyles::SetCellFont(int row, int col, const CellFontRef& font)
{
    if (TCellStyle* style = StyleList.firstAt(row, col))
        style->SetFont(font);
}

bool TableStyles::isHeader(const GridShape& grid, const TCellStyle& style) const
{
    return (style.Row == 0 && grid.headerRow) || (style.Col == 0 && grid.headerCol);
}

void TableStyles::SetHeaderColor(const GridShape& grid, const QColor& color)
{
    for (int i = 0; i < StyleList.size(); ++i)
        if (isHeader(grid, StyleList.at(i)))
            StyleList.at(i).SetColor(color);
}

void TableStyles::SetHeaderFont(const GridShape& grid, const CellFontRef& font)
{
    for (int i = 0; i < StyleList.size(); ++i)
        if (isHeader(grid, StyleList.at(i)))
            StyleList.at(i).SetFont(font);
}

void TableStyles::SetBodyFont(const GridShape& grid, const CellFontRef& font)
{
    for (int i = 0; i < StyleList.size(); ++i)
        if (!isHeader(grid, StyleList.at(i)))
            StyleList.at(i).SetFont(font);
}

void TableStyles::ColumnAdded(const GridShape& grid, int col)
{
    for (int r = 0; r < grid.rows; ++r) {
        if (r == 0 && grid.headerRow)
            StyleList.append(r, col, AlignCentreCell, grid.headerColor, HeaderFont);
        else
            StyleList.append(r, col, AlignLeftCell, grid.bodyColor, BodyFont);
    }
}

void TableStyles::ColumnDropped(int col)
{
    StyleList.removeIf([col](const TCellStyle& style) { return style.Col == col; });
}

void TableStyles::RowAdded(const GridShape& grid, int row)
{
    for (int c = 0; c < grid.cols; ++c) {
        if (c == 0 && grid.headerCol)
            StyleList.append(row, c, AlignLeftCell, grid.headerColor, HeaderFont);
        else
            StyleList.append(row, c, AlignLeftCell, grid.bodyColor, BodyFont);
    }
}

void TableStyles::RowDropped(int row)
{
    StyleList.removeIf([row](const TCellStyle& style) { return style.Row == row; });
}

void TableStyles::ColumnHeaderHidden(const GridShape& grid, bool rowHeaderShown)
{
    for (int c = rowHeaderShown ? 1 : 0; c < grid.cols; ++c) {
        SetCellColor(0, c, grid.bodyColor);
        SetCellFont(0, c, BodyFont);
    }
}

void TableStyles::RowHeaderHidden(const GridShape& grid, bool columnHeaderShown)
{
    for (int r = columnHeaderShown ? 1 : 0; r < grid.rows; ++r) {
        SetCellColor(r, 0, grid.bodyColor);
        SetCellFont(r, 0, BodyFont);
    }
}

QString columnWidthStatus(int pixels, double pixelsPerInch)
{
    const double mm = pixels * 25.4 / pixelsPerInch;
    const double inches = mm / 25.4;
    return QStringLiteral("Col Width: ") + QString::number(mm, 'f', 3) + QStringLiteral(" mm") + QStringLiteral(" - ")
        + QString::number(inches, 'f', 3) + QStringLiteral(" inches");
}
