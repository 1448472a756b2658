#include "EmfCheck.h"
#include "EquationBuilder.h"
#include "TestSupport.h"
#include "ToolClipboard.h"

#include "platform/richedit/RichEdit.h"
#include "platform/richtext/Formats.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/widgets/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QtEndian>
#include <QSet>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const PaletteButton& button(int number)
{
    for (const PaletteButton& b : equationPalette())
        if (b.number == number)
            return b;
    static PaletteButton none{};
    return none;
}

TEST(EquationPalette, HoldsTheHundredAndFiftyFiveButtons)
{
    const QList<PaletteButton>& palette = equationPalette();
    ASSERT_EQ(palette.size(), 155);
    QSet<int> numbers;
    QSet<QPair<int, int>> places;
    int symbol = 0, arial = 0, times = 0;
    for (const PaletteButton& b : palette) {
        numbers.insert(b.number);
        places.insert({b.geometry.x(), b.geometry.y()});
        EXPECT_FALSE(b.caption.isEmpty()) << b.number;
        symbol += b.face == PaletteButton::Face::Symbol;
        arial += b.face == PaletteButton::Face::Arial;
        times += b.face == PaletteButton::Face::TimesNewRoman;
    }
    EXPECT_EQ(numbers.size(), 155);
    EXPECT_EQ(places.size(), 155); // no two buttons on one place
    EXPECT_EQ(symbol, 144);
    EXPECT_EQ(arial, 8);
    EXPECT_EQ(times, 3);
    // The numbers left out belong to the toggles and the Tab and Space buttons.
    for (int n : {86, 87, 151, 156, 157})
        EXPECT_FALSE(numbers.contains(n)) << n;
}

struct ButtonCase {
    const char* name;
    int number;
    QByteArray codes;
    PaletteButton::Face face;
    QPoint at;
};

class PaletteButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(PaletteButtons, InsertTheirCodesFromTheirPlace)
{
    const ButtonCase& c = GetParam();
    const PaletteButton& b = button(c.number);
    EXPECT_EQ(b.caption, c.codes);
    EXPECT_EQ(b.face, c.face);
    EXPECT_EQ(b.geometry.topLeft(), c.at);
    EXPECT_EQ(b.charset(), c.face == PaletteButton::Face::Symbol ? 2 : 0);
}

using F = PaletteButton::Face;
INSTANTIATE_TEST_SUITE_P(
    Rows, PaletteButtons,
    testing::Values(ButtonCase{"Alpha", 1, "A", F::Symbol, {24, 24}}, ButtonCase{"Zeta", 26, "Z", F::Symbol, {384, 54}},
                    ButtonCase{"SmallAlpha", 27, "a", F::Symbol, {432, 24}}, ButtonCase{"SmallZeta", 52, "z", F::Symbol, {792, 54}},
                    ButtonCase{"Ordinal", 73, "\xBA", F::Arial, {24, 132}}, ButtonCase{"FlorinSymbol", 80, "\xA6", F::Symbol, {24, 162}},
                    ButtonCase{"FlorinArial", 81, "\x83", F::Arial, {54, 162}}, ButtonCase{"Integral", 82, "\xF2", F::Symbol, {84, 162}},
                    ButtonCase{"Nabla", 160, "\xD1", F::Symbol, {294, 162}}, ButtonCase{"NotElement", 159, "\xD8", F::Symbol, {294, 222}},
                    ButtonCase{"Infinity", 94, "\xA5", F::Symbol, {352, 104}}, ButtonCase{"Sine", 124, "sin", F::TimesNewRoman, {432, 104}},
                    ButtonCase{"Degree", 127, "\xB0", F::Symbol, {522, 104}}, ButtonCase{"BracePieceBottom", 123, "\xF8", F::Symbol, {612, 224}},
                    ButtonCase{"Plus", 149, "+", F::Symbol, {762, 194}}, ButtonCase{"NotEqual", 150, "\xB9", F::Symbol, {792, 194}},
                    ButtonCase{"Zero", 154, "0", F::Symbol, {672, 224}}, ButtonCase{"Equals", 155, "=", F::Symbol, {792, 224}}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST(EquationPalette, PlusReachesOverTheRowBelow)
{
    EXPECT_EQ(button(149).geometry.size(), QSize(30, 60));
}

class EquationBuilder : public testing::Test {
protected:
    void SetUp() override { form.FormShow(); }
    QTextCharFormat formatAt(int position)
    {
        QTextCursor c(form.EQBuilder->document());
        c.setPosition(position + 1);
        return c.charFormat();
    }
    testing_support::ScriptedDialogs dialogs;
    TfrmEBuilder form;
};

TEST_F(EquationBuilder, IntegralGoesInAsOneSymbolCode)
{
    form.paletteButton(82)->click();
    EXPECT_EQ(form.EQBuilder->toPlainText(), QString(QChar(0xF2)));
    EXPECT_EQ(formatAt(0).fontFamilies().toStringList().value(0), "Symbol");
    EXPECT_EQ(formatAt(0).intProperty(platform::RichTextProperty::CharSet), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QString(QChar(0xF2)));
}

TEST_F(EquationBuilder, AnsiButtonsSwitchTheCharacterSetBack)
{
    form.paletteButton(124)->click(); // sin
    form.paletteButton(43)->click();  // theta
    form.paletteButton(81)->click();  // florin in Arial, Windows-1252 code 83
    EXPECT_EQ(form.EQBuilder->toPlainText(), QStringLiteral("sinq\u0192"));
    EXPECT_EQ(formatAt(0).fontFamilies().toStringList().value(0), "Times New Roman");
    EXPECT_EQ(formatAt(2).intProperty(platform::RichTextProperty::CharSet), 0);
    EXPECT_EQ(formatAt(3).intProperty(platform::RichTextProperty::CharSet), 2);
    EXPECT_EQ(formatAt(4).fontFamilies().toStringList().value(0), "Arial");
}

TEST_F(EquationBuilder, ASelectionIsReplaced)
{
    form.paletteButton(1)->click();
    form.paletteButton(2)->click();
    form.EQBuilder->setSelection(0, 1);
    form.paletteButton(155)->click();
    EXPECT_EQ(form.EQBuilder->toPlainText(), "=B");
}

TEST_F(EquationBuilder, SuperscriptStaysOnForTheNextSymbols)
{
    form.RbButton86->click();
    EXPECT_TRUE(form.chk1->isChecked());
    EXPECT_TRUE(form.Label1->isVisibleTo(&form));
    form.paletteButton(147)->click();
    EXPECT_EQ(form.EQBuilder->charAttributes(platform::CharScope::Selection).script, platform::Script::Superscript);
    // Both toggles on: both markers until the caret moves.
    form.RbButton87->click();
    EXPECT_TRUE(form.Label2->isVisibleTo(&form));
    form.EQBuilder->setSelection(0, 0);
    form.EQBuilder->setSelection(1, 0);
    EXPECT_FALSE(form.Label1->isVisibleTo(&form) && form.Label2->isVisibleTo(&form));
}

TEST_F(EquationBuilder, TabAndSpaceGoThroughTheClipboard)
{
    form.RbButton156->click();
    form.RbButton157->click();
    EXPECT_EQ(form.EQBuilder->toPlainText(), "\t ");
    EXPECT_EQ(QApplication::clipboard()->text(), " ");
}

TEST_F(EquationBuilder, PasteTakesTextOnly)
{
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(picture);
    form.btnPasteClick();
    EXPECT_TRUE(form.EQBuilder->toPlainText().isEmpty());
}

TEST_F(EquationBuilder, InsertAsTextLeavesTheFormulaOnTheClipboard)
{
    form.paletteButton(27)->click();
    form.btnInsertTextClick();
    EXPECT_TRUE(form.InsertAsTextRequested);
    EXPECT_FALSE(form.InsertAsImageRequested);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
    // The next showing clears both flags and puts the caret at the end.
    form.FormShow();
    EXPECT_FALSE(form.InsertAsTextRequested);
    EXPECT_EQ(form.EQBuilder->selStart(), 1);
}

// Regression: Insert As Text with an empty box copied nothing but still asked the
// caller to paste, which pasted whatever the user had on the clipboard.
TEST_F(EquationBuilder, EmptyBoxDoesNotAskForAStalePaste)
{
    QApplication::clipboard()->setText("user's own text");
    form.btnInsertTextClick();
    EXPECT_FALSE(form.InsertAsTextRequested);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::clipboard()->text(), "user's own text");
}

TEST(EquationPicture, GeometryFollowsTheWidestLineInTheBaseFont)
{
    QFont base(QStringLiteral("Symbol"));
    base.setPixelSize(19);
    const QFontMetrics m(base);
    const int h = m.height();
    EXPECT_EQ(equationPictureSize(base, {}), QSize(m.horizontalAdvance("WW"), h));
    EXPECT_EQ(equationPictureSize(base, {"ab", "abcdefgh", "abc"}), QSize(m.horizontalAdvance("abcdefghWW"), 4 * h));
    // Tabs count as single characters.
    EXPECT_EQ(equationPictureSize(base, {"\t"}).width(), m.horizontalAdvance("\tWW"));
}

TEST_F(EquationBuilder, InsertAsImagePutsAMetafileWithTheFormula)
{
    platform::CharAttributes arial;
    arial.mask = platform::CharAttributes::Face | platform::CharAttributes::Charset;
    arial.face = "Arial";
    arial.charset = 0;
    form.EQBuilder->setCharAttributes(platform::CharScope::Selection, arial);
    form.EQBuilder->insertPlainText("E=mc2");
    form.EQBuilder->insertPlainText("\nsecond line, the widest of all");
    const QSize expected = equationPictureSize(form.baseFont(), form.displayLines());
    form.btnInsertImageClick();
    ASSERT_TRUE(form.InsertAsImageRequested);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QByteArray emf = data->data(toolclipboard::kEmfMime);
    ASSERT_GT(emf.size(), 88);
    // The header's bounds: the picture's size in pixels.
    const auto u32 = [&](int at) { return qFromLittleEndian<qint32>(emf.constData() + at); };
    EXPECT_EQ(u32(16) - u32(8) + 1, expected.width());
    EXPECT_EQ(u32(20) - u32(12) + 1, expected.height());
    EXPECT_EQ(form.displayLines().size(), 2);
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), expected);
    const EmfCheck check = checkEmf(emf);
    if (check.skipped)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ASSERT_TRUE(check.ok) << check.output.toStdString();
    EXPECT_TRUE(check.svg.contains("E=mc2")) << check.svg.left(2000).toStdString();
}

TEST_F(EquationBuilder, EmptyBoxGivesABlankPictureOfTwoWsOneLineHigh)
{
    form.btnInsertImageClick();
    EXPECT_TRUE(form.InsertAsImageRequested);
    const QImage image = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    const QFontMetrics m(form.baseFont());
    EXPECT_EQ(image.size(), QSize(m.horizontalAdvance("WW"), m.height()));
}

// Regression: a picture that could not be made still set the flag, so the caller
// pasted the clipboard's old content as the equation.
TEST_F(EquationBuilder, FailedPictureDoesNotAskForAPaste)
{
    form.EQBuilder->setPlainText(QString(3000, u'\n'));
    QApplication::clipboard()->setText("before");
    form.btnInsertImageClick();
    EXPECT_FALSE(form.InsertAsImageRequested);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST_F(EquationBuilder, CloseReturnsCancelWithBothFlagsDown)
{
    form.paletteButton(30)->click();
    form.btnClose->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.InsertAsTextRequested || form.InsertAsImageRequested);
}

TEST_F(EquationBuilder, PlainTextKeepsTheSymbolCharacterSet)
{
    form.paletteButton(3)->click();
    form.RxSpinEdit1->setValue(24);
    form.btnPlainTextClick();
    const platform::CharAttributes a = form.EQBuilder->charAttributes(platform::CharScope::Selection);
    EXPECT_EQ(a.face, "Arial");
    EXPECT_EQ(a.sizeTwips, 480);
    EXPECT_EQ(a.charset, 2);
}

TEST_F(EquationBuilder, HelpShowsThePlainMessage)
{
    form.SpeedButton1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Plain);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QString(21, u'^') + "\r\n"));
}

} // namespace
