#include "CaseNames.h"
#include "OnlineWeb.h"

#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    int key;
    bool typing;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c)
{
    return out << c.name;
}

class BrowserKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeys, OnlyTypingKeysStayAwayFromShortcuts)
{
    EXPECT_EQ(OnlineWeb::isTypingKey(GetParam().key), GetParam().typing);
    EXPECT_EQ(OnlineWeb::keepFromShortcuts(GetParam().key, false), GetParam().typing);
    // While the page loads no key reaches a shortcut.
    EXPECT_TRUE(OnlineWeb::keepFromShortcuts(GetParam().key, true));
}

INSTANTIATE_TEST_SUITE_P(OnlineWeb, BrowserKeys,
                         testing::Values(KeyCase{"LetterA", Qt::Key_A, true}, KeyCase{"LetterZ", Qt::Key_Z, true},
                                         KeyCase{"Digit0", Qt::Key_0, true}, KeyCase{"Digit9", Qt::Key_9, true},
                                         KeyCase{"Backspace", Qt::Key_Backspace, true}, KeyCase{"Left", Qt::Key_Left, true},
                                         KeyCase{"Right", Qt::Key_Right, true}, KeyCase{"Up", Qt::Key_Up, false},
                                         KeyCase{"Down", Qt::Key_Down, false}, KeyCase{"Delete", Qt::Key_Delete, false},
                                         KeyCase{"Tab", Qt::Key_Tab, false}, KeyCase{"Enter", Qt::Key_Return, false},
                                         KeyCase{"F5", Qt::Key_F5, false}, KeyCase{"Space", Qt::Key_Space, false},
                                         KeyCase{"AccentedLetter", Qt::Key_Eacute, false},
                                         KeyCase{"Escape", Qt::Key_Escape, false}),
                         CaseName());

struct NavigationCase {
    const char* name;
    const char* url;
    bool mainFrame;
    bool allowed;
};

std::ostream& operator<<(std::ostream& out, const NavigationCase& c)
{
    return out << c.name;
}

class PageNavigation : public testing::TestWithParam<NavigationCase> {};

TEST_P(PageNavigation, PagesGoOnlyToWebAddresses)
{
    EXPECT_EQ(OnlineWeb::isAllowedNavigation(QUrl(QString::fromLatin1(GetParam().url)), GetParam().mainFrame),
              GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    OnlineWeb, PageNavigation,
    testing::Values(NavigationCase{"Https", "https://www.dropbox.com/login/", true, true},
                    NavigationCase{"Http", "http://127.0.0.1:4040/page.htm", true, true},
                    NavigationCase{"BlankPage", "about:blank", true, true},
                    NavigationCase{"FileInMainFrame", "file:///etc/passwd", true, false},
                    NavigationCase{"FileInInnerFrame", "file:///etc/passwd", false, false},
                    NavigationCase{"DataInMainFrame", "data:text/html,<p>x</p>", true, false},
                    NavigationCase{"DataInInnerFrame", "data:text/html,<p>x</p>", false, true},
                    NavigationCase{"SourceDocumentInInnerFrame", "about:srcdoc", false, true},
                    NavigationCase{"FtpInMainFrame", "ftp://example.org/", true, false},
                    NavigationCase{"OtherProgramsScheme", "mailto:a@example.org", true, false}),
    CaseName());

TEST(OnlineWeb, IconStandsLeftOfTheCaption)
{
    // "Online Translations" has 19 characters; a panel 1016 wide.
    EXPECT_EQ(OnlineWeb::iconLeft(1016, 19), 249);
    // Division truncates toward zero, also below zero.
    EXPECT_EQ(OnlineWeb::iconLeft(300, 13), -106);
    EXPECT_EQ(OnlineWeb::iconLeft(0, 1), -250);
}

TEST(OnlineWeb, WindowBeforeItsFirstShowing)
{
    TfrmOnlineStorage window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrel Office Online..."));
    EXPECT_EQ(window.size(), QSize(1024, 550));
    EXPECT_EQ(window.Panel1->height(), 75);
    EXPECT_EQ(window.Caption->text(), QStringLiteral("Online Document Storage"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Connecting..."));
    EXPECT_EQ(window.btnClose->text(), QStringLiteral("Close"));
    EXPECT_FALSE(window.btnClose->autoDefault());
    // No engine until the window is shown.
    EXPECT_EQ(window.WebBrowser, nullptr);
    EXPECT_FALSE(window.keyHookInstalled());
}

} // namespace
