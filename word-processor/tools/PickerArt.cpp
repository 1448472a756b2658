#include "PickerArt.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kYellow(255, 214, 40);
const QColor kOutline(150, 90, 0);
const QColor kInk(60, 30, 0);

enum class Eyes { Dots, Closed, Round, Crossed, Angry, Wink, Glasses, Masked, Raised, Spiral };
enum class Mouth { Smile, Grin, Open, Frown, Flat, Wavy, Tongue, O, Smirk, None };

struct Face {
    QColor skin = kYellow;
    Eyes eyes = Eyes::Dots;
    Mouth mouth = Mouth::Smile;
    bool tears = false;
    bool blush = false;
};

// A face in the unit square (0..1 both ways); the painter is scaled to it.
void drawFace(QPainter& p, const Face& f)
{
    p.setPen(QPen(kOutline, 0.05));
    QRadialGradient shade(QPointF(0.38, 0.32), 0.7);
    shade.setColorAt(0, f.skin.lighter(130));
    shade.setColorAt(1, f.skin);
    p.setBrush(shade);
    p.drawEllipse(QRectF(0.04, 0.04, 0.92, 0.92));
    p.setPen(QPen(kInk, 0.07, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(kInk);
    const QPointF le(0.34, 0.38), re(0.66, 0.38);
    switch (f.eyes) {
    case Eyes::Dots:
        p.drawEllipse(le, 0.06, 0.09);
        p.drawEllipse(re, 0.06, 0.09);
        break;
    case Eyes::Closed:
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(0.24, 0.32, 0.2, 0.14), 0, 180 * 16);
        p.drawArc(QRectF(0.56, 0.32, 0.2, 0.14), 0, 180 * 16);
        break;
    case Eyes::Round:
        p.setBrush(Qt::white);
        p.setPen(QPen(kInk, 0.04));
        p.drawEllipse(le, 0.1, 0.12);
        p.drawEllipse(re, 0.1, 0.12);
        p.setBrush(kInk);
        p.drawEllipse(le, 0.04, 0.05);
        p.drawEllipse(re, 0.04, 0.05);
        break;
    case Eyes::Crossed:
        for (const QPointF& c : {le, re}) {
            p.drawLine(c + QPointF(-0.07, -0.07), c + QPointF(0.07, 0.07));
            p.drawLine(c + QPointF(-0.07, 0.07), c + QPointF(0.07, -0.07));
        }
        break;
    case Eyes::Angry:
        p.drawEllipse(le + QPointF(0, 0.04), 0.05, 0.06);
        p.drawEllipse(re + QPointF(0, 0.04), 0.05, 0.06);
        p.drawLine(QPointF(0.22, 0.24), QPointF(0.44, 0.33));
        p.drawLine(QPointF(0.78, 0.24), QPointF(0.56, 0.33));
        break;
    case Eyes::Wink:
        p.drawEllipse(le, 0.06, 0.09);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(0.56, 0.34, 0.2, 0.12), 0, 180 * 16);
        break;
    case Eyes::Glasses:
        p.setPen(QPen(Qt::black, 0.04));
        p.setBrush(QColor(20, 20, 30));
        p.drawRoundedRect(QRectF(0.17, 0.3, 0.3, 0.18), 0.06, 0.06);
        p.drawRoundedRect(QRectF(0.53, 0.3, 0.3, 0.18), 0.06, 0.06);
        p.drawLine(QPointF(0.47, 0.36), QPointF(0.53, 0.36));
        p.drawLine(QPointF(0.17, 0.34), QPointF(0.06, 0.3));
        p.drawLine(QPointF(0.83, 0.34), QPointF(0.94, 0.3));
        break;
    case Eyes::Masked:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 40));
        p.drawChord(QRectF(0.04, 0.04, 0.92, 0.92), 30 * 16, 120 * 16);
        p.drawChord(QRectF(0.04, 0.04, 0.92, 0.92), 210 * 16, 120 * 16);
        p.setBrush(QColor(30, 30, 40));
        p.drawRect(QRectF(0.05, 0.5, 0.9, 0.38));
        p.setBrush(Qt::white);
        p.drawEllipse(le + QPointF(0, 0.04), 0.07, 0.04);
        p.drawEllipse(re + QPointF(0, 0.04), 0.07, 0.04);
        break;
    case Eyes::Raised:
        p.drawEllipse(le, 0.05, 0.08);
        p.drawEllipse(re, 0.05, 0.08);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(0.56, 0.16, 0.22, 0.14), 20 * 16, 140 * 16);
        p.drawLine(QPointF(0.24, 0.25), QPointF(0.42, 0.25));
        break;
    case Eyes::Spiral:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 0.035));
        for (const QPointF& c : {le, re}) {
            QPainterPath spiral(c);
            for (int i = 1; i <= 24; ++i) {
                const qreal a = i * 0.6, r = 0.005 * i;
                spiral.lineTo(c + QPointF(r * std::cos(a), r * std::sin(a)));
            }
            p.drawPath(spiral);
        }
        break;
    }
    if (f.blush) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 120, 120, 150));
        p.drawEllipse(QPointF(0.22, 0.6), 0.08, 0.05);
        p.drawEllipse(QPointF(0.78, 0.6), 0.08, 0.05);
    }
    p.setPen(QPen(kInk, 0.06, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    switch (f.mouth) {
    case Mouth::Smile:
        p.drawArc(QRectF(0.26, 0.4, 0.48, 0.36), 200 * 16, 140 * 16);
        break;
    case Mouth::Grin: {
        QPainterPath grin;
        grin.moveTo(0.24, 0.58);
        grin.cubicTo(0.3, 0.9, 0.7, 0.9, 0.76, 0.58);
        grin.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(grin);
        break;
    }
    case Mouth::Open:
        p.setBrush(QColor(150, 20, 20));
        p.drawChord(QRectF(0.26, 0.44, 0.48, 0.4), 180 * 16, 180 * 16);
        break;
    case Mouth::Frown:
        p.drawArc(QRectF(0.28, 0.62, 0.44, 0.3), 30 * 16, 120 * 16);
        break;
    case Mouth::Flat:
        p.drawLine(QPointF(0.32, 0.7), QPointF(0.68, 0.7));
        break;
    case Mouth::Wavy: {
        QPainterPath wave(QPointF(0.28, 0.7));
        wave.cubicTo(0.38, 0.6, 0.46, 0.8, 0.52, 0.7);
        wave.cubicTo(0.58, 0.6, 0.66, 0.8, 0.72, 0.7);
        p.drawPath(wave);
        break;
    }
    case Mouth::Tongue:
        p.drawArc(QRectF(0.26, 0.4, 0.48, 0.36), 200 * 16, 140 * 16);
        p.setPen(QPen(QColor(180, 30, 50), 0.03));
        p.setBrush(QColor(235, 80, 100));
        p.drawChord(QRectF(0.42, 0.62, 0.2, 0.24), 180 * 16, 180 * 16);
        break;
    case Mouth::O:
        p.setBrush(QColor(120, 20, 20));
        p.drawEllipse(QPointF(0.5, 0.7), 0.09, 0.11);
        break;
    case Mouth::Smirk:
        p.drawArc(QRectF(0.36, 0.5, 0.4, 0.26), 220 * 16, 100 * 16);
        break;
    case Mouth::None:
        break;
    }
    if (f.tears) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 140, 255));
        for (qreal x : {0.28, 0.72}) {
            QPainterPath drop(QPointF(x, 0.46));
            drop.cubicTo(x + 0.09, 0.64, x + 0.05, 0.72, x, 0.72);
            drop.cubicTo(x - 0.05, 0.72, x - 0.09, 0.64, x, 0.46);
            p.drawPath(drop);
        }
    }
}

void drawHand(QPainter& p, QPointF centre, qreal radius)
{
    p.setPen(QPen(kOutline, radius * 0.15));
    p.setBrush(kYellow);
    p.drawEllipse(centre, radius, radius);
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(centre.x() - radius + i * radius * 0.5, centre.y() - radius * 1.9, radius * 0.42,
                                 radius * 1.2), radius * 0.2, radius * 0.2);
}

void drawText(QPainter& p, const QRectF& box, const QString& text, const QColor& color)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(std::max(1, int(box.height())));
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

// The face in a square at `face` (in picture pixels) and what stands beside it.
void drawWithFace(QPainter& p, const QRectF& face, const Face& f)
{
    p.save();
    p.translate(face.topLeft());
    p.scale(face.width(), face.height());
    drawFace(p, f);
    p.restore();
}

Face faceFor(int tag)
{
    switch (tag) {
    case 1: return {QColor(235, 70, 40), Eyes::Angry, Mouth::Frown};
    case 2: return {};
    case 3: return {kYellow, Eyes::Dots, Mouth::Tongue};
    case 4: return {kYellow, Eyes::Closed, Mouth::Open};
    case 5: return {QColor(150, 205, 80), Eyes::Crossed, Mouth::Wavy};
    case 6: return {kYellow, Eyes::Round, Mouth::O};
    case 7: return {kYellow, Eyes::Dots, Mouth::Wavy};
    case 8: return {kYellow, Eyes::Spiral, Mouth::Wavy};
    case 9: return {kYellow, Eyes::Masked, Mouth::None};
    case 10: return {kYellow, Eyes::Closed, Mouth::Frown, true};
    case 11: return {kYellow, Eyes::Dots, Mouth::Flat};
    case 12: return {kYellow, Eyes::Round, Mouth::Flat};
    case 13: return {kYellow, Eyes::Dots, Mouth::Frown};
    case 14: return {kYellow, Eyes::Closed, Mouth::Grin};
    case 15: return {kYellow, Eyes::Glasses, Mouth::Smile};
    case 16: return {kYellow, Eyes::Wink, Mouth::Smile};
    case 17: return {QColor(255, 170, 40), Eyes::Spiral, Mouth::Tongue};
    case 18: return {kYellow, Eyes::Raised, Mouth::Flat};
    case 19: return {kYellow, Eyes::Raised, Mouth::Smirk};
    case 23: return {kYellow, Eyes::Dots, Mouth::Smile, false, true};
    case 25: return {kYellow, Eyes::Closed, Mouth::Smile, false, true};
    case 28: return {kYellow, Eyes::Closed, Mouth::Open};
    default: return {kYellow, Eyes::Dots, Mouth::Grin};
    }
}

} // namespace

const QList<EmoticonItem>& emoticonTable()
{
    static const QList<EmoticonItem> table{
        {1, "Image2", {24, 24, 21, 21}, "Angry   :x"},
        {2, "Image23", {56, 24, 21, 21}, "Smiley   :)"},
        {3, "Image5", {88, 24, 21, 21}, "Tongue   :p or :P"},
        {4, "Image7", {120, 24, 21, 21}, "Laugh out Loud   :lol:"},
        {5, "Image26", {152, 24, 20, 20}, "Puke or Sick   +o("},
        {6, "Image9", {184, 24, 21, 21}, "Oh My!   :o"},
        {7, "Image10", {216, 24, 21, 21}, "Unsure or Confused   :s or :?"},
        {8, "Image11", {248, 24, 21, 21}, "Wacko   x)"},
        {9, "Image13", {280, 24, 21, 21}, "ph34r"},
        {10, "Image27", {344, 24, 20, 22}, "Crying   :'("},
        {11, "Image29", {312, 24, 21, 21}, "Mellow or Uninterested   :|"},
        {12, "Image28", {376, 24, 20, 20}, "Question"},
        {13, "Image3", {24, 72, 22, 26}, "Sad   :("},
        {14, "Image4", {56, 72, 22, 26}, "Big Smile!   :D"},
        {15, "Image6", {88, 72, 23, 22}, "Cool   8)"},
        {16, "Image8", {120, 72, 22, 26}, "Wink   ;)"},
        {17, "Image12", {152, 72, 22, 30}, "Crazy   8x)"},
        {18, "Image14", {184, 72, 22, 26}, "Nea"},
        {19, "Image15", {216, 72, 23, 25}, "Sarcastic"},
        {20, "Image16", {252, 72, 31, 26}, "Bye-Bye"},
        {21, "Image25", {285, 72, 40, 27}, "Dancing"},
        {22, "Image24", {333, 72, 36, 26}, "Pardon"},
        {23, "Image1", {376, 72, 22, 26}, "Happy Smile   :)"},
        {24, "Image17", {48, 128, 45, 27}, "Hello"},
        {25, "Image18", {104, 128, 54, 30}, "Let's drink on that"},
        {26, "Image20", {168, 128, 43, 26}, "Praise"},
        {27, "Image22", {224, 128, 27, 25}, "Bomb"},
        {28, "Image21", {264, 128, 34, 24}, "Yahoo!"},
        {29, "Image19", {320, 128, 51, 45}, "Truce or Surrender"},
    };
    return table;
}

QString emoticonName(int tag)
{
    for (const EmoticonItem& item : emoticonTable())
        if (item.tag == tag)
            return QString::fromLatin1(item.name);
    return {};
}

void drawEmoticon(QPainter& p, int tag, QSizeF size)
{
    QSizeF natural(21, 21);
    for (const EmoticonItem& item : emoticonTable())
        if (item.tag == tag)
            natural = item.geometry.size();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / natural.width(), size.height() / natural.height());
    const qreal w = natural.width(), h = natural.height();
    const qreal side = std::min(w, h > 26 && w < 30 ? w : h);
    switch (tag) {
    case 12: // Question: a face with a question mark over it
        drawWithFace(p, QRectF(0, 0, w, h), faceFor(tag));
        drawText(p, QRectF(w * 0.55, 0, w * 0.45, h * 0.5), QStringLiteral("?"), QColor(20, 60, 200));
        break;
    case 17: // Crazy: spiky hair above a tall face
        p.setPen(QPen(QColor(120, 60, 10), 1.2));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(4 + i * 3.5, 9), QPointF(2 + i * 4.5, 1));
        drawWithFace(p, QRectF(0, h - w, w, w), faceFor(tag));
        break;
    case 20: // Bye-Bye: waving hand
        drawWithFace(p, QRectF(0, h - 22, 22, 22), faceFor(tag));
        drawHand(p, QPointF(26.5, 12), 3.5);
        break;
    case 21: { // Dancing: notes on both sides
        drawWithFace(p, QRectF(9, h - 22, 22, 22), faceFor(tag));
        drawText(p, QRectF(0, 0, 9, 14), QString(QChar(0x266A)), QColor(160, 40, 160));
        drawText(p, QRectF(31, 4, 9, 14), QString(QChar(0x266B)), QColor(40, 90, 200));
        break;
    }
    case 22: // Pardon: both hands raised
        drawWithFace(p, QRectF(7, h - 22, 22, 22), faceFor(tag));
        drawHand(p, QPointF(3.5, 12), 3);
        drawHand(p, QPointF(32.5, 12), 3);
        break;
    case 24: // Hello: a balloon saying "Hi"
        drawWithFace(p, QRectF(0, h - 24, 24, 24), faceFor(tag));
        p.setPen(QPen(QColor(40, 90, 160), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(25, 1, 19, 14), 4, 4);
        drawText(p, QRectF(25, 2, 19, 12), QStringLiteral("Hi"), QColor(40, 90, 160));
        break;
    case 25: { // Let's drink: a face and a mug of beer
        drawWithFace(p, QRectF(0, h - 28, 28, 28), faceFor(tag));
        p.setPen(QPen(QColor(120, 80, 20), 1));
        p.setBrush(QColor(250, 190, 40));
        p.drawRect(QRectF(33, 8, 14, 20));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(31.5, 4, 17, 7));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(44, 12, 8, 11), -90 * 16, 180 * 16);
        break;
    }
    case 26: // Praise: arms up
        drawWithFace(p, QRectF(10.5, h - 22, 22, 22), faceFor(tag));
        drawHand(p, QPointF(5, 9), 3.5);
        drawHand(p, QPointF(38, 9), 3.5);
        break;
    case 27: { // Bomb: black ball, fuse and spark
        p.setPen(Qt::NoPen);
        QRadialGradient ball(QPointF(9, 14), 12);
        ball.setColorAt(0, QColor(110, 110, 120));
        ball.setColorAt(1, QColor(10, 10, 15));
        p.setBrush(ball);
        p.drawEllipse(QRectF(1, 6, 19, 19));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(13, 5, 5, 4));
        p.setPen(QPen(QColor(140, 100, 50), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(16, 1, 8, 9), 90 * 16, 120 * 16);
        p.setPen(QPen(QColor(255, 140, 0), 1));
        for (int i = 0; i < 6; ++i) {
            const qreal a = i * 3.14159 / 3;
            p.drawLine(QPointF(22, 3), QPointF(22 + 3 * std::cos(a), 3 + 3 * std::sin(a)));
        }
        break;
    }
    case 28: // Yahoo!: jumping with an exclamation
        drawWithFace(p, QRectF(0, 0, 24, 24), faceFor(tag));
        drawText(p, QRectF(24, 0, 10, 20), QStringLiteral("!"), QColor(220, 30, 30));
        break;
    case 29: // Truce: a white flag on a pole
        drawWithFace(p, QRectF(0, h - 26, 26, 26), faceFor(tag));
        p.setPen(QPen(QColor(120, 80, 30), 1.5));
        p.drawLine(QPointF(30, 44), QPointF(30, 2));
        p.setPen(QPen(QColor(150, 150, 150), 0.8));
        p.setBrush(Qt::white);
        {
            QPainterPath flag(QPointF(30.5, 3));
            flag.cubicTo(38, 0, 42, 7, 50, 4);
            flag.lineTo(50, 19);
            flag.cubicTo(42, 22, 38, 15, 30.5, 18);
            flag.closeSubpath();
            p.drawPath(flag);
        }
        break;
    default:
        drawWithFace(p, QRectF((w - side) / 2, (h - side) / 2, side, side), faceFor(tag));
        break;
    }
    p.restore();
}

const QList<DividerItem>& dividerTable()
{
    const QColor blue(153, 204, 255), green(153, 204, 0), orange(255, 204, 153), black(0, 0, 0), silver(192, 192, 192);
    static const QList<DividerItem> table{
        {1, "Image2", 24, DividerEnds::Circles, blue},    {2, "Image23", 45, DividerEnds::Triangles, blue},
        {3, "Image5", 66, DividerEnds::Diamonds, blue},   {6, "Image9", 96, DividerEnds::Circles, green},
        {7, "Image10", 117, DividerEnds::Triangles, green}, {5, "Image26", 138, DividerEnds::Diamonds, green},
        {11, "Image27", 168, DividerEnds::Circles, orange}, {9, "Image13", 190, DividerEnds::Triangles, orange},
        {10, "Image29", 211, DividerEnds::Diamonds, orange}, {13, "Image4", 243, DividerEnds::Circles, black},
        {15, "Image15", 264, DividerEnds::Triangles, black}, {14, "Image14", 285, DividerEnds::Diamonds, black},
        {18, "Image16", 315, DividerEnds::Circles, silver}, {17, "Image24", 336, DividerEnds::Triangles, silver},
        {19, "Image1", 358, DividerEnds::Diamonds, silver},
    };
    return table;
}

QSize dividerFrame(DividerEnds ends)
{
    return ends == DividerEnds::Triangles ? QSize(15291, 436) : QSize(15608, 436);
}

void drawDivider(QPainter& p, DividerEnds ends, const QColor& color, QSizeF size)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal w = size.width(), h = size.height();
    const qreal end = h; // each ornament is as wide as the bar is high
    const qreal bar = h * 0.3;
    p.drawRect(QRectF(end * 0.8, (h - bar) / 2, w - 1.6 * end, bar));
    for (const bool right : {false, true}) {
        const qreal x0 = right ? w - end : 0;
        switch (ends) {
        case DividerEnds::Circles:
            p.drawEllipse(QRectF(x0, 0, end, h));
            break;
        case DividerEnds::Diamonds:
            p.drawPolygon(QPolygonF({QPointF(x0 + end / 2, 0), QPointF(x0 + end, h / 2), QPointF(x0 + end / 2, h),
                                     QPointF(x0, h / 2)}));
            break;
        case DividerEnds::Triangles:
            // Pointing outward.
            p.drawPolygon(right ? QPolygonF({QPointF(x0, 0), QPointF(w, h / 2), QPointF(x0, h)})
                                : QPolygonF({QPointF(end, 0), QPointF(0, h / 2), QPointF(end, h)}));
            break;
        }
    }
    p.restore();
}

QString dividerText(int tag)
{
    if (tag == 21)
        return QString(65, u'*');
    if (tag == 22)
        return QStringLiteral("|") + QString(65, u'-') + QStringLiteral("|");
    return {};
}
