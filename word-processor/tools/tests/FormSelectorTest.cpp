#include "FakeToolHost.h"
#include "FormSelector.h"
#include "TestSupport.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Selector : public testing::Test {
protected:
    QWidget* open(const QString& caption)
    {
        auto* document = new QWidget;
        document->setWindowTitle(caption);
        QMdiSubWindow* sub = host.area->addSubWindow(document);
        sub->show();
        host.area->setActiveSubWindow(sub);
        return document;
    }
    testing_support::ScriptedDialogs dialogs;
    FakeToolHost host;
};

TEST_F(Selector, OneThumbnailPerWindowMostRecentFirst)
{
    host.resize(800, 600);
    open("/d/first.rtf");
    open("/d/second.rtf");
    TFormSelectorForm selector(&host);
    ASSERT_TRUE(selector.SetContainer(&host).ok());
    selector.BuildThumbnails();
    const QList<SelectorThumbnail*> all = selector.thumbnails();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0]->toolTip(), "second.rtf");
    EXPECT_EQ(all[1]->toolTip(), "first.rtf");
    EXPECT_EQ(all[0]->size(), QSize(166, 170));
    EXPECT_EQ(host.locks, 0);
    EXPECT_GE(host.lockCount, 1);
}

TEST_F(Selector, ANonFrameContainerIsRefused)
{
    QWidget plain;
    TFormSelectorForm selector;
    const platform::Status refused = selector.SetContainer(&plain);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "\"MDI Container\" not a MDI Form!");
    EXPECT_EQ(refused.error().size(), 31);
    EXPECT_EQ(TFormSelectorForm::ShowDocumentSelector(&plain), QDialog::Rejected);
    EXPECT_TRUE(dialogs.dialogsShown.empty());
}

// Regression: building the thumbnails lets events run; a window closed then left a
// handle that named no window, or another one.
TEST_F(Selector, AWindowClosedWhileBuildingIsSkippedAndItsThumbnailIsDead)
{
    QWidget* gone = open("/d/gone.rtf");
    QWidget* stays = open("/d/stays.rtf");
    TFormSelectorForm selector(&host);
    ASSERT_TRUE(selector.SetContainer(&host).ok());
    // Closed at the first event processing, after the first thumbnail was made.
    QTimer::singleShot(0, &host, [gone] { delete gone->parentWidget(); });
    selector.BuildThumbnails();
    ASSERT_EQ(selector.thumbnails().size(), 1);
    EXPECT_EQ(selector.thumbnails()[0]->document(), stays);

    SelectorThumbnail orphan(nullptr, QImage(), nullptr);
    selector.setResult(-1);
    selector.ThumbnailClick(&orphan);
    EXPECT_EQ(selector.result(), -1);
}

TEST_F(Selector, ClickRestoresAMinimisedDocumentAndClosesWithOk)
{
    QWidget* minimised = open("/d/min.rtf");
    open("/d/top.rtf");
    host.show();
    minimised->parentWidget()->showMinimized();
    TFormSelectorForm selector(&host);
    ASSERT_TRUE(selector.SetContainer(&host).ok());
    selector.BuildThumbnails();
    SelectorThumbnail* thumbnail = nullptr;
    for (SelectorThumbnail* t : selector.thumbnails())
        if (t->document() == minimised)
            thumbnail = t;
    ASSERT_NE(thumbnail, nullptr);
    selector.ThumbnailClick(thumbnail);
    EXPECT_FALSE(minimised->parentWidget()->isMinimized());
    EXPECT_EQ(host.area->activeSubWindow(), minimised->parentWidget());
    EXPECT_EQ(selector.result(), QDialog::Accepted);
    EXPECT_EQ(host.locks, 0);
}

TEST(SelectorPicture, LongNamesAreCutAndShortOnesCentred)
{
    const QImage shortName = TFormSelectorForm::thumbnailPicture(1, "C:\\a\\b.rtf");
    const QImage longName = TFormSelectorForm::thumbnailPicture(1, "/d/A very long document name indeed.rtf");
    const QImage blank = TFormSelectorForm::blankPage();
    ASSERT_EQ(shortName.size(), QSize(128, 170));
    // Ink at the left edge only for the cut name, which starts at x = 2.
    const auto inkInColumns = [&](const QImage& image, int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 130; y < 170; ++y)
                if (image.pixel(x, y) != blank.pixel(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInColumns(longName, 2, 8));
    EXPECT_FALSE(inkInColumns(shortName, 2, 8));
    EXPECT_TRUE(inkInColumns(shortName, 50, 78));
}

} // namespace
