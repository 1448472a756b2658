// A 50-page PDF of page bitmaps, against zlib's own deflate of the same pixel bytes on
// one thread (the writer compresses pages on several, so it may come in under it), and
// the writer's peak memory for documents of 50 and 300 pages saved to a file.
#include "tnpdf2.h"
#include "PeakMemory.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

using bench_support::peakMemoryMiB;
using bench_support::resetPeakMemory;

constexpr int kPages = 50;
constexpr int kWidth = 693;
constexpr int kHeight = 950;

// A white page with lines of dark word-shaped blocks, different on every page.
QImage pageBitmap(unsigned seed)
{
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    page.fill(qRgb(255, 255, 255));
    std::mt19937 random(seed);
    for (int top = 60; top + 12 < kHeight - 60; top += 18) {
        int x = 50;
        while (x < kWidth - 50) {
            const int word = 8 + int(random() % 60);
            const QRgb ink = random() % 10 == 0 ? qRgb(180, 20, 20) : qRgb(20, 20, 20);
            for (int y = top; y < top + 12; ++y)
                for (int i = x; i < std::min(x + word, kWidth - 50); ++i)
                    if (random() % 3)
                        page.setPixel(i, y, ink);
            x += word + 6;
        }
    }
    // What the export hands over: 24 bits, red and blue swapped.
    return page.rgbSwapped().convertToFormat(QImage::Format_BGR888);
}

const std::vector<QImage>& pages()
{
    static const std::vector<QImage> all = [] {
        std::vector<QImage> out;
        for (int k = 0; k < kPages; ++k)
            out.push_back(pageBitmap(unsigned(k + 1)));
        return out;
    }();
    return all;
}

QByteArray rawRows(const QImage& image)
{
    QByteArray raw;
    for (int y = 0; y < image.height(); ++y)
        raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 3);
    return raw;
}

constexpr int64_t kRawBytes = int64_t(kPages) * kWidth * kHeight * 3;

// A document of many page bitmaps saved to a file: the writer's own peak memory beyond
// the bitmaps the caller holds, which should not grow with the page count.
void BM_PdfSavedToFile(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<QImage> bitmaps = pages();
    QTemporaryDir dir;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakMemory();
        const double base = peakMemoryMiB();
        state.ResumeTiming();
        TPrintPDF1 pdf;
        pdf.PageWidth = 596;
        pdf.PageHeight = 842;
        pdf.FileName = dir.filePath(QStringLiteral("out.pdf"));
        pdf.BeginDoc();
        for (int k = 0; k < count; ++k) {
            if (k)
                pdf.NewPage();
            if (!pdf.DrawBitmap(0, 0, bitmaps[std::size_t(k % kPages)])) {
                state.SkipWithError("DrawBitmap refused the page");
                return;
            }
        }
        if (!pdf.EndDoc()) {
            state.SkipWithError("EndDoc failed");
            return;
        }
        state.PauseTiming();
        peak = std::max(peak, peakMemoryMiB() - base);
        state.ResumeTiming();
    }
    state.counters["pages_per_s"] = benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = peak;
}
// First, so that no earlier benchmark's freed memory hides a growth.
BENCHMARK(BM_PdfSavedToFile)->ArgName("pages")->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PdfOfPageBitmaps(benchmark::State& state)
{
    const bool compress = state.range(0) != 0;
    std::vector<QImage> bitmaps = pages();
    qsizetype size = 0;
    for (auto _ : state) {
        TPrintPDF1 pdf;
        pdf.PageWidth = 596;
        pdf.PageHeight = 842;
        pdf.Compress = compress;
        pdf.BeginDoc();
        for (int k = 0; k < kPages; ++k) {
            if (k)
                pdf.NewPage();
            if (!pdf.DrawBitmap(0, 0, bitmaps[std::size_t(k)])) {
                state.SkipWithError("DrawBitmap refused the page");
                return;
            }
        }
        const QByteArray file = pdf.finishDocument();
        size = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.SetBytesProcessed(state.iterations() * kRawBytes);
    state.counters["file_MB"] = double(size) / 1e6;
}
BENCHMARK(BM_PdfOfPageBitmaps)->ArgName("compress")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ZlibDeflateOfTheSameBytes(benchmark::State& state)
{
    std::vector<QByteArray> raws;
    for (const QImage& page : pages())
        raws.push_back(rawRows(page));
    std::vector<Bytef> out(compressBound(uLong(raws.front().size())));
    for (auto _ : state) {
        for (const QByteArray& raw : raws) {
            uLongf size = uLongf(out.size());
            compress2(out.data(), &size, reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()),
                      Z_DEFAULT_COMPRESSION);
            benchmark::DoNotOptimize(size);
        }
    }
    state.SetBytesProcessed(state.iterations() * kRawBytes);
}
BENCHMARK(BM_ZlibDeflateOfTheSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
