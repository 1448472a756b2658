#include "IniFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using platform::IniFile;

namespace {

struct IntCase {
    const char* text;
    std::optional<int> value;
};

class IniFileTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    QString path() const { return folder.file(QStringLiteral("Halvorn.ini")); }
};

TEST(IniFileParse, IntegersReadLikeStrToIntDef)
{
    const IntCase cases[] = {
        {"0", 0}, {"1", 1}, {"-5", -5}, {"+7", 7}, {"  42  ", 42}, {"300", 300},
        {"$1F", 31}, {"0x1F", 31}, {"0X10", 16}, {"$FFFFFFFF", -1},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"1.5", std::nullopt}, {"$", std::nullopt},
        {"$100000000", std::nullopt},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(IniFile::parseInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndFirstWriteCreatesIt)
{
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger(u"Transparency", u"Value", 0), 0);
    EXPECT_TRUE(ini.readBool(u"Interface", u"View Rulers", true));
    EXPECT_FALSE(QFile::exists(path()));
    ASSERT_TRUE(ini.writeBool(u"InterFace", u"View Rulers", false));
    EXPECT_EQ(folder.read(QStringLiteral("Halvorn.ini")), QByteArray("[InterFace]\r\nView Rulers=0\r\n"));
}

TEST_F(IniFileTest, NamesCompareWithoutCaseAndOtherLinesStayInPlace)
{
    folder.write(QStringLiteral("Halvorn.ini"),
                 "; comment\r\n[View Layout]\r\nView=1\r\n\r\n[InterFace]\r\nTabbed Document=1\r\n\r\n[Other]\nx = 'quoted'\n");
    IniFile ini(path());
    EXPECT_TRUE(ini.readBool(u"view layout", u"VIEW", false));
    EXPECT_EQ(ini.readString(u"other", u"X", QString()), QStringLiteral("quoted"));
    ASSERT_TRUE(ini.writeBool(u"Interface", u"View Rulers", false));
    ASSERT_TRUE(ini.writeString(u"VIEW LAYOUT", u"view", QStringLiteral("0")));
    ASSERT_TRUE(ini.writeString(u"Custom Cloud Storage", u"Website", QStringLiteral("https://www.")));
    EXPECT_EQ(folder.read(QStringLiteral("Halvorn.ini")),
              QByteArray("; comment\r\n[View Layout]\r\nView=0\r\n\r\n[InterFace]\r\nTabbed Document=1\r\n"
                         "View Rulers=0\r\n\r\n[Other]\r\nx = 'quoted'\r\n"
                         "[Custom Cloud Storage]\r\nWebsite=https://www.\r\n"));
    IniFile again(path());
    EXPECT_FALSE(again.readBool(u"Interface", u"View Rulers", true));
    EXPECT_EQ(again.readSection(u"interface"), QStringList({QStringLiteral("Tabbed Document"), QStringLiteral("View Rulers")}));
}

TEST_F(IniFileTest, ValuesThatAreNotIntegersReadAsDefault)
{
    folder.write(QStringLiteral("Halvorn.ini"), "[S]\r\nA=abc\r\nB=300\r\nC=\r\nKey With Spaces=  v w  \r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger(u"S", u"A", 9), 9);
    EXPECT_EQ(ini.readInteger(u"S", u"B", 9), 300);
    EXPECT_EQ(ini.readInteger(u"S", u"C", 9), 9);
    EXPECT_TRUE(ini.readBool(u"S", u"A", true));
    EXPECT_EQ(ini.readString(u"S", u"key with spaces", QString()), QStringLiteral("v w"));
    EXPECT_EQ(ini.readString(u"S", u"C", QStringLiteral("d")), QString());
}

TEST_F(IniFileTest, FailedWriteLeavesFileAndMemoryUnchanged)
{
    folder.write(QStringLiteral("sub/Halvorn.ini"), "[S]\r\nA=1\r\n");
    const QString sub = folder.file(QStringLiteral("sub"));
    IniFile ini(sub + QStringLiteral("/Halvorn.ini"));
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(sub).isWritable()) {
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(ini.writeString(u"S", u"A", QStringLiteral("2")));
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ini.readString(u"S", u"A", QString()), QStringLiteral("1"));
    EXPECT_EQ(folder.read(QStringLiteral("sub/Halvorn.ini")), QByteArray("[S]\r\nA=1\r\n"));
}

// Regression: a file that exists but could not be read was taken as empty, and the
// next write replaced it with a file of one key. A file too large to read stands for
// any unreadable one (it also fails for a user with every right).
TEST_F(IniFileTest, UnreadableFileIsNeverWrittenBack)
{
    {
        QFile big(path());
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.write("[View Layout]\r\nView=1\r\n") > 0);
        ASSERT_TRUE(big.resize((qint64(256) << 20) + 1)); // sparse: no real disk use
    }
    const qint64 size = QFileInfo(path()).size();
    IniFile ini(path());
    EXPECT_FALSE(ini.readBool(u"View Layout", u"View", false)); // the default
    const platform::Status written = ini.writeBool(u"View Layout", u"Screen", true);
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.error().isEmpty());
    EXPECT_EQ(QFileInfo(path()).size(), size);
    QFile::remove(path());
}

} // namespace
