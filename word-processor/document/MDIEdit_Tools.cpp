// The document window's tool-window commands: each shows one long-lived tool
// modally and pastes the clipboard for the result the tool reports.
#include "MDIEdit.h"

#include "CharMaps.h"
#include "CreativeArt.h"
#include "CustomTextPhrases.h"
#include "DllFormU.h"
#include "EmotIcons.h"
#include "EquationBuilder.h"
#include "FormSelector.h"
#include "History.h"
#include "PageDividers.h"
#include "TemplateLibrary.h"
#include "ToolWindows.h"

#include "platform/richedit/RichEdit.h"
#include "platform/richtext/Formats.h"
#include "platform/widgets/Dialogs.h"

#include <QAction>
#include <QFontComboBox>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

bool showModal(QDialog& tool, TEditForm* window, int* result)
{
    const QPointer<TEditForm> alive(window);
    const int shown = platform::Dialogs::instance().execDialog(tool);
    if (result)
        *result = shown;
    return alive && !alive->commands().closed();
}

void TEditForm::installToolCommands()
{
    QMenu* edit = EditingMenus.value(0);
    QMenu* view = EditingMenus.value(1);
    QMenu* insert = EditingMenus.value(2);
    const auto add = [this](QMenu* menu, QAction*& action, const char* text, void (TEditForm::*handler)()) {
        action = menu->addAction(QString::fromLatin1(text));
        connect(action, &QAction::triggered, this, handler);
    };
    add(insert, Table1, "Table...", &TEditForm::btnTableClick);
    Table1->setToolTip(QStringLiteral("Insert Table"));
    Table1->setStatusTip(QStringLiteral("Insert Customized Table."));
    add(insert, Character1, "From Character Map...", &TEditForm::Character1Click);
    Character1->setToolTip(QStringLiteral("Insert from Character Map"));
    Character1->setStatusTip(QStringLiteral("Insert a Symbol From The Character Map."));
    add(insert, FromEquationBuilder1, "From Equation Builder...", &TEditForm::FromEquationBuilder1Click);
    add(insert, EmotionalIcons1, "Emotional Icon...", &TEditForm::EmotionalIcons1Click);
    add(insert, CustomTextPhrases1, "Custom Text and Phrases...", &TEditForm::CustomTextPhrases1Click);
    add(insert, ParagraphDivider1, "Paragraph Divider...", &TEditForm::ParagraphDivider1Click);
    add(insert, CreativeCharacters1, "Colourful Character Art...", &TEditForm::CreativeCharacters1Click);
    add(insert, LinkToFile1, "Link to File...", &TEditForm::LinkToFileClick);
    LinkToFile1->setToolTip(QStringLiteral("Insert Link to File"));
    LinkToFile1->setStatusTip(QStringLiteral("Insert a Link to a File."));
    FileMenu->insertSeparator(FileMenu->actions().value(4));
    OpenTemplateDocument1 = new QAction(QStringLiteral("Templates..."), this);
    DocumentHistory1 = new QAction(QStringLiteral("Document History..."), this);
    DocumentHistory1->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    DocumentHistory1->setToolTip(QStringLiteral("Document History"));
    DocumentHistory1->setStatusTip(QStringLiteral("Open Document History."));
    FileMenu->insertActions(FileMenu->actions().value(4), {OpenTemplateDocument1, DocumentHistory1});
    connect(OpenTemplateDocument1, &QAction::triggered, this, &TEditForm::OpenTemplateDocument1Click);
    connect(DocumentHistory1, &QAction::triggered, this, &TEditForm::btnHistoryClick);
    add(edit, GotoLine1, "Goto Line #...", &TEditForm::GotoLine1Click);
    GotoLine1->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    GotoLine1->setToolTip(QStringLiteral("Go To Line..."));
    // The frame's Window menu holds its key (Ctrl+F8): two holders of one key cancel
    // each other out.
    add(view, FrameFormStep1, "Step To Next Document\tCtrl+F8", &TEditForm::FrameFormStep1Click);
    FrameFormStep1->setIconText(QStringLiteral("Step To Next Document"));
    FrameFormStep1->setStatusTip(QStringLiteral("Step To Next Document - Ctrl+F8"));
    ToolBar1->addSeparator();
    for (QAction* action : {DocumentHistory1, Table1, Character1, LinkToFile1, GotoLine1, FrameFormStep1})
        ToolBar1->addAction(action);
    for (QAction* action : {FromEquationBuilder1, EmotionalIcons1, ParagraphDivider1, CreativeCharacters1})
        Editor->addAction(action); // the editor's pop-up menu

    imgCustomText = panelImage(XiPanel1, "Insert Custom Text...", "Custom Text");
    imgTemplates = panelImage(XiPanel1, "Template Library...", "Templates");
    imgViewDocs = panelImage(XiPanel2, "View Open Documents...", "Open Documents");
    connect(imgCustomText, &QToolButton::clicked, this, &TEditForm::CustomTextPhrases1Click);
    connect(imgTemplates, &QToolButton::clicked, this, &TEditForm::OpenTemplateDocument1Click);
    connect(imgViewDocs, &QToolButton::clicked, this, &TEditForm::imgViewDocsClick);
}

void TEditForm::Character1Click()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->characterMap)
        return;
    commands_.run("Character1Click", CommandGuard::Reentry::Refuse, [this, tools] {
        TDLLForm& map = *tools->characterMap;
        map.isSymbolFont = tools->isSymbolFont;
        const platform::CharAttributes selection = Editor->charAttributes(platform::CharScope::Selection);
        map.FontComboBox1->setCurrentFont(QFont(selection.face));
        int result = 0;
        if (!showModal(map, this, &result) || result != QDialog::Accepted)
            return;
        // The character map's face at the size and colour of the text here.
        platform::CharAttributes font;
        font.mask = platform::CharAttributes::Face | platform::CharAttributes::Size | platform::CharAttributes::Color
                  | platform::CharAttributes::Charset;
        font.face = map.gridFont().family();
        font.sizeTwips = selection.sizeTwips;
        font.color = selection.color;
        const QString shown = map.FontComboBox1->currentFont().family();
        font.charset = tools->isSymbolFont && tools->isSymbolFont(shown) ? 2 : 1;
        const bool selected = Editor->selLength() > 0;
        Editor->setCharAttributes(selected ? platform::CharScope::Selection : platform::CharScope::Word, font);
        if (!selected) // the pasted characters take the insertion format
            Editor->setCharAttributes(platform::CharScope::Selection, font);
        Editor->setFocus();
        Editor->paste();
        RefreshSidePreview();
        (void)commands_.processEvents();
    });
}

void TEditForm::FromEquationBuilder1Click()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->equationBuilder)
        return;
    commands_.run("FromEquationBuilder1Click", CommandGuard::Reentry::Refuse, [this, tools] {
        if (!commands_.processEvents())
            return;
        TfrmEBuilder& builder = *tools->equationBuilder;
        int result = 0;
        if (!showModal(builder, this, &result) || result != QDialog::Accepted)
            return;
        if (builder.InsertAsTextRequested)
            Editor->paste();
        if (builder.InsertAsImageRequested)
            Editor->paste();
        RefreshSidePreview();
        (void)commands_.processEvents();
    });
}

void TEditForm::EmotionalIcons1Click()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->emoticons)
        return;
    commands_.run("EmotionalIcons1Click", CommandGuard::Reentry::Refuse, [this, tools] {
        TfrmEmoticons& picker = *tools->emoticons;
        const bool alive = showModal(picker, this);
        const bool insert = picker.InsertRequested;
        picker.InsertRequested = false;
        if (insert && alive) {
            Editor->paste();
            RefreshSidePreview();
        }
    });
}

void TEditForm::CustomTextPhrases1Click()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->phrases)
        return;
    commands_.run("CustomTextPhrases1Click", CommandGuard::Reentry::Refuse, [this, tools] {
        int result = 0;
        if (showModal(*tools->phrases, this, &result) && result == QDialog::Accepted) {
            Editor->paste();
            RefreshSidePreview();
        }
    });
}

void TEditForm::ParagraphDivider1Click()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->dividers)
        return;
    commands_.run("ParagraphDivider1Click", CommandGuard::Reentry::Refuse, [this, tools] {
        TfrmPageDividers& picker = *tools->dividers;
        const bool alive = showModal(picker, this);
        const bool insert = picker.InsertRequested;
        picker.InsertRequested = false;
        if (!alive || !commands_.processEvents() || !insert)
            return;
        platform::ParaAttributes centred;
        centred.mask = platform::ParaAttributes::Alignment;
        centred.alignment = platform::ParaAlignment::Center;
        Editor->setParaAttributes(centred);
        if (!commands_.processEvents())
            return;
        Editor->paste();
        // A pasted text rule arrives with a paragraph format of its own.
        Editor->setParaAttributes(centred);
        RefreshSidePreview();
    });
}

// The table editor and the character art: paste once for a set flag, which is down
// after every showing, whatever the window did meanwhile.
void TEditForm::pasteForFlag(QDialog& tool, bool& flag)
{
    if (!commands_.processEvents())
        return;
    const bool alive = showModal(tool, this);
    const bool insert = flag;
    flag = false;
    if (!alive || !insert)
        return;
    Editor->paste();
    RefreshSidePreview();
    (void)commands_.processEvents();
}

void TEditForm::btnTableClick()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->tableEditor)
        return;
    commands_.run("btnTableClick", CommandGuard::Reentry::Refuse,
                  [this, tools] { pasteForFlag(*tools->tableEditor, tools->tableEditor->InsertRequested); });
}

void TEditForm::CreativeCharacters1Click()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->characterArt || !tools->artInsertRequested)
        return;
    commands_.run("CreativeCharacters1Click", CommandGuard::Reentry::Refuse,
                  [this, tools] { pasteForFlag(*tools->characterArt, *tools->artInsertRequested); });
}

void TEditForm::LinkToFileClick()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->chooseFile)
        return;
    commands_.run("LinkToFileClick", CommandGuard::Reentry::Refuse, [this, tools] {
        const std::optional<QString> chosen = tools->chooseFile(QStringLiteral("Link To Selected File"));
        if (!chosen || chosen->isEmpty() || !commands_.processEvents())
            return;
        // Blanks would end the detected address; the link click turns them back.
        QString path = *chosen;
        path.replace(QLatin1Char(' '), QLatin1Char('%'));
        Editor->replaceSelection(QStringLiteral("file:") + path);
        RefreshSidePreview();
    });
}

namespace {

// The library and the history may open a window; it takes the focus afterwards.
void focusActiveDocument(ToolWindows& tools)
{
    if (QWidget* active = tools.activeDocument ? tools.activeDocument() : nullptr)
        active->setFocus();
}

} // namespace

void TEditForm::OpenTemplateDocument1Click()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->templates)
        return;
    commands_.run("OpenTemplateDocument1Click", CommandGuard::Reentry::Refuse, [this, tools] {
        const bool alive = showModal(*tools->templates, this);
        focusActiveDocument(*tools);
        if (alive)
            (void)commands_.processEvents();
    });
}

void TEditForm::btnHistoryClick()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->history)
        return;
    commands_.run("btnHistoryClick", CommandGuard::Reentry::Refuse, [this, tools] {
        const bool alive = showModal(*tools->history, this);
        focusActiveDocument(*tools);
        if (alive)
            (void)commands_.processEvents();
    });
}

void TEditForm::GotoLine1Click()
{
    QString answer = QString::number(Editor->caretLine() + 1);
    if (!platform::Dialogs::instance().inputQuery(
            QStringLiteral("Move to"), QStringLiteral("Goto Line Number? (1-%1)").arg(Editor->lineCount()), answer))
        return;
    bool whole = false;
    const int line = answer.trimmed().toInt(&whole);
    if (!whole) {
        platform::showError(QStringLiteral("'%1' is not a valid integer value").arg(answer));
        return;
    }
    // 0 names the caret's own line; a line past the last moves nothing.
    const int start = Editor->lineStart(line == 0 ? Editor->caretLine() : line - 1);
    if (line < 0 || start < 0)
        return;
    Editor->setSelection(start, 0);
}

void TEditForm::FrameFormStep1Click()
{
    if (ToolWindows* tools = host_.toolWindows(); tools && tools->stepToNextDocument)
        tools->stepToNextDocument();
}

void TEditForm::imgViewDocsClick()
{
    ToolWindows* tools = host_.toolWindows();
    if (!tools || !tools->container)
        return;
    commands_.run("imgViewDocsClick", CommandGuard::Reentry::Refuse, [this, tools] {
        if (commands_.processEvents())
            TFormSelectorForm::ShowDocumentSelector(tools->container);
    });
}
