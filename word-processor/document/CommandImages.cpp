#include "CommandImages.h"

#include "platform/widgets/ThemeIcons.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QWidget>

namespace {

// A caption as the table knows it: no mnemonic, no shortcut, no trailing dots, no case.
QString key(QString caption)
{
    caption = caption.section(u'\t', 0, 0);
    caption.remove(u'&');
    while (caption.endsWith(u'.'))
        caption.chop(1);
    return caption.trimmed().toLower();
}

} // namespace

const QHash<QString, QString>& commandImageTable()
{
    static const QHash<QString, QString> images = [] {
        const std::pair<const char*, const char*> rows[] = {
            // menus of the bar
            {"file", "document-open"}, {"edit", "edit-paste"}, {"view", "view-preview"}, {"insert", "insert-text"},
            {"format", "format-text-bold"}, {"tools", "configure"}, {"window", "window-new"}, {"help", "help-contents"},
            // File
            {"new", "document-new"}, {"open", "document-open"}, {"save", "document-save"},
            {"save as", "document-save-as"}, {"close", "document-close"}, {"exit", "application-exit"},
            {"exit tavrel scrivora editor", "application-exit"}, {"document history", "document-open-recent"},
            {"templates", "view-list-icons"}, {"print", "document-print"}, {"print preview", "document-print-preview"},
            {"protect document", "document-encrypt"}, {"unprotect document", "document-decrypt"},
            {"export", "document-export"}, {"save selected text as", "document-save-as"},
            // Edit
            {"undo", "edit-undo"}, {"redo", "edit-redo"}, {"cut", "edit-cut"}, {"copy", "edit-copy"},
            {"paste", "edit-paste"}, {"select all", "edit-select-all"}, {"delete", "edit-delete"},
            {"find", "edit-find"}, {"replace", "edit-find-replace"}, {"find and replace", "edit-find-replace"},
            {"goto line #", "go-jump"},
            // View
            {"full width outline layout", "view-split-left-right"}, {"centred outline layout", "view-pages-single"},
            {"full height viewing layout", "view-fullscreen"}, {"print preview thumbnails", "document-print-preview"},
            {"pdf export preview thumbnails", "document-export"}, {"image export preview thumbnails", "insert-image"},
            {"editor side rulers", "kruler-east"}, {"zoom in", "zoom-in"}, {"zoom out", "zoom-out"},
            {"step to next document", "go-next"}, {"tabbed document interface", "tab-new"},
            // Insert
            {"from character map", "character-set"}, {"from equation builder", "insert-math-expression"},
            {"emotional icon", "face-smile-22"}, {"custom text and phrases", "insert-text"},
            {"paragraph divider", "insert-horizontal-rule"}, {"table", "insert-table"},
            {"date and time", "view-calendar-day"}, {"insert current date", "view-calendar-day"},
            {"insert current time", "chronometer"}, {"special characters", "character-set"},
            // Format
            {"bold", "format-text-bold"}, {"italic", "format-text-italic"}, {"underline", "format-text-underline"},
            {"strikeout", "format-text-strikethrough"}, {"superscript", "format-text-superscript"},
            {"subscript", "format-text-subscript"}, {"bullets", "format-list-unordered"},
            {"increase indent", "format-indent-more"}, {"decrease indent", "format-indent-less"},
            {"align left", "format-justify-left"}, {"centre", "format-justify-center"},
            {"center", "format-justify-center"}, {"align right", "format-justify-right"},
            {"justify", "format-justify-fill"}, {"font options", "draw-text"},
            {"all caps", "format-text-uppercase"}, {"small caps", "format-text-lowercase"},
            {"ltr - left to right text", "format-text-direction-ltr"},
            {"rtl - right to left text", "format-text-direction-rtl"}, {"format painter", "edit-paste-style"},
            {"view as rtf code", "draw-text"}, {"paragraph attributes", "document-properties"},
            // Tools, Window, Help
            {"word count", "document-properties"}, {"spell check", "tools-check-spelling"},
            {"tile vertically", "view-split-left-right"}, {"close all documents", "window-close"},
            {"close current document", "document-close"}, {"help in english", "help-contents"},
            {"about", "help-about"}, {"about tavrel scrivora", "help-about"}, {"help index", "help-contents"},
            {"check for updates", "view-refresh"}, {"envelope printer", "mail-message-new"},
            {"the rankelo", "view-sort-ascending"}, {"spreadsheet", "x-office-spreadsheet"},
            {"e-mail", "mail-forward"}, {"online translations", "im-user-online"},
            {"tavrel scrivora options", "configure"},
        };
        QHash<QString, QString> out;
        for (const auto& [caption, name] : rows)
            out.insert(QString::fromLatin1(caption), QString::fromLatin1(name));
        return out;
    }();
    return images;
}

QIcon commandImage(const QString& caption)
{
    const auto found = commandImageTable().constFind(key(caption));
    return found == commandImageTable().constEnd() ? QIcon() : platform::themeIcon(*found);
}

void applyCommandImages(QWidget* form)
{
    QList<QAction*> actions = form->findChildren<QAction*>();
    for (QMenu* menu : form->findChildren<QMenu*>())
        actions << menu->menuAction() << menu->actions();
    for (QAction* action : actions)
        if (action && !action->isSeparator() && action->icon().isNull())
            if (const QIcon image = commandImage(action->text()); !image.isNull())
                action->setIcon(image);
}
