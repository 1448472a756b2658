#pragma once
// Thumbnails of a PagePreview's pages in a vertical strip, each with a caption
// ("Page: 3"); the current page is framed in the selection colour, and a click makes a
// page current. A thumbnail is drawn when it first comes into view, once per change
// of the pages.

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
    const QString caption_ = QStringLiteral("Page: #"); // "#" is the page number
    const QColor selected_{0, 128, 192};
    const int spacing_ = 10;
    const int shadow_ = 4;
    const int captionHeight_ = 18;
};

} // namespace platform
