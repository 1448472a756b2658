// The page exports of a generated long document: pages a second and peak memory of
// each export (peak_MiB with the document's laid-out snapshot, export_peak_MiB beyond
// it), and the full PDF export beside LibreOffice's RTF-to-PDF conversion of
// the same document in one run.
#include "BenchMain.h"
#include "ExportPages.h"
#include "PeakMemory.h"
#include "RtfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace ExportPages;

namespace {

using bench_support::peakMemoryMiB;
using bench_support::resetPeakMemory;

// Paragraphs of mixed formatting; 25 make about one page of the image export.
void fillDocument(QTextDocument& doc, int paragraphs)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    doc.setDefaultFont(font);
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, red;
    bold.setFontWeight(QFont::Bold);
    red.setForeground(QColor(255, 0, 0));
    for (int i = 0; i < paragraphs; ++i) {
        if (i)
            c.insertBlock();
        c.insertText(QStringLiteral("Paragraph %1 ").arg(i), bold);
        c.insertText(QStringLiteral("with some ordinary words that wrap across the width of the page, "), plain);
        c.insertText(QStringLiteral("a red word "), red);
        c.insertText(QStringLiteral("and more of the report's text to fill a few lines in every paragraph."), plain);
    }
}

struct Quiet : ExportObserver {};

// With `drawnBefore`, the snapshot's pages were all drawn once before the measured
// export, so the text shaping the layout keeps of every drawn paragraph is in its base,
// and export_peak_MiB is the export's own memory alone.
void runExport(benchmark::State& state, ExportKind kind, bool drawnBefore = false)
{
    QTextDocument doc;
    fillDocument(doc, int(state.range(0)));
    QTemporaryDir dir;
    int pages = 0;
    double peak = 0, exportPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        const double base = peakMemoryMiB();
        state.ResumeTiming();
        ExportDocument snapshot(doc);
        state.PauseTiming();
        if (drawnBefore) {
            Quiet quiet;
            (void)exportFullPdf(snapshot, dir.filePath(QStringLiteral("before.pdf")), {}, quiet);
        }
        // What the export itself holds beside the document's laid-out snapshot.
        resetPeakMemory();
        const double laidOut = peakMemoryMiB();
        state.ResumeTiming();
        Quiet quiet;
        ExportReport report;
        switch (kind) {
        case ExportKind::Pdf: report = exportFullPdf(snapshot, dir.filePath(QStringLiteral("b.pdf")), {}, quiet); break;
        case ExportKind::Gif:
            report = exportAnimation(snapshot, dir.filePath(QStringLiteral("b.gif")), AnimationSettings{}, {}, quiet);
            break;
        default: report = exportPageFiles(kind, snapshot, dir.filePath(QStringLiteral("b")), {}, quiet); break;
        }
        pages = report.pages;
        state.PauseTiming();
        peak = std::max(peak, peakMemoryMiB() - base);
        exportPeak = std::max(exportPeak, peakMemoryMiB() - laidOut);
        state.ResumeTiming();
        if (!report.completed())
            state.SkipWithError(report.error.toStdString().c_str());
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = peak;
    state.counters["export_peak_MiB"] = exportPeak;
}

void BM_ExportPdf(benchmark::State& s) { runExport(s, ExportKind::Pdf); }
void BM_ExportPdfOfDrawnPages(benchmark::State& s) { runExport(s, ExportKind::Pdf, true); }
void BM_ExportPng(benchmark::State& s) { runExport(s, ExportKind::Png); }
void BM_ExportJpeg(benchmark::State& s) { runExport(s, ExportKind::Jpeg); }
void BM_ExportTiff(benchmark::State& s) { runExport(s, ExportKind::Tiff); }
void BM_ExportGif(benchmark::State& s) { runExport(s, ExportKind::Gif); }
void BM_ExportBmp(benchmark::State& s) { runExport(s, ExportKind::Bitmap); }
void BM_ExportEmf(benchmark::State& s) { runExport(s, ExportKind::Metafile); }

// LibreOffice's conversion of the same document, written as RTF, to PDF.
void BM_LibreOfficeRtfToPdf(benchmark::State& state)
{
    QTextDocument doc;
    fillDocument(doc, int(state.range(0)));
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("doc.rtf"));
    QFile file(rtf);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the RTF file");
        return;
    }
    file.write(platform::writeRtf(doc));
    file.close();
    for (auto _ : state) {
        QProcess soffice;
        soffice.start(QStringLiteral("soffice"),
                      {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                       QStringLiteral("--outdir"), dir.path(), rtf});
        if (!soffice.waitForStarted(60000)) {
            state.SkipWithError("soffice is not installed");
            return;
        }
        soffice.waitForFinished(600000);
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("doc.pdf"))});
    info.waitForFinished(60000);
    const QString out = QString::fromLocal8Bit(info.readAll());
    const qsizetype at = out.indexOf(QStringLiteral("Pages:"));
    const int pages = at >= 0 ? out.mid(at + 6).trimmed().section(QLatin1Char('\n'), 0, 0).toInt() : 0;
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

constexpr int kShort = 1250; // about 50 pages
constexpr int kLong = 7500;  // about 300 pages

BENCHMARK(BM_ExportPdf)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportPdfOfDrawnPages)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LibreOfficeRtfToPdf)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportPng)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportJpeg)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportTiff)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportGif)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportBmp)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportEmf)->Arg(kLong)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv, [] {
        // Fonts, glyph caches and the allocator's first pages are taken once here, so
        // the peaks below are each export's own.
        QTextDocument doc;
        fillDocument(doc, 50);
        ExportDocument snapshot(doc);
        Quiet quiet;
        QTemporaryDir dir;
        (void)exportFullPdf(snapshot, dir.filePath(QStringLiteral("warm.pdf")), {}, quiet);
        (void)exportPageFiles(ExportKind::Png, snapshot, dir.filePath(QStringLiteral("warm")), {}, quiet);
    });
}
