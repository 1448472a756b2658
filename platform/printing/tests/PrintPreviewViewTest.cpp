#include "PageNavigator.h"
#include "PagePreview.h"
#include "PrintPreviewView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr QSizeF kA4(11906, 16838);

class PreviewView : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 1; i < 10; ++i)
            preview.addPage();
        view.setPreview(&preview);
        view.resize(800, 600);
        view.show();
    }

    // The pixels of `twips` at `percent` on the view's screen.
    double pixels(double twips, int percent) const { return twips * percent / 100.0 * view.viewport()->logicalDpiX() / 1440; }

    platform::PagePreview preview;
    platform::PrintPreviewView view;
};

TEST_F(PreviewView, FitsKeepTheSheetInsideTheView)
{
    const QSize room = view.maximumViewportSize();
    view.fitPage();
    QRect sheet = view.sheetRect();
    EXPECT_LE(sheet.height() + 2 * view.kGap, room.height());
    EXPECT_GT(pixels(kA4.height(), view.zoom() + 1) + 2 * view.kGap, room.height()); // the largest that fits
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    EXPECT_NEAR(view.sheetRect().center().x(), view.viewport()->width() / 2, 1);

    view.fitWidth();
    sheet = view.sheetRect();
    EXPECT_LE(sheet.width() + 2 * view.kGap, view.viewport()->width());
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0); // taller than the view
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);

    // A fit holds while the view is resized, until a zoom is set.
    const int fitted = view.zoom();
    view.resize(1000, 600);
    EXPECT_GT(view.zoom(), fitted);
    view.setZoom(50);
    view.resize(700, 600);
    EXPECT_EQ(view.zoom(), 50);
    EXPECT_EQ(view.fit(), platform::PrintPreviewView::Fit::None);
}

TEST_F(PreviewView, ZoomStepsStayInTheRange)
{
    view.setZoom(35);
    view.zoomIn();
    EXPECT_EQ(view.zoom(), 50);
    view.setZoom(20);
    view.zoomOut();
    EXPECT_EQ(view.zoom(), 10);
    view.setZoom(795);
    view.zoomIn();
    EXPECT_EQ(view.zoom(), 800);
    view.actualSize();
    EXPECT_NEAR(view.sheetRect().width(), pixels(kA4.width(), 100), 1);
}

TEST_F(PreviewView, PageStepsGoSheetBySheet)
{
    view.setPagesPerSheet(4);
    preview.setCurrentPage(6);
    EXPECT_EQ(view.pageRects().size(), 4); // pages 5 to 8
    view.nextPage();
    EXPECT_EQ(preview.currentPage(), 9);
    EXPECT_EQ(view.pageRects().size(), 2); // the last sheet holds pages 9 and 10
    view.nextPage();
    EXPECT_EQ(preview.currentPage(), 9);
    view.priorPage();
    EXPECT_EQ(preview.currentPage(), 5);
    view.lastPage();
    EXPECT_EQ(preview.currentPage(), 9);
    view.firstPage();
    EXPECT_EQ(preview.currentPage(), 1);
    for (const QRect& page : view.pageRects())
        EXPECT_TRUE(view.sheetRect().contains(page));
}

TEST_F(PreviewView, PanningMovesTheSheetWithThePointer)
{
    view.setZoom(200);
    view.verticalScrollBar()->setValue(300);
    view.horizontalScrollBar()->setValue(100);
    const QPoint before = view.sheetRect().topLeft();
    QObject::connect(&view, &platform::PrintPreviewView::mousePressed, &view,
                     [this](Qt::MouseButton, QPoint at) { view.startPanning(at); });
    QObject::connect(&view, &platform::PrintPreviewView::mouseReleased, &view, [this] { view.stopPanning(); });
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(view.viewport(), QPoint(350, 260));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(350, 260));
    EXPECT_EQ(view.sheetRect().topLeft(), before + QPoint(-50, -40));
    EXPECT_FALSE(view.panning());
}

TEST_F(PreviewView, NavigatorButtonsDriveTheView)
{
    platform::PageNavigator navigator;
    navigator.setView(&view);
    navigator.button(platform::PageNavigator::Last)->click();
    EXPECT_EQ(preview.currentPage(), 10);
    navigator.button(platform::PageNavigator::Previous)->click();
    EXPECT_EQ(preview.currentPage(), 9);
    navigator.button(platform::PageNavigator::FitWidth)->click();
    EXPECT_EQ(view.fit(), platform::PrintPreviewView::Fit::Width);
    navigator.button(platform::PageNavigator::ActualSize)->click();
    EXPECT_EQ(view.zoom(), 100);
}

} // namespace
