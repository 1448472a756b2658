// Developer probe for the rich-text streams, using the word processor's own code.
//   rtfprobe text FILE       the plain text, UTF-8, one line per paragraph
//   rtfprobe rtf FILE OUT    read FILE and write it back as RTF to OUT
//   rtfprobe pages FILE      page starts for an A4 page with 20 mm margins

#include "PageLayout.h"
#include "RichTextStreams.h"

#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QTextDocument>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: rtfprobe text FILE | rtfprobe rtf FILE OUT | rtfprobe pages FILE\n", stderr);
    return 2;
}

bool load(const char* path, QTextDocument& doc)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "rtfprobe: cannot open %s\n", path);
        return false;
    }
    const QByteArray data = file.readAll();
    const platform::Status status = platform::readRichText(data, doc, platform::StreamFormat::Rtf);
    if (!status)
        std::fprintf(stderr, "rtfprobe: %s\n", qPrintable(status.error()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    // Pictures and layout need a GUI application; no window is shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QByteArray command = argv[1];
    QTextDocument doc;

    if (command == "text" && argc == 3) {
        if (!load(argv[2], doc))
            return 1;
        const QString text = platform::plainTextOf(doc, QStringLiteral("\n"));
        std::fwrite(text.toUtf8().constData(), 1, size_t(text.toUtf8().size()), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    if (command == "rtf" && argc == 4) {
        if (!load(argv[2], doc))
            return 1;
        QFile out(QString::fromLocal8Bit(argv[3]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "rtfprobe: cannot write %s\n", argv[3]);
            return 1;
        }
        out.write(platform::writeRichText(doc, platform::StreamFormat::Rtf));
        return 0;
    }
    if (command == "pages" && argc == 3) {
        if (!load(argv[2], doc))
            return 1;
        // A4 in twips, 20 mm (1134 twips) margins.
        const QRect page(0, 0, 11906, 16838);
        const QRect body = page.adjusted(1134, 1134, -1134, -1134);
        const int length = platform::documentLength(doc);
        int first = 0, number = 1;
        do {
            std::printf("page %d: %d\n", number++, first);
            const int next = platform::formatRange(doc, first, length, body, page, nullptr);
            if (next <= first)
                break;
            first = next;
        } while (first < length);
        return 0;
    }
    return usage();
}
