// Writing what was read and reading it back gives the same document; the output is
// deterministic 7-bit RTF.

#include "RtfTestSupport.h"

#include <QTextCursor>

using namespace platform;
using namespace rtftest;

namespace {

const char* const kFixtures[] = {
    "features.rtf", "lists.rtf", "pictures.rtf", "pandoc-basic.rtf", "tables.rtf",
    "lo-features.rtf", "lo-lists.rtf", "lo-tables.rtf", "lo-pandoc-basic.rtf",
};

class RtfRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RtfRoundTrip, SameDocumentAfterWriteAndRead)
{
    QTextDocument first;
    read(fixture(GetParam()), first);
    const QByteArray written = writeRichText(first, StreamFormat::Rtf);
    for (char c : written)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "8-bit byte in the output";
    QTextDocument second;
    read(written, second);
    EXPECT_EQ(dump(second).toStdString(), dump(first).toStdString());
    EXPECT_EQ(second.property(kRevisionAuthorsProperty), first.property(kRevisionAuthorsProperty));
    EXPECT_EQ(second.property(kStyleNamesProperty), first.property(kStyleNamesProperty));
    // Deterministic: the same document writes the same bytes.
    EXPECT_EQ(writeRichText(second, StreamFormat::Rtf), written);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RtfRoundTrip, ::testing::ValuesIn(kFixtures), RowName());

TEST(RtfWriter, DocumentBuiltInQtRoundTrips)
{
    // A document the control edited (no RTF properties yet) writes what Qt shows.
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setProperty(QTextFormat::FontFamily, QStringLiteral("Courier New")); // the older of Qt's two face properties
    bold.setFontUnderline(true);
    c.insertText(QStringLiteral("plain "));
    c.insertText(QString::fromUtf8("bold \xe2\x82\xac \xce\xb1"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("http://example.com/"));
    c.insertText(QStringLiteral("link"), link);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("mem:1")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("mem:1"));
    c.insertImage(picture);

    QTextDocument back;
    read(writeRichText(d, StreamFormat::Rtf), back);
    EXPECT_EQ(textOf(back), textOf(d));
    EXPECT_EQ(formatOf(back, QStringLiteral("bold")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(back, QStringLiteral("bold")).fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(underlineKind(formatOf(back, QStringLiteral("bold"))), UnderlineKind::Single);
    EXPECT_FALSE(formatOf(back, QStringLiteral("plain")).hasProperty(QTextFormat::FontWeight));
    EXPECT_EQ(blockWith(back, QStringLiteral("link")).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(formatOf(back, QStringLiteral("link")).anchorHref(), QStringLiteral("http://example.com/"));
    const QTextImageFormat pic = formatOf(back, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    EXPECT_EQ(pic.intProperty(RichTextProperty::PictureType), int(PictureType::Png));
    const QImage shown = back.resource(QTextDocument::ImageResource, QUrl(pic.name())).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(3, 2));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(RtfWriter, SelectionOnly)
{
    QTextDocument d;
    read(R"({\rtf1 one {\b two}\par three\par})", d);
    // "one two\nthree": positions 4..11 are "two" + paragraph end + "thr".
    QTextDocument part;
    read(writeRichText(d, StreamFormat::Rtf, StreamRange{4, 11}), part);
    EXPECT_EQ(textOf(part), QStringLiteral("two\nthr"));
    EXPECT_EQ(formatOf(part, QStringLiteral("two")).fontWeight(), QFont::Bold);
}

TEST(RtfWriter, SymbolRunsKeepTheirCodes)
{
    QTextDocument d;
    read(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}{\f1 \'70\'e5}})", d);
    const QByteArray out = writeRichText(d, StreamFormat::Rtf);
    EXPECT_TRUE(out.contains("\\fcharset2 Symbol;"));
    EXPECT_TRUE(out.contains("p\\'e5")) << out.constData();
}

} // namespace

namespace {

// Regression (found by reading back what was written): a symbol-font run holding a
// character with a Windows-1252 code (an em dash, a euro sign) was written as that
// code, which in a symbol font reads back as the font's own 8-bit code.
TEST(RtfWriter, SymbolRunsKeepTheirUnicodeCharacters)
{
    QTextDocument d;
    read(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}{\f1 \'b7\emdash\u8364?}})", d);
    ASSERT_EQ(textOf(d), QString::fromUtf8("\xc2\xb7\xe2\x80\x94\xe2\x82\xac"));
    QTextDocument back;
    read(writeRichText(d, StreamFormat::Rtf), back);
    EXPECT_EQ(textOf(back), textOf(d));
}

} // namespace

namespace {

// Regression (found by reading back what was written): text in a font of another
// character set (here Cyrillic, \fcharset204) was written as Windows-1252 \'xx, which a
// reader takes in that font's code page: "cafe" with an e acute came back with a
// Cyrillic letter.
TEST(RtfWriter, TextInFontsOfOtherCharacterSetsKeepsItsCharacters)
{
    QTextDocument d;
    read(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}{\f2\fcharset161 Arial Greek;}})"
         R"({\f1 \'cf\'f0\'e8 caf\u233?\u8364?}{\f2 \'e1 \u8212?}})", d);
    ASSERT_EQ(textOf(d), QString::fromUtf8("\xd0\x9f\xd1\x80\xd0\xb8 caf\xc3\xa9\xe2\x82\xac\xce\xb1 \xe2\x80\x94"));
    QTextDocument back;
    read(writeRichText(d, StreamFormat::Rtf), back);
    EXPECT_EQ(textOf(back), textOf(d));
}

} // namespace

namespace {

// Regression: text without a size of its own took the size of whatever document it
// came into. A file without \fs opened at the window's 11 points instead of 12, and
// a formula in a 14-point box was copied without its size, so it arrived at the
// document's size.
struct UnsizedCase {
    const char* name;
    double writtenFrom; // the default size of the document that writes, 0: a file read as it is
    double readInto;    // the default size of the document that reads
    double shown;       // the size the text has there
};

const UnsizedCase kUnsizedCases[] = {
    {"file without fs opens at 12 points", 0, 11, 12},
    {"a 14 point document keeps its size", 14, 11, 14},
    {"a 9 point document keeps its size", 9, 12, 9},
    {"a 12 point document reads back at 12", 12, 16, 12},
};

class UnsizedText : public ::testing::TestWithParam<UnsizedCase> {};

double shownSize(const QTextDocument& d)
{
    const QTextCharFormat f = d.begin().begin().fragment().charFormat();
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : d.defaultFont().pointSizeF();
}

TEST_P(UnsizedText, KeepsTheSizeItWasShownAt)
{
    const UnsizedCase& c = GetParam();
    QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 x\par})";
    if (c.writtenFrom > 0) {
        QTextDocument from;
        QFont font = from.defaultFont();
        font.setPointSizeF(c.writtenFrom);
        from.setDefaultFont(font);
        QTextCursor(&from).insertText(QStringLiteral("x"));
        ASSERT_EQ(shownSize(from), c.writtenFrom);
        rtf = writeRichText(from, StreamFormat::Rtf);
    }
    QTextDocument into;
    QFont font = into.defaultFont();
    font.setPointSizeF(c.readInto);
    into.setDefaultFont(font);
    read(rtf, into);
    EXPECT_EQ(shownSize(into), c.shown) << rtf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnsizedText, ::testing::ValuesIn(kUnsizedCases), RowName());

TEST(RtfWriter, TextInTheDefaultTwelvePointsWritesNoSize)
{
    QTextDocument d;
    QFont font = d.defaultFont();
    font.setPointSize(12);
    d.setDefaultFont(font);
    QTextCursor(&d).insertText(QStringLiteral("x"));
    EXPECT_FALSE(writeRichText(d, StreamFormat::Rtf).contains("\\fs"));
}

} // namespace
