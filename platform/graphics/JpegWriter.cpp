#include "JpegWriter.h"

#include "AtomicSave.h"
#include "JpegErrors.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

QImage rgbRows(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

} // namespace

Result<QByteArray> encodeJpeg(const QImage& image, int quality)
{
    if (image.isNull())
        return Result<QByteArray>::failure(QStringLiteral("There is no picture to save."));
    // Touched after setjmp: kept out of the jump's reach.
    static thread_local QImage rows;
    static thread_local unsigned char* buffer;
    static thread_local unsigned long size;
    rows = rgbRows(image);
    buffer = nullptr;
    size = 0;
    jpeg_compress_struct info{};
    JpegErrorManager err{};
    info.err = installJpegErrors(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        rows = QImage();
        return Result<QByteArray>::failure(QStringLiteral("JPEG error: %1").arg(QString::fromLatin1(err.message)));
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rows.width());
    info.image_height = JDIMENSION(rows.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    info.density_unit = 2; // dots per centimetre
    info.X_density = UINT16(std::clamp(qRound(rows.dotsPerMeterX() / 100.0), 1, 65535));
    info.Y_density = UINT16(std::clamp(qRound(rows.dotsPerMeterY() / 100.0), 1, 65535));
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    rows = QImage();
    return bytes;
}

Status saveJpeg(const QString& path, const QImage& image, int quality)
{
    Result<QByteArray> bytes = encodeJpeg(image, quality);
    if (!bytes)
        return bytes.status();
    return saveFileAtomically(path, bytes.value());
}

} // namespace platform
