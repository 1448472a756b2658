#include "PagePreview.h"

#include <gtest/gtest.h>

namespace {

TEST(PagePreview, ClearLeavesOneEmptyPageAndOutOfRangeIsIgnored)
{
    platform::PagePreview p;
    p.addPage();
    p.addPage();
    EXPECT_EQ(p.pageCount(), 3);
    p.setCurrentPage(3);
    p.setCurrentPage(0);
    p.setCurrentPage(4);
    EXPECT_EQ(p.currentPage(), 3);
    p.clear();
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.currentPage(), 1);
    EXPECT_TRUE(p.pageContent(1).isEmpty());
}

TEST(PagePreview, ContentAreaLessMarginsHeaderAndFooter)
{
    platform::PagePreview p;
    p.setPaperSize(QSizeF(11906, 16838));
    p.setMargins(1134, 1134, 1134, 1134);
    p.setHeaderHeight(567);
    p.setFooterHeight(567);
    EXPECT_DOUBLE_EQ(p.contentWidth(), 11906 - 2268);
    EXPECT_DOUBLE_EQ(p.contentHeight(), 16838 - 2268 - 1134);
}

TEST(GotoPreviewPage, StepsFromTheFirstPage)
{
    struct Case { int count; int page; int ends; int events; };
    const Case cases[] = {
        {1, 1, 1, 1}, {3, 1, 1, 1}, {3, 2, 2, 2}, {3, 3, 3, 3},
        {3, 0, 3, 3}, {3, 4, 3, 3}, {3, -1, 3, 3}, {1, 5, 1, 1},
    };
    for (const Case& c : cases) {
        platform::PagePreview p;
        for (int i = 1; i < c.count; ++i)
            p.addPage();
        p.setCurrentPage(c.count);
        int events = 0;
        QObject::connect(&p, &platform::PagePreview::pageChanged, [&](int) { ++events; });
        platform::GotoPreviewPage(c.page, p);
        EXPECT_EQ(p.currentPage(), c.ends) << c.count << "/" << c.page;
        EXPECT_EQ(events, c.events) << c.count << "/" << c.page;
    }
}

} // namespace
