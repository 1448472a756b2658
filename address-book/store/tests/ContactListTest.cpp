#include "ContactList.h"
#include "ContactHandoff.h"
#include "Cp1252.h"

#include <gtest/gtest.h>

using namespace address_book;

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

ContactRow listRow(qint64 number, const QString& surname, const QString& name = {}, const QString& email = {})
{
    ContactRow row{number, {}};
    row.texts.set(Surname, surname);
    row.texts.set(Name, name);
    row.texts.set(Email, email);
    return row;
}

TEST(CompareRule, FoldsOnlyAToZAndPutsAPrefixFirst)
{
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"ax", "_x", -1},   // 'A' (0x41) sorts before '_' (0x5F): only a-z fold
        {"_x", "AX", 1},
        {"abc", "ABC", 0},
        {"alice@x", "Bob@x", -1},
        {"Smith", "Smithson", -1}, // a text that begins the other sorts first
        {"", "a", -1},
        {"[", "a", 1},      // '[' (0x5B) after 'A': bytes, not a locale
        {"\xe9", "E", 1},   // é is not folded
        {"\xe9", "\xc9", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sign(compareListText(QByteArrayView(c.a), QByteArrayView(c.b))), c.expected);
        EXPECT_EQ(sign(compareListText(QByteArrayView(c.b), QByteArrayView(c.a))), -c.expected);
        // Text compares as its Windows-1252 bytes.
        const QString ua = platform::Cp1252::toUnicode(QByteArrayView(c.a));
        const QString ub = platform::Cp1252::toUnicode(QByteArrayView(c.b));
        EXPECT_EQ(sign(compareListText(QStringView(ua), QStringView(ub))), c.expected);
    }
}

TEST(CompareRule, TheProxySortsByTheChosenColumnKeepingTheOrderOfTies)
{
    ContactListModel model;
    ContactSortProxy proxy(&model);
    model.setRows({
        listRow(1, QStringLiteral("smith"), QStringLiteral("Bea"), QStringLiteral("Bob@x")),
        listRow(2, QStringLiteral("_under"), QStringLiteral("al"), QStringLiteral("alice@x")),
        listRow(3, QStringLiteral("Smith"), QStringLiteral("Al"), QStringLiteral("carl@x")),
        listRow(4, QStringLiteral("Adams"), QStringLiteral("Zed"), QStringLiteral("a@x")),
    });
    const auto numbers = [&] {
        std::vector<qint64> out;
        for (int i = 0; i < proxy.rowCount(); ++i)
            out.push_back(proxy.rowAt(i).number);
        return out;
    };
    proxy.sort(0);
    EXPECT_EQ(numbers(), (std::vector<qint64>{4, 1, 3, 2}));
    proxy.sort(1);
    EXPECT_EQ(numbers(), (std::vector<qint64>{3, 2, 1, 4})); // "al" and "Al" tie
    proxy.sort(2);
    EXPECT_EQ(numbers(), (std::vector<qint64>{4, 2, 1, 3}));
    EXPECT_EQ(proxy.findRowBySurname(QStringLiteral("SMI")), 2);
    EXPECT_EQ(proxy.findRowBySurname(QStringLiteral("Jones")), -1);
}

TEST(ContactListModel, ChecksAreARoleOfTheRowAndFollowItThroughSorting)
{
    ContactListModel model;
    ContactSortProxy proxy(&model);
    model.setRows({listRow(1, QStringLiteral("Young")), listRow(2, QStringLiteral("Adams")),
                   listRow(3, QStringLiteral("Moe"))});
    proxy.sort(0);
    ASSERT_TRUE(proxy.setData(proxy.index(2, 0), Qt::Checked, Qt::CheckStateRole)); // Young
    EXPECT_FALSE(proxy.setData(proxy.index(1, 1), Qt::Checked, Qt::CheckStateRole)); // only column 0
    EXPECT_EQ(proxy.checkedNumbers(), std::vector<qint64>{1});
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_TRUE(proxy.flags(proxy.index(0, 0)) & Qt::ItemIsUserCheckable);

    model.setAllChecked(true);
    EXPECT_EQ(proxy.checkedNumbers(), (std::vector<qint64>{2, 3, 1}));
    model.setRows({listRow(1, QStringLiteral("Young"))}); // new rows start unchecked
    EXPECT_TRUE(proxy.checkedNumbers().empty());
}

TEST(AddressHandoff, FiveLinesWithNoBreakAfterTheLast)
{
    EXPECT_EQ(addressHandoffText(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("12 High St"),
                                 QStringLiteral("Leeds"), QStringLiteral("LS1 4AP"), QStringLiteral("England")),
              QStringLiteral("Ann Smith\r\n12 High St\r\nLeeds\r\nLS1 4AP\r\nEngland"));
    EXPECT_EQ(addressHandoffText({}, {}, {}, {}, {}, {}), QStringLiteral(" \r\n\r\n\r\n\r\n"));
}

TEST(WebAddresses, OnlyHttpAndHttpsOpen)
{
    const struct {
        const char* text;
        const char* opened; // nullptr: refused
    } cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"HTTP://Example.org", "http://example.org"},
        {"example.org:8080/x", "http://example.org:8080/x"},
        {"  example.org  ", "http://example.org"},
        {"", nullptr},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"mailto:ann@example.org", nullptr},
        {"ftp://example.org", nullptr},
        {"http://", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = webPageUrl(QString::fromLatin1(c.text));
        if (c.opened) {
            ASSERT_TRUE(url.has_value());
            EXPECT_EQ(url->toString(), QString::fromLatin1(c.opened));
        } else {
            EXPECT_FALSE(url.has_value());
        }
    }
}

TEST(MailAddresses, OnlyAddressesAreHandedOn)
{
    const struct {
        const char* text;
        const char* address; // nullptr: refused
    } cases[] = {
        {"ann@example.org", "ann@example.org"},
        {"  ann@example.org ", "ann@example.org"},
        {"o'neil+news&co@mail.example.org", "o'neil+news&co@mail.example.org"},
        {"jo@x", "jo@x"},
        {"zo\xc3\xab@b\xc3\xbc" "cher.example", "zo\xc3\xab@b\xc3\xbc" "cher.example"}, // letters of any script
        {"-oProxyCommand=x@example.org", nullptr}, // would be read as an option
        {"ann@-example.org", nullptr},
        {"a b@example.org", nullptr},
        {"\"quoted\" <a@x.org>", nullptr},
        {"a@x.org,b@y.org", nullptr},
        {"a@b@c", nullptr},
        {"a..b@x.org", nullptr},
        {".a@x.org", nullptr},
        {"a@x..org", nullptr},
        {"a@x.org\n-b", nullptr},
        {"@x.org", nullptr},
        {"ann@", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(emailAddress(QString::fromUtf8(c.text)), c.address ? QString::fromUtf8(c.address) : QString());
    }
}

TEST(MailAddresses, MailtoIsPercentEncoded)
{
    EXPECT_EQ(mailtoUrl(QStringLiteral("ann@example.org")).toEncoded(), QByteArray("mailto:ann@example.org"));
    // A crafted address cannot add headers or recipients.
    EXPECT_EQ(mailtoUrl(QStringLiteral("a@x.org?cc=b@y.org&body=hi there")).toEncoded(),
              QByteArray("mailto:a@x.org%3Fcc%3Db@y.org%26body%3Dhi%20there"));
    EXPECT_EQ(mailtoUrl(QStringLiteral("\"quoted\" <a@x.org>")).toEncoded(),
              QByteArray("mailto:%22quoted%22%20%3Ca@x.org%3E"));
}

} // namespace
