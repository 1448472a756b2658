#pragma once
// The report form: previews the report of the given contacts page by page and prints
// it through the application printer.

#include "ContactStore.h"
#include "Result.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <vector>

namespace address_book {
// Prints the report through the application printer (A4 portrait, 10 mm margins).
platform::Status printContactReport(const std::vector<ContactRecord>& records);
} // namespace address_book

class TfrmPrintReport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrintReport(QWidget* parent = nullptr);

    // Shows the preview modally; the user may print from it.
    virtual void Preview(const std::vector<address_book::ContactRecord>& records);
    void btnPrintClick();

private:
    void showPage(int page);
    void fitOnScreen();

    std::vector<address_book::ContactRecord> records_;
    int page_ = 0;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageView_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton *btnPrior_, *btnNext_, *btnPrint_, *btnClose_;
};
