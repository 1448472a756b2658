#pragma once
// Thumbnails of a PagePreview's pages in a vertical strip, each with a caption
// ("Page: 3"); the current page is framed in the selection colour, and a click makes a
// page current. A thumbnail is drawn when it first comes into view, once per change
// of the pages. In a grid the thumbnails have a fixed size (a percentage of the
// page's actual size) and fill the rows.

#include "PagePreview.h"

#include <QImage>
#include <QPointer>
#include <QScrollArea>

namespace platform {

// Draws one preview page (paper, then its placed pictures) scaled into `target`.
void renderPreviewPage(QPainter& painter, const PagePreview& preview, int page, const QRectF& target);

class PageThumbnails : public QScrollArea {
    Q_OBJECT
public:
    explicit PageThumbnails(QWidget* parent = nullptr);

    void setPreview(PagePreview* preview);
    PagePreview* preview() const { return preview_; }

    // "#" in the caption is the page number.
    void setCaption(const QString& caption);
    // A grid of thumbnails `percent` of the page's size on a 96-dpi screen; 0 is the strip.
    void setGrid(int percent);
    // Draws a page into its thumbnail instead of renderPreviewPage (to add what the
    // owner draws over the pages); set before the preview.
    using PageRenderer = std::function<void(QPainter&, const PagePreview&, int page, const QRectF& target)>;
    void setPageRenderer(PageRenderer renderer);
    // Draws the thumbnails again (what the renderer draws has changed).
    void redraw() { rebuild(); }

    // Geometry of page `page`'s thumbnail in the strip's coordinates (for tests).
    QRect thumbnailRect(int page) const;
    void scrollBy(int dy);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Strip;
    void rebuild();
    QSize thumbSize() const;
    const QImage& image(int page);

    QPointer<PagePreview> preview_;
    Strip* strip_;
    QList<QImage> images_;
    QString caption_ = QStringLiteral("Page: #"); // "#" is the page number
    int gridPercent_ = 0;
    PageRenderer renderer_;
    const QColor selected_{0, 128, 192};
    const int spacing_ = 10;
    const int shadow_ = 4;
    const int captionHeight_ = 18;
};

} // namespace platform
