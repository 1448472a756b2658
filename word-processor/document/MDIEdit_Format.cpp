// The document window's character formatting: the formatting tool bar, the Format
// menu's character items, the selection sync and revision marks.
#include "FormatCommands.h"
#include "MDIEdit.h"

#include "platform/widgets/Dialogs.h"
#include "platform/widgets/FontDialog.h"
#include "platform/widgets/SpinEdit.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFontComboBox>
#include <QFontInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using platform::CharAttributes;
using platform::CharScope;

namespace {

// A tool button whose down state is set by the selection sync only: a click runs
// its command and leaves the state to the next sync.
class SyncButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void nextCheckState() override {}
};

// Opening the font box widens its list to 315 pixels.
class FontBoxWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::Enter)
            if (auto* box = qobject_cast<QComboBox*>(watched))
                box->view()->setMinimumWidth(315);
        return false;
    }
};

// The font dialog's choice as one write: face, size, style and colour. The dialog
// shows automatic text as black; text that was automatic stays so unless another
// colour was picked.
CharAttributes fontAttributes(const QFont& font, const QColor& colour, const QColor& before)
{
    CharAttributes a;
    a.mask = CharAttributes::Style | CharAttributes::Size | CharAttributes::Face | CharAttributes::Color;
    a.bold = font.bold();
    a.italic = font.italic();
    a.underline = font.underline();
    a.strikeOut = font.strikeOut();
    a.sizeTwips = int(font.pointSizeF() * 20);
    a.face = font.family();
    a.color = !before.isValid() && colour == QColor(Qt::black) ? QColor() : colour;
    return a;
}

} // namespace

QToolButton* TEditForm::addToolButton(QToolBar* bar, const QString& text, const QString& hint, bool sync)
{
    QToolButton* b = sync ? new SyncButton(bar) : new QToolButton(bar);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(sync);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

void TEditForm::installFormatCommands()
{
    QMenu* format = EditingMenus.value(3);
    QMenu* tools = EditingMenus.value(4);

    // --- tool bar ---
    FontName = new QFontComboBox(ToolBar2);
    FontName->setToolTip(QStringLiteral("Font"));
    FontName->setFontFilters(QFontComboBox::AllFonts);
    FontName->installEventFilter(new FontBoxWatcher(FontName));
    ToolBar2->addWidget(FontName);
    FontSize1 = new platform::SpinEdit(ToolBar2);
    FontSize1->setToolTip(QStringLiteral("Text Size"));
    FontSize1->setRange(4, 500);
    FontSize1->setSingleStep(2);
    FontSize1->setValue(10);
    ToolBar2->addWidget(FontSize1);

    auto bold = [](QToolButton* b, bool bold, bool italic, bool underline) {
        QFont f = b->font();
        f.setBold(bold);
        f.setItalic(italic);
        f.setUnderline(underline);
        b->setFont(f);
    };
    btnBold = addToolButton(ToolBar2, QStringLiteral("B"), QStringLiteral("Bold"), true);
    bold(btnBold, true, false, false);
    btnItalic = addToolButton(ToolBar2, QStringLiteral("I"), QStringLiteral("Italic"), true);
    bold(btnItalic, false, true, false);
    btnUnderline = addToolButton(ToolBar2, QStringLiteral("U"), QStringLiteral("Underline"), true);
    bold(btnUnderline, false, false, true);
    btnSub = addToolButton(ToolBar2, QStringLiteral("x\u00B2"), QStringLiteral("Superscript"), true);
    btnSup = addToolButton(ToolBar2, QStringLiteral("x\u2082"), QStringLiteral("Subscript"), true);
    btnTextColour = addToolButton(ToolBar2, QStringLiteral("A"), QStringLiteral("Font Colour"), false);
    btnBackColour = addToolButton(ToolBar2, QStringLiteral("ab"), QStringLiteral("Highlight Colour"), false);
    btnSpellCheck = addToolButton(ToolBar2, QStringLiteral("F"), QStringLiteral("Font Dialog"), false);

    // --- Format menu ---
    auto item = [this](QMenu* menu, const char* text, const char* shortcut = nullptr, bool checkable = false) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        if (shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        a->setCheckable(checkable);
        return a;
    };
    QAction* first = format->actions().value(0);
    Font2 = new QAction(QStringLiteral("Font Options..."), this);
    Font2->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+O")));
    format->insertSection(first, QStringLiteral("Visual Text Effects"));
    format->insertAction(first, Font2);
    QMenu* standard = new QMenu(QStringLiteral("Standard Text"), format);
    Bold1 = item(standard, "Bold", "Ctrl+B", true);
    Italic1 = item(standard, "Italic", "Ctrl+I", true);
    Underline1 = item(standard, "Underline", "Ctrl+U", true);
    Superscript1 = item(standard, "Superscript", nullptr, true);
    Subscript1 = item(standard, "Subscript", nullptr, true);
    format->insertMenu(first, standard);
    QMenu* effects = new QMenu(QStringLiteral("Special Effects"), format);
    HiddenText1 = item(effects, "Hidden Text", nullptr, true);
    DisabledText1 = item(effects, "Disabled Text", nullptr, true);
    ProtectedText1 = item(effects, "Protected Text", nullptr, true);
    format->insertMenu(first, effects);
    QMenu* underline = new QMenu(QStringLiteral("Underline Type"), format);
    for (const char* text : {"Single", "Thick", "Wave", "DashDotDot", "DashDot", "Dash", "Dotted"})
        UnderlineTypeItems << item(underline, text, nullptr, true);
    underline->addSeparator();
    QMenu* colours = underline->addMenu(QStringLiteral("Line Colour"));
    for (const char* text : {"Automatic", "Blue", "Aqua", "Lime", "Purple", "Red", "Yellow"})
        UnderlineColourItems << item(colours, text, nullptr, true);
    UnderlineTypeItems[0]->setChecked(true);
    UnderlineColourItems[0]->setChecked(true);
    format->insertMenu(first, underline);

    QMenu* track = tools->addMenu(QStringLiteral("Track Changes"));
    MarkasRevisedText1 = item(track, "Mark as Revised Text");
    QAction* EndRevisedText1 = item(track, "End Revised Text");
    AcceptChangesMade1 = item(track, "Accept Changes Made");
    RejectSelectedText1 = item(track, "Reject Selected Changes");

    FontDialog1 = new platform::FontDialog(this);
    FontDialog1->setApplyButtonVisible(true);

    // --- signals ---
    connect(Editor, &QTextEdit::selectionChanged, this, &TEditForm::EditorSelectionChange);
    connect(Editor, &platform::RichEdit::protectChange, this, &TEditForm::EditorProtectChange);
    connect(FontName, &QFontComboBox::currentFontChanged, this, &TEditForm::FontNameChange);
    connect(FontName, qOverload<int>(&QComboBox::activated), this, &TEditForm::FocusEditor);
    connect(FontSize1, &platform::SpinEdit::upClicked, this, &TEditForm::FontSize1Change);
    connect(FontSize1, &platform::SpinEdit::downClicked, this, &TEditForm::FontSize1Change);
    connect(FontSize1, &platform::SpinEdit::enterPressed, this, &TEditForm::FontSize1KeyDown);
    connect(btnBold, &QToolButton::clicked, this, &TEditForm::Bold1Click);
    // These commands decide by the item's check as it was before the click, which
    // Qt has already inverted when the item reports its trigger.
    auto byCheck = [this](QAction* item, void (TEditForm::*command)()) {
        connect(item, &QAction::triggered, this, [this, item, command](bool checked) {
            item->setChecked(!checked);
            (this->*command)();
        });
    };
    byCheck(Bold1, &TEditForm::Bold1Click);
    connect(btnItalic, &QToolButton::clicked, this, &TEditForm::Italic1Click);
    byCheck(Italic1, &TEditForm::Italic1Click);
    connect(btnUnderline, &QToolButton::clicked, this, &TEditForm::Underline1Click);
    byCheck(Underline1, &TEditForm::Underline1Click);
    connect(btnSub, &QToolButton::clicked, this, &TEditForm::Superscript1Click);
    byCheck(Superscript1, &TEditForm::Superscript1Click);
    connect(btnSup, &QToolButton::clicked, this, &TEditForm::Subscript1Click);
    byCheck(Subscript1, &TEditForm::Subscript1Click);
    connect(btnTextColour, &QToolButton::clicked, this, &TEditForm::btnTextColourClick);
    connect(btnBackColour, &QToolButton::clicked, this, &TEditForm::btnBackColourClick);
    connect(btnSpellCheck, &QToolButton::clicked, this, &TEditForm::Font1Click);
    connect(Font2, &QAction::triggered, this, &TEditForm::Font1Click);
    connect(HiddenText1, &QAction::triggered, this, &TEditForm::HiddenText1Click);
    connect(DisabledText1, &QAction::triggered, this, &TEditForm::DisabledText1Click);
    connect(ProtectedText1, &QAction::triggered, this, &TEditForm::ProtectedText1Click);
    for (int i = 0; i < UnderlineTypeItems.size(); ++i)
        connect(UnderlineTypeItems[i], &QAction::triggered, this, [this, i] { UnderlineTypeClick(i); });
    for (int i = 0; i < UnderlineColourItems.size(); ++i)
        connect(UnderlineColourItems[i], &QAction::triggered, this, [this, i] { UnderlineColourClick(i); });
    connect(MarkasRevisedText1, &QAction::triggered, this, &TEditForm::MarkasRevisedText1Click);
    connect(EndRevisedText1, &QAction::triggered, this, &TEditForm::AcceptChangesMade1Click);
    connect(AcceptChangesMade1, &QAction::triggered, this, &TEditForm::AcceptChangesMade1Click);
    connect(RejectSelectedText1, &QAction::triggered, this, &TEditForm::RejectSelectedText1Click);
    connect(FontDialog1, &platform::FontDialog::applied, this, [this](const QFont& font, const QColor& colour) {
        writeSelection(fontAttributes(font, colour, Editor->charAttributes(CharScope::Selection).color));
    });
}

CharScope TEditForm::TargetAttributes() const
{
    return Editor->selLength() >= 1 ? CharScope::Selection : CharScope::Word;
}

void TEditForm::FocusEditor()
{
    if (Editor->isVisible() && Editor->isEnabled() && Editor->window()->isVisible())
        Editor->setFocus();
}

int TEditForm::shownPointSize(const CharAttributes& attributes) const
{
    if (attributes.sizeTwips > 0)
        return attributes.sizeTwips / 20;
    return QFontInfo(Editor->document()->defaultFont()).pointSize();
}

void TEditForm::writeTarget(const CharAttributes& attributes)
{
    Editor->setCharAttributes(TargetAttributes(), attributes);
}

void TEditForm::writeSelection(const CharAttributes& attributes)
{
    Editor->setCharAttributes(CharScope::Selection, attributes);
}

void TEditForm::EditorSelectionChange()
{
    Updating = true;
    const auto done = qScopeGuard([this] { Updating = false; });
    syncFormatControls();
    // 9.
    UpdateStatusBar();
}

void TEditForm::syncFormatControls()
{
    // 1.
    const platform::ParaAttributes para = Editor->paraAttributes();
    CaretFirstIndent = para.startIndent / 20;
    CaretLeftIndent = para.offset / 20;
    // Reading the word view reads the selection, so one read serves both.
    const CharAttributes chars = Editor->charAttributes(CharScope::Selection);
    // 2.
    btnBold->setChecked(chars.bold);
    Bold1->setChecked(chars.bold);
    btnItalic->setChecked(chars.italic);
    Italic1->setChecked(chars.italic);
    btnUnderline->setChecked(chars.underline);
    Underline1->setChecked(chars.underline);
    // 3.
    const int numbering = int(para.numbering);
    btnBullet->setChecked(numbering == 1);
    btnNumbering->setChecked(numbering == 2);
    for (int i = 0; i < NumberingChecks.size(); ++i)
        NumberingChecks[i]->setChecked(numbering == i + 1);
    // 4.
    btnSub->setChecked(chars.script == platform::Script::Superscript);
    Superscript1->setChecked(btnSub->isChecked());
    btnSup->setChecked(chars.script == platform::Script::Subscript);
    Subscript1->setChecked(btnSup->isChecked());
    // 5.
    FontSize1->setValue(shownPointSize(chars));
    // 6.
    if (!chars.face.isEmpty() && faceInFontBox() != chars.face)
        showFaceInFontBox(chars.face);
    // 7.
    ProtectedText1->setChecked(chars.isProtected);
    DisabledText1->setChecked(chars.disabled);
    HiddenText1->setChecked(chars.hidden);
    // 8.
    btnLeft->setChecked(para.alignment == platform::ParaAlignment::Left);
    btnRight->setChecked(para.alignment == platform::ParaAlignment::Right);
    btnCenter->setChecked(para.alignment == platform::ParaAlignment::Center);
    btnJustify->setChecked(para.alignment == platform::ParaAlignment::Justify);
}

void TEditForm::EditorProtectChange(int, int, bool& allow) { allow = AllowProtectedChange; }

void TEditForm::Bold1Click()
{
    CharAttributes a = Editor->charAttributes(TargetAttributes());
    a.mask = CharAttributes::Style;
    a.bold = !Bold1->isChecked();
    writeTarget(a);
    Bold1->setChecked(a.bold);
}

void TEditForm::Italic1Click()
{
    CharAttributes a = Editor->charAttributes(TargetAttributes());
    a.mask = CharAttributes::Style;
    a.italic = !Italic1->isChecked();
    writeTarget(a);
    Italic1->setChecked(a.italic);
}

void TEditForm::Underline1Click()
{
    if (Underline1->isChecked()) {
        CharAttributes a = Editor->charAttributes(TargetAttributes());
        a.mask = CharAttributes::Style;
        a.underline = false;
        writeTarget(a);
        Underline1->setChecked(false);
    } else {
        writeUnderlineType(UnderlineType, UnderlineColour);
        Underline1->setChecked(true);
    }
}

void TEditForm::writeUnderlineType(int type, int colour)
{
    const std::uint8_t byte = FormatCommands::underlineTypeByte(type, colour);
    CharAttributes a;
    a.mask = CharAttributes::UnderlineType;
    a.underlineKind = FormatCommands::underlineKindOf(byte);
    a.underlineColourCode = FormatCommands::underlineColourCodeOf(byte);
    Editor->setCharAttributes(CharScope::Word, a);
}

void TEditForm::Superscript1Click()
{
    CharAttributes a;
    a.mask = CharAttributes::ScriptPosition;
    a.script = Superscript1->isChecked() ? platform::Script::None : platform::Script::Superscript;
    writeTarget(a);
    Superscript1->setChecked(!Superscript1->isChecked());
}

void TEditForm::Subscript1Click()
{
    CharAttributes a;
    a.mask = CharAttributes::ScriptPosition;
    a.script = Subscript1->isChecked() ? platform::Script::None : platform::Script::Subscript;
    writeTarget(a);
    Subscript1->setChecked(!Subscript1->isChecked());
}

void TEditForm::UnderlineTypeClick(int item)
{
    if (item < 0 || item >= UnderlineTypeItems.size())
        return;
    UnderlineType = std::uint8_t(FormatCommands::kUnderlineTypes[item]);
    writeUnderlineType(UnderlineType, UnderlineColour);
    for (int i = 0; i < UnderlineTypeItems.size(); ++i)
        UnderlineTypeItems[i]->setChecked(i == item);
}

void TEditForm::UnderlineColourClick(int item)
{
    if (item < 0 || item >= UnderlineColourItems.size())
        return;
    UnderlineColour = std::uint16_t(FormatCommands::kUnderlineColours[item]);
    for (int i = 0; i < UnderlineColourItems.size(); ++i)
        UnderlineColourItems[i]->setChecked(i == item);
}

bool TEditForm::IsSymbolFont(const QString& name) const
{
    const QStringList fonts = host_.symbolFonts();
    return std::any_of(fonts.begin(), fonts.end(), [&](const QString& f) { return f == name; });
}

void TEditForm::showFaceInFontBox(const QString& face)
{
    FontBoxFace = face;
    FontName->setCurrentFont(QFont(face));
}

QString TEditForm::faceInFontBox() const
{
    const QString shown = FontName->currentFont().family();
    if (!FontBoxFace.isEmpty() && QFontInfo(QFont(FontBoxFace)).family() == shown)
        return FontBoxFace;
    return shown;
}

void TEditForm::FontNameChange()
{
    if (Updating)
        return;
    const QString name = faceInFontBox();
    if (!commands_.processEvents())
        return;
    CharAttributes face;
    face.mask = CharAttributes::Face;
    face.face = name;
    writeTarget(face);
    if (!commands_.processEvents())
        return;
    CharAttributes charset;
    charset.mask = CharAttributes::Charset;
    charset.charset = IsSymbolFont(name) ? 2 : 1;
    writeTarget(charset);
    (void)commands_.processEvents();
}

void TEditForm::FontSize1Change()
{
    if (Updating)
        return;
    const int value = FormatCommands::evenFontSize(FontSize1->value());
    if (value != FontSize1->value()) {
        const QSignalBlocker quiet(FontSize1);
        FontSize1->setValue(value);
    }
    if (FontSize1->value() > 3) {
        CharAttributes a;
        a.mask = CharAttributes::Size;
        a.sizeTwips = FontSize1->value() * 20;
        writeSelection(a);
    }
    FocusEditor();
    // Clicks during the rebuild must not re-enter.
    const QSignalBlocker detached(FontSize1);
    RefreshSidePreview();
}

void TEditForm::FontSize1KeyDown()
{
    if (Updating)
        return;
    if (FontSize1->value() > 7) {
        CharAttributes a;
        a.mask = CharAttributes::Size;
        a.sizeTwips = FontSize1->value() * 20;
        writeSelection(a);
    }
    FocusEditor();
}

void TEditForm::placeDialog(QWidget& dialog) const
{
    dialog.adjustSize();
    dialog.move(FormatCommands::dialogPlacement(mapToGlobal(QPoint(0, 0)), size(), dialog.size()));
}

void TEditForm::Font1Click()
{
    const CharAttributes s = Editor->charAttributes(CharScope::Selection);
    QFont font(s.face.isEmpty() ? Editor->defaultFontName() : s.face);
    if (s.sizeTwips > 0)
        font.setPointSizeF(s.sizeTwips / 20.0);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    font.setStrikeOut(s.strikeOut);
    FontDialog1->setChosenFont(font, s.color);
    placeDialog(*FontDialog1);
    if (platform::Dialogs::instance().execDialog(*FontDialog1) == QDialog::Accepted) {
        writeTarget(fontAttributes(FontDialog1->chosenFont(), FontDialog1->chosenColor(), s.color));
    }
    FocusEditor();
}

void TEditForm::btnTextColourClick()
{
    const CharAttributes s = Editor->charAttributes(CharScope::Selection);
    const QColor shown = s.color.isValid() ? s.color : Editor->palette().color(QPalette::Text);
    const platform::DialogPlacement placement([this](QWidget& dialog) { placeDialog(dialog); });
    if (const std::optional<QColor> chosen = platform::Dialogs::instance().chooseColor(shown)) {
        // A chosen colour is that colour, whatever the theme's text colour is.
        CharAttributes a;
        a.mask = CharAttributes::Color;
        a.color = *chosen;
        writeSelection(a);
    }
}

void TEditForm::btnBackColourClick()
{
    const CharAttributes s = Editor->charAttributes(CharScope::Selection);
    const QColor shown = s.backColor.isValid() ? s.backColor : Editor->palette().color(QPalette::Base);
    const platform::DialogPlacement placement([this](QWidget& dialog) { placeDialog(dialog); });
    if (const std::optional<QColor> chosen = platform::Dialogs::instance().chooseColor(shown)) {
        CharAttributes a;
        a.mask = CharAttributes::BackColor;
        a.backColor = *chosen;
        writeSelection(a);
    }
}

void TEditForm::toggleEffect(QAction* item, std::uint32_t field, bool CharAttributes::*flag)
{
    CharAttributes a = Editor->charAttributes(TargetAttributes());
    a.mask = field;
    a.*flag = !(a.*flag);
    writeTarget(a);
    item->setChecked(Editor->charAttributes(TargetAttributes()).*flag);
}

void TEditForm::HiddenText1Click()
{
    if (!Updating)
        toggleEffect(HiddenText1, CharAttributes::Hidden, &CharAttributes::hidden);
}

void TEditForm::DisabledText1Click()
{
    if (!Updating)
        toggleEffect(DisabledText1, CharAttributes::Disabled, &CharAttributes::disabled);
}

void TEditForm::ProtectedText1Click()
{
    if (Updating)
        return;
    AllowProtectedChange = true;
    const auto done = qScopeGuard([this] { AllowProtectedChange = false; });
    toggleEffect(ProtectedText1, CharAttributes::Protected, &CharAttributes::isProtected);
}

namespace {

// Mark and accept act on the selection, or the word at the caret, unless it is protected.
void onRevisionRange(platform::RichEdit& editor, const std::function<void(QTextCursor&)>& change)
{
    QTextCursor range = platform::charScopeCursor(editor.textCursor(), CharScope::Word);
    if (range.hasSelection() && editor.allowEdit(range.selectionStart(), range.selectionEnd()))
        change(range);
}

} // namespace

void TEditForm::MarkasRevisedText1Click()
{
    onRevisionRange(*Editor, [](QTextCursor& range) { FormatCommands::markRevised(range, 3); });
}

void TEditForm::AcceptChangesMade1Click() { onRevisionRange(*Editor, FormatCommands::acceptRevisions); }

void TEditForm::RejectSelectedText1Click()
{
    QTextCursor range = Editor->textCursor();
    if (range.hasSelection() && Editor->allowEdit(range.selectionStart(), range.selectionEnd()))
        FormatCommands::rejectRevisions(range);
    RefreshSidePreview();
}
