#pragma once
// The rich-text control's document layout: Qt's own, except that an edit inside one
// paragraph that leaves the paragraph as tall as it was is laid out in that paragraph
// alone. After any edit Qt's layout moves every paragraph that follows it, which in a
// long document costs in proportion to the text after the caret, on every key.
//
// Laid out in place, the paragraph keeps its lines' widths and places, so the
// paragraphs after it keep theirs; anything else (paragraphs added or removed, a
// paragraph's own format, a line more or less, text wider than its line, tables,
// floating frames) goes to Qt's layout as before. Qt's layout also keeps an index of
// positions below the paragraphs edited in place, which such edits shift: it is brought
// up to date by Qt's own pass before anything reads it there (a paint or a hit test
// below them, or Qt's next layout).
//
// Needs Qt's private QTextDocumentLayout (qt6-base-private-dev), matched to the Qt it
// runs on.

#include <QtGui/private/qtextdocumentlayout_p.h>

#include <QList>
#include <QTextLayout>
#include <vector>

namespace platform {

class EditorLayout : public QTextDocumentLayout {
public:
    explicit EditorLayout(QTextDocument* document);

    // In-place layout needs lines that wrap at the view's width; off, every edit goes
    // to Qt's layout.
    void setWrapping(bool on) { wrapping_ = on; }

    // Gives a paragraph's layout its view-only formats, laying the paragraph out again
    // (in place when it keeps its height).
    void setViewFormats(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats);

    // How many edits were laid out in place (for tests and probes).
    int inPlaceEdits() const { return inPlaceEdits_; }

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;

protected:
    void documentChanged(int from, int oldLength, int length) override;

private:
    struct Line {
        QPointF position;
        qreal width, natural, ascent, descent, leading, height;
    };
    static std::vector<Line> linesOf(const QTextLayout& layout);
    bool canLayOutInPlace(const QTextBlock& block) const;
    bool layOutAgain(const QTextBlock& block, const std::vector<Line>& before);
    void laidOutInPlace(const QTextBlock& block, const QRectF& area);
    void layOutWithQt(int from, int oldLength, int length);
    void catchUp();

    bool wrapping_ = true;
    int blockCount_ = -1;
    int inPlaceEdits_ = 0;
    // Start of the topmost paragraph laid out in place since Qt's last pass, -1 for
    // none; Qt's position index is sound above the bottom of that paragraph.
    int staleFrom_ = -1;
    qreal soundTo_ = 0;
};

} // namespace platform
