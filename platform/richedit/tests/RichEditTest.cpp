#include "RichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QDropEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void press(RichEdit& edit, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&edit, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(&edit, &up);
}

void type(RichEdit& edit, const QString& text)
{
    for (QChar c : text)
        press(edit, c.toUpper().unicode(), QString(c));
}

void load(RichEdit& edit, const QByteArray& ansi)
{
    ASSERT_TRUE(edit.streamIn(ansi, StreamFormat::AnsiText).ok());
}

void protect(RichEdit& edit, int start, int length)
{
    edit.setSelection(start, length);
    CharAttributes a;
    a.mask = CharAttributes::Protected;
    a.isProtected = true;
    // Protecting text that is not protected yet needs no permission.
    ASSERT_TRUE(edit.setCharAttributes(CharScope::Selection, a));
}

} // namespace

TEST(RichEditText, PositionsCountAParagraphBreakAsOneCharacter)
{
    RichEdit edit;
    load(edit, "ab\r\ncd\r\n\r\nxyz");
    EXPECT_EQ(edit.length(), 10);
    EXPECT_EQ(edit.text(), QString("ab\r\ncd\r\n\r\nxyz"));
    edit.setSelection(1, 4);
    EXPECT_EQ(edit.selStart(), 1);
    EXPECT_EQ(edit.selLength(), 4);
    // The selected text has one CR per paragraph break, not U+2029.
    EXPECT_EQ(edit.selectedText(), QString("b\rcd"));
    EXPECT_EQ(edit.textRange(3, 10), QString("cd\r\rxyz"));
    edit.setSelection(8, 100);
    EXPECT_EQ(edit.selLength(), 2);
    EXPECT_FALSE(edit.isModified());
}

TEST(RichEditText, LinesOfUnwrappedParagraphs)
{
    RichEdit edit;
    edit.setWordWrap(false);
    load(edit, "first\r\nsecond line\r\n\r\nlast");
    EXPECT_EQ(edit.lineCount(), 4);
    struct Case { int position; int line; };
    for (const Case& c : {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{17, 1}, Case{18, 2}, Case{19, 3}, Case{23, 3}})
        EXPECT_EQ(edit.lineFromPosition(c.position), c.line) << c.position;
    EXPECT_EQ(edit.lineStart(1), 6);
    EXPECT_EQ(edit.lineStart(3), 19);
    EXPECT_EQ(edit.lineStart(4), -1);
    EXPECT_EQ(edit.lineText(1), QString("second line"));
    EXPECT_EQ(edit.lineText(2), QString());
    EXPECT_EQ(edit.lineLength(3), 4);
    edit.setSelection(8, 0);
    EXPECT_EQ(edit.caretLine(), 1);
    EXPECT_EQ(edit.caretColumn(), 2);
}

TEST(RichEditText, WrappedLinesCountSeparately)
{
    RichEdit edit;
    edit.resize(200, 200);
    edit.show();
    load(edit, QByteArray("word ").repeated(200));
    EXPECT_GT(edit.lineCount(), 5);
    edit.setWordWrap(false);
    EXPECT_EQ(edit.lineCount(), 1);
}

TEST(RichEditText, ModifiedFlagAndSignals)
{
    RichEdit edit;
    load(edit, "text");
    int modified = 0, changed = 0, selection = 0;
    QObject::connect(&edit, &RichEdit::modifiedChanged, [&] { ++modified; });
    QObject::connect(&edit, &RichEdit::changed, [&] { ++changed; });
    QObject::connect(&edit, &QTextEdit::selectionChanged, [&] { ++selection; });
    edit.setSelection(2, 0); // a caret move is reported too
    EXPECT_GE(selection, 1);
    type(edit, "x");
    EXPECT_TRUE(edit.isModified());
    EXPECT_EQ(modified, 1);
    EXPECT_GE(changed, 1);
    edit.clear();
    EXPECT_FALSE(edit.isModified());
    EXPECT_EQ(edit.length(), 0);
    EXPECT_FALSE(edit.canUndo());
}

TEST(RichEditText, DefaultFontAndPlainStreams)
{
    RichEdit edit;
    edit.setDefaultFont("Arial", 12);
    EXPECT_EQ(edit.defaultFontName(), QString("Arial"));
    EXPECT_EQ(edit.defaultFontSize(), 12);
    ASSERT_TRUE(edit.streamIn(QByteArray("caf\xe9\r\nline"), StreamFormat::AnsiText).ok());
    EXPECT_EQ(edit.textRange(0, -1), QString::fromUtf8("café\rline"));
    EXPECT_EQ(edit.streamOut(StreamFormat::AnsiText), QByteArray("caf\xe9\r\nline"));
    edit.setSelection(5, 4);
    EXPECT_EQ(edit.streamOut(StreamFormat::AnsiText, RichEdit::StreamScope::Selection), QByteArray("line"));
}

// --- undo kinds ---------------------------------------------------------------------------

TEST(RichEditUndo, KindOfEachEditPath)
{
    struct Case {
        const char* name;
        std::function<void(RichEdit&)> edit;
        UndoKind kind;
    };
    const std::vector<Case> cases = {
        {"typing", [](RichEdit& e) { e.setSelection(4, 0); type(e, "abc"); }, UndoKind::Typing},
        {"backspace", [](RichEdit& e) { e.setSelection(4, 0); press(e, Qt::Key_Backspace); }, UndoKind::Delete},
        {"delete key", [](RichEdit& e) { e.setSelection(0, 0); press(e, Qt::Key_Delete); }, UndoKind::Delete},
        {"cut", [](RichEdit& e) { e.setSelection(0, 3); e.cut(); }, UndoKind::Cut},
        {"ctrl+x", [](RichEdit& e) { e.setSelection(0, 3); press(e, Qt::Key_X, "\x18", Qt::ControlModifier); }, UndoKind::Cut},
        {"paste", [](RichEdit& e) { QApplication::clipboard()->setText("zz"); e.setSelection(2, 0); e.paste(); }, UndoKind::Paste},
        {"format", [](RichEdit& e) {
             e.setSelection(0, 3);
             CharAttributes a;
             a.mask = CharAttributes::Bold;
             a.bold = true;
             e.setCharAttributes(CharScope::Selection, a);
         }, UndoKind::Unknown},
    };
    for (const Case& c : cases) {
        RichEdit edit;
        load(edit, "some text");
        c.edit(edit);
        ASSERT_TRUE(edit.canUndo()) << c.name;
        EXPECT_EQ(edit.undoKind(), c.kind) << c.name;
        edit.undo();
        EXPECT_EQ(edit.text(), QString("some text")) << c.name;
        EXPECT_TRUE(edit.canRedo()) << c.name;
        EXPECT_EQ(edit.redoKind(), c.kind) << c.name;
        EXPECT_EQ(edit.undoKind(), UndoKind::Unknown) << c.name;
        edit.redo();
        EXPECT_EQ(edit.undoKind(), c.kind) << c.name;
        EXPECT_FALSE(edit.canRedo()) << c.name;
    }
}

TEST(RichEditUndo, StepsKeepTheirKindsInOrder)
{
    RichEdit edit;
    load(edit, "hello world");
    edit.setSelection(0, 5);
    edit.cut();
    edit.setSelection(0, 0);
    type(edit, "bye");
    EXPECT_EQ(edit.undoKind(), UndoKind::Typing);
    edit.undo();
    EXPECT_EQ(edit.undoKind(), UndoKind::Cut);
    EXPECT_EQ(edit.redoKind(), UndoKind::Typing);
    edit.undo();
    EXPECT_EQ(edit.text(), QString("hello world"));
    EXPECT_EQ(edit.redoKind(), UndoKind::Cut);
    // A new edit drops the redo steps.
    edit.setSelection(11, 0);
    press(edit, Qt::Key_Backspace);
    EXPECT_FALSE(edit.canRedo());
    EXPECT_EQ(edit.redoKind(), UndoKind::Unknown);
    EXPECT_EQ(edit.undoKind(), UndoKind::Delete);
    EXPECT_EQ(undoKindName(UndoKind::Typing), QString("typing"));
    EXPECT_EQ(undoKindName(UndoKind::DragDrop), QString("drag and drop"));
    EXPECT_EQ(undoKindName(UndoKind::Unknown), QString());
}

TEST(RichEditUndo, CtrlZGoesThroughTheControl)
{
    RichEdit edit;
    load(edit, "abc");
    edit.setSelection(3, 0);
    type(edit, "d");
    press(edit, Qt::Key_Z, "\x1a", Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QString("abc"));
    EXPECT_EQ(edit.redoKind(), UndoKind::Typing);
}

// Fault: Qt merges adjacent inserts into one undo step, so text typed right after a
// paste was undone with the paste (as "paste"), and a paste right after typing was
// undone with the typing (as "typing"). Each kind of edit starts its own step.
TEST(RichEditUndo, EachKindOfEditStartsItsOwnStep)
{
    struct Case {
        const char* name;
        std::function<void(RichEdit&)> first, second;
        UndoKind firstKind, secondKind;
    };
    auto paste = [](RichEdit& e) {
        QApplication::clipboard()->setText("PASTED");
        e.paste();
    };
    auto pasteRtf = [](RichEdit& e) {
        auto* data = new QMimeData;
        data->setData("text/rtf", "{\\rtf1\\ansi {\\b RICH}}");
        data->setText("RICH");
        QApplication::clipboard()->setMimeData(data);
        e.paste();
    };
    auto typing = [](RichEdit& e) { type(e, "typed"); };
    auto deleting = [](RichEdit& e) { press(e, Qt::Key_Backspace); };
    const Case cases[] = {
        {"typing after a paste", paste, typing, UndoKind::Paste, UndoKind::Typing},
        {"paste after typing", typing, paste, UndoKind::Typing, UndoKind::Paste},
        {"paste after a paste", paste, paste, UndoKind::Paste, UndoKind::Paste},
        {"typing after a rich-text paste", pasteRtf, typing, UndoKind::Paste, UndoKind::Typing},
        {"rich-text paste after typing", typing, pasteRtf, UndoKind::Typing, UndoKind::Paste},
        {"deleting after typing", typing, deleting, UndoKind::Typing, UndoKind::Delete},
        {"typing after deleting", deleting, typing, UndoKind::Delete, UndoKind::Typing},
    };
    for (const Case& c : cases) {
        RichEdit edit;
        load(edit, "base");
        edit.setSelection(4, 0);
        c.first(edit);
        const QString afterFirst = edit.text();
        c.second(edit);
        EXPECT_EQ(edit.undoKind(), c.secondKind) << c.name;
        edit.undo();
        EXPECT_EQ(edit.text(), afterFirst) << c.name;
        EXPECT_EQ(edit.undoKind(), c.firstKind) << c.name;
        edit.undo();
        EXPECT_EQ(edit.text(), QString("base")) << c.name;
    }
}

// Typing keeps its run of keys in one step, as the control does.
TEST(RichEditUndo, TypedCharactersAreOneStep)
{
    RichEdit edit;
    load(edit, "base");
    edit.setSelection(4, 0);
    type(edit, " more words");
    edit.undo();
    EXPECT_EQ(edit.text(), QString("base"));
    EXPECT_FALSE(edit.canUndo());
}

// --- protected text -------------------------------------------------------------------------

TEST(RichEditProtection, EveryEditPathAsksAndIsRefusedByDefault)
{
    struct Case {
        const char* name;
        std::function<void(RichEdit&)> edit;
    };
    const std::vector<Case> cases = {
        {"typing inside", [](RichEdit& e) { e.setSelection(6, 0); type(e, "x"); }},
        {"typing over", [](RichEdit& e) { e.setSelection(3, 5); type(e, "x"); }},
        {"backspace", [](RichEdit& e) { e.setSelection(9, 0); press(e, Qt::Key_Backspace); }},
        {"delete key", [](RichEdit& e) { e.setSelection(4, 0); press(e, Qt::Key_Delete); }},
        {"cut", [](RichEdit& e) { e.setSelection(2, 4); e.cut(); }},
        {"paste", [](RichEdit& e) { QApplication::clipboard()->setText("zz"); e.setSelection(5, 2); e.paste(); }},
        {"replace", [](RichEdit& e) { e.setSelection(4, 1); e.replaceSelection("q"); }},
        {"delete selection", [](RichEdit& e) { e.setSelection(0, 9); e.deleteSelection(); }},
        {"unprotect", [](RichEdit& e) {
             e.setSelection(4, 2);
             CharAttributes a;
             a.mask = CharAttributes::Protected;
             e.setCharAttributes(CharScope::Selection, a);
         }},
    };
    for (const Case& c : cases) {
        for (bool allow : {false, true}) {
            RichEdit edit;
            load(edit, "abc locked def"); // "locked" is 4..9
            protect(edit, 4, 6);
            const QString before = edit.text();
            int asked = 0;
            QObject::connect(&edit, &RichEdit::protectChange, [&](int, int, bool& ok) {
                ++asked;
                ok = allow;
            });
            c.edit(edit);
            EXPECT_EQ(asked, 1) << c.name;
            if (!allow) {
                EXPECT_EQ(edit.text(), before) << c.name;
                EXPECT_TRUE(edit.charAttributes(CharScope::Selection).isProtected || edit.text() == before) << c.name;
            }
        }
    }
}

TEST(RichEditProtection, OverwritingTheFirstProtectedCharacterAsks)
{
    RichEdit edit;
    load(edit, "abc locked def");
    protect(edit, 4, 6);
    press(edit, Qt::Key_Insert);
    ASSERT_TRUE(edit.overwriteMode());
    int asked = 0;
    QObject::connect(&edit, &RichEdit::protectChange, [&](int, int, bool&) { ++asked; });
    edit.setSelection(3, 0); // the space before "locked": its format is not protected
    type(edit, "x");
    EXPECT_EQ(edit.text(), QString("abcxlocked def"));
    type(edit, "y");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(edit.text(), QString("abcxlocked def"));
    press(edit, Qt::Key_Insert);
    EXPECT_FALSE(edit.overwriteMode());
}

TEST(RichEditProtection, ASelectionWithProtectedTextCannotBeDraggedAway)
{
    for (bool locked : {false, true}) {
        RichEdit edit;
        edit.resize(300, 200);
        edit.show();
        load(edit, "abc locked def");
        if (locked)
            protect(edit, 4, 6);
        edit.setSelection(2, 6);
        QTextCursor c(edit.document());
        c.setPosition(5);
        const QPointF at = edit.cursorRect(c).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, edit.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit.viewport(), &press);
        // Pressing inside an unprotected selection keeps it, ready to be dragged.
        EXPECT_EQ(edit.selLength(), locked ? 0 : 6) << locked;
        QMouseEvent release(QEvent::MouseButtonRelease, at, edit.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit.viewport(), &release);
    }
}

TEST(RichEditProtection, EditsAwayFromProtectedTextDoNotAsk)
{
    RichEdit edit;
    load(edit, "abc locked def");
    protect(edit, 4, 6);
    int asked = 0;
    QObject::connect(&edit, &RichEdit::protectChange, [&](int, int, bool&) { ++asked; });
    edit.setSelection(1, 0);
    type(edit, "x");
    edit.setSelection(13, 0);
    press(edit, Qt::Key_Backspace);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(edit.text(), QString("axbc locked ef"));
}

// --- streams and layout together ---------------------------------------------------------

TEST(RichEditStreams, RtfInAndOutAndItsPageBreaks)
{
    RichEdit edit;
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 one\\par two\\page three\\par "
                           "{\\b four}}";
    ASSERT_TRUE(edit.streamIn(rtf, StreamFormat::Rtf).ok());
    EXPECT_EQ(edit.textRange(0, -1), QString("one\rtwo\rthree\rfour"));
    EXPECT_FALSE(edit.isModified());
    // The hard break starts "three" on a new page.
    const QRect page(0, 0, 9000, 14000);
    std::vector<int> starts;
    for (int at = 0; at < edit.length();) {
        starts.push_back(at);
        at = edit.formatRange(at, edit.length(), page, page, nullptr);
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 8}));
    edit.releaseFormatRange();

    edit.setSelection(14, 4);
    const QByteArray part = edit.streamOut(StreamFormat::Rtf, RichEdit::StreamScope::Selection);
    RichEdit other;
    ASSERT_TRUE(other.streamIn(part, StreamFormat::Rtf).ok());
    EXPECT_EQ(other.textRange(0, -1), QString("four"));
    other.setSelection(0, 4);
    EXPECT_TRUE(other.charAttributes(CharScope::Selection).bold);
}

// Loading with the view set up first gives the same document as loading and then
// zooming, laid out for the zoomed width.
TEST(RichEditStreams, LoadingWithTheViewGivesTheSameDocument)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                           "\\pard\\qc\\sb120 {\\b Title}\\par\\pard\\li720\\fi-360 {\\cf1 red} and "
                           "{\\ul under}\\par\\pard\\page last\\par}";
    RichEdit plain, viewed;
    plain.resize(500, 400);
    viewed.resize(500, 400);
    ASSERT_TRUE(plain.streamIn(rtf, StreamFormat::Rtf).ok());
    plain.setZoom(3, 2);
    ASSERT_TRUE(viewed.streamIn(rtf, StreamFormat::Rtf, RichEdit::View{3, 2}).ok());
    EXPECT_EQ(viewed.streamOut(StreamFormat::Rtf).toStdString(), plain.streamOut(StreamFormat::Rtf).toStdString());
    EXPECT_EQ(viewed.zoomFactor(), 1.5);
    EXPECT_EQ(viewed.document()->textWidth(), plain.document()->textWidth());
    EXPECT_FALSE(viewed.isModified());
    EXPECT_FALSE(viewed.canUndo());
    EXPECT_EQ(viewed.selStart(), 0);
}

TEST(RichEditStreams, LayoutFollowsEdits)
{
    RichEdit edit;
    load(edit, "a\r\nb");
    const QRect page(0, 0, 9000, 14000);
    EXPECT_EQ(edit.formatRange(0, edit.length(), page, page, nullptr), 3);
    edit.setSelection(3, 0);
    type(edit, "cd");
    // The cached layout was dropped with the edit: the new text is counted.
    EXPECT_EQ(edit.formatRange(0, edit.length(), page, page, nullptr), 5);
}

TEST(RichEditUndo, DropIsOneDragAndDropStepAndAsksForProtectedText)
{
    for (bool locked : {false, true}) {
        RichEdit edit;
        edit.resize(300, 200);
        edit.show();
        load(edit, "drop here");
        if (locked)
            protect(edit, 0, 9);
        QMimeData mime;
        mime.setText("XY");
        QTextCursor c(edit.document());
        c.setPosition(5);
        const QPointF at = edit.cursorRect(c).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit.viewport(), &drop);
        if (locked) {
            EXPECT_EQ(edit.text(), QString("drop here"));
        } else {
            EXPECT_EQ(edit.text(), QString("drop XYhere"));
            EXPECT_EQ(edit.undoKind(), UndoKind::DragDrop);
        }
    }
}
