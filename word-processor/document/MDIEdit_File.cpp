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
#include <QTextDocument>

namespace {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

LoadReport TEditForm::streamInDecoded(const DocumentFile::Decoded& decoded)
{
    if (Editor->document()->isEmpty()) {
        const platform::Status read = Editor->streamIn(decoded.content, decoded.format);
        return document_.accept(decoded, read, !Editor->document()->isEmpty());
    }
    // The window holds a document: it is replaced only by one that loaded.
    QTextDocument fresh;
    const platform::Status read = platform::readRichText(decoded.content, fresh, decoded.format);
    const LoadReport report = document_.accept(decoded, read, !fresh.isEmpty());
    if (!report.failed())
        (void)Editor->streamIn(decoded.content, decoded.format);
    return report;
}

LoadReport TEditForm::LoadDocument(const QString& path)
{
    LoadReport report;
    report.status = platform::Status::failure(QStringLiteral("The document window is busy or was closed"));
    commands_.run("LoadDocument", CommandGuard::Reentry::Refuse, [&] {
        const QString previousCaption = windowTitle();
        setWindowTitle(DocumentFormats::kindForLoad(path) == DocumentFormats::DocumentKind::Template
                           ? DocumentFile::untitled()
                           : path);
        if (!commands_.processEvents())
            return;
        {
            WaitCursor wait;
            const platform::Result<DocumentFile::Decoded> decoded = document_.decode(path);
            report = decoded ? streamInDecoded(decoded.value()) : LoadReport{decoded.status(), {}};
        }
        if (report.failed()) {
            // A document that did not load keeps its own name and caption.
            setWindowTitle(previousCaption);
            return;
        }
        if (report.damaged()) {
            // Nothing may name the file the text came from.
            setWindowTitle(fileName());
            host_.RenameDocumentTab(this, shortFileName());
            platform::showWarning(report.damagedMessage(path));
        }
        updateApplicationTitle();
        if (!commands_.processEvents())
            return;
        Editor->setSelection(0, 0);
        ApplyZoom();
        RefreshSidePreview();
        if (!commands_.processEvents())
            return;
        if (Editor->isEnabled())
            Editor->setFocus();
        UpdateStatusBar();
        Editor->setModified(false);
        SetModifiedStatus(false);
    });
    return report;
}

bool TEditForm::Save1Click()
{
    bool saved = false;
    commands_.run("Save", CommandGuard::Reentry::Refuse, [&] { saved = save(); });
    return saved;
}

bool TEditForm::save()
{
    const int caret = Editor->selStart();
    switch (document_.saveNeed(Editor->isModified())) {
    case DocumentFile::SaveNeed::Name:
        return saveAs();
    case DocumentFile::SaveNeed::Nothing:
        return true;
    case DocumentFile::SaveNeed::Write:
        break;
    }
    if (!keepsEveryCharacter(document_.charactersLostBySave(*Editor->document())))
        return false;
    host_.RenameDocumentTab(this, shortFileName());
    platform::Status saved = platform::Status::success();
    {
        WaitCursor wait;
        saved = document_.save(*Editor->document());
    }
    if (!saved) {
        // The document still counts as unsaved; the old file is untouched.
        platform::showError(saved.error());
        return false;
    }
    if (DocumentFormats::isTextExtensionExact(DocumentFormats::extensionOf(fileName()))) {
        Editor->setSelection(caret, 0);
        ApplyZoom();
    }
    Editor->setModified(false);
    SetModifiedStatus(false);
    return true;
}

bool TEditForm::keepsEveryCharacter(qsizetype lost)
{
    if (lost == 0)
        return true;
    // ANSI text would turn these characters into "?": never without the user's word.
    const QString question =
        QStringLiteral("%1 character(s) of this document cannot be saved as ANSI text; they would become \"?\".\r\n\r\n"
                       "Save the document as Unicode text instead?\r\n"
                       "(Yes: Unicode text; No: ANSI text, losing them; Cancel: do not save)")
            .arg(lost);
    switch (platform::confirm(question, unsigned(platform::Button::Yes) | unsigned(platform::Button::No)
                                            | unsigned(platform::Button::Cancel))) {
    case platform::Button::Yes:
        document_.chooseUnicodeText();
        return true;
    case platform::Button::No:
        return true;
    default:
        return false;
    }
}

bool TEditForm::SaveAs1Click()
{
    bool saved = false;
    commands_.run("SaveAs", CommandGuard::Reentry::Refuse, [&] { saved = saveAs(); });
    return saved;
}

bool TEditForm::saveAs()
{
    platform::FileDialogRequest request = saveDialogRequest();
    request.fileName = DocumentFormats::suggestedSaveAsName(fileName());
    if (!commands_.processEvents())
        return false;
    const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().saveFile(request);
    if (!answer || !commands_.processEvents())
        return false;
    document_.takeSaveAsName(answer->path, answer->filterIndex);
    host_.RenameDocumentTab(this, shortFileName());
    setWindowTitle(fileName());
    updateApplicationTitle();
    if (!commands_.processEvents())
        return false;
    return save();
}

void TEditForm::Saveselectedas1Click()
{
    const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().saveFile(saveDialogRequest());
    if (!answer) {
        Editor->setFocus();
        return;
    }
    const QTextCursor selection = Editor->textCursor();
    const platform::StreamRange range{selection.selectionStart(), selection.selectionEnd()};
    int filterIndex = answer->filterIndex;
    const qsizetype lost = document_.charactersLostBySelectionSave(*Editor->document(), range, answer->path);
    if (lost > 0) {
        if (!keepsEveryCharacter(lost)) {
            Editor->setFocus();
            return;
        }
        filterIndex = document_.filterIndex();
    }
    const platform::Status saved = document_.saveSelection(*Editor->document(), range, answer->path, filterIndex);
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
    request.filterIndex = document_.filterIndex();
    request.initialFolder = saveDialogFolder_;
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
    if (!commands_.processEvents())
        return;
    QPointer<TEditForm> window = host_.createDocumentWindow(decision.tabCaption);
    if (!window)
        return;
    DocumentHistory::instance().addShownOnly(decision.target);
    const LoadReport loaded = window->LoadDocument(decision.target);
    if (loaded.failed() && window)
        platform::showError(loaded.status.error());
    (void)commands_.processEvents();
}

void TEditForm::imgLastDocClick()
{
    commands_.run("imgLastDocClick", CommandGuard::Reentry::Refuse, [this] {
        if (Editor->length() > 0 && Editor->isModified()) {
            const platform::Button answer = platform::confirm(
                QStringLiteral("Save current document?"),
                unsigned(platform::Button::Yes) | unsigned(platform::Button::No) | unsigned(platform::Button::Cancel));
            if (answer == platform::Button::Cancel)
                return;
            if (answer == platform::Button::Yes && !save())
                return;
        }
        const DocumentHistory& history = DocumentHistory::instance();
        if (history.shown.isEmpty()) {
            platform::showInformation(QStringLiteral("Document History List is Empty."));
            return;
        }
        if (!commands_.processEvents())
            return;
        const QString path = history.shown.first();
        if (QFileInfo::exists(path)) {
            const LoadReport loaded = LoadDocument(path);
            if (commands_.closed())
                return;
            // A file that did not load leaves the window's name, so its tab keeps it too.
            if (!loaded.failed())
                host_.RenameDocumentTab(this, QFileInfo(path).fileName());
            else
                platform::showError(loaded.status.error());
        } else {
            platform::showInformation(QStringLiteral("Document does not exist or has been deleted."));
        }
        (void)commands_.processEvents();
    });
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
    if (const std::optional<QString> refusal = DocumentFile::passwordRefusal(password)) {
        platform::showPlainMessage(*refusal);
        return std::nullopt;
    }
    Crypt->setIntKey(protectionKey());
    Crypt->setPassword(password);
    Crypt->Infile = fileName();
    Crypt->Outfile = fileName();
    return password;
}

void TEditForm::btnCryptClick()
{
    commands_.run("btnCryptClick", CommandGuard::Reentry::Refuse, [this] {
        if (const std::optional<QString> refusal = document_.protectRefusal()) {
            platform::showPlainMessage(*refusal);
        } else if ((!Editor->isModified() || save())
                   && askProtectionPassword(QStringLiteral("Protect Document"),
                                            QStringLiteral("Enter any four Characters: eg. %7&K"),
                                            QStringLiteral("%7&K"), QStringLiteral("Continue with Protection?"))) {
            switch (Crypt->Encrypt()) {
            case CryptOutcome::Done:
                platform::showPlainMessage(QStringLiteral("Do not forget your password!"));
                // As Close does: the sub-window goes with it, tab and count too.
                Close1Click();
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
    });
}

void TEditForm::btnDecryptClick()
{
    commands_.run("btnDecryptClick", CommandGuard::Reentry::Refuse, [this] {
        if (const std::optional<QString> refusal = document_.unprotectRefusal(Editor->isModified())) {
            platform::showPlainMessage(*refusal);
        } else if (askProtectionPassword(QStringLiteral("Unprotect Document"),
                                         QStringLiteral("Please enter your four Character password."),
                                         QStringLiteral("Enter Password - eg. %7&K"),
                                         QStringLiteral("Continue with Unprotection?"))) {
            if (Crypt->Decrypt() != CryptOutcome::Failed) {
                // Also after "Bad password !": the file on disk is as it was.
                platform::showPlainMessage(QStringLiteral("Re-open your Document for viewing."));
                Close1Click();
                return;
            }
            platform::showError(Crypt->lastError());
        }
        if (Editor->isEnabled())
            Editor->setFocus();
    });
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
