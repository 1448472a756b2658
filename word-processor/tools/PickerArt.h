#pragma once
// Artwork of the emoticon and divider pickers, drawn as vectors at any size: 29
// faces and gestures, 15 ornamental bars (circle, triangle or diamond ends in five
// colours), and the tables that place and name them.
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

struct EmoticonItem {
    int tag;
    const char* picture; // the picture control's name
    QRect geometry;
    const char* name;    // shown on hover
};
const QList<EmoticonItem>& emoticonTable();
// The hover name of a tag; empty outside 1 to 29.
QString emoticonName(int tag);
// Draws emoticon `tag` filling `size` (its natural size, or any other).
void drawEmoticon(QPainter& painter, int tag, QSizeF size);

enum class DividerEnds { Circles, Triangles, Diamonds };
struct DividerItem {
    int tag;
    const char* picture;
    int y;
    DividerEnds ends;
    QColor color;
};
const QList<DividerItem>& dividerTable();
// The picture's frame in hundredths of a millimetre.
QSize dividerFrame(DividerEnds ends);
void drawDivider(QPainter& painter, DividerEnds ends, const QColor& color, QSizeF size);
// The two text rules: Tag 21 and Tag 22; empty for other tags.
QString dividerText(int tag);
