#include "Bmp2Tiff.h"

#include "WriterTestTools.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct IfdEntry {
    quint16 tag, type;
    quint32 count, value;
};

// The directory as the header points at it, read without the writer's code.
std::vector<IfdEntry> directoryOf(const QByteArray& tiff)
{
    std::vector<IfdEntry> out;
    const quint32 at = le32(tiff, 4);
    const quint16 count = le16(tiff, at);
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype e = at + 2 + 12 * i;
        const quint16 type = le16(tiff, e + 2);
        const quint32 n = le32(tiff, e + 4);
        out.push_back({le16(tiff, e), type, n, type == 3 && n == 1 ? le16(tiff, e + 8) : le32(tiff, e + 8)});
        if (type == 3 && n == 1) {
            EXPECT_EQ(le16(tiff, e + 10), 0) << "upper half of a SHORT value";
        }
    }
    EXPECT_EQ(le32(tiff, at + 2 + 12 * count), 0u) << "no next directory";
    EXPECT_EQ(qsizetype(at) + 2 + 12 * count + 4, tiff.size()) << "directory ends the file";
    return out;
}

quint32 valueOf(const std::vector<IfdEntry>& entries, quint16 tag)
{
    for (const IfdEntry& e : entries)
        if (e.tag == tag)
            return e.value;
    ADD_FAILURE() << "no tag " << tag;
    return 0;
}

std::vector<quint16> tagsOf(const std::vector<IfdEntry>& entries)
{
    std::vector<quint16> tags;
    for (const IfdEntry& e : entries)
        tags.push_back(e.tag);
    return tags;
}

QImage threeByTwo(QImage::Format format)
{
    QImage image(3, 2, QImage::Format_RGB32);
    int v = 10;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x, v += 10)
            image.setPixel(x, y, qRgb(v, v + 1, v + 2));
    return image.convertToFormat(format);
}

class TiffWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("page.tif")) const { return dir.filePath(name); }
    QByteArray read(const QString& file) const { return readFile(file); }
    QStringList files() const { return filesIn(dir.path()); }
    void expectToolsAccept(const QString& file)
    {
        const ToolRun dump = runTool(QStringLiteral("tiffdump"), {file});
        EXPECT_EQ(dump.exitCode, 0) << dump.output.toStdString();
        const ToolRun info = runTool(QStringLiteral("tiffinfo"), {QStringLiteral("-D"), file});
        EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
        EXPECT_FALSE(info.output.contains(QStringLiteral("Error"))) << info.output.toStdString();
        EXPECT_TRUE(info.output.contains(QStringLiteral("Software: Tavrel Office"))) << info.output.toStdString();
    }
};

TEST_F(TiffWriterTest, PageBitmapGivesTheRgbLayout)
{
    QImage page(693, 950, QImage::Format_RGB32);
    page.fill(qRgb(255, 255, 255));
    page.setPixel(0, 0, qRgb(200, 100, 50));
    ASSERT_TRUE(SaveBitmapAsTiff(path(), page).ok());
    const QByteArray tiff = read(path());
    ASSERT_EQ(tiff.size(), 1975279);
    EXPECT_EQ(tiff.left(4), QByteArray("II\x2a\x00", 4));
    EXPECT_EQ(le32(tiff, 4), 1975093u);
    EXPECT_EQ(tiff.mid(8, 16), QByteArray::fromHex("6d0300000a0000006d0300000a000000")); // 877/10 twice
    EXPECT_EQ(tiff.mid(24, 6), QByteArray::fromHex("080008000800"));
    EXPECT_EQ(tiff.mid(30, 13), QByteArray("Tavrel Office"));
    EXPECT_EQ(tiff.mid(43, 4), QByteArray::fromHex("c86432ff")) << "top-left pixel first, red-green-blue";

    const auto entries = directoryOf(tiff);
    EXPECT_EQ(tagsOf(entries), (std::vector<quint16>{254, 256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283, 284, 296, 305}));
    EXPECT_EQ(valueOf(entries, 256), 693u);
    EXPECT_EQ(valueOf(entries, 257), 950u);
    EXPECT_EQ(valueOf(entries, 258), 24u);
    EXPECT_EQ(valueOf(entries, 262), 2u);
    EXPECT_EQ(valueOf(entries, 273), 43u);
    EXPECT_EQ(valueOf(entries, 278), 950u);
    EXPECT_EQ(valueOf(entries, 279), 1975050u);
    EXPECT_EQ(valueOf(entries, 282), 8u);
    EXPECT_EQ(valueOf(entries, 283), 16u);
    EXPECT_EQ(valueOf(entries, 305), 30u);
    EXPECT_EQ(entries.back().count, 13u);
    expectToolsAccept(path());

    const ToolRun dump = runTool(QStringLiteral("tiffdump"), {path()});
    for (const char* line : {"Directory 0: offset 1975093 (0x1e2335) next 0 (0)", "ImageWidth (256) SHORT (3) 1<693>",
                             "ImageLength (257) SHORT (3) 1<950>", "BitsPerSample (258) SHORT (3) 3<8 8 8>",
                             "StripOffsets (273) LONG (4) 1<43>", "StripByteCounts (279) LONG (4) 1<1975050>",
                             "XResolution (282) RATIONAL (5) 1<87.7>", "Software (305) ASCII (2) 13<Tavrel Office>"})
        EXPECT_TRUE(dump.output.contains(QLatin1String(line))) << line << "\n" << dump.output.toStdString();
}

// Each true-colour depth has its own stride in the bitmap (3 x 2 pads 24-bit rows
// to 12 bytes); the strip is the same red-green-blue rows, top row first.
TEST_F(TiffWriterTest, ThreeByTwoKeepsRowOrderChannelOrderAndDropsThePadding)
{
    const QByteArray strip = QByteArray::fromHex("0a0b0c141516" "1e1f20" "28292a323334" "3c3d3e");
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_BGR888}) {
        const QImage image = threeByTwo(format);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WriteBitmapTiff(buffer, image).ok()) << format;
        const QByteArray tiff = buffer.data();
        EXPECT_EQ(tiff.mid(43, 18), strip) << format;
        EXPECT_EQ(le32(tiff, 4), 43u + 18u) << format;
        EXPECT_EQ(valueOf(directoryOf(tiff), 279), 18u);
    }
    ASSERT_TRUE(SaveBitmapAsTiff(path(), threeByTwo(QImage::Format_RGB32)).ok());
    expectToolsAccept(path());

    // Regression: a stream not at its start got the file after its position, with
    // every offset in it off by that much.
    QBuffer used;
    used.open(QIODevice::ReadWrite);
    used.write("left over");
    ASSERT_TRUE(WriteBitmapTiff(used, threeByTwo(QImage::Format_RGB32)).ok());
    EXPECT_EQ(used.data().left(4), QByteArray::fromHex("49492a00"));
    EXPECT_EQ(used.data().mid(43, 18), strip);
    const ToolRun dump = runTool(QStringLiteral("convert"), {path(), QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("txt:-")});
    ASSERT_EQ(dump.exitCode, 0) << dump.output.toStdString();
    EXPECT_TRUE(dump.output.contains(QStringLiteral("0,0: (10,11,12)"))) << dump.output.toStdString();
    EXPECT_TRUE(dump.output.contains(QStringLiteral("2,1: (60,61,62)"))) << dump.output.toStdString();
}

TEST_F(TiffWriterTest, SixteenBitBitmapIsWrittenAsRgb)
{
    QImage image(2, 1, QImage::Format_RGB16);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    ASSERT_TRUE(SaveBitmapAsTiff(path(), image).ok());
    const QByteArray tiff = read(path());
    EXPECT_EQ(tiff.mid(43, 6), QByteArray::fromHex("ff00000000ff"));
    EXPECT_EQ(valueOf(directoryOf(tiff), 262), 2u);
    expectToolsAccept(path());
}

TEST_F(TiffWriterTest, EightBitBitmapGivesThePaletteLayout)
{
    QImage image(5, 2, QImage::Format_Indexed8);
    image.setColorCount(3);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 128, 1));
    image.setColor(2, qRgb(10, 20, 30));
    image.fill(0);
    image.setPixel(0, 0, 1); // top-left
    image.setPixel(4, 1, 2); // bottom-right
    ASSERT_TRUE(SaveBitmapAsTiff(path(), image).ok());
    const QByteArray tiff = read(path());
    const auto entries = directoryOf(tiff);
    EXPECT_EQ(tagsOf(entries), (std::vector<quint16>{254, 256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283, 296, 305, 320}));
    EXPECT_EQ(valueOf(entries, 320), 8u);
    EXPECT_EQ(entries.back().count, 768u);
    EXPECT_EQ(valueOf(entries, 282), 1544u);
    EXPECT_EQ(valueOf(entries, 283), 1552u);
    EXPECT_EQ(valueOf(entries, 305), 1560u);
    EXPECT_EQ(valueOf(entries, 273), 1573u);
    EXPECT_EQ(valueOf(entries, 256), 5u);
    EXPECT_EQ(valueOf(entries, 258), 8u);
    EXPECT_EQ(valueOf(entries, 262), 3u);
    EXPECT_EQ(valueOf(entries, 279), 10u);
    // Red, green and blue arrays of 256 values, component times 256.
    EXPECT_EQ(le16(tiff, 8 + 2 * 1), 255 * 256);
    EXPECT_EQ(le16(tiff, 8 + 512 + 2 * 1), 128 * 256);
    EXPECT_EQ(le16(tiff, 8 + 1024 + 2 * 1), 1 * 256);
    EXPECT_EQ(le16(tiff, 8 + 1024 + 2 * 2), 30 * 256);
    EXPECT_EQ(tiff.mid(1573, 10), QByteArray::fromHex("0100000000" "0000000002"));
    expectToolsAccept(path());
    const ToolRun info = runTool(QStringLiteral("tiffinfo"), {QStringLiteral("-D"), QStringLiteral("-s"), path()});
    EXPECT_TRUE(info.output.contains(QStringLiteral("Photometric Interpretation: palette color (RGB from colormap)")))
        << info.output.toStdString();
    EXPECT_TRUE(info.output.contains(QStringLiteral("0: [    1573,       10]"))) << info.output.toStdString();
}

TEST_F(TiffWriterTest, FourBitBitmapIsCutToAMultipleOfFourPixels)
{
    DeviceIndependentBitmap dib = makeDib(7, 2, 4);
    dib.colorTable[1] = qRgb(255, 0, 0);
    // Stored bottom row first: the top row is stored row 1.
    dib.storedRow(1)[0] = char(0x12);
    dib.storedRow(1)[1] = char(0x34);
    dib.storedRow(1)[2] = char(0x56);
    dib.storedRow(0)[0] = char(0xAB);
    dib.storedRow(0)[1] = char(0xCD);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteBitmapTiff(buffer, dib).ok());
    const QByteArray tiff = buffer.data();
    const auto entries = directoryOf(tiff);
    EXPECT_EQ(valueOf(entries, 256), 4u);
    EXPECT_EQ(valueOf(entries, 258), 4u);
    EXPECT_EQ(valueOf(entries, 273), 37u + 6 * 16);
    EXPECT_EQ(valueOf(entries, 279), 4u);
    EXPECT_EQ(entries.back().count, 48u);
    EXPECT_EQ(tiff.mid(37 + 96, 4), QByteArray::fromHex("1234abcd"));

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tiff);
    file.close();
    expectToolsAccept(path());
}

TEST_F(TiffWriterTest, OneBitBitmapGivesTheBilevelLayout)
{
    QImage image(10, 3, QImage::Format_Mono);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    image.fill(1);
    image.setPixel(0, 0, 0);
    image.setPixel(9, 2, 0);
    ASSERT_TRUE(SaveBitmapAsTiff(path(), image).ok());
    const QByteArray tiff = read(path());
    const auto entries = directoryOf(tiff);
    EXPECT_EQ(tagsOf(entries), (std::vector<quint16>{254, 256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283, 296, 305}));
    EXPECT_EQ(valueOf(entries, 273), 8u);
    EXPECT_EQ(valueOf(entries, 279), 6u);
    EXPECT_EQ(valueOf(entries, 262), 1u);
    EXPECT_EQ(valueOf(entries, 282), 14u);
    EXPECT_EQ(valueOf(entries, 283), 22u);
    EXPECT_EQ(valueOf(entries, 305), 30u);
    EXPECT_EQ(le32(tiff, 4), 43u);
    // Top row first; the unused low bits of each row come from the bitmap.
    EXPECT_EQ(uchar(tiff[8]) & 0x80, 0);
    EXPECT_EQ(uchar(tiff[8 + 5]) & 0x40, 0);
    EXPECT_EQ(uchar(tiff[8 + 2]), 0xFF);
    expectToolsAccept(path());
}

// Regression: the bilevel layout always wrote the bits as they stand under "0 is
// black", so a 1-bit bitmap whose colour table has white first came out inverted.
TEST_F(TiffWriterTest, BilevelFileShowsTheBitmapsColoursWhateverItsTableOrder)
{
    const struct {
        const char* name;
        QRgb first, second;
    } tables[] = {
        {"black then white", qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {"white then black", qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {"light grey then dark blue", qRgb(220, 220, 220), qRgb(0, 0, 90)},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        QImage image(11, 3, QImage::Format_Mono);
        image.setColor(0, t.first);
        image.setColor(1, t.second);
        image.fill(0);
        for (const QPoint p : {QPoint(0, 0), QPoint(10, 0), QPoint(3, 1), QPoint(9, 2)})
            image.setPixel(p, 1);
        ASSERT_TRUE(SaveBitmapAsTiff(path(), image).ok());
        const QByteArray tiff = read(path());
        const auto entries = directoryOf(tiff);
        // What a reader shows: PhotometricInterpretation 1 means a 0 bit is black.
        ASSERT_EQ(valueOf(entries, 262), 1u);
        const quint32 strip = valueOf(entries, 273);
        const int rowLength = (image.width() + 7) / 8;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool bit = uchar(tiff[strip + y * rowLength + x / 8]) & (0x80 >> (x % 8));
                const bool shownDark = !bit;
                const bool dark = qGray(image.pixel(x, y)) < 128;
                EXPECT_EQ(shownDark, dark) << "pixel " << x << "," << y;
            }
        }
        expectToolsAccept(path());
    }
}

// Regression: an unsupported bitmap left an empty file behind without a word.
TEST_F(TiffWriterTest, UnsupportedBitmapIsReportedAndNothingIsWritten)
{
    const platform::Status none = SaveBitmapAsTiff(path(), QImage());
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(none.error().isEmpty());
    EXPECT_TRUE(files().isEmpty());

    ASSERT_TRUE(SaveBitmapAsTiff(path(), threeByTwo(QImage::Format_RGB32)).ok());
    const QByteArray before = read(path());
    EXPECT_FALSE(SaveBitmapAsTiff(path(), QImage()).ok());
    EXPECT_EQ(read(path()), before);

    for (const DeviceIndependentBitmap& dib : {makeDib(4, 4, 2), makeDib(70000, 1, 1), makeDib(0, 0, 24)}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_FALSE(WriteBitmapTiff(buffer, dib).ok()) << dib.width << "x" << dib.height << "x" << dib.bitsPerPixel;
        EXPECT_TRUE(buffer.data().isEmpty());
    }
}

TEST_F(TiffWriterTest, FileThatCannotBeCreatedIsReported)
{
    const platform::Status status = SaveBitmapAsTiff(dir.filePath(QStringLiteral("missing/page.tif")), threeByTwo(QImage::Format_RGB32));
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.error().isEmpty());
    EXPECT_TRUE(files().isEmpty());
}

} // namespace
