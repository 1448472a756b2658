#pragma once
// Shows pictures as the documents and the picture command hold them: enhanced
// metafiles are played through libemf2svg into SVG and drawn with QSvgRenderer;
// Windows metafiles through our own WmfPlayer; raster files go through Qt's image
// readers. Every size is checked before pixel
// memory is taken. No widgets.

#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>

namespace platform {

struct PictureLimits {
    qsizetype maxFileBytes = qsizetype(64) << 20;
    int maxSide = 20000;                        // pixels, either side
    qint64 maxPixels = qint64(40) * 1000 * 1000; // pixels of one decoded picture
};

enum class MetafileKind { Emf, Wmf };

// The metafile's kind from its first bytes, or nothing.
std::optional<MetafileKind> metafileKindOf(QByteArrayView bytes);
// The picture frame an enhanced metafile's header gives, in 0.01 mm; invalid when the
// bytes have no EMF header.
QSize emfFrameSize(QByteArrayView emf);
// The SVG of an enhanced metafile; a failure when the bytes are no EMF it can play.
Result<QByteArray> emfToSvg(QByteArrayView emf);
// The metafile (EMF or WMF) drawn into an image of `size` pixels (its own size at
// 96 dpi when empty), held to the limits; transparent where the metafile draws nothing.
Result<QImage> renderMetafile(QByteArrayView bytes, QSize size = {}, const PictureLimits& limits = {});
// A picture file's bytes as an image: GIF, JPEG, PNG, BMP through Qt, EMF and WMF
// through renderMetafile.
Result<QImage> decodePicture(QByteArrayView bytes, const PictureLimits& limits = {});
// A packed device-independent bitmap (the bitmap header, colours and bits without the
// file header, as documents and metafiles hold them) as an image; its size and, when
// uncompressed, its bits checked before its pixels are read.
Result<QImage> decodeDib(QByteArrayView dib, const PictureLimits& limits = {});

} // namespace platform
