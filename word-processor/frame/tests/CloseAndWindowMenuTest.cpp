#include "FrameFixture.h"

#include "ApplicationForms.h"
#include "Program.h"

#include <QCloseEvent>
#include <QFile>
#include <QMenu>

namespace {

using platform::Button;

TEditForm* typeInto(TEditForm* window, const QString& text)
{
    window->Editor->insertPlainText(text);
    window->Editor->setModified(true);
    return window;
}

TEST_F(FrameTest, CloseQueryAnswers)
{
    const QString named = writeFile(QStringLiteral("Named.txt"), "old");
    struct Case {
        const char* name;
        bool modified;
        bool untitled;
        std::optional<Button> answer;
        bool saveAsCancelled;
        bool closes;
    };
    const Case cases[] = {
        {"unmodified", false, true, std::nullopt, false, true},
        {"no", true, true, Button::No, false, true},
        {"cancel", true, true, Button::Cancel, false, false},
        // Regression: Yes, then cancelling Save As, closed the window and lost the text.
        {"yes-saveas-cancelled", true, true, Button::Yes, true, false},
        {"yes-named", true, false, Button::Yes, false, true},
    };
    for (const Case& c : cases) {
        auto frame = makeFrame({}, false);
        QPointer<TEditForm> window;
        if (c.untitled) {
            window = frame->NewDocument();
        } else {
            dialogs.answerFile(named);
            window = frame->OpenDocument();
        }
        settle();
        ASSERT_TRUE(window) << c.name;
        if (c.modified)
            typeInto(window, QStringLiteral("new text"));
        dialogs.messages.clear();
        if (c.answer)
            dialogs.buttons.push_back(*c.answer);
        if (c.saveAsCancelled)
            dialogs.files.push_back(std::nullopt);
        window->Close1Click();
        settle();
        EXPECT_EQ(window.isNull(), c.closes) << c.name;
        EXPECT_EQ(frame->documentCount(), c.closes ? 0 : 1) << c.name;
        EXPECT_EQ(frame->mdiChildrenTabs()->count(), c.closes ? 0 : 1) << c.name;
        EXPECT_EQ(dialogs.messages.size(), c.modified ? 1u : 0u) << c.name;
        if (c.modified) {
            EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Confirmation);
            EXPECT_EQ(dialogs.messages[0].buttons, (Button::Yes | Button::No) | unsigned(Button::Cancel));
            EXPECT_EQ(dialogs.messages[0].text, c.untitled
                ? QStringLiteral("Do you want to save changes to \"Untitled\"?")
                : QStringLiteral("Do you want to save changes to \"Named.txt\"?")) << c.name;
        }
    }
    QFile saved(named);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("new text"));
}

TEST_F(FrameTest, CancelInAnyWindowKeepsTheProgramOpen)
{
    auto frame = makeFrame({}, false);
    QPointer<TEditForm> first = typeInto(frame->NewDocument(), QStringLiteral("one"));
    QPointer<TEditForm> second = typeInto(frame->NewDocument(), QStringLiteral("two"));
    settle();
    dialogs.buttons = {Button::No, Button::Cancel};
    QCloseEvent event;
    QCoreApplication::sendEvent(frame.get(), &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(first && second);
    EXPECT_EQ(frame->documentCount(), 2);
    EXPECT_EQ(dialogs.messages.size(), 2u);

    // Yes then a cancelled Save As refuses as well.
    dialogs.messages.clear();
    dialogs.buttons = {Button::Yes};
    QCloseEvent again;
    QCoreApplication::sendEvent(frame.get(), &again);
    EXPECT_FALSE(again.isAccepted());
    EXPECT_EQ(frame->documentCount(), 2);

    dialogs.buttons = {Button::No, Button::No};
    QCloseEvent last;
    QCoreApplication::sendEvent(frame.get(), &last);
    EXPECT_TRUE(last.isAccepted());
}

TEST_F(FrameTest, CloseAllAsksEveryWindowAndGoesOnAfterCancel)
{
    auto frame = makeFrame({}, false);
    QPointer<TEditForm> first = typeInto(frame->NewDocument(), QStringLiteral("one"));
    QPointer<TEditForm> second = typeInto(frame->NewDocument(), QStringLiteral("two"));
    settle();
    dialogs.buttons = {Button::Cancel, Button::No}; // the window inactive longest first
    frame->CloseAllDocuments1Click();
    settle();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(frame->documentCount(), 1);

    // The order follows activation, not creation.
    QPointer<TEditForm> third = typeInto(frame->NewDocument(), QStringLiteral("three"));
    settle();
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    settle();
    ASSERT_EQ(frame->activeDocument(), first.data());
    dialogs.messages.clear();
    dialogs.buttons = {Button::Cancel, Button::No};
    frame->CloseAllDocuments1Click();
    settle();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(third);
    EXPECT_FALSE(first);
}

TEST_F(FrameTest, FirstActivationClearsTheModifiedFlag)
{
    auto frame = makeFrame({}, false);
    TEditForm* window = frame->NewDocument();
    settle();
    EXPECT_FALSE(window->firstActivation());
    EXPECT_FALSE(window->layoutPending());
    EXPECT_FALSE(window->Editor->isModified());
    EXPECT_EQ(window->statusPanelText(TEditForm::kDocumentsPanel), QStringLiteral("1 Document(s) Open"));
}

TEST_F(FrameTest, UndoCaptionNamesTheStep)
{
    auto frame = makeFrame({}, false);
    TEditForm* window = frame->NewDocument();
    settle();
    EXPECT_FALSE(window->Undo1->isEnabled());
    window->Editor->setFocus();
    window->Editor->replaceSelection(QStringLiteral("pasted"), platform::UndoKind::Paste);
    window->EditorChange();
    EXPECT_TRUE(window->Undo1->isEnabled());
    EXPECT_EQ(window->Undo1->text(), QStringLiteral("&Undo paste"));
    window->Editor->undo();
    window->EditorChange();
    EXPECT_TRUE(window->Redo1->isEnabled());
    EXPECT_EQ(window->Redo1->text(), QStringLiteral("&Redo paste"));
}

// Flip returns to the window active before; Step visits the one inactive longest.
TEST_F(FrameTest, FlipAndStepOverZeroOneAndThreeWindows)
{
    auto frame = makeFrame({}, false);
    frame->FlipThroughTop2Documents1Click();
    frame->StepThroughAllDocuments1Click();
    EXPECT_EQ(frame->activeDocument(), nullptr);

    TEditForm* a = frame->NewDocument();
    settle();
    frame->FlipThroughTop2Documents1Click();
    frame->StepThroughAllDocuments1Click();
    EXPECT_EQ(frame->activeDocument(), a);

    TEditForm* b = frame->NewDocument();
    TEditForm* c = frame->NewDocument();
    settle();
    ASSERT_EQ(frame->activeDocument(), c);
    frame->FlipThroughTop2Documents1Click();
    EXPECT_EQ(frame->activeDocument(), b);
    frame->FlipThroughTop2Documents1Click();
    EXPECT_EQ(frame->activeDocument(), c);

    QList<TEditForm*> visited;
    for (int i = 0; i < 3; ++i) {
        frame->StepThroughAllDocuments1Click();
        visited << frame->activeDocument();
    }
    EXPECT_EQ(visited, (QList<TEditForm*>{a, b, c}));
    EXPECT_EQ(frame->RedrawLockCount, 0);
    EXPECT_TRUE(frame->redrawEnabled());
}

TEST_F(FrameTest, WindowMenuListsTheWindowsWithTheActiveChecked)
{
    auto frame = makeFrame({}, false);
    emit frame->WindowMenu->aboutToShow();
    int listed = 0;
    for (QAction* action : frame->WindowMenu->actions())
        listed += action->property("windowListItem").toBool() && !action->isSeparator();
    EXPECT_EQ(listed, 0);
    frame->NewDocument();
    TEditForm* second = frame->NewDocument();
    settle();
    emit frame->WindowMenu->aboutToShow();
    QStringList checked;
    listed = 0;
    for (QAction* action : frame->WindowMenu->actions()) {
        if (!action->property("windowListItem").toBool() || action->isSeparator())
            continue;
        ++listed;
        if (action->isChecked())
            checked << action->text();
    }
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(checked, QStringList{QStringLiteral("&2 ") + second->windowTitle()});
}

TEST_F(FrameTest, StartUpOrderAndReverseDestruction)
{
    QStringList events;
    {
        ScrivoraProgram program;
        program.log = [&events](const QString& e) { events << e; };
        program.start({});
        EXPECT_EQ(program.frame()->windowTitle(), QStringLiteral("Tavrel Scrivora Editor"));
        settle();
        ASSERT_NE(program.frame(), nullptr);
        EXPECT_EQ(program.frame()->documentCount(), 1);
        EXPECT_TRUE(HistoryForm && frmOnlineStorage);
        program.finish();
        EXPECT_TRUE(FrameForm.isNull());
        EXPECT_TRUE(HistoryForm.isNull());
    }
    QStringList expected{QStringLiteral("splash shown"), QStringLiteral("create TFrameForm")};
    // The design's order, written out: taken from the code's own table, a swap of two
    // forms in the middle went unnoticed.
    const QStringList order{
        QStringLiteral("TPrintPreviewForm"), QStringLiteral("TMarginsForm"),      QStringLiteral("THeaderFooterForm"),
        QStringLiteral("THistoryForm"),      QStringLiteral("TWordCountForm"),    QStringLiteral("TDllForms"),
        QStringLiteral("TDLLForm"),          QStringLiteral("TfrmRTF"),           QStringLiteral("TfrmFontSmoothing"),
        QStringLiteral("TfrmInterval"),      QStringLiteral("TfrmPresentation"),  QStringLiteral("TfrmCreativeArt"),
        QStringLiteral("TfrmEBuilder"),      QStringLiteral("TfrmEmoticons"),     QStringLiteral("TfrmExport"),
        QStringLiteral("TfrmCustomText"),    QStringLiteral("TfrmTemplateLibrary"), QStringLiteral("TfrmAddTemplate"),
        QStringLiteral("TfrmPageDividers"),  QStringLiteral("TfrmOnlineStorage"),
    };
    EXPECT_EQ(ApplicationForms::creationOrder(), order);
    for (const QString& name : order)
        expected << QStringLiteral("create ") + name;
    // The splash window stays until the last form exists.
    expected << QStringLiteral("splash freed");
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        expected << QStringLiteral("destroy ") + *it;
    expected << QStringLiteral("destroy TFrameForm");
    EXPECT_EQ(events, expected);
}

} // namespace

namespace {

TEST_F(FrameTest, UnreadableRecordStillOpensTheWindowAndRetriesAtActivation)
{
    auto frame = makeFrame({}, false);
    frame->LoadOptions();
    folder.write(QStringLiteral("Quillsett.bin"), QByteArray(10, '\0'));
    dialogs.messages.clear();
    TEditForm* window = frame->createDocumentWindow(QStringLiteral("Link.rtf"));
    settle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tabCaptions(*frame), QStringList{QStringLiteral("Link.rtf")});
    // Reported at creation and at the first activation, each an error box.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
    EXPECT_TRUE(window->firstActivation());
    EXPECT_EQ(frame->RedrawLockCount, 0);
    EXPECT_TRUE(frame->redrawEnabled());

    // Once the record is back, the next activation applies it.
    OptionsRecord record;
    record.DefaultFontName = QStringLiteral("Arial");
    record.DefaultFontSize = 14;
    folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
    TEditForm* other = frame->NewDocument();
    settle();
    frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    settle();
    EXPECT_EQ(frame->activeDocument(), window);
    EXPECT_FALSE(window->firstActivation());
    EXPECT_FALSE(other->firstActivation());
}

} // namespace
