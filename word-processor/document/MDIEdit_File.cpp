// TEditForm's file commands: load, Save and Save As.
#include "MDIEdit.h"

#include "platform/core/AtomicSave.h"
#include "platform/widgets/Dialogs.h"

#include <QFileInfo>

namespace {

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

} // namespace

platform::Status TEditForm::LoadDocument(const QString& path)
{
    platform::Result<QByteArray> bytes = platform::readWholeFile(path);
    if (!bytes)
        return bytes.status();
    DocumentFormats::StreamSettings settings = StreamSettings;
    DocumentFormats::applyLoad(settings, path);
    QByteArray content = bytes.value();
    if (DocumentFormats::kindForLoad(path) == DocumentFormats::DocumentKind::Compressed) {
        platform::Result<QByteArray> inflated = DocumentFormats::inflateRtc(content);
        if (!inflated)
            return inflated.status();
        content = inflated.value();
    }
    const platform::Status read =
        Editor->streamIn(content, controlFormat(DocumentFormats::encodingFor(settings, path)));
    if (!read)
        return read;
    StreamSettings = settings;
    FileName = path;
    updateCaptionAndTitle();
    ApplyZoom();
    Editor->setModified(false);
    SetModifiedStatus(false);
    return platform::Status::success();
}

bool TEditForm::Save1Click()
{
    if (FileName == QLatin1String("Untitled"))
        return SaveAs1Click();
    if (!Editor->isModified() && !ForceSave)
        return true;
    const QString extension = DocumentFormats::extensionOf(FileName);
    QByteArray content =
        Editor->streamOut(controlFormat(DocumentFormats::encodingFor(StreamSettings, FileName)));
    if (extension == QLatin1String(".rtc"))
        content = DocumentFormats::compressRtc(content);
    const platform::Status saved = platform::saveFileAtomically(FileName, content);
    if (!saved) {
        platform::showError(saved.error());
        return false;
    }
    DocumentFormats::afterSave(StreamSettings);
    ForceSave = false;
    Editor->setModified(false);
    SetModifiedStatus(false);
    return true;
}

bool TEditForm::SaveAs1Click()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save File As");
    for (const DocumentFormats::FileType& type : DocumentFormats::saveFileTypes())
        request.filters.append({QString::fromLatin1(type.description), QString::fromLatin1(type.pattern)});
    request.initialFolder = SaveDialogFolder;
    request.fileName = DocumentFormats::suggestedSaveAsName(FileName);
    request.defaultExtension = QStringLiteral("rtf");
    request.overwritePrompt = true;
    const std::optional<platform::FileDialogAnswer> answer = platform::Dialogs::instance().saveFile(request);
    if (!answer)
        return false;
    DocumentFormats::applySave(StreamSettings, answer->path, answer->filterIndex);
    FileName = answer->path;
    host_.RenameDocumentTab(this, shortFileName());
    updateCaptionAndTitle();
    ForceSave = true;
    const bool saved = Save1Click();
    if (saved)
        ReadyToMail = true;
    return saved;
}
