#pragma once
// The suite's rich-text control: a QTextEdit that behaves like the platform's
// rich-edit control where the programs rely on it.
//
// Positions are control positions: a paragraph break counts as one character (CR),
// so length() is characterCount() - 1 and selection, find, lines and page layout all
// share one position space. text() joins paragraphs with CR LF (the control's whole
// text); selectedText() and textRange() use CR (the control's selected text).
//
// Every user edit (typing, deleting, cut, paste, drop, input methods) and every
// format or text change made through this class first asks protectChange() when it
// touches protected text; the edit is dropped unless a receiver allows it. Loading a
// stream and clear() are not edits and are never vetoed.
//
// The control keeps the kind of each undo step (typing, delete, cut, paste, drag and
// drop) beside QTextDocument's undo stack; undo() and redo() must go through this class
// (the keyboard shortcuts and the standard context menu do).
//
// On screen the control also shows what QTextEdit cannot: hidden text takes no room,
// and double, thick and word underlines are drawn as such. These are view-only
// formats; the document is not touched.

#include "Formats.h"
#include "PageLayout.h"
#include "RichEditFind.h"
#include "RichTextProperties.h"
#include "RichTextStreams.h"
#include "platform/core/Result.h"

#include <QTextEdit>
#include <QVector>
#include <memory>

class QIODevice;
class QTextBlock;
class QTextLine;

namespace platform {

class RichEditFindDialog;

enum class UndoKind { Unknown, Typing, Delete, DragDrop, Cut, Paste };

// The name the Edit menu shows after "&Undo " / "&Redo ": "typing", "delete",
// "drag and drop", "cut", "paste"; empty for Unknown.
QString undoKindName(UndoKind kind);

class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    using StreamFormat = platform::StreamFormat;
    enum class StreamScope { Document, Selection };

    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    // --- content and streams ---
    // Reads the whole document (Document) or replaces the selection (Selection). RTF
    // input that is not RTF loads as plain text. Clears the modified flag and the undo
    // history for Document.
    Status streamIn(QIODevice& device, StreamFormat format, StreamScope scope = StreamScope::Document);
    Status streamIn(const QByteArray& bytes, StreamFormat format, StreamScope scope = StreamScope::Document);
    // How the view is to show a document it loads: the zoom (as setZoom). Loading with
    // it sets the zoom, and so the wrap width, before the text goes in, so the text is
    // laid out once, at its final width, instead of once per step.
    struct View {
        int zoomNumerator = 0;
        int zoomDenominator = 0;
    };
    Status streamIn(const QByteArray& bytes, StreamFormat format, const View& view);
    Status streamOut(QIODevice& device, StreamFormat format, StreamScope scope = StreamScope::Document) const;
    QByteArray streamOut(StreamFormat format, StreamScope scope = StreamScope::Document) const;
    // Empties the document, its undo history and the modified flag.
    void clear();

    bool isModified() const;
    void setModified(bool modified);

    // The document's default font; the size in points.
    void setDefaultFont(const QString& name, int pointSize);
    QString defaultFontName() const;
    int defaultFontSize() const;

    // --- positions and text ---
    int length() const;
    int selStart() const;
    int selLength() const;
    void setSelection(int start, int length);
    QString selectedText() const;
    QString text() const;
    QString textRange(int first, int last) const;
    // Replaces the selection as one undo step of the given kind (vetoed like typing).
    bool replaceSelection(const QString& text, UndoKind kind = UndoKind::Unknown);
    void deleteSelection();

    // --- lines (wrapped lines count separately while word wrap is on) ---
    int lineCount() const;
    int lineFromPosition(int position) const; // position < 0: the selection start
    int lineStart(int line) const;            // -1 when there is no such line
    int lineLength(int line) const;           // without the paragraph break
    QString lineText(int line) const;
    int firstVisibleLine() const;
    void scrollLines(int lines);
    void scrollCaretIntoView();
    int caretLine() const;
    int caretColumn() const;

    bool wordWrap() const;
    void setWordWrap(bool on);

    // --- undo ---
    bool canUndo() const;
    bool canRedo() const;
    UndoKind undoKind() const; // of the step undo() would take back
    UndoKind redoKind() const;
    void undo();
    void redo();
    void clearUndo();

    // --- clipboard ---
    void cut();
    void copy();
    void paste();
    bool canPaste() const;
    // Pastes `data` at the caret as paste() pastes the clipboard (paste special).
    void pasteMimeData(const QMimeData& data);
    // Inserts a picture at the caret (replacing the selection), kept as PNG.
    void insertImage(const QImage& image);
    // Inserts an enhanced metafile shown as `shown`: its own bytes are kept and saved
    // (\emfblip). Bytes that are no metafile are dropped and the picture kept as PNG.
    void insertMetafile(const QByteArray& emf, const QImage& shown);

    // --- zoom: a view scale; 0/0 (or any non-positive part) is off ---
    void setZoom(int numerator, int denominator);
    int zoomNumerator() const { return zoomNum_; }
    int zoomDenominator() const { return zoomDen_; }
    qreal zoomFactor() const;

    // --- links ---
    // Off by default. On, addresses (http, https, ftp, file, mailto, news and the
    // like, and www.) in the text, typed, pasted or loaded, show as links and a click
    // on one emits linkClicked; only the view changes, never the document. Switching
    // it on at any time (before or after loading) covers the whole text.
    void setAutoUrlDetect(bool on);
    bool autoUrlDetect() const { return autoUrl_; }
    // The link (hyperlink field or detected address) at a control position, or "".
    QString linkAt(int position) const;

    // --- find (no wrap); selects and scrolls to a match ---
    int find(const QString& text, int from, FindOptions options, int to = -1) const;
    bool findNext(const QString& text, FindOptions options);
    // The control's own modeless dialogs (see RichEditFindDialog). A non-empty text
    // replaces the dialog's; a dialog made while the other exists starts with the
    // other's search text.
    RichEditFindDialog* showFindDialog(const QString& text);
    RichEditFindDialog* showReplaceDialog(const QString& text, const QString& replacement);
    // Repeats the last search made from either dialog with that dialog's current text
    // and options (textNotFound() on a miss); false when there was none, its text is
    // empty now, or on a miss.
    bool repeatFind();

    // --- formats ---
    CharAttributes charAttributes(CharScope scope) const;
    bool setCharAttributes(CharScope scope, const CharAttributes& attributes);
    ParaAttributes paraAttributes() const;
    bool setParaAttributes(const ParaAttributes& attributes);

    // --- page layout (twips) ---
    // Lays out one page from `first`; see PageLayout. The layout is cached until the
    // text changes or releaseFormatRange().
    int formatRange(int first, int last, const QRect& rect, const QRect& page, QPainter* painter);
    void releaseFormatRange();
    // The rectangle the control's own print operation lays text into.
    QRect pageRect() const { return pageRect_; }
    void setPageRect(const QRect& rect) { pageRect_ = rect; }

    // Advanced typography (justification) is always on here; kept for callers.
    void setAdvancedTypography(bool on) { advancedTypography_ = on; }
    bool advancedTypography() const { return advancedTypography_; }

    // True when an edit of [start, end) may go ahead: no protected text touched, or
    // a receiver of protectChange() allowed it.
    bool allowEdit(int start, int end);

signals:
    void modifiedChanged(bool modified);
    void changed();
    // Caret moves and selection changes (QTextEdit's own signal, plus caret moves).
    // (selectionChanged() is inherited.)
    void protectChange(int start, int end, bool& allow);
    void linkClicked(const QString& url);
    // A search from the find or replace dialog found nothing.
    void textNotFound(const QString& text);
    // Replace All in the replace dialog replaced `count` matches of `text`.
    void replacedAll(const QString& text, int count);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QMimeData* createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void repaintScaled(const QRectF& documentRect);

private:
    // `own` is the picture's own size as the file keeps it (\picw, \pich).
    void insertPicture(const QImage& image, PictureType type, const QByteArray& data, QSize own);
    bool zoomed() const;
    void routeRepaints();
    void loaded();
    QPointF unzoomed(const QPointF& viewportPosition) const;
    void applyWrapWidth();
    void adjustZoomedScrollBars();
    void ensureCaretVisibleZoomed();
    void refreshViewFormats(int from, int to);
    void paintOwnUnderlines(QPainter& painter, const QRectF& visible) const;
    void paintListLabel(QPainter& painter, const QTextBlock& block, const QTextLine& line, const QPointF& at,
                        qreal blockLeft) const;
    QString linkAtViewport(const QPointF& viewportPosition) const;

    friend class RichEditFindDialog;
    void noteSearch(RichEditFindDialog* dialog);

    struct Private;
    std::unique_ptr<Private> d;

    int zoomNum_ = 0;
    int zoomDen_ = 0;
    bool autoUrl_ = false;
    bool advancedTypography_ = false;
    QRect pageRect_;

    friend struct Private;
};

} // namespace platform
