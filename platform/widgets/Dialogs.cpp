#include "Dialogs.h"

#include "ApplicationTitle.h"
#include "FontDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace platform {
namespace {
Dialogs* g_installed = nullptr;
QPointer<QWidget> g_parent;

QMessageBox::StandardButtons toQt(Buttons b)
{
    QMessageBox::StandardButtons out;
    if (b & unsigned(Button::Ok)) out |= QMessageBox::Ok;
    if (b & unsigned(Button::Cancel)) out |= QMessageBox::Cancel;
    if (b & unsigned(Button::Yes)) out |= QMessageBox::Yes;
    if (b & unsigned(Button::No)) out |= QMessageBox::No;
    if (!out) out = QMessageBox::Ok;
    return out;
}

Button fromQt(int b)
{
    switch (b) {
    case QMessageBox::Ok: return Button::Ok;
    case QMessageBox::Cancel: return Button::Cancel;
    case QMessageBox::Yes: return Button::Yes;
    case QMessageBox::No: return Button::No;
    default: return Button::Cancel;
    }
}

QString withDefaultExtension(QString path, const QString& ext)
{
    if (!path.isEmpty() && !ext.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + ext;
    return path;
}

// The extension that a file type's first pattern names ("xml" for "*.xml"), empty for
// one like "*.*".
QString typeExtension(const FileFilter& filter)
{
    const QString first = filter.patterns.section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    const QString extension = first.mid(2);
    return extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'))
               ? QString()
               : extension;
}

std::optional<FileDialogAnswer> runFileDialog(const FileDialogRequest& r, QFileDialog::AcceptMode mode, QWidget* parent)
{
    QFileDialog dlg(parent, r.title, r.initialFolder, filterString(r.filters));
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode != QFileDialog::AcceptOpen ? QFileDialog::AnyFile
                    : r.multiSelect                  ? QFileDialog::ExistingFiles
                                                     : QFileDialog::ExistingFile);
    if (!r.overwritePrompt)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList names = dlg.nameFilters();
    if (r.filterIndex >= 1 && r.filterIndex <= names.size())
        dlg.selectNameFilter(names[r.filterIndex - 1]);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    if (r.onTypeChange)
        QObject::connect(&dlg, &QFileDialog::filterSelected,
                         [&](const QString& filter) { r.onTypeChange(int(names.indexOf(filter)) + 1); });
    if (!r.defaultExtension.isEmpty()) {
        // As the system's own dialogs do: a name typed without an extension takes that of
        // the chosen file type, so choosing "*.xml" and typing "list" gives "list.xml".
        const auto followType = [&](const QString& filter) {
            const qsizetype index = names.indexOf(filter);
            const QString extension = index >= 0 && index < r.filters.size() ? typeExtension(r.filters[index]) : QString();
            dlg.setDefaultSuffix(extension.isEmpty() ? r.defaultExtension : extension);
        };
        followType(dlg.selectedNameFilter());
        QObject::connect(&dlg, &QFileDialog::filterSelected, followType);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogAnswer a;
    for (const QString& chosen : dlg.selectedFiles())
        a.paths.append(withDefaultExtension(chosen, dlg.defaultSuffix()));
    a.path = a.paths.first();
    a.filterIndex = int(names.indexOf(dlg.selectedNameFilter())) + 1;
    if (a.filterIndex < 1)
        a.filterIndex = r.filterIndex;
    return a;
}
} // namespace

QString filterString(const QList<FileFilter>& filters)
{
    QStringList parts;
    for (const FileFilter& f : filters) {
        QString patterns = f.patterns;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses; keep the description's own.
        QString desc = f.description;
        if (!desc.contains(QLatin1Char('(')))
            desc += QStringLiteral(" (%1)").arg(patterns);
        else
            desc = desc.left(desc.lastIndexOf(QLatin1Char('('))) + QStringLiteral("(%1)").arg(patterns);
        parts.append(desc);
    }
    return parts.join(QStringLiteral(";;"));
}

Button Dialogs::message(MessageKind kind, const QString& text, Buttons buttons, const QString& title)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = title;
    switch (kind) {
    case MessageKind::Information: icon = QMessageBox::Information; if (caption.isEmpty()) caption = QStringLiteral("Information"); break;
    case MessageKind::Confirmation: icon = QMessageBox::Question; if (caption.isEmpty()) caption = QStringLiteral("Confirm"); break;
    case MessageKind::Warning: icon = QMessageBox::Warning; if (caption.isEmpty()) caption = QStringLiteral("Warning"); break;
    case MessageKind::Error: icon = QMessageBox::Critical; if (caption.isEmpty()) caption = QStringLiteral("Error"); break;
    case MessageKind::Plain: if (caption.isEmpty()) caption = ApplicationTitle::get(); break;
    }
    QMessageBox box(icon, caption, text, toQt(buttons), parentWindow());
    // A box as narrow as a short text would have its title cut: leave room for the
    // title and the title bar's icon and buttons.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(QFontMetrics(titleFont).horizontalAdvance(caption) + 160, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // A busy command's hourglass is not the cursor of its own message.
    int suspended = 0;
    for (; QGuiApplication::overrideCursor() && suspended < 16; ++suspended)
        QGuiApplication::restoreOverrideCursor();
    const Button answer = fromQt(box.exec());
    while (suspended-- > 0)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return answer;
}

std::optional<FileDialogAnswer> Dialogs::openFile(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen, parentWindow());
}

std::optional<FileDialogAnswer> Dialogs::saveFile(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave, parentWindow());
}

std::unique_ptr<QInputDialog> Dialogs::makeInputDialog(const QString& caption, const QString& prompt,
                                                       const QString& value, bool password)
{
    auto dialog = std::make_unique<QInputDialog>(parentWindow());
    dialog->setWindowTitle(caption);
    // The label is the field's buddy, so a lone "&" would become a mnemonic.
    dialog->setLabelText(QString(prompt).replace(QLatin1Char('&'), QLatin1String("&&")));
    dialog->setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog->setTextValue(password ? QString() : value);
    if (auto* field = dialog->findChild<QLineEdit*>()) {
        if (password)
            field->setPlaceholderText(value);
        // A title bar elides a caption wider than its window ("Add a... tegory"): the
        // box is as wide as its caption in the bold title face with the bar's icon and
        // buttons, and never narrower than the class library's input box. The dialog's
        // layout fixes its size from its contents, so the field carries the width.
        constexpr int kInputBoxWidth = 270;
        constexpr int kTitleBarControls = 120;
        QFont title = dialog->font();
        title.setBold(true);
        const int width = std::max(kInputBoxWidth, QFontMetrics(title).horizontalAdvance(caption) + kTitleBarControls);
        const QMargins margins = dialog->layout() ? dialog->layout()->contentsMargins() : QMargins();
        field->setMinimumWidth(width - margins.left() - margins.right());
    }
    return dialog;
}

bool Dialogs::inputQuery(const QString& caption, const QString& prompt, QString& value, bool password)
{
    const std::unique_ptr<QInputDialog> dialog = makeInputDialog(caption, prompt, value, password);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    value = dialog->textValue();
    return true;
}

std::optional<FontChoice> Dialogs::chooseFont(const FontChoice& initial)
{
    // The suite's own font dialog, so that the colour chosen comes back with the font.
    FontDialog dialog(parentWindow());
    dialog.setChosenFont(initial.font, initial.color);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.chosenFont(), dialog.chosenColor()};
}

namespace {
std::function<void(QWidget&)>& currentPlacement()
{
    static std::function<void(QWidget&)> place;
    return place;
}
} // namespace

DialogPlacement::DialogPlacement(std::function<void(QWidget&)> place)
    : previous_(std::exchange(currentPlacement(), std::move(place)))
{
}

DialogPlacement::~DialogPlacement() { currentPlacement() = std::move(previous_); }

void DialogPlacement::apply(QWidget& dialog)
{
    if (currentPlacement())
        currentPlacement()(dialog);
}

std::optional<QColor> Dialogs::chooseColor(const QColor& initial)
{
    QColorDialog dialog(initial, parentWindow());
    DialogPlacement::apply(dialog);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

void Dialogs::beep() { QApplication::beep(); }

int Dialogs::execDialog(QDialog& dialog)
{
    DialogPlacement::apply(dialog);
    // A dialog shown from another window than its owner's (the print preview's page
    // setup) stands over that window, as the class library's modal forms do; over its
    // owner, the window manager would raise the owner above the window it came from.
    QWidget* from = QApplication::activeWindow();
    if (from && from != &dialog && from->windowHandle() && (!dialog.parentWidget() || from != dialog.parentWidget()->window())) {
        dialog.winId();
        if (QWindow* own = dialog.windowHandle())
            own->setTransientParent(from->windowHandle());
    }
    return dialog.exec();
}

Dialogs& Dialogs::instance()
{
    static Dialogs real;
    return g_installed ? *g_installed : real;
}

void Dialogs::setInstance(Dialogs* dialogs)
{
    g_installed = dialogs;
}

void Dialogs::setParentWindow(QWidget* parent)
{
    g_parent = parent;
}

QWidget* Dialogs::parentWindow()
{
    if (g_parent)
        return g_parent;
    return QApplication::activeWindow();
}

void showInformation(const QString& text)
{
    Dialogs::instance().message(MessageKind::Information, text, unsigned(Button::Ok));
}

void showError(const QString& text)
{
    Dialogs::instance().message(MessageKind::Error, text, unsigned(Button::Ok));
}

void showWarning(const QString& text)
{
    Dialogs::instance().message(MessageKind::Warning, text, unsigned(Button::Ok));
}

void showPlainMessage(const QString& text)
{
    Dialogs::instance().message(MessageKind::Plain, text, unsigned(Button::Ok));
}

Button confirm(const QString& text, Buttons buttons)
{
    return Dialogs::instance().message(MessageKind::Confirmation, text, buttons);
}

} // namespace platform
