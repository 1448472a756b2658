#include "MetafilePlayer.h"

#include "WmfPlayer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>
#include <memory>

extern "C" {
#include <emf2svg.h>
}

namespace platform {

namespace {

constexpr quint32 kEmfHeaderRecord = 1;
constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"
constexpr quint32 kEmfEndRecord = 14;
constexpr quint32 kPlaceableWmfKey = 0x9AC6CDD7;

quint32 le32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); }
qint32 les32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<qint32>(bytes.data() + at); }

bool fits(QSize size, const PictureLimits& limits)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= limits.maxSide && size.height() <= limits.maxSide
        && qint64(size.width()) * size.height() <= limits.maxPixels;
}

QString tooLarge(QSize size)
{
    return QStringLiteral("The picture is too large (%1 × %2 pixels).").arg(size.width()).arg(size.height());
}

// A BMP file around a packed DIB, so Qt's reader can decode it; empty when the header
// is damaged or claims more bits than follow it.
QByteArray bmpFileOfDib(QByteArrayView dib)
{
    if (dib.size() < 40)
        return {};
    const quint32 headerSize = le32(dib, 0);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 bits = 0, colours = 0, compression = 0;
    if (headerSize == 12) {
        bits = qFromLittleEndian<quint16>(dib.data() + 10);
    } else {
        bits = qFromLittleEndian<quint16>(dib.data() + 14);
        compression = le32(dib, 16);
        colours = le32(dib, 32);
    }
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    if (colours > 256)
        return {};
    quint32 offset = 14 + headerSize + colours * (headerSize == 12 ? 3 : 4);
    if (compression == 3 && headerSize == 40)
        offset += 12;
    // Uncompressed bits must all be there: the image reader would make up missing rows.
    if (compression == 0 || compression == 3) {
        const qint64 width = headerSize == 12 ? qFromLittleEndian<quint16>(dib.data() + 4) : les32(dib, 4);
        const qint64 height = headerSize == 12 ? qFromLittleEndian<qint16>(dib.data() + 6) : les32(dib, 8);
        const qint64 available = dib.size() - (qint64(offset) - 14);
        if (width <= 0 || height == 0 || bits == 0 || bits > 32 || available < 0
            || std::abs(height) > available / ((width * bits + 31) / 32 * 4))
            return {};
    }
    QByteArray file("BM", 2);
    const quint32 size = quint32(14 + dib.size());
    for (quint32 v : {size, quint32(0), offset})
        for (int i = 0; i < 4; ++i)
            file += char((v >> (8 * i)) & 0xFF);
    file += dib;
    return file;
}

// Reads an image file through Qt once its header's size is within the limits.
Result<QImage> readBounded(QByteArray data, const char* format, const PictureLimits& limits)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid())
        return Result<QImage>::failure(QStringLiteral("The file is no picture that can be shown."));
    if (!fits(size, limits))
        return Result<QImage>::failure(tooLarge(size));
    QImage image = reader.read();
    if (image.isNull())
        return Result<QImage>::failure(reader.errorString());
    return image;
}

// The image a metafile is drawn into, its size held to the limits.
Result<QImage> transparentImage(QSize size, const PictureLimits& limits)
{
    if (!fits(size, limits))
        return Result<QImage>::failure(tooLarge(size));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return Result<QImage>::failure(tooLarge(size));
    image.fill(Qt::transparent);
    return image;
}

Result<QImage> renderWmf(QByteArrayView wmf, QSize size, const PictureLimits& limits)
{
    if (size.isEmpty()) {
        Result<QSize> own = wmfSize(wmf, limits);
        if (!own)
            return own.status();
        size = own.value();
    }
    Result<QImage> blank = transparentImage(size, limits);
    if (!blank)
        return blank;
    QImage image = std::move(blank).value();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const Status played = playWmf(wmf, painter, QRectF(QPointF(0, 0), QSizeF(size)), limits);
    painter.end();
    if (!played.ok())
        return played;
    return image;
}

} // namespace

std::optional<MetafileKind> metafileKindOf(QByteArrayView bytes)
{
    if (bytes.size() >= 44 && le32(bytes, 0) == kEmfHeaderRecord && le32(bytes, 40) == kEmfSignature)
        return MetafileKind::Emf;
    if (bytes.size() >= 22 && le32(bytes, 0) == kPlaceableWmfKey)
        return MetafileKind::Wmf;
    // A WMF without the placeable header: type 1 or 2, header size 9 words.
    if (bytes.size() >= 18 && (qFromLittleEndian<quint16>(bytes.data()) == 1 || qFromLittleEndian<quint16>(bytes.data()) == 2)
        && qFromLittleEndian<quint16>(bytes.data() + 2) == 9)
        return MetafileKind::Wmf;
    return std::nullopt;
}

QSize emfFrameSize(QByteArrayView emf)
{
    if (metafileKindOf(emf) != MetafileKind::Emf)
        return {};
    const qint64 w = qint64(les32(emf, 32)) - les32(emf, 24);
    const qint64 h = qint64(les32(emf, 36)) - les32(emf, 28);
    if (w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX)
        return {};
    return QSize(int(w), int(h));
}

Result<QByteArray> emfToSvg(QByteArrayView emf)
{
    if (metafileKindOf(emf) != MetafileKind::Emf)
        return Result<QByteArray>::failure(QStringLiteral("The picture is no enhanced metafile."));
    // The library reads the records it is given and must not read past the bytes a
    // record claims: it gets its own copy with the declared total checked first.
    const quint32 declared = le32(emf, 48);
    if (declared < 44 || declared > quint32(emf.size()))
        return Result<QByteArray>::failure(QStringLiteral("The enhanced metafile is cut short."));
    // Every record must lie inside the file and the file must end with its end record.
    bool ended = false;
    for (quint32 at = 0; at + 8 <= declared;) {
        const quint32 type = le32(emf, at);
        const quint32 size = le32(emf, at + 4);
        if (size < 8 || size % 4 != 0 || size > declared - at)
            return Result<QByteArray>::failure(QStringLiteral("The enhanced metafile is damaged."));
        at += size;
        if (type == kEmfEndRecord) {
            ended = true;
            break;
        }
    }
    if (!ended)
        return Result<QByteArray>::failure(QStringLiteral("The enhanced metafile is cut short."));
    QByteArray copy(emf.data(), qsizetype(declared));
    generatorOptions options{};
    char svgNamespace[] = "";
    options.nameSpace = svgNamespace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &outLength, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(out, &std::free);
    if (!ok || !out || outLength == 0)
        return Result<QByteArray>::failure(QStringLiteral("The enhanced metafile could not be played."));
    return QByteArray(out, qsizetype(outLength));
}

Result<QImage> renderMetafile(QByteArrayView bytes, QSize size, const PictureLimits& limits)
{
    const std::optional<MetafileKind> kind = metafileKindOf(bytes);
    if (!kind)
        return Result<QImage>::failure(QStringLiteral("The picture is no metafile."));
    if (kind == MetafileKind::Wmf)
        return renderWmf(bytes, size, limits);
    Result<QByteArray> svg = emfToSvg(bytes);
    if (!svg)
        return svg.status();
    QSvgRenderer renderer(svg.value());
    if (!renderer.isValid())
        return Result<QImage>::failure(QStringLiteral("The enhanced metafile could not be played."));
    if (size.isEmpty()) {
        const QSize frame = emfFrameSize(bytes);
        // 0.01 mm at 96 dots per inch.
        size = frame.isValid() ? QSize(int(qint64(frame.width()) * 96 / 2540), int(qint64(frame.height()) * 96 / 2540))
                               : renderer.defaultSize();
    }
    Result<QImage> blank = transparentImage(size, limits);
    if (!blank)
        return blank;
    QImage image = std::move(blank).value();
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

Result<QImage> decodePicture(QByteArrayView bytes, const PictureLimits& limits)
{
    if (bytes.size() > limits.maxFileBytes)
        return Result<QImage>::failure(QStringLiteral("The picture file is too large."));
    if (metafileKindOf(bytes))
        return renderMetafile(bytes, {}, limits);
    return readBounded(QByteArray(bytes.data(), bytes.size()), nullptr, limits);
}

Result<QImage> decodeDib(QByteArrayView dib, const PictureLimits& limits)
{
    if (dib.size() > limits.maxFileBytes)
        return Result<QImage>::failure(QStringLiteral("The picture file is too large."));
    QByteArray file = bmpFileOfDib(dib);
    if (file.isEmpty())
        return Result<QImage>::failure(QStringLiteral("The bitmap is damaged."));
    return readBounded(std::move(file), "BMP", limits);
}

} // namespace platform
