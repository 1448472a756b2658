#pragma once
// The export thumbnail strip: a column of small page pictures laid out as the PDF or
// the image exports lay their pages out, with the current page framed in the
// highlight colour. A click on a page reports the page's first character.
//
// The strip draws itself band by band as bands come into view (a band is one page:
// the first 190 pixels high, every other 180), from a snapshot of the document taken
// by build(); at most kCachedBands band pictures are kept, so memory does not grow
// with the page count, and no picture is ever taller than a band.

#include "ExportPages.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <memory>

enum class StripView { None, Pdf, Image };

// One page of the strip (the fields of TPageInfo): the frame from (Left, Top) to
// (Right, Bottom) in strip pixels, and the page's first character.
struct TPageInfo {
    int Left = 10;
    int Right = 125;
    int Top = 0;
    int Bottom = 0;
    int PageNumber = 0;
    int StartChar = 0;
};

namespace StripGeometry {
inline constexpr int kWidth = 173;
inline constexpr int kPitch = 180;
inline constexpr int kFirstExtra = 10;
inline const QColor kBackground{226, 226, 226};
inline const QColor kHighlight{0, 128, 192};

TPageInfo pageInfo(int page, int startChar);
// Height of a strip of `pages` pages.
int height(int pages);
// The band of page `page`: y from its top to the next band's.
int bandTop(int page);
int bandHeight(int page);
// Where the page picture is stretched to.
QRect thumbnail(int page, StripView view);
// The page whose frame holds y, 0 for none (between frames, above the first).
int pageAt(const QList<TPageInfo>& pages, int y);
} // namespace StripGeometry

class ExportStrip : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kCachedBands = 48;

    explicit ExportStrip(QWidget* parent = nullptr);
    ~ExportStrip() override;

    // Lays the document out as the view's export does (a snapshot of it) and shows
    // its pages; the highlighted page stays, clamped to the new page count, and so
    // does the scroll position. With no view the strip is emptied.
    platform::Status build(const QTextDocument& document, StripView view,
                           ExportPages::ScreenResolution screen = {});
    void clear();

    const QList<TPageInfo>& StripPages() const { return pages_; }
    int CurrentStripPage() const { return current_; }
    // Moves the highlight; a page outside 1..page count is ignored.
    void HighlightStripPage(int page);
    // The click at strip y: reports the page under it and moves the highlight.
    void ScrollToStripPage(int y);

    int stripOffset() const;
    void setStripOffset(int y);
    // One wheel step (delta as the wheel reports it): 40 pixels down while more than
    // 40 remain below the position, 40 up but never past the top.
    void wheelStep(int delta);
    // For tests: band pictures painted since the last build, and kept now.
    int paintedBands() const { return painted_; }
    int cachedBands() const { return int(cache_.size()); }
    // The band of a page as shown, highlight included.
    QImage bandPicture(int page);

signals:
    void pageClicked(int page, int startChar);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const QImage& band(int page);
    void drawHighlight(QPainter& painter, int page, int dy) const;
    void updateScrollRange();

    std::shared_ptr<platform::PageLayout> layout_;
    QRect rect_;
    StripView view_ = StripView::None;
    ExportPages::ScreenResolution screen_;
    QList<TPageInfo> pages_;
    int current_ = 0;
    QHash<int, QImage> cache_;
    QList<int> recent_; // least recently shown first
    int painted_ = 0;
};
