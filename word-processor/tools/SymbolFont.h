#pragma once
// Runs in a symbol font keep their 8-bit codes in the document and its files.
// No Symbol font is installed here, so those codes would show as Latin letters:
// the program carries a stand-in font named "Symbol" whose codes show the Greek
// letters, operators and arrows they stand for, on screen, in print and in every
// exported page.

#include <QStringList>

// Registers the stand-in once per process; true when the "Symbol" face is it.
bool installSymbolFont();
// The faces of the symbol character set: the system's and the stand-in.
QStringList symbolFontFamilies();
