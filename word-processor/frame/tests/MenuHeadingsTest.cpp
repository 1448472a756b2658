#include "FrameFixture.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The menu reached from the bar by the titles of `path` (a bar menu, then submenus).
QMenu* menuAt(QMenuBar* bar, const QStringList& path)
{
    QList<QAction*> actions = bar->actions();
    QMenu* menu = nullptr;
    for (const QString& title : path) {
        menu = nullptr;
        for (QAction* action : actions)
            if (action->menu() && action->text() == title)
                menu = action->menu();
        if (!menu)
            return nullptr;
        actions = menu->actions();
    }
    return menu;
}

void collectHeadings(const QMenu* menu, const QString& path, QStringList& out)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() && !action->text().isEmpty())
            out << path + QStringLiteral(": ") + action->text();
        if (action->menu())
            collectHeadings(action->menu(), path + QStringLiteral(" > ") + action->text(), out);
    }
}

struct Heading {
    const char* name;
    QStringList menu;
    const char* heading;
    const char* itemAfter;
};

const Heading kHeadings[] = {
    {"save-options", {"&File"}, "Document Save Options", "Export Document as"},
    {"printing", {"&File"}, "Printer and Printing Options", "&Print..."},
    {"image-exports", {"&File", "Export Document as"}, "Digital Image Formats", "Windows Bitmap (*.bmp)..."},
    {"presentation-export", {"&File", "Export Document as"}, "Tavrel Office Presentation Format",
     "Tavrel Presentation File Format (*.qzp)..."},
    {"clipboard", {"&Edit"}, "Clipboard Actions", "Cu&t"},
    {"search", {"&Edit"}, "Document Search Options", "Find..."},
    {"thumbnails", {"View"}, "Document Thumbnail Views", "Print Preview Thumbnails"},
    {"editor-view", {"View"}, "Editor Viewing Options", "Editor Side Rulers"},
    {"navigation", {"View"}, "Document Navigation", "Zoom In"},
    // First in its menu: a leading heading must not be collapsed like a leading separator.
    {"enhancements", {"&Insert"}, "Document Enhancements", "Object..."},
    {"auto-text", {"&Insert"}, "Auto Text", "Date and Time"},
    {"text-effects", {"F&ormat"}, "Visual Text Effects", "Font Options..."},
    {"paragraphs", {"F&ormat"}, "Paragraph Formatting", "Bullets and Numbering"},
    {"office-tools", {"&Tools"}, "Tavrel Office Tools", "Envelope Printer..."},
    {"online-tools", {"&Tools"}, "Online Tools", "Online Translations..."},
    {"custom-options", {"&Tools"}, "Scrivora Custom Options", "Font Smoothing Options..."},
    {"help-files", {"&Help"}, "Help File Selection", "Help Index"},
    {"updates", {"&Help"}, "Software Updates and Information", "Check for Updates..."},
    {"window-viewing", {"&Window"}, "Document Viewing Actions", "Flip To Last Active Document"},
};

TEST_F(FrameTest, EachMenuHeadingStandsRightBeforeItsFirstItem)
{
    auto frame = makeFrame();
    ASSERT_TRUE(frame->activeDocument());
    QMenuBar* bar = frame->menuBar();

    QStringList expected;
    for (const Heading& row : kHeadings) {
        SCOPED_TRACE(row.name);
        expected << row.menu.join(QStringLiteral(" > ")) + QStringLiteral(": ") + QString::fromUtf8(row.heading);
        QMenu* menu = menuAt(bar, row.menu);
        ASSERT_TRUE(menu);
        const QList<QAction*> actions = menu->actions();
        qsizetype at = -1;
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (actions[i]->isSeparator() && actions[i]->text() == QString::fromUtf8(row.heading))
                at = i;
        ASSERT_GE(at, 0);
        ASSERT_LT(at + 1, actions.size());
        QAction* next = actions[at + 1];
        EXPECT_EQ(next->text(), QString::fromUtf8(row.itemAfter));
        EXPECT_FALSE(next->isSeparator());
        // Laid out as a row of its own above the item.
        const QRect headingRow = menu->actionGeometry(actions[at]);
        EXPECT_GT(headingRow.height(), 10);
        EXPECT_LE(headingRow.bottom(), menu->actionGeometry(next).top());
    }

    // No other headings anywhere in the bar's menus, and none twice.
    QStringList found;
    for (QAction* action : bar->actions())
        if (action->menu())
            collectHeadings(action->menu(), action->text(), found);
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
}

} // namespace
