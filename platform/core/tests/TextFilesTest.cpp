#include "AtomicSave.h"
#include "Cp1252.h"
#include "LineList.h"

#include "TestSupport.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(Cp1252, RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = platform::Cp1252::toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0x81], QChar(0x0081));
    bool lossless = false;
    EXPECT_EQ(platform::Cp1252::fromUnicode(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1252, UnmappableBecomesOneQuestionMark)
{
    bool lossless = true;
    EXPECT_EQ(platform::Cp1252::fromUnicode(QString::fromUtf8("a\u4e2d\U0001F600b"), &lossless), QByteArray("a??b"));
    EXPECT_FALSE(lossless);
}

TEST(LineList, SplitsOnEveryLineEnd)
{
    struct Case { QString text; QStringList lines; };
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb\rc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\n\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\r\n"), {QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::LineList::split(c.text), c.lines) << c.text.toStdString();
}

TEST(LineList, SavesCp1252WithCrLf)
{
    testing_support::TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("list.dat"));
    ASSERT_TRUE(platform::LineList::save(path, {QStringLiteral("caf\u00e9"), QStringLiteral("\u20ac")}));
    EXPECT_EQ(folder.read(QStringLiteral("list.dat")), QByteArray("caf\xe9\r\n\x80\r\n"));
    auto back = platform::LineList::load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), QStringList({QStringLiteral("caf\u00e9"), QStringLiteral("\u20ac")}));
}

TEST(AtomicSave, FailingWriterLeavesOldFileWhole)
{
    testing_support::TempProgramFolder folder;
    folder.write(QStringLiteral("doc.rtf"), "old");
    const QString path = folder.file(QStringLiteral("doc.rtf"));
    const platform::Status s = platform::saveFileAtomically(path, [](QIODevice& dev) {
        dev.write("partial");
        return platform::Status::failure(QStringLiteral("disk full"));
    });
    EXPECT_FALSE(s);
    EXPECT_EQ(s.error(), QStringLiteral("disk full"));
    EXPECT_EQ(folder.read(QStringLiteral("doc.rtf")), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.rtf")});
}

TEST(AtomicSave, ShortWriteLeavesOldFileWhole)
{
    testing_support::TempProgramFolder folder;
    folder.write(QStringLiteral("list.dat"), "old");
    platform::Status s = platform::Status::success();
    {
        testing_support::FileSizeLimit limit(100);
        s = platform::saveFileAtomically(folder.file(QStringLiteral("list.dat")), QByteArray(5000, 'n'));
    }
    EXPECT_FALSE(s);
    // Regression: a full disk or a size limit was reported as "Unknown error".
    EXPECT_TRUE(s.error().contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << qPrintable(s.error());
    EXPECT_FALSE(s.error().contains(QStringLiteral("Unknown error"))) << qPrintable(s.error());
    EXPECT_EQ(folder.read(QStringLiteral("list.dat")), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.dat")});
}

TEST(AtomicSave, KeepsTheFileMode)
{
    testing_support::TempProgramFolder folder;
    folder.write(QStringLiteral("a.txt"), "old");
    const QString path = folder.file(QStringLiteral("a.txt"));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile::setPermissions(path, mode);
    ASSERT_TRUE(platform::saveFileAtomically(path, QByteArrayView("new")));
    const auto seen = QFile::permissions(path) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                 | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    EXPECT_EQ(seen, mode);
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("new"));
}

} // namespace
