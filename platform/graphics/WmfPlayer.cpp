#include "WmfPlayer.h"

#include "Cp1252.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QtEndian>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace platform {

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kHeaderSize = 18;
constexpr qsizetype kRecordHeader = 6;
// Deeper SAVEDC nesting than this is counted, not kept: each level holds a state.
constexpr int kMaxSavedStates = 256;
constexpr int kMaxObjects = 65535; // object indices are 16 bits
// A clip cut into more rectangles than this makes every drawing record slow; further
// cuts are ignored (real pictures cut out a few).
constexpr int kMaxClipRects = 256;

// Records, by their function number.
enum : quint16 {
    EndOfFile = 0x0000,
    SaveDc = 0x001E,
    SetBkMode = 0x0102,
    SetPolyFillMode = 0x0106,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    CreatePalette = 0x00F7,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

quint16 u16(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint16>(b.data() + at); }
qint16 s16(QByteArrayView b, qsizetype at) { return qFromLittleEndian<qint16>(b.data() + at); }
quint32 u32(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint32>(b.data() + at); }

// What the checks found: where the records are and the frame they draw in.
struct Layout {
    qsizetype records = 0; // offset of the first record
    qsizetype end = 0;     // offset just past the end record
    QRectF frame;          // logical units
    QSize pixels;          // at 96 dpi
};

// The frame's first window, from the records before the first drawing.
std::optional<QRectF> firstWindow(QByteArrayView wmf, qsizetype at, qsizetype end)
{
    QPointF origin;
    for (; at < end;) {
        const qsizetype size = qsizetype(u32(wmf, at)) * 2;
        const quint16 function = u16(wmf, at + 4);
        if (function == SetWindowOrg && size >= kRecordHeader + 4)
            origin = QPointF(s16(wmf, at + 8), s16(wmf, at + 6));
        if (function == SetWindowExt && size >= kRecordHeader + 4) {
            const int w = s16(wmf, at + 8), h = s16(wmf, at + 6);
            if (w != 0 && h != 0)
                return QRectF(origin, QSizeF(w, h));
        }
        at += size;
    }
    return std::nullopt;
}

Result<Layout> check(QByteArrayView wmf, const PictureLimits& limits)
{
    auto damaged = [] { return Result<Layout>::failure(QStringLiteral("The Windows metafile is damaged.")); };
    if (wmf.size() > limits.maxFileBytes)
        return Result<Layout>::failure(QStringLiteral("The picture file is too large."));
    Layout layout;
    std::optional<QRect> box;
    int inch = 0;
    if (wmf.size() >= 4 && u32(wmf, 0) == kPlaceableKey) {
        if (wmf.size() < kPlaceableSize)
            return damaged();
        const int left = s16(wmf, 6), top = s16(wmf, 8), right = s16(wmf, 10), bottom = s16(wmf, 12);
        inch = u16(wmf, 14);
        if (right == left || bottom == top || inch == 0)
            return damaged();
        box = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                    QSize(std::abs(right - left), std::abs(bottom - top)));
        layout.records = kPlaceableSize;
    }
    const qsizetype header = layout.records;
    if (wmf.size() - header < kHeaderSize)
        return damaged();
    const quint16 type = u16(wmf, header), headerWords = u16(wmf, header + 2);
    if ((type != 1 && type != 2) || headerWords != kHeaderSize / 2)
        return Result<Layout>::failure(QStringLiteral("The picture is no Windows metafile."));
    layout.records = header + kHeaderSize;

    // Every record lies inside the bytes and the chain ends with the end record; a
    // size under the record header's own would never move on.
    bool ended = false;
    for (qsizetype at = layout.records; wmf.size() - at >= kRecordHeader;) {
        const qint64 size = qint64(u32(wmf, at)) * 2;
        if (size < kRecordHeader || size > wmf.size() - at)
            return damaged();
        const quint16 function = u16(wmf, at + 4);
        at += qsizetype(size);
        if (function == EndOfFile) {
            ended = true;
            layout.end = at;
            break;
        }
    }
    if (!ended)
        return Result<Layout>::failure(QStringLiteral("The Windows metafile is cut short."));

    if (box) {
        layout.frame = QRectF(*box);
        layout.pixels = QSize(int(std::ceil(qint64(box->width()) * 96.0 / inch)),
                              int(std::ceil(qint64(box->height()) * 96.0 / inch)));
    } else {
        const std::optional<QRectF> window = firstWindow(wmf, layout.records, layout.end);
        if (!window)
            return Result<Layout>::failure(QStringLiteral("The Windows metafile gives no size."));
        layout.frame = *window;
        layout.pixels = QSize(int(std::abs(window->width())), int(std::abs(window->height())));
    }
    return layout;
}

QColor colourRef(QByteArrayView b, qsizetype at)
{
    return QColor(quint8(b[at]), quint8(b[at + 1]), quint8(b[at + 2]));
}

struct FontSpec {
    QString family = QStringLiteral("Arial");
    int height = 0;     // logical; negative: the em, positive: the cell
    int escapement = 0; // tenths of a degree, anticlockwise
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
};

struct Object {
    enum Kind { Free, Pen, Brush, Font, Other } kind = Free;
    QPen pen;
    QBrush brush;
    FontSpec font;
};

struct State {
    QPen pen = [] {
        QPen p(Qt::black, 0);
        p.setCosmetic(true);
        return p;
    }();
    QBrush brush = QBrush(Qt::white);
    FontSpec font;
    QColor textColour = Qt::black;
    QColor bkColour = Qt::white;
    bool opaqueBk = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    quint16 textAlign = 0;
    QPointF windowOrigin;
    QSizeF windowExtent;
    QPointF position;
    QRegion clip; // device pixels
};

// One record's parameters; reads past them give 0, and each drawing record checks
// the lengths of its arrays and strings before it reads them.
struct Params {
    QByteArrayView bytes;
    qint16 s(qsizetype word) const { return word * 2 + 2 <= bytes.size() ? s16(bytes, word * 2) : qint16(0); }
    quint16 u(qsizetype word) const { return quint16(s(word)); }
    quint32 u32At(qsizetype word) const { return quint32(u(word)) | quint32(u(word + 1)) << 16; }
    QPointF point(qsizetype word) const { return QPointF(s(word + 1), s(word)); } // y comes first
    // The rectangle of records that give bottom, right, top, left from `word`.
    QRectF rect(qsizetype word) const { return QRectF(QPointF(s(word + 3), s(word + 2)), QPointF(s(word + 1), s(word))).normalized(); }
    // One that gives left, top, right, bottom.
    QRectF ltrb(qsizetype word) const { return QRectF(QPointF(s(word), s(word + 1)), QPointF(s(word + 2), s(word + 3))).normalized(); }
    QColor colour(qsizetype word) const { return word * 2 + 4 <= bytes.size() ? colourRef(bytes, word * 2) : QColor(Qt::black); }
};

class Player {
public:
    Player(QPainter& painter, const QRectF& target, const Layout& layout, const PictureLimits& limits)
        : p_(painter), target_(target), limits_(limits), base_(painter.worldTransform())
    {
        state_.clip = QRegion(base_.mapRect(target).toAlignedRect());
        if (p_.hasClipping())
            state_.clip &= base_.map(p_.clipRegion());
        state_.windowOrigin = layout.frame.topLeft();
        state_.windowExtent = layout.frame.size();
        applyWindow();
        p_.setBackgroundMode(Qt::OpaqueMode);
        p_.setBackground(state_.bkColour);
        p_.setPen(state_.pen);
        p_.setBrush(state_.brush);
    }

    void play(QByteArrayView wmf, qsizetype at, qsizetype end)
    {
        while (at < end) {
            const qsizetype size = qsizetype(u32(wmf, at)) * 2;
            record(u16(wmf, at + 4), Params{wmf.sliced(at + kRecordHeader, size - kRecordHeader)});
            at += size;
        }
    }

private:
    void record(quint16 function, const Params& r)
    {
        if (draws(function))
            applyClip();
        switch (function) {
        case SetWindowOrg: state_.windowOrigin = r.point(0); applyWindow(); break;
        case SetWindowExt:
            if (r.s(0) != 0 && r.s(1) != 0) {
                state_.windowExtent = QSizeF(r.s(1), r.s(0));
                applyWindow();
            }
            break;
        case OffsetWindowOrg: state_.windowOrigin += r.point(0); applyWindow(); break;
        case ScaleWindowExt: // yDenom, yNum, xDenom, xNum
            if (r.s(0) != 0 && r.s(2) != 0 && r.s(1) != 0 && r.s(3) != 0) {
                // Scaled again and again an extent would run to infinity or to nothing.
                const QSizeF scaled(state_.windowExtent.width() * r.s(3) / r.s(2),
                                    state_.windowExtent.height() * r.s(1) / r.s(0));
                auto sane = [](double v) { return std::abs(v) >= 1e-3 && std::abs(v) <= 1e9; };
                if (sane(scaled.width()) && sane(scaled.height())) {
                    state_.windowExtent = scaled;
                    applyWindow();
                }
            }
            break;
        case SetBkMode: state_.opaqueBk = r.u(0) == 2; p_.setBackgroundMode(state_.opaqueBk ? Qt::OpaqueMode : Qt::TransparentMode); break;
        case SetBkColor: state_.bkColour = r.colour(0); p_.setBackground(state_.bkColour); break;
        case SetTextColor: state_.textColour = r.colour(0); break;
        case SetTextAlign: state_.textAlign = r.u(0); break;
        case SetPolyFillMode: state_.fillRule = r.u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case SaveDc: save(); break;
        case RestoreDc: {
            // Negative: so many levels back; positive: that saved level.
            const int n = r.s(0);
            const int depth = int(saved_.size()) + ignoredSaves_;
            const int keep = n < 0 ? depth + n : n - 1;
            if (keep >= 0)
                while (int(saved_.size()) + ignoredSaves_ > keep)
                    restore();
            break;
        }
        case CreatePenIndirect: create(pen(r)); break;
        case CreateBrushIndirect: create(brush(r)); break;
        case CreateFontIndirect: create(font(r)); break;
        case DibCreatePatternBrush: create(patternBrush(r)); break;
        case CreatePatternBrush:
        case CreatePalette:
        case CreateRegion: create(Object{Object::Other, {}, {}, {}}); break;
        case SelectObject: select(r.u(0)); break;
        case DeleteObject:
            if (r.u(0) < objects_.size() && objects_[r.u(0)].kind != Object::Free) {
                objects_[r.u(0)] = Object{};
                free_.insert(r.u(0));
            }
            break;
        case MoveTo: state_.position = r.point(0); break;
        case LineTo: {
            const QPointF to = r.point(0);
            p_.drawLine(state_.position, to);
            state_.position = to;
            break;
        }
        case Rectangle: p_.drawRect(r.rect(0)); break;
        case Ellipse: p_.drawEllipse(r.rect(0)); break;
        case RoundRect: p_.drawRoundedRect(r.rect(2), std::abs(r.s(1)) / 2.0, std::abs(r.s(0)) / 2.0); break;
        case Arc:
        case Pie:
        case Chord: arc(function, r); break;
        case Polygon:
        case Polyline: {
            const QPolygonF points = polygon(r, 1, r.u(0));
            if (function == Polyline)
                p_.drawPolyline(points);
            else
                p_.drawPolygon(points, state_.fillRule);
            break;
        }
        case PolyPolygon: polyPolygon(r); break;
        case IntersectClipRect:
            state_.clip &= QRegion(p_.worldTransform().mapRect(r.rect(0)).toAlignedRect());
            clipDirty_ = true;
            break;
        case ExcludeClipRect: {
            const QRegion cut = state_.clip - QRegion(p_.worldTransform().mapRect(r.rect(0)).toAlignedRect());
            if (cut.rectCount() <= kMaxClipRects) {
                state_.clip = cut;
                clipDirty_ = true;
            }
            break;
        }
        case TextOut: {
            const qsizetype length = r.u(0);
            const qsizetype padded = (length + 1) & ~qsizetype(1);
            if (2 + padded + 4 > r.bytes.size())
                break;
            text(r.point((2 + padded) / 2), r.bytes.sliced(2, length), {}, 0, {});
            break;
        }
        case ExtTextOut: extTextOut(r); break;
        case StretchDib: // rop, usage, src h w y x, dest h w y x, DIB
            bitmap(r.u32At(0), r.u(2), QRectF(r.s(6), r.s(5), r.s(4), r.s(3)), QRectF(r.s(10), r.s(9), r.s(8), r.s(7)), 22, r);
            break;
        // Without a bitmap these two carry a reserved word after the operation and draw
        // with the brush.
        case DibStretchBlt: // rop, src h w y x, dest h w y x, DIB
            if (r.bytes.size() > 22)
                bitmap(r.u32At(0), 0, QRectF(r.s(5), r.s(4), r.s(3), r.s(2)), QRectF(r.s(9), r.s(8), r.s(7), r.s(6)), 20, r);
            else
                patBlt(r.u32At(0), QRectF(r.s(10), r.s(9), r.s(8), r.s(7)));
            break;
        case DibBitBlt: // rop, src y x, h w, dest y x, DIB
            if (r.bytes.size() > 18)
                bitmap(r.u32At(0), 0, QRectF(r.s(3), r.s(2), r.s(5), r.s(4)), QRectF(r.s(7), r.s(6), r.s(5), r.s(4)), 16, r);
            else
                patBlt(r.u32At(0), QRectF(r.s(8), r.s(7), r.s(6), r.s(5)));
            break;
        case PatBlt: patBlt(r.u32At(0), QRectF(r.s(5), r.s(4), r.s(3), r.s(2))); break;
        default: break;
        }
    }

    // The window maps onto the target: the metafile's viewport is where we draw. A
    // negative extent runs its axis from the target's top or left backwards.
    void applyWindow()
    {
        const QSizeF ext = state_.windowExtent;
        sx_ = target_.width() / ext.width();
        sy_ = target_.height() / ext.height();
        window_ = QTransform(sx_, 0, 0, sy_, target_.left() - state_.windowOrigin.x() * sx_,
                             target_.top() - state_.windowOrigin.y() * sy_);
        p_.setWorldTransform(window_ * base_);
    }

    static bool draws(quint16 function)
    {
        switch (function) {
        case LineTo: case Rectangle: case Ellipse: case RoundRect: case Arc: case Pie: case Chord: case Polygon:
        case Polyline: case PolyPolygon: case TextOut: case ExtTextOut: case StretchDib: case DibStretchBlt:
        case DibBitBlt: case PatBlt:
            return true;
        default:
            return false;
        }
    }

    // The clip is kept as a region and handed to the painter only before something is
    // drawn: the painter rebuilds its clip on every change, which a long run of clip
    // records would make quadratic.
    void applyClip()
    {
        if (!clipDirty_)
            return;
        const QTransform t = p_.worldTransform();
        p_.setWorldTransform(QTransform());
        p_.setClipRegion(state_.clip);
        p_.setWorldTransform(t);
        clipDirty_ = false;
    }

    void save()
    {
        if (saved_.size() >= kMaxSavedStates) {
            ++ignoredSaves_;
            return;
        }
        saved_.push_back(state_);
    }

    void restore()
    {
        if (ignoredSaves_ > 0) {
            --ignoredSaves_;
            return;
        }
        if (saved_.empty())
            return;
        state_ = saved_.back();
        saved_.pop_back();
        p_.setPen(state_.pen);
        p_.setBrush(state_.brush);
        p_.setBackground(state_.bkColour);
        p_.setBackgroundMode(state_.opaqueBk ? Qt::OpaqueMode : Qt::TransparentMode);
        applyWindow();
        clipDirty_ = true;
    }

    void create(Object object)
    {
        int slot;
        if (!free_.empty()) {
            slot = *free_.begin();
            free_.erase(free_.begin());
        } else if (objects_.size() < kMaxObjects) {
            slot = int(objects_.size());
            objects_.emplace_back();
        } else {
            return;
        }
        objects_[slot] = std::move(object);
    }

    void select(quint16 index)
    {
        if (index >= objects_.size())
            return;
        const Object& o = objects_[index];
        switch (o.kind) {
        case Object::Pen: state_.pen = o.pen; p_.setPen(o.pen); break;
        case Object::Brush: state_.brush = o.brush; p_.setBrush(o.brush); break;
        case Object::Font: state_.font = o.font; break;
        default: break;
        }
    }

    static Object pen(const Params& r)
    {
        // style, width (x, y), colour
        const quint16 style = r.u(0);
        const int width = std::abs(r.s(1));
        QPen pen(r.colour(3), width);
        pen.setCosmetic(width == 0);
        switch (style & 0x0F) {
        case 1: pen.setStyle(Qt::DashLine); break;
        case 2: pen.setStyle(Qt::DotLine); break;
        case 3: pen.setStyle(Qt::DashDotLine); break;
        case 4: pen.setStyle(Qt::DashDotDotLine); break;
        case 5: pen.setStyle(Qt::NoPen); break;
        default: pen.setStyle(Qt::SolidLine); break;
        }
        pen.setCapStyle((style & 0x0F00) == 0x0100 ? Qt::SquareCap : (style & 0x0F00) == 0x0200 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle((style & 0xF000) == 0x1000 ? Qt::BevelJoin : (style & 0xF000) == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
        return Object{Object::Pen, pen, {}, {}};
    }

    static Object brush(const Params& r)
    {
        // style, colour, hatch
        QBrush brush;
        switch (r.u(0)) {
        case 0: brush = QBrush(r.colour(1)); break;
        case 2: {
            static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                         Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            brush = QBrush(r.colour(1), r.u(3) < std::size(hatches) ? hatches[r.u(3)] : Qt::SolidPattern);
            break;
        }
        default: brush = QBrush(Qt::NoBrush); break;
        }
        return Object{Object::Brush, {}, brush, {}};
    }

    static Object font(const Params& r)
    {
        // height, width, escapement, orientation, weight, italic underline strikeout
        // charset (bytes), precisions, quality, pitch, face name (32 bytes)
        FontSpec f;
        f.height = r.s(0);
        f.escapement = r.s(2);
        f.weight = r.s(4) == 0 ? 400 : std::clamp<int>(r.s(4), 1, 1000);
        const QByteArrayView b = r.bytes;
        f.italic = b.size() > 10 && b[10] != 0;
        f.underline = b.size() > 11 && b[11] != 0;
        f.strikeOut = b.size() > 12 && b[12] != 0;
        if (b.size() > 18) {
            QByteArrayView face = b.sliced(18, std::min<qsizetype>(32, b.size() - 18));
            const qsizetype nul = face.indexOf('\0');
            if (nul >= 0)
                face = face.first(nul);
            if (!face.isEmpty())
                f.family = Cp1252::toUnicode(face);
        }
        return Object{Object::Font, {}, {}, f};
    }

    Object patternBrush(const Params& r)
    {
        // style, colour usage, DIB
        if (r.bytes.size() <= 4)
            return Object{Object::Brush, {}, QBrush(Qt::NoBrush), {}};
        const Result<QImage> image = decodeDib(r.bytes.sliced(4), limits_);
        if (!image)
            return Object{Object::Brush, {}, QBrush(Qt::NoBrush), {}};
        return Object{Object::Brush, {}, QBrush(image.value()), {}};
    }

    static QPolygonF polygon(const Params& r, qsizetype word, qsizetype count)
    {
        QPolygonF points;
        if ((word + count * 2) * 2 > r.bytes.size())
            return points;
        points.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            points.append(QPointF(r.s(word + 2 * i), r.s(word + 2 * i + 1)));
        return points;
    }

    void polyPolygon(const Params& r)
    {
        const qsizetype polygons = r.u(0);
        if ((1 + polygons) * 2 > r.bytes.size())
            return;
        qsizetype word = 1 + polygons;
        QPainterPath path;
        path.setFillRule(state_.fillRule);
        for (qsizetype i = 0; i < polygons; ++i) {
            const QPolygonF points = polygon(r, word, r.u(1 + i));
            if (points.size() != r.u(1 + i))
                return;
            path.addPolygon(points);
            path.closeSubpath();
            word += 2 * points.size();
        }
        p_.drawPath(path);
    }

    void arc(quint16 function, const Params& r)
    {
        // end y x, start y x, bottom right top left
        const QRectF box = r.rect(4);
        if (box.isEmpty())
            return;
        const QPointF c = box.center();
        auto angle = [&](QPointF at) {
            return std::atan2(-(at.y() - c.y()) / box.height(), (at.x() - c.x()) / box.width()) * 180 / std::numbers::pi;
        };
        const double start = angle(r.point(2));
        double span = angle(r.point(0)) - start;
        if (span <= 0)
            span += 360;
        QPainterPath path;
        if (function == Pie)
            path.moveTo(c);
        else
            path.arcMoveTo(box, start);
        path.arcTo(box, start, span);
        if (function == Arc) {
            p_.strokePath(path, p_.pen());
        } else {
            path.closeSubpath();
            p_.drawPath(path);
        }
    }

    void extTextOut(const Params& r)
    {
        // y, x, length, options, [rectangle], string, [advances]
        const qsizetype length = r.u(2);
        const quint16 options = r.u(3);
        const bool hasRect = options & 0x0006; // opaque or clipped
        qsizetype at = 8 + (hasRect ? 8 : 0);
        if (at + length > r.bytes.size())
            return;
        const QByteArrayView string = r.bytes.sliced(at, length);
        at += (length + 1) & ~qsizetype(1);
        std::vector<qint16> advances;
        if (r.bytes.size() - at >= length * 2) {
            advances.reserve(length);
            for (qsizetype i = 0; i < length; ++i)
                advances.push_back(r.s(at / 2 + i));
        }
        text(r.point(0), string, hasRect ? std::optional<QRectF>(r.ltrb(4)) : std::nullopt, options, advances);
    }

    void text(QPointF at, QByteArrayView bytes, std::optional<QRectF> box, quint16 options, const std::vector<qint16>& advances)
    {
        p_.save();
        if (box && (options & 0x0002))
            p_.fillRect(*box, state_.bkColour);
        if (box && (options & 0x0004))
            p_.setClipRect(*box, Qt::IntersectClip);
        if (state_.textAlign & 0x0001)
            at = state_.position;
        const QString text = Cp1252::toUnicode(bytes);

        // Drawn in device space so glyphs keep their shape under flipped or anisotropic windows.
        const FontSpec& spec = state_.font;
        QFont font(spec.family);
        font.setWeight(QFont::Weight(std::clamp(spec.weight, 100, 900)));
        font.setItalic(spec.italic);
        font.setUnderline(spec.underline);
        font.setStrikeOut(spec.strikeOut);
        font.setPixelSize(100);
        const QFontMetricsF reference(font);
        double em = spec.height < 0 ? -spec.height : spec.height * 100 / std::max(1.0, reference.height());
        em *= std::abs(sy_);
        if (spec.height == 0)
            em = 16;
        // Glyphs are drawn at a bounded pixel size and scaled to the rest.
        const int pixels = int(std::clamp(std::round(em), 1.0, 1000.0));
        const double scale = std::clamp(em, 0.01, 1e6) / pixels;
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font, p_.device());

        std::vector<double> xs; // each character's start, in font units
        double width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            xs.push_back(width);
            width += i < qsizetype(advances.size()) ? advances[i] * std::abs(sx_) / scale : metrics.horizontalAdvance(text[i]);
        }
        const quint16 align = state_.textAlign;
        const double x = (align & 0x0006) == 0x0006 ? -width / 2 : (align & 0x0002) ? -width : 0;
        const double y = (align & 0x0018) == 0x0018 ? 0 : (align & 0x0008) ? -metrics.descent() : metrics.ascent();

        const QPointF origin = window_.map(at);
        p_.setWorldTransform(base_);
        p_.translate(origin);
        p_.rotate(-spec.escapement / 10.0);
        p_.scale(scale, scale);
        if (state_.opaqueBk)
            p_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), state_.bkColour);
        p_.setFont(font);
        p_.setPen(state_.textColour);
        p_.setBackgroundMode(Qt::TransparentMode);
        if (advances.empty()) {
            p_.drawText(QPointF(x, y), text);
        } else {
            for (qsizetype i = 0; i < text.size(); ++i)
                p_.drawText(QPointF(x + xs[i], y), QString(text[i]));
        }
        p_.restore();
        if (align & 0x0001)
            state_.position = at + QPointF(width * scale / std::abs(sx_), 0);
    }

    void bitmap(quint32 rop, quint16 usage, QRectF source, QRectF dest, qsizetype dibAt, const Params& r)
    {
        // Palette-index colours refer to a palette we do not keep.
        if (usage != 0 || dibAt >= r.bytes.size())
            return;
        const Result<QImage> image = decodeDib(r.bytes.sliced(dibAt), limits_);
        if (!image) {
            patBlt(rop, dest);
            return;
        }
        // Source rows count from the bottom of a bottom-up bitmap.
        const QByteArrayView dib = r.bytes.sliced(dibAt);
        const bool bottomUp = dib.size() >= 12 && (u32(dib, 0) == 12 ? s16(dib, 6) > 0 : qint32(u32(dib, 8)) > 0);
        if (bottomUp)
            source.moveTop(image->height() - source.top() - source.height());
        source = source.normalized();
        if (source.isEmpty())
            source = image->rect();
        p_.drawImage(dest.normalized(), image.value(), source);
    }

    void patBlt(quint32 rop, const QRectF& dest)
    {
        switch (rop) {
        case 0x00F00021: p_.fillRect(dest.normalized(), state_.brush); break; // PATCOPY
        case 0x00000042: p_.fillRect(dest.normalized(), Qt::black); break;    // BLACKNESS
        case 0x00FF0062: p_.fillRect(dest.normalized(), Qt::white); break;    // WHITENESS
        default: break;
        }
    }

    QPainter& p_;
    QRectF target_;
    const PictureLimits& limits_;
    const QTransform base_; // the caller's
    QTransform window_;
    bool clipDirty_ = true;
    State state_;
    double sx_ = 1, sy_ = 1;
    std::vector<State> saved_;
    int ignoredSaves_ = 0;
    std::vector<Object> objects_;
    std::set<int> free_;
};

} // namespace

Result<QSize> wmfSize(QByteArrayView wmf, const PictureLimits& limits)
{
    Result<Layout> layout = check(wmf, limits);
    if (!layout)
        return Result<QSize>::failure(layout.error());
    // Only the size the picture gives itself is bounded here: shown at a size of its
    // own choosing, a large window just maps onto fewer pixels.
    const QSize& px = layout->pixels;
    if (px.width() <= 0 || px.height() <= 0 || px.width() > limits.maxSide || px.height() > limits.maxSide
        || qint64(px.width()) * px.height() > limits.maxPixels)
        return Result<QSize>::failure(
            QStringLiteral("The picture is too large (%1 × %2 pixels).").arg(px.width()).arg(px.height()));
    return px;
}

Status playWmf(QByteArrayView wmf, QPainter& painter, const QRectF& target, const PictureLimits& limits)
{
    const Result<Layout> layout = check(wmf, limits);
    if (!layout)
        return layout.status();
    if (target.isEmpty())
        return Status::success();
    painter.save();
    Player(painter, target, *layout, limits).play(wmf, layout->records, layout->end);
    painter.restore();
    return Status::success();
}

} // namespace platform
