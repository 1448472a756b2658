#include "PagePreview.h"

namespace platform {

PagePreview::PagePreview(QObject* parent)
    : QObject(parent)
{
    pages_.append(QList<Placed>());
}

void PagePreview::setPaperSize(QSizeF twips)
{
    paper_ = twips;
    changed();
}

void PagePreview::setMargins(double left, double top, double right, double bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    changed();
}

QSizeF PagePreview::printableArea() const
{
    return printable_.isValid() && !printable_.isEmpty() ? printable_ : paper_;
}

double PagePreview::contentWidth() const
{
    return paper_.width() - left_ - right_;
}

double PagePreview::contentHeight() const
{
    return paper_.height() - top_ - header_ - footer_ - bottom_;
}

void PagePreview::beginUpdate()
{
    ++updateDepth_;
}

void PagePreview::endUpdate()
{
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ == 0 && dirty_) {
        dirty_ = false;
        emit pagesChanged();
    }
}

void PagePreview::changed()
{
    if (updateDepth_ > 0) {
        dirty_ = true;
        return;
    }
    emit pagesChanged();
}

void PagePreview::clear()
{
    pages_.clear();
    pages_.append(QList<Placed>());
    const bool moved = current_ != 1;
    current_ = 1;
    changed();
    if (moved)
        emit pageChanged(current_);
}

void PagePreview::addPage()
{
    pages_.append(QList<Placed>());
    changed();
}

void PagePreview::setCurrentPage(int page)
{
    if (page < 1 || page > pageCount())
        return;
    current_ = page;
    emit pageChanged(page);
}

void PagePreview::drawOnLastPage(Drawing draw, const QRectF& twips)
{
    pages_.last().append(Placed{std::move(draw), twips});
    changed();
}

void GotoPreviewPage(int page, PagePreview& preview)
{
    preview.firstPage();
    const int count = preview.pageCount();
    int step = 1;
    for (int i = 0; i < count && step != page; ++i) {
        preview.nextPage();
        ++step;
    }
}

} // namespace platform
