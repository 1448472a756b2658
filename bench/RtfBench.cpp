// RTF read and write of a generated document of about 300 A4 pages (mixed character
// formats, lists, tables, pictures, hard page breaks), in MB/s of RTF; and the read of
// a plain-text file of 20 MB.
#include "BenchMain.h"
#include "RichTextStreams.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <random>

using namespace platform;

namespace {

QByteArray generateRtf()
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray pict = "{\\pict\\pngblip\\picw48\\pich32\\picwgoal720\\pichgoal480\r\n" + png.toHex() + "}";

    std::mt19937 random(20261226);
    const char* const words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing",
                                 "elit", "sed", "do", "eiusmod", "tempor", "caf\\'e9", "\\u8364?", "labore"};
    std::uniform_int_distribution<int> word(0, 14);
    std::uniform_int_distribution<int> style(0, 7);

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
                     "{\\f2\\fcharset2 Symbol;}}{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue200;}\r\n";
    for (int para = 0; para < 2600; ++para) {
        if (para % 260 == 259)
            rtf += "\\page ";
        if (para % 40 == 0) {
            rtf += "\\pard\\keepn\\sb240\\sa120{\\b\\fs32 Heading " + QByteArray::number(para / 40) + "}\\par\r\n";
            continue;
        }
        if (para % 40 < 5) {
            rtf += "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}\\li720\\fi-360 list item\\par\r\n";
            continue;
        }
        if (para % 97 == 0) {
            rtf += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl cell one\\cell cell two\\cell\\row\r\n";
            continue;
        }
        rtf += "\\pard\\sa120\\sl276\\slmult1\\qj ";
        for (int w = 0; w < 90; ++w) {
            switch (style(random)) {
            case 0: rtf += "{\\b "; rtf += words[word(random)]; rtf += "} "; break;
            case 1: rtf += "{\\i\\cf1 "; rtf += words[word(random)]; rtf += "} "; break;
            case 2: rtf += "{\\ul\\f1\\fs28 "; rtf += words[word(random)]; rtf += "} "; break;
            default: rtf += words[word(random)]; rtf += ' '; break;
            }
        }
        if (para % 50 == 7)
            rtf += pict;
        rtf += "\\par\r\n";
    }
    rtf += "}";
    return rtf;
}

const QByteArray& sampleRtf()
{
    static const QByteArray rtf = generateRtf();
    return rtf;
}

void BM_RtfRead(benchmark::State& state)
{
    const QByteArray& rtf = sampleRtf();
    for (auto _ : state) {
        QTextDocument document;
        const Status s = readRichText(rtf, document, StreamFormat::Rtf);
        benchmark::DoNotOptimize(s.ok());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond);

void BM_RtfWrite(benchmark::State& state)
{
    QTextDocument document;
    (void)readRichText(sampleRtf(), document, StreamFormat::Rtf);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray out = writeRichText(document, StreamFormat::Rtf);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_RtfWrite)->Unit(benchmark::kMillisecond);

// 20 MB of ANSI text in lines of some 80 characters, as a large log or export.
const QByteArray& sampleText()
{
    static const QByteArray text = [] {
        QByteArray t;
        for (int i = 0; t.size() < (20 << 20); ++i)
            t += "The quick brown fox jumps over the lazy dog, caf\xe9 number " + QByteArray::number(i) + " and more.\r\n";
        return t;
    }();
    return text;
}

void BM_PlainTextRead(benchmark::State& state)
{
    const QByteArray& text = sampleText();
    for (auto _ : state) {
        QTextDocument document;
        const Status s = readRichText(text, document, StreamFormat::AnsiText);
        benchmark::DoNotOptimize(s.ok());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_PlainTextRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
