#include "RenderGrid.h"
#include "TableStyles.h"

#include "CaseNames.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using platform::GridTable;

const QColor Header(255, 234, 179);
const QColor Body(Qt::white);
const QColor Silver(0xC0, 0xC0, 0xC0);

struct Table {
    GridTable grid{5, 5, 1, 1};
    CellFontRef font = std::make_shared<CellFont>(CellFont{QFont(QStringLiteral("Arial"), 8), Qt::black});
    TableStyles styles{font};

    Table(int cols = 5, int rows = 5, bool headerRow = true, bool headerCol = true)
    {
        grid.setColCount(cols);
        grid.setRowCount(rows);
        (void)grid.setFixedRows(headerRow ? 1 : 0);
        (void)grid.setFixedCols(headerCol ? 1 : 0);
        styles.InitCellStyles(GridShape{cols, rows, headerRow, headerCol, Header, Body});
    }

    QImage raster() const
    {
        TRenderGrid renderer(&grid, &styles.StyleList);
        renderer.BuildCellSpecs();
        QImage image(renderer.pictureSize(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        renderer.Draw(painter);
        return image;
    }
};

TEST(RenderGrid, FiveByFiveIsThreeHundredTwentyByOneHundredTwenty)
{
    Table t;
    TRenderGrid renderer(&t.grid, &t.styles.StyleList);
    renderer.BuildCellSpecs();
    EXPECT_EQ(renderer.pictureSize(), QSize(320, 120));
    ASSERT_EQ(renderer.specs().size(), 25u);
    // Row-major, neighbours sharing their edge coordinates.
    const TCellSpecs& second = renderer.specs()[1];
    EXPECT_EQ(second.Row, 0);
    EXPECT_EQ(second.Col, 1);
    EXPECT_EQ(second.Left, 64);
    EXPECT_EQ(second.Right, 128);
    const TCellSpecs& last = renderer.specs().back();
    EXPECT_EQ(QRect(QPoint(last.Left, last.Top), QPoint(last.Right, last.Bottom)), QRect(QPoint(256, 96), QPoint(320, 120)));
}

TEST(RenderGrid, SizesAreSummedExactly)
{
    Table t(3, 2);
    t.grid.setColWidth(0, 10);
    t.grid.setColWidth(2, 333);
    t.grid.setRowHeight(1, 7);
    TRenderGrid renderer(&t.grid, &t.styles.StyleList);
    EXPECT_EQ(renderer.pictureSize(), QSize(10 + 64 + 333, 24 + 7));
}

struct HeaderCase {
    const char* name;
    bool headerRow, headerCol;
    // Fixed flags of (0,0), (0,2), (2,0), (2,2)
    bool corner, top, side, body;
};

class HeaderCells : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderCells, HeaderCellsHaveBlackOutlines)
{
    const HeaderCase& c = GetParam();
    Table t(5, 5, c.headerRow, c.headerCol);
    TRenderGrid renderer(&t.grid, &t.styles.StyleList);
    renderer.BuildCellSpecs();
    const auto spec = [&](int r, int col) { return renderer.specs()[size_t(r * 5 + col)]; };
    const std::pair<TCellSpecs, bool> expected[] = {
        {spec(0, 0), c.corner}, {spec(0, 2), c.top}, {spec(2, 0), c.side}, {spec(2, 2), c.body}};
    for (const auto& [s, fixed] : expected) {
        EXPECT_EQ(s.Fixed, fixed) << s.Row << "," << s.Col;
        EXPECT_EQ(s.PenColor, fixed ? QColor(Qt::black) : Silver) << s.Row << "," << s.Col;
    }
}

INSTANTIATE_TEST_SUITE_P(RenderGrid, HeaderCells,
                         ::testing::Values(HeaderCase{"both headers", true, true, true, true, true, false},
                                           HeaderCase{"header row only", true, false, true, true, false, false},
                                           HeaderCase{"header column only", false, true, true, false, true, false},
                                           HeaderCase{"no headers", false, false, false, false, false, false}),
                         CaseName());

TEST(RenderGrid, CellsAreOutlinedInsideTheirOwnPixels)
{
    Table t;
    t.styles.SetCellColor(2, 2, Qt::red);
    const QImage image = t.raster();
    // Interiors in the style colour, outlines on the cell's first and last pixels.
    EXPECT_EQ(image.pixelColor(64 * 2 + 30, 24 * 2 + 12), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(64 * 2, 24 * 2 + 12), Silver);
    EXPECT_EQ(image.pixelColor(64 * 3 - 1, 24 * 2 + 12), Silver);
    EXPECT_EQ(image.pixelColor(64 * 3 + 30, 24 * 3 - 1), Silver);
    EXPECT_EQ(image.pixelColor(30, 12), Header);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    // Header outlines come after the body's: the header column's right edge is black.
    EXPECT_EQ(image.pixelColor(63, 50), QColor(Qt::black));
    // The last cell's outline is inside the picture.
    EXPECT_EQ(image.pixelColor(319, 119), Silver);
    for (int x = 0; x < image.width(); ++x)
        ASSERT_NE(image.pixelColor(x, 119), QColor(Qt::magenta)) << x;
}

TEST(RenderGrid, ACellWithoutAStyleTakesTheLastOne)
{
    Table t;
    t.styles.SetCellColor(4, 4, Qt::green);
    t.grid.setColCount(7); // typed: no styles for the new columns
    const QImage image = t.raster();
    EXPECT_EQ(image.width(), 7 * 64);
    EXPECT_EQ(image.pixelColor(6 * 64 + 30, 12), QColor(Qt::green)); // even in the header row
    EXPECT_EQ(image.pixelColor(5 * 64 + 30, 60), QColor(Qt::green));
}

TEST(RenderGrid, NothingAssignedRendersNothing)
{
    Table t;
    for (TRenderGrid renderer : {TRenderGrid(nullptr, &t.styles.StyleList), TRenderGrid(&t.grid, nullptr)}) {
        const platform::Status rendered = renderer.Render();
        EXPECT_FALSE(rendered);
        EXPECT_EQ(rendered.error(), QLatin1String(TRenderGrid::NotAssignedMessage));
        EXPECT_TRUE(renderer.Metafile().isEmpty());
        EXPECT_TRUE(renderer.specs().empty());
    }
}

TEST(CellText, HeaderTextsEndInThreeDots)
{
    const QFont font(QStringLiteral("Arial"), 8);
    const QFontMetrics metrics(font);
    struct Case { const char* name; const char* text; int width; const char* shown; };
    const Case cases[] = {
        {"fits", "Name", 60, "Name"},
        {"cut", "A rather long header", metrics.horizontalAdvance(QStringLiteral("A rat...")), "A rat..."},
        {"mnemonic counts as shown", "&Name", metrics.horizontalAdvance(QStringLiteral("Name")), "&Name"},
        {"no lone mnemonic before the dots", "ab&cdefgh", metrics.horizontalAdvance(QStringLiteral("ab...")) + 1,
         "ab..."},
        {"nothing fits", "Wide", 0, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elideEnd(metrics, QString::fromLatin1(c.text), c.width), QLatin1String(c.shown)) << c.name;
}

} // namespace
