#include "DeviceIndependentBitmap.h"

#include <cstring>

qsizetype dibStride(int width, int bitsPerPixel)
{
    return (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
}

DeviceIndependentBitmap makeDib(int width, int height, int bitsPerPixel)
{
    DeviceIndependentBitmap dib;
    dib.width = width;
    dib.height = height;
    dib.bitsPerPixel = bitsPerPixel;
    dib.bits = QByteArray(dibStride(width, bitsPerPixel) * height, '\0');
    if (bitsPerPixel <= 8)
        dib.colorTable = QList<QRgb>(1 << bitsPerPixel, qRgb(0, 0, 0));
    return dib;
}

namespace {

void fillTrueColour(DeviceIndependentBitmap& dib, const QImage& rgb32)
{
    const int bytesPerPixel = dib.bitsPerPixel / 8;
    for (int y = 0; y < dib.height; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        uchar* out = dib.storedRow(dib.height - 1 - y);
        for (int x = 0; x < dib.width; ++x, out += bytesPerPixel) {
            out[0] = uchar(qBlue(in[x]));
            out[1] = uchar(qGreen(in[x]));
            out[2] = uchar(qRed(in[x]));
            if (bytesPerPixel == 4)
                out[3] = 0;
        }
    }
}

} // namespace

std::optional<DeviceIndependentBitmap> dibFromImage(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    const int w = image.width();
    const int h = image.height();
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: {
        const QImage src = image.format() == QImage::Format_MonoLSB ? image.convertToFormat(QImage::Format_Mono) : image;
        const int bits = src.depth();
        DeviceIndependentBitmap dib = makeDib(w, h, bits);
        const QList<QRgb> table = src.colorTable();
        for (int i = 0; i < table.size() && i < dib.colorTable.size(); ++i)
            dib.colorTable[i] = table[i];
        const qsizetype rowBytes = (qsizetype(w) * bits + 7) / 8;
        for (int y = 0; y < h; ++y)
            std::memcpy(dib.storedRow(h - 1 - y), src.constScanLine(y), rowBytes);
        return dib;
    }
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB444:
    case QImage::Format_ARGB4444_Premultiplied:
    case QImage::Format_ARGB8555_Premultiplied:
    case QImage::Format_ARGB8565_Premultiplied: {
        const QImage src = image.convertToFormat(QImage::Format_RGB32);
        DeviceIndependentBitmap dib = makeDib(w, h, 16);
        for (int y = 0; y < h; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            uchar* out = dib.storedRow(h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const quint16 word = quint16((qRed(in[x]) >> 3) << 10 | (qGreen(in[x]) >> 3) << 5 | (qBlue(in[x]) >> 3));
                out[2 * x] = uchar(word & 0xFF);
                out[2 * x + 1] = uchar(word >> 8);
            }
        }
        return dib;
    }
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: {
        DeviceIndependentBitmap dib = makeDib(w, h, 24);
        fillTrueColour(dib, image.convertToFormat(QImage::Format_RGB32));
        return dib;
    }
    default: {
        DeviceIndependentBitmap dib = makeDib(w, h, 32);
        fillTrueColour(dib, image.convertToFormat(QImage::Format_RGB32));
        return dib;
    }
    }
}

std::optional<DeviceIndependentBitmap> dib24FromImage(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    DeviceIndependentBitmap dib = makeDib(image.width(), image.height(), 24);
    fillTrueColour(dib, image.convertToFormat(QImage::Format_RGB32));
    return dib;
}
