#include "ContactFixtures.h"
#include "ContactHandoff.h"
#include "JpegCodec.h"
#include "TestFiles.h"

#include <QFile>

using namespace address_book;
using namespace address_book::fixtures;

namespace {

QString data(const QString& name)
{
    return testing_support::dataFile(SUITE_TEST_DATA_DIR, name);
}

quint16 le16(const QByteArray& b, int at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); }
qint32 le32(const QByteArray& b, int at) { return qint32(le16(b, at) | quint32(le16(b, at + 2)) << 16); }

TEST(Photo, JpegIsDecodedIntoA24BitBitmapWhateverTheExtensionCase)
{
    testing_support::TempProgramFolder folder;
    const QByteArray jpeg = fileBytes(data(QStringLiteral("photo.jpg")));
    for (const char* name : {"a.jpg", "b.JPG", "c.Jpeg"}) {
        SCOPED_TRACE(name);
        folder.write(QString::fromLatin1(name), jpeg);
        const auto bmp = photoFromFile(folder.file(QString::fromLatin1(name)));
        ASSERT_TRUE(bmp.ok()) << bmp.error().toStdString();
        ASSERT_GE(bmp->size(), 54);
        EXPECT_TRUE(bmp->startsWith("BM"));
        EXPECT_EQ(le32(*bmp, 18), 8); // width
        EXPECT_EQ(qAbs(le32(*bmp, 22)), 6);
        EXPECT_EQ(le16(*bmp, 28), 24); // bits per pixel
        const QImage shown = photoImage(*bmp);
        ASSERT_FALSE(shown.isNull());
        EXPECT_GT(qRed(shown.pixel(3, 3)), 200);
    }
}

TEST(Photo, ABitmapIsStoredByteForByte)
{
    const QByteArray bmp = fileBytes(data(QStringLiteral("photo.bmp")));
    const auto stored = photoFromFile(data(QStringLiteral("photo.bmp")));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(*stored, bmp);
}

TEST(Photo, BrokenAndOversizedPicturesAreRefused)
{
    testing_support::TempProgramFolder folder;
    const QByteArray jpeg = fileBytes(data(QStringLiteral("photo.jpg")));
    QByteArray bmpHuge = fileBytes(data(QStringLiteral("photo.bmp")));
    bmpHuge[18] = char(0x10); bmpHuge[19] = char(0x27); bmpHuge[20] = 0; bmpHuge[21] = 0; // width 10000
    bmpHuge[22] = char(0x10); bmpHuge[23] = char(0x27); // height 10000
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated.jpg", jpeg.left(jpeg.size() / 2)},
        {"header-only.jpg", jpeg.left(20)},
        {"text.jpeg", "not a picture"},
        {"text.bmp", "BM not a bitmap"},
        {"huge.bmp", bmpHuge},
        {"wide.jpg", fileBytes(data(QStringLiteral("big.jpg")))}, // 10001 pixels wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(QString::fromLatin1(c.name), c.bytes);
        EXPECT_FALSE(photoFromFile(folder.file(QString::fromLatin1(c.name))).ok());
    }
    EXPECT_FALSE(platform::decodeJpeg(QByteArray()).ok());
}

// A 324-byte JPEG whose header claims the given size (libjpeg fills in what it lacks).
QByteArray claimingJpeg(int width, int height)
{
    QByteArray jpeg = fileBytes(data(QStringLiteral("photo-6300.jpg")));
    const qsizetype sof = jpeg.indexOf("\xff\xc0");
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width);
    return jpeg;
}

// Regression: a 324-byte JPEG claiming 6300 x 6300 pixels was stored as a 119 MB
// bitmap that never showed (the image reader refuses pictures over 128 MiB). Photos
// are bounded below what shows: one at the bound is stored and shows.
TEST(Photo, AStoredPhotoAlwaysShows)
{
    testing_support::TempProgramFolder folder;
    folder.write(QStringLiteral("claims-6300.jpg"), fileBytes(data(QStringLiteral("photo-6300.jpg"))));
    const auto huge = photoFromFile(folder.file(QStringLiteral("claims-6300.jpg")));
    ASSERT_FALSE(huge.ok());
    EXPECT_EQ(huge.error(), QStringLiteral("The picture is too large (6300 x 6300 pixels)"));

    const int width = 8192;
    const int height = int(kMaxPhotoPixels / width);
    folder.write(QStringLiteral("over.jpg"), claimingJpeg(width, height + 1));
    EXPECT_FALSE(photoFromFile(folder.file(QStringLiteral("over.jpg"))).ok());
    folder.write(QStringLiteral("at.jpg"), claimingJpeg(width, height));
    const auto stored = photoFromFile(folder.file(QStringLiteral("at.jpg")));
    ASSERT_TRUE(stored.ok()) << stored.error().toStdString();
    EXPECT_EQ(photoImage(*stored).size(), QSize(width, height));
}

} // namespace
