#include "RtfReader.h"

#include "Cp1252.h"
#include "RichTextProperties.h"
#include "RtfTokenizer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <map>
#include <memory>
#include <vector>

namespace platform {
namespace {

enum class Dest {
    Normal,     // document text
    Skip,       // ignored with everything inside
    FontTable,
    ColorTable,
    StyleSheet,
    StyleEntry,
    RevTable,
    RevEntry,
    Pict,
    Object,     // inside \object, outside its \result: captured raw
    FieldInst,
    PnText,     // skipped like Skip, but pn properties above keep working
    Pn,
    PnTextBefore,
    PnTextAfter,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverrideTable,
    ListOverride,
};

struct Tab {
    int pos = 0;
    int type = 0; // 0 left, 1 right, 2 centre, 3 decimal
};

struct CharState {
    bool bold = false, italic = false, strike = false, caps = false, smallCaps = false;
    bool hidden = false, protect = false, disabled = false, revised = false;
    int underline = 0;          // UnderlineKind
    int underlineColour = -1;   // colour table index
    int fontSizeHalf = 24;
    int font = -1;              // font number; -1 = \deff
    int colour = -1, highlight = -1;
    int script = 0;             // 1 super, -1 sub
    int revAuthor = 0;
    int kerning = 0;
    int spacingTwips = 0;
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    int align = 0; // 0 left 1 right 2 centre 3 justify
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0;
    int sl = 0;
    bool slMult = false;
    std::vector<Tab> tabs;
    int pendingTabType = 0;
    bool keepn = false, keep = false, pagebb = false, rtl = false, intbl = false;
    // old-style numbering (\pn)
    int pnKind = 0, pnStyle = int(NumberingStyle::Plain), pnStart = 1, pnIndent = 0;
    bool pnSeen = false;
    QByteArray pnBefore, pnAfter;
    int ls = 0, ilvl = 0;
    int style = 0;
};

struct Group {
    Dest dest = Dest::Normal;
    CharState chr;
    ParaState para;
    int uc = 1;
    bool starSeen = false; // \* just opened this group
};

struct FontEntry {
    QString name;
    int charset = 1;
    int codepage = 0; // 0: from the charset
};

struct StyleDef {
    CharState chr;
    ParaState para;
};

struct ListLevel {
    int nfc = 0;
    int start = 1;
    QByteArray text;
};

struct PictState {
    int type = 0;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    int mode = 0, bitsPerPixel = 0, widthBytes = 0;
    QByteArray data;
    int pendingNibble = -1;
    bool tooLarge = false;
    int depth = 0;
};

int codepageForCharset(int charset, int ansiCodepage)
{
    switch (charset) {
    case 0: return 1252;
    case 1: return ansiCodepage;
    case 2: return 0; // symbol: bytes are glyph codes
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return ansiCodepage;
    }
}

const char* codecName(int codepage)
{
    switch (codepage) {
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    case 850: return "IBM850";
    default: return nullptr;
    }
}

class Builder {
public:
    Builder(QTextDocument& doc, const RtfReadLimits& limits, QByteArrayView data)
        : doc_(doc), limits_(limits), data_(data), cursor_(&doc) {}

    Status run();

private:
    // token handling
    void controlWord(QByteArrayView word, bool hasParam, int param, qsizetype offset);
    void controlSymbol(char symbol);
    void text(QByteArrayView bytes);
    void hexByte(unsigned char byte);
    void binary(QByteArrayView bytes);
    void groupStart(qsizetype offset);
    void groupEnd(qsizetype offset);
    bool charWord(CharState& c, QByteArrayView w, bool hasParam, int p);
    bool paraWord(ParaState& s, QByteArrayView w, bool hasParam, int p);

    // text output
    void appendText(const QString& s);
    void appendChar(QChar c) { appendText(QString(c)); }
    void flushBytes();
    void flushText();
    void endParagraph();
    void pageBreak();
    void enterTableCell();
    void endCell();
    void endRow();
    void insertPicture(const PictState& pict);
    QTextCharFormat charFormat(const CharState& c) const;
    QTextBlockFormat blockFormat(const ParaState& p) const;
    int fontCodepage(int font) const;
    bool fontIsSymbol(int font) const;
    QColor colour(int index) const;
    void finishObject(qsizetype endOffset);
    void noteObjectRun(int id, int length);

    Group& top() { return stack_.back(); }

    QTextDocument& doc_;
    RtfReadLimits limits_;
    QByteArrayView data_;
    QTextCursor cursor_;
    std::vector<Group> stack_;
    int skipDepth_ = 0;   // groups being skipped past the depth limit
    bool depthExceeded_ = false;
    bool textLimitHit_ = false;
    bool binaryLimitHit_ = false;
    bool done_ = false;

    int ansiCodepage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, FontEntry> fonts_;
    int fontTableCurrent_ = -1;
    std::vector<QColor> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourSeen_ = false;
    std::map<int, StyleDef> styles_;
    int styleCurrent_ = 0;
    bool styleIsChar_ = false;
    QStringList revAuthors_;
    QString entryText_;

    // lists
    std::map<int, std::vector<ListLevel>> lists_;   // list id -> levels
    std::map<int, int> overrides_;                  // ls -> list id
    std::vector<ListLevel> listLevels_;
    ListLevel level_;
    int listId_ = 0, overrideList_ = 0, overrideLs_ = 0;

    // pending output
    QByteArray pendingBytes_;
    int pendingBytesFont_ = -2;
    QString pendingText_;
    CharState pendingState_;
    QString pendingHref_;
    int pendingObject_ = 0;
    int pendingField_ = 0;
    qsizetype totalChars_ = 0;
    qsizetype totalBinary_ = 0;
    int ucSkip_ = 0;

    // fields
    struct FieldState {
        int groupDepth = 0;
        QString instruction;
        QString href;
        int id = 0;
        bool inResult = false;
        int resultDepth = 0;
    };
    std::vector<FieldState> fields_;
    int nextFieldId_ = 0;

    // objects
    struct ObjectState {
        int groupDepth = 0;
        qsizetype start = 0;
        qsizetype resultStart = -1, resultEnd = -1;
        int resultDepth = 0;
        int id = 0;
        int firstPos = -1, firstLen = 0;
        QByteArray raw;
    };
    std::vector<ObjectState> objects_;
    int nextObjectId_ = 0;

    // pictures
    PictState pict_;
    bool inPict_ = false;

    // tables
    QTextTable* table_ = nullptr;
    int tableRow_ = -1, tableCol_ = 0;
    bool rowOpen_ = false;
    bool cellPending_ = false;
    ParaState lastPara_;
    std::vector<int> cellx_;
    std::vector<int> pendingCellx_;
    bool paraHasContent_ = false;
    bool hardBreakPending_ = false;
    int nestLevel_ = 1;
};

QColor Builder::colour(int index) const
{
    if (index < 0 || index >= int(colours_.size()))
        return {};
    return colours_[size_t(index)];
}

int Builder::fontCodepage(int font) const
{
    const auto it = fonts_.find(font < 0 ? defaultFont_ : font);
    if (it == fonts_.end())
        return ansiCodepage_;
    if (it->second.codepage > 0)
        return it->second.codepage;
    return codepageForCharset(it->second.charset, ansiCodepage_);
}

bool Builder::fontIsSymbol(int font) const
{
    const auto it = fonts_.find(font < 0 ? defaultFont_ : font);
    return it != fonts_.end() && it->second.charset == 2;
}

QTextCharFormat Builder::charFormat(const CharState& c) const
{
    QTextCharFormat f;
    const int fontNo = c.font < 0 ? defaultFont_ : c.font;
    const auto font = fonts_.find(fontNo);
    if (font != fonts_.end() && !font->second.name.isEmpty()) {
        f.setFontFamilies(QStringList{font->second.name});
        f.setProperty(RichTextProperty::CharSet, font->second.charset);
    }
    f.setFontPointSize(c.fontSizeHalf / 2.0);
    if (c.bold) f.setFontWeight(QFont::Bold);
    if (c.italic) f.setFontItalic(true);
    if (c.strike) f.setFontStrikeOut(true);
    if (c.underline != 0) {
        setUnderline(f, UnderlineKind(c.underline));
        const QColor uc = colour(c.underlineColour);
        if (uc.isValid()) {
            f.setUnderlineColor(uc);
            const int code = underlineCodeForColour(uc);
            if (code > 0)
                f.setProperty(RichTextProperty::UnderlineColourCode, code);
        }
    }
    if (c.caps) f.setFontCapitalization(QFont::AllUppercase);
    else if (c.smallCaps) f.setFontCapitalization(QFont::SmallCaps);
    const QColor fg = colour(c.colour);
    if (fg.isValid()) f.setForeground(fg);
    const QColor bg = colour(c.highlight);
    if (bg.isValid()) f.setBackground(bg);
    if (c.script > 0) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.script < 0) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (c.hidden) f.setProperty(RichTextProperty::Hidden, true);
    if (c.protect) f.setProperty(RichTextProperty::Protected, true);
    if (c.disabled) f.setProperty(RichTextProperty::Disabled, true);
    if (c.revised) {
        f.setProperty(RichTextProperty::Revised, true);
        f.setProperty(RichTextProperty::RevisionAuthor, c.revAuthor);
    }
    if (c.kerning > 0) {
        f.setProperty(RichTextProperty::KerningThreshold, c.kerning);
        f.setFontKerning(true);
    }
    if (c.spacingTwips != 0) {
        f.setProperty(RichTextProperty::CharSpacingTwips, c.spacingTwips);
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(c.spacingTwips / 20.0);
    }
    return f;
}

QTextBlockFormat Builder::blockFormat(const ParaState& p) const
{
    QTextBlockFormat f;
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    f.setAlignment(kAlign[std::clamp(p.align, 0, 3)]);
    if (p.li) f.setLeftMargin(p.li / 20.0);
    if (p.ri) f.setRightMargin(p.ri / 20.0);
    if (p.fi) f.setTextIndent(p.fi / 20.0);
    if (p.sb) setSpaceBefore(f, p.sb);
    if (p.sa) setSpaceAfter(f, p.sa);
    if (p.sl != 0) {
        if (p.slMult) {
            if (p.sl == 360) setLineSpacing(f, LineSpacingRule::OneAndHalf, 0);
            else if (p.sl == 480) setLineSpacing(f, LineSpacingRule::Double, 0);
            else if (p.sl == 240) { /* single */ }
            else setLineSpacing(f, LineSpacingRule::Multiple, std::max(1, p.sl / 12));
        } else if (p.sl > 0) {
            setLineSpacing(f, LineSpacingRule::AtLeast, p.sl);
        } else if (p.sl != INT_MIN) {
            setLineSpacing(f, LineSpacingRule::Exactly, -p.sl);
        }
    }
    if (!p.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const Tab& t : p.tabs) {
            static constexpr QTextOption::TabType kType[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                            QTextOption::CenterTab, QTextOption::DelimiterTab};
            tabs.append(QTextOption::Tab(t.pos / 20.0, kType[std::clamp(t.type, 0, 3)],
                                         t.type == 3 ? QChar('.') : QChar()));
        }
        f.setTabPositions(tabs);
    }
    if (p.keepn) f.setProperty(RichTextProperty::KeepWithNext, true);
    if (p.keep) {
        f.setProperty(RichTextProperty::KeepTogether, true);
        f.setNonBreakableLines(true);
    }
    if (p.pagebb) setPageBreakBefore(f, true);
    if (p.rtl) f.setLayoutDirection(Qt::RightToLeft);

    // Numbering: \ls wins over \pn, as in the files that carry both.
    Numbering kind = Numbering::None;
    NumberingStyle style = NumberingStyle::Plain;
    int start = 1;
    const auto ov = overrides_.find(p.ls);
    if (p.ls > 0 && ov != overrides_.end()) {
        const auto list = lists_.find(ov->second);
        if (list != lists_.end() && !list->second.empty()) {
            const ListLevel& lv = list->second[size_t(std::clamp(p.ilvl, 0, int(list->second.size()) - 1))];
            switch (lv.nfc) {
            case 0: case 5: case 6: case 7: case 22: kind = Numbering::Arabic; break;
            case 1: kind = Numbering::UpperRoman; break;
            case 2: kind = Numbering::LowerRoman; break;
            case 3: kind = Numbering::UpperLetter; break;
            case 4: kind = Numbering::LowerLetter; break;
            case 255: kind = Numbering::None; break;
            default: kind = Numbering::Bullet; break;
            }
            start = lv.start;
            // \leveltext: length byte, then literal bytes and level placeholders (< 10).
            QByteArray after;
            bool seenNumber = false, before = false;
            for (qsizetype i = 1; i < lv.text.size(); ++i) {
                const char ch = lv.text[i];
                if (uchar(ch) < 10) seenNumber = true;
                else if (seenNumber) after += ch;
                else if (ch == '(') before = true;
            }
            if (after.startsWith('.')) style = NumberingStyle::Period;
            else if (after.startsWith(')')) style = before ? NumberingStyle::Enclosed : NumberingStyle::Parenthesis;
            if (p.ilvl > 0) f.setProperty(RichTextProperty::NumberingLevel, p.ilvl);
        }
    } else if (p.pnSeen && p.pnKind != 0) {
        kind = Numbering(p.pnKind);
        start = p.pnStart;
        if (kind == Numbering::Bullet) {
            if (p.pnBefore == "o") kind = Numbering::SmallBullet;
            else if (p.pnBefore == "\xa7") kind = Numbering::HollowBlock;
        } else if (p.pnAfter.startsWith('.')) {
            style = NumberingStyle::Period;
        } else if (p.pnAfter.startsWith(')')) {
            style = p.pnBefore.contains('(') ? NumberingStyle::Enclosed : NumberingStyle::Parenthesis;
        }
        if (p.pnIndent) f.setProperty(RichTextProperty::NumberingTabTwips, p.pnIndent);
    }
    if (kind != Numbering::None)
        setNumbering(f, kind, style, start);
    return f;
}

void Builder::flushBytes()
{
    if (pendingBytes_.isEmpty())
        return;
    QString s;
    if (fontIsSymbol(pendingBytesFont_)) {
        s.reserve(pendingBytes_.size());
        for (char b : std::as_const(pendingBytes_))
            s += QChar(char16_t(uchar(b)));
    } else {
        const int cp = fontCodepage(pendingBytesFont_);
        const char* name = codecName(cp);
        QStringDecoder decoder;
        if (name)
            decoder = QStringDecoder(name);
        if (name && decoder.isValid())
            s = decoder.decode(pendingBytes_);
        else
            s = Cp1252::toUnicode(pendingBytes_);
    }
    pendingBytes_.clear();
    appendText(s);
}

void Builder::appendText(const QString& s)
{
    if (s.isEmpty())
        return;
    if (totalChars_ + s.size() > limits_.maxTextChars) {
        textLimitHit_ = true;
        return;
    }
    totalChars_ += s.size();
    const CharState& c = top().chr;
    const QString href = fields_.empty() || !fields_.back().inResult ? QString() : fields_.back().href;
    const int field = fields_.empty() || !fields_.back().inResult ? 0 : fields_.back().id;
    int object = 0;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (it->resultStart >= 0 && it->resultEnd < 0) { object = it->id; break; }
    if (!pendingText_.isEmpty()
        && (!(c == pendingState_) || href != pendingHref_ || object != pendingObject_ || field != pendingField_))
        flushText();
    if (pendingText_.isEmpty()) {
        pendingState_ = c;
        pendingHref_ = href;
        pendingObject_ = object;
        pendingField_ = field;
    }
    pendingText_ += s;
}

void Builder::flushText()
{
    if (pendingText_.isEmpty())
        return;
    enterTableCell();
    QTextCharFormat f = charFormat(pendingState_);
    if (!pendingHref_.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(pendingHref_);
    }
    if (pendingField_ > 0) {
        f.setProperty(RichTextProperty::FieldId, pendingField_);
        for (auto& fs : fields_)
            if (fs.id == pendingField_ && !fs.instruction.isEmpty() && fs.href.isEmpty()) {
                f.setProperty(RichTextProperty::FieldInstruction, fs.instruction);
                fs.instruction.clear();
            }
    }
    if (pendingObject_ > 0) {
        f.setProperty(RichTextProperty::ObjectId, pendingObject_);
        noteObjectRun(pendingObject_, int(pendingText_.size()));
    }
    cursor_.insertText(pendingText_, f);
    paraHasContent_ = true;
    pendingText_.clear();
}

void Builder::enterTableCell()
{
    const ParaState& p = top().para;
    if (!p.intbl || nestLevel_ > 1) {
        if (table_ && !rowOpen_) {
            // The table ended: continue after it.
            table_ = nullptr;
            cursor_.movePosition(QTextCursor::End);
        }
        return;
    }
    if (rowOpen_ && cellPending_) {
        cellPending_ = false;
        if (tableCol_ >= table_->columns())
            table_->appendColumns(tableCol_ - table_->columns() + 1);
        cursor_ = table_->cellAt(tableRow_, tableCol_).firstCursorPosition();
        return;
    }
    if (!rowOpen_) {
        const int columns = std::max<int>(1, int(cellx_.size()));
        if (!table_) {
            if (paraHasContent_ || cursor_.block().length() > 1) {
                // The paragraph before the table ends here.
                cursor_.insertBlock();
            }
            QTextTableFormat tf;
            tf.setBorder(0.5);
            tf.setCellPadding(2);
            tf.setCellSpacing(0);
            QList<QTextLength> widths;
            int prev = 0;
            for (int x : cellx_) {
                widths.append(QTextLength(QTextLength::FixedLength, std::max(1, x - prev) / 20.0));
                prev = x;
            }
            if (!widths.isEmpty())
                tf.setColumnWidthConstraints(widths);
            table_ = cursor_.insertTable(1, columns, tf);
            tableRow_ = 0;
        } else {
            table_->appendRows(1);
            ++tableRow_;
            if (table_->columns() < columns)
                table_->appendColumns(columns - table_->columns());
        }
        tableCol_ = 0;
        rowOpen_ = true;
        cellPending_ = false;
        cursor_ = table_->cellAt(tableRow_, 0).firstCursorPosition();
        paraHasContent_ = false;
    }
}

void Builder::endParagraph()
{
    flushBytes();
    flushText();
    enterTableCell();
    QTextBlockFormat bf = blockFormat(top().para);
    if (hardBreakPending_) {
        setHardPageBreak(bf, true);
        hardBreakPending_ = false;
    }
    cursor_.setBlockFormat(bf);
    // Join numbered paragraphs into a QTextList so Qt shows a marker.
    const Numbering kind = numbering(cursor_.block());
    if (kind != Numbering::None) {
        QTextBlock prev = cursor_.block().previous();
        QTextList* list = prev.isValid() ? prev.textList() : nullptr;
        if (list && numbering(prev) == kind && list->format().style() == qtListStyle(kind)) {
            list->add(cursor_.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(qtListStyle(kind)));
            const QTextBlockFormat keep = cursor_.blockFormat();
            cursor_.createList(lf);
            // createList changes the indent; keep ours.
            QTextBlockFormat now = cursor_.blockFormat();
            now.setIndent(keep.indent());
            cursor_.setBlockFormat(now);
        }
    }
    if (totalChars_ + 1 > limits_.maxTextChars) {
        textLimitHit_ = true;
        return;
    }
    ++totalChars_;
    cursor_.insertBlock(QTextBlockFormat(), charFormat(top().chr));
    paraHasContent_ = false;
}

void Builder::endCell()
{
    flushBytes();
    flushText();
    if (!table_ || !rowOpen_) {
        // \cell without a table around it: treat it as a paragraph end.
        if (!top().para.intbl) {
            endParagraph();
            return;
        }
        enterTableCell();
        if (!table_)
            return;
    }
    cursor_.setBlockFormat(blockFormat(top().para));
    // "text\par\cell": the \par closed the cell's last paragraph, not a new one.
    if (cursor_.block().length() == 1 && !paraHasContent_) {
        const QTextTableCell cell = table_->cellAt(cursor_);
        if (cell.isValid() && cursor_.position() > cell.firstPosition())
            cursor_.deletePreviousChar();
    }
    ++tableCol_;
    cellPending_ = true;
    paraHasContent_ = false;
}

void Builder::endRow()
{
    flushBytes();
    flushText();
    if (!table_ || !rowOpen_)
        return;
    // A row with fewer cells than columns leaves the rest empty; an extra trailing
    // column made by the last \cell is dropped when no row used it.
    rowOpen_ = false;
    cellPending_ = false;
    cursor_.movePosition(QTextCursor::End);
    paraHasContent_ = false;
}

void Builder::pageBreak()
{
    flushBytes();
    flushText();
    if (paraHasContent_)
        endParagraph();
    hardBreakPending_ = true;
}

void Builder::insertPicture(const PictState& pict)
{
    if (pict.tooLarge || pict.data.isEmpty() || pict.type == 0)
        return;
    QImage image;
    switch (PictureType(pict.type)) {
    case PictureType::Png:
    case PictureType::Jpeg:
        image.loadFromData(pict.data);
        break;
    case PictureType::Dib: {
        // A packed DIB: give it the file header QImage expects.
        if (pict.data.size() >= 40) {
            const auto* p = reinterpret_cast<const uchar*>(pict.data.constData());
            const quint32 headerSize = p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24;
            const quint16 bpp = quint16(p[14] | p[15] << 8);
            quint32 colours = p[32] | p[33] << 8 | p[34] << 16 | quint32(p[35]) << 24;
            if (colours == 0 && bpp <= 8)
                colours = 1u << bpp;
            const quint64 offset = 14ull + headerSize + 4ull * std::min<quint32>(colours, 256);
            QByteArray file("BM");
            const quint32 size = quint32(14 + pict.data.size());
            for (int i = 0; i < 4; ++i) file += char((size >> (8 * i)) & 0xFF);
            file += QByteArray(4, '\0');
            for (int i = 0; i < 4; ++i) file += char((offset >> (8 * i)) & 0xFF);
            file += pict.data;
            image.loadFromData(file, "BMP");
        }
        break;
    }
    default:
        break;
    }

    // Size shown: goal size times scale; else the natural size.
    double wTwips = pict.goalw, hTwips = pict.goalh;
    const bool metafile = pict.type == int(PictureType::Emf) || pict.type == int(PictureType::Wmf);
    if (wTwips <= 0)
        wTwips = metafile ? pict.picw * 1440.0 / 2540.0 : (pict.picw > 0 ? pict.picw : image.width()) * 15.0;
    if (hTwips <= 0)
        hTwips = metafile ? pict.pich * 1440.0 / 2540.0 : (pict.pich > 0 ? pict.pich : image.height()) * 15.0;
    wTwips = std::clamp(wTwips * pict.scalex / 100.0, 15.0, 1440.0 * 100);
    hTwips = std::clamp(hTwips * pict.scaley / 100.0, 15.0, 1440.0 * 100);

    if (image.isNull()) {
        // Metafiles and device-dependent bitmaps are kept, shown as a framed box.
        const int w = std::clamp(int(wTwips / 15), 1, 2000), h = std::clamp(int(hTwips / 15), 1, 2000);
        image = QImage(w, h, QImage::Format_ARGB32);
        image.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter painter(&image);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(0, 0, w - 1, h - 1);
        painter.drawLine(0, 0, w - 1, h - 1);
        painter.drawLine(0, h - 1, w - 1, 0);
    }

    const QByteArray hash = QCryptographicHash::hash(pict.data, QCryptographicHash::Sha1).toHex().left(16);
    const QString name = QStringLiteral("rtfpict:%1-%2x%3").arg(QString::fromLatin1(hash)).arg(int(wTwips)).arg(int(hTwips));
    doc_.addResource(QTextDocument::ImageResource, QUrl(name), image);

    QTextImageFormat f;
    const QTextCharFormat base = charFormat(top().chr);
    f.merge(base);
    f.setName(name);
    f.setWidth(wTwips / 20.0);
    f.setHeight(hTwips / 20.0);
    f.setProperty(RichTextProperty::PictureType, pict.type);
    f.setProperty(RichTextProperty::PictureData, pict.data);
    if (pict.picw) f.setProperty(RichTextProperty::PictureWidth, pict.picw);
    if (pict.pich) f.setProperty(RichTextProperty::PictureHeight, pict.pich);
    if (pict.goalw) f.setProperty(RichTextProperty::PictureGoalWidthTwips, pict.goalw);
    if (pict.goalh) f.setProperty(RichTextProperty::PictureGoalHeightTwips, pict.goalh);
    if (pict.scalex != 100) f.setProperty(RichTextProperty::PictureScaleX, pict.scalex);
    if (pict.scaley != 100) f.setProperty(RichTextProperty::PictureScaleY, pict.scaley);
    if (pict.mode) f.setProperty(RichTextProperty::PictureMetafileMode, pict.mode);
    if (pict.bitsPerPixel) f.setProperty(RichTextProperty::PictureBitsPerPixel, pict.bitsPerPixel);
    if (pict.widthBytes) f.setProperty(RichTextProperty::PictureWidthBytes, pict.widthBytes);
    flushBytes();
    flushText();
    enterTableCell();
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (it->resultStart >= 0 && it->resultEnd < 0) {
            f.setProperty(RichTextProperty::ObjectId, it->id);
            noteObjectRun(it->id, 1);
            break;
        }
    cursor_.insertImage(f);
    paraHasContent_ = true;
    ++totalChars_;
}

bool Builder::charWord(CharState& c, QByteArrayView w, bool hasParam, int p)
{
    const bool on = !hasParam || p != 0;
    auto underline = [&](UnderlineKind k) { c.underline = on ? int(k) : 0; };
    if (w == "b") c.bold = on;
    else if (w == "i") c.italic = on;
    else if (w == "strike" || w == "striked") c.strike = on;
    else if (w == "ul") underline(UnderlineKind::Single);
    else if (w == "ulnone") c.underline = 0;
    else if (w == "ulw") underline(UnderlineKind::Word);
    else if (w == "uldb") underline(UnderlineKind::Double);
    else if (w == "uld") underline(UnderlineKind::Dotted);
    else if (w == "uldash") underline(UnderlineKind::Dash);
    else if (w == "uldashd") underline(UnderlineKind::DashDot);
    else if (w == "uldashdd") underline(UnderlineKind::DashDotDot);
    else if (w == "ulwave") underline(UnderlineKind::Wave);
    else if (w == "ulth") underline(UnderlineKind::Thick);
    else if (w == "ulhair") underline(UnderlineKind::Hairline);
    else if (w == "ululdbwave") underline(UnderlineKind::DoubleWave);
    else if (w == "ulhwave") underline(UnderlineKind::HeavyWave);
    else if (w == "ulldash") underline(UnderlineKind::LongDash);
    else if (w == "ulthdash") underline(UnderlineKind::ThickDash);
    else if (w == "ulthdashd") underline(UnderlineKind::ThickDashDot);
    else if (w == "ulthdashdd") underline(UnderlineKind::ThickDashDotDot);
    else if (w == "ulthd") underline(UnderlineKind::ThickDotted);
    else if (w == "ulthldash") underline(UnderlineKind::ThickLongDash);
    else if (w == "ulc") c.underlineColour = p;
    else if (w == "fs") c.fontSizeHalf = hasParam && p > 0 ? std::min(p, 3276) : 24;
    else if (w == "f") c.font = p;
    else if (w == "cf") c.colour = p;
    else if (w == "highlight" || w == "cb" || w == "chcbpat") c.highlight = p;
    else if (w == "super") c.script = on ? 1 : 0;
    else if (w == "sub") c.script = on ? -1 : 0;
    else if (w == "nosupersub") c.script = 0;
    else if (w == "up") c.script = (!hasParam || p > 0) ? 1 : 0;
    else if (w == "dn") c.script = (!hasParam || p > 0) ? -1 : 0;
    else if (w == "caps") c.caps = on;
    else if (w == "scaps") c.smallCaps = on;
    else if (w == "v") c.hidden = on;
    else if (w == "protect") c.protect = on;
    else if (w == "disabled") c.disabled = on;
    else if (w == "revised") c.revised = on;
    else if (w == "revauth") c.revAuthor = std::max(0, p);
    else if (w == "kerning") c.kerning = std::max(0, p);
    else if (w == "expndtw") c.spacingTwips = std::clamp(p, -31680, 31680);
    else if (w == "expnd") c.spacingTwips = std::clamp(p, -6336, 6336) * 5;
    else if (w == "plain") { c = CharState(); }
    else return false;
    return true;
}

bool Builder::paraWord(ParaState& s, QByteArrayView w, bool hasParam, int p)
{
    const bool on = !hasParam || p != 0;
    const int v = std::clamp(p, -31680 * 10, 31680 * 10);
    if (w == "pard") { s = ParaState(); nestLevel_ = 1; }
    else if (w == "ql") s.align = 0;
    else if (w == "qr") s.align = 1;
    else if (w == "qc") s.align = 2;
    else if (w == "qj" || w == "qd") s.align = 3;
    else if (w == "li" || w == "lin") s.li = v;
    else if (w == "ri" || w == "rin") s.ri = v;
    else if (w == "fi") s.fi = v;
    else if (w == "sb") s.sb = std::max(0, v);
    else if (w == "sa") s.sa = std::max(0, v);
    else if (w == "sl") s.sl = (p == INT_MIN) ? 0 : std::clamp(p, -31680, 31680);
    else if (w == "slmult") s.slMult = on;
    else if (w == "tqr") s.pendingTabType = 1;
    else if (w == "tqc") s.pendingTabType = 2;
    else if (w == "tqdec") s.pendingTabType = 3;
    else if (w == "tx" || w == "tb") {
        if (s.tabs.size() < 64)
            s.tabs.push_back(Tab{std::max(0, v), s.pendingTabType});
        s.pendingTabType = 0;
    }
    else if (w == "keepn") s.keepn = on;
    else if (w == "keep") s.keep = on;
    else if (w == "pagebb") s.pagebb = on;
    else if (w == "rtlpar") s.rtl = true;
    else if (w == "ltrpar") s.rtl = false;
    else if (w == "intbl") s.intbl = true;
    else if (w == "itap") { s.intbl = p > 0; nestLevel_ = std::max(1, p); }
    else if (w == "ls") s.ls = p;
    else if (w == "ilvl") s.ilvl = std::clamp(p, 0, 8);
    else if (w == "s") s.style = p;
    else return false;
    return true;
}

void Builder::groupStart(qsizetype offset)
{
    flushBytes();
    ucSkip_ = 0;
    if (skipDepth_ > 0 || int(stack_.size()) >= limits_.maxDepth) {
        if (skipDepth_ == 0)
            depthExceeded_ = true;
        ++skipDepth_;
        return;
    }
    Group g = stack_.empty() ? Group() : top();
    g.starSeen = false;
    // Destinations that only collect continue as their own entries.
    if (g.dest == Dest::FontTable) fontTableCurrent_ = -1;
    else if (g.dest == Dest::StyleSheet) {
        g.dest = Dest::StyleEntry;
        g.chr = CharState();
        g.para = ParaState();
        styleCurrent_ = 0;
        styleIsChar_ = false;
        entryText_.clear();
    } else if (g.dest == Dest::RevTable) {
        g.dest = Dest::RevEntry;
        entryText_.clear();
    }
    stack_.push_back(g);
    (void)offset;
}

void Builder::groupEnd(qsizetype offset)
{
    flushBytes();
    ucSkip_ = 0;
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    if (stack_.empty())
        return;
    const Group closing = top();
    const int depth = int(stack_.size());

    switch (closing.dest) {
    case Dest::Pict:
        if (inPict_ && pict_.depth == depth) {
            inPict_ = false;
            stack_.pop_back();
            insertPicture(pict_);
            pict_ = PictState();
            return;
        }
        break;
    case Dest::StyleEntry:
        if (!entryText_.isEmpty() || styleCurrent_ >= 0) {
            if (!styleIsChar_)
                styles_[styleCurrent_] = StyleDef{closing.chr, closing.para};
        }
        break;
    case Dest::RevEntry:
        if (stack_.size() >= 2 && stack_[stack_.size() - 2].dest == Dest::RevTable) {
            QString name = entryText_;
            if (name.endsWith(QLatin1Char(';'))) name.chop(1);
            if (revAuthors_.size() < 4096)
                revAuthors_.append(name.trimmed());
        }
        break;
    case Dest::ListLevel:
        if (listLevels_.size() < 9)
            listLevels_.push_back(level_);
        level_ = ListLevel();
        break;
    case Dest::List:
        if (stack_.size() >= 2 && stack_[stack_.size() - 2].dest == Dest::ListTable) {
            if (lists_.size() < 4096)
                lists_[listId_] = listLevels_;
            listLevels_.clear();
            listId_ = 0;
        }
        break;
    case Dest::ListOverride:
        if (overrides_.size() < 4096)
            overrides_[overrideLs_] = overrideList_;
        break;
    default:
        break;
    }

    // Fields and objects end with their group.
    if (!fields_.empty() && fields_.back().inResult && fields_.back().resultDepth == depth) {
        flushText();
        fields_.back().inResult = false;
    }
    if (!fields_.empty() && fields_.back().groupDepth == depth) {
        flushText();
        fields_.pop_back();
    }
    if (!objects_.empty() && objects_.back().resultDepth == depth && objects_.back().resultEnd < 0
        && objects_.back().resultStart >= 0) {
        flushText();
        objects_.back().resultEnd = offset + 1;
    }
    if (!objects_.empty() && objects_.back().groupDepth == depth) {
        flushText();
        finishObject(offset + 1);
    }

    if (stack_.size() == 1)
        lastPara_ = closing.para; // the last paragraph often has no \par of its own
    stack_.pop_back();
    if (stack_.empty())
        done_ = true;
}

void Builder::finishObject(qsizetype endOffset)
{
    ObjectState obj = objects_.back();
    objects_.pop_back();
    QByteArray raw;
    if (obj.resultStart >= 0 && obj.resultEnd > obj.resultStart) {
        raw = data_.sliced(obj.start, obj.resultStart - obj.start).toByteArray();
        raw += data_.sliced(obj.resultEnd, endOffset - obj.resultEnd).toByteArray();
    } else {
        raw = data_.sliced(obj.start, endOffset - obj.start).toByteArray();
    }
    if (totalBinary_ + raw.size() > limits_.maxTotalBinaryBytes || raw.size() > limits_.maxBinaryBytes) {
        binaryLimitHit_ = true;
        return;
    }
    totalBinary_ += raw.size();
    if (obj.firstPos < 0) {
        // An object without a shown result still keeps its place.
        QTextCharFormat f = charFormat(top().chr);
        f.setProperty(RichTextProperty::ObjectId, obj.id);
        obj.firstPos = cursor_.position();
        obj.firstLen = 1;
        enterTableCell();
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), f);
        paraHasContent_ = true;
    }
    // Attach the raw object to the first piece of its shown result.
    QTextCursor c(&doc_);
    c.setPosition(obj.firstPos);
    c.setPosition(obj.firstPos + obj.firstLen, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setProperty(RichTextProperty::ObjectData, raw);
    c.mergeCharFormat(f);
}

void Builder::noteObjectRun(int id, int length)
{
    for (ObjectState& obj : objects_)
        if (obj.id == id && obj.firstPos < 0) {
            obj.firstPos = cursor_.position();
            obj.firstLen = length;
        }
}

void Builder::controlSymbol(char symbol)
{
    Group& g = top();
    if (symbol == '*') {
        g.starSeen = true;
        return;
    }
    if (ucSkip_ > 0) {
        --ucSkip_;
        return;
    }
    switch (symbol) {
    case '\\': case '{': case '}': {
        const char ch[2] = {symbol, 0};
        text(QByteArrayView(ch, 1));
        return;
    }
    default:
        break;
    }
    if (g.dest != Dest::Normal)
        return;
    flushBytes();
    switch (symbol) {
    case '~': appendChar(QChar(0x00A0)); break;
    case '-': appendChar(QChar(0x00AD)); break;
    case '_': appendChar(QChar(0x2011)); break;
    case '\n': endParagraph(); break;
    case '\t': appendChar(QLatin1Char('\t')); break;
    default: break;
    }
}

void Builder::controlWord(QByteArrayView w, bool hasParam, int p, qsizetype offset)
{
    Group& g = top();
    const bool star = g.starSeen;
    g.starSeen = false;

    if (w == "u" && hasParam) {
        // \uN then \ucN fallback characters.
        if (g.dest == Dest::Normal || g.dest == Dest::FieldInst || g.dest == Dest::StyleEntry
            || g.dest == Dest::RevEntry || g.dest == Dest::FontTable) {
            flushBytes();
            int code = p < 0 ? p + 65536 : p;
            if (fontIsSymbol(g.chr.font) && code >= 0xF020 && code <= 0xF0FF)
                code -= 0xF000;
            const QString s = QString(QChar(char16_t(code)));
            if (g.dest == Dest::Normal) appendText(s);
            else entryText_ += s;
        }
        ucSkip_ = g.uc;
        return;
    }
    if (ucSkip_ > 0) {
        --ucSkip_;
        return;
    }
    if (w == "uc") {
        g.uc = std::clamp(hasParam ? p : 1, 0, 10);
        return;
    }
    if (w == "bin") // an empty \bin0 or a negative length
        return;

    // Destinations.
    auto enter = [&](Dest d) { flushBytes(); flushText(); g.dest = d; };
    if (g.dest == Dest::Skip || g.dest == Dest::PnText)
        return;

    if (g.dest == Dest::Object) {
        if (w == "result") {
            ObjectState& obj = objects_.back();
            // The result group starts at the brace before "\result".
            qsizetype brace = offset;
            while (brace > obj.start && data_[brace] != '{') --brace;
            obj.resultStart = brace;
            obj.resultDepth = int(stack_.size());
            g.dest = Dest::Normal;
        }
        return;
    }

    if (w == "rtf") { if (hasParam && p != 1) {} return; }
    if (w == "ansi") { ansiCodepage_ = 1252; return; }
    if (w == "mac") { ansiCodepage_ = 10000; return; }
    if (w == "pc") { ansiCodepage_ = 437; return; }
    if (w == "pca") { ansiCodepage_ = 850; return; }
    if (w == "ansicpg") { if (hasParam && codecName(p) ? true : p == 1252) ansiCodepage_ = p; return; }
    if (w == "deff") { defaultFont_ = p; return; }

    if (w == "fonttbl") { enter(Dest::FontTable); fontTableCurrent_ = -1; return; }
    if (w == "colortbl") { enter(Dest::ColorTable); colourSeen_ = false; red_ = green_ = blue_ = 0; return; }
    if (w == "stylesheet") { enter(Dest::StyleSheet); return; }
    if (w == "revtbl") { enter(Dest::RevTable); return; }
    if (w == "listtable") { enter(Dest::ListTable); return; }
    if (w == "listoverridetable") { enter(Dest::ListOverrideTable); return; }
    if (w == "pict") {
        enter(Dest::Pict);
        inPict_ = true;
        pict_ = PictState();
        pict_.depth = int(stack_.size());
        return;
    }
    if (w == "object") {
        flushBytes();
        flushText();
        g.dest = Dest::Object;
        ObjectState obj;
        obj.groupDepth = int(stack_.size());
        qsizetype brace = offset;
        while (brace > 0 && data_[brace] != '{') --brace;
        obj.start = brace;
        obj.id = ++nextObjectId_;
        objects_.push_back(obj);
        return;
    }
    if (w == "field") {
        flushBytes();
        flushText();
        FieldState fs;
        fs.groupDepth = int(stack_.size());
        fs.id = ++nextFieldId_;
        if (fields_.size() < 64)
            fields_.push_back(fs);
        return;
    }
    if (w == "fldinst") {
        if (!fields_.empty()) { enter(Dest::FieldInst); entryText_.clear(); }
        else enter(Dest::Skip);
        return;
    }
    if (w == "fldrslt") {
        if (!fields_.empty()) {
            FieldState& fs = fields_.back();
            fs.inResult = true;
            fs.resultDepth = int(stack_.size());
        }
        return;
    }
    if (w == "pntext" || w == "listtext") { enter(Dest::PnText); return; }
    if (w == "pn") { g.dest = Dest::Pn; g.para.pnSeen = true; g.para.pnKind = 0; g.para.pnBefore.clear(); g.para.pnAfter.clear(); return; }
    if (w == "pntxtb") { g.dest = Dest::PnTextBefore; return; }
    if (w == "pntxta") { g.dest = Dest::PnTextAfter; return; }
    if (w == "shppict" || w == "shprslt") return; // read what they hold
    if (w == "nonshppict" || w == "info" || w == "header" || w == "footer" || w == "headerl"
        || w == "headerr" || w == "headerf" || w == "footerl" || w == "footerr" || w == "footerf"
        || w == "footnote" || w == "annotation" || w == "atnid" || w == "atnauthor" || w == "xe"
        || w == "tc" || w == "bkmkstart" || w == "bkmkend" || w == "themedata" || w == "colorschememapping"
        || w == "latentstyles" || w == "datastore" || w == "xmlnstbl" || w == "rsidtbl" || w == "generator"
        || w == "mmathPr" || w == "filetbl" || w == "objdata" || w == "nesttableprops" || w == "pgdsctbl"
        || w == "listpicture" || w == "shpinst" || w == "do" || w == "userprops" || w == "docvar"
        || w == "pnseclvl" || w == "template" || w == "operator" || w == "category" || w == "comment") {
        if (w == "pnseclvl" || w == "listpicture" || w == "nesttableprops" || g.dest == Dest::Normal || star)
            enter(Dest::Skip);
        else
            enter(Dest::Skip);
        return;
    }

    switch (g.dest) {
    case Dest::FontTable:
        if (w == "f") { fontTableCurrent_ = p; fonts_[p]; entryText_.clear(); pendingBytes_.clear(); }
        else if (w == "fcharset" && fontTableCurrent_ >= 0) fonts_[fontTableCurrent_].charset = p;
        else if (w == "cpg" && fontTableCurrent_ >= 0) fonts_[fontTableCurrent_].codepage = codecName(p) || p == 1252 ? p : 0;
        else if (star || w == "panose" || w == "falt" || w == "fname" || w == "fontemb" || w == "fontfile")
            enter(Dest::Skip);
        return;
    case Dest::ColorTable:
        if (w == "red") { red_ = std::clamp(p, 0, 255); colourSeen_ = true; }
        else if (w == "green") { green_ = std::clamp(p, 0, 255); colourSeen_ = true; }
        else if (w == "blue") { blue_ = std::clamp(p, 0, 255); colourSeen_ = true; }
        return;
    case Dest::StyleEntry:
        if (w == "s") { styleCurrent_ = p; return; }
        if (w == "cs" || w == "ds" || w == "ts") { styleIsChar_ = true; return; }
        if (star && !charWord(g.chr, w, hasParam, p) && !paraWord(g.para, w, hasParam, p)) { enter(Dest::Skip); return; }
        if (!charWord(g.chr, w, hasParam, p)) paraWord(g.para, w, hasParam, p);
        return;
    case Dest::ListTable:
        if (w == "list") g.dest = Dest::List;
        else if (star) enter(Dest::Skip);
        return;
    case Dest::List:
        if (w == "listlevel") { g.dest = Dest::ListLevel; level_ = ListLevel(); }
        else if (w == "listid") listId_ = p;
        else if (w == "listname" || star) enter(Dest::Skip);
        return;
    case Dest::ListLevel:
        if (w == "levelnfc" || w == "levelnfcn") level_.nfc = p;
        else if (w == "levelstartat") level_.start = p;
        else if (w == "leveltext") { g.dest = Dest::LevelText; level_.text.clear(); }
        else if (w == "levelnumbers" || star) enter(Dest::Skip);
        return;
    case Dest::LevelText:
        return;
    case Dest::ListOverrideTable:
        if (w == "listoverride") { g.dest = Dest::ListOverride; overrideList_ = 0; overrideLs_ = 0; }
        return;
    case Dest::ListOverride:
        if (w == "listid") overrideList_ = p;
        else if (w == "ls") overrideLs_ = p;
        else if (star || w == "lfolevel") enter(Dest::Skip);
        return;
    case Dest::Pict:
        if (w == "pngblip") pict_.type = int(PictureType::Png);
        else if (w == "jpegblip") pict_.type = int(PictureType::Jpeg);
        else if (w == "emfblip") pict_.type = int(PictureType::Emf);
        else if (w == "wmetafile") { pict_.type = int(PictureType::Wmf); pict_.mode = p; }
        else if (w == "dibitmap") { pict_.type = int(PictureType::Dib); pict_.mode = p; }
        else if (w == "wbitmap") { pict_.type = int(PictureType::Bitmap); pict_.mode = p; }
        else if (w == "picw") pict_.picw = std::clamp(p, 0, 1 << 24);
        else if (w == "pich") pict_.pich = std::clamp(p, 0, 1 << 24);
        else if (w == "picwgoal") pict_.goalw = std::clamp(p, 0, 1 << 24);
        else if (w == "pichgoal") pict_.goalh = std::clamp(p, 0, 1 << 24);
        else if (w == "picscalex") pict_.scalex = std::clamp(p, 1, 10000);
        else if (w == "picscaley") pict_.scaley = std::clamp(p, 1, 10000);
        else if (w == "wbmbitspixel") pict_.bitsPerPixel = std::clamp(p, 0, 64);
        else if (w == "wbmwidthbytes") pict_.widthBytes = std::clamp(p, 0, 1 << 24);
        else if (star || w == "blipuid" || w == "picprop") enter(Dest::Skip);
        return;
    case Dest::Pn:
    case Dest::PnTextBefore:
    case Dest::PnTextAfter: {
        ParaState& s = g.para;
        if (w == "pnlvlblt") s.pnKind = int(Numbering::Bullet);
        else if (w == "pnlvlbody" || w == "pnlvl") { if (s.pnKind == 0) s.pnKind = int(Numbering::Arabic); }
        else if (w == "pndec") s.pnKind = int(Numbering::Arabic);
        else if (w == "pnlcltr") s.pnKind = int(Numbering::LowerLetter);
        else if (w == "pnucltr") s.pnKind = int(Numbering::UpperLetter);
        else if (w == "pnlcrm") s.pnKind = int(Numbering::LowerRoman);
        else if (w == "pnucrm") s.pnKind = int(Numbering::UpperRoman);
        else if (w == "pnstart") s.pnStart = std::max(0, p);
        else if (w == "pnindent") s.pnIndent = std::clamp(p, 0, 31680);
        else if (w == "pnlvlcont") s.pnKind = 0;
        return;
    }
    case Dest::FieldInst:
    case Dest::RevTable:
    case Dest::RevEntry:
    case Dest::StyleSheet:
        return;
    case Dest::Normal:
        break;
    default:
        return;
    }

    // Body text. Bytes read so far belong to the formatting before this word.
    flushBytes();
    if (w == "par") { endParagraph(); return; }
    if (w == "sect") { flushBytes(); flushText(); if (paraHasContent_) endParagraph(); return; }
    if (w == "page") { pageBreak(); return; }
    if (w == "line") { flushBytes(); appendChar(QChar::LineSeparator); return; }
    if (w == "tab") { flushBytes(); appendChar(QLatin1Char('\t')); return; }
    if (w == "cell") { endCell(); return; }
    if (w == "nestcell") { flushBytes(); appendChar(QLatin1Char('\t')); return; }
    if (w == "row") { endRow(); return; }
    if (w == "nestrow") { endParagraph(); return; }
    if (w == "trowd") { cellx_.clear(); nestLevel_ = 1; return; }
    if (w == "cellx") { if (cellx_.size() < 63) cellx_.push_back(std::clamp(p, 0, 31680 * 4)); return; }

    struct Special { const char* word; char16_t ch; };
    static constexpr Special kSpecials[] = {
        {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005}, {"zwj", 0x200D}, {"zwnj", 0x200C},
        {"ltrmark", 0x200E}, {"rtlmark", 0x200F}, {"zwbo", 0x200B},
    };
    for (const Special& s : kSpecials)
        if (w == s.word) { flushBytes(); appendChar(QChar(s.ch)); return; }

    if (w == "plain") {
        flushBytes();
        g.chr = CharState();
        return;
    }
    if (w == "pard") {
        flushBytes();
        paraWord(g.para, w, hasParam, p);
        return;
    }
    if (w == "s") {
        const auto st = styles_.find(p);
        if (st != styles_.end()) {
            const bool intbl = g.para.intbl;
            g.para = st->second.para;
            g.para.intbl = intbl;
            g.chr = st->second.chr;
        }
        g.para.style = p;
        return;
    }
    if (w == "f" || w == "fcharset") flushBytes();
    CharState before = g.chr;
    if (charWord(g.chr, w, hasParam, p)) {
        if (!(before == g.chr))
            flushBytes();
        return;
    }
    if (paraWord(g.para, w, hasParam, p))
        return;
    if (star)
        enter(Dest::Skip);
}

void Builder::text(QByteArrayView bytes)
{
    Group& g = top();
    g.starSeen = false;
    qsizetype i = 0;
    while (ucSkip_ > 0 && i < bytes.size()) {
        --ucSkip_;
        ++i;
    }
    bytes = bytes.sliced(i);
    if (bytes.isEmpty())
        return;

    switch (g.dest) {
    case Dest::Normal:
        if (pendingBytesFont_ != g.chr.font && !pendingBytes_.isEmpty())
            flushBytes();
        pendingBytesFont_ = g.chr.font;
        if (pendingBytes_.size() + bytes.size() > limits_.maxTextChars) {
            textLimitHit_ = true;
            return;
        }
        pendingBytes_.append(bytes.data(), bytes.size());
        return;
    case Dest::FontTable:
        if (fontTableCurrent_ < 0)
            return;
        for (char c : bytes) {
            if (c == ';') {
                flushBytes();
                fonts_[fontTableCurrent_].name = entryText_.trimmed();
                entryText_.clear();
            } else if (entryText_.size() < 256) {
                entryText_ += Cp1252::toUnicode(uchar(c));
            }
        }
        return;
    case Dest::ColorTable:
        for (char c : bytes) {
            if (c != ';')
                continue;
            if (colours_.size() < 4096)
                colours_.push_back(colourSeen_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colourSeen_ = false;
        }
        return;
    case Dest::StyleEntry:
    case Dest::RevEntry:
    case Dest::FieldInst:
        if (entryText_.size() < 4096)
            entryText_ += Cp1252::toUnicode(bytes);
        if (g.dest == Dest::FieldInst && !fields_.empty()) {
            FieldState& fs = fields_.back();
            fs.instruction = entryText_.trimmed();
            const QString inst = fs.instruction;
            if (inst.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) {
                // HYPERLINK "target" [\l "anchor"] [other switches]
                QString rest = inst.mid(9).trimmed();
                QString target, anchor;
                while (!rest.isEmpty()) {
                    if (rest.startsWith(QLatin1Char('"'))) {
                        const int end = rest.indexOf(QLatin1Char('"'), 1);
                        const QString value = rest.mid(1, end < 0 ? -1 : end - 1);
                        if (target.isEmpty()) target = value;
                        rest = end < 0 ? QString() : rest.mid(end + 1).trimmed();
                    } else if (rest.startsWith(QLatin1String("\\l"))) {
                        rest = rest.mid(2).trimmed();
                        if (rest.startsWith(QLatin1Char('"'))) {
                            const int end = rest.indexOf(QLatin1Char('"'), 1);
                            anchor = rest.mid(1, end < 0 ? -1 : end - 1);
                            rest = end < 0 ? QString() : rest.mid(end + 1).trimmed();
                        }
                    } else {
                        const int sp = rest.indexOf(QLatin1Char(' '));
                        const QString word = rest.left(sp);
                        if (!word.startsWith(QLatin1Char('\\')) && target.isEmpty()) target = word;
                        rest = sp < 0 ? QString() : rest.mid(sp + 1).trimmed();
                        if (word.startsWith(QLatin1Char('\\')) && word.size() == 2 && !rest.startsWith(QLatin1Char('"'))
                            && rest.startsWith(QLatin1Char('\\')) == false && word != QLatin1String("\\h")) {
                            // switch with an unquoted argument
                        }
                    }
                }
                fs.href = anchor.isEmpty() ? target : target + QLatin1Char('#') + anchor;
            }
        }
        return;
    case Dest::Pict: {
        if (pict_.tooLarge)
            return;
        for (char c : bytes) {
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else continue;
            if (pict_.pendingNibble < 0) {
                pict_.pendingNibble = v;
            } else {
                if (pict_.data.size() >= limits_.maxBinaryBytes
                    || totalBinary_ >= limits_.maxTotalBinaryBytes) {
                    pict_.tooLarge = true;
                    binaryLimitHit_ = true;
                    pict_.data.clear();
                    return;
                }
                pict_.data.append(char(pict_.pendingNibble * 16 + v));
                ++totalBinary_;
                pict_.pendingNibble = -1;
            }
        }
        return;
    }
    case Dest::PnTextBefore:
        if (g.para.pnBefore.size() < 16) g.para.pnBefore += bytes.toByteArray();
        return;
    case Dest::PnTextAfter:
        if (g.para.pnAfter.size() < 16) g.para.pnAfter += bytes.toByteArray();
        return;
    case Dest::LevelText:
        if (level_.text.size() < 64) level_.text += bytes.toByteArray();
        return;
    default:
        return;
    }
}

void Builder::hexByte(unsigned char byte)
{
    Group& g = top();
    g.starSeen = false;
    if (ucSkip_ > 0) {
        --ucSkip_;
        return;
    }
    const char c = char(byte);
    switch (g.dest) {
    case Dest::Normal:
        if (pendingBytesFont_ != g.chr.font && !pendingBytes_.isEmpty())
            flushBytes();
        pendingBytesFont_ = g.chr.font;
        if (pendingBytes_.size() < limits_.maxTextChars)
            pendingBytes_.append(c);
        return;
    case Dest::Pict:
        return;
    case Dest::FontTable:
        if (fontTableCurrent_ >= 0 && entryText_.size() < 256) {
            // Font names in their own code page.
            const int cp = codepageForCharset(fonts_[fontTableCurrent_].charset, ansiCodepage_);
            const char* name = codecName(cp);
            QStringDecoder decoder = name ? QStringDecoder(name) : QStringDecoder();
            if (name && decoder.isValid()) entryText_ += decoder.decode(QByteArrayView(&c, 1));
            else entryText_ += Cp1252::toUnicode(byte);
        }
        return;
    case Dest::PnTextBefore:
        if (g.para.pnBefore.size() < 16) g.para.pnBefore += c;
        return;
    case Dest::PnTextAfter:
        if (g.para.pnAfter.size() < 16) g.para.pnAfter += c;
        return;
    case Dest::LevelText:
        if (level_.text.size() < 64) level_.text += c;
        return;
    case Dest::StyleEntry:
    case Dest::RevEntry:
    case Dest::FieldInst:
        text(QByteArrayView(&c, 1));
        return;
    default:
        return;
    }
}

void Builder::binary(QByteArrayView bytes)
{
    Group& g = top();
    ucSkip_ = 0;
    if (g.dest != Dest::Pict || pict_.tooLarge)
        return;
    if (pict_.data.size() + bytes.size() > limits_.maxBinaryBytes
        || totalBinary_ + bytes.size() > limits_.maxTotalBinaryBytes) {
        pict_.tooLarge = true;
        binaryLimitHit_ = true;
        pict_.data.clear();
        return;
    }
    pict_.data.append(bytes.data(), bytes.size());
    totalBinary_ += bytes.size();
}

Status Builder::run()
{
    RtfTokenizer tokens(data_);
    doc_.clear();
    cursor_ = QTextCursor(&doc_);

    RtfToken t = tokens.next();
    if (t.kind != RtfToken::GroupStart)
        return Status::failure(QStringLiteral("The file is not a rich text document."));
    groupStart(t.offset);

    bool unbalanced = false;
    while (!done_) {
        t = tokens.next();
        if (skipDepth_ > 0 && t.kind != RtfToken::GroupStart && t.kind != RtfToken::GroupEnd
            && t.kind != RtfToken::End)
            continue;
        switch (t.kind) {
        case RtfToken::GroupStart: groupStart(t.offset); break;
        case RtfToken::GroupEnd: groupEnd(t.offset); break;
        case RtfToken::ControlWord: controlWord(t.word, t.hasParam, t.param, t.offset); break;
        case RtfToken::ControlSymbol: controlSymbol(t.symbol); break;
        case RtfToken::Text: text(t.word); break;
        case RtfToken::HexByte: hexByte(t.byte); break;
        case RtfToken::Binary: binary(t.word); break;
        case RtfToken::End: unbalanced = true; done_ = true; break;
        }
        if (textLimitHit_)
            break;
    }
    if (!stack_.empty()) {
        // Truncated: keep what was read.
        while (stack_.size() > 1)
            groupEnd(tokens.position());
        flushBytes();
        flushText();
    }
    flushBytes();
    flushText();
    // The last paragraph has no \par of its own in many files; give it its format.
    if (!stack_.empty() || paraHasContent_) {
        QTextBlockFormat bf = blockFormat(stack_.empty() ? lastPara_ : top().para);
        if (hardBreakPending_)
            setHardPageBreak(bf, true);
        if (!table_ || !rowOpen_)
            cursor_.setBlockFormat(bf);
    } else if (hardBreakPending_) {
        QTextBlockFormat bf = cursor_.blockFormat();
        setHardPageBreak(bf, true);
        cursor_.setBlockFormat(bf);
    }
    // An RTF file ends its last paragraph with \par; the model has no empty paragraph
    // after it.
    QTextBlock last = doc_.lastBlock();
    if (last.length() == 1 && last.previous().isValid() && !startsNewPage(last.blockFormat())) {
        QTextCursor c(&doc_);
        c.movePosition(QTextCursor::End);
        // Only drop it when it follows plain text, not a table.
        if (!QTextCursor(last.previous()).currentTable()) {
            c.deletePreviousChar();
        }
    }
    if (!revAuthors_.isEmpty())
        doc_.setProperty(kRevisionAuthorsProperty, revAuthors_);

    if (textLimitHit_)
        return Status::failure(QStringLiteral("The document is too large to open."));
    if (depthExceeded_)
        return Status::failure(QStringLiteral("The document is nested too deeply; some of it was not read."));
    if (binaryLimitHit_)
        return Status::failure(QStringLiteral("A picture or object in the document is too large; it was left out."));
    (void)unbalanced; // a missing final brace loses nothing: accepted, as other readers do
    return Status::success();
}

} // namespace

Status readRtf(QByteArrayView data, QTextDocument& document, const RtfReadLimits& limits)
{
    Builder builder(document, limits, data);
    return builder.run();
}

} // namespace platform
