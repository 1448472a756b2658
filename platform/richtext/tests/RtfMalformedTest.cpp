// Hostile and broken input: each case ends with an error or with text, never a crash,
// a hang or an unbounded allocation.

#include "RtfReader.h"
#include "RtfTestSupport.h"

using namespace platform;
using namespace rtftest;

namespace {

struct BadCase {
    const char* name;
    QByteArray rtf;
    bool ok;             // the status expected
    const char* text;    // the text expected, UTF-8
};

QByteArray repeated(const char* piece, int times)
{
    return QByteArray(piece).repeated(times);
}

std::vector<BadCase> badCases()
{
    return {
        {"depth 10000", "{\\rtf1 a" + repeated("{", 10000) + "deep" + repeated("}", 10000) + "b}", false, "ab"},
        {"depth 10000 never closed", "{\\rtf1 a" + repeated("{\\b ", 10000), false, "a"},
        {"bin larger than the file", "{\\rtf1 a{\\pict\\pngblip\\bin999999999 xyz}}", false, "a"},
        {"bin larger than the file outside a picture", "{\\rtf1 a\\bin2000000000 xy", false, "a"},
        {"truncated in a hex escape", "{\\rtf1 caf\\'e", false, "caf"},
        {"truncated after the backslash", "{\\rtf1 abc\\", false, "abc"},
        {"bad hex escape dropped", "{\\rtf1 a\\'zzb}", true, "azzb"},
        {"unbalanced: group never closed", "{\\rtf1 one\\par two", false, "one\ntwo"},
        {"unbalanced: extra closing braces", "{\\rtf1 one}}}}", true, "one"},
        {"parameter overflow", "{\\rtf1\\fs99999999999999999999 a\\li-99999999999999 b\\u99999999999 c}", true, "ab?"},
        {"negative unicode overflow", "{\\rtf1 \\u-2147483648 x}", true, "?"},
        {"uc overflow", "{\\rtf1\\uc2147483647\\u8364 abc d}", true, "\xe2\x82\xac"},
        {"unknown destinations", "{\\rtf1{\\*\\x{\\*\\y z}}{\\*\\q}ok}", true, "ok"},
        {"huge picture size", "{\\rtf1{\\pict\\emfblip\\picw2147483647\\pich2147483647\\picwgoal2147483647\\pichgoal2147483647 0102}x}", true, "\xef\xbf\xbcx"},
        {"picture without data", "{\\rtf1{\\pict\\pngblip}x}", true, "x"},
        {"undecodable png", "{\\rtf1{\\pict\\pngblip 00112233}x}", true, "\xef\xbf\xbcx"},
        {"dib with a lying header", "{\\rtf1{\\pict\\dibitmap0 ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff}x}", true, "\xef\xbf\xbcx"},
        {"cell without a table", "{\\rtf1 a\\cell b\\row c}", true, "a\nbc"},
        {"row without cells", "{\\rtf1\\trowd\\row x}", true, "x"},
        {"more cells than cellx", "{\\rtf1\\trowd\\cellx100\\pard\\intbl a\\cell b\\cell c\\cell\\row}", true, "\na\nb\nc\n"},
        {"nested fields and objects", "{\\rtf1" + repeated("{\\field{\\fldrslt ", 40) + "x" + repeated("}}", 40) + "}", true, "x"},
        {"result outside an object", "{\\rtf1{\\result r}s}", true, "s"},
        {"NUL bytes", QByteArray("{\\rtf1 a\0b}", 11), true, "ab"},
        // Regression: the tokenizer recursed once per NUL byte or broken escape, and
        // 100 KB of them overflowed the stack of Debug and sanitizer builds.
        {"100 000 NUL bytes", fixture("nul-100k.rtf"), true, "ab"},
        {"100 000 broken escapes", fixture("escape-chain-100k.rtf"), true, "ab"},
        // Regression: libpng allocated the 1.9 GB a damaged text chunk claimed; the
        // picture now goes through our bounded decoder.
        {"png whose chunk claims 1.9 GB", fixture("png-chunk-length-1.9GB.rtf"), false, "\xef\xbf\xbc"},
        // Regression (found by reading back what was written): text before a kept
        // destination in its group was kept with it, and so written twice.
        {"text before a kept destination in its group",
         "{\\rtf1 a{x\\footnote\\pard n}{y\\object\\objemb{\\*\\objdata 01}}{z\\header H}b}", true,
         "ax\xef\xbf\xbcy\xef\xbf\xbczb"},
        {"empty", "", true, ""},
        {"only the signature", "{\\rtf", false, ""},
    };
}

TEST(RtfMalformed, EndsWithErrorOrText)
{
    for (const BadCase& c : badCases()) {
        QTextDocument d;
        const Status s = readRichText(c.rtf, d, StreamFormat::Rtf);
        EXPECT_EQ(s.ok(), c.ok) << c.name << ": " << s.error().toStdString();
        if (!s.ok()) {
            EXPECT_FALSE(s.error().isEmpty()) << c.name;
        }
        EXPECT_EQ(textOf(d).toStdString(), std::string(c.text)) << c.name;
        // What was read writes out and reads back cleanly.
        QTextDocument again;
        EXPECT_TRUE(readRichText(writeRichText(d, StreamFormat::Rtf), again, StreamFormat::Rtf).ok()) << c.name;
        EXPECT_EQ(textOf(again), textOf(d)) << c.name;
    }
}

TEST(RtfMalformed, LimitsBoundPicturesAndText)
{
    RtfReadLimits limits;
    limits.maxBinaryBytes = 8;
    limits.maxTextChars = 5;
    QTextDocument d;
    const Status s = readRtf("{\\rtf1 ab{\\pict\\pngblip 00112233445566778899}cdefgh}", d, limits);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(textOf(d), QStringLiteral("abcde")); // the oversized picture is dropped
}

} // namespace

namespace {

// Inputs the fuzzer found: an object whose groups do not balance before its result, and
// a list whose only paragraph Qt removes while the reader still builds on it.
// Regression (the last two): the writer copied an object's groups deeper than the
// reader accepts, so the saved file always reopened with "nested too deeply".
TEST(RtfMalformed, FuzzFindingsReadAndWriteBack)
{
    for (const char* name : {"fuzz-object-unbalanced.rtf", "fuzz-list-removed.rtf", "object-deep-roundtrip.rtf",
                             "fuzz-roundtrip-too-deep.rtf"}) {
        QTextDocument d;
        read(fixture(name), d, true);
        const QByteArray out = writeRichText(d, StreamFormat::Rtf);
        QTextDocument again;
        const Status s = readRichText(out, again, StreamFormat::Rtf);
        EXPECT_TRUE(s.ok()) << name << ": " << s.error().toStdString();
        EXPECT_EQ(textOf(again), textOf(d)) << name;
    }
}

} // namespace
