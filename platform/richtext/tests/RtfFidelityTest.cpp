// What files other word processors wrote keep through our reader and writer: each test
// reads such a file (or the construct as they write it), checks the model, and checks
// that writing and reading again keeps it.

#include "RtfTestSupport.h"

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
