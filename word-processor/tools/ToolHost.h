#pragma once
// What the tool windows need of the frame that owns them: its redraw lock, the
// pending tab caption, new document windows owned by a tool, loading and saving
// through those windows, and the MDI area whose windows the selector shows. The
// frame implements it; a tool finds it as the owner window it was created with.
#include "platform/core/Result.h"

#include <QString>

class QMdiArea;
class QObject;
class QWidget;

class ToolHost {
public:
    virtual ~ToolHost() = default;

    virtual QWidget* hostWindow() = 0;
    virtual void LockRedraw() = 0;
    virtual void UnlockRedraw() = 0;

    // A new document window owned by `owner` (a tool dialog), with the tab caption
    // it registers; null when none could be made.
    virtual QWidget* createOwnedDocument(const QString& tabCaption, QObject* owner) = 0;
    virtual platform::Status loadDocument(QWidget* document, const QString& path) = 0;
    // The active document takes the path as its name and saves there.
    virtual platform::Status saveActiveDocumentAs(const QString& path) = 0;

    // Null for a host that is no MDI frame.
    virtual QMdiArea* documentArea() = 0;

    // The host of a tool created with `owner` as its owner window, if any.
    static ToolHost* of(QWidget* owner);
};

class ToolRedrawLock {
public:
    explicit ToolRedrawLock(ToolHost* host) : host_(host) { if (host_) host_->LockRedraw(); }
    ~ToolRedrawLock() { if (host_) host_->UnlockRedraw(); }
    ToolRedrawLock(const ToolRedrawLock&) = delete;
    ToolRedrawLock& operator=(const ToolRedrawLock&) = delete;

private:
    ToolHost* host_;
};
