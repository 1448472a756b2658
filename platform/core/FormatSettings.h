#pragma once
// Date and time formatting with the format strings the programs were written for
// (d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy; h, hh, n, nn, s, ss, z, zzz;
// "m"/"mm" right after an hour means minutes; am/pm, a/p, ampm switch to a 12-hour
// clock; ddddd and dddddd are the short and long date formats, t and tt the short
// and long time formats; "/" is the date separator and ":" the time separator; text
// in single or double quotes is literal). The program-wide formats and separators
// start as an English system's and can be changed at run time; day and month names
// are those of the names locale (English until the program sets the system's).

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform::FormatSettings {

QString shortDateFormat();
void setShortDateFormat(const QString& format);
QString longDateFormat();
void setLongDateFormat(const QString& format);
QString shortTimeFormat();
void setShortTimeFormat(const QString& format);
QString longTimeFormat();
void setLongTimeFormat(const QString& format);
QChar dateSeparator();
void setDateSeparator(QChar separator);
QChar timeSeparator();
void setTimeSeparator(QChar separator);
QLocale namesLocale();
void setNamesLocale(const QLocale& locale);
void resetToDefaults();

QString formatDateTime(const QString& format, const QDateTime& value);
QString formatTime(const QString& format, const QTime& value);
QString formatDate(const QString& format, const QDate& value);

} // namespace platform::FormatSettings
