#include "PageThumbnails.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace platform {

void renderPreviewPage(QPainter& painter, const PagePreview& preview, int page, const QRectF& target)
{
    painter.save();
    painter.fillRect(target, Qt::white);
    const QSizeF paper = preview.paperSize();
    if (paper.width() <= 0 || paper.height() <= 0 || page < 1 || page > preview.pageCount()) {
        painter.restore();
        return;
    }
    painter.translate(target.topLeft());
    painter.scale(target.width() / paper.width(), target.height() / paper.height());
    painter.setClipRect(QRectF(QPointF(0, 0), paper));
    // Pictures have their origin at the placement's corner.
    for (const PagePreview::Placed& placed : preview.pageContent(page)) {
        painter.save();
        painter.translate(placed.at.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), placed.at.size()), Qt::IntersectClip);
        if (placed.draw)
            placed.draw(painter);
        painter.restore();
    }
    painter.restore();
}

class PageThumbnails::Strip : public QWidget {
public:
    explicit Strip(PageThumbnails* owner) : QWidget(owner), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(226, 226, 226));
        if (!owner_->preview_)
            return;
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(13);
        p.setFont(f);
        for (int page = 1; page <= owner_->images_.size(); ++page) {
            const QRect r = owner_->thumbnailRect(page);
            if (!event->rect().intersects(r.adjusted(-4, -4, owner_->shadow_ + 4, owner_->shadow_ + owner_->captionHeight_)))
                continue;
            p.fillRect(r.translated(owner_->shadow_, owner_->shadow_), QColor(128, 128, 128));
            p.drawImage(r.topLeft(), owner_->image(page));
            if (page == owner_->preview_->currentPage()) {
                p.setPen(QPen(owner_->selected_, 3));
                p.drawRect(r.adjusted(-2, -2, 1, 1));
            }
            p.setPen(Qt::black);
            QString caption = owner_->caption_;
            caption.replace(QLatin1Char('#'), QString::number(page));
            const QRect under = owner_->gridPercent_ > 0
                                    ? QRect(r.left() - owner_->spacing_ / 2, r.bottom() + owner_->shadow_,
                                            r.width() + owner_->spacing_, owner_->captionHeight_)
                                    : QRect(0, r.bottom() + owner_->shadow_, width(), owner_->captionHeight_);
            p.drawText(under, Qt::AlignCenter, caption);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!owner_->preview_)
            return;
        for (int page = 1; page <= owner_->images_.size(); ++page)
            if (owner_->thumbnailRect(page).contains(e->position().toPoint())) {
                owner_->preview_->setCurrentPage(page);
                update();
                return;
            }
    }

private:
    PageThumbnails* owner_;
};

PageThumbnails::PageThumbnails(QWidget* parent)
    : QScrollArea(parent)
    , strip_(new Strip(this))
{
    setWidget(strip_);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::NoFrame);
}

void PageThumbnails::setPreview(PagePreview* preview)
{
    if (preview_)
        disconnect(preview_, nullptr, this, nullptr);
    preview_ = preview;
    if (preview_) {
        connect(preview_, &PagePreview::pagesChanged, this, &PageThumbnails::rebuild);
        connect(preview_, &PagePreview::pageChanged, strip_, qOverload<>(&QWidget::update));
    }
    rebuild();
}

void PageThumbnails::setCaption(const QString& caption)
{
    caption_ = caption;
    strip_->update();
}

void PageThumbnails::setGrid(int percent)
{
    gridPercent_ = std::max(0, percent);
    rebuild();
}

void PageThumbnails::setPageRenderer(PageRenderer renderer)
{
    renderer_ = std::move(renderer);
    rebuild();
}

QSize PageThumbnails::thumbSize() const
{
    if (gridPercent_ > 0) {
        const QSizeF paper = preview_ ? preview_->paperSize() : QSizeF(11906, 16838);
        const double scale = gridPercent_ / 100.0 * 96 / 1440;
        return QSize(std::max(8, int(paper.width() * scale)), std::max(8, int(paper.height() * scale)));
    }
    const int w = qMax(20, viewport()->width() - 2 * spacing_ - shadow_ - 4);
    if (!preview_ || preview_->paperSize().width() <= 0)
        return QSize(w, int(w * 1.414));
    return QSize(w, int(w * preview_->paperSize().height() / preview_->paperSize().width()));
}

QRect PageThumbnails::thumbnailRect(int page) const
{
    const QSize s = thumbSize();
    const int pitch = s.height() + shadow_ + captionHeight_ + spacing_;
    if (gridPercent_ > 0) {
        const int across = s.width() + shadow_ + spacing_;
        const int columns = std::max(1, (viewport()->width() - spacing_) / across);
        const int index = page - 1;
        return QRect(QPoint(spacing_ + index % columns * across, spacing_ + index / columns * pitch), s);
    }
    return QRect(QPoint(spacing_, spacing_ + (page - 1) * pitch), s);
}

void PageThumbnails::rebuild()
{
    // Thumbnails are drawn when they first come into view.
    images_.clear();
    if (preview_ && !preview_->updating())
        images_.resize(preview_->pageCount());
    const int count = int(images_.size());
    const int height = count ? thumbnailRect(count).bottom() + shadow_ + captionHeight_ + spacing_ : 0;
    strip_->resize(viewport()->width(), qMax(height, viewport()->height()));
    strip_->update();
}

const QImage& PageThumbnails::image(int page)
{
    QImage& img = images_[page - 1];
    if (img.isNull() && preview_) {
        const QSize s = thumbSize();
        img = QImage(s, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (renderer_)
            renderer_(p, *preview_, page, QRectF(QPointF(0, 0), QSizeF(s)));
        else
            renderPreviewPage(p, *preview_, page, QRectF(QPointF(0, 0), QSizeF(s)));
    }
    return img;
}

void PageThumbnails::scrollBy(int dy)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(qBound(bar->minimum(), bar->value() + dy, bar->maximum()));
}

void PageThumbnails::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    rebuild();
}

} // namespace platform
