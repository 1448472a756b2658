#pragma once
// The word and character count of the status bar and the word-count window: one
// pass over the text's characters with a fixed separator set, and the same counts
// kept per paragraph of a document, so that an edit costs the paragraphs it touched.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace WordStatistics {

// The 33 codes 0..32 and ! # $ % ( ) * , . / : ; ? \ ^ @, as Unicode characters.
// Every other character is a word character (a surrogate pair is one).
bool IsWordSeparator(char32_t code);

struct Counts {
    qint64 words = 0;
    qint64 wordChars = 0;
    qint64 separators = 0;
    qint64 total() const { return wordChars + separators; }
};

// The text as the control returns it (paragraphs joined by CR LF).
Counts count(QStringView text);

// The counts of a whole document's text as the control returns it, kept per paragraph
// and brought up to date by the document's change notifications. Equal to count() of
// the control's text at every moment.
class DocumentCounts : public QObject {
public:
    explicit DocumentCounts(QTextDocument& document);
    Counts totals() const;

private:
    void recountAll();
    void changed(int from, int removed, int added);

    QTextDocument& document_;
    std::vector<Counts> paragraphs_;
    Counts sum_;
};

// The caret's 0-based line and column from the layout's own line numbers, without a
// walk over the lines before it (wrapped lines count separately).
struct CaretPlace {
    int line = 0;
    int column = 0;
};
CaretPlace caretPlace(const QTextCursor& cursor);
// The document's line count, less one when the last line is empty.
int lineCount(const QTextDocument& document);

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
