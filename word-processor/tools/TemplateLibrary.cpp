#include "TemplateLibrary.h"

#include "AddTemplate.h"
#include "HistoryList.h"
#include "ToolHost.h"
#include "ToolWindowParts.h"

#include "platform/core/ProgramFolder.h"
#include "platform/widgets/Dialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPixmap templateIcon(const QString& entry)
{
    return listIcon(fileExtension(entry) == QLatin1String(".qtm") ? ListIcon::Template : ListIcon::Other);
}

QString templateText(const QString& entry)
{
    QString name = fileNamePart(entry);
    if (fileExtension(name) == QLatin1String(".qtm"))
        name.chop(4);
    return name;
}

QIcon categoryPicture(bool add)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(add ? QColor(40, 150, 60) : QColor(200, 40, 40));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    if (add)
        p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
    return QIcon(pixmap);
}

} // namespace

TfrmTemplateLibrary::TfrmTemplateLibrary(QWidget* owner) : QDialog(owner), host_(ToolHost::of(owner))
{
    catalog().setFolder(platform::ProgramFolder::path());
    QVBoxLayout* root = buildToolWindow(this, QStringLiteral("Document Template Library"), {688, 462});
    auto* heading = new QLabel(QStringLiteral("Categories"), this);
    heading->setContentsMargins(8, 4, 0, 4);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    root->addWidget(heading);

    auto* lists = new QHBoxLayout;
    ListBox2 = new QListWidget(this);
    styleToolList(ListBox2, {templateIcon, templateText, 35, 43});
    ListBox2->setFixedWidth(230);
    ListBox1 = new QListWidget(this);
    styleToolList(ListBox1, {templateIcon, templateText, 35, 43});
    lists->addWidget(ListBox2);
    lists->addWidget(ListBox1, 1);
    root->addLayout(lists, 1);

    auto* bar = new ButtonBar(this, false);
    QHBoxLayout* buttons = bar->row();
    const auto addCategoryButton = [&](bool add) {
        auto* button = new QToolButton(bar);
        button->setText(QStringLiteral("Category"));
        button->setIcon(categoryPicture(add));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        buttons->addWidget(button);
        return button;
    };
    btnAddCat = addCategoryButton(true);
    btnDeleteCat = addCategoryButton(false);
    buttons->addStretch();
    const auto addButton = [bar](const char* caption) { return bar->add(caption); };
    RbButton1 = addButton(" Clear List");
    btnRemove = addButton(" Remove");
    btnAddTemplate = addButton("Add");
    btnOpen = addButton("  Open");
    btnClose = addButton("  Close");
    root->addWidget(bar);

    connect(btnAddCat, &QToolButton::clicked, this, &TfrmTemplateLibrary::btnAddCatClick);
    connect(btnDeleteCat, &QToolButton::clicked, this, &TfrmTemplateLibrary::btnDeleteCatClick);
    connect(RbButton1, &QPushButton::clicked, this, &TfrmTemplateLibrary::RbButton1Click);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmTemplateLibrary::btnRemoveClick);
    connect(btnAddTemplate, &QPushButton::clicked, this, &TfrmTemplateLibrary::btnAddTemplateClick);
    connect(btnOpen, &QPushButton::clicked, this, &TfrmTemplateLibrary::btnOpenClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmTemplateLibrary::btnCloseClick);
    connect(ListBox2, &QListWidget::itemClicked, this, &TfrmTemplateLibrary::ListBox2Click);
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int row) { catalog().currentCategory = row; });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TfrmTemplateLibrary::btnOpenClick);
}

TfrmTemplateLibrary::~TfrmTemplateLibrary() = default;

QWidget* TfrmTemplateLibrary::lastOpened() const
{
    return opened_.last();
}

TfrmAddTemplate* TfrmTemplateLibrary::addDialog() const
{
    QWidget* owner = parentWidget();
    return owner ? owner->findChild<TfrmAddTemplate*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TfrmTemplateLibrary::syncCategories()
{
    const QSignalBlocker block(ListBox2);
    ListBox2->clear();
    ListBox2->addItems(catalog().categories);
    if (catalog().currentCategory >= 0 && catalog().currentCategory < ListBox2->count())
        ListBox2->setCurrentRow(catalog().currentCategory);
}

void TfrmTemplateLibrary::syncTemplates()
{
    ListBox1->setUpdatesEnabled(false);
    ListBox1->clear();
    ListBox1->addItems(catalog().shown);
    ListBox1->setUpdatesEnabled(true);
}

void TfrmTemplateLibrary::selectCurrentTemplate()
{
    selectCurrentItem(ListBox1);
    ListBox1->setFocus();
}

void TfrmTemplateLibrary::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnOwner(this);
    FormShow();
}

void TfrmTemplateLibrary::FormShow()
{
    if (catalog().currentCategory < 0)
        catalog().currentCategory = 0;
    catalog().open();
    syncCategories();
    syncTemplates();
    if (ListBox2->count() > 0 && ListBox2->currentRow() >= 0) {
        ListBox2->currentItem()->setSelected(true);
        ListBox2Click();
        ListBox2->setFocus();
    }
}

void TfrmTemplateLibrary::FormClose()
{
    if (catalog().isOpen())
        lastSave_ = catalog().close();
}

void TfrmTemplateLibrary::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmTemplateLibrary::ListBox2Click()
{
    catalog().currentCategory = ListBox2->currentRow();
    catalog().showCurrentCategory();
    syncTemplates();
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
        ListBox1->item(0)->setSelected(true);
    }
}

void TfrmTemplateLibrary::btnAddCatClick()
{
    QString name = QStringLiteral("Untitled Category");
    if (!platform::Dialogs::instance().inputQuery(QStringLiteral("Add a New Template Category"),
                                                  QStringLiteral("Enter a new category name:"), name))
        return;
    if (name.isEmpty()) {
        platform::showInformation(QStringLiteral("Please enter a valid category name."));
        return;
    }
    catalog().addCategory(name);
    syncCategories();
    if (ListBox2->currentItem())
        ListBox2->currentItem()->setSelected(true);
    ListBox2->setFocus();
}

void TfrmTemplateLibrary::btnDeleteCatClick()
{
    if (ListBox2->count() == 0 || ListBox2->currentRow() < 0)
        return;
    const QString category = catalog().currentCategoryName();
    const platform::Button answer = platform::confirm(
        QStringLiteral("Delete [") + category + QStringLiteral("] category with all its templates?"),
        unsigned(platform::Button::Yes) | unsigned(platform::Button::No) | unsigned(platform::Button::Cancel));
    if (answer == platform::Button::Yes) {
        const platform::Status saved = catalog().deleteCurrentCategory();
        if (!saved)
            platform::showError(saved.error());
        syncCategories();
        syncTemplates();
    }
    if (ListBox2->count() > 0 && ListBox2->currentRow() >= 0) {
        ListBox2->currentItem()->setSelected(true);
        ListBox2Click();
    }
}

void TfrmTemplateLibrary::btnAddTemplateClick()
{
    if (catalog().currentCategoryName().isNull()) {
        platform::showInformation(QStringLiteral("Please select a category first."));
        return;
    }
    if (TfrmAddTemplate* add = addDialog())
        platform::Dialogs::instance().execDialog(*add);
    selectCurrentTemplate();
}

void TfrmTemplateLibrary::AddTemplateFiles()
{
    if (catalog().currentCategoryName().isNull()) {
        platform::showInformation(QStringLiteral("Please select a category first."));
        return;
    }
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filters = {{QStringLiteral("Scrivora Template (*.qtm)"), QStringLiteral("*.qtm")}};
    request.defaultExtension = QStringLiteral("qtm");
    request.multiSelect = true;
    const auto answer = platform::Dialogs::instance().openFile(request);
    if (!answer)
        return;
    const QStringList paths = answer->paths.isEmpty() ? QStringList{answer->path} : answer->paths;
    QStringList absolute;
    for (const QString& path : paths)
        absolute.append(QFileInfo(path).absoluteFilePath());
    catalog().addFiles(absolute);
    syncTemplates();
}

void TfrmTemplateLibrary::AddTemplateRecord(const QString& path)
{
    catalog().addRecord(path);
    syncTemplates();
}

void TfrmTemplateLibrary::btnRemoveClick()
{
    if (ListBox1->count() > 0 && ListBox1->currentRow() >= 0
        && platform::confirm(QStringLiteral("Remove Selected Document Template(s)?")) == platform::Button::Yes) {
        catalog().removeRows(selectedRows(ListBox1));
        syncTemplates();
    }
    selectCurrentTemplate();
}

void TfrmTemplateLibrary::RbButton1Click()
{
    if (ListBox1->count() == 0 || ListBox1->currentRow() < 0)
        return;
    if (platform::confirm(QStringLiteral("Clear All of Template List?")) != platform::Button::Yes)
        return;
    QList<int> all;
    for (int i = 0; i < ListBox1->count(); ++i)
        all.append(i);
    catalog().removeRows(all);
    syncTemplates();
}

void TfrmTemplateLibrary::btnOpenClick()
{
    QList<int> rows = selectedRows(ListBox1);
    // A missing first template is reported and the next selected one is tried.
    while (!rows.isEmpty() && !QFileInfo(catalog().shown.value(rows.first())).isFile()) {
        platform::showInformation(QStringLiteral("Document Template not found or has been moved."));
        rows.removeFirst();
    }
    if (rows.isEmpty())
        return;
    const QString path = catalog().takeForOpen(rows);
    syncTemplates();
    ListBox1->setCurrentRow(0);

    hide();
    QPointer<TfrmTemplateLibrary> self(this);
    QPointer<QWidget> window = host_ ? host_->createOwnedDocument(QStringLiteral("New Document"), this) : nullptr;
    pumpMessages();
    platform::Status loaded = platform::Status::failure(QString());
    if (window && self) {
        opened_.add(window);
        loaded = host_->loadDocument(window, path);
    }
    if (!self)
        return;
    if (!loaded)
        platform::showPlainMessage(QStringLiteral("Document not Found."));
    done(QDialog::Accepted);
}

void TfrmTemplateLibrary::btnCloseClick()
{
    done(QDialog::Rejected);
}
