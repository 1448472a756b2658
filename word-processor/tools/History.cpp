#include "History.h"

#include "ToolHost.h"
#include "ToolWindowParts.h"

#include "platform/core/ProgramFolder.h"
#include "platform/widgets/Dialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kMissingDocument = QStringLiteral("Document does not exist or has been moved.");

QPixmap entryIcon(const QString& path)
{
    return listIcon(ListIcon(DocumentHistory::iconIndex(path)));
}

// The six filter pictures: a large page with the kind's band.
QIcon filterPicture(ListIcon kind)
{
    return QIcon(listIcon(kind).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

THistoryForm::THistoryForm(QWidget* owner) : QDialog(owner), host_(ToolHost::of(owner))
{
    QVBoxLayout* root = buildToolWindow(this, QStringLiteral("Document History"), {777, 480});

    auto* middle = new QHBoxLayout;
    auto* filters = new GradientPanel({QColor(232, 240, 252), QColor(200, 216, 240)}, this);
    filters->setFixedWidth(72);
    auto* filterColumn = new QVBoxLayout(filters);
    const auto addFilter = [&](QToolButton*& button, const char* hint, ListIcon kind, HistoryFilter filter) {
        button = new QToolButton(filters);
        button->setIcon(filterPicture(kind));
        button->setIconSize(QSize(48, 48));
        button->setFixedSize(52, 52);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(QString::fromLatin1(hint));
        filterColumn->addWidget(button, 0, Qt::AlignHCenter);
        connect(button, &QToolButton::clicked, this, [this, filter] { filterClick(filter); });
    };
    addFilter(ImgAllDocs, "All Document Formats", ListIcon::Other, HistoryFilter::All);
    addFilter(imgRTFDocs, "Rich Text Format", ListIcon::RichText, HistoryFilter::RichText);
    addFilter(imgRTCDocs, "Rich Text Compressed", ListIcon::Compressed, HistoryFilter::Compressed);
    addFilter(imgDocs, "MS Word Doc - RTF", ListIcon::WordDoc, HistoryFilter::WordDoc);
    addFilter(imgTXTDocs, "Plain Text ANSI", ListIcon::PlainText, HistoryFilter::PlainText);
    addFilter(imgOtherDocs, "Other Document Types", ListIcon::Web, HistoryFilter::Other);
    filterColumn->addStretch();
    middle->addWidget(filters);

    ListBox1 = new QListWidget(this);
    styleToolList(ListBox1, {entryIcon, nullptr, 40, 40});
    ListBox1->installEventFilter(this);
    middle->addWidget(ListBox1, 1);
    root->addLayout(middle, 1);

    auto* bar = new ButtonBar(this);
    const auto addButton = [bar](const char* caption) { return bar->add(caption); };
    RbButton1 = addButton(" Clear List");
    btnRemove = addButton(" Remove From List");
    btnSearch = addButton("Search");
    btnOpen = addButton("  Open");
    btnClose = addButton("  Close");
    root->addWidget(bar);

    connect(RbButton1, &QPushButton::clicked, this, &THistoryForm::dxButton1Click);
    connect(btnRemove, &QPushButton::clicked, this, &THistoryForm::btnRemoveClick);
    connect(btnSearch, &QPushButton::clicked, this, &THistoryForm::btnSearchClick);
    connect(btnOpen, &QPushButton::clicked, this, &THistoryForm::btnOpenClick);
    connect(btnClose, &QPushButton::clicked, this, &THistoryForm::btnCloseClick);
    connect(ListBox1, &QListWidget::itemClicked, this, &THistoryForm::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &THistoryForm::btnOpenClick);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) { history().current = row; });

    // FormCreate
    if (!history().load(platform::ProgramFolder::file(QStringLiteral("QuillFileList.dat"))))
        platform::showPlainMessage(QStringLiteral("File not Found!"));
    syncList();
}

THistoryForm::~THistoryForm()
{
    // FormDestroy: the master list goes to the file; entries only shown are dropped.
    // A file that could not be read at start is kept as it is.
    (void)history().save();
}

QWidget* THistoryForm::lastOpened() const
{
    return opened_.last();
}

void THistoryForm::syncList()
{
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(history().shown);
    const int current = history().current;
    if (current >= 0 && current < ListBox1->count())
        ListBox1->setCurrentRow(current, QItemSelectionModel::NoUpdate);
}

void THistoryForm::selectCurrentAndFocus()
{
    selectCurrentItem(ListBox1);
    ListBox1->setFocus();
}

void THistoryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void THistoryForm::FormShow()
{
    syncList();
    centreOnOwner(this);
    ListBox1->clearSelection();
    if (ListBox1->count() > 0 && ListBox1->currentRow() >= 0)
        ListBox1->item(0)->setSelected(true);
    ListBox1->setFocus();
}

void THistoryForm::filterClick(HistoryFilter filter)
{
    history().applyFilter(filter);
    syncList();
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    selectCurrentAndFocus();
}

void THistoryForm::btnOpenClick()
{
    const QList<int> rows = selectedRows(ListBox1);
    if (rows.size() != 1) {
        platform::showInformation(QStringLiteral("Please select only one document to open."));
        return;
    }
    const QString path = history().shown.value(rows.first());
    if (!QFileInfo(path).isFile()) {
        platform::showInformation(kMissingDocument);
        return;
    }
    history().openedFromDialog(rows.first());
    syncList();
    hide();
    pumpMessages();

    QPointer<THistoryForm> self(this);
    QPointer<QWidget> window = host_ ? host_->createOwnedDocument(fileNamePart(path), this) : nullptr;
    platform::Status loaded = window ? platform::Status::success() : platform::Status::failure(kMissingDocument);
    if (window) {
        opened_.add(window);
        loaded = host_->loadDocument(window, path);
    }
    if (!self)
        return;
    if (loaded)
        pumpMessages();
    else
        platform::showInformation(kMissingDocument);
    if (self)
        done(QDialog::Accepted);
}

void THistoryForm::ListBox1KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (ListBox1->currentRow() < 0) {
        platform::showInformation(QStringLiteral("Please make a selection first."));
        return;
    }
    btnOpenClick();
}

bool THistoryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListBox1KeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void THistoryForm::ListBox1Click()
{
    const QString path = history().shown.value(ListBox1->currentRow());
    if (ListBox1->currentRow() >= 0 && !QFileInfo(path).isFile())
        platform::showInformation(kMissingDocument + QStringLiteral("\r\n\r\nPlease remove this listing from document history."));
}

void THistoryForm::btnRemoveClick()
{
    if (platform::confirm(QStringLiteral("Remove Selected Document(s)?")) == platform::Button::Yes
        && ListBox1->count() > 0 && ListBox1->currentRow() >= 0) {
        history().current = ListBox1->currentRow();
        history().removeRows(selectedRows(ListBox1));
        syncList();
    }
    selectCurrentAndFocus();
}

void THistoryForm::dxButton1Click()
{
    if (platform::confirm(QStringLiteral("Clear All of List?")) == platform::Button::Yes) {
        history().clear();
        syncList();
    }
    ListBox1->setFocus();
}

void THistoryForm::btnSearchClick()
{
    QString text = QStringLiteral("Document Name");
    if (!platform::Dialogs::instance().inputQuery(QStringLiteral("Search for a Document"),
                                                  QStringLiteral("Enter a document name to search for:"), text))
        return;
    if (text.isEmpty()) {
        platform::showInformation(QStringLiteral("Please enter a valid document name to search for."));
        return;
    }
    const int hit = history().search(text);
    if (hit < 0)
        return;
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(hit);
    ListBox1->item(hit)->setSelected(true);
    ListBox1->setFocus();
}

void THistoryForm::btnCloseClick()
{
    pumpMessages();
    done(QDialog::Rejected);
}
