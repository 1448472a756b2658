#include "DocumentPrint.h"
#include "HeaderF.h"
#include "Margins.h"

#include "TestSupport.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PaperSizes.h"
#include "platform/widgets/SpinEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using DocumentPrint::MarginChange;
using DocumentPrint::Route;

// --- the page rectangle of the text print, on the printer's page at 600 dpi ---

struct RectCase {
    const char* name;
    const char* paper;
    QPageLayout::Orientation orientation;
    double marginMm; // all four
    QSize page;      // the printer's page in pixels, as Qt gives it at 600 dpi
    QRect rect;      // left, top, width, height
};

class PrintRectangle : public ::testing::TestWithParam<RectCase> {};

TEST_P(PrintRectangle, FromThePapersPageAtSixHundredDpi)
{
    const RectCase& c = GetParam();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(DocumentPrint::kPrinterDpi);
    platform::setPrinterPaper(printer, platform::paperTwips(*platform::paperByName(QString::fromLatin1(c.paper)), c.orientation));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    EXPECT_EQ(page, c.page);
    const QRect rect = DocumentPrint::printPageRect({c.marginMm, c.marginMm, c.marginMm, c.marginMm}, page);
    EXPECT_EQ(rect, c.rect);
}

// 20 mm margins give L = R = B = 17 and T = 15 (408 and 360 pixels); 3 mm ones give
// 0 and -2, each below 3 and so 10 (240 pixels).
INSTANTIATE_TEST_SUITE_P(
    PaperByOrientation, PrintRectangle,
    ::testing::Values(
        RectCase{"A4Portrait", "A4", QPageLayout::Portrait, 20, {4958, 7017}, {408, 360, 4958 - 816, 7017 - 768}},
        RectCase{"A4Landscape", "A4", QPageLayout::Landscape, 20, {7017, 4958}, {408, 360, 7017 - 816, 4958 - 768}},
        RectCase{"LetterPortrait", "Letter", QPageLayout::Portrait, 20, {5100, 6600}, {408, 360, 5100 - 816, 6600 - 768}},
        RectCase{"LetterLandscape", "Letter", QPageLayout::Landscape, 20, {6600, 5100}, {408, 360, 6600 - 816, 5100 - 768}},
        RectCase{"LegalPortrait", "Legal", QPageLayout::Portrait, 10, {5100, 8400}, {168, 120, 5100 - 336, 8400 - 288}},
        RectCase{"LegalLandscape", "Legal", QPageLayout::Landscape, 10, {8400, 5100}, {168, 120, 8400 - 336, 5100 - 288}},
        RectCase{"Envelope09Landscape", "Envelope_09", QPageLayout::Landscape, 3, {5325, 2325}, {240, 240, 5325 - 480, 2325 - 480}},
        RectCase{"Envelope10Landscape", "Envelope_10", QPageLayout::Landscape, 3, {5700, 2475}, {240, 240, 5700 - 480, 2475 - 480}},
        RectCase{"EnvelopeDLLandscape", "Envelope_DL", QPageLayout::Landscape, 3, {5200, 2600}, {240, 240, 5200 - 480, 2600 - 480}},
        RectCase{"EnvelopeDLPortrait", "Envelope_DL", QPageLayout::Portrait, 3, {2600, 5200}, {240, 240, 2600 - 480, 5200 - 480}},
        RectCase{"EnvelopeDLMaxiLandscape", "Envelope_DL_Maxi", QPageLayout::Landscape, 3, {5550, 2833},
                 {240, 240, 5550 - 480, 2833 - 480}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST(PrintRectangle, InsetsRoundHalvesToEven)
{
    const QSize page(5000, 7000);
    // 5.5 - 3 = 2.5 rounds to 2, below 3: 10. 6.5 - 3 = 3.5 rounds to 4. The top
    // 8.5 - 5 = 3.5 rounds to 4, 7.5 - 5 = 2.5 to 2 and so 10.
    EXPECT_EQ(DocumentPrint::printPageRect({5.5, 8.5, 6.5, 6.5}, page), QRect(240, 96, 5000 - 96 - 240, 7000 - 96 - 96));
    EXPECT_EQ(DocumentPrint::printPageRect({6.5, 7.5, 5.5, 6.5}, page).top(), 240);
}

TEST(PrintRectangle, TwipsTruncateEachEdge)
{
    // 168 px = 403.2 twips, 4790 px = 11496 twips, 7 px = 16.8 twips.
    EXPECT_EQ(DocumentPrint::pixelsToTwips(QRect(168, 7, 4790 - 168, 100 - 7)), QRect(403, 16, 11496 - 403, 240 - 16));
    EXPECT_EQ(DocumentPrint::pixelsToTwips(QRect(0, 0, 1200, 1200), 1200), QRect(0, 0, 1440, 1440));
}

// --- which way the print command goes ---

struct RouteCase {
    const char* name;
    bool thumbnailsVisible;
    int selection;
    bool toolButton;
    Route route;
};

class PrintRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PrintRoutes, OnlyTheToolButtonWithThumbnailsAndNoSelectionPrintsThePages)
{
    const RouteCase& c = GetParam();
    EXPECT_EQ(DocumentPrint::printRoute(c.thumbnailsVisible, c.selection, c.toolButton), c.route);
}

INSTANTIATE_TEST_SUITE_P(
    ThumbnailsSelectionSender, PrintRoutes,
    ::testing::Values(RouteCase{"ThumbnailsNoSelectionButton", true, 0, true, Route::Thumbnails},
                      RouteCase{"ThumbnailsNoSelectionMenu", true, 0, false, Route::Dialog},
                      RouteCase{"ThumbnailsSelectionButton", true, 5, true, Route::Dialog},
                      RouteCase{"ThumbnailsSelectionMenu", true, 1, false, Route::Dialog},
                      RouteCase{"HiddenNoSelectionButton", false, 0, true, Route::Dialog},
                      RouteCase{"HiddenNoSelectionMenu", false, 0, false, Route::Dialog},
                      RouteCase{"HiddenSelectionButton", false, 3, true, Route::Dialog},
                      RouteCase{"HiddenSelectionMenu", false, 3, false, Route::Dialog}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// --- margins of the paper menu and of the preview command ---

struct MarginCase {
    const char* name;
    bool envelope;
    double leftMm;
    MarginChange change;
};

class PaperMargins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(PaperMargins, SheetsBringBackTheOptionsAndEnvelopesSetTheirOwn)
{
    EXPECT_EQ(DocumentPrint::paperMarginChange(GetParam().envelope, GetParam().leftMm), GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, PaperMargins,
    ::testing::Values(MarginCase{"SheetAfterEnvelope", false, 3, MarginChange::Options},
                      MarginCase{"SheetWithOwnMargins", false, 20, MarginChange::None},
                      MarginCase{"SheetNearlyThree", false, 3.01, MarginChange::None},
                      MarginCase{"SheetThreeHeldInTwips", false, 3 * (1440 / 25.4) / (1440 / 25.4), MarginChange::Options},
                      MarginCase{"EnvelopeAfterSheet", true, 20, MarginChange::Envelope},
                      MarginCase{"EnvelopeAfterEnvelope", true, 3, MarginChange::None},
                      MarginCase{"EnvelopeWithSmallerMargins", true, 2, MarginChange::None}),
    [](const ::testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.name); });

struct PreviewMarginCase {
    const char* name;
    double documentLeft, previewLeft;
    MarginChange change;
};

class PreviewMargins : public ::testing::TestWithParam<PreviewMarginCase> {};

TEST_P(PreviewMargins, TheDocumentDecidesWhatThePreviewKeeps)
{
    EXPECT_EQ(DocumentPrint::previewMarginChange(GetParam().documentLeft, GetParam().previewLeft), GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, PreviewMargins,
    ::testing::Values(PreviewMarginCase{"EnvelopeWhateverThePreviewHad", 3, 25, MarginChange::Envelope},
                      PreviewMarginCase{"EnvelopeAgain", 3, 3, MarginChange::Envelope},
                      PreviewMarginCase{"PreviewDiffers", 20, 25, MarginChange::Options},
                      PreviewMarginCase{"PreviewKeepsItsOwn", 20, 20, MarginChange::None}),
    [](const ::testing::TestParamInfo<PreviewMarginCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    const char* paper;
    QPageLayout::Orientation orientation;
    DocumentPrint::MarginSet margins;
    bool refused;
};

class MarginRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Regression: margins that left no text area were applied, and every later layout of
// the preview failed.
TEST_P(MarginRefusal, MarginsThatLeaveNoTextAreaAreRefused)
{
    const RefusalCase& c = GetParam();
    const QSizeF paper = platform::paperTwips(*platform::paperByName(QString::fromLatin1(c.paper)), c.orientation);
    EXPECT_EQ(!DocumentPrint::marginsRefusal(paper, c.margins).isEmpty(), c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, MarginRefusal,
    ::testing::Values(RefusalCase{"A4Defaults", "A4", QPageLayout::Portrait, {19, 19, 19, 19, 10, 10}, false},
                      RefusalCase{"A4Largest", "A4", QPageLayout::Portrait, {100, 100, 100, 100, 15, 15}, false},
                      // 110 mm high: 51 + 15 + 15 + 30 leave none.
                      RefusalCase{"DLTooTall", "Envelope_DL", QPageLayout::Landscape, {3, 51, 3, 30, 15, 15}, true},
                      RefusalCase{"DLJustFits", "Envelope_DL", QPageLayout::Landscape, {3, 40, 3, 30, 15, 15}, false},
                      // 110 mm wide upright: 55 + 55 leave none.
                      RefusalCase{"DLTooWide", "Envelope_DL", QPageLayout::Portrait, {55, 3, 55, 3, 5, 5}, true},
                      RefusalCase{"Envelope09Wide", "Envelope_09", QPageLayout::Portrait, {50, 3, 49, 3, 5, 5}, true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// --- the preview's page range ---

struct RangeCase {
    const char* name;
    const char* answer;
    int pages;
    int from, to; // 0: invalid
};

class PageRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PageRanges, PlainNumbersWithinThePages)
{
    const RangeCase& c = GetParam();
    const std::optional<DocumentPrint::PageRange> range =
        DocumentPrint::parsePageRange(QString::fromUtf8(c.answer), c.pages);
    ASSERT_EQ(bool(range), c.from != 0);
    if (range) {
        EXPECT_EQ(range->from, c.from);
        EXPECT_EQ(range->to, c.to);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PageRanges,
    ::testing::Values(RangeCase{"Whole", "1-30", 30, 1, 30}, RangeCase{"OnePage", "2-2", 30, 2, 2},
                      RangeCase{"BlanksAround", " 2 - 5 ", 30, 2, 5}, RangeCase{"LeadingZero", "02-05", 30, 2, 5},
                      RangeCase{"Reversed", "3-2", 30, 0, 0}, RangeCase{"NotANumber", "x", 30, 0, 0},
                      RangeCase{"NoDash", "5", 30, 0, 0}, RangeCase{"NoTo", "1-", 30, 0, 0},
                      RangeCase{"NoFrom", "-3", 30, 0, 0}, RangeCase{"SecondDash", "1-3-5", 30, 0, 0},
                      // Regression: numbers the library would read as hex or signed.
                      RangeCase{"HexNumber", "$1-$3", 30, 0, 0}, RangeCase{"PlusSign", "+1-3", 30, 0, 0},
                      RangeCase{"OtherDigits", "\xef\xbc\x91-\xef\xbc\x92", 30, 0, 0},
                      // Regression: pages outside the document passed and printed nothing.
                      RangeCase{"PastTheEnd", "1-31", 30, 0, 0}, RangeCase{"PageZero", "0-3", 30, 0, 0},
                      RangeCase{"Overflow", "1-99999999999", 30, 0, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(PageRanges, NumbersKeepTheirTypedText)
{
    const std::optional<DocumentPrint::PageRange> range = DocumentPrint::parsePageRange(QStringLiteral("02-3"), 5);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->fromText, QStringLiteral("02"));
    EXPECT_EQ(range->toText, QStringLiteral("3"));
}

// --- titles ---

struct TitleCase {
    const char* name;
    const char* file;
    const char* title;
};

class PreviewTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(PreviewTitles, NameUpToItsFirstDot)
{
    EXPECT_EQ(DocumentPrint::previewTitle(QString::fromLatin1(GetParam().file)).toStdString(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(FileNames, PreviewTitles,
                         ::testing::Values(TitleCase{"Untitled", "Untitled", "New Document"},
                                           TitleCase{"TwoDots", "Report.final.rtf", "Report"},
                                           TitleCase{"NoDot", "notes", "notes"},
                                           TitleCase{"UntitledWithExtension", "Untitled.rtf", "Untitled"},
                                           TitleCase{"Blanks", "My letter.doc", "My letter"}),
                         [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// --- print quality (kept, not sent to the printer) ---

TEST(PrintQuality, DefaultLeavesTheQualityUnlessThePageChanges)
{
    using DocumentPrint::PrintQuality;
    const std::optional<PrintQuality> high = PrintQuality::High;
    EXPECT_EQ(DocumentPrint::qualityAfterChoice(1, high), PrintQuality::Medium);
    EXPECT_EQ(DocumentPrint::qualityAfterChoice(3, high), PrintQuality::Low);
    EXPECT_EQ(DocumentPrint::qualityAfterChoice(DocumentPrint::kDefaultQualityItem, high), high);
    EXPECT_EQ(DocumentPrint::qualityAfterChoice(-1, high), high);
    EXPECT_EQ(DocumentPrint::qualityAfterPageChange(DocumentPrint::kDefaultQualityItem, high), PrintQuality::Draft);
    EXPECT_EQ(DocumentPrint::qualityAfterPageChange(0, std::nullopt), PrintQuality::High);
    EXPECT_EQ(DocumentPrint::qualityAfterPageChange(-1, std::nullopt), std::nullopt);
}

// --- a selection alone ---

TEST(SelectionDocument, HoldsOnlyTheSelectedTextWithItsFormats)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Before the part. "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Chosen"), bold);
    cursor.insertText(QStringLiteral(" words\nnext line. After it."));
    QTextCursor selection(&document);
    selection.setPosition(17);
    selection.setPosition(39, QTextCursor::KeepAnchor);
    const std::unique_ptr<QTextDocument> part = DocumentPrint::selectionDocument(selection);
    EXPECT_EQ(part->toPlainText(), QStringLiteral("Chosen words\nnext line"));
    QTextCursor first(part.get());
    first.setPosition(1);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
}

// --- the page-setup dialogs ---

struct InchesCase {
    const char* name;
    int tag;
    DocumentPrint::MarginSet values;
    const char* text;
};

class MarginInches : public ::testing::TestWithParam<InchesCase> {};

TEST_P(MarginInches, FieldValueInInches)
{
    EXPECT_EQ(marginInchesText(GetParam().tag, GetParam().values).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MarginInches,
    ::testing::Values(InchesCase{"TopWithHeader", 1, {19, 19, 19, 19, 10, 10}, "Value in Inches: 0.75 >> Including Header: 1.14"},
                      InchesCase{"Left", 2, {25, 19, 19, 19, 10, 10}, "Value in Inches: 0.98"},
                      InchesCase{"BottomWithFooter", 3, {19, 19, 19, 50, 10, 15}, "Value in Inches: 1.97 >> Including Footer: 2.56"},
                      InchesCase{"RightOneDecimal", 4, {19, 19, 127, 19, 10, 10}, "Value in Inches: 5.0"},
                      InchesCase{"Header", 5, {19, 19, 19, 19, 5, 10}, "Value in Inches: 0.2"},
                      InchesCase{"Footer", 6, {19, 19, 19, 19, 10, 15}, "Value in Inches: 0.59"}),
    [](const ::testing::TestParamInfo<InchesCase>& info) { return std::string(info.param.name); });

TEST(MarginsForm, FieldsKeepTheirRangesAndApplyIsRefusedWithoutRoom)
{
    testing_support::ScriptedDialogs dialogs;
    TMarginsForm form;
    form.SpinEdit1->setValue(0);
    form.SpinEdit2->setValue(101);
    form.SpinHeader->setValue(4);
    form.SpinFooter->setValue(16);
    EXPECT_EQ(form.SpinEdit1->value(), 1);
    EXPECT_EQ(form.SpinEdit2->value(), 100);
    EXPECT_EQ(form.SpinHeader->value(), 5);
    EXPECT_EQ(form.SpinFooter->value(), 15);

    const QSizeF dl = platform::paperTwips(*platform::paperByName(QStringLiteral("Envelope_DL")), QPageLayout::Landscape);
    form.CheckMargins = [dl](const DocumentPrint::MarginSet& m) { return DocumentPrint::marginsRefusal(dl, m); };
    form.setResult(QDialog::Rejected);
    form.btnApply->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);

    form.setMargins(10, 10, 10, 10);
    form.btnApply->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(HeaderFooterForm, FontGoesToAllSixBoxesWithinItsSizesAndACancelledColourKeepsTheLast)
{
    testing_support::ScriptedDialogs dialogs;
    THeaderFooterForm form;
    QFont big(QStringLiteral("Liberation Serif"));
    big.setPointSize(20);
    dialogs.fonts.push_back(platform::FontChoice{big, Qt::black});
    form.dxButton3Click();
    for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6}) {
        EXPECT_EQ(edit->font().family(), big.family());
        EXPECT_EQ(edit->font().pointSize(), 12);
        EXPECT_EQ(edit->maxLength(), 40);
    }
    dialogs.colors.push_back(QColor(Qt::red));
    form.dxButton4Click();
    EXPECT_EQ(form.LineColour, QColor(Qt::red));
    dialogs.colors.push_back(std::nullopt);
    form.dxButton4Click();
    EXPECT_EQ(form.LineColour, QColor(Qt::red));
    EXPECT_EQ(form.lineStyle(), Qt::SolidLine);
    form.ComboBox1->setCurrentIndex(3);
    EXPECT_EQ(form.lineStyle(), Qt::DashDotDotLine);
    form.ComboBox1->setCurrentIndex(-1);
    EXPECT_EQ(form.lineStyle(), std::nullopt);

    form.SpeedButton1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("This is a short help tutorial for Header and Footers.\r\n\r\n"
                                                       "Printed on: {DATE}\r\n\r\nPage: {PAGE} of {NUMPAGES}\r\n\r\nTime: {TIME}"));
}

} // namespace
