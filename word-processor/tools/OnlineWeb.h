#pragma once
// TfrmOnlineStorage (unit OnlineWeb): the web window. An embedded browser under a
// title panel shows one online page; the document window's online commands set the
// frame's WebTitle and WebAddress and show the window modally. Each showing opens
// the address at its first activation and leaves the blank page when it closes.
//
// Guarantees: only http and https addresses are opened (any other is refused with a
// message, and a page cannot navigate its main frame elsewhere); a page opens no
// further windows and starts no downloads; while the window is active, typing keys
// in the page never reach a shortcut of any window. The browser keeps nothing on
// disk (sign-ins last until the program ends). The browser is made at the first
// showing, so a run that never shows the window never starts the engine.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;
class QWebEngineProfile;
class QWebEngineView;

namespace OnlineWeb {

// Backspace, Left, Right, the digits and the letters, by key code whatever the
// modifiers: they go to the page's fields and never to shortcut handling.
bool isTypingKey(int key);
// Whether a key press in the page is kept from every shortcut: typing keys always,
// every key while the page is loading.
bool keepFromShortcuts(int key, bool loading);
// Left edge of the title panel's icon: width div 2 - caption length div 2 - 250.
int iconLeft(int panelWidth, int captionLength);
// Navigations a page may make: web addresses, and the blank and inline documents of
// inner frames.
bool isAllowedNavigation(const QUrl& url, bool mainFrame);

inline const char* const kBlankPage = "about:blank";
inline const char* const kDownloadingText = "Connecting... Downloading Webpage";

// The engine needs its settings before the application object exists; run by main().
void prepareEmbeddedBrowser();

} // namespace OnlineWeb

class TfrmOnlineStorage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOnlineStorage(QWidget* parent = nullptr);
    ~TfrmOnlineStorage() override;

    // The frame's fields, read at every showing and first activation.
    const QString* WebAddress = nullptr;
    const QString* WebTitle = nullptr;

    QWidget* Panel1 = nullptr;
    QLabel* Caption = nullptr; // the title panel's caption
    QPushButton* btnClose = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;          // status line
    QWebEngineView* WebBrowser = nullptr; // null until the first showing

    // The browser's profile (made on first use); tests filter its requests.
    QWebEngineProfile* browserProfile();
    bool keyHookInstalled() const { return hookInstalled_; }

    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void FormClose();
    void FormResize();
    void btnCloseClick();

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeBrowser();
    void installKeyHook();
    void removeKeyHook();
    void restylePage();
    bool insideBrowser(QObject* object) const;
    QString address() const { return WebAddress ? *WebAddress : QString(); }

    QPointer<QWebEngineProfile> profile_;
    bool hookInstalled_ = false;
    bool loading_ = false;
    bool navigatedThisShowing_ = false;
    QString navigatedAddress_;
};
