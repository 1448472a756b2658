#include "RichEdit.h"
#include "RichEditFind.h"
#include "RichEditFindDialog.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace platform;

TEST(RichEditFind, Table)
{
    QTextDocument doc;
    // Positions: "The cat" 0..6, break 7, "concatenate Cat." 8..23
    doc.setPlainText("The cat\nconcatenate Cat.");
    using O = FindOption;
    struct Case {
        const char* what;
        int from;
        FindOptions options;
        int expected;
    };
    const Case cases[] = {
        {"cat", 0, O::None, 4},
        {"cat", 5, O::None, 11},                         // inside "concatenate"
        {"cat", 5, O::WholeWord, 20},                    // "Cat" as a word, any case
        {"cat", 5, O::WholeWord | O::MatchCase, -1},     // no wrap back to "cat" at 4
        {"Cat", 0, O::MatchCase, 20},
        {"CAT", 0, O::None, 4},
        {"t\rc", 0, O::None, 6},                         // a paragraph break is one CR
        {"cat", 24, O::Backward, 20},
        {"cat", 20, O::Backward, 11},                    // the match must end before from
        {"cat", 20, O::Backward | O::WholeWord, 4},
        {"cat", 4, O::Backward, -1},                     // no wrap to the end
        {"cat", 7, O::Backward, 4},
        {"", 0, O::None, -1},
        {"cat", 100, O::None, -1},
        {"nate", -5, O::None, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findText(doc, c.what, c.from, c.options), c.expected) << c.what << " from " << c.from;
    // A limit: forward matches must end by `to`, backward ones start at or after it.
    EXPECT_EQ(findText(doc, "cat", 5, O::None, 13), -1);
    EXPECT_EQ(findText(doc, "cat", 5, O::None, 14), 11);
    EXPECT_EQ(findText(doc, "cat", 24, O::Backward, 12), 20);
    EXPECT_EQ(findText(doc, "cat", 20, O::Backward, 12), -1);
}

TEST(RichEditFind, FindNextSelectsAndMovesOn)
{
    RichEdit edit;
    ASSERT_TRUE(edit.streamIn(QByteArray("one two one two"), StreamFormat::AnsiText).ok());
    edit.setSelection(0, 0);
    ASSERT_TRUE(edit.findNext("two", FindOption::None));
    EXPECT_EQ(edit.selStart(), 4);
    EXPECT_EQ(edit.selLength(), 3);
    ASSERT_TRUE(edit.findNext("two", FindOption::None));
    EXPECT_EQ(edit.selStart(), 12);
    EXPECT_FALSE(edit.findNext("two", FindOption::None)); // no wrap
    EXPECT_EQ(edit.selStart(), 12);                       // selection kept on a miss
    ASSERT_TRUE(edit.findNext("ONE", FindOption::Backward));
    EXPECT_EQ(edit.selStart(), 8);
}

namespace {

struct Editor {
    RichEdit edit;
    QStringList notFound;
    explicit Editor(const QByteArray& text)
    {
        EXPECT_TRUE(edit.streamIn(text, StreamFormat::AnsiText).ok());
        QObject::connect(&edit, &RichEdit::textNotFound, [this](const QString& t) { notFound << t; });
    }
};

} // namespace

TEST(RichEditFindDialogs, FindNextRepeatsTheLastSearchAndReportsMisses)
{
    Editor e("cat dog cat");
    EXPECT_FALSE(e.edit.repeatFind()); // no search yet
    RichEditFindDialog* find = e.edit.showFindDialog("cat");
    ASSERT_TRUE(find->findNext());
    EXPECT_EQ(e.edit.selStart(), 0);
    ASSERT_TRUE(e.edit.repeatFind());
    EXPECT_EQ(e.edit.selStart(), 8);
    EXPECT_FALSE(e.edit.repeatFind()); // no wrap
    EXPECT_EQ(e.notFound, QStringList{"cat"});
    // Upwards from the selection's start.
    find->setOptions(FindOption::Backward);
    ASSERT_TRUE(e.edit.repeatFind());
    EXPECT_EQ(e.edit.selStart(), 0);
    // An empty search text now: nothing is repeated, nothing reported.
    find->setFindText("");
    EXPECT_FALSE(e.edit.repeatFind());
    EXPECT_EQ(e.notFound.size(), 1);
}

TEST(RichEditFindDialogs, DialogTextsAndSharing)
{
    Editor e("alpha beta");
    RichEditFindDialog* find = e.edit.showFindDialog("beta");
    EXPECT_EQ(e.edit.showFindDialog(""), find);          // one dialog, text kept
    EXPECT_EQ(find->findText(), QString("beta"));
    RichEditFindDialog* replace = e.edit.showReplaceDialog("", "");
    EXPECT_NE(replace, find);
    EXPECT_EQ(replace->findText(), QString("beta"));      // starts with the find text
    EXPECT_EQ(replace->replaceText(), QString());
    e.edit.showReplaceDialog("alpha", "");
    EXPECT_EQ(replace->findText(), QString("alpha"));
    EXPECT_EQ(find->findText(), QString("beta"));
    Editor other("x");
    EXPECT_NE(other.edit.showFindDialog(""), find);     // each editor has its own
    EXPECT_EQ(other.edit.showFindDialog("")->findText(), QString());
}

TEST(RichEditFindDialogs, ReplaceAndReplaceAll)
{
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        int selStart, selLength;
        int replaced;
        const char* result;
        bool notFound;
    };
    const Case cases[] = {
        {"a cat, a cat, a cat", "cat", "dog", 0, 0, 3, "a dog, a dog, a dog", false},
        // The selected match is replaced first; nothing beyond it is reported.
        {"one cat", "cat", "dog", 4, 3, 1, "one dog", true},
        {"aaa", "a", "aa", 0, 0, 3, "aaaaaa", false},
        {"none here", "cat", "dog", 0, 0, 0, "none here", true},
    };
    for (const Case& c : cases) {
        Editor e(c.text);
        e.edit.setSelection(c.selStart, c.selLength);
        RichEditFindDialog* replace = e.edit.showReplaceDialog(c.what, c.with);
        EXPECT_EQ(replace->replaceAll(), c.replaced) << c.text;
        EXPECT_EQ(e.edit.text(), QString(c.result)) << c.text;
        EXPECT_EQ(!e.notFound.isEmpty(), c.notFound) << c.text;
    }

    Editor e("cat cat");
    RichEditFindDialog* replace = e.edit.showReplaceDialog("cat", "dog");
    ASSERT_TRUE(replace->findNext());
    ASSERT_TRUE(replace->replace()); // replaces the first and selects the second
    EXPECT_EQ(e.edit.text(), QString("dog cat"));
    EXPECT_EQ(e.edit.selStart(), 4);
    EXPECT_FALSE(replace->replace());
    EXPECT_EQ(e.edit.text(), QString("dog dog"));
    EXPECT_EQ(e.notFound, QStringList{"cat"});
}
