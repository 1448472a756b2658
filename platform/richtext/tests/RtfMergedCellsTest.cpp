// Merged table cells: what the merge words and rows of different edges make of the
// table, and that a written table reads back with the same merges.

#include "RtfTestSupport.h"

#include <QTextCursor>
#include <QTextTable>

using namespace platform;
using namespace rtftest;

namespace {

struct MergeCase {
    const char* name;
    const char* rows; // the table's RTF
    const char* layout;
};

const MergeCase kMergeCases[] = {
    {"horizontal",
     R"(\trowd\clmgf\cellx1000\clmrg\cellx2000\cellx3000\pard\intbl a\cell\cell b\cell\row)"
     R"(\trowd\cellx1000\cellx2000\cellx3000\pard\intbl c\cell d\cell e\cell\row)",
     "a[1x2]|b/c|d|e"},
    {"vertical over three rows",
     R"(\trowd\cellx1000\clvmgf\cellx2000\pard\intbl a\cell b\cell\row)"
     R"(\trowd\cellx1000\clvmrg\cellx2000\pard\intbl c\cell\cell\row)"
     R"(\trowd\cellx1000\clvmrg\cellx2000\pard\intbl d\cell\cell\row)",
     "a|b[3x1]/c/d"},
    {"both ways, each cell marked",
     R"(\trowd\clvmgf\clmgf\cellx1000\clvmgf\clmrg\cellx2000\cellx3000\pard\intbl a\cell\cell b\cell\row)"
     R"(\trowd\clvmrg\clmgf\cellx1000\clvmrg\clmrg\cellx2000\cellx3000\pard\intbl\cell\cell c\cell\row)",
     "a[2x2]|b/c"},
    // What other writers make of a horizontal merge: one wide cell, the rows' edges
    // differing; a vertical merge then goes by the edge, not by the cell's number.
    {"wide cell and a vertical merge by its edge",
     R"(\trowd\cellx2000\clvmgf\cellx3000\pard\intbl wide\cell tall\cell\row)"
     R"(\trowd\cellx1000\cellx2000\clvmrg\cellx3000\pard\intbl a\cell b\cell\cell\row)",
     "wide[1x2]|tall[2x1]/a|b"},
    {"a heading row over three columns",
     R"(\trowd\cellx3000\pard\intbl head\cell\row)"
     R"(\trowd\cellx1000\cellx2000\cellx3000\pard\intbl a\cell b\cell c\cell\row)"
     R"(\trowd\cellx1000\cellx2000\cellx3000\pard\intbl d\cell e\cell f\cell\row)",
     "head[1x3]/a|b|c/d|e|f"},
    {"a new edge inside a vertical merge",
     R"(\trowd\clvmgf\cellx2000\cellx3000\pard\intbl a\cell b\cell\row)"
     R"(\trowd\clvmrg\cellx2000\cellx3000\pard\intbl\cell c\cell\row)"
     R"(\trowd\cellx1000\cellx2000\cellx3000\pard\intbl d\cell e\cell f\cell\row)",
     "a[2x2]|b/c/d|e|f"},
    {"a row shorter than the table",
     R"(\trowd\cellx1000\cellx2000\cellx3000\pard\intbl a\cell b\cell c\cell\row)"
     R"(\trowd\cellx1000\pard\intbl d\cell\row)",
     "a|b|c/d||"},
    // Merged-away cells are normally empty; their text stays, in the first cell.
    {"text of merged-away cells kept",
     R"(\trowd\clmgf\cellx1000\clmrg\cellx2000\pard\intbl a\cell b\cell\row)"
     R"(\trowd\clvmgf\cellx1000\cellx2000\pard\intbl c\cell d\cell\row)"
     R"(\trowd\clvmrg\cellx1000\cellx2000\pard\intbl e\cell f\cell\row)",
     "a b[1x2]/c+e[2x1]|d/f"},
    {"a nested table in a merged-away cell",
     R"(\trowd\clvmgf\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"
     R"(\trowd\clvmrg\cellx1000\cellx2000\pard\intbl\itap2 x\nestcell y\nestcell)"
     R"({\*\nesttableprops\trowd\cellx500\cellx900\nestrow}{\nonesttables\par}\pard\intbl\cell c\cell\row)",
     "a+{x|y}[2x1]|b/c"},
    {"merges inside a nested table",
     R"(\trowd\cellx2000\pard\intbl\itap2 x\nestcell\nestcell)"
     R"({\*\nesttableprops\trowd\clmgf\cellx500\clmrg\cellx900\nestrow}{\nonesttables\par}\pard\intbl\cell\row)",
     "{x[1x2]}"},
};

class RtfMergedCells : public ::testing::TestWithParam<MergeCase> {};

TEST_P(RtfMergedCells, ReadMergedAndWrittenBackSo)
{
    QTextDocument d;
    read(QByteArray("{\\rtf1 ") + GetParam().rows + "\\pard after\\par}", d);
    EXPECT_EQ(layoutOf(d).toStdString(), GetParam().layout);
    // Regression: the writer wrote every cell of a merged table as a cell of its own,
    // so a saved file lost its merges.
    QTextDocument back;
    read(writeRichText(d, StreamFormat::Rtf), back);
    EXPECT_EQ(layoutOf(back).toStdString(), GetParam().layout);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfMergedCells, ::testing::ValuesIn(kMergeCases), RowName());

// The hand-written file with every merge word, and what LibreOffice wrote of it: a
// horizontal merge as one wide cell, vertical merges by edge.
TEST(RtfMergedCellsFiles, ReadMerged)
{
    for (const char* name : {"merged-cells.rtf", "lo-merged.rtf"}) {
        QTextDocument d;
        read(fixture(name), d);
        EXPECT_EQ(layoutOf(d).toStdString(), "Heading[1x3]/Tall[2x1]|b|c/Block[2x2]/g/d|e|f") << name;
    }
}

// Crafted merges leave cells as they are, and the text where it was.
const MergeCase kCraftedCases[] = {
    {"continuation without a first cell",
     R"(\trowd\cellx1000\clmrg\cellx2000\pard\intbl a\cell b\cell\row)", "a|b"},
    {"vertical continuation without a first cell",
     R"(\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"
     R"(\trowd\clvmrg\cellx1000\cellx2000\pard\intbl c\cell d\cell\row)",
     "a|b/c|d"},
    {"a merge running off the row",
     R"(\trowd\cellx1000\clmgf\cellx2000\clmrg\cellx3000\clmrg\cellx4000\pard\intbl a\cell b\cell\row)",
     "a|b[1x3]"},
    {"a vertical merge running off the table",
     R"(\trowd\clvmgf\cellx1000\pard\intbl a\cell\row)", "a"},
    {"a vertical merge under a cell of another width",
     R"(\trowd\clvmgf\cellx2000\pard\intbl a\cell\row)"
     R"(\trowd\clvmrg\cellx1000\cellx2000\pard\intbl b\cell c\cell\row)",
     "a[1x2]/b|c"},
    {"merges that cross",
     R"(\trowd\cellx1000\clvmgf\cellx2000\pard\intbl a\cell b\cell\row)"
     R"(\trowd\clmgf\cellx1000\clmrg\clvmrg\cellx2000\pard\intbl c\cell\cell\row)",
     "a|b/c[1x2]"},
    {"falling edges merge by their order",
     R"(\trowd\cellx3000\cellx2000\pard\intbl a\cell b\cell\row)"
     R"(\trowd\clmgf\cellx3000\clmrg\cellx1000\pard\intbl c\cell\cell\row)",
     "a|b/c[1x2]"},
    {"more cells than edges in a merged row",
     R"(\trowd\clmgf\cellx1000\clmrg\cellx2000\pard\intbl a\cell\cell b\cell c\cell\row)", "a[1x2]|b|c"},
};

class RtfCraftedMerges : public ::testing::TestWithParam<MergeCase> {};

TEST_P(RtfCraftedMerges, StayBounded)
{
    QTextDocument d;
    read(QByteArray("{\\rtf1 ") + GetParam().rows + "\\pard after\\par}", d);
    EXPECT_EQ(layoutOf(d).toStdString(), GetParam().layout);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfCraftedMerges, ::testing::ValuesIn(kCraftedCases), RowName());

// Columns stay within the reader's bound when rows with more cells than edges have
// already filled the table and a later row brings new edges.
TEST(RtfMergedCellsLarge, NewEdgesKeepTheColumnBound)
{
    QByteArray rtf = "{\\rtf1\\trowd\\cellx30000\\pard\\intbl " + QByteArray("x\\cell ").repeated(80) + "\\row";
    for (int edge = 100; edge < 3000; edge += 100)
        rtf += "\\trowd\\cellx" + QByteArray::number(edge) + "\\cellx30000\\pard\\intbl a\\cell b\\cell\\row";
    QTextDocument d;
    read(rtf + "}", d);
    QTextCursor c(&d);
    c.setPosition(blockWith(d, QStringLiteral("a")).position());
    ASSERT_TRUE(c.currentTable());
    EXPECT_EQ(c.currentTable()->columns(), 63);
    EXPECT_EQ(textOf(d).count(QLatin1Char('x')), 80);
}

// Regression (found by fuzzing): a column-width list shorter than the table, set after
// rows with more cells than edges had widened it, let Qt's next column insert write
// past the list's end. Every table keeps one width a column.
TEST(RtfMergedCellsLarge, ColumnWidthsCoverEveryColumn)
{
    const char* const cases[] = {
        R"({\rtf1\trowd\cellx200\pard\intbl a\cell b\cell c\cell\row)"
        R"(\trowd\cellx2000\pard\intbl d\cell e\cell f\cell g\cell\row})",
        R"({\rtf1\trowd\cellx3000\pard\intbl\itap2 a\nestcell b\nestcell c\nestcell)"
        R"({\*\nesttableprops\trowd\cellx500\cellx900\nestrow}\pard\intbl\itap2 d\nestcell e\nestcell f\nestcell g\nestcell)"
        R"({\*\nesttableprops\trowd\cellx500\cellx900\nestrow}\pard\intbl\cell\row})",
    };
    for (const char* rtf : cases) {
        QTextDocument d;
        read(rtf, d);
        QTextCursor c(&d);
        c.setPosition(blockWith(d, QStringLiteral("g")).position());
        QTextTable* table = c.currentTable();
        ASSERT_TRUE(table) << rtf;
        EXPECT_EQ(table->format().columnWidthConstraints().size(), table->columns()) << rtf;
    }
}

// A long table whose every row merges, and a vertical merge down all of it: each merge
// is made once (a vertical one when it ends), so the read stays near linear.
TEST(RtfMergedCellsLarge, LongTableOfMergesReads)
{
    QByteArray rtf = "{\\rtf1 ";
    const int rows = 3000;
    for (int r = 0; r < rows; ++r)
        rtf += QByteArray("\\trowd") + (r ? "\\clvmrg" : "\\clvmgf") + "\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000"
             + "\\pard\\intbl\\cell " + QByteArray::number(r) + "\\cell\\cell\\row\r\n";
    QTextDocument d;
    read(rtf + "}", d);
    QTextCursor c(&d);
    c.setPosition(blockWith(d, QStringLiteral("7")).position());
    QTextTable* table = c.currentTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), rows);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), rows);
    EXPECT_EQ(table->cellAt(rows - 1, 1).columnSpan(), 2);
}

} // namespace
