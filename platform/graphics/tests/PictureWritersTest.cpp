// The BMP, JPEG and GIF writers, each read back by a program we did not write.
#include "BmpWriter.h"
#include "GifWriter.h"
#include "JpegCodec.h"
#include "JpegWriter.h"

#include "CheckerRun.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage page(QSize size = QSize(693, 950))
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(20, 20, 100, 40), QColor(255, 0, 0));
    p.fillRect(QRect(20, 80, 100, 40), QColor(0, 0, 0));
    return image;
}

QString checkerOutput(const QString& program, const QStringList& arguments)
{
    const CheckerRun run = runChecker(program, arguments);
    if (run.missing)
        return QString();
    EXPECT_EQ(run.exitCode, 0) << program.toStdString() << ": " << run.output.toStdString();
    return run.output;
}

TEST(BmpWriter, ThirtyTwoBitFileThatAnotherReaderAccepts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.bmp"));
    ASSERT_TRUE(platform::saveBmp32(path, page()).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 14 + 40 + 693 * 950 * 4);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(uchar(bytes[28]), 32); // bits per pixel
    // The top-left red block sits in the last stored row (bottom-up): blue, green, red, 0.
    const qsizetype topRow = 54 + qsizetype(949) * 693 * 4;
    const qsizetype redPixel = 54 + qsizetype(950 - 1 - 30) * 693 * 4 + 30 * 4;
    EXPECT_EQ(uchar(bytes[topRow]), 255); // white corner
    EXPECT_EQ(uchar(bytes[redPixel]), 0);
    EXPECT_EQ(uchar(bytes[redPixel + 2]), 255);
    EXPECT_EQ(uchar(bytes[redPixel + 3]), 0);

    const QString info = checkerOutput(QStringLiteral("identify"),
                                       {QStringLiteral("-format"), QStringLiteral("%m %w %h %[opaque] %[pixel:p{30,30}] %[pixel:p{300,600}]"), path});
    if (info.isEmpty())
        GTEST_SKIP() << "identify is not installed";
    // The reserved byte is not taken for alpha: the picture is opaque.
    EXPECT_EQ(info.trimmed().toLower().toStdString(), "bmp3 693 950 true srgb(255,0,0) srgb(255,255,255)");
}

TEST(BmpWriter, TransparentPixelsComeOutWhite)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QByteArray bytes = platform::bmp32Bytes(image);
    ASSERT_EQ(bytes.size(), 54 + 8);
    EXPECT_EQ(uchar(bytes[54]), 255);
    EXPECT_TRUE(platform::bmp32Bytes(QImage()).isEmpty());
}

TEST(JpegWriter, BaselineQualityHundredThatAnotherReaderAccepts)
{
    const auto bytes = platform::encodeJpeg(page(), 100);
    ASSERT_TRUE(bytes.ok()) << bytes.error().toStdString();
    const auto back = platform::decodeJpeg(bytes.value());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->size(), QSize(693, 950));
    const QColor red = back->pixelColor(60, 40);
    EXPECT_GT(red.red(), 240);
    EXPECT_LT(red.green(), 15);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.jpg"));
    ASSERT_TRUE(platform::saveJpeg(path, page()).ok());
    const QString info = checkerOutput(QStringLiteral("identify"),
                                       {QStringLiteral("-format"), QStringLiteral("%m %w %h %Q %[interlace]"), path});
    if (info.isEmpty())
        GTEST_SKIP() << "identify is not installed";
    EXPECT_EQ(info.trimmed().toStdString(), "JPEG 693 950 100 None");
}

TEST(JpegWriter, NullImageIsRefused)
{
    EXPECT_FALSE(platform::encodeJpeg(QImage()).ok());
}

struct GifRun {
    QByteArray bytes;
    int frames = 0;
};

GifRun animation(const QList<QImage>& frames, int delay, platform::GifOptions options = {})
{
    GifRun run;
    QBuffer buffer(&run.bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::GifAnimationWriter gif(buffer, frames.isEmpty() ? QSize(10, 10) : frames.first().size(), options);
    for (const QImage& f : frames)
        EXPECT_TRUE(gif.addFrame(f, delay).ok());
    EXPECT_TRUE(gif.finish().ok());
    run.frames = gif.frameCount();
    return run;
}

TEST(GifWriter, FramesLoopForeverWithTheirDelay)
{
    platform::GifOptions options;
    options.comment = {QStringLiteral("Scrivora"), QStringLiteral("Tavrel Office - Lustral 1.2")};
    const GifRun run = animation({page(), page(), page()}, 500, options);
    EXPECT_EQ(run.frames, 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.gif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(run.bytes);
    file.close();
    EXPECT_TRUE(run.bytes.contains("NETSCAPE2.0"));
    EXPECT_TRUE(run.bytes.contains("Tavrel Office - Lustral 1.2"));

    const QString info = checkerOutput(QStringLiteral("gifsicle"), {QStringLiteral("--info"), path});
    if (info.isEmpty())
        GTEST_SKIP() << "gifsicle is not installed";
    EXPECT_TRUE(info.contains(QStringLiteral("3 images"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("loop forever"))) << info.toStdString();
    EXPECT_EQ(info.count(QStringLiteral("delay 5.00s")), 3) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("logical screen 693x950"))) << info.toStdString();

    // The red block stays red after the colours are reduced.
    const QImage first(path);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixelColor(60, 40).rgb() & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(first.pixelColor(300, 600).rgb() & 0xFFFFFF, 0xFFFFFFu);
}

TEST(GifWriter, NoFrameLeavesTheDeviceUntouched)
{
    EXPECT_TRUE(animation({}, 500).bytes.isEmpty());
}

TEST(GifWriter, AFrameOfAnotherSizeIsRefused)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::GifAnimationWriter gif(buffer, QSize(20, 20));
    EXPECT_FALSE(gif.addFrame(page(QSize(10, 10)), 100).ok());
    EXPECT_EQ(gif.frameCount(), 0);
}

} // namespace
