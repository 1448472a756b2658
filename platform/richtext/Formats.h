#pragma once
// Character and paragraph format views with masks, over a QTextDocument.
//
// A read fills every field and sets in `mask` the fields that are the same over the
// whole range (a field outside the mask is the value at the range's first character).
// A write changes only the fields named in `mask` and leaves the rest of each run's
// format alone. Paragraph reads look at the first paragraph of the range; paragraph
// writes go to every paragraph the range touches. Lengths are twips.

#include "RichTextProperties.h"

#include <QColor>
#include <QString>
#include <QTextCursor>
#include <QVector>
#include <cstdint>

class QTextDocument;

namespace platform {

enum class CharScope {
    Selection, // the selection; an empty one means the insertion format at the caret
    Word,      // an empty selection means the whole word at the caret
    Default,   // the document's default character format
};

enum class Script { None, Superscript, Subscript };

struct CharAttributes {
    enum Field : std::uint32_t {
        Bold = 1u << 0, Italic = 1u << 1, Underline = 1u << 2, StrikeOut = 1u << 3,
        Style = Bold | Italic | Underline | StrikeOut,
        Size = 1u << 4, Face = 1u << 5, Charset = 1u << 6, Color = 1u << 7,
        BackColor = 1u << 8, Protected = 1u << 9, Hidden = 1u << 10, Disabled = 1u << 11,
        ScriptPosition = 1u << 12, UnderlineType = 1u << 13, Revised = 1u << 14,
        RevAuthor = 1u << 15, Kerning = 1u << 16,
        All = (1u << 17) - 1,
    };
    std::uint32_t mask = 0;

    bool bold = false, italic = false, underline = false, strikeOut = false;
    int sizeTwips = 0;          // points × 20
    QString face;
    int charset = 1;            // RTF \fcharset (0 ANSI, 1 default, 2 symbol)
    QColor color;               // invalid = automatic (window text)
    QColor backColor;           // invalid = automatic (no highlight)
    bool isProtected = false, hidden = false, disabled = false;
    Script script = Script::None;
    UnderlineKind underlineKind = UnderlineKind::None;
    int underlineColourCode = 0;
    bool revised = false;
    int revAuthor = 0;
    int kerningHalfPoints = 0;  // kerning from this size up; 0 off

    bool has(std::uint32_t fields) const { return (mask & fields) == fields; }
};

enum class ParaAlignment { Left, Right, Center, Justify };

struct ParaAttributes {
    enum Field : std::uint32_t {
        Alignment = 1u << 0, StartIndent = 1u << 1, Offset = 1u << 2, RightIndent = 1u << 3,
        SpaceBefore = 1u << 4, SpaceAfter = 1u << 5, LineSpacing = 1u << 6,
        NumberingKind = 1u << 7, NumberingStyleField = 1u << 8, NumberingStartField = 1u << 9,
        TabStops = 1u << 10, KeepNext = 1u << 11, PageBreakBefore = 1u << 12, Rtl = 1u << 13,
        StyleIndex = 1u << 14,
        All = (1u << 15) - 1,
    };
    std::uint32_t mask = 0;

    ParaAlignment alignment = ParaAlignment::Left;
    int startIndent = 0;   // first line, from the left margin
    int offset = 0;        // the other lines, relative to the first line (hanging indent)
    int rightIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    LineSpacingRule lineSpacingRule = LineSpacingRule::Single;
    int lineSpacing = 0;   // the raw value the rule reads
    Numbering numbering = Numbering::None;
    NumberingStyle numberingStyle = NumberingStyle::Parenthesis;
    int numberingStart = 1;
    QVector<int> tabs;     // tab stop positions
    bool keepNext = false;
    bool pageBreakBefore = false;
    bool rtl = false;
    int style = 0;

    bool has(std::uint32_t fields) const { return (mask & fields) == fields; }
};

// The range a character scope covers for this cursor (anchor..position sorted);
// for Word with no selection, the word around the caret, else the selection.
QTextCursor charScopeCursor(const QTextCursor& cursor, CharScope scope);

// Reads over [cursor.selectionStart(), cursor.selectionEnd()); an empty range reads
// the cursor's insertion format.
CharAttributes readCharAttributes(const QTextCursor& range);
// Writes onto the range; an empty range changes the cursor's insertion format only.
void writeCharAttributes(QTextCursor& range, const CharAttributes& attributes);

CharAttributes readDefaultCharAttributes(const QTextDocument& document);
void writeDefaultCharAttributes(QTextDocument& document, const CharAttributes& attributes);

// Converts between a character format and the attribute view (all fields).
CharAttributes charAttributesOf(const QTextCharFormat& format);
void applyCharAttributes(QTextCharFormat& format, const CharAttributes& attributes);

// The paragraphs a paragraph write goes to: every one the range touches, but not the
// one a non-empty range merely ends at the start of.
QVector<QTextBlock> paragraphsOf(const QTextCursor& range);

ParaAttributes readParaAttributes(const QTextCursor& range);
void writeParaAttributes(QTextCursor& range, const ParaAttributes& attributes);

} // namespace platform
