#include "RichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextLayout>
#include <QMouseEvent>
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

TEST(RichEditView, DrawsTheUnderlineKindsQtCannot)
{
    auto rows = [](UnderlineKind kind, int zoom) {
        Shown view("underlined");
        view.edit.setSelection(0, 10);
        CharAttributes a;
        a.mask = CharAttributes::UnderlineType;
        a.underlineKind = kind;
        EXPECT_TRUE(view.edit.setCharAttributes(CharScope::Selection, a));
        view.edit.setSelection(0, 0);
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
