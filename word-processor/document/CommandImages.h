#pragma once
// The word processor's image list: the 16 × 16 images of its commands in menus and
// tool bars, chosen by the command's caption from the suite's icon set.

#include <QHash>
#include <QIcon>
#include <QString>

class QWidget;

// The image for a caption ("&Save", "Cu&t", "Print Preview Thumbnails"); null when
// the command has none.
QIcon commandImage(const QString& caption);

// The table: captions as it keys them (no mnemonic, dots or case) to icon names.
const QHash<QString, QString>& commandImageTable();

// Gives every action of `form` (its menus' and tool bars' too) that has no image the
// one for its caption.
void applyCommandImages(QWidget* form);
