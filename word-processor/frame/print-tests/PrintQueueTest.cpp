// Printing through a real print queue: a private CUPS server with a PDF printer,
// started for this program (tests/support/print-queue.sh), so that a job takes the
// system's print path a user's job takes. Where the queue cannot start, the jobs go
// to a PDF file through the same printer object, and the checks only a queue can
// answer are skipped with the reason.
#include "../tests/PrintFixture.h"

#include "HeaderF.h"
#include "Preview.h"
#include "PrintQueue.h"

#include "platform/printing/PaperSizes.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class QueueEnvironment : public ::testing::Environment {
public:
    void SetUp() override { PrintQueue::start(); }
};
::testing::Environment* const kQueue = ::testing::AddGlobalTestEnvironment(new QueueEnvironment);

class QueuePrintTest : public PrintFrameTest {
protected:
    // Runs `job` and returns the PDF it printed: the queue's, or a file's without one.
    QString print(const std::function<void()>& job)
    {
        if (!queue.available()) {
            const QString path = printToPdf();
            job();
            return path;
        }
        platform::ApplicationPrinter::instance().setPdfOutput(QString());
        const QStringList before = queue.pdfs();
        job();
        return queue.waitForJob(before);
    }

    // What only a queue can tell: the job went through it and is done.
    void checkTheQueueDidTheJob()
    {
        if (!queue.available())
            GTEST_SKIP() << "printed to a PDF file through the same printer object: " << queue.missing.toStdString();
        const CheckerRun done = runChecker(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                                     QStringLiteral("-o"), queue.printer});
        EXPECT_TRUE(done.output.contains(queue.printer + QLatin1Char('-'))) << done.output.toStdString();
        EXPECT_EQ(platform::ApplicationPrinter::instance().printer().printerName(), queue.printer);
    }

    const PrintQueue& queue = PrintQueue::start();
};

TEST_F(QueuePrintTest, PreviewPrintsEveryPageAsItShowsThem)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 3);
    window->Letter1->trigger();
    window->Landscape1->trigger();
    window->btnPreviewClick();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    played.play[QStringLiteral("THeaderFooterForm")] = [](QDialog& dialog) {
        auto& form = static_cast<THeaderFooterForm&>(dialog);
        form.Edit2->setText(QStringLiteral("Quarterly report %1"));
        form.Edit6->setText(QStringLiteral("Page {PAGE} of {NUMPAGES}"));
        form.dxCheckBox2->setChecked(true);
        return int(QDialog::Accepted);
    };
    preview.btnHeaderClick();
    const int pages = preview.GmPreview1->pageCount();
    ASSERT_EQ(pages, 3);

    played.messages.clear();
    const QString pdf = print([&] { preview.btnPrintAlClick(); });
    ASSERT_FALSE(pdf.isEmpty()) << "no job came out of the queue";
    EXPECT_TRUE(played.messages.empty()) << played.messageTexts().join(QLatin1Char('|')).toStdString();
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    ASSERT_TRUE(report.ok) << report.output.toStdString();
    EXPECT_EQ(report.pages, pages);
    EXPECT_TRUE(report.landscape()) << report.output.toStdString();
    EXPECT_NEAR(std::min(report.pageSize.width(), report.pageSize.height()), 612, 1);
    EXPECT_NEAR(std::max(report.pageSize.width(), report.pageSize.height()), 792, 1);
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfPageText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Text of page %1").arg(page))) << page << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("line 5 of page %1").arg(page))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Quarterly report %1"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << text.toStdString();
        for (int other = 1; other <= pages; ++other) {
            if (other != page) {
                EXPECT_FALSE(text.contains(QStringLiteral("Text of page %1").arg(other))) << text.toStdString();
            }
        }
    }
    checkTheQueueDidTheJob();
}

TEST_F(QueuePrintTest, SelectionPrintHoldsOnlyTheSelection)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    window->Editor->setPlainText(QStringLiteral("First paragraph stays out.\nChosen words to print\nLast paragraph stays out."));
    const QString chosen = QStringLiteral("words to print");
    window->Editor->setSelection(int(window->Editor->document()->toPlainText().indexOf(chosen)), int(chosen.size()));
    printDialogs.answers.push_back(platform::PrintRange::Selection);
    const QString pdf = print([&] { window->btnPrintClick(window->Print1); });
    ASSERT_FALSE(pdf.isEmpty()) << "no job came out of the queue";
    ASSERT_EQ(printDialogs.shown.size(), 1u);
    EXPECT_EQ(printDialogs.shown[0].preset, platform::PrintRange::Selection);
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    ASSERT_TRUE(report.ok) << report.output.toStdString();
    EXPECT_EQ(report.pages, 1);
    EXPECT_EQ(pdfPageText(pdf, 1), chosen);
    checkTheQueueDidTheJob();
}

TEST_F(QueuePrintTest, WholeDocumentThroughTheDialogOnTheDocumentsPaper)
{
    TEditForm* window = start();
    ASSERT_NE(window, nullptr);
    fillPages(*window, 4, 20);
    window->Legal1->trigger();
    printDialogs.answers.push_back(platform::PrintRange::AllPages);
    const QString pdf = print([&] { window->btnPrintClick(window->Print1); });
    ASSERT_FALSE(pdf.isEmpty()) << "no job came out of the queue";
    const PdfReport report = pdfReport(pdf);
    if (report.missing)
        GTEST_SKIP() << "pdfinfo is not installed";
    ASSERT_TRUE(report.ok) << report.output.toStdString();
    EXPECT_EQ(report.pages, 4);
    EXPECT_FALSE(report.landscape());
    EXPECT_NEAR(report.pageSize.height(), 1008, 1); // Legal
    for (int page = 1; page <= 4; ++page) {
        const QString text = pdfPageText(pdf, page);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Text of page %1").arg(page))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("line 20 of page %1").arg(page))) << text.toStdString();
    }
    checkTheQueueDidTheJob();
}

} // namespace
