#pragma once
// Plain-text streams of the control: Windows-1252 ("ANSI") and UTF-16LE ("Unicode").
// Reading honours a byte-order mark and reads a file that is valid UTF-8 as UTF-8;
// writing ends paragraphs with CR LF.

#include "RichTextStreams.h"

#include <QString>

namespace platform::PlainTextStream {

// The text of the bytes, paragraph ends (CR LF, CR, LF, U+2029) as '\n'. A byte-order
// mark (UTF-16LE, UTF-16BE, UTF-8) decides and is never part of the text. Without one:
// UnicodeText is UTF-16LE (an odd trailing byte is dropped); AnsiText and Rtf are UTF-8
// when the bytes are valid UTF-8, else Windows-1252, which every byte is.
QString decode(QByteArrayView data, StreamFormat format);

// Replaces the document's content with the text of the bytes, as decode reads them.
// The text is decoded and inserted a piece at a time: beyond the document itself the
// reader holds about a megabyte, whatever the file's size. Not an edit to undo.
void load(QTextDocument& document, QByteArrayView data, StreamFormat format);
// Inserts the text of the bytes at the cursor, replacing its selection, in the cursor's
// character format, as one edit.
void insert(QTextCursor& cursor, QByteArrayView data, StreamFormat format);

// `text` with '\n' written as CR LF. UnicodeText: UTF-16LE with a mark.
QByteArray encode(const QString& text, StreamFormat format);

// The characters of the document (or of `range`) that Windows-1252 cannot hold: an
// ANSI save writes each as '?', so a count above 0 is the moment to offer Unicode.
// A surrogate pair counts once; pictures and objects (U+FFFC) do not count, as no
// plain-text save keeps them.
qsizetype countUnencodableInAnsi(const QTextDocument& document, std::optional<StreamRange> range = std::nullopt);

} // namespace platform::PlainTextStream
