#include "RtfReader.h"

#include "Cp1252.h"
#include "JpegCodec.h"
#include "MetafilePlayer.h"
#include "PngDecoder.h"
#include "PlainTextStream.h"
#include "RichTextProperties.h"
#include "RtfGroupCopy.h"
#include "RtfTokenizer.h"
#include "RtfVocabulary.h"

#include <QHash>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {
namespace {

enum class Dest {
    Normal, Skip, FontTable, ColorTable, StyleSheet, RevTable, ListTable, LevelText,
    ListOverrideTable, Pict, Object, FieldInst, Pn, PnTextAfter, PnTextBefore,
    Note,  // a footnote's or endnote's text: kept as RTF, its plain text collected
    Shape, // a shape (\shp): kept as RTF, its picture shown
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
    int font = -1;
};

struct PnState {
    Numbering kind = Numbering::None;
    int start = 1;
    QString before, after;
    int font = -1;
    bool set = false;
};

// What a paragraph's \ls or \pn makes of its label.
struct ResolvedNumbering {
    Numbering kind = Numbering::None;
    NumberingStyle style = NumberingStyle::Period;
    int start = 1;
    QString levelText; // the model's template
    int font = -1;
};

using rtf::Group;
using rtf::Op;
using rtf::kMaxTableNesting;

// What one document may hold of each kind; beyond, the rest is read but not kept
// (parameter clamps are in the vocabulary, sizes in RtfReadLimits).
constexpr size_t kMaxFonts = 4096;
constexpr size_t kMaxColours = 4096;
constexpr int kMaxStyles = 4096;
constexpr qsizetype kMaxRevisionAuthors = 4096;
constexpr size_t kMaxLists = 1024;          // list definitions and overrides
constexpr size_t kMaxListLevels = 9;
constexpr qsizetype kMaxNameBytes = 256;    // a font, style or author name
constexpr qsizetype kMaxLevelTextChars = 64;
constexpr qsizetype kMaxNumberingText = 16; // \pntxta, \pntxtb
constexpr qsizetype kMaxFieldInstruction = 65536;
constexpr size_t kMaxFieldNesting = 16;     // deeper fields show as their results' text
constexpr size_t kMaxObjectNesting = 8;
constexpr int kMaxTableColumns = 63;
constexpr size_t kMaxSections = 4096;
constexpr qsizetype kMaxNoteText = 1 << 20; // characters of one note's plain text
constexpr qsizetype kMaxTabStops = 64;
constexpr qsizetype kRunChars = 65536;      // text is handed to the document in runs of at most this
constexpr double kTwipsPerPixel = 15.0;     // Qt lays the document out in pixels of 1/96 inch

// \leveltext (a length code, then text with level placeholders as codes 0..8) as the
// model's template ("%1." ...).
QString templateOfLevelText(const QString& raw)
{
    if (raw.isEmpty())
        return {};
    QString body = raw.mid(1);
    const int length = raw[0].unicode();
    if (length <= body.size())
        body.truncate(length);
    else if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    QString out;
    for (QChar c : std::as_const(body)) {
        if (c.unicode() < 9)
            out += QLatin1Char('%') + QString::number(c.unicode() + 1);
        else if (c == QLatin1Char('%'))
            out += QStringLiteral("%%");
        else
            out += c;
    }
    return out;
}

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
    int itap = 0; // \itapN: the depth of the table the paragraph is in (0: \intbl says)
    int shadingBack = -1, shadingPattern = -1, shading = -1; // colour indexes, hundredths of a percent
};

// Where a destination kept as RTF starts: its group's brace, or (when the group held
// something before the word) the word itself, written back with a brace of its own.
struct KeptStart {
    qsizetype offset = 0;
    bool brace = false; // a '{' goes in front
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
    bool nestProperties = false; // inside \nesttableprops: row words define the nested row
    bool ownsNote = false, ownsSectionGroup = false, ownsShape = false;
    qsizetype starOffset = -1; // where the pending \* stands
    KeptStart sectionGroupStart; // of the header or footer this group is
};

struct Picture {
    PictureType type = PictureType::Png;
    bool known = false;
    int w = 0, h = 0, goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
    int mode = 0, bpp = 0, widthBytes = 0;
    QByteArray data;
    int nibble = -1;
    bool tooLarge = false;
    bool inShape = false; // the picture of a shape, shown when the shape ends
};

struct Field {
    QByteArray inst;
    int id = 0;
    int flags = 0; // FieldFlag bits
};

struct NoteInfo {
    KeptStart start;
    bool endnote = false;
    bool autoMark = false; // \chftn stood before it: its mark is its number
    QString text;
};

struct ShapeInfo {
    KeptStart start;
    bool hasPicture = false;
    QTextImageFormat format;
    QImage image;
};

// Cells of one column, from row `top` to `bottom`, that a vertical merge makes one.
struct VerticalRun {
    int column = 0, span = 1, top = 0, bottom = 0;
};

struct TableLevel {
    QPointer<QTextTable> table; // null until its first row starts
    int row = 0, column = 0, columns = 0, rowsAllocated = 0;
    bool rowOpen = false, cellOverflow = false;
    // The right edges of the columns when the rows say where their cells end (the
    // outermost table, rising edges): a row's cells go to the columns between their
    // edges. Empty: each cell takes the next column.
    QList<int> grid;
    // The row being read, by the column a cell starts in: how many columns it takes
    // and its CellMerge bits.
    std::vector<int> spans, merges;
    std::vector<VerticalRun> runs; // vertical merges still open at the row above
    // A new edge costs a merge in every row above: past this many, the rows' edges go
    // to the columns there are.
    int splitBudget = 16384;
};

struct RowDefinition {
    QList<int> edges;
    int left = 0, gap = 0;
    QList<int> merges;   // CellMerge bits of each cell, beside its edge
    int pendingMerge = 0; // the bits read before the cell's edge
};

struct ObjectInfo {
    int id = 0;
    KeptStart start;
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
    rtf::Scope scope() const;
    // Handlers, one a group of the vocabulary: the word, its token, its clamped parameter.
    void destinationWord(const rtf::Word& word, const RtfToken& t, int n);
    void fontTableWord(const rtf::Word& word, const RtfToken& t, int n);
    void colourTableWord(const rtf::Word& word, const RtfToken& t, int n);
    void styleSheetWord(const rtf::Word& word, const RtfToken& t, int n);
    void listTableWord(const rtf::Word& word, const RtfToken& t, int n);
    void listOverrideWord(const rtf::Word& word, const RtfToken& t, int n);
    void pictureWord(const rtf::Word& word, const RtfToken& t, int n);
    void objectWord(const rtf::Word& word, const RtfToken& t, int n);
    void numberingWord(const rtf::Word& word, const RtfToken& t, int n);
    void documentWord(const rtf::Word& word, const RtfToken& t, int n);
    void specialWord(const rtf::Word& word, const RtfToken& t, int n);
    void tableWord(const rtf::Word& word, const RtfToken& t, int n);
    void characterWord(const rtf::Word& word, const RtfToken& t, int n);
    void paragraphWord(const rtf::Word& word, const RtfToken& t, int n);
    void fieldWord(const rtf::Word& word, const RtfToken& t, int n);
    QColor colourAt(int index) const
    {
        return index > 0 && size_t(index) < colours_.size() ? colours_[size_t(index)] : QColor();
    }
    void fieldResult();
    void syncList();
    void sectionWord(const rtf::Word& word, const RtfToken& t, int n);
    void noteGroupWord(const rtf::Word& word, const RtfToken& t, int n);
    void noteWord(const RtfToken& t);
    void noteText(const QString& text);
    void finishNote(qsizetype endOffset);
    void finishShape(qsizetype endOffset);
    void keepForSection(QByteArrayView raw);
    void startSection();
    void applySections();
    KeptRtf keep(QByteArrayView raw) const;
    KeptStart keptStart(const State& s, const RtfToken& t) const;
    QByteArray keptSlice(const KeptStart& start, qsizetype end) const;
    void controlSymbol(char symbol, qsizetype offset);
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
    void syncTable(int depth = -1); // -1: the paragraph's own depth
    void endParagraph();
    void applyParagraph();
    QTextBlockFormat blockFormat(const ParaState& p) const;
    ResolvedNumbering resolveNumbering(const ParaState& p) const;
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
    void widenOverflowingRow();
    int tableDepth(const ParaState& p) const;
    void applyRowDefinition(QTextTableFormat& tf, const RowDefinition& def, int columns) const;
    void endCell(int depth);
    void endRow(int depth);
    void placeRow(TableLevel& t, const RowDefinition& def);
    void splitColumn(TableLevel& t, int edge);
    void markEmptyCell(const QTextTableCell& cell, int depth) const;
    void mergeRow(TableLevel& t);
    static void closeRun(TableLevel& t, const VerticalRun& run);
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
    int defaultTab_ = 0; // \deftab, 0 when the file gives none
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

    // Notes, and what the model keeps of pages: one raw piece a section (the first is the
    // document's), each with the paragraph its section starts at.
    qsizetype starOffset_ = -1; // the \* before the word being handled, if any
    std::unique_ptr<NoteInfo> note_;
    std::unique_ptr<ShapeInfo> shape_;
    bool pendingNoteMark_ = false; // a \chftn waits for the note it numbers
    QTextCharFormat noteMarkFormat_; // the format it stood in
    int footnotes_ = 0, endnotes_ = 0;
    struct Section {
        QByteArray raw;
        QTextCursor start; // null for the first section
    };
    std::vector<Section> sections_{Section{}};

    // Tables: the outermost first, the one the text goes into last.
    std::vector<TableLevel> tables_;
    RowDefinition rowDef_;       // \trowd ... for the next row of the outermost table
    RowDefinition nestedRowDef_; // \nesttableprops of the nested row that is ending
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
        case RtfToken::ControlSymbol: controlSymbol(t.symbol, t.offset); break;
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
    if (!tables_.empty()) {
        // The document ends with the table: the paragraph Qt keeps after it is plain.
        if (tables_.back().rowOpen)
            applyParagraph();
        while (!tables_.empty())
            closeTable();
        cursor_.setBlockFormat(blockFormat(ParaState{}));
        paraHasContent_ = lastWasParagraphEnd_ = false;
    } else {
        applyParagraph();
    }
    // The last \par ends the last paragraph; it does not open an empty one.
    if (lastWasParagraphEnd_ && !paraHasContent_ && doc_.blockCount() > 1) {
        QTextCursor c(&doc_);
        c.movePosition(QTextCursor::End);
        if (c.block().length() == 1 && !QTextCursor(c.block().previous()).currentTable()) {
            const QTextBlockFormat previous = c.block().previous().blockFormat();
            c.deletePreviousChar();
            c.setBlockFormat(previous);
        }
    }
    {
        // Text without \fs is 12 points in every RTF reader, whatever size the
        // document's window had as its own.
        QFont f = doc_.defaultFont();
        f.setPointSizeF(rtf::kDefaultFontHalfPoints / 2.0);
        if (defaultFont_ >= 0) {
            auto it = fonts_.find(defaultFont_);
            if (it != fonts_.end() && !it->second.name.isEmpty())
                f.setFamilies({it->second.name});
        }
        doc_.setDefaultFont(f);
    }
    applySections();
    doc_.setProperty(kStyleNamesProperty, styleNames_.isEmpty() ? QVariant() : QVariant(styleNames_));
    if (defaultTab_ > 0 || doc_.property(kDefaultTabProperty).isValid()) {
        // Only the tab distance: the rest of the option (wrapping) is the control's.
        QTextOption option = doc_.defaultTextOption();
        option.setTabStopDistance(defaultTab_ > 0 ? defaultTab_ / kTwipsPerPixel : QTextOption().tabStopDistance());
        doc_.setDefaultTextOption(option);
        doc_.setProperty(kDefaultTabProperty, defaultTab_ > 0 ? QVariant(defaultTab_) : QVariant());
    }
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
    s.ownsNote = s.ownsSectionGroup = s.ownsShape = false;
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
        if (parent.dest == Dest::ListTable && !listLevels_.empty()) {
            listLevels_.back().text = levelText_;
            syncList();
        }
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
    if (popped.ownsNote)
        finishNote(tokens_.position());
    if (popped.ownsShape)
        finishShape(tokens_.position());
    if (popped.ownsSectionGroup && !tokens_.truncated())
        keepForSection(keptSlice(popped.sectionGroupStart, std::min(tokens_.position(), data_.size())));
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
    if (run_.size() > kRunChars)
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

void Reader::beforeContent()
{
    pendingNoteMark_ = false; // a mark no note follows shows nothing, as before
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
    if (pendingBytes_.size() > kRunChars)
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
    if (run_.size() > kRunChars)
        flushRun();
}

ResolvedNumbering Reader::resolveNumbering(const ParaState& p) const
{
    ResolvedNumbering r;
    if (p.ls > 0) {
        auto o = overrides_.find(p.ls);
        const int id = o == overrides_.end() ? 0 : o->second;
        auto l = lists_.find(id);
        if (l != lists_.end() && !l->second.empty()) {
            const ListLevel& level = l->second[size_t(std::clamp(p.ilvl, 0, int(l->second.size()) - 1))];
            r.kind = numberingOfNfc(level.nfc);
            r.start = level.start;
            r.font = level.font;
            r.levelText = templateOfLevelText(level.text);
            if (r.kind == Numbering::Bullet) {
                if (r.levelText == QString(QChar(0x25E6))) r.kind = Numbering::SmallBullet;
                else if (r.levelText == QString(QChar(0x25A1))) r.kind = Numbering::HollowBlock;
                r.style = NumberingStyle::Plain;
            } else {
                const QList<ListLevelTextPiece> pieces = splitListLevelText(r.levelText);
                QString before, after;
                bool seenPlaceholder = false;
                for (const ListLevelTextPiece& piece : pieces) {
                    if (piece.level >= 0) { seenPlaceholder = true; after.clear(); continue; }
                    (seenPlaceholder ? after : before) += piece.text;
                }
                r.style = styleOfAffixes(before, after);
            }
            return r;
        }
    }
    if (p.pn.set && p.pn.kind != Numbering::None) {
        r.kind = p.pn.kind;
        r.start = p.pn.start;
        r.font = p.pn.font;
        if (r.kind == Numbering::Bullet) {
            r.style = NumberingStyle::Plain;
            r.levelText = QString(p.pn.before).replace(QLatin1Char('%'), QStringLiteral("%%"));
        } else {
            r.style = styleOfAffixes(p.pn.before, p.pn.after);
            QString before = p.pn.before, after = p.pn.after;
            r.levelText = before.replace(QLatin1Char('%'), QStringLiteral("%%")) + QLatin1Char('%')
                + QString::number(p.ilvl + 1) + after.replace(QLatin1Char('%'), QStringLiteral("%%"));
        }
    }
    return r;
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
            else if (std::abs(p.sl) >= 12) { rule = LineSpacingRule::Multiple; value = std::abs(p.sl) / 12; }
            // Less than a twentieth of a line is no spacing the control has: single.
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
    const QColor back = colourAt(p.shadingBack), pattern = colourAt(p.shadingPattern);
    if (p.shading >= 0 || pattern.isValid()) {
        // A pattern colour laid over the back colour by \shading hundredths of a percent.
        const double share = std::max(p.shading, 0) / 10000.0;
        const QColor over = pattern.isValid() ? pattern : QColor(Qt::black);
        const QColor under = back.isValid() ? back : QColor(Qt::white);
        auto mix = [share](int a, int b) { return int(std::lround(a * (1 - share) + b * share)); };
        f.setBackground(QColor(mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue())));
        f.setProperty(RichTextProperty::ShadingPercent, std::max(p.shading, 0));
        if (pattern.isValid()) f.setProperty(RichTextProperty::ShadingPatternColour, pattern);
        if (back.isValid()) f.setProperty(RichTextProperty::ShadingBackColour, back);
    } else if (back.isValid()) {
        f.setBackground(back);
    }
    const ResolvedNumbering n = resolveNumbering(p);
    if (n.kind != Numbering::None) {
        setNumbering(f, n.kind, n.style, n.start);
        f.setProperty(RichTextProperty::NumberingLevel, p.ilvl);
        if (!n.levelText.isEmpty() && n.levelText != defaultListLevelText(n.kind, n.style, p.ilvl))
            f.setProperty(RichTextProperty::ListLevelText, n.levelText);
        auto font = fonts_.find(n.font);
        if (font != fonts_.end() && !font->second.name.isEmpty())
            f.setProperty(RichTextProperty::ListLabelFont, font->second.name);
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

// Opens or closes tables and rows as the paragraph's \intbl and \itapN say, before
// anything goes in: the innermost open table is the paragraph's.
void Reader::syncTable(int depth)
{
    const size_t want = size_t(depth >= 0 ? depth : tableDepth(top().para));
    // Tables whose last row has ended and that the paragraph is not in any more.
    while (tables_.size() > want && !tables_.back().rowOpen)
        closeTable();
    if (tables_.size() > want) { // a row never ended keeps its table, as before
        widenOverflowingRow();
        return;
    }
    while (want > 0) {
        if (tables_.empty() || !tables_.back().rowOpen)
            startTableRow();
        if (tables_.size() >= want)
            break;
        widenOverflowingRow();
        tables_.push_back(TableLevel{}); // a table inside the current cell
    }
    widenOverflowingRow();
}

// More cells than the row defined: widen the table.
void Reader::widenOverflowingRow()
{
    if (tables_.empty() || !tables_.back().rowOpen || !tables_.back().cellOverflow || !tables_.back().table)
        return;
    TableLevel& t = tables_.back();
    t.cellOverflow = false;
    if (t.columns < kMaxTableColumns) {
        t.table->appendColumns(1);
        ++t.columns;
    }
    if (t.column + 1 < t.columns)
        t.column = t.columns - 1;
    cursor_ = t.table->cellAt(t.row, t.column).firstCursorPosition();
}

int Reader::tableDepth(const ParaState& p) const
{
    return std::min(p.itap > 0 ? p.itap : (p.inTable ? 1 : 0), kMaxTableNesting);
}

void Reader::startTableRow()
{
    decodePending(); // text read before the row belongs in front of it
    flushRun();
    if (tables_.empty())
        tables_.push_back(TableLevel{});
    // A nested row's definition comes at its end (\nesttableprops): it starts with one
    // column and grows, and its edges are set when the row ends.
    const RowDefinition& def = tables_.size() == 1 ? rowDef_ : RowDefinition{};
    const int columns = std::clamp(int(def.edges.size()), 1, kMaxTableColumns);
    TableLevel& t = tables_.back();
    const bool outermost = tables_.size() == 1;
    if (!t.table) {
        QTextTableFormat tf;
        tf.setBorder(0.5);
        tf.setCellSpacing(0);
        applyRowDefinition(tf, def, columns);
        // Where the table goes: a cell's blocks count from the cell's first position.
        const int floor = tables_.size() > 1 && tables_[tables_.size() - 2].table
            ? tables_[tables_.size() - 2].table->cellAt(cursor_.position()).firstPosition()
            : 0;
        if (paraHasContent_) {
            // The table follows this paragraph's text: end the paragraph, and take the
            // empty one that makes away as below.
            applyParagraph();
            cursor_.insertBlock(QTextBlockFormat(), top().chr);
            cursor_.deletePreviousChar();
        } else if (cursor_.block().length() == 1 && cursor_.block().previous().isValid()
                   && cursor_.block().position() > floor
                   && !QTextCursor(cursor_.block().previous()).currentTable()) {
            // Qt keeps the block it inserts a table into in front of the table: let
            // the empty paragraph the last \par opened be the one after the table.
            cursor_.deletePreviousChar();
        }
        t.table = cursor_.insertTable(1, columns, tf);
        t.row = 0;
        t.rowsAllocated = 1;
        t.columns = columns;
        if (outermost && std::is_sorted(def.edges.begin(), def.edges.end(), std::less_equal<int>()))
            t.grid = def.edges;
        placeRow(t, def);
        cursor_ = t.table->cellAt(0, 0).firstCursorPosition();
    } else {
        // Qt rebuilds its cell grid on every change of the table's shape: rows come
        // in doubling batches (the unused ones go when the table ends), which keeps
        // a long table near linear.
        if (t.row + 1 >= t.rowsAllocated) {
            const int more = std::min(t.rowsAllocated, 4096);
            t.table->appendRows(more);
            t.rowsAllocated += more;
        }
        ++t.row;
        if (t.columns < columns && t.grid.isEmpty()) {
            t.table->appendColumns(columns - t.columns);
            t.columns = columns;
        }
        placeRow(t, def);
        cursor_ = t.table->cellAt(t.row, 0).firstCursorPosition();
    }
    t.column = 0;
    t.rowOpen = true;
    paraHasContent_ = false;
}

// Where the row's cells go. Along the table's column edges, a new edge parts a
// column in two; the rows above keep one cell there.
void Reader::placeRow(TableLevel& t, const RowDefinition& def)
{
    t.spans.assign(size_t(t.columns), 1);
    t.merges.assign(size_t(t.columns), 0);
    const bool rising = std::is_sorted(def.edges.begin(), def.edges.end(), std::less_equal<int>());
    if (t.grid.isEmpty() || !rising) {
        for (qsizetype i = 0; i < std::min<qsizetype>(def.merges.size(), t.columns); ++i)
            t.merges[size_t(i)] = def.merges[i];
        return;
    }
    for (int edge : def.edges)
        if (!std::binary_search(t.grid.begin(), t.grid.end(), edge) && t.columns < kMaxTableColumns
            && t.splitBudget >= t.row) {
            t.splitBudget -= t.row;
            splitColumn(t, edge);
        }
    int column = 0;
    for (qsizetype i = 0; i < def.edges.size() && column < t.columns; ++i) {
        const auto it = std::lower_bound(t.grid.begin() + std::min<qsizetype>(column, t.grid.size()), t.grid.end(), def.edges[i]);
        const int end = it == t.grid.end() ? column : int(it - t.grid.begin()); // a full table: one column
        t.spans[size_t(column)] = end - column + 1;
        t.merges[size_t(column)] = def.merges[i];
        column = end + 1;
    }
}

// A cell no row definition gave (a row shorter than the table) holds the empty
// paragraph a written empty cell reads as, so that the row reads the same once written.
void Reader::markEmptyCell(const QTextTableCell& cell, int depth) const
{
    ParaState empty;
    empty.inTable = true;
    empty.itap = depth > 1 ? depth : 0;
    QTextCursor at = cell.firstCursorPosition();
    if (cell.firstPosition() == cell.lastPosition() && at.blockFormat() == QTextBlockFormat())
        at.setBlockFormat(blockFormat(empty));
}

void Reader::splitColumn(TableLevel& t, int edge)
{
    const int p = int(std::lower_bound(t.grid.begin(), t.grid.end(), edge) - t.grid.begin());
    if (p == t.grid.size()) { // right of every edge: a new column, unless extra cells made one
        if (t.columns == t.grid.size()) {
            t.table->appendColumns(1);
            ++t.columns;
            for (int r = 0; r < t.row; ++r)
                if (const QTextTableCell cell = t.table->cellAt(r, p); cell.row() == r && cell.column() == p)
                    markEmptyCell(cell, 1);
        }
        t.grid.append(edge);
    } else {
        // Column p keeps its left part, its cells their text; the right part is new
        // (a cell spanning the place grows by it, the others take it in).
        t.table->insertColumns(p + 1, 1);
        ++t.columns;
        t.grid.insert(p, edge);
        for (int r = 0; r < t.row; ++r) {
            const QTextTableCell cell = t.table->cellAt(r, p);
            if (cell.row() == r && cell.column() + cell.columnSpan() == p + 1)
                t.table->mergeCells(r, cell.column(), cell.rowSpan(), cell.columnSpan() + 1);
        }
        for (VerticalRun& run : t.runs) {
            if (run.column > p)
                ++run.column;
            else if (run.column + run.span > p)
                ++run.span;
        }
    }
    t.spans.resize(size_t(t.columns), 1);
    t.merges.resize(size_t(t.columns), 0);
    QTextTableFormat tf = t.table->format();
    RowDefinition geometry;
    geometry.edges = t.grid;
    geometry.left = tf.intProperty(RichTextProperty::TableRowLeftTwips);
    geometry.gap = tf.intProperty(RichTextProperty::TableCellGapTwips);
    applyRowDefinition(tf, geometry, t.columns);
    t.table->setFormat(tf);
}

// The row's merges, once its cells hold their text: a first cell and the cells that go
// on from it become one (their text, normally none, goes into it); a vertical merge
// waits for the row that does not go on with it. A merge word without its first cell
// leaves the cell as it is.
void Reader::mergeRow(TableLevel& t)
{
    using rtf::CellMerge;
    auto bits = [&t](int column) { return size_t(column) < t.merges.size() ? t.merges[size_t(column)] : 0; };
    auto span = [&t](int column) { return size_t(column) < t.spans.size() ? t.spans[size_t(column)] : 1; };
    std::vector<VerticalRun> open;
    std::vector<bool> goesOn(t.runs.size());
    for (int column = 0; column < t.columns;) {
        const int merge = bits(column);
        int end = column + span(column);
        if (merge & int(CellMerge::First))
            while (end < t.columns && (bits(end) & int(CellMerge::Continue)) && !(bits(end) & int(CellMerge::First)))
                end += span(end);
        end = std::min(end, t.columns);
        if (end - column > 1)
            t.table->mergeCells(t.row, column, 1, end - column);
        const auto run = std::find_if(t.runs.begin(), t.runs.end(), [&](const VerticalRun& r) { return r.column == column; });
        if ((merge & int(CellMerge::VerticalContinue)) && run != t.runs.end() && run->span == end - column) {
            goesOn[size_t(run - t.runs.begin())] = true;
            open.push_back({column, end - column, run->top, t.row});
        } else if (merge & int(CellMerge::VerticalFirst)) {
            open.push_back({column, end - column, t.row, t.row});
        }
        column = end;
    }
    for (size_t i = 0; i < t.runs.size(); ++i)
        if (!goesOn[i])
            closeRun(t, t.runs[i]);
    t.runs = std::move(open);
}

void Reader::closeRun(TableLevel& t, const VerticalRun& run)
{
    if (run.bottom > run.top) // Qt refuses a merge that would cut through another
        t.table->mergeCells(run.top, run.column, run.bottom - run.top + 1, run.span);
}

// The table's RTF geometry, and the column widths Qt shows it with: one for each of
// its `columns`, as Qt's column inserts read and write the list at the column's place.
void Reader::applyRowDefinition(QTextTableFormat& tf, const RowDefinition& def, int columns) const
{
    QStringList edges;
    for (int e : def.edges)
        edges << QString::number(e);
    tf.setProperty(RichTextProperty::TableCellEdges, edges.join(QLatin1Char(',')));
    if (def.left) tf.setProperty(RichTextProperty::TableRowLeftTwips, def.left);
    if (def.gap) tf.setProperty(RichTextProperty::TableCellGapTwips, def.gap);
    tf.setCellPadding(def.gap / 20.0);
    // The columns as wide as the edges say, not shrunk to their content.
    QList<QTextLength> widths;
    int previous = def.left;
    for (int edge : def.edges) {
        widths.append(QTextLength(QTextLength::FixedLength, std::max(edge - previous, 1) / kTwipsPerPixel));
        previous = edge;
    }
    if (widths.isEmpty())
        return;
    const QTextLength last = widths.back();
    widths.resize(columns, last); // cells past the edges as wide as the last
    tf.setColumnWidthConstraints(widths);
}

void Reader::trimTable()
{
    if (tables_.empty() || !tables_.back().table)
        return;
    TableLevel& t = tables_.back();
    if (t.rowsAllocated > t.row + 1) {
        t.table->removeRows(t.row + 1, t.rowsAllocated - t.row - 1);
        t.rowsAllocated = t.row + 1;
    }
}

// Leaves the innermost table: the cursor goes to the paragraph after it.
void Reader::closeTable()
{
    decodePending();
    flushRun();
    if (tables_.back().table)
        for (const VerticalRun& run : std::exchange(tables_.back().runs, {}))
            closeRun(tables_.back(), run);
    trimTable();
    if (QTextTable* table = tables_.back().table) {
        cursor_ = table->lastCursorPosition();
        cursor_.movePosition(QTextCursor::NextBlock);
    }
    tables_.pop_back();
    previousNumbered_ = false;
}

// \cell (depth 1) and \nestcell (the paragraph's depth): the cell at that depth ends.
void Reader::endCell(int depth)
{
    decodePending();
    flushRun();
    while (int(tables_.size()) > depth && !tables_.back().rowOpen)
        closeTable();
    syncTable(depth);
    applyParagraph();
    if (int(tables_.size()) == depth && tables_.back().table) {
        TableLevel& t = tables_.back();
        const int next = t.column + (size_t(t.column) < t.spans.size() ? t.spans[size_t(t.column)] : 1);
        if (next < t.columns) {
            t.column = next;
            cursor_ = t.table->cellAt(t.row, t.column).firstCursorPosition();
        } else {
            t.cellOverflow = true;
        }
    }
    paraHasContent_ = false;
    lastWasParagraphEnd_ = false;
}

// \row (depth 1) and \nestrow (the innermost table): the row at that depth ends.
void Reader::endRow(int depth)
{
    decodePending();
    flushRun();
    while (int(tables_.size()) > depth && !tables_.back().rowOpen)
        closeTable();
    if (int(tables_.size()) != depth || !tables_.back().rowOpen)
        return;
    TableLevel& t = tables_.back();
    if (depth > 1 && t.table && t.row == 0) {
        // A nested table learns its geometry from its first row's \nesttableprops.
        const int columns = std::clamp(int(nestedRowDef_.edges.size()), 1, kMaxTableColumns);
        if (t.columns < columns) {
            t.table->appendColumns(columns - t.columns);
            t.columns = columns;
        }
        QTextTableFormat tf = t.table->format();
        applyRowDefinition(tf, nestedRowDef_, t.columns);
        t.table->setFormat(tf);
    }
    if (t.table) {
        if (depth > 1) { // a nested row's definition came at its end: its cells in order
            t.merges.assign(size_t(t.columns), 0);
            for (qsizetype i = 0; i < std::min<qsizetype>(nestedRowDef_.merges.size(), t.columns); ++i)
                t.merges[size_t(i)] = nestedRowDef_.merges[i];
        }
        if (!t.cellOverflow) {
            // Columns the row has no cell in hold the empty paragraph a written empty
            // cell reads as, so that the row reads the same once written.
            for (int c = t.column; c < t.columns; c += size_t(c) < t.spans.size() ? t.spans[size_t(c)] : 1)
                markEmptyCell(t.table->cellAt(t.row, c), depth);
        }
        mergeRow(t);
    }
    t.rowOpen = false;
    t.cellOverflow = false;
    paraHasContent_ = false;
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

// Decodes a picture when its pixels fit what is left of the budget. PNG and JPEG go
// through our own decoders, which bound the libraries' memory as well as the pixels.
QImage decodeWithin(const QByteArray& bytes, PictureType type, qsizetype& budget)
{
    const qint64 maxPixels = budget / 4;
    QImage image;
    if (bytes.startsWith("\x89PNG")) {
        PngLimits limits;
        limits.maxPixels = std::min(limits.maxPixels, maxPixels);
        if (auto png = decodePng(bytes, limits))
            image = std::move(*png);
    } else if (bytes.startsWith("\xFF\xD8")) {
        JpegLimits limits;
        limits.maxPixels = std::min(limits.maxPixels, maxPixels);
        if (auto jpeg = decodeJpeg(bytes, limits))
            image = std::move(*jpeg);
    } else if (type == PictureType::Dib) {
        const QByteArray file = bmpFileOfDib(bytes);
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "BMP");
        const QSize size = reader.size();
        if (size.isValid() && !size.isEmpty() && qint64(size.width()) * size.height() <= maxPixels)
            image = reader.read();
    }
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
    if (pic->type == PictureType::Png || pic->type == PictureType::Jpeg || pic->type == PictureType::Dib)
        image = decodeWithin(pic->data, pic->type, imageBudget_);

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
    if (pic->inShape && shape_) {
        shape_->hasPicture = true;
        shape_->format = f;
        shape_->image = image;
        return;
    }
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
    if (end - o.start.offset - 1 > 0 && charge(end - o.start.offset))
        raw = keptSlice(o.start, end - 1); // without the closing brace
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
    case Dest::Note: noteText(QString(c)); break;
    case Dest::FieldInst:
        if (!fields_.empty()) fields_.back().inst += QString(c).toUtf8();
        break;
    case Dest::FontTable:
        if (fontNameText_.size() < kMaxNameBytes) {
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
                    if (fonts_.size() < kMaxFonts || fonts_.count(fontEntryIndex_))
                        fonts_[fontEntryIndex_] = fontEntry_;
                }
                fontNameBytes_.clear();
                fontNameText_.clear();
                fontEntry_ = FontEntry{};
                fontEntryIndex_ = -1;
            } else if (fontNameBytes_.size() < kMaxNameBytes) {
                fontNameBytes_ += c;
            }
        }
        break;
    case Dest::ColorTable:
        for (char c : bytes)
            if (c == ';') {
                if (colours_.size() < kMaxColours)
                    colours_.push_back(colourEntrySet_ ? colourEntry_ : QColor());
                colourEntry_ = QColor(0, 0, 0);
                colourEntrySet_ = false;
            }
        break;
    case Dest::StyleSheet:
        for (char c : bytes) {
            if (c == ';') {
                if (styleEntryIndex_ >= 0 && styleNames_.size() < kMaxStyles) // paragraph styles only
                    styleNames_.insert(QString::number(styleEntryIndex_), Cp1252::toUnicode(styleNameBytes_).trimmed());
                styleNameBytes_.clear();
            } else if (styleNameBytes_.size() < kMaxNameBytes) {
                styleNameBytes_ += c;
            }
        }
        break;
    case Dest::RevTable:
        for (char c : bytes) {
            if (c == ';') {
                if (revisionAuthors_.size() < kMaxRevisionAuthors)
                    revisionAuthors_ << Cp1252::toUnicode(revisionNameBytes_).trimmed();
                revisionNameBytes_.clear();
            } else if (revisionNameBytes_.size() < kMaxNameBytes) {
                revisionNameBytes_ += c;
            }
        }
        break;
    case Dest::LevelText:
        if (levelText_.size() < kMaxLevelTextChars)
            levelText_ += Cp1252::toUnicode(bytes);
        break;
    case Dest::PnTextAfter: s.para.pn.after += Cp1252::toUnicode(bytes).left(kMaxNumberingText); break;
    case Dest::PnTextBefore: s.para.pn.before += Cp1252::toUnicode(bytes).left(kMaxNumberingText); break;
    case Dest::FieldInst:
        if (!fields_.empty() && fields_.back().inst.size() < kMaxFieldInstruction)
            fields_.back().inst += bytes.toByteArray();
        break;
    case Dest::Note: {
        QByteArray printable;
        for (char c : bytes)
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                printable += c;
        noteText(decode(printable, currentCodePage()));
        break;
    }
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
    case Dest::FontTable: if (fontNameBytes_.size() < kMaxNameBytes) fontNameBytes_ += c; break;
    case Dest::StyleSheet: if (styleNameBytes_.size() < kMaxNameBytes) styleNameBytes_ += c; break;
    case Dest::RevTable: if (revisionNameBytes_.size() < kMaxNameBytes) revisionNameBytes_ += c; break;
    case Dest::LevelText: if (levelText_.size() < kMaxLevelTextChars) levelText_ += Cp1252::toUnicode(byte); break;
    case Dest::PnTextAfter: s.para.pn.after += Cp1252::toUnicode(byte); break;
    case Dest::PnTextBefore: s.para.pn.before += Cp1252::toUnicode(byte); break;
    case Dest::FieldInst: if (!fields_.empty()) fields_.back().inst += QString(Cp1252::toUnicode(byte)).toUtf8(); break;
    case Dest::Note: noteText(decode(QByteArrayView(&c, 1), currentCodePage())); break;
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

void Reader::controlSymbol(char symbol, qsizetype offset)
{
    if (pendingSkip_ > 0 && symbol != '*') {
        --pendingSkip_;
        return;
    }
    State& s = top();
    if (symbol == '*') {
        s.star = true;
        s.starOffset = offset;
        return;
    }
    if (s.dest == Dest::Note) {
        switch (symbol) {
        case '\\': case '{': case '}': noteText(QString(QLatin1Char(symbol))); break;
        case '~': noteText(QString(QChar(0x00A0))); break;
        case '\n': case '\r': noteText(QStringLiteral("\n")); break;
        default: break;
        }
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

rtf::Scope Reader::scope() const
{
    switch (stack_.back().dest) {
    case Dest::Normal: return rtf::Scope::Body;
    case Dest::FontTable: return rtf::Scope::FontTable;
    case Dest::ColorTable: return rtf::Scope::ColourTable;
    case Dest::StyleSheet: return rtf::Scope::StyleSheet;
    case Dest::ListTable: return rtf::Scope::ListTable;
    case Dest::ListOverrideTable: return rtf::Scope::ListOverrideTable;
    case Dest::Pict: return rtf::Scope::Picture;
    case Dest::Object: return rtf::Scope::Object;
    case Dest::Pn:
    case Dest::PnTextAfter:
    case Dest::PnTextBefore: return rtf::Scope::ParagraphNumbering;
    case Dest::Note: return rtf::Scope::Note;
    default: return rtf::Scope::Other;
    }
}

void Reader::controlWord(const RtfToken& t)
{
    const rtf::Word* word = rtf::findWord(t.word, scope());
    if (word && word->op == Op::Unicode && t.hasParam) {
        // A \u inside the alternative of an earlier \u still counts as one of them.
        if (pendingSkip_ > 0) { --pendingSkip_; return; }
        unicodeChar(t.param);
        return;
    }
    if (pendingSkip_ > 0) {
        --pendingSkip_;
        return;
    }
    State& s = top();
    const bool star = std::exchange(s.star, false);
    starOffset_ = star ? s.starOffset : -1;
    if (s.dest == Dest::Skip)
        return;
    if (star && (!word || word->group != Group::Destination) && !(word && word->starred)
        && s.dest != Dest::StyleSheet && s.dest != Dest::ListTable && s.dest != Dest::ListOverrideTable) {
        // \* before a word this reader does not handle: the whole group is optional.
        s.dest = Dest::Skip;
        return;
    }
    if (s.dest == Dest::Note && (!word || word->group != Group::Destination)) {
        noteWord(t);
        return;
    }
    if (!word)
        return; // a word this reader ignores, as RTF allows
    using Handler = void (Reader::*)(const rtf::Word&, const RtfToken&, int);
    static constexpr Handler kHandlers[] = {
        &Reader::destinationWord, &Reader::fontTableWord, &Reader::colourTableWord, &Reader::styleSheetWord,
        &Reader::listTableWord, &Reader::listOverrideWord, &Reader::pictureWord, &Reader::objectWord,
        &Reader::numberingWord, &Reader::documentWord, &Reader::specialWord, &Reader::tableWord,
        &Reader::characterWord, &Reader::paragraphWord, &Reader::fieldWord, &Reader::sectionWord,
        &Reader::noteGroupWord,
    };
    static_assert(std::size(kHandlers) == size_t(Group::Note) + 1);
    (this->*kHandlers[size_t(word->group)])(*word, t, std::clamp(t.param, word->min, word->max));
}

void Reader::destinationWord(const rtf::Word& word, const RtfToken& t, int)
{
    State& s = top();
    switch (word.op) {
    case Op::FontTable: s.dest = Dest::FontTable; return;
    case Op::ColourTable: s.dest = Dest::ColorTable; colours_.clear(); colourEntry_ = QColor(0, 0, 0); return;
    case Op::StyleSheet: s.dest = Dest::StyleSheet; return;
    case Op::RevisionTable: s.dest = Dest::RevTable; revisionAuthors_.clear(); return;
    case Op::ListTable: s.dest = Dest::ListTable; return;
    case Op::ListOverrideTable: s.dest = Dest::ListOverrideTable; return;
    case Op::Picture:
        if ((s.dest != Dest::Normal && s.dest != Dest::Shape) || picture_ || (s.dest == Dest::Shape && shape_->hasPicture)) {
            s.dest = Dest::Skip;
            return;
        }
        picture_ = std::make_unique<Picture>();
        picture_->inShape = s.dest == Dest::Shape;
        s.dest = Dest::Pict;
        s.ownsPict = true;
        return;
    case Op::Shape:
        if (s.dest == Dest::Shape) return; // a shape of a group of shapes: the group is kept
        if (s.dest != Dest::Normal || shape_) { s.dest = Dest::Skip; return; }
        decodePending();
        flushRun();
        shape_ = std::make_unique<ShapeInfo>();
        shape_->start = keptStart(s, t);
        s.dest = Dest::Shape;
        s.ownsShape = true;
        return;
    case Op::ShapeInstructions: // its picture is the shape's
        if (s.dest != Dest::Shape) s.dest = Dest::Skip;
        return;
    case Op::ShapeResult:
        // What readers without shapes show: not needed when the shape's own picture shows;
        // else shown, as always.
        if (s.dest == Dest::Shape)
            s.dest = shape_ && shape_->hasPicture ? Dest::Skip : Dest::Normal;
        return;
    case Op::PictureContainer: return; // the picture inside is the one to show
    case Op::UnicodeAlternative: s.skipNextGroup = true; return; // {\upr{ANSI}{\*\ud{Unicode}}}
    case Op::UnicodeCopy: return;
    case Op::Object: {
        if (s.dest != Dest::Normal || objects_.size() >= kMaxObjectNesting) { s.dest = Dest::Skip; return; }
        decodePending();
        flushRun();
        s.dest = Dest::Object;
        s.ownsObject = true;
        ObjectInfo o;
        o.id = nextObjectId_++;
        o.start = keptStart(s, t);
        objects_.push_back(o);
        return;
    }
    case Op::ObjectResult: {
        if (s.dest != Dest::Object && !(stack_.size() >= 2 && stack_[stack_.size() - 2].dest == Dest::Object)) {
            s.dest = Dest::Skip;
            return;
        }
        if (objects_.empty()) { s.dest = Dest::Skip; return; }
        ObjectInfo& o = objects_.back();
        const qsizetype cut = s.ownsObject ? t.offset : s.groupOffset;
        if (cut > o.start.offset && charge(cut - o.start.offset))
            o.data = keptSlice(o.start, cut);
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
    case Op::Field:
        if (s.dest != Dest::Normal) { s.dest = Dest::Skip; return; }
        if (fields_.size() >= kMaxFieldNesting) return; // deeper fields show as their results' text
        s.ownsField = true;
        fields_.push_back(Field{});
        fields_.back().id = nextFieldId_++;
        return;
    case Op::FieldInstruction:
        if (fields_.empty()) { s.dest = Dest::Skip; return; }
        s.dest = Dest::FieldInst;
        return;
    case Op::FieldResult:
        if (fields_.empty()) { s.dest = Dest::Skip; return; }
        fieldResult();
        return;
    case Op::ParagraphNumbering:
        s.dest = Dest::Pn;
        s.para.pn = PnState{};
        s.para.pn.set = true;
        return;
    case Op::NumberingAfter: s.dest = Dest::PnTextAfter; s.para.pn.after.clear(); return;
    case Op::NumberingBefore: s.dest = Dest::PnTextBefore; s.para.pn.before.clear(); return;
    case Op::Skip: s.dest = Dest::Skip; return;
    case Op::NestedTableProperties: s.nestProperties = true; return;
    case Op::Note:
        if (s.dest != Dest::Normal || note_) { s.dest = Dest::Skip; return; }
        decodePending();
        flushRun();
        s.dest = Dest::Note;
        s.ownsNote = true;
        note_ = std::make_unique<NoteInfo>();
        note_->start = keptStart(s, t);
        note_->autoMark = std::exchange(pendingNoteMark_, false);
        return;
    case Op::SectionGroup:
        // Headers, footers and note separators are not shown; they go back as read.
        s.ownsSectionGroup = s.dest == Dest::Normal;
        s.sectionGroupStart = keptStart(s, t);
        s.dest = Dest::Skip;
        return;
    default: return;
    }
}

void Reader::fieldResult()
{
    State& s = top();
    decodePending();
    flushRun();
    s.dest = Dest::Normal;
    s.ownsFieldResult = true;
    const Field& f = fields_.back();
    const QString inst = QString::fromUtf8(f.inst).trimmed();
    s.chr.setProperty(RichTextProperty::FieldId, f.id);
    if (f.flags)
        s.chr.setProperty(RichTextProperty::FieldFlags, f.flags);
    else
        s.chr.clearProperty(RichTextProperty::FieldFlags);
    if (!inst.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) {
        s.chr.setProperty(RichTextProperty::FieldInstruction, inst);
        return;
    }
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
}

void Reader::fontTableWord(const rtf::Word& word, const RtfToken&, int n)
{
    switch (word.op) {
    case Op::FontNumber: fontEntryIndex_ = n; fontEntry_ = FontEntry{}; fontNameBytes_.clear(); fontNameText_.clear(); return;
    case Op::FontCharset: fontEntry_.charset = n; return;
    case Op::FontCodePage: fontEntry_.codePage = n; return;
    default: return;
    }
}

void Reader::colourTableWord(const rtf::Word& word, const RtfToken&, int n)
{
    switch (word.argument) {
    case 0: colourEntry_.setRed(n); break;
    case 1: colourEntry_.setGreen(n); break;
    default: colourEntry_.setBlue(n); break;
    }
    colourEntrySet_ = true;
}

void Reader::styleSheetWord(const rtf::Word& word, const RtfToken&, int n)
{
    styleEntryIndex_ = word.op == Op::ParagraphStyle ? n : -1; // paragraph styles only
    styleNameBytes_.clear();
}

void Reader::listTableWord(const rtf::Word& word, const RtfToken&, int n)
{
    switch (word.op) {
    case Op::List: listLevels_.clear(); listId_ = 0; break;
    case Op::ListId:
        listId_ = n;
        if (lists_.size() < kMaxLists)
            lists_[n] = listLevels_;
        return;
    case Op::ListLevel: if (listLevels_.size() < kMaxListLevels) listLevels_.push_back(ListLevel{}); break;
    case Op::LevelNumberFormat: if (!listLevels_.empty()) listLevels_.back().nfc = n; break;
    case Op::LevelStart: if (!listLevels_.empty()) listLevels_.back().start = n; break;
    case Op::LevelFont: if (!listLevels_.empty()) listLevels_.back().font = n; break;
    case Op::LevelText: top().dest = Dest::LevelText; levelText_.clear(); break;
    default: break;
    }
    syncList();
}

// \listid may come before or after the levels: keep the table current.
void Reader::syncList()
{
    if (listId_ != 0 && lists_.count(listId_))
        lists_[listId_] = listLevels_;
}

void Reader::listOverrideWord(const rtf::Word& word, const RtfToken&, int n)
{
    switch (word.op) {
    case Op::ListOverride: overrideListId_ = 0; overrideLs_ = 0; break;
    case Op::OverrideListId: overrideListId_ = n; break;
    case Op::OverrideNumber: overrideLs_ = n; break;
    default: break;
    }
    if (overrideLs_ > 0 && overrideListId_ != 0 && overrides_.size() < kMaxLists)
        overrides_[overrideLs_] = overrideListId_;
}

void Reader::pictureWord(const rtf::Word& word, const RtfToken&, int n)
{
    if (!picture_)
        return;
    Picture& p = *picture_;
    if (word.op == Op::PictureKind) {
        p.type = PictureType(word.argument);
        p.known = true;
        if (p.type != PictureType::Png && p.type != PictureType::Jpeg && p.type != PictureType::Emf)
            p.mode = n;
        return;
    }
    switch (rtf::PictureMeasure(word.argument)) {
    case rtf::PictureMeasure::Width: p.w = n; break;
    case rtf::PictureMeasure::Height: p.h = n; break;
    case rtf::PictureMeasure::GoalWidth: p.goalW = n; break;
    case rtf::PictureMeasure::GoalHeight: p.goalH = n; break;
    case rtf::PictureMeasure::ScaleX: p.scaleX = n; break;
    case rtf::PictureMeasure::ScaleY: p.scaleY = n; break;
    case rtf::PictureMeasure::BitsPerPixel: p.bpp = n; break;
    case rtf::PictureMeasure::WidthBytes: p.widthBytes = n; break;
    }
}

void Reader::objectWord(const rtf::Word& word, const RtfToken&, int n)
{
    if (objects_.empty())
        return;
    (word.argument == 0 ? objects_.back().w : objects_.back().h) = n;
}

void Reader::numberingWord(const rtf::Word& word, const RtfToken&, int n)
{
    PnState& pn = top().para.pn;
    switch (word.op) {
    case Op::NumberingKind: pn.kind = Numbering(word.argument); return;
    case Op::NumberingStart: pn.start = n; return;
    case Op::NumberingFont: pn.font = n; return;
    default: return;
    }
}

void Reader::documentWord(const rtf::Word& word, const RtfToken& t, int n)
{
    State& s = top();
    switch (word.op) {
    case Op::CodePage:
        if (word.argument != 0) documentCodePage_ = word.argument;
        else if (t.param > 0) documentCodePage_ = t.param;
        return;
    case Op::DefaultFont: defaultFont_ = n; if (s.font < 0) s.font = n; return;
    case Op::UnicodeSkip: s.uc = n; return;
    case Op::DefaultTab: if (n > 0) defaultTab_ = n; return;
    default: return;
    }
}

void Reader::specialWord(const rtf::Word& word, const RtfToken&, int)
{
    switch (word.op) {
    case Op::ParagraphEnd: endParagraph(); return;
    case Op::PageBreak:
        if (paraHasContent_)
            endParagraph();
        pendingPageBreak_ = true;
        return;
    case Op::Character: appendChar(QChar(char16_t(word.argument))); return;
    case Op::NoteMark: // the note that follows is numbered, its mark in this format
        pendingNoteMark_ = true;
        noteMarkFormat_ = top().chr;
        return;
    case Op::SectionEnd:
        endParagraph();
        startSection();
        return;
    default: return; // \u without a number
    }
}

void Reader::tableWord(const rtf::Word& word, const RtfToken&, int n)
{
    State& s = top();
    RowDefinition& def = s.nestProperties ? nestedRowDef_ : rowDef_;
    switch (word.op) {
    case Op::RowDefaults: def = RowDefinition{}; return;
    case Op::CellEdge:
        if (def.edges.size() < kMaxTableColumns) {
            def.edges.append(n);
            def.merges.append(def.pendingMerge);
        }
        def.pendingMerge = 0;
        return;
    case Op::CellMerge: def.pendingMerge |= word.argument; return;
    case Op::RowLeft: def.left = n; return;
    case Op::CellGap: def.gap = n; return;
    case Op::InTable: s.para.inTable = true; return;
    case Op::NestingLevel:
        s.para.itap = n;
        if (n > 0) s.para.inTable = true;
        return;
    case Op::CellEnd:
        if (!s.para.inTable && tables_.empty()) { // not in a table: the end of a paragraph
            endParagraph();
            return;
        }
        s.para.inTable = true;
        endCell(1);
        return;
    case Op::NestedCellEnd:
        if (tableDepth(s.para) < 2) { // not in a nested table: as \cell
            tableWord(*rtf::findWord("cell", rtf::Scope::Body), {}, 0);
            return;
        }
        endCell(tableDepth(s.para));
        return;
    case Op::RowEnd: endRow(1); return;
    case Op::NestedRowEnd:
        endRow(std::max(int(tables_.size()), 2));
        nestedRowDef_ = RowDefinition{};
        return;
    default: return;
    }
}

void Reader::characterWord(const rtf::Word& word, const RtfToken& t, int n)
{
    State& s = top();
    const bool on = !t.hasParam || t.param != 0;
    auto colour = [this](int index) { return colourAt(index); };
    switch (word.op) {
    case Op::Plain: {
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
    case Op::Bold: s.chr.setFontWeight(on ? QFont::Bold : QFont::Normal); if (!on) s.chr.clearProperty(QTextFormat::FontWeight); return;
    case Op::Italic: if (on) s.chr.setFontItalic(true); else s.chr.clearProperty(QTextFormat::FontItalic); return;
    case Op::Strike: if (on) s.chr.setFontStrikeOut(true); else s.chr.clearProperty(QTextFormat::FontStrikeOut); return;
    case Op::FontSize:
        if (n > 0) s.chr.setFontPointSize(std::clamp(n, rtf::kMinFontHalfPoints, rtf::kMaxFontHalfPoints) / 2.0);
        else s.chr.clearProperty(QTextFormat::FontPointSize);
        return;
    case Op::Font: setFont(n); return;
    case Op::Colour:
        if (const QColor c = colour(n); c.isValid()) s.chr.setForeground(c);
        else s.chr.clearForeground();
        return;
    case Op::Background:
        if (const QColor c = colour(n); c.isValid()) s.chr.setBackground(c);
        else s.chr.clearBackground();
        return;
    case Op::VerticalAlignment: s.chr.setVerticalAlignment(QTextCharFormat::VerticalAlignment(word.argument)); return;
    case Op::NoSuperSub: s.chr.clearProperty(QTextFormat::TextVerticalAlignment); return;
    case Op::Capitals:
        if (on) s.chr.setFontCapitalization(QFont::Capitalization(word.argument));
        else s.chr.clearProperty(QTextFormat::FontCapitalization);
        return;
    case Op::Flag:
        if (on) s.chr.setProperty(word.argument, true);
        else s.chr.clearProperty(word.argument);
        return;
    case Op::RevisionAuthor: s.chr.setProperty(RichTextProperty::RevisionAuthor, n); return;
    case Op::Kerning:
        if (n > 0) { s.chr.setProperty(RichTextProperty::KerningThreshold, n); s.chr.setFontKerning(true); }
        else { s.chr.clearProperty(RichTextProperty::KerningThreshold); s.chr.clearProperty(QTextFormat::FontKerning); }
        return;
    case Op::Spacing: {
        const int twips = int(std::clamp<qint64>(qint64(n) * word.argument, -rtf::kMaxSpacingTwips, rtf::kMaxSpacingTwips));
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
    case Op::UnderlineNone: s.ul = UnderlineKind::None; applyUnderline(); return;
    case Op::UnderlineColour: {
        const QColor c = colour(n);
        s.ulColourCode = c.isValid() ? std::max(0, underlineCodeForColour(c)) : 0;
        if (s.ul != UnderlineKind::None)
            applyUnderline();
        return;
    }
    case Op::Underline:
        s.ul = on ? UnderlineKind(word.argument) : UnderlineKind::None;
        applyUnderline();
        return;
    default: return;
    }
}

void Reader::paragraphWord(const rtf::Word& word, const RtfToken& t, int n)
{
    ParaState& p = top().para;
    const bool on = !t.hasParam || t.param != 0;
    switch (word.op) {
    case Op::ParagraphDefaults: p = ParaState{}; return;
    case Op::Align: p.alignment = Qt::Alignment(word.argument); return;
    case Op::LeftIndent: p.left = n; return;
    case Op::RightIndent: p.right = n; return;
    case Op::FirstIndent: p.first = n; return;
    case Op::SpaceBefore: p.spaceBefore = n; return;
    case Op::SpaceAfter: p.spaceAfter = n; return;
    case Op::LineSpacing: p.sl = t.hasParam ? n : 0; return;
    case Op::LineMultiple: p.slMult = on; return;
    case Op::KeepFlag:
        switch (rtf::ParagraphFlag(word.argument)) {
        case rtf::ParagraphFlag::KeepWithNext: p.keepNext = on; break;
        case rtf::ParagraphFlag::KeepTogether: p.keep = on; break;
        case rtf::ParagraphFlag::PageBreakBefore: p.pageBreakBefore = on; break;
        }
        return;
    case Op::Direction: p.rtl = word.argument != 0; return;
    case Op::Style: p.style = n; return;
    case Op::TabKind: p.pendingTab.kind = TabStop::Kind(word.argument); return;
    case Op::TabLeader: p.pendingTab.leader = TabStop::Leader(word.argument); return;
    case Op::TabPosition: {
        TabStop tab = p.pendingTab;
        tab.twips = n;
        if (word.argument == 1) tab.kind = TabStop::Bar;
        if (p.tabs.size() < kMaxTabStops)
            p.tabs.append(tab);
        p.pendingTab = TabStop{};
        return;
    }
    case Op::ListNumber: p.ls = n; return;
    case Op::ListLevelNumber: p.ilvl = n; return;
    case Op::ShadingBack: p.shadingBack = n; return;
    case Op::ShadingPattern: p.shadingPattern = n; return;
    case Op::Shading: p.shading = n; return;
    default: return;
    }
}

void Reader::fieldWord(const rtf::Word& word, const RtfToken& t, int)
{
    // The flags follow \field, before its instruction.
    if (!fields_.empty() && top().ownsField && (!t.hasParam || t.param != 0))
        fields_.back().flags |= word.argument;
}

void Reader::sectionWord(const rtf::Word&, const RtfToken& t, int)
{
    // Kept as written, with whatever parameter it had.
    sections_.back().raw += data_.sliced(t.offset, std::min(tokens_.position(), data_.size()) - t.offset);
}

void Reader::keepForSection(QByteArrayView raw)
{
    if (charge(raw.size()))
        sections_.back().raw += raw;
}

// \sect: what follows belongs to a new section, starting at the next paragraph.
void Reader::startSection()
{
    if (sections_.size() >= kMaxSections)
        return;
    sections_.push_back(Section{});
    sections_.back().start = cursor_;
    sections_.back().start.setKeepPositionOnInsert(true); // the paragraph's start, whatever goes in
}

// Gives the document its first section's kept RTF and each later section's first
// paragraph its own.
void Reader::applySections()
{
    const KeptRtf first = keep(sections_.front().raw);
    doc_.setProperty(kSectionRtfProperty, first.isEmpty() ? QVariant() : first.toVariant());
    for (size_t i = 1; i < sections_.size(); ++i) {
        QTextCursor& at = sections_[i].start;
        // A section that never got a paragraph (the file ended with \sect) has none to mark.
        if (at.isNull() || at.positionInBlock() != 0 || at.atEnd())
            continue;
        QTextBlockFormat f;
        f.setProperty(RichTextProperty::SectionRtf, keep(sections_[i].raw).toVariant());
        at.mergeBlockFormat(f);
    }
}

KeptStart Reader::keptStart(const State& s, const RtfToken& t) const
{
    const qsizetype word = starOffset_ >= 0 ? starOffset_ : t.offset;
    qsizetype first = s.groupOffset + 1;
    while (first < word && (data_[first] == '\r' || data_[first] == '\n' || data_[first] == ' '))
        ++first;
    if (first >= word)
        return {s.groupOffset, false};
    return {word, true}; // what the group held before the word stays where it was read
}

QByteArray Reader::keptSlice(const KeptStart& start, qsizetype end) const
{
    QByteArray out;
    if (start.brace)
        out += '{';
    out += data_.sliced(start.offset, std::max<qsizetype>(0, end - start.offset));
    return out;
}

// A piece of the file as the model keeps it: its font and colour numbers turned into
// numbers of lists that travel with it.
KeptRtf Reader::keep(QByteArrayView raw) const
{
    KeptRtf kept;
    if (raw.isEmpty())
        return kept;
    std::map<int, int> fonts, colours;
    RtfGroupCopy copy;
    copy.maxDepth = kMaxRtfGroupDepth;
    copy.font = [&](int source) {
        auto [it, fresh] = fonts.try_emplace(source, -1);
        if (fresh) {
            if (auto f = fonts_.find(source); f != fonts_.end()) {
                it->second = int(kept.fonts.size());
                kept.fonts.append({f->second.name, std::max(f->second.charset, 0)});
            }
        }
        return it->second;
    };
    copy.colour = [&](int source) {
        if (source <= 0)
            return 0;
        auto [it, fresh] = colours.try_emplace(source, 0);
        if (fresh) {
            if (const QColor c = colourAt(source); c.isValid()) {
                kept.colours.append(c);
                it->second = int(kept.colours.size());
            }
        }
        return it->second;
    };
    copyRtfGroup(raw, kept.rtf, copy);
    return kept;
}

void Reader::noteGroupWord(const rtf::Word& word, const RtfToken&, int)
{
    if (note_ && word.op == Op::Endnote)
        note_->endnote = true;
}

// A word inside a note: only what makes its plain text counts.
void Reader::noteWord(const RtfToken& t)
{
    if (const rtf::Word* w = rtf::findWord(t.word, rtf::Scope::Note)) {
        noteGroupWord(*w, t, 0);
        return;
    }
    const rtf::Word* w = rtf::findWord(t.word, rtf::Scope::Body);
    if (!w)
        return;
    switch (w->op) {
    case Op::ParagraphEnd:
    case Op::SectionEnd:
    case Op::RowEnd: noteText(QStringLiteral("\n")); break;
    case Op::CellEnd: noteText(QStringLiteral("\t")); break;
    case Op::Character: noteText(QString(w->argument == 0x2028 ? QChar(u'\n') : QChar(char16_t(w->argument)))); break;
    default: break;
    }
}

void Reader::noteText(const QString& text)
{
    if (note_ && note_->text.size() + text.size() <= kMaxNoteText)
        note_->text += text;
}

namespace {

// A note's mark as it is drawn: small and raised, like a superscript number, in an image
// twice the resolution it is shown at. An empty mark (the text before the note is the
// mark) is a pixel wide.
QImage noteMarkImage(const QString& mark, double pointSize, const QString& family, QSizeF& shown)
{
    const double pixels = std::clamp(pointSize, 1.0, 200.0) * 96 / 72;
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(pixels * 2 * 0.66))));
    const QFontMetricsF metrics(font);
    const double height = std::ceil(pixels * 2 * 0.8);
    const double width = mark.isEmpty() ? 2 : std::ceil(metrics.horizontalAdvance(mark)) + 2;
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!mark.isEmpty()) {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(1, metrics.ascent()), mark);
    }
    shown = QSizeF(width / 2, height / 2);
    return image;
}

} // namespace

// A shape with a picture shows it where the shape is anchored; the shape goes back as read.
void Reader::finishShape(qsizetype endOffset)
{
    std::unique_ptr<ShapeInfo> shape = std::move(shape_);
    const qsizetype end = std::min(endOffset, data_.size());
    if (!shape || !shape->hasPicture || tokens_.truncated() || end <= shape->start.offset || !charge(end - shape->start.offset))
        return;
    QTextImageFormat f = shape->format;
    f.merge(top().chr);
    f.setProperty(RichTextProperty::ShapeRtf, keep(keptSlice(shape->start, end)).toVariant());
    insertPicture(f, shape->image);
}

void Reader::finishNote(qsizetype endOffset)
{
    std::unique_ptr<NoteInfo> n = std::move(note_);
    const qsizetype end = std::min(endOffset, data_.size());
    // A note cut short by the end of the input, or beyond the budget, is left out.
    if (!n || tokens_.truncated() || end <= n->start.offset || !charge(end - n->start.offset))
        return;
    const QString mark = n->autoMark ? QString::number(n->endnote ? ++endnotes_ : ++footnotes_) : QString();
    QTextImageFormat f;
    // Where {\super\chftn} stands apart from its note, the mark's format is the object's.
    f.merge(n->autoMark ? noteMarkFormat_ : top().chr);
    f.setProperty(RichTextProperty::NoteRtf, keep(keptSlice(n->start, end)).toVariant());
    f.setProperty(RichTextProperty::NoteText, n->text.trimmed());
    f.setProperty(RichTextProperty::NoteKind, int(n->endnote ? NoteKind::Endnote : NoteKind::Footnote));
    f.setProperty(RichTextProperty::NoteMark, mark);
    const double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
        : doc_.defaultFont().pointSizeF() > 0 ? doc_.defaultFont().pointSizeF() : 12;
    QSizeF shown;
    const QImage image = noteMarkImage(mark, size, doc_.defaultFont().family(), shown);
    f.setWidth(shown.width());
    f.setHeight(shown.height());
    insertPicture(f, image);
}

} // namespace

Status readRtf(QByteArrayView data, QTextDocument& document, const RtfReadLimits& limits)
{
    if (!looksLikeRtf(data)) {
        PlainTextStream::load(document, data, StreamFormat::AnsiText);
        return Status::success();
    }
    Reader reader(data, document, limits);
    return reader.run();
}

} // namespace platform
