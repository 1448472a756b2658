#include "PrintFixture.h"

#include "DocumentPrint.h"
#include "HeaderF.h"
#include "Margins.h"
#include "PageInfo.h"
#include "Preview.h"

#include "platform/printing/PageThumbnails.h"
#include "platform/printing/PaperSizes.h"
#include "platform/printing/PrintPreviewView.h"
#include "platform/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

constexpr double kTwipsPerMm = 1440 / 25.4;

double leftMm(const platform::PagePreview& preview)
{
    return preview.leftMargin() / kTwipsPerMm;
}

QSizeF paper(const char* name, QPageLayout::Orientation orientation)
{
    return platform::paperTwips(*platform::paperByName(QString::fromLatin1(name)), orientation);
}

// --- the paper and orientation menu ---

TEST_F(PrintFrameTest, PaperMenuSetsPaperMarginsAndOrientation)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    platform::PagePreview& pages = *window->GmPreview1;
    QSignalSpy rebuilt(&pages, &platform::PagePreview::pagesChanged);

    // A4 while A4 is checked does nothing, not even a rebuild.
    window->A41->trigger();
    EXPECT_EQ(rebuilt.count(), 0);

    window->EnvelopeDL1->trigger();
    EXPECT_EQ(pages.paperSize(), paper("Envelope_DL", QPageLayout::Landscape));
    EXPECT_NEAR(leftMm(pages), 3, 1e-9);
    EXPECT_NEAR(pages.headerHeight() / kTwipsPerMm, 3, 1e-9);
    EXPECT_TRUE(window->Landscape1->isChecked());
    EXPECT_FALSE(window->Portrait1->isChecked());
    EXPECT_EQ(window->GmThumbnails1->toolTip(), QStringLiteral("Print Preview - Envelope_DL Paper"));
    EXPECT_GT(rebuilt.count(), 0); // also with the thumbnails hidden

    // Envelope to envelope keeps the 3 mm margins.
    window->Envelope091->trigger();
    EXPECT_NEAR(leftMm(pages), 3, 1e-9);
    EXPECT_EQ(pages.paperSize(), paper("Envelope_09", QPageLayout::Landscape));

    // Back to a sheet: the options margins, and landscape stays.
    window->Letter1->trigger();
    EXPECT_NEAR(leftMm(pages), 20, 1e-9);
    EXPECT_NEAR(pages.headerHeight() / kTwipsPerMm, 10, 1e-9);
    EXPECT_EQ(pages.paperSize(), paper("Letter", QPageLayout::Landscape));
    EXPECT_TRUE(window->Letter1->isChecked());
    EXPECT_FALSE(window->Envelope091->isChecked());

    window->Portrait1->trigger();
    EXPECT_EQ(pages.paperSize(), paper("Letter", QPageLayout::Portrait));
    rebuilt.clear();
    window->Portrait1->trigger();
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_TRUE(window->Portrait1->isChecked());
}

// Regression: a thumbnail rebuild on its way when the paper changed came back laid
// out on the old paper, and the thumbnails stayed so.
TEST_F(PrintFrameTest, ThumbnailsEndOnTheNewPaperWhenARebuildWasOnItsWay)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 3, 30);
    window->GmThumbnails1->show();
    window->RefreshSidePreview();
    window->EnvelopeDL1->trigger();
    const QDeadlineTimer guard(60000);
    while (window->sidePreviewPending() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(window->sidePreviewPending());
    platform::PagePreview expected;
    expected.setPaperSize(window->GmPreview1->paperSize());
    DocumentPrint::applyMargins(expected, DocumentPrint::kEnvelopeMargins);
    ASSERT_TRUE(PageInfo::RebuildPreviewPages(expected, *window->Editor->document()));
    EXPECT_GT(expected.pageCount(), 3);
    EXPECT_EQ(window->GmPreview1->pageCount(), expected.pageCount());
}

TEST_F(PrintFrameTest, PaperPictureShowsWithTheThumbnailsAndOpensTheMenu)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Image4->isVisibleTo(window));
    window->GmThumbnails1->show();
    EXPECT_TRUE(window->Image4->isVisibleTo(window));
    window->Image4MouseDown(Qt::RightButton, QPoint(10, 10));
    EXPECT_FALSE(window->PopupMenu2->isVisible());
    window->Image4MouseDown(Qt::LeftButton, QPoint(10, 10));
    EXPECT_TRUE(window->PopupMenu2->isVisible());
    window->PopupMenu2->hide();
}

// --- the print preview command ---

TEST_F(PrintFrameTest, PreviewCommandGivesTheWindowTitleMarginsPaperAndPages)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    const QString path = writeFile(QStringLiteral("Report.final.rtf"), "{\\rtf1 Hello}");
    ASSERT_FALSE(window->LoadDocument(path).failed());
    fillPages(*window, 3);
    window->EnvelopeDL1->trigger();
    window->btnPreviewClick();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    EXPECT_EQ(preview.lblDocTitle->text(), QStringLiteral("Report Preview"));
    EXPECT_EQ(preview.printTitle(), QStringLiteral("Report"));
    EXPECT_NEAR(leftMm(*preview.GmPreview1), 3, 1e-9);
    EXPECT_NEAR(preview.GmPreview1->footerHeight() / kTwipsPerMm, 3, 1e-9);
    EXPECT_EQ(preview.GmPreview1->paperSize(), paper("Envelope_DL", QPageLayout::Landscape));
    EXPECT_EQ(preview.GmPropertyComboBox2->currentText(), QStringLiteral("Envelope_DL"));
    EXPECT_GE(preview.GmPreview1->pageCount(), 3);
    EXPECT_EQ(played.dialogsShown.back(), QStringLiteral("TPrintPreviewForm"));
}

TEST_F(PrintFrameTest, MarginsFromTheDialogLastWhileTheLeftMarginMatches)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    TPrintPreviewForm& preview = *PrintPreviewForm;
    EXPECT_EQ(preview.lblDocTitle->text(), QStringLiteral("New Document Preview"));
    int left = 20, top = 30;
    played.play[QStringLiteral("TMarginsForm")] = [&](QDialog& dialog) {
        auto& margins = static_cast<TMarginsForm&>(dialog);
        EXPECT_EQ(margins.SpinEdit1->value(), 20); // the preview's, rounded
        margins.SpinEdit1->setValue(left);
        margins.SpinEdit2->setValue(top);
        margins.btnApply->click();
        return margins.result();
    };
    window->btnPreviewClick();
    preview.btnMarginsClick();
    EXPECT_NEAR(preview.GmPreview1->topMargin() / kTwipsPerMm, 30, 1e-9);
    window->btnPreviewClick();
    EXPECT_NEAR(preview.GmPreview1->topMargin() / kTwipsPerMm, 30, 1e-9);

    // Another left margin than the document's: the next preview takes the options'.
    left = 25;
    preview.btnMarginsClick();
    EXPECT_NEAR(leftMm(*preview.GmPreview1), 25, 1e-9);
    window->btnPreviewClick();
    EXPECT_NEAR(leftMm(*preview.GmPreview1), 20, 1e-9);
    EXPECT_NEAR(preview.GmPreview1->topMargin() / kTwipsPerMm, 20, 1e-9);
}

// Regression: the margins dialog applied margins that left no room for text, and the
// preview could lay nothing out any more.
TEST_F(PrintFrameTest, MarginsWithoutRoomForTextAreRefused)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    window->EnvelopeDL1->trigger();
    window->btnPreviewClick();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    played.play[QStringLiteral("TMarginsForm")] = [](QDialog& dialog) {
        auto& margins = static_cast<TMarginsForm&>(dialog);
        margins.setMargins(3, 60, 3, 60);
        margins.btnApply->click(); // refused: the dialog stays
        EXPECT_NE(margins.result(), QDialog::Accepted);
        margins.btnClose->click();
        return margins.result();
    };
    preview.btnMarginsClick();
    EXPECT_NEAR(preview.GmPreview1->topMargin() / kTwipsPerMm, 3, 1e-9);
    ASSERT_FALSE(played.messages.empty());
    EXPECT_EQ(played.messages.back().kind, platform::MessageKind::Error);
    EXPECT_GE(preview.GmPreview1->pageCount(), 1);
}

TEST_F(PrintFrameTest, QualityIsKeptAndShown)
{
    start();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    preview.ComboBox2->setCurrentIndex(0); // High
    preview.ComboBox2->setCurrentIndex(DocumentPrint::kDefaultQualityItem);
    EXPECT_EQ(preview.printQuality(), DocumentPrint::PrintQuality::High);
    EXPECT_TRUE(preview.lblQuality->text().contains(QStringLiteral("High")));
    // Turning the page with "Default" chosen sets draft.
    preview.GmPropertyGraphic1->click();
    EXPECT_EQ(preview.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(preview.printQuality(), DocumentPrint::PrintQuality::Draft);
    EXPECT_TRUE(preview.lblQuality->text().contains(QStringLiteral("Draft")));
}

// --- the print command's routes ---

struct RouteCase {
    const char* name;
    bool thumbnails;
    bool select;
    bool toolButton;
    bool dialog; // the print dialog is shown
    platform::PrintRange preset;
};

class PrintRoutes : public PrintFrameTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(PrintRoutes, ThumbnailsDialogOrSelection)
{
    const RouteCase& c = GetParam();
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 3);
    window->GmThumbnails1->setVisible(c.thumbnails);
    window->RefreshSidePreview();
    if (c.select)
        window->Editor->setSelection(0, 10);
    const QString pdf = printToPdf();
    printDialogs.answers.push_back(c.preset);
    window->btnPrintClick(c.toolButton ? window->btnPrint : window->Print1);
    ASSERT_EQ(printDialogs.shown.size(), c.dialog ? 1u : 0u);
    if (c.dialog) {
        EXPECT_EQ(printDialogs.shown[0].preset, c.preset);
        EXPECT_EQ(printDialogs.shown[0].selectionOffered, c.select);
    }
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    ASSERT_TRUE(report.ok) << report.output.toStdString();
    EXPECT_EQ(report.pages, c.preset == platform::PrintRange::Selection ? 1 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    ThumbnailsSelectionSender, PrintRoutes,
    ::testing::Values(RouteCase{"ThumbnailsButtonPrintsThePages", true, false, true, false, platform::PrintRange::AllPages},
                      RouteCase{"ThumbnailsMenuOpensTheDialog", true, false, false, true, platform::PrintRange::AllPages},
                      RouteCase{"ThumbnailsSelectionPresetsSelection", true, true, true, true, platform::PrintRange::Selection},
                      RouteCase{"HiddenThumbnailsButtonOpensTheDialog", false, false, true, true, platform::PrintRange::AllPages},
                      RouteCase{"SelectionFromTheMenu", false, true, false, true, platform::PrintRange::Selection}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(PrintFrameTest, AllPagesChosenInTheDialogPrintsTheWholeDocumentDespiteTheSelection)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 2);
    window->Editor->setSelection(0, 4);
    const QString pdf = printToPdf();
    printDialogs.answers.push_back(platform::PrintRange::AllPages);
    window->btnPrintClick(window->Print1);
    ASSERT_EQ(printDialogs.shown.size(), 1u);
    EXPECT_EQ(printDialogs.shown[0].preset, platform::PrintRange::Selection);
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(report.pages, 2);
    EXPECT_TRUE(pdfPageText(pdf, 2).contains(QStringLiteral("Text of page 2")));
}

TEST_F(PrintFrameTest, CancelledDialogPrintsNothingAndSetupShowsTheSetupDialog)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    const QString pdf = printToPdf();
    window->btnPrintClick(window->Print1);
    EXPECT_EQ(printDialogs.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(pdf));
    window->Printersetup1Click();
    EXPECT_EQ(printDialogs.setups, 1);
}

// Regression: the paper and orientation chosen for the document or in the preview did
// not reach the printer on every route; the printer printed its own paper.
struct PaperRouteCase {
    const char* name;
    enum Route { Thumbnails, Dialog, Selection, PreviewAll, PreviewPage, PreviewRange } route;
};

class PaperOnEveryRoute : public PrintFrameTest, public ::testing::WithParamInterface<PaperRouteCase> {};

TEST_P(PaperOnEveryRoute, PrinterPrintsThePaperAndOrientationShown)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 2);
    window->Legal1->trigger();
    window->Landscape1->trigger();
    QSizeF expected = paper("Legal", QPageLayout::Landscape);
    const QString pdf = printToPdf();
    switch (GetParam().route) {
    case PaperRouteCase::Thumbnails:
        window->GmThumbnails1->show();
        window->btnPrintClick(window->btnPrint);
        break;
    case PaperRouteCase::Dialog:
        printDialogs.answers.push_back(platform::PrintRange::AllPages);
        window->btnPrintClick(window->Print1);
        ASSERT_EQ(printDialogs.shown.size(), 1u);
        // The dialog already shows the document's paper, at 600 dpi.
        EXPECT_EQ(printDialogs.shown[0].page.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(printDialogs.shown[0].resolution, 600);
        break;
    case PaperRouteCase::Selection:
        window->Editor->setSelection(0, 8);
        printDialogs.answers.push_back(platform::PrintRange::Selection);
        window->btnPrintClick(window->Print1);
        break;
    case PaperRouteCase::PreviewAll:
    case PaperRouteCase::PreviewPage:
    case PaperRouteCase::PreviewRange: {
        window->btnPreviewClick();
        TPrintPreviewForm& preview = *PrintPreviewForm;
        // Another paper in the preview: that one is printed.
        preview.GmPropertyComboBox2->setCurrentText(QStringLiteral("A5"));
        expected = paper("A5", QPageLayout::Landscape);
        if (GetParam().route == PaperRouteCase::PreviewAll) {
            preview.btnPrintAlClick();
        } else if (GetParam().route == PaperRouteCase::PreviewPage) {
            preview.btnPrintPageClick();
        } else {
            played.inputs.push_back(QStringLiteral("1-1"));
            played.buttons.push_back(platform::Button::Yes);
            preview.dxButton1Click();
        }
        break;
    }
    }
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    ASSERT_TRUE(report.ok) << report.output.toStdString();
    EXPECT_TRUE(report.landscape());
    const QSizeF points(expected.width() / 20, expected.height() / 20);
    EXPECT_NEAR(std::max(report.pageSize.width(), report.pageSize.height()), points.width(), 1);
    EXPECT_NEAR(std::min(report.pageSize.width(), report.pageSize.height()), points.height(), 1);
}

INSTANTIATE_TEST_SUITE_P(Routes, PaperOnEveryRoute,
                         ::testing::Values(PaperRouteCase{"Thumbnails", PaperRouteCase::Thumbnails},
                                           PaperRouteCase{"DialogWholeDocument", PaperRouteCase::Dialog},
                                           PaperRouteCase{"DialogSelection", PaperRouteCase::Selection},
                                           PaperRouteCase{"PreviewAllPages", PaperRouteCase::PreviewAll},
                                           PaperRouteCase{"PreviewCurrentPage", PaperRouteCase::PreviewPage},
                                           PaperRouteCase{"PreviewRange", PaperRouteCase::PreviewRange}),
                         [](const ::testing::TestParamInfo<PaperRouteCase>& info) { return std::string(info.param.name); });

// Regression: the tool button printed the thumbnails' pages as they were last built,
// without what was typed since.
TEST_F(PrintFrameTest, ThumbnailRouteLaysTheCurrentTextOutBeforePrinting)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    window->GmThumbnails1->show();
    fillPages(*window, 1);
    window->RefreshSidePreview();
    const int built = window->GmPreview1->pageCount();
    fillPages(*window, 3); // no rebuild since
    QTextCursor end(window->Editor->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" typed last"));
    const QString pdf = printToPdf();
    window->btnPrintClick(window->btnPrint);
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(built, 1);
    EXPECT_EQ(report.pages, 3);
    EXPECT_TRUE(pdfPageText(pdf, 3).contains(QStringLiteral("typed last")));
}

// --- the preview's printing ---

TEST_F(PrintFrameTest, RangeAnswersAreCheckedAndConfirmed)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 3);
    window->btnPreviewClick();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    const QString pdf = printToPdf();

    for (const char* wrong : {"3-2", "x", "1-4"}) {
        played.inputs.push_back(QString::fromLatin1(wrong));
        preview.dxButton1Click();
        ASSERT_FALSE(played.messages.empty()) << wrong;
        EXPECT_EQ(played.messages.back().text, QStringLiteral("Invalid Range")) << wrong;
    }
    EXPECT_EQ(played.inputPrompts.back(), QStringLiteral("Print From Page 1 to Page 3"));

    played.inputs.push_back(QStringLiteral("2-2"));
    played.buttons.push_back(platform::Button::No);
    preview.dxButton1Click();
    EXPECT_EQ(played.messages.back().text, QStringLiteral("Continue with Printing From Page 2 to Page 2"));
    EXPECT_FALSE(QFile::exists(pdf));

    played.inputs.push_back(QStringLiteral("2-3"));
    played.buttons.push_back(platform::Button::Yes);
    preview.dxButton1Click();
    EXPECT_EQ(played.messages.back().text, QStringLiteral("Printing from Page 2 to Page 3"));
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(report.pages, 2);
    EXPECT_TRUE(pdfPageText(pdf, 1).contains(QStringLiteral("Text of page 2")));
}

// Regression: a failed print of a good range was reported as "Invalid Range".
TEST_F(PrintFrameTest, FailedRangePrintSaysWhyNotInvalidRange)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 2);
    window->btnPreviewClick();
    // A folder cannot be written as a PDF file.
    platform::ApplicationPrinter::instance().setPdfOutput(folder.path());
    played.inputs.push_back(QStringLiteral("1-2"));
    played.buttons.push_back(platform::Button::Yes);
    PrintPreviewForm->dxButton1Click();
    ASSERT_FALSE(played.messages.empty());
    EXPECT_EQ(played.messages.back().kind, platform::MessageKind::Error);
    EXPECT_NE(played.messages.back().text, QStringLiteral("Invalid Range"));
    EXPECT_NE(played.messages.back().text, QStringLiteral("Printing from Page 1 to Page 2"));
}

TEST_F(PrintFrameTest, HeaderAndFooterPrintWithTheirTokensReplacedAndTheUsersTextAsTyped)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 3);
    window->btnPreviewClick();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    played.play[QStringLiteral("THeaderFooterForm")] = [](QDialog& dialog) {
        auto& form = static_cast<THeaderFooterForm&>(dialog);
        form.Edit1->setText(QStringLiteral("Report %1 {X}"));
        form.Edit6->setText(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
        form.dxCheckBox1->setChecked(true);
        return int(QDialog::Accepted);
    };
    preview.btnHeaderClick();
    EXPECT_TRUE(preview.captions().header.showLine);
    EXPECT_EQ(preview.captions().footer.right, QStringLiteral("Page {PAGE} of {NUMPAGES}"));
    const QString pdf = printToPdf();
    preview.btnPrintAlClick();
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    ASSERT_EQ(report.pages, preview.GmPreview1->pageCount());
    for (int page = 1; page <= report.pages; ++page) {
        const QString text = pdfPageText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Report %1 {X}"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 3").arg(page))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Text of page %1").arg(page))) << text.toStdString();
    }
}

TEST_F(PrintFrameTest, CurrentPagePrintsTheSheetShownWithItsCopiesAndPagesPerSheet)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 5);
    window->btnPreviewClick();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    preview.setPagesPerSheet(4);
    preview.GmPreview1->setCurrentPage(5);
    preview.RxSpinEdit1->setValue(2);
    const QString pdf = printToPdf();
    preview.btnPrintPageClick();
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(report.pages, 2); // the last sheet (page 5 alone), twice
    EXPECT_TRUE(pdfPageText(pdf, 2).contains(QStringLiteral("Text of page 5")));
    EXPECT_FALSE(pdfPageText(pdf, 1).contains(QStringLiteral("Text of page 4")));
}

TEST_F(PrintFrameTest, PreviewPageLabelWheelAndPanning)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 4);
    window->btnPreviewClick();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    preview.resize(900, 700);
    preview.GmPreview1->setCurrentPage(3);
    EXPECT_EQ(preview.Label3->text(), QStringLiteral("Page: 3 of  4"));
    preview.FormActivate();
    EXPECT_EQ(preview.GmPreview1->currentPage(), 1);
    EXPECT_EQ(preview.PreviewView1->fit(), platform::PrintPreviewView::Fit::Page);

    preview.PreviewView1->setZoom(200);
    QScrollBar* bar = preview.PreviewView1->verticalScrollBar();
    const int range = bar->maximum();
    ASSERT_GT(range, 100);
    bar->setValue(range - 50);
    preview.FormMouseWheelDown();
    EXPECT_EQ(bar->value(), range - 10);
    preview.FormMouseWheelDown(); // within 40 of the range: stays
    EXPECT_EQ(bar->value(), range - 10);
    bar->setValue(10);
    preview.FormMouseWheelUp();
    EXPECT_EQ(bar->value(), 0);

    preview.GmPreview1MouseDown(Qt::RightButton, QPoint(5, 5));
    EXPECT_FALSE(preview.PreviewView1->panning());
    preview.GmPreview1MouseDown(Qt::LeftButton, QPoint(5, 5));
    EXPECT_TRUE(preview.PreviewView1->panning());
    preview.GmPreview1MouseUp(Qt::LeftButton, QPoint(5, 5));
    EXPECT_FALSE(preview.PreviewView1->panning());
}

} // namespace
