#pragma once
// Pieces the address book's windows share: the blue header band and buttons that
// Enter in an edit box never presses.

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace address_book {

QColor headerColor();
// A band across the top of a window with white text (empty for none).
QLabel* makeHeaderBand(QWidget* parent, const QString& text, int width, int height);
QPushButton* makeButton(const QString& caption, QWidget* parent, const QString& hint = QString());

// The window is being shown by the program (show, exec), not restored from minimised
// by the window system: only then do the forms' show handlers run, so a restore keeps
// what the user typed, checked and chose.
inline bool shownByProgram(const QShowEvent& event) { return !event.spontaneous(); }

} // namespace address_book
