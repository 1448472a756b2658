#pragma once
// Plays Windows metafiles (WMF, with or without the placeable header) over QPainter.
// The whole file is checked before any record is played: the headers, every record
// lying inside the bytes, the end record, the picture's frame within the limits.
//
// What it plays: window origin and extent (the viewport is the target rectangle),
// pens, solid, hatched and bitmap-pattern brushes, fonts, lines, rectangles, rounded
// rectangles, ellipses, arcs, pies, chords, polylines, polygons, poly-polygons, text
// (TEXTOUT, EXTTEXTOUT with advances, alignment, opaque background), bitmaps
// (STRETCHDIB, DIBSTRETCHBLT, DIBBITBLT, PATBLT), clip rectangles and SAVEDC /
// RESTOREDC. Palettes, regions, raster operations other than copying and escapes are
// skipped: a picture drawn with them shows what the rest draws.

#include "MetafilePlayer.h"
#include "Result.h"

#include <QByteArrayView>
#include <QRectF>
#include <QSize>

class QPainter;

namespace platform {

// The picture's size in pixels at 96 dpi: the placeable header's box at its units per
// inch, else the first window extent taken as pixels. A failure when the bytes are no
// well-formed WMF or the size is beyond the limits.
Result<QSize> wmfSize(QByteArrayView wmf, const PictureLimits& limits = {});
// Checks the metafile's structure as wmfSize does, then plays it with its frame filling
// `target` (the frame's own size is not held to the limits: `target` is the caller's).
Status playWmf(QByteArrayView wmf, QPainter& painter, const QRectF& target, const PictureLimits& limits = {});

} // namespace platform
