#pragma once
// The PNG page writer: one bitmap as an 8-bit RGB PNG (colour type 2), or as RGBA
// (colour type 6) when one colour is to become fully transparent. The chunks are
// IHDR, one tEXt "Software" entry, the IDAT chunks and IEND, written through libpng.
// A libpng failure is reported, never fatal; the file is replaced atomically, so a
// failed write leaves no half-written file and an existing file whole.

#include "Result.h"

#include <QIODevice>
#include <QImage>
#include <QString>

// The transparent colour is given as red + green * 256 + blue * 65536 (the top byte
// is ignored); PngNoTransparentColor (the class library's clNone) makes none.
inline constexpr quint32 PngNoTransparentColor = 0x1FFFFFFF;

// The credit line of the tEXt chunk.
extern const char* const kPngSoftwareText;

// Writes the PNG to the device; fails with "Error Writing PNG File!".
platform::Status WritePngImage(QIODevice& device, const QImage& Bitmap, quint32 TransparentColor);

// Fails with "Error Opening File <name>!" when the file cannot be created and with
// "Error Writing PNG File!" when the image cannot be written.
platform::Status SaveBitmapAsPng(const QString& FileName, const QImage& Bitmap, quint32 TransparentColor);
