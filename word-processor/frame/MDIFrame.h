#pragma once
// TFrameForm: the word processor's main window and MDI frame. It owns what all
// document windows share: the settings read at start, the values of the last
// LoadOptions, the document tab bar, the counted redraw lock of the MDI area, the
// pending tab caption, and the roads that create document windows (New, Open and
// the file named on the command line).
#include "DocumentHost.h"
#include "FrameSettings.h"
#include "ToolHost.h"
#include "platform/printing/PagePreview.h"

#include <QMainWindow>
#include <optional>
#include <QPointer>
#include <QStringList>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class TEditForm;

class TFrameForm : public QMainWindow, public DocumentHost, public ToolHost {
    Q_OBJECT
public:
    // Runs the creation handler: reads "Halvorn.ini", checks the browser-emulation
    // marker, lists the symbol fonts and applies the transparency. `arguments` is
    // the command line without the program name; only the first is used.
    explicit TFrameForm(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TFrameForm() override;

    // --- DocumentHost ---
    QWidget* hostWindow() override { return this; }
    FrameViewSettings& viewSettings() override { return Settings; }
    const FrameMargins& margins() const override { return Margins; }
    void LockRedraw() override;
    void UnlockRedraw() override;
    void AddDocumentTab(TEditForm* window) override;
    void RemoveDocumentTab(TEditForm* window) override;
    void RenameDocumentTab(TEditForm* window, const QString& caption) override;
    void SelectDocumentTab(TEditForm* window) override;
    void setTabBarVisible(bool visible) override;
    void refreshTabBar() override;
    bool takeRefreshOnFirstPaint() override;
    void mergeMenus(TEditForm* window) override;
    void unmergeMenus(TEditForm* window) override;
    int documentCount() const override;
    TEditForm* createDocumentWindow(const QString& tabCaption) override;
    void showWordCount(const QString& title, const QStringList& values) override;
    ToolWindows* toolWindows() override;
    platform::PagePreview* sharedPrintPreview() override;
    QStringList symbolFonts() const override { return SymbolFonts; }
    // Records the active window as the find target and starts TSearchFind or
    // TFindReplace, whose one call back into this thread runs FindStep or ReplaceStep.
    void startFind(bool replace) override;
    void FindStep();
    void flipToLastDocument() override { FlipThroughTop2Documents1Click(); }
    void ReplaceStep();
    TfrmRTF* rawRtfView() override;
    TPrintPreviewForm* printPreviewWindow() override;
    void New1Click() override;
    void Open1Click() override;
    void Exit1Click() override;

    // --- ToolHost ---
    QWidget* createOwnedDocument(const QString& tabCaption, QObject* owner) override;
    platform::Status loadDocument(QWidget* document, const QString& path) override;
    platform::Status saveActiveDocumentAs(const QString& path) override;
    QMdiArea* documentArea() override { return mdiArea_; }

    // --- the roads, also reached by tests ---
    // Each returns the window it made (null when none was made or it is gone).
    TEditForm* NewDocument();
    TEditForm* OpenDocument();
    // The first showing: the command-line file, else one new document.
    void FormShow();
    // False (and the message "File [Quillsett.bin] Not Found") when the record could
    // not be read; the fields keep their previous values.
    bool LoadOptions();
    void DocumentHistory1Click();

    // The print preview's pages: a document window laid out into them, as its own
    // print thumbnails are. RefreshPreview does it for the active document window.
    void RenderPreviewPages(platform::PagePreview& preview, TEditForm& document);
    void RefreshPreview() override;
    // The pages laid out for the print preview when there is no print preview window.
    platform::PagePreview* PrintPreviewPages = nullptr;
    // False when the save failed; the window then keeps its old name.
    bool SaveActiveDocumentAs(const QString& path);
    bool SaveDocumentAs(const QString& path, QWidget* form);

    // --- Window menu ---
    void TileVertically1Click();
    void TileHorizontally1Click();
    void FlipThroughTop2Documents1Click();
    void StepThroughAllDocuments1Click();
    void CloseAllDocuments1Click();
    void CloseCurrentDocument1Click();

    // Document windows in creation order, and the active one.
    QList<TEditForm*> documents() const;
    TEditForm* activeDocument() const;
    QMdiArea* mdiArea() const { return mdiArea_; }
    QTabBar* mdiChildrenTabs() const { return mdiChildrenTabs_; }
    bool redrawEnabled() const;

    // --- state ---
    qint16 DefaultFontSize = 0;
    QString DefaultFontName;
    FrameMargins Margins;
    bool NewOnFirstShow = false;
    bool RefreshOnFirstPaint = false;
    int RedrawLockCount = 0;
    QString PendingTabCaption;
    FrameViewSettings Settings;
    int TransparencyValue = 0;
    std::optional<int> FrameAlpha; // nullopt: opaque
    bool ArtInsertRequested = false;
    QStringList SymbolFonts;
    QPointer<TEditForm> FindTarget;
    QString WebAddress;
    QString WebTitle;
    QString OpenDialogFolder;
    int OpenDialogFilterIndex = 1;

    QMenu* FileMenu = nullptr;
    QMenu* WindowMenu = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* DocumentHistory1 = nullptr;
    QAction* Exit1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The open-file dialog under `title`, with File > Open's filters and folder; it
    // keeps the filter the user picked. The chosen full path, none when cancelled.
    std::optional<QString> askFileToOpen(const QString& title);
    void FormCreate();
    void buildMenus();
    void rebuildMenuBar(TEditForm* active);
    void fillWindowMenu();
    TEditForm* makeDocumentWindow();
    void documentWindowClosed();
    QMdiSubWindow* subWindowOf(const TEditForm* window) const;
    void onSubWindowActivated(QMdiSubWindow* window);
    void mdiChildrenTabsChange(int index);
    int tabIndexOf(const TEditForm* window) const;
    void tile(bool vertical);

    QStringList arguments_;
    QMdiArea* mdiArea_ = nullptr;
    QTabBar* mdiChildrenTabs_ = nullptr;
    int tabTag_ = 0; // -1 while a document window's activation selects its tab
    QPointer<TEditForm> active_;
    bool firstShowDone_ = false;
    bool destroying_ = false;
    QList<QAction*> windowActions_;
};

// Top-left corner of a picture centred in an area (negative when it is larger).
QPoint centredPictureOrigin(QSize area, QSize picture);

// Rectangles of `count` windows tiled side by side (vertical) or stacked.
QList<QRect> tileRects(int count, const QRect& area, bool vertical);
