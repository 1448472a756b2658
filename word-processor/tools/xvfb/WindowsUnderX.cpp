// The web window, the font-smoothing window and the shipped options and about
// libraries on a real X server (run through on-xvfb.sh). The web window shows pages of
// a small HTTP server of the test's own on the loopback address; every other request
// of the engine is blocked before it leaves. Screenshots of each window stay in
// build/artefacts/outside-windows for a person to look at.
#include "FontSmooth.h"
#include "OnlineWeb.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kHangGuardMs = 90 * 1000;

QString artefacts()
{
    const QString folder = QStringLiteral(SUITE_BIN_DIR "/../artefacts/outside-windows");
    QDir().mkpath(folder);
    return folder;
}

// The whole screen as a person sees it.
void screenshot(const char* name)
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QDir(artefacts()).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))});
}

// Serves a few fixed pages on 127.0.0.1 and records what was asked. Stops with the object.
class PageServer : public QObject {
public:
    PageServer()
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listening = server_.listen(QHostAddress::LocalHost, 0);
    }
    ~PageServer() override { server_.close(); }

    bool listening = false;
    QStringList requested;
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QString::fromLatin1(path));
    }

private:
    void answer(QTcpSocket* socket)
    {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        pending_.remove(socket);
        requested << QString::fromLatin1(path);
        QByteArray body;
        QByteArray type = "text/html; charset=utf-8";
        QByteArray extra;
        int status = 200;
        if (path == "/page.htm") {
            body = "<!DOCTYPE html><html><head><title>Test storage page</title></head><body>"
                   "<h1>Storage</h1><p><input id='field' size='30'></p>"
                   "<p><a id='local' href='/second.htm'>Second page</a></p>"
                   "<p><a id='fileLink' href='file:///etc/hostname'>A local file</a></p>"
                   "<p><a id='download' href='/download.bin' download>Download</a></p>"
                   "<img src='http://blocked.invalid/picture.png'>"
                   + QByteArray(3000, '\n') + "<p>end</p></body></html>";
        } else if (path == "/second.htm") {
            body = "<html><head><title>Second</title></head><body>second</body></html>";
        } else if (path == "/download.bin") {
            type = "application/octet-stream";
            extra = "Content-Disposition: attachment; filename=\"d.bin\"\r\n";
            body = "binary";
        } else {
            status = 404;
            body = "missing";
        }
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " OK\r\nContent-Type: " + type + "\r\n" + extra
                      + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

// Lets through the test server's requests and the engine's own inline documents.
class LoopbackOnly : public QWebEngineUrlRequestInterceptor {
public:
    QStringList blocked;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.host() != QLatin1String("127.0.0.1") && url.scheme() != QLatin1String("data")) {
            blocked << url.toString();
            info.block(true);
        }
    }
};

QVariant evaluate(QWebEngineView& view, const QString& script)
{
    QVariant result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, kHangGuardMs);
    return result;
}

class WebWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening);
        frame.resize(1200, 900);
        frame.show();
        web = std::make_unique<TfrmOnlineStorage>(&frame);
        web->WebAddress = &address;
        web->WebTitle = &title;
        web->browserProfile()->setUrlRequestInterceptor(&interceptor);
    }
    void TearDown() override
    {
        if (web && web->isVisible())
            web->close();
        web.reset();
        // Nothing left the machine.
        for (const QString& url : interceptor.blocked)
            EXPECT_TRUE(QUrl(url).host() == QLatin1String("blocked.invalid")) << url.toStdString();
    }
    // Shows the window as the commands do (modal to the frame) and waits for the page.
    bool showAndLoad()
    {
        loaded = false;
        QMetaObject::Connection watch;
        web->open();
        web->activateWindow(); // no window manager here does it
        if (!QTest::qWaitForWindowActive(web.get(), kHangGuardMs) || !web->WebBrowser)
            return false;
        watch = QObject::connect(web->WebBrowser, &QWebEngineView::loadFinished, [this](bool) { loaded = true; });
        const bool done = QTest::qWaitFor([this] { return loaded; }, kHangGuardMs);
        QObject::disconnect(watch);
        return done;
    }

    // Another window of the program becomes active, then the web window again.
    bool comeBackToTheWindow()
    {
        frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&frame, kHangGuardMs))
            return false;
        web->activateWindow();
        if (!QTest::qWaitForWindowActive(web.get(), kHangGuardMs))
            return false;
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        return true;
    }

    testing_support::ScriptedDialogs dialogs;
    PageServer server;
    LoopbackOnly interceptor;
    QMainWindow frame;
    std::unique_ptr<TfrmOnlineStorage> web;
    QString address;
    QString title = QStringLiteral("Online Document Storage - Dropbox");
    bool loaded = false;
};

TEST_F(WebWindow, ShowsThePageWithItsTitleAndStatusLineAndLeavesTheBlankPage)
{
    address = server.url("/page.htm");
    QStringList statusTexts;
    web->browserProfile(); // the view comes with the first showing
    ASSERT_TRUE(showAndLoad());
    EXPECT_EQ(web->Caption->text(), title);
    EXPECT_EQ(web->Image1->x(), OnlineWeb::iconLeft(web->Panel1->width(), int(title.size())));
    EXPECT_EQ(web->WebBrowser->url(), QUrl(address));
    EXPECT_EQ(evaluate(*web->WebBrowser, QStringLiteral("document.title")).toString(), QStringLiteral("Test storage page"));
    EXPECT_EQ(web->Label1->text(), QString()); // the download is complete
    EXPECT_TRUE(web->keyHookInstalled());
    EXPECT_TRUE(server.requested.contains(QStringLiteral("/page.htm")));
    EXPECT_TRUE(interceptor.blocked.contains(QStringLiteral("http://blocked.invalid/picture.png")));
    // The window restyled the page's body.
    EXPECT_EQ(evaluate(*web->WebBrowser, QStringLiteral("document.body.style.borderStyle")).toString(), QStringLiteral("none"));

    // The status line shows the address under the pointer.
    const QVariantList box = evaluate(*web->WebBrowser, QStringLiteral(
        "(function(){var r=document.getElementById('local').getBoundingClientRect();return [r.left+5,r.top+5];})()")).toList();
    ASSERT_EQ(box.size(), 2);
    QWidget* page = web->WebBrowser->focusProxy();
    ASSERT_TRUE(page);
    QTest::mouseMove(page, QPoint(box[0].toInt(), box[1].toInt()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return web->Label1->text() == server.url("/second.htm"); }, kHangGuardMs))
        << web->Label1->text().toStdString();
    screenshot("web-window");

    web->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return web->WebBrowser->url() == QUrl(QStringLiteral("about:blank")); }, kHangGuardMs));
    EXPECT_FALSE(web->keyHookInstalled());

    // Shown again with another address: it opens that one.
    address = server.url("/second.htm");
    ASSERT_TRUE(showAndLoad());
    EXPECT_EQ(evaluate(*web->WebBrowser, QStringLiteral("document.title")).toString(), QStringLiteral("Second"));
}

TEST_F(WebWindow, TypingKeysReachThePageAndNoShortcut)
{
    int goToLine = 0;
    int function7 = 0;
    QAction ctrlG(&frame);
    ctrlG.setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    ctrlG.setShortcutContext(Qt::ApplicationShortcut);
    frame.addAction(&ctrlG);
    QObject::connect(&ctrlG, &QAction::triggered, [&] { ++goToLine; });
    QAction f7(&frame);
    f7.setShortcut(QKeySequence(Qt::Key_F7));
    f7.setShortcutContext(Qt::ApplicationShortcut);
    frame.addAction(&f7);
    QObject::connect(&f7, &QAction::triggered, [&] { ++function7; });

    address = server.url("/page.htm");
    ASSERT_TRUE(showAndLoad());
    evaluate(*web->WebBrowser, QStringLiteral("document.getElementById('field').focus(); 1"));
    QWidget* page = web->WebBrowser->focusProxy();
    ASSERT_TRUE(page);
    page->setFocus();
    QTest::keyClicks(page, QStringLiteral("Ab1x"));
    QTest::keyClick(page, Qt::Key_Backspace);
    QTest::keyClick(page, Qt::Key_Left);
    QTest::keyClick(page, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(page, Qt::Key_Z);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(*web->WebBrowser, QStringLiteral("document.getElementById('field').value")).toString() == QStringLiteral("Abz1"); },
        kHangGuardMs))
        << evaluate(*web->WebBrowser, QStringLiteral("document.getElementById('field').value")).toString().toStdString();
    // Ctrl+G is a letter with Ctrl held: kept from the shortcut.
    EXPECT_EQ(goToLine, 0);
    // Regression: each activation opened the address again, so a window coming and
    // going over the page (an upload's file dialog) lost what the user typed there.
    ASSERT_TRUE(comeBackToTheWindow());
    EXPECT_EQ(evaluate(*web->WebBrowser, QStringLiteral("document.getElementById('field').value")).toString(),
              QStringLiteral("Abz1"));
    page->setFocus();
    // A function key is not a typing key: shortcut handling sees it.
    QTest::keyClick(page, Qt::Key_F7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return function7 == 1; }, kHangGuardMs));
    // Enter stays in the page: the window has no default button that would close it.
    QTest::keyClick(page, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(web->isVisible());
}

TEST_F(WebWindow, PageOpensNoWindowsNoDownloadsAndNoLocalFiles)
{
    address = server.url("/page.htm");
    ASSERT_TRUE(showAndLoad());
    int downloads = 0;
    QWebEngineDownloadRequest::DownloadState state = QWebEngineDownloadRequest::DownloadRequested;
    QObject::connect(web->browserProfile(), &QWebEngineProfile::downloadRequested,
                     [&](QWebEngineDownloadRequest* download) {
                         ++downloads;
                         state = download->state();
                     });
    EXPECT_FALSE(evaluate(*web->WebBrowser, QStringLiteral("window.open('/second.htm') !== null")).toBool());
    evaluate(*web->WebBrowser, QStringLiteral("document.getElementById('fileLink').click(); 1"));
    evaluate(*web->WebBrowser, QStringLiteral("document.getElementById('download').click(); 1"));
    (void)QTest::qWaitFor([&] { return downloads > 0; }, kHangGuardMs);
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(state, QWebEngineDownloadRequest::DownloadCancelled);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(web->WebBrowser->url(), QUrl(address));
    EXPECT_FALSE(server.requested.contains(QStringLiteral("/second.htm")));
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_TRUE(top == web.get() || top == &frame || !top->isVisible() || !top->findChild<QWebEngineView*>())
            << top->metaObject()->className();
}

struct RefusedCase {
    const char* name;
    const char* address;
};

class RefusedAddresses : public WebWindow, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAddresses, OnlyWebAddressesAreOpened)
{
    address = QString::fromLatin1(GetParam().address);
    web->open();
    web->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(web.get(), kHangGuardMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.empty(); }, kHangGuardMs));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(address)) << dialogs.messages[0].text.toStdString();
    // Coming back to the window does not ask again.
    ASSERT_TRUE(comeBackToTheWindow());
    EXPECT_EQ(dialogs.messages.size(), 1u);
    const QUrl shown = web->WebBrowser->url();
    EXPECT_TRUE(shown.isEmpty() || shown == QUrl(QStringLiteral("about:blank"))) << shown.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WebWindow, RefusedAddresses,
                         testing::Values(RefusedCase{"File", "file:///etc/hostname"},
                                         RefusedCase{"Script", "javascript:document.title='x'"},
                                         RefusedCase{"LocalPath", "/etc/hostname"},
                                         RefusedCase{"Ftp", "ftp://127.0.0.1/"}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The desktop of the screenshot: ClearType-like smoothing with a contrast.
class ShownSmoothing : public FontSmoothingSystem {
public:
    std::optional<bool> smoothing() override { return true; }
    bool reportsKinds() override { return true; }
    unsigned smoothingType() override { return Subpixel; }
    std::optional<unsigned> contrast() override { return 1200; }
    bool setSmoothing(bool) override { return true; }
    bool openDisplaySettings() override { return true; }
};

TEST(WindowsUnderX, FontSmoothingWindow)
{
    ShownSmoothing desktop;
    FontSmoothingSystem::setInstance(&desktop);
    TfrmFontSmoothing window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kHangGuardMs));
    EXPECT_TRUE(window.rdbClearType->isChecked());
    screenshot("font-smoothing");
    window.close();
    FontSmoothingSystem::setInstance(nullptr);
}

// Runs a shipped library's ShowForm from a folder of its own; `whileShown` sees its
// window, which it must close.
void showLibrary(const QString& folder, const char* file, const char* formName, const std::function<void(QWidget&)>& whileShown)
{
    const QString copy = QDir(folder).filePath(QString::fromLatin1(file));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SUITE_BIN_DIR "/") + QString::fromLatin1(file), copy));
    QLibrary library(copy);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto showForm = reinterpret_cast<void (*)()>(library.resolve("ShowForm"));
    ASSERT_TRUE(showForm);
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (seen || !modal || modal->objectName() != QLatin1String(formName) || !modal->isVisible())
            return;
        seen = true;
        whileShown(*modal);
    });
    poll.start(50);
    showForm();
    poll.stop();
    library.unload();
    EXPECT_TRUE(seen);
}

TEST(WindowsUnderX, OptionsDialogAndAboutBox)
{
    testing_support::TempProgramFolder folder;
    showLibrary(folder.path(), "Options.so", "TfrmOptions", [](QWidget& form) {
        screenshot("options-dialog");
        static_cast<QDialog&>(form).reject();
    });
    showLibrary(folder.path(), "Brevant.so", "TfrmAbout", [](QWidget& box) {
        screenshot("about-box");
        static_cast<QDialog&>(box).accept();
    });
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The engine deletes some of its own objects through a base of another size; the
// sanitizer run checks the suite's code, not the engine's.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

int main(int argc, char** argv)
{
    // Nothing but the test's own pages: no background requests of the engine.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--disable-gpu --disable-background-networking --disable-component-update --no-proxy-server");
    OnlineWeb::prepareEmbeddedBrowser();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
