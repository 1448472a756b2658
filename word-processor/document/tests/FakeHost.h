#pragma once
// A frame stand-in for document-window tests: records tabs and the redraw lock, and
// makes document windows of its own.

#include "DocumentHost.h"
#include "MDIEdit.h"

#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class FakeHost : public DocumentHost {
public:
    QWidget window;
    FrameViewSettings view;
    FrameMargins frameMargins{20, 20, 20, 20, 30, 30};
    int lockDepth = 0;
    QStringList tabs;
    std::vector<std::unique_ptr<TEditForm>> windows;
    QString wordCountTitle;
    QStringList wordCountValues;
    bool refreshOnFirstPaint = false;

    TEditForm* makeWindow(const QString& caption = QStringLiteral("New Document"))
    {
        pending = caption;
        windows.push_back(std::make_unique<TEditForm>(*this));
        return windows.back().get();
    }

    QWidget* hostWindow() override { return &window; }
    FrameViewSettings& viewSettings() override { return view; }
    const FrameMargins& margins() const override { return frameMargins; }
    void LockRedraw() override { ++lockDepth; }
    void UnlockRedraw() override { --lockDepth; }
    void AddDocumentTab(TEditForm*) override { tabs.append(pending); }
    void RemoveDocumentTab(TEditForm*) override {}
    void RenameDocumentTab(TEditForm* w, const QString& caption) override
    {
        for (size_t i = 0; i < windows.size(); ++i)
            if (windows[i].get() == w && qsizetype(i) < tabs.size())
                tabs[qsizetype(i)] = caption;
    }
    void SelectDocumentTab(TEditForm*) override {}
    void setTabBarVisible(bool) override {}
    void refreshTabBar() override {}
    bool takeRefreshOnFirstPaint() override { return std::exchange(refreshOnFirstPaint, false); }
    void mergeMenus(TEditForm*) override {}
    void unmergeMenus(TEditForm*) override {}
    int documentCount() const override { return int(windows.size()); }
    TEditForm* createDocumentWindow(const QString& caption) override
    {
        LockRedraw();
        TEditForm* w = makeWindow(caption);
        UnlockRedraw();
        return w;
    }
    void showWordCount(const QString& title, const QStringList& values) override
    {
        wordCountTitle = title;
        wordCountValues = values;
    }
    void New1Click() override {}
    void Open1Click() override {}
    void Exit1Click() override {}

private:
    QString pending;
};
