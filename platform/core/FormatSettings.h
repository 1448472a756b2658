#pragma once
// Date and time formatting with the format strings the programs were written for
// (d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy; h, hh, n, nn, s, ss, z, zzz;
// "m"/"mm" right after an hour means minutes; am/pm, a/p, ampm switch to a 12-hour
// clock; text in single or double quotes is literal). The program-wide short date and
// long time formats start as an English system's and can be changed at run time.

#include <QDateTime>
#include <QString>

namespace platform::FormatSettings {

QString shortDateFormat();
void setShortDateFormat(const QString& format);
QString longTimeFormat();
void setLongTimeFormat(const QString& format);
void resetToDefaults();

QString formatDateTime(const QString& format, const QDateTime& value);
QString formatTime(const QString& format, const QTime& value);
QString formatDate(const QString& format, const QDate& value);

} // namespace platform::FormatSettings
