#include "ExportStrip.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>

namespace StripGeometry {

TPageInfo pageInfo(int page, int startChar)
{
    return TPageInfo{10, 125, (page - 1) * kPitch + 15, page * kPitch, page, startChar};
}

int height(int pages) { return pages <= 0 ? 0 : kPitch * pages + kFirstExtra; }

int bandTop(int page) { return page <= 1 ? 0 : (page - 1) * kPitch + kFirstExtra; }

int bandHeight(int page) { return page <= 1 ? kPitch + kFirstExtra : kPitch; }

QRect thumbnail(int page, StripView view)
{
    const int o = (page - 1) * kPitch;
    const int right = view == StripView::Image ? 120 : 117;
    const int bottom = view == StripView::Pdf ? 171 : 175;
    return QRect(QPoint(17, o + 20), QPoint(right - 1, o + bottom - 1));
}

int pageAt(const QList<TPageInfo>& pages, int y)
{
    for (const TPageInfo& p : pages)
        if (p.Top <= y && y <= p.Bottom)
            return p.PageNumber;
    return 0;
}

} // namespace StripGeometry

namespace {

QFont numberFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    font.setBold(true);
    return font;
}

void drawNumber(QPainter& painter, const TPageInfo& page, const QColor& colour)
{
    painter.setFont(numberFont());
    painter.setPen(colour);
    painter.drawText(QRect(page.Left + 48 + 7, page.Top + 135 + 5, 60, 24), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(page.PageNumber));
}

} // namespace

ExportStrip::ExportStrip(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setTracking(true);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, StripGeometry::kBackground);
    viewport()->setPalette(pal);
    viewport()->setCursor(Qt::PointingHandCursor);
}

ExportStrip::~ExportStrip() = default;

platform::Status ExportStrip::build(const QTextDocument& document, StripView view, ExportPages::ScreenResolution screen)
{
    const int keptOffset = stripOffset();
    cache_.clear();
    recent_.clear();
    painted_ = 0;
    pages_.clear();
    layout_.reset();
    view_ = view;
    screen_ = screen;
    platform::Status status = platform::Status::success();
    if (view != StripView::None) {
        rect_ = ExportPages::exportRect(view == StripView::Pdf ? ExportPages::ExportArea::FullPdf
                                                               : ExportPages::ExportArea::Image,
                                        screen);
        layout_ = std::make_shared<platform::PageLayout>(document);
        const int length = layout_->length();
        ExportPages::ExportObserver quiet;
        const ExportPages::ExportReport report =
            ExportPages::runPageLoop(length, quiet, [&](int page, int first) -> platform::Result<int> {
                pages_.append(StripGeometry::pageInfo(page, first));
                return layout_->formatRange(first, length, rect_, rect_, nullptr);
            });
        if (!report.completed())
            status = platform::Status::failure(report.error);
    }
    // The same page stays highlighted, within the new page count.
    if (pages_.isEmpty())
        current_ = 0;
    else
        current_ = std::clamp(current_, 1, int(pages_.size()));
    updateScrollRange();
    setStripOffset(keptOffset);
    viewport()->update();
    return status;
}

void ExportStrip::clear() { (void)build(QTextDocument(), StripView::None); }

void ExportStrip::HighlightStripPage(int page)
{
    if (page < 1 || page > pages_.size() || page == current_)
        return;
    current_ = page;
    viewport()->update();
}

void ExportStrip::ScrollToStripPage(int y)
{
    const int page = StripGeometry::pageAt(pages_, y);
    if (page == 0)
        return;
    emit pageClicked(page, pages_[page - 1].StartChar);
    HighlightStripPage(page);
}

int ExportStrip::stripOffset() const { return verticalScrollBar()->value(); }

void ExportStrip::setStripOffset(int y) { verticalScrollBar()->setValue(y); }

void ExportStrip::wheelStep(int delta)
{
    constexpr int kStep = 40;
    const int range = StripGeometry::height(int(pages_.size()));
    const int position = stripOffset();
    if (delta < 0 && position < range - kStep)
        setStripOffset(position + kStep); // the scroll bar stops it at the end
    else if (delta > 0)
        setStripOffset(std::max(0, position - kStep));
}

void ExportStrip::wheelEvent(QWheelEvent* event)
{
    wheelStep(event->angleDelta().y());
    event->accept();
}

void ExportStrip::updateScrollRange()
{
    const int h = StripGeometry::height(int(pages_.size()));
    verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
}

void ExportStrip::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

const QImage& ExportStrip::band(int page)
{
    auto it = cache_.find(page);
    if (it != cache_.end()) {
        recent_.removeOne(page);
        recent_.append(page);
        return *it;
    }
    while (cache_.size() >= kCachedBands && !recent_.isEmpty())
        cache_.remove(recent_.takeFirst());

    const int top = StripGeometry::bandTop(page);
    QImage image(StripGeometry::kWidth, StripGeometry::bandHeight(page), QImage::Format_RGB32);
    // The band has the screen's resolution, so the layout draws the page in page pixels.
    image.setDotsPerMeterX(qRound(screen_.dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(screen_.dpiY / 0.0254));
    image.fill(StripGeometry::kBackground);
    const TPageInfo& info = pages_[page - 1];
    {
        QPainter p(&image);
        p.translate(0, -top);
        p.fillRect(QRect(QPoint(13, info.Top + 3), QPoint(128 - 1, info.Bottom + 3 - 1)), Qt::black);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(QRect(QPoint(info.Left, info.Top), QPoint(info.Right - 1, info.Bottom - 1)));
        const QRect target = StripGeometry::thumbnail(page, view_);
        if (layout_) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setClipRect(target);
            p.translate(target.topLeft());
            p.scale(qreal(target.width()) / ExportPages::kPageBitmap.width(),
                    qreal(target.height()) / ExportPages::kPageBitmap.height());
            layout_->formatRange(info.StartChar, layout_->length(), rect_, rect_, &p);
            p.restore();
        }
        drawNumber(p, info, Qt::black);
    }
    ++painted_;
    recent_.append(page);
    return *cache_.insert(page, image);
}

void ExportStrip::drawHighlight(QPainter& painter, int page, int dy) const
{
    if (page < 1 || page > pages_.size())
        return;
    const TPageInfo& info = pages_[page - 1];
    painter.save();
    painter.translate(0, dy);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(StripGeometry::kHighlight);
    painter.drawRect(QRect(QPoint(info.Left, info.Top), QPoint(info.Right - 1, info.Bottom - 1)));
    drawNumber(painter, info, StripGeometry::kHighlight);
    painter.restore();
}

QImage ExportStrip::bandPicture(int page)
{
    if (page < 1 || page > pages_.size())
        return QImage();
    QImage picture = band(page).copy();
    if (page == current_) {
        QPainter p(&picture);
        drawHighlight(p, page, -StripGeometry::bandTop(page));
    }
    return picture;
}

void ExportStrip::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), StripGeometry::kBackground);
    if (pages_.isEmpty())
        return;
    const int offset = stripOffset();
    const int from = offset + event->rect().top();
    const int to = offset + event->rect().bottom();
    int first = from < StripGeometry::kPitch + StripGeometry::kFirstExtra
                    ? 1
                    : (from - StripGeometry::kFirstExtra) / StripGeometry::kPitch + 1;
    first = std::clamp(first, 1, int(pages_.size()));
    for (int page = first; page <= pages_.size() && StripGeometry::bandTop(page) <= to; ++page) {
        painter.drawImage(0, StripGeometry::bandTop(page) - offset, band(page));
        if (page == current_)
            drawHighlight(painter, page, -offset);
    }
}

void ExportStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ScrollToStripPage(int(event->position().y()) + stripOffset());
    QAbstractScrollArea::mousePressEvent(event);
}
