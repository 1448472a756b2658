#include "Unit1.h"
#include "ApplicationPrinter.h"
#include "PdfText.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using list_sorter::ElementType;
using list_sorter::TForm1;

namespace {

class Form1Test : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void choose(ElementType type)
    {
        QRadioButton* button = type == ElementType::Integer ? form.chkInteger
                               : type == ElementType::Float ? form.chkFloat
                                                            : form.chkString;
        button->setChecked(true);
    }

    testing_support::ScriptedDialogs dialogs;
    TForm1 form;
};

TEST_F(Form1Test, StartsEmptyWithStringsChosen)
{
    EXPECT_EQ(form.windowTitle(), "The Rankelo");
    EXPECT_EQ(form.size(), QSize(600, 500));
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(form.chkString->isChecked());
    EXPECT_EQ(form.Label2->text(), "0 ");
}

TEST_F(Form1Test, SortButtonsSortTheListAndShowTheCount)
{
    const struct {
        ElementType type;
        bool ascending;
        QString text;
        QString sorted;
        QString count;
    } cases[] = {
        {ElementType::String, true, "b\nB\na\nA", "A\nB\na\nb\n", "4"},
        {ElementType::String, false, "b\nB\na\nA\n", "b\na\nB\nA\n", "4"},
        {ElementType::Integer, true, "10\n9\n-3", "-3\n9\n10\n", "3"},
        {ElementType::String, true, "10\n9\n-3", "-3\n10\n9\n", "3"},
        {ElementType::Float, true, "1.50\n2\n", "1.5\n2\n", "2"},
        {ElementType::Integer, true, "", "", "0"},
        // The empty line before the last break is an element: as text it sorts first.
        {ElementType::String, true, "b\n\n", "\nb\n", "2"},
    };
    for (const auto& c : cases) {
        choose(c.type);
        form.Memo1->setPlainText(c.text);
        (c.ascending ? form.dxButton1 : form.dxButton2)->click();
        EXPECT_EQ(form.Memo1->toPlainText(), c.sorted) << qPrintable(c.text);
        EXPECT_EQ(form.Label2->text(), c.count) << qPrintable(c.text);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Regressions: a sorted list ended without a line break and the caret stood before its
// first element, so what the user typed next was glued to the first element, and a
// paste at the end was glued to the last one. And the Alt keys of the commands ran them
// only after a click animation, so keys typed at once were sorted in or cleared away.
TEST_F(Form1Test, WhatFollowsASortIsANewElement)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 60000));
    form.Memo1->setPlainText("old");
    QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
    QTest::keyClick(form.Memo1, Qt::Key_B);
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    QTest::keyClick(form.Memo1, Qt::Key_A);
    EXPECT_EQ(form.Memo1->toPlainText(), "b\na");
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), form.Memo1);
    QTest::keyClicks(form.Memo1, "c");
    EXPECT_EQ(list_sorter::listLines(form.Memo1->toPlainText()), QStringList({"a", "b", "c"}));

    QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
    QApplication::clipboard()->setText("x\ny");
    QTest::keyClick(form.Memo1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(list_sorter::listLines(form.Memo1->toPlainText()), QStringList({"c", "b", "a", "x", "y"}));
}

TEST_F(Form1Test, AConversionErrorLeavesTheListAsItWas)
{
    choose(ElementType::Integer);
    const QString text = "1\n2147483648\n-5\n";
    form.Memo1->setPlainText(text);
    form.dxButton1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs.messages[0].text, "'2147483648' is not a valid integer value");
    EXPECT_EQ(form.Memo1->toPlainText(), text);
    EXPECT_EQ(form.Label2->text(), "3");

    choose(ElementType::Float);
    form.Memo1->setPlainText("1\ninf");
    form.dxButton2->click();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "'inf' is not a valid floating point value");
}

// Regression: the sort processed events after every exchange, so Clear or Exit could
// run inside it. Nothing queued may run until the command has returned.
TEST_F(Form1Test, SortingRunsNoQueuedCommand)
{
    QStringList lines;
    for (int k = 5000; k > 0; --k)
        lines.append(QString::number(k));
    choose(ElementType::Integer);
    form.Memo1->setPlainText(lines.join(u'\n'));
    bool clearedDuringSort = false;
    QTimer::singleShot(0, &form, [&] {
        clearedDuringSort = true;
        form.dxButton5->click();
    });
    form.dxButton1->click();
    EXPECT_FALSE(clearedDuringSort);
    EXPECT_TRUE(form.Memo1->toPlainText().startsWith("1\n2\n3\n"));
    EXPECT_EQ(form.Label2->text(), "5000");
    QCoreApplication::processEvents();
    EXPECT_TRUE(clearedDuringSort);
    EXPECT_EQ(form.Label2->text(), "0");
}

// Regression: the lines were read through toPlainText(), which turns non-breaking
// spaces into blanks, so a sort, a copy or a print changed the text.
TEST_F(Form1Test, NonBreakingSpacesStayAsTheyAre)
{
    const QString nbsp(QChar(0x00A0));
    form.Memo1->setPlainText("b" + nbsp + "c\na c\na" + nbsp + "c");
    form.dxButton1->click();
    // Ordered by byte value: blank 0x20 before non-breaking space 0xA0.
    const QString paragraph(QChar::ParagraphSeparator);
    EXPECT_EQ(form.Memo1->document()->toRawText(),
              "a c" + paragraph + "a" + nbsp + "c" + paragraph + "b" + nbsp + "c" + paragraph);
    EXPECT_EQ(form.Label2->text(), "3");
    form.dxButton3->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "a c\na" + nbsp + "c\nb" + nbsp + "c\n");
}

TEST_F(Form1Test, ClearEmptiesTheListAndTheCount)
{
    form.Memo1->setPlainText("b\na");
    form.dxButton1->click();
    EXPECT_EQ(form.Label2->text(), "2");
    form.dxButton5->click();
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(form.Label2->text(), "0");
}

TEST_F(Form1Test, CopyTakesTheWholeListAndPasteInsertsAtTheCaret)
{
    QClipboard* clipboard = QApplication::clipboard();
    form.Memo1->setPlainText("b\na");
    form.dxButton3->click();
    EXPECT_EQ(clipboard->text(), "b\na");

    clipboard->setText("x\r\ny");
    QTextCursor cursor = form.Memo1->textCursor();
    cursor.setPosition(1); // after "b"
    form.Memo1->setTextCursor(cursor);
    form.dxButton4->click();
    EXPECT_EQ(list_sorter::listLines(form.Memo1->toPlainText()), QStringList({"bx", "y", "a"}));
    // Typing and pasting leave the count alone.
    EXPECT_EQ(form.Label2->text(), "0 ");
}

TEST_F(Form1Test, PrintListPrintsEveryLine)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    platform::ApplicationPrinter::instance().setPdfOutput(pdf);
    form.Memo1->setPlainText("beta\nalpha\n");
    form.dxButton7->click();
    platform::ApplicationPrinter::instance().setPdfOutput(QString());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(list_sorter_tests::pdfPageLines(pdf, 1), QStringList({"beta", "alpha"}));
}

// The window moves with a press on the container's free area, not on the commands.
// The window moves with a press of any button on the container's free area, not on
// the commands.
TEST_F(Form1Test, DraggingTheContainerMovesTheWindow)
{
    form.show();
    const auto drag = [&](QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint start = target->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(start), button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        const QPoint to = start + QPoint(30, 20);
        QMouseEvent move(QEvent::MouseMove, QPointF(target->mapFromGlobal(to)), QPointF(to), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(target->mapFromGlobal(to)), QPointF(to), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    };
    const QPoint before = form.pos();
    QLabel* typeLabel = nullptr;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->text() == "Type of Element")
            typeLabel = label;
    }
    ASSERT_NE(typeLabel, nullptr);
    drag(typeLabel, QPoint(3, 3));
    EXPECT_EQ(form.pos(), before);
    drag(form.dxContainer1, QPoint(5, 5));
    EXPECT_EQ(form.pos(), before + QPoint(30, 20));
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        const QPoint from = form.pos();
        drag(form.dxContainer1, QPoint(5, 5), button);
        EXPECT_EQ(form.pos(), from + QPoint(30, 20)) << int(button);
    }
}

// Regression: Tab typed a tab character into the list (it became part of an element)
// and the keyboard could not leave the list box for the commands.
TEST_F(Form1Test, TabGoesFromTheListThroughTheCommandsAndBack)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 60000));
    form.Memo1->setPlainText("b\na");
    form.Memo1->setFocus();
    // The element types take one stop: Tab enters at the chosen one.
    const QWidget* const order[] = {form.dxButton1, form.dxButton2, form.dxButton3, form.dxButton4,
                                    form.dxButton5, form.dxButton7, form.chkString, form.dxButton6,
                                    form.Memo1};
    for (const QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << qPrintable(expected->objectName());
    }
    QTest::keyClick(form.Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.dxButton6);
    EXPECT_EQ(form.Memo1->toPlainText(), "b\na");
}

TEST_F(Form1Test, ExitFadesAndClosesTheWindow)
{
    form.show();
    form.dxButton6->click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace

TEST(Form1Close, ExitEndsTheApplication)
{
    TForm1 form;
    form.show();
    QTimer::singleShot(0, form.dxButton6, &QPushButton::click);
    QTimer::singleShot(60000, [] { QCoreApplication::exit(2); }); // only if it never ends
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form.isVisible());
}
