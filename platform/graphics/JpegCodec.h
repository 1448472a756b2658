#pragma once
// JPEG decoding over libjpeg into a 24-bit image. The size is checked from the header
// before any pixel memory is taken, and libjpeg's own work memory (the whole-image
// buffers of a progressive file) is bounded too; a broken or oversized file fails
// with a message.

#include "Result.h"

#include <QByteArrayView>
#include <QImage>

namespace platform {

struct JpegLimits {
    int maxWidth = 10000;
    int maxHeight = 10000;
    qint64 maxPixels = qint64(40) * 1000 * 1000;
    // libjpeg's work memory in bytes; 0: what a file of maxPixels with four
    // full-size components needs (two bytes a coefficient), and no more.
    qint64 maxWorkMemory = 0;
};

// An image of QImage::Format_RGB888 (grey and CMYK files are converted).
Result<QImage> decodeJpeg(QByteArrayView data, const JpegLimits& limits = {});

} // namespace platform
