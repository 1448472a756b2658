#include "RtfTestSupport.h"

#include <QTextCursor>

using namespace platform;
using namespace rtftest;

namespace {

struct ReadCase {
    const char* name;
    QByteArray bytes;
    StreamFormat format;
    const char* text; // UTF-8
};

TEST(PlainTextStream, Reads)
{
    const ReadCase cases[] = {
        {"ansi", "caf\xe9 \x80\r\nnext", StreamFormat::AnsiText, "caf\xc3\xa9 \xe2\x82\xac\nnext"},
        {"ansi lone CR and LF", "a\rb\nc", StreamFormat::AnsiText, "a\nb\nc"},
        {"unicode without mark is little-endian", QByteArray("a\0\xac\x20", 4), StreamFormat::UnicodeText, "a\xe2\x82\xac"},
        {"unicode LE mark", QByteArray("\xff\xfe" "a\0\r\0\n\0b\0", 10), StreamFormat::UnicodeText, "a\nb"},
        {"unicode BE mark", QByteArray("\xfe\xff\0a\0b", 6), StreamFormat::UnicodeText, "ab"},
        {"utf-8 mark", "\xef\xbb\xbf\xc3\xa9", StreamFormat::UnicodeText, "\xc3\xa9"},
        {"odd trailing byte dropped", QByteArray("a\0b", 3), StreamFormat::UnicodeText, "a"},
        {"mark wins over ansi", QByteArray("\xff\xfe" "a\0", 4), StreamFormat::AnsiText, "a"},
        {"rtf that is not rtf", "plain \xe9", StreamFormat::Rtf, "plain \xc3\xa9"},
        {"rtf format with a unicode mark", QByteArray("\xff\xfe{\0\\\0", 6), StreamFormat::Rtf, "{\\"},
    };
    for (const ReadCase& c : cases) {
        QTextDocument d;
        EXPECT_TRUE(readRichText(c.bytes, d, c.format).ok()) << c.name;
        EXPECT_EQ(textOf(d).toStdString(), std::string(c.text)) << c.name;
    }
}

TEST(PlainTextStream, WritesWholeAndSelection)
{
    QTextDocument d;
    read(R"({\rtf1 caf\'e9 \u945?\par two\line three})", d);
    EXPECT_EQ(writeRichText(d, StreamFormat::AnsiText), QByteArray("caf\xe9 ?\r\ntwo\r\nthree"));
    const QByteArray unicode = writeRichText(d, StreamFormat::UnicodeText);
    EXPECT_TRUE(unicode.startsWith("\xff\xfe" "c\0"));
    QTextDocument back;
    EXPECT_TRUE(readRichText(unicode, back, StreamFormat::UnicodeText).ok());
    EXPECT_EQ(textOf(back), textOf(d));
    // Selection: "\xe9 \x3b1" across the paragraph end into "tw".
    EXPECT_EQ(writeRichText(d, StreamFormat::AnsiText, StreamRange{3, 9}), QByteArray("\xe9 ?\r\ntw"));
}

} // namespace
