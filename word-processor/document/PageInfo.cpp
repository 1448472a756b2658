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

platform::Result<QList<int>> layOutPages(platform::PageLayout& layout, long double widthTwips,
                                         long double heightTwips)
{
    const QRect rect = layoutRect(widthTwips, heightTwips);
    if (rect.width() <= 0 || rect.height() <= 0)
        return platform::Result<QList<int>>::failure(
            QStringLiteral("The page margins leave no room for text. Make the margins smaller."));
    const int length = layout.length();
    QList<int> starts;
    int first = 0;
    for (;;) {
        int next = layout.formatRange(first, length, rect, rect, nullptr);
        // Never trust a layout step to advance: one character at least per page.
        if (next <= first && first < length)
            next = first + 1;
        starts.append(first);
        if (next >= length)
            break;
        first = next;
    }
    return starts;
}

std::shared_ptr<const PagePictures> recordPages(platform::PageLayout& layout, const QList<int>& starts,
                                                long double widthTwips, long double heightTwips)
{
    const QRect rect = layoutRect(widthTwips, heightTwips);
    const int length = layout.length();
    auto pictures = std::make_shared<PagePictures>(size_t(starts.size()));
    for (qsizetype page = 0; page < starts.size(); ++page) {
        QPicture& picture = (*pictures)[size_t(page)];
        QPainter painter(&picture);
        painter.scale(1440.0 / picture.logicalDpiX(), 1440.0 / picture.logicalDpiY());
        layout.formatRange(starts[page], length, rect, rect, &painter);
    }
    return pictures;
}

void placePages(const std::shared_ptr<platform::PageLayout>& layout, platform::PagePreview& preview,
                const QList<int>& starts, long double widthTwips, long double heightTwips,
                std::shared_ptr<const PagePictures> pictures)
{
    const QRect rect = layoutRect(widthTwips, heightTwips);
    const int length = layout->length();
    const QSizeF printable = preview.printableArea();
    const QRectF placement(std::round(preview.leftMargin()), std::round(preview.topMargin()) + preview.headerHeight(),
                           printable.width(), printable.height());
    for (qsizetype page = 0; page < starts.size(); ++page) {
        if (page > 0)
            preview.addPage();
        // The page is drawn from the same snapshot when it is shown.
        preview.drawOnLastPage(
            [layout, first = starts[page], length, rect, pictures, page](QPainter& painter) {
                if (pictures && size_t(page) < pictures->size()) {
                    painter.drawPicture(QPointF(0, 0), (*pictures)[size_t(page)]);
                    return;
                }
                // The layout scales from twips to the device itself.
                const QPaintDevice* device = painter.device();
                if (device)
                    painter.scale(1440.0 / device->logicalDpiX(), 1440.0 / device->logicalDpiY());
                layout->formatRange(first, length, rect, rect, &painter);
            },
            placement);
    }
}

platform::Result<QList<int>> PaginateToPreview(std::shared_ptr<platform::PageLayout> layout,
                                               platform::PagePreview& preview, long double widthTwips,
                                               long double heightTwips)
{
    auto starts = layOutPages(*layout, widthTwips, heightTwips);
    if (starts)
        placePages(layout, preview, starts.value(), widthTwips, heightTwips);
    return starts;
}

void showPages(platform::PagePreview& preview, const std::shared_ptr<platform::PageLayout>& layout,
               const QList<int>& starts, QSizeF content, std::shared_ptr<const PagePictures> pictures)
{
    int remembered = preview.currentPage();
    preview.beginUpdate();
    preview.clear();
    placePages(layout, preview, starts, content.width(), content.height(), std::move(pictures));
    if (preview.pageCount() < remembered)
        remembered = preview.pageCount();
    platform::GotoPreviewPage(remembered, preview);
    preview.endUpdate();
}

platform::Result<QList<int>> RebuildPreviewPages(platform::PagePreview& preview, const QTextDocument& document)
{
    const QSizeF content = rebuildContentSize(preview);
    const auto layout = std::make_shared<platform::PageLayout>(document);
    auto starts = layOutPages(*layout, content.width(), content.height());
    showPages(preview, layout, starts ? starts.value() : QList<int>{}, content);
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
