// The document window's paragraph formatting: alignment, indent steps, bullets and
// numbering, presets, direction and the paragraph dialog.
#include "FormatCommands.h"
#include "MDIEdit.h"
#include "ParaFmt.h"

#include "platform/widgets/Dialogs.h"

#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

using platform::CharAttributes;
using platform::ParaAttributes;

void TEditForm::installParagraphCommands()
{
    QMenu* format = EditingMenus.value(3);
    ToolBar2->addSeparator();
    btnLeft = addToolButton(ToolBar2, QStringLiteral("Left"), QStringLiteral("Left Align"), true);
    btnCenter = addToolButton(ToolBar2, QStringLiteral("Center"), QStringLiteral("Center"), true);
    btnRight = addToolButton(ToolBar2, QStringLiteral("Right"), QStringLiteral("Right Align"), true);
    btnJustify = addToolButton(ToolBar2, QStringLiteral("Justify"), QStringLiteral("Justify"), true);
    ToolBar2->addSeparator();
    btnIndent = addToolButton(ToolBar2, QStringLiteral("\u2192|"), QStringLiteral("Increase Indent"), false);
    btnDedent = addToolButton(ToolBar2, QStringLiteral("|\u2190"), QStringLiteral("Decrease Indent"), false);
    btnFirstIndentP = addToolButton(ToolBar2, QStringLiteral("\u21A6"), QStringLiteral("Increase Hanging Indent"), false);
    btnFirstIndentM = addToolButton(ToolBar2, QStringLiteral("\u21A4"), QStringLiteral("Decrease Hanging Indent"), false);
    ToolBar2->addSeparator();
    btnBullet = addToolButton(ToolBar2, QStringLiteral("\u2022 \u2261"), QStringLiteral("Bullets"), true);
    btnNumbering = addToolButton(ToolBar2, QStringLiteral("1. \u2261"), QStringLiteral("Numbering"), true);
    ToolBar2->addSeparator();
    btnParagraph = addToolButton(ToolBar2, QStringLiteral("\u00B6"), QStringLiteral("Paragraph Attributes"), false);
    btnParagraph->setPopupMode(QToolButton::MenuButtonPopup);

    auto item = [this](QMenu* menu, const char* text, bool checkable = false) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setCheckable(checkable);
        return a;
    };
    QAction* direction = RightToLeft1; // the direction items stay last
    QMenu* numbering = new QMenu(QStringLiteral("Bullets and Numbering"), format);
    QAction* None1 = item(numbering, "None");
    QAction* NumDecimal = item(numbering, "Decimal Numbers", true);
    QAction* NumLowerCaseLetters = item(numbering, "Lower Case Letters", true);
    QAction* NumUpperCaseLetters = item(numbering, "Upper Case Letters", true);
    QAction* NumLowerCaseRoman = item(numbering, "Lower Case Roman", true);
    QAction* NumUpperCaseRoman = item(numbering, "Upper Case Roman", true);
    numbering->addSeparator();
    Bullets1 = item(numbering, "Default Bullet", true);
    QAction* SmallBullet1 = item(numbering, "Small Bullet");
    QAction* HollowBlock1 = item(numbering, "Hollow Block");
    numbering->addSeparator();
    QMenu* styles = numbering->addMenu(QStringLiteral("Numbering Style"));
    for (const char* text : {"None", "Period", "Parenthesis", "Enclosed"})
        NumberingStyleChecks << item(styles, text, true);
    NumberingChecks = {Bullets1, NumDecimal, NumLowerCaseLetters, NumUpperCaseLetters, NumLowerCaseRoman, NumUpperCaseRoman};
    format->insertSection(direction, QStringLiteral("Paragraph Formatting"));
    format->insertMenu(direction, numbering);

    QMenu* presets = new QMenu(QStringLiteral("Paragraph Presets"), format);
    QAction* single = item(presets, "Single Line Spacing");
    QAction* oneAndHalf = item(presets, "1.5 Line Spacing");
    QAction* twice = item(presets, "Double Line Spacing");
    presets->addSeparator();
    QAction* heading1 = item(presets, "Heading 1 - Bold / Size 16");
    QAction* heading2 = item(presets, "Heading 2 - Bold / Italic / Size 14");
    QAction* heading3 = item(presets, "Heading 3 - Bold / Size 13");
    QAction* normal = item(presets, "Normal Default Text");
    presets->addSeparator();
    QAction* pageBreak = item(presets, "Insert a Page Break");
    pageBreak->setStatusTip(QStringLiteral("Only relevant when creating a ' *.doc ' document."));
    format->insertMenu(direction, presets);
    ParagraphAttributes1 = new QAction(QStringLiteral("Paragraph Attributes..."), this);
    ParagraphAttributes1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+A")));
    format->insertAction(direction, ParagraphAttributes1);
    format->insertSeparator(direction);

    ParaPopUp = new QMenu(this);
    ParaPopUp->addActions(presets->actions());
    ParaPopUp->addSeparator();
    ParaPopUp->addMenu(QStringLiteral("Track Changes"))
        ->addActions({MarkasRevisedText1, AcceptChangesMade1, RejectSelectedText1});
    ParaPopUp->addSeparator();
    ParaPopUp->addAction(LeftToRight1);
    ParaPopUp->addAction(RightToLeft1);
    btnParagraph->setMenu(ParaPopUp);

    for (QToolButton* b : {btnLeft, btnCenter, btnRight, btnJustify})
        connect(b, &QToolButton::clicked, this, [this, b] { btnLeftClick(b); });
    connect(btnIndent, &QToolButton::clicked, this, &TEditForm::btnIndentClick);
    connect(btnDedent, &QToolButton::clicked, this, &TEditForm::btnDedentClick);
    connect(btnFirstIndentP, &QToolButton::clicked, this, &TEditForm::btnFirstIndentPClick);
    connect(btnFirstIndentM, &QToolButton::clicked, this, &TEditForm::btnFirstIndentMClick);
    connect(btnBullet, &QToolButton::clicked, this, &TEditForm::btnBulletClick);
    connect(btnNumbering, &QToolButton::clicked, this, &TEditForm::btnNumberingClick);
    connect(btnParagraph, &QToolButton::clicked, this, &TEditForm::btnParagraphClick);
    connect(ParagraphAttributes1, &QAction::triggered, this, &TEditForm::btnParagraphClick);
    connect(None1, &QAction::triggered, this, [this] { NumberingItemClick(0); });
    for (int i = 0; i < NumberingChecks.size(); ++i)
        connect(NumberingChecks[i], &QAction::triggered, this, [this, i] { NumberingItemClick(i + 1); });
    connect(HollowBlock1, &QAction::triggered, this, [this] { NumberingItemClick(7); });
    connect(SmallBullet1, &QAction::triggered, this, [this] { NumberingItemClick(8); });
    for (int i = 0; i < NumberingStyleChecks.size(); ++i)
        connect(NumberingStyleChecks[i], &QAction::triggered, this, [this, i] { NumberingStyleClick(i); });
    connect(single, &QAction::triggered, this, &TEditForm::SingleLineSpacing1Click);
    connect(oneAndHalf, &QAction::triggered, this, &TEditForm::OneAndHalfLineSpacing1Click);
    connect(twice, &QAction::triggered, this, &TEditForm::DoubleLineSpacing1Click);
    connect(heading1, &QAction::triggered, this, [this] { HeadingClick(1); });
    connect(heading2, &QAction::triggered, this, [this] { HeadingClick(2); });
    connect(heading3, &QAction::triggered, this, [this] { HeadingClick(3); });
    connect(normal, &QAction::triggered, this, &TEditForm::NormalDefaultText1Click);
    connect(pageBreak, &QAction::triggered, this, &TEditForm::PageBreak1Click);
    connect(RightToLeft1, &QAction::triggered, this, &TEditForm::SetRightToLeft);
    connect(LeftToRight1, &QAction::triggered, this, &TEditForm::SetLeftToRight);
}

void TEditForm::btnLeftClick(QToolButton* sender)
{
    for (QToolButton* b : {btnLeft, btnCenter, btnRight, btnJustify})
        b->setChecked(false);
    sender->setChecked(true);
    ParaAttributes a;
    a.mask = ParaAttributes::Alignment;
    if (btnRight->isChecked()) {
        a.alignment = platform::ParaAlignment::Right;
    } else if (btnCenter->isChecked()) {
        a.alignment = platform::ParaAlignment::Center;
    } else if (btnJustify->isChecked()) {
        Editor->setAdvancedTypography(true);
        a.alignment = platform::ParaAlignment::Justify;
    }
    Editor->setParaAttributes(a);
    RefreshSidePreview();
}

namespace {

// One indent step on the cached value: the message at the limit, else the write.
void stepIndent(TEditForm& w, FormatCommands::IndentStep step, int& cached, std::uint32_t field)
{
    const FormatCommands::IndentStepResult r = FormatCommands::stepIndent(step, cached);
    if (r.atLimit) {
        platform::showInformation(r.message);
        return;
    }
    ParaAttributes a;
    a.mask = field;
    a.startIndent = a.offset = r.value * 20;
    w.Editor->setParaAttributes(a);
    cached = r.value;
    w.RefreshSidePreview();
    (void)w.commands().processEvents();
}

} // namespace

void TEditForm::btnIndentClick()
{
    stepIndent(*this, FormatCommands::IndentStep::Increase, CaretFirstIndent, ParaAttributes::StartIndent);
}

void TEditForm::btnDedentClick()
{
    stepIndent(*this, FormatCommands::IndentStep::Decrease, CaretFirstIndent, ParaAttributes::StartIndent);
}

void TEditForm::btnFirstIndentPClick()
{
    stepIndent(*this, FormatCommands::IndentStep::IncreaseHanging, CaretLeftIndent, ParaAttributes::Offset);
}

void TEditForm::btnFirstIndentMClick()
{
    stepIndent(*this, FormatCommands::IndentStep::DecreaseHanging, CaretLeftIndent, ParaAttributes::Offset);
}

void TEditForm::ClearNumberingChecks()
{
    for (QAction* a : NumberingChecks)
        a->setChecked(false);
}

void TEditForm::ClearNumberingStyleChecks()
{
    for (QAction* a : NumberingStyleChecks)
        a->setChecked(false);
}

void TEditForm::setNumbering(platform::Numbering numbering)
{
    QTextCursor range = Editor->textCursor();
    FormatCommands::setParagraphNumbering(range, numbering);
}

void TEditForm::btnBulletClick()
{
    if (Updating)
        return;
    const bool on = Bullets1->isChecked();
    ClearNumberingChecks();
    if (on) {
        btnBullet->setChecked(false);
        setNumbering(platform::Numbering::None);
    } else {
        btnBullet->setChecked(true);
        btnNumbering->setChecked(false);
        Bullets1->setChecked(true);
        setNumbering(platform::Numbering::Bullet);
    }
    RefreshSidePreview();
}

void TEditForm::btnNumberingClick()
{
    if (Updating)
        return;
    if (NumberingChecks[1]->isChecked()) {
        ClearNumberingChecks();
        btnNumbering->setChecked(false);
        setNumbering(platform::Numbering::None);
    } else {
        NumberingStyleClick(1);
        btnNumbering->setChecked(true);
        btnBullet->setChecked(false);
        NumberingItemClick(2);
    }
    RefreshSidePreview();
}

void TEditForm::NumberingItemClick(int numbering)
{
    if (numbering >= 2 && numbering <= 6) {
        ClearNumberingChecks();
        NumberingChecks[numbering - 1]->setChecked(true);
    }
    if (numbering == 7 || numbering == 8) {
        // The small bullet and the hollow block set their own hanging indent.
        ParaAttributes kind;
        kind.mask = ParaAttributes::NumberingKind;
        kind.numbering = platform::Numbering(numbering);
        Editor->setParaAttributes(kind);
        ParaAttributes hanging;
        hanging.mask = ParaAttributes::Offset;
        hanging.offset = 20 * 20;
        Editor->setParaAttributes(hanging);
        return;
    }
    setNumbering(platform::Numbering(numbering));
}

void TEditForm::NumberingStyleClick(int item)
{
    // The items' values 0x2300, 0x2200, 0x2000 and 0x2100 less the 0x2000 bit.
    static constexpr platform::NumberingStyle kStyles[] = {
        platform::NumberingStyle::Plain, platform::NumberingStyle::Period,
        platform::NumberingStyle::Parenthesis, platform::NumberingStyle::Enclosed};
    if (item < 0 || item >= NumberingStyleChecks.size())
        return;
    ClearNumberingStyleChecks();
    NumberingStyleChecks[item]->setChecked(true);
    ParaAttributes a;
    a.mask = ParaAttributes::NumberingStyleField;
    a.numberingStyle = kStyles[item];
    Editor->setParaAttributes(a);
}

namespace {

void setLineSpacing(TEditForm& w, platform::LineSpacingRule rule, std::optional<int> value)
{
    ParaAttributes a = w.Editor->paraAttributes();
    a.mask = ParaAttributes::LineSpacing;
    a.lineSpacingRule = rule;
    if (value)
        a.lineSpacing = *value;
    w.Editor->setParaAttributes(a);
    w.RefreshSidePreview();
    (void)w.commands().processEvents();
}

} // namespace

void TEditForm::SingleLineSpacing1Click() { setLineSpacing(*this, platform::LineSpacingRule::Single, std::nullopt); }

void TEditForm::OneAndHalfLineSpacing1Click()
{
    const int points = shownPointSize(Editor->charAttributes(platform::CharScope::Selection));
    setLineSpacing(*this, platform::LineSpacingRule::AtLeast, FormatCommands::oneAndHalfSpacing(points) * 20);
}

void TEditForm::DoubleLineSpacing1Click() { setLineSpacing(*this, platform::LineSpacingRule::Multiple, 2 * 20); }

namespace {

void setSpaces(platform::RichEdit& editor, int before, int after)
{
    ParaAttributes a;
    a.mask = ParaAttributes::SpaceBefore | ParaAttributes::SpaceAfter;
    a.spaceBefore = before * 20;
    a.spaceAfter = after * 20;
    editor.setParaAttributes(a);
}

void setKeepNext(platform::RichEdit& editor, bool on)
{
    ParaAttributes a;
    a.mask = ParaAttributes::KeepNext;
    a.keepNext = on;
    editor.setParaAttributes(a);
}

void setDefaultCharFormat(platform::RichEdit& editor)
{
    CharAttributes d = editor.charAttributes(platform::CharScope::Default);
    d.mask = CharAttributes::All;
    editor.setCharAttributes(platform::CharScope::Selection, d);
}

} // namespace

void TEditForm::HeadingClick(int level)
{
    HeadingActive = true;
    ParaAttributes style;
    style.mask = ParaAttributes::StyleIndex;
    style.style = level;
    Editor->setParaAttributes(style);
    setKeepNext(*Editor, true);
    CharAttributes kerning;
    kerning.mask = CharAttributes::Kerning;
    kerning.kerningHalfPoints = 32; // kerning from 16 points up
    Editor->setCharAttributes(platform::CharScope::Word, kerning);
    setSpaces(*Editor, 12, 3);
    CharAttributes look;
    look.mask = CharAttributes::Style | CharAttributes::Size;
    look.bold = true;
    look.italic = level == 2;
    look.sizeTwips = (level == 1 ? 16 : level == 2 ? 14 : 13) * 20;
    Editor->setCharAttributes(platform::CharScope::Selection, look);
}

void TEditForm::NormalDefaultText1Click()
{
    HeadingActive = false;
    setKeepNext(*Editor, false);
    CharAttributes kerning;
    kerning.mask = CharAttributes::Kerning;
    kerning.kerningHalfPoints = 0;
    Editor->setCharAttributes(platform::CharScope::Word, kerning);
    setDefaultCharFormat(*Editor);
    setSpaces(*Editor, 0, 0);
}

void TEditForm::EditorKeyUp(int key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !HeadingActive)
        return;
    HeadingActive = false;
    setKeepNext(*Editor, false);
    setDefaultCharFormat(*Editor);
    setSpaces(*Editor, 0, 0);
}

void TEditForm::PageBreak1Click()
{
    ParaAttributes a;
    a.mask = ParaAttributes::PageBreakBefore;
    a.pageBreakBefore = true;
    Editor->setParaAttributes(a);
    platform::showInformation(QStringLiteral("A page break has been inserted.\r\rThe page break is only relevant\r"
                                             "when creating MS-Word documents."));
}

namespace {

void setDirection(TEditForm& w, bool rightToLeft)
{
    ParaAttributes a;
    a.mask = ParaAttributes::Rtl;
    a.rtl = rightToLeft;
    w.Editor->setParaAttributes(a);
    w.RightToLeft1->setChecked(rightToLeft);
    w.LeftToRight1->setChecked(!rightToLeft);
}

} // namespace

void TEditForm::SetRightToLeft() { setDirection(*this, true); }

void TEditForm::SetLeftToRight() { setDirection(*this, false); }

void TEditForm::btnParagraphClick()
{
    commands_.run("paragraph", CommandGuard::Reentry::Refuse, [this] {
        // Each paragraph's own format comes back on Cancel, with the modified flag.
        const FormatCommands::ParagraphSnapshot kept = FormatCommands::saveParagraphs(Editor->textCursor());
        const bool modified = Editor->isModified();
        if (!commands_.processEvents())
            return;
        const QPointer<TEditForm> alive(this);
        const bool ok = ShowParagraphDialog(*Editor);
        if (!alive || commands_.closed())
            return;
        if (!ok) {
            FormatCommands::restoreParagraphs(*Editor->document(), kept);
            SetModifiedStatus(modified);
        }
        if (!commands_.processEvents())
            return;
        RefreshSidePreview();
        FocusEditor();
    });
}
