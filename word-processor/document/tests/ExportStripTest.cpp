// The export thumbnail strip: geometry, highlight, clicks and drawing on demand.
#include "ExportStrip.h"

#include "RichTextProperties.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<QTextDocument> pages(int count)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    for (int p = 1; p <= count; ++p) {
        if (p > 1) {
            QTextBlockFormat f;
            platform::setPageBreakBefore(f, true);
            c.insertBlock(f);
        }
        c.insertText(QStringLiteral("Page %1").arg(p));
    }
    return doc;
}

TEST(ExportStrip, EmptyDocumentGivesOneHighlightedPage)
{
    ExportStrip strip;
    QTextDocument empty;
    ASSERT_TRUE(strip.build(empty, StripView::Image).ok());
    ASSERT_EQ(strip.StripPages().size(), 1);
    const TPageInfo& p = strip.StripPages()[0];
    EXPECT_EQ(QRect(QPoint(p.Left, p.Top), QPoint(p.Right, p.Bottom)), QRect(QPoint(10, 15), QPoint(125, 180)));
    EXPECT_EQ(p.StartChar, 0);
    EXPECT_EQ(strip.CurrentStripPage(), 1);
    EXPECT_EQ(StripGeometry::height(1), 190);
    const QImage band = strip.bandPicture(1);
    EXPECT_EQ(band.size(), QSize(173, 190));
    EXPECT_EQ(band.pixelColor(10, 100), StripGeometry::kHighlight); // the frame
    EXPECT_EQ(band.pixelColor(2, 2), StripGeometry::kBackground);
}

TEST(ExportStrip, PagesFramesAndPictures)
{
    ExportStrip strip;
    const auto doc = pages(3);
    ASSERT_TRUE(strip.build(*doc, StripView::Pdf).ok());
    ASSERT_EQ(strip.StripPages().size(), 3);
    EXPECT_EQ(StripGeometry::height(3), 550);
    EXPECT_EQ(strip.StripPages()[2].Top, 375);
    EXPECT_EQ(strip.StripPages()[2].Bottom, 540);
    EXPECT_GT(strip.StripPages()[1].StartChar, 0);
    // The PDF view's pictures are 4 pixels shorter and 3 narrower than the image view's.
    const QRect pdf = StripGeometry::thumbnail(2, StripView::Pdf);
    const QRect image = StripGeometry::thumbnail(2, StripView::Image);
    EXPECT_EQ(image.height() - pdf.height(), 4);
    EXPECT_EQ(image.width() - pdf.width(), 3);
    // Page 2 is not current: its frame is black.
    EXPECT_EQ(strip.bandPicture(2).pixelColor(10, 100), QColor(Qt::black));
}

TEST(ExportStrip, TheHighlightSurvivesARebuildClamped)
{
    ExportStrip strip;
    auto doc = pages(5);
    ASSERT_TRUE(strip.build(*doc, StripView::Image).ok());
    strip.HighlightStripPage(4);
    EXPECT_EQ(strip.CurrentStripPage(), 4);
    doc = pages(2);
    ASSERT_TRUE(strip.build(*doc, StripView::Image).ok());
    EXPECT_EQ(strip.CurrentStripPage(), 2);
}

TEST(ExportStrip, ClicksFindTheFramedPage)
{
    ExportStrip strip;
    const auto doc = pages(3);
    ASSERT_TRUE(strip.build(*doc, StripView::Image).ok());
    QList<std::pair<int, int>> clicks;
    QObject::connect(&strip, &ExportStrip::pageClicked, [&](int page, int start) { clicks.append({page, start}); });
    strip.ScrollToStripPage(10); // above the first frame
    strip.ScrollToStripPage(185); // between frames 1 and 2
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_EQ(strip.CurrentStripPage(), 1);
    strip.ScrollToStripPage(400);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0].first, 3);
    EXPECT_EQ(clicks[0].second, strip.StripPages()[2].StartChar);
    EXPECT_EQ(strip.CurrentStripPage(), 3);
}

// Regression: with no pages the highlight read an entry that did not exist, and with
// neither view the strip laid pages out in whatever rectangle was stored last.
TEST(ExportStrip, NoViewAndNoPagesAreSafe)
{
    ExportStrip strip;
    strip.HighlightStripPage(1);
    EXPECT_EQ(strip.CurrentStripPage(), 0);
    const auto doc = pages(2);
    ASSERT_TRUE(strip.build(*doc, StripView::Image).ok());
    ASSERT_TRUE(strip.build(*doc, StripView::None).ok());
    EXPECT_TRUE(strip.StripPages().isEmpty());
    EXPECT_EQ(strip.CurrentStripPage(), 0);
    strip.ScrollToStripPage(100);
    EXPECT_TRUE(strip.bandPicture(1).isNull());
}

// A long document: only the bands in view are drawn, and what is kept stays bounded
// however far the strip is scrolled (no picture of the whole strip exists).
TEST(ExportStrip, ThreeHundredPagesAreDrawnBandByBandInBoundedMemory)
{
    ExportStrip strip;
    const auto doc = pages(300);
    ASSERT_TRUE(strip.build(*doc, StripView::Pdf).ok());
    ASSERT_EQ(strip.StripPages().size(), 300);
    EXPECT_GT(StripGeometry::height(300), 32767);
    strip.resize(173, 600);
    EXPECT_EQ(strip.paintedBands(), 0);
    (void)strip.viewport()->grab();
    EXPECT_GE(strip.paintedBands(), 1);
    EXPECT_LE(strip.paintedBands(), 5);
    const int before = strip.paintedBands();
    (void)strip.viewport()->grab(); // shown again: nothing is drawn anew
    EXPECT_EQ(strip.paintedBands(), before);
    for (int y = 0; y < StripGeometry::height(300); y += 550) {
        strip.setStripOffset(y);
        (void)strip.viewport()->grab();
        EXPECT_LE(strip.cachedBands(), ExportStrip::kCachedBands);
    }
    EXPECT_GE(strip.paintedBands(), 290);
    EXPECT_LE(strip.cachedBands(), ExportStrip::kCachedBands);
}

TEST(ExportStrip, TheScrollPositionSurvivesARebuild)
{
    ExportStrip strip;
    strip.resize(173, 400);
    const auto doc = pages(20);
    ASSERT_TRUE(strip.build(*doc, StripView::Image).ok());
    strip.setStripOffset(1000);
    ASSERT_TRUE(strip.build(*doc, StripView::Image).ok());
    EXPECT_EQ(strip.stripOffset(), 1000);
}

void turnWheel(QWidget* target, int notches)
{
    const QPointF at(10, 10);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &e);
}

// Strip positions; negative ones count from the end, -1 being the last position.
struct WheelCase {
    const char* name;
    int from; // before the turn
    int turn; // +1 up, -1 down
    int to;   // after it
};

class StripWheel : public testing::TestWithParam<WheelCase> {};

// Ten pages: a strip 1810 high in a view of about 400.
TEST_P(StripWheel, FortyPixelsATurnWithinTheStrip)
{
    const WheelCase& c = GetParam();
    ExportStrip strip;
    strip.resize(173, 400);
    const auto doc = pages(10);
    ASSERT_TRUE(strip.build(*doc, StripView::Image).ok());
    const int last = strip.verticalScrollBar()->maximum();
    ASSERT_EQ(last, StripGeometry::height(10) - strip.viewport()->height());
    const auto position = [last](int p) { return p < 0 ? last + p + 1 : p; };
    strip.setStripOffset(position(c.from));
    turnWheel(strip.viewport(), c.turn);
    EXPECT_EQ(strip.stripOffset(), position(c.to));
}

INSTANTIATE_TEST_SUITE_P(Turns, StripWheel,
                         testing::Values(WheelCase{"DownFromTheTop", 0, -1, 40}, WheelCase{"UpFromTheMiddle", 500, 1, 460},
                                         WheelCase{"UpAtTheTopStays", 0, 1, 0}, WheelCase{"UpNearTheTopStopsThere", 25, 1, 0},
                                         // The scroll bar ends the last step short of the strip's end.
                                         WheelCase{"DownNearTheEndStopsAtTheEnd", -11, -1, -1},
                                         WheelCase{"DownAtTheEndStays", -1, -1, -1}),
                         [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

} // namespace
