#include "RtfWriter.h"

#include "Cp1252.h"
#include "RtfGroupCopy.h"
#include "RtfReader.h"
#include "RtfVocabulary.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariantMap>
#include <array>
#include <vector>

namespace platform {
namespace {

struct FontKey {
    QString name;
    int charset = 0;
    bool operator==(const FontKey&) const = default;
};

using rtf::Op;

// The word the vocabulary writes for an operation, with its backslash.
const QByteArray& w(Op op, int argument = 0) { return rtf::wordFor(op, argument); }

QByteArray num(qint64 v) { return QByteArray::number(v); }

// Where the writer puts groups it copies: objects and a section's groups inside the root
// group only; a note or a shape inside, at the most, a field's result, an object's result
// and its format group.
constexpr int kObjectDepth = 2;
constexpr int kSectionDepth = 2;
constexpr int kInlineGroupDepth = 7; // notes and shapes

class Writer {
public:
    explicit Writer(const QTextDocument& document) : doc_(document) {}
    QByteArray run();

private:
    void collect();
    int fontIndex(const QTextCharFormat& f);
    int fontIndex(const FontKey& key);
    int colourIndex(const QColor& c);
    FontKey fontKeyOf(const QTextCharFormat& f) const;
    // How text beyond ASCII is written in a font: \'xx of Windows-1252 (the file's code
    // page), \'xx of the font's own 8-bit codes (symbol fonts), or \uN only (fonts of
    // other character sets, whose \'xx a reader takes in their code page).
    enum class Code { Ansi, Symbol, Unicode };
    static Code codeOf(int charset) { return charset == 2 ? Code::Symbol : charset <= 1 ? Code::Ansi : Code::Unicode; }
    void text(const QString& s, Code code, QByteArray& out);
    void escapedName(const QString& s, QByteArray& out, Code code = Code::Ansi);
    void writeFrameItems(QTextFrame* frame);
    void writeTable(QTextTable* table, int depth);
    void writeCell(const QTextTableCell& cell);
    QByteArray tableParagraph() const;
    void paragraphProperties(const QTextBlock& block, QByteArray& out);
    void runs(const QTextBlock& block, QByteArray& out);
    void charProperties(const QTextCharFormat& f, QByteArray& out);
    void picture(const QTextImageFormat& f, QByteArray& out);
    void rawObjectData(const QByteArray& data, QByteArray& out);
    void kept(const QVariant& piece, int depth, QByteArray& out);
    int listIdFor(const QTextBlock& block);
    void levelText(const QString& levelText, QByteArray& out);
    void listTables(QByteArray& out) const;

    const QTextDocument& doc_;
    std::vector<FontKey> fonts_;
    std::vector<QColor> colours_;
    QByteArray body_;
    QByteArray sectionRtf_; // the document's kept page and first-section RTF
    // One \list and \ls per run of numbered paragraphs (a list restarts with a new
    // one); each of its nine levels as the run's first paragraph at that level has it.
    struct LevelDef {
        Numbering kind = Numbering::None; // None: the run has no paragraph at this level
        int start = 1;
        QByteArray levelText; // the \leveltext and \levelnumbers groups
        int font = -1;
    };
    using ListDef = std::array<LevelDef, 9>;
    std::vector<ListDef> lists_;
    ListCounter counter_;
    int tableDepth_ = 0; // the table the paragraphs being written are in (0: none)
    ListCounter::Step step_; // the last paragraph's, for \listtext
};

FontKey Writer::fontKeyOf(const QTextCharFormat& f) const
{
    FontKey k;
    k.name = fontFace(f);
    k.charset = f.hasProperty(RichTextProperty::CharSet) ? f.intProperty(RichTextProperty::CharSet) : 0;
    if (k.name.isEmpty())
        k.name = fonts_.front().name;
    return k;
}

int Writer::fontIndex(const QTextCharFormat& f)
{
    return fontIndex(fontKeyOf(f));
}

int Writer::fontIndex(const FontKey& k)
{
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == k)
            return int(i);
    fonts_.push_back(k);
    return int(fonts_.size()) - 1;
}

int Writer::colourIndex(const QColor& c)
{
    if (!c.isValid())
        return 0;
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    for (size_t i = 1; i < colours_.size(); ++i)
        if ((colours_[i].rgb() & 0xFFFFFF) == rgb)
            return int(i);
    colours_.push_back(QColor(rgb));
    return int(colours_.size()) - 1;
}

void Writer::collect()
{
    QString defaultFamily = doc_.defaultFont().family();
    if (defaultFamily.isEmpty())
        defaultFamily = QStringLiteral("Arial");
    fonts_.push_back(FontKey{defaultFamily, 0});
    colours_.push_back(QColor()); // index 0: automatic
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            fontIndex(f);
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                colourIndex(f.foreground().color());
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                colourIndex(f.background().color());
            const int code = f.intProperty(RichTextProperty::UnderlineColourCode);
            if (code > 0)
                colourIndex(underlineColourForCode(code));
        }
    }
}

// 7-bit text: \'xx for Windows-1252 (or a symbol font's own codes), \uN with a '?'
// for the rest.
void Writer::text(const QString& s, Code how, QByteArray& out)
{
    static const char hex[] = "0123456789abcdef";
    int line = 0;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == '\\' || c == '{' || c == '}') { out += '\\'; out += char(c); }
        else if (c == '\t') out += w(Op::Character, '\t') + ' ';
        else if (c == 0x2028 || c == '\n') out += w(Op::Character, 0x2028) + ' ';
        else if (c == 0x00A0) out += "\\~";
        else if (c == 0x00AD) out += "\\-";
        else if (c == 0x2011) out += "\\_";
        else if (c == QChar::ObjectReplacementCharacter || c < 0x20 || c == 0x2029) continue;
        else if (c < 0x80) out += char(c);
        else {
            const int code = how == Code::Symbol ? (c <= 0xFF ? int(c) : -1)
                : how == Code::Ansi              ? Cp1252::fromUnicode(ch)
                                                 : -1;
            if (code >= 0x80 && code <= 0xFF) {
                out += "\\'";
                out += hex[code >> 4];
                out += hex[code & 15];
            } else {
                out += w(Op::Unicode) + num(qint16(c)) + " ?"; // with the blank some peers need
            }
        }
        // Keep lines short for readers that care; a line end inside text means nothing.
        if (++line >= 200 && c == ' ') {
            out += "\r\n";
            line = 0;
        }
    }
}

void Writer::escapedName(const QString& s, QByteArray& out, Code code)
{
    QString clean = s;
    clean.remove(QLatin1Char(';'));
    text(clean, code, out);
}

QByteArray Writer::run()
{
    collect();
    // The pages, sections, headers and footers as read; their fonts and colours join the
    // tables, which are written last.
    if (const QVariant first = doc_.property(kSectionRtfProperty); first.isValid()) {
        kept(first, kSectionDepth, sectionRtf_);
        sectionRtf_ += "\r\n";
    }
    writeFrameItems(doc_.rootFrame());

    QByteArray out = "{\\rtf1" + w(Op::CodePage, 1252) + w(Op::CodePage) + "1252" + w(Op::DefaultFont) + "0" + w(Op::UnicodeSkip)
        + "1\r\n{" + w(Op::FontTable);
    for (size_t i = 0; i < fonts_.size(); ++i) {
        out += '{' + w(Op::FontNumber) + num(qint64(i)) + "\\fnil" + w(Op::FontCharset) + num(fonts_[i].charset) + ' ';
        // A font's name is read in its own character set's code page.
        escapedName(fonts_[i].name, out, codeOf(fonts_[i].charset) == Code::Unicode ? Code::Unicode : Code::Ansi);
        out += ";}";
    }
    out += "}\r\n";
    if (colours_.size() > 1) {
        out += '{' + w(Op::ColourTable) + ';';
        for (size_t i = 1; i < colours_.size(); ++i)
            out += w(Op::ColourChannel, 0) + num(colours_[i].red()) + w(Op::ColourChannel, 1) + num(colours_[i].green())
                + w(Op::ColourChannel, 2) + num(colours_[i].blue()) + ';';
        out += "}\r\n";
    }
    const QVariantMap styles = doc_.property(kStyleNamesProperty).toMap();
    if (!styles.isEmpty()) {
        std::vector<std::pair<int, QString>> sorted;
        for (auto it = styles.begin(); it != styles.end(); ++it)
            if (it.key().toInt() >= 0)
                sorted.emplace_back(it.key().toInt(), it.value().toString());
        std::sort(sorted.begin(), sorted.end());
        out += '{' + w(Op::StyleSheet);
        for (const auto& [index, name] : sorted) {
            out += '{' + w(Op::ParagraphStyle) + num(index) + ' ';
            escapedName(name, out);
            out += ";}";
        }
        out += "}\r\n";
    }
    const QStringList authors = doc_.property(kRevisionAuthorsProperty).toStringList();
    if (!authors.isEmpty()) {
        out += "{\\*" + w(Op::RevisionTable);
        for (const QString& a : authors) {
            out += '{';
            escapedName(a, out);
            out += ";}";
        }
        out += "}\r\n";
    }
    listTables(out);
    if (const QVariant tab = doc_.property(kDefaultTabProperty); tab.isValid())
        out += w(Op::DefaultTab) + num(tab.toInt()) + "\r\n";
    out += sectionRtf_;
    out += body_;
    out += "}\r\n";
    return out;
}

void Writer::writeFrameItems(QTextFrame* frame)
{
    std::vector<QTextFrame::iterator> items;
    for (auto it = frame->begin(); !it.atEnd(); ++it)
        items.push_back(it);
    for (size_t i = 0; i < items.size(); ++i) {
        const QTextFrame::iterator& it = items[i];
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                writeTable(table, 1);
            else
                writeFrameItems(child);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const bool beforeTable = i + 1 < items.size() && items[i + 1].currentFrame();
        // A table at the start keeps an empty paragraph in front of it in Qt; the
        // reader makes that again.
        if (i == 0 && beforeTable && block.length() == 1)
            continue;
        // A paragraph a new section follows ends with \sect.
        const bool sectionNext = i + 1 < items.size() && !items[i + 1].currentFrame()
            && items[i + 1].currentBlock().blockFormat().hasProperty(RichTextProperty::SectionRtf);
        paragraphProperties(block, body_);
        runs(block, body_);
        body_ += (sectionNext ? w(Op::SectionEnd) : w(Op::ParagraphEnd)) + "\r\n";
    }
}

// Rows of a table at `depth` (1: in the text; 2 and more: in a cell of the table
// around it). A nested row's definition follows its cells, as readers expect.
void Writer::writeTable(QTextTable* table, int depth)
{
    const QTextTableFormat tf = table->format();
    QList<int> edges;
    for (QStringView e : QStringView(tf.stringProperty(RichTextProperty::TableCellEdges)).split(QLatin1Char(','), Qt::SkipEmptyParts))
        edges.append(e.toInt());
    if (edges.size() != table->columns()) {
        edges.clear();
        for (int c = 0; c < table->columns(); ++c)
            edges.append(1440 * 2 * (c + 1));
    }
    QByteArray rowStart = w(Op::RowDefaults);
    if (tf.hasProperty(RichTextProperty::TableCellGapTwips))
        rowStart += w(Op::CellGap) + num(tf.intProperty(RichTextProperty::TableCellGapTwips));
    if (tf.hasProperty(RichTextProperty::TableRowLeftTwips))
        rowStart += w(Op::RowLeft) + num(tf.intProperty(RichTextProperty::TableRowLeftTwips));
    const int outerDepth = std::exchange(tableDepth_, depth);
    const QByteArray& cellEnd = depth > 1 ? w(Op::NestedCellEnd) : w(Op::CellEnd);
    for (int r = 0; r < table->rows(); ++r) {
        // Merged cells keep every cell of the grid, the merge words saying which go
        // together, as the first cell's span says.
        QByteArray definition = rowStart;
        for (int c = 0; c < table->columns(); ++c) {
            using rtf::CellMerge;
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.rowSpan() > 1)
                definition += w(Op::CellMerge, int(cell.row() == r ? CellMerge::VerticalFirst : CellMerge::VerticalContinue));
            if (cell.columnSpan() > 1)
                definition += w(Op::CellMerge, int(cell.column() == c ? CellMerge::First : CellMerge::Continue));
            definition += w(Op::CellEdge) + num(edges[c]);
        }
        if (depth == 1)
            body_ += definition + "\r\n";
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) // covered by a span
                body_ += tableParagraph();
            else
                writeCell(cell);
            body_ += cellEnd + "\r\n";
        }
        if (depth == 1)
            body_ += w(Op::RowEnd) + "\r\n";
        else // and what readers without nested tables show: a paragraph a row
            body_ += "{\\*" + w(Op::NestedTableProperties) + definition + w(Op::NestedRowEnd) + "}{\\nonesttables" + w(Op::ParagraphEnd) + "}\r\n";
    }
    tableDepth_ = outerDepth;
    counter_.reset();
}

// The paragraphs and tables of a cell; the caller ends the cell.
void Writer::writeCell(const QTextTableCell& cell)
{
    std::vector<QTextFrame::iterator> items;
    for (auto it = cell.begin(); !it.atEnd(); ++it)
        items.push_back(it);
    bool wrote = false;
    for (size_t i = 0; i < items.size(); ++i) {
        if (QTextFrame* child = items[i].currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                writeTable(table, tableDepth_ + 1);
            continue;
        }
        const QTextBlock block = items[i].currentBlock();
        const bool beforeTable = i + 1 < items.size() && items[i + 1].currentFrame();
        // As in the text: the empty paragraph Qt keeps in front of a table at the
        // start of a cell is the reader's to make again.
        if (i == 0 && beforeTable && block.length() == 1)
            continue;
        paragraphProperties(block, body_);
        runs(block, body_);
        wrote = true;
        if (i + 1 < items.size())
            body_ += w(Op::ParagraphEnd) + "\r\n";
    }
    if (!wrote)
        body_ += tableParagraph();
}

// An empty paragraph of the table being written.
QByteArray Writer::tableParagraph() const
{
    QByteArray out = w(Op::ParagraphDefaults) + w(Op::InTable);
    if (tableDepth_ > 1)
        out += w(Op::NestingLevel) + num(tableDepth_);
    return out;
}

int Writer::listIdFor(const QTextBlock& block)
{
    step_ = counter_.next(block);
    if (numbering(block) == Numbering::None)
        return 0;
    if (step_.newList || lists_.empty())
        lists_.push_back(ListDef{});
    LevelDef& def = lists_.back()[size_t(step_.level)];
    if (def.kind == Numbering::None) {
        const ListLabel label = listLabel(block);
        def.kind = label.kind;
        def.start = label.start;
        levelText(label.levelText, def.levelText);
        if (!label.font.isEmpty()) {
            QTextCharFormat face;
            face.setFontFamilies(QStringList{label.font});
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) { // the charset the text uses with that face
                if (fontFace(it.fragment().charFormat()) == label.font) {
                    face.setProperty(RichTextProperty::CharSet, it.fragment().charFormat().intProperty(RichTextProperty::CharSet));
                    break;
                }
            }
            def.font = fontIndex(face);
        }
    }
    return int(lists_.size());
}

// The template as \leveltext (a length code, placeholders as codes 0..8) and the
// \levelnumbers that point at the placeholders.
void Writer::levelText(const QString& levelText, QByteArray& out)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray body, numbers;
    int length = 0;
    for (const ListLevelTextPiece& piece : splitListLevelText(levelText)) {
        if (piece.level >= 0) {
            ++length;
            body += "\\'0" + num(piece.level);
            numbers += "\\'";
            numbers += hex[(length >> 4) & 15];
            numbers += hex[length & 15];
            continue;
        }
        length += int(piece.text.size());
        text(piece.text, Code::Ansi, body);
    }
    length = std::min(length, 255);
    out = '{' + w(Op::LevelText) + "\\'";
    out += hex[length >> 4];
    out += hex[length & 15];
    out += body + ";}{\\levelnumbers" + numbers + ";}";
}

void Writer::listTables(QByteArray& out) const
{
    if (lists_.empty())
        return;
    out += "{\\*" + w(Op::ListTable) + "\r\n";
    for (size_t i = 0; i < lists_.size(); ++i) {
        const QByteArray id = num(qint64(i) + 1);
        out += '{' + w(Op::List) + "\\listtemplateid" + id;
        for (size_t level = 0; level < 9; ++level) {
            const LevelDef& l = lists_[i][level];
            int nfc = 0;
            switch (l.kind) {
            case Numbering::None: nfc = 0; break; // a level no paragraph uses
            case Numbering::UpperRoman: nfc = 1; break;
            case Numbering::LowerRoman: nfc = 2; break;
            case Numbering::UpperLetter: nfc = 3; break;
            case Numbering::LowerLetter: nfc = 4; break;
            case Numbering::Arabic: nfc = 0; break;
            default: nfc = 23; break;
            }
            out += '{' + w(Op::ListLevel) + w(Op::LevelNumberFormat) + num(nfc) + w(Op::LevelNumberFormat, 1) + num(nfc)
                + "\\leveljc0\\leveljcn0\\levelfollow0" + w(Op::LevelStart) + num(l.start);
            if (l.kind == Numbering::None)
                out += '{' + w(Op::LevelText) + "\\'02\\'0" + num(qint64(level)) + ".;}{\\levelnumbers\\'01;}";
            else
                out += l.levelText;
            if (l.font >= 0)
                out += w(Op::LevelFont) + num(l.font);
            out += w(Op::FirstIndent) + "-360" + w(Op::LeftIndent) + num(720 * qint64(level + 1)) + "}";
        }
        out += "{\\listname ;}" + w(Op::ListId) + id + "}\r\n";
    }
    out += "}\r\n{\\*" + w(Op::ListOverrideTable);
    for (size_t i = 0; i < lists_.size(); ++i)
        out += '{' + w(Op::ListOverride) + w(Op::OverrideListId) + num(qint64(i) + 1) + "\\listoverridecount0"
            + w(Op::OverrideNumber) + num(qint64(i) + 1) + '}';
    out += "}\r\n";
}

void Writer::paragraphProperties(const QTextBlock& block, QByteArray& out)
{
    const QTextBlockFormat f = block.blockFormat();
    if (const QVariant section = f.property(RichTextProperty::SectionRtf); section.isValid()) {
        kept(section, kSectionDepth, out);
        out += "\r\n";
    }
    if (f.boolProperty(RichTextProperty::HardPageBreak))
        out += w(Op::PageBreak) + "\r\n";
    out += tableDepth_ > 0 ? tableParagraph() : w(Op::ParagraphDefaults);
    if (f.hasProperty(RichTextProperty::StyleIndex))
        out += w(Op::Style) + num(f.intProperty(RichTextProperty::StyleIndex));
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) out += w(Op::Align, Qt::AlignHCenter);
    else if (a & Qt::AlignJustify) out += w(Op::Align, Qt::AlignJustify);
    else if (a & Qt::AlignRight) out += w(Op::Align, Qt::AlignRight);
    if (f.layoutDirection() == Qt::RightToLeft) out += w(Op::Direction, 1);
    if (const int v = leftIndentTwips(f)) out += w(Op::LeftIndent) + num(v);
    if (const int v = rightIndentTwips(f)) out += w(Op::RightIndent) + num(v);
    if (const int v = firstLineIndentTwips(f)) out += w(Op::FirstIndent) + num(v);
    if (const int v = spaceBeforeTwips(f)) out += w(Op::SpaceBefore) + num(v);
    if (const int v = spaceAfterTwips(f)) out += w(Op::SpaceAfter) + num(v);
    const int lv = lineSpacingValue(f);
    switch (lineSpacingRule(f)) {
    case LineSpacingRule::Single: break;
    case LineSpacingRule::OneAndHalf: out += w(Op::LineSpacing) + "360" + w(Op::LineMultiple) + '1'; break;
    case LineSpacingRule::Double: out += w(Op::LineSpacing) + "480" + w(Op::LineMultiple) + '1'; break;
    case LineSpacingRule::AtLeast: if (lv > 0) out += w(Op::LineSpacing) + num(lv) + w(Op::LineMultiple) + '0'; break;
    case LineSpacingRule::Exactly: if (lv > 0) out += w(Op::LineSpacing) + '-' + num(lv) + w(Op::LineMultiple) + '0'; break;
    case LineSpacingRule::Multiple: if (lv > 0) out += w(Op::LineSpacing) + num(qint64(lv) * 12) + w(Op::LineMultiple) + '1'; break;
    }
    if (f.hasProperty(RichTextProperty::ShadingPercent)) {
        const QColor back = f.property(RichTextProperty::ShadingBackColour).value<QColor>();
        const QColor pattern = f.property(RichTextProperty::ShadingPatternColour).value<QColor>();
        if (back.isValid()) out += w(Op::ShadingBack) + num(colourIndex(back));
        if (pattern.isValid()) out += w(Op::ShadingPattern) + num(colourIndex(pattern));
        out += w(Op::Shading) + num(f.intProperty(RichTextProperty::ShadingPercent));
    } else if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush) {
        out += w(Op::ShadingBack) + num(colourIndex(f.background().color()));
    }
    if (f.boolProperty(RichTextProperty::KeepWithNext)) out += w(Op::KeepFlag, int(rtf::ParagraphFlag::KeepWithNext));
    if (f.boolProperty(RichTextProperty::KeepTogether)) out += w(Op::KeepFlag, int(rtf::ParagraphFlag::KeepTogether));
    if (f.boolProperty(RichTextProperty::PageBreakBefore)) out += w(Op::KeepFlag, int(rtf::ParagraphFlag::PageBreakBefore));
    for (const TabStop& t : tabStops(f)) {
        if (t.kind == TabStop::Center || t.kind == TabStop::Right || t.kind == TabStop::Decimal) out += w(Op::TabKind, t.kind);
        if (t.leader != TabStop::NoLeader) out += w(Op::TabLeader, t.leader);
        out += w(Op::TabPosition, t.kind == TabStop::Bar ? 1 : 0) + num(t.twips);
    }
    if (const int id = listIdFor(block)) {
        // The list by \ls, and the label as text for readers that do not number.
        const int font = lists_.back()[size_t(step_.level)].font;
        out += w(Op::ListNumber) + num(id) + w(Op::ListLevelNumber) + num(step_.level) + "{\\listtext" + w(Op::Font) + num(std::max(font, 0)) + ' ';
        text(step_.label, font >= 0 ? codeOf(fonts_[size_t(font)].charset) : Code::Ansi, out);
        out += w(Op::Character, '\t') + '}';
    }
    if (!out.endsWith('}'))
        out += ' '; // ends the last control word; after a group it would be text
}

void Writer::charProperties(const QTextCharFormat& f, QByteArray& out)
{
    const FontKey key = fontKeyOf(f);
    const int font = fontIndex(f);
    if (font != 0) out += w(Op::Font) + num(font);
    (void)key;
    if (f.hasProperty(QTextFormat::FontPointSize))
        out += w(Op::FontSize) + num(qRound(f.fontPointSize() * 2));
    else if (const int shown = qRound(doc_.defaultFont().pointSizeF() * 2);
             shown > 0 && shown != rtf::kDefaultFontHalfPoints)
        // Text in the document's own size: a reader would take the RTF default instead.
        out += w(Op::FontSize) + num(shown);
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold) out += w(Op::Bold);
    if (f.fontItalic()) out += w(Op::Italic);
    if (f.fontStrikeOut()) out += w(Op::Strike);
    if (const UnderlineKind ul = underlineKind(f); ul != UnderlineKind::None) {
        out += w(Op::Underline, int(ul));
        const int code = f.intProperty(RichTextProperty::UnderlineColourCode);
        if (code > 0) out += w(Op::UnderlineColour) + num(colourIndex(underlineColourForCode(code)));
    }
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out += w(Op::Colour) + num(colourIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        out += w(Op::Background) + num(colourIndex(f.background().color()));
    if (const auto v = f.verticalAlignment(); v == QTextCharFormat::AlignSuperScript || v == QTextCharFormat::AlignSubScript)
        out += w(Op::VerticalAlignment, v);
    if (f.hasProperty(QTextFormat::FontCapitalization)) {
        if (const QFont::Capitalization c = f.fontCapitalization(); c == QFont::AllUppercase || c == QFont::SmallCaps)
            out += w(Op::Capitals, c);
    }
    for (const int flag : {RichTextProperty::Hidden, RichTextProperty::Protected, RichTextProperty::Disabled, RichTextProperty::Revised})
        if (f.boolProperty(flag)) out += w(Op::Flag, flag);
    if (f.hasProperty(RichTextProperty::RevisionAuthor)) out += w(Op::RevisionAuthor) + num(f.intProperty(RichTextProperty::RevisionAuthor));
    if (const int k = f.intProperty(RichTextProperty::KerningThreshold)) out += w(Op::Kerning) + num(k);
    if (f.hasProperty(RichTextProperty::CharSpacingTwips)) {
        if (const int t = f.intProperty(RichTextProperty::CharSpacingTwips))
            out += w(Op::Spacing, 5) + num(t / 5) + w(Op::Spacing, 1) + num(t);
    }
}

// The object's own RTF as read, up to its result: exactly the object's group is left
// open for the result, and nothing in it sits deeper than the reader accepts.
void Writer::rawObjectData(const QByteArray& data, QByteArray& out)
{
    if (!data.trimmed().startsWith('{'))
        out += '{' + w(Op::Object); // data that lost its own opening
    RtfGroupCopy copy;
    copy.leaveOpen = true;
    copy.maxDepth = kMaxRtfGroupDepth - kObjectDepth + 1;
    copyRtfGroup(data, out, copy);
}

// A kept piece, its fonts and colours taken into this file's tables, no deeper than the
// reader accepts when it starts at `depth`.
void Writer::kept(const QVariant& piece, int depth, QByteArray& out)
{
    const KeptRtf k = KeptRtf::fromVariant(piece);
    RtfGroupCopy copy;
    copy.maxDepth = kMaxRtfGroupDepth - depth + 1;
    copy.font = [&](int i) {
        return i >= 0 && i < k.fonts.size() ? fontIndex(FontKey{k.fonts[i].name, k.fonts[i].charset}) : 0;
    };
    copy.colour = [&](int i) { return i > 0 && i <= k.colours.size() ? colourIndex(k.colours[i - 1]) : 0; };
    copyRtfGroup(k.rtf, out, copy);
}

void Writer::picture(const QTextImageFormat& f, QByteArray& out)
{
    QByteArray data = f.property(RichTextProperty::PictureData).toByteArray();
    int type = f.intProperty(RichTextProperty::PictureType);
    int width = f.intProperty(RichTextProperty::PictureWidth);
    int height = f.intProperty(RichTextProperty::PictureHeight);
    int goalW = f.intProperty(RichTextProperty::PictureGoalWidthTwips);
    int goalH = f.intProperty(RichTextProperty::PictureGoalHeightTwips);
    if (data.isEmpty() || type == 0) {
        // A picture the model holds only as an image: write it as PNG.
        const QVariant resource = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            return;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        type = int(PictureType::Png);
        width = image.width();
        height = image.height();
        goalW = qRound((f.width() > 0 ? f.width() : image.width()) * 15);
        goalH = qRound((f.height() > 0 ? f.height() : image.height()) * 15);
    }
    out += '{' + w(Op::Picture);
    switch (PictureType(type)) {
    case PictureType::Png: out += w(Op::PictureKind, type); break;
    case PictureType::Jpeg: out += w(Op::PictureKind, type); break;
    case PictureType::Emf: out += w(Op::PictureKind, type); break;
    case PictureType::Wmf: out += w(Op::PictureKind, type) + num(f.hasProperty(RichTextProperty::PictureMetafileMode) ? f.intProperty(RichTextProperty::PictureMetafileMode) : 8); break;
    case PictureType::Dib: out += w(Op::PictureKind, type) + num(f.intProperty(RichTextProperty::PictureMetafileMode)); break;
    case PictureType::Bitmap:
        out += w(Op::PictureKind, type) + num(f.intProperty(RichTextProperty::PictureMetafileMode));
        if (f.hasProperty(RichTextProperty::PictureBitsPerPixel)) out += w(Op::PictureMeasure, int(rtf::PictureMeasure::BitsPerPixel)) + num(f.intProperty(RichTextProperty::PictureBitsPerPixel)) + "\\wbmplanes1";
        if (f.hasProperty(RichTextProperty::PictureWidthBytes)) out += w(Op::PictureMeasure, int(rtf::PictureMeasure::WidthBytes)) + num(f.intProperty(RichTextProperty::PictureWidthBytes));
        break;
    }
    using M = rtf::PictureMeasure;
    if (width) out += w(Op::PictureMeasure, int(M::Width)) + num(width);
    if (height) out += w(Op::PictureMeasure, int(M::Height)) + num(height);
    if (goalW) out += w(Op::PictureMeasure, int(M::GoalWidth)) + num(goalW);
    if (goalH) out += w(Op::PictureMeasure, int(M::GoalHeight)) + num(goalH);
    if (f.hasProperty(RichTextProperty::PictureScaleX)) out += w(Op::PictureMeasure, int(M::ScaleX)) + num(f.intProperty(RichTextProperty::PictureScaleX));
    if (f.hasProperty(RichTextProperty::PictureScaleY)) out += w(Op::PictureMeasure, int(M::ScaleY)) + num(f.intProperty(RichTextProperty::PictureScaleY));
    out += "\r\n";
    static const char hex[] = "0123456789abcdef";
    const qsizetype start = out.size();
    out.reserve(out.size() + data.size() * 2 + data.size() / 64 * 2 + 8);
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out += hex[b >> 4];
        out += hex[b & 15];
        if ((i + 1) % 64 == 0)
            out += "\r\n";
    }
    (void)start;
    out += "}";
}

void Writer::runs(const QTextBlock& block, QByteArray& out)
{
    QString fieldKey;       // the field the last run belonged to
    int objectId = 0;       // the object whose result the last run was
    auto closeField = [&] {
        if (!fieldKey.isEmpty()) out += "}}";
        fieldKey.clear();
    };
    auto closeObject = [&] {
        if (objectId) out += "}}";
        objectId = 0;
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat f = fragment.charFormat();
        const int object = f.intProperty(RichTextProperty::ObjectId);
        QString key;
        if (f.hasProperty(RichTextProperty::FieldId))
            key = QStringLiteral("id:") + QString::number(f.intProperty(RichTextProperty::FieldId));
        else if (f.isAnchor() && !f.anchorHref().isEmpty())
            key = QStringLiteral("href:") + f.anchorHref();
        if (object != objectId || key != fieldKey) {
            // Fields sit inside object results only rarely; close both and reopen.
            closeField();
            if (object != objectId)
                closeObject();
        }
        if (object && object != objectId) {
            const QByteArray data = f.property(RichTextProperty::ObjectData).toByteArray();
            if (f.boolProperty(RichTextProperty::ObjectResultless)) {
                rawObjectData(data, out);
                out += "}";
                continue;
            }
            rawObjectData(data, out);
            out += '{' + w(Op::ObjectResult) + ' ';
            objectId = object;
        }
        if (!key.isEmpty() && key != fieldKey) {
            out += '{' + w(Op::Field);
            for (const int flag : {FieldLocked, FieldDirty, FieldEdited})
                if (f.intProperty(RichTextProperty::FieldFlags) & flag)
                    out += w(Op::FieldFlag, flag);
            out += "{\\*" + w(Op::FieldInstruction) + " {";
            if (f.isAnchor() && !f.anchorHref().isEmpty()) {
                QString href = f.anchorHref();
                out += "HYPERLINK ";
                if (href.startsWith(QLatin1Char('#'))) {
                    out += "\\\\l ";
                    href = href.mid(1);
                }
                out += '"';
                text(href, Code::Ansi, out);
                out += '"';
            } else {
                text(f.stringProperty(RichTextProperty::FieldInstruction), Code::Ansi, out);
            }
            out += "}}{" + w(Op::FieldResult) + ' ';
            fieldKey = key;
        }
        QByteArray props;
        charProperties(f, props);
        const Code code = codeOf(f.intProperty(RichTextProperty::CharSet));
        const QString s = fragment.text();
        if (f.isImageFormat()) {
            if (f.hasProperty(RichTextProperty::NoteRtf)) {
                // The note where its mark is, numbered by \chftn when its number is the mark.
                out += '{' + props;
                for (qsizetype i = 0; i < s.size(); ++i) {
                    if (!f.stringProperty(RichTextProperty::NoteMark).isEmpty())
                        out += w(Op::NoteMark);
                    kept(f.property(RichTextProperty::NoteRtf), kInlineGroupDepth, out);
                }
                out += '}';
            } else if (f.hasProperty(RichTextProperty::ShapeRtf)) {
                out += '{' + props; // the shape as read, its picture in it
                for (qsizetype i = 0; i < s.size(); ++i)
                    kept(f.property(RichTextProperty::ShapeRtf), kInlineGroupDepth, out);
                out += '}';
            } else {
                if (!props.isEmpty()) out += '{' + props + ' ';
                for (qsizetype i = 0; i < s.size(); ++i)
                    picture(f.toImageFormat(), out);
                if (!props.isEmpty()) out += '}';
            }
            continue;
        }
        if (props.isEmpty()) {
            text(s, code, out);
        } else {
            out += '{' + props + ' ';
            text(s, code, out);
            out += '}';
        }
    }
    closeField();
    closeObject();
}

} // namespace

QByteArray writeRtf(const QTextDocument& document, std::optional<StreamRange> range)
{
    if (!range)
        return Writer(document).run();
    // The selection-only stream: the range copied into a document of its own.
    QTextDocument part;
    part.setDefaultFont(document.defaultFont());
    for (const char* name : {kStyleNamesProperty, kRevisionAuthorsProperty})
        part.setProperty(name, document.property(name));
    QTextCursor from(const_cast<QTextDocument*>(&document));
    const int end = document.characterCount() - 1;
    from.setPosition(std::clamp(range->first, 0, end));
    from.setPosition(std::clamp(range->last, 0, end), QTextCursor::KeepAnchor);
    QTextCursor(&part).insertFragment(from.selection());
    for (QTextBlock b = part.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString name = it.fragment().charFormat().toImageFormat().name();
                part.addResource(QTextDocument::ImageResource, QUrl(name),
                                 document.resource(QTextDocument::ImageResource, QUrl(name)));
            }
    return Writer(part).run();
}

} // namespace platform
