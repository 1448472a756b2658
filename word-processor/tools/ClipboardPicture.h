#pragma once
// Pictures the tool windows hand to the document through the system clipboard. A
// metafile goes up as EMF bytes ("image/x-emf") together with the same picture as
// pixels, the bitmap a desktop derives from a metafile for readers that take no
// metafile; a bitmap goes up as an image. Either replaces what the clipboard held.

#include <QByteArray>
#include <QImage>

class QMimeData;

namespace clipboard_picture {

inline constexpr char MetafileMime[] = "image/x-emf";

QMimeData* metafileData(const QByteArray& emf, const QImage& shown);
void putMetafile(const QByteArray& emf, const QImage& shown);
void putBitmap(const QImage& bitmap);

} // namespace clipboard_picture
