#include "MetafilePlayer.h"
#include "WmfPlayer.h"

#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// Writes a Windows metafile record by record, as a drawing program would.
class Wmf {
public:
    Wmf& record(quint16 function, const std::vector<qint16>& words, QByteArray tail = {})
    {
        if (tail.size() % 2)
            tail += '\0';
        put32(records_, quint32(3 + words.size() + tail.size() / 2));
        put16(records_, function);
        for (qint16 w : words)
            put16(records_, quint16(w));
        records_ += tail;
        return *this;
    }
    Wmf& window(int width, int height)
    {
        record(0x020B, {0, 0});
        return record(0x020C, {qint16(height), qint16(width)});
    }
    Wmf& brush(QColor c) { return record(0x02FC, {0, colourLow(c), colourHigh(c), 0}); }
    Wmf& pen(QColor c, int width, int style = 0) { return record(0x02FA, {qint16(style), qint16(width), 0, colourLow(c), colourHigh(c)}); }
    Wmf& select(int index) { return record(0x012D, {qint16(index)}); }
    Wmf& rectangle(int l, int t, int r, int b) { return record(0x041B, {qint16(b), qint16(r), qint16(t), qint16(l)}); }
    Wmf& ellipse(int l, int t, int r, int b) { return record(0x0418, {qint16(b), qint16(r), qint16(t), qint16(l)}); }
    Wmf& polyline(std::initializer_list<QPoint> points)
    {
        QByteArray tail;
        for (QPoint p : points) {
            put16(tail, quint16(p.x()));
            put16(tail, quint16(p.y()));
        }
        return record(0x0325, {qint16(points.size())}, tail);
    }
    Wmf& font(int height, const char* face)
    {
        QByteArray tail(32, '\0');
        tail.replace(0, qsizetype(strlen(face)), face);
        return record(0x02FB, {qint16(height), 0, 0, 0, 700, 0, 0, 0, 0}, tail);
    }
    Wmf& textColour(QColor c) { return record(0x0209, {colourLow(c), colourHigh(c)}); }
    Wmf& textOut(int x, int y, const QByteArray& text)
    {
        QByteArray tail = text;
        if (tail.size() % 2)
            tail += '\0';
        put16(tail, quint16(y));
        put16(tail, quint16(x));
        return record(0x0521, {qint16(text.size())}, tail);
    }
    Wmf& end() { return record(0x0000, {}); }

    // The records behind the standard header, with the placeable header before them
    // when a box is given.
    QByteArray bytes(std::optional<QRect> box = {}, int unitsPerInch = 96) const
    {
        QByteArray out;
        if (box) {
            put32(out, 0x9AC6CDD7);
            put16(out, 0);
            for (int v : {box->left(), box->top(), box->left() + box->width(), box->top() + box->height()})
                put16(out, quint16(v));
            put16(out, quint16(unitsPerInch));
            put32(out, 0);
            put16(out, 0); // checksum, which players do not rely on
        }
        put16(out, 1);
        put16(out, 9);
        put16(out, 0x0300);
        put32(out, quint32(9 + records_.size() / 2));
        put16(out, 8);
        put32(out, 0);
        put16(out, 0);
        return out + records_;
    }

private:
    static qint16 colourLow(QColor c) { return qint16(c.red() | c.green() << 8); }
    static qint16 colourHigh(QColor c) { return qint16(c.blue()); }
    static void put16(QByteArray& out, quint16 v)
    {
        out += char(v & 0xFF);
        out += char(v >> 8);
    }
    static void put32(QByteArray& out, quint32 v)
    {
        put16(out, quint16(v & 0xFFFF));
        put16(out, quint16(v >> 16));
    }
    QByteArray records_;
};

// A 200 × 100 drawing: a red rectangle on the left, a blue ellipse on the right, a
// thick green polyline along the bottom and black text at the top left.
Wmf drawing()
{
    Wmf w;
    w.window(200, 100)
        .pen(Qt::black, 0, 5) // object 0: no pen
        .select(0)
        .brush(Qt::red) // 1
        .select(1)
        .rectangle(0, 0, 100, 80)
        .brush(Qt::blue) // 2
        .select(2)
        .ellipse(110, 0, 200, 80)
        .pen(Qt::green, 8) // 3
        .select(3)
        .polyline({{0, 92}, {200, 92}})
        .font(-30, "DejaVu Sans") // 4
        .select(4)
        .textColour(Qt::black)
        .record(0x0102, {1}) // transparent background
        .textOut(4, 4, "WW");
    return w;
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST(WmfPlayerTest, DrawsShapesTextAndFillsWhereTheRecordsSay)
{
    const QByteArray wmf = drawing().end().bytes();
    ASSERT_EQ(platform::metafileKindOf(wmf), platform::MetafileKind::Wmf);
    const platform::Result<QImage> image = platform::renderMetafile(wmf, QSize(400, 200));
    ASSERT_TRUE(image) << image.error().toStdString();
    EXPECT_EQ(at(*image, 150, 120).rgb(), QColor(Qt::red).rgb());   // rectangle, away from the text
    EXPECT_EQ(at(*image, 310, 80).rgb(), QColor(Qt::blue).rgb());   // ellipse centre
    EXPECT_EQ(at(*image, 224, 6).alpha(), 0);                       // the ellipse's corner stays empty
    EXPECT_EQ(at(*image, 200, 184).rgb(), QColor(Qt::green).rgb()); // polyline, 16 px wide at 2×
    EXPECT_EQ(at(*image, 200, 172).alpha(), 0);                     // under the rectangle, above the line

    // Text: dark pixels in the top-left corner over the red, none outside the glyphs' box.
    int dark = 0;
    for (int y = 8; y < 80; ++y)
        for (int x = 8; x < 120; ++x)
            dark += at(*image, x, y).lightness() < 60;
    EXPECT_GT(dark, 200);
}

TEST(WmfPlayerTest, ThePlaceableBoxGivesTheSize)
{
    // 1440 units per inch over a 2880 × 1440 box: 2 × 1 inches, 192 × 96 at 96 dpi.
    Wmf w;
    w.window(2880, 1440).brush(Qt::red).select(0).rectangle(0, 0, 1440, 1440).end();
    const QByteArray wmf = w.bytes(QRect(0, 0, 2880, 1440), 1440);
    const platform::Result<QImage> image = platform::decodePicture(wmf);
    ASSERT_TRUE(image) << image.error().toStdString();
    EXPECT_EQ(image->size(), QSize(192, 96));
    EXPECT_EQ(at(*image, 48, 48).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(at(*image, 144, 48).alpha(), 0);
}

TEST(WmfPlayerTest, AFlippedWindowDrawsUpsideDown)
{
    // y grows upwards: the rectangle at the low y values lies at the bottom.
    Wmf w;
    w.record(0x020B, {100, 0}).record(0x020C, {-100, 100}).brush(Qt::red).select(0).rectangle(0, 0, 100, 50).end();
    const platform::Result<QImage> image = platform::renderMetafile(w.bytes(), QSize(100, 100));
    ASSERT_TRUE(image) << image.error().toStdString();
    EXPECT_EQ(at(*image, 50, 75).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(at(*image, 50, 25).alpha(), 0);
}

// A packed 24-bit bitmap's header claiming `width` × `height`, followed by `bits`.
QByteArray dibHeader(int width, int height, const QByteArray& bits)
{
    QByteArray dib(40, '\0');
    qToLittleEndian<quint32>(40, dib.data());
    qToLittleEndian<qint32>(width, dib.data() + 4);
    qToLittleEndian<qint32>(height, dib.data() + 8);
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(24, dib.data() + 14);
    return dib + bits;
}

// 2 × 1, bottom-up: red, blue (BGR), row padding.
QByteArray redBlueDib() { return dibHeader(2, 1, QByteArray("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8)); }

TEST(WmfPlayerTest, ABitmapRecordIsDrawnIntoItsRectangle)
{
    Wmf w;
    w.window(100, 50).record(0x0F43, {0x0020, 0x00CC, 0, 1, 2, 0, 0, 50, 100, 0, 0}, redBlueDib()).end();
    const platform::Result<QImage> image = platform::renderMetafile(w.bytes(), QSize(100, 50));
    ASSERT_TRUE(image) << image.error().toStdString();
    EXPECT_EQ(at(*image, 20, 25).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(at(*image, 80, 25).rgb(), QColor(Qt::blue).rgb());
}

struct CraftedDib {
    const char* name;
    QByteArray bytes;
    bool decodes;
};

class DibDecoding : public ::testing::TestWithParam<CraftedDib> {};

// Regression: a bitmap whose rows were not all there was shown with the missing rows
// made up; it is refused as damaged, as a picture cut short is.
TEST_P(DibDecoding, DecodesOnlyWhatItsBitsHold)
{
    EXPECT_EQ(bool(platform::decodeDib(GetParam().bytes)), GetParam().decodes);
}

INSTANTIATE_TEST_SUITE_P(Cases, DibDecoding,
                         ::testing::Values(CraftedDib{"Whole", redBlueDib(), true},
                                           CraftedDib{"RowsMissing", dibHeader(2, 2, redBlueDib().mid(40)), false},
                                           CraftedDib{"HugeClaimFewBits", dibHeader(20000, 2000, QByteArray(8, '\0')), false},
                                           // Regression: the bits it claimed were counted past 64 bits.
                                           CraftedDib{"ClaimBeyondAnyCount", dibHeader(0x7FFFFFFF, 0x7FFFFFFF, QByteArray(8, '\0')), false},
                                           CraftedDib{"ZeroWidth", dibHeader(0, 1, QByteArray(8, '\0')), false},
                                           CraftedDib{"HeaderCutShort", redBlueDib().left(30), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Metafiles built to break the player: each is refused before any record is played.
struct CraftedWmf {
    const char* name;
    QByteArray bytes;
};

class WmfPlayerRefuses : public ::testing::TestWithParam<CraftedWmf> {};

TEST_P(WmfPlayerRefuses, TheCraftedMetafile)
{
    const QByteArray& wmf = GetParam().bytes;
    EXPECT_FALSE(platform::wmfSize(wmf));
    EXPECT_FALSE(platform::renderMetafile(wmf));
    EXPECT_FALSE(platform::renderMetafile(wmf, QSize(50, 50)));
    EXPECT_FALSE(platform::decodePicture(wmf));
}

QByteArray small() { return Wmf().window(100, 100).brush(Qt::red).select(0).rectangle(0, 0, 50, 50).end().bytes(); }

// The byte offset of the n-th record (0: the first after the header).
qsizetype recordAt(const QByteArray& wmf, int n)
{
    qsizetype at = 18;
    for (int i = 0; i < n; ++i)
        at += qsizetype(qFromLittleEndian<quint32>(wmf.constData() + at)) * 2;
    return at;
}

QByteArray withRecordSize(int record, quint32 words)
{
    QByteArray wmf = small();
    qToLittleEndian<quint32>(words, wmf.data() + recordAt(wmf, record));
    return wmf;
}

QByteArray truncatedRecord()
{
    QByteArray wmf = small();
    return wmf.left(recordAt(wmf, 4) + 8); // inside the rectangle record
}

QByteArray withoutEnd() { return small().chopped(6); }

// A long chain of well-formed records that never reaches an end record.
QByteArray endlessChain()
{
    Wmf w;
    for (int i = 0; i < 1000; ++i)
        w.record(0x001E, {});
    QByteArray wmf = w.window(10, 10).bytes();
    return wmf;
}

QByteArray hugeExtents()
{
    // A window of 32767 × 32767 units taken as pixels: beyond the picture limits.
    return Wmf().window(32767, 32767).brush(Qt::red).select(0).rectangle(0, 0, 32767, 32767).end().bytes();
}

QByteArray hugePlaceableBox()
{
    // One unit per inch: the box claims 32767 inches a side.
    return Wmf().window(100, 100).brush(Qt::red).select(0).rectangle(0, 0, 100, 100).end().bytes(QRect(0, 0, 32767, 32767), 1);
}

QByteArray zeroUnitsPerInch() { return Wmf().window(100, 100).end().bytes(QRect(0, 0, 100, 100), 0); }

QByteArray noSize() { return Wmf().brush(Qt::red).select(0).rectangle(0, 0, 50, 50).end().bytes(); }

QByteArray placeableOnly()
{
    return Wmf().end().bytes(QRect(0, 0, 10, 10)).left(22);
}

QByteArray wrongHeaderSize()
{
    QByteArray wmf = small();
    qToLittleEndian<quint16>(8, wmf.data() + 2);
    return wmf;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WmfPlayerRefuses,
    ::testing::Values(CraftedWmf{"TruncatedRecord", truncatedRecord()}, CraftedWmf{"RecordSizeZero", withRecordSize(2, 0)},
                      CraftedWmf{"RecordSizeBelowItsHeader", withRecordSize(2, 2)},
                      CraftedWmf{"HugeRecordSize", withRecordSize(2, 0xFFFFFFFF)},
                      CraftedWmf{"RecordPastTheEnd", withRecordSize(4, 11)}, CraftedWmf{"MissingEnd", withoutEnd()},
                      CraftedWmf{"EndlessChain", endlessChain()}, CraftedWmf{"ZeroUnitsPerInch", zeroUnitsPerInch()},
                      CraftedWmf{"NoSize", noSize()}, CraftedWmf{"PlaceableHeaderOnly", placeableOnly()},
                      CraftedWmf{"WrongHeaderSize", wrongHeaderSize()}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames claiming more pixels than the limits allow: refused as the picture's own
// size, played when the caller chooses the size.
class WmfPlayerHugeFrame : public ::testing::TestWithParam<CraftedWmf> {};

TEST_P(WmfPlayerHugeFrame, IsRefusedOnlyAsItsOwnSize)
{
    const QByteArray& wmf = GetParam().bytes;
    EXPECT_FALSE(platform::wmfSize(wmf));
    EXPECT_FALSE(platform::renderMetafile(wmf));
    EXPECT_FALSE(platform::decodePicture(wmf));
    const platform::Result<QImage> shown = platform::renderMetafile(wmf, QSize(50, 50));
    ASSERT_TRUE(shown) << shown.error().toStdString();
    EXPECT_EQ(shown->pixelColor(10, 10).rgb(), QColor(Qt::red).rgb());
}

INSTANTIATE_TEST_SUITE_P(Cases, WmfPlayerHugeFrame,
                         ::testing::Values(CraftedWmf{"HugeExtents", hugeExtents()},
                                           CraftedWmf{"HugePlaceableBox", hugePlaceableBox()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records whose contents lie: counts and lengths beyond their record. The file is
// well formed, so it plays; the lying records draw nothing and read nothing outside.
struct LyingRecord {
    const char* name;
    quint16 function;
    // Owned: a list's backing array dies with the temporary that Values() copies from.
    std::vector<qint16> words;
};

class WmfPlayerSkips : public ::testing::TestWithParam<LyingRecord> {};

TEST_P(WmfPlayerSkips, TheLyingRecord)
{
    Wmf w;
    w.window(100, 100).brush(Qt::red).select(0).record(GetParam().function, GetParam().words);
    const QByteArray wmf = w.end().bytes();
    const platform::Result<QImage> image = platform::renderMetafile(wmf, QSize(100, 100));
    ASSERT_TRUE(image) << image.error().toStdString();
    EXPECT_EQ(at(*image, 50, 50).alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WmfPlayerSkips,
    ::testing::Values(LyingRecord{"PolygonOfManyPoints", 0x0324, {qint16(0xFFFF), 0, 0, 100, 100}},
                      LyingRecord{"PolyPolygonOfManyPolygons", 0x0538, {qint16(0x7FFF), 3}},
                      LyingRecord{"PolyPolygonOfManyPoints", 0x0538, {1, qint16(0xFFFF), 0, 0}},
                      LyingRecord{"TextLongerThanItsRecord", 0x0521, {qint16(0xFFFF), 0x4141}},
                      LyingRecord{"ExtTextLongerThanItsRecord", 0x0A32, {0, 0, qint16(0xFFFF), 0, 0x4141}},
                      LyingRecord{"BitmapWithoutItsBits", 0x0F43, {0x0020, 0x00CC, 0, 1, 2, 0, 0, 100, 100, 0, 0, 40}},
                      LyingRecord{"RectangleWithoutCorners", 0x041B, {}},
                      LyingRecord{"SelectOfAnObjectNeverMade", 0x012D, {500}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
