#include "WordStatistics.h"
#include "ZoomTable.h"
#include "FormatSettings.h"
#include "RichTextStreams.h"

#include <QTextCursor>
#include <QTextDocument>
#include <random>

#include <gtest/gtest.h>

namespace {

TEST(ZoomTable, ScreenShapeChoosesTheTable)
{
    struct Case { int w, h; bool wide; const char* last; };
    const Case cases[] = {
        {1920, 1080, true, "Zoom Factor: 200% - Maximum"},   // 16:9
        {1680, 1050, true, "Zoom Factor: 200% - Maximum"},   // 16:10
        {1500, 1000, true, "Zoom Factor: 200% - Maximum"},   // exactly 1.5
        {1499, 1000, false, "Zoom Factor: 150% - Maximum"},
        {1024, 768, false, "Zoom Factor: 150% - Maximum"},   // 4:3
        {1280, 1024, false, "Zoom Factor: 150% - Maximum"},  // 5:4
    };
    for (const Case& c : cases) {
        const bool wide = ZoomTable::isWideScreen(c.w, c.h);
        EXPECT_EQ(wide, c.wide) << c.w << "x" << c.h;
        EXPECT_STREQ(ZoomTable::step(wide, ZoomTable::stepCount(wide)).text, c.last);
    }
}

TEST(ZoomTable, PanelWidthsTruncateInExtendedPrecision)
{
    struct Case { bool wide; int step; int width; };
    const Case cases[] = {
        {true, 1, 500}, {true, 2, 450}, {true, 7, 323}, {true, 11, 175},
        {false, 1, 500}, {false, 4, 290}, {false, 6, 160},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomTable::panelWidth(1000, c.wide, c.step), c.width) << c.wide << " step " << c.step;
    // Negative totals truncate toward zero too.
    EXPECT_EQ(ZoomTable::panelWidth(-101, true, 1), -50);
}

TEST(ZoomTable, OutOfRangeStepsAreClampedWithoutApplying)
{
    struct Case { int in; bool wide; int out; bool apply; };
    const Case cases[] = {
        {0, true, 1, false}, {1, true, 1, true}, {11, true, 11, true}, {12, true, 11, false},
        {9, false, 6, false}, {6, false, 6, true}, {-3, false, 1, false},
    };
    for (const Case& c : cases) {
        int step = c.in;
        EXPECT_EQ(ZoomTable::clampStep(step, c.wide), c.apply) << c.in;
        EXPECT_EQ(step, c.out) << c.in;
    }
    EXPECT_EQ(ZoomTable::step(true, 6).numerator, 3);
    EXPECT_EQ(ZoomTable::step(true, 6).denominator, 2);
    EXPECT_EQ(ZoomTable::step(true, 1).numerator, 0);
}

TEST(ZoomTable, ToolBarIndentCentresTheButtonsOnlyWithZoom)
{
    struct Case { int screen; bool zoom; int indent; };
    const Case cases[] = {
        {1920, true, 456}, {1921, true, 457}, {1366, true, 179}, {1008, true, 0}, {1007, true, 0},
        {800, true, 0}, {1920, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomTable::toolBarIndent(c.screen, c.zoom, 10000), c.indent) << c.screen << " " << c.zoom;
}

// Regression: at 1280 pixels the centring indent pushed the last buttons of the first
// tool bar (date, timer, page menu) behind its overflow arrow.
TEST(ZoomTable, ToolBarIndentNeverPushesButtonsOutOfSight)
{
    struct Case { const char* name; int screen; int spare; int indent; };
    const Case cases[] = {
        {"room to spare", 1280, 500, 136},
        {"room for part of the indent", 1280, 90, 90},
        {"exactly full", 1280, 0, 0},
        {"already too wide", 1280, -40, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomTable::toolBarIndent(c.screen, true, c.spare), c.indent) << c.name;
}

TEST(WordStatistics, CountsTable)
{
    struct Case { const char* text; qint64 words, wordChars, separators; };
    const Case cases[] = {
        {"", 0, 0, 0},
        {"Hello, world!", 2, 10, 3},
        {"e-mail", 1, 6, 0},
        {"don't", 1, 5, 0},
        {"a.b", 2, 2, 1},
        {"a/b", 2, 2, 1},
        {"`{|}~", 1, 5, 0},
        {"one\r\ntwo", 2, 6, 2},
        {"  lead and trail  ", 3, 12, 6},
        {"#$%()*,./:;?@\\^!", 0, 0, 16},
        {"\"&'+-<=>[]_", 1, 11, 0},
    };
    for (const Case& c : cases) {
        const auto n = WordStatistics::count(QString::fromLatin1(c.text));
        EXPECT_EQ(n.words, c.words) << c.text;
        EXPECT_EQ(n.wordChars, c.wordChars) << c.text;
        EXPECT_EQ(n.separators, c.separators) << c.text;
    }
    // Accented letters (codes 128 and up) are word characters.
    const auto accented = WordStatistics::count(QStringLiteral("caf\u00e9 na\u00efve"));
    EXPECT_EQ(accented.words, 2);
    EXPECT_EQ(accented.wordChars, 9);
}

TEST(WordStatistics, WordsPerLineFormatting)
{
    EXPECT_EQ(WordStatistics::wordsPerLine(0, 0), QStringLiteral("    0.00"));
    EXPECT_EQ(WordStatistics::wordsPerLine(7, 2), QStringLiteral("    3.50"));
    EXPECT_EQ(WordStatistics::wordsPerLine(1, 3), QStringLiteral("    0.33"));
    EXPECT_EQ(WordStatistics::wordsPerLine(123456789, 1), QStringLiteral("123456789.00"));
}

} // namespace

namespace {

TEST(DocumentStatistics, FirstUseKeepsTheFormatThenSwitchesToAmPm)
{
    platform::FormatSettings::resetToDefaults();
    const QDateTime start(QDate(2026, 3, 7), QTime(9, 15, 0));
    const QDateTime now(QDate(2026, 3, 7), QTime(14, 20, 30));
    EXPECT_EQ(DocumentStatistics::message(now, start),
              QStringLiteral("Curent Date: 3/7/2026\r\n\r\nCurrent Time: 2:20:30 PM\r\n\r\n"
                             "Document Start Time: 9:15:00 AM\r\n\r\nDocument Open Time: 05:05:30"));
    EXPECT_EQ(platform::FormatSettings::longTimeFormat(), QStringLiteral("hh:mm:ss AM/PM"));
    EXPECT_TRUE(DocumentStatistics::message(now, start).contains(QStringLiteral("Current Time: 02:20:30 PM")));
    platform::FormatSettings::resetToDefaults();
}

// Regression: the open time was a difference of times of day and went wrong at midnight.
TEST(DocumentStatistics, OpenTimeSurvivesMidnight)
{
    const QDateTime start(QDate(2026, 3, 7), QTime(23, 50, 0));
    const QDateTime now(QDate(2026, 3, 8), QTime(0, 10, 5));
    EXPECT_TRUE(DocumentStatistics::message(now, start).endsWith(QStringLiteral("Document Open Time: 00:20:05")));
    EXPECT_EQ(DocumentStatistics::elapsedText(26 * 3600 + 1), QStringLiteral("26:00:01"));
    platform::FormatSettings::resetToDefaults();
}

} // namespace

namespace {

// Regression: the text was counted in Windows-1252, so words of other scripts became
// "?" separators and counted as none.
TEST(WordStatistics, CountsUnicodeText)
{
    struct Case { const char* name; QString text; qint64 words, wordChars, separators; };
    const Case cases[] = {
        {"cyrillic", QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440"), 2, 9, 1},
        {"greek", QStringLiteral("\u03ba\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1"), 1, 8, 0},
        {"cjk", QStringLiteral("\u4e2d\u6587, \u65e5\u672c"), 2, 4, 2},
        {"surrogate pair is one character", QStringLiteral("a\U0001F600b"), 1, 3, 0},
        {"line break inside a paragraph", QStringLiteral("one\u2028two"), 2, 6, 1},
        {"no-break space is a word character", QStringLiteral("a\u00a0b"), 1, 3, 0},
    };
    for (const Case& c : cases) {
        const auto n = WordStatistics::count(c.text);
        EXPECT_EQ(n.words, c.words) << c.name;
        EXPECT_EQ(n.wordChars, c.wordChars) << c.name;
        EXPECT_EQ(n.separators, c.separators) << c.name;
    }
}

// The per-paragraph counts equal a full recount of the control's text after every one
// of many random edits: typing, deleting across paragraphs, breaks, pastes, undo.
TEST(WordStatistics, KeptCountsEqualAFullRecountAfterRandomEdits)
{
    QTextDocument doc;
    WordStatistics::DocumentCounts kept(doc);
    std::mt19937 random(12345);
    const QStringList pieces{QStringLiteral("word "), QStringLiteral("\u0436\u0437"), QStringLiteral(", "),
                             QStringLiteral("\n"), QStringLiteral("e-mail"), QStringLiteral("\n\nnext para "),
                             QStringLiteral("\u4e2d"), QStringLiteral("!?"), QString(QChar::LineSeparator)};
    for (int step = 0; step < 3000; ++step) {
        QTextCursor c(&doc);
        const int length = doc.characterCount() - 1;
        const int at = length > 0 ? int(random() % unsigned(length + 1)) : 0;
        c.setPosition(at);
        switch (random() % 5) {
        case 0:
        case 1:
            c.insertText(pieces[qsizetype(random() % unsigned(pieces.size()))]);
            break;
        case 2:
            c.setPosition(std::min(length, at + int(random() % 12)), QTextCursor::KeepAnchor);
            c.removeSelectedText();
            break;
        case 3:
            c.insertBlock();
            break;
        default:
            if (doc.isUndoAvailable())
                doc.undo();
            break;
        }
        const auto full = WordStatistics::count(platform::plainTextOf(doc, QStringLiteral("\r\n")));
        const auto totals = kept.totals();
        ASSERT_EQ(totals.words, full.words) << step;
        ASSERT_EQ(totals.wordChars, full.wordChars) << step;
        ASSERT_EQ(totals.separators, full.separators) << step;
    }
    doc.setPlainText(QStringLiteral("replaced whole"));
    EXPECT_EQ(kept.totals().words, 2);
}

} // namespace
