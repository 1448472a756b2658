// The View commands' plain rules: ruler marks, the splitter's limits, the text
// transformations and the insert texts.
#include "InsertTexts.h"
#include "TextTransforms.h"
#include "ViewLayout.h"

#include "platform/core/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

using ViewLayout::RulerMark;
using ViewLayout::RulerSide;

// Numbers 6 pixels a digit wide (7 in bold) and 14 high.
QSize fixedMeasure(const QString& text, bool bold)
{
    return {int(text.size()) * (bold ? 7 : 6), 14};
}

struct MarkCase {
    const char* name;
    RulerSide side;
    int y;
    bool marked;
    int to;
    bool labelled;
    bool bold;
    QPoint textAt;
};

class RulerMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(RulerMarks, FollowTheTickRules)
{
    const MarkCase& c = GetParam();
    constexpr int width = 45;
    const QList<RulerMark> marks = ViewLayout::rulerMarks(c.side, width, 1000, fixedMeasure);
    const auto found = std::find_if(marks.begin(), marks.end(), [&](const RulerMark& m) { return m.y == c.y; });
    ASSERT_EQ(found != marks.end(), c.marked);
    if (!c.marked)
        return;
    EXPECT_EQ(found->from, c.side == RulerSide::Left ? width : 0);
    EXPECT_EQ(found->to, c.to);
    EXPECT_EQ(found->labelled, c.labelled);
    EXPECT_EQ(found->bold, c.bold);
    if (c.labelled) {
        EXPECT_EQ(found->textAt, c.textAt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, RulerMarks,
    testing::Values(
        MarkCase{"LeftOddHasNone", RulerSide::Left, 7, false, 0, false, false, {}},
        MarkCase{"LeftEvenShort", RulerSide::Left, 8, true, 40, false, false, {}},
        MarkCase{"LeftTen", RulerSide::Left, 30, true, 37, false, false, {}},
        // The 50-marks are set off by half the text width (2 digits: 12 / 2).
        MarkCase{"LeftFifty", RulerSide::Left, 50, true, 33, true, false, {12, 50 - 6}},
        MarkCase{"LeftFiftyWideNumber", RulerSide::Left, 250, true, 33, true, false, {12, 250 - 9}},
        // The 100-marks by half the text height, in bold.
        MarkCase{"LeftHundred", RulerSide::Left, 100, true, 30, true, true, {4, 100 - 7}},
        MarkCase{"LeftThousand", RulerSide::Left, 1000, true, 30, true, true, {4, 1000 - 7}},
        MarkCase{"RightEvenShort", RulerSide::Right, 2, true, 5, false, false, {}},
        MarkCase{"RightTen", RulerSide::Right, 90, true, 8, false, false, {}},
        MarkCase{"RightFifty", RulerSide::Right, 150, true, 12, true, false, {14, 150 - 9}},
        MarkCase{"RightHundred", RulerSide::Right, 200, true, 15, true, true, {19, 200 - 7}}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST(RulerMarks, ThousandPixelsAreLabelledEveryFiftyBoldEveryHundred)
{
    QList<int> labels, bold;
    for (const RulerMark& m : ViewLayout::rulerMarks(RulerSide::Left, 45, 1000, fixedMeasure)) {
        if (m.labelled)
            labels << m.y;
        if (m.bold)
            bold << m.y;
    }
    ASSERT_EQ(labels.size(), 20);
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], 50 * (i + 1));
    ASSERT_EQ(bold.size(), 10);
    for (int i = 0; i < bold.size(); ++i)
        EXPECT_EQ(bold[i], 100 * (i + 1));
}

TEST(RulerPicture, TicksInTheRulerColourAndBlankInWhite)
{
    const QFont font(QStringLiteral("DejaVu Sans"));
    const QImage grey = ViewLayout::renderRuler(RulerSide::Right, 45, 300, QColor(128, 128, 128), font);
    EXPECT_EQ(grey.pixelColor(1, 100), QColor(128, 128, 128)); // the 100-tick
    EXPECT_EQ(grey.pixelColor(13, 100), QColor(128, 128, 128));
    EXPECT_EQ(grey.pixelColor(6, 101), QColor(Qt::white)); // odd line: no tick
    const QImage blank = ViewLayout::renderRuler(RulerSide::Right, 45, 300, Qt::white, font);
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            ASSERT_EQ(blank.pixelColor(x, y), QColor(Qt::white));
}

struct SplitterCase {
    const char* name;
    int newWidth;
    int band;
    bool accepted;
    bool leftFollows;
};

class SplitterRules : public testing::TestWithParam<SplitterCase> {};

TEST_P(SplitterRules, AcceptAndFollow)
{
    const SplitterCase& c = GetParam();
    EXPECT_EQ(ViewLayout::splitterAccepts(c.newWidth, c.band), c.accepted);
    EXPECT_EQ(ViewLayout::leftPanelFollows(c.newWidth, c.band), c.leftFollows);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SplitterRules,
    testing::Values(SplitterCase{"ExactlyTwoHundredRefused", 200, 2000, false, true},
                    SplitterCase{"TwoHundredOneInBand404", 201, 404, true, false},
                    SplitterCase{"TwoHundredOneInBand403", 201, 403, false, false},
                    SplitterCase{"HalfTheBandRefused", 500, 1000, false, false},
                    SplitterCase{"BelowAThirdLeftFollows", 300, 1000, true, true},
                    SplitterCase{"AThirdLeftStays", 333, 999, true, false}),
    [](const testing::TestParamInfo<SplitterCase>& info) { return std::string(info.param.name); });

// --- transformations ---

using TextTransforms::Kind;

struct TransformCase {
    const char* name;
    Kind kind;
    const char16_t* text;
    const char16_t* result;
};

class Transforms : public testing::TestWithParam<TransformCase> {};

TEST_P(Transforms, RewriteCharacterByCharacter)
{
    const TransformCase& c = GetParam();
    const QString result = TextTransforms::transform(c.kind, QString::fromUtf16(c.text));
    EXPECT_EQ(result, QString::fromUtf16(c.result));
    EXPECT_EQ(result.toUcs4().size(), QString::fromUtf16(c.text).toUcs4().size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Transforms,
    testing::Values(
        TransformCase{"AllCapsAscii", Kind::AllCaps, u"abc xyz!", u"ABC XYZ!"},
        TransformCase{"AllCapsLatin1Range", Kind::AllCaps, u"\u00E0\u00E9\u00FD", u"\u00C0\u00C9\u00DD"},
        TransformCase{"AllCapsLeavesSharpSThornAndYDiaeresis", Kind::AllCaps, u"\u00DF\u00FE\u00FF", u"\u00DF\u00FE\u00FF"},
        // Regression: byte 247 became 215, turning a division sign into a multiplication sign.
        TransformCase{"AllCapsKeepsTheDivisionSign", Kind::AllCaps, u"6\u00F73", u"6\u00F73"},
        TransformCase{"AllCapsGreekAndCyrillic", Kind::AllCaps, u"\u03B1\u03B2 \u0434\u0430", u"\u0391\u0392 \u0414\u0410"},
        TransformCase{"SmallCapsAscii", Kind::SmallCaps, u"ABC xyz", u"abc xyz"},
        TransformCase{"SmallCapsLatin1Range", Kind::SmallCaps, u"\u00C0\u00DD\u00DE", u"\u00E0\u00FD\u00DE"},
        // Regression: byte 215 became 247.
        TransformCase{"SmallCapsKeepsTheMultiplicationSign", Kind::SmallCaps, u"2\u00D73", u"2\u00D73"},
        TransformCase{"SmallCapsCyrillic", Kind::SmallCaps, u"\u041C\u0418\u0420", u"\u043C\u0438\u0440"},
        TransformCase{"ScrambleAbc", Kind::Scramble, u"abc", u"bcd"},
        TransformCase{"ScrambleParagraphEndBecomes14", Kind::Scramble, u"a\rb", u"b\u000Ec"},
        // Regression: 255 gave byte 0, which the text cannot hold.
        TransformCase{"ScrambleYDiaeresisIsNoNul", Kind::Scramble, u"\u00FF", u"\u0100"},
        TransformCase{"ScrambleTabSkipsTheLineFeed", Kind::Scramble, u"\t", u"\u000B"},
        TransformCase{"UnscrambleBcd", Kind::Unscramble, u"bcd", u"abc"},
        // Regression: byte 1 gave byte 0.
        TransformCase{"UnscrambleOneWrapsToTheLastCharacter", Kind::Unscramble, u"\u0001", u"\U0010FFFF"},
        TransformCase{"ReverseAbc", Kind::Reverse, u"abc", u"cba"},
        TransformCase{"ReverseKeepsSurrogatePairs", Kind::Reverse, u"a\U0001F600b", u"b\U0001F600a"}),
    [](const testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

struct InverseCase {
    const char* name;
    const char16_t* text;
};

class ScrambleInverse : public testing::TestWithParam<InverseCase> {};

// Regression: text outside Windows-1252 came back as "?", and bytes 1 and 255 were lost.
TEST_P(ScrambleInverse, UnscrambleUndoesScrambleAndReverseUndoesItself)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QString scrambled = TextTransforms::transform(Kind::Scramble, text);
    EXPECT_FALSE(scrambled.contains(QChar(0)));
    EXPECT_FALSE(scrambled.contains(u'\n'));
    EXPECT_EQ(TextTransforms::transform(Kind::Unscramble, scrambled), text);
    EXPECT_EQ(TextTransforms::transform(Kind::Scramble, TextTransforms::transform(Kind::Unscramble, text)), text);
    EXPECT_EQ(TextTransforms::transform(Kind::Reverse, TextTransforms::transform(Kind::Reverse, text)), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScrambleInverse,
    testing::Values(InverseCase{"Latin", u"Hello, World"}, InverseCase{"TabsAndParagraphEnds", u"a\tb\rc\r\t"},
                    InverseCase{"ControlBytes", u"\u0001\u0009\u000B\u000C\u000D\u000E\u00FF"},
                    InverseCase{"Greek", u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1"},
                    InverseCase{"ChineseAndEmoji", u"\u4F60\u597D\U0001F600"},
                    InverseCase{"EdgesOfTheRanges", u"\uD7FF\uE000\uFDCF\uFDD2\uFFFB\uFFFD\U0010FFFF"}),
    [](const testing::TestParamInfo<InverseCase>& info) { return std::string(info.param.name); });

TEST(Transforms, EveryMovedCharacterHasExactlyOneImage)
{
    // Over the whole Basic Multilingual Plane the two steps are inverse bijections.
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (!TextTransforms::isScrambled(c))
            continue;
        const QString one{QChar(char16_t(c))};
        const QString back = TextTransforms::transform(Kind::Unscramble, TextTransforms::transform(Kind::Scramble, one));
        ASSERT_EQ(back, one) << std::hex << uint(c);
    }
}

// --- insert texts ---

class InsertTextsTest : public testing::Test {
protected:
    void SetUp() override { platform::FormatSettings::resetToDefaults(); }
    void TearDown() override { platform::FormatSettings::resetToDefaults(); }
    const QDateTime when{QDate(2026, 3, 5), QTime(14, 7, 9, 42)};
};

struct DateTimeCase {
    const char* name;
    InsertTexts::DateTime kind;
    const char* text;
};

class DateTimeTexts : public InsertTextsTest, public testing::WithParamInterface<DateTimeCase> {};

TEST_P(DateTimeTexts, FormatTheFixedClockOnAnEnglishSystem)
{
    EXPECT_EQ(InsertTexts::dateTimeText(GetParam().kind, when), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DateTimeTexts,
    testing::Values(DateTimeCase{"CurrentDate", InsertTexts::DateTime::CurrentDate, "Thursday, March 5, 2026"},
                    DateTimeCase{"CurrentTime", InsertTexts::DateTime::CurrentTime, "2:07:09 PM"},
                    DateTimeCase{"LongDate", InsertTexts::DateTime::LongDate, "05 March 2026"},
                    DateTimeCase{"Date", InsertTexts::DateTime::Date, "05/03/2026"},
                    DateTimeCase{"ShortDate", InsertTexts::DateTime::ShortDate, "05/03/26"},
                    DateTimeCase{"IsoDate", InsertTexts::DateTime::IsoDate, "2026-03-05"},
                    DateTimeCase{"ShortIsoDate", InsertTexts::DateTime::ShortIsoDate, "26-03-05"},
                    DateTimeCase{"LongTime", InsertTexts::DateTime::LongTime, "2:07:09 PM"},
                    DateTimeCase{"ShortTime", InsertTexts::DateTime::ShortTime, "14:07:09"},
                    DateTimeCase{"AccurateTime", InsertTexts::DateTime::AccurateTime, "14:07:09:042"},
                    DateTimeCase{"DayOfWeek", InsertTexts::DateTime::DayOfWeek, "Thursday"},
                    DateTimeCase{"Month", InsertTexts::DateTime::Month, "March"},
                    DateTimeCase{"Year", InsertTexts::DateTime::Year, "2026"}),
    [](const testing::TestParamInfo<DateTimeCase>& info) { return std::string(info.param.name); });

TEST_F(InsertTextsTest, SettingsStayInForceForLaterInserts)
{
    using InsertTexts::DateTime;
    EXPECT_EQ(InsertTexts::dateTimeText(DateTime::AccurateTime, when), QStringLiteral("14:07:09:042"));
    // "Insert Current Time" now gives the milliseconds too.
    EXPECT_EQ(InsertTexts::dateTimeText(DateTime::CurrentTime, when), QStringLiteral("14:07:09:042"));
    // A date row's separator stays for the next date row that uses "/".
    EXPECT_EQ(InsertTexts::dateTimeText(DateTime::IsoDate, when), QStringLiteral("2026-03-05"));
    EXPECT_EQ(platform::FormatSettings::formatDate(QStringLiteral("dd/mm"), when.date()), QStringLiteral("05-03"));
}

TEST_F(InsertTextsTest, NamesFollowTheSystemLanguage)
{
    platform::FormatSettings::setNamesLocale(QLocale(QLocale::German));
    EXPECT_EQ(InsertTexts::dateTimeText(InsertTexts::DateTime::DayOfWeek, when), QStringLiteral("Donnerstag"));
    EXPECT_EQ(InsertTexts::dateTimeText(InsertTexts::DateTime::LongDate, when), QStringLiteral("05 M\u00E4rz 2026"));
}

TEST(InsertMenus, LetterPhrasesInsertTheirCaptionsAndSeparatorsFollowTheListedItems)
{
    QStringList withSeparator;
    int items = 0;
    for (const InsertTexts::PhraseMenu& menu : InsertTexts::phraseMenus())
        for (const InsertTexts::MenuItem& item : menu.items) {
            ++items;
            EXPECT_EQ(InsertTexts::insertedText(item), QString::fromUtf8(item.caption));
            if (item.separatorAfter)
                withSeparator << QString::fromUtf8(item.caption);
        }
    EXPECT_EQ(items, 7 + 12 + 5 + 12);
    EXPECT_EQ(withSeparator, (QStringList{"Geagte Heer/Dame", "Geagte", "Hoogagtend die uwe",
                                          "Vriendskaplik en hoogagtend", "Respectfully yours", "Kind personal regards"}));
}

TEST(InsertMenus, SpecialCharactersInsertTheirUnicodeCharacters)
{
    QString menu, dropDown;
    for (const InsertTexts::MenuItem& item : InsertTexts::specialCharactersMenu())
        menu += item.caption ? InsertTexts::insertedText(item) : QStringLiteral("|");
    for (const InsertTexts::MenuItem& item : InsertTexts::specialCharactersDropDown())
        dropDown += item.caption ? InsertTexts::insertedText(item) : QStringLiteral("|");
    EXPECT_EQ(menu, QString::fromUtf16(u"'n\u00EA\u00EB\u00EF\u00E9\u00E8|\u201C\u201D|\u00AE\u2122\u00A9"));
    EXPECT_EQ(dropDown, QString::fromUtf16(u"'n\u00EA|\u00E0\u00E1\u00E8\u00E9|\u00E4\u00EB\u00EF\u00F6\u00FC|\u201C\u201D|"
                                           u"\u00AE\u2122\u00A9"));
}

} // namespace

#include "CommandImages.h"
#include "platform/widgets/ThemeIcons.h"

namespace {

// A name the build did not copy from the theme would leave its command without an image.
TEST(CommandImages, EveryImageOfTheTableIsInTheIconSet)
{
    for (auto it = commandImageTable().cbegin(); it != commandImageTable().cend(); ++it)
        EXPECT_TRUE(platform::hasThemeIcon(it.value())) << it.key().toStdString() << " -> " << it.value().toStdString();
    EXPECT_FALSE(commandImage(QStringLiteral("Cu&t")).isNull());
    EXPECT_FALSE(commandImage(QStringLiteral("&Undo ")).isNull());
    EXPECT_FALSE(commandImage(QStringLiteral("&Open...\tCtrl+O")).isNull());
    EXPECT_TRUE(commandImage(QStringLiteral("No Such Command")).isNull());
}

TEST(ProgramIcons, EachProgramHasAnIconOfItsOwn)
{
    using platform::ProgramIcon;
    QList<QImage> pictures;
    for (ProgramIcon p : {ProgramIcon::Scrivora, ProgramIcon::Contavo, ProgramIcon::Posterra, ProgramIcon::Rankelo}) {
        const QIcon icon = platform::programIcon(p);
        ASSERT_FALSE(icon.isNull());
        pictures << icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_FALSE(pictures.last().isNull());
    }
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
}

} // namespace
