#pragma once
// A bitmap in the layout the page exports were written against: a device-independent
// bitmap whose rows are stored bottom row first, each padded to a multiple of 4 bytes,
// with pixels in blue, green, red byte order and a colour table for 1, 4 and 8 bits.
// The PNG and TIFF writers read their pixels only through this form, so row order,
// channel order and row padding are the same as in the files they were designed for.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

struct DeviceIndependentBitmap {
    int width = 0;
    int height = 0; // positive: bottom-up
    int bitsPerPixel = 0;
    QList<QRgb> colorTable; // 2^bitsPerPixel entries for 1, 4 and 8 bits, else empty
    QByteArray bits;        // stride() * height bytes, bottom row first

    // The row stride as the image size divided by the height, truncated.
    qsizetype stride() const { return height > 0 ? bits.size() / height : 0; }
    // Stored row i (0 = the bottom row of the picture).
    const uchar* storedRow(int i) const { return reinterpret_cast<const uchar*>(bits.constData()) + i * stride(); }
    uchar* storedRow(int i) { return reinterpret_cast<uchar*>(bits.data()) + i * stride(); }
};

// Bytes of one padded row.
qsizetype dibStride(int width, int bitsPerPixel);

// An empty (zero-filled) bitmap of the given form; width, height >= 0.
DeviceIndependentBitmap makeDib(int width, int height, int bitsPerPixel);

// The image in its own pixel format: 1 bit (mono), 8 bits (indexed), 16 bits
// (5-5-5 words), 24 bits (RGB888/BGR888) or 32 bits (the 32-bit formats). Other
// formats are taken as 32 bits. Nothing for a null image.
std::optional<DeviceIndependentBitmap> dibFromImage(const QImage& image);

// The image as 24-bit rows, whatever its format; nothing for a null image.
std::optional<DeviceIndependentBitmap> dib24FromImage(const QImage& image);
