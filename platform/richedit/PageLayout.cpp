#include "PageLayout.h"

#include <QPainter>
#include <QTextDocument>

namespace platform {

int documentLength(const QTextDocument& document) { return std::max(document.characterCount() - 1, 0); }

struct PageLayout::Impl {
    const QTextDocument& source;
};

PageLayout::PageLayout(const QTextDocument& document) : d(std::make_unique<Impl>(Impl{document})) {}
PageLayout::~PageLayout() = default;

int PageLayout::formatRange(int first, int last, const QRect& rect, const QRect& page, QPainter* painter)
{
    return std::max(first, last);
}

int PageLayout::formatRange(int first, int last, const QRect& rect, const QRect& page, QPaintDevice& device)
{
    QPainter painter(&device);
    return formatRange(first, last, rect, page, &painter);
}

void PageLayout::invalidate() {}
int PageLayout::length() const { return documentLength(d->source); }

int formatRange(const QTextDocument& document, int first, int last, const QRect& rect, const QRect& page,
                QPainter* painter)
{
    PageLayout layout(document);
    return layout.formatRange(first, last, rect, page, painter);
}

} // namespace platform
