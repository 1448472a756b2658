#pragma once
// PNG decoding over libpng, bounded before memory is taken: the header's size is
// checked against the limits, libpng's own allocations are capped (each chunk and all
// of them together), so a damaged chunk length or a decompression bomb fails with a
// message instead of taking gigabytes.

#include "Result.h"

#include <QByteArrayView>
#include <QImage>

namespace platform {

struct PngLimits {
    int maxWidth = 20000;
    int maxHeight = 20000;
    qint64 maxPixels = qint64(64) * 1000 * 1000;
    qsizetype maxChunkBytes = 8 << 20;   // one chunk's data (text, profile, unknown chunks)
    qsizetype maxLibraryBytes = 32 << 20; // everything libpng holds at once, rows aside
};

// An image of QImage::Format_ARGB32 when the file has transparency, else Format_RGB32.
Result<QImage> decodePng(QByteArrayView data, const PngLimits& limits = {});

} // namespace platform
