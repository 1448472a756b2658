#include "PageInfo.h"

#include <QPainter>
#include <cmath>

namespace PageInfo {
namespace {

int roundHalfEven(long double v)
{
    return int(std::nearbyint(v)); // the default rounding mode rounds halves to even
}

} // namespace

QRect layoutRect(long double widthTwips, long double heightTwips)
{
    return QRect(0, 0, roundHalfEven(widthTwips), roundHalfEven(heightTwips));
}

platform::Result<QList<int>> PaginateToPreview(std::shared_ptr<platform::PageLayout> layout,
                                               platform::PagePreview& preview, long double widthTwips,
                                               long double heightTwips)
{
    const QRect rect = layoutRect(widthTwips, heightTwips);
    if (rect.width() <= 0 || rect.height() <= 0)
        return platform::Result<QList<int>>::failure(
            QStringLiteral("The page margins leave no room for text. Make the margins smaller."));

    const int length = layout->length();
    const QSizeF printable = preview.printableArea();
    const QRectF placement(std::round(preview.leftMargin()), std::round(preview.topMargin()) + preview.headerHeight(),
                           printable.width(), printable.height());
    QList<int> starts;
    int first = 0;
    for (int page = 1;; ++page) {
        int next = layout->formatRange(first, length, rect, rect, nullptr);
        // Never trust a layout step to advance: one character at least per page.
        if (next <= first && first < length)
            next = first + 1;
        starts.append(first);
        if (page > 1)
            preview.addPage();
        // The page is drawn from the same snapshot when it is shown.
        preview.drawOnLastPage(
            [layout, first, length, rect](QPainter& painter) {
                // The layout scales from twips to the device itself.
                const QPaintDevice* device = painter.device();
                if (device)
                    painter.scale(1440.0 / device->logicalDpiX(), 1440.0 / device->logicalDpiY());
                layout->formatRange(first, length, rect, rect, &painter);
            },
            placement);
        if (next >= length)
            break;
        first = next;
    }
    return starts;
}

platform::Result<QList<int>> RebuildPreviewPages(platform::PagePreview& preview, const QTextDocument& document)
{
    int remembered = preview.currentPage();
    preview.beginUpdate();
    preview.clear();
    const QSizeF content = rebuildContentSize(preview);
    auto starts = PaginateToPreview(std::make_shared<platform::PageLayout>(document), preview, content.width(),
                                    content.height());
    if (preview.pageCount() < remembered)
        remembered = preview.pageCount();
    platform::GotoPreviewPage(remembered, preview);
    preview.endUpdate();
    return starts;
}

QSizeF rebuildContentSize(const platform::PagePreview& preview)
{
    return QSizeF(preview.contentWidth() - 14, preview.contentHeight());
}

int targetForPage(const QList<int>& pageStarts, int page)
{
    if (page >= 1 && page <= pageStarts.size())
        return pageStarts[page - 1];
    return 1;
}

bool editorFollowsPage(bool thumbnailsVisible, bool previewReady, int pageCount, bool paperChange)
{
    return thumbnailsVisible && previewReady && pageCount > 1 && !paperChange;
}

} // namespace PageInfo
