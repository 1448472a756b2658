// Every command of a document window processes pending events between its steps,
// and the user may close the window in any of them. Each case closes the window's
// sub-window at one pump point after the other, until the command runs through
// without reaching that point: no crash, and nothing of the closed window is used
// (run under AddressSanitizer to see the latter).
#include "FrameFixture.h"

#include "CommandGuard.h"
#include "RichTextStreams.h"
#include "tests/WaitFor.h"

#include <QPointer>
#include <QThreadPool>
#include <functional>

namespace {

struct PumpCase {
    const char* name;
    bool thumbnails;
    // Prepares the window (a saved file, its answers) and runs the command.
    std::function<void(TEditForm&, testing_support::ScriptedDialogs&, const QString& folder)> run;
};

void saveAsRtf(TEditForm& w, const QString& path)
{
    w.Editor->setPlainText(QStringLiteral("Some text to keep.\nA second paragraph."));
    w.documentFile().rename(path);
    w.Editor->setModified(true);
    ASSERT_TRUE(w.Save1Click());
}

const PumpCase kPumpCases[] = {
    {"Load", true,
     [](TEditForm& w, testing_support::ScriptedDialogs&, const QString& folder) {
         (void)w.LoadDocument(folder + QStringLiteral("/doc.rtf"));
     }},
    {"Save", false,
     [](TEditForm& w, testing_support::ScriptedDialogs&, const QString& folder) {
         w.documentFile().rename(folder + QStringLiteral("/saved.rtf"));
         w.Editor->setPlainText(QStringLiteral("text"));
         w.Editor->setModified(true);
         (void)w.Save1Click();
     }},
    {"SaveAs", true,
     [](TEditForm& w, testing_support::ScriptedDialogs& dialogs, const QString& folder) {
         w.Editor->setPlainText(QStringLiteral("text"));
         w.Editor->setModified(true);
         dialogs.answerFile(folder + QStringLiteral("/as.rtf"), 1);
         (void)w.SaveAs1Click();
     }},
    {"Rebuild", true,
     [](TEditForm& w, testing_support::ScriptedDialogs&, const QString&) {
         w.Editor->setPlainText(QStringLiteral("page text\n").repeated(200));
         w.RefreshSidePreview();
     }},
    {"Protect", false,
     [](TEditForm& w, testing_support::ScriptedDialogs& dialogs, const QString& folder) {
         saveAsRtf(w, folder + QStringLiteral("/protect.rtf"));
         w.Editor->setModified(true);
         dialogs.inputs.push_back(QStringLiteral("ab12"));
         dialogs.buttons.push_back(platform::Button::Yes);
         w.btnCryptClick();
     }},
    {"Unprotect", false,
     [](TEditForm& w, testing_support::ScriptedDialogs& dialogs, const QString& folder) {
         saveAsRtf(w, folder + QStringLiteral("/unprotect.rtf"));
         dialogs.inputs.push_back(QStringLiteral("ab12"));
         dialogs.buttons.push_back(platform::Button::Yes);
         w.btnDecryptClick();
     }},
    {"ParagraphDialog", true,
     [](TEditForm& w, testing_support::ScriptedDialogs&, const QString&) {
         w.Editor->setPlainText(QStringLiteral("one\ntwo"));
         w.btnParagraphClick();
     }},
    {"PasteSpecial", true,
     [](TEditForm& w, testing_support::ScriptedDialogs&, const QString&) { w.Pastespecial1Click(); }},
    {"FontName", false,
     [](TEditForm& w, testing_support::ScriptedDialogs&, const QString&) {
         w.Editor->setPlainText(QStringLiteral("word"));
         w.FontNameChange();
     }},
    {"Undo", true,
     [](TEditForm& w, testing_support::ScriptedDialogs&, const QString&) {
         w.Editor->replaceSelection(QStringLiteral("typed"), platform::UndoKind::Typing);
         w.Undo1Click();
     }},
    {"IndentStep", true, [](TEditForm& w, testing_support::ScriptedDialogs&, const QString&) { w.btnIndentClick(); }},
    {"ClearAll", true, [](TEditForm& w, testing_support::ScriptedDialogs&, const QString&) { w.ClearAll1Click(); }},
};

class CloseDuringCommand : public FrameTest, public ::testing::WithParamInterface<PumpCase> {
protected:
    void TearDown() override { CommandGuard::setPumpObserver({}); }
};

TEST_P(CloseDuringCommand, ClosingAtEveryPumpPointIsSafe)
{
    const PumpCase& c = GetParam();
    writeFile(QStringLiteral("doc.rtf"), "{\\rtf1\\ansi Hello\\par world\\par}");
    int reached = 0;
    for (int closeAt = 1; closeAt < 100; ++closeAt) {
        auto frame = makeFrame({}, false);
        frame->Settings.PrintThumbnails = c.thumbnails;
        QPointer<TEditForm> window = frame->NewDocument();
        settle();
        ASSERT_TRUE(window);
        int pumps = 0;
        CommandGuard::setPumpObserver([&](QObject& owner) {
            if (&owner != window.data() || ++pumps != closeAt)
                return;
            // The close question of a modified document is answered No.
            dialogs.buttons.push_front(platform::Button::No);
            const size_t queued = dialogs.buttons.size();
            qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
            if (dialogs.buttons.size() == queued)
                dialogs.buttons.pop_front();
        });
        c.run(*window, dialogs, folder.path());
        CommandGuard::setPumpObserver({});
        settle();
        reached = pumps;
        if (pumps < closeAt) {
            // Ran through: the window is untouched by the test.
            EXPECT_TRUE(window || c.name == std::string_view("Protect") || c.name == std::string_view("Unprotect"));
            break;
        }
        EXPECT_FALSE(window) << c.name << " closed at pump " << closeAt;
        EXPECT_EQ(frame->documentCount(), 0);
        EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 0);
        EXPECT_EQ(frame->mdiChildrenTabs()->count(), 0);
        dialogs.buttons.clear();
        dialogs.inputs.clear();
        dialogs.files.clear();
    }
    RecordProperty("pumps", reached);
}

INSTANTIATE_TEST_SUITE_P(Commands, CloseDuringCommand, ::testing::ValuesIn(kPumpCases),
                         [](const ::testing::TestParamInfo<PumpCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The thumbnails are laid out on a worker thread: a window closed meanwhile gets
// nothing handed back, and a result made stale by a newer request is dropped.
TEST_F(FrameTest, ThumbnailRebuildOnAWorkerThread)
{
    auto frame = makeFrame({}, false);
    frame->Settings.PrintThumbnails = true;
    QPointer<TEditForm> closing = frame->NewDocument();
    TEditForm* staying = frame->NewDocument();
    settle();
    const QString longText = QStringLiteral("A line of text on a page.\n").repeated(3000);
    closing->Editor->setPlainText(longText);
    closing->RefreshSidePreview();
    ASSERT_TRUE(closing->sidePreviewPending());
    qobject_cast<QMdiSubWindow*>(closing->parentWidget())->close();
    settle();
    EXPECT_FALSE(closing);

    staying->Editor->setPlainText(longText);
    staying->RefreshSidePreview();
    staying->Editor->setPlainText(QStringLiteral("short now"));
    staying->RefreshSidePreview();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60'000));
    ASSERT_TRUE(waitForSidePreview(*staying));
    EXPECT_EQ(staying->GmPreview1->pageCount(), 1);
    EXPECT_EQ(staying->pageStarts(), QList<int>{0});
    EXPECT_TRUE(staying->previewReady());
    EXPECT_EQ(frame->documentCount(), 1);
}

} // namespace

namespace {

// Close All goes on past a window that went while an earlier one was asked (its Save
// As processes events): the windows are guarded before the first is asked.
TEST_F(FrameTest, CloseAllSkipsAWindowThatWentMeanwhile)
{
    auto frame = makeFrame({}, false);
    QPointer<TEditForm> first = frame->NewDocument();
    QPointer<TEditForm> second = frame->NewDocument();
    settle();
    first->Editor->setPlainText(QStringLiteral("keep"));
    first->Editor->setModified(true);
    dialogs.buttons.push_back(platform::Button::Yes);
    dialogs.answerFile(folder.file(QStringLiteral("kept.rtf")), 1);
    QPointer<QMdiSubWindow> secondSub = qobject_cast<QMdiSubWindow*>(second->parentWidget());
    CommandGuard::setPumpObserver([&](QObject& owner) {
        if (&owner == first.data() && secondSub)
            delete secondSub.data();
    });
    frame->CloseAllDocuments1Click();
    CommandGuard::setPumpObserver({});
    settle();
    EXPECT_FALSE(second);
    EXPECT_FALSE(first);
    EXPECT_EQ(frame->documentCount(), 0);
    EXPECT_EQ(folder.read(QStringLiteral("kept.rtf")).contains("keep"), true);
}

} // namespace
