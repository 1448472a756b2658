#pragma once
// Pieces the address book's windows share: the blue header band and buttons that
// Enter in an edit box never presses.

#include <QColor>
#include <QLabel>
#include <QPushButton>

namespace address_book {

QColor headerColor();
// A band across the top of a window with white text (empty for none).
QLabel* makeHeaderBand(QWidget* parent, const QString& text, int width, int height);
QPushButton* makeButton(const QString& caption, QWidget* parent, const QString& hint = QString());

} // namespace address_book
