#include "HistoryList.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct RoadCase {
    const char* name;
    QStringList shown, master;
    int current;
    std::function<void(DocumentHistory&)> road;
    QStringList shownAfter, masterAfter;
    int currentAfter;
};

class HistoryRoads : public testing::TestWithParam<RoadCase> {};

TEST_P(HistoryRoads, ChangeTheListsAsTheRoadTableSays)
{
    const RoadCase& c = GetParam();
    DocumentHistory h;
    h.shown = c.shown;
    h.master = c.master;
    h.current = c.current;
    c.road(h);
    EXPECT_EQ(h.shown, c.shownAfter);
    EXPECT_EQ(h.master, c.masterAfter);
    EXPECT_EQ(h.current, c.currentAfter);
}

const auto frameOpen = [](const char* p) { return [p](DocumentHistory& h) { h.frameOpened(p); }; };

INSTANTIATE_TEST_SUITE_P(
    Roads, HistoryRoads,
    testing::Values(
        RoadCase{"FrameOpenIntoEmpty", {}, {}, -1, frameOpen("a"), {"a"}, {"a"}, 0},
        RoadCase{"FrameOpenNewKeepsCurrent", {"b", "c"}, {"b", "c"}, 0, frameOpen("a"), {"a", "b", "c"}, {"a", "b", "c"}, 1},
        RoadCase{"FrameOpenNewCurrentLast", {"b", "c"}, {"b", "c"}, 1, frameOpen("a"), {"a", "b", "c"}, {"a", "b", "c"}, 2},
        RoadCase{"FrameOpenKnownMovesUp", {"b", "c"}, {"x", "c", "b"}, 0, frameOpen("c"), {"c", "b"}, {"c", "x", "b"}, 0},
        RoadCase{"FrameOpenCaseSensitive", {"/d/A.rtf"}, {"/d/A.rtf"}, 0, frameOpen("/d/a.rtf"),
                 {"/d/a.rtf", "/d/A.rtf"}, {"/d/a.rtf", "/d/A.rtf"}, 1},
        RoadCase{"FrameOpenShownOnlyLeavesMaster", {"b", "c"}, {"z"}, 0, frameOpen("c"), {"c", "b"}, {"z"}, 0},
        // A path a filter hides gets a second master copy.
        RoadCase{"FrameOpenHiddenByFilter", {"r.rtf"}, {"t.txt", "r.rtf"}, 0, frameOpen("t.txt"),
                 {"t.txt", "r.rtf"}, {"t.txt", "t.txt", "r.rtf"}, 1},
        // Regression: insert-then-delete removed the row the insertion had pushed
        // into the old entry's place, losing the entry above it.
        RoadCase{"DialogOpenMovesTheRightRow", {"a", "b", "c"}, {"a", "b", "c"}, 2,
                 [](DocumentHistory& h) { h.openedFromDialog(2); }, {"c", "a", "b"}, {"c", "a", "b"}, 0},
        RoadCase{"DialogOpenFirstMasterCopyOnly", {"b", "a"}, {"a", "b", "x", "b"}, 0,
                 [](DocumentHistory& h) { h.openedFromDialog(0); }, {"b", "a"}, {"b", "a", "x", "b"}, 0},
        RoadCase{"SaveAsNewName", {"a"}, {"a"}, 0, [](DocumentHistory& h) { h.saved("n"); }, {"n", "a"}, {"n", "a"}, 0},
        RoadCase{"SaveAsKnownName", {"a"}, {"a"}, 0, [](DocumentHistory& h) { h.saved("a"); }, {"a"}, {"a"}, 0},
        RoadCase{"SaveSelectedAsShownOnly", {"a"}, {"a"}, 0, [](DocumentHistory& h) { h.addShownOnly("s"); }, {"s", "a"}, {"a"}, 0},
        RoadCase{"RemoveDeletesOneMasterCopy", {"d", "e", "d"}, {"d", "e", "d"}, 1,
                 [](DocumentHistory& h) { h.removeRows({0}); }, {"e", "d"}, {"e", "d"}, 1},
        RoadCase{"RemoveSeveral", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, 3,
                 [](DocumentHistory& h) { h.removeRows({3, 1}); }, {"a", "c"}, {"a", "c"}, 1},
        RoadCase{"Clear", {"a"}, {"a", "b"}, 0, [](DocumentHistory& h) { h.clear(); }, {}, {}, -1}),
    [](const testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

// Regression: "not in the master list" and "first entry of the master list" both
// came back as index 0.
TEST(DocumentHistory, FindTellsNotFoundFromFoundAtTheTop)
{
    DocumentHistory h;
    h.shown = {"s", "m"};
    h.master = {"m"};
    EXPECT_EQ(h.find("m").masterIndex, 0);
    EXPECT_EQ(h.find("m").shownIndex, 1);
    EXPECT_EQ(h.find("s").masterIndex, -1);
    EXPECT_FALSE(h.find("zz").inShown());
}

TEST(DocumentHistory, RemovedDuplicateShowsAgainAfterAllFilter)
{
    DocumentHistory h;
    h.master = {"d.rtf", "e.rtf", "d.rtf"};
    h.shown = h.master;
    h.removeRows({0});
    h.applyFilter(HistoryFilter::All);
    EXPECT_EQ(h.shown, (QStringList{"e.rtf", "d.rtf"}));
}

struct FilterCase {
    const char* name;
    HistoryFilter filter;
    QStringList kept;
};

class HistoryFilters : public testing::TestWithParam<FilterCase> {};

TEST_P(HistoryFilters, KeepMasterOrderAndExactExtensions)
{
    DocumentHistory h;
    h.master = {"/d/a.rtf", "/d/B.RTF", "/d/c.rtc", "/d/w.doc", "/d/t.txt", "/d/p.html", "/d/q.htm",
                "/d/x.h", "/d/y.cpp", "/d.rtf/noext", "C:\\w\\k.pas", "/d/z.sql", "/d/m.xml"};
    h.shown = {"/only/shown.rtf"};
    h.applyFilter(GetParam().filter);
    EXPECT_EQ(h.shown, GetParam().kept);
    EXPECT_EQ(h.current, GetParam().kept.isEmpty() ? -1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, HistoryFilters,
    testing::Values(
        FilterCase{"RichText", HistoryFilter::RichText, {"/d/a.rtf"}},
        FilterCase{"Compressed", HistoryFilter::Compressed, {"/d/c.rtc"}},
        FilterCase{"WordDoc", HistoryFilter::WordDoc, {"/d/w.doc"}},
        FilterCase{"PlainText", HistoryFilter::PlainText, {"/d/t.txt"}},
        FilterCase{"OtherSkipsHtml", HistoryFilter::Other,
                   {"/d/q.htm", "/d/x.h", "/d/y.cpp", "C:\\w\\k.pas", "/d/z.sql", "/d/m.xml"}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(DocumentHistory, IconsByExactExtension)
{
    const std::pair<const char*, int> cases[] = {
        {"a.rtf", 2}, {"a.RTF", 1}, {"a.doc", 3}, {"a.rtc", 6}, {"a.txt", 0}, {"a.htm", 4},
        {"a.html", 4}, {"a.xml", 4}, {"a.pas", 1}, {"a.h", 1}, {"noext", 1}};
    for (const auto& [path, icon] : cases)
        EXPECT_EQ(DocumentHistory::iconIndex(path), icon) << path;
}

TEST(DocumentHistory, SearchLooksAtTheFileNameOnly)
{
    DocumentHistory h;
    h.shown = {"/report/notes.rtf", "C:\\docs\\Report.rtf", "/x/report2.txt"};
    EXPECT_EQ(h.search("REPORT"), 1);
    EXPECT_EQ(h.search("notes"), 0);
    EXPECT_EQ(h.search("missing"), -1);
    // Only A-Z fold: an accented capital does not match its small letter.
    h.shown = {QStringLiteral("/x/\u00e9t\u00e9.rtf")};
    EXPECT_EQ(h.search(QStringLiteral("\u00c9T")), -1);
    EXPECT_EQ(h.search(QStringLiteral("\u00e9T")), 0);
}

TEST(DocumentHistory, SaveWritesTheMasterListOnly)
{
    DocumentHistory h;
    ASSERT_FALSE(h.load(QStringLiteral("/nonexistent-folder-for-test/QuillFileList.dat")));
    h.saved("a");
    h.addShownOnly("only-shown");
    EXPECT_FALSE(h.save().ok()); // no such folder
    EXPECT_EQ(h.shown, QStringList{"a"});
}

} // namespace
