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
