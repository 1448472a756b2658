#include "FakeHost.h"
#include "WaitFor.h"
#include "WordCount.h"

#include "TestSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class WindowStatusTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    FakeHost host;

    // A shown window with its print thumbnails built over `lines` lines of text.
    TEditForm* windowWithThumbnails(int lines)
    {
        host.view.PrintThumbnails = true;
        TEditForm* w = host.makeWindow();
        w->resize(1200, 900);
        w->show();
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("Line %1 of a document long enough for several pages.\n").arg(i);
        w->Editor->setPlainText(text);
        w->RefreshSidePreview();
        EXPECT_TRUE(waitForSidePreview(*w));
        return w;
    }
};

TEST_F(WindowStatusTest, StatusPanelsAfterAnUpdate)
{
    TEditForm* w = host.makeWindow();
    w->Editor->setPlainText(QStringLiteral("Hello, world!"));
    w->Editor->setSelection(7, 0);
    w->UpdateStatusBar();
    EXPECT_EQ(w->statusPanelText(0), QStringLiteral("Line:   1  Col:   8"));
    EXPECT_EQ(w->statusPanelText(6), QStringLiteral("1 Document(s) Open"));
    EXPECT_EQ(w->statusPanelText(8), QStringLiteral("Words: 2"));
    EXPECT_EQ(w->statusPanelText(9), QStringLiteral("Characters: 13"));
    EXPECT_FALSE(w->Copy1->isEnabled());
    w->Editor->setSelection(0, 5);
    w->UpdateStatusBar();
    EXPECT_TRUE(w->Copy1->isEnabled());
    EXPECT_TRUE(w->Saveselectedas1->isEnabled());
    w->SetModifiedStatus(true);
    EXPECT_EQ(w->statusPanelText(1), QStringLiteral("Modified"));
    w->SetModifiedStatus(false);
    EXPECT_EQ(w->statusPanelText(1), QString());
}

TEST_F(WindowStatusTest, WordCountOfSelectionOrDocument)
{
    TEditForm* w = host.makeWindow();
    w->Editor->setPlainText(QStringLiteral("one two three"));
    w->WordCount2Click();
    EXPECT_EQ(host.wordCountTitle, QStringLiteral("Document Word Properties"));
    EXPECT_EQ(host.wordCountValues.value(0), QStringLiteral("3"));
    w->Editor->setSelection(4, 3);
    w->WordCount2Click();
    EXPECT_EQ(host.wordCountTitle, QStringLiteral("Selected Text - Word Count"));
    EXPECT_EQ(host.wordCountValues.value(0), QStringLiteral("1"));

    TWordCountForm form;
    form.showCounts(host.wordCountTitle, host.wordCountValues);
    EXPECT_EQ(form.titleCaption(), QStringLiteral("Selected Text - Word Count"));
    EXPECT_EQ(form.values(), host.wordCountValues);
}

TEST_F(WindowStatusTest, ZoomStepsClampAtBothEnds)
{
    TEditForm* w = host.makeWindow();
    w->setZoomStep(1);
    w->ApplyZoom();
    EXPECT_EQ(w->Editor->zoomNumerator(), 0);
    w->btnZoomMinusClick();
    EXPECT_EQ(w->zoomStep(), 1);
    w->btnZoomPlusClick();
    EXPECT_EQ(w->Editor->zoomNumerator(), 11);
    EXPECT_EQ(w->Editor->zoomDenominator(), 10);
    EXPECT_EQ(w->statusPanelText(7), QStringLiteral("Zoom Factor: 110%"));
    for (int i = 0; i < 20; ++i)
        w->btnZoomPlusClick();
    EXPECT_TRUE(w->statusPanelText(7).endsWith(QStringLiteral("- Maximum")));
    // Step 0 becomes step 1 and applies nothing else.
    w->setZoomStep(0);
    const QString before = w->statusPanelText(7);
    w->ApplyZoom();
    EXPECT_EQ(w->zoomStep(), 1);
    EXPECT_EQ(w->statusPanelText(7), before);
}

TEST_F(WindowStatusTest, ThumbnailsRebuildAndFollowTheEditor)
{
    TEditForm* w = windowWithThumbnails(400);
    ASSERT_GT(w->GmPreview1->pageCount(), 1);
    ASSERT_EQ(w->pageStarts().size(), w->GmPreview1->pageCount());
    EXPECT_EQ(w->pageStarts().first(), 0);
    EXPECT_TRUE(w->previewReady());

    // Pointer over the left panel: choosing page 2 selects its first character.
    w->setPreviewReady(true);
    w->GmPreview1->setCurrentPage(2);
    EXPECT_EQ(w->Editor->selStart(), w->pageStarts()[1]);
    EXPECT_EQ(w->Editor->selLength(), 1);
    // Pointer over the editor: page changes leave the editor alone.
    w->setPreviewReady(false);
    w->Editor->setSelection(0, 0);
    w->GmPreview1->setCurrentPage(1);
    EXPECT_EQ(w->Editor->selStart(), 0);

    // A rebuild keeps the current page unless there are fewer pages now.
    w->GmPreview1->setCurrentPage(2);
    w->RefreshSidePreview();
    ASSERT_TRUE(waitForSidePreview(*w));
    EXPECT_EQ(w->GmPreview1->currentPage(), 2);
    w->Editor->setPlainText(QStringLiteral("short"));
    w->RefreshSidePreview();
    ASSERT_TRUE(waitForSidePreview(*w));
    EXPECT_EQ(w->GmPreview1->pageCount(), 1);
    EXPECT_EQ(w->GmPreview1->currentPage(), 1);
}

TEST_F(WindowStatusTest, FirstPaintAfterStartUpBuildsTheThumbnailsOnce)
{
    host.view.PrintThumbnails = true;
    host.refreshOnFirstPaint = true;
    TEditForm* first = host.makeWindow();
    first->show();
    first->Editor->setPlainText(QStringLiteral("text"));
    first->FormPaint();
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForSidePreview(*first));
    EXPECT_EQ(first->pageStarts(), QList<int>{0});
    EXPECT_FALSE(host.refreshOnFirstPaint);

    TEditForm* second = host.makeWindow();
    second->show();
    second->FormPaint();
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForSidePreview(*second));
    EXPECT_TRUE(second->pageStarts().isEmpty());
}

TEST_F(WindowStatusTest, PointerOverTheLeftPanelLetsTheThumbnailsMoveTheEditor)
{
    auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(widget, &event);
    };
    host.view.PrintThumbnails = true;
    TEditForm* w = host.makeWindow();
    w->show();
    struct Case { QWidget* widget; bool ready; };
    const Case cases[] = {
        {w->XiPanel1, true}, {w->Editor, false},  {w->Image1, true},   {w->XiPanel2, false},
        {w->imgToolTips, true}, {w->Image2, false}, {w->imgDocStats, true}, {w->Panel4, false},
        {w->imgLastDoc, true}, {w->ToolBar1, false}, {w->GmThumbnails1->viewport(), true}, {w->ToolBar2, false},
    };
    for (const Case& c : cases) {
        enter(c.widget);
        EXPECT_EQ(w->previewReady(), c.ready) << c.widget->metaObject()->className();
    }
    // With the thumbnails hidden the pointer changes nothing.
    w->GmThumbnails1->hide();
    w->setPreviewReady(false);
    enter(w->XiPanel1);
    EXPECT_FALSE(w->previewReady());
}

TEST_F(WindowStatusTest, WheelOverTheThumbnailsMovesThemFortyPixels)
{
    TEditForm* w = windowWithThumbnails(2000);
    QScrollBar* bar = w->GmThumbnails1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    auto wheel = [&](int delta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, w->GmThumbnails1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w->GmThumbnails1->viewport(), &event);
        return bar->value();
    };
    struct Case { int delta; int position; };
    const Case cases[] = {{120, 0}, {-120, 40}, {-120, 80}, {-30, 120}, {120, 80}, {120, 40}, {120, 0}, {120, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(wheel(c.delta), c.position) << c.delta;
    bar->setValue(bar->maximum() - 10);
    EXPECT_EQ(wheel(-120), bar->maximum());
}

TEST_F(WindowStatusTest, HiddenThumbnailsAreNeverRebuilt)
{
    TEditForm* w = host.makeWindow();
    w->Editor->setPlainText(QStringLiteral("text"));
    w->RefreshSidePreview();
    EXPECT_TRUE(w->pageStarts().isEmpty());
}

// Regression: a rebuild asked for while one runs used to nest; it now runs once more.
TEST_F(WindowStatusTest, RebuildRequestedDuringARebuildIsCoalesced)
{
    host.view.PrintThumbnails = true;
    TEditForm* w = host.makeWindow();
    w->show();
    int rebuilds = 0;
    QObject::connect(w->GmPreview1, &platform::PagePreview::pagesChanged, w, [&] {
        if (++rebuilds == 1) {
            w->RefreshSidePreview(); // nested request
            w->RefreshSidePreview(); // and another: still one more run
        }
    });
    w->RefreshSidePreview();
    ASSERT_TRUE(waitForSidePreview(*w));
    EXPECT_EQ(rebuilds, 2);
    EXPECT_FALSE(w->commands().busy());
}

} // namespace

namespace {

// The page starts of the editor's text as it is now, laid out at once.
QList<int> pageStartsNow(TEditForm& w)
{
    const QSizeF content = PageInfo::rebuildContentSize(*w.GmPreview1);
    platform::PageLayout layout(*w.Editor->document());
    return PageInfo::layOutPages(layout, content.width(), content.height()).value();
}

} // namespace

// The thumbnails copy the document a slice at a time between the window's events: an
// edit and a new request meanwhile give the pages of the edited text, never of a copy
// taken half before and half after the edit.
TEST_F(WindowStatusTest, AnEditWhileTheThumbnailsAreMadeIsInTheirPages)
{
    TEditForm* w = windowWithThumbnails(6000);
    w->RefreshSidePreview();
    QCoreApplication::processEvents(); // a slice or so of the copy
    QTextCursor start(w->Editor->document());
    start.insertText(QString(QStringLiteral("A new line at the top.\n")).repeated(400));
    w->RefreshSidePreview();
    ASSERT_TRUE(waitForSidePreview(*w));
    EXPECT_EQ(w->pageStarts(), pageStartsNow(*w));
    EXPECT_EQ(w->GmPreview1->pageCount(), w->pageStarts().size());
}
