#include "RtfTestSupport.h"

#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QTextCursor>
#include <map>

using namespace platform;
using namespace rtftest;

namespace {

struct TextCase {
    const char* name;
    const char* rtf;
    const char* text; // UTF-8, paragraphs joined by LF
};

const TextCase kTextCases[] = {
    {"plain", R"({\rtf1 Hello world})", "Hello world"},
    {"line ends in the source mean nothing", "{\\rtf1 Hel\r\nlo\nthere}", "Hellothere"},
    {"last par ends the last paragraph", R"({\rtf1 one\par two\par})", "one\ntwo"},
    {"empty paragraphs stay", R"({\rtf1 one\par\par two})", "one\n\ntwo"},
    {"escaped symbols", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
    {"hex in windows-1252", R"({\rtf1\ansi caf\'e9 \'80\'96})", "caf\xc3\xa9 \xe2\x82\xac\xe2\x80\x93"},
    {"ansicpg other than 1252", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", "\xd0\x9f\xd1\x80\xd0\xb8"},
    {"font charset picks the code page",
     R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset161 Greek;}}\f1 \'e1\f0 \'e1})", "\xce\xb1\xc3\xa1"},
    {"double-byte code page", R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'93\'fa\'96\'7b})", "\xe6\x97\xa5\xe6\x9c\xac"},
    {"symbol font keeps 8-bit codes",
     R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}{\f1 \'61\'b7}})", "a\xc2\xb7"},
    {"unicode with one skipped char", R"({\rtf1 \u8364?\u-4064?})", "\xe2\x82\xac\xef\x80\xa0"},
    {"uc2 skips two, hex counts as one", R"({\rtf1\uc2\u8212\'97\'97x})", "\xe2\x80\x94x"},
    {"uc0 skips nothing", R"({\rtf1\uc0\u8212 x})", "\xe2\x80\x94x"},
    {"uc is scoped to the group", R"({\rtf1{\uc2 a}\u8212?b})", "a\xe2\x80\x94" "b"},
    {"specials", R"({\rtf1 \tab\line\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~})",
     "\t\n\xe2\x80\x94\xe2\x80\x93\xe2\x80\xa2\xe2\x80\x98\xe2\x80\x99\xe2\x80\x9c\xe2\x80\x9d\xc2\xa0"},
    {"header destinations are not text",
     R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\generator G;}Body})",
     "Body"},
    {"unknown starred destination is skipped", R"({\rtf1 a{\*\whatever b{\nested c}}d})", "ad"},
    {"unknown word without star is ignored, its text kept", R"({\rtf1 a{\whatever b}c})", "abc"},
    // The footnote is an object where it stands (its text is its property); headers
    // and footers are not shown.
    {"header and footer not shown, footnote an object", R"({\rtf1{\header H}{\footer F}a{\footnote N}b})", "a\xef\xbf\xbc" "b"},
    {"list fallback text skipped", R"({\rtf1{\pntext 1.\tab}{\listtext 2.\tab}x})", "x"},
    {"field shows its result", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} after})", "link after"},
    {"nonshppict alternative skipped", R"({\rtf1 a{\nonshppict{\pict\wmetafile8 0102}}b})", "ab"},
    {"text after the root group is ignored", R"({\rtf1 a}junk)", "a"},
    {"hard page break keeps the text", R"({\rtf1 one\page two})", "one\ntwo"},
    {"literal tab byte", "{\\rtf1 a\tb}", "a\tb"},
    {"upr shows the unicode copy once", R"({\rtf1 a{\upr{b?}{\*\ud{b\u8364?}}}c})", "ab\xe2\x82\xac" "c"},
};

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, Reads)
{
    QTextDocument d;
    read(GetParam().rtf, d);
    EXPECT_EQ(textOf(d).toStdString(), std::string(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfText, ::testing::ValuesIn(kTextCases), RowName());

TEST(RtfReader, NotRtfLoadsAsPlainText)
{
    QTextDocument d;
    read("just text\r\nsecond \xe9", d);
    EXPECT_EQ(textOf(d), QString::fromUtf8("just text\nsecond \xc3\xa9"));
}

TEST(RtfReader, CharacterFormats)
{
    QTextDocument d;
    read(fixture("features.rtf"), d);
    struct Expect { const char* run; UnderlineKind underline; };
    for (const Expect& e : {Expect{"single", UnderlineKind::Single}, Expect{"thick", UnderlineKind::Thick},
                            Expect{"double", UnderlineKind::Double}, Expect{"word", UnderlineKind::Word},
                            Expect{"dotted", UnderlineKind::Dotted}, Expect{"wave red", UnderlineKind::Wave},
                            Expect{"none", UnderlineKind::None}})
        EXPECT_EQ(underlineKind(formatOf(d, QString::fromLatin1(e.run))), e.underline) << e.run;
    EXPECT_EQ(formatOf(d, QStringLiteral("wave red")).intProperty(RichTextProperty::UnderlineColourCode),
              underlineCodeForColour(Qt::red));
    EXPECT_EQ(formatOf(d, QStringLiteral("bold")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(d, QStringLiteral("italic")).fontItalic());
    EXPECT_TRUE(formatOf(d, QStringLiteral("strike")).fontStrikeOut());
    EXPECT_EQ(formatOf(d, QStringLiteral("size14")).fontPointSize(), 14);
    EXPECT_EQ(formatOf(d, QStringLiteral("size14")).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(formatOf(d, QStringLiteral("red")).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(formatOf(d, QStringLiteral("marked")).background().color(), QColor(Qt::yellow));
    EXPECT_EQ(formatOf(d, QStringLiteral("sup")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(d, QStringLiteral("sub")).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(d, QStringLiteral("caps")).fontCapitalization(), QFont::AllUppercase);
    EXPECT_EQ(formatOf(d, QStringLiteral("small")).fontCapitalization(), QFont::SmallCaps);
    EXPECT_TRUE(formatOf(d, QStringLiteral("hidden")).boolProperty(RichTextProperty::Hidden));
    EXPECT_TRUE(formatOf(d, QStringLiteral("protected")).boolProperty(RichTextProperty::Protected));
    EXPECT_TRUE(formatOf(d, QStringLiteral("disabled")).boolProperty(RichTextProperty::Disabled));
    const QTextCharFormat revised = formatOf(d, QStringLiteral("revised"));
    EXPECT_TRUE(revised.boolProperty(RichTextProperty::Revised));
    EXPECT_EQ(revised.intProperty(RichTextProperty::RevisionAuthor), 2);
    EXPECT_EQ(d.property(kRevisionAuthorsProperty).toStringList().value(2), QStringLiteral("Bob Builder"));
    EXPECT_EQ(formatOf(d, QStringLiteral("kern")).intProperty(RichTextProperty::KerningThreshold), 24);
    EXPECT_EQ(formatOf(d, QStringLiteral("spaced")).intProperty(RichTextProperty::CharSpacingTwips), 40);
    // Plain text after a group carries none of the group's formats.
    EXPECT_FALSE(formatOf(d, QStringLiteral("Plain")).hasProperty(QTextFormat::FontWeight));
    const QTextCharFormat symbol = formatOf(d, QString::fromUtf8("a\xc2\xb7"));
    EXPECT_EQ(symbol.intProperty(RichTextProperty::CharSet), 2);
    EXPECT_EQ(symbol.fontFamilies().toStringList(), QStringList{QStringLiteral("Symbol")});
}

TEST(RtfReader, ParagraphFormats)
{
    QTextDocument d;
    read(fixture("features.rtf"), d);
    const QTextBlockFormat heading = blockWith(d, QStringLiteral("Heading")).blockFormat();
    EXPECT_EQ(heading.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(heading.intProperty(RichTextProperty::StyleIndex), 1);
    const QTextBlockFormat right = blockWith(d, QStringLiteral("right indented")).blockFormat();
    EXPECT_EQ(right.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(leftIndentTwips(right), 720);
    EXPECT_EQ(rightIndentTwips(right), 360);
    EXPECT_EQ(firstLineIndentTwips(right), -360);
    EXPECT_EQ(spaceBeforeTwips(right), 100);
    EXPECT_EQ(spaceAfterTwips(right), 200);

    struct Spacing { const char* text; LineSpacingRule rule; int value; };
    for (const Spacing& s : {Spacing{"one and a half", LineSpacingRule::OneAndHalf, 0},
                             Spacing{"double", LineSpacingRule::Double, 0},
                             Spacing{"at least 15pt", LineSpacingRule::AtLeast, 300},
                             Spacing{"exactly 14pt", LineSpacingRule::Exactly, 280},
                             Spacing{"three lines", LineSpacingRule::Multiple, 60},
                             Spacing{"right indented", LineSpacingRule::Single, 0}}) {
        const QTextBlockFormat f = blockWith(d, QString::fromLatin1(s.text)).blockFormat();
        EXPECT_EQ(lineSpacingRule(f), s.rule) << s.text;
        EXPECT_EQ(lineSpacingValue(f), s.value) << s.text;
    }
    const QList<TabStop> tabs = tabStops(blockWith(d, QStringLiteral("tabs")).blockFormat());
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_EQ(tabs[0], (TabStop{720, TabStop::Left, TabStop::NoLeader}));
    EXPECT_EQ(tabs[1], (TabStop{4320, TabStop::Right, TabStop::NoLeader}));
    EXPECT_EQ(tabs[2], (TabStop{6000, TabStop::Center, TabStop::NoLeader}));
    EXPECT_EQ(tabs[3], (TabStop{8000, TabStop::Decimal, TabStop::NoLeader}));
    const QTextBlockFormat keep = blockWith(d, QStringLiteral("keep with next")).blockFormat();
    EXPECT_TRUE(keep.boolProperty(RichTextProperty::KeepWithNext));
    EXPECT_TRUE(keep.boolProperty(RichTextProperty::KeepTogether));
    EXPECT_TRUE(blockWith(d, QStringLiteral("page break before")).blockFormat().boolProperty(RichTextProperty::PageBreakBefore));
    EXPECT_EQ(blockWith(d, QStringLiteral("right to left")).blockFormat().layoutDirection(), Qt::RightToLeft);
    // \page starts the paragraph after it on a new page; the one before does not.
    EXPECT_FALSE(startsNewPage(blockWith(d, QStringLiteral("before hard break")).blockFormat()));
    const QTextBlockFormat after = blockWith(d, QStringLiteral("after hard break")).blockFormat();
    EXPECT_TRUE(after.boolProperty(RichTextProperty::HardPageBreak));
    EXPECT_FALSE(after.boolProperty(RichTextProperty::PageBreakBefore));
}

// Found by reading back what was written: \sl5\slmult1 (a fiftieth of a line) was kept
// as "multiple, 0", which the writer cannot write; it is single spacing.
TEST(RtfReader, VanishingLineSpacingMultipleIsSingle)
{
    QTextDocument d;
    read(R"({\rtf1\pard\sl5\slmult1 a\par\pard\sl12\slmult1 b\par})", d);
    EXPECT_EQ(lineSpacingRule(d.begin().blockFormat()), LineSpacingRule::Single);
    EXPECT_EQ(lineSpacingRule(d.begin().next().blockFormat()), LineSpacingRule::Multiple);
    EXPECT_EQ(lineSpacingValue(d.begin().next().blockFormat()), 1);
    expectSameAfterWriteAndRead(d);
}

TEST(RtfReader, SpaceBeforeAndAfterAreKeptApart)
{
    QTextDocument d;
    read(R"({\rtf1\pard\sa400 one\par\pard\sb600 two\par})", d);
    EXPECT_EQ(spaceAfterTwips(d.begin().blockFormat()), 400);
    EXPECT_EQ(spaceBeforeTwips(d.begin().next().blockFormat()), 600);
    EXPECT_EQ(spaceBeforeTwips(d.begin().blockFormat()), 0);
}

TEST(RtfReader, NegativeLeftIndentIsKept)
{
    QTextDocument d;
    read(R"({\rtf1\pard\li-720\fi360 out})", d);
    EXPECT_EQ(leftIndentTwips(d.begin().blockFormat()), -720);
    EXPECT_EQ(firstLineIndentTwips(d.begin().blockFormat()), 360);
}

TEST(RtfReader, Numbering)
{
    QTextDocument d;
    read(fixture("lists.rtf"), d);
    struct Expect { const char* text; Numbering kind; NumberingStyle style; int start; };
    for (const Expect& e : {Expect{"first", Numbering::Arabic, NumberingStyle::Period, 3},
                            Expect{"second", Numbering::Arabic, NumberingStyle::Period, 3},
                            Expect{"bullet", Numbering::Bullet, NumberingStyle::Plain, 1},
                            Expect{"letter", Numbering::LowerLetter, NumberingStyle::Parenthesis, 1},
                            Expect{"old one", Numbering::Arabic, NumberingStyle::Period, 1},
                            Expect{"old bullet", Numbering::Bullet, NumberingStyle::Plain, 1},
                            Expect{"old roman", Numbering::LowerRoman, NumberingStyle::Enclosed, 1},
                            Expect{"old letter", Numbering::UpperLetter, NumberingStyle::Parenthesis, 1},
                            Expect{"plain", Numbering::None, NumberingStyle::Period, 1}}) {
        const QTextBlock b = blockWith(d, QString::fromLatin1(e.text));
        EXPECT_EQ(numbering(b), e.kind) << e.text;
        if (e.kind != Numbering::None) {
            EXPECT_EQ(numberingStyle(b), e.style) << e.text;
            EXPECT_EQ(numberingStart(b), e.start) << e.text;
        }
    }
    // Consecutive items of one list share one QTextList, so Qt numbers them 3, 4.
    const QTextBlock first = blockWith(d, QStringLiteral("first"));
    ASSERT_TRUE(first.textList());
    EXPECT_EQ(first.textList(), blockWith(d, QStringLiteral("second")).textList());
    EXPECT_FALSE(blockWith(d, QStringLiteral("plain")).textList());
}

TEST(RtfReader, SimpleTable)
{
    QTextDocument d;
    read(R"({\rtf1 before\par\trowd\trgaph108\cellx1440\cellx2880\pard\intbl A\cell B\cell\row)"
         R"(\trowd\cellx1440\cellx2880\pard\intbl C\cell D\par E\cell\row\pard after\par})", d);
    EXPECT_EQ(textOf(d), QStringLiteral("before\nA\nB\nC\nD\nE\nafter"));
    QTextCursor c(&d);
    c.setPosition(blockWith(d, QStringLiteral("A")).position());
    QTextTable* table = c.currentTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->format().stringProperty(RichTextProperty::TableCellEdges), QStringLiteral("1440,2880"));
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    cell.setPosition(table->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
    EXPECT_EQ(cell.selectedText(), QStringLiteral("D") + QChar::ParagraphSeparator + QStringLiteral("E"));
    c.setPosition(blockWith(d, QStringLiteral("after")).position());
    EXPECT_FALSE(c.currentTable());
}

TEST(RtfReader, HyperlinkFields)
{
    QTextDocument d;
    read(fixture("features.rtf"), d);
    const QTextCharFormat link = formatOf(d, QStringLiteral("a link"));
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), QStringLiteral("http://example.com/a?b=c"));
    EXPECT_EQ(underlineKind(link), UnderlineKind::Single);
    const QTextCharFormat page = formatOf(d, QStringLiteral("7"));
    EXPECT_FALSE(page.isAnchor());
    EXPECT_EQ(page.stringProperty(RichTextProperty::FieldInstruction), QStringLiteral("PAGE"));
    EXPECT_FALSE(formatOf(d, QStringLiteral(" and")).hasProperty(RichTextProperty::FieldId));

    QTextDocument local;
    read(R"({\rtf1{\field{\*\fldinst HYPERLINK \\l "mark"}{\fldrslt here}}})", local);
    EXPECT_EQ(formatOf(local, QStringLiteral("here")).anchorHref(), QStringLiteral("#mark"));
}

struct PictureExpect {
    const char* after; // the text in front of the picture
    PictureType type;
    bool shownAsImage; // else an opaque placeholder
    int goalW, goalH;
    double shownW, shownH; // pixels at 96 dpi
};

TEST(RtfReader, PicturesKeepTheirBytesAndSizes)
{
    QTextDocument d;
    read(fixture("pictures.rtf"), d);
    const PictureExpect cases[] = {
        {"Png", PictureType::Png, true, 600, 450, 40, 30},
        {"Jpeg", PictureType::Jpeg, true, 1200, 900, 40, 30},
        {"Dib", PictureType::Dib, true, 300, 300, 20, 20},
        {"Emf", PictureType::Emf, false, 567, 283, 37.8, 18.8667},
        {"Wmf", PictureType::Wmf, false, 1440, 1440, 96, 96},
        {"Bin", PictureType::Png, true, 0, 0, 4, 3},
    };
    for (const PictureExpect& e : cases) {
        const QTextBlock b = blockWith(d, QString::fromLatin1(e.after) + QLatin1Char(' '));
        QTextImageFormat image;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                image = it.fragment().charFormat().toImageFormat();
        ASSERT_TRUE(image.isValid()) << e.after;
        EXPECT_EQ(image.intProperty(RichTextProperty::PictureType), int(e.type)) << e.after;
        EXPECT_FALSE(image.property(RichTextProperty::PictureData).toByteArray().isEmpty()) << e.after;
        EXPECT_EQ(image.intProperty(RichTextProperty::PictureGoalWidthTwips), e.goalW) << e.after;
        EXPECT_EQ(image.intProperty(RichTextProperty::PictureGoalHeightTwips), e.goalH) << e.after;
        EXPECT_NEAR(image.width(), e.shownW, 0.01) << e.after;
        EXPECT_NEAR(image.height(), e.shownH, 0.01) << e.after;
        const QImage shown = d.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
        ASSERT_FALSE(shown.isNull()) << e.after;
        if (e.shownAsImage) {
            const int w = image.intProperty(RichTextProperty::PictureWidth);
            EXPECT_EQ(shown.width(), w) << e.after; // the decoded picture, not a placeholder
        }
    }
    // The PNG's first bytes are the signature: the bytes are the file's, not re-encoded.
    const QTextImageFormat png = formatOf(d, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    EXPECT_TRUE(png.property(RichTextProperty::PictureData).toByteArray().startsWith("\x89PNG"));
}

TEST(RtfReader, ObjectIsOpaqueWithItsResultShown)
{
    QTextDocument d;
    read(fixture("pictures.rtf"), d);
    const QTextBlock b = blockWith(d, QStringLiteral("Object "));
    QTextCharFormat result;
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().hasProperty(RichTextProperty::ObjectId))
            result = it.fragment().charFormat();
    ASSERT_TRUE(result.isImageFormat());
    const QByteArray data = result.property(RichTextProperty::ObjectData).toByteArray();
    EXPECT_TRUE(data.startsWith("{\\object\\objemb"));
    EXPECT_TRUE(data.contains("{\\*\\objdata 01050000020000000b000000}"));
    EXPECT_FALSE(data.contains("\\result"));
    EXPECT_EQ(result.intProperty(RichTextProperty::PictureType), int(PictureType::Png));

    const QByteArray out = writeRichText(d, StreamFormat::Rtf);
    EXPECT_TRUE(out.contains("{\\object\\objemb{\\*\\objclass Paint.Picture}"));
    EXPECT_TRUE(out.contains("{\\result {\\pict\\pngblip"));
}

TEST(RtfReader, ObjectWithoutResultGetsAPlaceholderAndWritesBack)
{
    QTextDocument d;
    read(R"({\rtf1 x{\object\objemb\objw1440\objh720{\*\objdata 0102}}y})", d);
    EXPECT_EQ(textOf(d), QStringLiteral("x") + QChar::ObjectReplacementCharacter + QStringLiteral("y"));
    const QTextCharFormat f = formatOf(d, QString(QChar::ObjectReplacementCharacter));
    EXPECT_TRUE(f.boolProperty(RichTextProperty::ObjectResultless));
    EXPECT_NEAR(f.toImageFormat().width(), 96, 0.01);
    const QByteArray out = writeRichText(d, StreamFormat::Rtf);
    EXPECT_TRUE(out.contains("x{\\object\\objemb\\objw1440\\objh720{\\*\\objdata 0102}}y")) << out.constData();
}

} // namespace

namespace {

// Where a table starts, Qt keeps an empty paragraph in front of it only at the start of
// the document; real empty paragraphs stay, and all of it survives a write and read.
TEST(RtfReader, ParagraphsAroundTables)
{
    struct Case { const char* rtf; const char* text; };
    const Case cases[] = {
        {R"({\rtf1\trowd\cellx900\pard\intbl A\cell\row})", "\nA\n"},
        {R"({\rtf1 x\par\trowd\cellx900\pard\intbl A\cell\row\pard y\par})", "x\nA\ny"},
        {R"({\rtf1 x\par\par\trowd\cellx900\pard\intbl A\cell\row\pard y\par})", "x\n\nA\ny"},
        {R"({\rtf1 x\trowd\cellx900\pard\intbl A\cell\row\pard y\par})", "x\nA\ny"},
        {R"({\rtf1\trowd\cellx900\pard\intbl A\cell\row\pard\par\trowd\cellx900\pard\intbl B\cell\row\pard z})", "\nA\n\nB\nz"},
    };
    for (const Case& c : cases) {
        QTextDocument d;
        read(c.rtf, d);
        EXPECT_EQ(textOf(d).toStdString(), std::string(c.text)) << c.rtf;
        QTextDocument again;
        read(writeRichText(d, StreamFormat::Rtf), again);
        EXPECT_EQ(dump(again).toStdString(), dump(d).toStdString()) << c.rtf;
    }
}

} // namespace

namespace {

TEST(RtfReader, FontNamesInTheirCodePageAndAsUnicode)
{
    QTextDocument d;
    read(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset128 \'82\'6c\'82\'72 Mincho;}{\f2 \u26126?\u26397? Gothic;}}{\f1 a}{\f2 b}})", d);
    const QString mincho = QString::fromUtf8("\xef\xbc\xad\xef\xbc\xb3 Mincho");
    const QString gothic = QString::fromUtf8("\xe6\x98\x8e\xe6\x9c\x9d Gothic");
    EXPECT_EQ(formatOf(d, QStringLiteral("a")).fontFamilies().toStringList(), QStringList{mincho});
    EXPECT_EQ(formatOf(d, QStringLiteral("b")).fontFamilies().toStringList(), QStringList{gothic});
    QTextDocument back;
    read(writeRichText(d, StreamFormat::Rtf), back);
    EXPECT_EQ(formatOf(back, QStringLiteral("a")).fontFamilies().toStringList(), QStringList{mincho});
    EXPECT_EQ(formatOf(back, QStringLiteral("b")).fontFamilies().toStringList(), QStringList{gothic});
}

} // namespace

namespace {

TEST(RtfReader, PastedPicturesDoNotReplaceTheDocumentsOwn)
{
    QTextDocument d;
    read(fixture("pictures.rtf"), d);
    const QTextImageFormat own = formatOf(d, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    const QImage before = d.resource(QTextDocument::ImageResource, QUrl(own.name())).value<QImage>();
    QTextCursor c(&d);
    c.movePosition(QTextCursor::End);
    ASSERT_TRUE(insertRichText(R"({\rtf1{\pict\emfblip\picwgoal1440\pichgoal1440 0102}})", c, StreamFormat::Rtf).ok());
    const QImage after = d.resource(QTextDocument::ImageResource, QUrl(own.name())).value<QImage>();
    EXPECT_EQ(after, before);
}

} // namespace

namespace {

TEST(RtfReader, NestedListLevelsSurviveAWriteAndRead)
{
    QTextDocument d;
    read(R"({\rtf1{\*\listtable{\list{\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;}})"
         R"({\listlevel\levelnfc4\levelstartat1{\leveltext\'02\'01);}}\listid7}})"
         R"({\*\listoverridetable{\listoverride\listid7\ls1}})"
         R"(\pard\ls1\ilvl0 one\par\pard\ls1\ilvl1 sub a\par\pard\ls1\ilvl1 sub b\par\pard\ls1\ilvl0 two\par})", d);
    EXPECT_EQ(numbering(blockWith(d, QStringLiteral("sub a"))), Numbering::LowerLetter);
    EXPECT_EQ(numberingStyle(blockWith(d, QStringLiteral("sub a"))), NumberingStyle::Parenthesis);
    EXPECT_EQ(blockWith(d, QStringLiteral("sub b")).blockFormat().intProperty(RichTextProperty::NumberingLevel), 1);
    EXPECT_EQ(numbering(blockWith(d, QStringLiteral("two"))), Numbering::Arabic);
    const QByteArray out = writeRichText(d, StreamFormat::Rtf);
    // One list: the second top-level item is number 2, after the sub-items a and b.
    EXPECT_TRUE(out.contains("\\ls1\\ilvl1{\\listtext\\f0 b)\\tab}")) << out.constData();
    EXPECT_TRUE(out.contains("\\ls1\\ilvl0{\\listtext\\f0 2.\\tab}")) << out.constData();
    QTextDocument back;
    read(out, back);
    EXPECT_EQ(dump(back).toStdString(), dump(d).toStdString());
}

} // namespace

namespace {

// Regression: multi-level labels ("1.1.", "1.1.1.") came back as "1." because only the
// level's own number and its punctuation were kept.
TEST(RtfReader, MultiLevelLabelsKeepTheirParentLevels)
{
    QTextDocument d;
    read(fixture("lo-fidelity.rtf"), d);
    struct Expect { const char* text; const char* levelText; const char* label; };
    const Expect expected[] = {{"Chapter", "%1.", "1."}, {"Section", "%1.%2.", "1.1."},
                               {"Subsection", "%1.%2.%3.", "1.1.1."}, {"Section two", "%1.%2.", "1.2."}};
    ListCounter counter;
    std::map<QString, QString> labels;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        labels[b.text()] = counter.next(b).label;
    for (const Expect& e : expected) {
        const QTextBlock b = blockWith(d, QString::fromLatin1(e.text));
        EXPECT_EQ(listLabel(b).levelText, QString::fromLatin1(e.levelText)) << e.text;
        EXPECT_EQ(labels[QString::fromLatin1(e.text)], QString::fromLatin1(e.label)) << e.text;
    }
    const QByteArray out = writeRichText(d, StreamFormat::Rtf);
    EXPECT_TRUE(out.contains("{\\leveltext\\'06\\'00.\\'01.\\'02.;}{\\levelnumbers\\'01\\'03\\'05;}")) << out.constData();
    EXPECT_TRUE(out.contains(" 1.1.1.\\tab}")) << out.constData();
    QTextDocument back;
    read(out, back);
    for (const Expect& e : expected)
        EXPECT_EQ(listLabel(blockWith(back, QString::fromLatin1(e.text))).levelText, QString::fromLatin1(e.levelText)) << e.text;
}

TEST(RtfReader, LabelTemplatesAndFontsOfOwnLevels)
{
    QTextDocument d;
    read(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}{\*\listtable{\list)"
         R"({\listlevel\levelnfc0{\leveltext\'07Step \'00:;}\f0}{\listlevel\levelnfc23{\leveltext\'01\'b7;}\f1}\listid5}})"
         R"({\*\listoverridetable{\listoverride\listid5\ls1}})"
         R"(\pard\ls1\ilvl0 one\par\pard\ls1\ilvl1 dot\par\pard{\*\pn\pnlvlblt\pnf1{\pntxtb\'a7}}old\par})", d);
    const ListLabel step = listLabel(blockWith(d, QStringLiteral("one")));
    EXPECT_EQ(step.levelText, QStringLiteral("Step %1:"));
    EXPECT_EQ(step.prefix(), QStringLiteral("Step "));
    EXPECT_EQ(step.font, QStringLiteral("Arial"));
    const ListLabel dot = listLabel(blockWith(d, QStringLiteral("dot")));
    EXPECT_EQ(dot.kind, Numbering::Bullet);
    EXPECT_EQ(dot.bullet(), QString(QChar(0xB7)));
    EXPECT_EQ(dot.font, QStringLiteral("Symbol"));
    const ListLabel old = listLabel(blockWith(d, QStringLiteral("old")));
    EXPECT_EQ(old.bullet(), QString(QChar(0xA7)));
    EXPECT_EQ(old.font, QStringLiteral("Symbol"));
    QTextDocument back;
    read(writeRichText(d, StreamFormat::Rtf), back);
    EXPECT_EQ(dump(back).toStdString(), dump(d).toStdString());
}

// Regression: \levelstartat2147483647 and \pnstart2147483647 overflowed the writer's
// counter (undefined behaviour); starts are clamped to what a word processor offers.
TEST(RtfReader, ExtremeListStartsAreClamped)
{
    for (const char* name : {"c30-lists-extreme.rtf", "c31-pn-extreme.rtf"}) {
        QTextDocument d;
        read(fixture(name), d);
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            if (numbering(b) != Numbering::None) {
                EXPECT_GE(numberingStart(b), 0) << name;
                EXPECT_LE(numberingStart(b), 32767) << name;
            }
        QTextDocument back;
        read(writeRichText(d, StreamFormat::Rtf), back);
        EXPECT_EQ(dump(back).toStdString(), dump(d).toStdString()) << name;
    }
}

} // namespace

namespace {

// The pixels of a PNG whose damaged chunk comes after them still show, through the
// bounded decoder.
TEST(RtfReader, PngWithADamagedTrailingChunkShowsItsPixels)
{
    QTextDocument d;
    read(fixture("png-chunk-length-1.9GB.rtf"), d, true);
    const QTextImageFormat f = formatOf(d, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    const QImage shown = d.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(4, 3));
}

} // namespace

namespace {

// Regression: \cellx and \trleft of +-2147483647 reached the table geometry as they
// were (signed overflow in the layout's widths); they are clamped to 22 inches.
TEST(RtfReader, HugeCellEdgesAreClamped)
{
    QTextDocument d;
    read(fixture("c29-cellx-huge.rtf"), d);
    QTextCursor c(&d);
    c.setPosition(blockWith(d, QStringLiteral("a")).position());
    QTextTable* table = c.currentTable();
    ASSERT_TRUE(table);
    const QTextTableFormat tf = table->format();
    for (const QString& edge : tf.stringProperty(RichTextProperty::TableCellEdges).split(QLatin1Char(','))) {
        EXPECT_LE(std::abs(edge.toInt()), 31680) << edge.toStdString();
    }
    EXPECT_LE(std::abs(tf.intProperty(RichTextProperty::TableRowLeftTwips)), 31680);
    EXPECT_LE(tf.intProperty(RichTextProperty::TableCellGapTwips), 1440);
}

} // namespace
