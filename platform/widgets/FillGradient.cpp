#include "FillGradient.h"

#include <QPainter>

namespace platform {
namespace {

// size / segments, halves to even.
int segmentLength(int size, int segments)
{
    const int whole = size / segments;
    const int twiceRest = 2 * (size % segments);
    if (twiceRest > segments || (twiceRest == segments && whole % 2 != 0))
        return whole + 1;
    return whole;
}

int mix(int from, int to, double t)
{
    return int(from + (to - from) * t); // truncated towards zero
}

} // namespace

Result<QList<GradientLine>> gradientLines(int size, const QList<QColor>& colors)
{
    if (colors.size() < 2)
        return Status::failure(QStringLiteral("Es müssen mindestens zwei Farben angegeben werden."));
    QList<GradientLine> lines;
    if (size <= 0)
        return lines;
    const int segments = int(colors.size()) - 1;
    const int seg = segmentLength(size, segments);
    for (int i = 0; i < segments; ++i) {
        const int len = i == segments - 1 ? size - (segments - 1) * seg - 1 : seg;
        const QColor from = colors[i].toRgb();
        const QColor to = colors[i + 1].toRgb();
        for (int r = 0; r <= len; ++r) {
            const int position = i * seg + r;
            if (position >= size)
                break; // more colours than lines: the rest would fall outside
            const double t = len == 0 ? 0.0 : double(r) / double(len);
            lines.append({position, QColor(mix(from.red(), to.red(), t), mix(from.green(), to.green(), t),
                                           mix(from.blue(), to.blue(), t))});
        }
    }
    return lines;
}

void FillGradient(QPainter& painter, const QRect& rect, const QList<QColor>& colors, GradientDirection direction)
{
    const bool vertical = direction == GradientDirection::TopToBottom;
    const Result<QList<GradientLine>> lines = gradientLines(vertical ? rect.height() : rect.width(), colors);
    if (!lines)
        return;
    for (const GradientLine& line : lines.value()) {
        if (vertical)
            painter.fillRect(QRect(rect.left(), rect.top() + line.position, rect.width(), 1), line.color);
        else
            painter.fillRect(QRect(rect.left() + line.position, rect.top(), 1, rect.height()), line.color);
    }
}

} // namespace platform
