#include "EmfDevice.h"
#include "RichTextProperties.h"
#include "RichTextStreams.h"
#include "RtfReader.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QByteArray twoColourEmf()
{
    platform::EmfDevice emf(QSize(200, 100));
    QPainter p(&emf);
    p.fillRect(QRect(0, 0, 100, 100), Qt::red);
    p.fillRect(QRect(100, 0, 100, 100), Qt::blue);
    p.end();
    return emf.data();
}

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

} // namespace
