#pragma once
// The word processor's image list: the 16 × 16 images of its commands in menus and
// tool bars, chosen by the command's caption from the suite's icon set.

#include <QIcon>
#include <QString>

class QWidget;

// The image for a caption ("&Save", "Cu&t", "Print Preview Thumbnails"); null when
// the command has none.
QIcon commandImage(const QString& caption);

// Gives every action of `form` (its menus' and tool bars' too) that has no image the
// one for its caption.
void applyCommandImages(QWidget* form);
