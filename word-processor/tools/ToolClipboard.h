#pragma once
// The tools' results on the system clipboard. A picture goes there as an enhanced
// metafile ("image/x-emf") together with the same drawing as a bitmap, which is what
// the editor's paste takes. Each call reports whether the clipboard really holds
// the result afterwards, so no caller pastes what was there before.
#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace toolclipboard {

inline const QString kEmfMime = QStringLiteral("image/x-emf");

struct PictureOptions {
    QString creator = QStringLiteral("Created by Scrivora 6.0 created by Quennel");
    QString title = QStringLiteral("Tavrel Office - Brightwater - Stormcrest version 2.2");
    int dpi = 96; // of the metafile; the bitmap beside it is drawn at 96
};

// The drawing as EMF bytes; empty when the size is empty or beyond what a picture
// may be (32767 pixels a side).
QByteArray recordPicture(QSize pixels, const std::function<void(QPainter&)>& draw, const PictureOptions& options = {});

bool putPicture(QSize pixels, const std::function<void(QPainter&)>& draw, const PictureOptions& options = {});
bool putText(const QString& text);
// Whatever the clipboard holds now, as a fingerprint that tells a later change.
QByteArray fingerprint();

} // namespace toolclipboard
