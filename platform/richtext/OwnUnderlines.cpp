#include "OwnUnderlines.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextLine>
#include <algorithm>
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

std::vector<LeaderStop> leaderStops(const QTextBlockFormat& format, qreal twipsPerUnit, int shiftTwips)
{
    std::vector<LeaderStop> stops;
    if (!format.hasProperty(RichTextProperty::TabStops))
        return stops;
    const QList<TabStop> all = tabStops(format);
    if (std::none_of(all.begin(), all.end(), [](const TabStop& s) { return s.leader != TabStop::NoLeader; }))
        return stops;
    // Stops without a leader stay in: a tab going to one of them must not take the
    // leader of a later stop.
    for (const TabStop& stop : all)
        stops.push_back({(stop.twips - shiftTwips) / twipsPerUnit, stop.leader});
    return stops;
}

void drawTabLeaders(QPainter& painter, const QTextBlock& block, const QTextLine& line, const QPointF& at,
                    const std::vector<LeaderStop>& stops,
                    const std::function<QFont(const QTextCharFormat&)>& fontOf,
                    const QPaintDevice* metricsDevice)
{
    if (stops.empty())
        return;
    const QString text = block.text();
    const int end = std::min(line.textStart() + line.textLength(), int(text.size()));
    for (int i = line.textStart(); i < end; ++i) {
        if (text.at(i) != QLatin1Char('\t'))
            continue;
        const qreal from = line.cursorToX(i);
        const qreal to = line.cursorToX(i + 1);
        if (to - from < 1)
            continue;
        // The stop this tab goes to: the first one past where it starts.
        const auto stop = std::find_if(stops.begin(), stops.end(),
                                       [from](const LeaderStop& s) { return s.position > from + 0.5; });
        if (stop == stops.end() || stop->leader == TabStop::NoLeader)
            continue;
        QTextCharFormat format;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() - block.position() <= i && i < f.position() - block.position() + f.length()) {
                format = f.charFormat();
                break;
            }
        }
        const QFont font = fontOf(format);
        const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(metricsDevice));
        const qreal baseline = at.y() + line.y() + line.ascent();
        const qreal left = at.x() + from;
        const qreal right = at.x() + to;
        painter.save();
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            painter.setPen(format.foreground().color());
        switch (stop->leader) {
        case TabStop::Underline:
        case TabStop::Thick: {
            const qreal width = std::max(metrics.lineWidth(), 1.0) * (stop->leader == TabStop::Thick ? 2.5 : 1);
            const qreal y = baseline + metrics.underlinePos() + width / 2;
            painter.fillRect(QRectF(left, y - width / 2, right - left, width), painter.pen().color());
            break;
        }
        case TabStop::Dots:
        case TabStop::Hyphens:
        case TabStop::EqualSign: {
            const QChar glyph = stop->leader == TabStop::Dots ? QLatin1Char('.')
                : stop->leader == TabStop::Hyphens           ? QLatin1Char('-')
                                                             : QLatin1Char('=');
            const qreal advance = metrics.horizontalAdvance(glyph);
            if (advance <= 0)
                break;
            // Whole glyphs only, ending at the text after the tab, one glyph's room kept
            // free on either side.
            const int count = int((right - left) / advance) - 1;
            if (count <= 0)
                break;
            painter.setFont(font);
            painter.drawText(QPointF(right - (count + 0.5) * advance, baseline), QString(count, glyph));
            break;
        }
        case TabStop::NoLeader: break;
        }
        painter.restore();
    }
}

} // namespace platform
