#include "ClipboardPicture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace clipboard_picture {

QMimeData* metafileData(const QByteArray& emf, const QImage& shown)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(MetafileMime), emf);
    if (!shown.isNull())
        data->setImageData(shown);
    return data;
}

void putMetafile(const QByteArray& emf, const QImage& shown)
{
    QGuiApplication::clipboard()->setMimeData(metafileData(emf, shown));
}

void putBitmap(const QImage& bitmap) { QGuiApplication::clipboard()->setImage(bitmap); }

} // namespace clipboard_picture
