#include "FrameFixture.h"

#include "ExportStrip.h"

#include <QApplication>
#include <QToolButton>
#include <QWindow>
#include <QWheelEvent>

namespace {

void turnWheelDown(QWidget* target)
{
    const QPointF at(5, 5);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &e);
}

// A frame whose document window shows the export strip with a few pages to scroll.
class StripWheelTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        folder.write(QStringLiteral("Halvorn.ini"), "[ThumbNails]\r\nImage View=1\r\n");
        frame = makeFrame();
        window = frame->activeDocument();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->ScrollBox1->isVisibleTo(window));
        window->Editor->setPlainText(QStringLiteral("A line of the document.\n").repeated(400));
        window->RefreshSidePreview();
        settle();
        ASSERT_GT(window->ScrollBox1->StripPages().size(), 3);
    }

    std::unique_ptr<TFrameForm> frame;
    TEditForm* window = nullptr;
};

// The strip takes no focus; the wheel over it or over a side panel's picture icon
// scrolls it all the same, and over the editor it leaves it alone.
TEST_F(StripWheelTest, WheelOverTheStripOrAPanelIconScrollsTheStrip)
{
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

// A turn of the wheel as the system delivers it: to the frame's window at the pointer,
// which hands it to whatever widget lies under that point.
void turnWheelDownOver(QWidget& frame, QWidget* under)
{
    QWindow* window = frame.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint global = under->mapToGlobal(under->rect().center());
    const QPointF at = window->mapFromGlobal(global);
    QWheelEvent e(at, QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false, Qt::MouseEventNotSynthesized);
    QCoreApplication::sendEvent(window, &e);
}

// The icons take the wheel by where the pointer is, not by who was sent the event:
// an icon moved to the other panel after the window was built still passes it on,
// the page buttons and the editor do not.
TEST_F(StripWheelTest, WheelAtThePointerOverTheSidePanelsScrollsTheStrip)
{
    auto* spell = window->findChild<QToolButton*>(QStringLiteral("imgCustSpell"));
    ASSERT_NE(spell, nullptr);
    // Moved as the View commands move it; the wheel hook must follow.
    QWidget* other = window->XiPanel1->isAncestorOf(spell) ? window->XiPanel2 : window->XiPanel1;
    spell->setParent(other);
    spell->move(0, 0);
    spell->show();
    spell->raise();
    settle();

    struct Case {
        const char* name;
        QWidget* under;
        int moved;
    };
    const Case cases[] = {
        {"TheStripItself", window->ScrollBox1->viewport(), 40},
        {"AnIconOfTheLeftPanel", window->imgDocStats, 40},
        {"AnIconOfTheRightPanel", window->imgViewDocs, 40},
        {"AnIconMovedToTheOtherPanel", spell, 40},
        {"APageButton", window->btnNextPage, 0},
        {"TheEditor", window->Editor->viewport(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.under, nullptr);
        ASSERT_TRUE(c.under->isVisible());
        const QPoint global = c.under->mapToGlobal(c.under->rect().center());
        ASSERT_EQ(QApplication::widgetAt(global), c.under) << "something covers it";
        window->ScrollBox1->setStripOffset(0);
        turnWheelDownOver(*frame, c.under);
        EXPECT_EQ(window->ScrollBox1->stripOffset(), c.moved);
    }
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
