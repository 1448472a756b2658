#pragma once
// What QTextDocument cannot hold on its own, kept as user properties of its formats.
//
// The model is a QTextDocument. Where Qt has an equivalent the Qt attribute is set too
// (so Qt's own layout and drawing come close), but the property below is what the
// streams read and write and what the control's own layout and drawing obey:
//   - underline kinds Qt cannot draw (thick, double, word, ...) and their colour code;
//   - character set of a run (symbol fonts keep their 8-bit codes as U+0000..U+00FF);
//   - protected, hidden, disabled, revised with its author, kerning threshold;
//   - RTF space before/after (Qt collapses adjacent margins, RTF adds them);
//   - line-spacing rule with its raw value, numbering kind and style, keep-with-next,
//     page break before and the hard page break that \page makes;
//   - a numbered paragraph's list label (template and font), tab leaders, paragraph
//     shading, a field's lock flags;
//   - original picture bytes and sizes, opaque embedded objects;
//   - what the control does not model, kept as the RTF it was read as (a KeptRtf):
//     footnotes and endnotes (objects at their mark), floating shapes around a picture,
//     and per section the page settings, headers and footers.
// Code that changes one of the paired values (space, line spacing, numbering, page
// breaks, underline) uses the setters here so the Qt attribute and the property agree.

#include <QByteArray>
#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextImageFormat>
#include <QList>
#include <array>

namespace platform {

namespace RichTextProperty {
enum : int {
    // --- character (QTextCharFormat) ---
    UnderlineKind = QTextFormat::UserProperty + 1, // int, UnderlineKind values; absent = none
    UnderlineColourCode,    // int 0..15, the control's underline colour code (0 automatic)
    CharSet,                // int, RTF \fcharset of the run's font (0 ANSI, 1 default, 2 symbol, ...)
    Protected,              // bool
    Hidden,                 // bool
    Disabled,               // bool
    Revised,                // bool
    RevisionAuthor,         // int, index into the document's revision-author table
    KerningThreshold,       // int, half-points (\kerningN); 0 off
    CharSpacingTwips,       // int, \expndtw (Qt letter spacing holds the same in points)
    ObjectId,               // int > 0: the run is the shown result of embedded object N
    ObjectData,             // QByteArray: the object group's RTF up to its \result (every run of the result)
    FieldInstruction,       // QString: instruction of a field other than HYPERLINK (every run of the result)
    FieldId,                // int > 0: the run is the result of field N
    ObjectResultless,       // bool: placeholder of an object that had no \result (not written)
    FieldFlags,             // int, FieldFlag bits of the field the run is the result of
    // A footnote or endnote: an image object (U+FFFC) at its reference, drawn as its mark.
    NoteRtf,                // QVariantMap, the note's group as read (a KeptRtf, RtfGroupCopy.h)
    NoteText,               // QString, the note's text, paragraphs joined by '\n'
    NoteKind,               // int, NoteKind values
    NoteMark,               // QString, the mark shown: its number when numbered automatically
                            // (\chftn before the note), empty when the text before it is the mark
    ShapeRtf,               // QVariantMap: the picture is a floating shape's (\shp), shown inline at
                            // its anchor; the shape's group as read (a KeptRtf, RtfGroupCopy.h)
    RevisionPriorColour,    // QColor: the run's own colour before it was marked revised (not written)

    // --- paragraph (QTextBlockFormat) ---
    SpaceBeforeTwips = QTextFormat::UserProperty + 40, // int, \sbN
    SpaceAfterTwips,        // int, \saN
    LineSpacingRule,        // int, LineSpacingRule values
    LineSpacingValue,       // int, the raw value the rule reads (twips, or 1/20 lines for Multiple)
    KeepWithNext,           // bool, \keepn
    KeepTogether,           // bool, \keep
    PageBreakBefore,        // bool, \pagebb (paragraph format)
    HardPageBreak,          // bool, a \page precedes this paragraph (not a paragraph format)
    Numbering,              // int, Numbering values (the control's wNumbering)
    NumberingStyle,         // int, NumberingStyle values (the control's wNumberingStyle)
    NumberingStart,         // int, first number (default 1)
    NumberingTabTwips,      // int, distance from the number to the text
    NumberingLevel,         // int, 0-based list level (\ilvl)
    LeftIndentTwips,        // int, \liN (may be negative; Qt's left margin clamps at 0)
    RightIndentTwips,       // int, \riN
    FirstLineIndentTwips,   // int, \fiN, relative to the left indent
    TabStops,               // QString, see tabStops()
    StyleIndex,             // int, \sN
    // The list label of a numbered paragraph (see ListLabel below for how to draw it):
    ListLevelText,          // QString, the label template: "%N" (N = 1..9) is the number of
                            // list level N, "%%" a percent sign, the rest literal text; so
                            // "%1.%2." shows "3.1." at level 2. A bullet level holds its bullet.
                            // Absent: the template Numbering and NumberingStyle give.
    ListLabelFont,          // QString, the face the label is drawn in; absent: the paragraph's
    ShadingPercent,         // int, \shadingN in hundredths of a percent; present only with
                            // ShadingPatternColour/ShadingBackColour: the Qt background is the
                            // pattern colour laid over the back colour by that much
    ShadingPatternColour,   // QColor, \cfpat (absent: black)
    ShadingBackColour,      // QColor, \cbpat (absent: white); without \shading the Qt background is \cbpat
    SectionRtf,             // QVariantMap: a new section starts at this paragraph; its section
                            // properties, headers and footers as read (a KeptRtf, RtfGroupCopy.h)

    // --- tables (QTextTableFormat) ---
    TableCellEdges = QTextFormat::UserProperty + 70, // QString, comma-separated \cellxN of the first row
    TableRowLeftTwips,      // int, \trleftN
    TableCellGapTwips,      // int, \trgaphN

    // --- pictures (QTextImageFormat) ---
    PictureType = QTextFormat::UserProperty + 80, // int, PictureType values
    PictureData,            // QByteArray, the picture's original bytes as the file held them
    PictureWidth,           // int, \picw (pixels, or 0.01 mm for metafiles)
    PictureHeight,          // int, \pich
    PictureGoalWidthTwips,  // int, \picwgoal
    PictureGoalHeightTwips, // int, \pichgoal
    PictureScaleX,          // int, percent (default 100)
    PictureScaleY,          // int, percent (default 100)
    PictureMetafileMode,    // int, \wmetafileN mapping mode / \wbitmapN type
    PictureBitsPerPixel,    // int, \wbmbitspixel (device-dependent bitmaps)
    PictureWidthBytes,      // int, \wbmwidthbytes
};
} // namespace RichTextProperty

// Dynamic property of the QTextDocument: the revision authors (QStringList) that
// RichTextProperty::RevisionAuthor indexes.
inline constexpr char kRevisionAuthorsProperty[] = "richTextRevisionAuthors";
// Dynamic property of the QTextDocument: what the control does not model of its pages,
// as read (a KeptRtf as QVariantMap, RtfGroupCopy.h): the document's page and note
// settings, the first section's properties, headers, footers and note separators.
// Written back unchanged; later sections carry theirs in RichTextProperty::SectionRtf.
inline constexpr char kSectionRtfProperty[] = "richTextSectionRtf";
// Dynamic property of the QTextDocument: the distance of its default tab stops in twips
// (\deftabN); absent when the file named none. The reader also sets the document's
// default text option to it.
inline constexpr char kDefaultTabProperty[] = "richTextDefaultTabTwips";
// Dynamic property of the QTextDocument: the stylesheet's paragraph style names
// (QVariantMap from the \sN number as text to the name) that StyleIndex refers to.
inline constexpr char kStyleNamesProperty[] = "richTextStyleNames";

// The control's underline types (low nibble of bUnderlineType, and beyond).
enum class UnderlineKind : int {
    None = 0, Single = 1, Word = 2, Double = 3, Dotted = 4, Dash = 5, DashDot = 6,
    DashDotDot = 7, Wave = 8, Thick = 9, Hairline = 10, DoubleWave = 11, HeavyWave = 12,
    LongDash = 13, ThickDash = 14, ThickDashDot = 15, ThickDashDotDot = 16,
    ThickDotted = 17, ThickLongDash = 18,
};

// bLineSpacingRule of the control.
enum class LineSpacingRule : int {
    Single = 0, OneAndHalf = 1, Double = 2, AtLeast = 3, Exactly = 4, Multiple = 5,
};

// wNumbering of the control.
enum class Numbering : int {
    None = 0, Bullet = 1, Arabic = 2, LowerLetter = 3, UpperLetter = 4,
    LowerRoman = 5, UpperRoman = 6, HollowBlock = 7, SmallBullet = 8,
};

// wNumberingStyle of the control.
enum class NumberingStyle : int {
    Parenthesis = 0x000, Enclosed = 0x100, Period = 0x200, Plain = 0x300, NoNumber = 0x400,
};

// Bits of RichTextProperty::FieldFlags: the field is locked against updates, its
// result is out of date, its result was edited (\fldlock, \flddirty, \fldedit).
enum FieldFlag : int { FieldLocked = 1, FieldDirty = 2, FieldEdited = 4 };

enum class NoteKind : int { Footnote = 1, Endnote = 2 };

enum class PictureType : int {
    Png = 1, Jpeg, Emf, Wmf, Dib, Bitmap,
};

// Text colour of underline colour code 0..15 (0 automatic: invalid colour, the text's).
QColor underlineColourForCode(int code);
// The code whose colour equals `colour`, or -1.
int underlineCodeForColour(const QColor& colour);

// A tab stop: position from the left indent's origin, kind and leader.
struct TabStop {
    enum Kind : char { Left = 'l', Center = 'c', Right = 'r', Decimal = 'd', Bar = 'b' };
    // The letters are how the TabStops property spells them, not the glyphs to draw:
    // Thick is a thick rule, EqualSign a row of "=".
    enum Leader : char { NoLeader = 0, Dots = '.', Hyphens = '-', Underline = '_', Thick = 't', EqualSign = '=' };
    int twips = 0;
    Kind kind = Left;
    Leader leader = NoLeader;
    bool operator==(const TabStop&) const = default;
};

// Paired setters: the property and the nearest Qt attribute together.
void setUnderline(QTextCharFormat& format, UnderlineKind kind, int colourCode = 0);
UnderlineKind underlineKind(const QTextCharFormat& format);

void setSpaceBefore(QTextBlockFormat& format, int twips);
void setSpaceAfter(QTextBlockFormat& format, int twips);
int spaceBeforeTwips(const QTextBlockFormat& format);
int spaceAfterTwips(const QTextBlockFormat& format);

void setLineSpacing(QTextBlockFormat& format, LineSpacingRule rule, int value);
LineSpacingRule lineSpacingRule(const QTextBlockFormat& format);
int lineSpacingValue(const QTextBlockFormat& format);

// Indents in twips; the properties keep negative values Qt's margins cannot.
void setIndents(QTextBlockFormat& format, int left, int firstLine, int right);
int leftIndentTwips(const QTextBlockFormat& format);
int firstLineIndentTwips(const QTextBlockFormat& format);
int rightIndentTwips(const QTextBlockFormat& format);

void setTabStops(QTextBlockFormat& format, const QList<TabStop>& stops);
QList<TabStop> tabStops(const QTextBlockFormat& format);

void setPageBreakBefore(QTextBlockFormat& format, bool on);
void setHardPageBreak(QTextBlockFormat& format, bool on);
// True when layout must start this paragraph on a new page (either kind).
bool startsNewPage(const QTextBlockFormat& format);

// Numbering of a paragraph. The properties are what counts; the reader also joins
// numbered paragraphs into QTextLists of the nearest style so Qt shows a marker.
// numbering(block) falls back to the block's QTextList when the property is absent.
// A change of kind or style drops the paragraph's own label template and font, which
// belonged to the old numbering.
void setNumbering(QTextBlockFormat& format, Numbering kind, NumberingStyle style, int start = 1);
Numbering numbering(const QTextBlock& block);
NumberingStyle numberingStyle(const QTextBlock& block);
int numberingStart(const QTextBlock& block);
// The QTextListFormat style nearest to `kind` (Disc for bullets).
int qtListStyle(Numbering kind);

// The label of a numbered paragraph, everything needed to draw it:
//   kind, style  Numbering and NumberingStyle (the number style of the paragraph's level)
//   level        NumberingLevel, 0-based; the paragraph's own number is placeholder %(level+1)
//   start        NumberingStart, the first number of the level
//   levelText    ListLevelText, or the template kind and style give ("%1." for Period at
//                level 0, "(%2)" for Enclosed at level 1, the bullet for bullets)
//   font         ListLabelFont; empty: draw in the paragraph's first character format
//   prefix()     the template's text before its first placeholder ("" for "%1.%2.")
//   suffix()     the template's text after its last placeholder ("." for "%1.%2.")
//   bullet()     the text a bullet level shows (its template), empty for numbers
// ListCounter turns a run of paragraphs into the label texts they show.
struct ListLabel {
    Numbering kind = Numbering::None;
    NumberingStyle style = NumberingStyle::Period;
    int level = 0;
    int start = 1;
    QString levelText;
    QString font;
    QString prefix() const;
    QString suffix() const;
    QString bullet() const;
};
// kind None when the paragraph is not numbered.
ListLabel listLabel(const QTextBlock& block);
// The template a level of `kind` and `style` shows when the file gave none.
QString defaultListLevelText(Numbering kind, NumberingStyle style, int level);
QChar bulletOf(Numbering kind);
bool isBulletKind(Numbering kind);
// `n` in the number style of `kind`: letters and Roman numerals for 1..3999 (a, ..., z,
// aa, ...), decimal otherwise and for every other kind.
QString formatListNumber(qint64 n, Numbering kind);
// A template in its pieces: literal text (level -1, "%%" already a "%") and placeholders
// (level 0..8 for %1..%9), in order.
struct ListLevelTextPiece {
    QString text;
    int level = -1;
};
QList<ListLevelTextPiece> splitListLevelText(const QString& levelText);
// The template with each %N replaced by numbers[N-1] in kinds[N-1]'s style.
QString expandListLevelText(const QString& levelText, const std::array<qint64, 9>& numbers,
                            const std::array<Numbering, 9>& kinds);

// Numbers paragraphs as a reader of the document sees them. Feed the paragraphs in
// document order; a list is a run of consecutive numbered paragraphs in one text
// frame or table cell. A paragraph continues the run unless its level already holds
// another kind, style, start or template there; a paragraph at a level restarts the
// deeper levels.
class ListCounter {
public:
    struct Step {
        QString label;        // the label text, empty when the paragraph is not numbered
        bool newList = false; // the paragraph starts a new run
        int level = 0;
        qint64 number = 0;    // the paragraph's own number
    };
    Step next(const QTextBlock& block);
    // The next paragraph starts a new run whatever it is.
    void reset() { running_ = false; }

private:
    struct Level {
        bool used = false;
        Numbering kind = Numbering::None;
        NumberingStyle style = NumberingStyle::Period;
        int start = 1;
        QString levelText;
        bool counting = false;
        qint64 number = 0;
    };
    std::array<Level, 9> levels_{};
    bool running_ = false;
    QTextBlock last_;
};

// The face a character format names: Qt keeps it in either of two properties,
// depending on the setter used. Empty when the format names none.
QString fontFace(const QTextCharFormat& format);

} // namespace platform
