#pragma once
// Streaming a QTextDocument in and out: RTF, ANSI (Windows-1252) text and Unicode
// (UTF-16LE) text. The one entry point the control and the tools use.
//
// Guarantees: reading never crashes, hangs or allocates without bound on any input; a
// malformed RTF file gives an error or the text that could be recovered (the Status says
// which). Content that is not RTF, read as Rtf, loads as plain text. Writing RTF is
// deterministic 7-bit output that reads back to the same document.
// Positions are the control's: a paragraph break counts as one character.

#include "RichTextProperties.h"
#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <optional>

namespace platform {

enum class StreamFormat { Rtf, AnsiText, UnicodeText };

// Half-open range of control positions [first, last).
struct StreamRange {
    int first = 0;
    int last = 0;
};

// Replaces the document's content. Rtf: RTF, or plain text when the bytes are not RTF
// (UTF-16 or UTF-8 when a byte-order mark says so, else Windows-1252). AnsiText:
// Windows-1252. UnicodeText: UTF-16LE, or UTF-16BE/UTF-8 when a byte-order mark says
// so; the mark itself is not text. CR LF, CR and LF each end a paragraph.
// On a failure the document holds what could be read and the Status says why.
Status readRichText(QByteArrayView data, QTextDocument& document, StreamFormat format);

// Inserts at the cursor (replacing its selection), as a paste does; pictures come along.
Status insertRichText(QByteArrayView data, QTextCursor& cursor, StreamFormat format);

// The document, or only `range` of it (the selection-only stream). Rtf: a complete RTF
// file. AnsiText: Windows-1252, characters without a code become '?'. UnicodeText:
// UTF-16LE with a byte-order mark. Plain text ends paragraphs with CR LF, none after
// the last one.
QByteArray writeRichText(const QTextDocument& document, StreamFormat format,
                         std::optional<StreamRange> range = std::nullopt);

// The document's plain text as the control sees it: paragraphs joined by `separator`,
// line breaks as LF, objects and pictures as U+FFFC.
QString plainTextOf(const QTextDocument& document, const QString& separator = QStringLiteral("\r"),
                    std::optional<StreamRange> range = std::nullopt);

// Calls `paragraph` with the text of each paragraph of the document, or of the part of
// it in `range`, in order; `first` is true for the first one. Line breaks are U+2028,
// objects and pictures U+FFFC.
void forEachParagraphText(const QTextDocument& document, std::optional<StreamRange> range,
                          const std::function<void(QStringView text, bool first)>& paragraph);

// Copies the pictures `from` shows into `to`'s resources (a fragment moved between
// documents refers to them by name).
void copyImageResources(const QTextDocument& from, QTextDocument& to);

// True when the bytes begin, after optional white space, with "{\rtf".
bool looksLikeRtf(QByteArrayView data);

} // namespace platform
