#include "RtfReader.h"

#include "Cp1252.h"
#include "MetafilePlayer.h"
#include "PlainTextStream.h"
#include "RichTextProperties.h"
#include "RtfTokenizer.h"

#include <QHash>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QPainter>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariantMap>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace platform {
namespace {

enum class Dest {
    Normal, Skip, FontTable, ColorTable, StyleSheet, RevTable, ListTable, LevelText,
    ListOverrideTable, Pict, Object, FieldInst, Pn, PnTextAfter, PnTextBefore,
};

struct FontEntry {
    QString name;
    int charset = -1;
    int codePage = 0;
};

struct ListLevel {
    int nfc = 0;
    int start = 1;
    QString text; // \leveltext: length code, then the template
};

struct PnState {
    Numbering kind = Numbering::None;
    int start = 1;
    QString before, after;
    bool set = false;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, first = 0, right = 0;
    int spaceBefore = 0, spaceAfter = 0;
    int sl = 0;
    bool slMult = false;
    bool keepNext = false, keep = false, pageBreakBefore = false, rtl = false, inTable = false;
    QList<TabStop> tabs;
    TabStop pendingTab;
    int style = -1;
    PnState pn;
    int ls = 0, ilvl = 0;
};

struct State {
    Dest dest = Dest::Normal;
    QTextCharFormat chr;
    int font = -1;
    int uc = 1;
    UnderlineKind ul = UnderlineKind::None;
    int ulColourCode = 0;
    ParaState para;
    qsizetype groupOffset = 0;
    bool star = false;        // \* seen, the next word decides
    bool skipNextGroup = false; // \upr: its first group is the ANSI copy of its \ud
    bool ownsPict = false, ownsObject = false, ownsField = false, ownsFieldResult = false;
};

struct Picture {
    PictureType type = PictureType::Png;
    bool known = false;
    int w = 0, h = 0, goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
    int mode = 0, bpp = 0, widthBytes = 0;
    QByteArray data;
    int nibble = -1;
    bool tooLarge = false;
};

struct Field {
    QByteArray inst;
    int id = 0;
};

struct ObjectInfo {
    int id = 0;
    qsizetype start = 0;
    QByteArray data;
    bool hasResult = false;
    int w = 0, h = 0;
};

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 128: return 932;
    case 129: return 949;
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
    case 77: return 10000;
    case 255: return 437;
    default: return 0;
    }
}

QByteArray codecName(int cp)
{
    switch (cp) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 65001: return "UTF-8";
    case 874: return "windows-874";
    default:
        // Only the code pages real files use: a file naming thousands of others must
        // not open thousands of converters.
        if (cp >= 1250 && cp <= 1258)
            return "windows-" + QByteArray::number(cp);
        return {};
    }
}

Numbering numberingOfNfc(int nfc)
{
    switch (nfc) {
    case 0: return Numbering::Arabic;
    case 1: return Numbering::UpperRoman;
    case 2: return Numbering::LowerRoman;
    case 3: return Numbering::UpperLetter;
    case 4: return Numbering::LowerLetter;
    case 23: return Numbering::Bullet;
    case 255: return Numbering::None;
    default: return Numbering::Arabic;
    }
}

NumberingStyle styleOfAffixes(const QString& before, const QString& after)
{
    const QString a = after.trimmed(), b = before.trimmed();
    if (b.endsWith(QLatin1Char('(')) && a.startsWith(QLatin1Char(')')))
        return NumberingStyle::Enclosed;
    if (a.startsWith(QLatin1Char(')')))
        return NumberingStyle::Parenthesis;
    if (a.startsWith(QLatin1Char('.')))
        return NumberingStyle::Period;
    return NumberingStyle::Plain;
}

// Control word comparison with the length known at compile time: most words differ
// in length, so the chain of tests in controlWord stays cheap.
template <size_t N>
bool is(QByteArrayView w, const char (&literal)[N])
{
    return w.size() == qsizetype(N - 1) && std::memcmp(w.data(), literal, N - 1) == 0;
}

struct UnderlineWord {
    QByteArrayView word;
    UnderlineKind kind;
};
const UnderlineWord kUnderlineWords[] = {
    {"ul", UnderlineKind::Single}, {"ulw", UnderlineKind::Word}, {"uldb", UnderlineKind::Double},
    {"uld", UnderlineKind::Dotted}, {"uldash", UnderlineKind::Dash}, {"uldashd", UnderlineKind::DashDot},
    {"uldashdd", UnderlineKind::DashDotDot}, {"ulwave", UnderlineKind::Wave}, {"ulth", UnderlineKind::Thick},
    {"ulhair", UnderlineKind::Hairline}, {"ululdbwave", UnderlineKind::DoubleWave},
    {"ulhwave", UnderlineKind::HeavyWave}, {"ulldash", UnderlineKind::LongDash},
    {"ulthdash", UnderlineKind::ThickDash}, {"ulthdashd", UnderlineKind::ThickDashDot},
    {"ulthdashdd", UnderlineKind::ThickDashDotDot}, {"ulthd", UnderlineKind::ThickDotted},
    {"ulthldash", UnderlineKind::ThickLongDash},
};

// Destinations whose content is never document text.
bool isSkippedDestination(QByteArrayView w)
{
    static const QByteArrayView names[] = {
        "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf",
        "footnote", "annotation", "atnid", "atnauthor", "atndate", "atnref", "pntext", "listtext",
        "nonshppict", "shpinst", "xe", "tc", "txe", "rxe", "template", "filetbl", "private",
        "objdata", "objclass", "objname", "objtime", "objsect", "objalias", "bkmkstart", "bkmkend",
        "themedata", "colorschememapping", "datastore", "latentstyles", "rsidtbl", "mmathPr",
        "generator", "xmlnstbl", "listpicture", "pgdsctbl", "picprop", "blipuid", "userprops",
        "fldtype", "datafield", "formfield", "pnseclvl", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
        "aftnsepc", "aftncn", "docvar", "wgrffmtfilter", "passwordhash", "do", "operator",
        "company", "title", "subject", "author", "keywords", "comment", "doccomm", "hlinkbase",
        "listname", "levelnumbers", "mhtmltag", "htmltag", "factoidname", "ebcstart", "ebcend",
    };
    for (QByteArrayView n : names)
        if (w == n)
            return true;
    return false;
}

// A BMP file around a packed DIB, so QImage can decode it.
QByteArray bmpFileOfDib(const QByteArray& dib)
{
    if (dib.size() < 40)
        return {};
    const auto* p = reinterpret_cast<const unsigned char*>(dib.constData());
    auto u32 = [p](int at) { return quint32(p[at]) | quint32(p[at + 1]) << 8 | quint32(p[at + 2]) << 16 | quint32(p[at + 3]) << 24; };
    const quint32 headerSize = u32(0);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 bits = 0, colours = 0, compression = 0;
    if (headerSize == 12) {
        bits = quint32(p[10]) | quint32(p[11]) << 8;
    } else {
        bits = quint32(p[14]) | quint32(p[15]) << 8;
        compression = u32(16);
        colours = u32(32);
    }
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    if (colours > 256)
        return {};
    quint32 offset = 14 + headerSize + colours * (headerSize == 12 ? 3 : 4);
    if (compression == 3 && headerSize == 40)
        offset += 12;
    QByteArray file("BM", 2);
    const quint32 size = quint32(14 + dib.size());
    for (quint32 v : {size, quint32(0), offset})
        for (int i = 0; i < 4; ++i)
            file += char((v >> (8 * i)) & 0xFF);
    file += dib;
    return file;
}

class Reader {
public:
    Reader(QByteArrayView data, QTextDocument& document, const RtfReadLimits& limits)
        : data_(data), tokens_(data), doc_(document), limits_(limits), cursor_(&document)
    {
    }

    Status run();

private:
    qsizetype pictureRoom() const
    {
        return std::min(limits_.maxBinaryBytes, limits_.maxTotalBinaryBytes - binaryBytes_);
    }
    Status parse();
    State& top() { return stack_.back(); }

    void groupStart(qsizetype offset);
    void groupEnd();
    void controlWord(const RtfToken& t);
    void controlSymbol(char symbol);
    void text(QByteArrayView bytes);
    void hexByte(unsigned char byte);
    void binary(QByteArrayView bytes);
    void unicodeChar(int value);

    // Text of the body.
    void appendBytes(QByteArrayView bytes);
    void appendChar(QChar c);
    void appendString(const QString& s);
    void decodePending();
    void flushRun();
    void beforeContent();
    void syncTable();
    void endParagraph();
    void applyParagraph();
    QTextBlockFormat blockFormat(const ParaState& p) const;
    void resolveNumbering(const ParaState& p, Numbering& kind, NumberingStyle& style, int& start) const;
    int currentCodePage() const;
    // The code page a font table entry's name is written in (a symbol font's in ANSI).
    int fontEntryCodePage() const
    {
        if (fontEntry_.charset == 2) return 1252;
        if (fontEntry_.codePage) return fontEntry_.codePage;
        const int cp = codePageOfCharset(fontEntry_.charset);
        return cp ? cp : documentCodePage_;
    }
    QString decode(QByteArrayView bytes, int codePage);
    void setFont(int index);
    void applyUnderline();
    void finishPicture();
    void insertPicture(QTextImageFormat format, const QImage& image);
    void finishObject(qsizetype endOffset);
    void startTableRow();
    void closeTable();
    void trimTable();
    bool charge(qsizetype bytes);

    QByteArrayView data_;
    RtfTokenizer tokens_;
    QTextDocument& doc_;
    RtfReadLimits limits_;
    QTextCursor cursor_;
    std::vector<State> stack_;

    int skipDepth_ = 0;        // >0: inside a group skipped as a whole
    int pendingSkip_ = 0;      // characters still to skip after \uN
    bool tooDeep_ = false;
    bool tooMuchText_ = false;
    bool rootClosed_ = false;

    int documentCodePage_ = 1252;
    int defaultFont_ = -1;
    std::map<int, FontEntry> fonts_;
    FontEntry fontEntry_;
    int fontEntryIndex_ = -1;
    QByteArray fontNameBytes_;
    QString fontNameText_; // the name before the bytes above, ended by a \uN
    std::vector<QColor> colours_;
    QColor colourEntry_;
    bool colourEntrySet_ = false;
    QVariantMap styleNames_;
    int styleEntryIndex_ = 0;
    QByteArray styleNameBytes_;
    QStringList revisionAuthors_;
    QByteArray revisionNameBytes_;
    std::map<int, std::vector<ListLevel>> lists_; // by \listid
    std::vector<ListLevel> listLevels_;
    int listId_ = 0;
    QString levelText_;
    std::map<int, int> overrides_; // \ls -> \listid
    int overrideListId_ = 0;
    int overrideLs_ = 0;

    // Current run.
    QString run_;
    QTextCharFormat runFormat_;
    QByteArray pendingBytes_;
    QTextCharFormat pendingFormat_;
    int pendingCodePage_ = 1252;
    std::map<int, std::unique_ptr<QStringDecoder>> decoders_;
    qsizetype textChars_ = 0;
    qsizetype binaryBytes_ = 0;
    qsizetype imageBudget_ = 0;

    bool paraHasContent_ = false;
    bool lastWasParagraphEnd_ = false;
    bool pendingPageBreak_ = false;
    QPointer<QTextList> list_; // Qt deletes a list whose last paragraph goes
    Numbering listKind_ = Numbering::None;
    int listLevel_ = 0;
    bool previousNumbered_ = false;

    std::unique_ptr<Picture> picture_;
    std::vector<Field> fields_;
    int nextFieldId_ = 1;
    std::vector<ObjectInfo> objects_;
    int nextObjectId_ = 1;

    // Tables.
    QPointer<QTextTable> table_;
    int tableRow_ = 0, tableColumn_ = 0, tableColumns_ = 0, tableRowsAllocated_ = 0;
    bool rowOpen_ = false;
    bool cellOverflow_ = false;
    QList<int> rowEdges_;
    int rowLeft_ = 0, rowGap_ = 0;
};

bool Reader::charge(qsizetype bytes)
{
    if (bytes > limits_.maxBinaryBytes || binaryBytes_ + bytes > limits_.maxTotalBinaryBytes)
        return false;
    binaryBytes_ += bytes;
    return true;
}

Status Reader::run()
{
    doc_.clear();
    imageBudget_ = limits_.maxImageBytes;
    // Reading is not an edit to undo, and one edit block lays the document out once
    // at the end instead of after every run.
    const bool undo = doc_.isUndoRedoEnabled();
    doc_.setUndoRedoEnabled(false);
    cursor_ = QTextCursor(&doc_);
    cursor_.beginEditBlock();
    const Status status = parse();
    cursor_.endEditBlock(); // the block belongs to the document, whichever cursor ends it
    doc_.setUndoRedoEnabled(undo);
    return status;
}

Status Reader::parse()
{
    stack_.reserve(size_t(std::min(limits_.maxDepth, 256)) + 2);
    stack_.push_back(State{});
    stack_.back().dest = Dest::Skip; // before the root group nothing is text
    bool sawRoot = false;

    for (;;) {
        const RtfToken t = tokens_.next();
        if (t.kind == RtfToken::End)
            break;
        if (skipDepth_ > 0) {
            if (t.kind == RtfToken::GroupStart)
                ++skipDepth_;
            else if (t.kind == RtfToken::GroupEnd)
                --skipDepth_;
            continue;
        }
        switch (t.kind) {
        case RtfToken::GroupStart:
            if (!sawRoot) {
                sawRoot = true;
                stack_.push_back(State{});
                top().groupOffset = t.offset;
                break;
            }
            groupStart(t.offset);
            break;
        case RtfToken::GroupEnd:
            if (stack_.size() <= 2) {
                rootClosed_ = true;
                break;
            }
            groupEnd();
            break;
        case RtfToken::ControlWord: controlWord(t); break;
        case RtfToken::ControlSymbol: controlSymbol(t.symbol); break;
        case RtfToken::Text: text(t.word); break;
        case RtfToken::HexByte: hexByte(t.byte); break;
        case RtfToken::Binary: binary(t.word); break;
        case RtfToken::End: break;
        }
        if (rootClosed_)
            break;
    }

    // Close what a truncated file left open so pictures, objects and fields end cleanly.
    const bool unbalanced = !rootClosed_;
    while (stack_.size() > 2)
        groupEnd();
    decodePending();
    flushRun();
    trimTable();
    if (table_) {
        // The document ends with the table: the paragraph Qt keeps after it is plain.
        if (rowOpen_)
            applyParagraph();
        rowOpen_ = false;
        closeTable();
        cursor_.setBlockFormat(blockFormat(ParaState{}));
        paraHasContent_ = lastWasParagraphEnd_ = false;
    } else {
        applyParagraph();
    }
    // The last \par ends the last paragraph; it does not open an empty one.
    if (lastWasParagraphEnd_ && !paraHasContent_ && doc_.blockCount() > 1 && !table_) {
        QTextCursor c(&doc_);
        c.movePosition(QTextCursor::End);
        if (c.block().length() == 1 && !QTextCursor(c.block().previous()).currentTable()) {
            const QTextBlockFormat previous = c.block().previous().blockFormat();
            c.deletePreviousChar();
            c.setBlockFormat(previous);
        }
    }
    if (defaultFont_ >= 0) {
        auto it = fonts_.find(defaultFont_);
        if (it != fonts_.end() && !it->second.name.isEmpty()) {
            QFont f = doc_.defaultFont();
            f.setFamilies({it->second.name});
            doc_.setDefaultFont(f);
        }
    }
    doc_.setProperty(kStyleNamesProperty, styleNames_.isEmpty() ? QVariant() : QVariant(styleNames_));
    doc_.setProperty(kRevisionAuthorsProperty, revisionAuthors_.isEmpty() ? QVariant() : QVariant(revisionAuthors_));

    if (tooMuchText_)
        return Status::failure(QStringLiteral("The document is too large; only its beginning was read."));
    if (tooDeep_)
        return Status::failure(QStringLiteral("The rich text is nested too deeply; the deepest parts were left out."));
    if (!sawRoot)
        return Status::failure(QStringLiteral("The data is not rich text."));
    if (unbalanced || tokens_.truncated())
        return Status::failure(QStringLiteral("The rich text is incomplete; the text that could be read is shown."));
    return Status::success();
}

void Reader::groupStart(qsizetype offset)
{
    if (int(stack_.size()) - 1 >= limits_.maxDepth) {
        tooDeep_ = true;
        skipDepth_ = 1;
        return;
    }
    decodePending();
    pendingSkip_ = 0;
    State s = top();
    if (std::exchange(top().skipNextGroup, false))
        s.dest = Dest::Skip;
    s.groupOffset = offset;
    s.star = false;
    s.ownsPict = s.ownsObject = s.ownsField = s.ownsFieldResult = false;
    stack_.push_back(std::move(s));
}

void Reader::groupEnd()
{
    decodePending();
    pendingSkip_ = 0;
    State popped = std::move(stack_.back());
    stack_.pop_back();
    State& parent = top();

    switch (popped.dest) {
    case Dest::Pn:
    case Dest::PnTextAfter:
    case Dest::PnTextBefore:
        parent.para.pn = popped.para.pn;
        break;
    case Dest::LevelText:
        if (parent.dest == Dest::ListTable && !listLevels_.empty())
            listLevels_.back().text = levelText_;
        break;
    default:
        break;
    }
    if (popped.ownsPict)
        finishPicture();
    if (popped.ownsFieldResult || popped.ownsField) {
        flushRun();
        if (popped.ownsField && !fields_.empty())
            fields_.pop_back();
    }
    if (popped.ownsObject)
        finishObject(tokens_.position());
}

void Reader::setFont(int index)
{
    State& s = top();
    s.font = index;
    auto it = fonts_.find(index);
    s.chr.clearProperty(QTextFormat::FontFamily);
    if (index == defaultFont_ || it == fonts_.end() || it->second.name.isEmpty())
        s.chr.clearProperty(QTextFormat::FontFamilies);
    else
        s.chr.setFontFamilies(QStringList{it->second.name});
    const int charset = it == fonts_.end() ? -1 : it->second.charset;
    if (charset >= 2)
        s.chr.setProperty(RichTextProperty::CharSet, charset);
    else
        s.chr.clearProperty(RichTextProperty::CharSet);
}

void Reader::applyUnderline()
{
    State& s = top();
    setUnderline(s.chr, s.ul, s.ulColourCode);
    if (s.ul == UnderlineKind::None) { // no underline is the absence of one, as the writer sees it
        s.chr.clearProperty(QTextFormat::TextUnderlineStyle);
        s.chr.clearProperty(QTextFormat::FontUnderline);
    }
    if (s.ul != UnderlineKind::None && s.ulColourCode < 0)
        s.chr.clearProperty(RichTextProperty::UnderlineColourCode);
}

int Reader::currentCodePage() const
{
    const State& s = stack_.back();
    auto it = fonts_.find(s.font < 0 ? defaultFont_ : s.font);
    if (it != fonts_.end()) {
        if (it->second.charset == 2)
            return -2; // symbol: the 8-bit codes themselves
        if (it->second.codePage > 0)
            return it->second.codePage;
        const int cp = codePageOfCharset(it->second.charset);
        if (cp > 0)
            return cp;
    }
    return documentCodePage_;
}

QString Reader::decode(QByteArrayView bytes, int codePage)
{
    if (codePage == -2)
        return QString::fromLatin1(bytes.data(), bytes.size());
    if (codePage == 1252 || codePage <= 0)
        return Cp1252::toUnicode(bytes);
    const QByteArray name = codecName(codePage);
    if (name.isEmpty())
        return Cp1252::toUnicode(bytes);
    auto& decoder = decoders_[codePage];
    if (!decoder)
        decoder = std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder->isValid())
        return Cp1252::toUnicode(bytes);
    decoder->resetState();
    return decoder->decode(bytes);
}

void Reader::decodePending()
{
    if (pendingBytes_.isEmpty())
        return;
    const QByteArray bytes = std::exchange(pendingBytes_, QByteArray());
    const QString s = decode(bytes, pendingCodePage_);
    if (!run_.isEmpty() && runFormat_ != pendingFormat_)
        flushRun();
    if (run_.isEmpty())
        runFormat_ = pendingFormat_;
    run_ += s;
    if (run_.size() > 65536)
        flushRun();
}

void Reader::flushRun()
{
    if (run_.isEmpty())
        return;
    if (textChars_ + run_.size() > limits_.maxTextChars) {
        tooMuchText_ = true;
        run_.truncate(int(std::max<qsizetype>(0, limits_.maxTextChars - textChars_)));
    }
    textChars_ += run_.size();
    cursor_.insertText(run_, runFormat_);
    run_.clear();
}

// Opens or closes table rows as the paragraph's \intbl says, before anything goes in.
void Reader::syncTable()
{
    const ParaState& p = top().para;
    if (p.inTable && (!table_ || !rowOpen_)) {
        startTableRow();
    } else if (!p.inTable && table_ && !rowOpen_) {
        closeTable();
    } else if (table_ && rowOpen_ && cellOverflow_) {
        // More cells than the row defined: widen the table.
        cellOverflow_ = false;
        if (tableColumns_ < 63) {
            table_->appendColumns(1);
            ++tableColumns_;
        }
        if (tableColumn_ + 1 < tableColumns_)
            ++tableColumn_;
        cursor_ = table_->cellAt(tableRow_, tableColumn_).firstCursorPosition();
    }
}

void Reader::beforeContent()
{
    syncTable();
    paraHasContent_ = true;
    lastWasParagraphEnd_ = false;
}

void Reader::appendBytes(QByteArrayView bytes)
{
    if (tooMuchText_ || bytes.isEmpty())
        return;
    const int cp = currentCodePage();
    if (!pendingBytes_.isEmpty() && (cp != pendingCodePage_ || pendingFormat_ != top().chr))
        decodePending();
    beforeContent();
    if (pendingBytes_.isEmpty()) {
        pendingCodePage_ = cp;
        pendingFormat_ = top().chr;
    }
    pendingBytes_.append(bytes.data(), bytes.size());
    if (pendingBytes_.size() > 65536)
        decodePending();
}

void Reader::appendChar(QChar c)
{
    appendString(QString(c));
}

void Reader::appendString(const QString& s)
{
    if (tooMuchText_)
        return;
    decodePending();
    beforeContent();
    if (!run_.isEmpty() && runFormat_ != top().chr)
        flushRun();
    if (run_.isEmpty())
        runFormat_ = top().chr;
    run_ += s;
    if (run_.size() > 65536)
        flushRun();
}

void Reader::resolveNumbering(const ParaState& p, Numbering& kind, NumberingStyle& style, int& start) const
{
    kind = Numbering::None;
    style = NumberingStyle::Period;
    start = 1;
    if (p.ls > 0) {
        auto o = overrides_.find(p.ls);
        const int id = o == overrides_.end() ? 0 : o->second;
        auto l = lists_.find(id);
        if (l != lists_.end() && !l->second.empty()) {
            const ListLevel& level = l->second[size_t(std::clamp(p.ilvl, 0, int(l->second.size()) - 1))];
            kind = numberingOfNfc(level.nfc);
            start = level.start;
            if (kind == Numbering::Bullet && level.text.size() > 1) {
                if (level.text[1] == QChar(0x25E6)) kind = Numbering::SmallBullet;
                else if (level.text[1] == QChar(0x25A1)) kind = Numbering::HollowBlock;
            }
            // \leveltext: a length code, then the template with level placeholders < 9.
            QString before, after;
            bool seenPlaceholder = false;
            for (qsizetype i = 1; i < level.text.size(); ++i) {
                const QChar c = level.text[i];
                if (c.unicode() < 9) { seenPlaceholder = true; after.clear(); continue; }
                (seenPlaceholder ? after : before) += c;
            }
            style = kind == Numbering::Bullet ? NumberingStyle::Plain : styleOfAffixes(before, after);
            return;
        }
    }
    if (p.pn.set && p.pn.kind != Numbering::None) {
        kind = p.pn.kind;
        start = p.pn.start;
        style = styleOfAffixes(p.pn.before, p.pn.after);
    }
}

QTextBlockFormat Reader::blockFormat(const ParaState& p) const
{
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    setIndents(f, p.left, p.first, p.right);
    setSpaceBefore(f, p.spaceBefore);
    setSpaceAfter(f, p.spaceAfter);
    LineSpacingRule rule = LineSpacingRule::Single;
    int value = 0;
    if (p.sl != 0) {
        if (p.slMult) {
            if (p.sl == 240) rule = LineSpacingRule::Single;
            else if (p.sl == 360) rule = LineSpacingRule::OneAndHalf;
            else if (p.sl == 480) rule = LineSpacingRule::Double;
            else { rule = LineSpacingRule::Multiple; value = std::abs(p.sl) / 12; }
        } else if (p.sl > 0) {
            rule = LineSpacingRule::AtLeast;
            value = p.sl;
        } else {
            rule = LineSpacingRule::Exactly;
            value = p.sl == INT_MIN ? INT_MAX : -p.sl;
        }
    }
    setLineSpacing(f, rule, value);
    if (p.keepNext) f.setProperty(RichTextProperty::KeepWithNext, true);
    if (p.keep) f.setProperty(RichTextProperty::KeepTogether, true);
    setPageBreakBefore(f, p.pageBreakBefore);
    if (p.rtl) f.setLayoutDirection(Qt::RightToLeft);
    setTabStops(f, p.tabs);
    if (p.style >= 0) f.setProperty(RichTextProperty::StyleIndex, p.style);
    Numbering kind;
    NumberingStyle style;
    int start;
    resolveNumbering(p, kind, style, start);
    if (kind != Numbering::None) {
        setNumbering(f, kind, style, start);
        f.setProperty(RichTextProperty::NumberingLevel, p.ilvl);
    }
    return f;
}

// Gives the current block the paragraph format in effect at its end.
void Reader::applyParagraph()
{
    QTextBlockFormat f = blockFormat(top().para);
    if (pendingPageBreak_) {
        setHardPageBreak(f, true);
        pendingPageBreak_ = false;
    }
    cursor_.setBlockFormat(f);
    const Numbering kind = Numbering(f.intProperty(RichTextProperty::Numbering));
    const int level = f.intProperty(RichTextProperty::NumberingLevel);
    if (kind != Numbering::None) {
        if (list_ && previousNumbered_ && listKind_ == kind && listLevel_ == level) {
            list_->add(cursor_.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(qtListStyle(kind)));
            lf.setIndent(level + 1);
            list_ = cursor_.createList(lf);
            listKind_ = kind;
            listLevel_ = level;
        }
    }
    previousNumbered_ = kind != Numbering::None;
}

void Reader::endParagraph()
{
    decodePending();
    flushRun();
    syncTable();
    applyParagraph();
    cursor_.insertBlock(QTextBlockFormat(), top().chr);
    paraHasContent_ = false;
    lastWasParagraphEnd_ = true;
}

void Reader::startTableRow()
{
    decodePending(); // text read before the row belongs in front of it
    flushRun();
    const int columns = std::clamp(int(rowEdges_.size()), 1, 63);
    if (!table_) {
        QTextTableFormat tf;
        QStringList edges;
        for (int e : rowEdges_)
            edges << QString::number(e);
        tf.setProperty(RichTextProperty::TableCellEdges, edges.join(QLatin1Char(',')));
        if (rowLeft_) tf.setProperty(RichTextProperty::TableRowLeftTwips, rowLeft_);
        if (rowGap_) tf.setProperty(RichTextProperty::TableCellGapTwips, rowGap_);
        tf.setBorder(0.5);
        tf.setCellPadding(rowGap_ / 20.0);
        tf.setCellSpacing(0);
        if (paraHasContent_) {
            // The table follows this paragraph's text: end the paragraph, and take the
            // empty one that makes away as below.
            applyParagraph();
            cursor_.insertBlock(QTextBlockFormat(), top().chr);
            cursor_.deletePreviousChar();
        } else if (cursor_.block().length() == 1 && cursor_.block().previous().isValid()
                   && !QTextCursor(cursor_.block().previous()).currentTable()) {
            // Qt keeps the block it inserts a table into in front of the table: let
            // the empty paragraph the last \par opened be the one after the table.
            cursor_.deletePreviousChar();
        }
        table_ = cursor_.insertTable(1, columns, tf);
        tableRow_ = 0;
        tableRowsAllocated_ = 1;
        tableColumns_ = columns;
        cursor_ = table_->cellAt(0, 0).firstCursorPosition();
    } else {
        // Qt rebuilds its cell grid on every change of the table's shape: rows come
        // in doubling batches (the unused ones go when the table ends), which keeps
        // a long table near linear.
        if (tableRow_ + 1 >= tableRowsAllocated_) {
            const int more = std::min(tableRowsAllocated_, 4096);
            table_->appendRows(more);
            tableRowsAllocated_ += more;
        }
        ++tableRow_;
        if (tableColumns_ < columns) {
            table_->appendColumns(columns - tableColumns_);
            tableColumns_ = columns;
            cursor_ = table_->cellAt(tableRow_, 0).firstCursorPosition();
        } else {
            cursor_ = table_->cellAt(tableRow_, 0).firstCursorPosition();
        }
    }
    tableColumn_ = 0;
    rowOpen_ = true;
    paraHasContent_ = false;
}

void Reader::trimTable()
{
    if (table_ && tableRowsAllocated_ > tableRow_ + 1) {
        table_->removeRows(tableRow_ + 1, tableRowsAllocated_ - tableRow_ - 1);
        tableRowsAllocated_ = tableRow_ + 1;
    }
}

void Reader::closeTable()
{
    decodePending();
    flushRun();
    trimTable();
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    rowOpen_ = false;
    previousNumbered_ = false;
}

void Reader::insertPicture(QTextImageFormat format, const QImage& image)
{
    decodePending();
    flushRun();
    beforeContent();
    // Names unique in the process: a paste copies its pictures into a document that
    // holds pictures of earlier reads, and a clash would show the wrong one.
    static std::atomic<quint64> serial{0};
    const QUrl name(QStringLiteral("rtfpict:%1").arg(++serial));
    doc_.addResource(QTextDocument::ImageResource, name, image);
    format.setName(name.toString());
    if (textChars_ + 1 > limits_.maxTextChars) {
        tooMuchText_ = true;
        return;
    }
    ++textChars_;
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

// What a picture that cannot be shown looks like; drawn at the picture's size. One
// small shared image, so a file full of huge placeholders costs nothing.
const QImage& placeholderImage()
{
    static const QImage image = [] {
        QImage i(32, 32, QImage::Format_RGB32);
        i.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter p(&i);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(0, 0, i.width() - 1, i.height() - 1);
        return i;
    }();
    return image;
}

// Decodes a picture when its pixels fit what is left of the budget.
QImage decodeWithin(const QByteArray& bytes, const char* format, qsizetype& budget)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    const qint64 cost = qint64(size.width()) * size.height() * 4;
    if (cost > budget)
        return {};
    QImage image = reader.read();
    if (!image.isNull())
        budget -= image.sizeInBytes();
    return image;
}

// Plays a metafile at its shown size when those pixels fit what is left of the budget.
QImage playWithin(const QByteArray& bytes, QSize size, qsizetype& budget)
{
    if (qint64(size.width()) * size.height() * 4 > budget)
        return {};
    Result<QImage> image = renderMetafile(bytes, size);
    if (!image)
        return {};
    budget -= image->sizeInBytes();
    return image.value();
}

void Reader::finishPicture()
{
    std::unique_ptr<Picture> pic = std::move(picture_);
    // A picture cut short by the end of the input is not shown half.
    if (!pic || !pic->known || pic->tooLarge || pic->data.isEmpty() || tokens_.truncated())
        return;
    binaryBytes_ += pic->data.size();
    QImage image;
    if (pic->type == PictureType::Png || pic->type == PictureType::Jpeg)
        image = decodeWithin(pic->data, nullptr, imageBudget_);
    else if (pic->type == PictureType::Dib)
        image = decodeWithin(bmpFileOfDib(pic->data), "BMP", imageBudget_);

    // Shown size: the goal size, else the picture's own (pixels, or 0.01 mm for metafiles).
    const bool metafile = pic->type == PictureType::Emf || pic->type == PictureType::Wmf;
    auto twipsOf = [&](int goal, int own, int imagePx) -> qint64 {
        if (goal > 0) return goal;
        if (own > 0) return metafile ? qint64(own) * 1440 / 2540 : qint64(own) * 15;
        return qint64(imagePx) * 15;
    };
    const qint64 wTwips = twipsOf(pic->goalW, pic->w, image.isNull() ? 100 : image.width())
        * std::clamp(pic->scaleX, 1, 10000) / 100;
    const qint64 hTwips = twipsOf(pic->goalH, pic->h, image.isNull() ? 100 : image.height())
        * std::clamp(pic->scaleY, 1, 10000) / 100;
    const double wPx = std::clamp<qint64>(wTwips, 15, 15 * 20000) / 15.0;
    const double hPx = std::clamp<qint64>(hTwips, 15, 15 * 20000) / 15.0;
    if (image.isNull() && metafile)
        image = playWithin(pic->data, QSize(int(std::ceil(wPx)), int(std::ceil(hPx))), imageBudget_);
    if (image.isNull())
        image = placeholderImage();

    QTextImageFormat f;
    f.merge(top().chr);
    f.setObjectType(QTextFormat::ImageObject);
    f.setWidth(wPx);
    f.setHeight(hPx);
    f.setProperty(RichTextProperty::PictureType, int(pic->type));
    f.setProperty(RichTextProperty::PictureData, pic->data);
    auto keep = [&f](int property, int value, int absent) {
        if (value != absent)
            f.setProperty(property, value);
    };
    keep(RichTextProperty::PictureWidth, pic->w, 0);
    keep(RichTextProperty::PictureHeight, pic->h, 0);
    keep(RichTextProperty::PictureGoalWidthTwips, pic->goalW, 0);
    keep(RichTextProperty::PictureGoalHeightTwips, pic->goalH, 0);
    keep(RichTextProperty::PictureScaleX, pic->scaleX, 100);
    keep(RichTextProperty::PictureScaleY, pic->scaleY, 100);
    keep(RichTextProperty::PictureMetafileMode, pic->mode, 0);
    keep(RichTextProperty::PictureBitsPerPixel, pic->bpp, 0);
    keep(RichTextProperty::PictureWidthBytes, pic->widthBytes, 0);
    insertPicture(f, image);
    if (!objects_.empty())
        objects_.back().hasResult = true;
}

void Reader::finishObject(qsizetype endOffset)
{
    decodePending();
    flushRun();
    if (objects_.empty())
        return;
    ObjectInfo o = std::move(objects_.back());
    objects_.pop_back();
    if (o.hasResult)
        return;
    // No result to show: a placeholder stands for the object and carries all of it.
    const qsizetype end = std::min(endOffset, data_.size());
    QByteArray raw;
    if (end - o.start - 1 > 0 && charge(end - o.start))
        raw = data_.sliced(o.start, end - o.start - 1).toByteArray(); // without the closing brace
    if (raw.isEmpty())
        return;
    const double wPx = o.w > 0 ? std::clamp(o.w, 15, 300000) / 15.0 : 32;
    const double hPx = o.h > 0 ? std::clamp(o.h, 15, 300000) / 15.0 : 32;
    QTextImageFormat f;
    f.merge(top().chr);
    f.setWidth(wPx);
    f.setHeight(hPx);
    f.setProperty(RichTextProperty::ObjectId, o.id);
    f.setProperty(RichTextProperty::ObjectData, raw);
    f.setProperty(RichTextProperty::ObjectResultless, true);
    insertPicture(f, placeholderImage());
}

void Reader::unicodeChar(int value)
{
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0xFFFF)
        value = '?';
    const QChar c = QChar(char16_t(value));
    State& s = top();
    switch (s.dest) {
    case Dest::Normal:
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            break;
        appendChar(c);
        break;
    case Dest::LevelText: levelText_ += c; break;
    case Dest::PnTextAfter: s.para.pn.after += c; break;
    case Dest::PnTextBefore: s.para.pn.before += c; break;
    case Dest::FieldInst:
        if (!fields_.empty()) fields_.back().inst += QString(c).toUtf8();
        break;
    case Dest::FontTable:
        if (fontNameText_.size() < 256) {
            fontNameText_ += decode(std::exchange(fontNameBytes_, QByteArray()), fontEntryCodePage()) + c;
        }
        break;
    default: break;
    }
    pendingSkip_ = s.uc;
}

void Reader::text(QByteArrayView bytes)
{
    if (pendingSkip_ > 0) {
        const qsizetype n = std::min<qsizetype>(pendingSkip_, bytes.size());
        pendingSkip_ -= int(n);
        bytes = bytes.sliced(n);
        if (bytes.isEmpty())
            return;
    }
    State& s = top();
    switch (s.dest) {
    case Dest::Normal: {
        // A literal tab is a tab; other control bytes are noise.
        qsizetype from = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b < 0x20) {
                appendBytes(bytes.sliced(from, i - from));
                if (b == '\t')
                    appendChar(QLatin1Char('\t'));
                from = i + 1;
            }
        }
        appendBytes(bytes.sliced(from));
        break;
    }
    case Dest::FontTable:
        for (char c : bytes) {
            if (c == ';') {
                if (fontEntryIndex_ >= 0) {
                    fontEntry_.name = (fontNameText_ + decode(fontNameBytes_, fontEntryCodePage())).trimmed();
                    if (fonts_.size() < 4096 || fonts_.count(fontEntryIndex_))
                        fonts_[fontEntryIndex_] = fontEntry_;
                }
                fontNameBytes_.clear();
                fontNameText_.clear();
                fontEntry_ = FontEntry{};
                fontEntryIndex_ = -1;
            } else if (fontNameBytes_.size() < 256) {
                fontNameBytes_ += c;
            }
        }
        break;
    case Dest::ColorTable:
        for (char c : bytes)
            if (c == ';') {
                if (colours_.size() < 4096)
                    colours_.push_back(colourEntrySet_ ? colourEntry_ : QColor());
                colourEntry_ = QColor(0, 0, 0);
                colourEntrySet_ = false;
            }
        break;
    case Dest::StyleSheet:
        for (char c : bytes) {
            if (c == ';') {
                if (styleEntryIndex_ >= 0 && styleNames_.size() < 4096) // paragraph styles only
                    styleNames_.insert(QString::number(styleEntryIndex_), Cp1252::toUnicode(styleNameBytes_).trimmed());
                styleNameBytes_.clear();
            } else if (styleNameBytes_.size() < 256) {
                styleNameBytes_ += c;
            }
        }
        break;
    case Dest::RevTable:
        for (char c : bytes) {
            if (c == ';') {
                if (revisionAuthors_.size() < 4096)
                    revisionAuthors_ << Cp1252::toUnicode(revisionNameBytes_).trimmed();
                revisionNameBytes_.clear();
            } else if (revisionNameBytes_.size() < 256) {
                revisionNameBytes_ += c;
            }
        }
        break;
    case Dest::LevelText:
        if (levelText_.size() < 64)
            levelText_ += Cp1252::toUnicode(bytes);
        break;
    case Dest::PnTextAfter: s.para.pn.after += Cp1252::toUnicode(bytes).left(16); break;
    case Dest::PnTextBefore: s.para.pn.before += Cp1252::toUnicode(bytes).left(16); break;
    case Dest::FieldInst:
        if (!fields_.empty() && fields_.back().inst.size() < 65536)
            fields_.back().inst += bytes.toByteArray();
        break;
    case Dest::Pict:
        if (!picture_ || picture_->tooLarge)
            break;
        for (char c : bytes) {
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else continue;
            if (picture_->nibble < 0) {
                picture_->nibble = v;
            } else {
                if (picture_->data.size() >= pictureRoom()) {
                    picture_->tooLarge = true;
                    break;
                }
                picture_->data += char(picture_->nibble << 4 | v);
                picture_->nibble = -1;
            }
        }
        break;
    default:
        break;
    }
}

void Reader::hexByte(unsigned char byte)
{
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    State& s = top();
    const char c = char(byte);
    switch (s.dest) {
    case Dest::Normal: appendBytes(QByteArrayView(&c, 1)); break;
    case Dest::FontTable: if (fontNameBytes_.size() < 256) fontNameBytes_ += c; break;
    case Dest::StyleSheet: if (styleNameBytes_.size() < 256) styleNameBytes_ += c; break;
    case Dest::RevTable: if (revisionNameBytes_.size() < 256) revisionNameBytes_ += c; break;
    case Dest::LevelText: if (levelText_.size() < 64) levelText_ += QChar(byte); break;
    case Dest::PnTextAfter: s.para.pn.after += Cp1252::toUnicode(byte); break;
    case Dest::PnTextBefore: s.para.pn.before += Cp1252::toUnicode(byte); break;
    case Dest::FieldInst: if (!fields_.empty()) fields_.back().inst += QString(Cp1252::toUnicode(byte)).toUtf8(); break;
    default: break;
    }
}

void Reader::binary(QByteArrayView bytes)
{
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    if (top().dest == Dest::Pict && picture_ && !picture_->tooLarge) {
        if (picture_->data.size() + bytes.size() > pictureRoom())
            picture_->tooLarge = true;
        else
            picture_->data.append(bytes.data(), bytes.size());
    }
}

void Reader::controlSymbol(char symbol)
{
    if (pendingSkip_ > 0 && symbol != '*') {
        --pendingSkip_;
        return;
    }
    State& s = top();
    if (symbol == '*') {
        s.star = true;
        return;
    }
    if (s.dest != Dest::Normal) {
        if (s.dest == Dest::FieldInst && !fields_.empty() && (symbol == '\\' || symbol == '{' || symbol == '}'))
            fields_.back().inst += symbol;
        return;
    }
    switch (symbol) {
    case '\\': case '{': case '}': appendBytes(QByteArrayView(&symbol, 1)); break;
    case '~': appendChar(QChar(0x00A0)); break;
    case '_': appendChar(QChar(0x2011)); break;
    case '-': appendChar(QChar(0x00AD)); break;
    case '\n': case '\r': endParagraph(); break;
    case '\t': appendChar(QLatin1Char('\t')); break;
    default: break;
    }
}

void Reader::controlWord(const RtfToken& t)
{
    const QByteArrayView w = t.word;
    const int n = t.param;
    const bool has = t.hasParam;
    const bool on = !has || n != 0;

    if (is(w, "u") && has) {
        // A \u inside the alternative of an earlier \u still counts as one of them.
        if (pendingSkip_ > 0) { --pendingSkip_; return; }
        unicodeChar(n);
        return;
    }
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    State& s = top();
    const bool star = std::exchange(s.star, false);

    if (s.dest == Dest::Skip)
        return;

    // --- destinations ---
    if (is(w, "fonttbl")) { s.dest = Dest::FontTable; return; }
    if (is(w, "colortbl")) { s.dest = Dest::ColorTable; colours_.clear(); colourEntry_ = QColor(0, 0, 0); return; }
    if (is(w, "stylesheet")) { s.dest = Dest::StyleSheet; return; }
    if (is(w, "revtbl")) { s.dest = Dest::RevTable; revisionAuthors_.clear(); return; }
    if (is(w, "listtable")) { s.dest = Dest::ListTable; return; }
    if (is(w, "listoverridetable")) { s.dest = Dest::ListOverrideTable; return; }
    if (is(w, "pict")) {
        if (s.dest != Dest::Normal || picture_) { s.dest = Dest::Skip; return; }
        s.dest = Dest::Pict;
        s.ownsPict = true;
        picture_ = std::make_unique<Picture>();
        return;
    }
    if (is(w, "shppict") || is(w, "shprslt")) return; // the picture inside is the one to show
    if (is(w, "upr")) { s.skipNextGroup = true; return; } // {\upr{ANSI}{\*\ud{Unicode}}}
    if (is(w, "ud")) return;
    if (is(w, "object")) {
        if (s.dest != Dest::Normal || objects_.size() >= 8) { s.dest = Dest::Skip; return; }
        decodePending();
        flushRun();
        s.dest = Dest::Object;
        s.ownsObject = true;
        ObjectInfo o;
        o.id = nextObjectId_++;
        o.start = s.groupOffset;
        objects_.push_back(o);
        return;
    }
    if (is(w, "result")) {
        if (s.dest != Dest::Object && !(stack_.size() >= 2 && stack_[stack_.size() - 2].dest == Dest::Object)) {
            s.dest = Dest::Skip;
            return;
        }
        if (objects_.empty()) { s.dest = Dest::Skip; return; }
        ObjectInfo& o = objects_.back();
        const qsizetype cut = s.ownsObject ? t.offset : s.groupOffset;
        if (cut > o.start && charge(cut - o.start))
            o.data = data_.sliced(o.start, cut - o.start).toByteArray();
        s.dest = Dest::Normal;
        decodePending();
        flushRun();
        if (!o.data.isEmpty()) {
            s.chr.setProperty(RichTextProperty::ObjectId, o.id);
            s.chr.setProperty(RichTextProperty::ObjectData, o.data);
            o.hasResult = true;
        }
        return;
    }
    if (is(w, "field")) {
        if (s.dest != Dest::Normal) { s.dest = Dest::Skip; return; }
        if (fields_.size() >= 16) return; // deeper fields show as their results' text
        s.ownsField = true;
        fields_.push_back(Field{});
        fields_.back().id = nextFieldId_++;
        return;
    }
    if (is(w, "fldinst")) {
        if (fields_.empty()) { s.dest = Dest::Skip; return; }
        s.dest = Dest::FieldInst;
        return;
    }
    if (is(w, "fldrslt")) {
        if (fields_.empty()) { s.dest = Dest::Skip; return; }
        decodePending();
        flushRun();
        s.dest = Dest::Normal;
        s.ownsFieldResult = true;
        const Field& f = fields_.back();
        const QString inst = QString::fromUtf8(f.inst).trimmed();
        s.chr.setProperty(RichTextProperty::FieldId, f.id);
        if (inst.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) {
            QString target;
            QString rest = inst.mid(9).trimmed();
            bool local = false;
            while (!rest.isEmpty()) {
                if (rest.startsWith(QLatin1String("\\l"))) { local = true; rest = rest.mid(2).trimmed(); continue; }
                if (rest.startsWith(QLatin1Char('\\'))) { // other switches with their argument
                    const qsizetype sp = rest.indexOf(QLatin1Char(' '));
                    rest = sp < 0 ? QString() : rest.mid(sp + 1).trimmed();
                    if (rest.startsWith(QLatin1Char('"'))) {
                        const qsizetype q = rest.indexOf(QLatin1Char('"'), 1);
                        rest = q < 0 ? QString() : rest.mid(q + 1).trimmed();
                    }
                    continue;
                }
                if (rest.startsWith(QLatin1Char('"'))) {
                    const qsizetype q = rest.indexOf(QLatin1Char('"'), 1);
                    target = rest.mid(1, q < 0 ? -1 : q - 1);
                } else {
                    target = rest.section(QLatin1Char(' '), 0, 0);
                }
                break;
            }
            s.chr.setAnchor(true);
            s.chr.setAnchorHref(local ? QLatin1Char('#') + target : target);
            s.chr.clearProperty(RichTextProperty::FieldInstruction);
        } else {
            s.chr.setProperty(RichTextProperty::FieldInstruction, inst);
        }
        return;
    }
    if (is(w, "pn")) {
        s.dest = Dest::Pn;
        s.para.pn = PnState{};
        s.para.pn.set = true;
        return;
    }
    if (is(w, "pntxta")) { s.dest = Dest::PnTextAfter; s.para.pn.after.clear(); return; }
    if (is(w, "pntxtb")) { s.dest = Dest::PnTextBefore; s.para.pn.before.clear(); return; }
    if (isSkippedDestination(w)) { s.dest = Dest::Skip; return; }
    if (star && s.dest != Dest::StyleSheet && s.dest != Dest::ListTable && s.dest != Dest::ListOverrideTable) {
        // \* before a word this reader does not handle: the whole group is optional.
        if (!is(w, "ulc") && !is(w, "cs") && !is(w, "ts")) { s.dest = Dest::Skip; return; }
    }

    // --- tables of the header ---
    switch (s.dest) {
    case Dest::FontTable:
        if (is(w, "f")) { fontEntryIndex_ = n; fontEntry_ = FontEntry{}; fontNameBytes_.clear(); fontNameText_.clear(); }
        else if (is(w, "fcharset")) fontEntry_.charset = n;
        else if (is(w, "cpg")) fontEntry_.codePage = n;
        return;
    case Dest::ColorTable:
        if (is(w, "red")) { colourEntry_.setRed(std::clamp(n, 0, 255)); colourEntrySet_ = true; }
        else if (is(w, "green")) { colourEntry_.setGreen(std::clamp(n, 0, 255)); colourEntrySet_ = true; }
        else if (is(w, "blue")) { colourEntry_.setBlue(std::clamp(n, 0, 255)); colourEntrySet_ = true; }
        return;
    case Dest::StyleSheet:
        if (is(w, "s")) { styleEntryIndex_ = n; styleNameBytes_.clear(); }
        else if (is(w, "cs") || is(w, "ts") || is(w, "ds")) { styleEntryIndex_ = -1; styleNameBytes_.clear(); }
        return;
    case Dest::ListTable:
        if (is(w, "list")) { listLevels_.clear(); listId_ = 0; }
        else if (is(w, "listid")) { listId_ = n; if (lists_.size() < 1024) lists_[n] = listLevels_; }
        else if (is(w, "listlevel")) { if (listLevels_.size() < 9) listLevels_.push_back(ListLevel{}); }
        else if (is(w, "levelnfc") || is(w, "levelnfcn")) { if (!listLevels_.empty()) listLevels_.back().nfc = n; }
        else if (is(w, "levelstartat")) { if (!listLevels_.empty()) listLevels_.back().start = n; }
        else if (is(w, "leveltext")) { s.dest = Dest::LevelText; levelText_.clear(); }
        // \listid may come before or after the levels: keep the table current.
        if (listId_ != 0 && !is(w, "listid") && lists_.count(listId_))
            lists_[listId_] = listLevels_;
        return;
    case Dest::ListOverrideTable:
        if (is(w, "listoverride")) { overrideListId_ = 0; overrideLs_ = 0; }
        else if (is(w, "listid")) overrideListId_ = n;
        else if (is(w, "ls")) overrideLs_ = n;
        if (overrideLs_ > 0 && overrideListId_ != 0 && overrides_.size() < 1024)
            overrides_[overrideLs_] = overrideListId_;
        return;
    case Dest::Pict:
        if (!picture_) return;
        if (is(w, "pngblip")) { picture_->type = PictureType::Png; picture_->known = true; }
        else if (is(w, "jpegblip")) { picture_->type = PictureType::Jpeg; picture_->known = true; }
        else if (is(w, "emfblip")) { picture_->type = PictureType::Emf; picture_->known = true; }
        else if (is(w, "wmetafile")) { picture_->type = PictureType::Wmf; picture_->known = true; picture_->mode = n; }
        else if (is(w, "dibitmap")) { picture_->type = PictureType::Dib; picture_->known = true; picture_->mode = n; }
        else if (is(w, "wbitmap")) { picture_->type = PictureType::Bitmap; picture_->known = true; picture_->mode = n; }
        else if (is(w, "picw")) picture_->w = n;
        else if (is(w, "pich")) picture_->h = n;
        else if (is(w, "picwgoal")) picture_->goalW = n;
        else if (is(w, "pichgoal")) picture_->goalH = n;
        else if (is(w, "picscalex")) picture_->scaleX = n;
        else if (is(w, "picscaley")) picture_->scaleY = n;
        else if (is(w, "wbmbitspixel")) picture_->bpp = n;
        else if (is(w, "wbmwidthbytes")) picture_->widthBytes = n;
        return;
    case Dest::Object:
        if (!objects_.empty()) {
            if (is(w, "objw")) objects_.back().w = n;
            else if (is(w, "objh")) objects_.back().h = n;
        }
        return;
    case Dest::Pn:
    case Dest::PnTextAfter:
    case Dest::PnTextBefore: {
        PnState& pn = s.para.pn;
        if (is(w, "pnlvlblt")) pn.kind = Numbering::Bullet;
        else if (is(w, "pndec")) pn.kind = Numbering::Arabic;
        else if (is(w, "pnlcltr")) pn.kind = Numbering::LowerLetter;
        else if (is(w, "pnucltr")) pn.kind = Numbering::UpperLetter;
        else if (is(w, "pnlcrm")) pn.kind = Numbering::LowerRoman;
        else if (is(w, "pnucrm")) pn.kind = Numbering::UpperRoman;
        else if (is(w, "pnlvlcont")) pn.kind = Numbering::None;
        else if (is(w, "pnstart")) pn.start = n;
        return;
    }
    case Dest::Normal:
        break;
    default:
        return;
    }

    // --- document ---
    if (is(w, "ansicpg")) { if (n > 0) documentCodePage_ = n; return; }
    if (is(w, "ansi")) { documentCodePage_ = 1252; return; }
    if (is(w, "mac")) { documentCodePage_ = 10000; return; }
    if (is(w, "pc")) { documentCodePage_ = 437; return; }
    if (is(w, "pca")) { documentCodePage_ = 850; return; }
    if (is(w, "deff")) { defaultFont_ = n; if (s.font < 0) s.font = n; return; }
    if (is(w, "uc")) { s.uc = std::clamp(n, 0, 16); return; }

    // --- special characters and breaks ---
    if (is(w, "par") || is(w, "sect")) { endParagraph(); return; }
    if (is(w, "page")) {
        if (paraHasContent_)
            endParagraph();
        pendingPageBreak_ = true;
        return;
    }
    if (is(w, "line")) { appendChar(QChar::LineSeparator); return; }
    if (is(w, "tab")) { appendChar(QLatin1Char('\t')); return; }
    if (is(w, "emdash")) { appendChar(QChar(0x2014)); return; }
    if (is(w, "endash")) { appendChar(QChar(0x2013)); return; }
    if (is(w, "emspace")) { appendChar(QChar(0x2003)); return; }
    if (is(w, "enspace")) { appendChar(QChar(0x2002)); return; }
    if (is(w, "qmspace")) { appendChar(QChar(0x2005)); return; }
    if (is(w, "bullet")) { appendChar(QChar(0x2022)); return; }
    if (is(w, "lquote")) { appendChar(QChar(0x2018)); return; }
    if (is(w, "rquote")) { appendChar(QChar(0x2019)); return; }
    if (is(w, "ldblquote")) { appendChar(QChar(0x201C)); return; }
    if (is(w, "rdblquote")) { appendChar(QChar(0x201D)); return; }
    if (is(w, "zwj")) { appendChar(QChar(0x200D)); return; }
    if (is(w, "zwnj")) { appendChar(QChar(0x200C)); return; }
    if (is(w, "ltrmark")) { appendChar(QChar(0x200E)); return; }
    if (is(w, "rtlmark")) { appendChar(QChar(0x200F)); return; }

    // --- tables ---
    if (is(w, "trowd")) {
        if (table_ && !rowOpen_) { /* next row of the same table */ }
        rowEdges_.clear();
        rowLeft_ = rowGap_ = 0;
        return;
    }
    if (is(w, "cellx")) { if (rowEdges_.size() < 63) rowEdges_.append(n); return; }
    if (is(w, "trleft")) { rowLeft_ = n; return; }
    if (is(w, "trgaph")) { rowGap_ = std::clamp(n, 0, 1440); return; }
    if (is(w, "intbl")) { s.para.inTable = true; return; }
    if (is(w, "cell")) {
        if (!s.para.inTable && !table_) { // not in a table: the end of a paragraph
            endParagraph();
            return;
        }
        s.para.inTable = true;
        decodePending();
        flushRun();
        syncTable();
        applyParagraph();
        if (tableColumn_ + 1 < tableColumns_) {
            ++tableColumn_;
            cursor_ = table_->cellAt(tableRow_, tableColumn_).firstCursorPosition();
        } else {
            cellOverflow_ = true;
        }
        paraHasContent_ = false;
        lastWasParagraphEnd_ = false;
        return;
    }
    if (is(w, "row")) {
        if (table_ && rowOpen_) {
            decodePending();
            flushRun();
            rowOpen_ = false;
            cellOverflow_ = false;
            paraHasContent_ = false;
        }
        return;
    }
    if (is(w, "nestcell") || is(w, "nestrow")) return;

    // --- character formatting ---
    if (is(w, "plain")) {
        const QTextCharFormat old = s.chr;
        s.chr = QTextCharFormat();
        for (int p : {int(RichTextProperty::FieldId), int(RichTextProperty::FieldInstruction),
                      int(RichTextProperty::ObjectId), int(RichTextProperty::ObjectData),
                      int(QTextFormat::IsAnchor), int(QTextFormat::AnchorHref)})
            if (old.hasProperty(p))
                s.chr.setProperty(p, old.property(p));
        s.ul = UnderlineKind::None;
        s.ulColourCode = 0;
        setFont(defaultFont_);
        return;
    }
    if (is(w, "b")) { s.chr.setFontWeight(on ? QFont::Bold : QFont::Normal); if (!on) s.chr.clearProperty(QTextFormat::FontWeight); return; }
    if (is(w, "i")) { if (on) s.chr.setFontItalic(true); else s.chr.clearProperty(QTextFormat::FontItalic); return; }
    if (is(w, "strike") || is(w, "striked")) { if (on) s.chr.setFontStrikeOut(true); else s.chr.clearProperty(QTextFormat::FontStrikeOut); return; }
    if (is(w, "fs")) { if (n > 0) s.chr.setFontPointSize(std::clamp(n, 2, 3276) / 2.0); else s.chr.clearProperty(QTextFormat::FontPointSize); return; }
    if (is(w, "f")) { setFont(n); return; }
    if (is(w, "cf")) {
        if (n > 0 && size_t(n) < colours_.size() && colours_[size_t(n)].isValid()) s.chr.setForeground(colours_[size_t(n)]);
        else s.chr.clearForeground();
        return;
    }
    if (is(w, "cb") || is(w, "highlight") || is(w, "chcbpat")) {
        if (n > 0 && size_t(n) < colours_.size() && colours_[size_t(n)].isValid()) s.chr.setBackground(colours_[size_t(n)]);
        else s.chr.clearBackground();
        return;
    }
    if (is(w, "super")) { s.chr.setVerticalAlignment(QTextCharFormat::AlignSuperScript); return; }
    if (is(w, "sub")) { s.chr.setVerticalAlignment(QTextCharFormat::AlignSubScript); return; }
    if (is(w, "nosupersub")) { s.chr.clearProperty(QTextFormat::TextVerticalAlignment); return; }
    if (is(w, "caps")) { if (on) s.chr.setFontCapitalization(QFont::AllUppercase); else s.chr.clearProperty(QTextFormat::FontCapitalization); return; }
    if (is(w, "scaps")) { if (on) s.chr.setFontCapitalization(QFont::SmallCaps); else s.chr.clearProperty(QTextFormat::FontCapitalization); return; }
    auto flag = [&](int property) {
        if (on) s.chr.setProperty(property, true);
        else s.chr.clearProperty(property);
    };
    if (is(w, "v")) { flag(RichTextProperty::Hidden); return; }
    if (is(w, "protect")) { flag(RichTextProperty::Protected); return; }
    if (is(w, "disabled")) { flag(RichTextProperty::Disabled); return; }
    if (is(w, "revised")) { flag(RichTextProperty::Revised); return; }
    if (is(w, "revauth")) { s.chr.setProperty(RichTextProperty::RevisionAuthor, n); return; }
    if (is(w, "kerning")) {
        if (n > 0) { s.chr.setProperty(RichTextProperty::KerningThreshold, n); s.chr.setFontKerning(true); }
        else { s.chr.clearProperty(RichTextProperty::KerningThreshold); s.chr.clearProperty(QTextFormat::FontKerning); }
        return;
    }
    if (is(w, "expndtw") || is(w, "expnd")) {
        const int twips = is(w, "expnd") ? int(std::clamp<qint64>(qint64(n) * 5, -32767, 32767)) : std::clamp(n, -32767, 32767);
        if (twips != 0) {
            s.chr.setProperty(RichTextProperty::CharSpacingTwips, twips);
            s.chr.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            s.chr.setFontLetterSpacing(twips / 20.0);
        } else {
            s.chr.clearProperty(RichTextProperty::CharSpacingTwips);
            s.chr.clearProperty(QTextFormat::FontLetterSpacingType);
            s.chr.clearProperty(QTextFormat::FontLetterSpacing);
        }
        return;
    }
    if (is(w, "ulnone")) { s.ul = UnderlineKind::None; applyUnderline(); return; }
    if (is(w, "ulc")) {
        const QColor c = n > 0 && size_t(n) < colours_.size() ? colours_[size_t(n)] : QColor();
        s.ulColourCode = c.isValid() ? std::max(0, underlineCodeForColour(c)) : 0;
        if (s.ul != UnderlineKind::None)
            applyUnderline();
        return;
    }
    for (const UnderlineWord& u : kUnderlineWords) {
        if (w == u.word) {
            s.ul = on ? u.kind : UnderlineKind::None;
            applyUnderline();
            return;
        }
    }

    // --- paragraph formatting ---
    ParaState& p = s.para;
    if (is(w, "pard")) {
        const ParaState fresh;
        p = fresh;
        return;
    }
    if (is(w, "ql")) { p.alignment = Qt::AlignLeft; return; }
    if (is(w, "qr")) { p.alignment = Qt::AlignRight; return; }
    if (is(w, "qc")) { p.alignment = Qt::AlignHCenter; return; }
    if (is(w, "qj") || is(w, "qd")) { p.alignment = Qt::AlignJustify; return; }
    if (is(w, "li") || is(w, "lin")) { p.left = std::clamp(n, -31680, 31680); return; }
    if (is(w, "ri") || is(w, "rin")) { p.right = std::clamp(n, -31680, 31680); return; }
    if (is(w, "fi")) { p.first = std::clamp(n, -31680, 31680); return; }
    if (is(w, "sb")) { p.spaceBefore = std::clamp(n, 0, 31680); return; }
    if (is(w, "sa")) { p.spaceAfter = std::clamp(n, 0, 31680); return; }
    if (is(w, "sl")) { p.sl = std::clamp(n, -31680, 31680); if (!has) p.sl = 0; return; }
    if (is(w, "slmult")) { p.slMult = on; return; }
    if (is(w, "keepn")) { p.keepNext = on; return; }
    if (is(w, "keep")) { p.keep = on; return; }
    if (is(w, "pagebb")) { p.pageBreakBefore = on; return; }
    if (is(w, "rtlpar")) { p.rtl = true; return; }
    if (is(w, "ltrpar")) { p.rtl = false; return; }
    if (is(w, "s")) { p.style = std::max(0, n); return; }
    if (is(w, "tqr")) { p.pendingTab.kind = TabStop::Right; return; }
    if (is(w, "tqc")) { p.pendingTab.kind = TabStop::Center; return; }
    if (is(w, "tqdec")) { p.pendingTab.kind = TabStop::Decimal; return; }
    if (is(w, "tldot")) { p.pendingTab.leader = TabStop::Dots; return; }
    if (is(w, "tlhyph")) { p.pendingTab.leader = TabStop::Hyphens; return; }
    if (is(w, "tlul")) { p.pendingTab.leader = TabStop::Underline; return; }
    if (is(w, "tlth")) { p.pendingTab.leader = TabStop::Thick; return; }
    if (is(w, "tx") || is(w, "tb")) {
        TabStop tab = p.pendingTab;
        tab.twips = std::clamp(n, 0, 31680);
        if (is(w, "tb")) tab.kind = TabStop::Bar;
        if (p.tabs.size() < 64)
            p.tabs.append(tab);
        p.pendingTab = TabStop{};
        return;
    }
    if (is(w, "ls")) { p.ls = n; return; }
    if (is(w, "ilvl")) { p.ilvl = std::clamp(n, 0, 8); return; }
    // Anything else is a word this reader ignores, as RTF allows.
}

} // namespace

Status readRtf(QByteArrayView data, QTextDocument& document, const RtfReadLimits& limits)
{
    if (!looksLikeRtf(data)) {
        PlainTextStream::load(document, PlainTextStream::decode(data, StreamFormat::AnsiText));
        return Status::success();
    }
    Reader reader(data, document, limits);
    return reader.run();
}

} // namespace platform
