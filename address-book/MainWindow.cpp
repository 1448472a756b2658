#include "MainWindow.h"

#include "AEContact.h"
#include "AtomicSave.h"
#include "ContactCsv.h"
#include "ContactHandoff.h"
#include "DS2XML.h"
#include "Dialogs.h"
#include "FormParts.h"
#include "Import.h"
#include "Launch.h"
#include "PrintReport.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

using namespace address_book;
using platform::Status;

namespace {

const char* const kSelectAll = "Select All";
const char* const kDeselectAll = "Deselect All";

// Grid lines drawn over the style's own cell, so a selected row keeps its highlight
// and its text (a style sheet on the items takes both away).
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xd0, 0xd0, 0xd0));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
    // A row as high as the font alone puts the check box edge to edge with the grid
    // lines, which then draw over its frame; leave it room above and below.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        size.setHeight(std::max(size.height(), style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget) + 4));
        return size;
    }
};

QPushButton* fixedButton(const QString& caption, QWidget* parent, int width = 75)
{
    QPushButton* b = address_book::makeButton(caption, parent);
    b->setFixedWidth(width);
    return b;
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent)
{
    buildWindow();
    wireHandlers();
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

QString TfrmMain::storeFileName()
{
    return platform::ProgramFolder::file(QStringLiteral("Data/Contavo.cds"));
}

QString TfrmMain::homePage()
{
    return QStringLiteral("https://www.tavrel-office.example/");
}

QString TfrmMain::helpText()
{
    return QStringList{
        QStringLiteral("This is a short help tutorial."),
        QString(),
        QStringLiteral("- To Delete or Print a contact(s) in the address book,"),
        QStringLiteral("  simply check the contact(s) and click on the appropriate button."),
        QString(),
        QStringLiteral("- To Edit a contact, double click the contact, or select"),
        QStringLiteral("  the contact (not check) and click on the Edit button."),
        QString(),
        QStringLiteral("- To Send Email to a contact, select (not check) the contact"),
        QStringLiteral("  and click on the Send Email button."),
        QString(),
        QStringLiteral("- The Export function will export the entire contact list"),
        QStringLiteral("  to a csv or xml file."),
        QString(),
        QStringLiteral("- To sort contact information, simply click on the column header."),
    }.join(QLatin1String("\r\n"));
}

void TfrmMain::buildWindow()
{
    setWindowTitle(QStringLiteral("Contavo Portable"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setFixedSize(750, 550);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QWidget(this);
    header->setFixedHeight(45);
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, headerColor());
    hp.setColor(QPalette::WindowText, Qt::white);
    header->setPalette(hp);
    auto* headerLayout = new QHBoxLayout(header);
    Label3 = new QLabel(homePage(), header);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);
    auto* title = new QLabel(QStringLiteral("Address Book"), header);
    QFont tf(QStringLiteral("Arial"), 16, QFont::Bold);
    title->setFont(tf);
    headerLayout->addWidget(Label3);
    headerLayout->addStretch();
    headerLayout->addWidget(title);
    outer->addWidget(header);

    auto* searchBar = new QWidget(this);
    searchBar->setFixedHeight(60);
    auto* sl = new QHBoxLayout(searchBar);
    sl->addWidget(new QLabel(QStringLiteral("Search on field"), searchBar));
    cmbFieldName = new QComboBox(searchBar);
    cmbFieldName->addItems({QStringLiteral("Name"), QStringLiteral("Surname")});
    sl->addWidget(cmbFieldName);
    sl->addWidget(new QLabel(QStringLiteral("Search For"), searchBar));
    edtSearch = new QLineEdit(searchBar);
    edtSearch->installEventFilter(this);
    sl->addWidget(edtSearch, 1);
    btnSearch = fixedButton(QStringLiteral("Search"), searchBar);
    sl->addWidget(btnSearch);
    outer->addWidget(searchBar);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(8, 0, 8, 0);
    auto* left = new QVBoxLayout;
    btnAdd = fixedButton(QStringLiteral("Add"), this);
    btnEdit = fixedButton(QStringLiteral("Edit"), this);
    btnDelete = fixedButton(QStringLiteral("Delete"), this);
    btnPrint = fixedButton(QStringLiteral("Print"), this);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnPrint})
        left->addWidget(b);
    left->addStretch();
    middle->addLayout(left);

    contacts = new ContactListModel(this);
    listOrder = new ContactSortProxy(contacts, this);
    ListView1 = new QTreeView(this);
    ListView1->setModel(listOrder);
    ListView1->setColumnWidth(0, 150);
    ListView1->setColumnWidth(1, 150);
    ListView1->setColumnWidth(2, 265);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setToolTip(QStringLiteral("Double Click To Edit/View Contact Information"));
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->setItemDelegate(new GridLineDelegate(ListView1));
    middle->addWidget(ListView1, 1);
    outer->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 6, 8, 8);
    btnHelp = fixedButton(QStringLiteral("?"), this, 30);
    btnHelp->setFlat(true);
    btnHelp->setStyleSheet(QStringLiteral("color: #d8b000; font-weight: bold;"));
    btnSendEmail = fixedButton(QStringLiteral("Send Email"), this, 90);
    btnSelectAll = fixedButton(QString::fromLatin1(kSelectAll), this, 90);
    btnImport = fixedButton(QStringLiteral("Import"), this);
    btnExport = fixedButton(QStringLiteral("Export"), this);
    btnExit = fixedButton(QStringLiteral("Exit"), this);
    bottom->addWidget(btnHelp);
    bottom->addStretch();
    for (QPushButton* b : {btnSendEmail, btnSelectAll, btnImport, btnExport, btnExit})
        bottom->addWidget(b);
    outer->addLayout(bottom);
}

void TfrmMain::wireHandlers()
{
    connect(btnExit, &QPushButton::clicked, this, &TfrmMain::btnExitClick);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmMain::btnSearchClick);
    connect(cmbFieldName, QOverload<int>::of(&QComboBox::activated), this, &TfrmMain::cmbFieldNameClick);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TfrmMain::ListView1ColumnClick);
    // Any double click on the list, also below the last row, is the Edit command.
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
    connect(btnSelectAll, &QPushButton::clicked, this, &TfrmMain::btnSelectAllClick);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmMain::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmMain::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmMain::btnDeleteClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmMain::btnPrintClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmMain::btnExportClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmMain::btnImportClick);
    connect(btnSendEmail, &QPushButton::clicked, this, &TfrmMain::btnSendEmailClick);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmMain::btnHelpClick);
}

void TfrmMain::setForms(TfrmAEContact* editor, TfrmImport* import, TfrmPrintReport* report)
{
    editor_ = editor;
    import_ = import;
    report_ = report;
}

void TfrmMain::FormCreate()
{
    if (Status s = store_.open(storeFileName()); !s)
        platform::showError(s.error());
}

void TfrmMain::FormShow()
{
    edtSearch->setFocus();
    RefreshContactList();
}

void TfrmMain::FormActivate()
{
    cmbFieldName->setCurrentIndex(1);
}

void TfrmMain::FormClose()
{
    // Every post is already in the file; closing writes nothing.
    QApplication::quit();
}

void TfrmMain::btnExitClick()
{
    close();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (address_book::shownByProgram(*event))
        FormShow();
}

void TfrmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    FormClose();
}

void TfrmMain::edtSearchKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        btnSearchClick();
}

void TfrmMain::cmbFieldNameClick()
{
    edtSearch->setFocus();
}

void TfrmMain::ListView1DblClick()
{
    btnEditClick();
}

void TfrmMain::Label3MouseEnter()
{
    QFont f = Label3->font();
    f.setUnderline(true);
    Label3->setFont(f);
}

void TfrmMain::Label3MouseLeave()
{
    QFont f = Label3->font();
    f.setUnderline(false);
    Label3->setFont(f);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtSearch && event->type() == QEvent::KeyPress) {
        edtSearchKeyDown(static_cast<QKeyEvent*>(event)->key());
    } else if (ListView1 && watched == ListView1 && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
               && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // The check box belongs to the whole row: Space ticks it whichever of the
        // row's cells was clicked (the view itself only toggles it from the first).
        const QModelIndex current = ListView1->currentIndex();
        if (current.isValid()) {
            const int row = current.row();
            listOrder->setData(listOrder->index(row, 0), listOrder->isCheckedAt(row) ? Qt::Unchecked : Qt::Checked,
                               Qt::CheckStateRole);
        }
        return true;
    } else if (ListView1 && watched == ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // After the view has handled the press, so a double-clicked row is selected first.
        QMetaObject::invokeMethod(this, &TfrmMain::ListView1DblClick, Qt::QueuedConnection);
    } else if (watched == Label3) {
        if (event->type() == QEvent::Enter)
            Label3MouseEnter();
        else if (event->type() == QEvent::Leave)
            Label3MouseLeave();
        else if (event->type() == QEvent::MouseButtonRelease)
            Label3Click();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::Label3Click()
{
    platform::Launcher::instance().openUrl(QUrl(homePage()));
}

int TfrmMain::selectedRow() const
{
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmMain::clearListSelection()
{
    ListView1->selectionModel()->clear();
}

void TfrmMain::setCheckAllCaption(bool selectAll)
{
    btnSelectAll->setText(QString::fromLatin1(selectAll ? kSelectAll : kDeselectAll));
}

void TfrmMain::RefreshContactList()
{
    contacts->setRows({});
    // A record the editor left open (closed by its title bar) is settled first.
    if (Status s = store_.settle(); !s) {
        store_.cancel();
        platform::showError(s.error());
    }
    listOrder->setRows(contactRows(store_), SortColumn);
    store_.toEnd();
}

void TfrmMain::ListView1ColumnClick(int column)
{
    SortColumn = column;
    // Sorting keeps checks and the selection: the proxy moves rows, it does not remake them.
    listOrder->sort(SortColumn);
}

Status TfrmMain::LocateSelectedContact()
{
    // The row carries its contact's number, so equal names never pick another contact.
    const int row = selectedRow();
    const int index = row < 0 ? -1 : store_.indexOfNumber(listOrder->rowAt(row).number);
    if (index < 0) {
        RefreshContactList();
        return Status::failure(QStringLiteral("Contact not found"));
    }
    store_.setCurrent(index);
    return Status::success();
}

void TfrmMain::CheckAllContacts(bool checked)
{
    contacts->setAllChecked(checked);
}

void TfrmMain::SelectContactItem(int row)
{
    const QModelIndex index = listOrder->index(row, 0);
    if (!index.isValid())
        return;
    ListView1->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->scrollTo(index, QAbstractItemView::EnsureVisible);
    ListView1->setFocus();
}

void TfrmMain::SelectContactByIndex(int index)
{
    SelectContactItem(index);
}

void TfrmMain::SelectContactBySurname()
{
    if (store_.current() < 0)
        return;
    const int row = listOrder->findRowBySurname(store_.at(store_.current()).textOf(Surname));
    if (row >= 0)
        SelectContactItem(row);
    else
        ListView1->clearSelection();
}

void TfrmMain::btnSearchClick()
{
    if (edtSearch->text().isEmpty()) {
        platform::showInformation(QStringLiteral("Please enter Search criteria."));
        edtSearch->setFocus();
        return;
    }
    if (cmbFieldName->currentIndex() < 0) {
        platform::showInformation(QStringLiteral("Please select Field Name to search on."));
        cmbFieldName->setFocus();
        return;
    }
    const int field = cmbFieldName->currentIndex() == 0 ? Name : Surname;
    if (store_.locate(field, edtSearch->text(), ContactStore::Match::PrefixIgnoringCase) >= 0)
        SelectContactBySurname();
    else
        platform::showInformation(QStringLiteral("Contact not found."));
}

void TfrmMain::btnSelectAllClick()
{
    if (btnSelectAll->text() == QLatin1String(kSelectAll)) {
        setCheckAllCaption(false);
        CheckAllContacts(true);
        clearListSelection();
    } else {
        setCheckAllCaption(true);
        CheckAllContacts(false);
    }
}

void TfrmMain::showDialogHidden(QDialog* dialog)
{
    hide();
    dialog->exec();
    show();
}

void TfrmMain::btnAddClick()
{
    setCheckAllCaption(true);
    if (!editor_)
        return;
    editor_->setWindowTitle(QStringLiteral("Add Contact"));
    if (Status s = store_.insert(); !s) {
        store_.cancel();
        platform::showError(s.error());
        return;
    }
    showDialogHidden(editor_);
    if (store_.count() == 0)
        return;
    store_.last();
    SelectContactBySurname();
}

void TfrmMain::btnEditClick()
{
    const int index = selectedRow();
    if (index < 0) {
        platform::showInformation(QStringLiteral("Please select contact."));
        return;
    }
    if (!editor_)
        return;
    setCheckAllCaption(true);
    Status s = LocateSelectedContact();
    if (s) {
        editor_->setWindowTitle(QStringLiteral("Update Contact"));
        s = store_.edit();
    }
    if (!s) {
        store_.cancel();
        platform::showError(s.error());
        return;
    }
    showDialogHidden(editor_);
    SelectContactByIndex(index);
}

void TfrmMain::btnDeleteClick()
{
    if (platform::confirm(QStringLiteral("Delete checked Contact(s)?")) != platform::Button::Yes)
        return;
    for (int i = 0; i < listOrder->rowCount(); ++i) {
        if (!listOrder->isCheckedAt(i))
            continue;
        SelectContactItem(i);
        Status s = LocateSelectedContact();
        if (s)
            s = store_.deleteCurrent();
        if (!s) {
            platform::showError(s.error());
            break;
        }
    }
    RefreshContactList();
    setCheckAllCaption(true);
}

void TfrmMain::btnPrintClick()
{
    QSet<qint64> numbers;
    for (int i = 0; i < listOrder->rowCount(); ++i) {
        if (!listOrder->isCheckedAt(i))
            continue;
        SelectContactItem(i);
        if (Status s = LocateSelectedContact(); !s) {
            platform::showError(s.error());
            return;
        }
        numbers.insert(store_.at(store_.current()).number);
    }
    if (numbers.isEmpty()) {
        platform::showInformation(QStringLiteral("Please check contact(s) to Print."));
        return;
    }
    store_.setFilter(numbers);
    if (report_)
        report_->Preview(store_.view());
    store_.clearFilter();
    clearListSelection();
    RefreshContactList();
    setCheckAllCaption(true);
}

bool TfrmMain::ExportContactsCsv(const QString& fileName)
{
    if (const qsizetype lost = csvUnwritableCharacters(store_); lost > 0) {
        const QString question = QStringLiteral("%1 character(s) cannot be written to a CSV file and will be written "
                                                "as \"?\". Save the file anyway?")
                                     .arg(lost);
        if (platform::confirm(question) != platform::Button::Yes)
            return false;
    }
    const Status s = platform::saveFileAtomically(fileName, [this](QIODevice& out) { return writeContactsCsv(store_, out); });
    if (!s)
        platform::showError(s.error());
    return s.ok();
}

void TfrmMain::btnExportClick()
{
    platform::FileDialogRequest request;
    request.title = exportTitle_;
    request.filters = {{QStringLiteral("Comma Seperated Values (*.csv)"), QStringLiteral("*.csv")},
                       {QStringLiteral("Extensible Markup Language (*.xml)"), QStringLiteral("*.xml")}};
    request.defaultExtension = QStringLiteral("csv");
    request.overwritePrompt = true;
    const auto answer = platform::Dialogs::instance().saveFile(request);
    if (!answer)
        return;
    const QString name = QFileInfo(answer->path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    if (ext == QLatin1String(".csv")) {
        exportTitle_ = QStringLiteral("Save CSV File");
        if (ExportContactsCsv(answer->path))
            platform::showInformation(QStringLiteral("File saved OK."));
    } else if (ext == QLatin1String(".xml")) {
        exportTitle_ = QStringLiteral("Save XML File");
        if (Status s = DataSetToXml(store_, answer->path); !s)
            platform::showError(s.error());
        else
            platform::showInformation(QStringLiteral("File saved OK."));
    }
}

void TfrmMain::btnImportClick()
{
    if (import_)
        showDialogHidden(import_);
}

void TfrmMain::btnSendEmailClick()
{
    const int row = selectedRow();
    if (row < 0) {
        platform::showInformation(QStringLiteral("Please select contact."));
        return;
    }
    if (Status s = sendEmail(listOrder->rowAt(row).email().toString()); !s)
        platform::showError(s.error());
    SelectContactItem(row);
}

void TfrmMain::btnHelpClick()
{
    platform::showInformation(helpText());
}
