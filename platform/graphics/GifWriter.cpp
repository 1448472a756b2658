#include "GifWriter.h"

#include <algorithm>
#include <vector>

#include <gif_lib.h>

namespace platform {
namespace {

int writeToDevice(GifFileType* gif, const GifByteType* data, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(data), length));
}

Status gifFailure(int code)
{
    const char* text = GifErrorString(code);
    return Status::failure(QStringLiteral("Error Writing GIF File! %1").arg(QString::fromLatin1(text ? text : "")));
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

} // namespace

struct GifAnimationWriter::Gif {
    GifFileType* file = nullptr;
    ~Gif()
    {
        if (file) {
            int error = 0;
            EGifCloseFile(file, &error);
        }
    }
};

GifAnimationWriter::GifAnimationWriter(QIODevice& device, QSize screen, GifOptions options)
    : device_(device), screen_(screen), options_(std::move(options))
{
}

GifAnimationWriter::~GifAnimationWriter() = default;

Status GifAnimationWriter::start()
{
    int error = 0;
    GifFileType* file = EGifOpen(&device_, writeToDevice, &error);
    if (!file)
        return gifFailure(error);
    gif_ = std::make_unique<Gif>();
    gif_->file = file;
    EGifSetGifVersion(file, true);
    const QRgb bg = options_.background.rgb();
    GifColorType screenColours[2] = {{GifByteType(qRed(bg)), GifByteType(qGreen(bg)), GifByteType(qBlue(bg))}, {0, 0, 0}};
    ColorMap screenMap(GifMakeMapObject(2, screenColours));
    if (EGifPutScreenDesc(file, screen_.width(), screen_.height(), 8, 0, screenMap.get()) == GIF_ERROR)
        return gifFailure(file->Error);
    if (options_.loop) {
        const int repeat = std::clamp(options_.repeatCount, 0, 65535);
        const GifByteType loop[3] = {1, GifByteType(repeat & 0xFF), GifByteType(repeat >> 8)};
        if (EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR
            || EGifPutExtensionBlock(file, 11, "NETSCAPE2.0") == GIF_ERROR
            || EGifPutExtensionBlock(file, 3, loop) == GIF_ERROR || EGifPutExtensionTrailer(file) == GIF_ERROR)
            return gifFailure(file->Error);
    }
    if (!options_.comment.isEmpty()) {
        const QByteArray text = options_.comment.join(QStringLiteral("\r\n")).toLatin1();
        if (EGifPutComment(file, text.constData()) == GIF_ERROR)
            return gifFailure(file->Error);
    }
    return Status::success();
}

Status GifAnimationWriter::addFrame(const QImage& frame, int delayCentiseconds)
{
    if (finished_)
        return Status::failure(QStringLiteral("Error Writing GIF File! The animation is finished."));
    if (frame.size() != screen_)
        return Status::failure(QStringLiteral("Error Writing GIF File! The frame is %1 x %2 pixels, not %3 x %4.")
                                   .arg(frame.width()).arg(frame.height()).arg(screen_.width()).arg(screen_.height()));
    if (!gif_) {
        if (Status s = start(); !s)
            return s;
    }
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    const unsigned w = unsigned(rgb.width()), h = unsigned(rgb.height());
    const size_t pixels = size_t(w) * h;
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indexed(pixels);
    for (unsigned y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(y)));
        for (unsigned x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            red[i] = GifByteType(qRed(row[x]));
            green[i] = GifByteType(qGreen(row[x]));
            blue[i] = GifByteType(qBlue(row[x]));
        }
    }
    int colours = 256;
    std::vector<GifColorType> palette(256);
    if (GifQuantizeBuffer(w, h, &colours, red.data(), green.data(), blue.data(), indexed.data(), palette.data())
        == GIF_ERROR)
        return Status::failure(QStringLiteral("Error Writing GIF File! The colours could not be reduced."));
    // The quantiser gives its entries at 5 bits a channel (white comes out as 248):
    // each entry becomes the mean of the pixels mapped to it, so exact colours stay.
    std::vector<quint64> sums(size_t(colours) * 3, 0);
    std::vector<quint64> counts(size_t(colours), 0);
    for (size_t i = 0; i < pixels; ++i) {
        const size_t k = indexed[i];
        if (k >= counts.size())
            continue;
        ++counts[k];
        sums[3 * k] += red[i];
        sums[3 * k + 1] += green[i];
        sums[3 * k + 2] += blue[i];
    }
    for (size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == 0)
            continue;
        const quint64 n = counts[k];
        palette[k].Red = GifByteType((sums[3 * k] + n / 2) / n);
        palette[k].Green = GifByteType((sums[3 * k + 1] + n / 2) / n);
        palette[k].Blue = GifByteType((sums[3 * k + 2] + n / 2) / n);
    }
    // A colour table holds a power of two entries.
    const int tableSize = 1 << GifBitSize(std::max(colours, 2));
    ColorMap map(GifMakeMapObject(tableSize, palette.data()));
    if (!map)
        return Status::failure(QStringLiteral("Error Writing GIF File! Out of memory."));

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = std::clamp(delayCentiseconds, 0, 65535);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    GifFileType* file = gif_->file;
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR
        || EGifPutImageDesc(file, 0, 0, int(w), int(h), false, map.get()) == GIF_ERROR)
        return gifFailure(file->Error);
    for (unsigned y = 0; y < h; ++y)
        if (EGifPutLine(file, indexed.data() + size_t(y) * w, int(w)) == GIF_ERROR)
            return gifFailure(file->Error);
    ++frames_;
    return Status::success();
}

Status GifAnimationWriter::finish()
{
    if (finished_)
        return Status::success();
    finished_ = true;
    if (!gif_)
        return Status::success();
    int error = 0;
    GifFileType* file = gif_->file;
    gif_->file = nullptr;
    if (EGifCloseFile(file, &error) == GIF_ERROR)
        return gifFailure(error);
    return Status::success();
}

} // namespace platform
