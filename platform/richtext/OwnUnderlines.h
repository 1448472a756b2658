#pragma once
// The underline kinds Qt draws only as a single line (double, thick, word and their
// variants), drawn by the control itself: by the page layout and by the editor view.

#include "RichTextProperties.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPointF>

class QPainter;
class QTextLine;

namespace platform {

bool drawsOwnUnderline(UnderlineKind kind);

// Underlines [from, to) (positions in the line's paragraph) of `line`, whose layout
// is drawn at `at`. `metrics` are the run's font metrics on the layout's device;
// an invalid colour draws in the painter's pen colour.
void drawOwnUnderline(QPainter& painter, const QTextLine& line, const QPointF& at, const QString& paragraphText,
                      int from, int to, UnderlineKind kind, const QColor& colour, const QFontMetricsF& metrics);

} // namespace platform
