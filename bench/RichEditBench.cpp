// The rich-text control on a document of about 300 pages, offscreen at the document
// window's default zoom (120 %): what one keystroke costs (the key, the control's own
// hooks, Qt's relayout and the repaint), and what loading costs on the window's road
// (stream in, zoom, count lines) beside the control's one-call load.
#include "BenchMain.h"
#include "RichEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace platform;

namespace {

QByteArray generateRtf()
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs22 ";
    const QByteArray words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor ";
    for (int para = 0; para < 3150; ++para) {
        if (para % 7 == 0)
            rtf += "{\\b\\fs32 Heading " + QByteArray::number(para) + "}\\par ";
        rtf += words + "{\\i " + words + "}" + words + "{\\ul " + words + "}\\par ";
    }
    return rtf + "}";
}

struct Window {
    RichEdit edit;
    Window()
    {
        edit.resize(900, 700);
        edit.show();
        QApplication::processEvents();
    }
    void press(int key, const QString& text)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&edit, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&edit, &up);
        // The repaint the key asked for, and whatever else it scheduled.
        QApplication::processEvents();
    }
};

void typeInto(benchmark::State& state, double where)
{
    Window w;
    if (!w.edit.streamIn(generateRtf(), StreamFormat::Rtf).ok())
        state.SkipWithError("the document did not load");
    w.edit.setZoom(6, 5);
    w.edit.setFocus();
    w.edit.setSelection(int(w.edit.length() * where), 0);
    w.edit.scrollCaretIntoView();
    QApplication::processEvents();
    int typed = 0;
    for (auto _ : state) {
        // Letters, with a space now and then so words wrap as they would.
        const bool space = ++typed % 6 == 0;
        w.press(space ? Qt::Key_Space : Qt::Key_A, space ? QStringLiteral(" ") : QStringLiteral("a"));
    }
    state.counters["pages"] = 300;
}

void BM_KeystrokeAtTheStart(benchmark::State& state) { typeInto(state, 0.0); }
void BM_KeystrokeInTheMiddle(benchmark::State& state) { typeInto(state, 0.5); }
void BM_KeystrokeAtTheEnd(benchmark::State& state) { typeInto(state, 1.0); }
BENCHMARK(BM_KeystrokeAtTheStart)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_KeystrokeInTheMiddle)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_KeystrokeAtTheEnd)->Unit(benchmark::kMillisecond)->MinTime(2);

// The road the document window takes today: stream in at the current width, then zoom
// (a second layout), then a walk over the lines.
void BM_LoadStreamThenZoom(benchmark::State& state)
{
    const QByteArray rtf = generateRtf();
    for (auto _ : state) {
        Window w;
        (void)w.edit.streamIn(rtf, StreamFormat::Rtf);
        w.edit.setZoom(6, 5);
        benchmark::DoNotOptimize(w.edit.lineCount());
    }
}
BENCHMARK(BM_LoadStreamThenZoom)->Unit(benchmark::kMillisecond);

void BM_LoadAtOnce(benchmark::State& state)
{
    const QByteArray rtf = generateRtf();
    for (auto _ : state) {
        Window w;
        (void)w.edit.streamIn(rtf, StreamFormat::Rtf, RichEdit::View{6, 5});
        benchmark::DoNotOptimize(w.edit.lineCount());
    }
}
BENCHMARK(BM_LoadAtOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
