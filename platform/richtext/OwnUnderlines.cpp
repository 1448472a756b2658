#include "OwnUnderlines.h"

#include <QPainter>
#include <QTextLine>
#include <vector>

namespace platform {

bool drawsOwnUnderline(UnderlineKind kind)
{
    switch (kind) {
    case UnderlineKind::Word:
    case UnderlineKind::Double:
    case UnderlineKind::Thick:
    case UnderlineKind::ThickDash:
    case UnderlineKind::ThickDashDot:
    case UnderlineKind::ThickDashDotDot:
    case UnderlineKind::ThickDotted:
    case UnderlineKind::ThickLongDash:
    case UnderlineKind::DoubleWave:
    case UnderlineKind::HeavyWave:
        return true;
    default:
        return false;
    }
}

namespace {

Qt::PenStyle penStyleOf(UnderlineKind kind)
{
    switch (kind) {
    case UnderlineKind::ThickDash:
    case UnderlineKind::ThickLongDash: return Qt::DashLine;
    case UnderlineKind::ThickDashDot: return Qt::DashDotLine;
    case UnderlineKind::ThickDashDotDot: return Qt::DashDotDotLine;
    case UnderlineKind::ThickDotted: return Qt::DotLine;
    default: return Qt::SolidLine;
    }
}

} // namespace

void drawOwnUnderline(QPainter& painter, const QTextLine& line, const QPointF& at, const QString& text, int from,
                      int to, UnderlineKind kind, const QColor& colour, const QFontMetricsF& metrics)
{
    from = std::max(from, line.textStart());
    to = std::min(to, line.textStart() + line.textLength());
    if (from >= to)
        return;
    const qreal width = std::max<qreal>(metrics.lineWidth(), 1);
    const bool thick = kind != UnderlineKind::Double && kind != UnderlineKind::Word && kind != UnderlineKind::DoubleWave;
    QPen pen(colour.isValid() ? colour : painter.pen().color());
    pen.setWidthF(thick ? width * 2 : width);
    pen.setStyle(penStyleOf(kind));
    pen.setCapStyle(Qt::FlatCap);
    const qreal y = at.y() + line.y() + line.ascent() + metrics.underlinePos() + pen.widthF() / 2;

    // The whole run, or for word underline each run of non-spaces.
    std::vector<std::pair<int, int>> segments;
    if (kind == UnderlineKind::Word) {
        int start = -1;
        for (int i = from; i <= to; ++i) {
            const bool space = i == to || i >= text.size() || text.at(i).isSpace();
            if (!space && start < 0)
                start = i;
            if (space && start >= 0) {
                segments.emplace_back(start, i);
                start = -1;
            }
        }
    } else {
        segments.emplace_back(from, to);
    }
    painter.save();
    painter.setPen(pen);
    for (const auto& [s, e] : segments) {
        const qreal x1 = at.x() + line.cursorToX(s);
        const qreal x2 = at.x() + line.cursorToX(e);
        painter.drawLine(QPointF(x1, y), QPointF(x2, y));
        if (kind == UnderlineKind::Double || kind == UnderlineKind::DoubleWave)
            painter.drawLine(QPointF(x1, y + 2 * width), QPointF(x2, y + 2 * width));
    }
    painter.restore();
}

} // namespace platform
