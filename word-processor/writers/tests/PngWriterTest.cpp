#include "PngUnit.h"

#include "WriterTestTools.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Chunk {
    QByteArray type;
    QByteArray data;
};

quint32 be32(const QByteArray& b, qsizetype at)
{
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 | quint32(uchar(b[at + 2])) << 8 | uchar(b[at + 3]);
}

std::vector<Chunk> chunksOf(const QByteArray& png)
{
    std::vector<Chunk> out;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = be32(png, at);
        out.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return out;
}

// Three columns, two rows, every channel of every pixel distinct: a swapped channel,
// a flipped row order or a padded row shows at once. Width 3 pads the 24-bit rows.
QImage threeByTwo()
{
    QImage image(3, 2, QImage::Format_RGB32);
    int v = 10;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x, v += 10)
            image.setPixel(x, y, qRgb(v, v + 1, v + 2));
    return image;
}

// A device that accepts a few bytes and then fails.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        if (size > room_)
            return -1;
        room_ -= size;
        return size;
    }

private:
    qint64 room_;
};

class PngWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("page.png")) const { return dir.filePath(name); }
    QByteArray read(const QString& file) const { return readFile(file); }
    QStringList files() const { return filesIn(dir.path()); }
};

TEST_F(PngWriterTest, ChunksAreHeaderCreditDataEnd)
{
    ASSERT_TRUE(SaveBitmapAsPng(path(), threeByTwo(), PngNoTransparentColor).ok());
    const std::vector<Chunk> chunks = chunksOf(read(path()));
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks[1].type, "tEXt");
    EXPECT_EQ(chunks[1].data, QByteArray("Software") + '\0' + kPngSoftwareText);
    for (std::size_t i = 2; i + 1 < chunks.size(); ++i)
        EXPECT_EQ(chunks[i].type, "IDAT");
    EXPECT_EQ(chunks.back().type, "IEND");

    const ToolRun check = runTool(QStringLiteral("pngcheck"), {QStringLiteral("-v"), QStringLiteral("-t"), path()});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(QStringLiteral("3 x 2 image, 24-bit RGB, non-interlaced"))) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(QStringLiteral("keyword: Software"))) << check.output.toStdString();
}

TEST_F(PngWriterTest, ThreeByTwoKeepsRowOrderChannelOrderAndDropsThePadding)
{
    for (const quint32 transparent : {PngNoTransparentColor, quint32(0x00F7F7F7)}) {
        const QImage source = threeByTwo();
        ASSERT_TRUE(SaveBitmapAsPng(path(), source, transparent).ok());
        // ImageMagick decodes it independently of our code and of Qt.
        const ToolRun dump = runTool(QStringLiteral("convert"), {path(), QStringLiteral("-depth"), QStringLiteral("8"),
                                                                 QStringLiteral("txt:-")});
        ASSERT_EQ(dump.exitCode, 0) << dump.output.toStdString();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const QRgb c = source.pixel(x, y);
                const QString expected = QStringLiteral("%1,%2: (%3,%4,%5").arg(x).arg(y).arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
                EXPECT_TRUE(dump.output.contains(expected)) << expected.toStdString() << "\n" << dump.output.toStdString();
            }
    }
}

TEST_F(PngWriterTest, NoTransparentColourGivesColourTypeTwo)
{
    ASSERT_TRUE(SaveBitmapAsPng(path(), threeByTwo(), PngNoTransparentColor).ok());
    const QByteArray png = read(path());
    const QByteArray ihdr = chunksOf(png).front().data;
    EXPECT_EQ(be32(ihdr, 0), 3u);
    EXPECT_EQ(be32(ihdr, 4), 2u);
    EXPECT_EQ(ihdr[8], 8);  // bit depth
    EXPECT_EQ(ihdr[9], 2);  // RGB
    EXPECT_EQ(ihdr[12], 0); // not interlaced
}

TEST_F(PngWriterTest, TransparentColourGetsAlphaZeroAndEverythingElseOpaque)
{
    QImage page(4, 3, QImage::Format_RGB32);
    page.fill(qRgb(255, 255, 255));
    page.setPixel(1, 0, qRgb(247, 247, 247));
    page.setPixel(2, 2, qRgb(247, 247, 246));
    // The top byte of the colour does not take part in the comparison.
    ASSERT_TRUE(SaveBitmapAsPng(path(), page, 0xFFF7F7F7u).ok());
    const ToolRun check = runTool(QStringLiteral("pngcheck"), {QStringLiteral("-v"), path()});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(QStringLiteral("4 x 3 image, 32-bit RGB+alpha, non-interlaced"))) << check.output.toStdString();

    const QImage back(path());
    ASSERT_EQ(back.size(), QSize(4, 3));
    EXPECT_EQ(back.pixel(1, 0), qRgba(247, 247, 247, 0));
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 255);
    EXPECT_EQ(back.pixel(2, 2), qRgba(247, 247, 246, 255));
}

TEST_F(PngWriterTest, PageBitmapHeaderAndTopRowFirst)
{
    QImage page(693, 950, QImage::Format_RGB32);
    page.fill(qRgb(255, 255, 255));
    for (int x = 0; x < 693; ++x)
        page.setPixel(x, 0, qRgb(255, 0, 0));
    page.setPixel(692, 949, qRgb(0, 0, 255));
    ASSERT_TRUE(SaveBitmapAsPng(path(), page, PngNoTransparentColor).ok());
    const ToolRun check = runTool(QStringLiteral("pngcheck"), {QStringLiteral("-v"), path()});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(QStringLiteral("693 x 950 image, 24-bit RGB, non-interlaced"))) << check.output.toStdString();
    const QImage back(path());
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(692, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(692, 949), qRgb(0, 0, 255));
}

TEST_F(PngWriterTest, FileThatCannotBeCreatedIsReported)
{
    const QString name = dir.filePath(QStringLiteral("missing/page.png"));
    const platform::Status status = SaveBitmapAsPng(name, threeByTwo(), PngNoTransparentColor);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.error(), QStringLiteral("Error Opening File %1!").arg(name));
    EXPECT_TRUE(files().isEmpty());
}

// Regression: a libpng error used to end the process (no jump target was set) or,
// with no write structure, leave an empty file reported as written.
TEST_F(PngWriterTest, LibpngFailureIsReportedAndLeavesNoHalfWrittenFile)
{
    const platform::Status empty = SaveBitmapAsPng(path(), QImage(), PngNoTransparentColor);
    EXPECT_EQ(empty.error(), QStringLiteral("Error Writing PNG File!"));
    EXPECT_TRUE(files().isEmpty());

    // An earlier page of the same name stays whole.
    ASSERT_TRUE(SaveBitmapAsPng(path(), threeByTwo(), PngNoTransparentColor).ok());
    const QByteArray before = read(path());
    EXPECT_FALSE(SaveBitmapAsPng(path(), QImage(), 0x00F7F7F7).ok());
    EXPECT_EQ(read(path()), before);
    EXPECT_EQ(files(), QStringList{QStringLiteral("page.png")});
}

TEST_F(PngWriterTest, DeviceWriteFailureIsReported)
{
    for (qint64 room : {0, 8, 40, 100}) {
        FailingDevice device(room);
        const platform::Status status = WritePngImage(device, threeByTwo(), PngNoTransparentColor);
        EXPECT_EQ(status.error(), QStringLiteral("Error Writing PNG File!")) << room;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePngImage(buffer, threeByTwo(), PngNoTransparentColor).ok());
    EXPECT_TRUE(buffer.data().startsWith("\x89PNG\r\n\x1a\n"));
}

} // namespace
