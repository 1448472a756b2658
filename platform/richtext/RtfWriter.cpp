#include "RtfWriter.h"

#include "Cp1252.h"
#include "RtfGroupCopy.h"
#include "RtfReader.h"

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

const char* underlineWord(UnderlineKind kind)
{
    switch (kind) {
    case UnderlineKind::None: return nullptr;
    case UnderlineKind::Single: return "\\ul";
    case UnderlineKind::Word: return "\\ulw";
    case UnderlineKind::Double: return "\\uldb";
    case UnderlineKind::Dotted: return "\\uld";
    case UnderlineKind::Dash: return "\\uldash";
    case UnderlineKind::DashDot: return "\\uldashd";
    case UnderlineKind::DashDotDot: return "\\uldashdd";
    case UnderlineKind::Wave: return "\\ulwave";
    case UnderlineKind::Thick: return "\\ulth";
    case UnderlineKind::Hairline: return "\\ulhair";
    case UnderlineKind::DoubleWave: return "\\ululdbwave";
    case UnderlineKind::HeavyWave: return "\\ulhwave";
    case UnderlineKind::LongDash: return "\\ulldash";
    case UnderlineKind::ThickDash: return "\\ulthdash";
    case UnderlineKind::ThickDashDot: return "\\ulthdashd";
    case UnderlineKind::ThickDashDotDot: return "\\ulthdashdd";
    case UnderlineKind::ThickDotted: return "\\ulthd";
    case UnderlineKind::ThickLongDash: return "\\ulthldash";
    }
    return "\\ul";
}

QByteArray num(qint64 v) { return QByteArray::number(v); }

// Objects are written inside the root group only: their own group sits at depth 2.
constexpr int kObjectDepth = 2;

class Writer {
public:
    explicit Writer(const QTextDocument& document) : doc_(document) {}
    QByteArray run();

private:
    void collect();
    int fontIndex(const QTextCharFormat& f);
    int colourIndex(const QColor& c);
    FontKey fontKeyOf(const QTextCharFormat& f) const;
    void text(const QString& s, bool symbol, QByteArray& out);
    void escapedName(const QString& s, QByteArray& out);
    void writeFrameItems(QTextFrame* frame);
    void writeTable(QTextTable* table);
    void paragraphProperties(const QTextBlock& block, QByteArray& out);
    void runs(const QTextBlock& block, QByteArray& out);
    void charProperties(const QTextCharFormat& f, QByteArray& out);
    void picture(const QTextImageFormat& f, QByteArray& out);
    void rawObjectData(const QByteArray& data, QByteArray& out);
    int listIdFor(const QTextBlock& block);
    void levelText(const QString& levelText, QByteArray& out);
    void listTables(QByteArray& out) const;

    const QTextDocument& doc_;
    std::vector<FontKey> fonts_;
    std::vector<QColor> colours_;
    QByteArray body_;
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
    const FontKey k = fontKeyOf(f);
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
void Writer::text(const QString& s, bool symbol, QByteArray& out)
{
    static const char hex[] = "0123456789abcdef";
    int line = 0;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c == '\\' || c == '{' || c == '}') { out += '\\'; out += char(c); }
        else if (c == '\t') out += "\\tab ";
        else if (c == 0x2028 || c == '\n') out += "\\line ";
        else if (c == 0x00A0) out += "\\~";
        else if (c == 0x00AD) out += "\\-";
        else if (c == 0x2011) out += "\\_";
        else if (c == QChar::ObjectReplacementCharacter || c < 0x20 || c == 0x2029) continue;
        else if (c < 0x80) out += char(c);
        else {
            const int code = symbol && c <= 0xFF ? int(c) : Cp1252::fromUnicode(ch);
            if (code >= 0x80 && code <= 0xFF) {
                out += "\\'";
                out += hex[code >> 4];
                out += hex[code & 15];
            } else {
                out += "\\u" + num(qint16(c)) + " ?"; // with the blank some peers need
            }
        }
        // Keep lines short for readers that care; a line end inside text means nothing.
        if (++line >= 200 && c == ' ') {
            out += "\r\n";
            line = 0;
        }
    }
}

void Writer::escapedName(const QString& s, QByteArray& out)
{
    QString clean = s;
    clean.remove(QLatin1Char(';'));
    text(clean, false, out);
}

QByteArray Writer::run()
{
    collect();
    writeFrameItems(doc_.rootFrame());

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i) {
        out += "{\\f" + num(qint64(i)) + "\\fnil\\fcharset" + num(fonts_[i].charset) + ' ';
        escapedName(fonts_[i].name, out);
        out += ";}";
    }
    out += "}\r\n";
    if (colours_.size() > 1) {
        out += "{\\colortbl;";
        for (size_t i = 1; i < colours_.size(); ++i)
            out += "\\red" + num(colours_[i].red()) + "\\green" + num(colours_[i].green()) + "\\blue" + num(colours_[i].blue()) + ';';
        out += "}\r\n";
    }
    const QVariantMap styles = doc_.property(kStyleNamesProperty).toMap();
    if (!styles.isEmpty()) {
        std::vector<std::pair<int, QString>> sorted;
        for (auto it = styles.begin(); it != styles.end(); ++it)
            if (it.key().toInt() >= 0)
                sorted.emplace_back(it.key().toInt(), it.value().toString());
        std::sort(sorted.begin(), sorted.end());
        out += "{\\stylesheet";
        for (const auto& [index, name] : sorted) {
            out += "{\\s" + num(index) + ' ';
            escapedName(name, out);
            out += ";}";
        }
        out += "}\r\n";
    }
    const QStringList authors = doc_.property(kRevisionAuthorsProperty).toStringList();
    if (!authors.isEmpty()) {
        out += "{\\*\\revtbl";
        for (const QString& a : authors) {
            out += '{';
            escapedName(a, out);
            out += ";}";
        }
        out += "}\r\n";
    }
    listTables(out);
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
                writeTable(table);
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
        QByteArray para;
        paragraphProperties(block, para);
        runs(block, para);
        para += "\\par\r\n";
        body_ += para;
    }
}

void Writer::writeTable(QTextTable* table)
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
    for (int r = 0; r < table->rows(); ++r) {
        QByteArray row = "\\trowd";
        if (tf.hasProperty(RichTextProperty::TableCellGapTwips))
            row += "\\trgaph" + num(tf.intProperty(RichTextProperty::TableCellGapTwips));
        if (tf.hasProperty(RichTextProperty::TableRowLeftTwips))
            row += "\\trleft" + num(tf.intProperty(RichTextProperty::TableRowLeftTwips));
        for (int e : edges)
            row += "\\cellx" + num(e);
        row += "\r\n";
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) { // covered by a span
                row += "\\pard\\intbl\\cell\r\n";
                continue;
            }
            bool first = true;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                const QTextBlock block = it.currentBlock();
                if (!block.isValid())
                    continue; // nested frames are not written
                if (!first)
                    row += "\\par\r\n";
                first = false;
                paragraphProperties(block, row);
                row.insert(row.lastIndexOf("\\pard") + 5, "\\intbl");
                runs(block, row);
            }
            if (first)
                row += "\\pard\\intbl";
            row += "\\cell\r\n";
        }
        row += "\\row\r\n";
        body_ += row;
    }
    counter_.reset();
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
        text(piece.text, false, body);
    }
    length = std::min(length, 255);
    out = "{\\leveltext\\'";
    out += hex[length >> 4];
    out += hex[length & 15];
    out += body + ";}{\\levelnumbers" + numbers + ";}";
}

void Writer::listTables(QByteArray& out) const
{
    if (lists_.empty())
        return;
    out += "{\\*\\listtable\r\n";
    for (size_t i = 0; i < lists_.size(); ++i) {
        const QByteArray id = num(qint64(i) + 1);
        out += "{\\list\\listtemplateid" + id;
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
            out += "{\\listlevel\\levelnfc" + num(nfc) + "\\levelnfcn" + num(nfc)
                + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat" + num(l.start);
            if (l.kind == Numbering::None)
                out += "{\\leveltext\\'02\\'0" + num(qint64(level)) + ".;}{\\levelnumbers\\'01;}";
            else
                out += l.levelText;
            if (l.font >= 0)
                out += "\\f" + num(l.font);
            out += "\\fi-360\\li" + num(720 * qint64(level + 1)) + "}";
        }
        out += "{\\listname ;}\\listid" + id + "}\r\n";
    }
    out += "}\r\n{\\*\\listoverridetable";
    for (size_t i = 0; i < lists_.size(); ++i)
        out += "{\\listoverride\\listid" + num(qint64(i) + 1) + "\\listoverridecount0\\ls" + num(qint64(i) + 1) + '}';
    out += "}\r\n";
}

void Writer::paragraphProperties(const QTextBlock& block, QByteArray& out)
{
    const QTextBlockFormat f = block.blockFormat();
    if (f.boolProperty(RichTextProperty::HardPageBreak))
        out += "\\page\r\n";
    out += "\\pard";
    if (f.hasProperty(RichTextProperty::StyleIndex))
        out += "\\s" + num(f.intProperty(RichTextProperty::StyleIndex));
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) out += "\\qc";
    else if (a & Qt::AlignJustify) out += "\\qj";
    else if (a & Qt::AlignRight) out += "\\qr";
    if (f.layoutDirection() == Qt::RightToLeft) out += "\\rtlpar";
    if (const int v = leftIndentTwips(f)) out += "\\li" + num(v);
    if (const int v = rightIndentTwips(f)) out += "\\ri" + num(v);
    if (const int v = firstLineIndentTwips(f)) out += "\\fi" + num(v);
    if (const int v = spaceBeforeTwips(f)) out += "\\sb" + num(v);
    if (const int v = spaceAfterTwips(f)) out += "\\sa" + num(v);
    const int lv = lineSpacingValue(f);
    switch (lineSpacingRule(f)) {
    case LineSpacingRule::Single: break;
    case LineSpacingRule::OneAndHalf: out += "\\sl360\\slmult1"; break;
    case LineSpacingRule::Double: out += "\\sl480\\slmult1"; break;
    case LineSpacingRule::AtLeast: if (lv > 0) out += "\\sl" + num(lv) + "\\slmult0"; break;
    case LineSpacingRule::Exactly: if (lv > 0) out += "\\sl-" + num(lv) + "\\slmult0"; break;
    case LineSpacingRule::Multiple: if (lv > 0) out += "\\sl" + num(qint64(lv) * 12) + "\\slmult1"; break;
    }
    if (f.boolProperty(RichTextProperty::KeepWithNext)) out += "\\keepn";
    if (f.boolProperty(RichTextProperty::KeepTogether)) out += "\\keep";
    if (f.boolProperty(RichTextProperty::PageBreakBefore)) out += "\\pagebb";
    for (const TabStop& t : tabStops(f)) {
        if (t.kind == TabStop::Center) out += "\\tqc";
        else if (t.kind == TabStop::Right) out += "\\tqr";
        else if (t.kind == TabStop::Decimal) out += "\\tqdec";
        if (t.leader == TabStop::Dots) out += "\\tldot";
        else if (t.leader == TabStop::Hyphens) out += "\\tlhyph";
        else if (t.leader == TabStop::Underline) out += "\\tlul";
        else if (t.leader == TabStop::Thick) out += "\\tlth";
        else if (t.leader == TabStop::EqualSign) out += "\\tleq";
        out += (t.kind == TabStop::Bar ? "\\tb" : "\\tx") + num(t.twips);
    }
    if (const int id = listIdFor(block)) {
        // The list by \ls, and the label as text for readers that do not number.
        const int font = lists_.back()[size_t(step_.level)].font;
        out += "\\ls" + num(id) + "\\ilvl" + num(step_.level) + "{\\listtext\\f" + num(std::max(font, 0)) + ' ';
        text(step_.label, font >= 0 && fonts_[size_t(font)].charset == 2, out);
        out += "\\tab}";
    }
    if (!out.endsWith('}'))
        out += ' '; // ends the last control word; after a group it would be text
}

void Writer::charProperties(const QTextCharFormat& f, QByteArray& out)
{
    const FontKey key = fontKeyOf(f);
    const int font = fontIndex(f);
    if (font != 0) out += "\\f" + num(font);
    (void)key;
    if (f.hasProperty(QTextFormat::FontPointSize))
        out += "\\fs" + num(qRound(f.fontPointSize() * 2));
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold) out += "\\b";
    if (f.fontItalic()) out += "\\i";
    if (f.fontStrikeOut()) out += "\\strike";
    if (const char* ul = underlineWord(underlineKind(f))) {
        out += ul;
        const int code = f.intProperty(RichTextProperty::UnderlineColourCode);
        if (code > 0) out += "\\ulc" + num(colourIndex(underlineColourForCode(code)));
    }
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out += "\\cf" + num(colourIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        out += "\\highlight" + num(colourIndex(f.background().color()));
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) out += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) out += "\\sub";
    if (f.hasProperty(QTextFormat::FontCapitalization)) {
        if (f.fontCapitalization() == QFont::AllUppercase) out += "\\caps";
        else if (f.fontCapitalization() == QFont::SmallCaps) out += "\\scaps";
    }
    if (f.boolProperty(RichTextProperty::Hidden)) out += "\\v";
    if (f.boolProperty(RichTextProperty::Protected)) out += "\\protect";
    if (f.boolProperty(RichTextProperty::Disabled)) out += "\\disabled";
    if (f.boolProperty(RichTextProperty::Revised)) out += "\\revised";
    if (f.hasProperty(RichTextProperty::RevisionAuthor)) out += "\\revauth" + num(f.intProperty(RichTextProperty::RevisionAuthor));
    if (const int k = f.intProperty(RichTextProperty::KerningThreshold)) out += "\\kerning" + num(k);
    if (f.hasProperty(RichTextProperty::CharSpacingTwips)) {
        if (const int t = f.intProperty(RichTextProperty::CharSpacingTwips))
            out += "\\expnd" + num(t / 5) + "\\expndtw" + num(t);
    }
}

// The object's own RTF as read, up to its result: exactly the object's group is left
// open for the result, and nothing in it sits deeper than the reader accepts.
void Writer::rawObjectData(const QByteArray& data, QByteArray& out)
{
    if (!data.trimmed().startsWith('{'))
        out += "{\\object"; // data that lost its own opening
    RtfGroupCopy copy;
    copy.leaveOpen = true;
    copy.maxDepth = kMaxRtfGroupDepth - kObjectDepth + 1;
    copyRtfGroup(data, out, copy);
}

void Writer::picture(const QTextImageFormat& f, QByteArray& out)
{
    QByteArray data = f.property(RichTextProperty::PictureData).toByteArray();
    int type = f.intProperty(RichTextProperty::PictureType);
    int w = f.intProperty(RichTextProperty::PictureWidth);
    int h = f.intProperty(RichTextProperty::PictureHeight);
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
        w = image.width();
        h = image.height();
        goalW = qRound((f.width() > 0 ? f.width() : image.width()) * 15);
        goalH = qRound((f.height() > 0 ? f.height() : image.height()) * 15);
    }
    out += "{\\pict";
    switch (PictureType(type)) {
    case PictureType::Png: out += "\\pngblip"; break;
    case PictureType::Jpeg: out += "\\jpegblip"; break;
    case PictureType::Emf: out += "\\emfblip"; break;
    case PictureType::Wmf: out += "\\wmetafile" + num(f.hasProperty(RichTextProperty::PictureMetafileMode) ? f.intProperty(RichTextProperty::PictureMetafileMode) : 8); break;
    case PictureType::Dib: out += "\\dibitmap" + num(f.intProperty(RichTextProperty::PictureMetafileMode)); break;
    case PictureType::Bitmap:
        out += "\\wbitmap" + num(f.intProperty(RichTextProperty::PictureMetafileMode));
        if (f.hasProperty(RichTextProperty::PictureBitsPerPixel)) out += "\\wbmbitspixel" + num(f.intProperty(RichTextProperty::PictureBitsPerPixel)) + "\\wbmplanes1";
        if (f.hasProperty(RichTextProperty::PictureWidthBytes)) out += "\\wbmwidthbytes" + num(f.intProperty(RichTextProperty::PictureWidthBytes));
        break;
    }
    if (w) out += "\\picw" + num(w);
    if (h) out += "\\pich" + num(h);
    if (goalW) out += "\\picwgoal" + num(goalW);
    if (goalH) out += "\\pichgoal" + num(goalH);
    if (f.hasProperty(RichTextProperty::PictureScaleX)) out += "\\picscalex" + num(f.intProperty(RichTextProperty::PictureScaleX));
    if (f.hasProperty(RichTextProperty::PictureScaleY)) out += "\\picscaley" + num(f.intProperty(RichTextProperty::PictureScaleY));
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
            out += "{\\result ";
            objectId = object;
        }
        if (!key.isEmpty() && key != fieldKey) {
            out += "{\\field{\\*\\fldinst {";
            if (f.isAnchor() && !f.anchorHref().isEmpty()) {
                QString href = f.anchorHref();
                out += "HYPERLINK ";
                if (href.startsWith(QLatin1Char('#'))) {
                    out += "\\\\l ";
                    href = href.mid(1);
                }
                out += '"';
                text(href, false, out);
                out += '"';
            } else {
                text(f.stringProperty(RichTextProperty::FieldInstruction), false, out);
            }
            out += "}}{\\fldrslt ";
            fieldKey = key;
        }
        QByteArray props;
        charProperties(f, props);
        const bool symbol = f.intProperty(RichTextProperty::CharSet) == 2;
        const QString s = fragment.text();
        if (f.isImageFormat()) {
            if (!props.isEmpty()) out += '{' + props + ' ';
            for (qsizetype i = 0; i < s.size(); ++i)
                picture(f.toImageFormat(), out);
            if (!props.isEmpty()) out += '}';
            continue;
        }
        if (props.isEmpty()) {
            text(s, symbol, out);
        } else {
            out += '{' + props + ' ';
            text(s, symbol, out);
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
