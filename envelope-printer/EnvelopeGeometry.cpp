#include "EnvelopeGeometry.h"

#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace envelope {

const std::array<TEnvelope, 8> Envelopes = {{
    {"Size 10", 9.5, 4.125},
    {"Size DL Maxi", 9.252, 4.724},
    {"Size B5", 6.93, 9.84},
    {"Size 11", 10.375, 4.75},
    {"Size DL", 8.66, 4.33},
    {"Size C5", 9.0, 6.38},
    {"Size C6", 6.38, 4.49},
    {"Size C65", 9.0, 4.49},
}};

const std::array<SizeButton, 8> SizeButtons = {{
    {"rbSize10", "Size 10", 7},
    {"rbSize6", "DL Maxi 120 x 235", 5},
    {"rbSize9", "B5          250 x 176", 6},
    {"rbSize11", "Size 11 ", 8},
    {"rbSizeDL", "DL          110 x 220", 4},
    {"rbSizeC5", "C5          162 x 229", 3},
    {"rbSizeC6", "C6          114 x 162", 2},
    {"rbSizeC65", "C65        114 x 229", 1},
}};

int entryForSizeCode(int sizeCode)
{
    for (int i = 0; i < int(SizeButtons.size()); ++i)
        if (SizeButtons[i].sizeCode == sizeCode)
            return i;
    return -1;
}

FeedType feedTypeFromIndex(int index)
{
    return index >= 0 && index <= 3 ? FeedType(index) : FeedType::None;
}

bool isVertical(FeedType feed)
{
    return feed == FeedType::RightVertical || feed == FeedType::LeftVertical;
}

namespace {
// A 64-bit product truncated: 6.38 in at 150 dpi is 957 pixels, as the decimal
// figures say, even though the binary value of 6.38 lies just below it.
int truncatedPixels(int dpi, double inches)
{
    return int(std::trunc(double(dpi) * inches));
}
} // namespace

QSize envelopeSizeInPixels(int entry, int dpiX, int dpiY)
{
    if (entry < 0 || entry >= int(Envelopes.size()))
        return QSize(0, 0);
    const TEnvelope& e = Envelopes[entry];
    return QSize(truncatedPixels(dpiX, e.WidthInches), truncatedPixels(dpiY, e.HeightInches));
}

PixelRect computeEnvelopeRect(FeedType feed, QSize envelope, int pageWidth)
{
    const int w = envelope.width();
    const int h = envelope.height();
    switch (feed) {
    case FeedType::RightVertical: return {0, 0, h, w};
    case FeedType::LeftHorizontal: return {pageWidth - w, 0, pageWidth, h};
    case FeedType::LeftVertical: return {pageWidth - h, 0, pageWidth, w};
    case FeedType::RightHorizontal:
    case FeedType::None: break;
    }
    return {0, 0, w, h};
}

QSize fallbackPage(FeedType feed, QSize envelope, int dpi)
{
    const QSize extent = isVertical(feed) ? envelope.transposed() : envelope;
    QSize page;
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A2, QPageSize::A1, QPageSize::A0}) {
        page = QPageSize::sizePixels(id, dpi);
        if (extent.width() <= page.width() && extent.height() <= page.height())
            break;
    }
    return page;
}

QSize addressBlockSize(const std::array<QSize, 5>& e)
{
    const int firstThree = std::max({e[0].width(), e[1].width(), e[2].width()}) + 10;
    const int width = std::max({firstThree, e[3].width(), e[4].width()});
    int height = 10;
    for (const QSize& s : e)
        height += s.height();
    return QSize(width, height);
}

PixelRect computeAddressRect(FeedType feed, bool returnAddress, QSize block, QSize envelope,
                             const PixelRect& er)
{
    const int bw = block.width(), bh = block.height();
    const int w = envelope.width(), h = envelope.height();
    QPoint corner;
    QSize extent(bw, bh);
    switch (feed) {
    case FeedType::RightVertical:
        corner = returnAddress ? QPoint(er.left, er.bottom - bw) : QPoint(h / 2 - bh / 2, w / 2 - bw / 2);
        extent = QSize(bh, bw);
        break;
    case FeedType::LeftHorizontal:
        corner = returnAddress ? QPoint(er.left, er.top) : QPoint(w / 2 + er.left - bw / 2, h / 2 - bh / 2);
        break;
    case FeedType::LeftVertical:
        corner = returnAddress ? QPoint(er.left, er.bottom - bw) : QPoint(h / 2 + er.left - bh / 2, w / 2 - bw / 2);
        extent = QSize(bh, bw);
        break;
    case FeedType::RightHorizontal:
    case FeedType::None:
        corner = returnAddress ? QPoint(er.left, er.top) : QPoint(w / 2 - bw / 2, h / 2 - bh / 2);
        break;
    }
    return {corner.x(), corner.y(), corner.x() + extent.width(), corner.y() + extent.height()};
}

TrayPicture trayPicture(FeedType feed)
{
    switch (feed) {
    case FeedType::RightHorizontal: return {{61, 29}, {121, 0}, {61, 0}, {91, 15}, {121, 0}};
    case FeedType::RightVertical: return {{90, 0}, {121, 57}, {121, 0}, {106, 29}, {121, 57}};
    case FeedType::LeftHorizontal: return {{0, 0}, {61, 29}, {0, 0}, {31, 15}, {61, 0}};
    case FeedType::LeftVertical:
    case FeedType::None: break;
    }
    return {{0, 0}, {31, 57}, {31, 0}, {16, 29}, {31, 57}};
}

PreviewShapes previewShapes(FeedType feed, const PixelRect& e, const PixelRect& a)
{
    PreviewShapes s;
    s.envelope = e;
    if (isVertical(feed))
        s.stamp = {e.left + 50, e.top + 50, e.left + 300, e.top + 400};
    else
        s.stamp = {e.right - 50, e.top + 50, e.right - 400, e.top + 300};
    if (feed == FeedType::RightHorizontal || feed == FeedType::LeftHorizontal) {
        const int d = (a.bottom - a.top) / 2;
        s.addressOutlines = {a, {a.left, a.top + d, a.right, a.bottom + d + 2}, {a.left, a.bottom, a.right, a.top + 12}};
    } else if (isVertical(feed)) {
        const int d = (a.right - a.left) / 2;
        s.addressOutlines = {a, {a.right + d + 2, a.bottom, a.right - d, a.top}, {a.right, a.bottom, a.left + 12, a.top}};
    }
    return s;
}

PrintedLines printedLineOrigins(FeedType feed, bool returnAddress, const PixelRect& e, const PixelRect& a,
                                int h, int dpiX, int dpiY)
{
    PrintedLines out;
    out.rotated = isVertical(feed);
    if (out.rotated) {
        const int m = int(std::trunc(0.2 * dpiY));
        for (int k = 0; k < 5; ++k) {
            const int step = k == 0 ? 0 : k * h + 2;
            if (!returnAddress)
                out.origins[k] = QPoint(a.left + step, a.bottom);
            else if (feed == FeedType::LeftVertical)
                out.origins[k] = QPoint(e.left + m + k * h, e.bottom - m);
            else
                out.origins[k] = QPoint(e.left + step, e.bottom - m);
        }
        return out;
    }
    const int n = int(std::trunc(0.2 * dpiX));
    for (int k = 0; k < 5; ++k) {
        const int step = k == 0 ? 0 : k * h + 2;
        out.origins[k] = returnAddress ? QPoint(e.left + n, e.top + step) : QPoint(a.left, a.top + step);
    }
    return out;
}

} // namespace envelope
