// The print preview of a 300-page document in the real frame: opening it (the frame's
// layout into its pages, the first sheet fitted and drawn) beside a rebuild of the
// print thumbnails of the same document, one step to the next page drawn, and
// printing every page through a private print queue, and to a PDF file beside
// LibreOffice writing the same RTF file as PDF.
//     Goals: a page step under 50 ms; opening no slower than the thumbnails' rebuild;
//     printing at least as fast as LibreOffice.
#include "BenchMain.h"
#include "ApplicationForms.h"
#include "MDIEdit.h"
#include "MDIFrame.h"
#include "OptionsRecord.h"
#include "Preview.h"
#include "ReportDocument.h"
#include "PrintQueue.h"

#include "RichTextStreams.h"
#include "TestSupport.h"
#include "platform/printing/ApplicationPrinter.h"
#include "platform/printing/PageThumbnails.h"
#include "platform/printing/PrintPreviewView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

constexpr int kParagraphs = 7000; // about 300 A4 pages with 20 mm margins

// The frame, its forms and one document window holding the document, made once.
struct Fixture {
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    TFrameForm* frame = nullptr;
    ApplicationForms forms;
    TEditForm* window = nullptr;
    QString rtf;

    Fixture()
    {
        OptionsRecord record;
        record.DefaultFontName = QStringLiteral("Arial");
        record.DefaultFontSize = 12;
        record.DocumentFolder = folder.path();
        record.TopMargin = record.RightMargin = record.BottomMargin = record.LeftMargin = 20;
        folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
        frame = new TFrameForm;
        frame->NewOnFirstShow = true;
        forms.createAll(frame);
        frame->show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        window = frame->activeDocument();
        QTextDocument document;
        fillReportDocument(document, kParagraphs);
        const QByteArray bytes = platform::writeRichText(document, platform::StreamFormat::Rtf);
        (void)window->Editor->streamIn(bytes, platform::StreamFormat::Rtf);
        rtf = folder.file(QStringLiteral("report.rtf"));
        folder.write(QStringLiteral("report.rtf"), bytes);
        TPrintPreviewForm& preview = *PrintPreviewForm;
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(1280, 1024);
        preview.show();
    }

    static Fixture& get()
    {
        static Fixture* fixture = new Fixture; // lives to the end of the run
        return *fixture;
    }
};

// The window's own rebuild of its print thumbnails, up to the thumbnails drawn.
void BM_RebuildPrintThumbnails(benchmark::State& state)
{
    Fixture& f = Fixture::get();
    f.window->GmThumbnails1->show();
    for (auto _ : state) {
        f.window->RefreshSidePreview();
        while (f.window->sidePreviewPending())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        benchmark::DoNotOptimize(f.window->GmThumbnails1->viewport()->grab());
    }
    f.window->GmThumbnails1->hide();
    state.counters["pages"] = f.window->GmPreview1->pageCount();
}
BENCHMARK(BM_RebuildPrintThumbnails)->Unit(benchmark::kMillisecond);

void BM_OpenPreview(benchmark::State& state)
{
    Fixture& f = Fixture::get();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    for (auto _ : state) {
        f.frame->RefreshPreview();
        preview.FormActivate();
        benchmark::DoNotOptimize(preview.grab()); // the sheet and the thumbnails in view
    }
    state.counters["pages"] = preview.GmPreview1->pageCount();
}
BENCHMARK(BM_OpenPreview)->Unit(benchmark::kMillisecond);

void BM_PageStep(benchmark::State& state)
{
    Fixture& f = Fixture::get();
    TPrintPreviewForm& preview = *PrintPreviewForm;
    f.frame->RefreshPreview();
    preview.FormActivate();
    platform::PagePreview& pages = *preview.GmPreview1;
    for (auto _ : state) {
        // Through every page and back to the first.
        if (pages.currentPage() == pages.pageCount())
            preview.PreviewView1->firstPage();
        else
            preview.PreviewView1->nextPage();
        benchmark::DoNotOptimize(preview.PreviewView1->viewport()->grab());
    }
    state.counters["pages"] = pages.pageCount();
}
BENCHMARK(BM_PageStep)->Iterations(600)->Unit(benchmark::kMillisecond);

// Printing every page to the queue, up to the PDF the printer wrote.
void BM_PrintThroughQueue_Scrivora(benchmark::State& state)
{
    const PrintQueue& queue = PrintQueue::start();
    if (!queue.available()) {
        state.SkipWithError(qPrintable(QStringLiteral("no print queue: ") + queue.missing));
        return;
    }
    Fixture& f = Fixture::get();
    platform::ApplicationPrinter::instance().setPdfOutput(QString());
    f.frame->RefreshPreview();
    for (auto _ : state) {
        const QStringList before = queue.pdfs();
        QElapsedTimer clock;
        clock.start();
        PrintPreviewForm->btnPrintAlClick();
        const QString pdf = queue.waitForJob(before);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (pdf.isEmpty())
            state.SkipWithError("the job did not come out of the queue");
    }
    state.counters["pages"] = PrintPreviewForm->GmPreview1->pageCount();
}
BENCHMARK(BM_PrintThroughQueue_Scrivora)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same pages to a PDF file through the same printer object, beside LibreOffice
// writing the same RTF file as PDF. (Debian's LibreOffice without a GUI has no CUPS
// support, so it cannot print to the queue; its PDF export is what it can do.)
void BM_PrintToPdf_Scrivora(benchmark::State& state)
{
    Fixture& f = Fixture::get();
    f.frame->RefreshPreview();
    const QString pdf = f.folder.file(QStringLiteral("scrivora.pdf"));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        platform::ApplicationPrinter::instance().setPdfOutput(pdf);
        PrintPreviewForm->btnPrintAlClick();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    platform::ApplicationPrinter::instance().setPdfOutput(QString());
    state.counters["pages"] = PrintPreviewForm->GmPreview1->pageCount();
}
BENCHMARK(BM_PrintToPdf_Scrivora)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf_LibreOffice(benchmark::State& state)
{
    Fixture& f = Fixture::get();
    QTemporaryDir profile;
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                QStringLiteral("--outdir"), f.folder.path(), f.rtf};
    // The first start makes LibreOffice's profile; it is not timed.
    if (runChecker(QStringLiteral("soffice"), arguments).missing) {
        state.SkipWithError("LibreOffice is not installed");
        return;
    }
    const QString pdf = f.folder.file(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        QFile::remove(pdf);
        QElapsedTimer clock;
        clock.start();
        (void)runChecker(QStringLiteral("soffice"), arguments);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!QFile::exists(pdf))
            state.SkipWithError("LibreOffice wrote no PDF");
    }
}
BENCHMARK(BM_PrintToPdf_LibreOffice)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Before anything asks the printing system which server it talks to.
    return runBenchmarks<QApplication>(argc, argv, [] { PrintQueue::start(); });
}
