#include "PreviewSheets.h"

#include "PagePreview.h"
#include "PageThumbnails.h"

#include <QPainter>
#include <algorithm>

namespace platform {

const QList<int>& pagesPerSheetChoices()
{
    static const QList<int> choices{1, 2, 4, 6, 9, 16};
    return choices;
}

SheetGrid sheetGrid(int pagesPerSheet, QSizeF sheet)
{
    const int n = std::max(1, pagesPerSheet);
    // The most nearly square grid that holds n pages exactly.
    int small = 1;
    for (int c = 1; c * c <= n; ++c)
        if (n % c == 0)
            small = c;
    const int large = n / small;
    const bool turned = sheet.width() > sheet.height();
    return turned ? SheetGrid{large, small} : SheetGrid{small, large};
}

QList<QRectF> pageSlots(QSizeF sheet, int pagesPerSheet)
{
    if (pagesPerSheet <= 1)
        return {QRectF(QPointF(0, 0), sheet)};
    const SheetGrid grid = sheetGrid(pagesPerSheet, sheet);
    const double g = kSheetGutterTwips;
    const double cellW = (sheet.width() - g * (grid.columns + 1)) / grid.columns;
    const double cellH = (sheet.height() - g * (grid.rows + 1)) / grid.rows;
    // Every page has the sheet's proportions, scaled to fit its cell.
    const double scale = std::max(0.0, std::min(cellW / sheet.width(), cellH / sheet.height()));
    const QSizeF page(sheet.width() * scale, sheet.height() * scale);
    QList<QRectF> cells;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            const QPointF cell(g + c * (cellW + g), g + r * (cellH + g));
            cells.append(QRectF(cell + QPointF((cellW - page.width()) / 2, (cellH - page.height()) / 2), page));
        }
    return cells;
}

int sheetCount(int pageCount, int pagesPerSheet)
{
    const int n = std::max(1, pagesPerSheet);
    return std::max(1, (pageCount + n - 1) / n);
}

int firstPageOfSheet(int page, int pagesPerSheet)
{
    const int n = std::max(1, pagesPerSheet);
    return (std::max(1, page) - 1) / n * n + 1;
}

void renderDecoratedPage(QPainter& painter, const PagePreview& preview, int page, const QRectF& target,
                         const PageDecorations& decorations)
{
    renderPreviewPage(painter, preview, page, target);
    const QSizeF paper = preview.paperSize();
    if (paper.isEmpty() || page < 1 || page > preview.pageCount())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / paper.width(), target.height() / paper.height());
    painter.setClipRect(QRectF(QPointF(0, 0), paper), Qt::IntersectClip);
    if (decorations.marginLines) {
        painter.setPen(QPen(QColor(192, 192, 192), 0, Qt::DotLine));
        const double left = preview.leftMargin(), top = preview.topMargin();
        const double right = paper.width() - preview.rightMargin();
        const double bottom = paper.height() - preview.bottomMargin();
        painter.drawLine(QLineF(left, 0, left, paper.height()));
        painter.drawLine(QLineF(right, 0, right, paper.height()));
        painter.drawLine(QLineF(0, top, paper.width(), top));
        painter.drawLine(QLineF(0, bottom, paper.width(), bottom));
    }
    if (decorations.captions)
        drawHeaderFooter(painter, preview, *decorations.captions, {page, preview.pageCount(), decorations.when});
    painter.restore();
}

void renderSheet(QPainter& painter, const PagePreview& preview, int firstPage, int pagesPerSheet,
                 const QRectF& target, const PageDecorations& decorations, int lastPage)
{
    const QSizeF paper = preview.paperSize();
    const int last = lastPage > 0 ? std::min(lastPage, preview.pageCount()) : preview.pageCount();
    painter.fillRect(target, Qt::white);
    if (paper.isEmpty())
        return;
    const QList<QRectF> cells = pageSlots(paper, pagesPerSheet);
    const double sx = target.width() / paper.width(), sy = target.height() / paper.height();
    for (int i = 0; i < cells.size(); ++i) {
        const int page = firstPage + i;
        if (page > last)
            break;
        const QRectF& s = cells[i];
        const QRectF at(target.left() + s.left() * sx, target.top() + s.top() * sy, s.width() * sx, s.height() * sy);
        renderDecoratedPage(painter, preview, page, at, decorations);
        if (cells.size() > 1) {
            painter.save();
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(at);
            painter.restore();
        }
    }
}

} // namespace platform
