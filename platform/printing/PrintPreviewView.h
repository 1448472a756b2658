#pragma once
// The large view of a print preview: the sheet of the current page on a grey ground,
// at a zoom in percent of the paper's actual size (10 to 800 by default), or fitted to
// the view's width, height or whole sheet (a fit holds while the view is resized,
// until a zoom is set). Larger sheets scroll and pan with the pointer; the wheel is
// left to the owner, which hears it through wheelTurned. Each sheet carries the
// preview's pages per sheet, with the dotted margins and the header and footer
// captions drawn over every page.
//
// The sheet is drawn once per change (page, zoom, pages, captions) and kept while it
// is small enough; beyond that only what is in view is drawn.

#include "HeaderFooter.h"
#include "PagePreview.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <optional>

namespace platform {

class PrintPreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, Width, Height, Page };

    explicit PrintPreviewView(QWidget* parent = nullptr);

    void setPreview(PagePreview* preview);
    PagePreview* preview() const { return preview_; }

    void setCaptions(std::optional<HeaderFooter> captions);
    const std::optional<HeaderFooter>& captions() const { return captions_; }
    void setShowMargins(bool show);
    void setPagesPerSheet(int pages);
    int pagesPerSheet() const { return pagesPerSheet_; }

    int zoom() const { return zoom_; }
    void setZoom(int percent); // clamped to the range; ends a fit
    void setZoomRange(int minimum, int maximum);
    void setZoomIncrement(int step) { zoomStep_ = step; }
    void zoomIn();
    void zoomOut();
    void actualSize();
    void fitWidth() { setFit(Fit::Width); }
    void fitHeight() { setFit(Fit::Height); }
    void fitPage() { setFit(Fit::Page); }
    Fit fit() const { return fit_; }

    // Page steps go sheet by sheet.
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();

    // Panning: the sheet follows the pointer from `at` (viewport coordinates).
    void startPanning(QPoint at);
    void stopPanning();
    bool panning() const { return panning_; }

    // Where the sheet and its pages are in the viewport (for tests and probes).
    QRect sheetRect() const;
    QList<QRect> pageRects() const;
    // The gap around the sheet, in pixels.
    static constexpr int kGap = 20;

signals:
    void zoomChanged(int percent);
    void mousePressed(Qt::MouseButton button, QPoint at);
    void mouseReleased(Qt::MouseButton button, QPoint at);
    void wheelTurned(int angleDelta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setFit(Fit fit);
    void applyFit();
    void changeZoom(int percent);
    double pixelsPerTwip(int percent) const;
    QSize sheetPixels() const;
    QPoint sheetOrigin() const; // top-left of the sheet in the viewport
    void updateScrollBars();
    void invalidate();
    void goToPage(int page);
    int firstPageShown() const;

    QPointer<PagePreview> preview_;
    std::optional<HeaderFooter> captions_;
    bool showMargins_ = true;
    int pagesPerSheet_ = 1;
    int zoom_ = 35;
    int zoomMin_ = 10;
    int zoomMax_ = 800;
    int zoomStep_ = 15;
    Fit fit_ = Fit::None;
    bool panning_ = false;
    QPoint panFrom_;
    QImage sheet_;     // the whole sheet at the current zoom, when it is small enough
    int sheetPage_ = 0; // first page of the sheet in sheet_ (0: none)
};

} // namespace platform
