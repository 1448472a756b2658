#include "Bmp2Tiff.h"

#include "AtomicSave.h"

#include <QtEndian>
#include <vector>

namespace {

const QString kUnsupported = QStringLiteral("This bitmap cannot be saved as TIFF.");

enum : quint16 { kAscii = 2, kShort = 3, kLong = 4, kRational = 5 };

struct Entry {
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value;
};

class LittleEndianWriter {
public:
    QByteArray bytes;

    quint32 offset() const { return quint32(bytes.size()); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    }
    void raw(const void* data, qsizetype size) { bytes.append(static_cast<const char*>(data), size); }
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, bytes.data() + at); }

    void header()
    {
        raw("II", 2);
        u16(42);
        u32(8); // put in place once the directory's offset is known
    }
    quint32 resolution()
    {
        const quint32 at = offset();
        u32(877);
        u32(10);
        return at;
    }
    quint32 software()
    {
        const quint32 at = offset();
        raw(kTiffSoftware, sizeof kTiffSoftware - 1);
        return at;
    }
    void directory(const std::vector<Entry>& entries)
    {
        patch32(4, offset());
        u16(quint16(entries.size()));
        for (const Entry& e : entries) {
            u16(e.tag);
            u16(e.type);
            u32(e.count);
            if (e.type == kShort && e.count == 1) {
                u16(quint16(e.value));
                u16(0);
            } else {
                u32(e.value);
            }
        }
        u32(0);
    }
};

// The pixel rows as red-green-blue, top row first, without padding.
void writeRgbStrip(LittleEndianWriter& out, const DeviceIndependentBitmap& src)
{
    const int bytesPerPixel = src.bitsPerPixel / 8;
    QByteArray row(qsizetype(src.width) * 3, Qt::Uninitialized);
    for (int y = src.height - 1; y >= 0; --y) {
        const uchar* in = src.storedRow(y);
        uchar* o = reinterpret_cast<uchar*>(row.data());
        for (int x = 0; x < src.width; ++x, o += 3) {
            if (bytesPerPixel == 2) {
                const quint16 w = quint16(in[2 * x] | in[2 * x + 1] << 8);
                const auto expand = [](int five) { return uchar(five << 3 | five >> 2); };
                o[0] = expand(w >> 10 & 31);
                o[1] = expand(w >> 5 & 31);
                o[2] = expand(w & 31);
            } else {
                const uchar* p = in + x * bytesPerPixel;
                o[0] = p[2];
                o[1] = p[1];
                o[2] = p[0];
            }
        }
        out.raw(row.constData(), row.size());
    }
}

void writeRows(LittleEndianWriter& out, const DeviceIndependentBitmap& src, qsizetype rowLength)
{
    for (int y = src.height - 1; y >= 0; --y)
        out.raw(src.storedRow(y), rowLength);
}

QByteArray rgbLayout(const DeviceIndependentBitmap& src)
{
    const quint32 w = quint32(src.width), h = quint32(src.height);
    LittleEndianWriter out;
    out.header();
    const quint32 xres = out.resolution();
    const quint32 yres = out.resolution();
    const quint32 bitsPerSample = out.offset();
    out.u16(8);
    out.u16(8);
    out.u16(8);
    const quint32 software = out.software();
    const quint32 strip = out.offset();
    writeRgbStrip(out, src);
    out.directory({
        {254, kLong, 1, 0},
        {256, kShort, 1, w},
        {257, kShort, 1, h},
        {258, kShort, 3, bitsPerSample},
        {259, kShort, 1, 1},
        {262, kShort, 1, 2},
        {273, kLong, 1, strip},
        {277, kShort, 1, 3},
        {278, kLong, 1, h},
        {279, kLong, 1, w * 3 * h},
        {282, kRational, 1, xres},
        {283, kRational, 1, yres},
        {284, kShort, 1, 1},
        {296, kShort, 1, 2},
        {305, kAscii, 13, software},
    });
    return out.bytes;
}

struct OneSampleLayout {
    quint32 width, height, bitsPerSample, photometric, strip, rowLength, xres, yres, software;
};

// The entries the palette and bilevel layouts share, in tag order.
std::vector<Entry> oneSampleEntries(const OneSampleLayout& l)
{
    return {
        {254, kLong, 1, 0},
        {256, kShort, 1, l.width},
        {257, kShort, 1, l.height},
        {258, kShort, 1, l.bitsPerSample},
        {259, kShort, 1, 1},
        {262, kShort, 1, l.photometric},
        {273, kLong, 1, l.strip},
        {277, kShort, 1, 1},
        {278, kLong, 1, l.height},
        {279, kLong, 1, l.height * l.rowLength},
        {282, kRational, 1, l.xres},
        {283, kRational, 1, l.yres},
        {296, kShort, 1, 2},
        {305, kAscii, 13, l.software},
    };
}

QByteArray paletteLayout(const DeviceIndependentBitmap& src)
{
    const int bits = src.bitsPerPixel;
    const quint32 colours = 1u << bits;
    const quint32 width = bits == 8 ? quint32(src.width) : quint32(src.width) / 4 * 4;
    const quint32 rowLength = bits == 8 ? width : width / 2;
    const quint32 h = quint32(src.height);
    LittleEndianWriter out;
    out.header();
    const quint32 colorMap = out.offset();
    const auto component = [&](int shift) {
        for (quint32 i = 0; i < colours; ++i) {
            const QRgb c = i < quint32(src.colorTable.size()) ? src.colorTable[qsizetype(i)] : 0;
            out.u16(quint16(((c >> shift) & 0xFF) * 256));
        }
    };
    component(16);
    component(8);
    component(0);
    const quint32 xres = out.resolution();
    const quint32 yres = out.resolution();
    const quint32 software = out.software();
    const quint32 strip = out.offset();
    writeRows(out, src, rowLength);
    std::vector<Entry> entries = oneSampleEntries({width, h, quint32(bits), 3, strip, rowLength, xres, yres, software});
    entries.push_back({320, kShort, 3 * colours, colorMap});
    out.directory(entries);
    return out.bytes;
}

QByteArray bilevelLayout(const DeviceIndependentBitmap& src)
{
    const quint32 w = quint32(src.width), h = quint32(src.height);
    const quint32 rowLength = (w + 7) / 8;
    LittleEndianWriter out;
    out.header();
    const quint32 strip = out.offset();
    // The file says 0 is black. A bitmap whose colour table puts the lighter colour
    // first (white, black) has its bits flipped, so it is not written inverted.
    const QList<QRgb>& table = src.colorTable;
    const bool lighterFirst = table.size() >= 2 && qGray(table[0]) > qGray(table[1]);
    if (lighterFirst) {
        QByteArray row(rowLength, Qt::Uninitialized);
        for (int y = src.height - 1; y >= 0; --y) {
            const uchar* in = src.storedRow(y);
            for (quint32 i = 0; i < rowLength; ++i)
                row[i] = char(~in[i]);
            out.raw(row.constData(), row.size());
        }
    } else {
        writeRows(out, src, rowLength);
    }
    const quint32 xres = out.resolution();
    const quint32 yres = out.resolution();
    const quint32 software = out.software();
    out.directory(oneSampleEntries({w, h, 1, 1, strip, rowLength, xres, yres, software}));
    return out.bytes;
}

bool writable(const DeviceIndependentBitmap& src)
{
    switch (src.bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    // The width and height fields are 16 bits; the strip must stay far below 4 GiB.
    if (src.width <= 0 || src.height <= 0 || src.width > 0xFFFF || src.height > 0xFFFF)
        return false;
    if (qint64(src.width) * src.height * 3 > qint64(0x7FFFFFFF))
        return false;
    return src.stride() >= dibStride(src.width, src.bitsPerPixel)
        && src.bits.size() >= src.stride() * src.height;
}

} // namespace

platform::Result<QByteArray> tiffBytes(const DeviceIndependentBitmap& source)
{
    if (!writable(source))
        return platform::Result<QByteArray>::failure(kUnsupported);
    switch (source.bitsPerPixel) {
    case 1: return bilevelLayout(source);
    case 4: case 8: return paletteLayout(source);
    default: return rgbLayout(source);
    }
}

platform::Status WriteBitmapTiff(QIODevice& Stream, const DeviceIndependentBitmap& Bitmap)
{
    const auto bytes = tiffBytes(Bitmap);
    if (!bytes)
        return bytes.status();
    // The offsets inside the file count from its first byte, so it starts the stream.
    if (!Stream.isSequential() && Stream.pos() != 0 && !Stream.seek(0))
        return platform::Status::failure(QStringLiteral("Cannot write the TIFF file: %1").arg(Stream.errorString()));
    if (Stream.write(*bytes) != bytes->size())
        return platform::Status::failure(QStringLiteral("Cannot write the TIFF file: %1").arg(Stream.errorString()));
    return platform::Status::success();
}

platform::Status WriteBitmapTiff(QIODevice& Stream, const QImage& Bitmap)
{
    const auto source = dibFromImage(Bitmap);
    if (!source)
        return platform::Status::failure(kUnsupported);
    return WriteBitmapTiff(Stream, *source);
}

platform::Status SaveBitmapAsTiff(const QString& FileName, const QImage& Bitmap)
{
    const auto source = dibFromImage(Bitmap);
    if (!source)
        return platform::Status::failure(kUnsupported);
    const auto bytes = tiffBytes(*source);
    if (!bytes)
        return bytes.status();
    return platform::saveFileAtomically(FileName, *bytes);
}
