#include "GridTable.h"
#include "SpinEdit.h"
#include "StringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// Counts a signal's emissions and keeps the arguments of the last one.
template <class Sender, class... Args>
struct Spy {
    std::vector<std::tuple<Args...>> calls;
    Spy(Sender* sender, void (Sender::*signal)(Args...))
    {
        QObject::connect(sender, signal, [this](Args... args) { calls.emplace_back(args...); });
    }
    int count() const { return int(calls.size()); }
};

using platform::GridTable;
using platform::SpinEdit;
using platform::StringGrid;

// --- the table model --------------------------------------------------------------------

TEST(GridTable, CountsBelowOneBecomeOneAndDropTheHeaderThatLeavesNoBody)
{
    GridTable table(5, 5, 1, 1);
    table.setColCount(0);
    EXPECT_EQ(table.colCount(), 1);
    EXPECT_EQ(table.fixedCols(), 0);
    EXPECT_EQ(table.fixedRows(), 1);
    table.setRowCount(-7);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.fixedRows(), 0);
}

TEST(GridTable, HeaderThatWouldLeaveNoBodyIsRefused)
{
    GridTable table(1, 2, 0, 0);
    const platform::Status cols = table.setFixedCols(1);
    EXPECT_FALSE(cols);
    EXPECT_FALSE(cols.error().isEmpty());
    EXPECT_EQ(table.fixedCols(), 0);
    EXPECT_TRUE(table.setFixedRows(1));
    EXPECT_FALSE(table.setFixedRows(2));
    EXPECT_EQ(table.fixedRows(), 1);
}

TEST(GridTable, NewColumnsAndRowsTakeTheDefaultSizes)
{
    GridTable table(2, 2, 1, 1);
    table.setColWidth(1, 100);
    table.setColCount(4);
    EXPECT_EQ(table.colWidth(1), 100);
    EXPECT_EQ(table.colWidth(3), GridTable::DefaultColWidth);
    table.setRowCount(3);
    EXPECT_EQ(table.rowHeight(2), GridTable::DefaultRowHeight);
    EXPECT_EQ(table.totalWidth(), 64 + 100 + 64 + 64);
    EXPECT_EQ(table.totalHeight(), 3 * 24);
}

// Regression: typing "15" into a count box passes through 1; the texts of the
// columns between must survive that.
TEST(GridTable, TextsBeyondALoweredCountComeBack)
{
    GridTable table(5, 5, 1, 1);
    table.setCell(4, 3, QStringLiteral("kept"));
    table.setColCount(1);
    EXPECT_EQ(table.cell(4, 3), QString());
    table.setCell(4, 3, QStringLiteral("outside"));
    table.setColCount(15);
    EXPECT_EQ(table.cell(4, 3), QStringLiteral("kept"));
    table.clearTexts();
    EXPECT_EQ(table.cell(4, 3), QString());
}

TEST(GridTable, MovingAColumnOrRowTakesItsTextsAndSize)
{
    struct Case { const char* name; bool column; int from, to; const char* order; };
    const Case cases[] = {
        {"column right", true, 1, 3, "ACDB"},
        {"column left", true, 3, 1, "ADBC"},
        {"row down", false, 0, 2, "BCAD"},
        {"row up", false, 3, 0, "DABC"},
        {"to itself", true, 2, 2, "ABCD"},
    };
    for (const Case& c : cases) {
        GridTable table(4, 4, 0, 0);
        for (int i = 0; i < 4; ++i) {
            const QString name(QChar('A' + i));
            if (c.column) {
                table.setCell(i, 2, name);
                table.setColWidth(i, 10 + i);
            } else {
                table.setCell(2, i, name);
                table.setRowHeight(i, 10 + i);
            }
        }
        c.column ? table.moveColumn(c.from, c.to) : table.moveRow(c.from, c.to);
        QString order;
        for (int i = 0; i < 4; ++i) {
            const QString text = c.column ? table.cell(i, 2) : table.cell(2, i);
            order += text;
            const int size = c.column ? table.colWidth(i) : table.rowHeight(i);
            EXPECT_EQ(size, 10 + (text.at(0).unicode() - 'A')) << c.name;
        }
        EXPECT_EQ(order, QLatin1String(c.order)) << c.name;
    }
}

// --- the grid widget --------------------------------------------------------------------

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 200);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        grid = new StringGrid(&window);
        layout->addWidget(grid);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        grid->setFocus();
        QApplication::processEvents();
    }

    void key(int code, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, mods, text);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QCoreApplication::sendEvent(target, &press);
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &e);
    }

    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    QWidget window;
    QLineEdit* other = nullptr;
    StringGrid* grid = nullptr;
};

TEST_F(GridFixture, CellsSitBetweenOnePixelGridLines)
{
    EXPECT_EQ(grid->cellRect(0, 0), QRect(0, 0, 64, 24));
    EXPECT_EQ(grid->cellRect(1, 0), QRect(65, 0, 64, 24));
    EXPECT_EQ(grid->cellRect(2, 3), QRect(130, 75, 64, 24));
    grid->setColWidth(1, 10);
    EXPECT_EQ(grid->cellRect(2, 1), QRect(76, 25, 64, 24));
}

TEST_F(GridFixture, HeadersStayWhileTheBodyScrollsByCells)
{
    grid->setColCount(20);
    grid->setRowCount(20);
    grid->setLeftCol(5);
    grid->setTopRow(7);
    EXPECT_EQ(grid->cellRect(0, 0), QRect(0, 0, 64, 24));
    EXPECT_TRUE(grid->cellRect(1, 1).isEmpty());
    EXPECT_EQ(grid->cellRect(5, 7), QRect(65, 25, 64, 24));
    EXPECT_EQ(grid->cellRect(0, 7), QRect(0, 25, 64, 24));
}

TEST_F(GridFixture, VisibleAreaEndsAtTheLastFullyShownCell)
{
    grid->setColCount(20);
    grid->setRowCount(20);
    const int width = grid->viewport()->width();
    const int fullColumns = width / 65;
    const QRect area = grid->visibleCellArea();
    EXPECT_EQ(area.width(), fullColumns * 65);
    EXPECT_EQ(area.height(), (grid->viewport()->height() / 25) * 25);
    const QImage image = grid->grabVisibleCells();
    EXPECT_EQ(image.size(), area.size());

    grid->setColCount(3);
    grid->setRowCount(2);
    EXPECT_EQ(grid->visibleCellArea(), QRect(0, 0, 3 * 65, 2 * 25));
}

// Regression: the sums of cell sizes were ints, and two rows near the int range
// overflowed them (undefined behaviour) while the scroll bars were set.
TEST_F(GridFixture, HugeCellsDoNotOverflowTheSums)
{
    constexpr int kHuge = (1 << 30) + 1;
    grid->setRowHeight(0, kHuge);
    grid->setRowHeight(1, kHuge);
    grid->setRowHeight(2, kHuge);
    grid->setColWidth(1, kHuge);
    grid->setColWidth(2, kHuge);
    // Only the header row shows, and nothing below it is fully in view.
    EXPECT_EQ(grid->cellRect(0, 0), QRect(0, 0, 64, kHuge));
    EXPECT_TRUE(grid->cellRect(1, 1).isEmpty());
    const QRect area = grid->visibleCellArea();
    EXPECT_GE(area.width(), 0);
    EXPECT_GE(area.height(), 0);
    grid->setTopRow(3);
    EXPECT_GE(grid->verticalScrollBar()->maximum(), 0);
}

// Regression: a size of the int range itself overflowed where one grid line was added
// to it, in the sums and in the cell's rectangle, and painting such a cell did so again.
TEST_F(GridFixture, CellsAsLargeAsTheIntRangeStayInsideIt)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    grid->setTopRow(1);
    grid->setColWidth(0, kMax);
    grid->setRowHeight(0, 30);
    grid->setRowHeight(1, kMax);
    const QRect header = grid->cellRect(0, 1);
    ASSERT_FALSE(header.isEmpty());
    EXPECT_EQ(header.topLeft(), QPoint(0, 31));
    EXPECT_EQ(header.right(), kMax - 2); // its grid line still fits after it
    EXPECT_EQ(header.bottom(), kMax - 2);
    EXPECT_TRUE(grid->cellRect(1, 1).isEmpty()); // beyond the view
    const QRect area = grid->visibleCellArea();
    EXPECT_LE(area.width(), grid->viewport()->width());
    EXPECT_LE(area.height(), grid->viewport()->height());
    EXPECT_FALSE(grid->viewport()->grab().isNull()); // paints the cell and its lines
    grid->setTopRow(2);
    EXPECT_GE(grid->verticalScrollBar()->maximum(), 0);
}

TEST_F(GridFixture, KeysMoveTheCurrentCellInsideTheBody)
{
    Spy clicks(grid, &StringGrid::clicked);
    struct Step { const char* name; int key; Qt::KeyboardModifiers mods; int col, row; };
    const Step steps[] = {
        {"start", 0, {}, 1, 1},
        {"left stops at the header", Qt::Key_Left, {}, 1, 1},
        {"right", Qt::Key_Right, {}, 2, 1},
        {"end", Qt::Key_End, {}, 4, 1},
        {"tab wraps to the next row", Qt::Key_Tab, {}, 1, 2},
        {"backtab wraps back", Qt::Key_Backtab, {}, 4, 1},
        {"down", Qt::Key_Down, {}, 4, 2},
        {"ctrl+home", Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {"up stops at the header", Qt::Key_Up, {}, 1, 1},
        {"ctrl+end", Qt::Key_End, Qt::ControlModifier, 4, 4},
        {"tab at the last cell stays", Qt::Key_Tab, {}, 4, 4},
    };
    for (const Step& s : steps) {
        if (s.key)
            key(s.key, {}, s.mods);
        EXPECT_EQ(grid->col(), s.col) << s.name;
        EXPECT_EQ(grid->row(), s.row) << s.name;
        EXPECT_TRUE(grid->hasFocus()) << s.name;
    }
    EXPECT_EQ(clicks.count(), 9); // the refused tab moved nothing
}

TEST_F(GridFixture, ClickSelectsBodyCellsOnly)
{
    Spy selected(grid, &StringGrid::cellSelected);
    mouse(QEvent::MouseButtonPress, QPoint(140, 60), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(140, 60), Qt::NoButton);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->row(), 2);
    mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(GridFixture, HeaderLinesSizeAndHeaderCellsMove)
{
    grid->setCell(1, 2, QStringLiteral("B"));
    drag(QPoint(64 + 65, 10), QPoint(64 + 65 + 30, 10));
    EXPECT_EQ(grid->colWidth(1), 94);
    drag(QPoint(10, 24 + 25), QPoint(10, 24 + 25 + 6));
    EXPECT_EQ(grid->rowHeight(1), 30);

    Spy moved(grid, &StringGrid::columnMoved);
    drag(QPoint(100, 10), QPoint(95 + 65 + 65 + 10, 10));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.calls[0], std::make_tuple(1, 3));
    EXPECT_EQ(grid->cell(3, 2), QStringLiteral("B"));
    EXPECT_EQ(grid->colWidth(3), 94);
}

TEST_F(GridFixture, WithoutHeadersNothingSizesOrMoves)
{
    ASSERT_TRUE(grid->setFixedRows(0));
    ASSERT_TRUE(grid->setFixedCols(0));
    EXPECT_EQ(grid->cellRect(0, 0), QRect(0, 0, 64, 24));
    drag(QPoint(131, 10), QPoint(160, 10));
    EXPECT_EQ(grid->colWidth(1), 64);
    EXPECT_EQ(grid->col(), 2); // without a header a press selects and never sizes
    EXPECT_EQ(grid->row(), 0);
}

TEST_F(GridFixture, InPlaceEditorWritesOnEnterAndDropsOnEscape)
{
    Spy edited(grid, &StringGrid::cellEdited);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->isEditing());
    key(Qt::Key_X, QStringLiteral("x"));
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("x"));
    EXPECT_EQ(edited.count(), 1);
    EXPECT_TRUE(grid->hasFocus());

    key(Qt::Key_Y, QStringLiteral("y"));
    ASSERT_TRUE(grid->isEditing());
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("x"));
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(GridFixture, HandlerThatTakesTheFocusTakesTheEditAndTheKey)
{
    grid->setCell(1, 1, QStringLiteral("ab"));
    QObject::connect(grid, &StringGrid::editStarting, other, [this](int col, int row) {
        other->setText(grid->cell(col, row));
        other->setFocus();
    });
    key(Qt::Key_C, QStringLiteral("c"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(other->text(), QStringLiteral("abc"));
}

// --- the spin box -----------------------------------------------------------------------

class SpinFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.setRange(1, 100);
        box.setValue(99);
        box.resize(80, 24);
        box.show();
        QApplication::processEvents();
    }

    void pressButton(QStyle::SubControl button)
    {
        QStyleOptionSpinBox option;
        option.initFrom(&box);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QPoint at = box.style()->subControlRect(QStyle::CC_SpinBox, &option, button, &box).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, box.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, box.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&box, &release);
    }

    SpinEdit box;
};

TEST_F(SpinFixture, ButtonsReportEveryPressAlsoAtTheBounds)
{
    std::vector<QString> events;
    QObject::connect(&box, &QSpinBox::valueChanged, [&](int v) { events.push_back(QStringLiteral("change %1").arg(v)); });
    QObject::connect(&box, &SpinEdit::upClicked, [&] { events.push_back(QStringLiteral("up %1").arg(box.value())); });
    QObject::connect(&box, &SpinEdit::downClicked, [&] { events.push_back(QStringLiteral("down %1").arg(box.value())); });
    pressButton(QStyle::SC_SpinBoxUp);
    pressButton(QStyle::SC_SpinBoxUp);
    box.setValue(1);
    events.clear();
    pressButton(QStyle::SC_SpinBoxDown);
    pressButton(QStyle::SC_SpinBoxUp);
    const std::vector<QString> expected{
        QStringLiteral("down 1"), QStringLiteral("change 2"), QStringLiteral("up 2"),
    };
    EXPECT_EQ(events, expected);
}

TEST_F(SpinFixture, UpAtTheTopChangesNothingButReportsTheButton)
{
    box.setValue(100);
    Spy changes(static_cast<QSpinBox*>(&box), &QSpinBox::valueChanged);
    Spy ups(&box, &SpinEdit::upClicked);
    pressButton(QStyle::SC_SpinBoxUp);
    EXPECT_EQ(box.value(), 100);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(ups.count(), 1);
}

TEST_F(SpinFixture, TypedNumbersAreHeldToTheRange)
{
    Spy enters(&box, &SpinEdit::enterPressed);
    box.setFocus();
    box.selectAll();
    for (const char* k : {"8", "0", "0"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (k[0] - '0'), Qt::NoModifier, QString::fromLatin1(k));
        QCoreApplication::sendEvent(&box, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_EQ(box.value(), 80); // "800" is past the top, so the last zero is refused
    EXPECT_EQ(enters.count(), 1);
    EXPECT_TRUE(enter.isAccepted());
}

} // namespace
