#include "RenderGrid.h"
#include "TableStyles.h"

#include "CaseNames.h"
#include "SvgOfEmf.h"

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

TEST(RenderGridMetafile, AnIndependentReaderFindsEveryCellAndText)
{
    Table t;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            t.grid.setCell(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    t.styles.SetCellColor(3, 3, QColor(0x12, 0x34, 0x56));
    TRenderGrid renderer(&t.grid, &t.styles.StyleList);
    ASSERT_TRUE(renderer.Render());
    ASSERT_TRUE(renderer.Metafile().startsWith(QByteArray("\x01\0\0\0", 4)));
    bool missing = false;
    const QString svg = svgOfEmf(renderer.Metafile(), &missing);
    if (missing)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_EQ(svg.count(QStringLiteral("<rect ")), 25);
    EXPECT_TRUE(svg.contains(QStringLiteral("fill=\"#123456\"")));
    EXPECT_TRUE(svg.contains(QStringLiteral("stroke=\"#C0C0C0\"")));
    EXPECT_TRUE(svg.contains(QStringLiteral("fill=\"#FFEAB3\" stroke=\"#000000\"")));
    const QStringList texts = svgTexts(svg);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_TRUE(texts.contains(QStringLiteral("r%1c%2").arg(r).arg(c))) << r << "," << c;
}

TEST(RenderGridMetafile, AmpersandsMarkHeadersOnlyAndLongHeadersEndInDots)
{
    Table t;
    t.grid.setCell(1, 0, QStringLiteral("&Total"));
    t.grid.setCell(2, 2, QStringLiteral("A&B"));
    t.grid.setCell(0, 3, QStringLiteral("A very long header text"));
    t.grid.setCell(3, 3, QString());
    TRenderGrid renderer(&t.grid, &t.styles.StyleList);
    ASSERT_TRUE(renderer.Render());
    bool missing = false;
    const QString svg = svgOfEmf(renderer.Metafile(), &missing);
    if (missing)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    const QStringList texts = svgTexts(svg);
    EXPECT_FALSE(texts.join(QString()).contains(QStringLiteral("&T")));
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("Total")));
    EXPECT_TRUE(texts.contains(QStringLiteral("A&amp;B")) || texts.contains(QStringLiteral("A&B")));
    const auto cut = std::find_if(texts.begin(), texts.end(), [](const QString& x) { return x.endsWith(QStringLiteral("...")); });
    ASSERT_NE(cut, texts.end());
    EXPECT_TRUE(QStringLiteral("A very long header text").startsWith(cut->chopped(3)));
    EXPECT_EQ(texts.size(), 2 + 1 + 1); // the mnemonic splits "&Total" in two; empty cells draw none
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


namespace {

// The fills that stand in for outlined rectangles on pixels
// must give the pixels that the rectangle call gives.
TEST(RenderGrid, PixelFillsMatchOutlinedRectangles)
{
    Table t(4, 3);
    t.grid.setColWidth(1, 1);
    t.grid.setColWidth(2, 2);
    t.grid.setRowHeight(1, 3);
    t.styles.SetCellColor(2, 3, Qt::red);
    const QImage ours = t.raster();
    TRenderGrid renderer(&t.grid, &t.styles.StyleList);
    renderer.BuildCellSpecs();
    QImage expected(ours.size(), QImage::Format_RGB32);
    expected.fill(Qt::magenta);
    QPainter p(&expected);
    for (bool fixed : {false, true})
        for (const TCellSpecs& s : renderer.specs())
            if (s.Fixed == fixed) {
                p.setPen(QPen(s.PenColor, 1));
                p.setBrush(s.BrushColor);
                p.drawRect(QRect(s.Left, s.Top, s.Right - s.Left - 1, s.Bottom - s.Top - 1));
            }
    p.end();
    EXPECT_EQ(ours, expected);
}

// Long texts are cut at their rectangle: nothing is drawn into the neighbours.
TEST(CellText, TextsStayInsideTheirRectangle)
{
    const QRect rect(10, 10, 40, 20);
    for (CellTextFormat format : {CellTextFormat::HeaderLeft, CellTextFormat::HeaderCentred, CellTextFormat::BodyLeft,
                                  CellTextFormat::BodyCentred, CellTextFormat::BodyRight}) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(QFont(QStringLiteral("Arial"), 12));
        p.setPen(Qt::black);
        drawCellText(p, rect, QStringLiteral("a long text Wider than the cell and taller too"), format);
        p.end();
        bool inside = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white)) {
                    ASSERT_TRUE(rect.contains(x, y)) << int(format) << " at " << x << "," << y;
                    inside = true;
                }
        EXPECT_TRUE(inside) << int(format);
    }
}

} // namespace
