#include "PngDecoder.h"

#include <QtEndian>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <png.h>

namespace platform {
namespace {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "BGRA rows are QImage's 32-bit formats only on little-endian machines");

struct Source {
    const unsigned char* data;
    size_t left;
};

// What the error handler, the reader and the allocator share; it outlives setjmp.
struct Context {
    std::jmp_buf jump;
    char message[200] = {};
    Source source{};
    size_t allocated = 0;
    size_t maxAllocated = 0;
    QImage image;
    std::unique_ptr<png_bytep[]> rows; // straight into the image
    bool rowsRead = false;
};

void onError(png_structp png, png_const_charp message)
{
    auto* context = static_cast<Context*>(png_get_error_ptr(png));
    std::strncpy(context->message, message ? message : "error", sizeof context->message - 1);
    std::longjmp(context->jump, 1);
}

void onWarning(png_structp, png_const_charp) {} // warnings are not shown

void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* context = static_cast<Context*>(png_get_io_ptr(png));
    if (length > context->source.left)
        png_error(png, "the data ends early");
    std::memcpy(out, context->source.data, length);
    context->source.data += length;
    context->source.left -= length;
}

// libpng's allocations with their size in front, counted against the cap.
constexpr size_t kHeader = alignof(std::max_align_t);

png_voidp allocate(png_structp png, png_alloc_size_t size)
{
    auto* context = static_cast<Context*>(png_get_mem_ptr(png));
    if (size > context->maxAllocated - context->allocated)
        return nullptr; // libpng reports it as out of memory
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    context->allocated += size;
    return block + kHeader;
}

void release(png_structp png, png_voidp pointer)
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    png_alloc_size_t size;
    std::memcpy(&size, block, sizeof size);
    if (png) {
        auto* context = static_cast<Context*>(png_get_mem_ptr(png));
        context->allocated -= size;
    }
    std::free(block);
}

} // namespace

Result<QImage> decodePng(QByteArrayView data, const PngLimits& limits)
{
    if (data.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(data.data()), 0, 8) != 0)
        return Result<QImage>::failure(QStringLiteral("The data is not a PNG picture."));
    auto context = std::make_unique<Context>();
    context->source = {reinterpret_cast<const unsigned char*>(data.data()), size_t(data.size())};
    context->maxAllocated = size_t(std::max<qsizetype>(limits.maxLibraryBytes, 1 << 16));
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, context.get(), onError, onWarning,
                                               context.get(), allocate, release);
    if (!png)
        return Result<QImage>::failure(QStringLiteral("Out of memory"));
    png_infop info = png_create_info_struct(png);
    // Nothing below setjmp changes a local: what changes lives in the context.
    if (setjmp(context->jump)) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (context->rowsRead) // a damaged chunk after the pixels costs nothing shown
            return std::move(context->image);
        return Result<QImage>::failure(QStringLiteral("PNG error: %1").arg(QString::fromLatin1(context->message)));
    }
    if (!info)
        png_error(png, "out of memory");
    png_set_read_fn(png, context.get(), readFromMemory);
    png_set_user_limits(png, png_uint_32(std::max(limits.maxWidth, 1)), png_uint_32(std::max(limits.maxHeight, 1)));
    png_set_chunk_malloc_max(png, png_alloc_size_t(std::max<qsizetype>(limits.maxChunkBytes, 1 << 10)));
    png_set_chunk_cache_max(png, 256); // ancillary chunks kept (text, sPLT, unknown)
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (qint64(width) * qint64(height) > limits.maxPixels)
        png_error(png, "the picture is too large");
    const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png); // palette and small grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    if (!(colour & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row layout");

    context->image = QImage(int(width), int(height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (context->image.isNull())
        png_error(png, "out of memory");
    context->rows.reset(new png_bytep[height]);
    for (png_uint_32 y = 0; y < height; ++y)
        context->rows[y] = context->image.scanLine(int(y));
    png_read_image(png, context->rows.get());
    context->rowsRead = true;
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(context->image);
}

} // namespace platform
