#pragma once
// Windows-1252 ("ANSI") text, the 8-bit encoding of every list and settings file
// the suite reads and writes. Own table: no dependency on the system's codecs.

#include <QByteArray>
#include <QString>

namespace platform::Cp1252 {

// Every byte maps to one character; the five unassigned bytes (81, 8D, 8F, 90, 9D)
// map to the C1 control of the same value, as Windows does.
QString toUnicode(QByteArrayView bytes);
QChar toUnicode(unsigned char byte);

// Characters without a Windows-1252 code become '?'. `lossless` (when given) is set
// false if any did.
QByteArray fromUnicode(QStringView text, bool* lossless = nullptr);
// -1 when the character has no code.
int fromUnicode(QChar ch);

} // namespace platform::Cp1252
