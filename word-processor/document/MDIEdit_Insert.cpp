// TEditForm's insert commands: the date and time, letter openings and endings and the
// special characters, each typed at the caret over the selection.
#include "MDIEdit.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

void TEditForm::installInsertCommands()
{
    QMenu* insert = EditingMenus.value(2);
    insert->addSection(QStringLiteral("Auto Text"));

    QMenu* dates = insert->addMenu(QStringLiteral("Date and Time"));
    for (const InsertTexts::DateTimeItem& item : InsertTexts::dateTimeMenu()) {
        QAction* action = dates->addAction(QString::fromLatin1(item.caption));
        connect(action, &QAction::triggered, this, [this, kind = item.kind] { insertDateTime(kind); });
    }

    QMap<QString, QMenu*> parents;
    for (const InsertTexts::PhraseMenu& phrases : InsertTexts::phraseMenus()) {
        QMenu*& parent = parents[QString::fromLatin1(phrases.parent)];
        if (!parent)
            parent = insert->addMenu(QString::fromLatin1(phrases.parent));
        QMenu* menu = parent->addMenu(QString::fromLatin1(phrases.title));
        for (const InsertTexts::MenuItem& item : phrases.items) {
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            connect(action, &QAction::triggered, this, [this, text = InsertTexts::insertedText(item)] { insertText(text); });
            if (item.separatorAfter)
                menu->addSeparator();
        }
    }

    // One action per character, shared by the menu and the tool button's drop-down.
    QMap<QString, QAction*> characters;
    const auto characterAction = [this, &characters](const InsertTexts::MenuItem& item) {
        QAction*& action = characters[QString::fromUtf8(item.caption)];
        if (!action) {
            action = new QAction(QString::fromUtf8(item.caption), this);
            connect(action, &QAction::triggered, this, [this, text = InsertTexts::insertedText(item)] { insertText(text); });
        }
        return action;
    };
    const auto fill = [&characterAction](QMenu* menu, const QList<InsertTexts::MenuItem>& items) {
        for (const InsertTexts::MenuItem& item : items) {
            if (item.caption)
                menu->addAction(characterAction(item));
            else
                menu->addSeparator();
        }
    };
    QMenu* special = insert->addMenu(QStringLiteral("Special Characters"));
    fill(special, InsertTexts::specialCharactersMenu());
    SpecialCharactersDropDown = new QMenu(this);
    fill(SpecialCharactersDropDown, InsertTexts::specialCharactersDropDown());
    characters.value(QStringLiteral("Opening Smart Quote"))->setShortcut(QKeySequence(QStringLiteral("Shift+F1")));
    characters.value(QStringLiteral("Closing Smart Quote"))->setShortcut(QKeySequence(QStringLiteral("Shift+F2")));

    btnDate = new QAction(QStringLiteral("Insert Current Date"), this);
    btnDate->setToolTip(QStringLiteral("Insert Current Date"));
    btnDate->setStatusTip(QStringLiteral("Inserts the Current System Date."));
    btnTime = new QAction(QStringLiteral("Insert Current Time"), this);
    btnTime->setToolTip(QStringLiteral("Insert Current Time"));
    btnTime->setStatusTip(QStringLiteral("Inserts the Current System Time."));
    connect(btnDate, &QAction::triggered, this, [this] { insertDateTime(InsertTexts::DateTime::CurrentDate); });
    connect(btnTime, &QAction::triggered, this, [this] { insertDateTime(InsertTexts::DateTime::CurrentTime); });
    QAction* specialButton = new QAction(QStringLiteral("Special Characters"), this);
    specialButton->setToolTip(QStringLiteral("Special Characters"));
    specialButton->setStatusTip(QStringLiteral("Inserts Special Characters."));
    specialButton->setMenu(SpecialCharactersDropDown);
    ToolBar1->addSeparator();
    ToolBar1->addAction(btnDate);
    ToolBar1->addAction(btnTime);
    ToolBar1->addAction(specialButton);
    if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(specialButton)))
        button->setPopupMode(QToolButton::InstantPopup);
}

void TEditForm::insertText(const QString& text)
{
    if (!Editor->replaceSelection(text))
        return;
    Editor->setSelection(Editor->selStart() + Editor->selLength(), 0);
}

void TEditForm::insertDateTime(InsertTexts::DateTime kind)
{
    insertText(InsertTexts::dateTimeText(kind, InsertTexts::now()));
}
