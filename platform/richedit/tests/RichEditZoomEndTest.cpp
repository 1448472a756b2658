// Fault: zoomed, the view could not reach the end of the document: Ctrl+End moved the
// caret but the view stayed, the scroll bar lost its thumb and the wheel stopped
// short, by about a screen at 200 %. Every step of the document window's zoom table.
#include "RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Zoom {
    int numerator, denominator;
};

// The zoom ratios of the document window's steps (wide screens have them all).
const Zoom kZoomSteps[] = {{0, 0}, {11, 10}, {6, 5}, {13, 10}, {7, 5}, {3, 2},
                           {8, 5}, {17, 10}, {9, 5}, {19, 10}, {2, 1}};

std::string zoomName(const testing::TestParamInfo<Zoom>& info)
{
    const Zoom& z = info.param;
    return z.denominator == 0 ? "Off" : "Percent" + std::to_string(100 * z.numerator / z.denominator);
}

class ZoomedEnd : public testing::TestWithParam<Zoom> {
protected:
    void SetUp() override
    {
        edit.resize(640, 480);
        edit.setDefaultFont("DejaVu Sans", 12);
        // About 30 pages of wrapped paragraphs; the last one is told apart.
        QByteArray text;
        for (int i = 0; i < 450; ++i)
            text += "Paragraph " + QByteArray::number(i) + " with words enough to wrap at every zoom step of the view.\r\n";
        text += "THE LAST LINE";
        ASSERT_TRUE(edit.streamIn(text, StreamFormat::AnsiText).ok());
        edit.show();
        edit.setZoom(GetParam().numerator, GetParam().denominator);
        QApplication::processEvents();
    }

    qreal zoom() const { return edit.zoomFactor(); }

    // Bottom of the last line in viewport pixels (zoomed), with the current scroll.
    qreal lastLineBottom() const
    {
        const QTextBlock last = edit.document()->lastBlock();
        const QRectF r = edit.document()->documentLayout()->blockBoundingRect(last);
        return (r.bottom() - edit.verticalScrollBar()->value()) * zoom();
    }

    void expectLastLineVisible(const char* how)
    {
        const qreal bottom = lastLineBottom();
        EXPECT_LE(bottom, edit.viewport()->height() + 1) << how << ": the last line is below the view";
        EXPECT_GE(bottom, 0) << how << ": the last line is above the view";
    }

    RichEdit edit;
};

TEST_P(ZoomedEnd, CtrlEndShowsTheLastLine)
{
    edit.setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(&edit, &end);
    QApplication::processEvents();
    EXPECT_EQ(edit.textCursor().position(), edit.length());
    expectLastLineVisible("Ctrl+End");
}

TEST_P(ZoomedEnd, ScrollBarReachesTheLastLine)
{
    QScrollBar* bar = edit.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "no thumb";
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    expectLastLineVisible("scroll bar at its end");
    // The whole of the view is text: the end is not scrolled past either.
    EXPECT_GE(lastLineBottom(), edit.viewport()->height() - 40 * zoom());
}

TEST_P(ZoomedEnd, WheelReachesTheLastLine)
{
    QScrollBar* bar = edit.verticalScrollBar();
    const QPointF at(100, 100);
    // Hang guard only: the wheel moves three lines a notch, far fewer notches are needed.
    for (int notch = 0; notch < 5000 && bar->value() < bar->maximum(); ++notch) {
        QWheelEvent wheel(at, edit.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(edit.viewport(), &wheel);
    }
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
    expectLastLineVisible("wheel");
}

// QTextEdit sets the scroll range for its unscaled view again after every relayout and
// resize; the zoomed range has to survive both.
TEST_P(ZoomedEnd, TypingAtTheEndAndResizingKeepTheEndInReach)
{
    edit.resize(700, 420);
    QApplication::processEvents();
    edit.setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(&edit, &end);
    for (QChar c : QString(" and more")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&edit, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&edit, &enter);
    QApplication::processEvents();
    expectLastLineVisible("typing at the end");
    QScrollBar* bar = edit.verticalScrollBar();
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    expectLastLineVisible("scroll bar at its end after typing");
}

INSTANTIATE_TEST_SUITE_P(EveryZoomStep, ZoomedEnd, testing::ValuesIn(kZoomSteps), zoomName);

} // namespace
