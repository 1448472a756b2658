#pragma once
// The 32-bit Windows bitmap file (Qt writes 24 bits only): a 14-byte file header, a
// 40-byte information header (BI_RGB, 32 bits per pixel, the image's resolution in
// pixels per metre), then the rows bottom row first, blue, green, red and a reserved
// byte of 0 per pixel. Alpha is not kept: the picture is what the image shows on
// white.

#include "Result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// The whole file; nothing for a null image.
QByteArray bmp32Bytes(const QImage& image);
// Creates or replaces the file atomically.
Status saveBmp32(const QString& path, const QImage& image);

} // namespace platform
