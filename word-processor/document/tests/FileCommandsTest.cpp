#include "HistoryList.h"
#include "TemplateCatalog.h"
#include "FakeHost.h"

#include "RichTextStreams.h"
#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using testing_support::ScriptedDialogs;
using testing_support::TempProgramFolder;

class FileCommandsTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FakeHost host;

    void SetUp() override
    {
        DocumentHistory::instance().clear();
        TemplateCatalog::instance().shown.clear();
    }
    QString path(const char* name) const { return folder.file(QString::fromLatin1(name)); }
    QByteArray bytes(const char* name) const { return folder.read(QString::fromLatin1(name)); }

    TEditForm* windowWithText(const QString& text)
    {
        TEditForm* w = host.makeWindow();
        w->Editor->setPlainText(text);
        w->Editor->setModified(true);
        return w;
    }
};

TEST_F(FileCommandsTest, TextLoadedThenSavedAsDocStaysPlainTextButRtfIsRtf)
{
    folder.write(QStringLiteral("in.txt"), "caf\xe9 text\r\nsecond");
    TEditForm* w = host.makeWindow(QStringLiteral("in.txt"));
    ASSERT_TRUE(w->LoadDocument(path("in.txt")).clean());
    EXPECT_EQ(w->fileName(), path("in.txt"));
    EXPECT_FALSE(w->Editor->isModified());

    w->Editor->setModified(true);
    dialogs.answerFile(path("Report.doc"), 1);
    ASSERT_TRUE(w->SaveAs1Click());
    EXPECT_EQ(bytes("Report.doc"), QByteArray("caf\xe9 text\r\nsecond"));

    dialogs.answerFile(path("Report.rtf"), 1);
    ASSERT_TRUE(w->SaveAs1Click());
    EXPECT_TRUE(bytes("Report.rtf").startsWith("{\\rtf"));
    EXPECT_EQ(host.tabs.last(), QStringLiteral("Report.rtf"));
}

TEST_F(FileCommandsTest, UnicodeTextSaveLoadsBackAsUnicodeAndSkipsHistory)
{
    TEditForm* w = windowWithText(QStringLiteral("\u4e2d\u6587 and caf\u00e9"));
    dialogs.answerFile(path("u.txt"), DocumentFormats::kUnicodeTextFilter);
    ASSERT_TRUE(w->Save1Click());
    EXPECT_TRUE(bytes("u.txt").startsWith("\xFF\xFE"));
    EXPECT_TRUE(DocumentHistory::instance().shown.isEmpty());

    TEditForm* again = host.makeWindow();
    ASSERT_TRUE(again->LoadDocument(path("u.txt")).clean());
    EXPECT_EQ(again->Editor->toPlainText(), QStringLiteral("\u4e2d\u6587 and caf\u00e9"));
}

TEST_F(FileCommandsTest, CompressedSaveIsTheRtfOfAPlainSaveDeflated)
{
    TEditForm* w = windowWithText(QStringLiteral("Compressed words, compressed words."));
    dialogs.answerFile(path("plain.rtf"), 1);
    ASSERT_TRUE(w->SaveAs1Click());
    w->Editor->setModified(true);
    dialogs.answerFile(path("packed.rtc"), 2);
    ASSERT_TRUE(w->SaveAs1Click());

    const QByteArray rtc = bytes("packed.rtc");
    ASSERT_GE(rtc.size(), 2);
    EXPECT_EQ(quint8(rtc[0]), 0x78);
    EXPECT_EQ(quint8(rtc[1]), 0x01);
    QByteArray out(1 << 20, Qt::Uninitialized);
    uLongf outLen = uLongf(out.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &outLen, reinterpret_cast<const Bytef*>(rtc.data()), uLong(rtc.size())), Z_OK);
    out.truncate(qsizetype(outLen));
    EXPECT_EQ(out, bytes("plain.rtf"));
    // No temporary file is left beside the document.
    EXPECT_FALSE(QFile::exists(path("packed.rtc.tmp")));

    TEditForm* back = host.makeWindow();
    ASSERT_TRUE(back->LoadDocument(path("packed.rtc")).clean());
    EXPECT_EQ(back->Editor->toPlainText(), QStringLiteral("Compressed words, compressed words."));
}

TEST_F(FileCommandsTest, TruncatedCompressedFileFailsAndKeepsNoName)
{
    TEditForm* w = windowWithText(QStringLiteral("x"));
    dialogs.answerFile(path("a.rtc"), 2);
    ASSERT_TRUE(w->SaveAs1Click());
    const QByteArray whole = bytes("a.rtc");
    folder.write(QStringLiteral("b.rtc"), whole.left(whole.size() / 2));
    TEditForm* bad = host.makeWindow();
    EXPECT_FALSE(bad->LoadDocument(path("b.rtc")).clean());
    // A later Save must not overwrite the damaged file with an empty document.
    EXPECT_EQ(bad->fileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(bytes("b.rtc"), whole.left(whole.size() / 2));
}

TEST_F(FileCommandsTest, SaveAsHistoryAndTemplateRules)
{
    TEditForm* w = windowWithText(QStringLiteral("t"));
    dialogs.answerFile(path("Invoice.qtm"), 4);
    ASSERT_TRUE(w->SaveAs1Click());
    w->Editor->setModified(true);
    dialogs.answerFile(path("Invoice.qtm"), 4);
    ASSERT_TRUE(w->SaveAs1Click());
    EXPECT_EQ(TemplateCatalog::instance().shown, QStringList{path("Invoice.qtm")});
    EXPECT_TRUE(DocumentHistory::instance().master.isEmpty());

    w->Editor->setModified(true);
    dialogs.answerFile(path("Letter.rtf"), 1);
    ASSERT_TRUE(w->SaveAs1Click());
    w->Editor->setModified(true);
    dialogs.answerFile(path("Letter.rtf"), 1);
    ASSERT_TRUE(w->SaveAs1Click());
    EXPECT_EQ(DocumentHistory::instance().master, QStringList{path("Letter.rtf")});

    // A template reopened is untitled, so its first Save asks for a name.
    TEditForm* fromTemplate = host.makeWindow();
    ASSERT_TRUE(fromTemplate->LoadDocument(path("Invoice.qtm")).clean());
    EXPECT_EQ(fromTemplate->fileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(fromTemplate->windowTitle(), QStringLiteral("Untitled"));
}

TEST_F(FileCommandsTest, FailedSaveLeavesTheOriginalByteIdentical)
{
    QDir().mkpath(path("ro"));
    folder.write(QStringLiteral("ro/doc.rtf"), "{\\rtf1 original}");
    TEditForm* w = host.makeWindow();
    ASSERT_TRUE(w->LoadDocument(path("ro/doc.rtf")).clean());
    w->Editor->setPlainText(QStringLiteral("changed"));
    w->Editor->setModified(true);
    QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(path("ro")).isWritable()) {
        QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(w->Save1Click());
    QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(bytes("ro/doc.rtf"), QByteArray("{\\rtf1 original}"));
    EXPECT_TRUE(w->Editor->isModified());
    EXPECT_FALSE(dialogs.messages.empty());
}

TEST_F(FileCommandsTest, ShortWriteLeavesTheOriginalByteIdentical)
{
    const QByteArray original = "{\\rtf1 original}";
    folder.write(QStringLiteral("doc.rtf"), original);
    TEditForm* w = host.makeWindow();
    ASSERT_TRUE(w->LoadDocument(path("doc.rtf")).clean());
    w->Editor->setPlainText(QString(5000, QLatin1Char('x')));
    w->Editor->setModified(true);
    bool saved = true;
    {
        testing_support::FileSizeLimit limit(1000);
        saved = w->Save1Click();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(bytes("doc.rtf"), original);
    EXPECT_TRUE(w->Editor->isModified());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.rtf")});
}

TEST_F(FileCommandsTest, CancelledSaveAsChangesNothing)
{
    TEditForm* w = windowWithText(QStringLiteral("keep"));
    EXPECT_FALSE(w->Save1Click()); // no queued answer: the dialog is cancelled
    EXPECT_EQ(w->fileName(), QStringLiteral("Untitled"));
    EXPECT_TRUE(w->Editor->isModified());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FileCommandsTest, LinkClickOpensDocumentsAndOnlyWebAddresses)
{
    testing_support::RecordingLauncher launcher;
    folder.write(QStringLiteral("My Docs/Plan.rtf"), "{\\rtf1 plan}");
    TEditForm* w = windowWithText(QString());
    w->EditorURLClick(QStringLiteral("file://") + path("My%Docs/Plan.rtf"), Qt::LeftButton);
    ASSERT_EQ(host.windows.size(), 2u);
    EXPECT_EQ(host.windows.back()->fileName(), path("My Docs/Plan.rtf"));
    EXPECT_EQ(host.tabs.last(), QStringLiteral("Plan.rtf"));
    EXPECT_EQ(DocumentHistory::instance().shown, QStringList{path("My Docs/Plan.rtf")});
    EXPECT_EQ(host.lockDepth, 0);

    w->EditorURLClick(QStringLiteral("https://example.org/a%20b"), Qt::LeftButton);
    w->EditorURLClick(QStringLiteral("file:///usr/bin/xterm"), Qt::LeftButton);
    w->EditorURLClick(QStringLiteral("https://example.org/"), Qt::RightButton);
    ASSERT_EQ(launcher.urls.size(), 1u);
    EXPECT_EQ(launcher.urls[0].toString(QUrl::FullyEncoded), QStringLiteral("https://example.org/a%20b"));
    EXPECT_TRUE(launcher.starts.empty());
}

TEST_F(FileCommandsTest, FileMenuCaptionsAndShortcuts)
{
    TEditForm* w = host.makeWindow();
    struct Case { QAction* action; const char* caption; const char* shortcut; };
    const Case cases[] = {
        {w->New1, "&New", "Ctrl+N"},
        {w->Open1, "&Open...", "Ctrl+O"},
        {w->Save1, "&Save", "Ctrl+S"},
        {w->SaveAs1, "Save &as...", ""},
        {w->Saveselectedas1, "Save Se&lected Text as...", ""},
        {w->LastDocument1, "Open Last Active Document", ""},
        {w->Close1, "&Close", ""},
        {w->Exit1, "E&xit Tavrel Scrivora Editor", ""},
        {w->Protect1, "Protect Document...", "F10"},
        {w->Unprotect1, "UnProtect Document...", "F11"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.action, nullptr) << c.caption;
        EXPECT_EQ(c.action->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(c.action->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.caption;
    }
}

TEST_F(FileCommandsTest, OpenLastActiveDocumentLoadsTheTopHistoryEntryHere)
{
    folder.write(QStringLiteral("last.rtf"), "{\\rtf1 last}");
    folder.write(QStringLiteral("broken.rtc"), "not a zlib stream");
    struct Case {
        QStringList history;
        const char* message; // the information shown, or "" for none
        const char* fileName; // the window's name afterwards
        const char* tab;
    };
    const Case cases[] = {
        {{}, "Document History List is Empty.", "Untitled", "New Document"},
        {{path("gone.rtf")}, "Document does not exist or has been deleted.", "Untitled", "New Document"},
        {{path("last.rtf"), path("gone.rtf")}, "", "last.rtf", "last.rtf"},
        // A file that fails to load names neither the window nor its tab.
        {{path("broken.rtc")}, "The compressed document is damaged", "Untitled", "New Document"},
    };
    for (const Case& c : cases) {
        DocumentHistory::instance().shown = c.history;
        TEditForm* w = host.makeWindow();
        const size_t before = dialogs.messages.size();
        w->imgLastDocClick();
        const QStringList texts = dialogs.messageTexts();
        if (*c.message)
            EXPECT_EQ(texts.value(texts.size() - 1), QString::fromLatin1(c.message)) << c.fileName;
        else
            EXPECT_EQ(dialogs.messages.size(), before);
        EXPECT_EQ(w->shortFileName(), QString::fromLatin1(c.fileName));
        EXPECT_EQ(host.tabs.last(), QString::fromLatin1(c.tab));
    }

    // A modified document asks first; Cancel leaves it as it is.
    DocumentHistory::instance().shown = {path("last.rtf")};
    TEditForm* w = windowWithText(QStringLiteral("unsaved"));
    dialogs.buttons.push_back(platform::Button::Cancel);
    w->imgLastDocClick();
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Save current document?"));
    EXPECT_EQ(w->Editor->text(), QStringLiteral("unsaved"));
    EXPECT_EQ(w->fileName(), QStringLiteral("Untitled"));
}

class ProtectTest : public FileCommandsTest {
protected:
    TEditForm* savedWindow(const QByteArray& content)
    {
        folder.write(QStringLiteral("doc.rtf"), content);
        TEditForm* w = host.makeWindow();
        EXPECT_TRUE(w->LoadDocument(path("doc.rtf")).clean());
        return w;
    }
};

TEST_F(ProtectTest, ProtectThenUnprotectRestoresTheFile)
{
    const QByteArray original = "{\\rtf1\\ansi secret text\\par}";
    TEditForm* w = savedWindow(original);
    dialogs.inputs.push_back(QStringLiteral("k3y"));
    dialogs.buttons.push_back(platform::Button::Yes);
    w->btnCryptClick();
    EXPECT_TRUE(dialogs.inputWasPassword.back());
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Do not forget your password!"));
    EXPECT_EQ(bytes("doc.rtf").size(), original.size() + 4);
    EXPECT_NE(bytes("doc.rtf").mid(4), original);

    TEditForm* u = host.makeWindow();
    u->documentFile().rename(path("doc.rtf"));
    dialogs.inputs.push_back(QStringLiteral("k3y"));
    dialogs.buttons.push_back(platform::Button::Yes);
    u->btnDecryptClick();
    EXPECT_EQ(bytes("doc.rtf"), original);
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Re-open your Document for viewing."));
}

TEST_F(ProtectTest, CancelledBoxProtectsNothing)
{
    TEditForm* w = savedWindow("{\\rtf1 plain}");
    const size_t before = dialogs.messages.size();
    w->btnCryptClick(); // no queued input: the box is cancelled
    EXPECT_EQ(bytes("doc.rtf"), QByteArray("{\\rtf1 plain}"));
    EXPECT_EQ(dialogs.messages.size(), before);
}

TEST_F(ProtectTest, RefusalsAndBadPassword)
{
    TEditForm* untitled = windowWithText(QStringLiteral("x"));
    untitled->btnCryptClick();
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Document must already be saved before protecting it!"));

    TEditForm* w = savedWindow("{\\rtf1 plain}");
    dialogs.inputs.push_back(QStringLiteral("abcde"));
    dialogs.buttons.push_back(platform::Button::Yes);
    w->btnCryptClick();
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Invalid Password. Password must be four Characters Long!"));
    EXPECT_EQ(bytes("doc.rtf"), QByteArray("{\\rtf1 plain}"));

    dialogs.inputs.push_back(QStringLiteral("ab"));
    dialogs.buttons.push_back(platform::Button::Yes);
    w->btnCryptClick();
    const QByteArray protectedBytes = bytes("doc.rtf");

    TEditForm* u = host.makeWindow();
    u->documentFile().rename(path("doc.rtf"));
    // Accepting the pre-filled text fails the length test.
    dialogs.inputs.push_back(QStringLiteral("Enter Password - eg. %7&K"));
    dialogs.buttons.push_back(platform::Button::Yes);
    u->btnDecryptClick();
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Invalid Password. Password must be four Characters Long!"));

    dialogs.inputs.push_back(QStringLiteral("abc"));
    dialogs.buttons.push_back(platform::Button::Yes);
    u->btnDecryptClick();
    const QStringList texts = dialogs.messageTexts();
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("Bad password !"));
    EXPECT_EQ(texts.last(), QStringLiteral("Re-open your Document for viewing."));
    EXPECT_EQ(bytes("doc.rtf"), protectedBytes);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.rtf")});
}

TEST_F(ProtectTest, KeyComesFromTheSettingsFile)
{
    folder.write(QStringLiteral("Halvorn.ini"), "[Document Protection]\r\nIntKey=12345\r\n");
    TEditForm* w = savedWindow("abc");
    dialogs.inputs.push_back(QStringLiteral("a"));
    dialogs.buttons.push_back(platform::Button::Yes);
    w->btnCryptClick();
    const QByteArray p = bytes("doc.rtf");
    ASSERT_GE(p.size(), 4);
    const quint32 header = quint8(p[0]) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 | quint32(quint8(p[3])) << 24;
    EXPECT_EQ(header, quint32('a') + 12345u);
}

} // namespace
