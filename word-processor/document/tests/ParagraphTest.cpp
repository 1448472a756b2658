// Paragraph formatting of a document window and the paragraph dialog.
#include "FakeHost.h"
#include "FormatCommands.h"
#include "ParaFmt.h"

#include "TestSupport.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/widgets/SpinEdit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using platform::CharAttributes;
using platform::CharScope;
using platform::Numbering;
using platform::ParaAttributes;

namespace {

// Plays the user's moves in the paragraph dialog, then closes it with `result`.
class ParagraphDialogs : public testing_support::ScriptedDialogs {
public:
    std::function<void(TParaFormatDlg&)> moves;
    int result = QDialog::Rejected;
    int execDialog(QDialog& dialog) override
    {
        if (auto* para = qobject_cast<TParaFormatDlg*>(&dialog)) {
            para->show();
            if (moves)
                moves(*para);
            return result;
        }
        return ScriptedDialogs::execDialog(dialog);
    }
};

class ParagraphTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    ParagraphDialogs dialogs;
    FakeHost host;

    TEditForm* window(const QString& text)
    {
        TEditForm* w = host.makeWindow();
        w->Editor->setPlainText(text);
        w->Editor->setSelection(0, 0);
        w->EditorSelectionChange();
        dialogs.messages.clear(); // the window's own start-up messages
        return w;
    }
    static ParaAttributes paraOf(TEditForm* w, int block)
    {
        return platform::readParaAttributes(QTextCursor(w->Editor->document()->findBlockByNumber(block)));
    }
    static void setPara(TEditForm* w, int block, ParaAttributes a)
    {
        QTextCursor c(w->Editor->document()->findBlockByNumber(block));
        platform::writeParaAttributes(c, a);
    }
};

// --- indent steps ------------------------------------------------------------------------

struct IndentCase {
    const char* name;
    FormatCommands::IndentStep step;
    int start;           // points, of the paragraph before the step
    QString message;     // empty: the step goes ahead
    int after;           // points afterwards
};

class IndentSteps : public ParagraphTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(IndentSteps, StepTwentyPointsUpToTheirLimits)
{
    const IndentCase& c = GetParam();
    TEditForm* w = window(QStringLiteral("paragraph"));
    const bool hanging = c.step == FormatCommands::IndentStep::IncreaseHanging
        || c.step == FormatCommands::IndentStep::DecreaseHanging;
    ParaAttributes a;
    a.mask = hanging ? ParaAttributes::Offset : ParaAttributes::StartIndent;
    a.startIndent = a.offset = c.start * 20;
    w->Editor->setParaAttributes(a);
    w->EditorSelectionChange();
    switch (c.step) {
    case FormatCommands::IndentStep::Increase: w->btnIndentClick(); break;
    case FormatCommands::IndentStep::Decrease: w->btnDedentClick(); break;
    case FormatCommands::IndentStep::IncreaseHanging: w->btnFirstIndentPClick(); break;
    case FormatCommands::IndentStep::DecreaseHanging: w->btnFirstIndentMClick(); break;
    }
    const ParaAttributes p = paraOf(w, 0);
    EXPECT_EQ((hanging ? p.offset : p.startIndent) / 20, c.after);
    EXPECT_EQ(hanging ? w->caretLeftIndent() : w->caretFirstIndent(), c.after);
    if (c.message.isEmpty()) {
        EXPECT_TRUE(dialogs.messages.empty());
    } else {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Information);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndentSteps,
    ::testing::Values(
        IndentCase{"IncreaseFromZero", FormatCommands::IndentStep::Increase, 0, {}, 20},
        IndentCase{"IncreaseFrom400To420", FormatCommands::IndentStep::Increase, 400, {}, 420},
        IndentCase{"IncreaseAt420", FormatCommands::IndentStep::Increase, 420, QStringLiteral("Maximum Indentation."), 420},
        IndentCase{"DecreaseFrom20", FormatCommands::IndentStep::Decrease, 20, {}, 0},
        IndentCase{"DecreaseAtZero", FormatCommands::IndentStep::Decrease, 0, QStringLiteral("Minimum Indentation."), 0},
        IndentCase{"HangingFrom300To320", FormatCommands::IndentStep::IncreaseHanging, 300, {}, 320},
        IndentCase{"HangingAt320", FormatCommands::IndentStep::IncreaseHanging, 320,
                   QStringLiteral("Maximum Hanging Indentation."), 320},
        IndentCase{"HangingDownFrom40", FormatCommands::IndentStep::DecreaseHanging, 40, {}, 20},
        IndentCase{"HangingDownAtZero", FormatCommands::IndentStep::DecreaseHanging, 0,
                   QStringLiteral("Minimum Hanging Indentation."), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParagraphTest, IndentStepsStartFromTheCachedValue)
{
    TEditForm* w = window(QStringLiteral("paragraph"));
    ParaAttributes a;
    a.mask = ParaAttributes::StartIndent;
    a.startIndent = 100 * 20; // set without a selection sync
    w->Editor->setParaAttributes(a);
    w->btnIndentClick();
    EXPECT_EQ(paraOf(w, 0).startIndent, 20 * 20);
}

// --- numbering -------------------------------------------------------------------------

struct NumberingCase {
    const char* name;
    int item;           // 0 None, 1 Default Bullet, 2..6 numbers, 7 Hollow Block, 8 Small Bullet
    int hangingBefore;  // points
    Numbering numbering;
    int hangingAfter;
};

class NumberingItems : public ParagraphTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(NumberingItems, SetTheNumberingAndTheHangingIndent)
{
    const NumberingCase& c = GetParam();
    TEditForm* w = window(QStringLiteral("first\nsecond"));
    ParaAttributes a;
    a.mask = ParaAttributes::Offset;
    a.offset = c.hangingBefore * 20;
    setPara(w, 0, a);
    a.offset = 40 * 20; // the second paragraph has its own
    setPara(w, 1, a);
    w->Editor->setSelection(0, 8);
    w->NumberingItemClick(c.item);
    EXPECT_EQ(paraOf(w, 0).numbering, c.numbering);
    EXPECT_EQ(paraOf(w, 0).offset, c.hangingAfter * 20);
    EXPECT_EQ(paraOf(w, 1).numbering, c.numbering);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberingItems,
    ::testing::Values(NumberingCase{"NoneClearsTheHangingIndent", 0, 30, Numbering::None, 0},
                      NumberingCase{"BulletRaisesASmallHangingIndentToTen", 1, 5, Numbering::Bullet, 10},
                      NumberingCase{"BulletKeepsALargerHangingIndent", 1, 30, Numbering::Bullet, 30},
                      NumberingCase{"DecimalRaisesToTen", 2, 0, Numbering::Arabic, 10},
                      NumberingCase{"UpperRoman", 6, 12, Numbering::UpperRoman, 12},
                      NumberingCase{"HollowBlockSetsTwenty", 7, 50, Numbering::HollowBlock, 20},
                      NumberingCase{"SmallBulletSetsTwenty", 8, 0, Numbering::SmallBullet, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParagraphTest, EachParagraphKeepsItsOwnHangingIndentWhenNumbered)
{
    TEditForm* w = window(QStringLiteral("first\nsecond"));
    ParaAttributes a;
    a.mask = ParaAttributes::Offset;
    a.offset = 40 * 20;
    setPara(w, 1, a);
    w->Editor->setSelection(0, 8);
    w->NumberingItemClick(1);
    EXPECT_EQ(paraOf(w, 0).offset, 10 * 20);
    EXPECT_EQ(paraOf(w, 1).offset, 40 * 20);
}

TEST_F(ParagraphTest, NumberingButtonSetsPeriodDecimalAndTogglesOff)
{
    TEditForm* w = window(QStringLiteral("plain"));
    w->btnNumberingClick();
    ParaAttributes p = paraOf(w, 0);
    EXPECT_EQ(p.numbering, Numbering::Arabic);
    EXPECT_EQ(p.numberingStyle, platform::NumberingStyle::Period);
    EXPECT_TRUE(w->NumberingStyleChecks[1]->isChecked());
    EXPECT_TRUE(w->NumberingChecks[1]->isChecked());
    EXPECT_TRUE(w->btnNumbering->isChecked());
    w->btnNumberingClick();
    p = paraOf(w, 0);
    EXPECT_EQ(p.numbering, Numbering::None);
    EXPECT_EQ(p.numberingStyle, platform::NumberingStyle::Period);
    EXPECT_TRUE(w->NumberingStyleChecks[1]->isChecked());
    EXPECT_FALSE(w->btnNumbering->isChecked());
}

TEST_F(ParagraphTest, BulletButtonTogglesOnTheMenuCheck)
{
    TEditForm* w = window(QStringLiteral("plain"));
    w->btnBulletClick();
    EXPECT_EQ(paraOf(w, 0).numbering, Numbering::Bullet);
    EXPECT_TRUE(w->Bullets1->isChecked());
    EXPECT_TRUE(w->btnBullet->isChecked());
    w->btnBulletClick();
    EXPECT_EQ(paraOf(w, 0).numbering, Numbering::None);
    EXPECT_FALSE(w->btnBullet->isChecked());
}

// --- line spacing ----------------------------------------------------------------------

struct SpacingCase {
    const char* name;
    int preset;        // 0 single, 1 one and a half, 2 double
    int textPoints;
    platform::LineSpacingRule rule;
    int value;         // twips or, for the multiple rule, 1/20 lines
};

class LineSpacingPresets : public ParagraphTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(LineSpacingPresets, WriteTheRuleAndValue)
{
    const SpacingCase& c = GetParam();
    TEditForm* w = window(QStringLiteral("text"));
    w->Editor->setSelection(0, 4);
    CharAttributes size;
    size.mask = CharAttributes::Size;
    size.sizeTwips = c.textPoints * 20;
    w->Editor->setCharAttributes(CharScope::Selection, size);
    if (c.preset == 0) {
        w->DoubleLineSpacing1Click(); // so that single has something to undo
        w->SingleLineSpacing1Click();
    } else if (c.preset == 1) {
        w->OneAndHalfLineSpacing1Click();
    } else {
        w->DoubleLineSpacing1Click();
    }
    const ParaAttributes p = paraOf(w, 0);
    EXPECT_EQ(p.lineSpacingRule, c.rule);
    EXPECT_EQ(p.lineSpacing, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSpacingPresets,
    ::testing::Values(SpacingCase{"SingleKeepsTheValue", 0, 12, platform::LineSpacingRule::Single, 40},
                      SpacingCase{"OneAndHalfOfElevenIsSixteen", 1, 11, platform::LineSpacingRule::AtLeast, 320},
                      SpacingCase{"OneAndHalfOfThirteenIsTwenty", 1, 13, platform::LineSpacingRule::AtLeast, 400},
                      SpacingCase{"OneAndHalfOfTwelveIsEighteen", 1, 12, platform::LineSpacingRule::AtLeast, 360},
                      SpacingCase{"DoubleIsTwoLines", 2, 12, platform::LineSpacingRule::Multiple, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParagraphTest, HeadingPresetsAndTheirEndAtEnter)
{
    TEditForm* w = window(QStringLiteral("Title"));
    w->Editor->setSelection(0, 5);
    w->HeadingClick(2);
    EXPECT_TRUE(w->headingActive());
    ParaAttributes p = paraOf(w, 0);
    EXPECT_EQ(p.style, 2);
    EXPECT_TRUE(p.keepNext);
    EXPECT_EQ(p.spaceBefore, 12 * 20);
    EXPECT_EQ(p.spaceAfter, 3 * 20);
    const CharAttributes heading = w->Editor->charAttributes(CharScope::Selection);
    EXPECT_TRUE(heading.bold);
    EXPECT_TRUE(heading.italic);
    EXPECT_EQ(heading.sizeTwips, 14 * 20);
    EXPECT_EQ(heading.kerningHalfPoints, 32);

    // Enter ends the heading: the next paragraph is plain.
    w->Editor->setSelection(5, 0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(w->Editor, &press);
    QCoreApplication::sendEvent(w->Editor, &release);
    EXPECT_FALSE(w->headingActive());
    p = paraOf(w, 1);
    EXPECT_FALSE(p.keepNext);
    EXPECT_EQ(p.spaceBefore, 0);
    EXPECT_FALSE(w->Editor->charAttributes(CharScope::Selection).bold);
}

TEST_F(ParagraphTest, PageBreakBeforeAndItsMessage)
{
    TEditForm* w = window(QStringLiteral("one"));
    w->PageBreak1Click();
    EXPECT_TRUE(paraOf(w, 0).pageBreakBefore);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("A page break has been inserted.\r\rThe page break is only relevant\r"
                                                       "when creating MS-Word documents."));
}

TEST_F(ParagraphTest, DirectionCommands)
{
    TEditForm* w = window(QStringLiteral("one"));
    w->SetRightToLeft();
    EXPECT_TRUE(paraOf(w, 0).rtl);
    EXPECT_TRUE(w->RightToLeft1->isChecked());
    w->SetLeftToRight();
    EXPECT_FALSE(paraOf(w, 0).rtl);
    EXPECT_TRUE(w->LeftToRight1->isChecked());
}

TEST_F(ParagraphTest, AlignmentButtonsAreExclusive)
{
    TEditForm* w = window(QStringLiteral("one"));
    w->btnLeftClick(w->btnJustify);
    EXPECT_EQ(paraOf(w, 0).alignment, platform::ParaAlignment::Justify);
    EXPECT_TRUE(w->btnJustify->isChecked());
    w->btnLeftClick(w->btnRight);
    EXPECT_EQ(paraOf(w, 0).alignment, platform::ParaAlignment::Right);
    EXPECT_FALSE(w->btnJustify->isChecked());
}

// --- the paragraph dialog -----------------------------------------------------------------

TEST(ParagraphFieldsTest, LoadingAndApplying)
{
    ParaAttributes p;
    p.lineSpacingRule = platform::LineSpacingRule::Multiple;
    p.lineSpacing = 40;
    ParagraphFields f = ParagraphFields::fromParagraph(p);
    EXPECT_EQ(f.lineSpacing, 2); // whatever the rule
    EXPECT_EQ(f.tabStop, 36);    // no first stop
    const ParaAttributes out = f.toParagraph();
    EXPECT_EQ(out.lineSpacingRule, platform::LineSpacingRule::AtLeast); // double spacing becomes "at least 2 pt"
    EXPECT_EQ(out.lineSpacing, 40);
    ASSERT_EQ(out.tabs.size(), 32);
    EXPECT_EQ(out.tabs.first(), 36 * 20);
    EXPECT_EQ(out.tabs.last(), 1152 * 20);
    f.lineSpacing = 0;
    EXPECT_EQ(f.toParagraph().lineSpacingRule, platform::LineSpacingRule::Single);
    EXPECT_EQ(conversionText(36), QLocale().toString(0.5, 'f', 1) + QStringLiteral(" Inch / ")
                                      + QLocale().toString(12.7, 'f', 1) + QStringLiteral(" mm"));
    EXPECT_EQ(conversionText(72), QLocale().toString(1.0, 'f', 1) + QStringLiteral(" Inch / ")
                                      + QLocale().toString(25.4, 'f', 1) + QStringLiteral(" mm"));
}

struct ClampCase {
    const char* name;
    ParagraphFields fields;
};

class ParagraphFieldsClamp : public ::testing::TestWithParam<ClampCase> {};

// Regression: values past INT_MAX / 20 (and tab sizes past INT_MAX / 640) overflowed
// when turned into twips and stop positions.
TEST_P(ParagraphFieldsClamp, NoLengthOverflows)
{
    const ParaAttributes p = GetParam().fields.toParagraph();
    for (int v : {p.offset, p.rightIndent, p.startIndent})
        EXPECT_EQ(std::abs(qint64(v)) % 20, 0);
    EXPECT_GE(p.spaceBefore, 0);
    EXPECT_GE(p.spaceAfter, 0);
    EXPECT_GE(p.lineSpacing, 0);
    qint64 last = 0;
    for (int i = 0; i < p.tabs.size(); ++i) {
        EXPECT_EQ(qint64(p.tabs[i]), qint64(i + 1) * p.tabs[0]) << i; // evenly spaced, no wrap-around
        last = p.tabs[i];
    }
    EXPECT_EQ(last > 0, GetParam().fields.tabStop > 0);
}

ParagraphFields extremes(int value)
{
    ParagraphFields f;
    f.firstIndent = f.leftIndent = f.rightIndent = value;
    f.spaceBefore = f.spaceAfter = f.lineSpacing = value;
    f.tabStop = value;
    return f;
}

INSTANTIATE_TEST_SUITE_P(Cases, ParagraphFieldsClamp,
                         ::testing::Values(ClampCase{"Largest", extremes(INT_MAX)}, ClampCase{"Smallest", extremes(INT_MIN)},
                                           ClampCase{"JustPastTheTabBound", extremes(ParagraphFields::kMaxTabStop + 1)},
                                           ClampCase{"JustPastTheLengthBound", extremes(ParagraphFields::kMaxPoints + 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three paragraphs of different formats, the selection over all of them.
TEditForm* mixedParagraphs(FakeHost& host)
{
    TEditForm* w = host.makeWindow();
    w->Editor->setPlainText(QStringLiteral("first\nsecond\nthird"));
    for (int i = 0; i < 3; ++i) {
        QTextCursor c(w->Editor->document()->findBlockByNumber(i));
        ParaAttributes a;
        a.mask = ParaAttributes::Alignment | ParaAttributes::StartIndent | ParaAttributes::SpaceAfter
            | ParaAttributes::LineSpacing | ParaAttributes::TabStops;
        a.alignment = platform::ParaAlignment(i);
        a.startIndent = (i + 1) * 200;
        a.spaceAfter = i * 100;
        a.lineSpacingRule = i == 2 ? platform::LineSpacingRule::Multiple : platform::LineSpacingRule::Single;
        a.lineSpacing = i == 2 ? 40 : 0;
        a.tabs = {(i + 1) * 360};
        platform::writeParaAttributes(c, a);
    }
    w->Editor->setSelection(0, w->Editor->length());
    return w;
}

struct CancelCase {
    const char* name;
    bool modifiedBefore;
    std::function<void(TParaFormatDlg&)> moves;
};

class ParagraphDialogCancel : public ParagraphTest, public ::testing::WithParamInterface<CancelCase> {};

// Regression: Cancel wrote the first paragraph's values over every paragraph of the
// selection, kept the new tab stops and left the document marked modified.
TEST_P(ParagraphDialogCancel, RestoresEachParagraphAndTheModifiedFlag)
{
    TEditForm* w = mixedParagraphs(host);
    w->SetModifiedStatus(GetParam().modifiedBefore);
    std::vector<QTextBlockFormat> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(w->Editor->document()->findBlockByNumber(i).blockFormat());
    bool applied = false;
    dialogs.moves = [&](TParaFormatDlg& d) {
        GetParam().moves(d);
        // The change reached the document while the dialog was open.
        applied = paraOf(w, 2).tabs.size() == 32;
    };
    dialogs.result = QDialog::Rejected;
    w->btnParagraphClick();
    EXPECT_TRUE(applied);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->Editor->document()->findBlockByNumber(i).blockFormat(), before[size_t(i)]) << "paragraph " << i;
    EXPECT_EQ(w->Editor->isModified(), GetParam().modifiedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParagraphDialogCancel,
    ::testing::Values(CancelCase{"TabSizeUnmodified", false, [](TParaFormatDlg& d) { d.TabStops->setValue(50); }},
                      CancelCase{"TabSizeModified", true, [](TParaFormatDlg& d) { d.TabStops->stepBy(3); }},
                      CancelCase{"IndentAndAlignment", false,
                                 [](TParaFormatDlg& d) {
                                     d.FirstIndent->stepBy(5);
                                     d.Alignment->button(3)->click();
                                 }},
                      CancelCase{"LineSpacing", false, [](TParaFormatDlg& d) { d.LineSpacing->stepBy(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParagraphTest, ParagraphDialogOkAppliesEveryFieldToEveryParagraph)
{
    TEditForm* w = mixedParagraphs(host);
    dialogs.moves = [](TParaFormatDlg& d) {
        // Loaded from the first paragraph.
        EXPECT_EQ(d.FirstIndent->value(), 10);
        EXPECT_EQ(d.TabStops->value(), 18);
        EXPECT_TRUE(d.Label9->isHidden());
        d.TabStops->stepBy(1);
        EXPECT_TRUE(d.Label9->isVisible());
        d.SpaceBefore->setValue(6);
    };
    dialogs.result = QDialog::Accepted;
    w->btnParagraphClick();
    for (int i = 0; i < 3; ++i) {
        const ParaAttributes p = paraOf(w, i);
        EXPECT_EQ(p.startIndent, 10 * 20) << i;
        EXPECT_EQ(p.spaceBefore, 6 * 20) << i;
        EXPECT_EQ(p.alignment, platform::ParaAlignment::Left) << i;
        ASSERT_EQ(p.tabs.size(), 32) << i;
        EXPECT_EQ(p.tabs[1], 2 * 19 * 20) << i;
    }
}

} // namespace
