// The formatting, editing and find commands through the real frame, its sub-windows
// and real key events.
#include "FrameFixture.h"

#include "platform/richedit/RichEditFindDialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

class FormattingKeysTest : public FrameTest {
protected:
    TEditForm* activeWindow(TFrameForm& frame)
    {
        TEditForm* w = frame.activeDocument();
        if (w) {
            frame.activateWindow();
            w->Editor->setFocus();
            settle();
        }
        return w;
    }
    // Waits for a condition the event loop brings about; the deadline only guards
    // against a hang.
    static bool waitFor(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(60000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }
    static platform::RichEditFindDialog* visibleDialog(TEditForm* w, platform::RichEditFindDialog::Mode mode)
    {
        for (auto* d : w->Editor->findChildren<platform::RichEditFindDialog*>())
            if (d->mode() == mode && d->isVisible())
                return d;
        return nullptr;
    }
};

// Regression: through the menu or its key the style items saw their check already
// inverted by the click, so Ctrl+B took bold off text that had none.
TEST_F(FormattingKeysTest, StyleShortcutsFormatTheWordAtTheCaret)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Editor, QStringLiteral("some words"));
    QTest::keyClick(w->Editor, Qt::Key_Left); // inside "words"
    for (Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_U})
        QTest::keyClick(w->Editor, key, Qt::ControlModifier);
    settle();
    QTextCursor c(w->Editor->document());
    c.setPosition(6);
    c.setPosition(7, QTextCursor::KeepAnchor);
    const platform::CharAttributes word = platform::readCharAttributes(c);
    EXPECT_TRUE(word.bold);
    EXPECT_TRUE(word.italic);
    EXPECT_TRUE(word.underline);
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    EXPECT_FALSE(platform::readCharAttributes(c).bold);
    // The next caret move syncs the tool bar.
    QTest::keyClick(w->Editor, Qt::Key_Left);
    settle();
    EXPECT_TRUE(w->btnBold->isChecked());
    EXPECT_TRUE(w->btnUnderline->isChecked());
}

TEST_F(FormattingKeysTest, CtrlFOpensTheFindDialogWithTheSelectedWord)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Editor, QStringLiteral("find this word and this"));
    w->Editor->setSelection(5, 4);
    QTest::keyClick(w->Editor, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return visibleDialog(w, platform::RichEditFindDialog::Mode::Find) != nullptr; }));
    platform::RichEditFindDialog* find = visibleDialog(w, platform::RichEditFindDialog::Mode::Find);
    EXPECT_EQ(find->findText(), QStringLiteral("this"));
    EXPECT_EQ(frame->FindTarget.data(), w);
    // Opening the dialog is no search yet: F3 only beeps.
    activeWindow(*frame);
    QTest::keyClick(w->Editor, Qt::Key_F3);
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    // After a search from the dialog F3 repeats it, and warns and beeps at the end.
    w->Editor->setSelection(0, 0);
    ASSERT_TRUE(find->findNext());
    EXPECT_EQ(w->Editor->selStart(), 5);
    find->hide();
    activeWindow(*frame);
    QTest::keyClick(w->Editor, Qt::Key_F3);
    EXPECT_EQ(w->Editor->selStart(), 19);
    EXPECT_EQ(dialogs.beeps, 1);
    QTest::keyClick(w->Editor, Qt::Key_F3);
    EXPECT_EQ(dialogs.beeps, 2);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("Text \"this\" not found."));

    // Ctrl+R with no selection starts with the find dialog's text.
    w->Editor->setSelection(0, 0);
    QTest::keyClick(w->Editor, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return visibleDialog(w, platform::RichEditFindDialog::Mode::Replace) != nullptr; }));
    EXPECT_EQ(visibleDialog(w, platform::RichEditFindDialog::Mode::Replace)->findText(), QStringLiteral("this"));
}

TEST_F(FormattingKeysTest, F3InAWindowWithoutASearchOnlyBeeps)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    ASSERT_NE(w, nullptr);
    dialogs.messages.clear();
    QTest::keyClick(w->Editor, Qt::Key_F3);
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Regression: the find step used the target it recorded even when that window had
// been closed meanwhile.
TEST_F(FormattingKeysTest, AFindTargetClosedBeforeItsStepIsLeftAlone)
{
    auto frame = makeFrame();
    QPointer<TEditForm> w = activeWindow(*frame);
    ASSERT_TRUE(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // The hand-off is waiting for this thread; the window closes first.
    frame->startFind(false);
    sub->close();
    frame->FindStep();
    ASSERT_TRUE(waitFor([&] { return !w || w->commands().closed(); }));
    settle();
    if (w) {
        EXPECT_TRUE(w->Editor->findChildren<platform::RichEditFindDialog*>().isEmpty());
    }
}

TEST_F(FormattingKeysTest, InsertKeyKeepsTheInsertPanelCurrent)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->statusPanelText(5), QStringLiteral("INSERT"));
    QTest::keyClick(w->Editor, Qt::Key_Insert);
    ASSERT_TRUE(waitFor([&] { return w->statusPanelText(5) == QStringLiteral("OVERWRITE"); }));
    QTest::keyClicks(w->Editor, QStringLiteral("ab"));
    QTest::keyClick(w->Editor, Qt::Key_Home);
    QTest::keyClicks(w->Editor, QStringLiteral("x"));
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("xb"));
    QTest::keyClick(w->Editor, Qt::Key_Insert);
    ASSERT_TRUE(waitFor([&] { return w->statusPanelText(5) == QStringLiteral("INSERT"); }));
}

TEST_F(FormattingKeysTest, ParagraphDialogKeyAndFontDialogKey)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->Editor, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    settle();
    QTest::keyClick(w->Editor, Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
    settle();
    ASSERT_EQ(dialogs.dialogsShown.size(), 2u);
    EXPECT_EQ(dialogs.dialogsShown[0], QStringLiteral("ParaFormatDlg"));
}

TEST_F(FormattingKeysTest, EachWindowKeepsItsOwnUnderlineChoice)
{
    auto frame = makeFrame();
    TEditForm* first = activeWindow(*frame);
    first->UnderlineTypeClick(2);
    first->UnderlineColourClick(5);
    TEditForm* second = frame->NewDocument();
    settle();
    EXPECT_EQ(second->underlineType(), 1);
    EXPECT_EQ(second->underlineColour(), 0);
    EXPECT_EQ(first->underlineType(), 8);
    EXPECT_EQ(first->underlineColour(), 0x50);
}

TEST_F(FormattingKeysTest, TheViewItemFlipsToTheLastActiveDocument)
{
    auto frame = makeFrame();
    TEditForm* first = frame->activeDocument();
    TEditForm* second = frame->NewDocument();
    settle();
    ASSERT_EQ(frame->activeDocument(), second);
    auto* flip = second->findChild<QAction*>(QStringLiteral("Flipbetweenlasttwoactivedocuments1"));
    ASSERT_NE(flip, nullptr);
    flip->trigger();
    settle();
    EXPECT_EQ(frame->activeDocument(), first);
}

// Regression: where the default face (Arial here) is not installed, the font box shows
// the face that stands in for it, and a new document's text was written in that
// stand-in's name, so the file named a face the user never chose.
TEST_F(FormattingKeysTest, NewDocumentTextKeepsTheDefaultFacesName)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->Editor, QStringLiteral("typed"));
    settle();
    QTextCursor c(w->Editor->document());
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    const QString face = platform::readCharAttributes(c).face;
    EXPECT_TRUE(face.isEmpty() || face == QStringLiteral("Arial")) << face.toStdString();
    const QByteArray rtf = w->Editor->streamOut(platform::StreamFormat::Rtf);
    const QString stood = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    if (stood != QStringLiteral("Arial")) {
        EXPECT_FALSE(rtf.contains(stood.toUtf8())) << rtf.toStdString();
    }
}

// Regression: Ctrl+F8 did nothing, because the document window's View item and the
// frame's Window item both held the key and the two cancelled each other out.
struct DocumentKeyCase {
    const char* name;
    Qt::Key key;
};

class DocumentKeysTest : public FormattingKeysTest, public ::testing::WithParamInterface<DocumentKeyCase> {};

TEST_P(DocumentKeysTest, TheKeyInTheEditorBringsTheOtherDocumentForward)
{
    auto frame = makeFrame();
    TEditForm* first = frame->activeDocument();
    TEditForm* second = frame->NewDocument();
    settle();
    ASSERT_EQ(activeWindow(*frame), second);
    QTest::keyClick(second->Editor, GetParam().key, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return frame->activeDocument() == first; }));
}

INSTANTIATE_TEST_SUITE_P(Keys, DocumentKeysTest,
                         ::testing::Values(DocumentKeyCase{"FlipCtrlF7", Qt::Key_F7},
                                           DocumentKeyCase{"StepCtrlF8", Qt::Key_F8}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
