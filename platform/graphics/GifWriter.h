#pragma once
// Animated GIF writing over giflib, one frame at a time, so a long animation never
// holds more than the frame being added. Each frame is reduced to at most 256 colours
// by giflib's median-cut quantiser (GifQuantizeBuffer) and carries its own colour
// table and its display time. The file starts with the logical screen (background
// colour), the looping extension and the comment block, written with the first
// frame: an animation that never gets a frame leaves the device untouched.

#include "Result.h"

#include <QColor>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <memory>

namespace platform {

struct GifOptions {
    QColor background = Qt::white;
    bool loop = true;
    int repeatCount = 0; // with loop: 0 repeats endlessly
    QStringList comment; // one line each, joined by CR LF
};

class GifAnimationWriter {
public:
    // Frames are `screen` pixels; the device must stay open until finish().
    GifAnimationWriter(QIODevice& device, QSize screen, GifOptions options = {});
    ~GifAnimationWriter();
    GifAnimationWriter(const GifAnimationWriter&) = delete;
    GifAnimationWriter& operator=(const GifAnimationWriter&) = delete;

    // Delay in hundredths of a second (the format's unit). The frame must have the
    // screen's size.
    Status addFrame(const QImage& frame, int delayCentiseconds);
    // Writes the trailer; after it no frame can be added.
    Status finish();
    int frameCount() const { return frames_; }

private:
    struct Gif;
    Status start();
    QIODevice& device_;
    QSize screen_;
    GifOptions options_;
    std::unique_ptr<Gif> gif_;
    int frames_ = 0;
    bool finished_ = false;
};

} // namespace platform
