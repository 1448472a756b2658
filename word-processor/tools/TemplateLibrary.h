#pragma once
// TfrmTemplateLibrary: the template library dialog over TemplateCatalog. The list
// files are read at each showing and written at each closing; a template opens as
// an untitled document in a window that the library owns.
#include "TemplateCatalog.h"
#include "ToolWindowParts.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QToolButton;
class ToolHost;
class TfrmAddTemplate;

class TfrmTemplateLibrary : public QDialog {
    Q_OBJECT // the add dialog and the library find each other by class among the frame's dialogs
public:
    explicit TfrmTemplateLibrary(QWidget* owner = nullptr);
    ~TfrmTemplateLibrary() override;

    TemplateCatalog& catalog() { return TemplateCatalog::instance(); }

    QListWidget* ListBox2 = nullptr; // categories
    QListWidget* ListBox1 = nullptr; // templates
    QToolButton* btnAddCat = nullptr;
    QToolButton* btnDeleteCat = nullptr;
    QPushButton* RbButton1 = nullptr; // " Clear List"
    QPushButton* btnRemove = nullptr;
    QPushButton* btnAddTemplate = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnClose = nullptr;

    void FormShow();
    void FormClose();
    void ListBox2Click();
    void btnAddCatClick();
    void btnDeleteCatClick();
    void btnAddTemplateClick();
    void AddTemplateFiles();
    void btnRemoveClick();
    void RbButton1Click();
    void btnOpenClick();
    void btnCloseClick();
    // Records a template the add dialog saved, in the current category.
    void AddTemplateRecord(const QString& path);

    ToolHost* host() const { return host_; }
    QWidget* lastOpened() const;
    // The failure of the last closing's writes, if any.
    const platform::Status& lastSave() const { return lastSave_; }

    void syncTemplates();
    void syncCategories();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectCurrentTemplate();
    TfrmAddTemplate* addDialog() const;

    ToolHost* host_ = nullptr;
    OwnedDocuments opened_;
    platform::Status lastSave_;
};
