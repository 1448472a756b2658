#include "WordStatistics.h"

#include "Cp1252.h"
#include "FormatSettings.h"

#include <QStringList>
#include <algorithm>

namespace WordStatistics {

bool IsWordSeparator(unsigned char code)
{
    if (code <= 32)
        return true;
    switch (code) {
    case '!': case '#': case '$': case '%': case '(': case ')': case '*': case ',':
    case '.': case '/': case ':': case ';': case '?': case '@': case '\\': case '^':
        return true;
    default:
        return false;
    }
}

Counts count(QByteArrayView text)
{
    Counts c;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && IsWordSeparator(static_cast<unsigned char>(text[i]))) {
            ++c.separators;
            ++i;
        }
        if (i >= n)
            break;
        ++c.words;
        while (i < n && !IsWordSeparator(static_cast<unsigned char>(text[i]))) {
            ++c.wordChars;
            ++i;
        }
    }
    return c;
}

Counts count(const QString& text)
{
    return count(QByteArrayView(platform::Cp1252::fromUnicode(text)));
}

QString wordsPerLine(qint64 words, int lines)
{
    const double value = double(words) / double(std::max(lines, 1));
    return QStringLiteral("%1").arg(value, 8, 'f', 2);
}

} // namespace WordStatistics

namespace DocumentStatistics {

QString elapsedText(qint64 seconds)
{
    seconds = qAbs(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString message(const QDateTime& now, const QDateTime& start)
{
    using namespace platform::FormatSettings;
    const QString nowText = formatTime(longTimeFormat(), now.time());
    const QString startText = formatTime(longTimeFormat(), start.time());
    setLongTimeFormat(QStringLiteral("hh:mm:ss"));
    const QString date = formatDate(shortDateFormat(), now.date());
    const QString open = elapsedText(start.secsTo(now));
    setLongTimeFormat(QStringLiteral("hh:mm:ss AM/PM"));
    return QStringList{QStringLiteral("Curent Date: ") + date, QString(), QStringLiteral("Current Time: ") + nowText,
                       QString(), QStringLiteral("Document Start Time: ") + startText, QString(),
                       QStringLiteral("Document Open Time: ") + open}
        .join(QStringLiteral("\r\n"));
}

} // namespace DocumentStatistics
