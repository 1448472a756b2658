// Where users wait in a document window, measured on a real (offscreen) window with a
// 300-page rich-text document: a keystroke at the start and at the end of the text,
// the longest stall of the GUI thread while the print thumbnails rebuild, and a load
// until the window is idle. The fixtures are made without a window.
#include "BenchMain.h"
#include "MDIEdit.h"
#include "OptionsRecord.h"
#include "../word-processor/document/tests/FakeHost.h"

#include "KeyToPaint.h"
#include "ReportDocument.h"
#include "RichTextStreams.h"
#include "TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// About 300 A4 pages.
constexpr int kPages300 = 3800;

QByteArray documentRtf(int paragraphs)
{
    QTextDocument doc;
    fillReportDocument(doc, paragraphs, QStringLiteral("Section %1. "),
                       QStringLiteral("The committee met on the first day of the month to discuss the report, its "
                                      "findings and the budget for the coming year; every member spoke in turn, "
                                      "and the minutes record each point that was raised, agreed or left open "
                                      "for the next meeting, with the names of those who will follow it up."));
    return platform::writeRichText(doc, platform::StreamFormat::Rtf);
}

struct Window {
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    FakeHost host;
    TEditForm* w = nullptr;
    QString path;

    // An options record with zoom step 3 and a window as wide as the screen, so that
    // the zoom applies as it does for a user.
    Window(int paragraphs, bool thumbnails)
    {
        host.view.PrintThumbnails = thumbnails;
        OptionsRecord record;
        record.DefaultFontName = QStringLiteral("Arial");
        record.DefaultFontSize = 12;
        record.InitialZoomStep = 3;
        record.TopMargin = record.RightMargin = record.BottomMargin = record.LeftMargin = 20;
        folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
        folder.write(QStringLiteral("report.rtf"), documentRtf(paragraphs));
        path = folder.file(QStringLiteral("report.rtf"));
        w = host.makeWindow();
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        w->resize(std::max(screen.width(), 1200), std::max(screen.height(), 900));
        w->show();
        QApplication::processEvents();
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Main-thread time of one typed key, its status update and its paint, at the start and
// at the end of the text (atEnd), in about 300 and 3000 pages. The CPU column is the
// main thread's time.
void BM_KeystrokeInLongDocument(benchmark::State& state)
{
    Window win(int(state.range(0)), false);
    (void)win.w->LoadDocument(win.path);
    settle();
    win.w->Editor->setFocus();
    QTextCursor c = win.w->Editor->textCursor();
    c.movePosition(state.range(1) ? QTextCursor::End : QTextCursor::Start);
    win.w->Editor->setTextCursor(c);
    settle();
    // A key that wraps a line moves the paragraphs after it: the slowest wait.
    timeKeysToPaint(state, *win.w->Editor);
}
BENCHMARK(BM_KeystrokeInLongDocument)
    ->ArgsProduct({{kPages300, 10 * kPages300}, {0, 1}})
    ->ArgNames({"paragraphs", "atEnd"})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

// With the print thumbnails on, a Space (which rebuilds them after the typing pause)
// and then the longest single turn of the event loop until the new pages are in: the
// stall a user feels while the rebuild runs.
void BM_ThumbnailRebuildLongestStall(benchmark::State& state)
{
    Window win(kPages300, true);
    (void)win.w->LoadDocument(win.path);
    settle();
    win.w->Editor->setFocus();
    double longest = 0;
    for (auto _ : state) {
        typeKey(*win.w->Editor, Qt::Key_Space, QStringLiteral(" "));
        QElapsedTimer total;
        total.start();
        QElapsedTimer request;
        request.start();
        win.w->RefreshSidePreview(); // as the pause timer does
        qint64 slice = request.nsecsElapsed();
        while (win.w->sidePreviewPending() || total.elapsed() < 50) {
            QElapsedTimer one;
            one.start();
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            slice = std::max(slice, one.nsecsElapsed());
        }
        longest = std::max(longest, double(slice) / 1e6);
        state.SetIterationTime(double(slice) / 1e9);
    }
    state.counters["longestStallMs"] = longest;
    state.counters["pages"] = win.w->GmPreview1->pageCount();
}
BENCHMARK(BM_ThumbnailRebuildLongestStall)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A key typed at once after a zoom step back to 100 %, while Qt still lays the rest of
// the document out in steps: the editor has those steps finished before it lays the
// key out (a paragraph would otherwise be left with no lines), once per zoom step.
void BM_KeyWhileLayingOutInSteps(benchmark::State& state)
{
    Window win(kPages300, false);
    (void)win.w->LoadDocument(win.path);
    settle();
    platform::RichEdit& editor = *win.w->Editor;
    editor.setFocus();
    const PaintCounter counter(*editor.viewport());
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.setZoom(5, 4);
        settle();
        editor.setZoom(1, 1);
        state.ResumeTiming();
        keyToPaint(editor, counter, typed++);
    }
}
BENCHMARK(BM_KeyWhileLayingOutInSteps)->Iterations(5)->Unit(benchmark::kMillisecond);

// Load of the 300-page document until the window is idle: the status bar and the
// layout the editor shows. layouts counts full relayouts of the editor's document.
void BM_LoadToIdle(benchmark::State& state)
{
    const QByteArray rtf = documentRtf(kPages300);
    int layouts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto win = std::make_unique<Window>(0, false);
        win->folder.write(QStringLiteral("report.rtf"), rtf);
        int sizeChanges = 0;
        QObject::connect(win->w->Editor->document()->documentLayout(),
                         &QAbstractTextDocumentLayout::documentSizeChanged, [&sizeChanges] { ++sizeChanges; });
        state.ResumeTiming();
        (void)win->w->LoadDocument(win->path);
        settle();
        state.PauseTiming();
        layouts = sizeChanges;
        win.reset();
        state.ResumeTiming();
    }
    state.counters["sizeChanges"] = layouts;
}
BENCHMARK(BM_LoadToIdle)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
