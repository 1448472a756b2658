#include "EmfDevice.h"
#include "platform/graphics/tests/TwoColourEmf.h"
#include "MetafilePlayer.h"
#include "PageLayout.h"
#include "RichTextProperties.h"
#include "RichTextStreams.h"
#include "RtfReader.h"

#include <QFile>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QTextImageFormat firstPicture(const QTextDocument& doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
    return {};
}

// Regression: enhanced metafiles in documents showed as grey placeholders.
TEST(MetafilePictureTest, AnEnhancedMetafileIsShownAndWrittenBackAsItWas)
{
    const QByteArray emf = twoColourEmf();
    const QByteArray rtf = "{\\rtf1\\ansi{\\pict\\emfblip\\picw5292\\pich2646\\picwgoal3000\\pichgoal1500 "
        + emf.toHex() + "}}";
    QTextDocument doc;
    ASSERT_TRUE(platform::readRtf(rtf, doc).ok());
    const QTextImageFormat picture = firstPicture(doc);
    ASSERT_TRUE(picture.isValid());
    const QImage shown = doc.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    ASSERT_EQ(shown.size(), QSize(200, 100)); // 3000 × 1500 twips
    EXPECT_EQ(shown.pixelColor(50, 50).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixelColor(150, 50).rgb(), QColor(Qt::blue).rgb());

    const QByteArray written = platform::writeRichText(doc, platform::StreamFormat::Rtf);
    EXPECT_TRUE(written.contains("\\emfblip"));
    EXPECT_TRUE(QByteArray(written).replace("\r\n", "").replace("\n", "").contains(emf.toHex()));
}

TEST(MetafilePictureTest, ADamagedMetafileKeepsItsBytesBehindThePlaceholder)
{
    const QByteArray broken = twoColourEmf().left(60);
    const QByteArray rtf = "{\\rtf1\\ansi{\\pict\\emfblip\\picwgoal3000\\pichgoal1500 " + broken.toHex() + "}}";
    QTextDocument doc;
    ASSERT_TRUE(platform::readRtf(rtf, doc).ok());
    const QTextImageFormat picture = firstPicture(doc);
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.property(platform::RichTextProperty::PictureData).toByteArray(), broken);
}

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(SUITE_TEST_DATA_DIR "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The box holding every pixel of one colour, empty when there is none.
QRect boxOf(const QImage& image, QColor colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                box |= QRect(x, y, 1, 1);
    return box;
}

// The fixture's Windows metafile (no placeable header): a 2000 × 1000 window, red left
// half, blue right half, shown at 3000 × 1500 twips.
// Regression: Windows metafiles in documents showed as grey placeholders.
TEST(MetafilePictureTest, AWindowsMetafileIsShownAndWrittenBackAsItWas)
{
    QTextDocument doc;
    ASSERT_TRUE(platform::readRtf(fixture("wmf-picture.rtf"), doc).ok());
    const QTextImageFormat picture = firstPicture(doc);
    ASSERT_TRUE(picture.isValid());
    const QImage shown = doc.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    ASSERT_EQ(shown.size(), QSize(200, 100));
    EXPECT_EQ(shown.pixelColor(50, 50).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixelColor(150, 50).rgb(), QColor(Qt::blue).rgb());

    const QByteArray wmf = picture.property(platform::RichTextProperty::PictureData).toByteArray();
    ASSERT_EQ(platform::metafileKindOf(wmf), platform::MetafileKind::Wmf);
    const QByteArray written = platform::writeRichText(doc, platform::StreamFormat::Rtf);
    EXPECT_TRUE(written.contains("\\wmetafile8"));
    EXPECT_TRUE(QByteArray(written).replace("\r\n", "").replace("\n", "").contains(wmf.toHex()));
}

TEST(MetafilePictureTest, AWindowsMetafileIsDrawnOnThePage)
{
    QTextDocument doc;
    ASSERT_TRUE(platform::readRtf(fixture("wmf-picture.rtf"), doc).ok());
    platform::PageLayout layout(doc);
    const QRect page(0, 0, 9000, 4500);
    QImage image(600, 300, QImage::Format_RGB32); // 96 dpi over the page
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.formatRange(0, layout.length(), page, page, &painter);
    painter.end();
    const QRect red = boxOf(image, Qt::red);
    const QRect blue = boxOf(image, Qt::blue);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    EXPECT_NEAR(red.width(), 100, 2);
    EXPECT_NEAR(red.height(), 100, 2);
    EXPECT_NEAR(blue.left(), red.right() + 1, 2);
    EXPECT_EQ(blue.top(), red.top());
}

} // namespace
