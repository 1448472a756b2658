#include "HistoryList.h"
#include "ListFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::TempProgramFolder;

namespace {

struct LineCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class ListFileRead : public testing::TestWithParam<LineCase> {};

TEST_P(ListFileRead, AcceptsEveryLineEnd)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("QuillFileList.dat"), GetParam().bytes);
    ListFile file(folder.file(QStringLiteral("QuillFileList.dat")));
    auto lines = file.readLines();
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(lines.value(), GetParam().lines);
    EXPECT_EQ(file.state(), ListFile::State::Loaded);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, ListFileRead,
    testing::Values(
        LineCase{"Empty", "", {}},
        LineCase{"CrLf", "a.rtf\r\nb.rtf\r\n", {"a.rtf", "b.rtf"}},
        LineCase{"CrOnly", "a.rtf\rb.rtf\r", {"a.rtf", "b.rtf"}},
        LineCase{"LfOnly", "a.rtf\nb.rtf", {"a.rtf", "b.rtf"}},
        LineCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        LineCase{"EmptyLineIsAnEntry", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        LineCase{"Windows1252", "caf\xe9 \x80.rtf\r\n", {QStringLiteral("caf\u00e9 \u20ac.rtf")}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ListFile, WritesCrLfAfterEveryLineAndRoundTrips)
{
    TempProgramFolder folder;
    ListFile file(folder.file(QStringLiteral("list.dat")));
    const QStringList lines{"C:\\a.rtf", "", QStringLiteral("/home/caf\u00e9.txt")};
    ASSERT_TRUE(file.writeLines(lines).ok());
    EXPECT_EQ(folder.read(QStringLiteral("list.dat")), QByteArray("C:\\a.rtf\r\n\r\n/home/caf\xe9.txt\r\n"));
    ListFile again(folder.file(QStringLiteral("list.dat")));
    EXPECT_EQ(again.readLines().value(), lines);
}

TEST(ListFile, MissingFileIsCreatedByTheNextWrite)
{
    TempProgramFolder folder;
    ListFile file(folder.file(QStringLiteral("QuillFileList.dat")));
    EXPECT_FALSE(file.readLines().ok());
    EXPECT_EQ(file.state(), ListFile::State::Missing);
    ASSERT_TRUE(file.writeLines({"x"}).ok());
    EXPECT_EQ(folder.read(QStringLiteral("QuillFileList.dat")), QByteArray("x\r\n"));
}

// Regression: a list file that existed but could not be read was replaced at the
// end of the run by the empty list, losing every entry.
TEST(ListFile, UnreadableFileIsNeverWrittenOver)
{
    TempProgramFolder folder;
    // A folder in the file's place: it exists, and reading it fails (also as root).
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("QuillFileList.dat")));
    QFile keep(folder.file(QStringLiteral("QuillFileList.dat/keep")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    DocumentHistory history;
    EXPECT_FALSE(history.load(folder.file(QStringLiteral("QuillFileList.dat"))));
    EXPECT_TRUE(history.master.isEmpty());
    history.saved(QStringLiteral("/d/new.rtf"));
    EXPECT_FALSE(history.save().ok());
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("QuillFileList.dat/keep"))).exists());
}

TEST(ListFile, AShortWriteKeepsTheOldFile)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("QuillFileList.dat"), "old.rtf\r\n");
    DocumentHistory history;
    ASSERT_TRUE(history.load(folder.file(QStringLiteral("QuillFileList.dat"))));
    history.master = QStringList(200, QStringLiteral("/a/rather/long/path/of/a/document.rtf"));
    {
        testing_support::FileSizeLimit limit(64);
        EXPECT_FALSE(history.save().ok());
    }
    EXPECT_EQ(folder.read(QStringLiteral("QuillFileList.dat")), QByteArray("old.rtf\r\n"));
}

} // namespace
