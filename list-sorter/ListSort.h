#pragma once
// The list sorter's logic, apart from its window: splitting the list box's text into
// elements, the strict number grammar, the output spelling of numbers, and the sort.
//
// Guarantees: sortLines() either returns every element, converted and written back in
// order, or fails on the first line that does not convert and says which; it never
// processes events and runs in O(n log n), large lists on several cores at once. The
// caller keeps the list box and the count label.

#include "Result.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace list_sorter {

enum class ElementType { String, Integer, Float };
enum class SortOrder { Ascending, Descending };

// The lines of the list box: a last line that is empty is not one of them, empty
// lines before it are. "" has no lines; "\n" has one empty line. A carriage return
// before a line feed belongs to the line break.
std::vector<QStringView> lineViews(QStringView text);
QStringList listLines(const QString& text);

// Byte order of the text as Windows-1252 bytes (characters without a byte after all
// others): capitals before small letters, a prefix before the longer string. <0, 0, >0.
int compareText(QStringView a, QStringView b);

// A 32-bit signed integer: optional leading blanks, an optional sign, decimal digits
// and nothing after them. Hex, blanks after the digits and any other text fail.
platform::Result<std::int32_t> parseInteger(QStringView line);

// A floating-point number in 80-bit extended precision: optional blanks around it, an
// optional sign, digits with at most one decimal separator (at least one digit), and
// an optional exponent "e"/"E" with optional sign and digits. "nan", "inf", hex and
// values beyond the extended range fail; values below it become 0 or subnormal.
platform::Result<long double> parseFloat(QStringView line, QChar decimalSeparator = u'.');

// General form with 15 significant digits: the shortest text that shows them, fixed
// notation from 0.00001 up to 15 integer digits, otherwise "1.5E-10", "1E20".
QString formatFloat(long double value, QChar decimalSeparator = u'.');

// A line as a message quotes it: the first kQuotedLineLength characters and "..."
// when it is longer. A message box laid out around megabytes of one line would
// freeze the window.
inline constexpr qsizetype kQuotedLineLength = 60;
QString quotedLine(QStringView line);

// The conversion errors, as the user sees them, quoting the line.
QString invalidIntegerMessage(QStringView line);
QString invalidFloatMessage(QStringView line);

// The sort command: converts every line to `type`, sorts them stably in `order` and
// writes them back, joined by line feeds with none after the last: strings
// unchanged, integers in decimal, floats through formatFloat().
platform::Result<QString> sortList(const std::vector<QStringView>& lines, ElementType type, SortOrder order,
                                   QChar decimalSeparator = u'.');
// The same, line by line, for lines that hold no line feed.
platform::Result<QStringList> sortLines(const QStringList& lines, ElementType type, SortOrder order,
                                        QChar decimalSeparator = u'.');

} // namespace list_sorter
