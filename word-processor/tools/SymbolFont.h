#pragma once
// Runs in a symbol font keep their 8-bit codes in the document and its files.
// No Symbol or Wingdings font is installed here, so those codes would show as
// Latin letters: the program carries stand-in fonts named "Symbol" and
// "Wingdings" whose codes show the Greek letters, operators, arrows and dingbats
// they stand for, on screen, in print and in every exported page.

#include <QStringList>

// Registers the stand-ins once per process; true when the "Symbol" and
// "Wingdings" faces are them.
bool installSymbolFont();
// The faces of the symbol character set: the system's and the stand-ins.
QStringList symbolFontFamilies();
