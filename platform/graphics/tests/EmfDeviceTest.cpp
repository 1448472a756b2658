#include "EmfDevice.h"

#include "CheckerRun.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

struct EmfRecord {
    quint32 type;
    QByteArray bytes; // the whole record
    quint32 u32(int at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
    qint32 i32(int at) const { return qint32(u32(at)); }
};

std::vector<EmfRecord> records(const QByteArray& file)
{
    std::vector<EmfRecord> out;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const quint32 type = qFromLittleEndian<quint32>(file.constData() + at);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        if (size < 8 || size % 4 || at + size > file.size())
            break;
        out.push_back({type, file.mid(at, size)});
        at += size;
    }
    return out;
}

std::vector<EmfRecord> ofType(const std::vector<EmfRecord>& all, quint32 type)
{
    std::vector<EmfRecord> out;
    for (const EmfRecord& r : all)
        if (r.type == type)
            out.push_back(r);
    return out;
}

QString textOf(const EmfRecord& r)
{
    const quint32 chars = r.u32(44);
    const quint32 offString = r.u32(48);
    QString s;
    for (quint32 i = 0; i < chars; ++i)
        s.append(QChar(qFromLittleEndian<quint16>(r.bytes.constData() + offString + 2 * i)));
    return s;
}

QByteArray paint(QSize size, const std::function<void(QPainter&)>& draw, platform::EmfOptions options = {})
{
    platform::EmfDevice emf(size, options);
    QPainter painter(&emf);
    draw(painter);
    painter.end();
    return emf.data();
}

constexpr quint32 EMR_HEADER = 1, EMR_EOF = 14, EMR_SETTEXTCOLOR = 24, EMR_INTERSECTCLIPRECT = 30,
                  EMR_CREATEBRUSHINDIRECT = 39, EMR_RECTANGLE = 43, EMR_EXTSELECTCLIPRGN = 75,
                  EMR_STRETCHDIBITS = 81, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84,
                  EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87, EMR_EXTCREATEPEN = 95, EMR_ALPHABLEND = 114;

TEST(EmfDevice, HeaderCountsTheFileAndHoldsTheDescription)
{
    const QByteArray file = paint(QSize(693, 950), [](QPainter& p) { p.drawLine(0, 0, 10, 10); },
                                  {96, QStringLiteral("Scrivora"), QStringLiteral("Tavrel Office - Lustral 1.2")});
    const auto all = records(file);
    ASSERT_GE(all.size(), 3u);
    const EmfRecord& header = all.front();
    EXPECT_EQ(header.type, EMR_HEADER);
    EXPECT_EQ(header.u32(40), 0x464D4520u);                 // signature
    EXPECT_EQ(header.u32(48), quint32(file.size()));        // bytes
    EXPECT_EQ(header.u32(52), quint32(all.size()));         // records
    EXPECT_EQ(header.i32(16), 692);                         // bounds, inclusive pixels
    EXPECT_EQ(header.i32(24), 0);                           // frame, 0.01 mm, inclusive
    EXPECT_EQ(header.i32(32), 18336 - 1);                   // 693 px at 96 dpi
    EXPECT_EQ(header.i32(72), 693);                         // reference device
    EXPECT_EQ(header.i32(76), 950);
    const quint32 chars = header.u32(60), off = header.u32(64);
    QString description;
    for (quint32 i = 0; i < chars; ++i)
        description.append(QChar(qFromLittleEndian<quint16>(header.bytes.constData() + off + 2 * i)));
    EXPECT_EQ(description, QStringLiteral("Scrivora") + QChar(0) + QStringLiteral("Tavrel Office - Lustral 1.2")
                               + QChar(0) + QChar(0));
    EXPECT_EQ(all.back().type, EMR_EOF);
}

TEST(EmfDevice, TextKeepsItsCharactersColourAndAdvances)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    qreal width = 0;
    const QByteArray file = paint(QSize(300, 100), [&](QPainter& p) {
        p.setFont(font);
        p.setPen(QColor(255, 0, 0));
        p.drawText(QPointF(10, 50), QStringLiteral("Red word"));
        width = QFontMetricsF(font, p.device()).horizontalAdvance(QStringLiteral("Red word"));
    });
    const auto all = records(file);
    const auto texts = ofType(all, EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(textOf(texts[0]), QStringLiteral("Red word"));
    EXPECT_EQ(texts[0].i32(36), 10); // reference point: the baseline's start
    EXPECT_EQ(texts[0].i32(40), 50);
    const quint32 offDx = texts[0].u32(72);
    qint32 sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += texts[0].i32(int(offDx) + 4 * i);
    EXPECT_NEAR(sum, width, 1.0);

    const auto colours = ofType(all, EMR_SETTEXTCOLOR);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back().u32(8), 0x0000FFu); // COLORREF red
    const auto fonts = ofType(all, EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].i32(12), -20); // em height in pixels
}

// Text laid out on a 1440-dpi device and painted through a scale to 96 dpi (as the
// page layout draws) must come out at the screen size, not twenty times larger.
TEST(EmfDevice, TextOfAScaledLayoutHasTheDeviceSize)
{
    QImage reference(1, 1, QImage::Format_RGB32);
    reference.setDotsPerMeterX(qRound(1440 / 0.0254));
    reference.setDotsPerMeterY(qRound(1440 / 0.0254));
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&reference);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    doc.setDefaultFont(font);
    doc.setPlainText(QStringLiteral("Scaled"));
    const QByteArray file = paint(QSize(400, 100), [&](QPainter& p) {
        p.scale(96.0 / 1440, 96.0 / 1440);
        doc.drawContents(&p);
    });
    const auto fonts = ofType(records(file), EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts[0].i32(12), -16); // 12 pt at 96 dpi
    const auto texts = ofType(records(file), EMR_EXTTEXTOUTW);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(textOf(texts[0]), QStringLiteral("Scaled"));
}

TEST(EmfDevice, ShapesPensAndBrushesAreRecorded)
{
    const QByteArray file = paint(QSize(200, 200), [](QPainter& p) {
        p.setPen(QPen(QColor(0, 128, 192), 8));
        p.setBrush(Qt::white);
        p.drawRect(0, 0, 100, 50);
        p.setPen(QPen(Qt::black, 1));
        p.drawPolyline(QPolygon{{0, 0}, {20, 30}, {40, 0}});
        p.setBrush(Qt::red);
        p.drawPolygon(QPolygon{{50, 50}, {70, 90}, {90, 50}});
    });
    const auto all = records(file);
    const auto rects = ofType(all, EMR_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    // GDI boxes end one past the last pixel the outline covers (0..100).
    EXPECT_EQ(rects[0].i32(8), 0);
    EXPECT_EQ(rects[0].i32(16), 101);
    const auto pens = ofType(all, EMR_EXTCREATEPEN);
    ASSERT_GE(pens.size(), 2u);
    EXPECT_EQ(pens[0].u32(32), 8u);          // width
    EXPECT_EQ(pens[0].u32(40), 0xC08000u);   // COLORREF of RGB (0, 128, 192)
    const auto brushes = ofType(all, EMR_CREATEBRUSHINDIRECT);
    ASSERT_GE(brushes.size(), 2u);
    EXPECT_EQ(brushes[0].u32(16), 0xFFFFFFu);
    EXPECT_EQ(brushes.back().u32(16), 0x0000FFu);
    EXPECT_EQ(ofType(all, EMR_POLYLINE16).size(), 1u);
    EXPECT_EQ(ofType(all, EMR_POLYGON16).size(), 1u);
}

TEST(EmfDevice, BitmapsAndClipping)
{
    QImage opaque(4, 3, QImage::Format_RGB32);
    opaque.fill(QColor(10, 20, 30));
    QImage translucent(2, 2, QImage::Format_ARGB32);
    translucent.fill(QColor(255, 0, 0, 128));
    const QByteArray file = paint(QSize(100, 100), [&](QPainter& p) {
        p.setClipRect(10, 10, 50, 40);
        p.drawImage(QRect(20, 20, 8, 6), opaque);
        p.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(20, 20, 10, 10));
        p.drawImage(QPoint(0, 0), translucent);
    });
    const auto all = records(file);
    const auto clips = ofType(all, EMR_INTERSECTCLIPRECT);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips[0].i32(8), 10);
    EXPECT_EQ(clips[0].i32(16), 60);
    EXPECT_FALSE(ofType(all, EMR_EXTSELECTCLIPRGN).empty());

    const auto dibs = ofType(all, EMR_STRETCHDIBITS);
    ASSERT_EQ(dibs.size(), 1u);
    EXPECT_EQ(dibs[0].i32(24), 20);   // xDest
    EXPECT_EQ(dibs[0].i32(72), 8);    // cxDest
    EXPECT_EQ(dibs[0].i32(76), 6);    // cyDest
    const quint32 bits = dibs[0].u32(56);
    EXPECT_EQ(uchar(dibs[0].bytes[int(bits)]), 30);     // blue first
    EXPECT_EQ(uchar(dibs[0].bytes[int(bits) + 2]), 10); // then green, red
    EXPECT_EQ(ofType(all, EMR_ALPHABLEND).size(), 1u);
}

TEST(EmfDevice, PaintersInTurnMakeOneMetafile)
{
    platform::EmfDevice emf(QSize(50, 50));
    for (int i = 0; i < 2; ++i) {
        QPainter p(&emf);
        p.setBrush(Qt::blue);
        p.drawRect(i * 10, 0, 5, 5);
    }
    const auto all = records(emf.data());
    EXPECT_EQ(ofType(all, EMR_RECTANGLE).size(), 2u);
    EXPECT_EQ(all.front().u32(52), quint32(all.size()));
}

// Another program reads what we write: emf2svg turns the metafile into SVG that holds
// the text and the colours.
TEST(EmfDevice, AnIndependentReaderSeesTheText)
{
    QTemporaryDir dir;
    platform::EmfDevice emf(QSize(693, 950), {96, QStringLiteral("Scrivora"), QStringLiteral("Page")});
    {
        QPainter p(&emf);
        p.fillRect(QRect(0, 0, 693, 950), Qt::white);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(16);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(20, 40), QStringLiteral("Hello metafile"));
        p.setPen(Qt::red);
        p.drawText(QPointF(20, 80), QStringLiteral("crimson"));
        p.setPen(QPen(Qt::blue, 3));
        p.drawLine(20, 100, 200, 100);
    }
    const QString emfPath = dir.filePath(QStringLiteral("page.emf"));
    const QString svgPath = dir.filePath(QStringLiteral("page.svg"));
    ASSERT_TRUE(emf.save(emfPath).ok());
    const CheckerRun run = runChecker(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), emfPath, QStringLiteral("-o"), svgPath});
    if (run.missing)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    QFile svg(svgPath);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Hello metafile")));
    EXPECT_TRUE(text.contains(QStringLiteral("crimson")));
    EXPECT_TRUE(text.contains(QStringLiteral("#FF0000"), Qt::CaseInsensitive));
}

} // namespace
