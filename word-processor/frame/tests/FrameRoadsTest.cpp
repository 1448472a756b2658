#include "FrameFixture.h"

#include "ApplicationForms.h"
#include "HistoryList.h"

#include "platform/widgets/ApplicationTitle.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QToolBar>
#include <QTimer>
#include <stdexcept>

namespace {

TEST_F(FrameTest, StartWithoutArgumentsMakesOneNewDocument)
{
    auto frame = makeFrame();
    ASSERT_EQ(frame->documentCount(), 1);
    TEditForm* window = frame->activeDocument();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tabCaptions(*frame), QStringList{QStringLiteral("New Document")});
    EXPECT_EQ(window->fileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(platform::ApplicationTitle::get(), QStringLiteral("Untitled - Tavrel Scrivora Portable"));
    EXPECT_EQ(frame->windowTitle(), platform::ApplicationTitle::get());
    EXPECT_FALSE(window->Editor->isModified());
    EXPECT_FALSE(frame->NewOnFirstShow);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.messageTexts().join(u'|'));
}

TEST_F(FrameTest, CommandLineRoads)
{
    const QString existing = writeFile(QStringLiteral("Letter.txt"), "Dear reader\r\n");
    struct Case { QStringList arguments; QString tab; QString fileName; };
    const Case cases[] = {
        {{existing}, QStringLiteral("Letter.txt"), existing},
        {{existing, folder.file(QStringLiteral("ignored.txt"))}, QStringLiteral("Letter.txt"), existing},
        {{folder.file(QStringLiteral("missing.txt"))}, QStringLiteral("New Document"), QStringLiteral("Untitled")},
        {{folder.path()}, QStringLiteral("New Document"), QStringLiteral("Untitled")}, // a folder is no file
        {{}, QStringLiteral("New Document"), QStringLiteral("Untitled")},
    };
    for (const Case& c : cases) {
        auto frame = makeFrame(c.arguments);
        ASSERT_EQ(frame->documentCount(), 1) << qPrintable(c.arguments.join(u' '));
        EXPECT_EQ(tabCaptions(*frame), QStringList{c.tab});
        EXPECT_EQ(frame->activeDocument()->fileName(), c.fileName);
    }
    auto frame = makeFrame({existing});
    EXPECT_TRUE(frame->activeDocument()->Editor->text().startsWith(QStringLiteral("Dear reader")));
    EXPECT_EQ(platform::ApplicationTitle::get(), QStringLiteral("Letter.txt - Tavrel Scrivora Portable"));
    EXPECT_FALSE(frame->activeDocument()->Editor->isModified());
}

// Regression: a relative path stayed relative, so a later save after the working
// folder changed went elsewhere.
TEST_F(FrameTest, RelativeCommandLinePathIsMadeAbsolute)
{
    writeFile(QStringLiteral("Notes.txt"), "x");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    auto frame = makeFrame({QStringLiteral("Notes.txt")});
    QDir::setCurrent(previous);
    ASSERT_EQ(frame->documentCount(), 1);
    EXPECT_EQ(frame->activeDocument()->fileName(), folder.file(QStringLiteral("Notes.txt")));
}

TEST_F(FrameTest, MissingOptionsRecordIsReportedAndNewStillMakesTheWindow)
{
    QFile::remove(folder.file(QStringLiteral("Quillsett.bin")));
    auto frame = makeFrame({}, false);
    dialogs.messages.clear();
    frame->New1Click();
    settle();
    EXPECT_EQ(frame->documentCount(), 1);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.front().text, QStringLiteral("File [Quillsett.bin] Not Found"));
    EXPECT_EQ(dialogs.messages.front().kind, platform::MessageKind::Plain);
    EXPECT_TRUE(frame->redrawEnabled());
    EXPECT_EQ(frame->RedrawLockCount, 0);
}

TEST_F(FrameTest, LoadOptionsKeepsLowSixteenBitsAndMargins)
{
    OptionsRecord record;
    record.DefaultFontName = QStringLiteral("Verdana");
    record.DefaultFontSize = 0x18000; // above 32767
    record.TopMargin = 5;
    record.BottomMargin = 7;
    record.LeftMargin = 1;
    record.RightMargin = 2;
    folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(record));
    auto frame = makeFrame({}, false);
    ASSERT_TRUE(frame->LoadOptions());
    EXPECT_EQ(frame->DefaultFontSize, qint16(-32768));
    EXPECT_EQ(frame->DefaultFontName, QStringLiteral("Verdana"));
    EXPECT_EQ(frame->Margins.RtfTopMargin, 15);
    EXPECT_EQ(frame->Margins.RtfBottomMargin, 17);
    EXPECT_EQ(frame->Margins.LeftMargin, 1);
    EXPECT_EQ(frame->Margins.RightMargin, 2);

    QFile::remove(folder.file(QStringLiteral("Quillsett.bin")));
    EXPECT_FALSE(frame->LoadOptions());
    EXPECT_EQ(frame->DefaultFontName, QStringLiteral("Verdana")); // kept
}

TEST_F(FrameTest, OpenRoad)
{
    const QString path = writeFile(QStringLiteral("Story.rtf"), "{\\rtf1\\ansi Once upon a time\\par}");
    auto frame = makeFrame({}, false);
    DocumentHistory& lists = DocumentHistory::instance();
    lists.clear();

    dialogs.answerFile(path);
    TEditForm* window = frame->OpenDocument();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dialogs.fileRequests.back().title, QStringLiteral("Open File"));
    EXPECT_EQ(dialogs.fileRequests.back().initialFolder, QString()); // Open itself reads no record
    EXPECT_EQ(tabCaptions(*frame), QStringList{QStringLiteral("Story.rtf")});
    EXPECT_EQ(window->fileName(), path);
    EXPECT_EQ(lists.shown, QStringList{path});
    EXPECT_EQ(lists.master, QStringList{path});

    // Opening the same file twice gives two windows and two tabs.
    dialogs.answerFile(path);
    ASSERT_NE(frame->OpenDocument(), nullptr);
    EXPECT_EQ(frame->documentCount(), 2);
    EXPECT_EQ(tabCaptions(*frame).size(), 2);
    EXPECT_EQ(lists.shown, QStringList{path});

    // Cancelled: nothing is made.
    EXPECT_EQ(frame->OpenDocument(), nullptr);
    EXPECT_EQ(frame->documentCount(), 2);
    EXPECT_EQ(frame->RedrawLockCount, 0);
    EXPECT_TRUE(frame->redrawEnabled());
}

TEST_F(FrameTest, OpenFailureKeepsTheWindowAndReleasesTheLock)
{
    auto frame = makeFrame({}, false);
    dialogs.answerFile(folder.file(QStringLiteral("vanished.rtf")));
    TEditForm* window = frame->OpenDocument();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frame->documentCount(), 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(frame->RedrawLockCount, 0);
}

TEST(OpenHistory, PathMovesUpOrIsInsertedKeepingTheCurrentEntry)
{
    struct Case {
        QStringList shown, master; int index; QString path;
        QStringList shownAfter, masterAfter; int indexAfter;
    };
    const Case cases[] = {
        {{}, {}, -1, "a", {"a"}, {"a"}, 0},
        {{"b", "c"}, {"b", "c"}, 0, "a", {"a", "b", "c"}, {"a", "b", "c"}, 1},
        {{"b", "c"}, {"b", "c"}, 1, "a", {"a", "b", "c"}, {"a", "b", "c"}, 2},
        {{"b", "c"}, {"x", "c", "b"}, 0, "c", {"c", "b"}, {"c", "x", "b"}, 0},
        // Case-sensitive: the same file with other letter case is added again.
        {{"/d/A.rtf"}, {"/d/A.rtf"}, 0, "/d/a.rtf", {"/d/a.rtf", "/d/A.rtf"}, {"/d/a.rtf", "/d/A.rtf"}, 1},
        // In the shown list only: the master list's first entry stays in place.
        {{"b", "c"}, {"z"}, 0, "c", {"c", "b"}, {"z"}, 0},
    };
    for (const Case& c : cases) {
        DocumentHistory lists;
        lists.shown = c.shown;
        lists.master = c.master;
        lists.current = c.index;
        lists.frameOpened(c.path);
        EXPECT_EQ(lists.shown, c.shownAfter) << qPrintable(c.path);
        EXPECT_EQ(lists.master, c.masterAfter) << qPrintable(c.path);
        EXPECT_EQ(lists.current, c.indexAfter) << qPrintable(c.path);
    }
}

TEST_F(FrameTest, NestedRedrawLocksSurviveAThrownStep)
{
    auto frame = makeFrame({}, false);
    ASSERT_TRUE(frame->redrawEnabled());
    try {
        RedrawLock outer(*frame);
        EXPECT_FALSE(frame->redrawEnabled());
        {
            RedrawLock inner(*frame);
            EXPECT_EQ(frame->RedrawLockCount, 2);
        }
        // Only the outermost unlock turns redrawing on again.
        EXPECT_FALSE(frame->redrawEnabled());
        RedrawLock again(*frame);
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(frame->RedrawLockCount, 0);
    EXPECT_TRUE(frame->redrawEnabled());
    // An unmatched unlock does not leave the count below zero.
    frame->UnlockRedraw();
    EXPECT_EQ(frame->RedrawLockCount, 0);
    frame->LockRedraw();
    EXPECT_FALSE(frame->redrawEnabled());
    frame->UnlockRedraw();
    EXPECT_TRUE(frame->redrawEnabled());
}

TEST_F(FrameTest, MenuBarShowsTheActiveWindowsMenus)
{
    auto titles = [](const TFrameForm& frame) {
        QStringList list;
        for (QAction* action : frame.menuBar()->actions())
            list << action->text();
        return list;
    };
    auto frame = makeFrame({}, false);
    EXPECT_EQ(titles(*frame), (QStringList{"&File", "&Window"}));
    frame->New1Click();
    settle();
    EXPECT_EQ(titles(*frame), (QStringList{"&File", "&Edit", "View", "&Insert", "F&ormat", "&Tools", "&Window", "&Help"}));
    EXPECT_EQ(frame->menuBar()->actions().first()->menu(), frame->activeDocument()->FileMenu);
    frame->activeDocument()->Close1Click();
    settle();
    EXPECT_EQ(frame->documentCount(), 0);
    EXPECT_EQ(titles(*frame), (QStringList{"&File", "&Window"}));
}

TEST_F(FrameTest, TitleAndTabFollowTheActiveWindow)
{
    const QString a = writeFile(QStringLiteral("A.txt"), "a");
    const QString b = writeFile(QStringLiteral("B.txt"), "b");
    auto frame = makeFrame({}, false);
    dialogs.answerFile(a);
    TEditForm* first = frame->OpenDocument();
    dialogs.answerFile(b);
    TEditForm* second = frame->OpenDocument();
    settle();
    EXPECT_EQ(frame->activeDocument(), second);
    EXPECT_EQ(frame->mdiChildrenTabs()->currentIndex(), 1);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("B.txt - Tavrel Scrivora Portable"));

    // Tabs are matched by window, not caption: a renamed tab still reaches its window.
    frame->RenameDocumentTab(first, QStringLiteral("Renamed.rtf"));
    frame->mdiChildrenTabs()->setCurrentIndex(0);
    settle();
    EXPECT_EQ(frame->activeDocument(), first);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("A.txt - Tavrel Scrivora Portable"));

    // Activating a window selects its tab without the tab change acting again.
    frame->mdiArea()->setActiveSubWindow(frame->mdiArea()->subWindowList().at(1));
    settle();
    EXPECT_EQ(frame->mdiChildrenTabs()->currentIndex(), 1);
    EXPECT_EQ(frame->activeDocument(), second);
}

TEST_F(FrameTest, TabBarFollowsTheTabbedSetting)
{
    folder.write(QStringLiteral("Halvorn.ini"), "[InterFace]\r\nTabbed Document=1\r\n");
    auto tabbed = makeFrame();
    EXPECT_TRUE(tabbed->mdiChildrenTabs()->isVisible());
    folder.write(QStringLiteral("Halvorn.ini"), "");
    auto plain = makeFrame();
    EXPECT_FALSE(plain->mdiChildrenTabs()->isVisible());
}

TEST_F(FrameTest, TransparencyHundredKeepsTheFrameVisible)
{
    folder.write(QStringLiteral("Halvorn.ini"), "[Transparency]\r\nValue=100\r\n");
    auto frame = makeFrame({}, false);
    ASSERT_TRUE(frame->FrameAlpha.has_value());
    EXPECT_GE(frame->windowOpacity(), kMinimumFrameAlpha / 255.0 - 0.01);
}

TEST_F(FrameTest, PlacementIsKeptWhenTheFrameGoesAndRestoredAtTheNextStart)
{
    auto frame = makeFrame({}, false);
    frame->setWindowState(Qt::WindowNoState);
    frame->setGeometry(30, 40, 700, 500);
    settle();
    const QRect normal = frame->normalGeometry();
    frame.reset(); // destroyed without being closed
    const auto placement = readFramePlacement();
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->normal, normal);
    EXPECT_FALSE(placement->maximised);
}

TEST(FramePicture, CentredOriginTruncatesTowardZero)
{
    struct Case { QSize area, picture; QPoint origin; };
    const Case cases[] = {
        {{800, 600}, {234, 150}, {283, 225}},
        {{235, 151}, {234, 150}, {0, 0}},
        {{100, 100}, {234, 150}, {-67, -25}}, // larger: cut off on all sides
        {{101, 99}, {234, 150}, {-66, -25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredPictureOrigin(c.area, c.picture), c.origin);
}

TEST(FrameTile, RectanglesCoverTheArea)
{
    const QList<QRect> columns = tileRects(3, QRect(0, 0, 100, 50), true);
    EXPECT_EQ(columns, (QList<QRect>{QRect(0, 0, 33, 50), QRect(33, 0, 33, 50), QRect(66, 0, 34, 50)}));
    const QList<QRect> rows = tileRects(2, QRect(0, 0, 100, 51), false);
    EXPECT_EQ(rows, (QList<QRect>{QRect(0, 0, 100, 25), QRect(0, 25, 100, 26)}));
    EXPECT_TRUE(tileRects(0, QRect(0, 0, 10, 10), true).isEmpty());
}

} // namespace

namespace {

// Regression: a window closed while a road let messages run was used afterwards.
TEST_F(FrameTest, WindowGoneWhileARoadPumpsMessagesIsNotUsed)
{
    const QString path = writeFile(QStringLiteral("Gone.txt"), "text");
    auto frame = makeFrame({}, false);
    QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated, frame.get(), [](QMdiSubWindow* sub) {
        if (sub)
            QTimer::singleShot(0, sub, [sub] { delete sub; });
    });
    dialogs.answerFile(path);
    EXPECT_EQ(frame->OpenDocument(), nullptr);
    settle();
    EXPECT_EQ(frame->documentCount(), 0);
    EXPECT_EQ(frame->RedrawLockCount, 0);
    EXPECT_TRUE(frame->redrawEnabled());
}

} // namespace

namespace {

// A new window copies the frame's view settings at creation and first activation.
TEST_F(FrameTest, NewWindowCopiesTheFrameSettings)
{
    struct Case {
        QByteArray ini;
        QString modeLabel;
        bool strip;
        bool displayPage;
        bool toolBars;
        bool noMouseRepositioning;
    };
    const Case cases[] = {
        {"", QString(), false, false, true, false},
        {"[ThumbNails]\r\nPrint View=1\r\nMouse Position=1\r\n", QStringLiteral("Print Mode"), false, false, true, true},
        {"[ThumbNails]\r\nPDF View=1\r\nImage View=1\r\n", QStringLiteral("PDF Mode"), true, false, true, false},
        {"[ThumbNails]\r\nImage View=1\r\n", QStringLiteral("Image Mode"), true, false, true, false},
        {"[View Layout]\r\nPhysical Page=1\r\nScreen=1\r\n", QString(), false, true, false, false},
    };
    for (const Case& c : cases) {
        folder.write(QStringLiteral("Halvorn.ini"), c.ini);
        auto frame = makeFrame();
        TEditForm* window = frame->activeDocument();
        ASSERT_NE(window, nullptr);
        const char* name = c.ini.isEmpty() ? "defaults" : c.ini.constData();
        EXPECT_EQ(window->lblViewMode->isVisibleTo(window), !c.modeLabel.isEmpty()) << name;
        EXPECT_EQ(window->lblViewMode->text(), c.modeLabel) << name;
        EXPECT_EQ(window->ScrollBox1->isVisibleTo(window), c.strip) << name;
        EXPECT_EQ(window->DisplayPage1->isChecked(), c.displayPage) << name;
        EXPECT_EQ(window->rulerColour(), c.displayPage ? QColor(Qt::white) : QColor(128, 128, 128)) << name;
        EXPECT_EQ(window->ToolBar1->isVisibleTo(window), c.toolBars) << name;
        EXPECT_EQ(window->noMouseRepositioning(), c.noMouseRepositioning) << name;
        EXPECT_TRUE(window->SideRulers1->isChecked()) << name;
        EXPECT_EQ(window->zoomStep(), 3) << name;
    }
}

} // namespace
