#include "EditorLayout.h"

#include <QtGui/private/qguiapplication_p.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <climits>

namespace platform {

EditorLayout::EditorLayout(QTextDocument* document) : QTextDocumentLayout(document) {}

std::vector<EditorLayout::Line> EditorLayout::linesOf(const QTextLayout& layout)
{
    std::vector<Line> lines;
    lines.reserve(size_t(layout.lineCount()));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.push_back({line.position(), line.width(), line.naturalTextWidth(), line.ascent(), line.descent(),
                         line.leading(), line.height()});
    }
    return lines;
}

bool EditorLayout::canLayOutInPlace(const QTextBlock& block) const
{
    const QTextDocument* doc = document();
    if (!wrapping_ || !block.isValid() || !block.isVisible() || layoutStatus() < 100)
        return false;
    // The view's page: its width wraps the lines, no height (no pages).
    const QSizeF page = doc->pageSize();
    if (page.width() <= 0 || page.height() >= 0)
        return false;
    // A paragraph of the top flow and not beside a table, which Qt places apart.
    const QTextFrame* root = doc->rootFrame();
    if (doc->frameAt(block.position()) != root
        || (block.previous().isValid() && doc->frameAt(block.previous().position()) != root)
        || (block.next().isValid() && doc->frameAt(block.next().position()) != root))
        return false;
    // Floating frames narrow the lines beside them.
    const QList<QTextFrame*> children = root->childFrames();
    for (const QTextFrame* child : children)
        if (child->frameFormat().position() != QTextFrameFormat::InFlow)
            return false;
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return false;
    // The lines keep what Qt gave them from the paragraph's format and its direction,
    // which the text itself decides when the format does not.
    const QTextOption option = layout->textOption();
    const Qt::LayoutDirection direction = block.textDirection();
    const QTextBlockFormat format = block.blockFormat();
    Qt::Alignment alignment = doc->defaultTextOption().alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        alignment = format.alignment();
    const QTextOption::WrapMode wrap =
        format.nonBreakableLines() ? QTextOption::ManualWrap : doc->defaultTextOption().wrapMode();
    return option.textDirection() == direction
           && option.alignment() == QGuiApplicationPrivate::visualAlignment(direction, alignment)
           && option.wrapMode() == wrap && option.tabs() == format.tabPositions();
}

bool EditorLayout::layOutAgain(const QTextBlock& block, const std::vector<Line>& before)
{
    QTextLayout* layout = block.layout();
    bool same = true;
    layout->beginLayout();
    for (const Line& old : before) {
        // A line as wide as its text may have been widened to fit it: Qt's to redo.
        if (old.natural >= old.width && old.width > 0) {
            same = false;
            break;
        }
        QTextLine line = layout->createLine();
        if (!line.isValid()) {
            same = false;
            break;
        }
        line.setLeadingIncluded(true);
        line.setLineWidth(old.width);
        if (line.naturalTextWidth() > old.width || line.ascent() != old.ascent || line.descent() != old.descent
            || line.leading() != old.leading || line.height() != old.height) {
            same = false;
            break;
        }
        line.setPosition(old.position);
    }
    if (same && layout->createLine().isValid())
        same = false;
    layout->endLayout();
    return same;
}

void EditorLayout::laidOutInPlace(const QTextBlock& block, const QRectF& area)
{
    ++inPlaceEdits_;
    if (staleFrom_ < 0 || block.position() < staleFrom_) {
        staleFrom_ = block.position();
        soundTo_ = area.bottom();
    }
    // What Qt repaints for an edit that moved nothing: the paragraph's band.
    emit update(QRectF(0, area.top(), qreal(INT_MAX), area.height()));
}

void EditorLayout::documentChanged(int from, int oldLength, int length)
{
    const QTextDocument* doc = document();
    const int blocks = doc->blockCount();
    const bool sameBlocks = blocks == blockCount_;
    blockCount_ = blocks;
    if (sameBlocks) {
        const QTextBlock block = doc->findBlock(from);
        if (block.isValid() && from + length < block.position() + block.length() && canLayOutInPlace(block)) {
            const QRectF area = blockBoundingRect(block);
            if (layOutAgain(block, linesOf(*block.layout()))) {
                laidOutInPlace(block, area);
                return;
            }
        }
    }
    layOutWithQt(from, oldLength, length);
}

void EditorLayout::layOutWithQt(int from, int oldLength, int length)
{
    const bool whole = oldLength == 0 && length == document()->characterCount();
    if (!whole && layoutStatus() < 100) {
        // Qt lays the rest out in steps (after a zoom step, a resize, a load). An edit
        // that ends above where the steps got to has Qt only move the paragraphs after
        // it, down to a little past that point, and the steps then go on from there:
        // the paragraphs in between, never laid out, were left with no lines and not
        // shown. Given as reaching to the end, the edit is laid out down to where the
        // steps stop, and they go on from there.
        staleFrom_ = -1;
        const int tail = document()->characterCount() - (from + length);
        QTextDocumentLayout::documentChanged(from, oldLength + tail, length + tail);
        return;
    }
    const int stale = staleFrom_;
    staleFrom_ = -1;
    if (stale >= 0 && !whole && from > stale) {
        // Qt starts again from its index below `from`: not from an entry that edits in
        // place have shifted.
        const QTextBlock first = document()->findBlock(stale);
        if (document()->findBlock(from) == first) {
            const int shift = from - first.position();
            QTextDocumentLayout::documentChanged(first.position(), oldLength + shift, length + shift);
            return;
        }
        QTextDocumentLayout::documentChanged(stale, 1, 1);
    }
    QTextDocumentLayout::documentChanged(from, oldLength, length);
}

void EditorLayout::catchUp()
{
    const int stale = staleFrom_;
    if (stale < 0)
        return;
    staleFrom_ = -1;
    QTextDocumentLayout::documentChanged(stale, 1, 1);
}

void EditorLayout::draw(QPainter* painter, const PaintContext& context)
{
    if (staleFrom_ >= 0 && context.clip.top() > soundTo_)
        catchUp();
    QTextDocumentLayout::draw(painter, context);
}

int EditorLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    if (staleFrom_ >= 0 && point.y() > soundTo_)
        const_cast<EditorLayout*>(this)->catchUp();
    return QTextDocumentLayout::hitTest(point, accuracy);
}

void EditorLayout::setViewFormats(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats)
{
    QTextLayout* layout = block.layout();
    if (!layout)
        return;
    const bool inPlace = canLayOutInPlace(block);
    const std::vector<Line> before = linesOf(*layout);
    const QRectF area = blockBoundingRect(block);
    layout->setFormats(formats);
    if (inPlace && layOutAgain(block, before)) {
        laidOutInPlace(block, area);
        return;
    }
    // setFormats dropped the lines: have the document lay the paragraph out again.
    document()->markContentsDirty(block.position(), block.length());
}

} // namespace platform
