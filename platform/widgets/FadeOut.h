#pragma once
// Fades a top-level window out before a program ends.

#include <QWidget>

namespace platform {

// Lowers the window's opacity to 0 over `ms` milliseconds, processing events
// meanwhile; returns when done. Where the window system has no opacity the wait
// still takes `ms`.
void fadeOutWindow(QWidget* window, int ms = 600);

} // namespace platform
