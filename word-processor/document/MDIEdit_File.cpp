// TEditForm's file commands: the loader, Save, Save As, Save Selected Text As, the
// compressed save, the link click, Open Last Active Document and document protection.
#include "MDIEdit.h"

#include "HistoryList.h"
#include "TemplateCatalog.h"

#include "platform/core/AtomicSave.h"
#include "platform/core/IniFile.h"
#include "platform/core/Launch.h"
#include "platform/core/ProgramFolder.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTextCursor>

namespace {

constexpr qint64 kMaxDocumentBytes = qint64(512) << 20;
const QString kUntitled = QStringLiteral("Untitled");

platform::StreamFormat controlFormat(DocumentFormats::Encoding encoding)
{
    switch (encoding) {
    case DocumentFormats::Encoding::AnsiText:
        return platform::StreamFormat::AnsiText;
    case DocumentFormats::Encoding::UnicodeText:
        return platform::StreamFormat::UnicodeText;
    case DocumentFormats::Encoding::Rtf:
        break;
    }
    return platform::StreamFormat::Rtf;
}

// Text written as Unicode carries a byte-order mark; read it back as Unicode even
// where the window's settings say ANSI.
platform::StreamFormat withByteOrderMark(platform::StreamFormat format, const QByteArray& bytes)
{
    if (format != platform::StreamFormat::AnsiText)
        return format;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xEF\xBB\xBF"))
        return platform::StreamFormat::UnicodeText;
    return format;
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

platform::Status TEditForm::LoadDocument(const QString& path)
{
    const QString previousName = FileName;
    const QString previousCaption = windowTitle();
    const DocumentFormats::DocumentKind kind = DocumentFormats::kindForLoad(path);
    FileName = path;
    setWindowTitle(kind == DocumentFormats::DocumentKind::Template ? kUntitled : path);
    QPointer<TEditForm> self(this);
    QCoreApplication::processEvents();
    if (!self)
        return platform::Status::failure(QStringLiteral("The document window was closed"));

    auto fail = [&](const QString& why) {
        // A document that did not load must not keep the file's name: a later Save
        // would overwrite the file with what little was read.
        FileName = previousName;
        setWindowTitle(previousCaption);
        return platform::Status::failure(why);
    };

    platform::Status read = platform::Status::success();
    {
        WaitCursor wait;
        platform::Result<QByteArray> bytes = platform::readWholeFile(path, kMaxDocumentBytes);
        if (!bytes)
            return fail(bytes.error());
        QByteArray content = std::move(bytes).value();
        DocumentFormats::StreamSettings settings = StreamSettings;
        if (kind == DocumentFormats::DocumentKind::Compressed) {
            platform::Result<QByteArray> inflated = DocumentFormats::inflateRtc(content);
            if (!inflated)
                return fail(inflated.error());
            content = std::move(inflated).value();
        } else {
            DocumentFormats::applyLoad(settings, path);
        }
        const platform::StreamFormat format =
            withByteOrderMark(controlFormat(DocumentFormats::encodingFor(settings, path)), content);
        read = Editor->streamIn(content, format);
        if (!read && Editor->length() == 0)
            return fail(read.error());
        StreamSettings = settings;
        if (kind == DocumentFormats::DocumentKind::Template)
            FileName = kUntitled;
    }

    updateApplicationTitle();
    QCoreApplication::processEvents();
    if (!self)
        return read;
    Editor->setSelection(0, 0);
    ApplyZoom();
    RefreshSidePreview();
    if (Editor->isEnabled())
        Editor->setFocus();
    UpdateStatusBar();
    Editor->setModified(false);
    SetModifiedStatus(false);
    // A damaged file that still gave text is kept open, with the reader's warning.
    return read;
}

platform::Status TEditForm::writeDocument(const QString& path, platform::RichEdit::StreamScope scope)
{
    const platform::StreamFormat format = controlFormat(DocumentFormats::encodingFor(StreamSettings, path));
    QByteArray content = Editor->streamOut(format, scope);
    if (DocumentFormats::extensionOf(path) == QLatin1String(".rtc"))
        content = DocumentFormats::compressRtc(content);
    return platform::saveFileAtomically(path, content);
}

platform::Status TEditForm::SaveCompressed(const QString& path)
{
    WaitCursor wait;
    const platform::StreamFormat format = controlFormat(DocumentFormats::encodingFor(StreamSettings, path));
    const platform::RichEdit::StreamScope scope = StreamSettings.selectionOnly
        ? platform::RichEdit::StreamScope::Selection
        : platform::RichEdit::StreamScope::Document;
    // Compressed in memory: no temporary file beside the document.
    return platform::saveFileAtomically(path, DocumentFormats::compressRtc(Editor->streamOut(format, scope)));
}

bool TEditForm::Save1Click()
{
    const int caret = Editor->selStart();
    if (FileName == kUntitled)
        return SaveAs1Click();
    if (!Editor->isModified() && !ForceSave)
        return true;
    const QString extension = DocumentFormats::extensionOf(FileName);
    host_.RenameDocumentTab(this, shortFileName());
    DocumentFormats::applySave(StreamSettings, FileName, SaveFilterIndex);

    platform::Status saved = platform::Status::success();
    {
        WaitCursor wait;
        saved = writeDocument(FileName, platform::RichEdit::StreamScope::Document);
    }
    if (!saved) {
        // The document still counts as unsaved; the old file is untouched.
        platform::showError(saved.error());
        return false;
    }
    ForceSave = false;
    DocumentFormats::afterSave(StreamSettings);
    if (DocumentFormats::isTextExtensionExact(extension)) {
        Editor->setSelection(caret, 0);
        ApplyZoom();
    }
    Editor->setModified(false);
    SetModifiedStatus(false);
    return true;
}

bool TEditForm::SaveAs1Click()
{
    platform::FileDialogRequest request = saveDialogRequest();
    request.fileName = DocumentFormats::suggestedSaveAsName(FileName);
    QCoreApplication::processEvents();
    const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().saveFile(request);
    if (!answer)
        return false;
    SaveFilterIndex = answer->filterIndex;
    QCoreApplication::processEvents();
    const QString name = answer->path;
    FileName = name;
    host_.RenameDocumentTab(this, shortFileName());
    setWindowTitle(name);

    if (DocumentFormats::extensionOf(name) == QLatin1String(".qtm"))
        TemplateCatalog::instance().addSavedTemplate(name);
    else if (SaveFilterIndex != DocumentFormats::kUnicodeTextFilter && !IsInHistory(name))
        DocumentHistory::instance().saved(name);

    updateApplicationTitle();
    QCoreApplication::processEvents();
    ForceSave = true;
    ReadyToMail = true;
    return Save1Click();
}

void TEditForm::Saveselectedas1Click()
{
    const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().saveFile(saveDialogRequest());
    if (!answer) {
        Editor->setFocus();
        return;
    }
    SaveFilterIndex = answer->filterIndex;
    StreamSettings.selectionOnly = true;
    const platform::Status saved = writeDocument(answer->path, platform::RichEdit::StreamScope::Selection);
    if (saved)
        DocumentHistory::instance().addShownOnly(answer->path);
    StreamSettings.format = DocumentFormats::StreamFormat::RichText;
    StreamSettings.selectionOnly = false;
    StreamSettings.unicode = true;
    if (!saved)
        platform::showError(saved.error());
    EditorChange();
    Editor->setFocus();
}

platform::FileDialogRequest TEditForm::saveDialogRequest() const
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    for (const DocumentFormats::FileType& type : DocumentFormats::saveFileTypes())
        request.filters.append({QString::fromLatin1(type.description), QString::fromLatin1(type.pattern)});
    request.filterIndex = SaveFilterIndex;
    request.initialFolder = SaveDialogFolder;
    request.defaultExtension = QStringLiteral("rtf");
    request.overwritePrompt = true;
    return request;
}

bool TEditForm::IsInHistory(const QString& path) const
{
    return DocumentHistory::instance().isInHistory(path);
}

void TEditForm::EditorURLClick(const QString& link, Qt::MouseButton button)
{
    const DocumentFormats::LinkDecision decision = DocumentFormats::decideLink(link, button == Qt::LeftButton);
    switch (decision.action) {
    case DocumentFormats::LinkAction::None:
        return;
    case DocumentFormats::LinkAction::OpenAddress:
        platform::Launcher::instance().openUrl(QUrl(decision.target));
        return;
    case DocumentFormats::LinkAction::OpenDocument:
        break;
    }
    QCoreApplication::processEvents();
    QPointer<TEditForm> window = host_.createDocumentWindow(decision.tabCaption);
    if (!window)
        return;
    DocumentHistory::instance().addShownOnly(decision.target);
    const platform::Status loaded = window->LoadDocument(decision.target);
    if (!loaded && window)
        platform::showError(loaded.error());
    QCoreApplication::processEvents();
}

void TEditForm::imgLastDocClick()
{
    if (Editor->length() > 0 && Editor->isModified()) {
        const platform::Button answer = platform::confirm(QStringLiteral("Save current document?"),
                                                          unsigned(platform::Button::Yes) | unsigned(platform::Button::No) | unsigned(platform::Button::Cancel));
        if (answer == platform::Button::Cancel)
            return;
        if (answer == platform::Button::Yes && !Save1Click())
            return;
    }
    const DocumentHistory& history = DocumentHistory::instance();
    if (history.shown.isEmpty()) {
        platform::showInformation(QStringLiteral("Document History List is Empty."));
        return;
    }
    QPointer<TEditForm> self(this);
    QCoreApplication::processEvents();
    if (!self)
        return;
    const QString path = history.shown.first();
    if (QFileInfo::exists(path)) {
        const platform::Status loaded = LoadDocument(path);
        if (!self)
            return;
        // A file that did not load leaves the window's name, so its tab keeps it too.
        if (loaded)
            host_.RenameDocumentTab(this, QFileInfo(path).fileName());
        else
            platform::showError(loaded.error());
    } else {
        platform::showInformation(QStringLiteral("Document does not exist or has been deleted."));
    }
    QCoreApplication::processEvents();
}

qint32 TEditForm::protectionKey()
{
    platform::IniFile ini(platform::ProgramFolder::file(QStringLiteral("Halvorn.ini")));
    const int key = ini.readInteger(u"Document Protection", u"IntKey", TCryptFile::kBuiltInIntKey);
    return key == 0 || key == -1 ? TCryptFile::kBuiltInIntKey : key;
}

std::optional<QString> TEditForm::askProtectionPassword(const QString& title, const QString& prompt,
                                                       const QString& prefilled, const QString& question)
{
    QString password = prefilled;
    // A cancelled box does nothing: the pre-filled example must never become a password.
    if (!platform::Dialogs::instance().inputQuery(title, prompt, password, true))
        return std::nullopt;
    if (platform::confirm(question) != platform::Button::Yes)
        return std::nullopt;
    if (password.isEmpty() || password.size() > 4) {
        platform::showPlainMessage(QStringLiteral("Invalid Password. Password must be four Characters Long!"));
        return std::nullopt;
    }
    Crypt->setIntKey(protectionKey());
    Crypt->setPassword(password);
    Crypt->Infile = FileName;
    Crypt->Outfile = FileName;
    return password;
}

void TEditForm::btnCryptClick()
{
    if (FileName == kUntitled) {
        platform::showPlainMessage(QStringLiteral("Document must already be saved before protecting it!"));
    } else if ((!Editor->isModified() || Save1Click())
               && askProtectionPassword(QStringLiteral("Protect Document"),
                                        QStringLiteral("Enter any four Characters: eg. %7&K"), QStringLiteral("%7&K"),
                                        QStringLiteral("Continue with Protection?"))) {
        switch (Crypt->Encrypt()) {
        case CryptOutcome::Done:
            platform::showPlainMessage(QStringLiteral("Do not forget your password!"));
            close();
            return;
        case CryptOutcome::Failed:
            platform::showError(Crypt->lastError());
            break;
        case CryptOutcome::Cancelled:
        case CryptOutcome::BadPassword:
            break;
        }
    }
    if (Editor->isEnabled())
        Editor->setFocus();
}

void TEditForm::btnDecryptClick()
{
    if (FileName == kUntitled) {
        platform::showPlainMessage(QStringLiteral("Document must already be saved before unprotecting it!"));
    } else if (Editor->isModified()) {
        platform::showPlainMessage(QStringLiteral("Save Document before Protection"));
    } else if (askProtectionPassword(QStringLiteral("Unprotect Document"),
                                     QStringLiteral("Please enter your four Character password."),
                                     QStringLiteral("Enter Password - eg. %7&K"),
                                     QStringLiteral("Continue with Unprotection?"))) {
        if (Crypt->Decrypt() != CryptOutcome::Failed) {
            // Also after "Bad password !": the file on disk is as it was.
            platform::showPlainMessage(QStringLiteral("Re-open your Document for viewing."));
            close();
            return;
        }
        platform::showError(Crypt->lastError());
    }
    if (Editor->isEnabled())
        Editor->setFocus();
}

void TEditForm::installFileCommands()
{
    QMenu* toolsMenu = EditingMenus.isEmpty() ? nullptr : EditingMenus.last();
    Crypt = new TCryptFile(this);
    Crypt->Prompts.message = [](const QString& text) { platform::showPlainMessage(text); };
    Crypt->Prompts.confirm = [](const QString& question) {
        return platform::Dialogs::instance().message(platform::MessageKind::Warning, question,
                                                     platform::Button::Yes | platform::Button::No)
            == platform::Button::Yes;
    };
    Saveselectedas1 = new QAction(QStringLiteral("Save Se&lected Text as..."), this);
    Saveselectedas1->setEnabled(false);
    if (FileMenu && Close1)
        FileMenu->insertAction(Close1, Saveselectedas1);
    LastDocument1 = new QAction(QStringLiteral("Open Last Active Document"), this);
    if (FileMenu && Close1)
        FileMenu->insertAction(Close1, LastDocument1);
    QMenu* protection = toolsMenu ? toolsMenu->addMenu(QStringLiteral("Document Protection")) : nullptr;
    Protect1 = new QAction(QStringLiteral("Protect Document..."), this);
    Protect1->setShortcut(QKeySequence(Qt::Key_F10));
    Unprotect1 = new QAction(QStringLiteral("UnProtect Document..."), this);
    Unprotect1->setShortcut(QKeySequence(Qt::Key_F11));
    if (protection) {
        protection->addAction(Protect1);
        protection->addAction(Unprotect1);
    } else {
        addAction(Protect1);
        addAction(Unprotect1);
    }
    connect(Saveselectedas1, &QAction::triggered, this, &TEditForm::Saveselectedas1Click);
    connect(LastDocument1, &QAction::triggered, this, &TEditForm::imgLastDocClick);
    connect(Protect1, &QAction::triggered, this, &TEditForm::btnCryptClick);
    connect(Unprotect1, &QAction::triggered, this, &TEditForm::btnDecryptClick);
    connect(Editor, &platform::RichEdit::linkClicked, this,
            [this](const QString& url) { EditorURLClick(url, Qt::LeftButton); });
}
