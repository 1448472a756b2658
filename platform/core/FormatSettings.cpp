#include "FormatSettings.h"

namespace platform::FormatSettings {
namespace {

const QString kDefaultShortDate = QStringLiteral("m/d/yyyy");
const QString kDefaultLongDate = QStringLiteral("dddd, mmmm d, yyyy");
const QString kDefaultShortTime = QStringLiteral("h:nn AMPM");
const QString kDefaultLongTime = QStringLiteral("h:nn:ss AMPM");

struct Settings {
    QString shortDate = kDefaultShortDate;
    QString longDate = kDefaultLongDate;
    QString shortTime = kDefaultShortTime;
    QString longTime = kDefaultLongTime;
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QLocale names = QLocale(QLocale::English);
};

Settings& settings()
{
    static Settings s;
    return s;
}

bool startsWithCi(const QString& s, qsizetype at, QLatin1StringView token)
{
    return s.mid(at, token.size()).compare(token, Qt::CaseInsensitive) == 0;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

bool hasAmPm(const QString& f)
{
    return f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) || f.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
        || f.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

} // namespace

QString shortDateFormat() { return settings().shortDate; }
void setShortDateFormat(const QString& format) { settings().shortDate = format; }
QString longDateFormat() { return settings().longDate; }
void setLongDateFormat(const QString& format) { settings().longDate = format; }
QString shortTimeFormat() { return settings().shortTime; }
void setShortTimeFormat(const QString& format) { settings().shortTime = format; }
QString longTimeFormat() { return settings().longTime; }
void setLongTimeFormat(const QString& format) { settings().longTime = format; }
QChar dateSeparator() { return settings().dateSeparator; }
void setDateSeparator(QChar separator) { settings().dateSeparator = separator; }
QChar timeSeparator() { return settings().timeSeparator; }
void setTimeSeparator(QChar separator) { settings().timeSeparator = separator; }
QLocale namesLocale() { return settings().names; }
void setNamesLocale(const QLocale& locale) { settings().names = locale; }

void resetToDefaults()
{
    settings() = Settings();
}

namespace {

// `nested` is false inside a format that another one named (ddddd, tt): a format that
// names itself cannot loop.
QString format(const QString& f, const QDateTime& value, bool nested);

} // namespace

QString formatDateTime(const QString& f, const QDateTime& value)
{
    return format(f, value, true);
}

namespace {

QString format(const QString& f, const QDateTime& value, bool nested)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const bool twelve = hasAmPm(f);
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < f.size()) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype end = f.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? f.size() : end;
            out += f.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (lc == u'a') {
            const int hour = time.hour();
            if (startsWithCi(f, i, QLatin1StringView("am/pm"))) {
                const QString token = f.mid(i, 5);
                QString word = hour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                if (token[0].isUpper())
                    word = word.toUpper();
                out += word;
                i += 5;
                continue;
            }
            if (startsWithCi(f, i, QLatin1StringView("a/p"))) {
                QString word = hour < 12 ? QStringLiteral("a") : QStringLiteral("p");
                if (f[i].isUpper())
                    word = word.toUpper();
                out += word;
                i += 3;
                continue;
            }
            if (startsWithCi(f, i, QLatin1StringView("ampm"))) {
                out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                i += 4;
                continue;
            }
        }
        if (lc == u'y') {
            const qsizetype n = run(u'y');
            out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'd') {
            const qsizetype n = run(u'd');
            const QLocale en = settings().names;
            if (n >= 5) {
                if (nested)
                    out += format(n == 5 ? settings().shortDate : settings().longDate, value, false);
                i += n;
                afterHour = false;
                continue;
            }
            if (n == 1) out += QString::number(date.day());
            else if (n == 2) out += twoDigits(date.day());
            else if (n == 3) out += en.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else out += en.dayName(date.dayOfWeek(), QLocale::LongFormat);
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'm') {
            const qsizetype n = run(u'm');
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            } else {
                const QLocale en = settings().names;
                if (n == 1) out += QString::number(date.month());
                else if (n == 2) out += twoDigits(date.month());
                else if (n == 3) out += en.monthName(date.month(), QLocale::ShortFormat);
                else out += en.monthName(date.month(), QLocale::LongFormat);
            }
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'h') {
            const qsizetype n = run(u'h');
            int hour = time.hour();
            if (twelve) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n == 1 ? QString::number(hour) : twoDigits(hour);
            i += n;
            afterHour = true;
            continue;
        }
        if (lc == u'n') {
            const qsizetype n = run(u'n');
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u's') {
            const qsizetype n = run(u's');
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            i += n;
            afterHour = false;
            continue;
        }
        if (lc == u'z') {
            const qsizetype n = run(u'z');
            out += n >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0')) : QString::number(time.msec());
            i += n;
            continue;
        }
        if (lc == u't') {
            const qsizetype n = run(u't');
            if (nested)
                out += format(n == 1 ? settings().shortTime : settings().longTime, value, false);
            i += n;
            afterHour = false;
            continue;
        }
        if (c == u'/')
            out += settings().dateSeparator;
        else if (c == u':')
            out += settings().timeSeparator;
        else
            out += c;
        ++i;
    }
    return out;
}

} // namespace

QString formatTime(const QString& format, const QTime& value)
{
    return formatDateTime(format, QDateTime(QDate(1899, 12, 30), value));
}

QString formatDate(const QString& format, const QDate& value)
{
    return formatDateTime(format, QDateTime(value, QTime(0, 0)));
}

} // namespace platform::FormatSettings
