#include "FontDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using platform::FontDialog;

namespace {

TEST(FontDialog, ListsTheSixteenColoursAndKeepsAnyOther)
{
    FontDialog dialog;
    EXPECT_EQ(dialog.colourBox()->count(), 16);
    EXPECT_EQ(dialog.chosenColor(), QColor(Qt::black));
    dialog.setChosenFont(QFont(QStringLiteral("Arial")), QColor(1, 2, 3));
    EXPECT_EQ(dialog.chosenColor(), QColor(1, 2, 3));
    dialog.setChosenFont(QFont(QStringLiteral("Arial")), QColor(0, 0, 255));
    EXPECT_EQ(dialog.colourBox()->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(dialog.colourBox()->count(), 16);
}

TEST(FontDialog, AFontLeftAloneComesBackAsGiven)
{
    FontDialog dialog;
    // Given a bold font, the chooser shows it bold; left alone, the font comes back as given.
    QFont given(QStringLiteral("Arial"));
    given.setPointSize(10);
    given.setBold(true);
    dialog.setChosenFont(given, Qt::black);
    EXPECT_TRUE(dialog.fontChooser()->currentFont().bold());
    EXPECT_EQ(dialog.chosenFont(), given);
    // A font picked in the chooser is what the dialog answers.
    QFont picked(QFontDatabase::families().value(0));
    picked.setPointSize(14);
    picked.setItalic(true);
    dialog.fontChooser()->setCurrentFont(picked);
    EXPECT_EQ(dialog.chosenFont().family(), picked.family());
    EXPECT_EQ(dialog.chosenFont().pointSize(), 14);
}

TEST(FontDialog, ApplyHandsOnTheChoiceAndStaysOpen)
{
    FontDialog dialog;
    EXPECT_FALSE(dialog.applyButton()->isVisibleTo(&dialog)) << "hidden unless asked for";
    dialog.setApplyButtonVisible(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setItalic(true);
    dialog.setChosenFont(font, QColor(128, 0, 0));
    dialog.open();
    QSignalSpy applied(&dialog, &FontDialog::applied);
    QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0][0].value<QFont>(), font);
    EXPECT_EQ(applied[0][1].value<QColor>(), QColor(128, 0, 0));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    dialog.reject();
}

// Regression: Esc with the focus in the font chooser closed only the chooser; the
// "Font" window stayed with its colour list and buttons, and every later showing of
// the same dialog was that empty shell until the program restarted.
struct EscapeCase {
    const char* name;
    std::function<QWidget*(FontDialog&)> focus;
};

void PrintTo(const EscapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class FontDialogEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(FontDialogEscape, CancelsTheWholeDialogAndTheNextShowingIsWhole)
{
    FontDialog dialog;
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(dialog.fontChooser()->isVisible());
        QWidget* target = GetParam().focus(dialog);
        ASSERT_TRUE(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
        EXPECT_EQ(rejected.size(), showing);
        EXPECT_TRUE(dialog.fontChooser()->isVisibleTo(&dialog));
    }
}

INSTANTIATE_TEST_SUITE_P(
    From, FontDialogEscape,
    testing::Values(
        EscapeCase{"FamilyBox", [](FontDialog& d) -> QWidget* { return d.fontChooser()->findChildren<QLineEdit*>().value(0); }},
        EscapeCase{"SizeBox", [](FontDialog& d) -> QWidget* { return d.fontChooser()->findChildren<QLineEdit*>().value(2); }},
        EscapeCase{"ColourList", [](FontDialog& d) -> QWidget* { return d.colourBox(); }}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(FontDialog, OkAfterAnEarlierEscapeGivesThePickedFont)
{
    FontDialog dialog;
    dialog.open();
    QLineEdit* family = dialog.fontChooser()->findChild<QLineEdit*>();
    ASSERT_TRUE(family);
    family->setFocus();
    QTest::keyClick(family, Qt::Key_Escape);
    ASSERT_FALSE(dialog.isVisible());

    dialog.setChosenFont(QFont(QStringLiteral("Arial")), QColor(0, 128, 0));
    dialog.open();
    QFont picked(QFontDatabase::families().value(0));
    picked.setPointSize(16);
    dialog.fontChooser()->setCurrentFont(picked);
    QPushButton* ok = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text().remove(u'&') == QStringLiteral("OK"))
            ok = b;
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.chosenFont().pointSize(), 16);
    EXPECT_EQ(dialog.chosenColor(), QColor(0, 128, 0));
}

} // namespace
