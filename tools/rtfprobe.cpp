// Developer probe of the rich-text streams, over the same code the word processor uses.
//   rtfprobe text FILE       the document's plain text, UTF-8, one line per paragraph
//   rtfprobe rtf FILE OUT    reads FILE and writes it back as RTF to OUT
//   rtfprobe pages FILE      page starts on A4 with 20 mm margins
//   rtfprobe dict            the fuzz dictionary of the reader's control words

#include "PageLayout.h"
#include "RichTextStreams.h"
#include "RtfVocabulary.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: rtfprobe text FILE | rtfprobe rtf FILE OUT | rtfprobe pages FILE | rtfprobe dict\n", stderr);
    return 2;
}

bool load(const QString& path, QTextDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "rtfprobe: cannot open %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    const platform::Status status = platform::readRichText(bytes, document, platform::StreamFormat::Rtf);
    if (!status)
        std::fprintf(stderr, "rtfprobe: %s\n", qPrintable(status.error()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == QLatin1String("dict")) {
        const QByteArray dictionary = platform::rtf::fuzzDictionary();
        std::fwrite(dictionary.constData(), 1, size_t(dictionary.size()), stdout);
        return 0;
    }
    if (args.size() < 3)
        return usage();
    const QString command = args[1];
    QTextDocument document;
    if (command == QLatin1String("text") && args.size() == 3) {
        if (!load(args[2], document))
            return 1;
        QString text = platform::plainTextOf(document, QStringLiteral("\n"));
        text.remove(QChar::ObjectReplacementCharacter);
        const QByteArray out = text.toUtf8() + '\n';
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    if (command == QLatin1String("rtf") && args.size() == 4) {
        if (!load(args[2], document))
            return 1;
        QFile out(args[3]);
        const QByteArray rtf = platform::writeRichText(document, platform::StreamFormat::Rtf);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(rtf) != rtf.size()) {
            std::fprintf(stderr, "rtfprobe: cannot write %s\n", qPrintable(args[3]));
            return 1;
        }
        return 0;
    }
    if (command == QLatin1String("pages") && args.size() == 3) {
        if (!load(args[2], document))
            return 1;
        // A4 with 20 mm margins, in twips.
        const QRect page(0, 0, 11906, 16838);
        const int margin = 1134;
        const QRect body = page.adjusted(margin, margin, -margin, -margin);
        platform::PageLayout layout(document);
        const int length = layout.length();
        int first = 0;
        do {
            std::printf("%d\n", first);
            const int next = layout.formatRange(first, length, body, page, static_cast<QPainter*>(nullptr));
            if (next <= first)
                break;
            first = next;
        } while (first < length);
        return 0;
    }
    return usage();
}
