#pragma once
// Borderless windows move when the mouse is pressed on their title panel.

#include <QWidget>

namespace platform {

// Makes a left-button press on `handle` move the window that holds it.
void installWindowDrag(QWidget* handle);

} // namespace platform
