#pragma once
// Fills a rectangle with a gradient through two or more colours, one pixel line at a
// time, top to bottom or left to right. The colours are spread evenly: the lines are
// split into one segment per pair of neighbouring colours, each of the same length
// (the size over the number of segments, halves rounded to even) except the last,
// which ends at the last line. Neighbouring segments both draw their common line,
// in the later colour.
//
// Segments can be empty or fall past the end when there are more colours than about
// twice the lines; such lines are left out, so nothing is ever drawn outside the
// rectangle, and an empty segment draws its one line in its start colour.

#include "platform/core/Result.h"

#include <QColor>
#include <QList>
#include <QRect>

class QPainter;

namespace platform {

enum class GradientDirection { TopToBottom, LeftToRight };

struct GradientLine {
    int position; // 0 = the top (or left) line
    QColor color;
};

// The lines FillGradient draws over `size` lines, in drawing order (a line drawn by
// two segments appears twice). Fails with fewer than two colours.
Result<QList<GradientLine>> gradientLines(int size, const QList<QColor>& colors);

// Draws nothing with fewer than two colours (gradientLines says why).
void FillGradient(QPainter& painter, const QRect& rect, const QList<QColor>& colors,
                    GradientDirection direction = GradientDirection::TopToBottom);

} // namespace platform
