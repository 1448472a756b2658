// The control's layout of an edit inside one paragraph, checked against Qt's own
// layout of the same text: after each case's edits the geometry, the painted view at
// several scroll positions and the hit tests must not change when Qt lays the whole
// document out again.
#include "EditorLayout.h"
#include "RichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <functional>
#include <random>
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

// A zoom step lays the whole document out again, below the view on Qt's timer: the
// paragraphs not reached yet have no geometry.
void waitForTheWholeLayout(RichEdit& edit)
{
    const auto* layout = dynamic_cast<const QTextDocumentLayout*>(edit.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    const QDeadlineTimer hangGuard(std::chrono::seconds(60));
    QApplication::processEvents();
    while (layout->layoutStatus() < 100 && !hangGuard.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(layout->layoutStatus(), 100);
}

// The view as it is laid out (painted, hit-tested, measured), then after Qt has laid
// every paragraph out again.
void expectLaidOutAsQtLaysItOut(RichEdit& edit)
{
    waitForTheWholeLayout(edit);
    const Geometry laid = capture(edit);
    edit.document()->markContentsDirty(0, edit.document()->characterCount());
    waitForTheWholeLayout(edit);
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
    {"PastingWordsIntoAParagraph", plainParagraph,
     [](RichEdit& edit) {
         QApplication::clipboard()->setText(QStringLiteral("pasted words "));
         caretTo(edit, paragraph(edit, 1) + 20);
         key(edit, Qt::Key_V, QString(), Qt::ControlModifier);
         key(edit, Qt::Key_V, QString(), Qt::ControlModifier);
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
    expectLaidOutAsQtLaysItOut(edit);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditorLayoutCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A user's session: keys of every kind, pastes, undo and redo, zoom steps and caret
// moves, drawn from a seed, in a document with a list, a table and a picture. In-place
// edits, Qt's passes and the catch-up after them meet in every order; at the end the
// layout must be what Qt makes of the same text.
struct Session {
    const char* name;
    unsigned seed;
};

void PrintTo(const Session& s, std::ostream* os) { *os << s.name; }

class EditorLayoutSession : public ::testing::TestWithParam<Session> {};

void fillSessionDocument(QTextDocument& doc)
{
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("First paragraph."));
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("test:session")), image);
    for (int i = 0; i < 30; ++i) {
        c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (i == 4) {
            c.createList(QTextListFormat::ListDecimal);
            for (int item = 0; item < 4; ++item) {
                if (item)
                    c.insertBlock();
                c.insertText(QStringLiteral("List item %1 with words enough to wrap once or twice across the view.")
                                 .arg(item));
            }
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        }
        if (i == 10) {
            QTextTable* table = c.insertTable(2, 2);
            table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a cell with words"));
            table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("another"));
            c.movePosition(QTextCursor::End);
        }
        if (i == 16) {
            c.insertText(QStringLiteral("A picture "));
            c.insertImage(QStringLiteral("test:session"));
            c.insertText(QStringLiteral(" in the line, "));
        }
        if (i == 20) {
            QTextBlockFormat centred;
            centred.setAlignment(Qt::AlignHCenter);
            c.setBlockFormat(centred);
        }
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("Bold lead %1 ").arg(i), bold);
        c.insertText(fillerText(i), QTextCharFormat());
    }
}

TEST_P(EditorLayoutSession, EndsLaidOutAsQtLaysItOut)
{
    RichEdit edit;
    edit.resize(420, 300);
    edit.setDefaultFont(QStringLiteral("DejaVu Sans"), 11);
    fillSessionDocument(*edit.document());
    edit.show();
    edit.setFocus();
    QApplication::processEvents();
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<p>Pasted <b>bold</b> words</p><p>and a second pasted paragraph</p>"));
    QApplication::clipboard()->setMimeData(mime);

    std::mt19937 random(GetParam().seed);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const std::pair<int, int> zooms[] = {{1, 1}, {5, 4}, {3, 2}, {3, 4}};
    QString done; // the actions, for a failure's message
    for (int step = 0; step < 80; ++step) {
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
            done += QStringLiteral("type ");
            type(edit, QString(pick(8) + 1, QLatin1Char('a')) + QLatin1Char(' '));
            break;
        case 3:
            done += QStringLiteral("enter ");
            key(edit, Qt::Key_Return, QStringLiteral("\r"));
            break;
        case 4: {
            const int n = pick(40) + 1; // often across the paragraph's start
            done += QStringLiteral("backspace%1 ").arg(n);
            for (int i = 0; i < n; ++i)
                key(edit, Qt::Key_Backspace);
            break;
        }
        case 5:
            done += QStringLiteral("delete ");
            for (int i = pick(6) + 1; i > 0; --i)
                key(edit, Qt::Key_Delete);
            break;
        case 6:
            done += QStringLiteral("paste ");
            key(edit, Qt::Key_V, QString(), Qt::ControlModifier);
            break;
        case 7:
            done += QStringLiteral("undo ");
            key(edit, Qt::Key_Z, QString(), Qt::ControlModifier);
            break;
        case 8:
            done += QStringLiteral("redo ");
            key(edit, Qt::Key_Y, QString(), Qt::ControlModifier);
            break;
        case 9: {
            const auto [num, den] = zooms[pick(4)];
            done += QStringLiteral("zoom%1/%2 ").arg(num).arg(den);
            edit.setZoom(num, den);
            break;
        }
        case 10: {
            const int to = pick(edit.length() + 1);
            done += QStringLiteral("caret%1 ").arg(to);
            caretTo(edit, to);
            break;
        }
        default:
            done += QStringLiteral("down-select-type ");
            key(edit, Qt::Key_Down, QString(), Qt::ShiftModifier);
            type(edit, QStringLiteral("b"));
            break;
        }
        if (pick(4) == 0)
            QApplication::processEvents(); // a paint between some of the keys
    }
    QApplication::processEvents();
    SCOPED_TRACE(done.toStdString());
    expectLaidOutAsQtLaysItOut(edit);
}

const Session kSessions[] = {{"Session1", 1},   {"Session2", 2},     {"Session3", 3},      {"Session4", 4},
                             {"Session5", 5},   {"Session6", 6},     {"Session7", 7},      {"Session8", 8},
                             {"Session42", 42}, {"Session1000", 1000}, {"Session31337", 31337}, {"Session9", 9}};
INSTANTIATE_TEST_SUITE_P(Seeds, EditorLayoutSession, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

// Back at 100 % the document is laid out again, the part below the view in steps on
// Qt's timer. Regression: an edit before the steps had finished left paragraphs below it
// with no lines, missing from the view.
struct EditDuringLayout {
    const char* name;
    std::function<void(RichEdit&)> edit;
};

void PrintTo(const EditDuringLayout& e, std::ostream* os) { *os << e.name; }

class EditorLayoutWhileLayingOut : public ::testing::TestWithParam<EditDuringLayout> {};

TEST_P(EditorLayoutWhileLayingOut, LeavesNoParagraphUnlaid)
{
    RichEdit edit;
    edit.resize(420, 300);
    edit.setDefaultFont(QStringLiteral("DejaVu Sans"), 11);
    {
        QTextCursor c(edit.document());
        for (int i = 0; i < 300; ++i) {
            if (i)
                c.insertBlock();
            c.insertText(fillerText(i));
        }
    }
    edit.show();
    edit.setFocus();
    waitForTheWholeLayout(edit);
    caretTo(edit, paragraph(edit, 3) + 10);
    type(edit, QStringLiteral("typed before "));
    QApplication::clipboard()->setMimeData([] {
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<p>Pasted <b>bold</b> words</p><p>and a second pasted paragraph</p>"));
        return mime;
    }());
    const auto* layout = dynamic_cast<const QTextDocumentLayout*>(edit.document()->documentLayout());
    edit.setZoom(5, 4);
    waitForTheWholeLayout(edit);
    edit.setZoom(1, 1); // the view's width again: Qt lays the document out in steps
    ASSERT_LT(layout->layoutStatus(), 100) << "the steps must still be running for the edit";
    GetParam().edit(edit);
    waitForTheWholeLayout(edit);
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        ASSERT_GT(b.layout()->lineCount(), 0) << "paragraph " << b.blockNumber();
    expectLaidOutAsQtLaysItOut(edit);
}

const EditDuringLayout kEditsDuringLayout[] = {
    {"Typing", [](RichEdit& edit) { type(edit, QStringLiteral("ab")); }},
    {"Enter", [](RichEdit& edit) { key(edit, Qt::Key_Return, QStringLiteral("\r")); }},
    {"Backspace", [](RichEdit& edit) { key(edit, Qt::Key_Backspace); }},
    {"Paste", [](RichEdit& edit) { key(edit, Qt::Key_V, QString(), Qt::ControlModifier); }},
    {"Undo", [](RichEdit& edit) { key(edit, Qt::Key_Z, QString(), Qt::ControlModifier); }},
};
INSTANTIATE_TEST_SUITE_P(Edits, EditorLayoutWhileLayingOut, ::testing::ValuesIn(kEditsDuringLayout),
                         [](const ::testing::TestParamInfo<EditDuringLayout>& info) {
                             return std::string(info.param.name);
                         });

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
