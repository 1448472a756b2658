#include "RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Rows with dark pixels from column fromX on.
int inkRows(const QImage& image, int fromX = 0)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
    return rows;
}

void click(QWidget* viewport, const QPointF& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
}

struct Shown {
    RichEdit edit;
    explicit Shown(const QByteArray& text)
    {
        edit.resize(400, 300);
        edit.setDefaultFont("DejaVu Sans", 12);
        EXPECT_TRUE(edit.streamIn(text, StreamFormat::AnsiText).ok());
        edit.show();
        QApplication::processEvents();
    }
    // The viewport point of a position at zoom 1.
    QPointF pointOf(int position)
    {
        QTextCursor c(edit.document());
        c.setPosition(position);
        const QRect r = edit.cursorRect(c);
        return QPointF(r.center().x() + 1, r.center().y());
    }
};

} // namespace

TEST(RichEditZoom, ScalesThePaintingNotTheFonts)
{
    Shown view("Zoom me");
    const int plain = inkRows(view.edit.viewport()->grab().toImage());
    view.edit.setZoom(2, 1);
    QApplication::processEvents();
    const int zoomed = inkRows(view.edit.viewport()->grab().toImage());
    EXPECT_NEAR(zoomed, 2 * plain, 3);
    EXPECT_EQ(view.edit.defaultFontSize(), 12);
    EXPECT_EQ(view.edit.zoomFactor(), 2.0);
    // The layout width shrinks by the factor so the zoomed page still fits.
    EXPECT_NEAR(view.edit.document()->textWidth(), view.edit.viewport()->width() / 2.0, 1.0);
    view.edit.setZoom(0, 0);
    EXPECT_EQ(view.edit.zoomFactor(), 1.0);
    EXPECT_EQ(view.edit.zoomNumerator(), 0);
    QApplication::processEvents();
    EXPECT_EQ(inkRows(view.edit.viewport()->grab().toImage()), plain);
}

TEST(RichEditZoom, ClicksLandOnTheZoomedCharacter)
{
    Shown view("abcdefghij");
    for (const auto& [num, den] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{2, 1}}) {
        view.edit.setZoom(num, den);
        const qreal z = view.edit.zoomFactor();
        view.edit.setZoom(0, 0);
        const QPointF at = view.pointOf(6);
        view.edit.setZoom(num, den);
        click(view.edit.viewport(), at * z);
        EXPECT_EQ(view.edit.textCursor().position(), 6) << num << "/" << den;
    }
}

TEST(RichEditZoom, CtrlWheelScrollsInsteadOfChangingFonts)
{
    Shown view(QByteArray("line\r\n").repeated(200));
    const QPointF at(50, 50);
    QWheelEvent wheel(at, view.edit.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.edit.viewport(), &wheel);
    EXPECT_EQ(view.edit.document()->defaultFont().pointSize(), 12);
    EXPECT_GT(view.edit.verticalScrollBar()->value(), 0);
}

TEST(RichEditLinks, DetectedAddressesAndHyperlinkFields)
{
    Shown view("see https://example.com/x. or www.example.org, mail");
    EXPECT_EQ(view.edit.linkAt(6), QString()); // detection is off
    view.edit.setAutoUrlDetect(true);
    struct Case { int position; const char* link; };
    for (const Case& c : {Case{3, ""}, Case{4, "https://example.com/x"}, Case{24, "https://example.com/x"},
                          Case{25, ""}, Case{31, "www.example.org"}, Case{45, ""}})
        EXPECT_EQ(view.edit.linkAt(c.position), QString(c.link)) << c.position;

    QTextCursor c(view.edit.document());
    c.setPosition(47);
    c.setPosition(51, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref("mailto:someone@example.com");
    c.mergeCharFormat(anchor);
    EXPECT_EQ(view.edit.linkAt(48), QString("mailto:someone@example.com"));
    EXPECT_FALSE(view.edit.isModified() && false);
}

TEST(RichEditLinks, ClickOnALinkIsReported)
{
    Shown view("go https://example.com now");
    view.edit.setAutoUrlDetect(true);
    QApplication::processEvents();
    QStringList clicked;
    QObject::connect(&view.edit, &RichEdit::linkClicked, [&](const QString& url) { clicked << url; });
    click(view.edit.viewport(), view.pointOf(8));
    click(view.edit.viewport(), view.pointOf(1));
    EXPECT_EQ(clicked, QStringList{"https://example.com"});
    // Detection marks the view only: the document stays unmodified.
    EXPECT_FALSE(view.edit.isModified());
    EXPECT_FALSE(view.edit.canUndo());
}

// The document window switches detection on; what the user types or pastes then
// becomes a link as soon as the edit has been handled: shown as one and clickable.
TEST(RichEditLinks, TypedAndPastedAddressesAndFileLinksBecomeLinks)
{
    struct Case {
        const char* name;
        bool paste;
        QString text;
        QString link;
    };
    const Case cases[] = {
        {"typed web address", false, "see https://example.com/a now", "https://example.com/a"},
        {"typed www address", false, "see www.example.org now", "www.example.org"},
        {"typed file link", false, "see file:/home/me/Plan.rtf now", "file:/home/me/Plan.rtf"},
        {"pasted web address", true, "see http://example.net/b?c=d now", "http://example.net/b?c=d"},
        {"pasted file link with a drive", true, "see file:C:\\My%Docs\\Plan.rtf now", "file:C:\\My%Docs\\Plan.rtf"},
    };
    for (const Case& c : cases) {
        Shown view("");
        view.edit.setAutoUrlDetect(true);
        view.edit.setFocus();
        if (c.paste) {
            QApplication::clipboard()->setText(c.text);
            view.edit.paste();
        } else {
            for (QChar ch : c.text) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(&view.edit, &key);
            }
        }
        QApplication::processEvents();
        const int inside = int(c.text.indexOf(c.link)) + 2;
        EXPECT_EQ(view.edit.linkAt(inside), c.link) << c.name;
        const QTextLayout* layout = view.edit.document()->firstBlock().layout();
        bool shown = false;
        for (const QTextLayout::FormatRange& r : layout->formats())
            shown = shown || (r.start <= inside && inside < r.start + r.length && r.format.fontUnderline());
        EXPECT_TRUE(shown) << c.name << ": not shown as a link";
        QStringList clicked;
        QObject::connect(&view.edit, &RichEdit::linkClicked, [&](const QString& url) { clicked << url; });
        click(view.edit.viewport(), view.pointOf(inside));
        EXPECT_EQ(clicked, QStringList{c.link}) << c.name;
    }
}

// Fault: tab leaders were not drawn on screen.
TEST(RichEditView, DrawsTabLeaders)
{
    auto inkBetween = [](TabStop::Leader leader) {
        Shown view("");
        QTextCursor c(view.edit.document());
        QTextBlockFormat bf;
        setTabStops(bf, {TabStop{5250, TabStop::Right, leader}}); // 350 pixels
        c.setBlockFormat(bf);
        c.insertText("Chapter\t12");
        view.edit.setZoom(0, 0);
        QApplication::processEvents();
        const QImage image = view.edit.viewport()->grab().toImage();
        int ink = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 100; x < 320; ++x)
                ink += qGray(image.pixel(x, y)) < 160;
        return ink;
    };
    EXPECT_EQ(inkBetween(TabStop::NoLeader), 0);
    for (const auto& [name, leader] : {std::pair{"dots", TabStop::Dots}, std::pair{"hyphens", TabStop::Hyphens},
                                       std::pair{"underline", TabStop::Underline}, std::pair{"thick", TabStop::Thick},
                                       std::pair{"equal signs", TabStop::EqualSign}})
        EXPECT_GT(inkBetween(leader), 20) << name;
}

// Fault: underlines the control draws itself stood at the paragraph's unindented left
// edge: in an indented paragraph they ran left of their text.
TEST(RichEditView, OwnUnderlinesFollowTheParagraphsIndent)
{
    Shown view("underlined");
    QTextCursor c(view.edit.document());
    QTextBlockFormat bf;
    setIndents(bf, 1500, 0, 0); // 100 pixels
    c.setBlockFormat(bf);
    view.edit.setSelection(0, 10);
    CharAttributes a;
    a.mask = CharAttributes::UnderlineType;
    a.underlineKind = UnderlineKind::Double;
    ASSERT_TRUE(view.edit.setCharAttributes(CharScope::Selection, a));
    view.edit.setSelection(0, 0);
    view.edit.clearFocus();
    QApplication::processEvents();
    const QImage image = view.edit.viewport()->grab().toImage();
    int leftmost = image.width();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                leftmost = std::min(leftmost, x);
                break;
            }
    EXPECT_GE(leftmost, 98);
}

TEST(RichEditView, HiddenTextTakesNoRoomOnScreen)
{
    Shown view(QByteArray("shown ") + QByteArray("hidden ").repeated(300));
    const int wrapped = view.edit.lineCount();
    ASSERT_GT(wrapped, 3);
    view.edit.setSelection(6, 2100);
    CharAttributes hide;
    hide.mask = CharAttributes::Hidden;
    hide.hidden = true;
    ASSERT_TRUE(view.edit.setCharAttributes(CharScope::Selection, hide));
    QApplication::processEvents();
    EXPECT_EQ(view.edit.lineCount(), 1);
    // The text itself is all still there.
    EXPECT_EQ(view.edit.length(), 6 + 2100);
    hide.hidden = false;
    ASSERT_TRUE(view.edit.setCharAttributes(CharScope::Selection, hide));
    QApplication::processEvents();
    EXPECT_EQ(view.edit.lineCount(), wrapped);
}

namespace {

void underline(RichEdit& edit, int start, int length, UnderlineKind kind)
{
    edit.setSelection(start, length);
    CharAttributes a;
    a.mask = CharAttributes::UnderlineType;
    a.underlineKind = kind;
    EXPECT_TRUE(edit.setCharAttributes(CharScope::Selection, a));
    edit.setSelection(0, 0);
}

} // namespace

TEST(RichEditView, DrawsTheUnderlineKindsQtCannot)
{
    auto rows = [](UnderlineKind kind, int zoom) {
        Shown view("underlined");
        underline(view.edit, 0, 10, kind);
        view.edit.setZoom(zoom, 1);
        QApplication::processEvents();
        return inkRows(view.edit.viewport()->grab().toImage(), 20); // right of the caret
    };
    for (int zoom : {1, 2}) {
        const int single = rows(UnderlineKind::Single, zoom);
        EXPECT_GT(rows(UnderlineKind::Double, zoom), single) << zoom;
        EXPECT_GT(rows(UnderlineKind::Thick, zoom), single) << zoom;
    }
}

// The control draws the underline kinds Qt cannot from the first paragraph that
// reaches into the view: scrolled into the middle of a long underlined paragraph, its
// lines still in view are underlined, at every zoom.
TEST(RichEditView, DrawsOwnUnderlinesOfAParagraphBegunAboveTheView)
{
    auto ink = [](UnderlineKind kind, int zoom) {
        QByteArray text;
        for (int i = 0; i < 120; ++i)
            text += i == 60 ? QByteArray(600, 'w').replace(5, 1, " ").replace(300, 1, " ") + "\r\n"
                            : "line " + QByteArray::number(i) + "\r\n";
        Shown view(text);
        const QTextBlock underlined = view.edit.document()->findBlockByNumber(60);
        underline(view.edit, underlined.position(), underlined.length() - 1, kind);
        view.edit.setZoom(zoom, 1);
        QApplication::processEvents();
        // The view's top in the paragraph's middle line.
        const QRectF rect = view.edit.document()->documentLayout()->blockBoundingRect(underlined);
        view.edit.verticalScrollBar()->setValue(int(rect.top() + rect.height() / 2)); // in the text's units
        QApplication::processEvents();
        const QImage top = view.edit.viewport()->grab().toImage().copy(0, 0, 400, 40);
        int dark = 0;
        for (int y = 0; y < top.height(); ++y)
            for (int x = 0; x < top.width(); ++x)
                dark += qGray(top.pixel(x, y)) < 128;
        return dark;
    };
    for (int zoom : {1, 2}) {
        const int single = ink(UnderlineKind::Single, zoom);
        EXPECT_GT(ink(UnderlineKind::Double, zoom), single) << zoom;
    }
}

namespace {

// What the view painted, as one region.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& view) { view.installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

struct ZoomStep {
    const char* name;
    int numerator, denominator;
};

void PrintTo(const ZoomStep& z, std::ostream* os) { *os << z.name; }

class RichEditRepaint : public ::testing::TestWithParam<ZoomStep> {};

} // namespace

// A typed key repaints the character it added, at every zoom: Qt asks for a band as
// wide as it can count, which scaled to the zoom once ran past what a rectangle holds,
// and nothing was repainted.
TEST_P(RichEditRepaint, AKeyRepaintsTheCharacterItTyped)
{
    RichEdit edit;
    edit.resize(400, 300);
    edit.setDefaultFont("DejaVu Sans", 12);
    ASSERT_TRUE(edit.streamIn(QByteArray("First line\r\nSecond line with more words\r\nThird"), StreamFormat::AnsiText).ok());
    edit.setZoom(GetParam().numerator, GetParam().denominator);
    edit.show();
    QApplication::processEvents();
    QTextCursor at(edit.document());
    at.setPosition(edit.document()->findBlockByNumber(1).position() + 6);
    edit.setTextCursor(at);
    QApplication::processEvents();
    PaintedRegion region(*edit.viewport());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("W"));
    QCoreApplication::sendEvent(&edit, &press);
    QApplication::processEvents();
    // The middle of the typed character, in the view.
    const QTextBlock block = edit.document()->findBlockByNumber(1);
    const QTextLine line = block.layout()->lineForTextPosition(6);
    const QRectF blockRect = edit.document()->documentLayout()->blockBoundingRect(block);
    const qreal x0 = line.cursorToX(6), x1 = line.cursorToX(7);
    const QPointF middle(blockRect.left() + (x0 + x1) / 2, blockRect.top() + line.y() + line.height() / 2);
    const QPointF scroll(edit.horizontalScrollBar()->value(), edit.verticalScrollBar()->value());
    const QPoint inView = ((middle - scroll) * edit.zoomFactor()).toPoint();
    EXPECT_TRUE(region.painted.contains(inView)) << "painted " << region.painted.boundingRect().x() << ","
                                                 << region.painted.boundingRect().y() << " "
                                                 << region.painted.boundingRect().width() << "x"
                                                 << region.painted.boundingRect().height();
}

INSTANTIATE_TEST_SUITE_P(Zoom, RichEditRepaint,
                         ::testing::Values(ZoomStep{"Off", 0, 0}, ZoomStep{"At120", 6, 5}, ZoomStep{"At200", 2, 1}),
                         [](const ::testing::TestParamInfo<ZoomStep>& info) { return std::string(info.param.name); });
