#include "EmfDevice.h"
#include "TwoColourEmf.h"
#include "MetafilePlayer.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

TEST(MetafilePlayerTest, PlaysAnEnhancedMetafileAtItsOwnSize)
{
    const QByteArray emf = twoColourEmf();
    ASSERT_EQ(platform::metafileKindOf(emf), platform::MetafileKind::Emf);
    const platform::Result<QImage> image = platform::renderMetafile(emf);
    ASSERT_TRUE(image) << image.error().toStdString();
    EXPECT_NEAR(image->width(), 200, 2);
    EXPECT_NEAR(image->height(), 100, 2);
    EXPECT_EQ(image->pixelColor(image->width() / 4, image->height() / 2).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(image->pixelColor(image->width() * 3 / 4, image->height() / 2).rgb(), QColor(Qt::blue).rgb());
}

TEST(MetafilePlayerTest, PlaysAtTheShownSize)
{
    const platform::Result<QImage> image = platform::renderMetafile(twoColourEmf(), QSize(40, 20));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(40, 20));
    EXPECT_EQ(image->pixelColor(30, 10).rgb(), QColor(Qt::blue).rgb());
}

struct BadPicture {
    const char* name;
    QByteArray bytes;
};

class MetafilePlayerRefuses : public ::testing::TestWithParam<BadPicture> {};

// Broken or unsupported input is a failure with a message, never a crash or a read
// past the bytes given.
TEST_P(MetafilePlayerRefuses, WithAMessage)
{
    const platform::Result<QImage> image = platform::decodePicture(GetParam().bytes);
    EXPECT_FALSE(image);
    EXPECT_FALSE(image.error().isEmpty());
}

QByteArray truncatedEmf()
{
    QByteArray emf = twoColourEmf();
    emf.truncate(emf.size() / 2);
    return emf;
}

// A record in the middle claims more bytes than the file has left.
QByteArray recordPastTheEnd()
{
    QByteArray emf = twoColourEmf();
    const quint32 headerSize = qFromLittleEndian<quint32>(emf.constData() + 4);
    qToLittleEndian<quint32>(0x7FFFFFF0, emf.data() + headerSize + 4);
    return emf;
}

QByteArray withoutEndRecord()
{
    QByteArray emf = twoColourEmf();
    emf.chop(20); // the end record
    qToLittleEndian<quint32>(quint32(emf.size()), emf.data() + 48);
    return emf;
}

QByteArray placeableWmf()
{
    QByteArray wmf(40, '\0');
    const unsigned char key[] = {0xD7, 0xCD, 0xC6, 0x9A};
    std::copy(std::begin(key), std::end(key), wmf.begin());
    return wmf;
}

INSTANTIATE_TEST_SUITE_P(Cases, MetafilePlayerRefuses,
                         ::testing::Values(BadPicture{"Empty", {}}, BadPicture{"NotAPicture", QByteArray("hello world")},
                                           BadPicture{"TruncatedEmf", truncatedEmf()},
                                           BadPicture{"RecordPastTheEnd", recordPastTheEnd()},
                                           BadPicture{"NoEndRecord", withoutEndRecord()},
                                           BadPicture{"PlaceableWmf", placeableWmf()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MetafilePlayerTest, SizesBeyondTheLimitsAreRefusedBeforeDecoding)
{
    QImage big(300, 10, QImage::Format_RGB32);
    big.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    platform::PictureLimits limits;
    limits.maxSide = 200;
    EXPECT_FALSE(platform::decodePicture(png, limits));
    EXPECT_FALSE(platform::renderMetafile(twoColourEmf(), QSize(300, 10), limits));
    EXPECT_TRUE(platform::decodePicture(png));
}

} // namespace
