#include "DocumentFile.h"

#include "HistoryList.h"
#include "TemplateCatalog.h"

#include "AtomicSave.h"
#include "Cp1252.h"
#include "PlainTextStream.h"

#include <QFileInfo>
#include <algorithm>
#include <QTextDocument>

namespace {

constexpr qint64 kMaxDocumentBytes = qint64(512) << 20;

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

platform::Status write(const QString& path, const QByteArray& content)
{
    if (DocumentFormats::extensionOf(path) != QLatin1String(".rtc"))
        return platform::saveFileAtomically(path, content);
    // A compression failure must not become an empty document reported as saved.
    const platform::Result<QByteArray> compressed = DocumentFormats::compressRtc(content);
    if (!compressed)
        return compressed.status();
    return platform::saveFileAtomically(path, compressed.value());
}

} // namespace

QString LoadReport::damagedMessage(const QString& path) const
{
    return QStringLiteral("The file \"%1\" is damaged (%2). The text that could be read is shown in an "
                          "untitled document; the file itself is unchanged.")
        .arg(QFileInfo(path).fileName(), warning);
}

const QString& DocumentFile::untitled()
{
    static const QString name = QStringLiteral("Untitled");
    return name;
}

QString DocumentFile::shortName() const
{
    return QFileInfo(fileName_).fileName();
}

platform::Result<DocumentFile::Decoded> DocumentFile::decode(const QString& path) const
{
    platform::Result<QByteArray> bytes = platform::readWholeFile(path, kMaxDocumentBytes);
    if (!bytes)
        return bytes.status();
    Decoded decoded;
    decoded.path = path;
    decoded.kind = DocumentFormats::kindForLoad(path);
    decoded.content = std::move(bytes).value();
    decoded.settings = settings_;
    if (decoded.kind == DocumentFormats::DocumentKind::Compressed) {
        platform::Result<QByteArray> inflated = DocumentFormats::inflateRtc(decoded.content);
        if (!inflated)
            return inflated.status();
        decoded.content = std::move(inflated).value();
    } else {
        DocumentFormats::applyLoad(decoded.settings, path);
    }
    decoded.format =
        withByteOrderMark(controlFormat(DocumentFormats::encodingFor(decoded.settings, path)), decoded.content);
    return decoded;
}

LoadReport DocumentFile::accept(const Decoded& decoded, const platform::Status& read, bool gotText)
{
    LoadReport report;
    if (!read && !gotText) {
        report.status = read;
        return report;
    }
    settings_ = decoded.settings;
    if (!read) {
        // What was read of a damaged file must not be saved over it.
        report.warning = read.error();
        fileName_ = untitled();
    } else {
        fileName_ = decoded.kind == DocumentFormats::DocumentKind::Template ? untitled() : decoded.path;
    }
    return report;
}

LoadReport DocumentFile::load(const QString& path, QTextDocument& fresh)
{
    const platform::Result<Decoded> decoded = decode(path);
    if (!decoded) {
        LoadReport report;
        report.status = decoded.status();
        return report;
    }
    const platform::Status read = platform::readRichText(decoded->content, fresh, decoded->format);
    return accept(decoded.value(), read, !fresh.isEmpty());
}

DocumentFile::SaveNeed DocumentFile::saveNeed(bool modified) const
{
    if (isUntitled())
        return SaveNeed::Name;
    return modified || forceSave_ ? SaveNeed::Write : SaveNeed::Nothing;
}

platform::StreamFormat DocumentFile::formatFor(const QString& path) const
{
    return controlFormat(DocumentFormats::encodingFor(settings_, path));
}

qsizetype DocumentFile::charactersLostBySave(const QTextDocument& document) const
{
    DocumentFormats::StreamSettings next = settings_;
    DocumentFormats::applySave(next, fileName_, filterIndex_);
    if (DocumentFormats::encodingFor(next, fileName_) != DocumentFormats::Encoding::AnsiText)
        return 0;
    return platform::PlainTextStream::countUnencodableInAnsi(document);
}

qsizetype DocumentFile::charactersLostBySelectionSave(const QTextDocument& document, platform::StreamRange range,
                                                      const QString& path) const
{
    if (DocumentFormats::encodingFor(settings_, path) != DocumentFormats::Encoding::AnsiText)
        return 0;
    return platform::PlainTextStream::countUnencodableInAnsi(document, range);
}

platform::Status DocumentFile::save(const QTextDocument& document)
{
    DocumentFormats::applySave(settings_, fileName_, filterIndex_);
    const platform::Status saved = write(fileName_, platform::writeRichText(document, formatFor(fileName_)));
    if (!saved)
        return saved;
    forceSave_ = false;
    DocumentFormats::afterSave(settings_);
    return saved;
}

platform::Status DocumentFile::saveInPlace(const QTextDocument& document)
{
    if (DocumentFormats::isTextExtensionExact(DocumentFormats::extensionOf(fileName_)))
        settings_.plainText = true;
    const platform::Status saved = write(fileName_, platform::writeRichText(document, formatFor(fileName_)));
    settings_.plainText = false;
    if (saved)
        forceSave_ = false;
    return saved;
}

void DocumentFile::takeSaveAsName(const QString& name, int filterIndex)
{
    filterIndex_ = filterIndex;
    fileName_ = name;
    if (DocumentFormats::extensionOf(name) == QLatin1String(".qtm"))
        TemplateCatalog::instance().addSavedTemplate(name);
    else if (filterIndex_ != DocumentFormats::kUnicodeTextFilter)
        DocumentHistory::instance().saved(name);
    forceSave_ = true;
    readyToMail_ = true;
}

platform::Status DocumentFile::saveSelection(const QTextDocument& document, platform::StreamRange range,
                                             const QString& path, int filterIndex)
{
    filterIndex_ = filterIndex;
    settings_.selectionOnly = true;
    const platform::Status saved = write(path, platform::writeRichText(document, formatFor(path), range));
    if (saved)
        DocumentHistory::instance().addShownOnly(path);
    settings_.format = DocumentFormats::StreamFormat::RichText;
    settings_.selectionOnly = false;
    settings_.unicode = true;
    return saved;
}

std::optional<QString> DocumentFile::protectRefusal() const
{
    if (isUntitled())
        return QStringLiteral("Document must already be saved before protecting it!");
    return std::nullopt;
}

std::optional<QString> DocumentFile::unprotectRefusal(bool modified) const
{
    if (isUntitled())
        return QStringLiteral("Document must already be saved before unprotecting it!");
    if (modified)
        return QStringLiteral("Save Document before Protection");
    return std::nullopt;
}

std::optional<QString> DocumentFile::passwordRefusal(const QString& password)
{
    if (password.isEmpty() || password.size() > 4)
        return QStringLiteral("Invalid Password. Password must be four Characters Long!");
    // The key is made of the characters' ANSI codes: without a code every such
    // character would count as "?", and "жжжж" would open what "????" protected.
    if (std::any_of(password.cbegin(), password.cend(), [](QChar c) { return platform::Cp1252::fromUnicode(c) < 0; }))
        return QStringLiteral("Invalid Password. The password may hold only letters, digits and signs of the "
                              "Western (Windows-1252) character set.");
    return std::nullopt;
}
