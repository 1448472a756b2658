#include "WordStatistics.h"

#include "Cp1252.h"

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
