#include "PageLayout.h"
#include "PageStarts.h"
#include "RichTextProperties.h"
#include "RichTextStreams.h"
#include "RtfTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QTextList>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

// One inch high rectangle: six lines of exactly 240 twips fill it.
const QRect kRect(0, 0, 9000, 1440);

struct Para {
    QString text;
    int spaceBefore = 0;
    int spaceAfter = 0;
    bool hardBreak = false;
    bool hidden = false;
    bool exact = true;
};

// Paragraphs of exactly 240 twips per line; returns the start of each paragraph.
std::vector<int> build(QTextDocument& doc, const std::vector<Para>& paras)
{
    std::vector<int> starts;
    QTextCursor c(&doc);
    for (size_t i = 0; i < paras.size(); ++i) {
        const Para& p = paras[i];
        if (i > 0)
            c.insertBlock();
        QTextBlockFormat bf;
        if (p.exact)
            setLineSpacing(bf, LineSpacingRule::Exactly, 240);
        setSpaceBefore(bf, p.spaceBefore);
        setSpaceAfter(bf, p.spaceAfter);
        setHardPageBreak(bf, p.hardBreak);
        c.setBlockFormat(bf);
        starts.push_back(c.position());
        QTextCharFormat cf;
        if (p.hidden) {
            c.insertText("x");
            cf.setProperty(RichTextProperty::Hidden, true);
        }
        c.insertText(p.text, cf);
    }
    return starts;
}

std::vector<int> pageStarts(PageLayout& layout, const QRect& rect = kRect) { return pageStartsOf(layout, rect); }

std::vector<Para> lines(int count)
{
    std::vector<Para> v;
    for (int i = 0; i < count; ++i)
        v.push_back({QString("line %1").arg(i)});
    return v;
}

QImage pageBitmap()
{
    QImage image(693, 950, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    return image;
}

int inkRows(const QImage& image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// The leftmost dark column at or right of fromX in the first `rows` rows.
int leftmostInk(const QImage& image, int fromX = 0, int rows = -1)
{
    int leftmost = image.width();
    const int height = rows < 0 ? image.height() : std::min(rows, image.height());
    for (int y = 0; y < height; ++y)
        for (int x = fromX; x < std::min(leftmost, image.width()); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                leftmost = x;
    return leftmost;
}

} // namespace

TEST(PageLayout, DocumentLengthCountsParagraphBreaksOnce)
{
    QTextDocument doc;
    EXPECT_EQ(documentLength(doc), 0);
    doc.setPlainText("ab\ncd\n");
    EXPECT_EQ(documentLength(doc), 6);
}

TEST(PageLayout, PageStartsTable)
{
    struct Case {
        const char* name;
        std::vector<Para> paras;
        std::vector<int> pageParas; // paragraph index of each page start
    };
    auto with = [](std::vector<Para> v, auto change) { change(v); return v; };
    const std::vector<Case> cases = {
        {"exact fit, no trailing page", lines(6), {0}},
        {"one line over", lines(7), {0, 6}},
        {"two full pages", lines(12), {0, 6}},
        // 240 + (200 + 300) + 240 + (200 + 300) + 240 = 1720: the spaces add up.
        {"space after and before add", with(lines(3), [](auto& v) {
             for (auto& p : v) { p.spaceBefore = 300; p.spaceAfter = 200; }
             v[0].spaceBefore = 0;
         }), {0, 2}},
        {"space after overflowing the bottom", with(lines(7), [](auto& v) { v[5].spaceAfter = 2000; }), {0, 6}},
        {"hard page break", with(lines(4), [](auto& v) { v[1].hardBreak = true; }), {0, 1}},
        {"hard page break on the first paragraph", with(lines(2), [](auto& v) { v[0].hardBreak = true; }), {0}},
        {"hard page break after a full page", with(lines(8), [](auto& v) { v[6].hardBreak = true; }), {0, 6}},
        // Visible, the hidden run would wrap to many lines.
        {"hidden text takes no room", with(lines(6), [](auto& v) {
             v[2].hidden = true;
             v[2].text = QString("hidden ").repeated(300);
         }), {0}},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        const std::vector<int> starts = build(doc, c.paras);
        PageLayout layout(doc);
        std::vector<int> expected;
        for (int i : c.pageParas)
            expected.push_back(starts[size_t(i)]);
        EXPECT_EQ(pageStarts(layout), expected) << c.name;
    }
}

TEST(PageLayout, PictureTallerThanThePageGetsAPageOfItsOwn)
{
    QTextDocument doc;
    QImage picture(50, 400, QImage::Format_RGB32);
    picture.fill(Qt::black);
    doc.addResource(QTextDocument::ImageResource, QUrl("pic"), picture);
    const std::vector<int> starts = build(doc, {{"before"}, {"x", 0, 0, false, false, false}, {"after"}});
    QTextCursor c(&doc);
    c.setPosition(starts[1]);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextImageFormat image;
    image.setName("pic");
    image.setWidth(50);
    image.setHeight(400); // 6000 twips, four times the page
    c.insertImage(image);
    PageLayout layout(doc);
    EXPECT_EQ(pageStarts(layout), (std::vector<int>{starts[0], starts[1], starts[2]}));
}

TEST(PageLayout, AlwaysAdvancesEvenWhenNothingFits)
{
    QTextDocument doc;
    build(doc, lines(3));
    PageLayout layout(doc);
    EXPECT_EQ(pageStarts(layout, QRect(0, 0, 9000, 10)).size(), 3u);
    EXPECT_GE(pageStarts(layout, QRect(0, 0, 0, 0)).size(), 3u);
    EXPECT_EQ(layout.formatRange(5, 5, kRect, kRect, static_cast<QPainter*>(nullptr)), 5);
}

TEST(PageLayout, WrappedParagraphBreaksBetweenLines)
{
    QTextDocument doc;
    build(doc, {{QString("word ").repeated(400)}});
    PageLayout layout(doc);
    const std::vector<int> starts = pageStarts(layout);
    ASSERT_GT(starts.size(), 1u);
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GT(starts[i], starts[i - 1]);
        EXPECT_EQ(doc.characterAt(starts[i] - 1), QChar(' ')); // a line start, not mid-word
    }
    // A range that ends early stops there.
    EXPECT_EQ(layout.formatRange(0, 7, kRect, kRect, static_cast<QPainter*>(nullptr)), 7);
}

TEST(PageLayout, SameBreaksOnAnyDevice)
{
    QTextDocument doc;
    build(doc, {{QString("word ").repeated(300), 0, 120, false, false, false},
                {"more text here", 200, 0, false, false, false},
                {QString("tail ").repeated(200), 0, 0, true, false, false}});
    PageLayout layout(doc);
    const std::vector<int> measured = pageStarts(layout);

    auto startsOn = [&](QPaintDevice& device) {
        std::vector<int> starts;
        QPainter painter(&device);
        for (int at = 0; at < layout.length();) {
            starts.push_back(at);
            at = layout.formatRange(at, layout.length(), kRect, kRect, &painter);
        }
        return starts;
    };
    QImage image = pageBitmap();
    EXPECT_EQ(startsOn(image), measured);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(1200);
    EXPECT_EQ(startsOn(writer), measured);
    EXPECT_GT(pdf.size(), 0);
}

TEST(PageLayout, DrawsTextIntoTheRectangleOnly)
{
    QTextDocument doc;
    build(doc, lines(12));
    PageLayout layout(doc);
    QImage image = pageBitmap();
    {
        QPainter painter(&image);
        // 1440 twips at 96 dpi is 96 pixels, starting one inch down.
        layout.formatRange(0, layout.length(), QRect(1440, 1440, 9000, 1440), kRect, &painter);
    }
    bool inkOutside = false, inkInside = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                (y >= 96 && y < 192 && x >= 96 ? inkInside : inkOutside) = true;
    EXPECT_TRUE(inkInside);
    EXPECT_FALSE(inkOutside);
}

// Regression: indents were taken as points scaled like screen pixels, and a
// negative one laid out at 0.
TEST(PageLayout, IndentsInTwipsAndIntoTheMargin)
{
    // Half an inch left of the margin (by the first-line or the left indent), and
    // half an inch right of it. The margin edge is 96 pixels in.
    struct Case { int left, first, x; };
    for (const auto& [left, first, x] : {Case{0, -720, 48}, Case{-720, 0, 48}, Case{720, 0, 144},
                                         Case{1440, -720, 144}}) {
        QTextDocument doc;
        build(doc, {{"outdented first line"}});
        QTextCursor c(&doc);
        QTextBlockFormat bf = c.blockFormat();
        setIndents(bf, left, first, 0);
        c.setBlockFormat(bf);
        PageLayout layout(doc);
        QImage image = pageBitmap();
        {
            QPainter painter(&image);
            layout.formatRange(0, layout.length(), QRect(1440, 0, 9000, 1440), QRect(0, 0, 10440, 1440), &painter);
        }
        EXPECT_NEAR(leftmostInk(image), x, 4) << left << " " << first;
    }
}

TEST(PageLayout, DrawsTheUnderlineKindsQtCannot)
{
    auto render = [](UnderlineKind kind) {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat cf;
        QFont font("DejaVu Sans");
        font.setPointSize(24);
        cf.setFont(font);
        setUnderline(cf, kind);
        c.insertText("under lined", cf);
        PageLayout layout(doc);
        QImage image = pageBitmap();
        QPainter painter(&image);
        layout.formatRange(0, layout.length(), kRect, kRect, &painter);
        painter.end();
        return image;
    };
    const int none = inkRows(render(UnderlineKind::None));
    const int single = inkRows(render(UnderlineKind::Single));
    const int dbl = inkRows(render(UnderlineKind::Double));
    const int thick = inkRows(render(UnderlineKind::Thick));
    EXPECT_GT(single, none);
    EXPECT_GT(dbl, single);
    EXPECT_GT(thick, single);
    // Word underline leaves the space between the words bare.
    const QImage word = render(UnderlineKind::Word);
    const QImage whole = render(UnderlineKind::Single);
    EXPECT_NE(word, whole);
}

// Regression: a copy edited before it had its device was shaped at screen resolution,
// so single-spaced text took a fifteenth of its height and pages broke far too late.
TEST(PageLayout, SingleSpacedLinesHaveTheFontsHeightInTwips)
{
    QTextDocument doc;
    QFont font("DejaVu Sans");
    font.setPointSize(12);
    doc.setDefaultFont(font);
    std::vector<Para> paras = lines(200);
    for (Para& p : paras)
        p.exact = false;
    const std::vector<int> starts = build(doc, paras);
    PageLayout layout(doc);
    const QRect tall(0, 0, 9000, 14400);
    const int second = layout.formatRange(0, layout.length(), tall, tall, static_cast<QPainter*>(nullptr));
    const int perPage = int(std::find(starts.begin(), starts.end(), second) - starts.begin());
    // 12 pt is 240 twips; with the font's leading a line is a little more.
    EXPECT_GE(perPage, 14400 / 360);
    EXPECT_LE(perPage, 14400 / 240);
}

TEST(PageLayout, TablesBreakBetweenRows)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("before");
    QTextTableFormat tf;
    tf.setCellPadding(2);
    tf.setBorder(1);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                  QTextLength(QTextLength::PercentageLength, 50)});
    QTextTable* table = c.insertTable(30, 2, tf);
    std::vector<int> rowStarts;
    for (int r = 0; r < 30; ++r) {
        rowStarts.push_back(table->cellAt(r, 0).firstPosition());
        for (int col = 0; col < 2; ++col) {
            QTextCursor cell = table->cellAt(r, col).firstCursorPosition();
            cell.insertText(QString("r%1c%2").arg(r).arg(col));
        }
    }
    rowStarts.clear();
    for (int r = 0; r < 30; ++r)
        rowStarts.push_back(table->cellAt(r, 0).firstPosition());
    c.movePosition(QTextCursor::End);
    c.insertText("after");
    PageLayout layout(doc);
    const std::vector<int> starts = pageStarts(layout);
    ASSERT_GT(starts.size(), 2u);
    for (size_t i = 1; i < starts.size(); ++i) {
        const bool atRow = std::find(rowStarts.begin(), rowStarts.end(), starts[i]) != rowStarts.end();
        const bool atAfter = doc.findBlock(starts[i]).text() == "after";
        EXPECT_TRUE(atRow || atAfter) << starts[i];
    }
    // Drawing a page of rows puts the cells side by side, not below each other.
    QImage image = pageBitmap();
    {
        QPainter painter(&image);
        layout.formatRange(starts[1], layout.length(), kRect, kRect, &painter);
    }
    int inkRight = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 320; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++inkRight;
    EXPECT_GT(inkRight, 0);
}

// Regression: cell edges in twips were ignored and Qt sized the columns to their text.
TEST(PageLayout, TableColumnsFollowTheCellEdges)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextTableFormat tf;
    tf.setProperty(RichTextProperty::TableCellEdges, QString("1440,4320"));
    tf.setProperty(RichTextProperty::TableCellGapTwips, 0);
    tf.setBorder(0);
    QTextTable* table = c.insertTable(1, 2, tf);
    table->cellAt(0, 0).firstCursorPosition().insertText("a");
    table->cellAt(0, 1).firstCursorPosition().insertText("b");
    PageLayout layout(doc);
    QImage image = pageBitmap();
    {
        QPainter painter(&image);
        layout.formatRange(0, layout.length(), QRect(0, 0, 9000, 1440), kRect, &painter);
    }
    // The second column starts at 1440 twips: 96 pixels.
    EXPECT_NEAR(leftmostInk(image, 40, 96), 96, 4);
}

// Regression: tab stops in twips were taken as scaled pixels and every tab wrapped.
TEST(PageLayout, TabStopsInTwips)
{
    for (const auto& [stop, x] : {std::pair{2880, 192}, std::pair{0, 48}}) { // 0: the default half inch
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextBlockFormat bf;
        if (stop > 0)
            setTabStops(bf, {TabStop{stop}});
        c.setBlockFormat(bf);
        c.insertText("i\tW");
        PageLayout layout(doc);
        QImage image = pageBitmap();
        {
            QPainter painter(&image);
            layout.formatRange(0, layout.length(), QRect(0, 0, 9000, 1440), kRect, &painter);
        }
        EXPECT_NEAR(leftmostInk(image, 20, 96), x, 3) << stop;
    }
}

// A layout is a snapshot (see PageLayoutSnapshotTest); the next snapshot shows the
// changes, of the text and of the formats alike.
TEST(PageLayout, NextSnapshotFollowsChangesOfTheDocument)
{
    QTextDocument doc;
    build(doc, lines(6));
    EXPECT_EQ(pageStarts(*std::make_unique<PageLayout>(doc)).size(), 1u);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    c.insertText("seventh");
    EXPECT_EQ(pageStarts(*std::make_unique<PageLayout>(doc)).size(), 2u);
    QTextBlockFormat bf = c.blockFormat();
    setLineSpacing(bf, LineSpacingRule::Exactly, 120);
    c.select(QTextCursor::Document);
    c.mergeBlockFormat(bf);
    EXPECT_EQ(pageStarts(*std::make_unique<PageLayout>(doc)).size(), 1u);
}

TEST(PageLayout, NumbersCountFromTheListsStart)
{
    auto render = [](int start) {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextBlockFormat bf;
        setIndents(bf, 720, -360, 0);
        setNumbering(bf, Numbering::Arabic, NumberingStyle::Period, start);
        c.setBlockFormat(bf);
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDecimal);
        c.createList(lf);
        c.insertText("item");
        PageLayout layout(doc);
        QImage image = pageBitmap();
        QPainter painter(&image);
        layout.formatRange(0, layout.length(), kRect, kRect, &painter);
        painter.end();
        return image.copy(0, 0, 48, 96); // the number's place only
    };
    EXPECT_EQ(render(1), render(1));
    EXPECT_NE(render(1), render(5));
}

// Fault: Qt's layout counts in 26.6 fixed point and never returned once the document
// was taller than 2^25 twips (about 2,300 pages of text). 8,100 one-line paragraphs in
// a 250-point font are some 47 million twips.
TEST(PageLayout, PaginatesPastWhatQtsLayoutCanCount)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat huge;
    huge.setFontPointSize(250);
    constexpr int paragraphs = 8100;
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            c.insertBlock();
        QTextBlockFormat bf;
        setLineSpacing(bf, LineSpacingRule::Exactly, 6000);
        c.setBlockFormat(bf);
        c.insertText("x", huge);
    }
    PageLayout layout(doc);
    const QRect threeLines(0, 0, 30000, 18000);
    const std::vector<int> starts = pageStarts(layout, threeLines);
    ASSERT_EQ(starts.size(), size_t(paragraphs / 3));
    for (size_t page = 0; page < starts.size(); ++page)
        ASSERT_EQ(starts[page], int(page) * 6) << "page " << page + 1; // "x" and its break
}

// A paragraph too tall for one layout is laid out in parts, cut at spaces: the pages
// still break between lines and take every character.
TEST(PageLayout, ParagraphTallerThanQtCanCountBreaksBetweenLines)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat bf;
    setLineSpacing(bf, LineSpacingRule::Exactly, 240);
    c.setBlockFormat(bf);
    QTextCharFormat big;
    big.setFontPointSize(400);
    c.insertText(QString("ab ").repeated(6000), big);
    PageLayout layout(doc);
    const std::vector<int> starts = pageStarts(layout, QRect(0, 0, 20000, 1440));
    ASSERT_GT(starts.size(), 100u);
    const QString text = doc.toPlainText();
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_EQ(text.at(starts[i] - 1), QLatin1Char(' ')) << "page " << i + 1 << " starts inside a word";
    EXPECT_EQ(layout.length(), 18000);
}

// Fault: cell edges and the row's left edge came from the file into int arithmetic
// that overflowed (undefined behaviour) for edges near the int range's ends.
TEST(PageLayout, TableColumnWidthsStayInRangeWhateverTheFileSays)
{
    struct Case {
        const char* name;
        int rowLeft;
        QStringList edges;
        QList<int> widths;
    };
    const int max = kMaxTableTwips;
    const Case cases[] = {
        {"ordinary row", 0, {"1000", "2500", "6000"}, {1000, 1500, 3500}},
        {"indented row", 500, {"1500", "3000"}, {1000, 1500}},
        {"edge left of the previous one", 1000, {"500", "2000"}, {1, 1500}},
        {"edges at the ends of the int range", std::numeric_limits<int>::min(),
         {"2147483647", "-2147483648", "0", "5"}, {max, 1, max, 5}},
        {"edges past the int range", 0, {"99999999999", "-99999999999"}, {max, 1}},
        {"edge that is no number", 0, {"abc", "720"}, {1, 720}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableColumnTwips(c.rowLeft, c.edges), c.widths) << c.name;
}

TEST(PageLayout, TableWithCellEdgesAtTheIntLimitsLaysOut)
{
    QTextDocument doc;
    ASSERT_TRUE(readRichText(rtftest::fixture("cellx-huge.rtf"), doc, StreamFormat::Rtf).ok());
    PageLayout layout(doc);
    QImage page = pageBitmap();
    QPainter painter(&page);
    int pages = 0;
    for (int at = 0; at < layout.length() && pages < 1000; ++pages)
        at = layout.formatRange(at, layout.length(), kRect, kRect, &painter);
    EXPECT_GE(pages, 1);
    EXPECT_LT(pages, 1000);
}

namespace {

// "Chapter<tab>12" with `stops` (6000 twips is 400 pixels at 96 dpi), drawn.
QImage tabLeaderPage(const QList<TabStop>& stops)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat bf;
    setTabStops(bf, stops);
    c.setBlockFormat(bf);
    QTextCharFormat cf;
    cf.setFontFamilies({"DejaVu Sans"});
    cf.setFontPointSize(12);
    c.insertText("Chapter\t12", cf);
    PageLayout layout(doc);
    QImage page = pageBitmap();
    QPainter painter(&page);
    layout.formatRange(0, layout.length(), kRect, kRect, &painter);
    return page;
}

// With a right tab at 6000 twips.
QImage tabLeaderPage(TabStop::Leader leader)
{
    return tabLeaderPage({TabStop{6000, TabStop::Right, leader}});
}

int inkBetween(const QImage& image, int fromX, int toX)
{
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = fromX; x < toX; ++x)
            ink += qGray(image.pixel(x, y)) < 160;
    return ink;
}

} // namespace

// Fault: tab leaders were not drawn at all.
TEST(PageLayout, DrawsTabLeaders)
{
    struct Case {
        const char* name;
        TabStop::Leader leader;
    };
    const Case cases[] = {{"dots", TabStop::Dots},           {"hyphens", TabStop::Hyphens},
                          {"underline", TabStop::Underline}, {"thick line", TabStop::Thick},
                          {"equal signs", TabStop::EqualSign}};
    const int none = inkBetween(tabLeaderPage(TabStop::NoLeader), 90, 370);
    EXPECT_EQ(none, 0);
    for (const Case& c : cases) {
        const QImage page = tabLeaderPage(c.leader);
        EXPECT_GT(inkBetween(page, 90, 370), 20) << c.name;
        // The text on either side stays where it was, and so does the number.
        EXPECT_GT(inkBetween(page, 0, 60), 0) << c.name;
        EXPECT_EQ(inkBetween(page, 402, 600), 0) << c.name;
    }
    EXPECT_GT(inkBetween(tabLeaderPage(TabStop::Thick), 90, 370), inkBetween(tabLeaderPage(TabStop::Underline), 90, 370));
}

// Fault: a tab going to a stop without a leader drew the leader of the next stop that
// had one.
TEST(PageLayout, TabToAStopWithoutLeaderDrawsNone)
{
    const QImage page = tabLeaderPage({TabStop{3000, TabStop::Left, TabStop::NoLeader},
                                       TabStop{6000, TabStop::Right, TabStop::Dots}});
    EXPECT_EQ(inkBetween(page, 90, 195), 0); // "Chapter" to the plain stop at 200 px
    EXPECT_GT(inkBetween(page, 200, 230), 0); // "12" stands at the plain stop
}

namespace {

// Tables drawn on pages, each text in a colour of its own so that its ink can be found.
const QByteArray kColours = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green160\\blue0;\\red0\\green0\\blue255;"
                            "\\red255\\green0\\blue255;\\red0\\green160\\blue160;\\red255\\green128\\blue0;}";
enum Hue { Red = 0, Orange = 30, Green = 120, Cyan = 180, Blue = 240, Magenta = 300 };

QByteArray tableRtf(const QByteArray& before, const QByteArray& table)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + kColours + before + table + "\\pard\\cf0 After\\par}";
}

QByteArray fillers(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "\\pard filler\\par\n";
    return text;
}

// The bounding box of the ink of one hue (empty when there is none).
QRect inkOf(const QImage& image, Hue hue)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int off = std::abs(c.hsvHue() - int(hue));
            if (c.hsvSaturation() > 80 && std::min(off, 360 - off) < 15)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

bool isRule(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.hsvSaturation() < 60 && c.value() < 128;
}

// The first row from `top` to `bottom` where no border runs down at about `x`, -1 if none.
int gapInRuleDown(const QImage& image, int x, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y) {
        bool found = false;
        for (int dx = -2; dx <= 2; ++dx)
            found = found || isRule(image, x + dx, y);
        if (!found)
            return y;
    }
    return -1;
}

// The column at or right of fromX with the most border ink between top and bottom.
int ruleColumn(const QImage& image, int fromX, int toX, int top, int bottom)
{
    int best = -1, most = 0;
    for (int x = fromX; x < toX; ++x) {
        int ink = 0;
        for (int y = top; y <= bottom; ++y)
            ink += isRule(image, x, y);
        if (ink > most)
            most = ink, best = x;
    }
    return best;
}

std::vector<QImage> drawPages(PageLayout& layout, const QRect& rect)
{
    std::vector<QImage> pages;
    for (const int start : pageStartsOf(layout, rect)) {
        QImage image = pageBitmap();
        QPainter painter(&image);
        layout.formatRange(start, layout.length(), rect, rect, &painter);
        pages.push_back(image);
    }
    return pages;
}

// 96 dpi: a pixel is 15 twips. One line of these texts is some 16 pixels of ink or less.
constexpr int kOneLine = 25;

// Outer A (red) holds "tail" (cyan) under an inner table of Inner 1 (blue) and Inner 2
// (magenta); Outer B (green) beside it; a second row (orange) below.
const QByteArray kNested = "\\trowd\\cellx3000\\cellx6000\n"
                           "\\pard\\intbl\\cf1 Outer A\\par\n"
                           "\\itap2\\cf3 Inner 1\\nestcell\\cf4 Inner 2\\nestcell"
                           "{\\*\\nesttableprops\\trowd\\cellx1500\\cellx2900\\nestrow}{\\nonesttables\\par}\n"
                           "\\pard\\intbl\\itap1\\cf5 tail\\cell\\cf2 Outer B\\cell\\row\n"
                           "\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\cf6 Row2 A\\cell\\cf6 Row2 B\\cell\\row\n";

void expectNestedTable(const QImage& page)
{
    const QRect outerA = inkOf(page, Red), outerB = inkOf(page, Green), inner1 = inkOf(page, Blue),
                inner2 = inkOf(page, Magenta), tail = inkOf(page, Cyan), row2 = inkOf(page, Orange);
    // Each text once: one line of ink, not two copies of the row.
    for (const QRect& box : {outerA, outerB, inner1, inner2, tail, row2}) {
        ASSERT_FALSE(box.isEmpty());
        EXPECT_LT(box.height(), kOneLine) << box.y();
    }
    EXPECT_NEAR(outerA.top(), outerB.top(), 3);
    EXPECT_GE(outerB.left(), 200); // the second column starts at 3000 twips
    // The inner table inside the outer cell: under its first paragraph, above its last.
    for (const QRect& inner : {inner1, inner2}) {
        EXPECT_LT(inner.right(), 200);
        EXPECT_GT(inner.top(), outerA.bottom());
        EXPECT_LT(inner.bottom(), tail.top());
    }
    EXPECT_LT(inner1.right(), inner2.left());
    EXPECT_LT(tail.bottom(), row2.top());
}

// A merged cell (red, four paragraphs) spans the first two rows of column 0; beside
// it "top" (green) and "next" (blue); a row under it (cyan).
const QByteArray kMerged = "\\trowd\\clvmgf\\cellx2000\\cellx4000\n"
                           "\\pard\\intbl\\cf1 M1\\par M2\\par M3\\par M4\\cell\\cf2 top\\cell\\row\n"
                           "\\trowd\\clvmrg\\cellx2000\\cellx4000\n"
                           "\\pard\\intbl\\cell\\cf3 next\\cell\\row\n"
                           "\\trowd\\cellx2000\\cellx4000\n"
                           "\\pard\\intbl\\cf5 below\\cell\\cf5 below\\cell\\row\n";

void expectMergedCell(const QImage& page)
{
    const QRect merged = inkOf(page, Red), top = inkOf(page, Green), next = inkOf(page, Blue),
                below = inkOf(page, Cyan);
    for (const QRect& box : {merged, top, next, below})
        ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(merged.height(), 3 * kOneLine / 2);
    // The rows it spans beside it, one under the other; the next row below it.
    EXPECT_LT(merged.right(), 133); // column 1 starts at 2000 twips
    EXPECT_GT(next.top(), top.bottom());
    EXPECT_LT(next.bottom(), merged.bottom());
    EXPECT_GT(below.top(), merged.bottom());

    const int left = ruleColumn(page, 0, merged.left(), merged.top(), below.bottom());
    const int edge = ruleColumn(page, merged.right() + 1, top.left(), merged.top(), below.bottom());
    ASSERT_GE(left, 0);
    ASSERT_GE(edge, 0);
    // The table's left edge and the merged cell's right edge run down past it unbroken.
    EXPECT_EQ(gapInRuleDown(page, left, merged.top(), below.bottom()), -1) << left;
    EXPECT_EQ(gapInRuleDown(page, edge, merged.top(), below.bottom()), -1) << edge;
    // No row border crosses it, though one runs between "top" and "next" beside it.
    const auto ruledAcross = [&](int from, int to, int y) {
        int ink = 0;
        for (int x = from; x < to; ++x)
            ink += isRule(page, x, y);
        return ink > (to - from) / 2;
    };
    bool between = false;
    for (int y = top.bottom() + 1; y < next.top(); ++y)
        between = between || ruledAcross(edge + 3, top.left() + 20, y);
    EXPECT_TRUE(between);
    for (int y = merged.top(); y <= merged.bottom(); ++y)
        EXPECT_FALSE(ruledAcross(left + 3, edge - 2, y)) << y;
}

const QRect kTallRect(0, 0, 9000, 12000);
// Seven filler lines fill most of it: what follows does not fit whole.
const QRect kShortRect(0, 0, 9000, 2400);

} // namespace

// Regressions: a nested table's paragraphs ended the outer table's rows, so the outer
// rows were drawn once before and once after the inner table, which stood between them;
// each row was one block of the cells starting in it, so the rows a merged cell spans
// went below it, row borders crossed it and its column lost its edges.
TEST(PageLayout, NestedTablesAndMergedCellsDrawAsQtLaysThemOut)
{
    struct Case {
        const char* name;
        const QByteArray& table;
        void (*expect)(const QImage&);
        int fillers;
        // Under the fillers the table's first unit does not fit: the row holding the inner
        // table, or both rows of the merged cell, go to the next page whole.
        std::vector<Hue> movedOver;
    };
    const Case cases[] = {
        {"nested table", kNested, expectNestedTable, 0, {}},
        {"nested table after a page break", kNested, expectNestedTable, 7, {Red, Green, Blue, Magenta, Cyan}},
        {"merged cell", kMerged, expectMergedCell, 0, {}},
        {"merged cell's rows after a page break", kMerged, expectMergedCell, 7, {Red, Green, Blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        rtftest::read(tableRtf(fillers(c.fillers), c.table), doc);
        PageLayout layout(doc);
        const std::vector<QImage> pages = drawPages(layout, c.fillers > 0 ? kShortRect : kTallRect);
        const size_t at = c.fillers > 0 ? 1 : 0;
        ASSERT_GT(pages.size(), at);
        for (const Hue hue : c.movedOver)
            EXPECT_TRUE(inkOf(pages[0], hue).isEmpty()) << hue;
        c.expect(pages[at]);
    }
}

// Pages drop the text shaping of the paragraphs they finish: drawing a page again, in
// any order, shapes again and draws the same, a paragraph across the break included.
TEST(PageLayout, RedrawnPagesDrawTheSame)
{
    QTextDocument doc;
    QString words;
    for (int i = 0; i < 120; ++i)
        words += QString("word%1 ").arg(i);
    build(doc, {{"first"}, {words}, {words}, {"last"}});
    PageLayout layout(doc);
    const std::vector<int> starts = pageStarts(layout);
    ASSERT_GE(starts.size(), 3u);
    const auto draw = [&](size_t page) {
        QImage image = pageBitmap();
        QPainter painter(&image);
        layout.formatRange(starts[page], layout.length(), kRect, kRect, &painter);
        return image;
    };
    std::vector<QImage> once;
    for (size_t page = 0; page < starts.size(); ++page)
        once.push_back(draw(page));
    for (size_t page = starts.size(); page-- > 0;) {
        EXPECT_GT(inkRows(once[page]), 0) << page;
        EXPECT_EQ(draw(page), once[page]) << page;
    }
    EXPECT_EQ(draw(1), once[1]);
}
