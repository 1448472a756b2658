#include "MenuStyle.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

using platform::MenuStyle;

namespace {

class MenuLook : public testing::Test {
protected:
    void SetUp() override
    {
        menu.setStyle(&style);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        menu.setFont(font);
        plain = menu.addAction(QStringLiteral("Plain"));
        hinted = menu.addAction(QStringLiteral("Hinted"));
        hinted->setStatusTip(QStringLiteral("A hint long enough to widen the menu past its caption"));
        separator = menu.addSeparator();
        heading = menu.addSection(QStringLiteral("Section Heading"));
        checked = menu.addAction(QStringLiteral("Checked"));
        checked->setCheckable(true);
        checked->setChecked(true);
        disabled = menu.addAction(QStringLiteral("Disabled"));
        disabled->setEnabled(false);
        menu.ensurePolished();
        menu.adjustSize();
    }
    // A line's height with its external leading, as items are measured.
    static int lineHeight(const QFont& font)
    {
        return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("X")).height();
    }
    int boldHeight() const
    {
        QFont bold = menu.font();
        bold.setBold(true);
        return lineHeight(bold);
    }
    QImage picture()
    {
        return menu.grab().toImage();
    }
    QRect at(QAction* action) { return menu.actionGeometry(action); }

    MenuStyle style;
    QMenu menu;
    QAction *plain, *hinted, *separator, *heading, *checked, *disabled;
};

TEST_F(MenuLook, ItemsAreCaptionAndHintHighSeparatorsThreeHeadingsTextHigh)
{
    const int regular = lineHeight(menu.font());
    EXPECT_EQ(at(plain).height(), boldHeight() + regular + 13);
    EXPECT_EQ(at(hinted).height(), boldHeight() + regular + 13);
    EXPECT_EQ(at(separator).height(), 3);
    EXPECT_EQ(at(heading).height(), boldHeight() + 8);
    // The hint is wider than any caption: it sets the menu's width.
    QFont regularFont = menu.font();
    EXPECT_GE(at(hinted).width(),
              QFontMetrics(regularFont).horizontalAdvance(hinted->statusTip()) + 8 + MenuStyle::kImageColumn);
}

TEST_F(MenuLook, CheckedColumnIsHighlightedAndDisabledItemsAreNeverHighlighted)
{
    menu.setActiveAction(disabled);
    const QImage image = picture();
    const QRect c = at(checked);
    // The checked item's column runs from the light to the strong highlight colour.
    EXPECT_EQ(image.pixelColor(c.left() + 4, c.top() + 1), MenuStyle::kHighlightLight);
    EXPECT_NE(image.pixelColor(c.left() + 4, c.bottom() - 1), MenuStyle::kHighlightLight);
    // The active but disabled item keeps the plain background.
    const QRect d = at(disabled);
    EXPECT_EQ(image.pixelColor(d.right() - 3, d.top() + 3), MenuStyle::kBackground);
}

TEST_F(MenuLook, AnEnabledActiveItemShowsTheRoundedHighlight)
{
    menu.setActiveAction(plain);
    const QImage image = picture();
    const QRect p = at(plain);
    EXPECT_EQ(image.pixelColor(p.center().x(), p.top()), MenuStyle::kOutline);
    EXPECT_EQ(image.pixelColor(p.right() - 4, p.top() + 2), MenuStyle::kHighlightLight);
    // The corner lies outside the rounded outline.
    EXPECT_NE(image.pixelColor(p.left(), p.top()), MenuStyle::kOutline);
}

} // namespace
