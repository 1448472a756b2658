#pragma once
// Prints the list, one line under the other, in the printer's own pixels and its
// default font, 150 pixels in from the top and the left of the printable area. A line
// that would run past the bottom of the page starts a new page, again at 150.
// Processes no events; a second job while one is open fails (the printer refuses).

#include "ApplicationPrinter.h"

#include <QStringList>

namespace list_sorter {

constexpr int kPrintLeft = 150;
constexpr int kPrintTop = 150;

platform::Status printLines(const QStringList& lines, platform::ApplicationPrinter& printer);

} // namespace list_sorter
