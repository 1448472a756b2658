#pragma once
// Line-list files as the suite keeps them: Windows-1252 text, one entry a line.
// Read accepts CR, LF or CR LF; write uses CR LF after every line.

#include "Result.h"

#include <QStringList>

namespace platform::LineList {

// Splits text into lines the way the lists are read: a final line break does not
// make an empty last entry.
QStringList split(QStringView text);
QByteArray join(const QStringList& lines);

Result<QStringList> load(const QString& path);
Status save(const QString& path, const QStringList& lines);

} // namespace platform::LineList
