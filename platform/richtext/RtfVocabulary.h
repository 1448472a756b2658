#pragma once
// The RTF control words the reader understands and the writer writes: one table, so a
// word the reader keeps is one the writer can write back under the same name.
//
// Each entry names a word, the group of the reader's handlers it belongs to (which is
// also where it means something: the font table's \f is not the text's \f), the
// operation and its argument, and the range its parameter is clamped to before any
// handler sees it. The writer asks for the spelling of an operation (and argument);
// where several words read the same (\highlight, \cb, \chcbpat) one of them is marked
// as the one written.

#include <QByteArray>
#include <QByteArrayView>
#include <climits>
#include <span>

namespace platform::rtf {

// Parameter clamps: what lies beyond is no document a word processor makes.
inline constexpr int kMaxMeasureTwips = 31680;   // 22 inches: indents, spacing, tab stops, cell edges
inline constexpr int kMaxCellGapTwips = 1440;    // half the space between cells
inline constexpr int kMinFontHalfPoints = 2;     // \fsN: 1 to 1638 points
inline constexpr int kMaxFontHalfPoints = 3276;
inline constexpr int kDefaultFontHalfPoints = 24; // the size of text without \fs: 12 points
inline constexpr int kMaxSpacingTwips = 32767;   // character spacing
inline constexpr int kMaxUnicodeSkip = 16;       // \ucN: fallback characters after \uN
inline constexpr int kMaxListLevel = 8;          // \ilvl: nine levels
inline constexpr int kMinListStart = 0;          // \levelstartat, \pnstart
inline constexpr int kMaxListStart = 32767;
inline constexpr int kMaxPictureScale = 10000;   // percent
inline constexpr int kMaxTableNesting = 8;       // \itapN: tables in tables

// The reader's handler groups. Destination words (and \u) act wherever they appear;
// the words of a header table only inside it; the body groups only in the text.
enum class Group : unsigned char {
    Destination, FontTable, ColourTable, StyleSheet, ListTable, ListOverrideTable,
    Picture, Object, ParagraphNumbering, Document, Special, Table, Character, Paragraph, Field,
    Section, Note,
};

enum class Op : unsigned char {
    // Destination
    FontTable, ColourTable, StyleSheet, RevisionTable, ListTable, ListOverrideTable,
    Picture, PictureContainer, UnicodeAlternative, UnicodeCopy, Object, ObjectResult,
    Field, FieldInstruction, FieldResult, ParagraphNumbering, NumberingAfter, NumberingBefore,
    Skip, Unicode, NestedTableProperties, Note, SectionGroup, Shape, ShapeInstructions, ShapeResult,
    // FontTable
    FontNumber, FontCharset, FontCodePage,
    // ColourTable (argument: 0 red, 1 green, 2 blue)
    ColourChannel,
    // StyleSheet
    ParagraphStyle, OtherStyle,
    // ListTable
    List, ListId, ListLevel, LevelNumberFormat, LevelStart, LevelText, LevelFont,
    // ListOverrideTable
    ListOverride, OverrideListId, OverrideNumber,
    // Picture (PictureKind: argument PictureType; PictureMeasure: argument PictureMeasure)
    PictureKind, PictureMeasure,
    // Object (argument: 0 width, 1 height)
    ObjectSize,
    // ParagraphNumbering (NumberingKind: argument Numbering)
    NumberingKind, NumberingStart, NumberingFont,
    // Document (CodePage: argument the code page, 0 = the parameter)
    CodePage, DefaultFont, UnicodeSkip, DefaultTab,
    // Special (Character: argument the UTF-16 code)
    ParagraphEnd, PageBreak, Character, NoteMark, SectionEnd,
    // Table
    RowDefaults, CellEdge, RowLeft, CellGap, InTable, CellEnd, RowEnd, NestedCellEnd, NestedRowEnd, NestingLevel,
    CellMerge, // argument: the CellMerge bit
    // Character (Flag: argument the RichTextProperty; Capitals: QFont::Capitalization;
    // VerticalAlignment: QTextCharFormat::VerticalAlignment; Spacing: 1 twips, 5 quarter points;
    // Underline: UnderlineKind)
    Plain, Bold, Italic, Strike, FontSize, Font, Colour, Background, VerticalAlignment, NoSuperSub,
    Capitals, Flag, RevisionAuthor, Kerning, Spacing, Underline, UnderlineNone, UnderlineColour, Ignored,
    // Paragraph (Align: Qt::Alignment; KeepFlag: ParagraphFlag; Direction: 1 right to left;
    // TabKind, TabLeader: the TabStop letter; TabPosition: 0 \tx, 1 \tb)
    ParagraphDefaults, Align, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
    LineSpacing, LineMultiple, KeepFlag, Direction, Style, TabKind, TabLeader, TabPosition,
    ListNumber, ListLevelNumber, ShadingBack, ShadingPattern, Shading,
    // Field (FieldFlag: argument the FieldFlag bit)
    FieldFlag,
    // Section: page, section and note settings the model keeps as they were written
    SectionWord,
    // Note (inside \footnote)
    Endnote,
    End // not an operation: how many there are
};

enum class PictureMeasure : int { Width, Height, GoalWidth, GoalHeight, ScaleX, ScaleY, BitsPerPixel, WidthBytes };
// How a cell of a row definition joins its neighbours (bits: a cell may start a
// vertical merge and go on with a horizontal one).
enum class CellMerge : int { First = 1, Continue = 2, VerticalFirst = 4, VerticalContinue = 8 };
enum class ParagraphFlag : int { KeepWithNext, KeepTogether, PageBreakBefore };

struct Word {
    QByteArrayView name;
    Group group;
    Op op;
    int argument = 0;
    int min = INT_MIN; // the parameter is clamped to [min, max]
    int max = INT_MAX;
    bool written = false;  // the spelling the writer uses for its operation and argument
    bool starred = false;  // keeps its meaning after \* (others make the group optional)
};

// Every entry, in the table's order.
std::span<const Word> vocabulary();

// Where the reader is: the text (the groups Document to Paragraph), a header table, a
// picture, an object, a paragraph's old-style numbering, or elsewhere (no words but the
// destinations mean anything there).
enum class Scope : unsigned char {
    Body, FontTable, ColourTable, StyleSheet, ListTable, ListOverrideTable, Picture, Object,
    ParagraphNumbering, Note, Other,
};
Scope scopeOf(Group group);

// The destination `name` opens, else its entry in `scope`; null when the reader does not
// know the word there.
const Word* findWord(QByteArrayView name, Scope scope);

// The control word the writer writes for an operation, with its backslash ("\\fs").
// Asserts in debug builds when the table has none.
const QByteArray& wordFor(Op op, int argument = 0);

// libFuzzer's dictionary for the reader: every word of the table and the syntax around
// them, one quoted entry a line (tools/fuzz_rtf.dict holds it; rtfprobe dict prints it).
QByteArray fuzzDictionary();

} // namespace platform::rtf
