#include "ListSort.h"

#include "Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

namespace list_sorter {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// strtold follows LC_NUMERIC, which the application sets from the user's locale; the
// grammar is checked here, so the conversion itself always reads the C spelling.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// Text compares by the list's 8-bit (Windows-1252) byte values. Characters that have
// no such byte come after all that do, in code point order (surrogates moved above
// U+E000..U+FFFF so that pairs order as their code points).
char32_t byteOrderKey(char16_t unit)
{
    const int code = platform::Cp1252::fromUnicode(QChar(unit));
    if (code >= 0)
        return char32_t(code);
    if (unit >= 0xE000)
        return 0x100 + unit - 0x800;
    if (unit >= 0xD800)
        return 0x100 + unit + 0x2000;
    return 0x100 + unit;
}

// Stable, so equal elements keep their line order; they print the same either way.
template <class Container, class Less>
void sortInOrder(Container& values, SortOrder order, Less less)
{
    using T = typename Container::value_type;
    if (order == SortOrder::Ascending)
        std::stable_sort(values.begin(), values.end(), less);
    else
        std::stable_sort(values.begin(), values.end(), [&](const T& a, const T& b) { return less(b, a); });
}

} // namespace

QStringList listLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int compareText(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        if (pa[i] != pb[i]) {
            const char32_t ka = byteOrderKey(pa[i]);
            const char32_t kb = byteOrderKey(pb[i]);
            return ka < kb ? -1 : 1;
        }
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

QString quotedLine(QStringView line)
{
    if (line.size() <= kQuotedLineLength)
        return line.toString();
    qsizetype kept = kQuotedLineLength;
    if (line[kept - 1].isHighSurrogate())
        --kept; // a character is not cut in half
    return line.left(kept).toString() + QStringLiteral("...");
}

QString invalidIntegerMessage(QStringView line)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(quotedLine(line));
}

QString invalidFloatMessage(QStringView line)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(quotedLine(line));
}

platform::Result<std::int32_t> parseInteger(QStringView line)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && isBlank(line[i]))
        ++i;
    bool negative = false;
    if (i < n && (line[i] == u'+' || line[i] == u'-')) {
        negative = line[i] == u'-';
        ++i;
    }
    if (i == n)
        return platform::Result<std::int32_t>::failure(invalidIntegerMessage(line));
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : (std::int64_t(1) << 31) - 1;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDigit(line[i]))
            return platform::Result<std::int32_t>::failure(invalidIntegerMessage(line));
        magnitude = magnitude * 10 + (line[i].unicode() - u'0');
        if (magnitude > limit)
            return platform::Result<std::int32_t>::failure(invalidIntegerMessage(line));
    }
    return std::int32_t(negative ? -magnitude : magnitude);
}

platform::Result<long double> parseFloat(QStringView line, QChar decimalSeparator)
{
    const auto fail = [&] { return platform::Result<long double>::failure(invalidFloatMessage(line)); };
    qsizetype i = 0;
    qsizetype n = line.size();
    while (i < n && isBlank(line[i]))
        ++i;
    while (n > i && isBlank(line[n - 1]))
        --n;

    std::string spelled;
    spelled.reserve(size_t(n - i));
    if (i < n && (line[i] == u'+' || line[i] == u'-')) {
        if (line[i] == u'-')
            spelled += '-';
        ++i;
    }
    int digits = 0;
    bool separatorSeen = false;
    for (; i < n; ++i) {
        const QChar c = line[i];
        if (isDigit(c)) {
            spelled += char(c.unicode());
            ++digits;
        } else if (c == decimalSeparator && !separatorSeen) {
            spelled += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return fail();
    if (i < n && (line[i] == u'e' || line[i] == u'E')) {
        spelled += 'e';
        ++i;
        if (i < n && (line[i] == u'+' || line[i] == u'-')) {
            spelled += char(line[i].unicode());
            ++i;
        }
        int exponentDigits = 0;
        for (; i < n && isDigit(line[i]); ++i) {
            spelled += char(line[i].unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return fail();
    }
    if (i != n)
        return fail();

    errno = 0;
    char* end = nullptr;
    const long double value = strtold_l(spelled.c_str(), &end, cLocale());
    if (end != spelled.c_str() + spelled.size() || std::isinf(value) || std::isnan(value))
        return fail();
    return value;
}

QString formatFloat(long double value, QChar decimalSeparator)
{
    if (value == 0.0L)
        return QStringLiteral("0"); // also -0, which compares equal to 0
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // "-d.dddddddddddddde±x": 15 significant digits, correctly rounded.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    const std::string text(buffer);
    const size_t ePos = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (size_t k = negative ? 1 : 0; k < ePos; ++k) {
        if (text[k] != '.')
            digits += text[k];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(text.c_str() + ePos + 1);

    QString result;
    if (negative)
        result += u'-';
    const int digitCount = int(digits.size());
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            const int whole = exponent + 1;
            for (int k = 0; k < whole; ++k)
                result += k < digitCount ? QChar(digits[size_t(k)]) : QChar(u'0');
            if (digitCount > whole) {
                result += decimalSeparator;
                result += QString::fromLatin1(digits.data() + whole, digitCount - whole);
            }
        } else {
            result += u'0';
            result += decimalSeparator;
            result += QString(-exponent - 1, u'0');
            result += QString::fromLatin1(digits.data(), digitCount);
        }
        return result;
    }
    result += QChar(digits[0]);
    if (digitCount > 1) {
        result += decimalSeparator;
        result += QString::fromLatin1(digits.data() + 1, digitCount - 1);
    }
    result += u'E';
    if (exponent < 0)
        result += u'-';
    result += QString::number(std::abs(exponent));
    return result;
}

platform::Result<QStringList> sortLines(const QStringList& lines, ElementType type, SortOrder order,
                                        QChar decimalSeparator)
{
    QStringList sorted;
    switch (type) {
    case ElementType::String: {
        sorted = lines;
        sortInOrder(sorted, order, [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
        return sorted;
    }
    case ElementType::Integer: {
        std::vector<std::int64_t> values;
        values.reserve(size_t(lines.size()));
        for (const QString& line : lines) {
            const auto value = parseInteger(line);
            if (!value)
                return value.status();
            values.push_back(*value);
        }
        sortInOrder(values, order, std::less<std::int64_t>());
        sorted.reserve(lines.size());
        for (std::int64_t value : values)
            sorted.append(QString::number(value));
        return sorted;
    }
    case ElementType::Float: {
        std::vector<long double> values;
        values.reserve(size_t(lines.size()));
        for (const QString& line : lines) {
            const auto value = parseFloat(line, decimalSeparator);
            if (!value)
                return value.status();
            values.push_back(*value);
        }
        sortInOrder(values, order, std::less<long double>());
        sorted.reserve(lines.size());
        for (long double value : values)
            sorted.append(formatFloat(value, decimalSeparator));
        return sorted;
    }
    }
    return sorted;
}

} // namespace list_sorter
