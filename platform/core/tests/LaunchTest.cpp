#include "AtomicSave.h"
#include "Launch.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeProgram(const QString& path, bool executable = true)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                   : QFile::ReadOwner | QFile::WriteOwner);
}

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const QString& folder) : old_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~ScopedWorkingFolder() { QDir::setCurrent(old_); }

private:
    QString old_;
};

struct FolderCase {
    const char* name;
    const char* fileOnDisk; // nullptr: nothing there
    bool executable;
    const char* lookedUp;
    bool found;
};

class ProgramInFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramInFolder, FindsOnlyExecutableFilesOfThatName)
{
    const FolderCase& c = GetParam();
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Tools"));
    if (c.fileOnDisk)
        writeProgram(QDir(folder.path()).filePath(QString::fromLatin1(c.fileOnDisk)), c.executable);
    const QString found = platform::programInFolder(folder.path(), QString::fromLatin1(c.lookedUp));
    if (c.found)
        EXPECT_EQ(found, QDir(folder.path()).filePath(QString::fromLatin1(c.fileOnDisk)));
    else
        EXPECT_TRUE(found.isEmpty()) << found.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Launch, ProgramInFolder,
                         ::testing::Values(FolderCase{"ExactName", "Tirelle", true, "Tirelle", true},
                                           FolderCase{"ExeSuffixDropped", "Tirelle", true, "Tirelle.exe", true},
                                           FolderCase{"ExeFileKept", "Tirelle.exe", true, "Tirelle.exe", true},
                                           FolderCase{"NotExecutable", "Tirelle", false, "Tirelle.exe", false},
                                           FolderCase{"Missing", nullptr, true, "Tirelle.exe", false},
                                           FolderCase{"FolderOfThatName", nullptr, true, "Tools", false},
                                           // A name must not reach out of its folder.
                                           FolderCase{"NameWithFolder", "Tools/Posterra", true, "Tools/Posterra", false},
                                           FolderCase{"NameGoingUp", "Tirelle", true, "../Tirelle", false}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(Launch, RelativeFolderIsNeverSearched)
{
    QTemporaryDir folder;
    writeProgram(QDir(folder.path()).filePath(QStringLiteral("Tabulon")));
    ScopedWorkingFolder here(folder.path());
    EXPECT_TRUE(platform::programInFolder(QStringLiteral("."), QStringLiteral("Tabulon")).isEmpty());
}

// Regression: a "." or empty PATH entry found a program planted in the working folder.
TEST(Launch, PathSkipsEntriesThatNameTheWorkingFolder)
{
    QTemporaryDir planted;
    QTemporaryDir installed;
    writeProgram(QDir(planted.path()).filePath(QStringLiteral("Skelder")));
    ScopedWorkingFolder here(planted.path());
    {
        ScopedEnv path("PATH", ":.:bin:./");
        EXPECT_TRUE(platform::programOnPath(QStringLiteral("Skelder.exe")).isEmpty());
    }
    writeProgram(QDir(installed.path()).filePath(QStringLiteral("Skelder")));
    ScopedEnv path("PATH", ".:" + QFile::encodeName(installed.path()));
    EXPECT_EQ(platform::programOnPath(QStringLiteral("Skelder.exe")),
              QDir(installed.path()).filePath(QStringLiteral("Skelder")));
}

TEST(Launch, FolderComesBeforePath)
{
    QTemporaryDir folder;
    QTemporaryDir onPath;
    writeProgram(QDir(onPath.path()).filePath(QStringLiteral("Skelder")));
    ScopedEnv path("PATH", QFile::encodeName(onPath.path()));
    EXPECT_EQ(platform::resolveProgram(folder.path(), QStringLiteral("Skelder.exe")),
              QDir(onPath.path()).filePath(QStringLiteral("Skelder")));
    writeProgram(QDir(folder.path()).filePath(QStringLiteral("Skelder")));
    EXPECT_EQ(platform::resolveProgram(folder.path(), QStringLiteral("Skelder.exe")),
              QDir(folder.path()).filePath(QStringLiteral("Skelder")));
}

struct AddressCase {
    const char* name;
    const char* address;
    bool web;
};

class WebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyHttpAndHttpsWithAHost)
{
    EXPECT_EQ(platform::isWebAddress(QUrl(QString::fromLatin1(GetParam().address))), GetParam().web);
}

INSTANTIATE_TEST_SUITE_P(Launch, WebAddress,
                         ::testing::Values(AddressCase{"Https", "https://www.example.org/login/", true},
                                           AddressCase{"Http", "http://127.0.0.1:8080/a.htm", true},
                                           AddressCase{"UpperCaseScheme", "HTTPS://example.org/", true},
                                           AddressCase{"SchemeOnly", "https://www.", true},
                                           AddressCase{"NoHost", "https://", false},
                                           AddressCase{"File", "file:///etc/passwd", false},
                                           AddressCase{"Script", "javascript:alert(1)", false},
                                           AddressCase{"Data", "data:text/html,<b>x</b>", false},
                                           AddressCase{"Mail", "mailto:a@example.org", false},
                                           AddressCase{"NoScheme", "www.example.org", false},
                                           AddressCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

TEST(AtomicSave, OwnerOnlyFilesAreNotReadableByOthers)
{
    testing_support::TempProgramFolder folder;
    const QString fresh = folder.file(QStringLiteral("Forward.dat"));
    ASSERT_TRUE(platform::saveFileAtomically(fresh, QByteArrayView("a\r\n"), platform::FileAccess::OwnerOnly));
    EXPECT_EQ(modeOf(fresh), mode_t(0600));
    // An old file readable by everyone is replaced by an owner-only one.
    const QString old = folder.file(QStringLiteral("BodyText.txt"));
    folder.write(QStringLiteral("BodyText.txt"), "old");
    ::chmod(QFile::encodeName(old).constData(), 0644);
    ASSERT_TRUE(platform::saveFileAtomically(old, QByteArrayView("new"), platform::FileAccess::OwnerOnly));
    EXPECT_EQ(modeOf(old), mode_t(0600));
    EXPECT_EQ(folder.read(QStringLiteral("BodyText.txt")), QByteArray("new"));
    // Keep leaves an existing file's permissions alone.
    ::chmod(QFile::encodeName(old).constData(), 0640);
    ASSERT_TRUE(platform::saveFileAtomically(old, QByteArrayView("again")));
    EXPECT_EQ(modeOf(old), mode_t(0640));
}

} // namespace
