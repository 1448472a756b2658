// What the windows look like: the selected row, whole labels, message box titles.
#include "MainWindowFixture.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>

using namespace address_book;
using namespace address_book::fixtures;

namespace {

// A cell as drawn: its most common colour (the background) and how many of its
// pixels stand out from that clearly (the text).
struct CellLook {
    QColor background;
    int standingOut = 0;
};

CellLook look(const QImage& shot, const QRect& cell)
{
    QHash<QRgb, int> counts;
    const QRect inner = cell.adjusted(2, 2, -2, -2) & shot.rect();
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    CellLook result{QColor(background), 0};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (qAbs(qGray(it.key()) - qGray(background)) > 96)
            result.standingOut += it.value();
    return result;
}

class WindowLook : public MainWindowTest {
protected:
    void showList()
    {
        startWith({contact("Ann", "Adams", "ann@example.org"), contact("Bo", "Young", "bo@example.org")});
        window->show();
        QApplication::processEvents();
    }
    // Each cell of a row: highlighted or not, and with its text standing out.
    void expectRowDrawn(int row, bool highlighted)
    {
        const QImage shot = window->ListView1->viewport()->grab().toImage();
        const QColor base = window->ListView1->palette().color(QPalette::Base);
        for (int column = 0; column < ContactListModel::kColumnCount; ++column) {
            SCOPED_TRACE(column);
            const QRect cell = window->ListView1->visualRect(at(row, column));
            ASSERT_FALSE(cell.isEmpty());
            const CellLook drawn = look(shot, cell);
            EXPECT_EQ(drawn.background != base, highlighted) << drawn.background.name().toStdString();
            EXPECT_GT(drawn.standingOut, 10) << "no text in the cell";
        }
    }
};

// Regression: the selected row was drawn with no text and no highlight across the
// row (the grid lines' style sheet took the selection's look away), so the selected
// contact could not be read.
TEST_F(WindowLook, TheSelectedRowIsHighlightedAndShowsItsText)
{
    showList();
    expectRowDrawn(0, false);
    expectRowDrawn(1, false);

    window->cmbFieldName->setCurrentIndex(1);
    window->edtSearch->setText(QStringLiteral("you"));
    window->btnSearchClick();
    ASSERT_EQ(selected(), 1);
    QApplication::processEvents();
    expectRowDrawn(1, true);
    expectRowDrawn(0, false);

    // A click on the other row's name.
    const QPoint at0 = window->ListView1->visualRect(at(0, 1)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at0, window->ListView1->viewport()->mapToGlobal(at0), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->ListView1->viewport(), &click);
    }
    ASSERT_EQ(selected(), 0);
    QApplication::processEvents();
    expectRowDrawn(0, true);
    expectRowDrawn(1, false);
    window->hide();
}

// Regression: the rows were as high as the check box, so the grid lines drew over its
// frame and the boxes showed without their top and bottom edges.
TEST_F(WindowLook, EveryCheckBoxStandsClearOfTheGridLines)
{
    showList();
    QTreeView* view = window->ListView1;
    for (int row = 0; row < rows(); ++row) {
        SCOPED_TRACE(row);
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.rect = view->visualRect(at(row));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = text(row, 0);
        const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        ASSERT_FALSE(box.isEmpty());
        // The grid line runs along the row's last pixel line; the row above ends on its own.
        EXPECT_GT(box.top(), option.rect.top());
        EXPECT_LT(box.bottom(), option.rect.bottom());
    }
    window->hide();
}

// Regression: the editor's label "Internet Contact eg. Skype No." was cut off.
TEST_F(WindowLook, EveryLabelShowsItsWholeText)
{
    start();
    window->show();
    QApplication::processEvents();
    for (QWidget* form : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(editor), static_cast<QWidget*>(import)}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        form->ensurePolished();
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            const QRect room = label->contentsRect();
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            else
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room.width());
        }
    }
    window->hide();
}

// The window title bar's share of a box: the title's text plus the icon and three
// buttons beside it.
constexpr int kTitleBarButtons = 120;

// Regression: a message box as narrow as a short text cut its title to "Inf… ion".
TEST(MessageBoxes, AreWideEnoughForTheirTitle)
{
    QMessageBox* seen = nullptr;
    int width = 0;
    QString title;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen = box;
        width = box->width();
        title = box->windowTitle();
        box->done(QMessageBox::Ok);
    });
    poll.start();
    QTimer hangGuard; // closes what stays open, so a failure cannot hang the run
    hangGuard.setSingleShot(true);
    QObject::connect(&hangGuard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    hangGuard.start(60000);
    platform::showInformation(QStringLiteral("File saved OK."));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(title, QStringLiteral("Information"));
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarButtons) << width;
}

} // namespace
