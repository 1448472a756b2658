#include "PlainTextStream.h"
#include "RtfTestSupport.h"

#include <QFile>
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
        // Regression: UTF-8 without a mark opened as Windows-1252 ("cafÃ©").
        {"utf-8 without a mark", "caf\xc3\xa9 \xe2\x82\xac", StreamFormat::AnsiText, "caf\xc3\xa9 \xe2\x82\xac"},
        {"utf-8 in a file that is not rtf", "caf\xc3\xa9", StreamFormat::Rtf, "caf\xc3\xa9"},
        {"one byte that is not utf-8 makes all windows-1252", "caf\xc3\xa9 \xe9", StreamFormat::AnsiText, "caf\xc3\x83\xc2\xa9 \xc3\xa9"},
        {"overlong utf-8 is windows-1252", "\xc0\xaf", StreamFormat::AnsiText, "\xc3\x80\xc2\xaf"},
        {"encoded surrogate is windows-1252", "\xed\xa0\x80", StreamFormat::AnsiText, "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        {"utf-8 cut short is windows-1252", "caf\xc3", StreamFormat::AnsiText, "caf\xc3\x83"},
        {"four-byte utf-8", "\xf0\x9f\x98\x80", StreamFormat::AnsiText, "\xf0\x9f\x98\x80"},
        {"unicode without a mark stays utf-16", QByteArray("\xc3\xa9", 2), StreamFormat::UnicodeText, "\xea\xa7\x83"},
    };
    for (const ReadCase& c : cases) {
        QTextDocument d;
        EXPECT_TRUE(readRichText(c.bytes, d, c.format).ok()) << c.name;
        EXPECT_EQ(textOf(d).toStdString(), std::string(c.text)) << c.name;
    }
}

// The reader decodes a megabyte at a time: what straddles a piece boundary (a UTF-8
// sequence, a CR LF, a UTF-16 code unit) reads as if the file were one piece.
TEST(PlainTextStream, PieceBoundaries)
{
    const qsizetype piece = 1 << 20;
    struct Case { const char* name; QByteArray bytes; StreamFormat format; QString tail; int paragraphs; };
    const QByteArray fill(piece - 1, 'a');
    QByteArray utf16;
    for (int i = 0; i < piece / 2 + 1; ++i)
        utf16.append("b\0", 2);
    utf16.append("\xac\x20", 2);
    const Case cases[] = {
        {"utf-8 sequence", fill + "\xc3\xa9z", StreamFormat::AnsiText, QString::fromUtf8("a\xc3\xa9z"), 1},
        {"CR LF", fill + "\r\nz", StreamFormat::AnsiText, QStringLiteral("z"), 2},
        {"CR at the very end", fill + "\r", StreamFormat::AnsiText, QString(), 2},
        {"utf-16 across the boundary", utf16, StreamFormat::UnicodeText, QString::fromUtf8("b\xe2\x82\xac"), 1},
    };
    for (const Case& c : cases) {
        QTextDocument d;
        ASSERT_TRUE(readRichText(c.bytes, d, c.format).ok()) << c.name;
        EXPECT_EQ(d.blockCount(), c.paragraphs) << c.name;
        EXPECT_TRUE(textOf(d).endsWith(c.tail)) << c.name;
    }
}

TEST(PlainTextStream, CountsWhatAnAnsiSaveLoses)
{
    QTextDocument d;
    read("{\\rtf1 caf\\'e9 \\u8364? \\u969?\\par \\u-10179?\\u-8704? {\\pict\\pngblip 00}x\\line y}", d);
    // omega and the emoji (one pair) have no Windows-1252 code; the euro sign has.
    EXPECT_EQ(PlainTextStream::countUnencodableInAnsi(d), 2);
    EXPECT_EQ(PlainTextStream::countUnencodableInAnsi(d, StreamRange{0, 6}), 0);
    EXPECT_EQ(PlainTextStream::countUnencodableInAnsi(d, StreamRange{0, 8}), 1);
    QTextDocument empty;
    EXPECT_EQ(PlainTextStream::countUnencodableInAnsi(empty), 0);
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

namespace {

// The process's resident memory in bytes: now, or the peak since resetPeak().
qint64 residentBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Regression: a 200 MB plain-text file peaked at 2.3 to 4.1 GB: the whole text was
// decoded at once, copied again for each paragraph-end rule and inserted with undo. The
// reader now decodes a piece at a time; beyond the document (two bytes a character, and
// its paragraphs) it holds about a megabyte.
TEST(PlainTextStream, ReadingTakesLittleMoreThanTheDocument)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the resident peak under AddressSanitizer counts its quarantine of freed memory "
                    "and the red zones around every allocation, not the reader's own";
#endif
    QByteArray bytes;
    const QByteArray line = QByteArray(998, 'x') + "\r\n";
    while (bytes.size() < (24 << 20))
        bytes += line;
    if (!resetPeak() || residentBytes("VmRSS:") < 0)
        GTEST_SKIP() << "the peak of resident memory cannot be measured here";
    const qint64 before = residentBytes("VmRSS:");
    {
        QTextDocument d;
        ASSERT_TRUE(readRichText(bytes, d, StreamFormat::AnsiText).ok());
        ASSERT_EQ(d.blockCount(), bytes.size() / line.size() + 1);
    }
    const qint64 peak = residentBytes("VmHWM:") - before;
    // Measured: 2.9 times the file now (the document's UTF-16 text and the growth of its
    // buffer), 4.3 times before.
    EXPECT_LT(peak, bytes.size() * 7 / 2) << "peak " << peak / (1 << 20) << " MB for a " << bytes.size() / (1 << 20) << " MB file";
}

} // namespace
