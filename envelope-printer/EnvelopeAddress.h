#pragma once
// The address text the address book puts on the clipboard: five lines (name,
// street, city, code, country). Any text is taken line for line.

#include <QString>
#include <array>

namespace envelope {

// Lines 0 to 4 of the text, split at CR LF, LF or CR; a missing line is empty and
// lines after the fifth are dropped.
std::array<QString, 5> addressLinesFromText(const QString& text);

} // namespace envelope
