#pragma once
// The document window's formatting rules as plain functions over the text model, so
// the tool bar and menu handlers stay thin and the rules are tested without windows.
// Ranges are QTextCursors over the document; every change is one undo step.

#include "platform/richtext/Formats.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QVector>
#include <cstdint>

namespace FormatCommands {

// The underline items' types and the line-colour items' codes, in menu order.
inline constexpr int kUnderlineTypes[7] = {1, 9, 8, 7, 6, 5, 4};
inline constexpr int kUnderlineColours[7] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
// bUnderlineType as the control takes it: the type OR the colour code, low byte.
std::uint8_t underlineTypeByte(int type, int colour);
// The type byte split into the model's underline kind and colour code.
platform::UnderlineKind underlineKindOf(std::uint8_t typeByte);
int underlineColourCodeOf(std::uint8_t typeByte);

// The size box steps in even numbers: an odd value moves on to the next even one.
int evenFontSize(int value);

// Where a dialog of a document window goes: its centre at half the window's width
// and a third of its height from the window's client origin.
QPoint dialogPlacement(QPoint clientOrigin, QSize window, QSize dialog);

// The four indent steps on the window's cached indents (points).
enum class IndentStep { Increase, Decrease, IncreaseHanging, DecreaseHanging };
struct IndentStepResult {
    bool atLimit = false;
    QString message; // shown when at the limit
    int value = 0;   // the new indent otherwise
};
IndentStepResult stepIndent(IndentStep step, int cached);

// "1.5 Line Spacing": the character size × 1.5, halves to even (11 gives 16, 13 gives 20).
int oneAndHalfSpacing(int points);

// Numbering on every paragraph of the range, each with its own hanging indent: set to
// 0 for none, raised to 10 points when lower otherwise.
void setParagraphNumbering(QTextCursor& range, platform::Numbering numbering);

// Each paragraph's own format, to put back after the paragraph dialog was cancelled.
struct ParagraphSnapshot {
    int firstBlock = 0;
    QVector<QTextBlockFormat> formats;
};
ParagraphSnapshot saveParagraphs(const QTextCursor& range);
void restoreParagraphs(QTextDocument& document, const ParagraphSnapshot& snapshot);

// Revision marks. Marking colours the text red and remembers each run's own colour;
// accepting clears the mark and gives that colour back; rejecting deletes the marked
// text of the range and nothing else.
void markRevised(QTextCursor& range, int author);
void acceptRevisions(QTextCursor& range);
void rejectRevisions(QTextCursor& range);

} // namespace FormatCommands
