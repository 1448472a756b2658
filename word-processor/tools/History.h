#pragma once
// THistoryForm: the document history dialog. It shows DocumentHistory's shown list,
// reads the list file when it is created and writes it when it is destroyed, and
// opens the chosen document in a new window that it owns.
#include "HistoryList.h"
#include "ToolWindowParts.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QToolButton;
class ToolHost;

class THistoryForm : public QDialog {
public:
    explicit THistoryForm(QWidget* owner = nullptr);
    ~THistoryForm() override;

    DocumentHistory& history() { return DocumentHistory::instance(); }

    QListWidget* ListBox1 = nullptr;
    QToolButton* ImgAllDocs = nullptr;
    QToolButton* imgRTFDocs = nullptr;
    QToolButton* imgRTCDocs = nullptr;
    QToolButton* imgDocs = nullptr;
    QToolButton* imgTXTDocs = nullptr;
    QToolButton* imgOtherDocs = nullptr;
    QPushButton* RbButton1 = nullptr; // " Clear List"
    QPushButton* btnRemove = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnClose = nullptr;

    void FormShow();
    void btnOpenClick();
    void btnRemoveClick();
    void dxButton1Click();
    void btnSearchClick();
    void btnCloseClick();
    void ListBox1Click();
    void ListBox1KeyDown(int key);
    void filterClick(HistoryFilter filter);

    // Rebuilds the list from the shown entries, selecting the current one.
    void syncList();
    // The window the last Open made (null when none or it is gone).
    QWidget* lastOpened() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectCurrentAndFocus();

    ToolHost* host_ = nullptr;
    OwnedDocuments opened_;
};
