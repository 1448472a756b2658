// What files other word processors wrote keep through our reader and writer: each test
// reads such a file (or the construct as they write it), checks the model, and checks
// that writing and reading again keeps it.

#include "RtfGroupCopy.h"
#include "RtfTestSupport.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextTable>

using namespace platform;
using namespace rtftest;

namespace {

// Writes the document and reads it back.
void roundTrip(const QTextDocument& d, QTextDocument& back)
{
    read(writeRichText(d, StreamFormat::Rtf), back);
}

// Regression: \fldlock (and \flddirty, \fldedit) were dropped, so a locked field came
// back unlocked and its result could be recomputed by the next program.
TEST(RtfFidelity, LockedFieldKeepsItsLock)
{
    QTextDocument d;
    read(fixture("lo-fidelity.rtf"), d);
    const QTextCharFormat date = formatOf(d, QStringLiteral("12/26/26"));
    EXPECT_EQ(date.intProperty(RichTextProperty::FieldFlags), int(FieldLocked));
    EXPECT_TRUE(writeRichText(d, StreamFormat::Rtf).contains("{\\field\\fldlock{\\*\\fldinst"));

    QTextDocument all;
    read(R"({\rtf1{\field\fldlock\flddirty\fldedit{\*\fldinst PAGE}{\fldrslt 7}} {\field{\*\fldinst PAGE}{\fldrslt 8}}})", all);
    EXPECT_EQ(formatOf(all, QStringLiteral("7")).intProperty(RichTextProperty::FieldFlags), FieldLocked | FieldDirty | FieldEdited);
    EXPECT_FALSE(formatOf(all, QStringLiteral("8")).hasProperty(RichTextProperty::FieldFlags));
    expectSameAfterWriteAndRead(all);
}

// Regression: \deftab was ignored; default tab stops stood where Qt puts them.
TEST(RtfFidelity, DefaultTabDistance)
{
    QTextDocument d;
    read(fixture("lo-fidelity.rtf"), d);
    EXPECT_EQ(d.property(kDefaultTabProperty).toInt(), 1134);
    EXPECT_NEAR(d.defaultTextOption().tabStopDistance(), 1134 / 15.0, 0.01);
    QTextDocument back;
    roundTrip(d, back);
    EXPECT_EQ(back.property(kDefaultTabProperty).toInt(), 1134);

    // A later file without one gets Qt's distance back, not the earlier file's.
    read(R"({\rtf1 a\tab b})", d);
    EXPECT_FALSE(d.property(kDefaultTabProperty).isValid());
    EXPECT_EQ(d.defaultTextOption().tabStopDistance(), QTextOption().tabStopDistance());
}

TEST(RtfFidelity, TabLeadersPerStop)
{
    QTextDocument d;
    read(fixture("fidelity-source.rtf"), d);
    const QList<TabStop> tabs = tabStops(blockWith(d, QStringLiteral("Tabs")).blockFormat());
    const QList<TabStop> expected = {{1440, TabStop::Left, TabStop::Dots}, {2880, TabStop::Left, TabStop::Hyphens},
                                     {4320, TabStop::Left, TabStop::Underline}, {5760, TabStop::Left, TabStop::Thick},
                                     {7200, TabStop::Right, TabStop::EqualSign}};
    EXPECT_EQ(tabs, expected);
    QTextDocument back;
    roundTrip(d, back);
    EXPECT_EQ(tabStops(blockWith(back, QStringLiteral("Tabs")).blockFormat()), expected);
}

// Regression: paragraph shading (\cbpat, and \cfpat over it by \shading) was not read.
TEST(RtfFidelity, ParagraphShading)
{
    QTextDocument d;
    read(fixture("lo-fidelity.rtf"), d);
    EXPECT_EQ(blockWith(d, QStringLiteral("Shaded paragraph")).blockFormat().background().color(), QColor(Qt::yellow));

    QTextDocument mixed;
    read(R"({\rtf1{\colortbl;\red255\green255\blue255;\red0\green0\blue255;}\pard\cbpat1\cfpat2\shading2500 quarter\par)"
         R"(\pard\shading5000 half grey\par\pard plain\par})", mixed);
    EXPECT_EQ(blockWith(mixed, QStringLiteral("quarter")).blockFormat().background().color(), QColor(191, 191, 255));
    EXPECT_EQ(blockWith(mixed, QStringLiteral("half grey")).blockFormat().background().color(), QColor(128, 128, 128));
    EXPECT_FALSE(blockWith(mixed, QStringLiteral("plain")).blockFormat().hasProperty(QTextFormat::BackgroundBrush));
    expectSameAfterWriteAndRead(mixed);
}

// Regression: table columns ignored \cellx and shrank to their content on screen.
TEST(RtfFidelity, TableColumnsKeepTheirWidths)
{
    QTextDocument d;
    read(fixture("lo-fidelity.rtf"), d);
    QTextCursor c(&d);
    c.setPosition(blockWith(d, QStringLiteral("Narrow")).position());
    ASSERT_TRUE(c.currentTable());
    const QList<QTextLength> widths = c.currentTable()->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // LibreOffice wrote \trleft-108\cellx1332\cellx7091.
    EXPECT_EQ(widths[0].type(), QTextLength::FixedLength);
    EXPECT_NEAR(widths[0].rawValue(), (1332 + 108) / 15.0, 0.01);
    EXPECT_NEAR(widths[1].rawValue(), (7091 - 1332) / 15.0, 0.01);
}

} // namespace

namespace {

// Regression: nested tables were read flat and their cells glued together
// ("Inner AInner B"). They are tables in cells now, and written back as such.
TEST(RtfFidelity, NestedTables)
{
    QTextDocument d;
    read(fixture("lo-nested.rtf"), d);
    EXPECT_TRUE(textOf(d).contains(QStringLiteral("Outer 1\nInner A\nInner B\n"))) << textOf(d).toStdString();
    QTextCursor c(&d);
    c.setPosition(blockWith(d, QStringLiteral("Inner B")).position());
    QTextTable* inner = c.currentTable();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->columns(), 2);
    EXPECT_EQ(inner->format().stringProperty(RichTextProperty::TableCellEdges), QStringLiteral("755,1533"));
    EXPECT_EQ(inner->cellAt(c.position()).column(), 1);
    c.setPosition(inner->firstPosition() - 1);
    ASSERT_TRUE(c.currentTable());
    EXPECT_NE(c.currentTable(), inner); // the outer table holds it
    EXPECT_EQ(blockWith(d, QStringLiteral("Outer 1")).position(), c.currentTable()->cellAt(0, 0).firstPosition());

    const QByteArray out = writeRichText(d, StreamFormat::Rtf);
    EXPECT_TRUE(out.contains("\\itap2")) << out.constData();
    EXPECT_TRUE(out.contains("{\\*\\nesttableprops\\trowd\\cellx755\\cellx1533\\nestrow}")) << out.constData();
    expectSameAfterWriteAndRead(d);
}

TEST(RtfFidelity, TablesNestedThreeDeepAndPastTheLimit)
{
    // Each level one cell; the innermost paragraph at \itap3.
    const QByteArray three = R"({\rtf1\trowd\cellx5000\pard\intbl\itap3 deep\nestcell)"
                             R"({\*\nesttableprops\trowd\cellx1000\nestrow}\pard\intbl\itap2 mid\nestcell)"
                             R"({\*\nesttableprops\trowd\cellx3000\nestrow}\pard\intbl top\cell\row\pard after\par})";
    QTextDocument d;
    read(three, d);
    // Qt keeps an empty paragraph in front of a table at the start of the text or of a cell.
    EXPECT_EQ(textOf(d).toStdString(), "\n\n\ndeep\nmid\ntop\nafter");
    int depth = 0;
    QTextCursor c(&d);
    c.setPosition(blockWith(d, QStringLiteral("deep")).position());
    for (QTextFrame* f = c.currentFrame(); f && f != d.rootFrame(); f = f->parentFrame())
        depth += qobject_cast<QTextTable*>(f) ? 1 : 0;
    EXPECT_EQ(depth, 3);
    expectSameAfterWriteAndRead(d);

    // \itap beyond the limit is the deepest table allowed, not a stack of hundreds.
    QTextDocument limit;
    read(R"({\rtf1\trowd\cellx5000\pard\intbl\itap9999 x\nestcell\pard\intbl y\cell\row})", limit, true);
    EXPECT_TRUE(textOf(limit).contains(QStringLiteral("x")));
}

} // namespace

namespace {

// The notes of a document: each U+FFFC that carries one, in order.
std::vector<QTextImageFormat> notesOf(const QTextDocument& d)
{
    std::vector<QTextImageFormat> notes;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(RichTextProperty::NoteRtf))
                for (qsizetype i = 0; i < it.fragment().length(); ++i)
                    notes.push_back(it.fragment().charFormat().toImageFormat());
    return notes;
}

// Regression: footnotes and endnotes were skipped on read, so opening and saving a file
// deleted them. Each is an object at its reference, drawn as its mark, with its text
// and its RTF kept.
TEST(RtfFidelity, NotesAreObjectsAtTheirMark)
{
    struct Case { const char* name; QByteArray rtf; std::vector<std::array<const char*, 2>> marksAndTexts; };
    const Case cases[] = {
        {"LibreOffice", fixture("lo-fidelity.rtf"), {{"1", "Footnote body."}}},
        {"pandoc", fixture("pandoc-notes.rtf"), {{"1", "The footnote text."}, {"2", "Another note with emphasis."}}},
        {"endnotes count apart", R"({\rtf1 a{\super\chftn}{\footnote\ftnalt\pard e1}b{\super\chftn}{\footnote\pard f1}c{\super\chftn}{\footnote\ftnalt\pard e2}})",
         {{"1", "e1"}, {"1", "f1"}, {"2", "e2"}}},
        {"the text before is the mark", R"({\rtf1 a{\super *}{\footnote\pard{\super *} star}b})", {{"", "* star"}}},
    };
    for (const Case& c : cases) {
        QTextDocument d;
        read(c.rtf, d);
        const std::vector<QTextImageFormat> notes = notesOf(d);
        ASSERT_EQ(notes.size(), c.marksAndTexts.size()) << c.name;
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].stringProperty(RichTextProperty::NoteMark).toStdString(), c.marksAndTexts[i][0]) << c.name;
            EXPECT_EQ(notes[i].stringProperty(RichTextProperty::NoteText).toStdString(), c.marksAndTexts[i][1]) << c.name;
            EXPECT_GT(notes[i].width(), 0) << c.name;
        }
        // The text reads as before, with the object where the note was.
        EXPECT_FALSE(textOf(d).contains(QString::fromUtf8(c.marksAndTexts.back()[1]).right(5))) << c.name;
        QTextDocument back;
        read(writeRichText(d, StreamFormat::Rtf), back);
        const std::vector<QTextImageFormat> again = notesOf(back);
        ASSERT_EQ(again.size(), notes.size()) << c.name;
        for (size_t i = 0; i < notes.size(); ++i)
            EXPECT_EQ(describe(again[i]).toStdString(), describe(notes[i]).toStdString()) << c.name;
    }
    QTextDocument endnotes;
    read(R"({\rtf1 a{\super\chftn}{\footnote\ftnalt\pard e}})", endnotes);
    EXPECT_EQ(notesOf(endnotes).front().intProperty(RichTextProperty::NoteKind), int(NoteKind::Endnote));
}

// A note's fonts and colours are the file's numbers; written into another file's tables
// they must still name the same font and colour.
TEST(RtfFidelity, NotesKeepTheirFontsAndColours)
{
    QTextDocument d;
    read(R"({\rtf1{\fonttbl{\f0 Arial;}{\f7 Courier New;}}{\colortbl;\red0\green0\blue0;\red255\green0\blue0;})"
         R"(a{\super\chftn}{\footnote\pard{\f7\cf2 red mono}}b})", d);
    const QByteArray out = writeRichText(d, StreamFormat::Rtf);
    const QRegularExpressionMatch use = QRegularExpression(QStringLiteral(R"(\\f(\d+)\\cf(\d+) red mono)")).match(QString::fromLatin1(out));
    ASSERT_TRUE(use.hasMatch()) << out.constData();
    EXPECT_TRUE(out.contains("{\\f" + use.captured(1).toLatin1() + "\\fnil\\fcharset0 Courier New;}")) << out.constData();
    const QByteArray colours = out.mid(out.indexOf("{\\colortbl;"));
    EXPECT_EQ(colours.split(';').value(use.captured(2).toInt()), QByteArray("\\red255\\green0\\blue0")) << out.constData();
}

// Regression: headers, footers and the section properties were skipped on read, so
// opening and saving a file deleted them. They go back unchanged, and still do not show.
TEST(RtfFidelity, HeadersFootersAndSectionsGoBackUnchanged)
{
    QTextDocument lo;
    read(fixture("lo-fidelity.rtf"), lo);
    const QByteArray kept = KeptRtf::fromVariant(lo.property(kSectionRtfProperty)).rtf;
    for (const char* part : {"\\paperw11906", "\\titlepg", "{\\header", "Header text", "{\\footer", "Footer text", "{\\*\\ftnsep}"})
        EXPECT_TRUE(kept.contains(part)) << part;
    EXPECT_FALSE(textOf(lo).contains(QStringLiteral("Header text")));
    const QByteArray out = writeRichText(lo, StreamFormat::Rtf);
    for (const char* part : {"\\titlepg", "Header text", "Footer text"})
        EXPECT_TRUE(out.contains(part)) << part;

    QTextDocument two;
    read(R"({\rtf1\paperw12240\sectd\pgwsxn12240{\header\pard H1\par}\pard one\sect\sectd\lndscpsxn{\footer\pard F2\par}\pard two\par})", two);
    EXPECT_EQ(textOf(two), QStringLiteral("one\ntwo"));
    EXPECT_TRUE(KeptRtf::fromVariant(two.property(kSectionRtfProperty)).rtf.contains("\\pgwsxn12240{\\header\\pard H1\\par}"));
    const QTextBlockFormat second = blockWith(two, QStringLiteral("two")).blockFormat();
    EXPECT_TRUE(KeptRtf::fromVariant(second.property(RichTextProperty::SectionRtf)).rtf.contains("\\lndscpsxn{\\footer\\pard F2\\par}"));
    EXPECT_FALSE(blockWith(two, QStringLiteral("one")).blockFormat().hasProperty(RichTextProperty::SectionRtf));
    const QByteArray written = writeRichText(two, StreamFormat::Rtf);
    EXPECT_TRUE(written.contains("one\\sect")) << written.constData();
    QTextDocument back;
    read(written, back);
    EXPECT_EQ(back.property(kSectionRtfProperty), two.property(kSectionRtfProperty));
    expectSameAfterWriteAndRead(two);
}

} // namespace

namespace {

// Regression: a floating picture (\shp, its picture in \shpinst) was not shown at all.
// It shows inline where the shape is anchored; the shape goes back as read.
TEST(RtfFidelity, FloatingPictureShowsAtItsAnchor)
{
    QTextDocument d;
    read(fixture("lo-nested.rtf"), d);
    const QTextBlock b = blockWith(d, QStringLiteral("picture."));
    EXPECT_EQ(b.text(), QStringLiteral("Floating") + QChar::ObjectReplacementCharacter + QStringLiteral(" picture."));
    const QTextImageFormat f = formatOf(d, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    EXPECT_TRUE(f.hasProperty(RichTextProperty::ShapeRtf));
    EXPECT_EQ(f.intProperty(RichTextProperty::PictureType), int(PictureType::Png));
    EXPECT_NEAR(f.width(), 40, 0.01); // \picwgoal600
    EXPECT_EQ(d.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().size(), QSize(40, 30));
    const QByteArray out = writeRichText(d, StreamFormat::Rtf);
    EXPECT_TRUE(out.contains("{\\shp{\\*\\shpinst")) << out.constData();
    EXPECT_TRUE(out.contains("{\\sp{\\sn pib}{\\sv{\\pict")) << out.constData();
    EXPECT_EQ(out.count("\\pngblip"), 1); // the shape's, not one more of our own
    expectSameAfterWriteAndRead(d);

    // As other writers put it: the picture in the result instead, or a shape without one.
    QTextDocument word;
    read(R"({\rtf1 a{\shp{\*\shpinst\shpleft0\shpright600{\sp{\sn shapeType}{\sv 75}}}{\shprslt{\pict\pngblip\picwgoal600\pichgoal450 )"
             + pngHex() + R"(}}}b{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 1}}}{\shprslt fallback}}})", word);
    EXPECT_EQ(textOf(word), QStringLiteral("a") + QChar::ObjectReplacementCharacter + QStringLiteral("bfallback"));
    const QTextImageFormat result = formatOf(word, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    EXPECT_FALSE(result.hasProperty(RichTextProperty::ShapeRtf)); // the result's picture, shown as any picture
    expectSameAfterWriteAndRead(word);
}

} // namespace
