#pragma once
// EmfDevice: a paint device that records what a QPainter draws on it as an enhanced
// metafile (EMF), for files and clipboard pictures that other programs read.
//
//     platform::EmfDevice emf(QSize(693, 950), {.creator = "...", .title = "..."});
//     QPainter painter(&emf);
//     ...                                  // draw as on any device
//     painter.end();
//     QByteArray bytes = emf.data();       // or emf.save(path)
//
// What it records: the header (bounds, frame, the reference device's size and the
// description's two strings), fonts (EXTCREATEFONTINDIRECTW) and text as
// EXTTEXTOUTW with one advance per character, pens (EXTCREATEPEN with width, dash,
// cap and join), solid and hatched brushes, rectangles, ellipses, polylines and
// polygons (paths are flattened), bitmaps (STRETCHDIBITS; ALPHABLEND for pictures
// with alpha), clipping (rectangle or region) and the end record. Logical units are
// device pixels (MM_TEXT): the painter's transform is applied while recording.
// Gradients and other fills a metafile cannot hold reach the device as bitmaps
// (QPainter rasterises them). Each painter session is bracketed by SAVEDC/RESTOREDC,
// so sessions do not leak state into one another.
//
// data() is valid once no painter is active on the device; one device can be painted
// by several painters in turn and yields one metafile holding all of them.

#include "Result.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace platform {

struct EmfOptions {
    // Resolution of the reference device (pixels per inch, both axes); it sets the
    // metafile's frame in 0.01 mm and the dpi that painters see.
    int dpi = 96;
    // The description: the creating program and the picture's name. Both empty
    // gives no description.
    QString creator;
    QString title;
};

class EmfPaintEngine;

class EmfDevice : public QPaintDevice {
public:
    explicit EmfDevice(QSize pixels, EmfOptions options = {});
    ~EmfDevice() override;
    EmfDevice(const EmfDevice&) = delete;
    EmfDevice& operator=(const EmfDevice&) = delete;

    QPaintEngine* paintEngine() const override;

    QSize size() const { return size_; }
    // The whole metafile: header, the records drawn so far, end record.
    QByteArray data() const;
    // Creates or replaces the file atomically.
    Status save(const QString& path) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    EmfOptions options_;
    std::unique_ptr<EmfPaintEngine> engine_;
};

} // namespace platform
