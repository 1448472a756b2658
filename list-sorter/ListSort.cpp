#include "ListSort.h"

#include "Cp1252.h"
#include "Parallel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <optional>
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

// ---- text order -------------------------------------------------------------------

// Text compares by the list's 8-bit (Windows-1252) byte values. Characters that have
// no such byte come after all that do, in code point order (surrogates moved above
// U+E000..U+FFFF so that pairs order as their code points). Each line becomes a key
// of bytes that compares the same way with memcmp, so the sort converts nothing per
// comparison: a byte below 0xFF stands for itself, 0xFF 0x00 for the byte 0xFF, and
// 0xFF 0x01 hi lo for a unit without a byte (hi lo its rank among those). No code is
// the beginning of another, so a line that begins another still sorts first.
// Writes the key of `text` at `out` (at most four bytes a unit) and returns its end.
unsigned char* writeSortKey(QStringView text, unsigned char* out)
{
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit < 0x80) {
            *out++ = static_cast<unsigned char>(unit);
            continue;
        }
        const int code = platform::Cp1252::fromUnicode(ch);
        if (code >= 0 && code < 0xFF) {
            *out++ = static_cast<unsigned char>(code);
        } else if (code == 0xFF) {
            *out++ = 0xFF;
            *out++ = 0x00;
        } else {
            const char16_t rank = unit >= 0xE000 ? char16_t(unit - 0x800) : unit >= 0xD800 ? char16_t(unit + 0x2000) : unit;
            *out++ = 0xFF;
            *out++ = 0x01;
            *out++ = static_cast<unsigned char>(rank >> 8);
            *out++ = static_cast<unsigned char>(rank & 0xFF);
        }
    }
    return out;
}

std::string sortKey(QStringView text)
{
    std::string key(std::size_t(text.size()) * 4, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(key.data());
    key.resize(std::size_t(writeSortKey(text, bytes) - bytes));
    return key;
}

int compareKeys(const unsigned char* a, std::size_t aSize, const unsigned char* b, std::size_t bSize)
{
    const int order = std::memcmp(a, b, std::min(aSize, bSize));
    if (order != 0)
        return order;
    return aSize < bSize ? -1 : aSize > bSize ? 1 : 0;
}

// One line's key for the sort: its first eight bytes as a number, which settles most
// comparisons without touching the key itself, then the rest of the key, then the
// line number, so that the order is total and equal lines keep their line order.
struct TextEntry {
    std::uint64_t head = 0;
    const unsigned char* key = nullptr;
    std::size_t size = 0;
    std::uint32_t line = 0;
};

std::uint64_t keyHead(const unsigned char* key, std::size_t size)
{
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < size ? key[i] : 0);
    return head;
}

// <0, 0, >0 by the keys alone.
int compareEntries(const TextEntry& a, const TextEntry& b)
{
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    if (a.size <= 8 || b.size <= 8)
        return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
    return compareKeys(a.key + 8, a.size - 8, b.key + 8, b.size - 8);
}

// The line numbers in their sorted order.
std::vector<std::uint32_t> textOrder(const std::vector<QStringView>& lines, SortOrder order)
{
    const std::size_t n = lines.size();
    std::vector<TextEntry> entries(n);
    // Each part keeps its keys in one block; the entries point into them.
    std::vector<std::unique_ptr<unsigned char[]>> keys(partsFor(n));
    inParts(n, [&](unsigned part, std::size_t begin, std::size_t end) {
        std::size_t units = 0;
        for (std::size_t i = begin; i < end; ++i)
            units += std::size_t(lines[i].size());
        keys[part] = std::make_unique_for_overwrite<unsigned char[]>(units * 4 + 1);
        unsigned char* out = keys[part].get();
        for (std::size_t i = begin; i < end; ++i) {
            TextEntry& e = entries[i];
            e.key = out;
            out = writeSortKey(lines[i], out);
            e.size = std::size_t(out - e.key);
            e.head = keyHead(e.key, e.size);
            e.line = std::uint32_t(i);
        }
    });
    if (order == SortOrder::Ascending)
        parallelSort(entries, [](const TextEntry& a, const TextEntry& b) {
            const int c = compareEntries(a, b);
            return c != 0 ? c < 0 : a.line < b.line;
        });
    else
        parallelSort(entries, [](const TextEntry& a, const TextEntry& b) {
            const int c = compareEntries(a, b);
            return c != 0 ? c > 0 : a.line < b.line;
        });
    std::vector<std::uint32_t> lineOrder(n);
    for (std::size_t i = 0; i < n; ++i)
        lineOrder[i] = entries[i].line;
    return lineOrder;
}

// The lines in the given order, joined by line feeds.
QString joinedLines(const std::vector<QStringView>& lines, const std::vector<std::uint32_t>& lineOrder)
{
    const std::size_t n = lineOrder.size();
    if (n == 0)
        return QString();
    std::vector<qsizetype> at(n + 1);
    at[0] = 0;
    for (std::size_t i = 0; i < n; ++i)
        at[i + 1] = at[i] + lines[lineOrder[i]].size() + 1;
    QString text(at[n] - 1, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    inParts(n, [&](unsigned, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const QStringView line = lines[lineOrder[i]];
            if (!line.isEmpty()) // an empty line may have no characters to point at
                std::memcpy(out + at[i], line.utf16(), std::size_t(line.size()) * sizeof(char16_t));
            if (i + 1 < n)
                out[at[i + 1] - 1] = u'\n';
        }
    });
    return text;
}

// ---- numbers ----------------------------------------------------------------------

// Converts every line with `parse` (in parts at once), or fails with the message of
// the first line, in line order, that does not convert.
template <class T, class Parse>
platform::Result<std::vector<T>> convertedLines(const std::vector<QStringView>& lines, Parse parse)
{
    const std::size_t n = lines.size();
    std::vector<T> values(n);
    std::vector<std::optional<platform::Status>> failures(partsFor(n));
    inParts(n, [&](unsigned part, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const auto value = parse(lines[i]);
            if (!value) {
                failures[part].emplace(value.status());
                return;
            }
            values[i] = *value;
        }
    });
    for (const auto& failure : failures)
        if (failure)
            return *failure;
    return values;
}

// The longest number `write` produces: a sign, 15 integer digits, the separator and
// 14 more digits.
constexpr std::size_t kNumberRoom = 40;

// Numbers that compare equal are written back the same, so their order among
// themselves does not show. `write` puts one number's text at a pointer and returns
// its end.
template <class T, class Write>
QString sortedNumbers(std::vector<T>& values, SortOrder order, Write write)
{
    if (order == SortOrder::Ascending)
        parallelSort(values, std::less<T>());
    else
        parallelSort(values, std::greater<T>());
    const std::size_t n = values.size();
    std::vector<std::u16string> blocks(partsFor(n));
    inParts(n, [&](unsigned part, std::size_t begin, std::size_t end) {
        std::u16string& block = blocks[part];
        block.reserve((end - begin) * 12);
        char16_t number[kNumberRoom];
        for (std::size_t i = begin; i < end; ++i) {
            block.append(number, write(values[i], number));
            block.push_back(u'\n');
        }
    });
    QString text;
    std::size_t size = 0;
    for (const std::u16string& block : blocks)
        size += block.size();
    text.reserve(qsizetype(size));
    for (const std::u16string& block : blocks)
        text.append(QStringView(block));
    text.chop(1); // no line feed after the last number
    return text;
}

char16_t* writeInteger(std::int64_t value, char16_t* out)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    for (const char* p = digits; p < end; ++p)
        *out++ = char16_t(*p);
    return out;
}

// Exact powers of ten in 80-bit precision: 10^27 is the largest whose digits fit
// the 64-bit mantissa.
constexpr int kExactPowers = 28;
const std::array<long double, kExactPowers>& exactPowersOfTen()
{
    static const std::array<long double, kExactPowers> powers = [] {
        std::array<long double, kExactPowers> p{};
        p[0] = 1.0L;
        for (int k = 1; k < kExactPowers; ++k)
            p[size_t(k)] = p[size_t(k - 1)] * 10.0L;
        return p;
    }();
    return powers;
}

// 15 significant digits of a finite value that is not 0, correctly rounded from its
// binary value, trailing zeros dropped, and the decimal exponent of the first.
struct SignificantDigits {
    char digits[16] = {};
    int count = 0;
    int exponent = 0;
};

// One multiplication by an exact power of ten puts the digits in front of the point;
// the product is off by at most half a unit in its last place (2^-14 at 10^15), so
// its rounding to a whole number is certain unless it lies that close to a half.
bool significantDigitsQuickly(long double magnitude, SignificantDigits& out)
{
    const double approximate = double(magnitude);
    if (!(approximate > 1e-13 && approximate < 1e41))
        return false;
    int exponent = int(std::floor(std::log10(approximate)));
    long double scaled = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int shift = 14 - exponent;
        if (shift >= kExactPowers || -shift >= kExactPowers)
            return false;
        scaled = shift >= 0 ? magnitude * exactPowersOfTen()[size_t(shift)]
                            : magnitude / exactPowersOfTen()[size_t(-shift)];
        if (scaled < 1e14L)
            --exponent;
        else if (scaled >= 1e15L)
            ++exponent;
        else
            break;
    }
    if (!(scaled >= 1e14L && scaled < 1e15L))
        return false;
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    constexpr long double margin = 1.0L / 4096;
    if (std::fabs(fraction - 0.5L) < margin)
        return false;
    auto digits = std::uint64_t(whole) + (fraction > 0.5L ? 1 : 0);
    if (digits == 1'000'000'000'000'000ULL) {
        digits /= 10;
        ++exponent;
    }
    char text[16];
    std::to_chars(text, text + 15, digits);
    int count = 15;
    while (count > 1 && text[count - 1] == '0')
        --count;
    std::memcpy(out.digits, text, size_t(count));
    out.count = count;
    out.exponent = exponent;
    return true;
}

SignificantDigits significantDigits(long double value)
{
    SignificantDigits out;
    const long double magnitude = std::fabs(value);
    if (significantDigitsQuickly(magnitude, out))
        return out;
    // "d.dddddddddddddde±x": the C library rounds the exact binary value. Its point
    // is the locale's, which the application sets from the user's, so only the
    // digits are taken.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", magnitude);
    const char* e = std::strchr(buffer, 'e');
    for (const char* p = buffer; p < e; ++p)
        if (*p >= '0' && *p <= '9')
            out.digits[out.count++] = *p;
    while (out.count > 1 && out.digits[out.count - 1] == '0')
        --out.count;
    out.exponent = std::atoi(e + 1);
    return out;
}

char16_t* writeAscii(const char* text, char16_t* out)
{
    while (*text)
        *out++ = char16_t(*text++);
    return out;
}

char16_t* writeFloat(long double value, char16_t separator, char16_t* out)
{
    if (value == 0.0L)
        return writeAscii("0", out); // also -0, which compares equal to 0
    if (std::isnan(value))
        return writeAscii("NAN", out);
    if (std::isinf(value))
        return writeAscii(value < 0 ? "-INF" : "INF", out);
    const SignificantDigits d = significantDigits(value);
    if (value < 0)
        *out++ = u'-';
    const int exponent = d.exponent;
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            const int whole = exponent + 1;
            for (int k = 0; k < whole; ++k)
                *out++ = k < d.count ? char16_t(d.digits[k]) : u'0';
            if (d.count > whole) {
                *out++ = separator;
                for (int k = whole; k < d.count; ++k)
                    *out++ = char16_t(d.digits[k]);
            }
        } else {
            *out++ = u'0';
            *out++ = separator;
            for (int k = 0; k < -exponent - 1; ++k)
                *out++ = u'0';
            for (int k = 0; k < d.count; ++k)
                *out++ = char16_t(d.digits[k]);
        }
        return out;
    }
    *out++ = char16_t(d.digits[0]);
    if (d.count > 1) {
        *out++ = separator;
        for (int k = 1; k < d.count; ++k)
            *out++ = char16_t(d.digits[k]);
    }
    *out++ = u'E';
    if (exponent < 0)
        *out++ = u'-';
    char digits[8];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::abs(exponent));
    for (const char* p = digits; p < end; ++p)
        *out++ = char16_t(*p);
    return out;
}

// The value of at most 19 significant digits times a power of ten within the exact
// powers: both factors are exact in 80 bits, so one multiplication or division
// rounds the product once, as a full conversion would.
std::optional<long double> quickValue(std::uint64_t digits, int significant, long long exponent)
{
    if (significant > 19 || exponent >= kExactPowers || -exponent >= kExactPowers)
        return std::nullopt;
    const long double mantissa = static_cast<long double>(digits);
    return exponent >= 0 ? mantissa * exactPowersOfTen()[size_t(exponent)]
                         : mantissa / exactPowersOfTen()[size_t(-exponent)];
}

} // namespace

std::vector<QStringView> lineViews(QStringView text)
{
    std::vector<QStringView> lines;
    if (text.isEmpty())
        return lines;
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        QStringView line = text.sliced(start, (end < 0 ? text.size() : end) - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.push_back(line);
        if (end < 0)
            break;
        start = end + 1;
    }
    if (lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

QStringList listLines(const QString& text)
{
    QStringList lines;
    for (QStringView line : lineViews(text))
        lines.append(line.toString());
    return lines;
}

int compareText(QStringView a, QStringView b)
{
    const std::string ka = sortKey(a);
    const std::string kb = sortKey(b);
    const int order = compareKeys(reinterpret_cast<const unsigned char*>(ka.data()), ka.size(),
                                  reinterpret_cast<const unsigned char*>(kb.data()), kb.size());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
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

    // The C spelling of the number, for the full conversion, and on the way its first
    // 19 significant digits and the power of ten they stand for, for the quick one.
    std::string spelled;
    spelled.reserve(size_t(n - i) + 1);
    bool negative = false;
    if (i < n && (line[i] == u'+' || line[i] == u'-')) {
        negative = line[i] == u'-';
        if (negative)
            spelled += '-';
        ++i;
    }
    int digits = 0;
    int significant = 0;
    std::uint64_t mantissa = 0;
    long long exponent = 0;
    bool separatorSeen = false;
    for (; i < n; ++i) {
        const QChar c = line[i];
        if (isDigit(c)) {
            spelled += char(c.unicode());
            ++digits;
            if (significant > 0 || c != u'0') {
                if (++significant <= 19)
                    mantissa = mantissa * 10 + (c.unicode() - u'0');
            }
            if (separatorSeen && significant <= 19)
                --exponent;
            else if (!separatorSeen && significant > 19)
                ++exponent;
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
        bool exponentNegative = false;
        if (i < n && (line[i] == u'+' || line[i] == u'-')) {
            exponentNegative = line[i] == u'-';
            spelled += char(line[i].unicode());
            ++i;
        }
        int exponentDigits = 0;
        long long written = 0;
        for (; i < n && isDigit(line[i]); ++i) {
            spelled += char(line[i].unicode());
            ++exponentDigits;
            written = std::min(written * 10 + (line[i].unicode() - u'0'), 1'000'000'000LL);
        }
        if (exponentDigits == 0)
            return fail();
        exponent += exponentNegative ? -written : written;
    }
    if (i != n)
        return fail();

    if (significant == 0)
        return negative ? -0.0L : 0.0L;
    if (const auto quick = quickValue(mantissa, significant, exponent))
        return negative ? -*quick : *quick;
    char* end = nullptr;
    const long double value = strtold_l(spelled.c_str(), &end, cLocale());
    if (end != spelled.c_str() + spelled.size() || std::isinf(value) || std::isnan(value))
        return fail();
    return value;
}

QString formatFloat(long double value, QChar decimalSeparator)
{
    char16_t text[kNumberRoom];
    const char16_t* end = writeFloat(value, decimalSeparator.unicode(), text);
    return QString(reinterpret_cast<const QChar*>(text), end - text);
}

platform::Result<QString> sortList(const std::vector<QStringView>& lines, ElementType type, SortOrder order,
                                   QChar decimalSeparator)
{
    switch (type) {
    case ElementType::String:
        return joinedLines(lines, textOrder(lines, order));
    case ElementType::Integer: {
        auto values = convertedLines<std::int64_t>(lines, [](QStringView line) { return parseInteger(line); });
        if (!values)
            return values.status();
        return sortedNumbers(values.value(), order, writeInteger);
    }
    case ElementType::Float: {
        auto values = convertedLines<long double>(
            lines, [decimalSeparator](QStringView line) { return parseFloat(line, decimalSeparator); });
        if (!values)
            return values.status();
        const char16_t separator = decimalSeparator.unicode();
        return sortedNumbers(values.value(), order,
                             [separator](long double v, char16_t* out) { return writeFloat(v, separator, out); });
    }
    }
    return QString();
}

platform::Result<QStringList> sortLines(const QStringList& lines, ElementType type, SortOrder order,
                                        QChar decimalSeparator)
{
    const std::vector<QStringView> views(lines.begin(), lines.end());
    const auto sorted = sortList(views, type, order, decimalSeparator);
    if (!sorted)
        return sorted.status();
    return lines.isEmpty() ? QStringList() : sorted->split(u'\n');
}

} // namespace list_sorter
