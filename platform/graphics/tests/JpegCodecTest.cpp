#include "JpegCodec.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

QByteArray encode(const QImage& image, const char* format = "JPG", bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QImage solid(int w, int h, QColor color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(color);
    return image;
}

TEST(JpegCodec, DecodesColourAndGreyIntoRgb888)
{
    const QByteArray colour = encode(solid(17, 9, QColor(20, 200, 40)));
    const auto rgb = platform::decodeJpeg(colour);
    ASSERT_TRUE(rgb.ok()) << rgb.error().toStdString();
    EXPECT_EQ(rgb->format(), QImage::Format_RGB888);
    EXPECT_EQ(rgb->size(), QSize(17, 9));
    const QColor c = rgb->pixelColor(8, 4);
    EXPECT_NEAR(c.red(), 20, 8);
    EXPECT_NEAR(c.green(), 200, 8);
    EXPECT_NEAR(c.blue(), 40, 8);

    const auto grey = platform::decodeJpeg(encode(solid(5, 5, QColor(128, 128, 128), QImage::Format_Grayscale8)));
    ASSERT_TRUE(grey.ok());
    EXPECT_EQ(grey->format(), QImage::Format_RGB888);
    EXPECT_NEAR(grey->pixelColor(2, 2).red(), 128, 4);
}

TEST(JpegCodec, RefusesOversizedAndBrokenInput)
{
    const QByteArray wide = encode(solid(300, 2, Qt::white));
    EXPECT_FALSE(platform::decodeJpeg(wide, {299, 1000, 1000000}).ok());
    EXPECT_FALSE(platform::decodeJpeg(wide, {1000, 1000, 599}).ok());
    EXPECT_TRUE(platform::decodeJpeg(wide, {300, 2, 600}).ok());

    const QByteArray cases[] = {QByteArray(), QByteArray("\xff\xd8"), wide.left(30), encode(solid(4, 4, Qt::red), "PNG"),
                                QByteArray(5000, '\xff')};
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(platform::decodeJpeg(bytes).ok());
}

// Regression: libjpeg's own allocations were not bounded; a progressive file keeps
// all its coefficients in memory, which the work-memory bound limits.
TEST(JpegCodec, BoundsLibjpegsWorkMemory)
{
    const QImage picture = solid(1000, 1000, Qt::red);
    const platform::JpegLimits tight{1000, 1000, 1000000, qint64(1) << 20};
    const auto progressive = platform::decodeJpeg(encode(picture, "JPG", true), tight);
    EXPECT_FALSE(progressive.ok());
    EXPECT_EQ(progressive.error(), QStringLiteral("The picture needs too much memory to decode"));
    EXPECT_TRUE(platform::decodeJpeg(encode(picture), tight).ok()); // baseline decodes row by row
    EXPECT_TRUE(platform::decodeJpeg(encode(picture, "JPG", true), {1000, 1000, 1000000}).ok());
}

} // namespace
