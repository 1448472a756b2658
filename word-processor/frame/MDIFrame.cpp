#include "MDIFrame.h"

#include "ApplicationForms.h"
#include "CommandImages.h"
#include "HistoryList.h"
#include "SymbolFont.h"
#include "ToolWindows.h"
#include "MDIEdit.h"
#include "OptionsRecord.h"
#include "PageInfo.h"

#include "platform/core/ProgramFolder.h"
#include "platform/widgets/ApplicationTitle.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FillGradient.h"
#include "platform/widgets/MenuStyle.h"
#include "platform/widgets/ThemeIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace {

constexpr const char* kApplicationTitle = "Tavrel Scrivora Editor";

void processPendingMessages()
{
    QCoreApplication::processEvents();
}

// The picture drawn in the middle of the empty MDI area, at its own size.
QPixmap backgroundPicture()
{
    QPixmap picture(234, 150);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    platform::FillGradient(painter, picture.rect(), {QColor(0, 128, 192), QColor(235, 245, 252)});
    painter.setPen(QColor(240, 174, 0));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 210, 94));
    painter.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Scrivora"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(QColor(0, 64, 96));
    painter.drawText(picture.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, QStringLiteral("Tavrel Office"));
    return picture;
}

// The MDI client: paints the background picture centred over the area's own
// background, and again after scrolling so it stays in the middle.
class MdiClient : public QMdiArea {
public:
    explicit MdiClient(QWidget* parent)
        : QMdiArea(parent)
        , picture_(backgroundPicture())
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMdiArea::paintEvent(event);
        QPainter painter(viewport());
        painter.drawPixmap(centredPictureOrigin(viewport()->size(), picture_.size()), picture_);
    }
    void scrollContentsBy(int dx, int dy) override
    {
        QMdiArea::scrollContentsBy(dx, dy);
        viewport()->update();
    }

private:
    QPixmap picture_;
};

const QList<platform::FileFilter>& openFilters()
{
    static const QList<platform::FileFilter> filters{
        {QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("*.rtf")},
        {QStringLiteral("Rich Text Compressed (*.rtc)"), QStringLiteral("*.rtc")},
        {QStringLiteral("Word 97-2003 & 6.0/95 - RTF (*.doc)"), QStringLiteral("*.doc")},
        {QStringLiteral("Plain Text File ANSI (*.txt)"), QStringLiteral("*.txt")},
        {QStringLiteral("Pascal File (*.pas)"), QStringLiteral("*.pas")},
        {QStringLiteral("C++ File (*.cpp)"), QStringLiteral("*.cpp")},
        {QStringLiteral("Header File (*.h)"), QStringLiteral("*.h")},
        {QStringLiteral("XML File (*.xml)"), QStringLiteral("*.xml")},
        {QStringLiteral("Web Page (*.htm;*.html)"), QStringLiteral("*.htm;*.html")},
        {QStringLiteral("SQL File (*.sql)"), QStringLiteral("*.sql")},
        {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")},
    };
    return filters;
}

// Shows the hourglass for a scope.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

TFrameForm::TFrameForm(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent)
    , arguments_(arguments)
{
    setObjectName(QStringLiteral("TFrameForm"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    resize(1028, 654);
    setWindowState(Qt::WindowMaximized);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mdiChildrenTabs_ = new QTabBar(central);
    mdiChildrenTabs_->setFixedHeight(24);
    mdiChildrenTabs_->setExpanding(false);
    mdiChildrenTabs_->setDocumentMode(true);
    mdiChildrenTabs_->hide();
    mdiArea_ = new MdiClient(central);
    mdiArea_->setBackground(Qt::white);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdiChildrenTabs_);
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(central);

    platform::MenuStyle::install();
    setWindowIcon(platform::programIcon(platform::ProgramIcon::Scrivora));
    buildMenus();
    applyCommandImages(this);
    rebuildMenuBar(nullptr);

    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TFrameForm::onSubWindowActivated);
    connect(mdiChildrenTabs_, &QTabBar::currentChanged, this, &TFrameForm::mdiChildrenTabsChange);
    // The frame's window title is the application title: what the window list shows.
    connect(&platform::ApplicationTitle::instance(), &platform::ApplicationTitle::changed, this,
            [this](const QString& title) { setWindowTitle(title); });
    if (!platform::ApplicationTitle::get().isEmpty())
        setWindowTitle(platform::ApplicationTitle::get());

    FormCreate();
    RedrawLockCount = 0;

    if (const std::optional<FramePlacement> placement = readFramePlacement()) {
        setGeometry(placement->normal);
        setWindowState(placement->maximised ? Qt::WindowMaximized : Qt::WindowNoState);
    }
}

TFrameForm::~TFrameForm()
{
    // The document windows go with the frame; their destroy steps run, not their
    // close steps, and nothing may reach back into a half-destroyed frame.
    destroying_ = true;
    // The placement is kept also when the frame goes without being closed.
    if (firstShowDone_)
        saveFramePlacement(*this);
    disconnect(mdiArea_, nullptr, this, nullptr);
    disconnect(mdiChildrenTabs_, nullptr, this, nullptr);
    delete mdiArea_;
    mdiArea_ = nullptr;
    SymbolFonts.clear();
}

void TFrameForm::FormCreate()
{
    ArtInsertRequested = false;
    {
        platform::IniFile ini(platform::ProgramFolder::file(QStringLiteral("Halvorn.ini")));
        const FrameSettings settings = readFrameSettings(ini);
        TransparencyValue = settings.Transparency;
        Settings = settings.View;
        EnableBrowserEmulation(ini, BrowserEmulationStore::instance());
    }
    SymbolFonts = symbolFontFamilies();
    FrameAlpha = frameAlpha(TransparencyValue);
    if (FrameAlpha)
        setWindowOpacity(*FrameAlpha / 255.0);
    NewOnFirstShow = true;
    RefreshOnFirstPaint = true;
}

void TFrameForm::buildMenus()
{
    FileMenu = new QMenu(QStringLiteral("&File"), this);
    New1 = FileMenu->addAction(QStringLiteral("&New"));
    New1->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    Open1 = FileMenu->addAction(QStringLiteral("&Open..."));
    Open1->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    DocumentHistory1 = FileMenu->addAction(QStringLiteral("Document History..."));
    DocumentHistory1->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    FileMenu->addSeparator();
    Exit1 = FileMenu->addAction(QStringLiteral("E&xit"));

    WindowMenu = new QMenu(QStringLiteral("&Window"), this);
    QAction* tileVertical = WindowMenu->addAction(QStringLiteral("&Tile Vertically"));
    tileVertical->setStatusTip(QStringLiteral("Tile all forms vertical."));
    QAction* tileHorizontal = WindowMenu->addAction(QStringLiteral("Tile &Horizontally"));
    tileHorizontal->setStatusTip(QStringLiteral("Tile all forms horizontal."));
    WindowMenu->addSection(QStringLiteral("Document Viewing Actions"));
    QAction* flip = WindowMenu->addAction(QStringLiteral("Flip To Last Active Document"));
    flip->setShortcut(QKeySequence(QStringLiteral("Ctrl+F7")));
    QAction* step = WindowMenu->addAction(QStringLiteral("Step To Next Document"));
    step->setShortcut(QKeySequence(QStringLiteral("Ctrl+F8")));
    WindowMenu->addSeparator();
    QAction* closeAll = WindowMenu->addAction(QStringLiteral("Clo&se All Documents"));
    QAction* closeCurrent = WindowMenu->addAction(QStringLiteral("C&lose Current Document"));
    windowActions_ = {tileVertical, tileHorizontal, closeCurrent};

    connect(New1, &QAction::triggered, this, &TFrameForm::New1Click);
    connect(Open1, &QAction::triggered, this, &TFrameForm::Open1Click);
    connect(DocumentHistory1, &QAction::triggered, this, &TFrameForm::DocumentHistory1Click);
    connect(Exit1, &QAction::triggered, this, &TFrameForm::Exit1Click);
    connect(tileVertical, &QAction::triggered, this, &TFrameForm::TileVertically1Click);
    connect(tileHorizontal, &QAction::triggered, this, &TFrameForm::TileHorizontally1Click);
    connect(flip, &QAction::triggered, this, &TFrameForm::FlipThroughTop2Documents1Click);
    connect(step, &QAction::triggered, this, &TFrameForm::StepThroughAllDocuments1Click);
    connect(closeAll, &QAction::triggered, this, &TFrameForm::CloseAllDocuments1Click);
    connect(closeCurrent, &QAction::triggered, this, &TFrameForm::CloseCurrentDocument1Click);
    connect(WindowMenu, &QMenu::aboutToShow, this, &TFrameForm::fillWindowMenu);
}

// The bar shows the active window's "&File", its "&Edit" ... "&Tools", the frame's
// "&Window" and the window's "&Help"; with none active, the frame's own two menus.
void TFrameForm::rebuildMenuBar(TEditForm* active)
{
    QMenuBar* bar = menuBar();
    bar->clear();
    if (active) {
        bar->addMenu(active->FileMenu);
        for (QMenu* menu : active->EditingMenus)
            bar->addMenu(menu);
        bar->addMenu(WindowMenu);
        bar->addMenu(active->HelpMenu);
    } else {
        bar->addMenu(FileMenu);
        bar->addMenu(WindowMenu);
    }
}

void TFrameForm::mergeMenus(TEditForm* window)
{
    if (!destroying_)
        rebuildMenuBar(window);
}

void TFrameForm::unmergeMenus(TEditForm*)
{
    if (!destroying_)
        rebuildMenuBar(nullptr);
}

// The class library's window list: one item per document window, the active one
// checked; the standard actions only while a document window exists.
void TFrameForm::fillWindowMenu()
{
    for (QAction* action : WindowMenu->actions())
        if (action->property("windowListItem").toBool())
            WindowMenu->removeAction(action), action->deleteLater();
    const QList<TEditForm*> windows = documents();
    for (QAction* action : windowActions_)
        action->setEnabled(!windows.isEmpty());
    if (windows.isEmpty())
        return;
    QAction* separator = WindowMenu->addSeparator();
    separator->setProperty("windowListItem", true);
    int number = 1;
    for (TEditForm* window : windows) {
        QAction* item = WindowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        item->setProperty("windowListItem", true);
        item->setCheckable(true);
        item->setChecked(window == activeDocument());
        QPointer<TEditForm> target(window);
        connect(item, &QAction::triggered, this, [this, target] {
            if (QMdiSubWindow* sub = target ? subWindowOf(target) : nullptr)
                mdiArea_->setActiveSubWindow(sub);
        });
    }
}

void TFrameForm::LockRedraw()
{
    if (RedrawLockCount == 0 && mdiArea_)
        mdiArea_->viewport()->setUpdatesEnabled(false);
    ++RedrawLockCount;
}

void TFrameForm::UnlockRedraw()
{
    // An unmatched unlock must not drive the count negative and leave the area
    // locked for the next caller.
    if (RedrawLockCount <= 0)
        return;
    if (--RedrawLockCount == 0 && mdiArea_) {
        mdiArea_->viewport()->setUpdatesEnabled(true);
        mdiArea_->viewport()->update();
        for (QMdiSubWindow* sub : mdiArea_->subWindowList())
            sub->update();
    }
}

bool TFrameForm::redrawEnabled() const
{
    return mdiArea_ && mdiArea_->viewport()->updatesEnabled();
}

int TFrameForm::tabIndexOf(const TEditForm* window) const
{
    const QVariant key = QVariant::fromValue(quintptr(window));
    for (int i = 0; i < mdiChildrenTabs_->count(); ++i)
        if (mdiChildrenTabs_->tabData(i) == key)
            return i;
    return -1;
}

void TFrameForm::AddDocumentTab(TEditForm* window)
{
    const int saved = tabTag_;
    tabTag_ = -1;
    const int index = mdiChildrenTabs_->addTab(PendingTabCaption);
    mdiChildrenTabs_->setTabData(index, QVariant::fromValue(quintptr(window)));
    mdiChildrenTabs_->setTabIcon(index, style()->standardIcon(QStyle::SP_FileIcon));
    mdiChildrenTabs_->setCurrentIndex(index);
    tabTag_ = saved;
}

void TFrameForm::RemoveDocumentTab(TEditForm* window)
{
    if (destroying_)
        return;
    const int index = tabIndexOf(window);
    if (index < 0)
        return;
    const int saved = tabTag_;
    tabTag_ = -1;
    mdiChildrenTabs_->removeTab(index);
    tabTag_ = saved;
}

void TFrameForm::RenameDocumentTab(TEditForm* window, const QString& caption)
{
    const int index = tabIndexOf(window);
    if (index >= 0)
        mdiChildrenTabs_->setTabText(index, caption);
}

void TFrameForm::SelectDocumentTab(TEditForm* window)
{
    const int saved = tabTag_;
    tabTag_ = -1;
    mdiChildrenTabs_->setCurrentIndex(tabIndexOf(window));
    tabTag_ = saved;
}

void TFrameForm::setTabBarVisible(bool visible)
{
    mdiChildrenTabs_->setVisible(visible);
}

void TFrameForm::refreshTabBar()
{
    mdiChildrenTabs_->update();
}

bool TFrameForm::takeRefreshOnFirstPaint()
{
    const bool was = RefreshOnFirstPaint;
    RefreshOnFirstPaint = false;
    return was;
}

// A tab chosen by the user activates its window; tabs are matched by window, not
// by caption, and a tab whose window is gone selects nothing.
void TFrameForm::mdiChildrenTabsChange(int index)
{
    if (tabTag_ == -1 || index < 0)
        return;
    const quintptr key = mdiChildrenTabs_->tabData(index).value<quintptr>();
    for (TEditForm* window : documents()) {
        if (quintptr(window) != key)
            continue;
        RedrawLock lock(*this);
        QMdiSubWindow* sub = subWindowOf(window);
        sub->show();
        mdiArea_->setActiveSubWindow(sub);
        return;
    }
}

QList<TEditForm*> TFrameForm::documents() const
{
    QList<TEditForm*> windows;
    if (!mdiArea_)
        return windows;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (auto* window = qobject_cast<TEditForm*>(sub->widget()))
            windows.append(window);
    return windows;
}

TEditForm* TFrameForm::activeDocument() const
{
    return active_;
}

int TFrameForm::documentCount() const
{
    return int(documents().size());
}

QMdiSubWindow* TFrameForm::subWindowOf(const TEditForm* window) const
{
    if (!mdiArea_ || !window)
        return nullptr;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (sub->widget() == window)
            return sub;
    return nullptr;
}

void TFrameForm::onSubWindowActivated(QMdiSubWindow* sub)
{
    if (destroying_)
        return;
    TEditForm* next = sub ? qobject_cast<TEditForm*>(sub->widget()) : nullptr;
    // The area reports "no active window" also while the frame itself is inactive
    // (a dialog is up); the document window stays the active one then.
    if (!next && active_ && subWindowOf(active_) && active_->isVisible())
        return;
    if (next == active_)
        return;
    QPointer<TEditForm> previous = active_;
    active_ = next;
    if (previous)
        previous->FormDeactivate();
    if (next) {
        SelectDocumentTab(next);
        next->FormActivate();
    }
}

TEditForm* TFrameForm::makeDocumentWindow()
{
    auto* window = new TEditForm(*this);
    QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Once it is gone, the others count one window less, and with none left the
    // title names no document.
    connect(sub, &QObject::destroyed, this, [this] {
        if (!destroying_)
            QTimer::singleShot(0, this, &TFrameForm::documentWindowClosed);
    });
    sub->showMaximized();
    return window;
}

void TFrameForm::documentWindowClosed()
{
    const QList<TEditForm*> windows = documents();
    for (TEditForm* window : windows)
        window->StatusBar1Click();
    if (windows.isEmpty()) {
        platform::ApplicationTitle::set(QString::fromLatin1(kApplicationTitle));
        setWindowTitle(QString::fromLatin1(kApplicationTitle));
    }
}

TEditForm* TFrameForm::createDocumentWindow(const QString& tabCaption)
{
    PendingTabCaption = tabCaption;
    RedrawLock lock(*this);
    return makeDocumentWindow();
}

// Stands in for the word-count window until it is built.
void TFrameForm::showWordCount(const QString& title, const QStringList& values)
{
    if (!WordCountForm)
        return;
    WordCountForm->showCounts(title, values);
    WordCountForm->move(geometry().center() - WordCountForm->rect().center());
    platform::Dialogs::instance().execDialog(*WordCountForm);
}

bool TFrameForm::LoadOptions()
{
    const platform::Result<OptionsRecord> record = readOptionsRecordFile();
    if (!record) {
        platform::showPlainMessage(QString::fromLatin1(kOptionsNotFoundMessage));
        return false;
    }
    const OptionsRecord& options = record.value();
    OpenDialogFolder = options.documentFolderOrDefault();
    DefaultFontSize = qint16(quint16(options.DefaultFontSize & 0xFFFF));
    DefaultFontName = options.DefaultFontName;
    Margins.LeftMargin = options.LeftMargin;
    Margins.TopMargin = options.TopMargin;
    Margins.RightMargin = options.RightMargin;
    Margins.BottomMargin = options.BottomMargin;
    // Widened: the record's margins come from a file and may be anything.
    Margins.RtfTopMargin = OptionsRecord::plusTen(options.TopMargin);
    Margins.RtfBottomMargin = OptionsRecord::plusTen(options.BottomMargin);
    return true;
}

void TFrameForm::New1Click()
{
    NewDocument();
}

TEditForm* TFrameForm::NewDocument()
{
    LoadOptions();
    processPendingMessages();
    PendingTabCaption = QStringLiteral("New Document");
    std::optional<RedrawLock> lock(std::in_place, *this);
    QPointer<TEditForm> window = makeDocumentWindow();
    try {
        if (!window)
            return nullptr;
        window->Editor->setDefaultFont(DefaultFontName, DefaultFontSize);
        window->Editor->clearUndo();
        window->Editor->setModified(false);
        window->ApplyZoom();
        window->SetModifiedStatus(false);
        // Under the print thumbnails the empty document's page shows from the start,
        // as a loaded one's does.
        window->RefreshSidePreview();
    } catch (const std::exception&) {
        // The area redraws again before the message is up.
        lock.reset();
        platform::showError(QStringLiteral("Error on StartUp. Check Your Options"));
    }
    return window;
}

void TFrameForm::Open1Click()
{
    OpenDocument();
}

std::optional<QString> TFrameForm::askFileToOpen(const QString& title)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filters = openFilters();
    request.filterIndex = OpenDialogFilterIndex;
    request.initialFolder = OpenDialogFolder;
    request.defaultExtension = QStringLiteral("rtf");
    const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().openFile(request);
    if (!answer || answer->path.isEmpty())
        return std::nullopt;
    OpenDialogFilterIndex = answer->filterIndex;
    return QFileInfo(answer->path).absoluteFilePath();
}

TEditForm* TFrameForm::OpenDocument()
{
    processPendingMessages();
    const std::optional<QString> chosen = askFileToOpen(QStringLiteral("Open File"));
    if (!chosen)
        return nullptr;
    const QString path = *chosen;
    processPendingMessages();
    PendingTabCaption = QFileInfo(path).fileName();
    std::optional<BusyCursor> busy(std::in_place);
    QPointer<TEditForm> window;
    {
        RedrawLock lock(*this);
        window = makeDocumentWindow();
    }
    // The window may be closed while messages are processed.
    const bool survived = window && window->commands().processEvents();
    DocumentHistory::instance().frameOpened(path);
    if (!survived)
        return nullptr;
    const LoadReport loaded = window->LoadDocument(path);
    busy.reset(); // the message is not under the hourglass
    if (loaded.failed())
        platform::showError(loaded.status.error());
    processPendingMessages();
    return window;
}

void TFrameForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!firstShowDone_) {
        firstShowDone_ = true;
        QTimer::singleShot(0, this, &TFrameForm::FormShow);
    }
}

void TFrameForm::FormShow()
{
    mdiArea_->viewport()->update();
    processPendingMessages();
    const QString argument = arguments_.isEmpty() ? QString() : arguments_.first();
    if (!argument.isEmpty() && QFileInfo(argument).isFile()) {
        // Opened by its absolute path, so that a later Save writes where the file
        // came from, whatever the working folder is by then.
        const QString path = QFileInfo(argument).absoluteFilePath();
        LoadOptions();
        processPendingMessages();
        PendingTabCaption = QFileInfo(path).fileName();
        QPointer<TEditForm> window;
        {
            RedrawLock lock(*this);
            window = makeDocumentWindow();
        }
        const LoadReport loaded = window ? window->LoadDocument(path) : LoadReport{platform::Status::failure({}), {}};
        if (loaded.failed())
            platform::showPlainMessage(QStringLiteral("Unable to Open File"));
        processPendingMessages();
    } else if (NewOnFirstShow) {
        NewDocument();
        NewOnFirstShow = false;
    }
    processPendingMessages();
}

void TFrameForm::RenderPreviewPages(platform::PagePreview& preview, TEditForm& document)
{
    if (!document.commands().processEvents())
        return;
    const platform::Result<QList<int>> starts = PageInfo::RebuildPreviewPages(preview, *document.Editor->document());
    if (!starts)
        platform::showError(starts.error());
}

void TFrameForm::RefreshPreview()
{
    TEditForm* document = activeDocument();
    if (!document)
        return;
    RenderPreviewPages(*sharedPrintPreview(), *document);
}

TfrmRTF* TFrameForm::rawRtfView()
{
    return frmRTF;
}

// The print preview window's pages; without that window, pages made when the first
// document window needs them, which sets their margins.
platform::PagePreview* TFrameForm::sharedPrintPreview()
{
    if (PrintPreviewForm)
        return PrintPreviewForm->GmPreview1;
    if (!PrintPreviewPages)
        PrintPreviewPages = new platform::PagePreview(this);
    return PrintPreviewPages;
}

TPrintPreviewForm* TFrameForm::printPreviewWindow()
{
    return PrintPreviewForm;
}

void TFrameForm::DocumentHistory1Click()
{
    if (HistoryForm)
        platform::Dialogs::instance().execDialog(*HistoryForm);
    activateWindow();
    processPendingMessages();
}

void TFrameForm::Exit1Click()
{
    close();
}

bool TFrameForm::SaveActiveDocumentAs(const QString& path)
{
    return SaveDocumentAs(path, activeDocument());
}

bool TFrameForm::SaveDocumentAs(const QString& path, QWidget* form)
{
    QPointer<TEditForm> window = qobject_cast<TEditForm*>(form);
    if (!window)
        return false;
    const QString oldName = window->fileName();
    const QString oldCaption = window->windowTitle();
    window->Editor->setModified(true);
    window->documentFile().rename(path);
    window->setWindowTitle(path);
    const bool saved = window->Save1Click();
    // A failed save (reported by the window) leaves the document under its old name.
    if (!saved && window) {
        window->documentFile().rename(oldName);
        window->setWindowTitle(oldCaption);
        RenameDocumentTab(window, window->shortFileName());
    }
    processPendingMessages();
    return saved && window;
}

ToolWindows* TFrameForm::toolWindows()
{
    static ToolWindows tools;
    tools = ToolWindows{DLLForm, frmEBuilder, frmEmoticons, frmCustomText, frmPageDividers, frmTemplateLibrary, HistoryForm,
                        [this](const QString& face) { return SymbolFonts.contains(face); }, this,
                        [this]() -> QWidget* { return activeDocument(); },
                        [this] { StepThroughAllDocuments1Click(); },
                        DllForms,
                        frmCreativeArt,
                        &ArtInsertRequested,
                        [this](const QString& title) { return askFileToOpen(title); },
                        frmOnlineStorage,
                        frmFontSmoothing,
                        [this](const QString& title, const QString& address) {
                            WebTitle = title;
                            WebAddress = address;
                        }};
    return &tools;
}

QWidget* TFrameForm::createOwnedDocument(const QString& tabCaption, QObject* owner)
{
    TEditForm* window = createDocumentWindow(tabCaption);
    // Destroyed with its owner, when that goes first.
    if (window && owner)
        connect(owner, &QObject::destroyed, window->parentWidget(), [sub = window->parentWidget()] { delete sub; });
    return window;
}

platform::Status TFrameForm::loadDocument(QWidget* document, const QString& path)
{
    auto* window = qobject_cast<TEditForm*>(document);
    if (!window)
        return platform::Status::failure(QStringLiteral("Document not Found."));
    const LoadReport loaded = window->LoadDocument(path);
    if (loaded.damaged())
        platform::showError(loaded.warning);
    return loaded.status;
}

platform::Status TFrameForm::saveActiveDocumentAs(const QString& path)
{
    return SaveActiveDocumentAs(path) ? platform::Status::success()
                                      : platform::Status::failure(QStringLiteral("The document could not be saved."));
}

void TFrameForm::closeEvent(QCloseEvent* event)
{
    // Every document window may refuse; one Cancel keeps the program and all its
    // windows open.
    // Guarded copies: a close query pumps messages, and a window may go meanwhile.
    QList<QPointer<TEditForm>> windows;
    for (TEditForm* window : documents())
        windows.append(window);
    for (const QPointer<TEditForm>& window : windows) {
        if (window && !window->FormCloseQuery()) {
            event->ignore();
            return;
        }
    }
    saveFramePlacement(*this);
    processPendingMessages();
    event->accept();
    QCoreApplication::quit();
}

// Child windows write "title - [child]" into the main window's title while they
// are maximised; the window list must show the application title alone.
void TFrameForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange) {
        const QString title = platform::ApplicationTitle::get();
        if (!title.isEmpty() && windowTitle() != title)
            setWindowTitle(title);
    }
}

void TFrameForm::tile(bool vertical)
{
    const QList<TEditForm*> windows = documents();
    if (windows.isEmpty())
        return;
    RedrawLock lock(*this);
    const QList<QRect> rects = tileRects(int(windows.size()), mdiArea_->viewport()->rect(), vertical);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = subWindowOf(windows[i]);
        sub->showNormal();
        sub->setGeometry(rects[i]);
    }
}

void TFrameForm::TileVertically1Click()
{
    tile(true);
}

void TFrameForm::TileHorizontally1Click()
{
    tile(false);
}

// The activation history stands in for the z-order of the MDI children: its last
// entry is the active window, the one before it was active before, the first has
// been inactive for longest.
void TFrameForm::FlipThroughTop2Documents1Click()
{
    const QList<QMdiSubWindow*> order = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (order.size() < 2)
        return;
    RedrawLock lock(*this);
    mdiArea_->setActiveSubWindow(order[order.size() - 2]);
}

void TFrameForm::StepThroughAllDocuments1Click()
{
    const QList<QMdiSubWindow*> order = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (order.size() < 2)
        return;
    RedrawLock lock(*this);
    mdiArea_->setActiveSubWindow(order.first());
}

// From the bottom of the z-order up: the window inactive for longest is asked
// first, the active one last.
void TFrameForm::CloseAllDocuments1Click()
{
    // Guarded before the first close: a close query may process events, and a window
    // may go meanwhile (a pointer taken afterwards could already dangle).
    QList<QPointer<QMdiSubWindow>> order;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder))
        order.append(sub);
    for (const QPointer<QMdiSubWindow>& sub : order)
        if (sub)
            sub->close();
}

void TFrameForm::CloseCurrentDocument1Click()
{
    if (QMdiSubWindow* sub = mdiArea_->activeSubWindow())
        sub->close();
}

QPoint centredPictureOrigin(QSize area, QSize picture)
{
    return QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2);
}

QList<QRect> tileRects(int count, const QRect& area, bool vertical)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    const int total = vertical ? area.width() : area.height();
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int end = total * (i + 1) / count;
        if (vertical)
            rects.append(QRect(area.left() + start, area.top(), end - start, area.height()));
        else
            rects.append(QRect(area.left(), area.top() + start, area.width(), end - start));
        start = end;
    }
    return rects;
}

namespace {

// A short-lived thread whose only work is one call into the GUI thread, waited for;
// it frees itself when that call is over.
class FindHandOff : public QThread {
public:
    FindHandOff(TFrameForm* frame, void (TFrameForm::*step)()) : frame_(frame), step_(step)
    {
        connect(this, &QThread::finished, this, &QObject::deleteLater);
    }

protected:
    void run() override
    {
        // A frame destroyed meanwhile drops the call and releases the wait.
        QMetaObject::invokeMethod(frame_, step_, Qt::BlockingQueuedConnection);
    }

private:
    QPointer<TFrameForm> frame_;
    void (TFrameForm::*step_)();
};

// The find target, when it is a document window that is still open.
TEditForm* openFindTarget(const QPointer<TEditForm>& target)
{
    return target && !target->commands().closed() ? target.data() : nullptr;
}

} // namespace

void TFrameForm::startFind(bool replace)
{
    FindTarget = activeDocument();
    (new FindHandOff(this, replace ? &TFrameForm::ReplaceStep : &TFrameForm::FindStep))->start();
}

void TFrameForm::FindStep()
{
    if (TEditForm* target = openFindTarget(FindTarget))
        target->openFindDialog();
}

void TFrameForm::ReplaceStep()
{
    if (TEditForm* target = openFindTarget(FindTarget))
        target->openReplaceDialog();
}

