#pragma once
// Envelope sizes, feeds and the layout of the envelope and its address block on the
// printer page, in printer pixels. Pure arithmetic: the caller supplies the printer's
// resolution and page width and the measured text extents; nothing here touches a
// printer or a widget. Rectangles keep the printer's (left, top, right, bottom)
// convention, where right and bottom are the far edges, not the last pixel.

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

namespace envelope {

struct TEnvelope {
    const char* SizeName;
    double WidthInches;
    double HeightInches;
};

// Entries in table order; every envelope is wider than high except B5, which stands upright.
extern const std::array<TEnvelope, 8> Envelopes;

// The size button of each table entry: its object name, caption and stored size code.
struct SizeButton {
    const char* name;
    const char* caption;
    int sizeCode;
};
extern const std::array<SizeButton, 8> SizeButtons; // indexed like Envelopes

// Table entry of a stored size code (1 to 8), or -1 for any other code.
int entryForSizeCode(int sizeCode);

// The feed group's index. None is the group with nothing chosen; the layout treats it
// as RightHorizontal so it always stays on the page.
enum class FeedType { None = -1, RightHorizontal = 0, RightVertical = 1, LeftHorizontal = 2, LeftVertical = 3 };

FeedType feedTypeFromIndex(int index); // outside 0..3 gives None
bool isVertical(FeedType feed);

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

// Trunc(resolution × inches) per axis; entry -1 (no size chosen) gives (0, 0).
QSize envelopeSizeInPixels(int entry, int dpiX, int dpiY);

// Where the envelope lies on a page pageWidth pixels wide: right feeds at the left
// edge, left feeds at the right edge, vertical feeds turned a quarter.
PixelRect computeEnvelopeRect(FeedType feed, QSize envelope, int pageWidth);

// The page the layout uses when no printer is installed: A4 portrait at `dpi`, or the
// smallest larger A size (the same proportions) that holds the envelope as the feed
// lays it, so the preview shows all of it.
QSize fallbackPage(FeedType feed, QSize envelope, int dpi);

// Block of the five address lines (extents in line order): the first three widths
// get 10 pixels before the last two are compared; the height is their sum plus 10.
QSize addressBlockSize(const std::array<QSize, 5>& lineExtents);

// The address block on the page: the return address in the envelope's top-left
// corner as it is read, the addressee centred; vertical feeds turn the block.
PixelRect computeAddressRect(FeedType feed, bool returnAddress, QSize block, QSize envelope,
                             const PixelRect& envelopeRect);

// The printer-tray picture (121 × 72): the envelope as it lies in the tray.
struct TrayPicture {
    QPoint corner1, corner2;             // the envelope's rectangle
    QPoint flapFrom, flapVia, flapTo;    // the two-line flap
};
TrayPicture trayPicture(FeedType feed);

// What the page preview draws, in printer pixels.
struct PreviewShapes {
    PixelRect envelope;
    PixelRect stamp;
    std::vector<PixelRect> addressOutlines; // as given by their two corners; may be reversed
};
PreviewShapes previewShapes(FeedType feed, const PixelRect& envelopeRect, const PixelRect& addressRect);

// Top-left corner of each printed line (in the text's own orientation); rotated lines
// run upward from their point and step to the right.
struct PrintedLines {
    bool rotated = false;
    std::array<QPoint, 5> origins;
};
PrintedLines printedLineOrigins(FeedType feed, bool returnAddress, const PixelRect& envelopeRect,
                                const PixelRect& addressRect, int lineHeight, int dpiX, int dpiY);

} // namespace envelope
