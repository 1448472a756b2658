#include "ArtRender.h"

#include "CaseNames.h"
#include "SvgOfEmf.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace art;

// 25 hundredths of a millimetre per pixel on both axes, exactly: nothing is lost.
const ScreenMetrics Exact{1000, 800, 250, 200};
// A 1280 by 1024 screen at 96 pixels per inch, in whole millimetres.
const ScreenMetrics Common{1280, 1024, 338, 270};

struct FrameCase {
    const char* name;
    ScreenMetrics screen;
    int widest, lines, height;
    int hFactor, vFactor;
    QSize frame, picture, loss;
};

class Frames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Frames, FactorsTruncateBeforeTheyMultiply)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(horizontalFactor(c.screen), c.hFactor);
    EXPECT_EQ(verticalFactor(c.screen), c.vFactor);
    const ArtFrame f = artFrame(c.widest, c.lines, c.height, c.screen);
    EXPECT_EQ(f.logical, QSize(c.widest + 15, c.lines * (c.height + 1)));
    EXPECT_EQ(f.frame, c.frame);
    EXPECT_EQ(f.picture, c.picture);
    EXPECT_EQ(pictureLoss(f), c.loss);
}

INSTANTIATE_TEST_SUITE_P(
    CharacterArt, Frames,
    ::testing::Values(
        FrameCase{"exact factors lose nothing", Exact, 385, 3, 41, 25, 25, {10000, 3150}, {400, 126}, {0, 0}},
        // 26.41 and 26.37 truncated to 26: more than a pixel lost on both axes.
        FrameCase{"common screen loses six and two pixels", Common, 385, 3, 41, 26, 26, {10400, 3276}, {394, 124}, {6, 2}},
        FrameCase{"wide picture loses more", Common, 985, 1, 41, 26, 26, {26000, 1092}, {985, 41}, {15, 1}},
        FrameCase{"full HD", ScreenMetrics{1920, 1080, 508, 286}, 385, 3, 41, 26, 26, {10400, 3276}, {393, 124}, {7, 2}},
        FrameCase{"empty text is the margin by one line", Exact, 0, 1, 41, 25, 25, {375, 1050}, {15, 42}, {0, 0}},
        FrameCase{"empty text on a common screen", Common, 0, 1, 41, 26, 26, {390, 1092}, {15, 41}, {0, 1}}),
    CaseName());

TEST(CharacterArt, LinesSplitAtCarriageReturnLineFeedOnly)
{
    struct Case { const char* name; const char* text; QStringList lines; };
    const Case cases[] = {
        {"empty", "", {QString()}},
        {"one", "Place Your Text Here ", {QStringLiteral("Place Your Text Here ")}},
        {"two", "a\r\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"final break adds an empty line", "a\r\n", {QStringLiteral("a"), QString()}},
        {"bare line feed is no break", "a\nb", {QStringLiteral("a\nb")}},
        {"blank line between", "a\r\n\r\nb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(artLines(QString::fromLatin1(c.text)), c.lines) << c.name;
    // Consecutive lines overlap by a pixel of their cell height.
    EXPECT_EQ(lineTop(0, 41), 0);
    EXPECT_EQ(lineTop(1, 41), 40);
    EXPECT_EQ(lineTop(2, 41), 80);
}

TEST(CharacterArt, StyleNamesAreExactAndDefaultToSolid)
{
    struct Pen { const char* name; Qt::PenStyle style; };
    const Pen pens[] = {{"Solid", Qt::SolidLine}, {"Dash", Qt::DashLine}, {"Dot", Qt::DotLine},
                        {"DashDot", Qt::DashDotLine}, {"Clear", Qt::NoPen}, {"dash", Qt::SolidLine},
                        {"Dotted", Qt::SolidLine}, {"", Qt::SolidLine}};
    for (const Pen& p : pens)
        EXPECT_EQ(penStyleNamed(QString::fromLatin1(p.name)), p.style) << p.name;
    struct Fill { const char* name; Qt::BrushStyle style; };
    const Fill fills[] = {{"Solid", Qt::SolidPattern},
                          {"Cross", Qt::CrossPattern},
                          {"Diagonal Cross", Qt::DiagCrossPattern},
                          {"Back Diagonal", Qt::BDiagPattern},    // rising left to right
                          {"Forward Diagonal", Qt::FDiagPattern}, // falling left to right
                          {"Horizontal", Qt::HorPattern},
                          {"Vertical", Qt::VerPattern},
                          {"Clear", Qt::NoBrush},
                          {"clear", Qt::SolidPattern},
                          {"Diagonal", Qt::SolidPattern}};
    for (const Fill& f : fills)
        EXPECT_EQ(fillStyleNamed(QString::fromLatin1(f.name)), f.style) << f.name;
}

TEST(CharacterArt, BackDiagonalRisesAndForwardDiagonalFalls)
{
    const auto hatch = [](Qt::BrushStyle style) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).fillRect(image.rect(), QBrush(Qt::black, style));
        return image;
    };
    const QImage back = hatch(fillStyleNamed(QStringLiteral("Back Diagonal")));
    const QImage forward = hatch(fillStyleNamed(QStringLiteral("Forward Diagonal")));
    EXPECT_EQ(back.pixelColor(7, 0), QColor(Qt::black));
    EXPECT_EQ(back.pixelColor(0, 7), QColor(Qt::black));
    EXPECT_EQ(forward.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(forward.pixelColor(7, 7), QColor(Qt::black));
}

ArtSettings defaults()
{
    ArtSettings s;
    s.text = QStringLiteral("Place Your Text Here ");
    s.font = QFont(QStringLiteral("Times New Roman"), 36);
    return s;
}

bool anyPixel(const QImage& image, const std::function<bool(QColor)>& test)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

bool blank(const QImage& image)
{
    return !anyPixel(image, [](QColor c) { return c.alpha() != 0; });
}

TEST(CharacterArt, EmbossedDefaultIsSilverOverItsShadow)
{
    const ArtPicture p = renderArt(defaults(), Exact);
    ASSERT_TRUE(p.status.ok()) << p.status.error().toStdString();
    const ArtMeasure m = measureArt({defaults().text}, defaults().font, artDpi(Exact));
    EXPECT_EQ(p.frame.logical, QSize(m.widest + 15, m.lineHeight + 1));
    EXPECT_EQ(p.preview.size(), p.frame.picture);
    EXPECT_TRUE(anyPixel(p.preview, [](QColor c) { return c == QColor(0xC0, 0xC0, 0xC0); }));
    EXPECT_TRUE(anyPixel(p.preview, [](QColor c) { return c == QColor(0, 128, 192); }));
    // Nothing left of the text's start, nothing above it.
    for (int y = 0; y < p.preview.height(); ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(p.preview.pixelColor(x, y).alpha(), 0) << x << "," << y;

    bool missing = false;
    const QString svg = svgOfEmf(p.metafile, &missing);
    if (missing)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_EQ(svgTexts(svg), QStringList({defaults().text, defaults().text}));
    EXPECT_TRUE(svg.contains(QStringLiteral("#C0C0C0"), Qt::CaseInsensitive));
    EXPECT_TRUE(svg.contains(QStringLiteral("#0080C0"), Qt::CaseInsensitive));
}

TEST(CharacterArt, EmptyTextDrawsNothingInOneLine)
{
    ArtSettings s = defaults();
    s.text.clear();
    const ArtPicture p = renderArt(s, Exact);
    ASSERT_TRUE(p.status.ok());
    const int h = measureArt({QString()}, s.font, artDpi(Exact)).lineHeight;
    EXPECT_EQ(p.preview.size(), QSize(15, h + 1));
    EXPECT_TRUE(blank(p.preview));
}

TEST(CharacterArt, AFinalLineBreakCountsInTheHeight)
{
    ArtSettings s = defaults();
    s.text = QStringLiteral("one\r\n");
    const int h = measureArt({QString()}, s.font, artDpi(Exact)).lineHeight;
    EXPECT_EQ(renderArt(s, Exact).frame.logical.height(), 2 * (h + 1));
    s.text = QStringLiteral("one\r\ntwo\r\nthree");
    EXPECT_EQ(renderArt(s, Exact).frame.logical.height(), 3 * (h + 1));
}

TEST(CharacterArt, ClearPenAndClearFillShowNothing)
{
    ArtSettings s = defaults();
    s.mode = ArtMode::StrokeFill;
    s.penStyle = QStringLiteral("Clear");
    s.fillStyle = QStringLiteral("Clear");
    EXPECT_TRUE(blank(renderArt(s, Exact).preview));
    s.fillStyle = QStringLiteral("Solid");
    EXPECT_FALSE(blank(renderArt(s, Exact).preview));
}

TEST(CharacterArt, UnknownStyleNamesDrawAsSolid)
{
    for (ArtMode mode : {ArtMode::StrokeFill, ArtMode::GrayString}) {
        ArtSettings s = defaults();
        s.mode = mode;
        s.penStyle = QStringLiteral("Solid");
        s.fillStyle = QStringLiteral("Solid");
        const QImage solid = renderArt(s, Exact).preview;
        s.penStyle = QStringLiteral("Wavy");
        s.fillStyle = QStringLiteral("Polka Dots");
        EXPECT_EQ(renderArt(s, Exact).preview, solid);
    }
}

TEST(CharacterArt, GrayStringIsAChequerInThePictureToo)
{
    ArtSettings s = defaults();
    s.mode = ArtMode::GrayString;
    s.penStyle = QStringLiteral("Clear");
    s.fillColor = QColor(Qt::red);
    const ArtPicture p = renderArt(s, Exact);
    ASSERT_TRUE(p.status.ok());
    // Inside the letters, red pixels never touch side by side.
    int red = 0;
    for (int y = 0; y < p.preview.height(); ++y)
        for (int x = 0; x + 1 < p.preview.width(); ++x)
            if (p.preview.pixelColor(x, y) == QColor(Qt::red)) {
                ++red;
                ASSERT_NE(p.preview.pixelColor(x + 1, y), QColor(Qt::red)) << x << "," << y;
            }
    EXPECT_GT(red, 100);
    bool missing = false;
    const QString svg = svgOfEmf(p.metafile, &missing);
    if (missing)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    EXPECT_TRUE(svg.contains(QStringLiteral("<image"))) << "the chequer travels as a bitmap";
}

TEST(CharacterArt, StrokeAndFillReachTheMetafileAsPaths)
{
    ArtSettings s = defaults();
    s.mode = ArtMode::StrokeFill;
    s.penColor = QColor(Qt::blue);
    s.fillStyle = QStringLiteral("Cross");
    const ArtPicture p = renderArt(s, Common);
    ASSERT_TRUE(p.status.ok());
    bool missing = false;
    const QString svg = svgOfEmf(p.metafile, &missing);
    if (missing)
        GTEST_SKIP() << "emf2svg-conv is not installed";
    EXPECT_TRUE(svg.contains(QStringLiteral("#0000FF"), Qt::CaseInsensitive));
    EXPECT_TRUE(svg.contains(QStringLiteral("<path")));
}

// Regression: a picture that failed half-way was still handed on; the failure must
// be reported so that the window keeps it off the clipboard.
TEST(CharacterArt, APictureTooLargeToDrawFails)
{
    ArtSettings s = defaults();
    s.font.setPointSize(100);
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("a rather long line of art text");
    s.text = lines.join(QStringLiteral("\r\n"));
    const ArtPicture p = renderArt(s, Exact);
    EXPECT_FALSE(p.status.ok());
    EXPECT_TRUE(p.preview.isNull());
}

} // namespace
