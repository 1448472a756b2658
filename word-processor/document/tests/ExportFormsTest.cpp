// The export progress window and the two option dialogs of the animated exports.
#include "IntervalTime.h"
#include "PageExport.h"
#include "PresentationOptions.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

void click(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

struct StepCase {
    const char* name;
    int startIndex;
    int larger;  // presses of "Larger"
    int smaller; // then presses of "Smaller"
    const char* label;
};

class PresentationSizeSteps : public testing::TestWithParam<StepCase> {};

TEST_P(PresentationSizeSteps, StopAtEitherEnd)
{
    PresentationChoice choice;
    choice.screenIndex = GetParam().startIndex;
    for (int i = 0; i < GetParam().larger; ++i)
        choice.larger();
    for (int i = 0; i < GetParam().smaller; ++i)
        choice.smaller();
    EXPECT_EQ(choice.screenLabel().toStdString(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Steps, PresentationSizeSteps,
                         testing::Values(StepCase{"LargerThriceFromTheSmallest", 0, 3, 0, "1000 x 750"},
                                         StepCase{"LargerOnce", 0, 1, 0, "900 x 675"},
                                         StepCase{"SmallerAtTheSmallest", 0, 0, 1, "800 x 600"},
                                         StepCase{"SmallerFromTheLargest", 2, 0, 1, "900 x 675"}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(PresentationChoice, PageSizes)
{
    PresentationChoice choice;
    EXPECT_EQ(choice.pageSize(), QSize(693, 950));
    choice.selected = PresentationSize::HalfPage;
    EXPECT_EQ(choice.pageSize(), QSize(693, 485));
    choice.selected = PresentationSize::Screen43;
    choice.screenIndex = 1;
    EXPECT_EQ(choice.pageSize(), QSize(900, 675));
}

TEST(TfrmPresentation, ClicksSelectAndTheArrowsOnlyResize)
{
    TfrmPresentation form;
    EXPECT_EQ(form.Panel1->palette().color(QPalette::Window), TfrmPresentation::kSelectedColour);
    click(form.Panel3);
    EXPECT_EQ(form.choice.selected, PresentationSize::HalfPage);
    EXPECT_EQ(form.Panel2->palette().color(QPalette::Window), TfrmPresentation::kSelectedColour);
    EXPECT_EQ(form.Panel1->palette().color(QPalette::Window), TfrmPresentation::kUnselectedColour);

    form.dxToolButton2Click();
    EXPECT_EQ(form.Label3->text(), QStringLiteral("900 x 675"));
    EXPECT_EQ(form.choice.selected, PresentationSize::HalfPage);
    EXPECT_EQ(form.settings().page, QSize(693, 485));

    click(form.Label3);
    EXPECT_EQ(form.settings().page, QSize(900, 675));
    EXPECT_EQ(form.Label3->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST(TfrmPresentation, SecondsAndFrame)
{
    testing_support::ScriptedDialogs dialogs;
    TfrmPresentation form;
    EXPECT_EQ(form.RxSpinEdit1->value(), 15);
    EXPECT_EQ(form.RxSpinEdit1->minimum(), 5);
    EXPECT_EQ(form.RxSpinEdit1->maximum(), 60);
    EXPECT_FALSE(form.settings().frame.has_value());
    form.chkFrame->setChecked(true);
    EXPECT_EQ(*form.settings().frame, QColor(0, 128, 192));
    dialogs.colors.push_back(QColor(10, 20, 30));
    form.RbButton3Click();
    EXPECT_EQ(*form.settings().frame, QColor(10, 20, 30));
    EXPECT_EQ(form.Panel5->palette().color(QPalette::Window), QColor(10, 20, 30));
    form.RbButton3Click(); // cancelled: the colour stays
    EXPECT_EQ(*form.settings().frame, QColor(10, 20, 30));
}

TEST(TfrmPresentation, HoverFramesOneChoice)
{
    TfrmPresentation form;
    form.show();
    form.Panel2MouseMove();
    EXPECT_TRUE(form.Bevel2->isVisible());
    EXPECT_FALSE(form.Bevel1->isVisible());
    form.Panel4MouseMove();
    EXPECT_TRUE(form.Bevel3->isVisible());
    EXPECT_FALSE(form.Bevel2->isVisible());
    form.RbPanel3MouseMove();
    EXPECT_FALSE(form.Bevel3->isVisible());
}

TEST(TfrmInterval, FiveToSixtySecondsKeptBetweenUses)
{
    TfrmInterval form;
    EXPECT_EQ(form.seconds(), 5);
    EXPECT_EQ(form.RxSpinEdit1->maximum(), 60);
    form.RxSpinEdit1->setValue(99);
    EXPECT_EQ(form.seconds(), 60);
}

// Regression: closing the progress window while an export ran did not stop it.
TEST(TfrmExport, ClosingItWhileAnExportRunsCancels)
{
    TfrmExport form;
    form.beginExport();
    form.setPercent(45);
    EXPECT_EQ(form.lblProgBar->text(), QStringLiteral("45%"));
    EXPECT_FALSE(form.cancelled());
    form.close();
    EXPECT_TRUE(form.cancelled());
    EXPECT_EQ(form.lblProgBar->text(), QStringLiteral("0%"));
    form.endExport();

    form.beginExport(); // the next export starts afresh
    EXPECT_FALSE(form.cancelled());
    form.endExport();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.cancelled());
}

} // namespace
