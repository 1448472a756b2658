#pragma once
// Fills a rectangle with a gradient through two or more colours, one pixel line at a
// time, top to bottom or left to right. The colours are spread evenly.

#include <QColor>
#include <QList>
#include <QRect>

class QPainter;

namespace platform {

enum class GradientDirection { TopToBottom, LeftToRight };

void FillGradient(QPainter& painter, const QRect& rect, const QList<QColor>& colors,
                  GradientDirection direction = GradientDirection::TopToBottom);

// The colour of line `line` of `lines`, as FillGradient draws it.
QColor gradientColorAt(const QList<QColor>& colors, int line, int lines);

} // namespace platform
