#include "TableFiles.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "CaseNames.h"

#include <gtest/gtest.h>

namespace {

using platform::GridTable;
using namespace table_files;

GridTable tableOf(int cols, int rows, const std::vector<std::vector<const char*>>& byRow)
{
    GridTable table(cols, rows, 1, 1);
    for (int r = 0; r < int(byRow.size()); ++r)
        for (int c = 0; c < int(byRow[r].size()); ++c)
            table.setCell(c, r, QString::fromUtf8(byRow[r][c]));
    return table;
}

// --- the table text file ----------------------------------------------------------------

TEST(TableTextFile, WritesCountsThenCellsColumnByColumn)
{
    const GridTable table = tableOf(2, 3, {{"A1", "B1"}, {"A2", "B2"}, {"A3", "B3"}});
    EXPECT_EQ(tableTextBytes(table), QByteArray("2\r\n3\r\nA1\r\nA2\r\nA3\r\nB1\r\nB2\r\nB3\r\n"));
}

TEST(TableTextFile, FiveByFiveIsTwentySevenLinesAndReadsBack)
{
    GridTable table(5, 5, 1, 1);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            if ((c + r) % 3)
                table.setCell(c, r, QStringLiteral("c%1 r%2 & \"q\", é").arg(c).arg(r));
    const QByteArray bytes = tableTextBytes(table);
    EXPECT_EQ(bytes.count("\r\n"), 27);
    EXPECT_TRUE(bytes.startsWith("5\r\n5\r\n\r\nc0 r1"));
    EXPECT_TRUE(bytes.contains("\xE9")); // Windows-1252, not UTF-8
    const auto back = readTableText(bytes);
    ASSERT_TRUE(back) << back.error().toStdString();
    EXPECT_EQ(back->cols, 5);
    EXPECT_EQ(back->rows, 5);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(back->cell(c, r), table.cell(c, r)) << c << "," << r;
}

struct CountCase {
    const char* name;
    const char* file;
    int cols, rows; // -1: an input error
};

class CountLines : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountLines, ReadsTheCountsAsTheFileHoldsThem)
{
    const CountCase& c = GetParam();
    const auto table = readTableText(QByteArray(c.file));
    if (c.cols < 0) {
        ASSERT_FALSE(table);
        EXPECT_EQ(table.error(), QStringLiteral("Invalid numeric input"));
        return;
    }
    ASSERT_TRUE(table) << table.error().toStdString();
    EXPECT_EQ(table->cols, c.cols);
    EXPECT_EQ(table->rows, c.rows);
    EXPECT_EQ(table->cells.size(), size_t(c.cols) * size_t(c.rows));
}

INSTANTIATE_TEST_SUITE_P(
    TableText, CountLines,
    ::testing::Values(CountCase{"plain", "4\r\n3\r\n", 4, 3},
                      CountCase{"leading blanks", "   4\r\n3\r\n", 4, 3},
                      CountCase{"number then a word", "4 columns\r\n3 rows\r\n", 4, 3},
                      CountCase{"tab ends the number", "4\tx\r\n3\r\n", 4, 3},
                      CountCase{"blank lines are skipped", "\r\n  \r\n4\r\n\r\n3\r\n", 4, 3},
                      CountCase{"plus sign", "+4\r\n3\r\n", 4, 3},
                      CountCase{"zero counts give one cell", "0\r\n0\r\n", 1, 1},
                      CountCase{"negative counts give one", "-5\r\n2\r\n", 1, 2},
                      CountCase{"empty file", "", 1, 1},
                      CountCase{"second count missing", "3\r\n", 3, 1},
                      CountCase{"bare line feeds", "2\n2\n", 2, 2},
                      // Regression: a file must not decide the size of the table.
                      CountCase{"columns past the top are held to 100", "150\r\n2\r\n", 100, 2},
                      CountCase{"rows past the top are held to 100", "2\r\n2000000000\r\n", 2, 100},
                      CountCase{"only 32 characters make the number", "00000000000000000000000000000004x\r\n1\r\n", 4, 1},
                      CountCase{"a word", "four\r\n3\r\n", -1, -1},
                      CountCase{"digits then letters", "4columns\r\n3\r\n", -1, -1},
                      CountCase{"hexadecimal", "$10\r\n3\r\n", -1, -1},
                      CountCase{"past 32 bits", "2147483648\r\n3\r\n", -1, -1},
                      CountCase{"second count a word", "3\r\nthree\r\n", -1, -1}),
    CaseName());

TEST(TableTextFile, MissingCellsAreEmptyAndExtraLinesIgnored)
{
    const auto shortFile = readTableText(QByteArray("2\r\n2\r\na\r\nb\r\nc\r\n"));
    ASSERT_TRUE(shortFile);
    EXPECT_EQ(shortFile->cell(0, 0), QStringLiteral("a"));
    EXPECT_EQ(shortFile->cell(0, 1), QStringLiteral("b"));
    EXPECT_EQ(shortFile->cell(1, 0), QStringLiteral("c"));
    EXPECT_EQ(shortFile->cell(1, 1), QString());
    const auto longFile = readTableText(QByteArray("1\r\n1\r\na\r\nb\r\n"));
    ASSERT_TRUE(longFile);
    EXPECT_EQ(longFile->cells, std::vector<QString>{QStringLiteral("a")});
}

// Regression: held to 100 rows, a file of 150 rows must still give each column its
// own cells, not the next column's.
TEST(TableTextFile, CellsKeepTheirPlacesWhenTheCountsAreHeld)
{
    QByteArray file("2\r\n150\r\n");
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 150; ++r)
            file += QByteArray::number(c) + ":" + QByteArray::number(r) + "\r\n";
    const auto table = readTableText(file);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows, 100);
    EXPECT_EQ(table->cell(0, 99), QStringLiteral("0:99"));
    EXPECT_EQ(table->cell(1, 0), QStringLiteral("1:0"));
    EXPECT_EQ(table->cell(1, 99), QStringLiteral("1:99"));
}

// Regression: writing first emptied the old file, so a failed write lost it.
TEST(TableTextFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old table");
    }
    GridTable table(100, 100, 1, 1);
    for (int c = 0; c < 100; ++c)
        for (int r = 0; r < 100; ++r)
            table.setCell(c, r, QStringLiteral("some text in every cell"));
    {
        testing_support::FileSizeLimit limit(1000);
        EXPECT_FALSE(ExportTableText(table, path));
        EXPECT_FALSE(ExportTableCsv(table, path));
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old table"));
}

TEST(TableTextFile, UnreadableFileFails)
{
    const auto missing = ImportTableText(QStringLiteral("/nonexistent/table.txt"));
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error().isEmpty());
}

// --- the CSV file -----------------------------------------------------------------------

TEST(TableCsvFile, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    struct Case { const char* name; const char* text; const char* field; };
    const Case cases[] = {
        {"one word", "Smith", "Smith"},
        {"comma", "Smith, John", "\"Smith, John\""},
        {"space", "a b", "\"a b\""},
        {"quote doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line break", "two\r\nlines", "\"two\r\nlines\""},
        {"tab", "a\tb", "\"a\tb\""},
        {"empty", "", ""},
        {"semicolon is no separator here", "a;b", "a;b"},
        {"formula kept as it stands", "=SUM(A1:A2)", "=SUM(A1:A2)"},
        {"plus", "+1", "+1"},
        {"minus", "-1", "-1"},
        {"at", "@cmd", "@cmd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field)) << c.name;
}

TEST(TableCsvFile, RowsAsTheLayoutGivesThem)
{
    struct Case { const char* name; GridTable table; const char* bytes; };
    const Case cases[] = {
        {"empty row of three cells", tableOf(3, 1, {}), ",,\r\n"},
        {"empty one-column table of three rows", GridTable(1, 3, 0, 1), "\"\"\r\n\"\"\r\n\"\"\r\n"},
        {"one column with text", tableOf(1, 2, {{"x"}}), "x\r\n\"\"\r\n"},
        {"mixed", tableOf(3, 2, {{"Name", "City", ""}, {"Smith, John", "Köln", "=1+1"}}),
         "Name,City,\r\n\"Smith, John\",K\xF6ln,=1+1\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableCsvBytes(c.table), QByteArray(c.bytes)) << c.name;
}

// A reader we did not write must get every cell back as it was.
TEST(TableCsvFile, PythonCsvReaderGetsTheCellsBack)
{
    const std::vector<std::vector<const char*>> cells{
        {"plain", "Smith, John", "say \"hi\"", ""},
        {"two\r\nlines", " lead", "trail ", "a\tb"},
        {"=1+1", "-2", "+3", "@x"},
        {"\"", ",", "\"\"", "end"},
    };
    const GridTable table = tableOf(4, 4, cells);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    ASSERT_TRUE(ExportTableCsv(table, path));
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,json,sys\n"
                                 "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  path});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QString expected = QStringLiteral("[");
    for (size_t r = 0; r < cells.size(); ++r) {
        expected += r ? QStringLiteral(", [") : QStringLiteral("[");
        for (size_t c = 0; c < cells[r].size(); ++c) {
            QString text = QString::fromUtf8(cells[r][c]);
            text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
            text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
            text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
            expected += (c ? QStringLiteral(", \"") : QStringLiteral("\"")) + text + QLatin1Char('"');
        }
        expected += QLatin1Char(']');
    }
    expected += QLatin1Char(']');
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), expected);
}

} // namespace
