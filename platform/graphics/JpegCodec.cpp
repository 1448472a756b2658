#include "JpegCodec.h"

#include "JpegErrors.h"

#include <algorithm>
#include <limits>

#include <jerror.h>

namespace platform {
namespace {

constexpr qint64 kWorkBytesPerPixel = 8;
constexpr qint64 kWorkSlack = qint64(4) << 20; // tables and row buffers

} // namespace

Result<QImage> decodeJpeg(QByteArrayView data, const JpegLimits& limits)
{
    if (data.size() < 4)
        return Result<QImage>::failure(QStringLiteral("JPEG error #42"));
    jpeg_decompress_struct info{};
    JpegErrorManager err{};
    info.err = installJpegErrors(err);
    // Everything touched after setjmp lives outside the jump's reach.
    static thread_local QImage image;
    static thread_local QByteArray row;
    image = QImage();
    row.clear();
    if (setjmp(err.jump)) {
        // Past the bound libjpeg would spill to a backing store, which it has not.
        const bool tooMuch = err.base.msg_code == JERR_NO_BACKING_STORE;
        jpeg_destroy_decompress(&info);
        image = QImage();
        if (tooMuch)
            return Result<QImage>::failure(QStringLiteral("The picture needs too much memory to decode"));
        return Result<QImage>::failure(QStringLiteral("JPEG error: %1").arg(QString::fromLatin1(err.message)));
    }
    jpeg_create_decompress(&info);
    const qint64 work = limits.maxWorkMemory > 0 ? limits.maxWorkMemory
                                                 : limits.maxPixels * kWorkBytesPerPixel + kWorkSlack;
    info.mem->max_memory_to_use = long(std::min<qint64>(work, std::numeric_limits<long>::max()));
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || int(info.image_width) > limits.maxWidth
        || int(info.image_height) > limits.maxHeight
        || qint64(info.image_width) * qint64(info.image_height) > limits.maxPixels) {
        const QString text = QStringLiteral("The picture is too large (%1 x %2 pixels)")
                                 .arg(info.image_width)
                                 .arg(info.image_height);
        jpeg_destroy_decompress(&info);
        return Result<QImage>::failure(text);
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        return Result<QImage>::failure(QStringLiteral("Out of memory"));
    }
    row.resize(qsizetype(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        auto* line = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_read_scanlines(&info, &line, 1);
        uchar* dst = image.scanLine(y);
        const auto* src = reinterpret_cast<const uchar*>(row.constData());
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            if (cmyk) {
                // Adobe files store inverted CMYK.
                const int k = src[4 * x + 3];
                dst[3 * x] = uchar(src[4 * x] * k / 255);
                dst[3 * x + 1] = uchar(src[4 * x + 1] * k / 255);
                dst[3 * x + 2] = uchar(src[4 * x + 2] * k / 255);
            } else {
                dst[3 * x] = src[3 * x];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x + 2];
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage done = std::move(image);
    image = QImage();
    row.clear();
    return done;
}

} // namespace platform
