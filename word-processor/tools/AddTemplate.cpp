#include "AddTemplate.h"

#include "TemplateLibrary.h"
#include "ToolHost.h"
#include "ToolWindowParts.h"

#include "platform/widgets/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmAddTemplate::TfrmAddTemplate(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Add a Document Template"));
    setFixedSize(365, 242);
    auto* grid = new QGridLayout(this);
    rdbAddCurrent = new QRadioButton(QStringLiteral("Add current document as a template."), this);
    rdbAddExisting = new QRadioButton(QStringLiteral("Add an existing template from file."), this);
    Label1 = new QLabel(QStringLiteral("Template Name:"), this);
    Edit1 = new QLineEdit(this);
    btnOpen = new QPushButton(QStringLiteral("  Open"), this);
    btnAddTemplate = new QPushButton(QStringLiteral("Add"), this);
    btnClose = new QPushButton(QStringLiteral("  Cancel"), this);
    grid->addWidget(rdbAddCurrent, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Edit1, 1, 1, 1, 2);
    grid->addWidget(rdbAddExisting, 2, 0, 1, 3);
    grid->addWidget(btnAddTemplate, 3, 0);
    grid->addWidget(btnOpen, 3, 1);
    grid->addWidget(btnClose, 3, 2);
    // Neither choice is made until the user picks one.
    rdbAddCurrent->setAutoExclusive(false);
    rdbAddExisting->setAutoExclusive(false);
    FormClose();

    connect(rdbAddCurrent, &QRadioButton::clicked, this, &TfrmAddTemplate::rdbAddCurrentClick);
    connect(rdbAddExisting, &QRadioButton::clicked, this, &TfrmAddTemplate::rdbAddExistingClick);
    connect(btnOpen, &QPushButton::clicked, this, &TfrmAddTemplate::btnOpenClick);
    connect(btnAddTemplate, &QPushButton::clicked, this, &TfrmAddTemplate::btnAddTemplateClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmAddTemplate::btnAddTemplateClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTemplateLibrary* TfrmAddTemplate::library() const
{
    QWidget* owner = parentWidget();
    return owner ? owner->findChild<TfrmTemplateLibrary*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TfrmAddTemplate::rdbAddCurrentClick()
{
    rdbAddCurrent->setChecked(true);
    rdbAddExisting->setChecked(false);
    Label1->setEnabled(true);
    Edit1->setEnabled(true);
    btnOpen->setEnabled(false);
    btnAddTemplate->setVisible(true);
    Edit1->setFocus();
}

void TfrmAddTemplate::rdbAddExistingClick()
{
    rdbAddExisting->setChecked(true);
    rdbAddCurrent->setChecked(false);
    Label1->setEnabled(false);
    Edit1->setEnabled(false);
    btnOpen->setEnabled(true);
    btnAddTemplate->setVisible(false);
}

void TfrmAddTemplate::btnOpenClick()
{
    if (TfrmTemplateLibrary* lib = library())
        lib->AddTemplateFiles();
    done(QDialog::Accepted);
}

void TfrmAddTemplate::btnAddTemplateClick()
{
    const QString name = Edit1->text();
    if (name.isEmpty())
        return;
    TfrmTemplateLibrary* lib = library();
    if (!lib || lib->catalog().currentCategoryName().isNull()) {
        platform::showInformation(QStringLiteral("Please select a category first."));
        return;
    }
    const QString path = lib->catalog().templatePathFor(name);
    if (path.isEmpty()) {
        // The name would place the file outside the Templates folder.
        platform::showInformation(QStringLiteral("Please enter a valid template name."));
        Edit1->setFocus();
        return;
    }
    if (QFileInfo::exists(path)
        && platform::confirm(QStringLiteral("Document template already exists! Overwrite?")) != platform::Button::Yes)
        Edit1->clear();
    else
        SaveAsTemplate(path);
    done(QDialog::Accepted);
}

bool TfrmAddTemplate::SaveAsTemplate(const QString& path)
{
    pumpMessages();
    TfrmTemplateLibrary* lib = library();
    ToolHost* host = lib ? lib->host() : nullptr;
    if (!host)
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const platform::Status saved = host->saveActiveDocumentAs(path);
    QGuiApplication::restoreOverrideCursor();
    if (!saved)
        return false;
    lib->AddTemplateRecord(path);
    Edit1->clear();
    return true;
}

void TfrmAddTemplate::FormClose()
{
    rdbAddCurrent->setChecked(false);
    rdbAddExisting->setChecked(false);
    btnAddTemplate->setVisible(false);
    Label1->setEnabled(false);
    Edit1->clear();
    Edit1->setEnabled(false);
    btnOpen->setEnabled(false);
}

void TfrmAddTemplate::done(int result)
{
    FormClose();
    QDialog::done(result);
}
