// Rebuilding the print thumbnails of a long document, and the time from a keystroke
// to its paint in a document window whose thumbnails are visible.
#include "BenchMain.h"
#include "KeyToPaint.h"
#include "MDIEdit.h"
#include "PageInfo.h"
#include "ReportDocument.h"
#include "../word-processor/document/tests/FakeHost.h"

#include "PageThumbnails.h"
#include "RichTextStreams.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTextCursor>
#include <benchmark/benchmark.h>

namespace {

void BM_RebuildPrintThumbnails(benchmark::State& state)
{
    QTextDocument doc;
    fillReportDocument(doc, int(state.range(0)));
    platform::PagePreview preview;
    platform::PageThumbnails thumbnails;
    thumbnails.resize(150, 600);
    thumbnails.setPreview(&preview);
    int pages = 0;
    for (auto _ : state) {
        auto layout = std::make_shared<platform::PageLayout>(doc);
        preview.beginUpdate();
        preview.clear();
        const QSizeF content = PageInfo::rebuildContentSize(preview);
        auto starts = PageInfo::PaginateToPreview(layout, preview, content.width(), content.height());
        preview.endUpdate();
        pages = preview.pageCount();
        benchmark::DoNotOptimize(starts);
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RebuildPrintThumbnails)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_KeystrokeToPaint(benchmark::State& state)
{
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    FakeHost host;
    host.view.PrintThumbnails = true;
    TEditForm* w = host.makeWindow();
    // The fixture is made apart from the window and streamed in once: inserted into the
    // live window, each paragraph ran the window's change handlers.
    QTextDocument fixture;
    fillReportDocument(fixture, 12000);
    (void)w->Editor->streamIn(platform::writeRichText(fixture, platform::StreamFormat::Rtf), platform::StreamFormat::Rtf);
    w->resize(1200, 900);
    w->show();
    w->RefreshSidePreview();
    while (w->sidePreviewPending())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    w->Editor->setFocus();
    timeKeysToPaint(state, *w->Editor);
    state.counters["pages"] = w->GmPreview1->pageCount();
    state.counters["starts"] = double(w->pageStarts().size());
    state.counters["length"] = w->Editor->length();
    state.counters["thumbsVisible"] = w->GmThumbnails1->isVisible();
}
// Bounded: the keys grow the text, and each one waits for its paint.
BENCHMARK(BM_KeystrokeToPaint)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
