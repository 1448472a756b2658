#include "ContactCsv.h"
#include "ContactFixtures.h"
#include "TestFiles.h"

#include <QBuffer>
#include <algorithm>

using namespace address_book;
using namespace address_book::fixtures;

namespace {

// A store of its own in a temporary folder, to import into.
class CsvImport : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    ContactStore store;
    void SetUp() override { ASSERT_TRUE(store.open(folder.file(QStringLiteral("Data/Contavo.cds"))).ok()); }

    platform::Status import(const QByteArray& file, const FieldMapping& mapping, const ImportProgress& progress = {})
    {
        const QStringList header = splitCsvLine(QString::fromLatin1(file.left(file.indexOf('\r'))));
        QBuffer in;
        in.setData(file);
        in.open(QIODevice::ReadOnly);
        return importCsv(store, in, buildColumnIndexList(header, mapping), mapping, progress);
    }
    // The store's texts of one field, in store order.
    QStringList column(int field)
    {
        QStringList out;
        for (const ContactRecord& r : store.records())
            out.append(r.textOf(field).toString());
        return out;
    }
};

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

TEST_F(CsvImport, MapsChosenColumnsAndLeavesTheOthersEmpty)
{
    const QByteArray file = "First,Last,Mail\r\nAnn,Smith,a@x\r\nBo,,b@x\r\n";
    FieldMapping m;
    m[size_t(Surname - kFirstTextField)] = QStringLiteral("last");
    m[size_t(Email - kFirstTextField)] = QStringLiteral("Mail");
    ASSERT_TRUE(import(file, m).ok());
    // Each line goes in before the one added before it, as inserts at the cursor do.
    EXPECT_EQ(column(Surname), (QStringList{QString(), QStringLiteral("Smith")}));
    EXPECT_EQ(column(Email), (QStringList{QStringLiteral("b@x"), QStringLiteral("a@x")}));
    EXPECT_EQ(column(Name), (QStringList{QString(), QString()}));

    // No box chosen: one empty contact per line.
    ASSERT_TRUE(import(file, FieldMapping{}).ok());
    ASSERT_EQ(store.count(), 4);
    EXPECT_EQ(store.at(1).text, ContactRecord{}.text);
}

TEST_F(CsvImport, ALineThatDoesNotFitFailsTheWholeFile)
{
    append(store, contact(QStringLiteral("Kept"), QStringLiteral("Before")));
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
        const platform::Status s = import(c.file, c.mapping);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.error(), importErrorText());
        EXPECT_EQ(column(Name), QStringList{QStringLiteral("Kept")});
    }
    ContactStore reopened;
    ASSERT_TRUE(reopened.open(store.fileName()).ok());
    EXPECT_EQ(reopened.count(), 1);
    EXPECT_TRUE(import("", m).ok()); // an empty file imports nothing
    EXPECT_TRUE(import("A,B,C\r\n", m).ok()); // nor does a header alone
    EXPECT_EQ(store.count(), 1);
}

TEST_F(CsvImport, ExportThenImportGivesTheTwelveFields)
{
    ContactStore source;
    ASSERT_TRUE(source.open(folder.file(QStringLiteral("a.cds"))).ok());
    ContactRecord r = contact(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("ann@x"));
    for (int f = Internet_Contact; f <= WebPage; ++f)
        r.setText(f, QStringLiteral("f%1").arg(f));
    r.notes = "{\\rtf1 n}";
    append(source, r);
    append(source, contact(QStringLiteral("Bo"), QStringLiteral("Lind")));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeContactsCsv(source, out).ok());
    const QStringList header = splitCsvLine(QString::fromLatin1(out.data().left(out.data().indexOf('\r'))));
    ASSERT_TRUE(import(out.data(), mapAll(header)).ok());
    ASSERT_EQ(store.count(), 2);
    ContactRecord expected = r;
    expected.notes.clear(); // notes and photos are not exported
    expected.number = store.at(1).number;
    EXPECT_EQ(store.at(1), expected);
    EXPECT_NE(store.at(0).number, 0);
}

// The lines as the importer reads them, whatever ends them and wherever the file is
// cut into pieces for reading.
struct LineCase {
    const char* name;
    QByteArray file;
    QList<QByteArray> lines;
};

class CsvLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CsvLines, SplitLikeTheLineLists)
{
    QBuffer in;
    in.setData(GetParam().file);
    in.open(QIODevice::ReadOnly);
    CsvLineReader reader(in);
    QList<QByteArray> lines;
    QByteArray line;
    while (reader.next(line))
        lines.append(line);
    EXPECT_TRUE(reader.status().ok());
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(reader.position(), GetParam().file.size());
}

const QByteArray kPiece(qsizetype(1) << 20, 'x'); // the reader's piece size

INSTANTIATE_TEST_SUITE_P(
    Breaks, CsvLines,
    ::testing::Values(LineCase{"CrLf", "a,b\r\nc\r\n", {"a,b", "c"}},
                      LineCase{"LfAndCr", "a\nb\rc", {"a", "b", "c"}},
                      LineCase{"EmptyLineInside", "a\r\n\r\nb", {"a", "", "b"}},
                      LineCase{"EmptyFile", "", {}},
                      LineCase{"OneBreakOnly", "\r\n", {""}},
                      LineCase{"CrLfAcrossPieces", kPiece.left(kPiece.size() - 1) + "\r\ny",
                               {kPiece.left(kPiece.size() - 1), "y"}},
                      LineCase{"LineAcrossPieces", "h\r\n" + kPiece + "z\r\n", {"h", kPiece + "z"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Records the largest read the importer asks for.
class ReadSizeRecorder : public QBuffer {
public:
    qint64 largestRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        largestRead = std::max(largestRead, maxSize);
        return QBuffer::readData(data, maxSize);
    }
};

// Regression: the whole file was read and split in memory at once (a 100 MB file
// froze the window for half a minute and took gigabytes); it is read in pieces now,
// and the progress is told as it goes.
TEST_F(CsvImport, ReadsThePieceByPieceAndTellsItsProgress)
{
    QByteArray file = "Name,Surname\r\n";
    for (int i = 0; file.size() < (qsizetype(3) << 20); ++i)
        file += QByteArray("Name") + QByteArray::number(i) + ",Surname" + QByteArray::number(i) + "\r\n";
    ReadSizeRecorder in;
    in.setData(file);
    in.open(QIODevice::ReadOnly);
    const FieldMapping m = mapAll({QStringLiteral("Name"), QStringLiteral("Surname")});
    std::vector<qint64> told;
    ASSERT_TRUE(importCsv(store, in, buildColumnIndexList({QStringLiteral("Name"), QStringLiteral("Surname")}, m), m,
                          [&](qint64 done, qint64 total) {
                              EXPECT_EQ(total, file.size());
                              told.push_back(done);
                          })
                    .ok());
    EXPECT_LE(in.largestRead, qint64(1) << 20);
    ASSERT_GT(told.size(), 10u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), file.size());
    EXPECT_EQ(store.count(), file.count('\n') - 1);
    EXPECT_EQ(store.at(0).textOf(Name), QStringLiteral("Name%1").arg(store.count() - 1));
}

} // namespace
