#include "FakeHost.h"
#include "TestSupport.h"

#include "OnlineWeb.h"
#include "OptionsRecord.h"
#include "OutsidePrograms.h"
#include "ToolWindows.h"

#include "platform/richedit/RichEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

using testing_support::TempProgramFolder;

// A stand-in for an outside program: it writes its arguments, one a line, to a file
// beside itself and ends.
void writeStub(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\" && /bin/mv \"$0.args.tmp\" \"$0.args\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The arguments a stub was started with; nullopt when it was not started before the
// hang guard ran out.
std::optional<QStringList> argumentsOf(const QString& stub)
{
    const QString record = stub + QStringLiteral(".args");
    QDeadlineTimer guard(90 * 1000);
    while (!QFile::exists(record)) {
        if (guard.hasExpired())
            return std::nullopt;
        QThread::msleep(20);
    }
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

class ScopedPath {
public:
    explicit ScopedPath(const QString& folder) : old_(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder) + ":" + old_);
    }
    ~ScopedPath() { qputenv("PATH", old_); }

private:
    QByteArray old_;
};

// Plays the user in a window that a library shows modally.
class WhenShown : public QObject {
public:
    WhenShown(const char* objectName, std::function<void(QWidget&)> act)
        : WhenShown([objectName](QWidget& w) { return w.objectName() == QLatin1String(objectName); }, std::move(act))
    {
    }
    WhenShown(std::function<bool(QWidget&)> which, std::function<void(QWidget&)> act)
        : which_(std::move(which)), act_(std::move(act))
    {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType() && which_(*static_cast<QWidget*>(object))) {
            ++shown;
            QPointer<QWidget> window(static_cast<QWidget*>(object));
            QMetaObject::invokeMethod(this, [this, window] { if (window) act_(*window); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<bool(QWidget&)> which_;
    std::function<void(QWidget&)> act_;
};

class Dialogs : public testing_support::ScriptedDialogs {
public:
    std::function<void(QDialog&)> inDialog;
    int execDialog(QDialog& dialog) override
    {
        dialogsShown.push_back(dialog.objectName());
        if (inDialog)
            inDialog(dialog);
        return QDialog::Rejected;
    }
};

class OutsideHost : public FakeHost {
public:
    ToolWindows tools;
    std::vector<bool> tabBar;
    ToolWindows* toolWindows() override { return &tools; }
    void setTabBarVisible(bool visible) override { tabBar.push_back(visible); }
};

class OutsideCommands : public testing::Test {
protected:
    void SetUp() override
    {
        OptionsRecord options;
        options.DefaultFontName = QStringLiteral("Arial");
        options.DefaultFontSize = 12;
        options.InitialZoomStep = 3;
        folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(options));
        web = new TfrmOnlineStorage(&host.window);
        web->setObjectName(QStringLiteral("TfrmOnlineStorage"));
        host.tools.webWindow = web;
        host.tools.setWebPage = [this](const QString& title, const QString& address) {
            webTitle = title;
            webAddress = address;
        };
        dialogs.inDialog = [this](QDialog& dialog) {
            if (&dialog == web.data())
                shownPages.push_back(webAddress);
        };
        window = host.makeWindow();
        window->Editor->setPlainText(QStringLiteral("Dear reader"));
        OutsidePrograms::setHelpFile(QString::fromLatin1(OutsidePrograms::kEnglishHelp));
    }
    QString path(const QString& name) const { return folder.file(name); }
    QStringList informationTexts() const
    {
        QStringList texts;
        for (const auto& m : dialogs.messages)
            texts << m.text;
        return texts;
    }
    void saveAs(const QString& name)
    {
        dialogs.answerFile(path(name), 1);
        ASSERT_TRUE(window->SaveAs1Click());
    }

    TempProgramFolder folder;
    Dialogs dialogs;
    OutsideHost host;
    QPointer<TfrmOnlineStorage> web;
    TEditForm* window = nullptr;
    QString webTitle;
    QString webAddress;
    std::vector<QString> shownPages;
};

struct StartCase {
    const char* name;
    void (TEditForm::*command)();
    const char* stub;  // relative to the program folder, or "PATH/" for a folder on PATH
    QStringList arguments;
    const char* missingMessage;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c)
{
    return out << c.name;
}

const StartCase kStarts[] = {
    {"EnvelopePrinter", &TEditForm::btnEnvelopeClick, "Tools/Posterra", {}, "Application Posterra Envelope Printer not found."},
    {"ListSorter", &TEditForm::btnSortClick, "Tools/Rankelo", {}, "Application Rankelo List Sorter not found."},
    {"Spreadsheet", &TEditForm::Tabulon1Click, "PATH/Tabulon", {}, "Application Tabulon Spreadsheet not found."},
    {"SpellChecker", &TEditForm::imgCustSpellClick, "Tirelle", {}, "Application Tirelle Spell Checker not found."},
    {"Mail", &TEditForm::Skelder1Click, "PATH/Skelder", {QStringLiteral("forward")}, "Application Skelder E-mail not found."},
};

class StartedPrograms : public OutsideCommands, public testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override
    {
        OutsideCommands::SetUp();
        // The e-mail command hands over a saved document.
        saveAs(QStringLiteral("Letter.rtf"));
        dialogs.messages.clear();
    }
    QString stubPath() const
    {
        const QString stub = QString::fromLatin1(GetParam().stub);
        return stub.startsWith(QLatin1String("PATH/")) ? QDir(pathFolder.path()).filePath(stub.mid(5)) : path(stub);
    }
    QTemporaryDir pathFolder;
};

TEST_P(StartedPrograms, EachCommandStartsItsProgramWithItsArguments)
{
    writeStub(stubPath());
    ScopedPath onPath(pathFolder.path());
    // std::invoke, not ->*: GCC 12's sanitizer checks a fixture member's pointee as the fixture.
    std::invoke(GetParam().command, window);
    const std::optional<QStringList> arguments = argumentsOf(stubPath());
    ASSERT_TRUE(arguments) << "not started";
    EXPECT_EQ(*arguments, GetParam().arguments);
    EXPECT_TRUE(dialogs.messages.empty()) << informationTexts().join('|').toStdString();
}

TEST_P(StartedPrograms, AMissingProgramIsReported)
{
    ScopedPath onPath(pathFolder.path());
    std::invoke(GetParam().command, window);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Information);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(GetParam().missingMessage));
}

// Regression: "." on PATH, or a program beside the working folder, must not be found.
TEST_P(StartedPrograms, AProgramInTheWorkingFolderIsNeverStarted)
{
    QTemporaryDir elsewhere;
    const QString planted = QDir(elsewhere.path()).filePath(QFileInfo(QString::fromLatin1(GetParam().stub)).fileName());
    writeStub(planted);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", ".::" + oldPath);
    std::invoke(GetParam().command, window);
    qputenv("PATH", oldPath);
    QDir::setCurrent(previous);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(GetParam().missingMessage));
    EXPECT_FALSE(QFile::exists(planted + QStringLiteral(".args")));
}

INSTANTIATE_TEST_SUITE_P(Outside, StartedPrograms, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

class Mail : public OutsideCommands {
protected:
    testing_support::RecordingLauncher launcher;
    QTemporaryDir pathFolder;
    void SetUp() override
    {
        OutsideCommands::SetUp();
        writeStub(QDir(pathFolder.path()).filePath(QStringLiteral("Skelder")));
        qputenv("PATH", QFile::encodeName(pathFolder.path()) + ":" + oldPath_);
    }
    void TearDown() override { qputenv("PATH", oldPath_); }
    QByteArray oldPath_ = qgetenv("PATH");
    mode_t modeOf(const QString& name) const
    {
        struct stat st {};
        ::stat(QFile::encodeName(path(name)).constData(), &st);
        return st.st_mode & 0777;
    }
};

TEST_F(Mail, UntitledDocumentWhoseSaveAsIsCancelledHandsNothingOver)
{
    window->Skelder1Click();
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Forward.dat"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("BodyText.txt"))));
    EXPECT_TRUE(launcher.starts.empty());
}

TEST_F(Mail, SavedUnchangedDocumentIsHandedOverWithoutSavingAgain)
{
    saveAs(QStringLiteral("Report.rtf"));
    folder.write(QStringLiteral("Report.rtf"), "as on disk");
    window->Skelder1Click();
    EXPECT_EQ(folder.read(QStringLiteral("Report.rtf")), QByteArray("as on disk"));
    EXPECT_EQ(folder.read(QStringLiteral("Forward.dat")), QFile::encodeName(path(QStringLiteral("Report.rtf"))) + "\r\n");
    EXPECT_EQ(folder.read(QStringLiteral("BodyText.txt")), QByteArray("Enter your message here...\r\n"));
    // They name the user's document: nobody else may read them.
    EXPECT_EQ(modeOf(QStringLiteral("Forward.dat")), mode_t(0600));
    EXPECT_EQ(modeOf(QStringLiteral("BodyText.txt")), mode_t(0600));
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, QDir(pathFolder.path()).filePath(QStringLiteral("Skelder")));
    EXPECT_EQ(launcher.starts[0].arguments, QStringList{QStringLiteral("forward")});
    EXPECT_FALSE(window->documentFile().readyToMail());
}

TEST_F(Mail, UntitledDocumentIsSavedAsFirst)
{
    dialogs.answerFile(path(QStringLiteral("New letter.rtf")), 1);
    window->Skelder1Click();
    EXPECT_TRUE(folder.read(QStringLiteral("New letter.rtf")).startsWith("{\\rtf"));
    EXPECT_EQ(folder.read(QStringLiteral("Forward.dat")), QFile::encodeName(path(QStringLiteral("New letter.rtf"))) + "\r\n");
    EXPECT_EQ(launcher.starts.size(), 1u);
}

// Regression: an 8-bit code page turned a name outside it into "?" and the e-mail
// program was told of another file.
TEST_F(Mail, ForwardFileNamesTheDocumentAsTheFileSystemSpellsIt)
{
    saveAs(QStringLiteral("\u041F\u0438\u0441\u044C\u043C\u043E \u00E9t\u00E9.rtf"));
    window->Skelder1Click();
    const QByteArray forward = folder.read(QStringLiteral("Forward.dat"));
    EXPECT_EQ(forward, QFile::encodeName(window->fileName()) + "\r\n");
    EXPECT_TRUE(QFile::exists(QFile::decodeName(forward.chopped(2))));
}

TEST_F(Mail, ModifiedTextDocumentIsWrittenInPlaceAsPlainText)
{
    folder.write(QStringLiteral("notes.txt"), "old");
    ASSERT_TRUE(window->LoadDocument(path(QStringLiteral("notes.txt"))).clean());
    window->Editor->setPlainText(QStringLiteral("new notes"));
    window->Editor->setModified(true);
    window->Skelder1Click();
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("new notes"));
    EXPECT_FALSE(window->Editor->isModified());
    EXPECT_EQ(window->statusPanelText(TEditForm::kModifiedPanel), QString());
    EXPECT_EQ(launcher.starts.size(), 1u);
}

TEST_F(Mail, SecondHandOverReplacesBothFiles)
{
    saveAs(QStringLiteral("First.rtf"));
    window->Skelder1Click();
    saveAs(QStringLiteral("Second.rtf"));
    folder.write(QStringLiteral("BodyText.txt"), "the user's old notes");
    window->Skelder1Click();
    EXPECT_EQ(folder.read(QStringLiteral("Forward.dat")), QFile::encodeName(path(QStringLiteral("Second.rtf"))) + "\r\n");
    EXPECT_EQ(folder.read(QStringLiteral("BodyText.txt")), QByteArray("Enter your message here...\r\n"));
    EXPECT_EQ(launcher.starts.size(), 2u);
}

// Regression: a hand-off file that could not be written still started the e-mail
// program, which then forwarded another document or none.
TEST_F(Mail, FailedHandOffStartsNothing)
{
    saveAs(QStringLiteral("Report.rtf"));
    QDir(folder.path()).mkdir(QStringLiteral("Forward.dat"));
    window->Skelder1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_FALSE(window->documentFile().readyToMail());
}

// Regression: a Save As whose write failed still handed the unwritten name over.
TEST_F(Mail, FailedSaveAsHandsNothingOver)
{
    dialogs.answerFile(folder.file(QStringLiteral("no such folder/Letter.rtf")), 1);
    window->Skelder1Click();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Forward.dat"))));
    EXPECT_TRUE(launcher.starts.empty());
}

TEST_F(OutsideCommands, SpellCheckerWithoutSelectionCopiesTheWholeText)
{
    testing_support::RecordingLauncher launcher;
    writeStub(path(QStringLiteral("Tirelle")));
    window->Editor->setPlainText(QStringLiteral("Speling mistakes\nand more"));
    window->Editor->setSelection(3, 0);
    window->imgCustSpellClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Speling mistakes\nand more"));
    EXPECT_EQ(window->Editor->selLength(), window->Editor->document()->characterCount() - 1);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, path(QStringLiteral("Tirelle")));

    // A selection is copied as it is.
    window->Editor->setSelection(0, 7);
    window->imgCustSpellClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Speling"));
}

TEST_F(OutsideCommands, HelpOpensTopic100OfTheApplicationsHelpFile)
{
    testing_support::RecordingLauncher launcher;
    window->Index1Click();
    ASSERT_EQ(launcher.localPages.size(), 1u);
    EXPECT_EQ(launcher.localPages[0], path(QStringLiteral("Help/Tessaly/100.html")));

    // A window made with the Afrikaans help sets it for the application.
    OptionsRecord afrikaans;
    afrikaans.AfrikaansHelp = true;
    folder.write(QStringLiteral("Quillsett.bin"), encodeOptionsRecord(afrikaans));
    TEditForm* second = host.makeWindow();
    window->Index1Click();
    EXPECT_EQ(launcher.localPages.back(), path(QStringLiteral("Help/Mirabond/100.html")));

    // English help switches the application for the rest of the run.
    second->HelpinEnglish1Click();
    EXPECT_TRUE(second->HelpInEnglish1->isChecked());
    EXPECT_EQ(launcher.localPages.back(), path(QStringLiteral("Help/Tessaly/100.html")));
    window->Index1Click();
    EXPECT_EQ(launcher.localPages.back(), path(QStringLiteral("Help/Tessaly/100.html")));
}

TEST_F(OutsideCommands, ShippedHelpPagesExistForBothHelpFiles)
{
    for (const char* book : {"Tessaly", "Mirabond"}) {
        const QString page = QStringLiteral(SUITE_BIN_DIR "/Help/%1/100.html").arg(QString::fromLatin1(book));
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        EXPECT_TRUE(file.readAll().contains("<h1>Tavrel Scrivora")) << book;
    }
}

TEST_F(OutsideCommands, HelpPageThatCannotBeShownIsReported)
{
    testing_support::RecordingLauncher launcher;
    launcher.urlSucceeds = false;
    window->Index1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
}

struct LibraryCase {
    const char* name;
    void (TEditForm::*command)();
    const char* fileName;
    const char* installed; // what lies there under that name, or nullptr
    const char* message;   // nullptr: none
};

std::ostream& operator<<(std::ostream& out, const LibraryCase& c)
{
    return out << c.name;
}

const char* const kWithoutShowForm = SUITE_BIN_DIR "/../tests/wp_library_without_showform.so";

const LibraryCase kLibraries[] = {
    {"OptionsMissing", &TEditForm::Options1Click, "Options.so", nullptr, "Unable to load Options.DLL."},
    {"AboutMissing", &TEditForm::AboutScrivora1Click, "Brevant.so", nullptr, "Unable to load Ostrine Software Brevant.DLL."},
    {"OptionsNotALibrary", &TEditForm::Options1Click, "Options.so", "text", "Unable to load Options.DLL."},
    {"OptionsWithoutShowForm", &TEditForm::Options1Click, "Options.so", kWithoutShowForm, "Unable to locate Options.DLL."},
    {"AboutWithoutShowForm", &TEditForm::AboutScrivora1Click, "Brevant.so", kWithoutShowForm, "Unable to locate Brevant.DLL."},
    {"AboutShown", &TEditForm::AboutScrivora1Click, "Brevant.so", SUITE_BIN_DIR "/Brevant.so", nullptr},
};

class Libraries : public OutsideCommands, public testing::WithParamInterface<LibraryCase> {};

TEST_P(Libraries, LoadedFromTheProgramFolderOnly)
{
    const LibraryCase& c = GetParam();
    const QString target = path(QString::fromLatin1(c.fileName));
    if (c.installed && QByteArrayView(c.installed) == "text") {
        folder.write(QString::fromLatin1(c.fileName), "not a library");
    } else if (c.installed) {
        ASSERT_TRUE(QFile::copy(QString::fromLatin1(c.installed), target));
    }
    // The same name in the working folder is never loaded.
    QTemporaryDir working;
    QFile::copy(QStringLiteral(SUITE_BIN_DIR "/Brevant.so"), QDir(working.path()).filePath(QString::fromLatin1(c.fileName)));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working.path());
    WhenShown close("TfrmAbout", [](QWidget& box) { static_cast<QDialog&>(box).accept(); });
    std::invoke(c.command, window);
    QDir::setCurrent(previous);
    if (c.message) {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, platform::MessageKind::Error);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(close.shown, 0);
    } else {
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(close.shown, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Outside, Libraries, testing::ValuesIn(kLibraries),
                         [](const testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.name); });

TEST_F(OutsideCommands, OptionsLibraryWritesTheRecordThatNewWindowsRead)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(SUITE_BIN_DIR "/Options.so"), path(QStringLiteral("Options.so"))));
    WhenShown user("TfrmOptions", [](QWidget& form) {
        form.findChild<QFontComboBox*>(QStringLiteral("DefaultFontName"))->setEditText(QStringLiteral("Liberation Serif"));
        form.findChild<QSpinBox*>(QStringLiteral("DefaultFontSize"))->setValue(17);
        form.findChild<QLineEdit*>(QStringLiteral("DocumentFolder"))->setText(QStringLiteral("/home/user/Letters"));
        form.findChild<QSpinBox*>(QStringLiteral("InitialZoomStep"))->setValue(5);
        form.findChild<QSpinBox*>(QStringLiteral("PanelOffset"))->setValue(640);
        form.findChild<QComboBox*>(QStringLiteral("HelpLanguage"))->setCurrentIndex(1);
        form.findChild<QComboBox*>(QStringLiteral("TextDirection"))->setCurrentIndex(1);
        form.findChild<QSpinBox*>(QStringLiteral("TopMargin"))->setValue(11);
        form.findChild<QSpinBox*>(QStringLiteral("RightMargin"))->setValue(12);
        form.findChild<QSpinBox*>(QStringLiteral("BottomMargin"))->setValue(13);
        form.findChild<QSpinBox*>(QStringLiteral("LeftMargin"))->setValue(14);
        form.findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))->button(QDialogButtonBox::Ok)->click();
    });
    window->Options1Click();
    ASSERT_EQ(user.shown, 1);
    EXPECT_TRUE(dialogs.messages.empty());

    const QByteArray bytes = folder.read(QStringLiteral("Quillsett.bin"));
    ASSERT_EQ(bytes.size(), OptionsRecord::kSize);
    const platform::Result<OptionsRecord> record = parseOptionsRecord(bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->DefaultFontName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(record->DefaultFontSize, 17);
    EXPECT_EQ(record->DocumentFolder, QStringLiteral("/home/user/Letters"));
    EXPECT_EQ(record->InitialZoomStep, 5);
    EXPECT_EQ(record->PanelOffset, 640);
    EXPECT_TRUE(record->AfrikaansHelp);
    EXPECT_TRUE(record->RightToLeft);
    EXPECT_EQ((std::array{record->TopMargin, record->RightMargin, record->BottomMargin, record->LeftMargin}),
              (std::array{11, 12, 13, 14}));

    // The open window keeps its values; a new one reads the record.
    EXPECT_EQ(window->zoomStep(), 3);
    TEditForm* next = host.makeWindow();
    EXPECT_EQ(next->zoomStep(), 5);
    EXPECT_FALSE(next->HelpInEnglish1->isChecked());
    EXPECT_EQ(OutsidePrograms::helpFile(), QString::fromLatin1(OutsidePrograms::kAfrikaansHelp));
}

// Regression: a folder longer than the record's 64 characters was cut and named
// another folder.
TEST_F(OutsideCommands, OptionsLibraryRefusesWhatTheRecordCannotHold)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(SUITE_BIN_DIR "/Options.so"), path(QStringLiteral("Options.so"))));
    const QByteArray before = folder.read(QStringLiteral("Quillsett.bin"));
    QPointer<QDialog> options;
    WhenShown refusal([](QWidget& w) { return qobject_cast<QMessageBox*>(&w) != nullptr; },
                      [&options](QWidget& box) {
                          static_cast<QMessageBox&>(box).accept();
                          // The form is still there after the refusal; the user gives up.
                          if (options)
                              QMetaObject::invokeMethod(options, [options] { if (options) options->reject(); }, Qt::QueuedConnection);
                      });
    WhenShown user("TfrmOptions", [&options](QWidget& form) {
        options = static_cast<QDialog*>(&form);
        form.findChild<QLineEdit*>(QStringLiteral("DocumentFolder"))->setText(QStringLiteral("/home/user/") + QString(60, QLatin1Char('x')));
        form.findChild<QDialogButtonBox*>(QStringLiteral("Buttons"))->button(QDialogButtonBox::Ok)->click();
    });
    window->Options1Click();
    EXPECT_EQ(refusal.shown, 1);
    EXPECT_EQ(folder.read(QStringLiteral("Quillsett.bin")), before);
}

struct PageCase {
    const char* name;
    void (TEditForm::*command)();
    const char* title;
    const char* scheme;
    const char* path;
};

std::ostream& operator<<(std::ostream& out, const PageCase& c)
{
    return out << c.name;
}

const PageCase kPages[] = {
    {"Translations", &TEditForm::OnlineTranslations1Click, "Online Translations", "https", "/"},
    {"Dictionary", &TEditForm::OnlineDictionary1Click, "Online Dictionary", "http", "/dictionary.htm"},
    {"Tutorials", &TEditForm::OnlineTutorials1Click, "Online Tutorials", "http", "/tutorials.htm"},
    {"Downloads", &TEditForm::OnlineAppDownloads1Click, "Online Application Downloads", "http", "/freedownloads.htm"},
    {"FileConversions", &TEditForm::OnlineFileConversions1Click, "Online File Conversions", "http", "/"},
    {"Updates", &TEditForm::CheckforUpdates1Click, "Online Service Packs", "http", "/servicepacks.htm"},
    {"Dropbox", &TEditForm::OpenDropBox1Click, "Online Document Storage - Dropbox", "https", "/login/"},
    {"OneDrive", &TEditForm::OpenOneDrive1Click, "Online Document Storage - OneDrive / SkyDrive", "https", "/"},
};

class OnlinePages : public OutsideCommands, public testing::WithParamInterface<PageCase> {};

TEST_P(OnlinePages, EachCommandShowsItsPageInTheWebWindow)
{
    std::invoke(GetParam().command, window);
    ASSERT_EQ(shownPages.size(), 1u);
    EXPECT_EQ(webTitle, QString::fromLatin1(GetParam().title));
    const QUrl url(shownPages[0]);
    EXPECT_EQ(url.scheme(), QString::fromLatin1(GetParam().scheme));
    EXPECT_EQ(url.path(), QString::fromLatin1(GetParam().path));
    EXPECT_FALSE(url.host().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Outside, OnlinePages, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(OutsideCommands, StorageOnUnchangedUntitledDocumentPutsUntitledOnTheClipboard)
{
    window->Editor->setModified(false);
    window->OpenDropBox1Click();
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(shownPages.size(), 1u);
}

TEST_F(OutsideCommands, StorageAfterCancelledSaveAsStillOpensThePage)
{
    window->Editor->setModified(true);
    window->OpenOneDrive1Click();
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(shownPages.size(), 1u);
}

TEST_F(OutsideCommands, StorageSavesAModifiedDocumentAndPutsItsPathOnTheClipboard)
{
    saveAs(QStringLiteral("Upload me.rtf"));
    window->Editor->setPlainText(QStringLiteral("changed"));
    window->Editor->setModified(true);
    window->OpenDropBox1Click();
    EXPECT_TRUE(folder.read(QStringLiteral("Upload me.rtf")).contains("changed"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path(QStringLiteral("Upload me.rtf")));
    EXPECT_EQ(shownPages.size(), 1u);
}

TEST_F(OutsideCommands, StorageStopsWhenTheSaveFails)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    dialogs.answerFile(folder.file(QStringLiteral("no such folder/a.rtf")), 1);
    window->Editor->setModified(true);
    window->OpenDropBox1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
    EXPECT_TRUE(shownPages.empty());
}

TEST_F(OutsideCommands, CustomStorageWritesItsAddressAlsoWhenCancelled)
{
    host.view.CustomCloudAddress = QStringLiteral("https://www.");
    window->CustomCloudStorage1Click();
    ASSERT_EQ(dialogs.inputPrompts.size(), 1u);
    EXPECT_EQ(dialogs.inputPrompts[0], QStringLiteral("Enter Custom Cloud Storage Web Address:"));
    EXPECT_TRUE(shownPages.empty());
    EXPECT_EQ(folder.read(QStringLiteral("Halvorn.ini")), QByteArray("[Custom Cloud Storage]\r\nWebsite=https://www.\r\n"));

    dialogs.inputs.push_back(QStringLiteral("https://files.example.org/upload"));
    window->CustomCloudStorage1Click();
    EXPECT_EQ(host.view.CustomCloudAddress, QStringLiteral("https://files.example.org/upload"));
    ASSERT_EQ(shownPages.size(), 1u);
    EXPECT_EQ(shownPages[0], QStringLiteral("https://files.example.org/upload"));
    EXPECT_EQ(webTitle, QStringLiteral("Online Cloud Storage"));
    EXPECT_EQ(folder.read(QStringLiteral("Halvorn.ini")),
              QByteArray("[Custom Cloud Storage]\r\nWebsite=https://files.example.org/upload\r\n"));
}

TEST_F(OutsideCommands, TabbedSwitchTurnsAllThreeAndWritesAtOnce)
{
    host.view.TabbedDocuments = false;
    window->abbedDocumentInterface1Click();
    EXPECT_TRUE(host.view.TabbedDocuments);
    EXPECT_TRUE(window->TabbedInterface1->isChecked());
    EXPECT_EQ(host.tabBar, std::vector<bool>{true});
    EXPECT_EQ(folder.read(QStringLiteral("Halvorn.ini")), QByteArray("[InterFace]\r\nTabbed Document=1\r\n"));

    // Through the menu item, whose check mark Qt turns first.
    window->TabbedInterface1->trigger();
    EXPECT_FALSE(host.view.TabbedDocuments);
    EXPECT_FALSE(window->TabbedInterface1->isChecked());
    EXPECT_EQ(host.tabBar, (std::vector<bool>{true, false}));
    EXPECT_EQ(folder.read(QStringLiteral("Halvorn.ini")), QByteArray("[InterFace]\r\nTabbed Document=0\r\n"));
}

} // namespace
