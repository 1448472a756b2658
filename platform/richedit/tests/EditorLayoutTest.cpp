// The control's layout of an edit inside one paragraph, checked against Qt's own
// layout of the same text: after each case's edits the geometry, the painted view at
// several scroll positions and the hit tests must not change when Qt lays the whole
// document out again.
#include "EditorLayout.h"
#include "RichEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr int kFiller = 40; // paragraphs after the one a case edits: a view several screens tall

QString fillerText(int i)
{
    return QStringLiteral("Paragraph %1 has ordinary words that wrap across the width of the view, "
                          "repeated so that it takes a few lines in every paragraph.")
        .arg(i);
}

void key(RichEdit& edit, int code, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, code, mods, text);
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QCoreApplication::sendEvent(&edit, &press);
    QCoreApplication::sendEvent(&edit, &release);
}

void type(RichEdit& edit, const QString& text)
{
    for (const QChar c : text)
        key(edit, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, QString(c));
}

void caretTo(RichEdit& edit, int position)
{
    QTextCursor c(edit.document());
    c.setPosition(position);
    edit.setTextCursor(c);
}

// The start of paragraph `n`.
int paragraph(RichEdit& edit, int n) { return edit.document()->findBlockByNumber(n).position(); }

struct Geometry {
    QSizeF size;
    std::vector<QRectF> blocks;
    std::vector<QRectF> lines; // relative to their paragraph, with the natural width as height's partner
    std::vector<int> lineStarts;
    std::vector<QImage> views;
    std::vector<int> hits;
};

Geometry capture(RichEdit& edit)
{
    Geometry g;
    QTextDocument* doc = edit.document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // Painted and hit-tested first, from the top down to the bottom: what a user sees
    // of the layout as it is.
    QScrollBar* bar = edit.verticalScrollBar();
    for (const int value : {0, bar->maximum() / 3, 2 * bar->maximum() / 3, bar->maximum()}) {
        bar->setValue(value);
        QApplication::processEvents();
        g.views.push_back(edit.viewport()->grab().toImage());
    }
    const QSizeF size = layout->documentSize();
    for (qreal y = 0; y < size.height(); y += 37)
        for (const qreal x : {2.0, size.width() / 3, size.width() - 4})
            g.hits.push_back(layout->hitTest(QPointF(x, y), Qt::FuzzyHit));
    g.size = size;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        g.blocks.push_back(layout->blockBoundingRect(b));
        const QTextLayout* tl = b.layout();
        for (int i = 0; tl && i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            g.lines.push_back(QRectF(line.x(), line.y(), line.naturalTextWidth(), line.height()));
            g.lineStarts.push_back(line.textStart());
        }
    }
    return g;
}

struct Case {
    const char* name;
    // Fills paragraph 1 (and what it needs around it); the filler follows.
    std::function<void(QTextCursor&)> build;
    std::function<void(RichEdit&)> edit;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

QTextBlockFormat with(const std::function<void(QTextBlockFormat&)>& set)
{
    QTextBlockFormat f;
    set(f);
    return f;
}

void plainParagraph(QTextCursor& c) { c.insertText(fillerText(-1)); }

// The paragraph a case edits, with a block format of its own.
std::function<void(QTextCursor&)> formatted(std::function<void(QTextBlockFormat&)> set,
                                            QString text = fillerText(-1))
{
    return [set, text](QTextCursor& c) {
        c.setBlockFormat(with(set));
        c.insertText(text);
    };
}

// Keys typed in the middle of paragraph 1.
std::function<void(RichEdit&)> typeInTheMiddle(QString text)
{
    return [text](RichEdit& edit) {
        caretTo(edit, paragraph(edit, 1) + 20);
        type(edit, text);
    };
}

// Long paragraphs, then paragraphs shorter than what deletions in the long ones take
// away: Qt's index of positions below, shifted by such deletions, would point at
// paragraphs too far down.
void shortParagraphsBelow(QTextCursor& c)
{
    for (int i = 0; i < 12; ++i) {
        c.insertText(fillerText(i));
        c.insertBlock();
    }
    for (int i = 0; i < 300; ++i) {
        c.insertText(QStringLiteral("x"));
        c.insertBlock();
    }
    c.insertText(fillerText(-1));
}

void deleteInTheFirstParagraphs(RichEdit& edit)
{
    for (int n = 1; n <= 12; ++n) {
        caretTo(edit, paragraph(edit, n) + 12);
        for (int i = 0; i < 7; ++i)
            key(edit, Qt::Key_Delete);
    }
}

void shortLine(QTextCursor& c) { c.insertText(QStringLiteral("One short line.")); }

// The second word of paragraph 1 set in another size.
std::function<void(RichEdit&)> wordAtSize(qreal points)
{
    return [points](RichEdit& edit) {
        QTextCursor c(edit.document());
        c.setPosition(paragraph(edit, 1) + 4);
        c.setPosition(paragraph(edit, 1) + 9, QTextCursor::KeepAnchor);
        QTextCharFormat size;
        size.setFontPointSize(points);
        c.mergeCharFormat(size);
    };
}

const Case kCases[] = {
    {"TypingInAPlainParagraph", plainParagraph, typeInTheMiddle(QStringLiteral("abc de"))},
    {"TypingAtTheStartOfTheFirstParagraph", plainParagraph,
     [](RichEdit& edit) {
         caretTo(edit, 0);
         type(edit, QStringLiteral("aa a"));
     }},
    {"TypingAtTheEndOfTheDocument", plainParagraph,
     [](RichEdit& edit) {
         caretTo(edit, edit.length());
         type(edit, QStringLiteral(" aaa"));
     }},
    {"TypingWrapsALine", plainParagraph, typeInTheMiddle(QString(120, QLatin1Char('a')))},
    {"BackspaceAndDeleteInPlace", plainParagraph,
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 1) + 30);
         for (int i = 0; i < 4; ++i)
             key(edit, Qt::Key_Backspace);
         for (int i = 0; i < 3; ++i)
             key(edit, Qt::Key_Delete);
     }},
    {"DeletingInSeveralParagraphsThenPaintingBelow", plainParagraph,
     [](RichEdit& edit) {
         // Each deletion leaves its paragraph as tall as it was and shifts every
         // position below it: what Qt's index of positions must not be left with.
         for (const int n : {12, 4, 1, 20}) {
             caretTo(edit, paragraph(edit, n) + 10);
             for (int i = 0; i < 6; ++i)
                 key(edit, Qt::Key_Delete);
         }
     }},
    {"DeletingAboveShortParagraphs", shortParagraphsBelow, deleteInTheFirstParagraphs},
    {"DeletingAboveThenSplittingBelow", shortParagraphsBelow,
     [](RichEdit& edit) {
         deleteInTheFirstParagraphs(edit);
         caretTo(edit, edit.length() - 5);
         key(edit, Qt::Key_Return);
     }},
    {"DeletingThenWrappingTheSameParagraph", shortParagraphsBelow,
     [](RichEdit& edit) {
         deleteInTheFirstParagraphs(edit);
         caretTo(edit, paragraph(edit, 1) + 12);
         type(edit, QString(90, QLatin1Char('a')));
     }},
    {"TypingAboveShortParagraphs",
     [](QTextCursor& c) {
         for (int i = 0; i < 300; ++i) {
             c.insertText(QStringLiteral("x"));
             c.insertBlock();
         }
         c.insertText(fillerText(-1));
     },
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 0) + 5);
         type(edit, QStringLiteral("aaaa"));
     }},
    {"TallerWordInAShortLine", shortLine, wordAtSize(20)},
    {"SmallerWordInAShortLine", shortLine, wordAtSize(6)},
    {"JoiningTwoParagraphs", plainParagraph,
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 2));
         key(edit, Qt::Key_Backspace);
         type(edit, QStringLiteral("a"));
     }},
    {"SplittingAParagraph", plainParagraph,
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 1) + 25);
         key(edit, Qt::Key_Return);
         type(edit, QStringLiteral("a"));
     }},
    {"CentredParagraph", formatted([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignHCenter); }),
     typeInTheMiddle(QStringLiteral("abc"))},
    {"RightAlignedParagraph", formatted([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); }),
     typeInTheMiddle(QStringLiteral("abc"))},
    {"JustifiedParagraph", formatted([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignJustify); }),
     typeInTheMiddle(QStringLiteral("ab c"))},
    {"IndentsAndAFirstLineIndent", formatted([](QTextBlockFormat& f) {
         f.setLeftMargin(40);
         f.setRightMargin(25);
         f.setTextIndent(-20);
         f.setTopMargin(12);
         f.setBottomMargin(9);
     }),
     typeInTheMiddle(QStringLiteral("abc a"))},
    {"ProportionalLineHeight",
     formatted([](QTextBlockFormat& f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); }),
     typeInTheMiddle(QStringLiteral("abc"))},
    {"FixedLineHeight", formatted([](QTextBlockFormat& f) { f.setLineHeight(30, QTextBlockFormat::FixedHeight); }),
     typeInTheMiddle(QStringLiteral("abc"))},
    {"TabStops",
     formatted([](QTextBlockFormat& f) { f.setTabPositions({QTextOption::Tab(120, QTextOption::RightTab)}); },
               QStringLiteral("Name\tvalue and more words that follow the tab stop to wrap the line a few times")),
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 1) + 2);
         type(edit, QStringLiteral("aa"));
         key(edit, Qt::Key_Tab, QStringLiteral("\t"));
     }},
    {"ListItem",
     [](QTextCursor& c) {
         QTextListFormat list;
         list.setStyle(QTextListFormat::ListDecimal);
         c.createList(list);
         c.insertText(fillerText(-1));
     },
     typeInTheMiddle(QStringLiteral("abc"))},
    {"RightToLeftParagraph",
     formatted([](QTextBlockFormat& f) { f.setLayoutDirection(Qt::RightToLeft); },
               QString::fromUtf8("שלום עולם זה טקסט ארוך שעובר על פני כמה שורות בתצוגה כדי לבדוק את הפריסה")),
     typeInTheMiddle(QString::fromUtf8("אב"))},
    {"TextThatTurnsTheParagraphRightToLeft", plainParagraph,
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 1));
         key(edit, Qt::Key_unknown, QString::fromUtf8("ש"));
     }},
    {"ParagraphBeforeATable",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("short"));
         c.insertTable(2, 2);
         c.movePosition(QTextCursor::End);
     },
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 1) + 2);
         type(edit, QStringLiteral("aa"));
     }},
    {"EmptyParagraphBeforeATable",
     [](QTextCursor& c) {
         c.insertTable(2, 2);
         c.movePosition(QTextCursor::End);
     },
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 1));
         type(edit, QStringLiteral("aa"));
     }},
    {"TypingInATableCell",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("before"));
         QTextTable* table = c.insertTable(2, 2);
         QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
         cell.insertText(QStringLiteral("a cell"));
         c.movePosition(QTextCursor::End);
     },
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 2) + 2);
         type(edit, QStringLiteral("aa"));
     }},
    {"PictureInTheParagraph",
     [](QTextCursor& c) {
         QImage image(40, 30, QImage::Format_RGB32);
         image.fill(Qt::red);
         c.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("test:pic")), image);
         c.insertText(QStringLiteral("Text beside "));
         c.insertImage(QStringLiteral("test:pic"));
         c.insertText(QStringLiteral(" a picture that stands in the line and more words to wrap it around"));
     },
     typeInTheMiddle(QStringLiteral("ab"))},
    {"BiggerTextInTheParagraph", plainParagraph,
     [](RichEdit& edit) {
         caretTo(edit, paragraph(edit, 1) + 10);
         QTextCharFormat big;
         big.setFontPointSize(30);
         QTextCursor c = edit.textCursor();
         c.setCharFormat(big);
         edit.setTextCursor(c);
         type(edit, QStringLiteral("A"));
     }},
    {"BoldWord", plainParagraph,
     [](RichEdit& edit) {
         QTextCursor c(edit.document());
         c.setPosition(paragraph(edit, 1) + 10);
         c.setPosition(paragraph(edit, 1) + 16, QTextCursor::KeepAnchor);
         QTextCharFormat bold;
         bold.setFontWeight(QFont::Bold);
         c.mergeCharFormat(bold);
     }},
    {"ParagraphFormatChanged", plainParagraph,
     [](RichEdit& edit) {
         QTextCursor c(edit.document());
         c.setPosition(paragraph(edit, 1) + 3);
         c.mergeBlockFormat(with([](QTextBlockFormat& f) {
             f.setLeftMargin(60);
             f.setAlignment(Qt::AlignRight);
         }));
         type(edit, QStringLiteral("a"));
     }},
    {"UndoAndRedo", plainParagraph,
     [](RichEdit& edit) {
         typeInTheMiddle(QStringLiteral("abc"))(edit);
         edit.undo();
         edit.redo();
         edit.undo();
     }},
    {"ZoomedView", plainParagraph,
     [](RichEdit& edit) {
         edit.setZoom(6, 5);
         QApplication::processEvents();
         typeInTheMiddle(QStringLiteral("abc a"))(edit);
     }},
    {"DetectedAddressInTheParagraph",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("See www.example.com/page for the words that wrap across the view a few times"));
     },
     [](RichEdit& edit) {
         edit.setAutoUrlDetect(true);
         QApplication::processEvents();
         caretTo(edit, paragraph(edit, 1) + 2);
         type(edit, QStringLiteral("aa"));
         QApplication::processEvents();
     }},
};

class EditorLayoutCase : public ::testing::TestWithParam<Case> {};

TEST_P(EditorLayoutCase, LaysTheEditOutAsQtDoes)
{
    RichEdit edit;
    edit.resize(420, 300);
    edit.setDefaultFont(QStringLiteral("DejaVu Sans"), 11);
    {
        QTextCursor c(edit.document());
        c.insertText(QStringLiteral("First paragraph."));
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        GetParam().build(c);
        for (int i = 0; i < kFiller; ++i) {
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
            c.insertText(fillerText(i));
        }
    }
    edit.show();
    QApplication::processEvents();
    GetParam().edit(edit);
    QApplication::processEvents();
    const Geometry laid = capture(edit);

    // Qt lays every paragraph out again.
    edit.document()->markContentsDirty(0, edit.document()->characterCount());
    QApplication::processEvents();
    const Geometry qt = capture(edit);

    EXPECT_EQ(laid.size, qt.size);
    EXPECT_EQ(laid.blocks, qt.blocks);
    EXPECT_EQ(laid.lines, qt.lines);
    EXPECT_EQ(laid.lineStarts, qt.lineStarts);
    EXPECT_EQ(laid.hits, qt.hits);
    ASSERT_EQ(laid.views.size(), qt.views.size());
    for (size_t i = 0; i < laid.views.size(); ++i)
        EXPECT_TRUE(laid.views[i] == qt.views[i]) << "view " << i << " of " << laid.views.size();
}

INSTANTIATE_TEST_SUITE_P(Edits, EditorLayoutCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Typing in a long document is laid out in the paragraph typed in: the paragraphs after
// it are not laid out or moved again for each key.
TEST(EditorLayout, TypingInAParagraphIsLaidOutInPlace)
{
    RichEdit edit;
    edit.resize(420, 300);
    {
        QTextCursor c(edit.document());
        c.insertText(QStringLiteral("A short paragraph."));
        for (int i = 0; i < 200; ++i) {
            c.insertBlock();
            c.insertText(fillerText(i));
        }
    }
    edit.show();
    QApplication::processEvents();
    auto* layout = dynamic_cast<EditorLayout*>(edit.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    const QTextLayout* last = edit.document()->lastBlock().layout();
    const QPointF lastAt = last->position();
    caretTo(edit, 7);
    const int before = layout->inPlaceEdits();
    type(edit, QStringLiteral("ab"));
    EXPECT_EQ(layout->inPlaceEdits(), before + 2);
    EXPECT_EQ(last->position(), lastAt);
}

// Without word wrap the lines grow with the text: every edit goes to Qt's layout.
TEST(EditorLayout, LinesThatDoNotWrapAreLaidOutByQt)
{
    RichEdit edit;
    edit.resize(420, 300);
    edit.setWordWrap(false);
    QTextCursor(edit.document()).insertText(fillerText(0));
    edit.show();
    QApplication::processEvents();
    auto* layout = dynamic_cast<EditorLayout*>(edit.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    const qreal width = layout->documentSize().width();
    caretTo(edit, edit.length());
    type(edit, QString(20, QLatin1Char('a')));
    EXPECT_EQ(layout->inPlaceEdits(), 0);
    EXPECT_GT(layout->documentSize().width(), width);
}

} // namespace
