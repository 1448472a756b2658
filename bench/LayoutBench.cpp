// Page layout of a generated document of about 300 A4 pages (mixed character formats,
// headings, lists, pictures, hard page breaks), in pages per second: laying the whole
// document out from a fresh copy, and drawing every page onto a page bitmap. Then
// plain documents of 1,000 to 10,000 pages: time and memory should grow with the
// pages, no faster.
#include "BenchMain.h"
#include "PageLayout.h"
#include "RichTextProperties.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

using namespace platform;

namespace {

// A4 with 20 mm margins, in twips.
const QRect kContent(1134, 1134, 11906 - 2 * 1134, 16838 - 2 * 1134);

std::unique_ptr<QTextDocument> generateDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont("DejaVu Sans", 11));
    QImage picture(240, 160, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 200));
    doc->addResource(QTextDocument::ImageResource, QUrl("bench:pic"), picture);

    std::mt19937 random(20261226);
    const QStringList words = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing",
                               "elit", "sed", "do", "eiusmod", "tempor", "incididunt", "ut", "labore"};
    std::uniform_int_distribution<int> word(0, int(words.size()) - 1);
    std::uniform_int_distribution<int> runLength(3, 12);
    std::uniform_int_distribution<int> style(0, 5);

    QTextCursor c(doc.get());
    for (int para = 0; para < 3150; ++para) {
        if (para > 0)
            c.insertBlock();
        QTextBlockFormat bf;
        setSpaceAfter(bf, 120);
        setSpaceBefore(bf, para % 7 == 0 ? 240 : 0);
        if (para % 9 == 4)
            setLineSpacing(bf, LineSpacingRule::OneAndHalf, 30);
        setHardPageBreak(bf, para % 200 == 199);
        c.setBlockFormat(bf);
        if (para % 25 == 10) {
            QTextListFormat lf;
            lf.setStyle(para % 2 ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            c.createList(lf);
        }
        if (para % 40 == 20) {
            QTextImageFormat image;
            image.setName("bench:pic");
            image.setWidth(240);
            image.setHeight(160);
            c.insertImage(image);
            continue;
        }
        const int runs = para % 7 == 0 ? 1 : 6;
        for (int r = 0; r < runs; ++r) {
            QTextCharFormat cf;
            switch (style(random)) {
            case 1: cf.setFontWeight(QFont::Bold); break;
            case 2: cf.setFontItalic(true); break;
            case 3: setUnderline(cf, r % 2 ? UnderlineKind::Double : UnderlineKind::Word); break;
            case 4: cf.setFontPointSize(14); break;
            default: break;
            }
            if (para % 7 == 0)
                cf.setFontPointSize(16);
            QString text;
            for (int n = runLength(random); n > 0; --n)
                text += words[word(random)] + QLatin1Char(' ');
            c.insertText(text, cf);
        }
    }
    return doc;
}

int paginate(PageLayout& layout, QPainter* painter)
{
    int pages = 0;
    for (int at = 0; at < layout.length(); ++pages)
        at = layout.formatRange(at, layout.length(), kContent, kContent, painter);
    return pages;
}

void BM_LayoutWholeDocument(benchmark::State& state)
{
    const auto doc = generateDocument();
    int pages = 0;
    for (auto _ : state) {
        PageLayout layout(*doc);
        pages = paginate(layout, nullptr);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutWholeDocument)->Unit(benchmark::kMillisecond);

void BM_DrawEveryPage(benchmark::State& state)
{
    const auto doc = generateDocument();
    PageLayout layout(*doc);
    paginate(layout, nullptr); // layout cached; this measures drawing
    QImage page(693, 950, QImage::Format_ARGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (int at = 0; at < layout.length(); ++pages) {
            page.fill(Qt::white);
            QPainter painter(&page);
            at = layout.formatRange(at, layout.length(), kContent, kContent, &painter);
        }
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawEveryPage)->Unit(benchmark::kMillisecond);

// Paragraphs of three lines in a 24-point font, six and a half to the page.
std::unique_ptr<QTextDocument> generatePages(int pages)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont("DejaVu Sans", 24));
    const QString paragraph = QString("lorem ipsum dolor sit amet ").repeated(4) + "consectetur";
    QTextCursor c(doc.get());
    c.beginEditBlock();
    const int paragraphs = pages * 13 / 2;
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(paragraph);
    }
    c.endEditBlock();
    return doc;
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

void BM_LayoutManyPages(benchmark::State& state)
{
    const auto doc = generatePages(int(state.range(0)));
    int pages = 0;
    long grown = 0;
    double seconds = 0;
    for (auto _ : state) {
        const long before = residentKilobytes();
        const auto start = std::chrono::steady_clock::now();
        PageLayout layout(*doc);
        pages = paginate(layout, nullptr);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        grown = residentKilobytes() - before;
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["ms/page"] = 1000 * seconds / double(state.iterations()) / std::max(pages, 1);
    state.counters["KB/page"] = double(grown) / std::max(pages, 1);
}
BENCHMARK(BM_LayoutManyPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
