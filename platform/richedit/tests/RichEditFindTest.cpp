#include "RichEdit.h"
#include "RichEditFind.h"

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
