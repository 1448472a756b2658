#pragma once
// TfrmCustomText: stored phrases, inserted as plain text. The list is read when
// the dialog is created and written when it is destroyed.
#include "ListFile.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmCustomText : public QDialog {
public:
    explicit TfrmCustomText(QWidget* owner = nullptr);
    ~TfrmCustomText() override;

    QStringList phrases() const;

    QListWidget* ListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* RbButton1 = nullptr; // " Clear List"
    QPushButton* btnRemove = nullptr;
    QPushButton* btnOpen = nullptr; // "Insert Text"
    QPushButton* btnClose = nullptr;

    void FormShow();
    void btnAddClick();
    void btnRemoveClick();
    void RbButton1Click();
    void btnOpenClick();
    void btnCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectCurrent();

    ListFile file_;
    bool loaded_ = false;
    bool shownOnce_ = false;
};
