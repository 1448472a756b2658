// Character and paragraph formatting of a document window, command by command.
#include "FakeHost.h"
#include "FormatCommands.h"

#include "TestSupport.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/widgets/FontDialog.h"
#include "platform/widgets/SpinEdit.h"

#include <QApplication>
#include <QFontComboBox>
#include <QTextBlock>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using platform::CharAttributes;
using platform::CharScope;
using platform::ParaAttributes;

namespace {

class FormattingTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    FakeHost host;

    TEditForm* window(const QString& text)
    {
        TEditForm* w = host.makeWindow();
        w->Editor->setPlainText(text);
        return w;
    }
    static CharAttributes charsAt(TEditForm* w, int position)
    {
        QTextCursor c(w->Editor->document());
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        return platform::readCharAttributes(c);
    }
    static ParaAttributes paraOf(TEditForm* w, int block)
    {
        return platform::readParaAttributes(QTextCursor(w->Editor->document()->findBlockByNumber(block)));
    }
};

TEST_F(FormattingTest, BoldWithoutSelectionMakesTheWholeWordBold)
{
    TEditForm* w = window(QStringLiteral("one two three"));
    w->Editor->setSelection(5, 0); // inside "two"
    w->EditorSelectionChange();
    w->Bold1Click();
    EXPECT_FALSE(charsAt(w, 3).bold);
    for (int i = 4; i < 7; ++i)
        EXPECT_TRUE(charsAt(w, i).bold) << i;
    EXPECT_FALSE(charsAt(w, 8).bold);
    // The decision follows the menu check: a second click takes bold off again, and
    // the tool button keeps the state of the last sync.
    EXPECT_TRUE(w->Bold1->isChecked());
    EXPECT_FALSE(w->btnBold->isChecked());
    w->Bold1Click();
    EXPECT_FALSE(charsAt(w, 5).bold);
}

TEST_F(FormattingTest, BoldWritesTheStyleAsReadOverAMixedSelection)
{
    TEditForm* w = window(QStringLiteral("abcdef"));
    w->Editor->setSelection(0, 3);
    w->Italic1Click(); // "abc" italic
    w->Editor->setSelection(0, 6);
    w->EditorSelectionChange();
    w->Bold1Click();
    // The control reports the first character's italic for the selection.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(charsAt(w, i).bold);
        EXPECT_TRUE(charsAt(w, i).italic) << i;
    }
}

TEST_F(FormattingTest, SelectionSyncSetsButtonsChecksAndBoxes)
{
    TEditForm* w = window(QStringLiteral("plain bold\nsecond"));
    w->Editor->setSelection(6, 4);
    CharAttributes a;
    a.mask = CharAttributes::Style | CharAttributes::Size | CharAttributes::Face | CharAttributes::ScriptPosition
        | CharAttributes::Hidden;
    a.bold = true;
    a.sizeTwips = 18 * 20;
    a.face = QStringLiteral("DejaVu Serif");
    a.script = platform::Script::Superscript;
    a.hidden = true;
    w->Editor->setCharAttributes(CharScope::Selection, a);
    ParaAttributes p;
    p.mask = ParaAttributes::Alignment | ParaAttributes::StartIndent | ParaAttributes::Offset;
    p.alignment = platform::ParaAlignment::Center;
    p.startIndent = 40 * 20;
    p.offset = 15 * 20;
    w->Editor->setParaAttributes(p);
    w->EditorSelectionChange();
    EXPECT_TRUE(w->btnBold->isChecked());
    EXPECT_TRUE(w->Bold1->isChecked());
    EXPECT_FALSE(w->btnItalic->isChecked());
    EXPECT_TRUE(w->btnSub->isChecked()); // the superscript button
    EXPECT_FALSE(w->btnSup->isChecked());
    EXPECT_EQ(w->FontSize1->value(), 18);
    EXPECT_EQ(w->FontName->currentFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(w->HiddenText1->isChecked());
    EXPECT_TRUE(w->btnCenter->isChecked());
    EXPECT_FALSE(w->btnLeft->isChecked());
    EXPECT_EQ(w->caretFirstIndent(), 40);
    EXPECT_EQ(w->caretLeftIndent(), 15);
    EXPECT_FALSE(w->updating());
    // Setting the boxes during the sync wrote nothing back.
    EXPECT_EQ(charsAt(w, 0).sizeTwips, charsAt(w, 1).sizeTwips);
    EXPECT_NE(charsAt(w, 0).face, QStringLiteral("DejaVu Serif"));
}

// --- underline type items × line colour items ---------------------------------------

struct UnderlineCase {
    int typeItem;
    int colourItem;
};

class UnderlineItems : public FormattingTest, public ::testing::WithParamInterface<UnderlineCase> {};

TEST_P(UnderlineItems, WriteTheTypeOrTheColourAsOneByte)
{
    TEditForm* w = window(QStringLiteral("word"));
    w->Editor->setSelection(0, 4);
    w->UnderlineColourClick(GetParam().colourItem);
    w->UnderlineTypeClick(GetParam().typeItem);
    const CharAttributes a = charsAt(w, 1);
    const int expected = FormatCommands::kUnderlineTypes[GetParam().typeItem] | FormatCommands::kUnderlineColours[GetParam().colourItem];
    EXPECT_EQ(int(a.underlineKind) | a.underlineColourCode << 4, expected);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(w->UnderlineTypeItems[i]->isChecked(), i == GetParam().typeItem);
        EXPECT_EQ(w->UnderlineColourItems[i]->isChecked(), i == GetParam().colourItem);
    }
}

std::vector<UnderlineCase> allUnderlineCases()
{
    std::vector<UnderlineCase> cases;
    for (int t = 0; t < 7; ++t)
        for (int c = 0; c < 7; ++c)
            cases.push_back({t, c});
    return cases;
}

std::string underlineCaseName(const ::testing::TestParamInfo<UnderlineCase>& info)
{
    static const char* types[] = {"Single", "Thick", "Wave", "DashDotDot", "DashDot", "Dash", "Dotted"};
    static const char* colours[] = {"Automatic", "Blue", "Aqua", "Lime", "Purple", "Red", "Yellow"};
    return std::string(types[info.param.typeItem]) + colours[info.param.colourItem];
}

INSTANTIATE_TEST_SUITE_P(TypeByColour, UnderlineItems, ::testing::ValuesIn(allUnderlineCases()), underlineCaseName);

TEST_F(FormattingTest, WaveRedIs0x58AndAColourAloneChangesNothing)
{
    TEditForm* w = window(QStringLiteral("word"));
    w->Editor->setSelection(0, 4);
    w->UnderlineColourClick(5); // Red
    EXPECT_EQ(charsAt(w, 0).underlineKind, platform::UnderlineKind::None);
    w->UnderlineTypeClick(2); // Wave
    EXPECT_EQ(FormatCommands::underlineTypeByte(w->underlineType(), w->underlineColour()), 0x58);
    // Underline off removes any kind; on again uses the stored type and colour.
    w->EditorSelectionChange();
    w->Underline1Click();
    EXPECT_EQ(charsAt(w, 0).underlineKind, platform::UnderlineKind::None);
    w->Underline1Click();
    EXPECT_EQ(charsAt(w, 0).underlineKind, platform::UnderlineKind::Wave);
    EXPECT_EQ(charsAt(w, 0).underlineColourCode, 5);
}

// --- the size box ----------------------------------------------------------------------

struct SizeCase {
    const char* name;
    int start;           // size of the text, read into the box
    int press;           // +1 up, -1 down, 0 Enter after typing `typed`
    int typed;
    int box;             // the box afterwards
    int written;         // size of the text afterwards
};

class SizeBox : public FormattingTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeBox, StepsInEvenNumbersAndEnterNeedsEight)
{
    const SizeCase& c = GetParam();
    TEditForm* w = window(QStringLiteral("text"));
    w->Editor->setSelection(0, 4);
    CharAttributes a;
    a.mask = CharAttributes::Size;
    a.sizeTwips = c.start * 20;
    w->Editor->setCharAttributes(CharScope::Selection, a);
    w->EditorSelectionChange();
    ASSERT_EQ(w->FontSize1->value(), c.start);
    if (c.press != 0) {
        w->FontSize1->stepBy(c.press);
    } else {
        w->FontSize1->setValue(c.typed);
        w->FontSize1KeyDown();
    }
    EXPECT_EQ(w->FontSize1->value(), c.box);
    EXPECT_EQ(charsAt(w, 1).sizeTwips, c.written * 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, SizeBox,
                         ::testing::Values(SizeCase{"EvenUp", 10, +1, 0, 12, 12}, SizeCase{"EvenDown", 10, -1, 0, 8, 8},
                                           SizeCase{"OddUp", 11, +1, 0, 14, 14}, SizeCase{"OddDown", 11, -1, 0, 10, 10},
                                           SizeCase{"DownToTheMinimum", 6, -1, 0, 4, 4},
                                           SizeCase{"EnterSixChangesNothing", 10, 0, 6, 6, 10},
                                           SizeCase{"EnterSevenChangesNothing", 10, 0, 7, 7, 10},
                                           SizeCase{"EnterEightWrites", 10, 0, 8, 8, 8},
                                           SizeCase{"EnterOddKeepsOdd", 10, 0, 13, 13, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormattingTest, SymbolFontsGetTheSymbolCharacterSetByExactName)
{
    struct SymbolHost : FakeHost {
        QStringList symbolFonts() const override { return {QStringLiteral("DejaVu Sans")}; }
    } symbols;
    TEditForm* w = symbols.makeWindow();
    EXPECT_TRUE(w->IsSymbolFont(QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(w->IsSymbolFont(QStringLiteral("dejavu sans")));
    EXPECT_FALSE(host.makeWindow()->IsSymbolFont(QStringLiteral("DejaVu Sans")));
    w->Editor->setPlainText(QStringLiteral("word"));
    w->Editor->setSelection(0, 4);
    w->FontName->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    w->FontNameChange();
    EXPECT_EQ(charsAt(w, 1).charset, 2);
}

TEST_F(FormattingTest, ProtectedTextRefusesTypingButItsProtectionCanBeToggled)
{
    TEditForm* w = window(QStringLiteral("keep this"));
    w->Editor->setSelection(0, 4);
    w->ProtectedText1Click();
    EXPECT_TRUE(charsAt(w, 1).isProtected);
    EXPECT_TRUE(w->ProtectedText1->isChecked());
    w->Editor->setSelection(1, 2);
    EXPECT_FALSE(w->Editor->replaceSelection(QStringLiteral("x"), platform::UndoKind::Typing));
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("keep this"));
    w->Editor->setSelection(0, 4);
    w->ProtectedText1Click();
    EXPECT_FALSE(charsAt(w, 1).isProtected);
}

// Regression: a colour equal to the theme's text colour was stored as "automatic",
// so black text turned white under a dark theme.
TEST_F(FormattingTest, AChosenColourIsStoredEvenWhenItIsTheThemesTextColour)
{
    TEditForm* w = window(QStringLiteral("word"));
    w->Editor->setSelection(0, 4);
    const QColor themeText = w->Editor->palette().color(QPalette::Text);
    dialogs.colors.push_back(themeText);
    w->btnTextColourClick();
    const CharAttributes a = charsAt(w, 1);
    EXPECT_TRUE(a.color.isValid());
    EXPECT_EQ(a.color, themeText);
    // Cancel writes nothing.
    w->btnBackColourClick();
    EXPECT_FALSE(charsAt(w, 1).backColor.isValid());
}

// Closes the font dialog with OK, after `moves`.
class FontDialogs : public testing_support::ScriptedDialogs {
public:
    std::function<void(platform::FontDialog&)> moves;
    QPoint shownAt;
    int execDialog(QDialog& dialog) override
    {
        auto* font = qobject_cast<platform::FontDialog*>(&dialog);
        if (!font)
            return ScriptedDialogs::execDialog(dialog);
        shownAt = font->pos();
        if (moves)
            moves(*font);
        return QDialog::Accepted;
    }
};

TEST(FontDialogTest, OkWritesTheFontToTheWordAndKeepsAutomaticColour)
{
    testing_support::TempProgramFolder folder;
    FontDialogs dialogs;
    FakeHost host;
    TEditForm* w = host.makeWindow();
    w->resize(900, 600);
    w->Editor->setPlainText(QStringLiteral("one two"));
    w->Editor->setSelection(1, 0);
    dialogs.moves = [](platform::FontDialog& d) {
        QFont f = d.chosenFont();
        f.setItalic(true);
        f.setPointSize(20);
        d.setChosenFont(f, d.chosenColor());
    };
    w->Font1Click();
    EXPECT_EQ(dialogs.shownAt, FormatCommands::dialogPlacement(w->mapToGlobal(QPoint(0, 0)), w->size(),
                                                                w->FontDialog1->size()));
    QTextCursor c(w->Editor->document());
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    const CharAttributes word = platform::readCharAttributes(c);
    EXPECT_TRUE(word.has(CharAttributes::Italic));
    EXPECT_TRUE(word.italic);
    EXPECT_EQ(word.sizeTwips, 20 * 20);
    // The dialog showed automatic text as black; unchanged, it stays automatic.
    EXPECT_FALSE(word.color.isValid());
    c.setPosition(4);
    c.setPosition(5, QTextCursor::KeepAnchor);
    EXPECT_FALSE(platform::readCharAttributes(c).italic);
}

// --- revision marks ----------------------------------------------------------------------

// Regression: "Accept Changes Made" made marked text black whatever colour it had.
TEST_F(FormattingTest, AcceptingGivesTheTextItsColourBack)
{
    TEditForm* w = window(QStringLiteral("blue plain"));
    w->Editor->setSelection(0, 4);
    CharAttributes blue;
    blue.mask = CharAttributes::Color;
    blue.color = QColor(Qt::blue);
    w->Editor->setCharAttributes(CharScope::Selection, blue);
    w->Editor->setSelection(0, 10);
    w->MarkasRevisedText1Click();
    EXPECT_TRUE(charsAt(w, 1).revised);
    EXPECT_EQ(charsAt(w, 1).color, QColor(Qt::red));
    EXPECT_EQ(charsAt(w, 7).color, QColor(Qt::red));
    w->AcceptChangesMade1Click();
    EXPECT_FALSE(charsAt(w, 1).revised);
    EXPECT_EQ(charsAt(w, 1).color, QColor(Qt::blue));
    EXPECT_FALSE(charsAt(w, 7).color.isValid()); // automatic again, not black
}

// Regression: "Reject Selected Changes" deleted any selected text, marked or not.
TEST_F(FormattingTest, RejectingDeletesOnlyTheMarkedText)
{
    TEditForm* w = window(QStringLiteral("keep new keep"));
    w->Editor->setSelection(5, 4); // "new "
    w->MarkasRevisedText1Click();
    w->Editor->setSelection(0, 13);
    w->RejectSelectedText1Click();
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("keep keep"));
    w->Editor->setSelection(0, 9);
    w->RejectSelectedText1Click();
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("keep keep"));
}

TEST_F(FormattingTest, DialogsOfTheWindowCentreAtHalfItsWidthAndAThirdOfItsHeight)
{
    EXPECT_EQ(FormatCommands::dialogPlacement(QPoint(100, 50), QSize(900, 600), QSize(301, 201)),
              QPoint(100 + 450 - 150, 50 + 200 - 100));
    // Truncating towards zero, as the window's integer division does.
    EXPECT_EQ(FormatCommands::dialogPlacement(QPoint(0, 0), QSize(1, 2), QSize(3, 3)), QPoint(0 - 1, 0 - 1));
}

} // namespace
