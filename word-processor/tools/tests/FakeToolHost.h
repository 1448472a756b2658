#pragma once
// A frame stand-in for the tool windows: records the documents they open and
// the saves they ask for.
#include "ToolHost.h"

#include <QMdiArea>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class FakeToolHost : public QWidget, public ToolHost {
public:
    FakeToolHost() { area = new QMdiArea(this); }
    QWidget* hostWindow() override { return this; }
    void LockRedraw() override { ++locks; ++lockCount; }
    void UnlockRedraw() override { --locks; }
    QWidget* createOwnedDocument(const QString& tabCaption, QObject* owner) override
    {
        tabCaptions.append(tabCaption);
        auto* document = new QWidget;
        documentOwners.append(owner);
        if (owner)
            connect(owner, &QObject::destroyed, document, [document] { delete document; });
        return document;
    }
    platform::Status loadDocument(QWidget*, const QString& path) override
    {
        loaded.append(path);
        return loadSucceeds ? platform::Status::success() : platform::Status::failure("no");
    }
    platform::Status saveActiveDocumentAs(const QString& path) override
    {
        savedAs.append(path);
        return saveSucceeds ? platform::Status::success() : platform::Status::failure("disk full");
    }
    QMdiArea* documentArea() override { return area; }

    QMdiArea* area = nullptr;
    int locks = 0;
    int lockCount = 0;
    bool loadSucceeds = true;
    bool saveSucceeds = true;
    QStringList tabCaptions, loaded, savedAs;
    QList<QObject*> documentOwners;
};
