#pragma once
// TfrmAddTemplate: adds the current document as a new template, saved under the
// program folder's "Templates", or registers existing template files.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TfrmTemplateLibrary;

class TfrmAddTemplate : public QDialog {
    Q_OBJECT // the add dialog and the library find each other by class among the frame's dialogs
public:
    explicit TfrmAddTemplate(QWidget* owner = nullptr);

    QRadioButton* rdbAddCurrent = nullptr;
    QRadioButton* rdbAddExisting = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnAddTemplate = nullptr;
    QPushButton* btnClose = nullptr;

    void rdbAddCurrentClick();
    void rdbAddExistingClick();
    void btnOpenClick();
    void btnAddTemplateClick();
    // Saves the active document under `path` and registers it; false (and no
    // record) when the save failed, which the document window has reported.
    bool SaveAsTemplate(const QString& path);
    void FormClose();

    void done(int result) override;

private:
    TfrmTemplateLibrary* library() const;
};
