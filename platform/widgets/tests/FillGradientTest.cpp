#include "FillGradient.h"

#include <QImage>
#include <QMap>
#include <QPainter>
#include <gtest/gtest.h>

using platform::GradientDirection;
using platform::gradientLines;

namespace {

const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);
const QColor kLight(0xE2, 0xE2, 0xE2), kDark(0xB9, 0xB9, 0xB9);

struct GradientCase {
    const char* name;
    int size;
    QList<QColor> colors;
    QList<std::pair<int, QColor>> expected; // position and the colour it ends with
};

class GradientLines : public testing::TestWithParam<GradientCase> {};

// The colour each line ends with, after every segment drew its lines.
QMap<int, QColor> finalColours(const QList<platform::GradientLine>& lines)
{
    QMap<int, QColor> out;
    for (const platform::GradientLine& line : lines)
        out[line.position] = line.color;
    return out;
}

TEST_P(GradientLines, EndsAndJoinsAsDrawn)
{
    const GradientCase& c = GetParam();
    const auto lines = gradientLines(c.size, c.colors);
    ASSERT_TRUE(lines.ok()) << lines.error().toStdString();
    const QMap<int, QColor> colours = finalColours(lines.value());
    for (const auto& [position, colour] : c.expected)
        EXPECT_EQ(colours.value(position).name(), colour.name()) << "line " << position;
    // Every line of the rectangle is drawn, and none outside it.
    EXPECT_EQ(colours.size(), c.size);
    EXPECT_EQ(colours.firstKey(), 0);
    EXPECT_EQ(colours.lastKey(), c.size - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientLines,
    testing::Values(
        // seg 15: segment 0 draws 0..15, segment 1 15..29; 15 is the middle colour.
        GradientCase{"ThreeColoursOver30", 30, {kRed, kGreen, kBlue}, {{0, kRed}, {15, kGreen}, {29, kBlue}}},
        // 15.5 rounds to 16 (halves to even); segment 1 draws 16..30.
        GradientCase{"ThreeColoursOver31", 31, {kRed, kGreen, kBlue}, {{0, kRed}, {16, kGreen}, {30, kBlue}}},
        // 14.5 rounds to 14, not 15.
        GradientCase{"HalfRoundsDownToEven", 29, {kRed, kGreen, kBlue}, {{14, kGreen}, {28, kBlue}}},
        GradientCase{"TwoColoursOver5", 5, {kLight, kDark},
                     {{0, kLight}, {1, QColor(0xD7, 0xD7, 0xD7)}, {2, QColor(0xCD, 0xCD, 0xCD)},
                      {3, QColor(0xC3, 0xC3, 0xC3)}, {4, kDark}}},
        GradientCase{"OneLine", 1, {kRed, kBlue}, {{0, kRed}}},
        GradientCase{"TwoLines", 2, {kRed, kBlue}, {{0, kRed}, {1, kBlue}}}),
    [](const testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.name); });

TEST(GradientLines, HalfwayFromE2ToB9TruncatesTo205)
{
    // 0xE2 + (0xB9 - 0xE2) * 0.5 = 205.5, truncated towards zero.
    const auto lines = gradientLines(3, {kLight, kDark});
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(lines.value()[1].color, QColor(0xCD, 0xCD, 0xCD));
}

TEST(GradientLines, FewerThanTwoColoursFailWithTheMathErrorText)
{
    for (const QList<QColor>& colors : {QList<QColor>{}, QList<QColor>{kRed}}) {
        const auto lines = gradientLines(10, colors);
        ASSERT_FALSE(lines.ok());
        EXPECT_EQ(lines.error(), QStringLiteral("Es müssen mindestens zwei Farben angegeben werden."));
    }
}

struct CrowdedCase {
    const char* name;
    int size;
    int colours;
};

class CrowdedGradient : public testing::TestWithParam<CrowdedCase> {};

// Regression: with zero-length segments the colour step divided 0 by 0, and with more
// colours than lines the segments ran past the rectangle's end.
TEST_P(CrowdedGradient, StaysInsideAndNeverDividesByZero)
{
    const CrowdedCase& c = GetParam();
    QList<QColor> colors;
    for (int i = 0; i < c.colours; ++i)
        colors << QColor::fromHsv((i * 37) % 360, 255, 255);
    const auto lines = gradientLines(c.size, colors);
    ASSERT_TRUE(lines.ok());
    for (const platform::GradientLine& line : lines.value()) {
        EXPECT_GE(line.position, 0);
        EXPECT_LT(line.position, c.size);
        EXPECT_TRUE(line.color.isValid());
    }
    EXPECT_EQ(finalColours(lines.value()).size(), c.size);

    // Drawn into a larger image, nothing lands beside the rectangle.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        platform::FillGradient(painter, QRect(10, 10, 5, c.size), colors, GradientDirection::TopToBottom);
        platform::FillGradient(painter, QRect(20, 10, c.size, 5), colors, GradientDirection::LeftToRight);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = QRect(10, 10, 5, c.size).contains(x, y) || QRect(20, 10, c.size, 5).contains(x, y);
            if (!inside) {
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdedGradient,
                         testing::Values(CrowdedCase{"ThreeColoursOneLine", 1, 3}, CrowdedCase{"FiveColoursTwoLines", 2, 5},
                                         CrowdedCase{"TenColoursThreeLines", 3, 10},
                                         CrowdedCase{"SevenColoursFourLines", 4, 7},
                                         CrowdedCase{"AsManyColoursAsLines", 6, 6}),
                         [](const testing::TestParamInfo<CrowdedCase>& info) { return std::string(info.param.name); });

TEST(FillGradient, EmptyRectangleDrawsNothing)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::FillGradient(painter, QRect(2, 2, 0, 4), {kRed, kBlue}, GradientDirection::LeftToRight);
    platform::FillGradient(painter, QRect(2, 2, 4, 0), {kRed, kBlue});
    painter.end();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white));
}

} // namespace
