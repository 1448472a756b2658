#include "PageInfo.h"

#include "RichTextProperties.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Paragraphs of one line each, exactly `lineTwips` high, no spacing.
void fillExactLines(QTextDocument& doc, int paragraphs, int lineTwips, const QList<int>& hardBreaksBefore = {})
{
    QTextCursor c(&doc);
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            c.insertBlock();
        QTextBlockFormat f;
        platform::setLineSpacing(f, platform::LineSpacingRule::Exactly, lineTwips);
        if (hardBreaksBefore.contains(i))
            platform::setHardPageBreak(f, true);
        c.setBlockFormat(f);
        c.insertText(QStringLiteral("line %1").arg(i));
    }
}

QList<int> paginate(QTextDocument& doc, int heightTwips, int* pages = nullptr)
{
    auto layout = std::make_shared<platform::PageLayout>(doc);
    platform::PagePreview preview;
    preview.beginUpdate();
    preview.clear();
    auto r = PageInfo::PaginateToPreview(layout, preview, 9000, heightTwips);
    preview.endUpdate();
    EXPECT_TRUE(r) << r.error().toStdString();
    if (pages)
        *pages = preview.pageCount();
    return r ? r.value() : QList<int>();
}

TEST(PaginateToPreview, EmptyDocumentIsOneEmptyPage)
{
    QTextDocument doc;
    int pages = 0;
    EXPECT_EQ(paginate(doc, 10000, &pages), QList<int>{0});
    EXPECT_EQ(pages, 1);
}

TEST(PaginateToPreview, PageStartsWithExactLineHeights)
{
    // "line N" is 6 or 7 characters plus the paragraph break.
    struct Case { int paragraphs; int height; QList<int> starts; };
    const Case cases[] = {
        {4, 1200, {0}},             // exact fit: no empty trailing page
        {5, 1200, {0, 28}},         // one line over
        {9, 1200, {0, 28, 56}},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        fillExactLines(doc, c.paragraphs, 300);
        EXPECT_EQ(paginate(doc, c.height), c.starts) << c.paragraphs;
    }
}

TEST(PaginateToPreview, HardBreaksStartPages)
{
    QTextDocument doc;
    fillExactLines(doc, 3, 300, {1, 2});
    int pages = 0;
    EXPECT_EQ(paginate(doc, 5000, &pages), QList<int>({0, 7, 14}));
    EXPECT_EQ(pages, 3);
}

TEST(PaginateToPreview, LineTallerThanThePageStillAdvances)
{
    QTextDocument doc;
    fillExactLines(doc, 3, 3000);
    int pages = 0;
    const QList<int> starts = paginate(doc, 1000, &pages);
    EXPECT_EQ(starts.size(), 3);
    EXPECT_EQ(pages, 3);
}

// Regression: margins that leave no room used to loop for ever.
TEST(PaginateToPreview, NoRoomForTextIsRefused)
{
    QTextDocument doc;
    fillExactLines(doc, 3, 300);
    auto layout = std::make_shared<platform::PageLayout>(doc);
    for (long double h : {0.0L, -50.0L, 0.4L}) {
        platform::PagePreview preview;
        auto r = PageInfo::PaginateToPreview(layout, preview, 9000, h);
        EXPECT_FALSE(r);
        EXPECT_EQ(preview.pageCount(), 1);
    }
}

TEST(PageInfo, LayoutRectRoundsHalvesToEven)
{
    EXPECT_EQ(PageInfo::layoutRect(100.5L, 101.5L), QRect(0, 0, 100, 102));
    EXPECT_EQ(PageInfo::layoutRect(100.4L, 100.6L), QRect(0, 0, 100, 101));
}

TEST(PageInfo, EditorFollowTruthTable)
{
    struct Case { bool visible, ready; int pages; bool paper; bool follows; };
    const Case cases[] = {
        {true, true, 2, false, true},
        {false, true, 2, false, false},
        {true, false, 2, false, false},
        {true, true, 1, false, false},
        {true, true, 2, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageInfo::editorFollowsPage(c.visible, c.ready, c.pages, c.paper), c.follows);
    EXPECT_EQ(PageInfo::targetForPage({0, 40, 80}, 2), 40);
    EXPECT_EQ(PageInfo::targetForPage({0, 40, 80}, 4), 1);
    EXPECT_EQ(PageInfo::targetForPage({}, 1), 1);
}

} // namespace
