// The View commands, the insert commands, the format painter, the transformations
// and the raw RTF view in a real frame, reached through the document window's menu
// items and real key and mouse events.
#include "FrameFixture.h"

#include "ApplicationForms.h"
#include "InsertTexts.h"
#include "RTFCode.h"
#include "ZoomTable.h"

#include "platform/core/FormatSettings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

using platform::CharAttributes;
using platform::CharScope;

// Waits for a condition; the deadline is only a guard against a hang.
bool waitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(60000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

class ViewCommands : public FrameWithFormsTest {
protected:
    void SetUp() override
    {
        FrameWithFormsTest::SetUp();
        window = frame->NewDocument();
        settle();
        ASSERT_TRUE(window);
    }
    QByteArray ini() const
    {
        QFile file(folder.file(QStringLiteral("Halvorn.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Clicks an item of one of the window's menus with the mouse, as a user does.
    void clickMenuItem(QMenu* menu, QAction* item)
    {
        menu->popup(window->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }));
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        settle();
    }
    QPointer<TEditForm> window;
};

// --- settings written by the View commands ---

struct SequenceCase {
    const char* name;
    std::vector<QAction* TEditForm::*> items;
    const char* written;
};

class ViewSequences : public ViewCommands, public testing::WithParamInterface<SequenceCase> {};

TEST_P(ViewSequences, WriteTheirKeys)
{
    // The frame's own start-up marker stands first; the commands' keys follow it.
    const QByteArray before = ini();
    for (QAction* TEditForm::*item : GetParam().items)
        std::invoke(item, window)->trigger(); // not ->*: GCC 12's sanitizer checks window as the fixture
    settle();
    EXPECT_EQ(ini(), before + QByteArray(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ViewSequences,
    testing::Values(
        SequenceCase{"FirstShowWritesNothing", {}, ""},
        SequenceCase{"CentredFromTheMenu", {&TEditForm::PrintLayout1}, "[View Layout]\r\nView=0\r\n"},
        SequenceCase{"FullWidthThenCentred", {&TEditForm::NormalView1, &TEditForm::PrintLayout1},
                     "[View Layout]\r\nView=0\r\n"},
        SequenceCase{"FullHeight", {&TEditForm::FullHeight1}, "[View Layout]\r\nScreen=1\r\n"},
        SequenceCase{"PrintThumbnailsWriteAllThree", {&TEditForm::PrintThumbnails1},
                     "[ThumbNails]\r\nPrint View=1\r\nPDF View=0\r\nImage View=0\r\n"},
        SequenceCase{"PdfOnAndOffLeavesAllFalse", {&TEditForm::PdfThumbnails1, &TEditForm::PdfThumbnails1},
                     "[ThumbNails]\r\nPrint View=0\r\nPDF View=0\r\nImage View=0\r\n"},
        SequenceCase{"ImageThenPrint", {&TEditForm::ImageThumbnails1, &TEditForm::PrintThumbnails1},
                     "[ThumbNails]\r\nPrint View=1\r\nPDF View=0\r\nImage View=0\r\n"},
        SequenceCase{"PdfThenImage", {&TEditForm::PdfThumbnails1, &TEditForm::ImageThumbnails1},
                     "[ThumbNails]\r\nPrint View=0\r\nPDF View=0\r\nImage View=1\r\n"},
        SequenceCase{"FullWidthRefusedWhileAStripShows", {&TEditForm::PdfThumbnails1, &TEditForm::NormalView1},
                     "[ThumbNails]\r\nPrint View=0\r\nPDF View=1\r\nImage View=0\r\n"},
        SequenceCase{"MouseRepositioning", {&TEditForm::MouseRepositioning1}, "[ThumbNails]\r\nMouse Position=1\r\n"},
        SequenceCase{"RulersOff", {&TEditForm::SideRulers1}, "[InterFace]\r\nView Rulers=0\r\n"},
        SequenceCase{"RulersDoNothingInDisplayPageMode", {&TEditForm::DisplayPage1, &TEditForm::SideRulers1},
                     "[View Layout]\r\nPhysical Page=1\r\n"},
        SequenceCase{"DisplayPageOnAndOff", {&TEditForm::DisplayPage1, &TEditForm::DisplayPage1},
                     "[View Layout]\r\nPhysical Page=0\r\n"}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_F(ViewCommands, MenuClicksRunTheCommandsAndCheckTheirItems)
{
    const QByteArray before = ini();
    QMenu* view = window->EditingMenus.value(1);
    clickMenuItem(view, window->NormalView1);
    EXPECT_TRUE(window->NormalView1->isChecked());
    EXPECT_FALSE(window->PrintLayout1->isChecked());
    EXPECT_TRUE(window->XiPanel1->isHidden());
    EXPECT_TRUE(window->XiPanel2->isHidden());
    EXPECT_TRUE(window->RbSplitter1->isHidden());
    EXPECT_TRUE(frame->Settings.FullWidth);
    clickMenuItem(view, window->PrintLayout1);
    EXPECT_TRUE(window->PrintLayout1->isChecked());
    EXPECT_FALSE(window->NormalView1->isChecked());
    EXPECT_TRUE(window->XiPanel1->isVisible());
    EXPECT_TRUE(window->RbSplitter1->isVisible());
    clickMenuItem(view, window->FullHeight1);
    EXPECT_TRUE(window->FullHeight1->isChecked());
    EXPECT_TRUE(window->ToolBar1->isHidden());
    EXPECT_TRUE(window->statusBar()->isHidden());
    clickMenuItem(view, window->FullHeight1);
    EXPECT_TRUE(window->ToolBar1->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_EQ(ini(), before + QByteArray("[View Layout]\r\nView=0\r\nScreen=0\r\n"));
}

TEST_F(ViewCommands, FullWidthWhileTheStripShowsRefusesAndChangesNothing)
{
    window->PdfThumbnails1->trigger();
    settle();
    dialogs.messages.clear();
    window->NormalView1->trigger();
    settle();
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Please unselect thumbnail view before selecting [Full Width] view.")});
    EXPECT_FALSE(window->NormalView1->isChecked());
    EXPECT_TRUE(window->XiPanel1->isVisible());
    EXPECT_TRUE(window->XiPanel2->isVisible());
    EXPECT_TRUE(window->ScrollBox1->isVisible());
    EXPECT_FALSE(frame->Settings.FullWidth);
}

TEST_F(ViewCommands, PrintThumbnailsOverTheImageStripTakeTheIconsBackRight)
{
    window->ImageThumbnails1->trigger();
    settle();
    EXPECT_TRUE(window->ScrollBox1->isVisible());
    EXPECT_EQ(window->lblViewMode->text(), QStringLiteral("Image Mode"));
    for (QWidget* control : window->movingPanelControls())
        EXPECT_EQ(control->parentWidget(), window->XiPanel1) << control->objectName().toStdString();
    window->PrintThumbnails1->trigger();
    settle();
    EXPECT_TRUE(window->ScrollBox1->isHidden());
    EXPECT_FALSE(window->ImageThumbnails1->isChecked());
    EXPECT_TRUE(window->GmThumbnails1->isVisible());
    EXPECT_TRUE(window->Image4->isVisible());
    EXPECT_EQ(window->lblViewMode->text(), QStringLiteral("Print Mode"));
    EXPECT_TRUE(window->lblViewMode->isVisible());
    for (QWidget* control : window->movingPanelControls())
        EXPECT_EQ(control->parentWidget(), window->XiPanel2) << control->objectName().toStdString();
    EXPECT_TRUE(frame->Settings.PrintThumbnails);
    EXPECT_FALSE(frame->Settings.ImageThumbnails);
}

TEST_F(ViewCommands, ThumbnailViewsDoNothingInTheFullWidthLayout)
{
    const QByteArray before = ini();
    window->NormalView1->trigger();
    window->PrintThumbnails1->trigger();
    window->PdfThumbnails1->trigger();
    settle();
    EXPECT_FALSE(window->PrintThumbnails1->isChecked());
    EXPECT_FALSE(window->PdfThumbnails1->isChecked());
    EXPECT_TRUE(window->GmThumbnails1->isHidden());
    EXPECT_EQ(ini(), before + QByteArray("[View Layout]\r\nView=1\r\n"));
}

TEST_F(ViewCommands, LeavingDisplayPageModeShowsBothRulers)
{
    window->SideRulers1->trigger();
    settle();
    EXPECT_TRUE(window->Image1->isHidden());
    window->DisplayPage1->trigger();
    settle();
    EXPECT_EQ(window->rulerColour(), QColor(Qt::white));
    EXPECT_TRUE(window->Panel1->isVisible());
    EXPECT_TRUE(window->Panel3->isVisible());
    window->DisplayPage1->trigger();
    settle();
    EXPECT_EQ(window->rulerColour(), QColor(128, 128, 128));
    EXPECT_FALSE(window->SideRulers1->isChecked());
    EXPECT_TRUE(window->Image1->isVisible());
    EXPECT_TRUE(window->Image2->isVisible());
    EXPECT_TRUE(window->Panel1->isHidden());
}

TEST_F(ViewCommands, MouseRepositioningReachesTheNextStartNotTheNextWindow)
{
    window->MouseRepositioning1->trigger();
    settle();
    EXPECT_TRUE(window->noMouseRepositioning());
    QPointer<TEditForm> later = frame->NewDocument();
    settle();
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->noMouseRepositioning());
    EXPECT_FALSE(later->MouseRepositioning1->isChecked());
    EXPECT_TRUE(readFrameSettings(platform::IniFile(folder.file(QStringLiteral("Halvorn.ini")))).View.NoMouseRepositioning);
}

TEST_F(ViewCommands, ASecondWindowStartsInTheFirstOnesLayout)
{
    window->NormalView1->trigger();
    window->FullHeight1->trigger();
    settle();
    QPointer<TEditForm> later = frame->NewDocument();
    settle();
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->NormalView1->isChecked());
    EXPECT_TRUE(later->XiPanel1->isHidden());
    EXPECT_TRUE(later->FullHeight1->isChecked());
    EXPECT_TRUE(later->ToolBar1->isHidden());
    // Changing one window leaves the other as it was.
    later->PrintLayout1->trigger();
    settle();
    EXPECT_TRUE(window->XiPanel1->isHidden());
}

TEST_F(ViewCommands, SplitterDraggedWithTheMouseFollowsItsLimits)
{
    frame->showMaximized();
    settle();
    QWidget* splitter = window->RbSplitter1;
    const int band = window->centralWidget()->width();
    ASSERT_GT(band, 600);
    const int before = window->XiPanel2->width();
    const QPoint grip(1, splitter->height() / 2);
    // Dragging 30 pixels left widens the right panel by 30, live.
    QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
    QTest::mouseMove(splitter, grip - QPoint(30, 0));
    EXPECT_EQ(window->XiPanel2->width(), before + 30);
    // Past half the band the panel stays as it was.
    QTest::mouseMove(splitter, grip - QPoint(band, 0));
    EXPECT_EQ(window->XiPanel2->width(), before + 30);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip - QPoint(band, 0));
    settle();
    EXPECT_FALSE(window->RbSplitter1CanResize(200));
    EXPECT_EQ(window->RbSplitter1CanResize(201), band > 402);
    EXPECT_EQ(window->RbSplitter1CanResize(band / 2), false);
}

// The rulers keep to the panels' inner edges at every zoom step, through minimising
// and restoring the frame.
TEST_F(ViewCommands, RulersStayAtThePanelEdgesAtEveryZoomStep)
{
    frame->showMaximized();
    settle();
    const QSize screen = window->screen()->geometry().size();
    const bool wide = ZoomTable::isWideScreen(screen.width(), screen.height());
    for (int step = 1; step <= ZoomTable::stepCount(wide); ++step) {
        window->setZoomStep(std::uint8_t(step));
        window->ApplyZoom();
        settle();
        if (step == 2) {
            frame->showMinimized();
            settle();
            frame->showMaximized();
            settle();
        }
        EXPECT_EQ(window->Image1->geometry().right(), window->XiPanel1->width() - 1) << "step " << step;
        EXPECT_EQ(window->Image2->geometry().left(), 0) << "step " << step;
        EXPECT_EQ(window->Image1->height(), window->XiPanel1->height()) << "step " << step;
        EXPECT_TRUE(window->Image1->isVisible()) << "step " << step;
        EXPECT_FALSE(window->Image1->pixmap().isNull()) << "step " << step;
    }
    window->NormalView1->trigger();
    settle();
    EXPECT_TRUE(window->XiPanel1->isHidden());
    window->PrintLayout1->trigger();
    settle();
    EXPECT_TRUE(window->Image1->isVisible());
    EXPECT_EQ(window->Image1->geometry().right(), window->XiPanel1->width() - 1);
}

// Regression: after a view change every Space or Enter laid the whole document out
// again; the rebuild now waits for a pause in typing, once for the lot.
TEST_F(ViewCommands, TypingRebuildsThePreviewAfterThePauseNotPerKey)
{
    window->PrintThumbnails1->trigger();
    settle();
    ASSERT_TRUE(window->GmThumbnails1->isVisible());
    QSignalSpy rebuilds(window->GmPreview1, &platform::PagePreview::pagesChanged);
    window->RefreshSidePreview();
    ASSERT_TRUE(waitUntil([&] { return rebuilds.count() > 0; }));
    settle();
    const qsizetype perRebuild = rebuilds.count();
    rebuilds.clear();
    window->Editor->setFocus();
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(window->Editor, Qt::Key_A);
        QTest::keyClick(window->Editor, Qt::Key_Space);
        QTest::keyClick(window->Editor, Qt::Key_Return);
    }
    EXPECT_EQ(rebuilds.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return rebuilds.count() >= perRebuild; }));
    settle();
    EXPECT_EQ(rebuilds.count(), perRebuild);
}

TEST_F(ViewCommands, FullWidthStoredWithThumbnailsRefusesAtFirstShowing)
{
    folder.write(QStringLiteral("Halvorn.ini"), "[View Layout]\r\nView=1\r\n[ThumbNails]\r\nPrint View=1\r\n");
    auto second = makeFrame({}, false);
    dialogs.messages.clear();
    QPointer<TEditForm> w = second->NewDocument();
    settle();
    ASSERT_TRUE(w);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{QStringLiteral("Please unselect thumbnail view before selecting [Full Width] view.")});
    EXPECT_TRUE(w->XiPanel1->isVisible());
    EXPECT_FALSE(w->NormalView1->isChecked());
}

TEST_F(ViewCommands, FullWidthStoredLaysTheFirstShowingOutWithoutWriting)
{
    folder.write(QStringLiteral("Halvorn.ini"), "[View Layout]\r\nView=1\r\n");
    auto second = makeFrame({}, false);
    const QByteArray before = ini();
    QPointer<TEditForm> w = second->NewDocument();
    settle();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->NormalView1->isChecked());
    EXPECT_TRUE(w->XiPanel1->isHidden());
    EXPECT_EQ(ini(), before);
}

// --- insert commands ---

class InsertCommands : public ViewCommands {
protected:
    void SetUp() override
    {
        ViewCommands::SetUp();
        platform::FormatSettings::resetToDefaults();
        InsertTexts::setClock([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 42)); });
    }
    void TearDown() override
    {
        InsertTexts::setClock({});
        platform::FormatSettings::resetToDefaults();
        FrameWithFormsTest::TearDown();
    }
    QAction* item(QMenu* menu, const QStringList& path)
    {
        for (QAction* a : menu->actions()) {
            if (a->text() != path.first())
                continue;
            if (path.size() == 1)
                return a;
            return a->menu() ? item(a->menu(), path.mid(1)) : nullptr;
        }
        return nullptr;
    }
    QMenu* insertMenu() const { return window->EditingMenus.value(2); }
};

TEST_F(InsertCommands, DateReplacesTheSelectionAndLeavesTheCaretAfterIt)
{
    QTest::keyClicks(window->Editor, QStringLiteral("On XX we met"));
    window->Editor->setSelection(3, 2);
    QAction* date = item(insertMenu(), {QStringLiteral("Date and Time"), QStringLiteral("Date - dd/mm/yyyy")});
    ASSERT_TRUE(date);
    date->trigger();
    EXPECT_EQ(window->Editor->text(), QStringLiteral("On 05/03/2026 we met"));
    EXPECT_EQ(window->Editor->selStart(), 13);
    EXPECT_EQ(window->Editor->selLength(), 0);
    QAction* accurate =
        item(insertMenu(), {QStringLiteral("Date and Time"), QStringLiteral("Accurate Time - hh:mm:ss:zzz")});
    accurate->trigger();
    window->btnTime->trigger();
    EXPECT_EQ(window->Editor->text(), QStringLiteral("On 05/03/202614:07:09:04214:07:09:042 we met"));
}

TEST_F(InsertCommands, LetterPhrasesAndSpecialCharactersTypeTheirTexts)
{
    item(insertMenu(), {QStringLiteral("English Text"), QStringLiteral("Salutations"), QStringLiteral("To Whom it May Concern")})
        ->trigger();
    item(insertMenu(), {QStringLiteral("Afrikaanse Skrif"), QStringLiteral("Brief Afsluiting"), QStringLiteral("Groete")})
        ->trigger();
    QAction* registered = item(insertMenu(), {QStringLiteral("Special Characters"), QString::fromUtf8("Registered \u00AE")});
    ASSERT_TRUE(registered);
    registered->trigger();
    // The tool button's drop-down holds letters the menu does not.
    QAction* umlaut = item(window->SpecialCharactersDropDown, {QString::fromUtf8("   \u00F6")});
    ASSERT_TRUE(umlaut);
    umlaut->trigger();
    EXPECT_EQ(window->Editor->text(), QString::fromUtf8("To Whom it May ConcernGroete\u00AE\u00F6"));
    EXPECT_EQ(item(insertMenu(), {QStringLiteral("Special Characters"), QString::fromUtf8("   \u00F6")}), nullptr);
}

// --- format painter ---

class FormatPainter : public ViewCommands {
protected:
    void SetUp() override
    {
        ViewCommands::SetUp();
        ASSERT_TRUE(window->Editor
                        ->streamIn(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                                              "{\\colortbl;\\red255\\green0\\blue0;}"
                                              "\\f0\\fs28\\b\\cf1 Source\\b0\\cf0\\f1\\fs20\\ul  plain target\\ulnone  word\\par}"),
                                   platform::StreamFormat::Rtf)
                        .ok());
        // Unzoomed, so that the text's places are the mouse's places.
        window->Editor->setZoom(1, 1);
    }
    CharAttributes at(int start, int length)
    {
        window->Editor->setSelection(start, length);
        return window->Editor->charAttributes(CharScope::Selection);
    }
    void expectSourceFormat(const CharAttributes& a)
    {
        EXPECT_TRUE(a.bold);
        EXPECT_FALSE(a.underline);
        EXPECT_EQ(a.color, QColor(255, 0, 0));
        EXPECT_EQ(a.face, QStringLiteral("Arial"));
        EXPECT_EQ(a.sizeTwips, 14 * 20);
    }
    // A user's press, drag and release over the characters [from, to).
    void dragOver(int from, int to)
    {
        QWidget* viewport = window->Editor->viewport();
        const auto point = [this](int position) {
            QTextCursor c(window->Editor->document());
            c.setPosition(position);
            return window->Editor->cursorRect(c).center();
        };
        QTest::mousePress(viewport, Qt::LeftButton, {}, point(from));
        // A move with the button held (QTest's own move carries no buttons).
        QMouseEvent move(QEvent::MouseMove, QPointF(point(to)), QPointF(viewport->mapToGlobal(point(to))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point(to));
    }
};

TEST_F(FormatPainter, ArmedOnBoldRedArialPaintsTheDraggedText)
{
    window->Editor->setSelection(0, 6);
    window->FormatPainter1->trigger();
    EXPECT_TRUE(window->painterArmed());
    EXPECT_TRUE(window->FormatPainter1->isChecked());
    auto* button = qobject_cast<QToolButton*>(window->ToolBar2->widgetForAction(window->FormatPainter1));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(window->Editor->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // The editor's own cursor for a moving mouse does not take the hand away.
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), QPointF(window->Editor->viewport()->mapToGlobal(QPoint(5, 5))),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->Editor->viewport(), &hover);
    EXPECT_EQ(window->Editor->viewport()->cursor().shape(), Qt::PointingHandCursor);
    dragOver(7, 19); // "plain target"
    ASSERT_TRUE(waitUntil([this] { return !window->painterArmed(); }));
    EXPECT_FALSE(window->FormatPainter1->isChecked());
    EXPECT_FALSE(button->isChecked());
    expectSourceFormat(at(7, 12));
    // Outside the target the formatting stays.
    EXPECT_EQ(at(20, 4).face, QStringLiteral("Courier New"));
}

TEST_F(FormatPainter, AClickWithoutSelectingPaintsTheWordAtTheCaret)
{
    window->Editor->setSelection(0, 6);
    window->FormatPainter1->trigger();
    dragOver(22, 22); // a click inside "word"
    ASSERT_TRUE(waitUntil([this] { return !window->painterArmed(); }));
    expectSourceFormat(at(20, 4));
    EXPECT_EQ(at(7, 12).face, QStringLiteral("Courier New"));
}

TEST_F(FormatPainter, ArmingTwiceAppliesToTheSourceAndDisarms)
{
    window->Editor->setSelection(7, 12); // underlined Courier
    window->FormatPainter1->trigger();
    window->FormatPainter1->trigger();
    EXPECT_FALSE(window->painterArmed());
    const CharAttributes a = at(7, 12);
    EXPECT_TRUE(a.underline);
    EXPECT_EQ(a.face, QStringLiteral("Courier New"));
}

// --- transformations ---

class Transformations : public ViewCommands {
protected:
    QMenu* effects()
    {
        for (QAction* a : window->EditingMenus.value(3)->actions())
            if (a->menu() && a->text() == QStringLiteral("Special Effects"))
                return a->menu();
        return nullptr;
    }
    void run(const char* caption)
    {
        for (QAction* a : effects()->actions())
            if (a->text() == QString::fromLatin1(caption))
                a->trigger();
        settle();
    }
};

TEST_F(Transformations, EmptySelectionOnlyShowsTheMessage)
{
    QTest::keyClicks(window->Editor, QStringLiteral("abc"));
    dialogs.messages.clear();
    run("All Caps");
    run("Scramble Text");
    EXPECT_EQ(dialogs.messageTexts(),
              (QStringList{QStringLiteral("Make a selection first."), QStringLiteral("Make a Selection First!")}));
    EXPECT_EQ(window->Editor->text(), QStringLiteral("abc"));
}

TEST_F(Transformations, AllCapsAndReverseThroughTheEditor)
{
    window->Editor->replaceSelection(QString::fromUtf8("stra\u00DFe \u043C\u0438\u0440"));
    window->Editor->setSelection(0, 10);
    run("All Caps");
    EXPECT_EQ(window->Editor->text(), QString::fromUtf8("STRA\u00DFE \u041C\u0418\u0420"));
    window->Editor->setSelection(0, 10);
    run("Reverse/Forward Text");
    EXPECT_EQ(window->Editor->text(), QString::fromUtf8("\u0420\u0418\u041C E\u00DFARTS"));
    EXPECT_TRUE(window->Editor->isModified());
}

TEST_F(Transformations, TheResultTakesTheFirstCharactersFormatInOneUndoStep)
{
    ASSERT_TRUE(window->Editor->streamIn(QByteArray("{\\rtf1\\ansi {\\b bold}plain\\par}"), platform::StreamFormat::Rtf).ok());
    window->Editor->setSelection(0, 9);
    run("All Caps");
    EXPECT_EQ(window->Editor->text(), QStringLiteral("BOLDPLAIN"));
    window->Editor->setSelection(4, 5);
    EXPECT_TRUE(window->Editor->charAttributes(CharScope::Selection).bold);
    window->Editor->undo();
    EXPECT_EQ(window->Editor->text(), QStringLiteral("boldplain"));
    window->Editor->setSelection(4, 5);
    EXPECT_FALSE(window->Editor->charAttributes(CharScope::Selection).bold);
}

// Regression: the byte-wise rule turned text outside Windows-1252 into "?", turned
// bytes 255 and 1 into NULs, and did not come back over tabs and paragraph ends.
TEST_F(Transformations, UnscrambleRestoresTheTextThroughTheEditor)
{
    const QString text = QString::fromUtf8("Tab\there\r\u039A\u03B1\u03BB\u03B7 \u4F60\u597D \u00FF\u0001 end");
    window->Editor->replaceSelection(text);
    const QString before = window->Editor->text();
    const int length = window->Editor->length();
    window->Editor->setSelection(0, length);
    run("Scramble Text");
    EXPECT_NE(window->Editor->text(), before);
    EXPECT_FALSE(window->Editor->text().contains(QChar(0)));
    EXPECT_FALSE(window->Editor->text().contains(u'?'));
    EXPECT_EQ(window->Editor->document()->blockCount(), 1); // the paragraph end became character 14
    window->Editor->setSelection(0, window->Editor->length());
    run("Unscramble Text");
    EXPECT_EQ(window->Editor->text(), before);
    EXPECT_EQ(window->Editor->document()->blockCount(), 2);
}

// --- raw RTF view ---

class RawRtfView : public ViewCommands {
protected:
    void SetUp() override
    {
        ViewCommands::SetUp();
        ASSERT_TRUE(window->Editor
                        ->streamIn(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Caf\\'e9 \\b bold\\b0  "
                                              "\\u20320?\\u22909?\\par}"),
                                   platform::StreamFormat::Rtf)
                        .ok());
        window->Editor->setModified(false);
        platform::Dialogs::setInstance(&played);
    }
    void TearDown() override
    {
        platform::Dialogs::setInstance(&dialogs);
        FrameWithFormsTest::TearDown();
    }
    struct Played : testing_support::ScriptedDialogs {
        std::function<void(TfrmRTF&)> inView;
        int execDialog(QDialog& dialog) override
        {
            dialogsShown.push_back(dialog.objectName());
            if (auto* view = qobject_cast<TfrmRTF*>(&dialog); view && inView)
                inView(*view);
            return QDialog::Rejected;
        }
    } played;
};

// Regression: closing the view always read the source back, reloading (and so
// rewriting) a document nobody had edited.
TEST_F(RawRtfView, OpenAndCloseWithoutAnEditLeavesTheDocumentByteIdentical)
{
    const QByteArray before = window->Editor->streamOut(platform::StreamFormat::Rtf);
    QString shown;
    played.inView = [&shown](TfrmRTF& view) {
        shown = view.RichEdit1->toPlainText();
        view.XiButton1->click();
    };
    window->ViewasRTFCode1->trigger();
    settle();
    EXPECT_EQ(played.dialogsShown, std::vector<QString>{QStringLiteral("TfrmRTF")});
    EXPECT_TRUE(shown.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(window->Editor->streamOut(platform::StreamFormat::Rtf), before);
    EXPECT_FALSE(window->Editor->isModified());
}

// Regression: an edited source replaced the document without marking it modified.
TEST_F(RawRtfView, AnEditIsReadBackAndMarksTheDocumentModified)
{
    played.inView = [](TfrmRTF& view) {
        view.RichEdit1->setPlainText(view.RichEdit1->toPlainText().replace(QStringLiteral("bold"), QStringLiteral("strong")));
    };
    window->ViewasRTFCode1->trigger();
    settle();
    EXPECT_TRUE(window->Editor->text().contains(QStringLiteral("strong")));
    EXPECT_TRUE(window->Editor->text().contains(QString::fromUtf8("\u4F60\u597D")));
    EXPECT_TRUE(window->Editor->isModified());
}

// Regression: a source that did not read was streamed over the document all the same.
TEST_F(RawRtfView, AnEditThatDoesNotParseLeavesTheDocumentAsItWas)
{
    const QByteArray before = window->Editor->streamOut(platform::StreamFormat::Rtf);
    played.inView = [](TfrmRTF& view) { view.RichEdit1->setPlainText(QStringLiteral("{\\rtf1 an unclosed {\\b group")); };
    window->ViewasRTFCode1->trigger();
    settle();
    EXPECT_EQ(window->Editor->streamOut(platform::StreamFormat::Rtf), before);
    EXPECT_FALSE(window->Editor->isModified());
    EXPECT_EQ(played.messages.size(), 1u);
}

TEST_F(RawRtfView, SpacingButtonReplacesTheSelectionAndTheTutorialSaysItsLines)
{
    played.inView = [](TfrmRTF& view) {
        const QString source = view.RichEdit1->toPlainText();
        view.RichEdit1->setPlainText(QStringLiteral("abcdef"));
        QTextCursor c = view.RichEdit1->textCursor();
        c.setPosition(1);
        c.setPosition(4, QTextCursor::KeepAnchor);
        view.RichEdit1->setTextCursor(c);
        QTest::mouseClick(view.XiButton4, Qt::LeftButton);
        EXPECT_EQ(view.RichEdit1->toPlainText(), QStringLiteral("a\\expndtw30ef"));
        EXPECT_EQ(view.RichEdit1->textCursor().position(), 11);
        QTest::mouseClick(view.XiButton2, Qt::LeftButton);
        view.RichEdit1->setPlainText(source); // no edit: the document stays
    };
    window->ViewasRTFCode1->trigger();
    settle();
    ASSERT_EQ(played.messages.size(), 1u);
    const QStringList lines = played.messages.front().text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("\\par\t - Marks the end of a paragraph."));
    EXPECT_EQ(lines[5], QStringLiteral("\r\\page\t - Inserts a hard page break when placed after a"));
    EXPECT_EQ(lines[11], QString(32, u' ') + QStringLiteral("2 x 20 = 40") + QString(10, u' ') + QStringLiteral("\\expndtw40"));
    EXPECT_TRUE(lines[13].endsWith(QStringLiteral("before a \\par")));
}

} // namespace

// Regression: a window opened while the print thumbnails were on showed page 1
// wider than its panel, under the ruler, and blank until the view was toggled.
TEST_F(ViewCommands, ANewWindowUnderThePrintThumbnailsFitsThemAndFillsThem)
{
    frame->showMaximized();
    settle();
    window->PrintThumbnails1->trigger();
    settle();
    // Panels as narrow as the default options give them on a 1280-wide screen.
    OptionsRecord record = readOptionsRecordFile(folder.file(QStringLiteral("Quillsett.bin"))).value();
    record.PanelOffset = QGuiApplication::primaryScreen()->geometry().width() - 480;
    folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
    window->Editor->setFocus();
    QTest::keyClick(window->Editor, Qt::Key_N, Qt::ControlModifier);
    settle();
    QPointer<TEditForm> later = frame->activeDocument();
    ASSERT_TRUE(later);
    ASSERT_NE(later, window);
    // No space: typing alone does not rebuild, the window's own first build must.
    QTest::keyClicks(later->Editor, QStringLiteral("word"));
    ASSERT_TRUE(waitUntil([&] { return later->pageStarts() == QList<int>{0}; }));
    settle();
    ASSERT_TRUE(later->GmThumbnails1->isVisible());
    EXPECT_EQ(later->GmPreview1->pageCount(), 1);
    EXPECT_LE(later->GmThumbnails1->geometry().right(), later->Image1->geometry().left() - 1);
    EXPECT_LE(later->GmThumbnails1->thumbnailRect(1).right(), later->GmThumbnails1->viewport()->width());
}

// --- the clock, the mode label and the page buttons ---

// Regression: the mode label stood under the tool icons and the clock was missing;
// they keep 60 and 31 pixels above the bottom of their panel, the page buttons 180.
struct FooterCase {
    const char* name;
    std::function<void(TFrameForm&, TEditForm&)> step;
    bool inLeftPanel = false;
};

class PanelFooter : public ViewCommands, public testing::WithParamInterface<FooterCase> {};

TEST_P(PanelFooter, StandsAtItsDistancesFromThePanelBottom)
{
    window->PrintThumbnails1->trigger();
    settle();
    GetParam().step(*frame, *window);
    settle();
    QWidget* holder = window->RxClock1->parentWidget();
    ASSERT_EQ(holder, GetParam().inLeftPanel ? window->XiPanel1 : window->XiPanel2);
    ASSERT_EQ(window->lblViewMode->parentWidget(), holder);
    EXPECT_TRUE(window->RxClock1->isVisible());
    EXPECT_FALSE(window->RxClock1->text().isEmpty());
    EXPECT_TRUE(window->lblViewMode->isVisible());
    EXPECT_EQ(window->RxClock1->y(), holder->height() - 31);
    EXPECT_EQ(window->lblViewMode->y(), holder->height() - 60);
    EXPECT_EQ(window->Panel4->y(), window->XiPanel2->height() - 180);
    // The icons above stay clear of the label.
    EXPECT_LE(window->imgTemplates->geometry().bottom(), window->lblViewMode->y());
}

INSTANTIATE_TEST_SUITE_P(
    ViewCommands, PanelFooter,
    testing::Values(FooterCase{"AtFirstShowing", [](TFrameForm&, TEditForm&) {}},
                    FooterCase{"AfterTheFrameShrinks",
                               [](TFrameForm& frame, TEditForm&) {
                                   frame.showNormal();
                                   frame.resize(frame.width() - 100, frame.height() - 150);
                               }},
                    FooterCase{"InDisplayPageMode", [](TFrameForm&, TEditForm& w) { w.DisplayPage1->trigger(); }},
                    FooterCase{"MovedLeftBesideTheImageStrip",
                               [](TFrameForm&, TEditForm& w) { w.ImageThumbnails1->trigger(); }, true}),
    [](const testing::TestParamInfo<FooterCase>& info) { return std::string(info.param.name); });
