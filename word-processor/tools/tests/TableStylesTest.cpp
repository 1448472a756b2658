#include "TableStyles.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QColor Header(255, 234, 179);
const QColor Body(Qt::white);
const QColor Red(Qt::red);

struct Look {
    quint8 alignment;
    QColor color;
    char font; // 'H' header font, 'B' body font
};

// The model, the grid shape it is told, and names for its two fonts.
struct Editor {
    CellFontRef gridFont = std::make_shared<CellFont>();
    TableStyles styles{gridFont};
    GridShape shape{5, 5, true, true, Header, Body};
    CellFontRef headerDialogFont = std::make_shared<CellFont>();

    Editor() { styles.InitCellStyles(shape); }

    Look look(int row, int col) const
    {
        const TCellStyle* s = styles.FindCellStyle(row, col);
        return {s->Alignment, s->Color, s->Font == styles.HeaderFont && s->Font != styles.BodyFont ? 'H' : 'B'};
    }
    // The count boxes' up and down buttons, after the box has moved its value.
    void colUp() { shape.cols = std::min(shape.cols + 1, 100); styles.ColumnAdded(shape, shape.cols - 1); }
    void colDown() { shape.cols = std::max(shape.cols - 1, 1); styles.ColumnDropped(shape.cols); }
    void rowUp() { shape.rows = std::min(shape.rows + 1, 100); styles.RowAdded(shape, shape.rows - 1); }
    void rowDown() { shape.rows = std::max(shape.rows - 1, 1); styles.RowDropped(shape.rows); }
    void chooseHeaderFont()
    {
        styles.HeaderFont = headerDialogFont;
        styles.SetHeaderFont(shape, styles.HeaderFont);
    }
};

struct Expect {
    int row, col;
    Look look;
};

struct Sequence {
    const char* name;
    std::function<void(Editor&)> steps;
    int styleCount;
    std::vector<Expect> expect;
};

class StyleSequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(StyleSequences, LookupsAfterTheSteps)
{
    const Sequence& s = GetParam();
    Editor editor;
    s.steps(editor);
    EXPECT_EQ(editor.styles.StyleList.size(), s.styleCount);
    for (const Expect& e : s.expect) {
        const Look got = editor.look(e.row, e.col);
        EXPECT_EQ(got.alignment, e.look.alignment) << "(" << e.row << "," << e.col << ")";
        EXPECT_EQ(got.color, e.look.color) << "(" << e.row << "," << e.col << ")";
        EXPECT_EQ(got.font, e.look.font) << "(" << e.row << "," << e.col << ")";
    }
}

// Before any font choice both fonts are the grid's own, so 'B' stands for both.
const Look HeaderTop{AlignCentreCell, Header, 'B'};
const Look HeaderSide{AlignLeftCell, Header, 'B'};
const Look BodyCell{AlignLeftCell, Body, 'B'};

INSTANTIATE_TEST_SUITE_P(
    TableStyles, StyleSequences,
    ::testing::Values(
        Sequence{"start", [](Editor&) {}, 25,
                 {{0, 0, HeaderTop}, {0, 3, HeaderTop}, {2, 0, HeaderSide}, {2, 2, BodyCell}, {4, 4, BodyCell}}},
        Sequence{"column up appends a header-row style and body styles", [](Editor& e) { e.colUp(); }, 30,
                 {{0, 5, HeaderTop}, {3, 5, BodyCell}}},
        Sequence{"column down drops the column's styles",
                 [](Editor& e) { e.styles.SetCellColor(4, 4, Red); e.colDown(); }, 20,
                 // (4, 4) has no entry now: it looks like the last entry, (4, 3).
                 {{4, 4, BodyCell}, {0, 4, BodyCell}}},
        Sequence{"row up gives the header column its colour, left aligned", [](Editor& e) { e.rowUp(); }, 30,
                 {{5, 0, HeaderSide}, {5, 1, BodyCell}}},
        Sequence{"row down then up loses the old colour",
                 [](Editor& e) { e.styles.SetCellColor(4, 2, Red); e.rowDown(); e.rowUp(); }, 25,
                 {{4, 2, BodyCell}}},
        // Typed counts change the grid only: new positions take the last entry's look.
        Sequence{"typed column count takes the last style",
                 [](Editor& e) { e.styles.SetCellColor(4, 4, Red); e.shape.cols = 8; }, 25,
                 {{0, 6, {AlignLeftCell, Red, 'B'}}, {2, 7, {AlignLeftCell, Red, 'B'}}}},
        // At the bound the box keeps 100 but still reports its button: a second set of
        // styles for column 99 is appended, and lookups keep finding the first.
        Sequence{"up at 100 appends a set that lookups never reach",
                 [](Editor& e) {
                     for (int i = 0; i < 95; ++i)
                         e.colUp();
                     e.styles.SetCellColor(2, 99, Red);
                     e.styles.ColumnAdded(e.shape, 99);
                 },
                 505, {{2, 99, {AlignLeftCell, Red, 'B'}}}},
        Sequence{"column header hidden leaves the corner while the row header shows",
                 [](Editor& e) {
                     e.chooseHeaderFont();
                     e.shape.headerRow = false;
                     e.styles.ColumnHeaderHidden(e.shape, true);
                 },
                 25,
                 {{0, 0, {AlignCentreCell, Header, 'H'}}, {0, 1, {AlignCentreCell, Body, 'B'}},
                  {1, 0, {AlignLeftCell, Header, 'H'}}}},
        Sequence{"both headers hidden make every cell a body cell",
                 [](Editor& e) {
                     e.chooseHeaderFont();
                     e.shape.headerRow = false;
                     e.styles.ColumnHeaderHidden(e.shape, true);
                     e.shape.headerCol = false;
                     e.styles.RowHeaderHidden(e.shape, false);
                 },
                 25, {{0, 0, {AlignCentreCell, Body, 'B'}}, {3, 0, BodyCell}}},
        Sequence{"header shown again takes the header colour and font",
                 [](Editor& e) {
                     e.chooseHeaderFont();
                     e.shape.headerRow = false;
                     e.styles.ColumnHeaderHidden(e.shape, true);
                     e.shape.headerRow = true;
                     e.styles.SetHeaderColor(e.shape, Red);
                     e.styles.SetHeaderFont(e.shape, e.styles.HeaderFont);
                 },
                 25, {{0, 2, {AlignCentreCell, Red, 'H'}}, {2, 0, {AlignLeftCell, Red, 'H'}}, {2, 2, BodyCell}}},
        Sequence{"clear rebuilds the start table",
                 [](Editor& e) {
                     e.colUp();
                     e.styles.SetCellColor(1, 1, Red);
                     e.shape.cols = 5;
                     e.styles.ClearCellStyles();
                     e.styles.InitCellStyles(e.shape);
                 },
                 25, {{1, 1, BodyCell}, {0, 1, HeaderTop}}}),
    CaseName());

TEST(TableStyles, FontChoicesReachEveryStyleThatSharesTheFont)
{
    Editor editor;
    // The body font dialog's own object: a later choice changes it in place.
    const CellFontRef bodyDialogFont = std::make_shared<CellFont>();
    editor.styles.BodyFont = bodyDialogFont;
    editor.styles.SetBodyFont(editor.shape, bodyDialogFont);
    editor.rowUp();
    bodyDialogFont->font.setPointSize(20);
    EXPECT_EQ(editor.styles.FindCellStyle(5, 3)->Font->font.pointSize(), 20);
    EXPECT_EQ(editor.styles.FindCellStyle(2, 2)->Font->font.pointSize(), 20);
    EXPECT_NE(editor.styles.FindCellStyle(0, 2)->Font->font.pointSize(), 20);
}

TEST(TableStyles, SettersChangeOnlyAnExistingEntry)
{
    Editor editor;
    editor.shape.cols = 8; // typed: no entries for columns 5 to 7
    editor.styles.SetCellColor(2, 6, Red);
    editor.styles.SetCellAlignment(2, 6, AlignRightCell);
    EXPECT_EQ(editor.look(2, 6).color, Body);
    EXPECT_EQ(editor.styles.CellColor(2, 6, QColor(Qt::green)), QColor(Qt::green));
    editor.styles.SetCellColor(2, 3, Red);
    EXPECT_EQ(editor.styles.CellColor(2, 3, Body), Red);
}

TEST(TableStyles, WidthStatusInMillimetresAndInches)
{
    struct Case { int pixels; double dpi; const char* text; };
    const Case cases[] = {
        {64, 96, "Col Width: 16.933 mm - 0.667 inches"},
        {10, 96, "Col Width: 2.646 mm - 0.104 inches"},
        {600, 96, "Col Width: 158.750 mm - 6.250 inches"},
        {64, 120, "Col Width: 13.547 mm - 0.533 inches"},
        {0, 96, "Col Width: 0.000 mm - 0.000 inches"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnWidthStatus(c.pixels, c.dpi), QLatin1String(c.text)) << c.pixels << " at " << c.dpi;
}

} // namespace
