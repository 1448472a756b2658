#pragma once
// Plain-text streams of the control: Windows-1252 ("ANSI") and UTF-16LE ("Unicode").
// Decoding honours a byte-order mark; encoding writes CR LF paragraph ends.

#include "RichTextStreams.h"

#include <QString>

namespace platform::PlainTextStream {

// Text of the bytes with paragraph ends normalised to '\n'. AnsiText: Windows-1252 (a
// UTF-16 or UTF-8 byte-order mark still wins). UnicodeText: UTF-16LE unless a mark says
// otherwise. Rtf is treated as AnsiText. A mark is never part of the text; an odd
// trailing byte of UTF-16 is dropped.
QString decode(QByteArrayView data, StreamFormat format);

// Replaces the document's content with `text` ('\n' ends a paragraph).
void load(QTextDocument& document, const QString& text);
// Inserts at the cursor in the cursor's current character format.
void insert(QTextCursor& cursor, const QString& text);

// `text` with '\n' written as CR LF. UnicodeText: UTF-16LE with a mark.
QByteArray encode(const QString& text, StreamFormat format);

} // namespace platform::PlainTextStream
