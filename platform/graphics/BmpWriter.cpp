#include "BmpWriter.h"

#include "AtomicSave.h"

#include <QPainter>
#include <QtEndian>

namespace platform {
namespace {

void put32(QByteArray& out, qsizetype at, quint32 v) { qToLittleEndian(v, out.data() + at); }
void put16(QByteArray& out, qsizetype at, quint16 v) { qToLittleEndian(v, out.data() + at); }

QImage opaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

} // namespace

QByteArray bmp32Bytes(const QImage& source)
{
    if (source.isNull())
        return {};
    const QImage image = opaque(source);
    const int w = image.width(), h = image.height();
    const qsizetype pixels = qsizetype(w) * h * 4;
    const qsizetype offset = 14 + 40;
    QByteArray out(offset + pixels, '\0');
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, quint32(out.size()));
    put32(out, 10, quint32(offset));
    put32(out, 14, 40);
    put32(out, 18, quint32(w));
    put32(out, 22, quint32(h)); // positive: bottom-up
    put16(out, 26, 1);
    put16(out, 28, 32);
    put32(out, 30, 0); // BI_RGB
    put32(out, 34, quint32(pixels));
    put32(out, 38, quint32(image.dotsPerMeterX()));
    put32(out, 42, quint32(image.dotsPerMeterY()));
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* row = reinterpret_cast<uchar*>(out.data()) + offset + qsizetype(h - 1 - y) * w * 4;
        for (int x = 0; x < w; ++x) {
            row[4 * x] = uchar(qBlue(in[x]));
            row[4 * x + 1] = uchar(qGreen(in[x]));
            row[4 * x + 2] = uchar(qRed(in[x]));
        }
    }
    return out;
}

Status saveBmp32(const QString& path, const QImage& image)
{
    const QByteArray bytes = bmp32Bytes(image);
    if (bytes.isEmpty())
        return Status::failure(QStringLiteral("There is no picture to save."));
    return saveFileAtomically(path, bytes);
}

} // namespace platform
