#include "DocumentFile.h"
#include "HistoryList.h"

#include "TestSupport.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override { DocumentHistory::instance().clear(); }
    QString write(const char* name, const QByteArray& bytes)
    {
        folder.write(QString::fromLatin1(name), bytes);
        return folder.file(QString::fromLatin1(name));
    }
    testing_support::TempProgramFolder folder;
};

struct LoadCase {
    const char* name;
    const char* file;
    QByteArray bytes;
    bool failed;
    bool damaged;
    bool keepsName; // the document takes the file's name
};

class DocumentFileLoad : public DocumentFileTest, public ::testing::WithParamInterface<LoadCase> {};

// A failure changes nothing; a damaged file gives its text under no name.
TEST_P(DocumentFileLoad, NameFollowsTheOutcome)
{
    const LoadCase& c = GetParam();
    DocumentFile file;
    file.rename(QStringLiteral("/earlier/name.rtf"));
    const QString path = c.bytes.isNull() ? folder.file(QStringLiteral("missing.rtf")) : write(c.file, c.bytes);
    QTextDocument fresh;
    const LoadReport report = file.load(path, fresh);
    EXPECT_EQ(report.failed(), c.failed);
    EXPECT_EQ(report.damaged(), c.damaged);
    const QString expected = c.failed ? QStringLiteral("/earlier/name.rtf") : c.keepsName ? path : DocumentFile::untitled();
    EXPECT_EQ(file.fileName(), expected);
    if (c.damaged) {
        EXPECT_TRUE(report.damagedMessage(path).contains(QString::fromLatin1(c.file)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DocumentFileLoad,
    ::testing::Values(LoadCase{"Rtf", "a.rtf", "{\\rtf1 Fine.\\par}", false, false, true},
                      LoadCase{"Text", "a.txt", "plain text", false, false, true},
                      LoadCase{"Template", "a.qtm", "{\\rtf1 Form.\\par}", false, false, false},
                      LoadCase{"DamagedWithText", "b.rtf", "{\\rtf1 Part of it", false, true, false},
                      LoadCase{"DamagedWithoutText", "c.rtf", "{\\rtf1", true, false, false},
                      LoadCase{"DamagedCompressed", "d.rtc", "not zlib", true, false, false},
                      LoadCase{"Missing", "missing.rtf", QByteArray(), true, false, false}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

struct PasswordCase {
    const char* name;
    QString password;
    bool accepted;
};

class Passwords : public ::testing::TestWithParam<PasswordCase> {};

// Regression: characters without a Windows-1252 code all became "?", so "жжжж"
// opened what "????" protected.
TEST_P(Passwords, OnlyShortAnsiPasswords)
{
    const PasswordCase& c = GetParam();
    EXPECT_EQ(!DocumentFile::passwordRefusal(c.password).has_value(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Texts, Passwords,
                         ::testing::Values(PasswordCase{"Empty", QString(), false},
                                           PasswordCase{"One", QStringLiteral("a"), true},
                                           PasswordCase{"Four", QStringLiteral("%7&K"), true},
                                           PasswordCase{"Five", QStringLiteral("abcde"), false},
                                           PasswordCase{"Accented", QStringLiteral("caf\u00e9"), true},
                                           PasswordCase{"Euro", QStringLiteral("\u20ac12"), true},
                                           PasswordCase{"Cyrillic", QStringLiteral("\u0436\u0436\u0436\u0436"), false},
                                           PasswordCase{"OneCjk", QStringLiteral("ab\u4e2d"), false}),
                         [](const ::testing::TestParamInfo<PasswordCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentFileTest, AnsiLossIsCountedOnlyForAnsiSaves)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("\u0416\u0416 caf\u00e9 \U0001F600"));
    struct Case { const char* name; int filter; qsizetype lost; };
    const Case cases[] = {{"rich.rtf", 1, 0}, {"ansi.txt", 6, 3}, {"unicode.txt", 5, 0}, {"code.cpp", 1, 3}};
    for (const Case& c : cases) {
        DocumentFile file;
        file.takeSaveAsName(folder.file(QString::fromLatin1(c.name)), c.filter);
        EXPECT_EQ(file.charactersLostBySave(doc), c.lost) << c.name;
    }
}

TEST_F(DocumentFileTest, SaveRulesAndHistory)
{
    DocumentFile file;
    EXPECT_EQ(file.saveNeed(true), DocumentFile::SaveNeed::Name);
    file.takeSaveAsName(folder.file(QStringLiteral("a.rtf")), 1);
    EXPECT_EQ(file.saveNeed(false), DocumentFile::SaveNeed::Write); // forced once
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("x"));
    ASSERT_TRUE(file.save(doc));
    EXPECT_EQ(file.saveNeed(false), DocumentFile::SaveNeed::Nothing);
    EXPECT_EQ(DocumentHistory::instance().shown, QStringList{folder.file(QStringLiteral("a.rtf"))});
    DocumentFile unicode;
    unicode.takeSaveAsName(folder.file(QStringLiteral("u.txt")), DocumentFormats::kUnicodeTextFilter);
    EXPECT_EQ(DocumentHistory::instance().shown.size(), 1);
    EXPECT_EQ(*file.unprotectRefusal(true), QStringLiteral("Save Document before Protection"));
    EXPECT_FALSE(file.protectRefusal().has_value());
    EXPECT_TRUE(DocumentFile().protectRefusal().has_value());
}

} // namespace
