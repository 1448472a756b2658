#include "FormatSettings.h"
#include "HeaderFooter.h"
#include "PaperSizes.h"
#include "PreviewSheets.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

constexpr double kTwipsPerMm = 1440 / 25.4;

struct PaperCase {
    const char* name;
    QPageLayout::Orientation orientation;
    double widthMm, heightMm; // as the paper stands
};

class PaperTwips : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperTwips, NamedPaperTurnsWithItsOrientationAndIsNamedBack)
{
    const PaperCase& c = GetParam();
    const std::optional<QPageSize> paper = platform::paperByName(QString::fromLatin1(c.name));
    ASSERT_TRUE(paper);
    const QSizeF twips = platform::paperTwips(*paper, c.orientation);
    EXPECT_NEAR(twips.width(), c.widthMm * kTwipsPerMm, 20);
    EXPECT_NEAR(twips.height(), c.heightMm * kTwipsPerMm, 20);
    EXPECT_EQ(platform::orientationOf(twips), c.orientation);
    EXPECT_EQ(platform::paperNameOf(twips), QString::fromLatin1(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PaperTwips,
    ::testing::Values(PaperCase{"A4", QPageLayout::Portrait, 210, 297}, PaperCase{"A4", QPageLayout::Landscape, 297, 210},
                      PaperCase{"Letter", QPageLayout::Portrait, 215.9, 279.4},
                      PaperCase{"Legal", QPageLayout::Landscape, 355.6, 215.9},
                      PaperCase{"Envelope_09", QPageLayout::Landscape, 225.4, 98.4},
                      PaperCase{"Envelope_10", QPageLayout::Landscape, 241.3, 104.8},
                      PaperCase{"Envelope_DL", QPageLayout::Landscape, 220, 110},
                      // Qt has no such envelope: defined here, 120 by 235 mm.
                      PaperCase{"Envelope_DL_Maxi", QPageLayout::Landscape, 235, 120},
                      PaperCase{"Envelope_DL_Maxi", QPageLayout::Portrait, 120, 235},
                      PaperCase{"Executive", QPageLayout::Portrait, 184.15, 266.7},
                      PaperCase{"C5", QPageLayout::Portrait, 162, 229}),
    [](const ::testing::TestParamInfo<PaperCase>& info) {
        return std::string(info.param.name) + (info.param.orientation == QPageLayout::Landscape ? "Landscape" : "Portrait");
    });

TEST(PaperSizes, CustomAndUnknownNamesHaveNoSize)
{
    EXPECT_FALSE(platform::paperByName(platform::kCustomPaper));
    EXPECT_FALSE(platform::paperByName(QStringLiteral("a4"))); // names are exact
    EXPECT_EQ(platform::paperNameOf(QSizeF(1000, 2000)), platform::kCustomPaper);
    // The list shows every paper it names, and the two envelopes of the paper menu
    // have sizes too.
    for (const QString& name : platform::paperListNames())
        EXPECT_EQ(bool(platform::paperByName(name)), name != platform::kCustomPaper) << name.toStdString();
}

TEST(PaperSizes, PrinterTakesThePaperAndItsOrientation)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QSizeF dl = platform::paperTwips(*platform::paperByName(QStringLiteral("Envelope_DL_Maxi")), QPageLayout::Landscape);
    platform::setPrinterPaper(printer, dl);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(mm.width(), 235, 0.5);
    EXPECT_NEAR(mm.height(), 120, 0.5);
}

struct CaptionCase {
    const char* name;
    const char* caption;
    const char* expanded;
};

class Captions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Captions, TokensAreReplacedAsPlainText)
{
    platform::FormatSettings::resetToDefaults();
    const platform::CaptionValues values{3, 12, QDateTime(QDate(2026, 2, 1), QTime(14, 5, 9))};
    EXPECT_EQ(platform::expandCaption(QString::fromUtf8(GetParam().caption), values).toStdString(), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, Captions,
    ::testing::Values(CaptionCase{"PageOfPages", "Page: {PAGE} of {NUMPAGES}", "Page: 3 of 12"},
                      CaptionCase{"Date", "Printed on: {DATE}", "Printed on: 2/1/2026"},
                      CaptionCase{"Time", "{TIME}", "2:05:09 PM"},
                      // Regression: the user's own "%1" once took the page number.
                      CaptionCase{"PercentPlaceholderStays", "%1 of {PAGE} %2", "%1 of 3 %2"},
                      // Regression: any other braces stay as typed.
                      CaptionCase{"UnknownTokenStays", "{X} {page} {PAGE", "{X} {page} {PAGE"},
                      CaptionCase{"BraceBeforeToken", "{{PAGE}}", "{3}"},
                      CaptionCase{"TokensBackToBack", "{PAGE}{NUMPAGES}", "312"},
                      CaptionCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST(Captions, ValuesAreNotReadAgainForTokens)
{
    // A date format that writes a token's text gives that text, not a page number.
    platform::FormatSettings::setShortDateFormat(QStringLiteral("'{PAGE}'yyyy"));
    EXPECT_EQ(platform::expandCaption(QStringLiteral("{DATE}"), {7, 9, QDateTime(QDate(2026, 1, 1), QTime(0, 0))}),
              QStringLiteral("{PAGE}2026"));
    platform::FormatSettings::resetToDefaults();
}

struct GridCase {
    const char* name;
    int pages;
    bool turned;
    int columns, rows;
};

class SheetGrids : public ::testing::TestWithParam<GridCase> {};

TEST_P(SheetGrids, PagesStandInTheMostNearlySquareGrid)
{
    const GridCase& c = GetParam();
    const QSizeF sheet = c.turned ? QSizeF(16838, 11906) : QSizeF(11906, 16838);
    const platform::SheetGrid grid = platform::sheetGrid(c.pages, sheet);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_EQ(grid.rows, c.rows);
    // Every page of the sheet is inside it, keeps the paper's proportions and
    // overlaps no other.
    const QList<QRectF> cells = platform::pageSlots(sheet, c.pages);
    ASSERT_EQ(cells.size(), c.pages);
    for (int i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(QRectF(QPointF(0, 0), sheet).contains(cells[i])) << i;
        EXPECT_NEAR(cells[i].width() / cells[i].height(), sheet.width() / sheet.height(), 1e-9) << i;
        for (int j = i + 1; j < cells.size(); ++j)
            EXPECT_FALSE(cells[i].intersects(cells[j])) << i << "," << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetGrids,
                         ::testing::Values(GridCase{"One", 1, false, 1, 1}, GridCase{"TwoUpright", 2, false, 1, 2},
                                           GridCase{"TwoTurned", 2, true, 2, 1}, GridCase{"Four", 4, false, 2, 2},
                                           GridCase{"SixUpright", 6, false, 2, 3}, GridCase{"SixTurned", 6, true, 3, 2},
                                           GridCase{"Nine", 9, false, 3, 3}, GridCase{"Sixteen", 16, true, 4, 4}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(Sheets, PagesGoToSheetsInOrder)
{
    EXPECT_EQ(platform::sheetCount(30, 4), 8);
    EXPECT_EQ(platform::sheetCount(0, 4), 1);
    EXPECT_EQ(platform::sheetCount(5, 1), 5);
    EXPECT_EQ(platform::firstPageOfSheet(1, 4), 1);
    EXPECT_EQ(platform::firstPageOfSheet(4, 4), 1);
    EXPECT_EQ(platform::firstPageOfSheet(5, 4), 5);
    EXPECT_EQ(platform::firstPageOfSheet(7, 1), 7);
}

} // namespace
