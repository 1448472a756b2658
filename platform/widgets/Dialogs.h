#pragma once
#include <memory>
// Every modal question a program asks (message boxes, file dialogs, input queries,
// font and colour choices) goes through the one Dialogs service. The real service
// shows Qt dialogs; tests install a scripted one that answers from a queue and
// records what was asked.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

class QDialog;
#include <functional>
#include <optional>

class QInputDialog;

namespace platform {

enum class MessageKind { Information, Confirmation, Warning, Error, Plain };

enum class Button : unsigned { None = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };
using Buttons = unsigned;
constexpr Buttons operator|(Button a, Button b) { return unsigned(a) | unsigned(b); }

struct FileFilter {
    QString description; // "Rich Text Format (*.rtf)"
    QString patterns;    // "*.rtf" or "*.htm;*.html"
};

struct FileDialogRequest {
    QString title;
    QList<FileFilter> filters;
    int filterIndex = 1;      // 1-based, as the dialogs count
    QString initialFolder;
    QString fileName;         // pre-filled name
    QString defaultExtension; // without the dot; added when the name has none
    bool overwritePrompt = false;
    bool multiSelect = false; // open only: several existing files
    // Told the 1-based index whenever the user picks another file type; the dialog
    // stays open.
    std::function<void(int filterIndex)> onTypeChange;
};

struct FileDialogAnswer {
    QString path;
    int filterIndex = 1;
    QStringList paths; // every chosen file when several may be; path is the first
};

struct FontChoice {
    QFont font;
    QColor color;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Button message(MessageKind kind, const QString& text, Buttons buttons,
                           const QString& title = QString());
    virtual std::optional<FileDialogAnswer> openFile(const FileDialogRequest& request);
    virtual std::optional<FileDialogAnswer> saveFile(const FileDialogRequest& request);
    // The input query: false when cancelled. Password queries echo dots; their
    // pre-filled value is an example, shown as the empty field's placeholder (a masked
    // example could not be read, and accepted unchanged it would be the password).
    // The prompt is literal text ("&" is no mnemonic).
    virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value,
                            bool password = false);
    // The suite's font dialog (FontDialog): the font and its colour as chosen.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial);
    virtual std::optional<QColor> chooseColor(const QColor& initial);
    // Shows a program's own modal dialog; returns its result code.
    virtual int execDialog(QDialog& dialog);
    // The system's warning sound.
    virtual void beep();

    static Dialogs& instance();
    static void setInstance(Dialogs* dialogs); // nullptr restores the real one
    // Parent for the real dialogs; the active window when unset.
    static void setParentWindow(QWidget* parent);

    // The box inputQuery shows, made but not shown.
    static std::unique_ptr<QInputDialog> makeInputDialog(const QString& caption, const QString& prompt,
                                                         const QString& value, bool password);

protected:
    static QWidget* parentWindow();
};

// While one lives, the real colour dialog and execDialog move their dialog with
// `place` before showing it (the latest one counts).
class DialogPlacement {
public:
    explicit DialogPlacement(std::function<void(QWidget& dialog)> place);
    ~DialogPlacement();
    DialogPlacement(const DialogPlacement&) = delete;
    DialogPlacement& operator=(const DialogPlacement&) = delete;

    static void apply(QWidget& dialog);

private:
    std::function<void(QWidget&)> previous_;
};

// The message kinds of the suite.
void showInformation(const QString& text);
void showError(const QString& text);
void showWarning(const QString& text);
// A simple message box with the application's title and OK.
void showPlainMessage(const QString& text);
Button confirm(const QString& text, Buttons buttons = Button::Yes | Button::No);

QString filterString(const QList<FileFilter>& filters);

} // namespace platform
