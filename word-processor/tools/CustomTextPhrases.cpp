#include "CustomTextPhrases.h"

#include "ToolWindowParts.h"

#include "platform/core/ProgramFolder.h"
#include "platform/widgets/Dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCustomText::TfrmCustomText(QWidget* owner)
    : QDialog(owner), file_(platform::ProgramFolder::file(QStringLiteral("QuillTextPhrasesList.dat")))
{
    QVBoxLayout* root = buildToolWindow(this, QStringLiteral("Custom Text and Phrases"), {688, 462});

    auto* top = new QHBoxLayout;
    top->setContentsMargins(10, 8, 10, 8);
    top->addWidget(new QLabel(QStringLiteral("Custom Text"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(90);
    top->addWidget(Edit1, 1);
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    top->addWidget(btnAdd);
    root->addLayout(top);

    ListBox1 = new QListWidget(this);
    styleToolList(ListBox1, {[](const QString&) { return listIcon(ListIcon::Phrase); }, nullptr, 40, 43});
    root->addWidget(ListBox1, 1);

    auto* bar = new ButtonBar(this);
    const auto addButton = [bar](const char* caption) { return bar->add(caption); };
    RbButton1 = addButton(" Clear List");
    btnRemove = addButton(" Remove From List");
    btnOpen = addButton("Insert Text");
    btnClose = addButton("  Close");
    root->addWidget(bar);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmCustomText::btnAddClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmCustomText::btnAddClick);
    connect(RbButton1, &QPushButton::clicked, this, &TfrmCustomText::RbButton1Click);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmCustomText::btnRemoveClick);
    connect(btnOpen, &QPushButton::clicked, this, &TfrmCustomText::btnOpenClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmCustomText::btnCloseClick);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TfrmCustomText::btnOpenClick);

    // FormCreate
    auto lines = file_.readLines();
    loaded_ = lines.ok();
    if (loaded_)
        ListBox1->addItems(lines.value());
    else
        platform::showInformation(QStringLiteral("Phrases Dialog List is empty or not found"));
}

TfrmCustomText::~TfrmCustomText()
{
    // FormDestroy; a file that could not be read at start is left as it is.
    (void)file_.writeLines(phrases());
}

QStringList TfrmCustomText::phrases() const
{
    QStringList all;
    for (int i = 0; i < ListBox1->count(); ++i)
        all.append(ListBox1->item(i)->text());
    return all;
}

void TfrmCustomText::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnOwner(this);
    FormShow();
}

void TfrmCustomText::selectCurrent()
{
    selectCurrentItem(ListBox1);
}

void TfrmCustomText::FormShow()
{
    if (!shownOnce_ && loaded_ && ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    shownOnce_ = true;
    selectCurrent();
    Edit1->setFocus();
}

void TfrmCustomText::btnAddClick()
{
    if (!Edit1->text().isEmpty()) {
        ListBox1->addItem(Edit1->text());
        selectCurrent();
        Edit1->clear();
    }
    Edit1->setFocus();
}

void TfrmCustomText::btnRemoveClick()
{
    if (platform::confirm(QStringLiteral("Remove Selected Text or Phrase?")) == platform::Button::Yes)
        qDeleteAll(ListBox1->selectedItems());
    selectCurrent();
    ListBox1->setFocus();
}

void TfrmCustomText::RbButton1Click()
{
    if (platform::confirm(QStringLiteral("Clear All of List?")) == platform::Button::Yes)
        ListBox1->clear();
    Edit1->setFocus();
}

void TfrmCustomText::btnOpenClick()
{
    // The phrase under the focus rectangle, selected or not.
    const QListWidgetItem* item = ListBox1->currentItem();
    if (ListBox1->count() == 0 || !item)
        return;
    QGuiApplication::clipboard()->setText(item->text());
    done(QDialog::Accepted);
}

void TfrmCustomText::btnCloseClick()
{
    done(QDialog::Rejected);
}
