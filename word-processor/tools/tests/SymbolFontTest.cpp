#include "SymbolFont.h"

#include "platform/richtext/PageLayout.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RichTextStreams.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QImage drawn(const QString& family, const QString& text)
{
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font(family);
    font.setPixelSize(32);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(10, 44), text);
    return image;
}

// Pixels that differ clearly, as a share of the reference's ink. The stand-in is
// hinted a little differently from the system's copy of its source font, so the
// same glyphs differ in a few edge pixels, other glyphs in most of their ink.
double inkDifference(const QImage& drawn, const QImage& reference)
{
    int differing = 0, ink = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const int r = qGray(reference.pixel(x, y));
            differing += qAbs(qGray(drawn.pixel(x, y)) - r) > 64;
            ink += r < 128;
        }
    return ink == 0 ? 1.0 : double(differing) / ink;
}

// The page bitmap of a document, as the print and export roads render it.
QImage pageOf(const QTextDocument& document)
{
    QImage page(693, 950, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    const QRect twips(720, 720, 9000, 12000);
    QPainter painter(&page);
    platform::formatRange(document, 0, document.characterCount() - 1, twips, twips, &painter);
    return page;
}

TEST(SymbolFont, IsInstalledAsTheSymbolFace)
{
    ASSERT_TRUE(installSymbolFont());
    EXPECT_TRUE(QFontDatabase::families().contains("Symbol"));
    EXPECT_TRUE(symbolFontFamilies().contains("Symbol"));
    EXPECT_TRUE(QFontDatabase::families().contains("Wingdings"));
    EXPECT_TRUE(symbolFontFamilies().contains("Wingdings"));
}

struct GlyphCase {
    const char* name;
    const char* face;
    QString codes;   // as the document keeps them
    QString unicode; // what they stand for
};

class SymbolGlyphs : public testing::TestWithParam<GlyphCase> {};

TEST_P(SymbolGlyphs, CodesShowTheCharactersTheyStandFor)
{
    ASSERT_TRUE(installSymbolFont());
    const QImage symbol = drawn(GetParam().face, GetParam().codes);
    EXPECT_LT(inkDifference(symbol, drawn("DejaVu Sans", GetParam().unicode)), 0.2);
    EXPECT_GT(inkDifference(symbol, drawn("DejaVu Sans", GetParam().codes)), 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Encoding, SymbolGlyphs,
    testing::Values(GlyphCase{"Greek", "Symbol", "abgDW", QStringLiteral("\u03b1\u03b2\u03b3\u0394\u03a9")},
                    GlyphCase{"Operators", "Symbol", QStringLiteral("\u00f2\u00e5\u00d6\u00a5\u00b9"), QStringLiteral("\u222b\u2211\u221a\u221e\u2260")},
                    GlyphCase{"Arrows", "Symbol", QStringLiteral("\u00ae\u00ac\u00de"), QStringLiteral("\u2192\u2190\u21d2")},
                    GlyphCase{"BracketPieces", "Symbol", QStringLiteral("\u00e6\u00e7\u00e8"), QStringLiteral("\u239b\u239c\u239d")},
                    GlyphCase{"WingdingsFaces", "Wingdings", "JKL", QStringLiteral("\u263a\U0001f610\u2639")},
                    // The touchtone telephone is missing from DejaVu Sans: its nearest, the black telephone.
                    GlyphCase{"WingdingsTelephoneStandsInForItsGap", "Wingdings", "(", QStringLiteral("\u260e")},
                    GlyphCase{"WingdingsSigns", "Wingdings", QStringLiteral("\u00ab\u00fc^"), QStringLiteral("\u2605\u2714\u2648")},
                    GlyphCase{"WingdingsArrows", "Wingdings", QStringLiteral("\u00ef\u00f0\u00f1"), QStringLiteral("\u21e6\u21e8\u21e7")},
                    GlyphCase{"WingdingsClocksStandInForTheirGaps", "Wingdings", QStringLiteral("\u00b7\u00c2"), QStringLiteral("\u25f7\u25f7")}),
    [](const testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.name); });

struct PageCase {
    const char* name;
    const char* face;
    const char* codes; // the run as the document keeps it
    QString unicode;   // what it stands for
};

class SymbolPages : public testing::TestWithParam<PageCase> {};

// A document with a run in a symbol font: drawn as the characters the codes stand
// for on its page, written back with the same 8-bit codes and the symbol
// character set.
TEST_P(SymbolPages, PageShowsTheCharactersWhileTheRtfKeepsTheCodes)
{
    ASSERT_TRUE(installSymbolFont());
    const PageCase& row = GetParam();
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1\\ftech\\fcharset2 ") + row.face
                           + ";}}\\f0\\fs48 x = {\\f1 " + row.codes + "}\\par}";
    QTextDocument document;
    ASSERT_TRUE(platform::readRichText(rtf, document, platform::StreamFormat::Rtf).ok());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("x = ") + QLatin1StringView(row.codes));

    QTextDocument shown;
    QTextCursor c(&shown);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("DejaVu Sans")});
    f.setFontPointSize(24);
    c.insertText(QStringLiteral("x = ") + row.unicode, f);
    EXPECT_LT(inkDifference(pageOf(document), pageOf(shown)), 0.2);
    QTextDocument latin;
    QTextCursor l(&latin);
    l.insertText(QStringLiteral("x = ") + QLatin1StringView(row.codes), f);
    EXPECT_GT(inkDifference(pageOf(document), pageOf(latin)), 0.3);

    const QByteArray written = platform::writeRichText(document, platform::StreamFormat::Rtf);
    EXPECT_TRUE(written.contains(QByteArray("\\fcharset2 ") + row.face)) << written.toStdString();
    EXPECT_TRUE(written.contains(row.codes)) << written.toStdString();
    EXPECT_FALSE(written.contains("\\u" + QByteArray::number(row.unicode.at(0).unicode()))) << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SymbolPages,
    testing::Values(PageCase{"SymbolGreek", "Symbol", "a+b", QStringLiteral("\u03b1+\u03b2")},
                    PageCase{"WingdingsSmileAndTelephone", "Wingdings", "J(", QStringLiteral("\u263a\u260e")}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
