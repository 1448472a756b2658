#include "RichEdit.h"

#include "EditorLayout.h"
#include "ListLabels.h"
#include "OwnUnderlines.h"
#include "RichEditFindDialog.h"


#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextImageFormat>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTimer>
#include <QPointer>
#include <QtEndian>
#include <cmath>
#include <limits>

namespace platform {

QString undoKindName(UndoKind kind)
{
    switch (kind) {
    case UndoKind::Typing: return QStringLiteral("typing");
    case UndoKind::Delete: return QStringLiteral("delete");
    case UndoKind::DragDrop: return QStringLiteral("drag and drop");
    case UndoKind::Cut: return QStringLiteral("cut");
    case UndoKind::Paste: return QStringLiteral("paste");
    case UndoKind::Unknown: break;
    }
    return QString();
}

namespace {

// The model gives Qt its lengths in 96-dpi pixels.
constexpr qreal kTwipsPerScreenPixel = 15;

bool isProtected(const QTextCharFormat& format)
{
    return format.boolProperty(RichTextProperty::Protected);
}

} // namespace

struct RichEdit::Private {
    RichEdit* q;
    QVector<UndoKind> undoKinds; // top = back
    QVector<UndoKind> redoKinds;
    UndoKind pending = UndoKind::Unknown;
    bool pendingActive = false;
    std::unique_ptr<PageLayout> layout;
    EditorLayout* editorLayout = nullptr;
    QPair<int, int> lastSelection{-1, -1};
    bool wordWrap = true;
    // Zoomed painting draws its own caret.
    QTimer blink;
    bool blinkOn = true;
    bool adjustingScrollBars = false;
    QPointF pressPosition;
    // View-only formats (detected addresses, hidden text) follow each edit.
    bool refreshingView = false;
    int urlFrom = -1, urlTo = -1;
    int pastedImages = 0;
    ListLabelCache labels;
    bool repaintsRouted = false;
    QPointer<RichEditFindDialog> findDialog;
    QPointer<RichEditFindDialog> replaceDialog;
    QPointer<RichEditFindDialog> lastSearch;

    struct PendingKind {
        Private* d;
        bool outer;
        PendingKind(Private* p, UndoKind kind) : d(p), outer(!p->pendingActive)
        {
            if (outer) {
                d->pending = kind;
                d->pendingActive = true;
            }
        }
        ~PendingKind()
        {
            if (outer) {
                d->pending = UndoKind::Unknown;
                d->pendingActive = false;
            }
        }
    };

    // Qt merges a typed character into the step before it when that step inserted
    // next to it (a paste, a drop): an edit block around the first key of a run makes
    // that key a step of its own, and the following keys merge into it.
    struct OwnStep {
        QTextCursor cursor;
        bool open = false;
        OwnStep(RichEdit& edit, UndoKind kind)
        {
            if (kind != UndoKind::Typing || !edit.canUndo() || edit.undoKind() == UndoKind::Typing)
                return;
            cursor = edit.textCursor();
            cursor.beginEditBlock();
            open = true;
        }
        ~OwnStep()
        {
            if (open)
                cursor.endEditBlock();
        }
    };

    bool rangeProtected(int start, int end) const
    {
        QTextDocument* doc = q->document();
        if (start == end) {
            QTextCursor c(doc);
            c.setPosition(start);
            return isProtected(c.charFormat());
        }
        for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.position() + f.length() <= start || f.position() >= end)
                    continue;
                if (isProtected(f.charFormat()))
                    return true;
            }
        }
        return false;
    }
};

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent), d(std::make_unique<Private>())
{
    d->q = this;
    setAcceptRichText(true);
    setTabChangesFocus(false);
    document()->setUndoRedoEnabled(true);

    QTextDocument* doc = document();
    // Qt's layout with edits inside one paragraph laid out in place; it takes over
    // what QTextEdit gave the one it replaces.
    d->editorLayout = new EditorLayout(doc);
    d->editorLayout->setPaintDevice(doc->documentLayout()->paintDevice());
    d->editorLayout->setCursorWidth(doc->documentLayout()->property("cursorWidth").toInt());
    doc->setDocumentLayout(d->editorLayout);
    connect(doc, &QTextDocument::modificationChanged, this, &RichEdit::modifiedChanged);
    // Qt's list indent would come on top of the paragraphs' own (see paintOwnMarks).
    doc->setIndentWidth(0);
    connect(doc, &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        if (d->refreshingView)
            return;
        d->labels.invalidateFrom(*document(), from);
        const bool idle = d->urlFrom < 0;
        d->urlFrom = idle ? from : std::min(d->urlFrom, from);
        d->urlTo = std::max(d->urlTo, from + added);
        if (idle) {
            QTimer::singleShot(0, this, [this] {
                const int from = d->urlFrom, to = d->urlTo;
                d->urlFrom = d->urlTo = -1;
                if (from >= 0)
                    refreshViewFormats(from, to);
            });
        }
    });
    connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { adjustZoomedScrollBars(); });
    // QTextEdit sets the ranges for the unscaled view after each relayout and resize;
    // zoomed, the scaled ranges go back on at once.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { adjustZoomedScrollBars(); });
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { adjustZoomedScrollBars(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        d->blinkOn = true;
        ensureCaretVisibleZoomed();
    });
    d->blink.setInterval(std::max(QApplication::cursorFlashTime() / 2, 250));
    connect(&d->blink, &QTimer::timeout, this, [this] {
        d->blinkOn = !d->blinkOn;
        viewport()->update();
    });
    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        if (d->refreshingView)
            return;
        // The page layout is a snapshot; the next formatRange takes a new one.
        d->layout.reset();
        emit changed();
    });
    connect(doc, &QTextDocument::undoCommandAdded, this, [this] {
        d->redoKinds.clear();
        d->undoKinds.push_back(d->pending);
    });
    connect(doc, &QTextDocument::undoAvailable, this, [this](bool on) {
        if (!on)
            d->undoKinds.clear();
    });
    connect(doc, &QTextDocument::redoAvailable, this, [this](bool on) {
        if (!on)
            d->redoKinds.clear();
    });
    // QTextEdit reports selection changes only; the control also reports caret moves.
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        const QTextCursor c = textCursor();
        d->lastSelection = {c.anchor(), c.position()};
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        const QTextCursor c = textCursor();
        const QPair<int, int> now{c.anchor(), c.position()};
        if (now != d->lastSelection) {
            d->lastSelection = now;
            emit selectionChanged();
        }
    });
}

RichEdit::~RichEdit() = default;

// --- content and streams -------------------------------------------------------------

Status RichEdit::streamIn(QIODevice& device, StreamFormat format, StreamScope scope)
{
    const QByteArray bytes = device.readAll();
    return streamIn(bytes, format, scope);
}

Status RichEdit::streamIn(const QByteArray& bytes, StreamFormat format, StreamScope scope)
{
    if (scope == StreamScope::Selection) {
        QTextCursor c = textCursor();
        c.beginEditBlock();
        const Status read = insertRichText(bytes, c, format);
        c.endEditBlock();
        setTextCursor(c);
        return read;
    }
    const QFont font = document()->defaultFont();
    document()->clear();
    document()->setDefaultFont(font);
    const Status read = readRichText(bytes, *document(), format);
    loaded();
    return read;
}

Status RichEdit::streamIn(const QByteArray& bytes, StreamFormat format, const View& view)
{
    // Read where nothing lays it out, then put it in at once, after the zoom has set the
    // final wrap width: the text is laid out a single time.
    const QFont font = document()->defaultFont();
    QTextDocument scratch;
    scratch.setDefaultFont(font);
    const Status read = readRichText(bytes, scratch, format);
    document()->clear();
    // What the reader sets on the document itself.
    document()->setDefaultFont(scratch.defaultFont());
    document()->setDefaultTextOption(scratch.defaultTextOption());
    setZoom(view.zoomNumerator, view.zoomDenominator);
    copyImageResources(scratch, *document());
    QTextCursor(document()).insertFragment(QTextDocumentFragment(&scratch));
    loaded();
    return read;
}

// A whole document has come in: no history, not modified, the caret at the start.
void RichEdit::loaded()
{
    clearUndo();
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}

Status RichEdit::streamOut(QIODevice& device, StreamFormat format, StreamScope scope) const
{
    const QByteArray bytes = streamOut(format, scope);
    if (device.write(bytes) != bytes.size())
        return Status::failure(device.errorString());
    return Status::success();
}

QByteArray RichEdit::streamOut(StreamFormat format, StreamScope scope) const
{
    if (scope == StreamScope::Selection) {
        const QTextCursor c = textCursor();
        return writeRichText(*document(), format, StreamRange{c.selectionStart(), c.selectionEnd()});
    }
    return writeRichText(*document(), format);
}

void RichEdit::clear()
{
    const QFont font = document()->defaultFont();
    document()->clear();
    document()->setDefaultFont(font);
    document()->clearUndoRedoStacks();
    d->undoKinds.clear();
    d->redoKinds.clear();
    document()->setModified(false);
}

bool RichEdit::isModified() const { return document()->isModified(); }
void RichEdit::setModified(bool modified) { document()->setModified(modified); }

void RichEdit::setDefaultFont(const QString& name, int pointSize)
{
    QFont font = document()->defaultFont();
    font.setFamily(name);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    document()->setDefaultFont(font);
    setFont(font);
    document()->setDefaultFont(font);
    d->layout.reset();
}

QString RichEdit::defaultFontName() const { return document()->defaultFont().family(); }
int RichEdit::defaultFontSize() const { return document()->defaultFont().pointSize(); }

// --- positions and text ---------------------------------------------------------------

int RichEdit::length() const { return documentLength(*document()); }
int RichEdit::selStart() const { return textCursor().selectionStart(); }
int RichEdit::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichEdit::setSelection(int start, int len)
{
    const int n = length();
    start = std::clamp(start, 0, n);
    const int end = len < 0 ? n : std::clamp(start + len, start, n);
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichEdit::selectedText() const
{
    const QTextCursor c = textCursor();
    return plainTextOf(*document(), QStringLiteral("\r"), StreamRange{c.selectionStart(), c.selectionEnd()});
}

QString RichEdit::text() const
{
    return plainTextOf(*document(), QStringLiteral("\r\n"));
}

QString RichEdit::textRange(int first, int last) const
{
    const int n = length();
    first = std::clamp(first, 0, n);
    last = last < 0 ? n : std::clamp(last, first, n);
    return plainTextOf(*document(), QStringLiteral("\r"), StreamRange{first, last});
}

bool RichEdit::replaceSelection(const QString& text, UndoKind kind)
{
    QTextCursor c = textCursor();
    if (!allowEdit(c.selectionStart(), c.selectionEnd()))
        return false;
    Private::PendingKind pending(d.get(), kind);
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QChar(u'\n'), QChar(u'\r'));
    t.replace(QChar(u'\r'), QChar(QChar::ParagraphSeparator));
    c.insertText(t);
    setTextCursor(c);
    return true;
}

void RichEdit::deleteSelection()
{
    QTextCursor c = textCursor();
    if (!c.hasSelection() || !allowEdit(c.selectionStart(), c.selectionEnd()))
        return;
    Private::PendingKind pending(d.get(), UndoKind::Delete);
    c.removeSelectedText();
    setTextCursor(c);
}

// --- lines ----------------------------------------------------------------------------

namespace {

int blockLineCount(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    const int n = layout ? layout->lineCount() : 0;
    return block.isVisible() ? std::max(n, 1) : 0;
}

} // namespace

static void ensureLaidOut(const QTextDocument* doc)
{
    // QTextDocumentLayout lays out large documents lazily; line queries need it all.
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
}

int RichEdit::lineCount() const
{
    ensureLaidOut(document());
    int n = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        n += blockLineCount(b);
    return n;
}

int RichEdit::lineFromPosition(int position) const
{
    if (position < 0)
        position = selStart();
    position = std::clamp(position, 0, length());
    ensureLaidOut(document());
    const QTextBlock target = document()->findBlock(position);
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && b != target; b = b.next())
        line += blockLineCount(b);
    const QTextLayout* layout = target.layout();
    if (layout && layout->lineCount() > 0) {
        const QTextLine l = layout->lineForTextPosition(position - target.position());
        line += l.isValid() ? l.lineNumber() : layout->lineCount() - 1;
    }
    return line;
}

int RichEdit::lineStart(int line) const
{
    if (line < 0)
        return -1;
    ensureLaidOut(document());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const int n = blockLineCount(b);
        if (line < n) {
            const QTextLayout* layout = b.layout();
            if (!layout || layout->lineCount() == 0)
                return b.position();
            return b.position() + layout->lineAt(line).textStart();
        }
        line -= n;
    }
    return -1;
}

int RichEdit::lineLength(int line) const
{
    const int start = lineStart(line);
    if (start < 0)
        return 0;
    const QTextBlock b = document()->findBlock(start);
    const QTextLayout* layout = b.layout();
    if (!layout || layout->lineCount() == 0)
        return b.length() - 1;
    const QTextLine l = layout->lineForTextPosition(start - b.position());
    if (!l.isValid())
        return 0;
    int len = l.textLength();
    // The last line of a paragraph does not count its break.
    if (l.textStart() + len >= b.length())
        len = b.length() - 1 - l.textStart();
    return std::max(len, 0);
}

QString RichEdit::lineText(int line) const
{
    const int start = lineStart(line);
    if (start < 0)
        return QString();
    return textRange(start, start + lineLength(line));
}

int RichEdit::firstVisibleLine() const
{
    const QPointF top(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int pos = document()->documentLayout()->hitTest(top, Qt::FuzzyHit);
    return lineFromPosition(std::max(pos, 0));
}

void RichEdit::scrollLines(int lines)
{
    const int target = std::clamp(firstVisibleLine() + lines, 0, std::max(lineCount() - 1, 0));
    const int pos = lineStart(target);
    if (pos < 0)
        return;
    const QTextBlock b = document()->findBlock(pos);
    const QTextLayout* layout = b.layout();
    qreal y = document()->documentLayout()->blockBoundingRect(b).top();
    if (layout && layout->lineCount() > 0)
        y += layout->lineForTextPosition(pos - b.position()).y();
    verticalScrollBar()->setValue(qRound(y));
}

void RichEdit::scrollCaretIntoView()
{
    ensureCursorVisible();
    // QTextEdit measures the view unscaled; zoomed, the view is smaller than it thinks.
    ensureCaretVisibleZoomed();
}

int RichEdit::caretLine() const { return lineFromPosition(textCursor().position()); }
int RichEdit::caretColumn() const
{
    const int pos = textCursor().position();
    return pos - lineStart(lineFromPosition(pos));
}

bool RichEdit::wordWrap() const { return d->wordWrap; }
void RichEdit::setWordWrap(bool on)
{
    d->wordWrap = on;
    applyWrapWidth();
}

// --- undo -----------------------------------------------------------------------------

bool RichEdit::canUndo() const { return document()->isUndoAvailable(); }
bool RichEdit::canRedo() const { return document()->isRedoAvailable(); }

UndoKind RichEdit::undoKind() const
{
    return canUndo() && !d->undoKinds.isEmpty() ? d->undoKinds.back() : UndoKind::Unknown;
}

UndoKind RichEdit::redoKind() const
{
    return canRedo() && !d->redoKinds.isEmpty() ? d->redoKinds.back() : UndoKind::Unknown;
}

void RichEdit::undo()
{
    if (!canUndo())
        return;
    // Taken off before the document undoes: it reports "no more undo" on the way.
    const UndoKind kind = d->undoKinds.isEmpty() ? UndoKind::Unknown : d->undoKinds.takeLast();
    QTextCursor c = textCursor();
    document()->undo(&c);
    setTextCursor(c);
    d->redoKinds.push_back(kind);
    scrollCaretIntoView();
}

void RichEdit::redo()
{
    if (!canRedo())
        return;
    const UndoKind kind = d->redoKinds.isEmpty() ? UndoKind::Unknown : d->redoKinds.takeLast();
    QTextCursor c = textCursor();
    document()->redo(&c);
    setTextCursor(c);
    d->undoKinds.push_back(kind);
    scrollCaretIntoView();
}

void RichEdit::clearUndo()
{
    document()->clearUndoRedoStacks();
    d->undoKinds.clear();
    d->redoKinds.clear();
}

// --- clipboard ------------------------------------------------------------------------

void RichEdit::cut()
{
    QTextCursor c = textCursor();
    if (isReadOnly() || !c.hasSelection() || !allowEdit(c.selectionStart(), c.selectionEnd()))
        return;
    Private::PendingKind pending(d.get(), UndoKind::Cut);
    QTextEdit::cut();
}

void RichEdit::copy() { QTextEdit::copy(); }

void RichEdit::paste()
{
    if (isReadOnly())
        return;
    {
        Private::PendingKind pending(d.get(), UndoKind::Paste);
        QTextEdit::paste();
    }
    ensureCaretVisibleZoomed();
}

bool RichEdit::canPaste() const { return !isReadOnly() && QTextEdit::canPaste(); }

void RichEdit::pasteMimeData(const QMimeData& data)
{
    if (isReadOnly())
        return;
    Private::PendingKind pending(d.get(), UndoKind::Paste);
    insertFromMimeData(&data);
    ensureCursorVisible();
}

void RichEdit::insertFromMimeData(const QMimeData* source)
{
    const QTextCursor c = textCursor();
    // A drop has asked already, for both ends of the move.
    if (d->pending != UndoKind::DragDrop && !allowEdit(c.selectionStart(), c.selectionEnd()))
        return;
    Private::PendingKind pending(d.get(), UndoKind::Paste);
    if (source->hasFormat(QStringLiteral("text/rtf")) || source->hasFormat(QStringLiteral("application/rtf"))) {
        const QByteArray rtf = source->hasFormat(QStringLiteral("text/rtf"))
            ? source->data(QStringLiteral("text/rtf")) : source->data(QStringLiteral("application/rtf"));
        QTextCursor ins = textCursor();
        ins.beginEditBlock();
        const Status read = insertRichText(rtf, ins, StreamFormat::Rtf);
        ins.endEditBlock();
        setTextCursor(ins);
        return;
    }
    // A metafile is the richest picture a tool hands over; the image beside it shows it.
    if (source->hasFormat(QStringLiteral("image/x-emf")) && source->hasImage()) {
        insertMetafile(source->data(QStringLiteral("image/x-emf")), qvariant_cast<QImage>(source->imageData()));
        return;
    }
    if (source->hasImage() && !source->hasText()) {
        insertImage(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

namespace {

// The frame of an enhanced metafile's header in 0.01 mm (the unit of \picw and
// \pich for metafiles); empty when the bytes are no enhanced metafile.
QSize metafileFrame(const QByteArray& emf)
{
    if (emf.size() < 44)
        return {};
    const auto at = [&emf](int offset) { return qFromLittleEndian<qint32>(emf.constData() + offset); };
    constexpr qint32 kHeaderRecord = 1, kSignature = 0x464D4520; // " EMF"
    if (at(0) != kHeaderRecord || at(40) != kSignature)
        return {};
    const qint64 w = qint64(at(32)) - at(24), h = qint64(at(36)) - at(28);
    if (w <= 0 || h <= 0 || w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max())
        return {};
    return QSize(int(w), int(h));
}

} // namespace

void RichEdit::insertImage(const QImage& image)
{
    // Kept as PNG so the RTF writer can store the picture as it is shown.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    insertPicture(image, PictureType::Png, png, image.size());
}

void RichEdit::insertMetafile(const QByteArray& emf, const QImage& shown)
{
    const QSize frame = metafileFrame(emf);
    if (frame.isEmpty()) {
        insertImage(shown);
        return;
    }
    insertPicture(shown, PictureType::Emf, emf, frame);
}

void RichEdit::insertPicture(const QImage& image, PictureType type, const QByteArray& data, QSize own)
{
    if (image.isNull())
        return;
    const QTextCursor at = textCursor();
    if (!d->pendingActive && !allowEdit(at.selectionStart(), at.selectionEnd()))
        return;
    const QUrl name(QStringLiteral("richedit-paste:%1").arg(++d->pastedImages));
    document()->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat f;
    f.setName(name.toString());
    f.setWidth(image.width());
    f.setHeight(image.height());
    f.setProperty(RichTextProperty::PictureType, int(type));
    f.setProperty(RichTextProperty::PictureData, data);
    f.setProperty(RichTextProperty::PictureWidth, own.width());
    f.setProperty(RichTextProperty::PictureHeight, own.height());
    if (type == PictureType::Emf) {
        // Shown at the size of the picture that came with it, in twips at 96 dpi.
        f.setProperty(RichTextProperty::PictureGoalWidthTwips, image.width() * 15);
        f.setProperty(RichTextProperty::PictureGoalHeightTwips, image.height() * 15);
    }
    QTextCursor c = textCursor();
    c.insertImage(f);
    setTextCursor(c);
}

QMimeData* RichEdit::createMimeDataFromSelection() const
{
    // RTF beside Qt's own formats keeps what HTML cannot carry (protection, hidden
    // text, underline kinds, pictures) when copying between the suite's controls.
    // Qt's own mime data lists a fixed set of formats, so the formats go to a plain one.
    const std::unique_ptr<QMimeData> qt(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& format : {QStringLiteral("text/plain"), QStringLiteral("text/html")})
        if (qt->hasFormat(format))
            data->setData(format, qt->data(format));
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        data->setData(QStringLiteral("text/rtf"),
                      writeRichText(*document(), StreamFormat::Rtf, StreamRange{c.selectionStart(), c.selectionEnd()}));
    return data;
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasFormat(QStringLiteral("text/rtf")) || source->hasFormat(QStringLiteral("application/rtf"))
        || source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

// --- protection -----------------------------------------------------------------------

bool RichEdit::allowEdit(int start, int end)
{
    if (start > end)
        std::swap(start, end);
    if (!d->rangeProtected(start, end))
        return true;
    bool allow = false;
    emit protectChange(start, end, allow);
    return allow;
}

// --- events ---------------------------------------------------------------------------

void RichEdit::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Undo) {
        if (!isReadOnly())
            undo();
        event->accept();
        return;
    }
    if (event == QKeySequence::Redo) {
        if (!isReadOnly())
            redo();
        event->accept();
        return;
    }
    if (event == QKeySequence::Cut) {
        cut();
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste) {
        paste();
        event->accept();
        return;
    }
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // The control's Insert key switches between inserting and overwriting.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        event->accept();
        return;
    }

    QTextCursor c = textCursor();
    UndoKind kind = UndoKind::Unknown;
    bool edits = false;
    QTextCursor probe = c;
    if (event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord
        || event == QKeySequence::DeleteEndOfLine || event == QKeySequence::DeleteCompleteLine
        || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        kind = UndoKind::Delete;
        edits = true;
        if (!probe.hasSelection()) {
            if (event == QKeySequence::DeleteStartOfWord)
                probe.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
            else if (event == QKeySequence::DeleteEndOfWord)
                probe.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
            else if (event == QKeySequence::DeleteEndOfLine)
                probe.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
            else if (event->key() == Qt::Key_Backspace)
                probe.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            else
                probe.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        }
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
               || (!event->text().isEmpty() && (event->text().at(0).isPrint() || event->key() == Qt::Key_Tab))) {
        // Asking for a key that then inserts nothing costs only the question.
        kind = UndoKind::Typing;
        edits = true;
        if (overwriteMode() && !probe.hasSelection() && !probe.atBlockEnd())
            probe.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    if (edits && !allowEdit(probe.selectionStart(), probe.selectionEnd())) {
        event->accept();
        return;
    }
    {
        Private::PendingKind pending(d.get(), kind);
        const Private::OwnStep step(*this, kind);
        QTextEdit::keyPressEvent(event);
    }
    // QTextEdit has just scrolled the caret into its unscaled idea of the view.
    ensureCaretVisibleZoomed();
}

void RichEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QTextCursor c = textCursor();
    if (!isReadOnly() && (!event->commitString().isEmpty() || !event->preeditString().isEmpty())
        && !allowEdit(c.selectionStart(), c.selectionEnd())) {
        event->accept();
        return;
    }
    {
        Private::PendingKind pending(d.get(), UndoKind::Typing);
        const Private::OwnStep step(*this, UndoKind::Typing);
        QTextEdit::inputMethodEvent(event);
    }
    ensureCaretVisibleZoomed();
}


void RichEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly()) {
        QTextEdit::dropEvent(event);
        return;
    }
    const int at = cursorForPosition(unzoomed(event->position()).toPoint()).position();
    bool allowed = allowEdit(at, at);
    const QTextCursor c = textCursor();
    if (allowed && event->source() == this && event->dropAction() == Qt::MoveAction && c.hasSelection())
        allowed = allowEdit(c.selectionStart(), c.selectionEnd());
    if (!allowed) {
        event->ignore();
        return;
    }
    Private::PendingKind pending(d.get(), UndoKind::DragDrop);
    if (!zoomed()) {
        QTextEdit::dropEvent(event);
        return;
    }
    QDropEvent e(unzoomed(event->position()), event->possibleActions(), event->mimeData(), event->buttons(),
                 event->modifiers());
    QTextEdit::dropEvent(&e);
    event->setDropAction(e.dropAction());
    event->setAccepted(e.isAccepted());
}

void RichEdit::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    // Route the standard menu's edits through this class (undo kinds, veto).
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        auto reroute = [&](auto slot) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, slot);
        };
        if (name == QLatin1String("edit-undo"))
            reroute([this] { undo(); });
        else if (name == QLatin1String("edit-redo"))
            reroute([this] { redo(); });
        else if (name == QLatin1String("edit-cut"))
            reroute([this] { cut(); });
        else if (name == QLatin1String("edit-paste"))
            reroute([this] { paste(); });
        else if (name == QLatin1String("edit-delete"))
            reroute([this] { deleteSelection(); });
    }
    menu->exec(event->globalPos());
}

void RichEdit::wheelEvent(QWheelEvent* event)
{
    // Qt zooms the fonts on Ctrl+wheel; the control only scrolls.
    if (event->modifiers() & Qt::ControlModifier) {
        QWheelEvent plain(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                          event->buttons(), event->modifiers() & ~Qt::ControlModifier, event->phase(),
                          event->inverted(), event->source());
        QTextEdit::wheelEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QTextEdit::wheelEvent(event);
}

// --- zoom -----------------------------------------------------------------------------
//
// The zoom scales the view, not the fonts: the document is laid out for the viewport
// width divided by the factor, painted through a scaled painter, and the scroll bars
// count document units. Mouse positions are scaled back before QTextEdit sees them, so
// QTextEdit's own mapping (viewport position + scroll value) lands on the right spot.

bool RichEdit::zoomed() const { return zoomNum_ > 0 && zoomDen_ > 0 && zoomNum_ != zoomDen_; }

QPointF RichEdit::unzoomed(const QPointF& viewportPosition) const
{
    return zoomed() ? viewportPosition / zoomFactor() : viewportPosition;
}

void RichEdit::setZoom(int numerator, int denominator)
{
    if (numerator <= 0 || denominator <= 0)
        numerator = denominator = 0;
    zoomNum_ = numerator;
    zoomDen_ = denominator;
    routeRepaints();
    applyWrapWidth();
    adjustZoomedScrollBars();
    d->blink.stop();
    if (zoomed() && hasFocus())
        d->blink.start();
    viewport()->update();
}

void RichEdit::routeRepaints()
{
    // QTextEdit repaints what changed in unscaled viewport rectangles; zoomed, its
    // requests are taken over and scaled, so a key repaints what it changed once,
    // instead of the whole view twice.
    QObject* control = nullptr;
    for (QObject* child : children())
        if (child->inherits("QWidgetTextControl"))
            control = child;
    if (!control || zoomed() == d->repaintsRouted)
        return;
    if (zoomed()) {
        if (disconnect(control, SIGNAL(updateRequest(QRectF)), this, SLOT(_q_repaintContents(QRectF)))) {
            connect(control, SIGNAL(updateRequest(QRectF)), this, SLOT(repaintScaled(QRectF)));
            d->repaintsRouted = true;
        }
    } else {
        disconnect(control, SIGNAL(updateRequest(QRectF)), this, SLOT(repaintScaled(QRectF)));
        connect(control, SIGNAL(updateRequest(QRectF)), this, SLOT(_q_repaintContents(QRectF)));
        d->repaintsRouted = false;
    }
}

void RichEdit::repaintScaled(const QRectF& documentRect)
{
    if (!documentRect.isValid()) {
        viewport()->update();
        return;
    }
    const qreal z = zoomFactor();
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRectF scaled((documentRect.topLeft() - scroll) * z, documentRect.size() * z);
    // Cut to the viewport before rounding: the layout asks for repaints reaching to the
    // largest integer, which the rounded rectangle's margin would overflow.
    const QRect r = scaled.adjusted(-2, -2, 2, 2).intersected(QRectF(viewport()->rect())).toAlignedRect();
    if (!r.isEmpty())
        viewport()->update(r);
}

qreal RichEdit::zoomFactor() const
{
    return zoomNum_ > 0 && zoomDen_ > 0 ? qreal(zoomNum_) / zoomDen_ : 1.0;
}

void RichEdit::applyWrapWidth()
{
    d->editorLayout->setWrapping(d->wordWrap);
    if (!d->wordWrap) {
        setLineWrapMode(QTextEdit::NoWrap);
    } else if (zoomed()) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(std::max(1, int(viewport()->width() / zoomFactor())));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

void RichEdit::adjustZoomedScrollBars()
{
    if (!zoomed() || d->adjustingScrollBars)
        return;
    d->adjustingScrollBars = true;
    const qreal z = zoomFactor();
    const QSizeF size = document()->documentLayout()->documentSize();
    const int visibleH = int(viewport()->height() / z);
    const int visibleW = int(viewport()->width() / z);
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, int(std::ceil(size.height())) - visibleH));
    v->setPageStep(std::max(1, visibleH));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, int(std::ceil(size.width())) - visibleW));
    h->setPageStep(std::max(1, visibleW));
    d->adjustingScrollBars = false;
}

void RichEdit::ensureCaretVisibleZoomed()
{
    if (!zoomed())
        return;
    const qreal z = zoomFactor();
    const QRect r = cursorRect().translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QScrollBar* v = verticalScrollBar();
    const int visibleH = int(viewport()->height() / z);
    if (r.top() < v->value())
        v->setValue(r.top());
    else if (r.bottom() > v->value() + visibleH)
        v->setValue(r.bottom() - visibleH + 1);
    QScrollBar* h = horizontalScrollBar();
    const int visibleW = int(viewport()->width() / z);
    if (r.left() < h->value())
        h->setValue(r.left());
    else if (r.right() > h->value() + visibleW)
        h->setValue(r.right() - visibleW + 1);
}

namespace {

QMouseEvent scaledMouseEvent(const QMouseEvent* e, const QPointF& position)
{
    return QMouseEvent(e->type(), position, e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                       e->modifiers(), e->pointingDevice());
}

} // namespace

void RichEdit::mousePressEvent(QMouseEvent* event)
{
    d->pressPosition = event->position();
    // A drag that moves text elsewhere deletes it without any edit path of this class;
    // a selection with protected text therefore cannot be dragged.
    const QTextCursor c = textCursor();
    if (event->button() == Qt::LeftButton && c.hasSelection() && !isReadOnly()
        && d->rangeProtected(c.selectionStart(), c.selectionEnd())) {
        const int at = cursorForPosition(unzoomed(event->position()).toPoint()).position();
        if (at >= c.selectionStart() && at < c.selectionEnd()) {
            QTextCursor caret = c;
            caret.setPosition(at);
            setTextCursor(caret);
        }
    }
    if (!zoomed()) {
        QTextEdit::mousePressEvent(event);
        return;
    }
    QMouseEvent e = scaledMouseEvent(event, unzoomed(event->position()));
    QTextEdit::mousePressEvent(&e);
    event->setAccepted(e.isAccepted());
}

void RichEdit::mouseMoveEvent(QMouseEvent* event)
{
    const QString link = event->buttons() == Qt::NoButton ? linkAtViewport(event->position()) : QString();
    viewport()->setCursor(link.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    if (!zoomed()) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    QMouseEvent e = scaledMouseEvent(event, unzoomed(event->position()));
    QTextEdit::mouseMoveEvent(&e);
    event->setAccepted(e.isAccepted());
}

void RichEdit::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = event->button() == Qt::LeftButton
        && (event->position() - d->pressPosition).manhattanLength() < QApplication::startDragDistance();
    if (!zoomed()) {
        QTextEdit::mouseReleaseEvent(event);
    } else {
        QMouseEvent e = scaledMouseEvent(event, unzoomed(event->position()));
        QTextEdit::mouseReleaseEvent(&e);
        event->setAccepted(e.isAccepted());
    }
    if (click) {
        const QString link = linkAtViewport(event->position());
        if (!link.isEmpty())
            emit linkClicked(link);
    }
}

void RichEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!zoomed()) {
        QTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    QMouseEvent e = scaledMouseEvent(event, unzoomed(event->position()));
    QTextEdit::mouseDoubleClickEvent(&e);
    event->setAccepted(e.isAccepted());
}

void RichEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (!zoomed()) {
        QTextEdit::dragMoveEvent(event);
        return;
    }
    QDragMoveEvent e(unzoomed(event->position()).toPoint(), event->possibleActions(), event->mimeData(),
                     event->buttons(), event->modifiers());
    QTextEdit::dragMoveEvent(&e);
    event->setDropAction(e.dropAction());
    event->setAccepted(e.isAccepted());
}

namespace {

// The first paragraph whose bottom is at or below `y`, by halving: Qt's own hit test
// walks the paragraphs from the top, which on every repaint near the end of a long
// document costs a walk over all of it.
QTextBlock firstBlockReaching(const QTextDocument& doc, qreal y)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // Found by the layout's hit test, which lays out no further than `y`: while Qt lays
    // the rest out in steps, asking for a paragraph's rectangle further down would
    // have it lay the document out that far at once.
    QTextBlock block = doc.findBlock(layout->hitTest(QPointF(0, y), Qt::FuzzyHit));
    if (!block.isValid())
        block = doc.lastBlock();
    // Table cells stand side by side, so the bottoms are not sorted there: step back
    // over what may still reach down to `y`.
    for (int back = 0; back < 64 && block.previous().isValid()
         && layout->blockBoundingRect(block.previous()).bottom() >= y; ++back)
        block = block.previous();
    return block;
}

} // namespace

void RichEdit::paintListLabel(QPainter& painter, const QTextBlock& block, const QTextLine& line, const QPointF& at,
                              qreal blockLeft) const
{
    const DrawnListLabel label = d->labels.labelOf(block);
    const qreal textX = at.x() + line.x();
    const qreal top = at.y() + line.y();
    // Qt draws its own marker left of the text, from what its list formats can say:
    // that room is cleared, and the label drawn there instead.
    const qreal clearFrom = QTextCursor(block).currentTable() ? blockLeft : 0;
    painter.fillRect(QRectF(clearFrom, top, textX - clearFrom, line.height()), palette().base());
    if (label.text.isEmpty())
        return;
    const QFont font = label.format.font();
    const QFontMetricsF metrics(font);
    const qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const qreal width = metrics.horizontalAdvance(label.text);
    const qreal first = firstLineIndentTwips(block.blockFormat()) / kTwipsPerScreenPixel;
    const qreal x = listLabelX(textX, first, width, gap);
    painter.save();
    painter.setFont(font);
    painter.setPen(label.format.hasProperty(QTextFormat::ForegroundBrush) ? label.format.foreground().color()
                                                                          : palette().color(QPalette::Text));
    painter.drawText(QPointF(x, top + line.ascent()), label.text);
    painter.restore();
}

void RichEdit::paintOwnUnderlines(QPainter& painter, const QRectF& visible) const
{
    QTextDocument* doc = document();
    QAbstractTextDocumentLayout* docLayout = doc->documentLayout();
    painter.setPen(palette().color(QPalette::Text));
    for (QTextBlock b = firstBlockReaching(*doc, visible.top()); b.isValid(); b = b.next()) {
        const QRectF rect = docLayout->blockBoundingRect(b);
        if (rect.top() > visible.bottom())
            break;
        const QTextLayout* layout = b.layout();
        if (!layout || !b.isVisible())
            continue;
        // Where the block's lines are placed from: Qt's block rectangle starts at the
        // layout's position, not at its lines' (indented) left edge.
        const QPointF at = rect.topLeft();
        if (numbering(b) != Numbering::None && layout->lineCount() > 0)
            paintListLabel(painter, b, layout->lineAt(0), at, rect.left());
        if (const std::vector<LeaderStop> stops = leaderStops(b.blockFormat(), kTwipsPerScreenPixel); !stops.empty())
            for (int i = 0; i < layout->lineCount(); ++i)
                drawTabLeaders(painter, b, layout->lineAt(i), at, stops,
                               [](const QTextCharFormat& cf) { return cf.font(); }, nullptr);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const UnderlineKind kind = underlineKind(cf);
            if (!drawsOwnUnderline(kind) || cf.boolProperty(RichTextProperty::Hidden))
                continue;
            QColor colour = underlineColourForCode(cf.intProperty(RichTextProperty::UnderlineColourCode));
            if (!colour.isValid() && cf.hasProperty(QTextFormat::ForegroundBrush))
                colour = cf.foreground().color();
            const QFontMetricsF metrics(cf.font());
            const int from = f.position() - b.position();
            for (int i = 0; i < layout->lineCount(); ++i)
                drawOwnUnderline(painter, layout->lineAt(i), at, b.text(), from, from + f.length(), kind, colour,
                                 metrics);
        }
    }
}

void RichEdit::paintEvent(QPaintEvent* event)
{
    if (!zoomed()) {
        QTextEdit::paintEvent(event);
        QPainter painter(viewport());
        const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        painter.translate(-scroll);
        paintOwnUnderlines(painter, QRectF(event->rect()).translated(scroll));
        return;
    }
    const qreal z = zoomFactor();
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // QTextEdit's own requests come scaled (routeRepaints); any other paints its rect.
    if (!d->repaintsRouted && event->rect() != viewport()->rect())
        viewport()->update();
    QPainter painter(viewport());
    painter.scale(z, z);
    painter.translate(-scroll);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = palette();
    const QRectF asked(QPointF(event->rect().topLeft()) / z + scroll, QSizeF(event->rect().size()) / z);
    ctx.clip = asked.adjusted(-1, -1, 1, 1)
                   .intersected(QRectF(scroll, QSizeF(viewport()->width() / z, viewport()->height() / z)));
    painter.setClipRect(ctx.clip);
    if (hasFocus() && d->blinkOn && !isReadOnly())
        ctx.cursorPosition = textCursor().position();
    const QTextCursor c = textCursor();
    if (c.hasSelection()) {
        QAbstractTextDocumentLayout::Selection sel;
        sel.cursor = c;
        sel.format.setBackground(palette().brush(QPalette::Highlight));
        sel.format.setForeground(palette().brush(QPalette::HighlightedText));
        ctx.selections.push_back(sel);
    }
    for (const ExtraSelection& extra : extraSelections()) {
        QAbstractTextDocumentLayout::Selection sel;
        sel.cursor = extra.cursor;
        sel.format = extra.format;
        ctx.selections.push_back(sel);
    }
    document()->documentLayout()->draw(&painter, ctx);
    paintOwnUnderlines(painter, ctx.clip);
}

void RichEdit::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (zoomed()) {
        applyWrapWidth();
        adjustZoomedScrollBars();
    }
}

void RichEdit::scrollContentsBy(int dx, int dy)
{
    if (zoomed()) {
        viewport()->update();
        return;
    }
    QTextEdit::scrollContentsBy(dx, dy);
}

void RichEdit::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    if (zoomed())
        d->blink.start();
}

void RichEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    d->blink.stop();
}

// --- links ----------------------------------------------------------------------------

namespace {

const QRegularExpression& urlPattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"((?:(?:https?|ftp|file|mailto|news|notes|nntp|telnet|gopher|prospero|wais):|www\.)[^\s<>"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Trailing punctuation belongs to the sentence, not the address.
int trimmedUrlLength(const QString& text, int start, int length)
{
    while (length > 0 && QStringLiteral(".,;:!?)]}'").contains(text.at(start + length - 1)))
        --length;
    return length;
}

} // namespace

void RichEdit::setAutoUrlDetect(bool on)
{
    if (autoUrl_ == on)
        return;
    autoUrl_ = on;
    refreshViewFormats(0, length() + 1);
}

void RichEdit::refreshViewFormats(int from, int to)
{
    // Detected addresses look like links and hidden text all but vanishes, on screen
    // only: the formats go on the block layouts, the document stays as it is.
    QTextDocument* doc = document();
    d->refreshingView = true;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        QTextLayout* layout = b.layout();
        if (!layout)
            continue;
        QList<QTextLayout::FormatRange> ranges;
        if (autoUrl_) {
            const QString text = b.text();
            for (auto it = urlPattern().globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                QTextLayout::FormatRange r;
                r.start = int(m.capturedStart());
                r.length = trimmedUrlLength(text, r.start, int(m.capturedLength()));
                r.format.setForeground(QColor(0, 0, 255));
                r.format.setFontUnderline(true);
                ranges.push_back(r);
            }
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (drawsOwnUnderline(underlineKind(f.charFormat()))) {
                // Qt would draw a single line; paintOwnUnderlines() draws the real one.
                QTextLayout::FormatRange r;
                r.start = f.position() - b.position();
                r.length = f.length();
                r.format.setFontUnderline(false);
                r.format.setUnderlineStyle(QTextCharFormat::NoUnderline);
                ranges.push_back(r);
            }
            if (!f.charFormat().boolProperty(RichTextProperty::Hidden))
                continue;
            QTextLayout::FormatRange r;
            r.start = f.position() - b.position();
            r.length = f.length();
            r.format.setFontPointSize(1);
            r.format.setFontLetterSpacingType(QFont::PercentageSpacing);
            r.format.setFontLetterSpacing(1); // 0 would read as "not set"
            r.format.setForeground(Qt::transparent);
            r.format.setFontUnderline(false);
            ranges.push_back(r);
        }
        if (ranges == layout->formats())
            continue;
        // Laid out again, and what changed repainted: the view is not repainted for
        // every edit.
        d->editorLayout->setViewFormats(b, ranges);
    }
    d->refreshingView = false;
}

QString RichEdit::linkAt(int position) const
{
    const int n = length();
    if (position < 0 || position >= n)
        return QString();
    const QTextBlock block = document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (position >= f.position() && position < f.position() + f.length()) {
            if (f.charFormat().isAnchor() && !f.charFormat().anchorHref().isEmpty())
                return f.charFormat().anchorHref();
            break;
        }
    }
    if (autoUrl_) {
        const QString text = block.text();
        const int offset = position - block.position();
        for (auto it = urlPattern().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int start = int(m.capturedStart());
            const int len = trimmedUrlLength(text, start, int(m.capturedLength()));
            if (offset >= start && offset < start + len)
                return text.mid(start, len);
        }
    }
    return QString();
}

QString RichEdit::linkAtViewport(const QPointF& viewportPosition) const
{
    const QPointF docPoint = unzoomed(viewportPosition)
        + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(docPoint, Qt::ExactHit);
    return position < 0 ? QString() : linkAt(position);
}

// --- find -----------------------------------------------------------------------------

int RichEdit::find(const QString& text, int from, FindOptions options, int to) const
{
    return findText(*document(), text, from, options, to);
}

bool RichEdit::findNext(const QString& text, FindOptions options)
{
    const QTextCursor c = textCursor();
    const int from = options.testFlag(FindOption::Backward) ? c.selectionStart() : c.selectionEnd();
    const int at = find(text, from, options);
    if (at < 0)
        return false;
    setSelection(at, text.size());
    scrollCaretIntoView();
    return true;
}

RichEditFindDialog* RichEdit::showFindDialog(const QString& text)
{
    if (!d->findDialog) {
        d->findDialog = new RichEditFindDialog(*this, RichEditFindDialog::Mode::Find);
        if (d->replaceDialog)
            d->findDialog->setFindText(d->replaceDialog->findText());
    }
    if (!text.isEmpty())
        d->findDialog->setFindText(text);
    d->findDialog->show();
    d->findDialog->raise();
    return d->findDialog;
}

RichEditFindDialog* RichEdit::showReplaceDialog(const QString& text, const QString& replacement)
{
    if (!d->replaceDialog) {
        d->replaceDialog = new RichEditFindDialog(*this, RichEditFindDialog::Mode::Replace);
        if (d->findDialog)
            d->replaceDialog->setFindText(d->findDialog->findText());
    }
    if (!text.isEmpty())
        d->replaceDialog->setFindText(text);
    if (!replacement.isEmpty())
        d->replaceDialog->setReplaceText(replacement);
    d->replaceDialog->show();
    d->replaceDialog->raise();
    return d->replaceDialog;
}

void RichEdit::noteSearch(RichEditFindDialog* dialog) { d->lastSearch = dialog; }

bool RichEdit::repeatFind()
{
    if (!d->lastSearch || d->lastSearch->findText().isEmpty())
        return false;
    return d->lastSearch->findNext();
}

// --- formats --------------------------------------------------------------------------

CharAttributes RichEdit::charAttributes(CharScope scope) const
{
    if (scope == CharScope::Default)
        return readDefaultCharAttributes(*document());
    // Reading the word scope reads the selection, as the control does.
    return readCharAttributes(textCursor());
}

bool RichEdit::setCharAttributes(CharScope scope, const CharAttributes& attributes)
{
    if (scope == CharScope::Default) {
        writeDefaultCharAttributes(*document(), attributes);
        return true;
    }
    QTextCursor c = charScopeCursor(textCursor(), scope);
    if (c.hasSelection() && !allowEdit(c.selectionStart(), c.selectionEnd()))
        return false;
    writeCharAttributes(c, attributes);
    if (!c.hasSelection()) {
        QTextCursor caret = textCursor();
        caret.setCharFormat(c.charFormat());
        setTextCursor(caret);
    }
    return true;
}

ParaAttributes RichEdit::paraAttributes() const { return readParaAttributes(textCursor()); }

bool RichEdit::setParaAttributes(const ParaAttributes& attributes)
{
    QTextCursor c = textCursor();
    writeParaAttributes(c, attributes);
    return true;
}

// --- page layout ----------------------------------------------------------------------

int RichEdit::formatRange(int first, int last, const QRect& rect, const QRect& page, QPainter* painter)
{
    if (!d->layout)
        d->layout = std::make_unique<PageLayout>(*document());
    return d->layout->formatRange(first, last, rect, page, painter);
}

void RichEdit::releaseFormatRange() { d->layout.reset(); }

} // namespace platform
