#include "ListSort.h"

#include "Cp1252.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <locale.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <algorithm>
#include <random>

using namespace list_sorter;

namespace {

struct SortCase {
    const char* name;
    ElementType type;
    SortOrder order;
    QStringList input;
    QStringList expected;
};

const SortCase kSortCases[] = {
    {"capitals before small letters", ElementType::String, SortOrder::Ascending, {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
    {"capitals before small letters, descending", ElementType::String, SortOrder::Descending, {"b", "B", "a", "A"}, {"b", "a", "B", "A"}},
    {"numbers as text", ElementType::String, SortOrder::Ascending, {"10", "9", "-3"}, {"-3", "10", "9"}},
    {"prefix first", ElementType::String, SortOrder::Ascending, {"abc", "ab", "", "a"}, {"", "a", "ab", "abc"}},
    {"text unchanged, blanks count", ElementType::String, SortOrder::Ascending, {" z", "a ", "a"}, {" z", "a", "a "}},
    {"integers", ElementType::Integer, SortOrder::Ascending, {"10", "9", "-3"}, {"-3", "9", "10"}},
    {"integers descending", ElementType::Integer, SortOrder::Descending, {"10", "9", "-3"}, {"10", "9", "-3"}},
    {"integers written back plainly", ElementType::Integer, SortOrder::Ascending, {"+007", " 5", "-0"}, {"0", "5", "7"}},
    {"32-bit limits", ElementType::Integer, SortOrder::Ascending, {"2147483647", "-2147483648", "0"}, {"-2147483648", "0", "2147483647"}},
    {"floats in shortest form", ElementType::Float, SortOrder::Ascending, {"2", "1.50"}, {"1.5", "2"}},
    {"floats with exponents", ElementType::Float, SortOrder::Ascending, {"1e20", "-2.5E-3", "3", ".5", "7."}, {"-0.0025", "0.5", "3", "7", "1E20"}},
    {"floats descending", ElementType::Float, SortOrder::Descending, {"0.1", "-1", "1e-10"}, {"0.1", "1E-10", "-1"}},
    // Beyond double: these differ only in extended precision.
    {"extended precision", ElementType::Float, SortOrder::Ascending, {"1.0000000000000000003", "1.0000000000000000001"}, {"1", "1"}},
    {"empty list", ElementType::Integer, SortOrder::Ascending, {}, {}},
};

class SortLinesTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortLinesTest, SortsAndWritesBack)
{
    const SortCase& c = GetParam();
    const auto sorted = sortLines(c.input, c.type, c.order);
    ASSERT_TRUE(sorted.ok()) << qPrintable(sorted.error());
    EXPECT_EQ(*sorted, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SortLinesTest, testing::ValuesIn(kSortCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(uchar(ch)); }, '_');
                             return name;
                         });

struct ErrorCase {
    ElementType type;
    QStringList input;
    QString message;
};

TEST(SortLines, FailsOnTheFirstLineThatDoesNotConvert)
{
    const ErrorCase cases[] = {
        // The elements are 64-bit, but each line converts as a 32-bit integer.
        {ElementType::Integer, {"1", "2147483648"}, "'2147483648' is not a valid integer value"},
        {ElementType::Integer, {"-2147483649"}, "'-2147483649' is not a valid integer value"},
        {ElementType::Integer, {"1", "", "2"}, "'' is not a valid integer value"},
        {ElementType::Integer, {"x", "y"}, "'x' is not a valid integer value"},
        {ElementType::Integer, {"1.5"}, "'1.5' is not a valid integer value"},
        {ElementType::Float, {"1", ""}, "'' is not a valid floating point value"},
        {ElementType::Float, {"nan", "1"}, "'nan' is not a valid floating point value"},
        {ElementType::Float, {"1e99999"}, "'1e99999' is not a valid floating point value"},
    };
    for (const ErrorCase& c : cases) {
        const auto sorted = sortLines(c.input, c.type, SortOrder::Ascending);
        ASSERT_FALSE(sorted.ok()) << qPrintable(c.input.join(','));
        EXPECT_EQ(sorted.error(), c.message);
    }
}

// Regression: the message quoted the whole offending line; a 10 MB line froze the
// window for most of a minute while the message box was laid out.
TEST(SortLines, TheMessageQuotesABoundedPrefixOfTheLine)
{
    const QString limit(kQuotedLineLength, u'7');
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const struct {
        const char* name;
        QString line;
        QString quoted;
    } cases[] = {
        {"short line whole", "12x", "12x"},
        {"exactly the limit whole", limit, limit},
        {"one past the limit cut", limit + "x", limit + "..."},
        {"a surrogate pair is not split", limit.left(kQuotedLineLength - 1) + pair + "x",
         limit.left(kQuotedLineLength - 1) + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quotedLine(c.line).toStdString(), c.quoted.toStdString()) << c.name;

    const QString huge = "x" + QString(10 * 1024 * 1024, u'9');
    for (ElementType type : {ElementType::Integer, ElementType::Float}) {
        const auto sorted = sortLines({"1", huge}, type, SortOrder::Ascending);
        ASSERT_FALSE(sorted.ok());
        EXPECT_LT(sorted.error().size(), 120);
        EXPECT_TRUE(sorted.error().startsWith("'x999")) << qPrintable(sorted.error());
        EXPECT_TRUE(sorted.error().contains("...' is not a valid")) << qPrintable(sorted.error());
    }
}

TEST(SortLines, UsesTheGivenDecimalSeparator)
{
    const auto sorted = sortLines({"2,25", "1,50"}, ElementType::Float, SortOrder::Ascending, u',');
    ASSERT_TRUE(sorted.ok());
    EXPECT_EQ(*sorted, QStringList({"1,5", "2,25"}));
    EXPECT_FALSE(sortLines({"1.5"}, ElementType::Float, SortOrder::Ascending, u',').ok());
}

// Regression: the exchange sort was quadratic; a large list must come out ordered and
// complete, equal to a reference sort.
TEST(SortLines, LargeListsMatchAReferenceOrder)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> values(-1000000, 1000000);
    QStringList lines;
    std::vector<long long> reference;
    for (int k = 0; k < 50000; ++k) {
        const int v = values(random);
        lines.append(QString::number(v));
        reference.push_back(v);
    }
    std::sort(reference.begin(), reference.end(), std::greater<>());
    const auto sorted = sortLines(lines, ElementType::Integer, SortOrder::Descending);
    ASSERT_TRUE(sorted.ok());
    ASSERT_EQ(sorted->size(), qsizetype(reference.size()));
    for (size_t k = 0; k < reference.size(); ++k)
        ASSERT_EQ(sorted->at(qsizetype(k)).toLongLong(), reference[k]) << k;
}

TEST(ListLines, ALastEmptyLineIsNotAnElement)
{
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\n\na", {"", "", "a"}},
        {"b\n\na\n", {"b", "", "a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listLines(c.text), c.lines) << qPrintable(c.text);
}

TEST(CompareText, FollowsTheWindows1252ByteOrder)
{
    const struct {
        QString a, b;
    } ascending[] = {
        {"A", "a"}, {"Z", "a"}, {"a", "ab"}, {"", "a"}, {"z", "\u00E4"},
        // The euro sign is byte 0x80, below every accented letter.
        {"\u20AC", "\u00E4"}, {"~", "\u20AC"}, {"\u2122", "\u00A0"},
        // Characters without a byte follow all that have one, in code point order.
        {"\u00FF", "\u0100"}, {"\u4E2D", "\uFFFD"}, {"\uFFFD", QString::fromUcs4(U"\U0001F600")},
    };
    for (const auto& c : ascending) {
        EXPECT_LT(compareText(c.a, c.b), 0) << qPrintable(c.a) << " < " << qPrintable(c.b);
        EXPECT_GT(compareText(c.b, c.a), 0);
    }
    EXPECT_EQ(compareText(u"same", u"same"), 0);
}

TEST(ParseInteger, Grammar)
{
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0}, {"42", true, 42}, {"-42", true, -42}, {"+42", true, 42}, {"  7", true, 7},
        {"0010", true, 10}, {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"99999999999999999999", false, 0},
        {"", false, 0}, {" ", false, 0}, {"-", false, 0}, {"+", false, 0}, {"7 ", false, 0},
        {"0x1A", false, 0}, {"$1A", false, 0}, {"12abc", false, 0}, {"1e3", false, 0},
        {"1,000", false, 0}, {"--1", false, 0}, {"\u0663", false, 0},
    };
    for (const auto& c : cases) {
        const auto value = parseInteger(QString::fromUtf8(c.text));
        EXPECT_EQ(value.ok(), c.ok) << c.text;
        if (c.ok && value.ok()) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
}

TEST(ParseFloat, Grammar)
{
    const struct {
        const char* text;
        bool ok;
        long double value;
    } cases[] = {
        {"1.5", true, 1.5L}, {"-1.5", true, -1.5L}, {"+2", true, 2}, {".5", true, 0.5L}, {"5.", true, 5},
        {"1e3", true, 1000}, {"1E+3", true, 1000}, {"2.5e-1", true, 0.25L}, {" 3 ", true, 3},
        {"1e4000", true, 1e4000L}, {"1e-5000", true, 0},
        {"", false, 0}, {".", false, 0}, {"-", false, 0}, {"e5", false, 0}, {"1e", false, 0},
        {"1e+", false, 0}, {"1.2.3", false, 0}, {"1,5", false, 0}, {"nan", false, 0},
        {"NaN", false, 0}, {"inf", false, 0}, {"-Infinity", false, 0}, {"0x1p3", false, 0},
        {"1.5abc", false, 0}, {"1 5", false, 0}, {"1e99999", false, 0}, {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        const auto value = parseFloat(QString::fromUtf8(c.text));
        EXPECT_EQ(value.ok(), c.ok) << c.text;
        if (c.ok && value.ok()) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
}

TEST(FormatFloat, GeneralFormWith15Digits)
{
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0, "0"}, {-0.0L, "0"}, {1.5L, "1.5"}, {2, "2"}, {-2.25L, "-2.25"}, {100, "100"},
        {1.0L / 3, "0.333333333333333"}, {2.0L / 3, "0.666666666666667"},
        {0.1L + 0.2L, "0.3"}, {123456789012345.0L, "123456789012345"},
        {999999999999999.4L, "999999999999999"}, {999999999999999.6L, "1E15"},
        {1e15L, "1E15"}, {1.5e20L, "1.5E20"}, {-2.5e30L, "-2.5E30"}, {1e4000L, "1E4000"},
        {0.0001L, "0.0001"}, {0.00001L, "0.00001"}, {0.000015L, "0.000015"},
        {0.000001L, "1E-6"}, {1.5e-10L, "1.5E-10"}, {9.9999999999999999e-6L, "0.00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(c.value).toStdString(), c.text) << double(c.value);
    EXPECT_EQ(formatFloat(1234.5L, u','), "1234,5");
}

// ---- large lists, which sort on several cores ---------------------------------------

// The text order, spelled out unit by unit: Windows-1252 byte values first, then the
// units without a byte in code point order (a surrogate pair as its code point).
bool textLess(const QString& a, const QString& b)
{
    const auto rank = [](char16_t u) -> long {
        const int code = platform::Cp1252::fromUnicode(QChar(u));
        if (code >= 0)
            return code;
        if (u >= 0xD800 && u < 0xE000)
            return 0x10000 + u; // above every unit of the basic plane
        return 0x100 + u;
    };
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return rank(a[i].unicode()) < rank(b[i].unicode());
    return a.size() < b.size();
}

QString randomLine(std::mt19937& random)
{
    // Few distinct units, so that long common beginnings, prefixes and repeats are
    // frequent: ASCII, the byte 0xFF, letters Windows-1252 puts in 0x80..0x9F, a
    // character without a byte, a surrogate pair, a private-use unit, NUL.
    static const char16_t alphabet[] = {u'a', u'b', u'B', u'\0', u'\u00FF', u'\u20AC', u'\u0153', u'\u4E2D', u'\uE000', u'\uFFFD'};
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> pick(0, int(std::size(alphabet)));
    QString line;
    for (int n = length(random); n > 0; --n) {
        const int k = pick(random);
        if (k == int(std::size(alphabet)))
            line += QString::fromUcs4(U"\U0001F600");
        else
            line += QChar(alphabet[k]);
    }
    return line;
}

// Regression guard for the text sort on byte keys: the same order as the rule says,
// across the size from which the work is split over cores.
TEST(SortLines, LargeTextListsFollowTheByteOrder)
{
    std::mt19937 random(11);
    for (int count : {1000, 40000, 150000}) {
        QStringList lines;
        for (int k = 0; k < count; ++k)
            lines.append(randomLine(random));
        for (SortOrder order : {SortOrder::Ascending, SortOrder::Descending}) {
            QStringList expected = lines;
            if (order == SortOrder::Ascending)
                std::stable_sort(expected.begin(), expected.end(), textLess);
            else
                std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return textLess(b, a); });
            const auto sorted = sortLines(lines, ElementType::String, order);
            ASSERT_TRUE(sorted.ok());
            ASSERT_EQ(sorted->size(), expected.size());
            for (qsizetype k = 0; k < expected.size(); ++k)
                ASSERT_EQ(sorted->at(k), expected[k]) << count << " lines, at " << k;
        }
    }
}

TEST(SortLines, LargeNumberListsMatchAReferenceOrder)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> mantissa(-1000, 1000);
    std::uniform_int_distribution<int> exponent(-30, 30);
    QStringList lines;
    std::vector<long double> reference;
    for (int k = 0; k < 120000; ++k) {
        const QString line = QString::number(mantissa(random), 'f', k % 7) + QStringLiteral("e%1").arg(exponent(random));
        lines.append(line);
        reference.push_back(std::strtold(line.toLatin1().constData(), nullptr));
    }
    std::sort(reference.begin(), reference.end(), std::greater<>());
    const auto sorted = sortLines(lines, ElementType::Float, SortOrder::Descending);
    ASSERT_TRUE(sorted.ok());
    ASSERT_EQ(sorted->size(), qsizetype(reference.size()));
    for (size_t k = 0; k < reference.size(); ++k)
        ASSERT_EQ(sorted->at(qsizetype(k)), formatFloat(reference[k])) << k;
}

// The lines convert on several cores: the line named is still the first, in line
// order, that does not convert, wherever the others are.
TEST(SortLines, ALargeListNamesItsFirstBadLine)
{
    const struct {
        const char* name;
        std::vector<int> bad;
    } cases[] = {
        {"near the start", {3}},
        {"in the last part only", {99990}},
        {"early and late", {150, 60000, 99000}},
        {"late part first found", {70000, 20001}},
    };
    for (const auto& c : cases) {
        QStringList lines;
        for (int k = 0; k < 100000; ++k)
            lines.append(QString::number(k));
        for (int at : c.bad)
            lines[at] = QStringLiteral("bad%1").arg(at);
        const int first = *std::min_element(c.bad.begin(), c.bad.end());
        for (ElementType type : {ElementType::Integer, ElementType::Float}) {
            const auto sorted = sortLines(lines, type, SortOrder::Ascending);
            ASSERT_FALSE(sorted.ok()) << c.name;
            EXPECT_TRUE(sorted.error().startsWith(QStringLiteral("'bad%1'").arg(first))) << c.name << ": " << qPrintable(sorted.error());
        }
    }
}

TEST(LineViews, AreTheListLines)
{
    for (const QString text : {"", "\n", "a", "a\n", "a\r\nb\r\n", "a\n\n", "\n\na", "a\r", "a\n\r", "x\r\r\n"}) {
        QStringList fromViews;
        for (QStringView line : lineViews(text))
            fromViews.append(line.toString());
        EXPECT_EQ(fromViews, listLines(text)) << qPrintable(text);
    }
    const auto sorted = sortList(lineViews(u"b\r\na\r\n"), ElementType::String, SortOrder::Ascending);
    ASSERT_TRUE(sorted.ok());
    EXPECT_EQ(*sorted, "a\nb");
}

// The quick conversions (one exact multiplication where the digits allow it) give
// what the C library's full conversions give, rounding ties and near-ties included.
TEST(ParseFloat, AgreesWithTheFullConversion)
{
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int> digitCount(1, 21);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> point(0, 21);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int k = 0; k < 200000; ++k) {
        std::string text;
        const int n = digitCount(random);
        const int at = point(random);
        for (int d = 0; d < n; ++d) {
            if (d == at)
                text += '.';
            text += char('0' + digit(random));
        }
        if (k % 3 == 0)
            text += "e" + std::to_string(exponent(random));
        const auto value = parseFloat(QString::fromLatin1(text));
        ASSERT_TRUE(value.ok()) << text;
        ASSERT_EQ(*value, std::strtold(text.c_str(), nullptr)) << text;
    }
}

TEST(FormatFloat, AgreesWithTheCLibraryRounding)
{
    // Each value's 15 digits as the C library rounds them, read back: equal texts of
    // 15 digits read back as equal values, and different ones as different values.
    const auto reference = [](long double v) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.14Le", v);
        return std::strtold(buffer, nullptr);
    };
    std::mt19937_64 random(9);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-20, 45);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int k = 0; k < 200000; ++k) {
        long double v;
        if (k % 2 == 0) {
            // 16 digits ending in 5: as close to a tie of the 15-digit rounding as the
            // binary value can come.
            std::string text = "0.";
            for (int d = 0; d < 15; ++d)
                text += char('0' + digit(random));
            text += "5e" + std::to_string(exponent(random));
            v = std::strtold(text.c_str(), nullptr);
        } else {
            v = std::ldexp(1.0L + (long double)(bits(random) >> 11) / 9007199254740992.0L, exponent(random) * 3);
        }
        if (k % 5 == 0)
            v = -v;
        const QString text = formatFloat(v);
        ASSERT_EQ(std::strtold(text.toLatin1().constData(), nullptr), reference(v)) << qPrintable(text);
    }
}

// Regression: the digits of the C library's rounding were taken as every character
// but a full stop; under a user's locale with a decimal comma the comma came along
// ("1,E300"). The application sets the locale from the user's at start.
TEST(FormatFloat, TheUsersDecimalCommaDoesNotReachTheDigits)
{
    QTemporaryDir dir;
    QProcess compile;
    compile.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                                 QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("de_DE.UTF-8"))});
    if (!compile.waitForFinished(60000) || compile.exitStatus() != QProcess::NormalExit || compile.exitCode() != 0)
        GTEST_SKIP() << "localedef cannot make a German locale here";
    qputenv("LOCPATH", dir.path().toLocal8Bit());
    const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t(nullptr));
    qunsetenv("LOCPATH");
    if (!german)
        GTEST_SKIP() << "the German locale did not load";
    // Values the one-multiplication path leaves to the C library: out of its range,
    // and one within a hair of a tie of the 15th digit.
    const long double nearTie = 0.1234567890123455L;
    const QString nearTieText = formatFloat(nearTie);
    const locale_t previous = uselocale(german);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the locale is in force";
    EXPECT_EQ(formatFloat(1e300L).toStdString(), "1E300");
    EXPECT_EQ(formatFloat(-2.5e-300L).toStdString(), "-2.5E-300");
    EXPECT_EQ(formatFloat(nearTie), nearTieText);
    EXPECT_EQ(nearTieText.size(), 17) << qPrintable(nearTieText);
    uselocale(previous);
    freelocale(german);
}

} // namespace
