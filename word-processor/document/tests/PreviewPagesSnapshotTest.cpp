// Preview pages are drawn long after their rebuild: by the thumbnails as they scroll
// into view, and by the shared print preview after its document window has closed.
#include "PageInfo.h"

#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<QTextDocument> pages(int paragraphs)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Paragraph %1 of the preview, long enough to wrap on the page.").arg(i));
    }
    return doc;
}

QImage render(const platform::PagePreview& preview, int page)
{
    QImage image(794, 1123, QImage::Format_RGB32); // A4 at 96 dpi
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(96.0 / 1440, 96.0 / 1440);
    for (const platform::PagePreview::Placed& placed : preview.pageContent(page)) {
        painter.save();
        painter.translate(placed.at.topLeft());
        placed.draw(painter);
        painter.restore();
    }
    return image;
}

} // namespace

// Fault: pages drawn after typing showed the edited text at the old page starts, and
// drawing them once the document was gone crashed.
TEST(PreviewPagesSnapshot, DrawTheTextOfTheirRebuildWhateverBecomesOfTheDocument)
{
    auto doc = pages(200);
    platform::PagePreview preview;
    const auto starts = PageInfo::RebuildPreviewPages(preview, *doc);
    ASSERT_TRUE(starts);
    ASSERT_GE(preview.pageCount(), 3);
    const QImage second = render(preview, 2);

    QTextCursor c(doc.get());
    c.insertText(QStringLiteral("Typed after the rebuild, enough to move every page start. "));
    EXPECT_EQ(render(preview, 2), second);

    doc.reset();
    EXPECT_EQ(render(preview, 2), second);
}

// A page recorded where it was laid out shows what the layout itself draws.
TEST(PreviewPagesSnapshot, RecordedPagesDrawLikeTheLayout)
{
    auto doc = pages(120);
    platform::PagePreview direct;
    const auto starts = PageInfo::RebuildPreviewPages(direct, *doc);
    ASSERT_TRUE(starts);
    ASSERT_GE(direct.pageCount(), 2);
    const QSizeF content = PageInfo::rebuildContentSize(direct);
    auto layout = std::make_shared<platform::PageLayout>(*doc);
    const auto pictures = PageInfo::recordPages(*layout, starts.value(), content.width(), content.height());
    platform::PagePreview recorded;
    PageInfo::showPages(recorded, layout, starts.value(), content, pictures);
    ASSERT_EQ(recorded.pageCount(), direct.pageCount());
    for (int page : {1, 2, direct.pageCount()}) {
        const QImage a = render(direct, page);
        const QImage b = render(recorded, page);
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_LT(differing, a.width() * a.height() / 1000) << page;
    }
}
