#pragma once
// The suite's images: a set of the breeze theme's icons compiled into this library,
// named by their freedesktop names ("document-new", "edit-cut", "format-text-bold").
// Menu and tool-bar images are the 16-pixel ones; each program has a window icon of
// its own.

#include <QIcon>
#include <QString>

namespace platform {

// The 16 × 16 image of that name; a null icon when the set has none.
QIcon themeIcon(const QString& name);
bool hasThemeIcon(const QString& name);

enum class ProgramIcon { Scrivora, Contavo, Posterra, Rankelo };
QIcon programIcon(ProgramIcon program);

} // namespace platform
