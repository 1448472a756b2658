// A 50-page PDF of page bitmaps, against zlib's own deflate of the same pixel bytes:
// the writer cannot beat the deflate it runs, so that is the floor it is measured by.
#include "tnpdf2.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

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
