#include "PngDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QByteArray encode(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(SUITE_TEST_DATA_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

struct KindCase {
    const char* name;
    QImage::Format format;
    QColor colour;         // the whole picture
    bool transparent;      // the decoded image has an alpha channel
};

QImage filled(const KindCase& c)
{
    QImage image(9, 4, c.format);
    if (c.format == QImage::Format_Indexed8) {
        image.setColorTable({c.colour.rgba(), qRgb(0, 0, 0)});
        image.fill(0);
    } else if (c.format == QImage::Format_Mono) {
        image.setColorTable({qRgb(0, 0, 0), c.colour.rgba()});
        image.fill(1);
    } else {
        image.fill(c.colour);
    }
    return image;
}

const KindCase kKinds[] = {
    {"rgb", QImage::Format_RGB32, QColor(10, 120, 230), false},
    {"rgba", QImage::Format_ARGB32, QColor(200, 30, 40, 128), true},
    {"palette with a transparent entry", QImage::Format_Indexed8, QColor(0, 255, 0, 0), true},
    {"palette", QImage::Format_Indexed8, QColor(90, 80, 70), false},
    {"one bit", QImage::Format_Mono, QColor(255, 255, 255), false},
    {"grey", QImage::Format_Grayscale8, QColor(77, 77, 77), false},
    {"grey 16 bits", QImage::Format_Grayscale16, QColor(200, 200, 200), false},
    {"rgba 16 bits", QImage::Format_RGBA64, QColor(1, 2, 250, 255), true},
};

class PngKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(PngKinds, DecodeToTheSamePixels)
{
    const KindCase& c = GetParam();
    const auto image = decodePng(encode(filled(c)));
    ASSERT_TRUE(image.ok()) << image.error().toStdString();
    EXPECT_EQ(image->size(), QSize(9, 4));
    EXPECT_EQ(image->hasAlphaChannel(), c.transparent);
    const QColor got = image->pixelColor(5, 2);
    EXPECT_NEAR(got.red(), c.colour.red(), 1);
    EXPECT_NEAR(got.green(), c.colour.green(), 1);
    EXPECT_NEAR(got.blue(), c.colour.blue(), 1);
    EXPECT_NEAR(got.alpha(), c.colour.alpha(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngKinds, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(PngDecoder, InterlacedRows)
{
    const auto image = decodePng(fixture("interlaced.png"));
    ASSERT_TRUE(image.ok()) << image.error().toStdString();
    EXPECT_EQ(image->size(), QSize(7, 5));
    EXPECT_EQ(image->pixelColor(6, 4), QColor(10, 120, 230));
}

TEST(PngDecoder, RefusesWhatIsNotAWholePngOrTooLarge)
{
    const QByteArray good = encode(filled(kKinds[0]));
    struct Case { const char* name; QByteArray data; PngLimits limits; };
    PngLimits narrow;
    narrow.maxWidth = 8;
    PngLimits few;
    few.maxPixels = 35;
    const Case cases[] = {
        {"not a png", "GIF89a........", {}},
        {"signature only", good.left(8), {}},
        {"ends in the pixels", good.left(good.size() - 30), {}},
        {"wider than allowed", good, narrow},
        {"more pixels than allowed", good, few},
    };
    for (const Case& c : cases) {
        const auto image = decodePng(c.data, c.limits);
        EXPECT_FALSE(image.ok()) << c.name;
        EXPECT_FALSE(image.error().isEmpty()) << c.name;
    }
}

// Regression: a text chunk after the pixels claiming 1.9 GB made libpng allocate that
// much. The chunk limit refuses it; the pixels before it still show, and libpng never
// needs more than a megabyte for the file.
TEST(PngDecoder, DamagedChunkLengthCostsNoMemory)
{
    PngLimits tight;
    tight.maxLibraryBytes = 1 << 20;
    const auto image = decodePng(fixture("chunk-length-1.9GB.png"), tight);
    ASSERT_TRUE(image.ok()) << image.error().toStdString();
    EXPECT_EQ(image->size(), QSize(4, 3));
}

TEST(PngDecoder, AllocationCapFailsCleanly)
{
    // A picture whose rows need more working memory than libpng may take.
    QImage big(4000, 10, QImage::Format_ARGB32);
    big.fill(QColor(1, 2, 3, 4));
    PngLimits tiny;
    tiny.maxLibraryBytes = 1 << 16;
    const auto image = decodePng(encode(big), tiny);
    EXPECT_FALSE(image.ok());
    EXPECT_TRUE(decodePng(encode(big)).ok());
}

} // namespace
