#include "ApplicationPrinter.h"
#include "PagePreview.h"
#include "PaperSizes.h"
#include "PdfCheck.h"
#include "PreviewPrinting.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A preview of `pages` pages, each saying which it is in its text area.
void fill(platform::PagePreview& preview, int pages, QSizeF paper)
{
    preview.beginUpdate();
    preview.clear();
    preview.setPaperSize(paper);
    preview.setMargins(1134, 1134, 1134, 1134);
    preview.setHeaderHeight(567);
    preview.setFooterHeight(567);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            preview.addPage();
        preview.drawOnLastPage(
            [page](QPainter& painter) {
                QFont font(QStringLiteral("Liberation Sans"));
                font.setPixelSize(240); // 12 points in twips
                painter.setFont(font);
                painter.drawText(QPointF(0, 400), QStringLiteral("Body of page %1").arg(page));
            },
            QRectF(1134, 1701, 9000, 9000));
    }
    preview.endUpdate();
}

class PreviewPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer.setPdfOutput(folder.filePath(QStringLiteral("out.pdf")));
        if (pdfReport(QStringLiteral("/nonexistent")).missing)
            GTEST_SKIP() << "pdfinfo is not installed";
    }
    void TearDown() override { printer.setPdfOutput(QString()); }

    QString pdf() const { return folder.filePath(QStringLiteral("out.pdf")); }

    QTemporaryDir folder;
    platform::ApplicationPrinter& printer = platform::ApplicationPrinter::instance();
    platform::PagePreview preview;
};

TEST_F(PreviewPrinting, PagesOfTheRangeWithHeaderAndFooterOnThePreviewsPaper)
{
    const QSizeF letterLandscape = platform::paperTwips(*platform::paperByName(QStringLiteral("Letter")), QPageLayout::Landscape);
    fill(preview, 5, letterLandscape);
    platform::PreviewPrint job;
    job.first = 2;
    job.last = 4;
    platform::HeaderFooter captions;
    captions.header.centre = QStringLiteral("Report %1 {X}");
    captions.footer.right = QStringLiteral("Page {PAGE} of {NUMPAGES}");
    job.captions = captions;
    ASSERT_TRUE(platform::printPreviewPages(printer, preview, job));

    const PdfReport report = pdfReport(pdf());
    ASSERT_TRUE(report.ok) << report.output.toStdString();
    EXPECT_EQ(report.pages, 3);
    EXPECT_TRUE(report.landscape());
    EXPECT_NEAR(std::max(report.pageSize.width(), report.pageSize.height()), 792, 1);
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const QString text = pdfPageText(pdf(), sheet);
        EXPECT_TRUE(text.contains(QStringLiteral("Body of page %1").arg(sheet + 1))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Report %1 {X}"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 5").arg(sheet + 1))) << text.toStdString();
    }
}

TEST_F(PreviewPrinting, SeveralPagesASheetAndCopiesThePdfCannotMake)
{
    fill(preview, 5, QSizeF(11906, 16838));
    platform::PreviewPrint job;
    job.pagesPerSheet = 4;
    job.copies = 2;
    ASSERT_TRUE(platform::printPreviewPages(printer, preview, job));
    const PdfReport report = pdfReport(pdf());
    ASSERT_TRUE(report.ok) << report.output.toStdString();
    EXPECT_EQ(report.pages, 4); // two sheets, twice
    EXPECT_FALSE(report.landscape());
    const QString first = pdfPageText(pdf(), 1);
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(first.contains(QStringLiteral("Body of page %1").arg(page))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Body of page 5")));
    EXPECT_TRUE(pdfPageText(pdf(), 2).contains(QStringLiteral("Body of page 5")));
    EXPECT_TRUE(pdfPageText(pdf(), 3).contains(QStringLiteral("Body of page 1")));
}

TEST_F(PreviewPrinting, BlackAndWhitePrintsNoColour)
{
    fill(preview, 1, QSizeF(11906, 16838));
    preview.drawOnLastPage([](QPainter& painter) { painter.fillRect(QRectF(0, 0, 4000, 4000), Qt::red); },
                           QRectF(1134, 6000, 4000, 4000));
    for (const bool monochrome : {false, true}) {
        platform::PreviewPrint job;
        job.monochrome = monochrome;
        ASSERT_TRUE(platform::printPreviewPages(printer, preview, job));
        const QString picture = folder.filePath(QStringLiteral("page"));
        const CheckerRun run = runChecker(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"),
                                                                      QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                                      pdf(), picture});
        if (run.missing)
            GTEST_SKIP() << "pdftoppm is not installed";
        const QImage page(picture + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull()) << run.output.toStdString();
        bool coloured = false;
        for (int y = 0; y < page.height() && !coloured; ++y)
            for (int x = 0; x < page.width() && !coloured; ++x) {
                const QRgb c = page.pixel(x, y);
                coloured = qAbs(qRed(c) - qGreen(c)) > 30 || qAbs(qGreen(c) - qBlue(c)) > 30;
            }
        EXPECT_EQ(coloured, !monochrome);
    }
}

TEST_F(PreviewPrinting, RangeOutsideThePagesPrintsNothing)
{
    fill(preview, 2, QSizeF(11906, 16838));
    for (const auto& [first, last] : {std::pair{0, 1}, std::pair{1, 3}, std::pair{2, 1}}) {
        platform::PreviewPrint job;
        job.first = first;
        job.last = last;
        EXPECT_FALSE(platform::printPreviewPages(printer, preview, job)) << first << "-" << last;
        EXPECT_FALSE(QFile::exists(pdf())) << first << "-" << last;
    }
}

} // namespace
