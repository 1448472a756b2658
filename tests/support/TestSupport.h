#pragma once
// Shared test helpers for widget tests: scripted answers to the Dialogs service,
// plus everything in TestFiles.h.

#include "Dialogs.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <deque>
#include <functional>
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

    // Called with every save request before it is answered (to play the user's
    // moves inside the dialog, such as picking another file type).
    std::function<void(const platform::FileDialogRequest&)> onSaveRequest;

    void answerFile(const QString& path, int filterIndex = 1) { files.push_back(platform::FileDialogAnswer{path, filterIndex, {}}); }
    QStringList messageTexts() const;

    platform::Button message(platform::MessageKind kind, const QString& text, platform::Buttons buttons,
                             const QString& title) override;
    std::optional<platform::FileDialogAnswer> openFile(const platform::FileDialogRequest& request) override;
    std::optional<platform::FileDialogAnswer> saveFile(const platform::FileDialogRequest& request) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value, bool password) override;
    std::optional<platform::FontChoice> chooseFont(const platform::FontChoice& initial) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    // Records the dialog's object name and answers "rejected" without showing it, unless
    // `inDialog` (the user's moves while it is up) gives it another result.
    int execDialog(QDialog& dialog) override;
    std::function<void(QDialog&)> inDialog;
    std::vector<QString> dialogsShown;
    // Beeps instead of sounding them.
    void beep() override { ++beeps; }
    int beeps = 0;
};

} // namespace testing_support
