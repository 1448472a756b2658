#include "CharMaps.h"

#include "platform/widgets/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CharMap : public testing::Test {
protected:
    void SetUp() override
    {
        form.FontComboBox1->setCurrentFont(QFont("Liberation Serif"));
        form.FontComboBox1Change();
        form.FormShow();
    }
    TDLLForm form;
};

TEST_F(CharMap, FirstShowingPreviewsTheLetterAWhileTheGridStaysTopLeft)
{
    EXPECT_EQ(form.Label4->text(), "065");
    EXPECT_EQ(form.StringGrid1->col(), 0);
    EXPECT_EQ(form.StringGrid1->row(), 0);
    EXPECT_EQ(form.gridFont().pointSize(), 12);
    form.btnInsert->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::clipboard()->text(), "A");
}

TEST_F(CharMap, CellsHoldTheCodesRowByRowAndWrapAfter255)
{
    EXPECT_EQ(form.StringGrid1->cell(5, 3), "A");
    EXPECT_EQ(form.StringGrid1->cell(15, 12), QString(QChar(0xFF)));
    EXPECT_EQ(form.StringGrid1->cell(16, 12), QString(QChar(0)));
    EXPECT_EQ(form.StringGrid1->cell(19, 12), QString(QChar(3)));
    // An ANSI face reads the codes as Windows-1252.
    EXPECT_EQ(form.StringGrid1->cell(8, 6), QString(QChar(0x20AC))); // code 128
    EXPECT_EQ(TDLLForm::characterFor(128, true), QString(QChar(0x80)));
}

struct AltCase {
    int code;
    const char* text;
};
class AltCodes : public testing::TestWithParam<AltCase> {};
TEST_P(AltCodes, AreZeroAndTheDecimalCode)
{
    EXPECT_EQ(TDLLForm::altCode(GetParam().code), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Codes, AltCodes, testing::Values(AltCase{0, "00"}, AltCase{7, "07"}, AltCase{65, "065"}, AltCase{255, "0255"}),
                         [](const testing::TestParamInfo<AltCase>& info) { return "Code" + std::to_string(info.param.code); });

// Regression: the cells of code 0 (and the other control codes) put a NUL or a
// control character into the document.
TEST_F(CharMap, ControlCodesAreNeverHandedOver)
{
    QApplication::clipboard()->setText("before");
    for (const auto& [col, row] : {std::pair{16, 12}, {9, 0}, {1, 0}, {7, 6}, {1, 7}}) { // 0, 9, 1, 127, 0x8D
        form.StringGrid1->setCurrentCell(col, row);
        form.setResult(-1);
        form.btnInsert->click();
        EXPECT_EQ(form.result(), -1) << col << "," << row;
        form.btnAdd->click();
    }
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    form.StringGrid1->setCurrentCell(16, 12);
    EXPECT_EQ(form.Label4->text(), "00");
}

TEST_F(CharMap, AddCollectsAndInsertLineHandsTheLineOver)
{
    form.StringGrid1->setCurrentCell(18, 1); // 38, the ampersand
    for (int i = 0; i < 3; ++i)
        form.btnAdd->click();
    EXPECT_EQ(form.Edit1->text(), "&&&");
    form.btnInsertLine->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::clipboard()->text(), "&&&");
    form.FormShow();
    EXPECT_TRUE(form.Edit1->text().isEmpty());
}

TEST_F(CharMap, TypingDoesNotEditTheGrid)
{
    form.StringGrid1->setCurrentCell(2, 2);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(form.StringGrid1, &key);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.StringGrid1, &enter);
    EXPECT_FALSE(form.StringGrid1->isEditing());
    EXPECT_EQ(form.StringGrid1->cell(2, 2), QString(QChar(42)));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(form.StringGrid1, &right);
    EXPECT_EQ(form.CurrentCol, 3);
}

TEST_F(CharMap, CloseKeepsTheHighlightedCellForTheNextShowing)
{
    form.StringGrid1->setCurrentCell(4, 4);
    form.RbButton1->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    form.FormShow();
    EXPECT_EQ(form.Label4->text(), "084");
}

TEST_F(CharMap, ANewFaceRefillsTheGridAndRestylesTheLineBox)
{
    form.FontComboBox1->setCurrentFont(QFont("DejaVu Sans"));
    EXPECT_EQ(form.gridFont().family(), "DejaVu Sans");
    EXPECT_EQ(form.Edit1->font().family(), "DejaVu Sans");
}

} // namespace
