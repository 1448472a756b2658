// List labels: the template of a level, its expansion and the counting of a run of
// numbered paragraphs, which the writer's \listtext and the layout's labels share.

#include "RichTextProperties.h"
#include "RtfTestSupport.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct ExpandCase {
    const char* name;
    const char* levelText;
    std::array<qint64, 9> numbers;
    std::array<Numbering, 9> kinds;
    const char* label;
};

constexpr auto A = Numbering::Arabic;
constexpr auto LR = Numbering::LowerRoman;
constexpr auto UL = Numbering::UpperLetter;

const ExpandCase kExpand[] = {
    {"parent levels", "%1.%2.", {3, 1}, {A, A}, "3.1."},
    {"each level in its own style", "%1-%2)", {4, 27}, {LR, UL}, "iv-AA)"},
    {"percent sign escaped", "%%%1", {5}, {A}, "%5"},
    {"lone percent is literal", "50% %1", {2}, {A}, "50% 2"},
    {"zero is a number", "%1.", {0}, {A}, "0."},
    {"negative arabic", "%1", {-3}, {A}, "-3"},
    {"roman beyond 3999 falls back to decimal", "%1", {4000}, {LR}, "4000"},
    {"letters of zero fall back to decimal", "%1", {0}, {UL}, "0"},
    {"bullet has no placeholder", "\xe2\x80\xa2", {1}, {A}, "\xe2\x80\xa2"},
    {"ninth level", "%9", {0, 0, 0, 0, 0, 0, 0, 0, 12}, {A, A, A, A, A, A, A, A, A}, "12"},
};

class ListLevelTextExpand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ListLevelTextExpand, Expands)
{
    const ExpandCase& c = GetParam();
    EXPECT_EQ(expandListLevelText(QString::fromUtf8(c.levelText), c.numbers, c.kinds).toStdString(), std::string(c.label));
}

INSTANTIATE_TEST_SUITE_P(Cases, ListLevelTextExpand, ::testing::ValuesIn(kExpand), rtftest::RowName());

TEST(ListLabel, PrefixSuffixAndBulletOfTheTemplate)
{
    struct Case { const char* levelText; const char* prefix; const char* suffix; const char* bullet; };
    for (const Case& c : {Case{"(%1)", "(", ")", ""}, Case{"%1.%2.", "", ".", ""}, Case{"Step %1:", "Step ", ":", ""},
                          Case{"%%%1%%", "%", "%", ""}, Case{"\xe2\x80\xa2", "", "", "\xe2\x80\xa2"}}) {
        ListLabel label;
        label.levelText = QString::fromUtf8(c.levelText);
        EXPECT_EQ(label.prefix().toStdString(), c.prefix) << c.levelText;
        EXPECT_EQ(label.suffix().toStdString(), c.suffix) << c.levelText;
        EXPECT_EQ(label.bullet().toStdString(), c.bullet) << c.levelText;
    }
}

TEST(ListLabel, DefaultTemplateFollowsKindStyleAndLevel)
{
    EXPECT_EQ(defaultListLevelText(Numbering::Arabic, NumberingStyle::Period, 0), QStringLiteral("%1."));
    EXPECT_EQ(defaultListLevelText(Numbering::LowerLetter, NumberingStyle::Enclosed, 1), QStringLiteral("(%2)"));
    EXPECT_EQ(defaultListLevelText(Numbering::Arabic, NumberingStyle::Parenthesis, 8), QStringLiteral("%9)"));
    EXPECT_EQ(defaultListLevelText(Numbering::SmallBullet, NumberingStyle::Plain, 0), QString(QChar(0x25E6)));
    EXPECT_EQ(defaultListLevelText(Numbering::Arabic, NumberingStyle::NoNumber, 0), QString());
}

TEST(ListLabel, ChangingKindOrStyleDropsTheOldTemplate)
{
    QTextBlockFormat f;
    setNumbering(f, Numbering::Arabic, NumberingStyle::Period, 1);
    f.setProperty(RichTextProperty::ListLevelText, QStringLiteral("%1.%2."));
    f.setProperty(RichTextProperty::ListLabelFont, QStringLiteral("Arial"));
    setNumbering(f, Numbering::Arabic, NumberingStyle::Period, 5); // only the start changes
    EXPECT_EQ(f.stringProperty(RichTextProperty::ListLevelText), QStringLiteral("%1.%2."));
    setNumbering(f, Numbering::LowerRoman, NumberingStyle::Period, 5);
    EXPECT_FALSE(f.hasProperty(RichTextProperty::ListLevelText));
    EXPECT_FALSE(f.hasProperty(RichTextProperty::ListLabelFont));
}

struct Para {
    int level;          // -1: not numbered
    const char* levelText = nullptr;
    int start = 1;
};

// The labels a run of paragraphs shows, one document paragraph per entry.
std::vector<std::string> labelsOf(const std::vector<Para>& paras)
{
    QTextDocument d;
    QTextCursor c(&d);
    for (size_t i = 0; i < paras.size(); ++i) {
        QTextBlockFormat f;
        if (paras[i].level >= 0) {
            setNumbering(f, Numbering::Arabic, NumberingStyle::Period, paras[i].start);
            f.setProperty(RichTextProperty::NumberingLevel, paras[i].level);
            if (paras[i].levelText)
                f.setProperty(RichTextProperty::ListLevelText, QString::fromUtf8(paras[i].levelText));
        }
        if (i == 0) c.setBlockFormat(f);
        else c.insertBlock(f);
        c.insertText(QStringLiteral("x"));
    }
    ListCounter counter;
    std::vector<std::string> out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        out.push_back(counter.next(b).label.toStdString());
    return out;
}

TEST(ListCounter, ParentLevelsAndRestarts)
{
    EXPECT_EQ(labelsOf({{0, "%1."}, {1, "%1.%2."}, {1, "%1.%2."}, {0, "%1."}, {1, "%1.%2."}}),
              (std::vector<std::string>{"1.", "1.1.", "1.2.", "2.", "2.1."}));
    // A paragraph that is not numbered ends the run; the next one starts again.
    EXPECT_EQ(labelsOf({{0}, {0}, {-1}, {0}}), (std::vector<std::string>{"1.", "2.", "", "1."}));
    // Another start at a level already defined is another list.
    EXPECT_EQ(labelsOf({{0, nullptr, 1}, {0, nullptr, 1}, {0, nullptr, 7}}), (std::vector<std::string>{"1.", "2.", "7."}));
}

// Regression: the writer's counter took 0 for "not started", so a list starting at 0
// or below restarted every time it reached 0.
TEST(ListCounter, CountsThroughZero)
{
    EXPECT_EQ(labelsOf({{0, nullptr, -1}, {0, nullptr, -1}, {0, nullptr, -1}}), (std::vector<std::string>{"-1.", "0.", "1."}));
    EXPECT_EQ(labelsOf({{0, nullptr, 0}, {0, nullptr, 0}}), (std::vector<std::string>{"0.", "1."}));
}

TEST(ListCounter, ListsDoNotRunFromCellToCell)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextTable* table = c.insertTable(1, 2);
    for (int col = 0; col < 2; ++col) {
        QTextCursor cell = table->cellAt(0, col).firstCursorPosition();
        QTextBlockFormat f;
        setNumbering(f, Numbering::Arabic, NumberingStyle::Period, 1);
        cell.setBlockFormat(f);
        cell.insertText(QStringLiteral("x"));
    }
    ListCounter counter;
    std::vector<std::string> labels;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        labels.push_back(counter.next(b).label.toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"", "1.", "1.", ""}));
}

} // namespace
