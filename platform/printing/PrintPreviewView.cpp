#include "PrintPreviewView.h"

#include "PagePreview.h"
#include "PreviewSheets.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Sheets up to this many pixels are kept drawn; larger ones are drawn where seen.
constexpr qint64 kKeptSheetPixels = 12'000'000;
const QColor kGround(163, 163, 163);

} // namespace

PrintPreviewView::PrintPreviewView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PrintPreviewView::setPreview(PagePreview* preview)
{
    if (preview_)
        disconnect(preview_, nullptr, this, nullptr);
    preview_ = preview;
    if (preview_) {
        connect(preview_, &PagePreview::pagesChanged, this, [this] {
            invalidate();
            applyFit();
        });
        connect(preview_, &PagePreview::pageChanged, this, [this] {
            if (firstPageShown() != sheetPage_) {
                sheetPage_ = 0;
                viewport()->update();
            }
        });
    }
    invalidate();
    applyFit();
}

void PrintPreviewView::setCaptions(std::optional<HeaderFooter> captions)
{
    captions_ = std::move(captions);
    invalidate();
}

void PrintPreviewView::setShowMargins(bool show)
{
    showMargins_ = show;
    invalidate();
}

void PrintPreviewView::setPagesPerSheet(int pages)
{
    pagesPerSheet_ = std::max(1, pages);
    invalidate();
}

void PrintPreviewView::setZoomRange(int minimum, int maximum)
{
    zoomMin_ = minimum;
    zoomMax_ = std::max(minimum, maximum);
    changeZoom(zoom_);
}

void PrintPreviewView::setZoom(int percent)
{
    fit_ = Fit::None;
    changeZoom(percent);
}

void PrintPreviewView::zoomIn()
{
    setZoom(zoom_ + zoomStep_);
}

void PrintPreviewView::zoomOut()
{
    setZoom(zoom_ - zoomStep_);
}

void PrintPreviewView::actualSize()
{
    setZoom(100);
}

void PrintPreviewView::setFit(Fit fit)
{
    fit_ = fit;
    applyFit();
}

void PrintPreviewView::changeZoom(int percent)
{
    percent = std::clamp(percent, zoomMin_, zoomMax_);
    if (percent == zoom_) {
        updateScrollBars();
        return;
    }
    zoom_ = percent;
    sheetPage_ = 0;
    sheet_ = QImage();
    updateScrollBars();
    viewport()->update();
    emit zoomChanged(zoom_);
}

void PrintPreviewView::applyFit()
{
    if (fit_ == Fit::None || !preview_ || preview_->paperSize().isEmpty()) {
        updateScrollBars();
        return;
    }
    // The percent at which a length in twips fills `pixels`.
    const auto fitting = [this](double twips, int pixels) {
        return int(std::floor(std::max(0, pixels - 2 * kGap) / (twips * pixelsPerTwip(100)) * 100));
    };
    const QSizeF paper = preview_->paperSize();
    const QSize room = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int percent = zoom_;
    switch (fit_) {
    case Fit::Width:
        percent = fitting(paper.width(), room.width());
        // A taller sheet needs the vertical bar, which takes from the width.
        if (paper.height() * pixelsPerTwip(percent) + 2 * kGap > room.height())
            percent = fitting(paper.width(), room.width() - bar);
        break;
    case Fit::Height:
        percent = fitting(paper.height(), room.height());
        if (paper.width() * pixelsPerTwip(percent) + 2 * kGap > room.width())
            percent = fitting(paper.height(), room.height() - bar);
        break;
    case Fit::Page:
        percent = std::min(fitting(paper.width(), room.width()), fitting(paper.height(), room.height()));
        break;
    case Fit::None:
        break;
    }
    changeZoom(percent);
}

double PrintPreviewView::pixelsPerTwip(int percent) const
{
    return percent / 100.0 * viewport()->logicalDpiX() / 1440.0;
}

QSize PrintPreviewView::sheetPixels() const
{
    if (!preview_)
        return QSize();
    const QSizeF paper = preview_->paperSize();
    const double scale = pixelsPerTwip(zoom_);
    return QSize(std::max(1, int(std::lround(paper.width() * scale))), std::max(1, int(std::lround(paper.height() * scale))));
}

void PrintPreviewView::updateScrollBars()
{
    const QSize sheet = sheetPixels();
    const QSize view = viewport()->size();
    const int w = sheet.width() + 2 * kGap, h = sheet.height() + 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, w - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, h - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

QPoint PrintPreviewView::sheetOrigin() const
{
    const QSize sheet = sheetPixels();
    const QSize view = viewport()->size();
    const int x = sheet.width() + 2 * kGap <= view.width() ? (view.width() - sheet.width()) / 2
                                                            : kGap - horizontalScrollBar()->value();
    const int y = sheet.height() + 2 * kGap <= view.height() ? (view.height() - sheet.height()) / 2
                                                              : kGap - verticalScrollBar()->value();
    return QPoint(x, y);
}

QRect PrintPreviewView::sheetRect() const
{
    return preview_ ? QRect(sheetOrigin(), sheetPixels()) : QRect();
}

QList<QRect> PrintPreviewView::pageRects() const
{
    QList<QRect> rects;
    if (!preview_ || preview_->paperSize().isEmpty())
        return rects;
    const QRect sheet = sheetRect();
    const QSizeF paper = preview_->paperSize();
    const double sx = sheet.width() / paper.width(), sy = sheet.height() / paper.height();
    const int first = firstPageShown();
    const QList<QRectF> cells = pageSlots(paper, pagesPerSheet_);
    for (int i = 0; i < cells.size() && first + i <= preview_->pageCount(); ++i) {
        const QRectF& s = cells[i];
        rects.append(QRectF(sheet.left() + s.left() * sx, sheet.top() + s.top() * sy, s.width() * sx, s.height() * sy)
                         .toRect());
    }
    return rects;
}

int PrintPreviewView::firstPageShown() const
{
    return preview_ ? firstPageOfSheet(preview_->currentPage(), pagesPerSheet_) : 0;
}

void PrintPreviewView::invalidate()
{
    sheetPage_ = 0;
    sheet_ = QImage();
    updateScrollBars();
    viewport()->update();
}

void PrintPreviewView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kGround);
    if (!preview_)
        return;
    const QRect sheet = sheetRect();
    painter.fillRect(sheet.translated(4, 4), QColor(96, 96, 96));
    const PageDecorations decorations{captions_ ? &*captions_ : nullptr, showMargins_, QDateTime::currentDateTime()};
    const int first = firstPageShown();
    if (qint64(sheet.width()) * sheet.height() > kKeptSheetPixels) {
        painter.setClipRect(event->rect());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderSheet(painter, *preview_, first, pagesPerSheet_, QRectF(sheet), decorations);
        return;
    }
    if (sheetPage_ != first || sheet_.size() != sheet.size()) {
        sheet_ = QImage(sheet.size(), QImage::Format_RGB32);
        QPainter p(&sheet_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        renderSheet(p, *preview_, first, pagesPerSheet_, QRectF(QPointF(0, 0), QSizeF(sheet.size())), decorations);
        sheetPage_ = first;
    }
    painter.drawImage(sheet.topLeft(), sheet_);
}

void PrintPreviewView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    applyFit();
}

void PrintPreviewView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void PrintPreviewView::goToPage(int page)
{
    if (preview_)
        preview_->setCurrentPage(std::clamp(page, 1, preview_->pageCount()));
}

void PrintPreviewView::firstPage()
{
    goToPage(1);
}

void PrintPreviewView::priorPage()
{
    goToPage(firstPageShown() - pagesPerSheet_);
}

void PrintPreviewView::nextPage()
{
    if (preview_ && firstPageShown() + pagesPerSheet_ <= preview_->pageCount())
        goToPage(firstPageShown() + pagesPerSheet_);
}

void PrintPreviewView::lastPage()
{
    if (preview_)
        goToPage(firstPageOfSheet(preview_->pageCount(), pagesPerSheet_));
}

void PrintPreviewView::startPanning(QPoint at)
{
    panning_ = true;
    panFrom_ = at;
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void PrintPreviewView::stopPanning()
{
    panning_ = false;
    viewport()->unsetCursor();
}

void PrintPreviewView::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->position().toPoint());
}

void PrintPreviewView::mouseMoveEvent(QMouseEvent* event)
{
    if (!panning_)
        return;
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - panFrom_;
    panFrom_ = at;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
}

void PrintPreviewView::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->button(), event->position().toPoint());
}

void PrintPreviewView::wheelEvent(QWheelEvent* event)
{
    emit wheelTurned(event->angleDelta().y());
    event->accept();
}

} // namespace platform
