// libFuzzer target: the RTF reader on arbitrary bytes, then the writer on what it read
// and the reader again on that.

#include "RichTextStreams.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTextDocument document;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)platform::readRichText(bytes, document, platform::StreamFormat::Rtf);
    const QByteArray rtf = platform::writeRichText(document, platform::StreamFormat::Rtf);
    QTextDocument again;
    if (!platform::readRichText(rtf, again, platform::StreamFormat::Rtf))
        std::abort(); // what the writer wrote must read back cleanly
    return 0;
}
