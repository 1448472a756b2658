#include "FillGradient.h"

#include <QPainter>

namespace platform {

QColor gradientColorAt(const QList<QColor>& colors, int line, int lines)
{
    if (colors.isEmpty())
        return QColor();
    if (colors.size() == 1 || lines <= 1)
        return colors.first();
    const int segments = int(colors.size()) - 1;
    // Position of this line along the whole gradient, in segment units.
    const double t = double(line) * segments / double(lines - 1);
    int seg = int(t);
    if (seg >= segments)
        seg = segments - 1;
    const double f = t - seg;
    const QColor& a = colors[seg];
    const QColor& b = colors[seg + 1];
    auto mix = [f](int x, int y) { return int(x + (y - x) * f + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

void FillGradient(QPainter& painter, const QRect& rect, const QList<QColor>& colors, GradientDirection direction)
{
    if (rect.isEmpty() || colors.isEmpty())
        return;
    const bool vertical = direction == GradientDirection::TopToBottom;
    const int lines = vertical ? rect.height() : rect.width();
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < lines; ++i) {
        painter.setBrush(gradientColorAt(colors, i, lines));
        if (vertical)
            painter.drawRect(QRect(rect.left(), rect.top() + i, rect.width(), 1));
        else
            painter.drawRect(QRect(rect.left() + i, rect.top(), 1, rect.height()));
    }
    painter.restore();
}

} // namespace platform
