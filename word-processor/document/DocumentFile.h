#pragma once
// The document of one window, apart from any widget: its file name, the stream
// settings, the save dialog's last file type and the force-save flag, with the rules
// of loading, saving, the history lists and protection. A window asks the user,
// calls this, and shows what it returns.
//
// Guarantees: a load that fails changes nothing; a load of a damaged file that still
// gave text leaves the document untitled, so no later Save can overwrite the file with
// the part that was read; a failed save leaves the old file whole and the document
// unsaved. Left to the caller: every question and message, the editor's modified flag.

#include "DocumentFormats.h"
#include "Result.h"
#include "RichTextStreams.h"

#include <QString>
#include <optional>

class QTextDocument;

// What a load gave. A failure loaded nothing; a warning means the file is damaged and
// the document holds the text that could be read.
struct LoadReport {
    platform::Status status = platform::Status::success();
    QString warning;

    bool failed() const { return !status.ok(); }
    bool clean() const { return status.ok() && warning.isEmpty(); }
    bool damaged() const { return status.ok() && !warning.isEmpty(); }
    // The message a window shows for a damaged file.
    QString damagedMessage(const QString& path) const;
};

class DocumentFile {
public:
    static const QString& untitled(); // "Untitled"

    const QString& fileName() const { return fileName_; }
    bool isUntitled() const { return fileName_ == untitled(); }
    QString shortName() const; // without its folder
    // The name a caller gives the document (the frame's save-as-template road).
    void rename(const QString& path) { fileName_ = path; }

    const DocumentFormats::StreamSettings& streamSettings() const { return settings_; }
    // The format the editor streams this document in under its present settings.
    platform::StreamFormat editorFormat() const { return formatFor(fileName_); }
    int filterIndex() const { return filterIndex_; }
    bool forceSave() const { return forceSave_; }
    void setForceSave(bool on) { forceSave_ = on; }
    bool readyToMail() const { return readyToMail_; }
    void setReadyToMail(bool ready) { readyToMail_ = ready; }

    // A file read and decompressed, with the format and settings it loads under.
    struct Decoded {
        QString path;
        DocumentFormats::DocumentKind kind = DocumentFormats::DocumentKind::RichText;
        QByteArray content;
        platform::StreamFormat format = platform::StreamFormat::Rtf;
        DocumentFormats::StreamSettings settings;
    };
    platform::Result<Decoded> decode(const QString& path) const;
    // The document was read from `decoded` with the outcome `read`; `gotText` when
    // it holds anything. Commits the name and the settings unless nothing was read.
    LoadReport accept(const Decoded& decoded, const platform::Status& read, bool gotText);

    // decode() and accept() around a read into `fresh`, which should be empty.
    // Reads `path` into `fresh`, which should be empty. On success the document takes
    // the path's name ("Untitled" for a template) and the stream settings its kind
    // asks for; damaged: the text that could be read, untitled; failed: nothing changed
    // (the content of `fresh` is then of no use).
    LoadReport load(const QString& path, QTextDocument& fresh);

    enum class SaveNeed { Name, Nothing, Write };
    // Untitled documents need a name first; an unmodified one is written only when forced.
    SaveNeed saveNeed(bool modified) const;

    // Characters a save under the current file type would lose: ANSI text has no code
    // for them. 0 for rich text and Unicode text.
    qsizetype charactersLostBySave(const QTextDocument& document) const;
    qsizetype charactersLostBySelectionSave(const QTextDocument& document, platform::StreamRange range,
                                            const QString& path) const;
    // Switches the next save to the Unicode text file type.
    void chooseUnicodeText()
    {
        filterIndex_ = DocumentFormats::kUnicodeTextFilter;
        settings_.unicode = true;
    }

    // Writes the whole document under its name, in the format the file type and the
    // extension choose. A success clears the force flag.
    platform::Status save(const QTextDocument& document);

    // The e-mail hand-off's save: the document under its own name in the stream format
    // it has (plain text for the text extensions), whatever file type the save dialog
    // last chose. A success clears the force flag.
    platform::Status saveInPlace(const QTextDocument& document);

    // Save As chose `name` with file type `filterIndex`: the document takes the name,
    // a template name goes to the template list, any other to the history (not for
    // Unicode text, nor when it is there already), and the next save is forced.
    void takeSaveAsName(const QString& name, int filterIndex);

    // Save Selected Text As: only [first, last) to `path`; the name, the history's
    // master list and the modified state stay; the stream settings return to rich text.
    platform::Status saveSelection(const QTextDocument& document, platform::StreamRange range,
                                   const QString& path, int filterIndex);

    // Protection works on the saved file: refused while untitled, and the unprotect
    // command also while modified. The text is the message to show.
    std::optional<QString> protectRefusal() const;
    std::optional<QString> unprotectRefusal(bool modified) const;
    // A password of 1 to 4 characters that Windows-1252 can hold (the file's key is
    // made of their ANSI codes); otherwise the message to show.
    static std::optional<QString> passwordRefusal(const QString& password);

private:
    platform::StreamFormat formatFor(const QString& path) const;

    QString fileName_ = untitled();
    DocumentFormats::StreamSettings settings_;
    int filterIndex_ = 1;
    bool forceSave_ = false;
    bool readyToMail_ = false;
};
