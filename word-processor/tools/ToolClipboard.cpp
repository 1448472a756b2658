#include "ToolClipboard.h"

#include "platform/graphics/EmfDevice.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

namespace toolclipboard {

namespace {

constexpr int kMaxSide = 32767;

bool fits(QSize pixels)
{
    return pixels.width() > 0 && pixels.height() > 0 && pixels.width() <= kMaxSide && pixels.height() <= kMaxSide;
}

} // namespace

QByteArray recordPicture(QSize pixels, const std::function<void(QPainter&)>& draw, const PictureOptions& options)
{
    if (!fits(pixels))
        return {};
    platform::EmfDevice emf(pixels, {options.dpi, options.creator, options.title});
    QPainter painter(&emf);
    if (!painter.isActive())
        return {};
    draw(painter);
    painter.end();
    return emf.data();
}

bool putPicture(QSize pixels, const std::function<void(QPainter&)>& draw, const PictureOptions& options)
{
    const QByteArray emf = recordPicture(pixels, draw, options);
    if (emf.isEmpty())
        return false;
    const qreal scale = 96.0 / options.dpi;
    QImage image((QSizeF(pixels) * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter);
    }
    auto* data = new QMimeData;
    data->setData(kEmfMime, emf);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    return now && now->data(kEmfMime) == emf;
}

bool putText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    return now && now->hasText() && now->text() == text;
}

QByteArray fingerprint()
{
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    if (!now)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& format : now->formats()) {
        hash.addData(format.toUtf8());
        hash.addData(now->data(format));
    }
    return hash.result();
}

} // namespace toolclipboard
