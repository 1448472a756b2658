#pragma once
// The Special Effects transformations as plain logic over the selection's text (the
// editor's plain text: "\r" between paragraphs, "\n" for a line break inside one).
//
// They work on characters, not on the bytes of a code page, so any script survives:
// - All Caps and Small Caps change the case of the Latin-1 letters by the classic
//   rule (a–z and à–ý up, A–Z and À–Ý down; ß, þ, ÿ, µ and the signs × and ÷ stay) and
//   of every letter above Latin-1 by its Unicode case, one character for one.
// - Scramble moves each character to the next one of the characters a document can
//   hold as text, Unscramble to the previous one; so the two are exact inverses and
//   neither ever produces a NUL, a line feed, a surrogate half or one of the
//   document's own markers. A paragraph end ("\r") scrambles to character 14 and back.
// - Reverse/Forward reverses the characters (surrogate pairs kept whole).
// The result always has as many characters as the text.

#include <QString>

namespace TextTransforms {

enum class Kind { AllCaps, SmallCaps, Scramble, Unscramble, Reverse };

QString transform(Kind kind, const QString& text);

// Whether Scramble and Unscramble move this character (the others stay as they are).
bool isScrambled(char32_t c);

} // namespace TextTransforms
