#include "FrameFixture.h"

#include "ApplicationForms.h"
#include "ToolWindows.h"

#include <QTabBar>

namespace {

using OnlineInFrame = FrameTest;

TEST_F(OnlineInFrame, TabbedSwitchHidesTheBarAtOnceAndANewStartReadsItBack)
{
    folder.write(QStringLiteral("Halvorn.ini"), "[InterFace]\r\nTabbed Document=1\r\n");
    {
        auto frame = makeFrame();
        TEditForm* window = frame->activeDocument();
        ASSERT_TRUE(window);
        EXPECT_TRUE(frame->mdiChildrenTabs()->isVisible());
        EXPECT_TRUE(window->TabbedInterface1->isChecked());
        window->TabbedInterface1->trigger();
        EXPECT_FALSE(frame->mdiChildrenTabs()->isVisible());
        EXPECT_FALSE(frame->Settings.TabbedDocuments);
        // The line changes in place; the frame's own marker follows it.
        EXPECT_TRUE(folder.read(QStringLiteral("Halvorn.ini")).startsWith("[InterFace]\r\nTabbed Document=0\r\n"));
    }
    auto next = makeFrame();
    EXPECT_FALSE(next->Settings.TabbedDocuments);
    EXPECT_FALSE(next->mdiChildrenTabs()->isVisible());
    ASSERT_TRUE(next->activeDocument());
    EXPECT_FALSE(next->activeDocument()->TabbedInterface1->isChecked());
}

TEST_F(OnlineInFrame, WebCommandsGiveTheWebWindowTheFramesPage)
{
    auto frame = makeFrame();
    ApplicationForms forms;
    forms.createAll(frame.get());
    ASSERT_TRUE(frmOnlineStorage);
    TEditForm* window = frame->activeDocument();
    ASSERT_TRUE(window);
    window->OnlineTutorials1Click();
    EXPECT_EQ(frame->WebTitle, QStringLiteral("Online Tutorials"));
    EXPECT_EQ(*frmOnlineStorage->WebAddress, frame->WebAddress);
    EXPECT_EQ(*frmOnlineStorage->WebTitle, QStringLiteral("Online Tutorials"));
    EXPECT_EQ(dialogs.dialogsShown, std::vector<QString>{QStringLiteral("TfrmOnlineStorage")});

    window->FontSmoothingSettings1Click();
    EXPECT_EQ(dialogs.dialogsShown.back(), QStringLiteral("TfrmFontSmoothing"));
}

} // namespace
