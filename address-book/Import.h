#pragma once
// The import dialog: the user opens a CSV file, picks for each contact field the
// column that feeds it, and Import adds one contact per data line — all of them in
// one transaction, or none when any line does not fit — showing its progress.

#include "ContactCsv.h"
#include "ContactStore.h"

#include <QComboBox>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <array>

class TfrmImport : public QDialog {
    Q_OBJECT
public:
    TfrmImport(address_book::ContactStore& store, QWidget* parent = nullptr);

    void ClearColumnChoices();
    void ReadFieldMapping();
    QList<int> BuildColumnIndexList() const;

    void FormShow();
    void btnOpenClick();
    void btnImportClick();
    void btnCancelClick();

    // The mapping boxes in box order (Name .. WebPage).
    std::array<QComboBox*, address_book::kTextFieldCount> boxes{};
    // Per box: it has a chosen entry.
    std::array<bool, address_book::kTextFieldCount> chosen{};
    QPushButton *btnOpen, *btnImport, *btnCancel;
    QProgressBar* progressBar = nullptr; // shown while an import runs

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    address_book::FieldMapping mapping() const;
    void setInputsEnabled(bool enabled);

    bool importing_ = false;
    address_book::ContactStore& store_;
    QString fileName_; // chosen by the last Open; kept between showings
};
