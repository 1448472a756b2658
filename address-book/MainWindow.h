#pragma once
// The main window of the address book: the contact list with check boxes, search,
// sort by column, and every command. It owns the contact store; the list shows a
// model of its rows through the sorting proxy.

#include "ContactList.h"
#include "ContactStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>

class TfrmAEContact;
class TfrmImport;
class TfrmPrintReport;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The dialogs the commands show; created after this window, as the program starts.
    void setForms(TfrmAEContact* editor, TfrmImport* import, TfrmPrintReport* report);

    address_book::ContactStore& tblContavo() { return store_; }
    static QString storeFileName(); // ProgramFolder + "Data/Contavo.cds"

    int SortColumn = 0;

    void RefreshContactList();
    platform::Status LocateSelectedContact();
    void CheckAllContacts(bool checked);
    void SelectContactBySurname();
    bool ExportContactsCsv(const QString& fileName);
    void SelectContactByIndex(int index);
    // The row at this place in the list (from the top).
    void SelectContactItem(int row);

    // Handlers; public so that tests drive them as the user would.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void btnExitClick();
    void btnSearchClick();
    void edtSearchKeyDown(int key);
    void cmbFieldNameClick();
    void ListView1DblClick();
    void ListView1ColumnClick(int column);
    void btnSelectAllClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnPrintClick();
    void btnExportClick();
    void btnImportClick();
    void btnSendEmailClick();
    void btnHelpClick();
    void Label3Click();
    void Label3MouseEnter();
    void Label3MouseLeave();

    QTreeView* ListView1 = nullptr;
    // The rows in store order, and the list's order over them.
    address_book::ContactListModel* contacts = nullptr;
    address_book::ContactSortProxy* listOrder = nullptr;
    QComboBox* cmbFieldName = nullptr;
    QLineEdit* edtSearch = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnSendEmail = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* Label3 = nullptr;

    static QString helpText();
    static QString homePage();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void wireHandlers();
    // The selected row (highlighted), -1 for none.
    int selectedRow() const;
    // No row highlighted and no current row.
    void clearListSelection();
    void showDialogHidden(QDialog* dialog);
    void setCheckAllCaption(bool selectAll);

    address_book::ContactStore store_;
    TfrmAEContact* editor_ = nullptr;
    TfrmImport* import_ = nullptr;
    TfrmPrintReport* report_ = nullptr;
    QString exportTitle_;
};
