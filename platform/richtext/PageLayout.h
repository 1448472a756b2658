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
// A PageLayout is a snapshot: the constructor copies the document (or takes a copy
// made in slices, DocumentCopy.h), and nothing the document does afterwards (edits,
// its destruction) reaches the layout.
//
// Threads:
// - Construct on the thread that owns the document (the GUI thread for an editor's
//   document), while nothing edits it: the constructor reads it to copy it.
// - Every other member may then be called from any thread, including one that is not
//   the GUI thread: the snapshot belongs to no thread. Calls are serialised by the
//   layout itself, so a painter on one thread waits while another thread lays out.
// - Painting off the GUI thread needs a device that may be used there: QImage,
//   QPdfWriter or QPicture (never QPixmap or a widget). A QGuiApplication must exist.
// - Destroy from any thread once no call is running (a shared_ptr does this).

#include <QList>
#include <QRect>
#include <QStringList>
#include <memory>

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace platform {

// Length of the document in control positions: a paragraph break counts as one.
int documentLength(const QTextDocument& document);

class PageLayout {
public:
    // Copies `document`; see the thread rules above.
    explicit PageLayout(const QTextDocument& document);
    // Takes a finished copy that belongs to no thread (SlicedDocumentCopy::take()).
    explicit PageLayout(std::unique_ptr<QTextDocument> copy);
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

    // Length of the snapshot in control positions.
    int length() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The widths of a table row's columns, in twips, from the row's left edge and its
// cells' right edges as the file gives them: each at least 1 and at most
// kMaxTableTwips, whatever the numbers.
constexpr int kMaxTableTwips = 1 << 20;
QList<int> tableColumnTwips(int rowLeftTwips, const QStringList& cellEdges);

// One-shot convenience: lays out and draws one range of a snapshot taken now.
int formatRange(const QTextDocument& document, int first, int last, const QRect& rect,
                const QRect& page, QPainter* painter);

} // namespace platform
