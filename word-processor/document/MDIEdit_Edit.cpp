// The document window's editing commands: undo and redo, the clipboard, selection
// and deletion, paste special, word wrap, objects and pictures, and the editor's key
// hooks.
#include "MDIEdit.h"

#include "platform/graphics/MetafilePlayer.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/widgets/Dialogs.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The editor's keys reach the window's key hooks; the editor still gets every key.
class EditorKeyHook : public QObject {
public:
    explicit EditorKeyHook(TEditForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            form_->EditorKeyDown(static_cast<QKeyEvent*>(event)->key());
        else if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            form_->EditorKeyUp(static_cast<QKeyEvent*>(event)->key());
        return false;
    }

private:
    TEditForm* form_;
};

// The clipboard formats paste special offers, in the order offered.
struct PasteFormat {
    const char* name;
    QStringList mimeTypes;
};

const QList<PasteFormat>& pasteFormats()
{
    static const QList<PasteFormat> formats = {
        {"Rich Text Format", {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}},
        {"HTML Format", {QStringLiteral("text/html")}},
        {"Unformatted Text", {QStringLiteral("text/plain")}},
        {"Picture", {QStringLiteral("application/x-qt-image"), QStringLiteral("image/png"), QStringLiteral("image/bmp"),
                     QStringLiteral("image/jpeg"), QStringLiteral("image/gif")}},
    };
    return formats;
}

// Only the chosen format of the clipboard's content, for the editor to paste.
std::unique_ptr<QMimeData> onlyFormat(const QMimeData& source, const PasteFormat& format)
{
    auto data = std::make_unique<QMimeData>();
    if (format.mimeTypes.contains(QStringLiteral("application/x-qt-image"))) {
        if (source.hasImage())
            data->setImageData(source.imageData());
        return data;
    }
    for (const QString& type : format.mimeTypes)
        if (source.hasFormat(type)) {
            data->setData(type, source.data(type));
            break;
        }
    return data;
}

bool offers(const QMimeData& source, const PasteFormat& format)
{
    if (format.mimeTypes.contains(QStringLiteral("application/x-qt-image")))
        return source.hasImage();
    return std::any_of(format.mimeTypes.begin(), format.mimeTypes.end(),
                       [&](const QString& type) { return source.hasFormat(type); });
}

} // namespace

void TEditForm::installEditCommands()
{
    QMenu* edit = EditingMenus.value(0);
    QMenu* insert = EditingMenus.value(2);
    Cut1->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    Copy1->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    Paste1->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    Pastespecial1 = edit->addAction(QStringLiteral("Paste Special..."));
    edit->addSeparator();
    Selectall1 = edit->addAction(QStringLiteral("Select &All"));
    Selectall1->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    Delete1 = edit->addAction(QStringLiteral("C&lear Selection"));
    Delete1->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    ClearAll1 = edit->addAction(QStringLiteral("Clear All"));
    edit->addSeparator();
    ObjectProperties1 = edit->addAction(QStringLiteral("Object Properties..."));

    Object1 = insert->addAction(QStringLiteral("Object..."));
    Object1->setShortcut(QKeySequence(Qt::Key_F4));
    Picture1 = insert->addAction(QStringLiteral("Picture from File..."));
    Picture1->setShortcut(QKeySequence(Qt::Key_F5));
    ToolBar1->addSeparator();
    addToolButton(ToolBar1, QStringLiteral("Object"), QStringLiteral("Insert Object"), false)
        ->setDefaultAction(Object1);
    addToolButton(ToolBar1, QStringLiteral("Picture"), QStringLiteral("Insert Picture"), false)
        ->setDefaultAction(Picture1);

    // The frame's Window menu holds its key (Ctrl+F7).
    QAction* flip = EditingMenus.value(1)->addAction(QStringLiteral("Flip To Last Active Document\tCtrl+F7"));
    flip->setObjectName(QStringLiteral("Flipbetweenlasttwoactivedocuments1"));
    flip->setIconText(QStringLiteral("Flip"));
    addToolButton(ToolBar1, QStringLiteral("Flip"), QStringLiteral("Flip To Last Active Document"), false)
        ->setDefaultAction(flip);
    connect(flip, &QAction::triggered, this, [this] { host_.flipToLastDocument(); });

    // Format > Standard Text ends with the word-wrap item.
    WordWrapOn1 = new QAction(QStringLiteral("WordWrap On"), this);
    WordWrapOn1->setCheckable(true);
    WordWrapOn1->setChecked(true);
    for (QObject* owner : Bold1->associatedObjects())
        if (auto* standard = qobject_cast<QMenu*>(owner)) {
            standard->addSeparator();
            standard->addAction(WordWrapOn1);
        }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    PopupMenu1->addSeparator();
    // The menu's own items show the keys the Edit menu's items hold.
    QAction* SelectAll2 = PopupMenu1->addAction(QStringLiteral("Select All\tCtrl+A"));
    QAction* Delete2 = PopupMenu1->addAction(QStringLiteral("Clear Selection\tCtrl+D"));
    Delete2->setObjectName(QStringLiteral("Delete2"));
    PopupMenu1->addAction(ClearAll1);
    Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    Editor->installEventFilter(new EditorKeyHook(this));

    connect(edit, &QMenu::aboutToShow, this, &TEditForm::EditMenuPopup);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TEditForm::EditMenuPopup);
    connect(Editor, &QWidget::customContextMenuRequested, this, [this] {
        // Other commands put their pop-up items on the editor itself.
        const QList<QAction*> own = PopupMenu1->actions();
        bool separated = false;
        for (QAction* a : Editor->actions())
            if (!own.contains(a)) {
                if (!std::exchange(separated, true))
                    PopupMenu1->addSeparator();
                PopupMenu1->addAction(a);
            }
        PopupMenu1->popup(QCursor::pos());
    });
    connect(Pastespecial1, &QAction::triggered, this, &TEditForm::Pastespecial1Click);
    connect(Selectall1, &QAction::triggered, this, &TEditForm::Selectall1Click);
    connect(SelectAll2, &QAction::triggered, this, &TEditForm::Selectall1Click);
    connect(Delete1, &QAction::triggered, this, &TEditForm::Delete1Click);
    connect(Delete2, &QAction::triggered, this, &TEditForm::Delete2Click);
    connect(ClearAll1, &QAction::triggered, this, &TEditForm::ClearAll1Click);
    connect(ObjectProperties1, &QAction::triggered, this, &TEditForm::ObjectProperties1Click);
    connect(WordWrapOn1, &QAction::triggered, this, &TEditForm::WordWrapOn1Click);
    connect(Object1, &QAction::triggered, this, &TEditForm::Object1Click);
    connect(Picture1, &QAction::triggered, this, &TEditForm::Picture1Click);
}

namespace {

// True when the selection is one embedded object or picture.
bool objectSelected(const platform::RichEdit& editor)
{
    const QTextCursor c = editor.textCursor();
    if (c.selectionEnd() - c.selectionStart() != 1)
        return false;
    QTextCursor at(editor.document());
    at.setPosition(c.selectionEnd());
    const QTextCharFormat f = at.charFormat();
    return f.isImageFormat() || f.intProperty(platform::RichTextProperty::ObjectId) > 0;
}

} // namespace

void TEditForm::EditMenuPopup()
{
    const bool canPaste = Editor->canPaste();
    Paste1->setEnabled(canPaste);
    Pastespecial1->setEnabled(canPaste);
    const bool selected = Editor->selLength() > 0;
    for (QAction* a : {Cut1, Copy1, Delete1})
        a->setEnabled(selected);
    for (QAction* a : PopupMenu1->actions())
        if (a->objectName() == QLatin1String("Delete2"))
            a->setEnabled(selected);
    ObjectProperties1->setEnabled(objectSelected(*Editor));
}

namespace {

// Undo and Redo: the change handler, the selection sync and the side preview follow,
// each after pending events.
void afterUndoOrRedo(TEditForm& w)
{
    if (!w.commands().processEvents())
        return;
    w.EditorChange();
    w.EditorSelectionChange();
    w.RefreshSidePreview();
    (void)w.commands().processEvents();
}

} // namespace

void TEditForm::Undo1Click()
{
    Editor->undo();
    afterUndoOrRedo(*this);
}

void TEditForm::Redo1Click()
{
    Editor->redo();
    afterUndoOrRedo(*this);
}

void TEditForm::Cut1Click()
{
    Editor->cut();
    RefreshSidePreview();
    (void)commands_.processEvents();
}

void TEditForm::Paste1Click()
{
    Editor->paste();
    RefreshSidePreview();
    (void)commands_.processEvents();
}

void TEditForm::Selectall1Click() { Editor->selectAll(); }

void TEditForm::Delete1Click()
{
    Editor->deleteSelection();
    CaretFirstIndent = 0;
    CaretLeftIndent = 0;
    RefreshSidePreview();
    (void)commands_.processEvents();
}

void TEditForm::Delete2Click()
{
    Editor->deleteSelection();
    RefreshSidePreview();
    (void)commands_.processEvents();
}

void TEditForm::ClearAll1Click()
{
    // One step the user can undo, refused like any edit when protected text is in it.
    Editor->selectAll();
    Editor->replaceSelection(QString(), platform::UndoKind::Delete);
    CaretFirstIndent = 0;
    RefreshSidePreview();
    (void)commands_.processEvents();
}

void TEditForm::Pastespecial1Click()
{
    const QMimeData* source = QGuiApplication::clipboard()->mimeData();
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PasteSpecial"));
    dialog.setWindowTitle(QStringLiteral("Paste Special"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("Formats"));
    layout->addWidget(list);
    if (source)
        for (const PasteFormat& format : pasteFormats())
            if (offers(*source, format)) {
                auto* row = new QListWidgetItem(QString::fromLatin1(format.name), list);
                row->setData(Qt::UserRole, int(&format - pasteFormats().data()));
            }
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    const QPointer<TEditForm> alive(this);
    const bool ok = platform::Dialogs::instance().execDialog(dialog) == QDialog::Accepted;
    if (!alive || commands_.closed())
        return;
    // The clipboard may have changed while the dialog was open: read it again.
    source = QGuiApplication::clipboard()->mimeData();
    if (ok && list->currentItem() && source) {
        const PasteFormat& format = pasteFormats().at(list->currentItem()->data(Qt::UserRole).toInt());
        if (offers(*source, format))
            Editor->pasteMimeData(*onlyFormat(*source, format));
    }
    if (!commands_.processEvents())
        return;
    RefreshSidePreview();
    if (!commands_.processEvents())
        return;
    FocusEditor();
}

void TEditForm::ObjectProperties1Click()
{
    platform::showInformation(
        QStringLiteral("Object properties are not available: embedded objects are kept as they were and shown by their picture."));
}

void TEditForm::Object1Click()
{
    platform::showInformation(QStringLiteral("Inserting objects of other programs is not available."));
}

void TEditForm::WordWrapOn1Click()
{
    const int start = Editor->selStart();
    const int length = Editor->selLength();
    const bool wrap = !Editor->wordWrap();
    Editor->setWordWrap(wrap);
    Editor->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    WordWrapOn1->setText(wrap ? QStringLiteral("WordWrap On") : QStringLiteral("WordWrap Off"));
    WordWrapOn1->setChecked(wrap);
    Editor->setSelection(start, length);
    ApplyZoom();
}

void TEditForm::Picture1Click()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Insert Picture");
    request.filters = {
        {QStringLiteral("All Supported Images (*.*)"), QStringLiteral("*.gif;*.jpg;*.jpeg;*.bmp;*.emf;*.wmf")},
        {QStringLiteral("CompuServe GIF Image (*.gif)"), QStringLiteral("*.gif")},
        {QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("*.jpg")},
        {QStringLiteral("JPEG Image File (*.jpeg)"), QStringLiteral("*.jpeg")},
        {QStringLiteral("Windows Bitmap (*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("Windows Enhanced Metafile (*.emf)"), QStringLiteral("*.emf")},
        {QStringLiteral("Windows Metafile (*.wmf)"), QStringLiteral("*.wmf")},
    };
    const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().openFile(request);
    if (!answer)
        return;
    if (!commands_.processEvents())
        return;
    insertPictureFile(answer->path);
}

bool TEditForm::insertPictureFile(const QString& path)
{
    const platform::PictureLimits limits;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::showError(QStringLiteral("Cannot open \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    if (file.size() > limits.maxFileBytes) {
        platform::showError(QStringLiteral("The picture file is too large."));
        return false;
    }
    const platform::Result<QImage> picture = platform::decodePicture(file.readAll(), limits);
    if (!picture) {
        // Nothing reaches the clipboard or the document.
        platform::showError(picture.error());
        return false;
    }
    QGuiApplication::clipboard()->setImage(picture.value());
    if (!commands_.processEvents())
        return false;
    Editor->paste();
    RefreshSidePreview();
    (void)commands_.processEvents();
    return true;
}

void TEditForm::EditorKeyDown(int key)
{
    if (key != Qt::Key_NumLock && key != Qt::Key_CapsLock && key != Qt::Key_ScrollLock && key != Qt::Key_Insert)
        return;
    // After the key: the editor switches overwrite and the keyboard its lights first.
    QMetaObject::invokeMethod(this, &TEditForm::UpdateLockKeyPanels, Qt::QueuedConnection);
}
