#pragma once
// The document window's file rules, apart from any window: which kind a file is by
// its extension, how the stream settings change on load and save, the compressed
// ".rtc" format, and what a clicked link may open.

#include "Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace DocumentFormats {

// The text from the last dot of the name to its end, dot included, provided no
// folder separator or ":" follows that dot; otherwise empty.
QString extensionOf(const QString& path);

enum class DocumentKind { RichText, Compressed, Template, Text };

// The loader's rule: ".rtc" and ".qtm" exactly, the text extensions in any case.
DocumentKind kindForLoad(const QString& path);
// The save commands compare exactly as typed.
bool isTextExtensionExact(const QString& extension);
bool isTextExtensionAnyCase(const QString& extension);

enum class StreamFormat { RichText, PlainText };

// The window's stream settings; they persist until a load or save changes them.
struct StreamSettings {
    bool plainText = false;
    StreamFormat format = StreamFormat::RichText;
    bool selectionOnly = false;
    bool unicode = true;

    bool operator==(const StreamSettings&) const = default;
};

enum class Encoding { Rtf, AnsiText, UnicodeText };

// Loading a text file switches to ANSI plain text; other kinds keep the settings.
void applyLoad(StreamSettings& settings, const QString& path);
// Save with the save dialog's filter index (5 is Unicode text).
void applySave(StreamSettings& settings, const QString& path, int filterIndex);
void afterSave(StreamSettings& settings);

// What the control actually reads or writes for a file: any ".txt" is plain text and
// any ".rtf" rich text, whatever the settings; otherwise the settings decide.
Encoding encodingFor(const StreamSettings& settings, const QString& path);

constexpr int kUnicodeTextFilter = 5;

// Save dialog file types, in order (index 1 first).
struct FileType {
    const char* description;
    const char* pattern;
};
const QList<FileType>& saveFileTypes();

// ".rtc": one zlib stream at the fastest level, nothing before or after it. A zlib
// failure (or a level outside 0..9) is an error, never empty data.
platform::Result<QByteArray> compressRtc(QByteArrayView content, int level = 1);
// Inflates a whole ".rtc" file; refuses output beyond maxBytes and damaged streams.
platform::Result<QByteArray> inflateRtc(QByteArrayView file, qsizetype maxBytes = qsizetype(256) << 20);

// The suggested Save As name: the path without its last four characters.
QString suggestedSaveAsName(const QString& fileName);

enum class LinkAction { None, OpenDocument, OpenAddress };

struct LinkDecision {
    LinkAction action = LinkAction::None;
    QString target;     // document path, or address to open
    QString tabCaption; // for documents: the part after the last separator
};

// A clicked link: documents of the listed kinds open in a new window; anything
// else only when it is an http, https or mailto address.
LinkDecision decideLink(const QString& linkText, bool leftButton);

} // namespace DocumentFormats
