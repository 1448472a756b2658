// Editing commands, pictures and find and replace of a document window.
#include "FakeHost.h"

#include "TestSupport.h"
#include "platform/graphics/EmfDevice.h"
#include "platform/richedit/RichEditFindDialog.h"
#include "platform/richtext/RichTextProperties.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>

using platform::FindOption;
using platform::FindOptions;

namespace {

// Picks a row of the paste-special list by its text, then OK.
class PasteDialogs : public testing_support::ScriptedDialogs {
public:
    QString pick;
    QStringList offered;
    int execDialog(QDialog& dialog) override
    {
        if (auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Formats"))) {
            offered.clear();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            const auto found = list->findItems(pick, Qt::MatchExactly);
            if (found.isEmpty())
                return QDialog::Rejected;
            list->setCurrentItem(found.first());
            return QDialog::Accepted;
        }
        return ScriptedDialogs::execDialog(dialog);
    }
};

class EditingTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    PasteDialogs dialogs;
    FakeHost host;

    TEditForm* window(const QString& text = {})
    {
        TEditForm* w = host.makeWindow();
        w->Editor->setPlainText(text);
        w->Editor->clearUndo();
        dialogs.messages.clear();
        return w;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static int pictureCount(const QTextDocument& doc)
    {
        int n = 0;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                n += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        return n;
    }
};

// --- undo captions ---------------------------------------------------------------------

struct UndoCase {
    const char* name;
    std::function<void(TEditForm*)> action;
    QString undoCaption;
};

class UndoCaptions : public EditingTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoCaptions, NameTheActionToBeUndoneAndThenRedone)
{
    TEditForm* w = window(QStringLiteral("some text"));
    w->Editor->setFocus();
    GetParam().action(w);
    settle();
    w->EditorChange();
    EXPECT_EQ(w->Undo1->text(), GetParam().undoCaption);
    const QString name = GetParam().undoCaption.mid(QStringLiteral("&Undo ").size());
    w->Undo1Click();
    settle();
    EXPECT_EQ(w->Redo1->text(), QStringLiteral("&Redo ") + name);
    EXPECT_EQ(w->Undo1->text(), QStringLiteral("&Undo "));
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("some text"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UndoCaptions,
    ::testing::Values(
        UndoCase{"Typing", [](TEditForm* w) { QTest::keyClicks(w->Editor, QStringLiteral("abc")); }, QStringLiteral("&Undo typing")},
        UndoCase{"Delete",
                 [](TEditForm* w) {
                     w->Editor->setSelection(4, 0);
                     QTest::keyClick(w->Editor, Qt::Key_Backspace);
                 },
                 QStringLiteral("&Undo delete")},
        UndoCase{"Cut",
                 [](TEditForm* w) {
                     w->Editor->setSelection(0, 4);
                     w->Cut1Click();
                 },
                 QStringLiteral("&Undo cut")},
        UndoCase{"Paste",
                 [](TEditForm* w) {
                     QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
                     w->Paste1Click();
                 },
                 QStringLiteral("&Undo paste")},
        UndoCase{"ClearAll", [](TEditForm* w) { w->ClearAll1Click(); }, QStringLiteral("&Undo delete")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingTest, ClearCommandsResetTheCachedIndentsTheirOwnWay)
{
    struct Row {
        const char* name;
        void (TEditForm::*command)();
        int first, left;
    };
    for (const Row& row : {Row{"menu Clear Selection", &TEditForm::Delete1Click, 0, 0},
                           Row{"pop-up Clear Selection", &TEditForm::Delete2Click, 30, 15},
                           Row{"Clear All", &TEditForm::ClearAll1Click, 0, 15}}) {
        TEditForm* w = window(QStringLiteral("indented text"));
        platform::ParaAttributes a;
        a.mask = platform::ParaAttributes::StartIndent | platform::ParaAttributes::Offset;
        a.startIndent = 30 * 20;
        a.offset = 15 * 20;
        w->Editor->setParaAttributes(a);
        w->Editor->setSelection(0, 8);
        w->EditorSelectionChange();
        (w->*row.command)();
        EXPECT_EQ(w->caretFirstIndent(), row.first) << row.name;
        EXPECT_EQ(w->caretLeftIndent(), row.left) << row.name;
    }
}

TEST_F(EditingTest, WordWrapOffAndOnKeepsTheCaretAndTheZoom)
{
    TEditForm* w = window(QStringLiteral("a line of text that goes on"));
    w->setZoomStep(3);
    w->ApplyZoom();
    const int zoom = w->Editor->zoomNumerator();
    w->Editor->setSelection(7, 3);
    w->WordWrapOn1Click();
    EXPECT_FALSE(w->Editor->wordWrap());
    EXPECT_EQ(w->WordWrapOn1->text(), QStringLiteral("WordWrap Off"));
    EXPECT_FALSE(w->WordWrapOn1->isChecked());
    w->WordWrapOn1Click();
    EXPECT_TRUE(w->Editor->wordWrap());
    EXPECT_EQ(w->WordWrapOn1->text(), QStringLiteral("WordWrap On"));
    EXPECT_EQ(w->Editor->selStart(), 7);
    EXPECT_EQ(w->Editor->selLength(), 3);
    EXPECT_EQ(w->Editor->zoomNumerator(), zoom);
}

TEST_F(EditingTest, EditMenuEnablesByTheSelectionAndTheClipboard)
{
    TEditForm* w = window(QStringLiteral("text"));
    QGuiApplication::clipboard()->clear();
    settle();
    w->EditMenuPopup();
    EXPECT_FALSE(w->Paste1->isEnabled());
    EXPECT_FALSE(w->Cut1->isEnabled());
    EXPECT_FALSE(w->ObjectProperties1->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
    settle();
    EXPECT_TRUE(w->Paste1->isEnabled()); // the clipboard watcher
    w->Editor->setSelection(0, 2);
    w->EditMenuPopup();
    EXPECT_TRUE(w->Cut1->isEnabled());
    EXPECT_TRUE(w->Delete1->isEnabled());
}

TEST_F(EditingTest, ThePopUpMenuHoldsTheEditItemsAndTheEditorsOwn)
{
    TEditForm* w = window(QStringLiteral("text"));
    w->show();
    emit w->Editor->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(w->PopupMenu1->isVisible());
    const QList<QAction*> items = w->PopupMenu1->actions();
    EXPECT_TRUE(items.contains(w->Cut1));
    EXPECT_TRUE(items.contains(w->ClearAll1));
    for (QAction* own : w->Editor->actions())
        EXPECT_TRUE(items.contains(own)) << own->text().toStdString();
    w->PopupMenu1->close();
    // A second showing adds nothing twice.
    emit w->Editor->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(w->PopupMenu1->actions().size(), items.size());
    w->PopupMenu1->close();
}

TEST_F(EditingTest, PasteSpecialPastesOnlyTheChosenFormat)
{
    TEditForm* w = window();
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi {\\b bold}}");
    data->setHtml(QStringLiteral("<b>html</b>"));
    data->setText(QStringLiteral("plain"));
    QGuiApplication::clipboard()->setMimeData(data);
    settle();
    dialogs.pick = QStringLiteral("Unformatted Text");
    w->Pastespecial1Click();
    EXPECT_EQ(dialogs.offered, (QStringList{QStringLiteral("Rich Text Format"), QStringLiteral("HTML Format"),
                                            QStringLiteral("Unformatted Text")}));
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("plain"));
    dialogs.pick = QStringLiteral("Rich Text Format");
    w->Pastespecial1Click();
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("plainbold"));
    w->Editor->setSelection(6, 1);
    EXPECT_TRUE(w->Editor->charAttributes(platform::CharScope::Selection).bold);
    EXPECT_EQ(w->Undo1->text().isEmpty(), false);
    EXPECT_EQ(w->Editor->undoKind(), platform::UndoKind::Paste);
}

// --- pictures --------------------------------------------------------------------------

QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray emfOf(QSize size)
{
    platform::EmfDevice emf(size);
    QPainter p(&emf);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::red);
    p.end();
    return emf.data();
}

struct PictureCase {
    const char* name;
    const char* file;
    QByteArray bytes;
    bool inserted;
};

class PictureFromFile : public EditingTest, public ::testing::WithParamInterface<PictureCase> {};

// Regression: a picture that failed to load still pasted (an empty metafile) and the
// user's clipboard was lost.
TEST_P(PictureFromFile, InsertsOnlyWhatLoads)
{
    const PictureCase& c = GetParam();
    TEditForm* w = window(QStringLiteral("ab"));
    w->Editor->setSelection(1, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    settle();
    folder.write(QString::fromLatin1(c.file), c.bytes);
    EXPECT_EQ(w->insertPictureFile(folder.file(QString::fromLatin1(c.file))), c.inserted);
    settle();
    EXPECT_EQ(pictureCount(*w->Editor->document()), c.inserted ? 1 : 0);
    if (c.inserted) {
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
    } else {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
        EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("ab"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFromFile,
    ::testing::Values(PictureCase{"Png", "p.bmp", pngOf(QSize(40, 30)), true},
                      PictureCase{"EnhancedMetafile", "p.emf", emfOf(QSize(64, 32)), true},
                      PictureCase{"NotAPicture", "p.jpg", QByteArray("no picture here"), false},
                      PictureCase{"EmptyFile", "p.gif", QByteArray(), false},
                      PictureCase{"BeyondTheSizeBound", "p.bmp", pngOf(QSize(30000, 1)), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingTest, APictureCanBeSelectedAsAnObject)
{
    TEditForm* w = window();
    folder.write(QStringLiteral("p.bmp"), pngOf(QSize(10, 10)));
    ASSERT_TRUE(w->insertPictureFile(folder.file(QStringLiteral("p.bmp"))));
    w->Editor->setSelection(0, 1);
    w->EditMenuPopup();
    EXPECT_TRUE(w->ObjectProperties1->isEnabled());
    w->Object1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("not available")));
}

// --- find ----------------------------------------------------------------------------

struct FindCase {
    const char* name;
    QString text;
    FindOptions options;
    int selStart, selLength; // where the search starts
    int found;               // -1: not found
};

class FindDialog : public EditingTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindDialog, SearchesFromTheSelectionWithoutWrapping)
{
    const FindCase& c = GetParam();
    //                            0         1         2         3
    //                            0123456789012345678901234567890123
    TEditForm* w = window(QStringLiteral("Cat cat category cat_x CAT"));
    w->Editor->setSelection(c.selStart, c.selLength);
    platform::RichEditFindDialog* d = w->Editor->showFindDialog(c.text);
    d->setOptions(c.options);
    const bool found = d->findNext();
    EXPECT_EQ(found, c.found >= 0);
    if (c.found >= 0) {
        EXPECT_EQ(w->Editor->selStart(), c.found);
        EXPECT_EQ(w->Editor->selLength(), c.text.size());
        EXPECT_TRUE(dialogs.messages.empty());
    } else {
        EXPECT_EQ(w->Editor->selStart(), c.selStart); // nothing moved
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Warning);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Text \"%1\" not found.").arg(c.text));
    }
    d->close();
}

const FindOptions kNone;
const FindOptions kCase(FindOption::MatchCase);
const FindOptions kWord(FindOption::WholeWord);
const FindOptions kUp(FindOption::Backward);

INSTANTIATE_TEST_SUITE_P(
    Cases, FindDialog,
    ::testing::Values(
        FindCase{"DownFromTheStart", QStringLiteral("cat"), kNone, 0, 0, 0},
        FindCase{"DownFromTheSelectionsEnd", QStringLiteral("cat"), kNone, 0, 3, 4},
        FindCase{"DownMatchCaseSkipsOtherCase", QStringLiteral("CAT"), kCase, 0, 0, 23},
        FindCase{"DownWholeWordSkipsInsideWords", QStringLiteral("cat"), kWord, 5, 0, 23},
        FindCase{"UnderscoreIsAWordCharacter", QStringLiteral("cat"), kWord | kCase, 5, 0, -1},
        FindCase{"DownDoesNotWrap", QStringLiteral("category"), kNone, 10, 0, -1},
        FindCase{"UpFromTheSelectionsStart", QStringLiteral("cat"), kUp, 8, 8, 4},
        FindCase{"UpMatchCase", QStringLiteral("Cat"), kUp | kCase, 26, 0, 0},
        FindCase{"UpWholeWord", QStringLiteral("cat"), kUp | kWord, 17, 0, 4},
        FindCase{"UpDoesNotWrap", QStringLiteral("CAT"), kUp | kCase, 20, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingTest, FindNextBeepsWithoutAPreviousSearchAndAfterAMiss)
{
    TEditForm* w = window(QStringLiteral("one two one"));
    w->FindNext1Click();
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    w->Editor->showFindDialog(QStringLiteral("one"))->findNext();
    EXPECT_EQ(w->Editor->selStart(), 0);
    w->FindNext1Click();
    EXPECT_EQ(w->Editor->selStart(), 8);
    EXPECT_EQ(dialogs.beeps, 1);
    w->FindNext1Click();
    EXPECT_EQ(dialogs.beeps, 2);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Text \"one\" not found."));
}

TEST_F(EditingTest, FindAndReplaceDialogsShareTheSearchTextPerWindow)
{
    TEditForm* a = window(QStringLiteral("alpha beta"));
    TEditForm* b = window(QStringLiteral("gamma"));
    a->Editor->setSelection(6, 4);
    a->openFindDialog();
    a->Editor->setSelection(0, 0);
    a->openReplaceDialog();
    EXPECT_EQ(a->Editor->showReplaceDialog(QString(), QString())->findText(), QStringLiteral("beta"));
    b->openFindDialog();
    EXPECT_EQ(b->Editor->showFindDialog(QString())->findText(), QString());
}

// --- replace -----------------------------------------------------------------------------

// Regression: Replace put the replacement over any selection that read like the search
// text, also a part of a word with "whole word" on.
TEST_F(EditingTest, ReplaceReplacesOnlyASelectionThatIsAMatch)
{
    TEditForm* w = window(QStringLiteral("cats cat"));
    platform::RichEditFindDialog* d = w->Editor->showReplaceDialog(QStringLiteral("cat"), QStringLiteral("dog"));
    d->setOptions(kWord);
    w->Editor->setSelection(0, 3); // "cat" of "cats"
    d->replace();
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("cats cat"));
    EXPECT_EQ(w->Editor->selStart(), 5); // it searched on instead
    d->replace();
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("cats dog"));
    d->close();
}

struct ReplaceAllCase {
    const char* name;
    QString text, find, replacement;
    FindOptions options;
    QString result;
    int count;
};

class ReplaceAll : public EditingTest, public ::testing::WithParamInterface<ReplaceAllCase> {};

// Regression: "a" → "aa" never ended; Replace All did not say how many it replaced.
TEST_P(ReplaceAll, EndsAndCountsItsReplacements)
{
    const ReplaceAllCase& c = GetParam();
    TEditForm* w = window(c.text);
    w->Editor->setSelection(0, 0);
    platform::RichEditFindDialog* d = w->Editor->showReplaceDialog(c.find, c.replacement);
    d->setOptions(c.options);
    EXPECT_EQ(d->replaceAll(), c.count);
    EXPECT_EQ(w->Editor->toPlainText(), c.result);
    if (c.count > 0) {
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages.back().text,
                  QStringLiteral("%1 replacement(s) of \"%2\" made.").arg(c.count).arg(c.find));
        // One step to undo.
        w->Undo1Click();
        EXPECT_EQ(w->Editor->toPlainText(), c.text);
    } else {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Text \"%1\" not found.").arg(c.find));
    }
    d->close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAll,
    ::testing::Values(
        ReplaceAllCase{"ReplacementHoldsTheSearchText", QStringLiteral("a b a"), QStringLiteral("a"), QStringLiteral("aa"),
                       kNone, QStringLiteral("aa b aa"), 2},
        ReplaceAllCase{"Shrinking", QStringLiteral("xxxx"), QStringLiteral("xx"), QStringLiteral("y"), kNone,
                       QStringLiteral("yy"), 2},
        ReplaceAllCase{"IgnoringCase", QStringLiteral("Dog dog DOG"), QStringLiteral("dog"), QStringLiteral("cat"), kNone,
                       QStringLiteral("cat cat cat"), 3},
        ReplaceAllCase{"MatchCase", QStringLiteral("Dog dog DOG"), QStringLiteral("dog"), QStringLiteral("cat"), kCase,
                       QStringLiteral("Dog cat DOG"), 1},
        ReplaceAllCase{"WholeWord", QStringLiteral("cat cats cat"), QStringLiteral("cat"), QStringLiteral("dog"), kWord,
                       QStringLiteral("dog cats dog"), 2},
        ReplaceAllCase{"AcrossParagraphs", QStringLiteral("one\none"), QStringLiteral("one"), QStringLiteral("two"), kNone,
                       QStringLiteral("two\ntwo"), 2},
        ReplaceAllCase{"Nothing", QStringLiteral("abc"), QStringLiteral("z"), QStringLiteral("y"), kNone,
                       QStringLiteral("abc"), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingTest, ReplaceAllLeavesProtectedMatches)
{
    TEditForm* w = window(QStringLiteral("a a a"));
    w->Editor->setSelection(2, 1);
    w->ProtectedText1Click();
    w->Editor->setSelection(0, 0);
    platform::RichEditFindDialog* d = w->Editor->showReplaceDialog(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(d->replaceAll(), 2);
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("b a b"));
    d->close();
}

} // namespace
