#include "Import.h"

#include "Dialogs.h"
#include "FormParts.h"

#include <QCoreApplication>
#include <QLabel>

using namespace address_book;

namespace {

const char* const kLabels[kTextFieldCount] = {"Name", "Surname", "Email Address", "Internet Contact",
                                              "Street Address", "City", "Postal Code / Zip Code", "Country",
                                              "Phone", "Fax", "Mobile / Cell", "Webpage"};

} // namespace

TfrmImport::TfrmImport(ContactStore& store, QWidget* parent) : QDialog(parent), store_(store)
{
    setWindowTitle(QStringLiteral("Import Contacts"));
    setFixedSize(384, 525);
    makeHeaderBand(this, QStringLiteral("Import Contacts"), 384, 36);
    btnOpen = makeButton(QStringLiteral("..."), this, QStringLiteral("Open CSV File to Import"));
    btnOpen->setGeometry(340, 44, 32, 25);
    auto* left = new QLabel(QStringLiteral("Contavo Field List"), this);
    left->setGeometry(16, 72, 160, 20);
    auto* right = new QLabel(QStringLiteral("Imported Field List"), this);
    right->setGeometry(190, 72, 170, 20);
    for (int i = 0; i < kTextFieldCount; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kLabels[i]), this);
        label->setGeometry(16, 98 + i * 30, 170, 22);
        auto* box = new QComboBox(this);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setGeometry(190, 98 + i * 30, 178, 22);
        boxes[size_t(i)] = box;
    }
    btnImport = makeButton(QStringLiteral("Import"), this);
    btnImport->setGeometry(16, 482, 90, 30);
    btnCancel = makeButton(QStringLiteral("Cancel"), this);
    btnCancel->setGeometry(278, 482, 90, 30);
    progressBar = new QProgressBar(this);
    progressBar->setGeometry(114, 486, 156, 22);
    progressBar->setRange(0, 1000);
    progressBar->setTextVisible(false);
    progressBar->hide();

    connect(btnOpen, &QPushButton::clicked, this, &TfrmImport::btnOpenClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmImport::btnImportClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmImport::btnCancelClick);
}

void TfrmImport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (address_book::shownByProgram(*event))
        FormShow();
}

void TfrmImport::FormShow()
{
    ClearColumnChoices();
    btnImport->setEnabled(false);
}

void TfrmImport::ClearColumnChoices()
{
    for (QComboBox* box : boxes) {
        box->clear();
        box->setEditText(QString());
    }
}

void TfrmImport::ReadFieldMapping()
{
    for (size_t i = 0; i < boxes.size(); ++i)
        chosen[i] = boxes[i]->currentIndex() >= 0;
}

FieldMapping TfrmImport::mapping() const
{
    FieldMapping m;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (chosen[i])
            m[i] = boxes[i]->currentText();
    return m;
}

QList<int> TfrmImport::BuildColumnIndexList() const
{
    QStringList names;
    for (int i = 0; i < boxes[0]->count(); ++i)
        names.append(boxes[0]->itemText(i));
    return buildColumnIndexList(names, mapping());
}

void TfrmImport::btnOpenClick()
{
    platform::FileDialogRequest request;
    request.filters = {{QStringLiteral("Comma Seperated Values File (*.csv)"), QStringLiteral("*.csv")}};
    request.defaultExtension = QStringLiteral("csv");
    request.fileName = fileName_;
    const auto answer = platform::Dialogs::instance().openFile(request);
    if (!answer)
        return;
    fileName_ = answer->path;
    const auto names = readCsvHeader(fileName_);
    if (!names) {
        platform::showError(names.error());
        return;
    }
    for (QComboBox* box : boxes) {
        // Adding entries must not choose one: an empty box stays unchosen.
        const int keep = box->currentIndex();
        const QString text = box->currentText();
        box->addItems(*names);
        box->setCurrentIndex(keep);
        box->setEditText(keep < 0 ? text : box->currentText());
    }
    btnImport->setEnabled(true);
}

void TfrmImport::btnImportClick()
{
    ReadFieldMapping();
    const QList<int> indexes = BuildColumnIndexList();
    // The window keeps painting its progress; what the user clicks meanwhile waits.
    importing_ = true;
    setInputsEnabled(false);
    progressBar->setValue(0);
    progressBar->show();
    const platform::Status status = importCsvFile(store_, fileName_, indexes, mapping(), [this](qint64 done, qint64 total) {
        progressBar->setValue(total > 0 ? int(done * progressBar->maximum() / total) : 0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    progressBar->hide();
    setInputsEnabled(true);
    importing_ = false;
    if (!status) {
        platform::showError(importErrorText());
        return;
    }
    accept();
}

void TfrmImport::btnCancelClick()
{
    reject();
}

void TfrmImport::setInputsEnabled(bool enabled)
{
    for (QComboBox* box : boxes)
        box->setEnabled(enabled);
    for (QPushButton* b : {btnOpen, btnImport, btnCancel})
        b->setEnabled(enabled);
}

void TfrmImport::reject()
{
    if (!importing_) // the import runs to its end: all lines or none
        QDialog::reject();
}
