#include "PageLayout.h"

#include "DocumentCopy.h"
#include "ListLabels.h"
#include "OwnUnderlines.h"
#include "RichTextProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QtGui/private/qtextdocumentlayout_p.h>
#include <QtGui/private/qtextengine_p.h>
#include <QThread>
#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

namespace platform {

int documentLength(const QTextDocument& document) { return std::max(document.characterCount() - 1, 0); }

namespace {

constexpr int kTwipsPerInch = 1440;

// Qt scales table lengths (widths, padding, borders, frame margins) and tab stops as
// 96-dpi pixels, unlike block margins: on the reference device such a pixel is 15 twips.
constexpr qreal kTwipsPerScaledPixel = kTwipsPerInch / 96.0;


// Qt lays a negative indent out at 0; such a paragraph is laid out moved right by
// this many twips (kept on the copy's block) and drawn moved back.
constexpr int kIndentShiftTwips = QTextFormat::UserProperty + 900;
// A numbered paragraph's first-line indent: its number stands there, the text of every
// line at the left indent (Qt would indent the list instead).
constexpr int kListFirstIndentTwips = QTextFormat::UserProperty + 901;
// A list paragraph's label (number or bullet) as drawn.
constexpr int kListLabel = QTextFormat::UserProperty + 904;

// A font to draw with on the layout's twips: in pixels, which are twips here, since a
// point size would follow the painter's device.
QFont twipsFont(QFont font)
{
    if (font.pixelSize() <= 0)
        font.setPixelSize(qRound(font.pointSizeF() * 20));
    return font;
}

QImage makeReferenceDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(kTwipsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

// The laid-out state of a snapshot on one thread: working documents, shaped text
// (which holds that thread's font engines) and the placement units. It is used and
// destroyed only on the thread that made it.
// The snapshot made ready for laying out, at any width: hidden text taken out, formats
// in twips, underlines Qt cannot draw noted, over-tall paragraphs cut. Made once, by
// the first layout, then only read.
struct Prepared {
    QImage reference = makeReferenceDevice();
    std::unique_ptr<QTextDocument> copy;

    // Hidden text taken out of the copy: where it was and how long.
    struct Removed {
        int copyPosition;
        int sourcePosition;
        int length;
    };
    std::vector<Removed> removed;

    struct Underline {
        int from, to; // copy positions
        UnderlineKind kind;
        QColor colour;
        QFont font;
    };
    std::vector<Underline> underlines;

    int toCopy(int position) const
    {
        int shift = 0;
        for (const Removed& r : removed) {
            if (r.sourcePosition >= position)
                break;
            shift += std::min(r.length, position - r.sourcePosition);
        }
        return position - shift;
    }

    int toSource(int position) const
    {
        int shift = 0;
        for (const Removed& r : removed) {
            if (r.copyPosition > position)
                break;
            shift += r.length;
        }
        return position + shift;
    }

    explicit Prepared(std::unique_ptr<QTextDocument> snapshot);
    void removeHiddenText();
    void prepareFormats();
    void splitTallParagraphs();
};

// The laid-out state of a snapshot on one thread: the pieces, their shaped text
// (which holds that thread's font engines) and the placement units. It is used and
// destroyed only on the thread that made it.
struct Laid {
    QImage reference = makeReferenceDevice();
    std::shared_ptr<const Prepared> prepared;
    // Consecutive stretches of the prepared copy, each laid out by Qt on its own: Qt's
    // layout counts in 26.6 fixed point and never ends once a document is 2^25 units
    // tall, which at twips is some 2,000 pages. A piece holds the copy's positions from
    // `base` on; each but the first starts with the previous piece's last paragraph
    // break, so its own positions are the copy's less `base`.
    struct Piece {
        std::unique_ptr<QTextDocument> document;
        int base = 0;
    };
    std::vector<Piece> pieces;
    int width = -1;

    // One unit of vertical placement: a line of a paragraph, or a whole table row.
    struct Unit {
        int start = 0;           // copy position of its first character
        qreal advance = 0;       // twips
        qreal textOffset = 0;    // from the unit's top to the line's natural top
        bool firstOfParagraph = false;
        bool lastOfParagraph = false;
        bool breakBefore = false;
        int spaceBefore = 0;
        int spaceAfter = 0;
        QTextBlock block;        // a line: its paragraph
        int base = 0;            // the copy position of the piece holding it
        int line = 0;
        // A table row: the lines whose top lies in it, those of nested tables included,
        // each with its paragraph's origin in the piece; its cells' borders there.
        struct CellLine {
            QTextBlock block;
            int line;
            QPointF origin;
        };
        std::vector<CellLine> rowLines;
        std::vector<QLineF> rowRules;
        qreal rowTop = 0;
        bool table = false;
        // A vertically merged cell goes on into the next row: kept on one page with it.
        bool keepWithNext = false;
    };
    std::vector<Unit> units;

    void build(std::shared_ptr<const Prepared> from, int textWidth);
    int formatRange(int first, int last, const QRect& rect, const QRect& page, QPainter* painter) const;
    void cutPieces(int textWidth);
    void collectUnits(const Piece& piece);
    void collectTableUnits(const Piece& piece, QTextTable& table);
    void drawUnit(QPainter& painter, const Unit& unit, const QPointF& origin) const;
    void drawLine(QPainter& painter, const QTextBlock& block, int base, const QTextLine& line,
                  const QPointF& at) const;
    void drawListMarker(QPainter& painter, const QTextBlock& block, const QTextLine& line, const QPointF& at) const;
};


Prepared::Prepared(std::unique_ptr<QTextDocument> snapshot) : copy(std::move(snapshot))
{
    copy->setUndoRedoEnabled(false);
    copy->setDocumentMargin(0);
    copy->setIndentWidth(0);
    // A default font sized in screen pixels would shrink to reference-device pixels
    // (1/1440 inch); the screen's pixel is 1/96 inch.
    if (QFont font = copy->defaultFont(); font.pixelSize() > 0) {
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
        copy->setDefaultFont(font);
    }
    // The copy is edited but never laid out; the pieces cut from it are.
    removeHiddenText();
    prepareFormats();
    splitTallParagraphs();
}

void Laid::build(std::shared_ptr<const Prepared> from, int textWidth)
{
    prepared = std::move(from);
    width = textWidth;
    cutPieces(textWidth);
}

namespace {

// What one piece may reach at most, in twips: half of what Qt's layout can count.
constexpr qreal kPieceTwips = (1 << 24);

// Marks a paragraph cut in two to keep it below kPieceTwips: the part after the cut
// continues the paragraph (no space before, indent or number), the part before it
// has no space after.
constexpr int kContinuesParagraph = QTextFormat::UserProperty + 902;
constexpr int kContinuedBelow = QTextFormat::UserProperty + 903;

// The most a paragraph can take: every character on a line of its own, each line as
// tall as the tallest font or picture in it.
class HeightBound {
public:
    HeightBound(const QTextDocument& document, const QPaintDevice& device) : document_(document), device_(device) {}

    qreal lineHeight(const QTextBlock& block)
    {
        qreal tallest = fontHeight(block.charFormat(), -1);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            tallest = std::max(tallest, fontHeight(f.charFormat(), f.charFormatIndex()));
        }
        return tallest;
    }

    qreal paragraph(const QTextBlock& block) { return (block.length() + 1) * lineHeight(block); }

private:
    qreal fontHeight(const QTextCharFormat& format, int key)
    {
        if (auto it = cache_.find(key); key >= 0 && it != cache_.end())
            return it->second;
        qreal height = 0;
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            qreal pixels = image.height();
            if (pixels <= 0) {
                const QVariant stored = document_.resource(QTextDocument::ImageResource, QUrl(image.name()));
                pixels = stored.canConvert<QImage>() ? stored.value<QImage>().height() : 0;
            }
            height = pixels > 0 ? pixels * kTwipsPerScaledPixel : kPieceTwips / 64;
        } else {
            // Font engines misreport huge sizes (even below zero): three ems at least.
            const QFont font = format.font();
            const qreal em = font.pixelSize() > 0 ? font.pixelSize() * kTwipsPerScaledPixel : font.pointSizeF() * 20;
            height = std::max(QFontMetricsF(font, const_cast<QPaintDevice*>(&device_)).height(), 3 * em);
        }
        height = std::max<qreal>(height, 1) + 1;
        if (key >= 0)
            cache_[key] = height;
        return height;
    }

    const QTextDocument& document_;
    const QPaintDevice& device_;
    std::map<int, qreal> cache_;
};

bool breaksAfter(QChar c) { return c.isSpace(); }

} // namespace

void Prepared::splitTallParagraphs()
{
    HeightBound bound(*copy, reference);
    QTextCursor c(copy.get());
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        if (QTextCursor(b).currentTable())
            continue;
        const qreal line = bound.lineHeight(b);
        if ((b.length() + 1) * line <= kPieceTwips)
            continue;
        // Cut at a space, which keeps every position: the space becomes the break.
        const int chunk = std::max(int(kPieceTwips / line) - 2, 1);
        const QString text = b.text();
        int cut = std::min(chunk, int(text.size()) - 1);
        while (cut > 0 && !breaksAfter(text.at(cut)))
            --cut;
        if (cut <= 0) {
            cut = chunk;
            while (cut < text.size() && !breaksAfter(text.at(cut)))
                ++cut;
            if (cut >= text.size())
                continue;
        }
        const int at = b.position() + cut;
        QTextBlockFormat before = b.blockFormat();
        before.setProperty(kContinuedBelow, true);
        before.setProperty(RichTextProperty::SpaceAfterTwips, 0);
        QTextBlockFormat after = b.blockFormat();
        after.setProperty(kContinuesParagraph, true);
        after.setProperty(RichTextProperty::SpaceBeforeTwips, 0);
        after.setTextIndent(0);
        after.setProperty(kListFirstIndentTwips, 0);
        c.setPosition(b.position());
        c.setBlockFormat(before);
        c.setPosition(at);
        c.setPosition(at + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat format = c.charFormat();
        c.removeSelectedText();
        c.insertBlock(after, format);
        b = c.block().previous(); // the loop goes on with the part after the cut
    }
}

void Laid::cutPieces(int textWidth)
{
    const QTextDocument& copy = *prepared->copy;
    HeightBound bound(copy, reference);
    // Cut points: after a paragraph of the main text, so tables stay whole.
    std::vector<int> cuts;
    qreal height = 0;
    int lastEnd = -1; // end of the latest top-level paragraph seen
    QTextFrame* root = copy.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        qreal item = 0;
        if (QTextFrame* frame = it.currentFrame()) {
            for (QTextBlock b = copy.findBlock(frame->firstPosition()); b.isValid() && b.position() < frame->lastPosition();
                 b = b.next())
                item += bound.paragraph(b) + 2 * kTwipsPerInch;
        } else {
            item = bound.paragraph(it.currentBlock());
        }
        if (height > 0 && height + item > kPieceTwips && lastEnd > 0 && it.currentBlock().isValid()) {
            cuts.push_back(lastEnd);
            height = 0;
        }
        height += item;
        if (const QTextBlock b = it.currentBlock(); b.isValid())
            lastEnd = b.position() + b.length() - 1;
    }
    cuts.push_back(documentLength(copy));

    const QTextDocument* whole = &copy;
    int from = 0;
    for (const int to : cuts) {
        if (to <= from && from > 0)
            continue;
        Piece piece;
        piece.base = from;
        piece.document = std::make_unique<QTextDocument>();
        QTextDocument& doc = *piece.document;
        doc.setUndoRedoEnabled(false);
        doc.setDocumentMargin(0);
        doc.setIndentWidth(0);
        doc.setDefaultFont(whole->defaultFont());
        QTextOption option = whole->defaultTextOption();
        option.setTabStopDistance(720 / kTwipsPerScaledPixel); // the control's default: half an inch
        doc.setDefaultTextOption(option);
        doc.setResourceProvider([keep = prepared](const QUrl& name) {
            return keep->copy->resource(QTextDocument::ImageResource, name);
        });
        if (from == 0 && to == documentLength(*whole)) {
            // One piece: the whole copy, formats of the first paragraph included.
            piece.document.reset(whole->clone());
            piece.document->setUndoRedoEnabled(false);
            piece.document->setDocumentMargin(0);
            piece.document->setIndentWidth(0);
            piece.document->setDefaultTextOption(option);
        } else {
            // Shaped once, for the reference device, as the text goes in.
            doc.documentLayout()->setPaintDevice(&reference);
            doc.setTextWidth(textWidth);
            QTextCursor range(const_cast<QTextDocument*>(whole)); // only read
            range.setPosition(from);
            range.setPosition(to, QTextCursor::KeepAnchor);
            QTextCursor(&doc).insertFragment(QTextDocumentFragment(range));
            if (from == 0) {
                // A fragment from the start drops nothing, but the empty target's first
                // paragraph keeps its own formats: give it the copy's.
                QTextCursor first(&doc);
                first.setBlockFormat(whole->begin().blockFormat());
                first.setBlockCharFormat(whole->begin().charFormat());
            }
        }
        if (piece.document->documentLayout()->paintDevice() != &reference) {
            piece.document->documentLayout()->setPaintDevice(&reference);
            piece.document->setTextWidth(textWidth);
        }
        piece.document->documentLayout()->documentSize(); // lays the piece out now
        pieces.push_back(std::move(piece));
        collectUnits(pieces.back());
        from = to;
    }
}

void Prepared::removeHiddenText()
{
    std::vector<std::pair<int, int>> ranges; // source positions
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().boolProperty(RichTextProperty::Hidden))
                continue;
            if (!ranges.empty() && ranges.back().second == f.position())
                ranges.back().second += f.length();
            else
                ranges.emplace_back(f.position(), f.position() + f.length());
        }
    }
    if (ranges.empty())
        return;
    QTextCursor c(copy.get());
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        c.setPosition(it->first);
        c.setPosition(it->second, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    int before = 0;
    for (const auto& [from, to] : ranges) {
        removed.push_back({from - before, from, to - from});
        before += to - from;
    }
}


QList<int> tableColumnTwips(int rowLeftTwips, const QStringList& cellEdges)
{
    QList<int> widths;
    qint64 previous = std::clamp(rowLeftTwips, -kMaxTableTwips, kMaxTableTwips);
    for (const QString& edge : cellEdges) {
        const qint64 x = std::clamp<qint64>(edge.toLongLong(), -kMaxTableTwips, kMaxTableTwips);
        widths.push_back(int(std::clamp<qint64>(x - previous, 1, kMaxTableTwips)));
        previous = x;
    }
    return widths;
}

// Tables keep their RTF geometry (cell edges, gap, row indent) in twips.
static void prepareTables(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        prepareTables(child);
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table)
            continue;
        QTextTableFormat tf = table->format();
        const int gap = std::clamp(tf.intProperty(RichTextProperty::TableCellGapTwips), 0, kMaxTableTwips);
        const int rowLeft = tf.intProperty(RichTextProperty::TableRowLeftTwips);
        const QStringList edges = tf.stringProperty(RichTextProperty::TableCellEdges)
                                      .split(QLatin1Char(','), Qt::SkipEmptyParts);
        QList<QTextLength> widths;
        for (const int twips : tableColumnTwips(rowLeft, edges))
            widths.push_back(QTextLength(QTextLength::FixedLength, twips / kTwipsPerScaledPixel));
        if (!widths.isEmpty() && widths.size() == table->columns()) {
            tf.setColumnWidthConstraints(widths);
            tf.setCellSpacing(0); // RTF cells touch
        }
        // The RTF gap pads cells left and right only.
        tf.setCellPadding(0);
        for (int row = 0; row < table->rows(); ++row) {
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell cell = table->cellAt(row, col);
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                cf.setTopPadding(0);
                cf.setBottomPadding(0);
                cf.setLeftPadding(gap / kTwipsPerScaledPixel);
                cf.setRightPadding(gap / kTwipsPerScaledPixel);
                cell.setFormat(cf);
            }
        }
        if (tf.hasProperty(RichTextProperty::TableRowLeftTwips))
            tf.setLeftMargin(std::clamp(rowLeft, 0, kMaxTableTwips) / kTwipsPerScaledPixel);
        if (tf.border() > 0)
            tf.setBorder(10 / kTwipsPerScaledPixel);
        table->setFormat(tf);
    }
}

void Prepared::prepareFormats()
{
    prepareTables(copy->rootFrame());
    ListCounter labels;
    QTextCursor c(copy.get());
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        // Keep what this layout reads as properties, then neutralise Qt's versions:
        // Qt collapses paragraph spacing and scales line heights by the device.
        f.setProperty(RichTextProperty::SpaceBeforeTwips, spaceBeforeTwips(f));
        f.setProperty(RichTextProperty::SpaceAfterTwips, spaceAfterTwips(f));
        f.setProperty(RichTextProperty::LineSpacingRule, int(lineSpacingRule(f)));
        f.setProperty(RichTextProperty::LineSpacingValue, lineSpacingValue(f));
        f.setTopMargin(0);
        f.setBottomMargin(0);
        f.setLineHeight(100, QTextBlockFormat::SingleHeight);
        // Qt takes block margins and tabs as device pixels, which on the reference
        // device are twips: set them from the model's twips.
        const int left = leftIndentTwips(f);
        const int first = firstLineIndentTwips(f);
        const int right = rightIndentTwips(f);
        const int shift = std::min({left, left + first, 0});
        if (shift < 0)
            f.setProperty(kIndentShiftTwips, shift);
        f.setLeftMargin(left - shift);
        f.setRightMargin(std::max(right + shift, 0));
        // Numbered here, while the whole list is in one document.
        if (const QString label = labels.next(b).label; !label.isEmpty()) {
            f.setProperty(kListLabel, label);
            f.setProperty(kListFirstIndentTwips, first);
            f.setTextIndent(0);
        } else {
            f.setTextIndent(first);
        }
        QList<QTextOption::Tab> tabs;
        for (const TabStop& stop : tabStops(f)) {
            const QTextOption::TabType type = stop.kind == TabStop::Center ? QTextOption::CenterTab
                : stop.kind == TabStop::Right                            ? QTextOption::RightTab
                : stop.kind == TabStop::Decimal                          ? QTextOption::DelimiterTab
                                                                         : QTextOption::LeftTab;
            tabs.push_back(QTextOption::Tab((stop.twips - shift) / kTwipsPerScaledPixel, type,
                                            type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
        }
        f.setTabPositions(tabs);
        f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        c.setPosition(b.position());
        c.setBlockFormat(f);

        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            QTextCharFormat cf = frag.charFormat();
            const UnderlineKind kind = underlineKind(cf);
            if (!drawsOwnUnderline(kind))
                continue;
            QColor colour = underlineColourForCode(cf.intProperty(RichTextProperty::UnderlineColourCode));
            if (!colour.isValid() && cf.hasProperty(QTextFormat::ForegroundBrush))
                colour = cf.foreground().color();
            underlines.push_back({frag.position(), frag.position() + frag.length(), kind, colour, cf.font()});
            cf.setFontUnderline(false);
            cf.setUnderlineStyle(QTextCharFormat::NoUnderline);
            QTextCursor fc(copy.get());
            fc.setPosition(frag.position());
            fc.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            fc.setCharFormat(cf);
        }
    }
}

namespace {

qreal lineAdvance(const QTextBlockFormat& f, qreal natural)
{
    const int value = f.intProperty(RichTextProperty::LineSpacingValue);
    switch (LineSpacingRule(f.intProperty(RichTextProperty::LineSpacingRule))) {
    case LineSpacingRule::OneAndHalf: return natural * 1.5;
    case LineSpacingRule::Double: return natural * 2;
    case LineSpacingRule::AtLeast: return std::max<qreal>(natural, std::abs(value));
    case LineSpacingRule::Exactly: return std::abs(value);
    case LineSpacingRule::Multiple: return value > 0 ? natural * value / 20.0 : natural;
    case LineSpacingRule::Single: break;
    }
    return natural;
}

} // namespace

namespace {

// The table a paragraph belongs to at the top of its piece, whatever tables nest in it.
QTextTable* outermostTable(const QTextBlock& block)
{
    QTextTable* outer = nullptr;
    for (QTextFrame* f = QTextCursor(block).currentFrame(); f; f = f->parentFrame())
        if (auto* table = qobject_cast<QTextTable*>(f))
            outer = table;
    return outer;
}

void addTables(QTextFrame* frame, std::vector<QTextTable*>& tables)
{
    if (auto* table = qobject_cast<QTextTable*>(frame))
        tables.push_back(table);
    for (QTextFrame* child : frame->childFrames())
        addTables(child, tables);
}

} // namespace

void Laid::collectUnits(const Piece& piece)
{
    const QTextDocument& doc = *piece.document;
    const int base = piece.base;
    // The first paragraph of a later piece is the previous piece's last break.
    QTextBlock b = base > 0 ? doc.begin().next() : doc.begin();
    for (; b.isValid();) {
        const QTextBlockFormat f = b.blockFormat();
        if (QTextTable* table = outermostTable(b)) {
            collectTableUnits(piece, *table);
            while (b.isValid() && outermostTable(b) == table)
                b = b.next();
            continue;
        }
        const QTextLayout* layout = b.layout();
        const int lines = layout ? layout->lineCount() : 0;
        const int before = f.intProperty(RichTextProperty::SpaceBeforeTwips);
        const int after = f.intProperty(RichTextProperty::SpaceAfterTwips);
        const bool continues = f.boolProperty(kContinuesParagraph);
        const bool continued = f.boolProperty(kContinuedBelow);
        const bool breakBefore = !continues && startsNewPage(f);
        if (lines == 0) {
            Unit u;
            u.start = base + b.position();
            u.block = b;
            u.base = base;
            u.line = -1;
            u.advance = lineAdvance(f, QFontMetricsF(doc.defaultFont(), &reference).height());
            u.firstOfParagraph = u.lastOfParagraph = true;
            u.breakBefore = breakBefore;
            u.spaceBefore = before;
            u.spaceAfter = after;
            units.push_back(std::move(u));
        }
        for (int i = 0; i < lines; ++i) {
            const QTextLine line = layout->lineAt(i);
            Unit u;
            u.start = base + b.position() + line.textStart();
            u.block = b;
            u.base = base;
            u.line = i;
            u.advance = lineAdvance(f, line.height());
            // Extra line spacing goes above the text, as the control places it.
            u.textOffset = std::max<qreal>(0, u.advance - line.height());
            u.firstOfParagraph = i == 0 && !continues;
            u.lastOfParagraph = i == lines - 1 && !continued;
            u.breakBefore = i == 0 && breakBefore;
            u.spaceBefore = i == 0 ? before : 0;
            u.spaceAfter = i == lines - 1 ? after : 0;
            units.push_back(std::move(u));
        }
        b = b.next();
    }
}

// A table goes row by row at Qt's own cell layout, each row one unit holding every
// line whose top lies in it (nested tables' too) and every border passing through it.
// A row without a cell of its own (all merged from above) joins the row before it.
void Laid::collectTableUnits(const Piece& piece, QTextTable& table)
{
    const QTextDocument& doc = *piece.document;
    auto* layout = qobject_cast<QTextDocumentLayout*>(doc.documentLayout());
    if (!layout)
        return;
    const qreal border = table.format().border() * kTwipsPerScaledPixel;
    const int rows = table.rows();
    constexpr qreal kNone = std::numeric_limits<qreal>::max();
    std::vector<qreal> tops(rows, kNone);
    std::vector<int> starts(rows, -1);
    std::vector<int> reach(rows, 0); // the last row a cell starting here spans
    qreal bottom = -kNone;
    for (int row = 0; row < rows; ++row) {
        reach[row] = row;
        for (int col = 0; col < table.columns(); ++col) {
            const QTextTableCell cell = table.cellAt(row, col);
            if (!cell.isValid() || cell.row() != row || cell.column() != col)
                continue;
            // Cells have no top padding: a cell's first paragraph starts at its top.
            tops[row] = std::min(tops[row], layout->blockBoundingRect(doc.findBlock(cell.firstPosition())).top() - border);
            if (starts[row] < 0)
                starts[row] = cell.firstPosition();
            reach[row] = std::max(reach[row], row + cell.rowSpan() - 1);
        }
    }
    const size_t first = units.size();
    int merging = -1; // the last row an open vertical merge reaches
    for (int row = 0; row < rows; ++row) {
        if (starts[row] >= 0) {
            if (units.size() > first)
                units.back().keepWithNext = merging >= row;
            Unit u;
            u.table = true;
            u.start = piece.base + starts[row];
            u.base = piece.base;
            u.rowTop = tops[row];
            u.firstOfParagraph = u.lastOfParagraph = true;
            units.push_back(std::move(u));
        }
        merging = std::max(merging, reach[row]);
    }
    if (units.size() == first)
        return;
    // Bands: each row reaches down to the next one's top, the last to the table's bottom.
    std::vector<qreal> bands;
    for (size_t i = first; i < units.size(); ++i)
        bands.push_back(units[i].rowTop);
    bands.push_back(bottom); // known once every paragraph has been seen
    const auto bandOf = [&](qreal y) {
        const auto it = std::upper_bound(bands.begin(), bands.end() - 1, y);
        return first + size_t(std::max<std::ptrdiff_t>(it - bands.begin() - 1, 0));
    };

    for (QTextBlock cb = doc.findBlock(table.firstPosition()); cb.isValid() && cb.position() < table.lastPosition();
         cb = cb.next()) {
        const QTextLayout* lines = cb.layout();
        if (!lines)
            continue;
        // Qt's block rectangle starts where the cell places its lines from.
        const QRectF r = layout->blockBoundingRect(cb);
        const QPointF origin = r.topLeft();
        bottom = std::max(bottom, r.bottom() + border);
        for (int i = 0; i < lines->lineCount(); ++i)
            units[bandOf(origin.y() + lines->lineAt(i).y())].rowLines.push_back({cb, i, origin});
    }

    bands.back() = std::max(bottom, bands[bands.size() - 2]);
    for (size_t i = first; i < units.size(); ++i)
        units[i].advance = bands[i - first + 1] - bands[i - first];

    // Hairline borders on the middle of the gap Qt leaves around each cell, cut at
    // the rows' bands so that a merged cell's sides pass beside the rows it spans.
    // Qt cannot place the cells of a table wider than its fixed point counts.
    if (layout->frameBoundingRect(&table).width() >= kPieceTwips)
        return;
    std::vector<QTextTable*> tables;
    addTables(&table, tables);
    constexpr qreal kEdge = 0.5;
    for (QTextTable* t : tables) {
        const qreal b = t->format().border() * kTwipsPerScaledPixel;
        if (b <= 0)
            continue;
        for (int row = 0; row < t->rows(); ++row) {
            for (int col = 0; col < t->columns(); ++col) {
                const QTextTableCell cell = t->cellAt(row, col);
                if (!cell.isValid() || cell.row() != row || cell.column() != col)
                    continue;
                const QRectF r = layout->tableCellBoundingRect(t, cell).adjusted(-b, -b, b, b);
                for (size_t i = bandOf(r.top() + kEdge); i < units.size(); ++i) {
                    const qreal from = bands[i - first], to = bands[i - first + 1];
                    if (from >= r.bottom() - kEdge)
                        break;
                    std::vector<QLineF>& rules = units[i].rowRules;
                    const qreal top = std::max(r.top(), from), low = std::min(r.bottom(), to);
                    rules.emplace_back(r.left(), top, r.left(), low);
                    rules.emplace_back(r.right(), top, r.right(), low);
                    if (r.top() >= from - kEdge)
                        rules.emplace_back(r.left(), r.top(), r.right(), r.top());
                    if (r.bottom() <= to + kEdge)
                        rules.emplace_back(r.left(), r.bottom(), r.right(), r.bottom());
                }
            }
        }
    }
}

void Laid::drawLine(QPainter& painter, const QTextBlock& block, int base, const QTextLine& line,
                    const QPointF& at) const
{
    line.draw(&painter, at);
    const QTextBlockFormat format = block.blockFormat();
    drawTabLeaders(painter, block, line, at, leaderStops(format, 1, format.intProperty(kIndentShiftTwips)),
                   [](const QTextCharFormat& cf) { return twipsFont(cf.font()); }, &reference);
    const int blockFrom = base + block.position();
    const int lineFrom = blockFrom + line.textStart();
    const int lineTo = lineFrom + line.textLength();
    // In document order and apart: the first that ends after the line's start.
    const auto& underlines = prepared->underlines;
    auto u = std::upper_bound(underlines.begin(), underlines.end(), lineFrom,
                              [](int position, const Prepared::Underline& x) { return position < x.to; });
    for (; u != underlines.end() && u->from < lineTo; ++u) {
        const QFontMetricsF fm(u->font, const_cast<QImage*>(&reference));
        drawOwnUnderline(painter, line, at, block.text(), u->from - blockFrom, u->to - blockFrom, u->kind, u->colour,
                         fm);
    }
    // Qt keeps a paragraph's shaping once drawn, which for an export of every page is
    // the whole document's. The lines stay; a redraw shapes again what its page needs.
    // A paragraph going on to the next page keeps it until its last line is drawn.
    if (const QTextLayout* layout = block.layout(); line.lineNumber() == layout->lineCount() - 1)
        layout->engine()->freeMemory();
}


void Laid::drawListMarker(QPainter& painter, const QTextBlock& block, const QTextLine& line,
                          const QPointF& at) const
{
    const QString marker = block.blockFormat().stringProperty(kListLabel);
    if (marker.isEmpty())
        return;
    const QFont font = twipsFont(listLabelFormat(block, listLabel(block)).font());
    const QFontMetricsF fm(font, const_cast<QImage*>(&reference));
    const qreal gap = fm.horizontalAdvance(QLatin1Char(' '));
    const qreal width = fm.horizontalAdvance(marker);
    const qreal textX = at.x() + line.x();
    const int first = block.blockFormat().intProperty(kListFirstIndentTwips);
    const qreal x = listLabelX(textX, first, width, gap);
    painter.save();
    painter.setFont(font);
    painter.drawText(QPointF(x, at.y() + line.y() + line.ascent()), marker);
    painter.restore();
}

void Laid::drawUnit(QPainter& painter, const Unit& unit, const QPointF& origin) const
{
    if (unit.table) {
        const QPointF shift(origin.x(), origin.y() - unit.rowTop);
        for (const Unit::CellLine& cl : unit.rowLines)
            drawLine(painter, cl.block, unit.base, cl.block.layout()->lineAt(cl.line), cl.origin + shift);
        if (!unit.rowRules.empty()) {
            painter.save();
            painter.setPen(QPen(painter.pen().color(), 10));
            painter.translate(shift);
            painter.drawLines(unit.rowRules.data(), int(unit.rowRules.size()));
            painter.restore();
        }
        return;
    }
    if (unit.line < 0)
        return;
    const QTextLayout* layout = unit.block.layout();
    const QTextLine line = layout->lineAt(unit.line);
    // Lines carry their y inside the paragraph; place this one at the unit's top.
    const int shift = unit.block.blockFormat().intProperty(kIndentShiftTwips);
    const QPointF at(origin.x() + layout->position().x() + shift, origin.y() + unit.textOffset - line.y());
    drawLine(painter, unit.block, unit.base, line, at);
    if (unit.line == 0 && unit.firstOfParagraph)
        drawListMarker(painter, unit.block, line, at);
}

namespace {

// Owns every Laid by the thread that made it, so that each is destroyed on its own
// thread: when its snapshot lets go of it there (or, from elsewhere, at that thread's
// next layout call), or when that thread finishes, before Qt drops the thread's fonts.
class LaidRegistry {
public:
    static LaidRegistry& instance()
    {
        // Never destroyed: what it still holds at exit would outlive the fonts.
        static auto* registry = new LaidRegistry;
        return *registry;
    }

    std::shared_ptr<Laid> make()
    {
        auto laid = std::make_shared<Laid>();
        QThread* thread = QThread::currentThread();
        const std::lock_guard lock(mutex_);
        PerThread& mine = threads_[thread];
        const QCoreApplication* app = QCoreApplication::instance();
        if (!mine.watch && (!app || thread != app->thread()))
            mine.watch = QObject::connect(thread, &QThread::finished, thread, [this, thread] { finish(thread); },
                                          Qt::DirectConnection);
        mine.owned.push_back(laid);
        return laid;
    }

    // The snapshot is done with `laid`: destroyed now on its own thread, else parked.
    void release(const std::weak_ptr<Laid>& laid, QThread* madeOn)
    {
        std::shared_ptr<Laid> doomed;
        {
            const std::lock_guard lock(mutex_);
            auto it = threads_.find(madeOn);
            const std::shared_ptr<Laid> held = laid.lock();
            if (it == threads_.end() || !held)
                return;
            auto& owned = it->second.owned;
            const auto at = std::find(owned.begin(), owned.end(), held);
            if (at == owned.end())
                return;
            if (madeOn != QThread::currentThread()) {
                it->second.parked.push_back(*at);
                owned.erase(at);
                return;
            }
            doomed = *at;
            owned.erase(at);
        }
        // `doomed` and `held` go out of scope here, on the thread that made them.
    }

    // Destroys what snapshots let go of elsewhere that this thread made.
    void purgeParked()
    {
        std::vector<std::shared_ptr<Laid>> doomed;
        {
            const std::lock_guard lock(mutex_);
            auto it = threads_.find(QThread::currentThread());
            if (it == threads_.end())
                return;
            doomed.swap(it->second.parked);
        }
    }

private:
    void finish(QThread* thread)
    {
        PerThread doomed;
        {
            const std::lock_guard lock(mutex_);
            auto it = threads_.find(thread);
            if (it == threads_.end())
                return;
            doomed = std::move(it->second);
            threads_.erase(it);
        }
        QObject::disconnect(doomed.watch);
    }

    struct PerThread {
        QMetaObject::Connection watch;
        std::vector<std::shared_ptr<Laid>> owned;
        std::vector<std::shared_ptr<Laid>> parked;
    };
    std::mutex mutex_;
    std::map<QThread*, PerThread> threads_;
};

} // namespace

struct PageLayout::Impl {
    // The snapshot belongs to no thread: any thread may read it, one at a time. The
    // first layout makes it ready (`prepared`) and lets go of it.
    std::unique_ptr<QTextDocument> source;
    std::shared_ptr<const Prepared> prepared;
    int sourceLength = 0;
    std::mutex mutex;
    std::weak_ptr<Laid> laid;
    QThread* laidOn = nullptr;

    explicit Impl(std::unique_ptr<QTextDocument> copy) : source(std::move(copy)), sourceLength(documentLength(*source))
    {
    }
    ~Impl() { drop(); }

    void drop()
    {
        if (laidOn)
            LaidRegistry::instance().release(laid, laidOn);
        laid.reset();
        laidOn = nullptr;
    }

    // The layout of the snapshot for `textWidth` on the calling thread.
    std::shared_ptr<Laid> layoutFor(int textWidth)
    {
        LaidRegistry::instance().purgeParked();
        std::shared_ptr<Laid> current = laid.lock();
        if (current && laidOn == QThread::currentThread() && current->width == textWidth)
            return current;
        current.reset();
        drop();
        if (!prepared)
            prepared = std::make_shared<const Prepared>(std::move(source));
        current = LaidRegistry::instance().make();
        current->build(prepared, textWidth);
        laid = current;
        laidOn = QThread::currentThread();
        return current;
    }
};

namespace {

// The whole document in one slice.
std::unique_ptr<QTextDocument> copyOf(const QTextDocument& document)
{
    SlicedDocumentCopy copier(document);
    copier.copyMore(std::numeric_limits<int>::max());
    return copier.take();
}

} // namespace

PageLayout::PageLayout(const QTextDocument& document) : PageLayout(copyOf(document)) {}
PageLayout::PageLayout(std::unique_ptr<QTextDocument> copy) : d(std::make_unique<Impl>(std::move(copy))) {}
PageLayout::~PageLayout()
{
    const std::lock_guard lock(d->mutex);
    d->drop();
}

int PageLayout::length() const { return d->sourceLength; }

int PageLayout::formatRange(int first, int last, const QRect& rect, const QRect& page, QPainter* painter)
{
    const std::lock_guard lock(d->mutex);
    const int n = d->sourceLength;
    if (last < 0 || last > n)
        last = n;
    first = std::clamp(first, 0, n);
    if (first >= last)
        return first;
    const std::shared_ptr<Laid> laid = d->layoutFor(std::max(rect.width(), 1));
    return laid->formatRange(first, last, rect, page, painter);
}

int Laid::formatRange(int first, int last, const QRect& rect, const QRect& page, QPainter* painter) const
{
    if (units.empty())
        return last;

    const int copyFirst = prepared->toCopy(first);
    const int copyLast = prepared->toCopy(last);
    auto it = std::upper_bound(units.begin(), units.end(), copyFirst,
                               [](int pos, const Unit& u) { return pos < u.start; });
    size_t index = it == units.begin() ? 0 : size_t(it - units.begin()) - 1;

    qreal scaleX = 1, scaleY = 1;
    if (painter) {
        painter->save();
        if (QPaintDevice* device = painter->device()) {
            scaleX = qreal(device->logicalDpiX()) / kTwipsPerInch;
            scaleY = qreal(device->logicalDpiY()) / kTwipsPerInch;
        }
        painter->scale(scaleX, scaleY);
        // Vertically the rectangle bounds the text; sideways the page does, so a
        // negative indent reaches into the margin.
        QRect clip = rect;
        if (page.isValid() && page.left() <= rect.left() && page.right() >= rect.right())
            clip = QRect(page.left(), rect.top(), page.width(), rect.height());
        painter->setClipRect(clip, Qt::IntersectClip);
        painter->setPen(Qt::black);
    }

    const qreal height = rect.height();
    qreal y = 0;
    int placed = 0;
    int next = copyLast;
    for (; index < units.size(); ++index) {
        const Unit& u = units[index];
        if (u.start >= copyLast)
            break;
        if (placed > 0 && u.breakBefore) {
            next = u.start;
            break;
        }
        const qreal top = y + u.spaceBefore;
        // Whatever the size, the first unit of a page is placed so the layout moves on.
        if (placed > 0 && top + u.advance > height) {
            next = u.start;
            break;
        }
        // Rows a merged cell spans go to the next page together where they fit on one.
        if (placed > 0 && u.keepWithNext && !units[index - 1].keepWithNext) {
            qreal together = u.advance;
            for (size_t k = index; units[k].keepWithNext && k + 1 < units.size(); ++k)
                together += units[k + 1].advance;
            if (top + together > height && together <= height) {
                next = u.start;
                break;
            }
        }
        if (painter)
            drawUnit(*painter, u, QPointF(rect.left(), rect.top() + top));
        y = top + u.advance + u.spaceAfter;
        ++placed;
    }
    if (painter)
        painter->restore();
    if (index >= units.size())
        next = copyLast;
    const int result = std::min(prepared->toSource(next), last);
    return std::max(result, first + 1);
}

int PageLayout::formatRange(int first, int last, const QRect& rect, const QRect& page, QPaintDevice& device)
{
    QPainter painter(&device);
    return formatRange(first, last, rect, page, &painter);
}

int formatRange(const QTextDocument& document, int first, int last, const QRect& rect, const QRect& page,
                QPainter* painter)
{
    PageLayout layout(document);
    return layout.formatRange(first, last, rect, page, painter);
}

} // namespace platform
