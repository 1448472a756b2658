#include "FrameFixture.h"

#include "ExportStrip.h"

#include <QToolButton>
#include <QWheelEvent>

namespace {

void turnWheelDown(QWidget* target)
{
    const QPointF at(5, 5);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &e);
}

// The strip takes no focus; the wheel over it or over a side panel's picture icon
// scrolls it all the same, and over the editor it leaves it alone.
TEST_F(FrameTest, WheelOverTheStripOrAPanelIconScrollsTheStrip)
{
    folder.write(QStringLiteral("Halvorn.ini"), "[ThumbNails]\r\nImage View=1\r\n");
    auto frame = makeFrame();
    TEditForm* window = frame->activeDocument();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ScrollBox1->isVisibleTo(window));
    window->Editor->setPlainText(QStringLiteral("A line of the document.\n").repeated(400));
    window->RefreshSidePreview();
    settle();
    ASSERT_GT(window->ScrollBox1->StripPages().size(), 3);
    window->ScrollBox1->setStripOffset(0);
    turnWheelDown(window->ScrollBox1->viewport());
    EXPECT_EQ(window->ScrollBox1->stripOffset(), 40);
    turnWheelDown(window->imgDocStats);
    EXPECT_EQ(window->ScrollBox1->stripOffset(), 80);
    turnWheelDown(window->imgViewDocs);
    EXPECT_EQ(window->ScrollBox1->stripOffset(), 120);
    auto* spell = window->findChild<QToolButton*>(QStringLiteral("imgCustSpell"));
    ASSERT_NE(spell, nullptr);
    turnWheelDown(spell);
    EXPECT_EQ(window->ScrollBox1->stripOffset(), 160);
    turnWheelDown(window->Editor->viewport());
    EXPECT_EQ(window->ScrollBox1->stripOffset(), 160);
}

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

TEST_F(FrameTest, EveryNewWindowGivesThePrintPreviewTheRecordsMargins)
{
    auto frame = makeFrame({}, false);
    OptionsRecord record;
    record.TopMargin = 10;
    record.RightMargin = 15;
    record.BottomMargin = 25;
    record.LeftMargin = 30;
    folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
    frame->NewDocument();
    platform::PagePreview* preview = frame->PrintPreviewPages;
    ASSERT_NE(preview, nullptr);
    const double twipsPerMm = 1440.0 / 25.4;
    EXPECT_DOUBLE_EQ(preview->leftMargin(), 30 * twipsPerMm);
    EXPECT_DOUBLE_EQ(preview->topMargin(), 10 * twipsPerMm);
    EXPECT_DOUBLE_EQ(preview->rightMargin(), 15 * twipsPerMm);
    EXPECT_DOUBLE_EQ(preview->bottomMargin(), 25 * twipsPerMm);
    EXPECT_DOUBLE_EQ(preview->headerHeight(), 10 * twipsPerMm);
    EXPECT_DOUBLE_EQ(preview->footerHeight(), 10 * twipsPerMm);

    // A record that cannot be read leaves the margins the last window set.
    folder.write(QStringLiteral("Quillsett.bin"), QByteArray(20, '\0'));
    frame->NewDocument();
    EXPECT_DOUBLE_EQ(preview->leftMargin(), 30 * twipsPerMm);
}

TEST_F(FrameTest, RefreshPreviewWithoutDocumentDoesNothing)
{
    auto frame = makeFrame({}, false);
    frame->RefreshPreview();
    EXPECT_EQ(frame->PrintPreviewPages, nullptr);
}

} // namespace
