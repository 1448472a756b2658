#pragma once
// Page layout of a rich-text document, in twips, independent of any device.
//
// The document is laid out once for a given text width on a 1440-dpi reference
// device, so thumbnails, preview, printing and exports all break pages at the same
// characters. Paragraphs are stacked by this class, not by QTextDocument: space after
// and the next paragraph's space before add up, hard page breaks and page-break-before
// start a new page, hidden text takes no room, and underline kinds Qt cannot draw are
// drawn here. formatRange always advances when first < last, even when one line or
// picture is taller than the rectangle (it is drawn clipped).
//
// The layout works on a private copy of the document, taken at the first call and
// taken again when the document's text, formats or default font have changed since.

#include <QRect>
#include <memory>

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace platform {

// Length of the document in control positions: a paragraph break counts as one.
int documentLength(const QTextDocument& document);

class PageLayout {
public:
    // The document must outlive the layout.
    explicit PageLayout(const QTextDocument& document);
    ~PageLayout();
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // Lays out the characters from `first` (up to `last`) into `rect` (twips,
    // relative to the device origin) and, with a painter, draws them. Returns the
    // position of the first character that did not fit, `last` when all did.
    // `page` is the whole page in twips; it bounds nothing beyond `rect`.
    int formatRange(int first, int last, const QRect& rect, const QRect& page, QPainter* painter);
    // The same, painting on `device` with a painter of its own.
    int formatRange(int first, int last, const QRect& rect, const QRect& page, QPaintDevice& device);

    // Drops the cached copy and layout now; the next call takes a fresh copy.
    void invalidate();
    int length() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One-shot convenience: lays out and draws one range without keeping a cache.
int formatRange(const QTextDocument& document, int first, int last, const QRect& rect,
                const QRect& page, QPainter* painter);

} // namespace platform
