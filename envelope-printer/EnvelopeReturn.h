#pragma once
// The return-address dialog. One instance lives for the whole run; its five boxes
// are the program's return address in memory, and OK stores them in the settings file.

#include "EnvelopeSettings.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace envelope {

class TfrmReturnAddress : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReturnAddress(QWidget* parent = nullptr);

    envelope::AddressLines returnAddress() const;
    void setReturnAddress(const envelope::AddressLines& lines);

    QLineEdit* edtNameR = nullptr;
    QLineEdit* edtStreetR = nullptr;
    QLineEdit* edtCityStateR = nullptr;
    QLineEdit* edtCodeR = nullptr;
    QLineEdit* edtCountryR = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* RbButton1 = nullptr;

    void FormActivate();
    void btnCloseClick();
    void RbButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QLineEdit*, 5> boxes() const;
};

} // namespace envelope
