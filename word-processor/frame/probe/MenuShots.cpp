// Screenshots of the word processor's menus on a real X server, checked against the
// menu look's drawing rules: the frame's menu bar with its Window menu, a document
// window's View and Format menus and the Special Characters pop-up.
//     on-xvfb.sh menushots FOLDER
// Writes FOLDER/<menu>.png and exits non-zero when a rule does not hold.
#include "MDIEdit.h"
#include "MDIFrame.h"
#include "ProbeProgramFolder.h"

#include "platform/core/ProgramFolder.h"
#include "platform/widgets/MenuStyle.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using platform::MenuStyle;

namespace {

int failures = 0;

void check(bool ok, const char* menu, const QString& what)
{
    std::printf("%s %s: %s\n", ok ? "ok  " : "FAIL", menu, qPrintable(what));
    if (!ok)
        ++failures;
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString name(QColor c)
{
    return c.name();
}

// Text in the look's dark blue, antialiased: clearly more blue than red.
int textPixels(const QImage& shot, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += c.blue() > c.red() + 60 && c.blue() > 90;
        }
    return count;
}

void waitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(60000); // a hang guard only
    while (!condition() && !deadline.hasExpired())
        QTest::qWait(20);
}

QRect onScreen(const QMenu* menu, const QAction* action)
{
    return menu->actionGeometry(const_cast<QAction*>(action)).translated(menu->pos());
}

// Whether the screen shows `widget` as the widget paints itself (all but a few
// pixels alike), so a shot is not taken before a busy machine has drawn it.
bool screenShows(const QImage& shot, QWidget& widget)
{
    const QImage own = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = widget.mapToGlobal(QPoint());
    const qreal ratio = shot.devicePixelRatio();
    qsizetype alike = 0;
    qsizetype total = 0;
    for (int y = 0; y < own.height(); y += 2)
        for (int x = 0; x < own.width(); x += 2) {
            const QPoint at = ((origin + QPoint(x, y)) * ratio);
            if (!shot.rect().contains(at))
                continue;
            ++total;
            alike += near(shot.pixelColor(at), own.pixelColor(x, y), 8);
        }
    return total > 0 && alike * 100 >= total * 98;
}

// `reopen` shows `shown` again when something closed it meanwhile: on a busy machine a
// new window's activation can rebuild the merged menu bar after the menu opened.
QImage shoot(QWidget& anyWindow, QWidget& shown, const QString& folder, const char* file,
             const std::function<void()>& reopen = {})
{
    QImage shot;
    waitFor([&] {
        QApplication::processEvents();
        if (!shown.isVisible() && reopen)
            reopen();
        shot = anyWindow.screen()->grabWindow(0).toImage();
        return shown.isVisible() && screenShows(shot, shown);
    });
    const QString path = QDir(folder).filePath(QString::fromLatin1(file) + QStringLiteral(".png"));
    check(shot.save(path), file, QStringLiteral("saved ") + path);
    return shot;
}

void openFromBar(QMenuBar* bar, QMenu* menu)
{
    bar->setActiveAction(menu->menuAction());
    waitFor([menu] { return menu->isVisible() && QTest::qWaitForWindowExposed(menu, 50); });
}

void checkImageColumn(const QImage& shot, const QMenu* menu, const QAction* item, const char* tag)
{
    const QRect r = onScreen(menu, item);
    const int y = r.bottom() - 1; // below the item's image
    const int width = MenuStyle::kImageColumn - menu->actionGeometry(const_cast<QAction*>(item)).left();
    const QColor outer = shot.pixelColor(r.left(), y);
    const QColor middle = shot.pixelColor(r.left() + width / 2, y);
    check(near(outer, MenuStyle::kGreyOuter, 4) && near(middle, MenuStyle::kGreyInner, 6), tag,
          QStringLiteral("image column runs grey %1 → %2 (\"%3\")").arg(name(outer), name(middle), item->text()));
}

void checkBackground(const QImage& shot, const QMenu* menu, const QAction* item, const char* tag)
{
    const QRect r = onScreen(menu, item);
    const QColor c = shot.pixelColor(r.right() - 2, r.bottom() - 2);
    check(near(c, MenuStyle::kBackground, 2), tag,
          QStringLiteral("item background %1 (\"%2\")").arg(name(c), item->text()));
}

void checkHeading(const QImage& shot, const QMenu* menu, const QString& heading, const char* tag)
{
    const QAction* found = nullptr;
    for (const QAction* a : menu->actions())
        if (a->isSeparator() && a->text() == heading)
            found = a;
    check(found, tag, QStringLiteral("heading \"%1\" present").arg(heading));
    if (!found)
        return;
    const QRect r = onScreen(menu, found);
    const QColor fill = shot.pixelColor(r.right() - 2, r.top() + 1);
    check(near(fill, MenuStyle::kGreyOuter, 2) && r.height() > 10, tag,
          QStringLiteral("heading \"%1\" row filled %2, %3 high").arg(heading, name(fill)).arg(r.height()));
    check(textPixels(shot, r) > 20, tag, QStringLiteral("heading \"%1\" text drawn").arg(heading));
}

void checkPlainSeparator(const QImage& shot, const QMenu* menu, const char* tag)
{
    for (const QAction* a : menu->actions()) {
        if (!a->isSeparator() || !a->text().isEmpty() || !a->isVisible())
            continue;
        const QRect r = onScreen(menu, a);
        const QColor line = shot.pixelColor(r.left() + MenuStyle::kImageColumn + 10, r.bottom() - 1);
        check(near(line, MenuStyle::kOutline, 2), tag, QStringLiteral("separator line %1").arg(name(line)));
        return;
    }
    check(false, tag, QStringLiteral("a plain separator present"));
}

void checkHint(const QImage& shot, const QMenu* menu, const QAction* item, const char* tag)
{
    const QRect r = onScreen(menu, item);
    QFont bold = menu->font();
    bold.setBold(true);
    const int h = QFontMetrics(bold).height();
    const QRect captionBand(r.left() + MenuStyle::kTextLeft, r.top() + 6, r.width() - 40, h);
    const QRect hintBand(r.left() + MenuStyle::kTextLeft, r.top() + h + 10, r.width() - 40, r.bottom() - (r.top() + h + 10));
    check(textPixels(shot, captionBand) > 20 && textPixels(shot, hintBand) > 20, tag,
          QStringLiteral("caption and hint lines of \"%1\" (%2 high)").arg(item->text()).arg(r.height()));
}

void checkHighlight(const QImage& shot, const QMenu* menu, const QAction* item, const char* tag)
{
    const QRect r = onScreen(menu, item);
    const QColor top = shot.pixelColor(r.right() - 6, r.top() + 3);
    const QColor bottom = shot.pixelColor(r.right() - 6, r.bottom() - 2);
    const QColor edge = shot.pixelColor(r.center().x(), r.top());
    check(near(top, MenuStyle::kHighlightLight, 8) && near(bottom, MenuStyle::kHighlightStrong, 40)
              && near(edge, MenuStyle::kOutline, 30),
          tag, QStringLiteral("highlight %1 → %2, outline %3").arg(name(top), name(bottom), name(edge)));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: menushots FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir program;
    if (!prepareProbeProgramFolder(program))
        return 2;

    TFrameForm frame;
    frame.NewOnFirstShow = false;
    frame.resize(1200, 900);
    frame.show();
    waitFor([&frame] { return QTest::qWaitForWindowExposed(&frame, 50); });

    // The frame's own bar, with the Window menu open.
    QMenuBar* bar = frame.menuBar();
    openFromBar(bar, frame.WindowMenu);
    {
        const QImage shot = shoot(frame, *frame.WindowMenu, out, "frame-window-menu");
        checkHeading(shot, frame.WindowMenu, QStringLiteral("Document Viewing Actions"), "frame Window menu");
        checkPlainSeparator(shot, frame.WindowMenu, "frame Window menu");
        checkImageColumn(shot, frame.WindowMenu, frame.WindowMenu->actions().value(0), "frame Window menu");
        checkBackground(shot, frame.WindowMenu, frame.WindowMenu->actions().value(0), "frame Window menu");
        const QRect item = bar->actionGeometry(frame.WindowMenu->menuAction()).translated(bar->mapToGlobal(QPoint()));
        check(near(shot.pixelColor(item.left() + 3, item.top() + 3), MenuStyle::kGreyOuter, 12), "frame menu bar",
              QStringLiteral("open item in the grey gradient"));
    }
    frame.WindowMenu->hide();

    // A document window: its View and Format menus from the merged bar.
    TEditForm* window = frame.NewDocument();
    waitFor([window] { return window && window->isVisible(); });
    QApplication::processEvents();
    QMenu* view = window->EditingMenus.value(1);
    openFromBar(bar, view);
    {
        const QImage shot = shoot(frame, *view, out, "document-view-menu", [&] { openFromBar(bar, view); });
        checkHeading(shot, view, QStringLiteral("Document Thumbnail Views"), "document View menu");
        checkHeading(shot, view, QStringLiteral("Editor Viewing Options"), "document View menu");
        checkImageColumn(shot, view, window->PrintThumbnails1, "document View menu");
    }
    view->hide();

    QMenu* format = window->EditingMenus.value(3);
    const auto openFormat = [&] {
        openFromBar(bar, format);
        format->setActiveAction(window->FormatPainter1);
    };
    openFormat();
    {
        const QImage shot = shoot(frame, *format, out, "document-format-menu", openFormat);
        checkHint(shot, format, window->FormatPainter1, "document Format menu");
        checkHighlight(shot, format, window->FormatPainter1, "document Format menu");
        checkImageColumn(shot, format, window->RightToLeft1, "document Format menu");
        checkBackground(shot, format, window->RightToLeft1, "document Format menu");
    }
    format->hide();
    bar->setActiveAction(nullptr);

    // The Special Characters drop-down, a pop-up of the document window.
    QMenu* popup = window->SpecialCharactersDropDown;
    const auto openPopup = [&] {
        popup->popup(window->Editor->mapToGlobal(QPoint(60, 60)));
        waitFor([popup] { return popup->isVisible() && QTest::qWaitForWindowExposed(popup, 50); });
    };
    openPopup();
    {
        const QImage shot = shoot(frame, *popup, out, "document-popup", openPopup);
        checkPlainSeparator(shot, popup, "document pop-up");
        checkImageColumn(shot, popup, popup->actions().value(0), "document pop-up");
        checkBackground(shot, popup, popup->actions().value(0), "document pop-up");
    }
    popup->hide();

    std::printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
    return failures == 0 ? 0 : 1;
}
