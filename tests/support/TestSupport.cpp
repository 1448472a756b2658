#include "TestSupport.h"

#include <QDialog>

namespace testing_support {

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const AskedMessage& m : messages)
        out.append(m.text);
    return out;
}

platform::Button ScriptedDialogs::message(platform::MessageKind kind, const QString& text, platform::Buttons b,
                                          const QString&)
{
    messages.push_back({kind, text, b});
    if (!buttons.empty()) {
        const platform::Button answer = buttons.front();
        buttons.pop_front();
        return answer;
    }
    if (b & unsigned(platform::Button::Cancel)) return platform::Button::Cancel;
    if (b & unsigned(platform::Button::No)) return platform::Button::No;
    return platform::Button::Ok;
}

std::optional<platform::FileDialogAnswer> ScriptedDialogs::openFile(const platform::FileDialogRequest& request)
{
    fileRequests.push_back(request);
    if (files.empty())
        return std::nullopt;
    auto answer = files.front();
    files.pop_front();
    return answer;
}

std::optional<platform::FileDialogAnswer> ScriptedDialogs::saveFile(const platform::FileDialogRequest& request)
{
    if (onSaveRequest)
        onSaveRequest(request);
    return openFile(request);
}

bool ScriptedDialogs::inputQuery(const QString&, const QString& prompt, QString& value, bool password)
{
    inputPrompts.push_back(prompt);
    inputWasPassword.push_back(password);
    if (inputs.empty())
        return false;
    auto answer = inputs.front();
    inputs.pop_front();
    if (!answer)
        return false;
    value = *answer;
    return true;
}

std::optional<platform::FontChoice> ScriptedDialogs::chooseFont(const platform::FontChoice&)
{
    if (fonts.empty())
        return std::nullopt;
    auto answer = fonts.front();
    fonts.pop_front();
    return answer;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor&)
{
    if (colors.empty())
        return std::nullopt;
    auto answer = colors.front();
    colors.pop_front();
    return answer;
}

int ScriptedDialogs::execDialog(QDialog& dialog)
{
    dialogsShown.push_back(dialog.objectName());
    dialog.setResult(QDialog::Rejected);
    if (inDialog)
        inDialog(dialog);
    return dialog.result();
}

} // namespace testing_support
