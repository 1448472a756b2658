#include "RtfVocabulary.h"

#include "RichTextProperties.h"

#include <QFont>
#include <QTextCharFormat>
#include <array>
#include <vector>

namespace platform::rtf {
namespace {

using G = Group;

constexpr int measure = kMaxMeasureTwips;
constexpr int prop(int p) { return p; }

// One line a word. Grouped by handler group; within a group, by what the words do.
const Word kWords[] = {
    // --- destinations ---
    {"fonttbl", G::Destination, Op::FontTable},
    {"colortbl", G::Destination, Op::ColourTable},
    {"stylesheet", G::Destination, Op::StyleSheet},
    {"revtbl", G::Destination, Op::RevisionTable},
    {"listtable", G::Destination, Op::ListTable},
    {"listoverridetable", G::Destination, Op::ListOverrideTable},
    {"pict", G::Destination, Op::Picture},
    {"shppict", G::Destination, Op::PictureContainer},
    {"shprslt", G::Destination, Op::PictureContainer},
    {"upr", G::Destination, Op::UnicodeAlternative},
    {"ud", G::Destination, Op::UnicodeCopy},
    {"object", G::Destination, Op::Object},
    {"result", G::Destination, Op::ObjectResult},
    {"field", G::Destination, Op::Field},
    {"fldinst", G::Destination, Op::FieldInstruction},
    {"fldrslt", G::Destination, Op::FieldResult},
    {"pn", G::Destination, Op::ParagraphNumbering},
    {"pntxta", G::Destination, Op::NumberingAfter},
    {"pntxtb", G::Destination, Op::NumberingBefore},
    // A character by its code means the same in every destination.
    {"u", G::Destination, Op::Unicode, 0, INT_MIN, INT_MAX, true},
    // Destinations whose content is never document text.
    {"info", G::Destination, Op::Skip}, {"header", G::Destination, Op::Skip},
    {"headerl", G::Destination, Op::Skip}, {"headerr", G::Destination, Op::Skip},
    {"headerf", G::Destination, Op::Skip}, {"footer", G::Destination, Op::Skip},
    {"footerl", G::Destination, Op::Skip}, {"footerr", G::Destination, Op::Skip},
    {"footerf", G::Destination, Op::Skip}, {"footnote", G::Destination, Op::Skip},
    {"annotation", G::Destination, Op::Skip}, {"atnid", G::Destination, Op::Skip},
    {"atnauthor", G::Destination, Op::Skip}, {"atndate", G::Destination, Op::Skip},
    {"atnref", G::Destination, Op::Skip}, {"pntext", G::Destination, Op::Skip},
    {"listtext", G::Destination, Op::Skip}, {"nonshppict", G::Destination, Op::Skip},
    {"shpinst", G::Destination, Op::Skip}, {"xe", G::Destination, Op::Skip},
    {"tc", G::Destination, Op::Skip}, {"txe", G::Destination, Op::Skip},
    {"rxe", G::Destination, Op::Skip}, {"template", G::Destination, Op::Skip},
    {"filetbl", G::Destination, Op::Skip}, {"private", G::Destination, Op::Skip},
    {"objdata", G::Destination, Op::Skip}, {"objclass", G::Destination, Op::Skip},
    {"objname", G::Destination, Op::Skip}, {"objtime", G::Destination, Op::Skip},
    {"objsect", G::Destination, Op::Skip}, {"objalias", G::Destination, Op::Skip},
    {"bkmkstart", G::Destination, Op::Skip}, {"bkmkend", G::Destination, Op::Skip},
    {"themedata", G::Destination, Op::Skip}, {"colorschememapping", G::Destination, Op::Skip},
    {"datastore", G::Destination, Op::Skip}, {"latentstyles", G::Destination, Op::Skip},
    {"rsidtbl", G::Destination, Op::Skip}, {"mmathPr", G::Destination, Op::Skip},
    {"generator", G::Destination, Op::Skip}, {"xmlnstbl", G::Destination, Op::Skip},
    {"listpicture", G::Destination, Op::Skip}, {"pgdsctbl", G::Destination, Op::Skip},
    {"picprop", G::Destination, Op::Skip}, {"blipuid", G::Destination, Op::Skip},
    {"userprops", G::Destination, Op::Skip}, {"fldtype", G::Destination, Op::Skip},
    {"datafield", G::Destination, Op::Skip}, {"formfield", G::Destination, Op::Skip},
    {"pnseclvl", G::Destination, Op::Skip}, {"ftnsep", G::Destination, Op::Skip},
    {"ftnsepc", G::Destination, Op::Skip}, {"ftncn", G::Destination, Op::Skip},
    {"aftnsep", G::Destination, Op::Skip}, {"aftnsepc", G::Destination, Op::Skip},
    {"aftncn", G::Destination, Op::Skip}, {"docvar", G::Destination, Op::Skip},
    {"wgrffmtfilter", G::Destination, Op::Skip}, {"passwordhash", G::Destination, Op::Skip},
    {"do", G::Destination, Op::Skip}, {"operator", G::Destination, Op::Skip},
    {"company", G::Destination, Op::Skip}, {"title", G::Destination, Op::Skip},
    {"subject", G::Destination, Op::Skip}, {"author", G::Destination, Op::Skip},
    {"keywords", G::Destination, Op::Skip}, {"comment", G::Destination, Op::Skip},
    {"doccomm", G::Destination, Op::Skip}, {"hlinkbase", G::Destination, Op::Skip},
    {"listname", G::Destination, Op::Skip}, {"levelnumbers", G::Destination, Op::Skip},
    {"mhtmltag", G::Destination, Op::Skip}, {"htmltag", G::Destination, Op::Skip},
    {"factoidname", G::Destination, Op::Skip}, {"ebcstart", G::Destination, Op::Skip},
    {"ebcend", G::Destination, Op::Skip},

    // --- header tables ---
    {"f", G::FontTable, Op::FontNumber},
    {"fcharset", G::FontTable, Op::FontCharset},
    {"cpg", G::FontTable, Op::FontCodePage},
    {"red", G::ColourTable, Op::ColourChannel, 0, 0, 255},
    {"green", G::ColourTable, Op::ColourChannel, 1, 0, 255},
    {"blue", G::ColourTable, Op::ColourChannel, 2, 0, 255},
    {"s", G::StyleSheet, Op::ParagraphStyle},
    {"cs", G::StyleSheet, Op::OtherStyle},
    {"ts", G::StyleSheet, Op::OtherStyle},
    {"ds", G::StyleSheet, Op::OtherStyle},
    {"list", G::ListTable, Op::List},
    {"listid", G::ListTable, Op::ListId},
    {"listlevel", G::ListTable, Op::ListLevel},
    {"levelnfc", G::ListTable, Op::LevelNumberFormat},
    {"levelnfcn", G::ListTable, Op::LevelNumberFormat},
    {"levelstartat", G::ListTable, Op::LevelStart, 0, kMinListStart, kMaxListStart},
    {"leveltext", G::ListTable, Op::LevelText},
    {"f", G::ListTable, Op::LevelFont},
    {"listoverride", G::ListOverrideTable, Op::ListOverride},
    {"listid", G::ListOverrideTable, Op::OverrideListId},
    {"ls", G::ListOverrideTable, Op::OverrideNumber},

    // --- pictures and objects ---
    {"pngblip", G::Picture, Op::PictureKind, int(PictureType::Png), INT_MIN, INT_MAX, true},
    {"jpegblip", G::Picture, Op::PictureKind, int(PictureType::Jpeg), INT_MIN, INT_MAX, true},
    {"emfblip", G::Picture, Op::PictureKind, int(PictureType::Emf), INT_MIN, INT_MAX, true},
    {"wmetafile", G::Picture, Op::PictureKind, int(PictureType::Wmf), INT_MIN, INT_MAX, true},
    {"dibitmap", G::Picture, Op::PictureKind, int(PictureType::Dib), INT_MIN, INT_MAX, true},
    {"wbitmap", G::Picture, Op::PictureKind, int(PictureType::Bitmap), INT_MIN, INT_MAX, true},
    {"picw", G::Picture, Op::PictureMeasure, int(PictureMeasure::Width)},
    {"pich", G::Picture, Op::PictureMeasure, int(PictureMeasure::Height)},
    {"picwgoal", G::Picture, Op::PictureMeasure, int(PictureMeasure::GoalWidth)},
    {"pichgoal", G::Picture, Op::PictureMeasure, int(PictureMeasure::GoalHeight)},
    {"picscalex", G::Picture, Op::PictureMeasure, int(PictureMeasure::ScaleX)},
    {"picscaley", G::Picture, Op::PictureMeasure, int(PictureMeasure::ScaleY)},
    {"wbmbitspixel", G::Picture, Op::PictureMeasure, int(PictureMeasure::BitsPerPixel)},
    {"wbmwidthbytes", G::Picture, Op::PictureMeasure, int(PictureMeasure::WidthBytes)},
    {"objw", G::Object, Op::ObjectSize, 0},
    {"objh", G::Object, Op::ObjectSize, 1},

    // --- old-style paragraph numbering (\pn) ---
    {"pnlvlblt", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::Bullet)},
    {"pndec", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::Arabic)},
    {"pnlcltr", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::LowerLetter)},
    {"pnucltr", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::UpperLetter)},
    {"pnlcrm", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::LowerRoman)},
    {"pnucrm", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::UpperRoman)},
    {"pnlvlcont", G::ParagraphNumbering, Op::NumberingKind, int(Numbering::None)},
    {"pnstart", G::ParagraphNumbering, Op::NumberingStart, 0, kMinListStart, kMaxListStart},
    {"pnf", G::ParagraphNumbering, Op::NumberingFont},

    // --- document ---
    {"ansicpg", G::Document, Op::CodePage, 0, INT_MIN, INT_MAX, true},
    {"ansi", G::Document, Op::CodePage, 1252, INT_MIN, INT_MAX, true},
    {"mac", G::Document, Op::CodePage, 10000},
    {"pc", G::Document, Op::CodePage, 437},
    {"pca", G::Document, Op::CodePage, 850},
    {"deff", G::Document, Op::DefaultFont, 0, INT_MIN, INT_MAX, true},
    {"uc", G::Document, Op::UnicodeSkip, 0, 0, kMaxUnicodeSkip, true},

    // --- special characters and breaks ---
    {"par", G::Special, Op::ParagraphEnd, 0, INT_MIN, INT_MAX, true},
    {"sect", G::Special, Op::ParagraphEnd},
    {"page", G::Special, Op::PageBreak, 0, INT_MIN, INT_MAX, true},
    {"line", G::Special, Op::Character, 0x2028, INT_MIN, INT_MAX, true},
    {"tab", G::Special, Op::Character, '\t', INT_MIN, INT_MAX, true},
    {"emdash", G::Special, Op::Character, 0x2014},
    {"endash", G::Special, Op::Character, 0x2013},
    {"emspace", G::Special, Op::Character, 0x2003},
    {"enspace", G::Special, Op::Character, 0x2002},
    {"qmspace", G::Special, Op::Character, 0x2005},
    {"bullet", G::Special, Op::Character, 0x2022},
    {"lquote", G::Special, Op::Character, 0x2018},
    {"rquote", G::Special, Op::Character, 0x2019},
    {"ldblquote", G::Special, Op::Character, 0x201C},
    {"rdblquote", G::Special, Op::Character, 0x201D},
    {"zwj", G::Special, Op::Character, 0x200D},
    {"zwnj", G::Special, Op::Character, 0x200C},
    {"ltrmark", G::Special, Op::Character, 0x200E},
    {"rtlmark", G::Special, Op::Character, 0x200F},

    // --- tables ---
    {"trowd", G::Table, Op::RowDefaults, 0, INT_MIN, INT_MAX, true},
    {"cellx", G::Table, Op::CellEdge, 0, -measure, measure, true},
    {"trleft", G::Table, Op::RowLeft, 0, -measure, measure, true},
    {"trgaph", G::Table, Op::CellGap, 0, 0, kMaxCellGapTwips, true},
    {"intbl", G::Table, Op::InTable, 0, INT_MIN, INT_MAX, true},
    {"cell", G::Table, Op::CellEnd, 0, INT_MIN, INT_MAX, true},
    {"row", G::Table, Op::RowEnd, 0, INT_MIN, INT_MAX, true},
    {"nestcell", G::Table, Op::NestedCellEnd},
    {"nestrow", G::Table, Op::NestedRowEnd},

    // --- character formatting ---
    {"plain", G::Character, Op::Plain, 0, INT_MIN, INT_MAX, true},
    {"b", G::Character, Op::Bold, 0, INT_MIN, INT_MAX, true},
    {"i", G::Character, Op::Italic, 0, INT_MIN, INT_MAX, true},
    {"strike", G::Character, Op::Strike, 0, INT_MIN, INT_MAX, true},
    {"striked", G::Character, Op::Strike},
    {"fs", G::Character, Op::FontSize, 0, INT_MIN, INT_MAX, true},
    {"f", G::Character, Op::Font, 0, INT_MIN, INT_MAX, true},
    {"cf", G::Character, Op::Colour, 0, INT_MIN, INT_MAX, true},
    {"highlight", G::Character, Op::Background, 0, INT_MIN, INT_MAX, true},
    {"cb", G::Character, Op::Background},
    {"chcbpat", G::Character, Op::Background},
    {"super", G::Character, Op::VerticalAlignment, int(QTextCharFormat::AlignSuperScript), INT_MIN, INT_MAX, true},
    {"sub", G::Character, Op::VerticalAlignment, int(QTextCharFormat::AlignSubScript), INT_MIN, INT_MAX, true},
    {"nosupersub", G::Character, Op::NoSuperSub},
    {"caps", G::Character, Op::Capitals, int(QFont::AllUppercase), INT_MIN, INT_MAX, true},
    {"scaps", G::Character, Op::Capitals, int(QFont::SmallCaps), INT_MIN, INT_MAX, true},
    {"v", G::Character, Op::Flag, prop(RichTextProperty::Hidden), INT_MIN, INT_MAX, true},
    {"protect", G::Character, Op::Flag, prop(RichTextProperty::Protected), INT_MIN, INT_MAX, true},
    {"disabled", G::Character, Op::Flag, prop(RichTextProperty::Disabled), INT_MIN, INT_MAX, true},
    {"revised", G::Character, Op::Flag, prop(RichTextProperty::Revised), INT_MIN, INT_MAX, true},
    {"revauth", G::Character, Op::RevisionAuthor, 0, INT_MIN, INT_MAX, true},
    {"kerning", G::Character, Op::Kerning, 0, INT_MIN, INT_MAX, true},
    {"expndtw", G::Character, Op::Spacing, 1, -kMaxSpacingTwips, kMaxSpacingTwips, true},
    {"expnd", G::Character, Op::Spacing, 5, -kMaxSpacingTwips / 5, kMaxSpacingTwips / 5, true},
    {"cs", G::Character, Op::Ignored, 0, INT_MIN, INT_MAX, false, true}, // a character style: its formats follow
    {"ts", G::Character, Op::Ignored, 0, INT_MIN, INT_MAX, false, true},
    {"ulnone", G::Character, Op::UnderlineNone},
    {"ulc", G::Character, Op::UnderlineColour, 0, INT_MIN, INT_MAX, true, true},
    {"ul", G::Character, Op::Underline, int(UnderlineKind::Single), INT_MIN, INT_MAX, true},
    {"ulw", G::Character, Op::Underline, int(UnderlineKind::Word), INT_MIN, INT_MAX, true},
    {"uldb", G::Character, Op::Underline, int(UnderlineKind::Double), INT_MIN, INT_MAX, true},
    {"uld", G::Character, Op::Underline, int(UnderlineKind::Dotted), INT_MIN, INT_MAX, true},
    {"uldash", G::Character, Op::Underline, int(UnderlineKind::Dash), INT_MIN, INT_MAX, true},
    {"uldashd", G::Character, Op::Underline, int(UnderlineKind::DashDot), INT_MIN, INT_MAX, true},
    {"uldashdd", G::Character, Op::Underline, int(UnderlineKind::DashDotDot), INT_MIN, INT_MAX, true},
    {"ulwave", G::Character, Op::Underline, int(UnderlineKind::Wave), INT_MIN, INT_MAX, true},
    {"ulth", G::Character, Op::Underline, int(UnderlineKind::Thick), INT_MIN, INT_MAX, true},
    {"ulhair", G::Character, Op::Underline, int(UnderlineKind::Hairline), INT_MIN, INT_MAX, true},
    {"ululdbwave", G::Character, Op::Underline, int(UnderlineKind::DoubleWave), INT_MIN, INT_MAX, true},
    {"ulhwave", G::Character, Op::Underline, int(UnderlineKind::HeavyWave), INT_MIN, INT_MAX, true},
    {"ulldash", G::Character, Op::Underline, int(UnderlineKind::LongDash), INT_MIN, INT_MAX, true},
    {"ulthdash", G::Character, Op::Underline, int(UnderlineKind::ThickDash), INT_MIN, INT_MAX, true},
    {"ulthdashd", G::Character, Op::Underline, int(UnderlineKind::ThickDashDot), INT_MIN, INT_MAX, true},
    {"ulthdashdd", G::Character, Op::Underline, int(UnderlineKind::ThickDashDotDot), INT_MIN, INT_MAX, true},
    {"ulthd", G::Character, Op::Underline, int(UnderlineKind::ThickDotted), INT_MIN, INT_MAX, true},
    {"ulthldash", G::Character, Op::Underline, int(UnderlineKind::ThickLongDash), INT_MIN, INT_MAX, true},

    // --- paragraph formatting ---
    {"pard", G::Paragraph, Op::ParagraphDefaults, 0, INT_MIN, INT_MAX, true},
    {"ql", G::Paragraph, Op::Align, int(Qt::AlignLeft)},
    {"qr", G::Paragraph, Op::Align, int(Qt::AlignRight), INT_MIN, INT_MAX, true},
    {"qc", G::Paragraph, Op::Align, int(Qt::AlignHCenter), INT_MIN, INT_MAX, true},
    {"qj", G::Paragraph, Op::Align, int(Qt::AlignJustify), INT_MIN, INT_MAX, true},
    {"qd", G::Paragraph, Op::Align, int(Qt::AlignJustify)},
    {"li", G::Paragraph, Op::LeftIndent, 0, -measure, measure, true},
    {"lin", G::Paragraph, Op::LeftIndent, 0, -measure, measure},
    {"ri", G::Paragraph, Op::RightIndent, 0, -measure, measure, true},
    {"rin", G::Paragraph, Op::RightIndent, 0, -measure, measure},
    {"fi", G::Paragraph, Op::FirstIndent, 0, -measure, measure, true},
    {"sb", G::Paragraph, Op::SpaceBefore, 0, 0, measure, true},
    {"sa", G::Paragraph, Op::SpaceAfter, 0, 0, measure, true},
    {"sl", G::Paragraph, Op::LineSpacing, 0, -measure, measure, true},
    {"slmult", G::Paragraph, Op::LineMultiple, 0, INT_MIN, INT_MAX, true},
    {"keepn", G::Paragraph, Op::KeepFlag, int(ParagraphFlag::KeepWithNext), INT_MIN, INT_MAX, true},
    {"keep", G::Paragraph, Op::KeepFlag, int(ParagraphFlag::KeepTogether), INT_MIN, INT_MAX, true},
    {"pagebb", G::Paragraph, Op::KeepFlag, int(ParagraphFlag::PageBreakBefore), INT_MIN, INT_MAX, true},
    {"rtlpar", G::Paragraph, Op::Direction, 1, INT_MIN, INT_MAX, true},
    {"ltrpar", G::Paragraph, Op::Direction, 0},
    {"s", G::Paragraph, Op::Style, 0, 0, INT_MAX, true},
    {"tqr", G::Paragraph, Op::TabKind, TabStop::Right, INT_MIN, INT_MAX, true},
    {"tqc", G::Paragraph, Op::TabKind, TabStop::Center, INT_MIN, INT_MAX, true},
    {"tqdec", G::Paragraph, Op::TabKind, TabStop::Decimal, INT_MIN, INT_MAX, true},
    {"tldot", G::Paragraph, Op::TabLeader, TabStop::Dots, INT_MIN, INT_MAX, true},
    {"tlhyph", G::Paragraph, Op::TabLeader, TabStop::Hyphens, INT_MIN, INT_MAX, true},
    {"tlul", G::Paragraph, Op::TabLeader, TabStop::Underline, INT_MIN, INT_MAX, true},
    {"tlth", G::Paragraph, Op::TabLeader, TabStop::Thick, INT_MIN, INT_MAX, true},
    {"tleq", G::Paragraph, Op::TabLeader, TabStop::EqualSign, INT_MIN, INT_MAX, true},
    {"tx", G::Paragraph, Op::TabPosition, 0, 0, measure, true},
    {"tb", G::Paragraph, Op::TabPosition, 1, 0, measure, true},
    {"ls", G::Paragraph, Op::ListNumber, 0, INT_MIN, INT_MAX, true},
    {"ilvl", G::Paragraph, Op::ListLevelNumber, 0, 0, kMaxListLevel, true},
};

// Open addressing over the names: a word is looked up once per appearance, so the
// lookup is a hash, a compare and an array read.
class Index {
public:
    Index()
    {
        for (const Word& w : kWords) {
            Name& name = slotOf(w.name);
            if (w.group == Group::Destination)
                name.destination = &w;
            else if (!name.byScope[size_t(scopeOf(w.group))])
                name.byScope[size_t(scopeOf(w.group))] = &w;
            if (w.written)
                written_[size_t(w.op)].push_back({w.argument, '\\' + w.name.toByteArray()});
        }
    }

    const Word* find(QByteArrayView name, Scope scope) const
    {
        for (size_t slot = hash(name) & kMask; slots_[slot].name.data(); slot = (slot + 1) & kMask)
            if (slots_[slot].name == name)
                return slots_[slot].destination ? slots_[slot].destination : slots_[slot].byScope[size_t(scope)];
        return nullptr;
    }

    const QByteArray& wordFor(Op op, int argument) const
    {
        static const QByteArray none;
        for (const auto& [value, spelled] : written_[size_t(op)])
            if (value == argument)
                return spelled;
        Q_ASSERT_X(false, "wordFor", "no word is written for this operation");
        return none;
    }

private:
    static constexpr size_t kSlots = 1024; // a little over three times the names
    static constexpr size_t kMask = kSlots - 1;
    static constexpr size_t kScopes = size_t(Scope::Other) + 1;

    struct Name {
        QByteArrayView name;
        const Word* destination = nullptr;
        std::array<const Word*, kScopes> byScope{};
    };

    static size_t hash(QByteArrayView name)
    {
        size_t h = 2166136261u;
        for (char c : name)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    Name& slotOf(QByteArrayView name)
    {
        size_t slot = hash(name) & kMask;
        while (slots_[slot].name.data() && slots_[slot].name != name)
            slot = (slot + 1) & kMask;
        slots_[slot].name = name;
        return slots_[slot];
    }

    std::array<Name, kSlots> slots_{};
    std::array<std::vector<std::pair<int, QByteArray>>, size_t(Op::End)> written_;
};

const Index& index()
{
    static const Index built;
    return built;
}

} // namespace

Scope scopeOf(Group group)
{
    switch (group) {
    case Group::FontTable: return Scope::FontTable;
    case Group::ColourTable: return Scope::ColourTable;
    case Group::StyleSheet: return Scope::StyleSheet;
    case Group::ListTable: return Scope::ListTable;
    case Group::ListOverrideTable: return Scope::ListOverrideTable;
    case Group::Picture: return Scope::Picture;
    case Group::Object: return Scope::Object;
    case Group::ParagraphNumbering: return Scope::ParagraphNumbering;
    case Group::Document:
    case Group::Special:
    case Group::Table:
    case Group::Character:
    case Group::Paragraph: return Scope::Body;
    case Group::Destination: return Scope::Other;
    }
    return Scope::Other;
}

std::span<const Word> vocabulary()
{
    return kWords;
}

const Word* findWord(QByteArrayView name, Scope scope)
{
    return index().find(name, scope);
}

const QByteArray& wordFor(Op op, int argument)
{
    return index().wordFor(op, argument);
}

} // namespace platform::rtf
