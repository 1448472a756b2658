// Faults: on screen a list "starting at 5" showed 1-4, "a)" showed as "a." and "(1)"
// as "1.", an interrupted list and nested levels did not restart, outline numbers
// showed as "1.", the first nested number took the heading's font, every bullet was
// a disc, and wrapped lines of an item stood deeper than its first line. The control
// draws the labels itself now, as the pages do.
#include "ListLabels.h"
#include "ListSamples.h"
#include "RichEdit.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextList>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

TEST(RichEditLists, EveryParagraphShowsItsOwnLabel)
{
    RichEdit edit;
    listsamples::build(*edit.document());
    ListLabelCache cache;
    QTextBlock b = edit.document()->begin();
    for (const listsamples::Item& item : listsamples::items()) {
        ASSERT_TRUE(b.isValid());
        EXPECT_EQ(cache.labelOf(b).text, QString::fromUtf8(item.expected)) << item.text;
        b = b.next();
    }
}

TEST(RichEditLists, LabelsTakeTheItemsFontOrTheirOwn)
{
    RichEdit edit;
    listsamples::build(*edit.document());
    ListLabelCache cache;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        const DrawnListLabel label = cache.labelOf(b);
        if (label.text.isEmpty())
            continue;
        // The first item after the 20-point heading too.
        EXPECT_EQ(label.format.font().pointSize(), 12) << b.text().toStdString();
    }
    const QTextBlock check = edit.document()->findBlockByNumber(16);
    ASSERT_EQ(check.text(), QString("Check bullet"));
    EXPECT_EQ(cache.labelOf(check).format.font().family(), QString("DejaVu Sans"));
}

// The labels are counted as far as a repaint asks and kept; an edit recounts from
// just before it, and the result is what a fresh count gives.
TEST(RichEditLists, LabelsAfterEditsAreWhatAFreshCountGives)
{
    RichEdit edit;
    listsamples::build(*edit.document());
    ListLabelCache kept;
    auto labels = [](ListLabelCache& cache, const QTextDocument& doc) {
        QStringList out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            out << cache.labelOf(b).text;
        return out;
    };
    labels(kept, *edit.document());
    struct Edit {
        const char* name;
        int block;
        std::function<void(QTextCursor&)> change;
    };
    const Edit edits[] = {
        {"paragraph taken out of a list", 0, [](QTextCursor& c) {
             QTextBlockFormat f = c.blockFormat();
             setNumbering(f, Numbering::None, NumberingStyle::Period);
             c.setBlockFormat(f);
         }},
        {"interruption joined to the list", 2, [](QTextCursor& c) {
             c.movePosition(QTextCursor::StartOfBlock);
             c.deletePreviousChar();
         }},
        {"new item typed", 9, [](QTextCursor& c) {
             c.movePosition(QTextCursor::EndOfBlock);
             c.insertBlock();
             c.insertText("typed item");
         }},
    };
    for (const Edit& e : edits) {
        QTextCursor c(edit.document()->findBlockByNumber(e.block));
        e.change(c);
        kept.invalidateFrom(*edit.document(), c.position());
        ListLabelCache fresh;
        EXPECT_EQ(labels(kept, *edit.document()), labels(fresh, *edit.document())) << e.name;
    }
}

TEST(RichEditLists, WrappedLinesOfAnItemStandWithItsFirstLine)
{
    RichEdit edit;
    edit.resize(400, 600);
    listsamples::build(*edit.document());
    edit.show();
    QApplication::processEvents();
    const QTextBlock item = edit.document()->lastBlock();
    const QTextLayout* layout = item.layout();
    ASSERT_GT(layout->lineCount(), 2);
    EXPECT_EQ(layout->lineAt(1).x(), layout->lineAt(0).x());
    EXPECT_EQ(layout->lineAt(2).x(), layout->lineAt(0).x());
    // At the paragraph's left indent: 720 twips, 48 pixels; Qt adds no list indent.
    EXPECT_NEAR(layout->lineAt(0).x(), 48, 1);
}

namespace {

// The label area (left of the text) of a one-paragraph list on screen.
QImage labelArea(Numbering kind, NumberingStyle style, int start, const char* levelText)
{
    RichEdit edit;
    edit.resize(300, 80);
    QTextCursor c(edit.document());
    QTextBlockFormat bf;
    setNumbering(bf, kind, style, start);
    if (levelText)
        bf.setProperty(RichTextProperty::ListLevelText, QString::fromUtf8(levelText));
    setIndents(bf, 720, -360, 0);
    c.setBlockFormat(bf);
    QTextCharFormat cf;
    cf.setFontFamilies({"DejaVu Sans"});
    cf.setFontPointSize(12);
    c.insertText("item", cf);
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::Style(qtListStyle(kind)));
    c.createList(lf);
    edit.show();
    QApplication::processEvents();
    return edit.viewport()->grab().toImage().copy(0, 0, 48, 30);
}

} // namespace

// What Qt's own markers cannot tell apart, the screen must.
TEST(RichEditLists, LabelsQtCannotDrawShowOnScreen)
{
    struct Case {
        const char* name;
        Numbering kind;
        NumberingStyle style;
        int start;
        const char* levelText;
    };
    const Case plain{"1.", Numbering::Arabic, NumberingStyle::Period, 1, nullptr};
    const Case cases[] = {
        {"start at 5", Numbering::Arabic, NumberingStyle::Period, 5, nullptr},
        {"(1)", Numbering::Arabic, NumberingStyle::Enclosed, 1, nullptr},
        {"1.1.", Numbering::Arabic, NumberingStyle::Period, 1, "%1.1."},
    };
    const QImage reference = labelArea(plain.kind, plain.style, plain.start, plain.levelText);
    for (const Case& c : cases)
        EXPECT_NE(labelArea(c.kind, c.style, c.start, c.levelText), reference) << c.name;
    EXPECT_NE(labelArea(Numbering::LowerLetter, NumberingStyle::Parenthesis, 1, nullptr),
              labelArea(Numbering::LowerLetter, NumberingStyle::Period, 1, nullptr))
        << "a) against a.";
    EXPECT_NE(labelArea(Numbering::Bullet, NumberingStyle::Period, 1, "\u25AA"),
              labelArea(Numbering::Bullet, NumberingStyle::Period, 1, "\u2013"))
        << "square against dash bullet";
}
