#include "EnvelopeReturn.h"

#include "Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace envelope {

TfrmReturnAddress::TfrmReturnAddress(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edit/View Your Return Address"));
    setFixedSize(375, 297);

    auto* panel = new QGroupBox(QStringLiteral("Return Address"), this);
    auto* grid = new QGridLayout(panel);
    const struct { const char* label; const char* text; QLineEdit** box; } rows[] = {
        {"Your Name", "Your Return Address", &edtNameR},
        {"Street or Box Address", "Your Street or Box Address", &edtStreetR},
        {"City Name", "Your City Name", &edtCityStateR},
        {"City Code", "Your City Code", &edtCodeR},
        {"Country Name", "Your Country Name", &edtCountryR},
    };
    int row = 0;
    for (const auto& r : rows) {
        auto* box = new QLineEdit(QLatin1String(r.text), panel);
        box->setFrame(false);
        *r.box = box;
        grid->addWidget(new QLabel(QLatin1String(r.label), panel), row++, 0);
        grid->addWidget(box, row++, 0);
    }

    btnClose = new QPushButton(QStringLiteral("OK"), this);
    RbButton1 = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    buttons->addWidget(RbButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    connect(btnClose, &QPushButton::clicked, this, &TfrmReturnAddress::btnCloseClick);
    connect(RbButton1, &QPushButton::clicked, this, &TfrmReturnAddress::RbButton1Click);
}

std::array<QLineEdit*, 5> TfrmReturnAddress::boxes() const
{
    return {edtNameR, edtStreetR, edtCityStateR, edtCodeR, edtCountryR};
}

envelope::AddressLines TfrmReturnAddress::returnAddress() const
{
    envelope::AddressLines lines;
    const auto b = boxes();
    for (size_t i = 0; i < b.size(); ++i)
        lines[i] = b[i]->text();
    return lines;
}

void TfrmReturnAddress::setReturnAddress(const envelope::AddressLines& lines)
{
    const auto b = boxes();
    for (size_t i = 0; i < b.size(); ++i)
        b[i]->setText(lines[i]);
}

void TfrmReturnAddress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmReturnAddress::FormActivate()
{
    edtNameR->setFocus();
}

void TfrmReturnAddress::btnCloseClick()
{
    platform::IniFile ini(envelope::settingsFilePath());
    const platform::Status saved = envelope::writeReturnAddress(ini, returnAddress());
    if (!saved) {
        // The main window reloads the boxes from the file once the dialog is gone, so
        // closing after a failed write would silently throw the typing away.
        platform::showError(QStringLiteral("The return address could not be saved.\n") + saved.error());
        return;
    }
    accept();
}

void TfrmReturnAddress::RbButton1Click()
{
    reject();
}

} // namespace envelope
