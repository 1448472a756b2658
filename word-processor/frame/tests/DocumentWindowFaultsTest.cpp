// Faults a user met in the document window, each through the real frame with its
// MDI sub-windows and real key and mouse events.
#include "FrameFixture.h"

#include "HistoryList.h"
#include "tests/WaitFor.h"

#include "platform/widgets/ApplicationTitle.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

class WindowFaultsTest : public FrameTest {
protected:
    // A frame with one document window, active and with the keyboard focus.
    TEditForm* activeWindow(TFrameForm& frame)
    {
        frame.activateWindow();
        EXPECT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == frame.windowHandle(); }));
        TEditForm* w = frame.activeDocument();
        if (w)
            w->Editor->setFocus();
        return w;
    }
    static QMdiSubWindow* subWindow(TEditForm* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
    // Typed key by key; characters beyond ASCII arrive as the text of a key event,
    // as an input method gives them.
    void typeText(TEditForm* w, const QString& text)
    {
        for (const QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(w->Editor, char(ch.unicode()));
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(w->Editor, &press);
                QCoreApplication::sendEvent(w->Editor, &release);
            }
        }
        settle();
    }
};

struct KeyCase {
    const char* name;
    Qt::Key key;
};

class ProtectionKeys : public WindowFaultsTest, public ::testing::WithParamInterface<KeyCase> {};

// Regression: Protect and Unprotect closed the inner window only; an empty sub-window
// stayed visible and active, still counted as open, without its tab.
TEST_P(ProtectionKeys, CloseTheWholeSubWindow)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    ASSERT_NE(w, nullptr);
    const QString path = writeFile(QStringLiteral("doc.rtf"), "{\\rtf1 Some text.\\par}");
    ASSERT_TRUE(w->LoadDocument(path).clean());
    w->Editor->setFocus();
    dialogs.inputs.push_back(QStringLiteral("ab12"));
    dialogs.buttons.push_back(platform::Button::Yes);
    QTest::keyClick(w->Editor, GetParam().key);
    settle();
    EXPECT_EQ(frame->documentCount(), 0);
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frame->mdiChildrenTabs()->count(), 0);
    EXPECT_EQ(frame->activeDocument(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProtectionKeys,
                         ::testing::Values(KeyCase{"ProtectF10", Qt::Key_F10}, KeyCase{"UnprotectF11", Qt::Key_F11}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Regression: a failed load into the window (Open Last Active Document with a damaged
// file) emptied the editor and gave back the old name, unmodified: a later Save wrote
// nothing over the old file.
TEST_F(WindowFaultsTest, FailedLoadIntoTheWindowKeepsItsDocument)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    const QString old = writeFile(QStringLiteral("old.rtf"), "{\\rtf1 The old text.\\par}");
    ASSERT_TRUE(w->LoadDocument(old).clean());
    DocumentHistory::instance().clear();
    DocumentHistory::instance().addShownOnly(writeFile(QStringLiteral("bad.rtf"), "{\\rtf1"));
    QTest::mouseClick(w->imgLastDoc, Qt::LeftButton);
    settle();
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("The old text."));
    EXPECT_EQ(w->fileName(), old);
    EXPECT_EQ(w->windowTitle(), old);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Regression: a damaged file that still gave text said "Unable to Open File" while its
// text stood in a window named after the file, so Save could overwrite it with a part.
TEST_F(WindowFaultsTest, DamagedFileSaysWhatWasKeptInAnUntitledWindow)
{
    const QString path = writeFile(QStringLiteral("part.rtf"), "{\\rtf1 Hello there");
    auto frame = makeFrame({path});
    TEditForm* w = frame->activeDocument();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("Hello there"));
    EXPECT_EQ(w->fileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(tabCaptions(*frame), QStringList{QStringLiteral("Untitled")});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Warning);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("damaged"))) << qPrintable(dialogs.messages[0].text);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("part.rtf")));
    EXPECT_EQ(folder.read(QStringLiteral("part.rtf")), QByteArray("{\\rtf1 Hello there"));
}

// Regression: link detection was never switched on; typed addresses could not be clicked.
TEST_F(WindowFaultsTest, TypedWebAddressIsALinkThatOpensOnClick)
{
    testing_support::RecordingLauncher launcher;
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    w->setZoomStep(1);
    w->ApplyZoom();
    typeText(w, QStringLiteral("see http://example.com/page now "));
    const int at = int(w->Editor->toPlainText().indexOf(QStringLiteral("example")));
    EXPECT_EQ(w->Editor->linkAt(at), QStringLiteral("http://example.com/page"));
    QTextCursor c(w->Editor->document());
    c.setPosition(at);
    QTest::mouseClick(w->Editor->viewport(), Qt::LeftButton, {}, w->Editor->cursorRect(c).center() + QPoint(2, 0));
    settle();
    ASSERT_EQ(launcher.urls.size(), 1u);
    EXPECT_EQ(launcher.urls[0], QUrl(QStringLiteral("http://example.com/page")));
}

struct AnsiCase {
    const char* name;
    platform::Button answer;
    bool saved;
    QByteArray fileStart; // empty: no file
};

class AnsiSave : public WindowFaultsTest, public ::testing::WithParamInterface<AnsiCase> {};

// Regression: an ANSI text save turned Cyrillic into "?" and said nothing.
TEST_P(AnsiSave, AsksBeforeLosingCharacters)
{
    const AnsiCase& c = GetParam();
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    w->Editor->setPlainText(QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 caf\u00e9"));
    const QString path = folder.file(QStringLiteral("note.txt"));
    w->documentFile().rename(path);
    w->Editor->setModified(true);
    dialogs.buttons.push_back(c.answer);
    EXPECT_EQ(w->Save1Click(), c.saved);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("6 character(s)"))) << qPrintable(dialogs.messages[0].text);
    if (c.fileStart.isEmpty()) {
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(w->Editor->isModified());
    } else {
        EXPECT_TRUE(folder.read(QStringLiteral("note.txt")).startsWith(c.fileStart));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AnsiSave,
                         ::testing::Values(AnsiCase{"YesSavesUnicode", platform::Button::Yes, true, "\xFF\xFE\x1F\x04"},
                                           AnsiCase{"NoSavesAnsiKnowingly", platform::Button::No, true, "?????? caf\xE9"},
                                           AnsiCase{"CancelSavesNothing", platform::Button::Cancel, false, {}}),
                         [](const ::testing::TestParamInfo<AnsiCase>& info) { return std::string(info.param.name); });

// Regression: words were counted in Windows-1252, so Cyrillic, Greek and CJK words
// counted as none.
TEST_F(WindowFaultsTest, StatusBarCountsWordsOfEveryScript)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    typeText(w, QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442 \u03ba\u03b1\u03bb\u03b7 \u4e2d\u6587"));
    EXPECT_EQ(w->statusPanelText(8), QStringLiteral("Words: 3"));
    EXPECT_EQ(w->statusPanelText(9), QStringLiteral("Characters: 14"));
}

// Regression: the options record's right-to-left default was a display option only, so
// "\rtlpar" was never saved.
TEST_F(WindowFaultsTest, RightToLeftDefaultIsSavedWithTheParagraphs)
{
    OptionsRecord record;
    record.DefaultFontName = QStringLiteral("Arial");
    record.DefaultFontSize = 12;
    record.InitialZoomStep = 1;
    record.RightToLeft = true;
    folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    EXPECT_TRUE(w->RightToLeft1->isChecked());
    typeText(w, QStringLiteral("first"));
    QTest::keyClick(w->Editor, Qt::Key_Return);
    typeText(w, QStringLiteral("second"));
    w->documentFile().rename(folder.file(QStringLiteral("rtl.rtf")));
    ASSERT_TRUE(w->Save1Click());
    EXPECT_EQ(folder.read(QStringLiteral("rtl.rtf")).count("\\rtlpar"), 2);
    EXPECT_FALSE(w->Undo1->isEnabled() && w->Editor->toPlainText().isEmpty());
}

// Regression: a minimised window's thumbnails were never rebuilt (the rebuild asked
// whether they were on screen, not whether they were set visible).
TEST_F(WindowFaultsTest, MinimisedWindowRebuildsItsThumbnails)
{
    auto frame = makeFrame({}, false);
    frame->Settings.PrintThumbnails = true;
    TEditForm* w = frame->NewDocument();
    settle();
    subWindow(w)->showMinimized();
    settle();
    w->Editor->setPlainText(QStringLiteral("A line of text on a page.\n").repeated(400));
    w->RefreshSidePreview();
    ASSERT_TRUE(waitForSidePreview(*w));
    EXPECT_GT(w->GmPreview1->pageCount(), 1);
    EXPECT_GT(w->pageStarts().size(), 1);
}

// Regression: the Open command's hourglass stayed up over its own error box.
TEST_F(WindowFaultsTest, OpenErrorIsNotUnderTheHourglass)
{
    struct CursorDialogs : testing_support::ScriptedDialogs {
        std::vector<bool> busy;
        platform::Button message(platform::MessageKind kind, const QString& text, platform::Buttons buttons,
                                 const QString& title) override
        {
            busy.push_back(QGuiApplication::overrideCursor() != nullptr);
            return ScriptedDialogs::message(kind, text, buttons, title);
        }
    } cursorDialogs;
    auto frame = makeFrame({}, false);
    cursorDialogs.answerFile(writeFile(QStringLiteral("bad.rtf"), "{\\rtf1"));
    frame->OpenDocument();
    ASSERT_EQ(cursorDialogs.busy.size(), 1u);
    EXPECT_FALSE(cursorDialogs.busy[0]);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Regression: select all ran no selection update: Cut, Copy and Save Selected Text As
// stayed disabled.
TEST_F(WindowFaultsTest, SelectAllEnablesTheSelectionCommands)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    typeText(w, QStringLiteral("some words"));
    ASSERT_FALSE(w->Copy1->isEnabled());
    QTest::keyClick(w->Editor, Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w->Editor->selLength(), 10);
    EXPECT_TRUE(w->Copy1->isEnabled());
    EXPECT_TRUE(w->Cut1->isEnabled());
    EXPECT_TRUE(w->Saveselectedas1->isEnabled());
}

// Regressions: Ctrl+Y did nothing; Redo named no action; the Undo tool button grew with
// the action's name and shifted the tool bar.
TEST_F(WindowFaultsTest, UndoAndRedoKeysCaptionsAndToolButtons)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    auto* undoButton = qobject_cast<QToolButton*>(w->ToolBar1->widgetForAction(w->Undo1));
    ASSERT_NE(undoButton, nullptr);
    const QRect undoBefore = undoButton->geometry();
    typeText(w, QStringLiteral("abc"));
    EXPECT_EQ(w->Undo1->text(), QStringLiteral("&Undo typing"));
    EXPECT_EQ(undoButton->text(), QStringLiteral("Undo"));
    EXPECT_EQ(undoButton->geometry(), undoBefore);
    QTest::keyClick(w->Editor, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w->Editor->toPlainText(), QString());
    EXPECT_EQ(w->Redo1->text(), QStringLiteral("&Redo typing"));
    QTest::keyClick(w->Editor, Qt::Key_Y, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("abc"));
}

// Regression: Alt with a letter that is no mnemonic ("View" has none) typed the letter.
TEST_F(WindowFaultsTest, AltLetterTypesNothingAndMenuCaptionsAreTheDesigns)
{
    auto frame = makeFrame();
    TEditForm* w = activeWindow(*frame);
    typeText(w, QStringLiteral("text"));
    QTest::keyClick(w->Editor, Qt::Key_V, Qt::AltModifier);
    settle();
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("text"));
    QStringList titles;
    for (QAction* action : frame->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("View"),
                                   QStringLiteral("&Insert"), QStringLiteral("F&ormat"), QStringLiteral("&Tools"),
                                   QStringLiteral("&Window"), QStringLiteral("&Help")}));
}

// Regression: status panels clipped their texts ("oom Factor: 200% - Maximur") and
// overlapped one another in tiled windows.
TEST_F(WindowFaultsTest, StatusPanelsHoldTheirTextsAndNeverOverlap)
{
    auto frame = makeFrame();
    frame->NewDocument();
    settle();
    for (TEditForm* w : frame->documents()) {
        QFont big = w->statusBar()->font();
        big.setPointSize(big.pointSize() * 2);
        w->statusBar()->setFont(big);
    }
    frame->TileVertically1Click();
    settle();
    for (TEditForm* w : frame->documents()) {
        w->setStatusPanelText(7, QStringLiteral("Zoom Factor: 200% - Maximum"));
        QList<QLabel*> panels;
        for (int i = 0; i < TEditForm::kStatusPanelCount; ++i)
            panels << w->statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
        ASSERT_FALSE(panels.contains(nullptr));
        for (QLabel* panel : panels)
            EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
                << qPrintable(panel->text());
        for (int i = 0; i + 1 < panels.size(); ++i)
            EXPECT_LT(panels[i]->geometry().right(), panels[i + 1]->geometry().left()) << i;
    }
}

// Regressions: with every document closed the title still named the last one; after
// Close All the status bar still counted the closed windows.
TEST_F(WindowFaultsTest, TitleAndCountFollowClosedWindows)
{
    auto frame = makeFrame();
    TEditForm* kept = frame->activeDocument();
    kept->Editor->setPlainText(QStringLiteral("keep me"));
    kept->Editor->setModified(true);
    frame->NewDocument();
    frame->NewDocument();
    settle();
    dialogs.buttons.push_back(platform::Button::Cancel); // the modified one stays
    frame->CloseAllDocuments1Click();
    settle();
    ASSERT_EQ(frame->documents(), QList<TEditForm*>{kept});
    EXPECT_EQ(kept->statusPanelText(TEditForm::kDocumentsPanel), QStringLiteral("1 Document(s) Open"));

    kept->Editor->setModified(false);
    frame->CloseCurrentDocument1Click();
    settle();
    EXPECT_EQ(frame->documentCount(), 0);
    EXPECT_EQ(platform::ApplicationTitle::get(), QStringLiteral("Tavrel Scrivora Editor"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tavrel Scrivora Editor"));
}

// Regression: ">|" selected the last thumbnail but left the strip at the top.
TEST_F(WindowFaultsTest, LastPageButtonScrollsTheStripToTheLastThumbnail)
{
    auto frame = makeFrame({}, false);
    frame->Settings.PrintThumbnails = true;
    TEditForm* w = frame->NewDocument();
    settle();
    w->Editor->setPlainText(QStringLiteral("A line of text on a page.\n").repeated(1500));
    w->RefreshSidePreview();
    ASSERT_TRUE(waitForSidePreview(*w));
    settle();
    ASSERT_GT(w->GmPreview1->pageCount(), 5);
    w->Editor->setFocus();
    QTest::mouseClick(w->btnEndPage, Qt::LeftButton);
    settle();
    EXPECT_EQ(w->GmPreview1->currentPage(), w->GmPreview1->pageCount());
    const QRect last = w->GmThumbnails1->thumbnailRect(w->GmPreview1->pageCount());
    const int top = w->GmThumbnails1->verticalScrollBar()->value();
    EXPECT_GT(top, 0);
    EXPECT_LE(top, last.top());
    EXPECT_GE(top + w->GmThumbnails1->viewport()->height(), last.bottom());
}

} // namespace
