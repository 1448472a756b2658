#include "EmfDevice.h"

#include "AtomicSave.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QRegion>
#include <QTextItem>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace platform {
namespace {

// Record types and constants of the metafile format.
enum : quint32 {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_EXTCREATEPEN = 95,
    EMR_ALPHABLEND = 114,
};

constexpr quint32 kStockNullBrush = 0x80000005;
constexpr quint32 kStockNullPen = 0x80000008;
constexpr quint32 kMmText = 1;
constexpr quint32 kTransparent = 1;
constexpr quint32 kTaBaseline = 24;
constexpr quint32 kAlternate = 1, kWinding = 2;
constexpr quint32 kRgnCopy = 5;
constexpr quint32 kGmCompatible = 1;
constexpr quint32 kSrcCopy = 0x00CC0020;
constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"

quint32 colorRef(const QColor& c)
{
    const QRgb rgb = c.rgb();
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

// Little-endian fields in order.
template <class Self>
class Fields {
public:
    Self& u32(quint32 v) { return put(v); }
    Self& i32(qint32 v) { return u32(quint32(v)); }
    Self& u16(quint16 v) { return put(v); }
    Self& i16(qint16 v) { return u16(quint16(v)); }
    Self& u8(quint8 v)
    {
        bytes_.append(char(v));
        return static_cast<Self&>(*this);
    }
    Self& f32(float v)
    {
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    // An inclusive rectangle.
    Self& rect(const QRect& r) { return i32(r.left()).i32(r.top()).i32(r.right()).i32(r.bottom()); }
    // A GDI box: right and bottom are one past the last pixel.
    Self& box(int l, int t, int r, int b) { return i32(l).i32(t).i32(r).i32(b); }
    Self& raw(QByteArrayView data)
    {
        bytes_.append(data.data(), data.size());
        return static_cast<Self&>(*this);
    }
    Self& pad4()
    {
        while (bytes_.size() % 4)
            bytes_.append('\0');
        return static_cast<Self&>(*this);
    }
    qsizetype size() const { return bytes_.size(); }
    const QByteArray& bytes() const { return bytes_; }

protected:
    template <class T>
    Self& put(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        bytes_.append(b, sizeof(T));
        return static_cast<Self&>(*this);
    }

    QByteArray bytes_;
};

class Bytes : public Fields<Bytes> {};


// One record: type, size (set by finish), then its fields.
class Record : public Fields<Record> {
public:
    explicit Record(quint32 type)
    {
        u32(type);
        u32(0);
    }
    QByteArray finish()
    {
        pad4();
        qToLittleEndian(quint32(bytes_.size()), bytes_.data() + 4);
        return bytes_;
    }
};

// A bottom-up DIB: 24 bits for opaque pictures, 32 bits premultiplied for the rest.
struct Dib {
    QByteArray header; // BITMAPINFOHEADER
    QByteArray bits;
};

Dib makeDib(const QImage& source, bool alpha)
{
    const QImage image =
        source.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const int bytesPerPixel = alpha ? 4 : 3;
    const qsizetype stride = (qsizetype(w) * bytesPerPixel + 3) / 4 * 4;
    Dib dib;
    Bytes header;
    header.u32(40).i32(w).i32(h).u16(1).u16(quint16(bytesPerPixel * 8)).u32(0).u32(quint32(stride * h));
    header.i32(0).i32(0).u32(0).u32(0);
    dib.header = header.bytes();
    dib.bits = QByteArray(stride * h, '\0');
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* out = reinterpret_cast<uchar*>(dib.bits.data()) + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            *out++ = uchar(qBlue(in[x]));
            *out++ = uchar(qGreen(in[x]));
            *out++ = uchar(qRed(in[x]));
            if (alpha)
                *out++ = uchar(qAlpha(in[x]));
        }
    }
    return dib;
}

bool axisAligned(const QTransform& t) { return qFuzzyIsNull(t.m12()) && qFuzzyIsNull(t.m21()); }

bool fitsShort(const QPolygon& p)
{
    return std::all_of(p.begin(), p.end(), [](const QPoint& pt) {
        return pt.x() >= std::numeric_limits<qint16>::min() && pt.x() <= std::numeric_limits<qint16>::max()
            && pt.y() >= std::numeric_limits<qint16>::min() && pt.y() <= std::numeric_limits<qint16>::max();
    });
}

} // namespace

class EmfPaintEngine : public QPaintEngine {
public:
    EmfPaintEngine(QSize size, const EmfOptions& options)
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PatternBrush | PainterPaths | PaintOutsidePaintEvent),
          size_(size), options_(options)
    {
    }

    bool begin(QPaintDevice*) override
    {
        add(Record(EMR_SAVEDC));
        add(Record(EMR_SETMAPMODE).u32(kMmText));
        add(Record(EMR_SETBKMODE).u32(kTransparent));
        add(Record(EMR_SETTEXTALIGN).u32(kTaBaseline));
        textColour_.reset();
        pen_ = QPen();
        brush_ = QBrush();
        transform_ = QTransform();
        penDirty_ = brushDirty_ = true;
        selectedFont_ = {};
        return true;
    }

    bool end() override
    {
        // Objects made in this session go with it; RESTOREDC brings the stock ones back.
        add(Record(EMR_RESTOREDC).i32(-1));
        for (quint32 handle : {penHandle_, brushHandle_, fontHandle_})
            release(handle);
        penHandle_ = brushHandle_ = fontHandle_ = 0;
        return true;
    }

    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            transform_ = state.transform();
        if (flags & DirtyPen) {
            pen_ = state.pen();
            penDirty_ = true;
        }
        if (flags & (DirtyPen | DirtyTransform))
            penDirty_ = true;
        if (flags & DirtyBrush) {
            brush_ = state.brush();
            brushDirty_ = true;
        }
        if (flags & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath))
            updateClip();
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            if (axisAligned(transform_)) {
                const QRect r = transform_.mapRect(rects[i]).toRect();
                selectPenAndBrush();
                add(Record(EMR_RECTANGLE).box(r.left(), r.top(), r.left() + r.width() + 1, r.top() + r.height() + 1));
            } else {
                QPainterPath path;
                path.addRect(rects[i]);
                drawPath(path);
            }
        }
    }

    void drawLines(const QLineF* lines, int count) override
    {
        if (pen_.style() == Qt::NoPen)
            return;
        selectPenAndBrush();
        for (int i = 0; i < count; ++i) {
            const QPolygon p{transform_.map(lines[i].p1()).toPoint(), transform_.map(lines[i].p2()).toPoint()};
            addPoly(p, false);
        }
    }

    void drawEllipse(const QRectF& rect) override
    {
        if (!axisAligned(transform_)) {
            QPainterPath path;
            path.addEllipse(rect);
            drawPath(path);
            return;
        }
        const QRect r = transform_.mapRect(rect).toRect();
        selectPenAndBrush();
        add(Record(EMR_ELLIPSE).box(r.left(), r.top(), r.left() + r.width() + 1, r.top() + r.height() + 1));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPolygon device;
        device.reserve(count);
        for (int i = 0; i < count; ++i)
            device.append(transform_.map(points[i]).toPoint());
        if (mode == PolylineMode) {
            if (pen_.style() == Qt::NoPen)
                return;
            selectPenAndBrush();
            addPoly(device, false);
            return;
        }
        setFillMode(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        selectPenAndBrush();
        addPoly(device, true);
    }

    void drawPath(const QPainterPath& path) override
    {
        const QList<QPolygonF> polygons = path.toSubpathPolygons(transform_);
        if (brush_.style() != Qt::NoBrush) {
            // Fill without an outline: the pen follows each subpath as drawn.
            setFillMode(path.fillRule());
            const QPen pen = pen_;
            pen_ = QPen(Qt::NoPen);
            penDirty_ = true;
            selectPenAndBrush();
            for (const QPolygonF& p : polygons)
                addPoly(p.toPolygon(), true);
            pen_ = pen;
            penDirty_ = true;
        }
        if (pen_.style() != Qt::NoPen) {
            const QBrush brush = brush_;
            brush_ = QBrush();
            brushDirty_ = true;
            selectPenAndBrush();
            for (const QPolygonF& p : polygons)
                addPoly(p.toPolygon(), false);
            brush_ = brush;
            brushDirty_ = true;
        }
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (image.isNull() || r.isEmpty())
            return;
        const QRect source = sr.toAlignedRect().intersected(image.rect());
        if (source.isEmpty())
            return;
        const QImage part = source == image.rect() ? image : image.copy(source);
        const QRect dest = transform_.mapRect(r).toRect();
        if (dest.isEmpty())
            return;
        const bool alpha = part.hasAlphaChannel();
        const Dib dib = makeDib(part, alpha);
        if (alpha) {
            const quint32 fixed = 108;
            Record rec(EMR_ALPHABLEND);
            rec.rect(dest).i32(dest.left()).i32(dest.top()).i32(dest.width()).i32(dest.height());
            rec.u32(0x01FF0000); // AC_SRC_OVER, no flags, constant alpha 255, AC_SRC_ALPHA
            rec.i32(0).i32(0).f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(0).u32(0);
            rec.u32(fixed).u32(quint32(dib.header.size())).u32(fixed + quint32(dib.header.size()));
            rec.u32(quint32(dib.bits.size())).i32(part.width()).i32(part.height());
            add(rec.raw(dib.header).raw(dib.bits));
        } else {
            const quint32 fixed = 80;
            Record rec(EMR_STRETCHDIBITS);
            rec.rect(dest).i32(dest.left()).i32(dest.top()).i32(0).i32(0).i32(part.width()).i32(part.height());
            rec.u32(fixed).u32(quint32(dib.header.size())).u32(fixed + quint32(dib.header.size()));
            rec.u32(quint32(dib.bits.size())).u32(0).u32(kSrcCopy).i32(dest.width()).i32(dest.height());
            add(rec.raw(dib.header).raw(dib.bits));
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        const QFontMetricsF metrics(font);
        const qreal sx = std::hypot(transform_.m11(), transform_.m12());
        const qreal sy = std::hypot(transform_.m21(), transform_.m22());
        selectFont(font, sy);
        const QColor colour = pen_.color();
        if (!textColour_ || *textColour_ != colour.rgb()) {
            add(Record(EMR_SETTEXTCOLOR).u32(colorRef(colour)));
            textColour_ = colour.rgb();
        }

        // One advance per UTF-16 unit, spread over the width the layout gave the item
        // (justified lines stretch their spaces, not their letters).
        std::vector<qreal> advances(size_t(text.size()), 0);
        qreal natural = 0;
        int spaces = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                advances[size_t(i)] = metrics.horizontalAdvance(text.mid(i, 2));
                ++i;
            } else {
                advances[size_t(i)] = metrics.horizontalAdvance(c);
            }
            natural += advances[size_t(i)];
            if (c == QLatin1Char(' '))
                ++spaces;
        }
        const qreal wanted = item.width();
        if (wanted > 0 && natural > 0 && std::abs(wanted - natural) > 0.01) {
            if (wanted > natural && spaces > 0) {
                const qreal extra = (wanted - natural) / spaces;
                for (qsizetype i = 0; i < text.size(); ++i)
                    if (text.at(i) == QLatin1Char(' '))
                        advances[size_t(i)] += extra;
            } else {
                for (qreal& a : advances)
                    a *= wanted / natural;
            }
        }
        // Rounded as running sums, so the last character ends where the item does.
        std::vector<qint32> dx(advances.size());
        qreal run = 0;
        qint32 placed = 0;
        for (size_t i = 0; i < advances.size(); ++i) {
            run += advances[i] * sx;
            dx[i] = qint32(std::lround(run)) - placed;
            placed += dx[i];
        }

        const QPoint origin = transform_.map(p).toPoint();
        const QRectF logicalBox(p.x(), p.y() - item.ascent(), wanted, item.ascent() + item.descent());
        const QRect bounds = transform_.mapRect(logicalBox).toAlignedRect();
        const quint32 chars = quint32(text.size());
        const quint32 offString = 76;
        const quint32 offDx = offString + (chars * 2 + 3) / 4 * 4;
        const float scale = float(2540.0 / options_.dpi);
        Record rec(EMR_EXTTEXTOUTW);
        rec.rect(bounds).u32(kGmCompatible).f32(scale).f32(scale);
        rec.i32(origin.x()).i32(origin.y()).u32(chars).u32(offString).u32(0).box(0, 0, 0, 0).u32(offDx);
        for (QChar c : text)
            rec.u16(c.unicode());
        rec.pad4();
        for (qint32 d : dx)
            rec.i32(d);
        add(rec);
    }

    QByteArray records;
    quint32 recordCount = 0;
    quint32 handleCount = 1; // index 0 is the metafile itself

private:
    void add(Record record)
    {
        records += record.finish();
        ++recordCount;
    }

    quint32 allocate()
    {
        auto it = std::find(used_.begin(), used_.end(), false);
        if (it == used_.end()) {
            used_.push_back(true);
            handleCount = std::max(handleCount, quint32(used_.size()) + 1);
            return quint32(used_.size());
        }
        *it = true;
        return quint32(it - used_.begin()) + 1;
    }

    void release(quint32 handle)
    {
        if (handle == 0 || handle & 0x80000000u)
            return;
        add(Record(EMR_DELETEOBJECT).u32(handle));
        used_[handle - 1] = false;
    }

    // Selects a new object and deletes the one it replaces.
    void replace(quint32& current, quint32 next)
    {
        add(Record(EMR_SELECTOBJECT).u32(next));
        release(current);
        current = next;
    }

    void selectPenAndBrush()
    {
        if (penDirty_) {
            penDirty_ = false;
            replace(penHandle_, createPen());
        }
        if (brushDirty_) {
            brushDirty_ = false;
            replace(brushHandle_, createBrush());
        }
    }

    quint32 createPen()
    {
        if (pen_.style() == Qt::NoPen)
            return kStockNullPen;
        const qreal scale = std::sqrt(std::abs(transform_.determinant()));
        const qreal logical = pen_.widthF() > 0 ? pen_.widthF() : 1;
        const int width = std::max(1, int(std::lround(pen_.isCosmetic() ? logical : logical * scale)));
        quint32 style = 0; // PS_SOLID
        switch (pen_.style()) {
        case Qt::DashLine: style = 1; break;
        case Qt::DotLine: style = 2; break;
        case Qt::DashDotLine: style = 3; break;
        case Qt::DashDotDotLine: style = 4; break;
        default: break;
        }
        if (width > 1) {
            style |= 0x10000; // PS_GEOMETRIC
            switch (pen_.capStyle()) {
            case Qt::SquareCap: style |= 0x100; break;
            case Qt::FlatCap: style |= 0x200; break;
            default: break;
            }
            switch (pen_.joinStyle()) {
            case Qt::BevelJoin: style |= 0x1000; break;
            case Qt::MiterJoin: case Qt::SvgMiterJoin: style |= 0x2000; break;
            default: break;
            }
        }
        const quint32 handle = allocate();
        add(Record(EMR_EXTCREATEPEN)
                .u32(handle).u32(0).u32(0).u32(0).u32(0)
                .u32(style).u32(quint32(width)).u32(0).u32(colorRef(pen_.color())).u32(0).u32(0));
        return handle;
    }

    quint32 createBrush()
    {
        quint32 style = 0, hatch = 0; // BS_SOLID
        switch (brush_.style()) {
        case Qt::NoBrush: return kStockNullBrush;
        case Qt::HorPattern: style = 2; hatch = 0; break;
        case Qt::VerPattern: style = 2; hatch = 1; break;
        case Qt::FDiagPattern: style = 2; hatch = 2; break;
        case Qt::BDiagPattern: style = 2; hatch = 3; break;
        case Qt::CrossPattern: style = 2; hatch = 4; break;
        case Qt::DiagCrossPattern: style = 2; hatch = 5; break;
        default: break; // solid, and the dense patterns as their colour
        }
        const quint32 handle = allocate();
        add(Record(EMR_CREATEBRUSHINDIRECT).u32(handle).u32(style).u32(colorRef(brush_.color())).u32(hatch));
        return handle;
    }

    void selectFont(const QFont& font, qreal scaleY)
    {
        // The em height in the item's units: the pixel size the font was shaped at.
        const qreal em = font.pixelSize() > 0 ? font.pixelSize() : QRawFont::fromFont(font).pixelSize();
        const qint32 height = -std::max<qint32>(1, qint32(std::lround(em * scaleY)));
        const double angle = std::atan2(transform_.m12(), transform_.m11()) * 180.0 / M_PI;
        const qint32 escapement = qint32(std::lround(-angle * 10));
        const QString face = font.family().left(31);
        // Compared field by field: a text key built for every text item cost more than
        // the text itself.
        const FontKey key{face, height, escapement, font.weight(), font.italic(), font.strikeOut()};
        if (key == selectedFont_)
            return;
        selectedFont_ = key;
        const quint32 handle = allocate();
        Record rec(EMR_EXTCREATEFONTINDIRECTW);
        rec.u32(handle).i32(height).i32(0).i32(escapement).i32(escapement).i32(font.weight());
        // Underlines are drawn by the painter as lines; the font carries none.
        rec.u8(font.italic() ? 1 : 0).u8(0).u8(font.strikeOut() ? 1 : 0).u8(1 /* DEFAULT_CHARSET */);
        rec.u8(0).u8(0).u8(0).u8(0);
        for (int i = 0; i < 32; ++i)
            rec.u16(i < face.size() ? face.at(i).unicode() : 0);
        add(rec);
        replace(fontHandle_, handle);
    }

    void setFillMode(Qt::FillRule rule)
    {
        const quint32 mode = rule == Qt::WindingFill ? kWinding : kAlternate;
        if (mode != fillMode_) {
            add(Record(EMR_SETPOLYFILLMODE).u32(mode));
            fillMode_ = mode;
        }
    }

    void addPoly(const QPolygon& points, bool closed)
    {
        if (points.size() < 2)
            return;
        const bool small = fitsShort(points);
        const QRect bounds = points.boundingRect();
        Record rec(closed ? (small ? EMR_POLYGON16 : EMR_POLYGON) : (small ? EMR_POLYLINE16 : EMR_POLYLINE));
        rec.rect(bounds).u32(quint32(points.size()));
        for (const QPoint& pt : points) {
            if (small)
                rec.i16(qint16(pt.x())).i16(qint16(pt.y()));
            else
                rec.i32(pt.x()).i32(pt.y());
        }
        add(rec);
    }

    void updateClip()
    {
        // Each change states the whole clip again, in device pixels.
        add(Record(EMR_EXTSELECTCLIPRGN).u32(0).u32(kRgnCopy));
        QPainter* p = painter();
        if (!p || !p->hasClipping())
            return;
        const QPainterPath path = p->transform().map(p->clipPath());
        const QRegion region(path.toFillPolygon().toPolygon(), path.fillRule());
        if (region.rectCount() == 1) {
            const QRect r = region.boundingRect();
            add(Record(EMR_INTERSECTCLIPRECT).box(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
            return;
        }
        Record rec(EMR_EXTSELECTCLIPRGN);
        const quint32 count = quint32(region.rectCount());
        rec.u32(32 + count * 16).u32(kRgnCopy);
        const QRect b = region.boundingRect();
        rec.u32(32).u32(1).u32(count).u32(count * 16);
        rec.box(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
        for (const QRect& r : region)
            rec.box(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        add(rec);
    }

    QSize size_;
    EmfOptions options_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    bool penDirty_ = true;
    bool brushDirty_ = true;
    quint32 penHandle_ = 0, brushHandle_ = 0, fontHandle_ = 0;
    quint32 fillMode_ = kAlternate;
    struct FontKey {
        QString face;
        qint32 height = 0;
        qint32 escapement = 0;
        int weight = 0;
        bool italic = false;
        bool strikeOut = false;
        bool operator==(const FontKey&) const = default;
    };
    FontKey selectedFont_;
    std::optional<QRgb> textColour_;
    std::vector<bool> used_;
};

EmfDevice::EmfDevice(QSize pixels, EmfOptions options)
    : size_(pixels.expandedTo(QSize(1, 1))), options_(std::move(options)),
      engine_(std::make_unique<EmfPaintEngine>(size_, options_))
{
    if (options_.dpi <= 0)
        options_.dpi = 96;
}

EmfDevice::~EmfDevice() = default;

QPaintEngine* EmfDevice::paintEngine() const { return engine_.get(); }

int EmfDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    case PdmWidthMM: return int(std::lround(size_.width() * 25.4 / options_.dpi));
    case PdmHeightMM: return int(std::lround(size_.height() * 25.4 / options_.dpi));
    case PdmNumColors: return std::numeric_limits<int>::max();
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return options_.dpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

QByteArray EmfDevice::data() const
{
    QByteArray description;
    if (!options_.creator.isEmpty() || !options_.title.isEmpty()) {
        const QString text = options_.creator + QChar(0) + options_.title + QChar(0) + QChar(0);
        for (QChar c : text) {
            description.append(char(c.unicode() & 0xFF));
            description.append(char(c.unicode() >> 8));
        }
    }
    const quint32 headerFixed = 108;
    const int w = size_.width(), h = size_.height(), dpi = options_.dpi;
    // The frame is inclusive, in 0.01 mm.
    const qint32 frameRight = qint32(std::lround(w * 2540.0 / dpi)) - 1;
    const qint32 frameBottom = qint32(std::lround(h * 2540.0 / dpi)) - 1;
    const qint32 mmX = qint32(std::lround(w * 25.4 / dpi)), mmY = qint32(std::lround(h * 25.4 / dpi));

    Record header(EMR_HEADER);
    header.rect(QRect(0, 0, w, h)).i32(0).i32(0).i32(frameRight).i32(frameBottom);
    header.u32(kEmfSignature).u32(0x00010000);
    const qsizetype bytesAt = header.size();
    header.u32(0).u32(0); // bytes and records, filled in below
    header.u16(quint16(std::min<quint32>(engine_->handleCount, 0xFFFF))).u16(0);
    header.u32(quint32(description.size() / 2)).u32(description.isEmpty() ? 0 : headerFixed).u32(0);
    header.i32(w).i32(h).i32(std::max(mmX, 1)).i32(std::max(mmY, 1));
    header.u32(0).u32(0).u32(0);                                          // no pixel format, no OpenGL
    header.u32(quint32(std::lround(w * 25400.0 / dpi))).u32(quint32(std::lround(h * 25400.0 / dpi)));
    header.raw(description);
    QByteArray file = header.finish();
    file += engine_->records;
    Record eof(EMR_EOF);
    eof.u32(0).u32(16).u32(20);
    file += eof.finish();
    qToLittleEndian(quint32(file.size()), file.data() + bytesAt);
    qToLittleEndian(engine_->recordCount + 2, file.data() + bytesAt + 4);
    return file;
}

Status EmfDevice::save(const QString& path) const { return saveFileAtomically(path, data()); }

} // namespace platform
