// TEditForm's Format commands of their own: the format painter, the Special Effects
// transformations of the selection, and the raw RTF view.
#include "MDIEdit.h"

#include "RTFCode.h"

#include "platform/core/Cp1252.h"
#include "platform/richtext/PlainTextStream.h"
#include "platform/widgets/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

namespace {

// The submenu of that title, made when the menu has none yet.
QMenu* subMenu(QMenu* parent, const QString& title)
{
    for (QAction* action : parent->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return parent->addMenu(title);
}

class OverrideCursor {
public:
    OverrideCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OverrideCursor() { QApplication::restoreOverrideCursor(); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

// The raw view shows the document's stream as text: rich text as its characters,
// plain text decoded as its stream format says.
QString streamAsText(const QByteArray& bytes, platform::StreamFormat format)
{
    if (format == platform::StreamFormat::Rtf)
        return platform::Cp1252::toUnicode(bytes);
    return platform::PlainTextStream::decode(bytes, format);
}

QByteArray textAsStream(const QString& text, platform::StreamFormat format)
{
    if (format == platform::StreamFormat::Rtf)
        return platform::Cp1252::fromUnicode(text);
    return platform::PlainTextStream::encode(text, format);
}

} // namespace

void TEditForm::installTransformCommands()
{
    QMenu* format = EditingMenus.value(3);
    QMenu* effects = subMenu(format, QStringLiteral("Special Effects"));
    const struct {
        const char* caption;
        void (TEditForm::*command)();
    } transforms[] = {
        {"All Caps", &TEditForm::AllCaps1Click},
        {"Small Caps", &TEditForm::SmallCaps1Click},
        {"Scramble Text", &TEditForm::ScrambleText1Click},
        {"Unscramble Text", &TEditForm::UnscrambleText1Click},
        {"Reverse/Forward Text", &TEditForm::ReverseText1Click},
    };
    for (const auto& t : transforms)
        connect(effects->addAction(QString::fromLatin1(t.caption)), &QAction::triggered, this, t.command);

    QMenu* presets = subMenu(format, QStringLiteral("Paragraph Presets"));
    ViewasRTFCode1 = presets->addAction(QStringLiteral("View as RTF Code..."));
    connect(ViewasRTFCode1, &QAction::triggered, this, &TEditForm::ViewasRTFCode1Click);

    FormatPainter1 = format->addAction(QStringLiteral("Format Painter"));
    FormatPainter1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    FormatPainter1->setCheckable(true);
    FormatPainter1->setToolTip(QStringLiteral("Format Painter"));
    FormatPainter1->setStatusTip(QStringLiteral("Format Painter Reuses Selected Text's Formatting Attributes."));
    // The command reads the check as it was before the click.
    connect(FormatPainter1, &QAction::triggered, this, [this] {
        FormatPainter1->setChecked(PainterArmed);
        btnWebClick();
    });
    ToolBar2->addSeparator();
    ToolBar2->addAction(FormatPainter1); // the button btnWeb shows its check as pressed
}

// --- format painter ---

void TEditForm::btnWebClick()
{
    using platform::CharAttributes;
    if (!FormatPainter1->isChecked()) {
        PainterArmed = true;
        const CharAttributes source = Editor->charAttributes(platform::CharScope::Selection);
        PainterStyle = std::uint8_t((source.bold ? 1 : 0) | (source.italic ? 2 : 0) | (source.underline ? 4 : 0)
                                    | (source.strikeOut ? 8 : 0));
        PainterCharset = source.charset;
        PainterBackColor = source.backColor;
        PainterColor = source.color;
        PainterFontName = source.face;
        PainterSize = source.sizeTwips / 20;
        if (!commands_.processEvents())
            return;
        FormatPainter1->setChecked(true);
        Editor->viewport()->setCursor(Qt::PointingHandCursor);
        return;
    }
    PainterArmed = false;
    Editor->viewport()->setCursor(Qt::IBeamCursor);
    FormatPainter1->setChecked(false);
    // An empty selection paints the word at the caret.
    const platform::CharScope target =
        Editor->selLength() == 0 ? platform::CharScope::Word : platform::CharScope::Selection;
    CharAttributes style;
    style.mask = CharAttributes::Style;
    (void)Editor->setCharAttributes(target, style);
    if (!commands_.processEvents())
        return;
    style.bold = PainterStyle & 1;
    style.italic = PainterStyle & 2;
    style.underline = PainterStyle & 4;
    style.strikeOut = PainterStyle & 8;
    (void)Editor->setCharAttributes(target, style);
    CharAttributes rest;
    rest.mask = CharAttributes::Charset | CharAttributes::BackColor | CharAttributes::Color | CharAttributes::Face
        | CharAttributes::Size;
    rest.charset = PainterCharset;
    rest.backColor = PainterBackColor;
    rest.color = PainterColor;
    rest.face = PainterFontName;
    rest.sizeTwips = PainterSize * 20;
    (void)Editor->setCharAttributes(target, rest);
    PainterStyle = 0;
}

// --- transformations ---

void TEditForm::transformSelection(TextTransforms::Kind kind, const char* emptyMessage)
{
    if (Editor->selLength() == 0) {
        platform::showPlainMessage(QString::fromLatin1(emptyMessage));
        return;
    }
    const QString result = TextTransforms::transform(kind, Editor->selectedText());
    // The result takes the format of the selection's first character, as text typed over
    // a selection does; the replacement and that format are one step to undo.
    const int start = Editor->textCursor().selectionStart();
    QTextCursor first(Editor->document());
    first.setPosition(start + 1);
    const QTextCharFormat format = first.charFormat();
    QTextCursor step(Editor->document());
    step.beginEditBlock();
    // Protected text refuses the replacement and stays as it is.
    if (Editor->replaceSelection(result)) {
        QTextCursor inserted(Editor->document());
        inserted.setPosition(start);
        inserted.setPosition(Editor->textCursor().position(), QTextCursor::KeepAnchor);
        inserted.setCharFormat(format);
    }
    step.endEditBlock();
}

void TEditForm::AllCaps1Click()
{
    transformSelection(TextTransforms::Kind::AllCaps, "Make a selection first.");
}

void TEditForm::SmallCaps1Click()
{
    transformSelection(TextTransforms::Kind::SmallCaps, "Make a selection first.");
}

void TEditForm::ScrambleText1Click()
{
    transformSelection(TextTransforms::Kind::Scramble, "Make a Selection First!");
}

void TEditForm::UnscrambleText1Click()
{
    transformSelection(TextTransforms::Kind::Unscramble, "Make a Selection First!");
}

void TEditForm::ReverseText1Click()
{
    transformSelection(TextTransforms::Kind::Reverse, "Make a Selection First!");
}

// --- raw RTF view ---

void TEditForm::ViewasRTFCode1Click()
{
    TfrmRTF* view = host_.rawRtfView();
    if (!view)
        return;
    commands_.run("ViewasRTFCode1Click", CommandGuard::Reentry::Refuse, [this, view] {
        const QPointer<TfrmRTF> dialog(view);
        const platform::StreamFormat format = document_.editorFormat();
        QString shown;
        {
            OverrideCursor wait;
            view->RichEdit1->setPlainText(streamAsText(Editor->streamOut(format), format));
            // As the box holds it (its lines end in line feeds), to tell an edit apart.
            shown = view->RichEdit1->toPlainText();
            if (!commands_.processEvents())
                return;
        }
        (void)platform::Dialogs::instance().execDialog(*view);
        if (commands_.closed() || !dialog)
            return;
        const QString edited = dialog->RichEdit1->toPlainText();
        // Without an edit the document stays as it is: reading its own source back
        // would only lose what the stream cannot carry.
        if (edited == shown)
            return;
        platform::Status read = platform::Status::success();
        {
            OverrideCursor wait;
            const QByteArray bytes = textAsStream(edited, format);
            // The edit is parsed on its own first; only a source that reads replaces the document.
            QTextDocument fresh;
            read = platform::readRichText(bytes, fresh, format);
            if (read) {
                (void)Editor->streamIn(bytes, format);
                Editor->setModified(true);
                EditorChange();
            }
        }
        ApplyZoom();
        if (!commands_.processEvents())
            return;
        RefreshSidePreview();
        if (!commands_.processEvents())
            return;
        if (Editor->isEnabled() && Editor->isVisible())
            Editor->setFocus();
        if (!read)
            platform::showError(read.error());
    });
}
