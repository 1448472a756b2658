#pragma once
// What Qt does not draw, drawn by the control itself, by the page layout and by the
// editor view alike: the underline kinds Qt draws only as a single line (double,
// thick, word and their variants), and the leaders of tab stops.

#include "RichTextProperties.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPointF>

#include <QFont>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextBlock;
class QTextCharFormat;
class QTextLine;

namespace platform {

bool drawsOwnUnderline(UnderlineKind kind);

// Underlines [from, to) (positions in the line's paragraph) of `line`, whose layout
// is drawn at `at`. `metrics` are the run's font metrics on the layout's device;
// an invalid colour draws in the painter's pen colour.
void drawOwnUnderline(QPainter& painter, const QTextLine& line, const QPointF& at, const QString& paragraphText,
                      int from, int to, UnderlineKind kind, const QColor& colour, const QFontMetricsF& metrics);

// A tab stop with a leader, at `position` in the units and from the origin of the
// paragraph's layout.
struct LeaderStop {
    qreal position;
    TabStop::Leader leader;
};
// The stops of `format`, placed at (twips - shiftTwips) / twipsPerUnit; none when no stop
// has a leader.
std::vector<LeaderStop> leaderStops(const QTextBlockFormat& format, qreal twipsPerUnit, int shiftTwips = 0);

// Fills the room each tab of `line` takes with its stop's leader: dots, hyphens or
// equal signs in the tab's font, an underline or a thick rule. `at` is where the
// paragraph's layout is drawn; `fontOf` gives the font to draw a character format in
// and `metricsDevice` the device its metrics are taken on (null: the screen).
void drawTabLeaders(QPainter& painter, const QTextBlock& block, const QTextLine& line, const QPointF& at,
                    const std::vector<LeaderStop>& stops,
                    const std::function<QFont(const QTextCharFormat&)>& fontOf,
                    const QPaintDevice* metricsDevice);

} // namespace platform
