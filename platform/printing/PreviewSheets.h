#pragma once
// Sheets of preview pages: one or several pages on a sheet of the preview's paper,
// as the preview shows them and the printer prints them. Pages of a sheet stand in a
// grid, more rows than columns on an upright sheet and the other way round on a
// turned one; each is scaled to its cell, keeping its proportions, with a gutter
// around it. The page, sheet and page count are the preview's.

#include "HeaderFooter.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace platform {

class PagePreview;

// The pages-per-sheet choices, in the order they are offered.
const QList<int>& pagesPerSheetChoices();

struct SheetGrid {
    int columns = 1;
    int rows = 1;
};
SheetGrid sheetGrid(int pagesPerSheet, QSizeF sheet);

// The gutter between the pages of a sheet and around them, in twips.
inline constexpr double kSheetGutterTwips = 300;

// Where the pages of a sheet stand on it, in the sheet's units, in reading order.
// One page a sheet fills the sheet.
QList<QRectF> pageSlots(QSizeF sheet, int pagesPerSheet);

int sheetCount(int pageCount, int pagesPerSheet);
// The first page of the sheet that holds `page`.
int firstPageOfSheet(int page, int pagesPerSheet);

// What is drawn over a page's own content.
struct PageDecorations {
    const HeaderFooter* captions = nullptr; // none: no header or footer
    bool marginLines = false;               // the screen's dotted margins
    QDateTime when;                         // {DATE} and {TIME}
};

// Draws page `page` (paper, content, decorations) scaled into `target`.
void renderDecoratedPage(QPainter& painter, const PagePreview& preview, int page, const QRectF& target,
                         const PageDecorations& decorations);
// Draws the sheet that starts with `firstPage` into `target`: white paper and its
// pages up to `lastPage` (0: the preview's last), each framed when there are several.
void renderSheet(QPainter& painter, const PagePreview& preview, int firstPage, int pagesPerSheet,
                 const QRectF& target, const PageDecorations& decorations, int lastPage = 0);

} // namespace platform
