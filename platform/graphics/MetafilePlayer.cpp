#include "MetafilePlayer.h"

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
    if (kind != MetafileKind::Emf)
        return Result<QImage>::failure(kind ? QStringLiteral("Windows metafiles (WMF) cannot be shown.")
                                            : QStringLiteral("The picture is no metafile."));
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
    if (!fits(size, limits))
        return Result<QImage>::failure(tooLarge(size));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return Result<QImage>::failure(tooLarge(size));
    image.fill(Qt::transparent);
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
    QByteArray data(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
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

} // namespace platform
