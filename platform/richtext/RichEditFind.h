#pragma once
// Text search in control positions (a paragraph break is one character, CR).
// Searching never wraps around: a match lies wholly in the range searched. Whole word means the match is neither preceded nor followed by a
// word character (letter, digit or underscore).

#include <QFlags>
#include <QString>
#include <QVector>

class QTextDocument;

namespace platform {

enum class FindOption {
    None = 0,
    MatchCase = 1,
    WholeWord = 2,
    Backward = 4,
};
Q_DECLARE_FLAGS(FindOptions, FindOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FindOptions)

// Position of the first match, or -1. Forward: the first match starting at or after
// `from` that ends at or before `to` (to < 0: the document's end). Backward: the last
// match that ends at or before `from` and starts at or after `to` (to < 0: 0).
int findText(const QTextDocument& document, const QString& text, int from, FindOptions options,
             int to = -1);

// Every match from `from` to the end, in order and not overlapping (a match is looked
// for after the end of the one before), in one pass over the text. Backward is ignored.
QVector<int> findAll(const QTextDocument& document, const QString& text, int from, FindOptions options);

} // namespace platform
