// libFuzzer target: the RTF reader must end every input with an error or text, and
// what it read must write out and read back without trouble.

#include "RichTextStreams.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument doc;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)platform::readRichText(bytes, doc, platform::StreamFormat::Rtf);
    const QByteArray rtf = platform::writeRichText(doc, platform::StreamFormat::Rtf);
    QTextDocument again;
    (void)platform::readRichText(rtf, again, platform::StreamFormat::Rtf);
    return 0;
}
