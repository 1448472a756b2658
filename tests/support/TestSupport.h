#pragma once
// Shared test helpers: scripted answers to the Dialogs service, a temporary
// program folder, and a recording launcher.

#include "Dialogs.h"
#include "Launch.h"

#include <QTemporaryDir>
#include <deque>
#include <variant>

namespace testing_support {

struct AskedMessage {
    platform::MessageKind kind;
    QString text;
    platform::Buttons buttons;
};

// Answers modal questions from queues; a question with no queued answer gets the
// "cancel" answer (Cancel, No or OK, whichever the box has; no file; no input).
class ScriptedDialogs : public platform::Dialogs {
public:
    ScriptedDialogs() { platform::Dialogs::setInstance(this); }
    ~ScriptedDialogs() override { platform::Dialogs::setInstance(nullptr); }

    std::deque<platform::Button> buttons;
    std::deque<std::optional<platform::FileDialogAnswer>> files;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<platform::FontChoice>> fonts;
    std::deque<std::optional<QColor>> colors;

    std::vector<AskedMessage> messages;
    std::vector<platform::FileDialogRequest> fileRequests;
    std::vector<QString> inputPrompts;
    std::vector<bool> inputWasPassword;

    void answerFile(const QString& path, int filterIndex = 1) { files.push_back(platform::FileDialogAnswer{path, filterIndex}); }
    QStringList messageTexts() const;

    platform::Button message(platform::MessageKind kind, const QString& text, platform::Buttons buttons,
                             const QString& title) override;
    std::optional<platform::FileDialogAnswer> openFile(const platform::FileDialogRequest& request) override;
    std::optional<platform::FileDialogAnswer> saveFile(const platform::FileDialogRequest& request) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value, bool password) override;
    std::optional<platform::FontChoice> chooseFont(const platform::FontChoice& initial) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    // Records the dialog's object name and answers "rejected" without showing it.
    int execDialog(QDialog& dialog) override;
    std::vector<QString> dialogsShown;
};

// Points the program folder at a fresh temporary folder for the test's lifetime.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Records programs started and addresses opened instead of running them.
class RecordingLauncher : public platform::Launcher {
public:
    RecordingLauncher() { platform::Launcher::setInstance(this); }
    ~RecordingLauncher() override { platform::Launcher::setInstance(nullptr); }

    struct Start { QString program; QStringList arguments; };
    std::vector<Start> starts;
    std::vector<QUrl> urls;
    bool startSucceeds = true;
    bool urlSucceeds = true;

    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
    bool openUrl(const QUrl& url) override;
};

// Makes every file write beyond `bytes` fail (a short write) for the object's
// lifetime, also for root, whom folder permissions do not stop.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();

private:
    unsigned long long previousSoft_ = 0;
    void (*previousHandler_)(int) = nullptr;
};

// Runs PROGRAM with ARGUMENTS on a fresh X server (xvfb-run) and waits for a window
// titled TITLE. Empty when it showed; otherwise why not. `skipped` is set when
// xvfb-run or xwininfo is missing.
QString showsWindowUnderXvfb(const QString& program, const QStringList& arguments, const QString& title,
                             bool* skipped);

// Path of a committed fixture in the calling test folder's data/.
QString dataFile(const char* dataDir, const QString& name);

} // namespace testing_support
