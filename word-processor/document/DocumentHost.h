#pragma once
// What a document window needs of the frame that holds it: the shared view
// settings, the counted redraw lock, the tab bar, the merged menu bar and the
// File commands that the window forwards. The frame implements it; tests may too.
#include <QString>
#include <QStringList>

class QWidget;
class TEditForm;
class TfrmRTF;
class TPrintPreviewForm;
struct ToolWindows;
namespace platform {
class PagePreview;
}

// Settings read from "Halvorn.ini" at start; each new document window copies them.
struct FrameViewSettings {
    bool FullWidth = false;
    bool FullHeight = false;
    bool PrintThumbnails = false;
    bool PdfThumbnails = false;
    bool ImageThumbnails = false;
    bool NoMouseRepositioning = false;
    bool TabbedDocuments = false;
    bool ShowRulers = true;
    bool PhysicalPage = false;
    QString CustomCloudAddress;
};

// Margins of the last LoadOptions, in millimetres.
struct FrameMargins {
    int TopMargin = 0;
    int LeftMargin = 0;
    int RightMargin = 0;
    int BottomMargin = 0;
    int RtfTopMargin = 10;    // TopMargin + 10
    int RtfBottomMargin = 10; // BottomMargin + 10
};

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    virtual QWidget* hostWindow() = 0;
    virtual FrameViewSettings& viewSettings() = 0;
    virtual const FrameMargins& margins() const = 0;

    // Only the outermost unlock turns redrawing back on.
    virtual void LockRedraw() = 0;
    virtual void UnlockRedraw() = 0;

    virtual void AddDocumentTab(TEditForm* window) = 0;
    virtual void RemoveDocumentTab(TEditForm* window) = 0;
    virtual void RenameDocumentTab(TEditForm* window, const QString& caption) = 0;
    // Selects the tab of the window that has just become active, without the tab
    // change activating anything in turn.
    virtual void SelectDocumentTab(TEditForm* window) = 0;
    virtual void setTabBarVisible(bool visible) = 0;
    virtual void refreshTabBar() = 0;
    // Cleared by the first paint of the first document window after start-up.
    virtual bool takeRefreshOnFirstPaint() = 0;

    virtual void mergeMenus(TEditForm* window) = 0;
    virtual void unmergeMenus(TEditForm* window) = 0;

    virtual int documentCount() const = 0;

    // Makes a new document window owned by the host, for a clicked document link:
    // sets the pending tab caption and holds the redraw lock while creating it.
    virtual TEditForm* createDocumentWindow(const QString& tabCaption) { return nullptr; }

    // The pages of the shared print preview window, whose margins every new document
    // window sets from the options record; null when there is none.
    virtual platform::PagePreview* sharedPrintPreview() { return nullptr; }
    // The shared print preview window, and the layout of the active document window
    // into its pages; none and nothing when there is no such window.
    virtual TPrintPreviewForm* printPreviewWindow() { return nullptr; }
    virtual void RefreshPreview() {}

    // The tool windows the insert and tool commands show; null when there are none.
    virtual ToolWindows* toolWindows() { return nullptr; }

    // The raw RTF view the "View as RTF Code..." command shows; null when there is none.
    virtual TfrmRTF* rawRtfView() { return nullptr; }

    // Shows the word-count window with its title and six values.
    virtual void showWordCount(const QString& title, const QStringList& values) {}

    // The installed symbol-charset fonts, in the frame's order.
    virtual QStringList symbolFonts() const { return {}; }
    // Find (replace false) and Find and Replace: the host records its active document
    // window as the find target and opens that window's dialog once it processes events.
    virtual void startFind(bool replace) {}
    // Activates the document window that was active before the active one.
    virtual void flipToLastDocument() {}

    virtual void New1Click() = 0;
    virtual void Open1Click() = 0;
    virtual void Exit1Click() = 0;
};

// Holds the host's redraw lock for a scope, released on every path out of it.
class RedrawLock {
public:
    explicit RedrawLock(DocumentHost& host) : host_(host) { host_.LockRedraw(); }
    ~RedrawLock() { host_.UnlockRedraw(); }
    RedrawLock(const RedrawLock&) = delete;
    RedrawLock& operator=(const RedrawLock&) = delete;

private:
    DocumentHost& host_;
};
