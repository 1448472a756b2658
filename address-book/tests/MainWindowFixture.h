#pragma once
// The address book's windows as the program makes them, on a temporary program
// folder, with scripted dialogs and a launcher that only records.

#include "AEContact.h"
#include "Import.h"
#include "MainWindow.h"
#include "PrintReport.h"
#include "TestSupport.h"
#include "address-book/store/tests/ContactFixtures.h"

#include <memory>

namespace address_book::fixtures {

// Records what the report would show instead of opening the preview.
class RecordingReport : public TfrmPrintReport {
public:
    std::vector<ContactRecord> shown;
    bool filteredWhileShown = false;
    ContactStore* store = nullptr;
    void Preview(const std::vector<ContactRecord>& records) override
    {
        shown = records;
        filteredWhileShown = store && store->filtered();
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    testing_support::ScriptedDialogs dialogs;
    testing_support::RecordingLauncher launcher;
    std::unique_ptr<TfrmMain> window;
    TfrmAEContact* editor = nullptr;
    TfrmImport* import = nullptr;
    RecordingReport* report = nullptr;

    void start()
    {
        window = std::make_unique<TfrmMain>();
        editor = new TfrmAEContact(window->tblContavo(), window.get());
        import = new TfrmImport(window->tblContavo(), window.get());
        report = new RecordingReport;
        report->setParent(window.get(), report->windowFlags());
        report->store = &window->tblContavo();
        window->setForms(editor, import, report);
        window->RefreshContactList();
    }
    void startWith(const std::vector<ContactRecord>& contacts)
    {
        {
            ContactStore store;
            ASSERT_TRUE(store.open(TfrmMain::storeFileName()).ok());
            for (const ContactRecord& r : contacts)
                append(store, r);
        }
        start();
    }
    // Rows are counted from the top of the list as shown.
    QModelIndex at(int row, int column = 0) { return window->listOrder->index(row, column); }
    QString text(int row, int column) { return at(row, column).data().toString(); }
    Qt::CheckState checkState(int row) { return at(row).data(Qt::CheckStateRole).value<Qt::CheckState>(); }
    bool isSelected(int row) { return window->ListView1->selectionModel()->isRowSelected(row, QModelIndex()); }
    // The highlighted row, -1 for none.
    int selected()
    {
        const QModelIndexList rows = window->ListView1->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    int rows() { return window->listOrder->rowCount(); }
    void check(int i) { window->listOrder->setData(at(i), Qt::Checked, Qt::CheckStateRole); }
};

} // namespace address_book::fixtures
