#include "Crypt.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <deque>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using testing_support::TempProgramFolder;

// Stands in for the document window's dialogs: records what the cipher says and
// answers its questions from a queue (No when empty).
struct RecordedPrompts {
    QStringList messages;
    std::deque<bool> answers;
    CryptPrompts prompts()
    {
        return CryptPrompts{[this](const QString& text) { messages.append(text); },
                            [this](const QString& question) {
                                messages.append(question);
                                if (answers.empty())
                                    return false;
                                const bool yes = answers.front();
                                answers.pop_front();
                                return yes;
                            }};
    }
};

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char(gen.bounded(256));
    return out;
}

class CryptTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    RecordedPrompts dialogs;
    QString doc = folder.file(QStringLiteral("doc.rtf"));

    CryptOutcome protect(const QString& password)
    {
        TCryptFile crypt;
        crypt.Prompts = dialogs.prompts();
        EXPECT_TRUE(crypt.setPassword(password));
        crypt.Infile = crypt.Outfile = doc;
        return crypt.Encrypt();
    }
    CryptOutcome unprotect(const QString& password)
    {
        TCryptFile crypt;
        crypt.Prompts = dialogs.prompts();
        EXPECT_TRUE(crypt.setPassword(password));
        crypt.Infile = crypt.Outfile = doc;
        return crypt.Decrypt();
    }
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST(CryptKeyWord, LittleEndianAnsiBytesPaddedWithZero)
{
    EXPECT_EQ(cryptKeyWord(QString()), 0u);
    EXPECT_EQ(cryptKeyWord(QStringLiteral("A")), 0x41u);
    EXPECT_EQ(cryptKeyWord(QStringLiteral("AB")), 0x4241u);
    EXPECT_EQ(cryptKeyWord(QStringLiteral("%7&K")), 0x4B263725u);
    EXPECT_EQ(cryptKeyWord(QStringLiteral("\u00e9")), 0xE9u);
}

TEST_F(CryptTest, RoundTripRestoresEveryByteAcrossBlockBoundaries)
{
    const int sizes[] = {0, 1, 16383, 16384, 16385, 40000};
    const char* passwords[] = {"a", "%7", "x9!", "%7&K"};
    for (int size : sizes) {
        for (const char* pw : passwords) {
            const QByteArray original = randomBytes(size, quint32(size) * 31u + quint32(strlen(pw)));
            folder.write(QStringLiteral("doc.rtf"), original);
            ASSERT_EQ(protect(QString::fromLatin1(pw)), CryptOutcome::Done) << size << pw;
            const QByteArray protectedBytes = folder.read(QStringLiteral("doc.rtf"));
            ASSERT_EQ(protectedBytes.size(), size + 4);
            ASSERT_EQ(unprotect(QString::fromLatin1(pw)), CryptOutcome::Done) << size << pw;
            EXPECT_EQ(folder.read(QStringLiteral("doc.rtf")), original) << size << pw;
        }
    }
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("doc.rtf")});
}

// Produced by an independent implementation of the layout (a short Python script).
TEST_F(CryptTest, KnownAnswerVector)
{
    QByteArray plain;
    for (int i = 0; i < 32; ++i)
        plain.append(char(i));
    folder.write(QStringLiteral("doc.rtf"), plain);
    ASSERT_EQ(protect(QStringLiteral("%7&K")), CryptOutcome::Done);
    EXPECT_EQ(folder.read(QStringLiteral("doc.rtf")).toHex(),
              QByteArray("3eb58087000807080d09090809090c0f0e0f15161013181918191a2021211f1b221e2723"));
}

TEST_F(CryptTest, WrongPasswordLeavesFileUntouched)
{
    folder.write(QStringLiteral("doc.rtf"), "{\\rtf1 secret}");
    ASSERT_EQ(protect(QStringLiteral("ab")), CryptOutcome::Done);
    const QByteArray protectedBytes = folder.read(QStringLiteral("doc.rtf"));
    // Adding a third character makes a different password.
    EXPECT_EQ(unprotect(QStringLiteral("abc")), CryptOutcome::BadPassword);
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("Bad password !"));
    EXPECT_EQ(folder.read(QStringLiteral("doc.rtf")), protectedBytes);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("doc.rtf")});
}

TEST_F(CryptTest, ShortFileFailsThePasswordTest)
{
    folder.write(QStringLiteral("doc.rtf"), "ab");
    EXPECT_EQ(unprotect(QStringLiteral("ab")), CryptOutcome::BadPassword);
    EXPECT_EQ(folder.read(QStringLiteral("doc.rtf")), QByteArray("ab"));
}

TEST_F(CryptTest, SettersRefuseBadValues)
{
    TCryptFile crypt;
    crypt.Prompts = dialogs.prompts();
    EXPECT_TRUE(crypt.setPassword(QStringLiteral("abcd")));
    EXPECT_FALSE(crypt.setPassword(QStringLiteral("abcde")));
    EXPECT_EQ(crypt.Password(), QStringLiteral("abcd"));
    EXPECT_FALSE(crypt.setIntKey(0));
    EXPECT_FALSE(crypt.setIntKey(-1));
    EXPECT_EQ(crypt.IntKey(), TCryptFile::kBuiltInIntKey);
    EXPECT_TRUE(crypt.setIntKey(12345));
    EXPECT_EQ(crypt.IntKey(), 12345);
    EXPECT_EQ(dialogs.messages,
              QStringList({QStringLiteral("Max. length 4 characters"), QStringLiteral("Value not allowed"),
                           QStringLiteral("Value not allowed")}));
}

TEST_F(CryptTest, ExistingTargetIsReplacedOnlyOnYes)
{
    folder.write(QStringLiteral("doc.rtf"), "plain");
    folder.write(QStringLiteral("out.rtf"), "keep me");
    TCryptFile crypt;
    crypt.Prompts = dialogs.prompts();
    crypt.setPassword(QStringLiteral("k"));
    crypt.Infile = doc;
    crypt.Outfile = folder.file(QStringLiteral("out.rtf"));
    dialogs.answers.push_back(false);
    EXPECT_EQ(crypt.Encrypt(), CryptOutcome::Cancelled);
    EXPECT_EQ(folder.read(QStringLiteral("out.rtf")), QByteArray("keep me"));
    EXPECT_EQ(dialogs.messages.back(),
              QStringLiteral("The target file : out.rtf\ralready exists.\rAny data will be lost.\r\rProceed ?"));
    dialogs.answers.push_back(true);
    EXPECT_EQ(crypt.Encrypt(), CryptOutcome::Done);
    EXPECT_EQ(folder.read(QStringLiteral("out.rtf")).size(), 9);
    EXPECT_EQ(folder.read(QStringLiteral("doc.rtf")), QByteArray("plain"));
}

TEST_F(CryptTest, UnreadableSourceIsAnIoErrorNotABadPassword)
{
    TCryptFile crypt;
    crypt.Prompts = dialogs.prompts();
    crypt.Infile = crypt.Outfile = folder.file(QStringLiteral("missing.rtf"));
    EXPECT_EQ(crypt.Decrypt(), CryptOutcome::Failed);
    EXPECT_FALSE(crypt.lastError().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(crypt.Infile));
}

// Regression: a short write used to be renamed over the document.
TEST_F(CryptTest, ShortWriteKeepsTheDocument)
{
    const QByteArray original = randomBytes(40000, 7);
    folder.write(QStringLiteral("doc.rtf"), original);
    CryptOutcome outcome;
    TCryptFile crypt;
    crypt.Prompts = dialogs.prompts();
    ASSERT_TRUE(crypt.setPassword(QStringLiteral("pw")));
    crypt.Infile = crypt.Outfile = doc;
    {
        testing_support::FileSizeLimit limit(20000);
        outcome = crypt.Encrypt();
    }
    EXPECT_EQ(outcome, CryptOutcome::Failed);
    // Regression: the system's reason was lost ("Writing canceled by application").
    EXPECT_TRUE(crypt.lastError().contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << qPrintable(crypt.lastError());
    EXPECT_EQ(folder.read(QStringLiteral("doc.rtf")), original);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("doc.rtf")});
}

TEST_F(CryptTest, InPlaceKeepsTheFileMode)
{
    folder.write(QStringLiteral("doc.rtf"), "text");
    QFile::setPermissions(doc, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(protect(QStringLiteral("pw")), CryptOutcome::Done);
    EXPECT_EQ(QFile::permissions(doc) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

} // namespace
