#include "OnlineWeb.h"

#include "ToolWindowParts.h"

#include "platform/core/Launch.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace OnlineWeb {

bool isTypingKey(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Left || key == Qt::Key_Right
        || (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

bool keepFromShortcuts(int key, bool loading)
{
    return loading || isTypingKey(key);
}

int iconLeft(int panelWidth, int captionLength)
{
    return panelWidth / 2 - captionLength / 2 - 250;
}

bool isAllowedNavigation(const QUrl& url, bool mainFrame)
{
    if (platform::isWebAddress(url) || url == QUrl(QString::fromLatin1(kBlankPage)))
        return true;
    const QString scheme = url.scheme().toLower();
    return !mainFrame && (scheme == QLatin1String("about") || scheme == QLatin1String("data"));
}

void prepareEmbeddedBrowser()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine refuses to start its sandbox for root; only then it goes without.
    if (::geteuid() != 0)
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
}

} // namespace OnlineWeb

namespace {

// The page may navigate only to web addresses and may open no windows.
class OnlinePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return OnlineWeb::isAllowedNavigation(url, isMainFrame);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

QPixmap globeIcon()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(18, 16), 30);
    fill.setColorAt(0, QColor(120, 200, 255));
    fill.setColorAt(1, QColor(0, 96, 176));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0, 70, 130), 1.5));
    p.drawEllipse(QRectF(4, 4, 40, 40));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    p.drawEllipse(QRectF(15, 4, 18, 40));
    p.drawLine(QPointF(24, 4), QPointF(24, 44));
    p.drawLine(QPointF(4, 24), QPointF(44, 24));
    p.drawLine(QPointF(8, 14), QPointF(40, 14));
    p.drawLine(QPointF(8, 34), QPointF(40, 34));
    return pixmap;
}

QFont arialPixels(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// The page's scroll bars in the window's blue and its body without a border; the
// colours are the ones the window has always used.
const char* const kRestyleScript = R"JS(
(function () {
  if (!document.body || !document.head) return;
  var style = document.createElement('style');
  style.textContent =
    '::-webkit-scrollbar { width: 16px; height: 16px; background: #FFFFFF; }' +
    '::-webkit-scrollbar-track { background: #FFFFFF; border-left: 1px solid #FFFFFF; }' +
    '::-webkit-scrollbar-thumb { background: #0080C0; border: 1px solid #808080;' +
    ' box-shadow: inset 1px 1px #FFFFFF, inset -1px -1px #0080C0; }' +
    '::-webkit-scrollbar-button { background: #0080C0; color: #FFFFFF; height: 16px; width: 16px; }';
  document.head.appendChild(style);
  document.body.style.borderStyle = 'none';
  document.body.style.borderColor = '#0099FF';
})();
)JS";

} // namespace

TfrmOnlineStorage::TfrmOnlineStorage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Tavrel Office Online..."));
    resize(1024, 550);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(75);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    Panel1 = panel;
    layout->addWidget(Panel1);

    const QColor silver(192, 192, 192);
    Caption = new QLabel(QStringLiteral("Online Document Storage"), Panel1);
    Caption->setAlignment(Qt::AlignCenter);
    Caption->setFont(arialPixels(21));
    QPalette captionColours = Caption->palette();
    captionColours.setColor(QPalette::WindowText, silver);
    Caption->setPalette(captionColours);

    Image1 = new QLabel(Panel1);
    Image1->setPixmap(globeIcon());
    Image1->setFixedSize(48, 48);

    btnClose = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close"), Panel1);
    btnClose->setFlat(true);
    btnClose->setCursor(Qt::PointingHandCursor);
    btnClose->setFixedSize(100, 30);
    // Enter belongs to the page, never to a default button of the window.
    btnClose->setAutoDefault(false);
    btnClose->setDefault(false);

    Label1 = new QLabel(QStringLiteral("Connecting..."), Panel1);
    Label1->setFont(arialPixels(13));
    Label1->setPalette(captionColours);

    connect(btnClose, &QPushButton::clicked, this, &TfrmOnlineStorage::btnCloseClick);
    FormResize();
}

TfrmOnlineStorage::~TfrmOnlineStorage()
{
    removeKeyHook();
    // The pages go before the profile they belong to.
    delete WebBrowser;
    WebBrowser = nullptr;
    delete profile_.data();
}

QWebEngineProfile* TfrmOnlineStorage::browserProfile()
{
    if (!profile_) {
        profile_ = new QWebEngineProfile(this); // off the record: nothing on disk
        profile_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        connect(profile_, &QWebEngineProfile::downloadRequested, this,
                [](QWebEngineDownloadRequest* download) { download->cancel(); });
    }
    return profile_;
}

void TfrmOnlineStorage::makeBrowser()
{
    if (WebBrowser)
        return;
    WebBrowser = new QWebEngineView(this);
    auto* page = new OnlinePage(browserProfile(), WebBrowser);
    WebBrowser->setPage(page);
    layout()->addWidget(WebBrowser);
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        loading_ = true;
        Label1->setText(QString::fromLatin1(OnlineWeb::kDownloadingText));
        pumpMessages();
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        loading_ = false;
        Label1->clear();
        pumpMessages();
        if (!WebBrowser)
            return;
        // The page takes the keyboard.
        if (isActiveWindow())
            WebBrowser->setFocus();
        if (ok)
            restylePage();
    });
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& url) { Label1->setText(url); });
}

void TfrmOnlineStorage::restylePage()
{
    if (WebBrowser->url() != QUrl(QString::fromLatin1(OnlineWeb::kBlankPage)))
        WebBrowser->page()->runJavaScript(QString::fromLatin1(kRestyleScript));
}

bool TfrmOnlineStorage::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QDialog::event(event);
}

void TfrmOnlineStorage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmOnlineStorage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmOnlineStorage::FormShow()
{
    navigatedThisShowing_ = false;
    makeBrowser();
    Caption->setText(WebTitle ? *WebTitle : QString());
    centreOnOwner(this);
    FormResize();
    pumpMessages();
}

void TfrmOnlineStorage::FormActivate()
{
    pumpMessages();
    installKeyHook();
    // The address opens once a showing (and again when the caller changed it): a
    // window of the program that comes and goes over the page, such as an upload's
    // file dialog, must not reload it and lose what the user did there.
    const QString wanted = address();
    if (!WebBrowser || (navigatedThisShowing_ && wanted == navigatedAddress_))
        return;
    navigatedThisShowing_ = true;
    navigatedAddress_ = wanted;
    const QUrl url = QUrl::fromUserInput(wanted);
    if (!platform::isWebAddress(url)) {
        platform::showError(QStringLiteral("The address \"%1\" cannot be opened: only web addresses "
                                           "(http:// and https://) are shown.")
                                .arg(wanted));
        return;
    }
    WebBrowser->setUrl(url);
}

void TfrmOnlineStorage::FormDeactivate()
{
    removeKeyHook();
}

void TfrmOnlineStorage::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmOnlineStorage::FormClose()
{
    if (WebBrowser)
        WebBrowser->setUrl(QUrl(QString::fromLatin1(OnlineWeb::kBlankPage)));
    removeKeyHook();
    navigatedThisShowing_ = false;
    pumpMessages();
}

void TfrmOnlineStorage::FormResize()
{
    const int width = Panel1->width();
    Caption->setGeometry(0, 0, width, Panel1->height() - 14);
    btnClose->move(width - 115, (Panel1->height() - btnClose->height()) / 2);
    Image1->move(OnlineWeb::iconLeft(width, int(Caption->text().size())), (Panel1->height() - 48) / 2);
    Label1->setGeometry(8, Panel1->height() - 18, std::max(0, width - 130), 16);
}

void TfrmOnlineStorage::btnCloseClick()
{
    close();
}

void TfrmOnlineStorage::installKeyHook()
{
    if (hookInstalled_)
        return;
    qApp->installEventFilter(this);
    hookInstalled_ = true;
}

void TfrmOnlineStorage::removeKeyHook()
{
    if (!hookInstalled_)
        return;
    qApp->removeEventFilter(this);
    hookInstalled_ = false;
}

bool TfrmOnlineStorage::insideBrowser(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return WebBrowser && widget && (widget == WebBrowser || WebBrowser->isAncestorOf(widget));
}

bool TfrmOnlineStorage::eventFilter(QObject* watched, QEvent* event)
{
    // A key accepted here as an override goes to the page as a key press and is not
    // matched against any shortcut. The focus decides, not the receiver: a key the
    // page leaves unhandled comes back to the window as a shortcut candidate.
    if (event->type() == QEvent::ShortcutOverride && insideBrowser(QApplication::focusWidget())) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (OnlineWeb::keepFromShortcuts(key->key(), loading_)) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
