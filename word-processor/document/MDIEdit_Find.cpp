// The document window's Find, Find Next and Find and Replace. The dialogs are the
// editor's own; the frame opens them (DocumentHost::startFind).
#include "MDIEdit.h"

#include "platform/richedit/RichEditFindDialog.h"
#include "platform/widgets/Dialogs.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

void TEditForm::installFindCommands()
{
    QMenu* edit = EditingMenus.value(0);
    edit->addSection(QStringLiteral("Document Search Options"));
    Find1 = edit->addAction(QStringLiteral("Find..."));
    Find1->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    FindNext1 = edit->addAction(QStringLiteral("Find Next"));
    FindNext1->setShortcut(QKeySequence(Qt::Key_F3));
    Findandreplace1 = edit->addAction(QStringLiteral("Find and Replace..."));
    Findandreplace1->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    QToolButton* imgFindReplace = addToolButton(ToolBar1, QStringLiteral("Find"), QStringLiteral("Find and Replace..."), false);
    imgFindReplace->setDefaultAction(Findandreplace1);

    connect(Find1, &QAction::triggered, this, &TEditForm::Find1Click);
    connect(FindNext1, &QAction::triggered, this, &TEditForm::FindNext1Click);
    connect(Findandreplace1, &QAction::triggered, this, &TEditForm::Findandreplace1Click);
    connect(Editor, &platform::RichEdit::textNotFound, this, &TEditForm::EditorTextNotFound);
    connect(Editor, &platform::RichEdit::replacedAll, this, [](const QString& text, int count) {
        if (count > 0)
            platform::showInformation(QStringLiteral("%1 replacement(s) of \"%2\" made.").arg(count).arg(text));
    });
}

void TEditForm::Find1Click() { host_.startFind(false); }

void TEditForm::Findandreplace1Click() { host_.startFind(true); }

void TEditForm::openFindDialog()
{
    if (!commands_.closed())
        Editor->showFindDialog(Editor->selectedText());
}

void TEditForm::openReplaceDialog()
{
    // An empty replacement leaves the dialog's own.
    if (!commands_.closed())
        Editor->showReplaceDialog(Editor->selectedText(), QString());
}

void TEditForm::FindNext1Click()
{
    if (!Editor->repeatFind())
        platform::Dialogs::instance().beep();
    FocusEditor();
}

void TEditForm::EditorTextNotFound(const QString& text)
{
    platform::showWarning(QStringLiteral("Text \"%1\" not found.").arg(text));
}
