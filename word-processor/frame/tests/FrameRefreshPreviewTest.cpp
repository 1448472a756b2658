#include "FrameFixture.h"

namespace {

TEST_F(FrameTest, RefreshPreviewLaysTheActiveDocumentOut)
{
    auto frame = makeFrame();
    TEditForm* window = frame->activeDocument();
    ASSERT_NE(window, nullptr);
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("Line %1 of the document that the print preview lays out.\n").arg(i);
    window->Editor->setPlainText(text);
    frame->RefreshPreview();
    ASSERT_NE(frame->PrintPreviewPages, nullptr);
    EXPECT_GT(frame->PrintPreviewPages->pageCount(), 1);

    // The preview is a snapshot: editing changes nothing until the next refresh.
    const int pages = frame->PrintPreviewPages->pageCount();
    window->Editor->setPlainText(QStringLiteral("short"));
    EXPECT_EQ(frame->PrintPreviewPages->pageCount(), pages);
    frame->RefreshPreview();
    EXPECT_EQ(frame->PrintPreviewPages->pageCount(), 1);
}

TEST_F(FrameTest, RefreshPreviewWithoutDocumentDoesNothing)
{
    auto frame = makeFrame({}, false);
    frame->RefreshPreview();
    EXPECT_EQ(frame->PrintPreviewPages, nullptr);
}

} // namespace
