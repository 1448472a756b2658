#include "PngUnit.h"

#include "AtomicSave.h"
#include "DeviceIndependentBitmap.h"

#include <png.h>

#include <csetjmp>
#include <vector>

const char* const kPngSoftwareText = "Scrivora PngUnit page export";

namespace {

const QString kWriteError = QStringLiteral("Error Writing PNG File!");

struct PngImage {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    std::vector<png_byte> pixels;   // rows top to bottom, no padding
    std::vector<png_bytep> rows;    // row i at i * width * bytes per pixel
};

// Rows from the bottom-up 24-bit copy, blue-green-red turned into red-green-blue,
// with an alpha byte of 0 for the transparent colour when there is one.
PngImage makePngImage(const DeviceIndependentBitmap& source, quint32 transparent)
{
    PngImage image;
    image.width = png_uint_32(source.width);
    image.height = png_uint_32(source.height);
    const bool withAlpha = transparent != PngNoTransparentColor;
    image.colorType = withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const std::size_t bytesPerPixel = withAlpha ? 4 : 3;
    const std::size_t rowBytes = std::size_t(source.width) * bytesPerPixel;
    const quint32 key = transparent & 0x00FFFFFF;
    image.pixels.resize(rowBytes * std::size_t(source.height));
    image.rows.resize(std::size_t(source.height));
    for (int y = 0; y < source.height; ++y) {
        png_bytep out = image.pixels.data() + std::size_t(y) * rowBytes;
        image.rows[std::size_t(y)] = out;
        const uchar* in = source.storedRow(source.height - 1 - y);
        for (int x = 0; x < source.width; ++x, in += 3, out += bytesPerPixel) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            if (withAlpha)
                out[3] = (quint32(in[2]) | quint32(in[1]) << 8 | quint32(in[0]) << 16) == key ? 0 : 255;
        }
    }
    return image;
}

void writeToDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "write failed");
}

void flushDevice(png_structp) {}

// libpng reports errors by jumping back here; nothing with a destructor lives
// between the setjmp and the calls that may jump.
bool encode(QIODevice& device, PngImage& image)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<png_charp>("Software");
    text.text = const_cast<png_charp>(kPngSoftwareText);

    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &device, writeToDevice, flushDevice);
    png_set_write_status_fn(png, nullptr);
    png_set_IHDR(png, info, image.width, image.height, 8, image.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    png_write_image(png, image.rows.data());
    png_write_end(png, info);
    png_write_flush(png);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

platform::Status WritePngImage(QIODevice& device, const QImage& Bitmap, quint32 TransparentColor)
{
    // A null bitmap has no pixels; libpng refuses its zero-sized header.
    const auto source = dib24FromImage(Bitmap);
    PngImage image = source ? makePngImage(*source, TransparentColor) : PngImage{};
    if (!encode(device, image))
        return platform::Status::failure(kWriteError);
    return platform::Status::success();
}

platform::Status SaveBitmapAsPng(const QString& FileName, const QImage& Bitmap, quint32 TransparentColor)
{
    bool opened = false;
    const platform::Status saved = platform::saveFileAtomically(FileName, [&](QIODevice& device) {
        opened = true;
        return WritePngImage(device, Bitmap, TransparentColor);
    });
    if (saved)
        return saved;
    if (!opened)
        return platform::Status::failure(QStringLiteral("Error Opening File %1!").arg(FileName));
    return platform::Status::failure(kWriteError);
}
