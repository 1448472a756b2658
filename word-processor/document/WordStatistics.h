#pragma once
// The word and character count of the status bar and the word-count window: one
// pass over the text's 8-bit codes with a fixed separator set.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace WordStatistics {

// The 33 codes 0..32 and ! # $ % ( ) * , . / : ; ? \ ^ @.
bool IsWordSeparator(unsigned char code);

struct Counts {
    qint64 words = 0;
    qint64 wordChars = 0;
    qint64 separators = 0;
    qint64 total() const { return wordChars + separators; }
};

Counts count(QByteArrayView text);
// The text as the control returns it, in Windows-1252 (one byte a character).
Counts count(const QString& text);

// words / max(lines, 1) with two decimals, right-aligned in eight places.
QString wordsPerLine(qint64 words, int lines);

} // namespace WordStatistics

namespace DocumentStatistics {

// The "Document Statistics" message for a window opened at `start`. Formats the two
// times with the long time format in force, then leaves the program's long time format
// at "hh:mm:ss AM/PM". The open time is the real time elapsed, so it survives midnight
// (and goes past 24 hours).
QString message(const QDateTime& now, const QDateTime& start);

QString elapsedText(qint64 seconds); // "hh:mm:ss", hours not wrapped

} // namespace DocumentStatistics
