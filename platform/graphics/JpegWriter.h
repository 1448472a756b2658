#pragma once
// Baseline JPEG encoding over libjpeg (YCbCr, the library's default sampling and
// Huffman tables), from any image; alpha is dropped onto white. A libjpeg failure is
// returned as a message, never fatal.

#include "Result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// quality 1..100 (clamped).
Result<QByteArray> encodeJpeg(const QImage& image, int quality = 100);
// Creates or replaces the file atomically.
Status saveJpeg(const QString& path, const QImage& image, int quality = 100);

} // namespace platform
