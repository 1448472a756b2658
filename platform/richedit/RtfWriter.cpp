#include "RtfWriter.h"

#include "Cp1252.h"
#include "RichTextProperties.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <map>

namespace platform {
namespace {

QByteArray num(int v) { return QByteArray::number(v); }

int twips(qreal points) { return qRound(points * 20); }

QString familyOf(const QTextCharFormat& f, const QTextDocument& doc)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return doc.defaultFont().family();
}

QString numberText(Numbering kind, int n)
{
    auto letters = [](int v, char base) {
        QString s;
        v = std::max(1, v);
        while (v > 0) {
            --v;
            s.prepend(QChar(base + v % 26));
            v /= 26;
        }
        return s;
    };
    auto roman = [](int v, bool upper) {
        static const std::pair<int, const char*> kParts[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
            {100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
        QString s;
        v = std::clamp(v, 1, 3999);
        for (const auto& [value, text] : kParts)
            while (v >= value) { s += QLatin1String(text); v -= value; }
        return upper ? s.toUpper() : s;
    };
    switch (kind) {
    case Numbering::Arabic: return QString::number(n);
    case Numbering::LowerLetter: return letters(n, 'a');
    case Numbering::UpperLetter: return letters(n, 'A');
    case Numbering::LowerRoman: return roman(n, false);
    case Numbering::UpperRoman: return roman(n, true);
    default: return {};
    }
}

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) {}
    QByteArray run();

private:
    int fontIndex(const QString& family, int charset);
    int colourIndex(const QColor& c);
    void writeFrame(const QTextFrame* frame);
    void writeTable(const QTextTable* table);
    void writeBlock(const QTextBlock& block, bool inTable, bool lastInCell);
    void writeParagraphFormat(const QTextBlock& block);
    void writeNumbering(const QTextBlock& block);
    void writeCharFormat(const QTextCharFormat& f);
    void writeText(const QString& text, int charset);
    void writeEscaped(QByteArray& out, const QString& text, int charset);
    void writePicture(const QTextImageFormat& f);
    void openField(const QTextCharFormat& f);
    void closeField();

    const QTextDocument& doc_;
    QByteArray body_;
    std::vector<std::pair<QString, int>> fonts_;
    std::map<std::pair<QString, int>, int> fontIndex_;
    std::vector<QRgb> colours_;
    int maxAuthor_ = -1;
    // numbering counters: the kind of the previous paragraph and its number
    Numbering lastKind_ = Numbering::None;
    int lastNumber_ = 0;
    // open field or object around the runs being written
    int openFieldId_ = 0;
    QString openHref_;
    int openObjectId_ = 0;
};

int Writer::fontIndex(const QString& family, int charset)
{
    const auto key = std::make_pair(family, charset);
    const auto it = fontIndex_.find(key);
    if (it != fontIndex_.end())
        return it->second;
    const int index = int(fonts_.size());
    fonts_.push_back(key);
    fontIndex_[key] = index;
    return index;
}

int Writer::colourIndex(const QColor& c)
{
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    for (size_t i = 0; i < colours_.size(); ++i)
        if (colours_[i] == rgb)
            return int(i) + 1;
    colours_.push_back(rgb);
    return int(colours_.size());
}

void Writer::writeEscaped(QByteArray& out, const QString& text, int charset)
{
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == 0x00A0) {
            out += "\\~";
        } else if (u == 0x00AD) {
            out += "\\-";
        } else if (u == 0x2011) {
            out += "\\_";
        } else {
            int code = -1;
            if (charset == 2 && u <= 0xFF)
                code = u;
            else if (charset == 0 || charset == 1)
                code = Cp1252::fromUnicode(ch);
            if (code >= 0x80 || (code >= 0 && code < 0x20 && charset == 2)) {
                static const char kHex[] = "0123456789abcdef";
                out += "\\'";
                out += kHex[code >> 4];
                out += kHex[code & 15];
            } else if (u < 0x20) {
                // other control characters carry nothing in RTF text
            } else {
                out += "\\u" + num(qint16(u)) + '?';
            }
        }
    }
}

void Writer::writeText(const QString& text, int charset)
{
    writeEscaped(body_, text, charset);
}

void Writer::writeCharFormat(const QTextCharFormat& f)
{
    const int charset = f.hasProperty(RichTextProperty::CharSet) ? f.intProperty(RichTextProperty::CharSet) : 0;
    // Every run is a group of its own, so no \plain is needed (and some peers read
    // \plain as the end of a table cell's properties).
    body_ += "\\f" + num(fontIndex(familyOf(f, doc_), charset));
    const qreal size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                 : (doc_.defaultFont().pointSizeF() > 0 ? doc_.defaultFont().pointSizeF() : 12);
    body_ += "\\fs" + num(std::max(1, qRound(size * 2)));
    if (f.fontWeight() >= QFont::DemiBold) body_ += "\\b";
    if (f.fontItalic()) body_ += "\\i";
    if (f.fontStrikeOut()) body_ += "\\strike";
    static const char* const kUnderline[] = {
        nullptr, "\\ul", "\\ulw", "\\uldb", "\\uld", "\\uldash", "\\uldashd", "\\uldashdd", "\\ulwave",
        "\\ulth", "\\ulhair", "\\ululdbwave", "\\ulhwave", "\\ulldash", "\\ulthdash", "\\ulthdashd",
        "\\ulthdashdd", "\\ulthd", "\\ulthldash"};
    const int ul = int(underlineKind(f));
    if (ul > 0 && ul < int(std::size(kUnderline))) {
        body_ += kUnderline[ul];
        QColor uc = f.underlineColor();
        if (f.hasProperty(RichTextProperty::UnderlineColourCode))
            uc = underlineColourForCode(f.intProperty(RichTextProperty::UnderlineColourCode));
        if (f.hasProperty(QTextFormat::TextUnderlineColor) && uc.isValid())
            body_ += "\\ulc" + num(colourIndex(uc));
    }
    if (f.fontCapitalization() == QFont::AllUppercase) body_ += "\\caps";
    else if (f.fontCapitalization() == QFont::SmallCaps) body_ += "\\scaps";
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        body_ += "\\cf" + num(colourIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        body_ += "\\highlight" + num(colourIndex(f.background().color()));
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) body_ += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) body_ += "\\sub";
    if (f.boolProperty(RichTextProperty::Hidden)) body_ += "\\v";
    if (f.boolProperty(RichTextProperty::Protected)) body_ += "\\protect";
    if (f.boolProperty(RichTextProperty::Disabled)) body_ += "\\disabled";
    if (f.boolProperty(RichTextProperty::Revised)) {
        const int author = std::max(0, f.intProperty(RichTextProperty::RevisionAuthor));
        maxAuthor_ = std::max(maxAuthor_, author);
        body_ += "\\revised\\revauth" + num(author);
    }
    if (f.intProperty(RichTextProperty::KerningThreshold) > 0)
        body_ += "\\kerning" + num(f.intProperty(RichTextProperty::KerningThreshold));
    int spacing = f.intProperty(RichTextProperty::CharSpacingTwips);
    if (!f.hasProperty(RichTextProperty::CharSpacingTwips) && f.hasProperty(QTextFormat::FontLetterSpacing)
        && f.fontLetterSpacingType() == QFont::AbsoluteSpacing)
        spacing = twips(f.fontLetterSpacing());
    if (spacing != 0)
        body_ += "\\expndtw" + num(spacing);
    body_ += ' ';
}

void Writer::writeParagraphFormat(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight) body_ += "\\qr";
    else if (a & Qt::AlignHCenter) body_ += "\\qc";
    else if (a & Qt::AlignJustify) body_ += "\\qj";
    if (twips(f.leftMargin())) body_ += "\\li" + num(twips(f.leftMargin()));
    if (twips(f.rightMargin())) body_ += "\\ri" + num(twips(f.rightMargin()));
    if (twips(f.textIndent())) body_ += "\\fi" + num(twips(f.textIndent()));
    if (spaceBeforeTwips(f)) body_ += "\\sb" + num(spaceBeforeTwips(f));
    if (spaceAfterTwips(f)) body_ += "\\sa" + num(spaceAfterTwips(f));
    const int value = lineSpacingValue(f);
    switch (lineSpacingRule(f)) {
    case LineSpacingRule::Single: break;
    case LineSpacingRule::OneAndHalf: body_ += "\\sl360\\slmult1"; break;
    case LineSpacingRule::Double: body_ += "\\sl480\\slmult1"; break;
    case LineSpacingRule::AtLeast: if (value > 0) body_ += "\\sl" + num(value) + "\\slmult0"; break;
    case LineSpacingRule::Exactly: if (value > 0) body_ += "\\sl-" + num(value) + "\\slmult0"; break;
    case LineSpacingRule::Multiple: if (value > 0) body_ += "\\sl" + num(value * 12) + "\\slmult1"; break;
    }
    for (const QTextOption::Tab& tab : f.tabPositions()) {
        switch (tab.type) {
        case QTextOption::RightTab: body_ += "\\tqr"; break;
        case QTextOption::CenterTab: body_ += "\\tqc"; break;
        case QTextOption::DelimiterTab: body_ += "\\tqdec"; break;
        default: break;
        }
        body_ += "\\tx" + num(twips(tab.position));
    }
    if (f.boolProperty(RichTextProperty::KeepWithNext)) body_ += "\\keepn";
    if (f.boolProperty(RichTextProperty::KeepTogether)) body_ += "\\keep";
    if (f.boolProperty(RichTextProperty::PageBreakBefore)) body_ += "\\pagebb";
    if (f.layoutDirection() == Qt::RightToLeft) body_ += "\\rtlpar";
    body_ += ' ';
}

void Writer::writeNumbering(const QTextBlock& block)
{
    const Numbering kind = numbering(block);
    if (kind == Numbering::None) {
        lastKind_ = Numbering::None;
        return;
    }
    const NumberingStyle style = numberingStyle(block);
    const int start = numberingStart(block);
    lastNumber_ = (kind == lastKind_) ? lastNumber_ + 1 : start;
    lastKind_ = kind;

    const QTextBlockFormat bf = block.blockFormat();
    const int indent = bf.hasProperty(RichTextProperty::NumberingTabTwips)
        ? bf.intProperty(RichTextProperty::NumberingTabTwips) : 360;
    const QTextCharFormat first = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
    const bool bullet = kind == Numbering::Bullet || kind == Numbering::SmallBullet || kind == Numbering::HollowBlock;
    if (bullet) {
        const int symbol = fontIndex(QStringLiteral("Symbol"), 2);
        const QByteArray mark = kind == Numbering::SmallBullet ? "o" : kind == Numbering::HollowBlock ? "\\'a7" : "\\'b7";
        body_ += "{\\pntext\\f" + num(symbol) + ' ' + mark + "\\tab}";
        body_ += "{\\*\\pn\\pnlvlblt\\pnf" + num(symbol) + "\\pnindent" + num(indent) + "{\\pntxtb " + mark + "}}";
        return;
    }
    QByteArray before, after;
    switch (style) {
    case NumberingStyle::Period: after = "."; break;
    case NumberingStyle::Parenthesis: after = ")"; break;
    case NumberingStyle::Enclosed: before = "("; after = ")"; break;
    default: break;
    }
    const int font = fontIndex(familyOf(first, doc_), 0);
    body_ += "{\\pntext\\f" + num(font) + ' ' + before + numberText(kind, lastNumber_).toLatin1() + after + "\\tab}";
    static const char* const kKind[] = {nullptr, nullptr, "\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm", "\\pnucrm"};
    body_ += "{\\*\\pn\\pnlvlbody\\pnf" + num(font) + "\\pnindent" + num(indent) + "\\pnstart" + num(start)
        + kKind[int(kind)];
    if (!before.isEmpty()) body_ += "{\\pntxtb " + before + '}';
    if (!after.isEmpty()) body_ += "{\\pntxta " + after + '}';
    body_ += '}';
}

void Writer::writePicture(const QTextImageFormat& f)
{
    QByteArray data = f.property(RichTextProperty::PictureData).toByteArray();
    int type = f.intProperty(RichTextProperty::PictureType);
    int picw = f.intProperty(RichTextProperty::PictureWidth);
    int pich = f.intProperty(RichTextProperty::PictureHeight);
    if (data.isEmpty() || type == 0) {
        // A picture the control made: its image, as PNG.
        const QVariant resource = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        const QImage image = resource.value<QImage>();
        if (image.isNull())
            return;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        type = int(PictureType::Png);
        picw = image.width();
        pich = image.height();
    }
    const int shownW = f.width() > 0 ? twips(f.width()) : 0;
    const int shownH = f.height() > 0 ? twips(f.height()) : 0;
    int goalw = f.intProperty(RichTextProperty::PictureGoalWidthTwips);
    int goalh = f.intProperty(RichTextProperty::PictureGoalHeightTwips);
    int scalex = f.hasProperty(RichTextProperty::PictureScaleX) ? f.intProperty(RichTextProperty::PictureScaleX) : 100;
    int scaley = f.hasProperty(RichTextProperty::PictureScaleY) ? f.intProperty(RichTextProperty::PictureScaleY) : 100;
    // A picture resized since it was read: its shown size becomes the goal.
    if (shownW > 0 && (goalw <= 0 || std::abs(goalw * scalex / 100 - shownW) > 1)) { goalw = shownW; scalex = 100; }
    if (shownH > 0 && (goalh <= 0 || std::abs(goalh * scaley / 100 - shownH) > 1)) { goalh = shownH; scaley = 100; }

    body_ += "{\\pict";
    switch (PictureType(type)) {
    case PictureType::Png: body_ += "\\pngblip"; break;
    case PictureType::Jpeg: body_ += "\\jpegblip"; break;
    case PictureType::Emf: body_ += "\\emfblip"; break;
    case PictureType::Wmf: body_ += "\\wmetafile" + num(std::max(1, f.intProperty(RichTextProperty::PictureMetafileMode))); break;
    case PictureType::Dib: body_ += "\\dibitmap" + num(f.intProperty(RichTextProperty::PictureMetafileMode)); break;
    case PictureType::Bitmap:
        body_ += "\\wbitmap" + num(f.intProperty(RichTextProperty::PictureMetafileMode)) + "\\wbmbitspixel"
            + num(std::max(1, f.intProperty(RichTextProperty::PictureBitsPerPixel))) + "\\wbmplanes1\\wbmwidthbytes"
            + num(f.intProperty(RichTextProperty::PictureWidthBytes));
        break;
    }
    if (picw > 0) body_ += "\\picw" + num(picw);
    if (pich > 0) body_ += "\\pich" + num(pich);
    if (goalw > 0) body_ += "\\picwgoal" + num(goalw);
    if (goalh > 0) body_ += "\\pichgoal" + num(goalh);
    if (scalex != 100) body_ += "\\picscalex" + num(scalex);
    if (scaley != 100) body_ += "\\picscaley" + num(scaley);
    body_ += '\n';
    static const char kHex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < data.size(); ++i) {
        const uchar b = uchar(data[i]);
        body_ += kHex[b >> 4];
        body_ += kHex[b & 15];
        if (i % 64 == 63)
            body_ += '\n';
    }
    body_ += "}";
}

void Writer::openField(const QTextCharFormat& f)
{
    const QString href = f.isAnchor() ? f.anchorHref() : QString();
    const int fieldId = f.intProperty(RichTextProperty::FieldId);
    const bool same = (!href.isEmpty() && href == openHref_) || (href.isEmpty() && fieldId > 0 && fieldId == openFieldId_);
    if (same)
        return;
    closeField();
    QString instruction;
    if (!href.isEmpty()) {
        const int hash = href.indexOf(QLatin1Char('#'));
        if (hash == 0)
            instruction = QStringLiteral("HYPERLINK \\l \"%1\"").arg(href.mid(1));
        else
            instruction = QStringLiteral("HYPERLINK \"%1\"").arg(href);
    } else if (fieldId > 0) {
        instruction = f.stringProperty(RichTextProperty::FieldInstruction);
    }
    if (instruction.isEmpty())
        return;
    body_ += "{\\field{\\*\\fldinst {";
    writeEscaped(body_, instruction, 0);
    body_ += "}}{\\fldrslt ";
    openHref_ = href;
    openFieldId_ = href.isEmpty() ? fieldId : 0;
    if (openFieldId_ == 0 && href.isEmpty())
        openFieldId_ = -1;
}

void Writer::closeField()
{
    if (openHref_.isEmpty() && openFieldId_ == 0)
        return;
    body_ += "}}";
    openHref_.clear();
    openFieldId_ = 0;
}

void Writer::writeBlock(const QTextBlock& block, bool inTable, bool lastInCell)
{
    const QTextBlockFormat bf = block.blockFormat();
    if (bf.boolProperty(RichTextProperty::HardPageBreak) && !inTable)
        body_ += "\\page\n";
    body_ += "\\pard";
    if (inTable)
        body_ += "\\intbl";
    writeParagraphFormat(block);
    writeNumbering(block);

    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat f = fragment.charFormat();

        // Objects: the raw group around the runs of its shown result.
        const int objectId = f.intProperty(RichTextProperty::ObjectId);
        if (objectId != openObjectId_ && openObjectId_ > 0) {
            closeField();
            body_ += "}}";
            openObjectId_ = 0;
        }
        if (objectId > 0 && objectId != openObjectId_ && f.hasProperty(RichTextProperty::ObjectData)) {
            closeField();
            QByteArray raw = f.property(RichTextProperty::ObjectData).toByteArray();
            const bool placeholder = !f.isImageFormat() && fragment.text() == QString(QChar::ObjectReplacementCharacter);
            if (placeholder) {
                body_ += raw;
                continue;
            }
            if (raw.endsWith('}'))
                raw.chop(1);
            body_ += raw + "{\\result ";
            openObjectId_ = objectId;
        }

        openField(f);
        body_ += '{';
        writeCharFormat(f);
        if (f.isImageFormat()) {
            const int count = int(fragment.length());
            for (int i = 0; i < count; ++i)
                writePicture(f.toImageFormat());
        } else {
            const int charset = f.hasProperty(RichTextProperty::CharSet) ? f.intProperty(RichTextProperty::CharSet) : 0;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            writeText(text, charset);
        }
        body_ += '}';
    }
    closeField();
    if (openObjectId_ > 0) {
        body_ += "}}";
        openObjectId_ = 0;
    }
    body_ += lastInCell ? "\\cell\n" : "\\par\n";
}

void Writer::writeTable(const QTextTable* table)
{
    const QTextTableFormat tf = table->format();
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    const int columns = table->columns();
    lastKind_ = Numbering::None;
    for (int r = 0; r < table->rows(); ++r) {
        body_ += "\\trowd\\trgaph108";
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            int w = 9000 / std::max(1, columns);
            if (c < widths.size() && widths[c].type() == QTextLength::FixedLength)
                w = std::max(1, twips(widths[c].rawValue()));
            x += w;
            body_ += "\\cellx" + num(x);
        }
        body_ += '\n';
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (!cell.isValid() || cell.row() != r || cell.column() != c) {
                body_ += "\\pard\\intbl \\cell\n";
                continue;
            }
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentFrame())
                    continue; // nested tables are flattened away
                QTextFrame::iterator next = it;
                ++next;
                writeBlock(it.currentBlock(), true, next.atEnd());
            }
        }
        body_ += "\\row\n";
    }
    lastKind_ = Numbering::None;
}

void Writer::writeFrame(const QTextFrame* frame)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(table);
            else
                writeFrame(child);
        } else {
            // Qt keeps an empty block before every table; it is no paragraph of the text.
            QTextFrame::iterator next = it;
            ++next;
            const QTextBlock block = it.currentBlock();
            if (block.length() == 1 && !next.atEnd() && qobject_cast<const QTextTable*>(next.currentFrame())
                && !startsNewPage(block.blockFormat()))
                continue;
            writeBlock(block, false, false);
        }
    }
}

QByteArray Writer::run()
{
    fontIndex(doc_.defaultFont().family(), 0);
    writeFrame(doc_.rootFrame());

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i) {
        out += "{\\f" + num(int(i)) + "\\fnil\\fcharset" + num(fonts_[i].second) + ' ';
        writeEscaped(out, fonts_[i].first, 0);
        out += ";}";
    }
    out += "}\n";
    if (!colours_.empty()) {
        out += "{\\colortbl;";
        for (QRgb c : colours_)
            out += "\\red" + num(qRed(c)) + "\\green" + num(qGreen(c)) + "\\blue" + num(qBlue(c)) + ';';
        out += "}\n";
    }
    if (maxAuthor_ >= 0) {
        const QStringList authors = doc_.property(kRevisionAuthorsProperty).toStringList();
        out += "{\\*\\revtbl";
        for (int i = 0; i <= std::max<int>(maxAuthor_, int(authors.size()) - 1); ++i) {
            out += '{';
            writeEscaped(out, i < authors.size() ? authors[i] : QStringLiteral("Unknown"), 0);
            out += ";}";
        }
        out += "}\n";
    }
    out += body_;
    out += "}\n";
    return out;
}

} // namespace

QByteArray writeRtf(const QTextDocument& document, std::optional<StreamRange> range)
{
    if (!range)
        return Writer(document).run();
    // The selection-only stream: the range as a document of its own.
    QTextDocument part;
    part.setDefaultFont(document.defaultFont());
    part.setProperty(kRevisionAuthorsProperty, document.property(kRevisionAuthorsProperty));
    const int end = document.characterCount() - 1;
    QTextCursor source(const_cast<QTextDocument*>(&document));
    source.setPosition(std::clamp(range->first, 0, end));
    source.setPosition(std::clamp(range->last, 0, end), QTextCursor::KeepAnchor);
    QTextCursor target(&part);
    copyImageResources(document, part);
    target.insertFragment(source.selection());
    return Writer(part).run();
}

} // namespace platform
