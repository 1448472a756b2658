#include "ContactCsv.h"
#include "ContactFixtures.h"
#include "TestFiles.h"

#include <QBuffer>

using namespace address_book;
using namespace address_book::fixtures;

namespace {

FieldMapping mapAll(const QStringList& names)
{
    FieldMapping m;
    for (int i = 0; i < kTextFieldCount && i < names.size(); ++i)
        m[size_t(i)] = names[i];
    return m;
}

TEST(CsvSplit, EveryCommaSeparates)
{
    const struct {
        const char* line;
        QStringList values;
    } cases[] = {
        {"a,b", {"a", "b"}},
        {"", {""}},
        {"a,", {"a", ""}},
        {",,", {"", "", ""}},
        {" a , b ", {" a ", " b "}},
        {"\"x, y\",z", {"\"x", " y\"", "z"}}, // quotes are part of the values
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(splitCsvLine(QString::fromLatin1(c.line)), c.values);
    }
}

TEST(CsvMapping, ColumnIndexList)
{
    const QStringList header{"Name", "SURNAME", "surname", "Email"};
    FieldMapping m;
    m[0] = QStringLiteral("name");    // letter case ignored
    m[1] = QStringLiteral("Surname"); // the first of two equal names wins
    m[3] = QStringLiteral("Skype");   // not in the header
    m[2] = QStringLiteral("Email");
    EXPECT_EQ(buildColumnIndexList(header, m), (QList<int>{0, 1, 3, -1}));
    EXPECT_TRUE(buildColumnIndexList(header, FieldMapping{}).isEmpty());
}

TEST(CsvImport, MapsChosenColumnsAndLeavesTheOthersEmpty)
{
    const QByteArray file = "First,Last,Mail\r\nAnn,Smith,a@x\r\nBo,,b@x\r\n";
    FieldMapping m;
    m[size_t(Surname - kFirstTextField)] = QStringLiteral("last");
    m[size_t(Email - kFirstTextField)] = QStringLiteral("Mail");
    const QStringList header = splitCsvLine(QStringLiteral("First,Last,Mail"));
    const auto contacts = parseCsvImport(file, buildColumnIndexList(header, m), m);
    ASSERT_TRUE(contacts.ok());
    ASSERT_EQ(contacts->size(), 2u);
    EXPECT_EQ(contacts->at(0).textOf(Surname), QStringLiteral("Smith"));
    EXPECT_EQ(contacts->at(0).textOf(Email), QStringLiteral("a@x"));
    EXPECT_TRUE(contacts->at(0).textOf(Name).isEmpty());
    EXPECT_EQ(contacts->at(1).textOf(Email), QStringLiteral("b@x"));

    // No box chosen: one empty contact per line.
    const auto empty = parseCsvImport(file, {}, FieldMapping{});
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->size(), 2u);
    EXPECT_EQ(empty->at(1), ContactRecord{});
}

TEST(CsvImport, ALineThatDoesNotFitFailsTheWholeFile)
{
    const QStringList header{"A", "B", "C"};
    FieldMapping m;
    m[0] = QStringLiteral("C");
    const struct {
        const char* what;
        QByteArray file;
        FieldMapping mapping;
    } cases[] = {
        {"short third line", "A,B,C\r\n1,2,3\r\n4,5,6\r\n7,8\r\n", m},
        {"name not in header", "A,B,C\r\n1,2,3\r\n", [] { FieldMapping x; x[0] = QStringLiteral("Z"); return x; }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto contacts = parseCsvImport(c.file, buildColumnIndexList(header, c.mapping), c.mapping);
        EXPECT_FALSE(contacts.ok());
        EXPECT_EQ(contacts.error(), importErrorText());
    }
    EXPECT_TRUE(parseCsvImport("", {0}, m)->empty()); // an empty file imports nothing
}

TEST(CsvImport, ExportThenImportGivesTheTwelveFields)
{
    testing_support::TempProgramFolder folder;
    ContactStore store;
    ASSERT_TRUE(store.open(folder.file(QStringLiteral("a.cds"))).ok());
    ContactRecord r = contact(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("ann@x"));
    for (int f = Internet_Contact; f <= WebPage; ++f)
        r.setText(f, QStringLiteral("f%1").arg(f));
    r.notes = "{\\rtf1 n}";
    append(store, r);
    append(store, contact(QStringLiteral("Bo"), QStringLiteral("Lind")));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeContactsCsv(store, out).ok());
    const QStringList header = splitCsvLine(QString::fromLatin1(out.data().left(out.data().indexOf('\r'))));
    const FieldMapping m = mapAll(header);
    const auto contacts = parseCsvImport(out.data(), buildColumnIndexList(header, m), m);
    ASSERT_TRUE(contacts.ok());
    ASSERT_EQ(contacts->size(), 2u);
    ContactRecord expected = r;
    expected.notes.clear(); // notes and photos are not exported
    EXPECT_EQ(contacts->at(0), expected);

    ContactStore target;
    ASSERT_TRUE(target.open(folder.file(QStringLiteral("b.cds"))).ok());
    ASSERT_TRUE(target.insertBatch(*contacts).ok());
    EXPECT_EQ(target.count(), 2);
    EXPECT_NE(target.at(0).number, 0);
}

} // namespace
