#pragma once
// The TIFF page writer: one bitmap as an uncompressed, little-endian, single-strip
// TIFF. 24- and 32-bit bitmaps (the page bitmap) give the RGB layout, 4- and 8-bit
// ones the palette layout, 1-bit ones the bilevel layout; 16-bit bitmaps are written
// in the RGB layout. Rows go top row first; the directory follows the data.
// A bitmap it cannot write (none, an unsupported depth, or a size the 16-bit width
// fields cannot hold) is reported and nothing is written.

#include "DeviceIndependentBitmap.h"
#include "Result.h"

#include <QIODevice>
#include <QImage>
#include <QString>

// The Software field, 13 bytes without a terminating zero.
inline constexpr char kTiffSoftware[] = "Tavrel Office";

// The whole file's bytes, or the reason it cannot be written.
platform::Result<QByteArray> tiffBytes(const DeviceIndependentBitmap& source);

// Writes the file at the start of Stream (a random-access device is rewound first).
platform::Status WriteBitmapTiff(QIODevice& Stream, const DeviceIndependentBitmap& Bitmap);
platform::Status WriteBitmapTiff(QIODevice& Stream, const QImage& Bitmap);
// Creates or replaces FileName atomically; nothing is created when the bitmap
// cannot be written.
platform::Status SaveBitmapAsTiff(const QString& FileName, const QImage& Bitmap);
