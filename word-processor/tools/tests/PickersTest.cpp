#include "EmfCheck.h"
#include "EmotIcons.h"
#include "PageDividers.h"
#include "PickerArt.h"
#include "ToolClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

struct HoverCase {
    int tag;
    const char* name;
};

class EmoticonHover : public testing::TestWithParam<HoverCase> {};

TEST_P(EmoticonHover, ShowsTheIconsName)
{
    TfrmEmoticons form;
    PickerItem* icon = form.item(GetParam().tag);
    ASSERT_NE(icon, nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &move);
    EXPECT_EQ(form.Label1->text(), QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    AllIcons, EmoticonHover,
    testing::Values(HoverCase{1, "Angry   :x"}, HoverCase{2, "Smiley   :)"}, HoverCase{3, "Tongue   :p or :P"},
                    HoverCase{4, "Laugh out Loud   :lol:"}, HoverCase{5, "Puke or Sick   +o("}, HoverCase{6, "Oh My!   :o"},
                    HoverCase{7, "Unsure or Confused   :s or :?"}, HoverCase{8, "Wacko   x)"}, HoverCase{9, "ph34r"},
                    HoverCase{10, "Crying   :'("}, HoverCase{11, "Mellow or Uninterested   :|"}, HoverCase{12, "Question"},
                    HoverCase{13, "Sad   :("}, HoverCase{14, "Big Smile!   :D"}, HoverCase{15, "Cool   8)"},
                    HoverCase{16, "Wink   ;)"}, HoverCase{17, "Crazy   8x)"}, HoverCase{18, "Nea"}, HoverCase{19, "Sarcastic"},
                    HoverCase{20, "Bye-Bye"}, HoverCase{21, "Dancing"}, HoverCase{22, "Pardon"}, HoverCase{23, "Happy Smile   :)"},
                    HoverCase{24, "Hello"}, HoverCase{25, "Let's drink on that"}, HoverCase{26, "Praise"}, HoverCase{27, "Bomb"},
                    HoverCase{28, "Yahoo!"}, HoverCase{29, "Truce or Surrender"}),
    [](const testing::TestParamInfo<HoverCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c && *c != ' '; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return "Tag" + std::to_string(info.param.tag) + name;
    });

TEST(EmoticonPicker, LabelKeepsTheLastNameAndIgnoresUnknownTags)
{
    TfrmEmoticons form;
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.item(10), &move);
    QApplication::sendEvent(form.RbPanel1, &move);
    EXPECT_EQ(form.Label1->text(), "Crying   :'(");
    EXPECT_EQ(emoticonName(30), QString());
}

TEST(EmoticonPicker, ClickPutsTheMetafileAndCloses)
{
    TfrmEmoticons form;
    form.click(27);
    EXPECT_TRUE(form.InsertRequested);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    EXPECT_TRUE(data->hasFormat(toolclipboard::kEmfMime));
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(27, 25));
}

TEST(EmoticonPicker, CloseLeavesTheFlagAndTheClipboard)
{
    TfrmEmoticons form;
    QApplication::clipboard()->setText("mine");
    form.btnClose->click();
    EXPECT_FALSE(form.InsertRequested);
    EXPECT_EQ(QApplication::clipboard()->text(), "mine");
}

// Every picture of both pickers is a metafile another program reads.
TEST(PickerArt, EveryPictureReadsInAnIndependentReader)
{
    QList<std::pair<QString, QByteArray>> pictures;
    for (const EmoticonItem& icon : emoticonTable())
        pictures.append({QString::fromLatin1(icon.name), toolclipboard::recordPicture(icon.geometry.size(), [&](QPainter& p) {
                             drawEmoticon(p, icon.tag, icon.geometry.size());
                         })});
    for (const DividerItem& divider : dividerTable())
        pictures.append({QStringLiteral("divider %1").arg(divider.tag),
                         toolclipboard::recordPicture(dividerFrame(divider.ends), [&](QPainter& p) {
                             drawDivider(p, divider.ends, divider.color, dividerFrame(divider.ends));
                         }, {QString(), QString(), TfrmPageDividers::kPictureDpi})});
    ASSERT_EQ(pictures.size(), 29 + 15);
    for (const auto& [name, emf] : pictures) {
        ASSERT_FALSE(emf.isEmpty()) << name.toStdString();
        const EmfCheck check = checkEmf(emf);
        if (check.skipped)
            GTEST_SKIP() << "emf2svg-conv is not installed";
        EXPECT_TRUE(check.ok) << name.toStdString() << check.output.toStdString();
    }
}

TEST(PickerArt, DividersDrawInTheirOwnColourOnly)
{
    for (const DividerItem& divider : dividerTable()) {
        QImage image(590, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            drawDivider(p, divider.ends, divider.color, image.size());
        }
        // The bar's middle and an end ornament are the divider's colour.
        EXPECT_EQ(image.pixelColor(295, 8), divider.color) << divider.tag;
        EXPECT_EQ(image.pixelColor(4, 8), divider.color) << divider.tag;
        EXPECT_EQ(image.pixelColor(295, 0), QColor(Qt::white)) << divider.tag;
    }
}

TEST(DividerPicker, FramesAreTheGivenMillimetres)
{
    EXPECT_EQ(dividerFrame(DividerEnds::Circles), QSize(15608, 436));
    EXPECT_EQ(dividerFrame(DividerEnds::Diamonds), QSize(15608, 436));
    EXPECT_EQ(dividerFrame(DividerEnds::Triangles), QSize(15291, 436));
    TfrmPageDividers form;
    form.click(9);
    const QByteArray emf = QApplication::clipboard()->mimeData()->data(toolclipboard::kEmfMime);
    ASSERT_GT(emf.size(), 40);
    const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(emf.constData() + at); };
    // rclFrame in 0.01 mm.
    EXPECT_NEAR(i32(32) - i32(24), 15291, 2);
    EXPECT_NEAR(i32(36) - i32(28), 436, 2);
}

TEST(DividerPicker, TextRulesInsertTheLongText)
{
    TfrmPageDividers form;
    EXPECT_EQ(form.Label1->text(), QString(27, u'*'));
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Label1, &press);
    EXPECT_TRUE(form.InsertRequested);
    EXPECT_EQ(QApplication::clipboard()->text(), QString(65, u'*'));
    form.click(22);
    const QString bar = QApplication::clipboard()->text();
    EXPECT_EQ(bar.size(), 67);
    EXPECT_TRUE(bar.startsWith(u'|') && bar.endsWith(u'|'));
    EXPECT_EQ(bar.count(u'-'), 65);
}

TEST(DividerPicker, UnusedTagPutsNothingAndAsksForNoPaste)
{
    TfrmPageDividers form;
    QApplication::clipboard()->setText("mine");
    form.click(4);
    EXPECT_FALSE(form.InsertRequested);
    EXPECT_EQ(QApplication::clipboard()->text(), "mine");
    EXPECT_EQ(form.result(), QDialog::Accepted); // a click always closes
}

} // namespace
