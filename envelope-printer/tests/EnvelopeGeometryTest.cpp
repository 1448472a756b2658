#include "EnvelopeGeometry.h"

#include <QPageSize>
#include <gtest/gtest.h>

using namespace envelope;

namespace {

struct SizeCase {
    int entry;
    int dpi;
    int width, height;
};

// Trunc(dpi × inches) for every size at the four usual resolutions. 4.125 at 150 dpi
// is 618.75: truncated, not rounded. 6.38, 6.93 and 9.84 lie just below their decimal
// value in binary; the product still gives the decimal result (C6 at 150 dpi is 957).
const SizeCase sizeCases[] = {
    {0, 150, 1425, 618}, {0, 300, 2850, 1237}, {0, 600, 5700, 2475}, {0, 1200, 11400, 4950},
    {1, 150, 1387, 708}, {1, 300, 2775, 1417}, {1, 600, 5551, 2834}, {1, 1200, 11102, 5668},
    {2, 150, 1039, 1476}, {2, 300, 2079, 2952}, {2, 600, 4158, 5904}, {2, 1200, 8316, 11808},
    {3, 150, 1556, 712}, {3, 300, 3112, 1425}, {3, 600, 6225, 2850}, {3, 1200, 12450, 5700},
    {4, 150, 1299, 649}, {4, 300, 2598, 1299}, {4, 600, 5196, 2598}, {4, 1200, 10392, 5196},
    {5, 150, 1350, 957}, {5, 300, 2700, 1914}, {5, 600, 5400, 3828}, {5, 1200, 10800, 7656},
    {6, 150, 957, 673}, {6, 300, 1914, 1347}, {6, 600, 3828, 2694}, {6, 1200, 7656, 5388},
    {7, 150, 1350, 673}, {7, 300, 2700, 1347}, {7, 600, 5400, 2694}, {7, 1200, 10800, 5388},
};

TEST(EnvelopeGeometry, SizeInPixelsForEverySizeAndResolution)
{
    for (const SizeCase& c : sizeCases) {
        SCOPED_TRACE(testing::Message() << Envelopes[c.entry].SizeName << " at " << c.dpi << " dpi");
        EXPECT_EQ(envelopeSizeInPixels(c.entry, c.dpi, c.dpi), QSize(c.width, c.height));
    }
}

TEST(EnvelopeGeometry, SizeUsesEachAxisResolutionAndNoSizeIsEmpty)
{
    EXPECT_EQ(envelopeSizeInPixels(4, 600, 300), QSize(5196, 1299));
    EXPECT_EQ(envelopeSizeInPixels(-1, 600, 600), QSize(0, 0));
}

TEST(EnvelopeGeometry, SizeCodesMapToTheirButtons)
{
    const int codes[] = {7, 5, 6, 8, 4, 3, 2, 1};
    for (int entry = 0; entry < 8; ++entry)
        EXPECT_EQ(entryForSizeCode(codes[entry]), entry) << SizeButtons[entry].name;
    for (int code : {0, 9, -5, 251, 258})
        EXPECT_EQ(entryForSizeCode(code), -1) << code;
}

struct RectCase {
    FeedType feed;
    PixelRect expected;
};

TEST(EnvelopeGeometry, EnvelopeRectForEveryFeed)
{
    // DL at 600 dpi on a page 4800 pixels wide.
    const QSize dl(5196, 2598);
    const RectCase cases[] = {
        {FeedType::RightHorizontal, {0, 0, 5196, 2598}},
        {FeedType::RightVertical, {0, 0, 2598, 5196}},
        {FeedType::LeftHorizontal, {-396, 0, 4800, 2598}},
        {FeedType::LeftVertical, {2202, 0, 4800, 5196}},
        {FeedType::None, {0, 0, 5196, 2598}}, // no feed chosen lies like feed 0
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(int(c.feed));
        EXPECT_EQ(computeEnvelopeRect(c.feed, dl, 4800), c.expected);
    }
}

TEST(EnvelopeGeometry, B5LiesUprightWhenFedHorizontally)
{
    const PixelRect r = computeEnvelopeRect(FeedType::RightHorizontal, envelopeSizeInPixels(2, 600, 600), 4800);
    EXPECT_LT(r.width(), r.height());
}

// Regression: without a printer, Size 10, Size 11 and DL (and the other envelopes
// wider than 210 mm) lay out on an A4 page narrower than themselves, and the preview
// cut the stamp and the return address off.
TEST(EnvelopeGeometry, FallbackPageHoldsEveryEnvelopeInEveryFeed)
{
    const QSize a4 = QPageSize::sizePixels(QPageSize::A4, 600);
    for (int entry = 0; entry < int(Envelopes.size()); ++entry) {
        for (FeedType feed : {FeedType::None, FeedType::RightHorizontal, FeedType::RightVertical,
                              FeedType::LeftHorizontal, FeedType::LeftVertical}) {
            SCOPED_TRACE(std::string(Envelopes[entry].SizeName) + ", feed " + std::to_string(int(feed)));
            const QSize envelope = envelopeSizeInPixels(entry, 600, 600);
            const QSize page = fallbackPage(feed, envelope, 600);
            const PixelRect r = computeEnvelopeRect(feed, envelope, page.width());
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.right, page.width());
            EXPECT_LE(r.bottom, page.height());
            // A4's proportions, so the preview panel made for it still fits the page.
            EXPECT_NEAR(double(page.height()) / page.width(), double(a4.height()) / a4.width(), 0.002);
            EXPECT_GE(page.width(), a4.width());
        }
    }
}

TEST(EnvelopeGeometry, FallbackPageIsA4WhereTheEnvelopeFitsAndA3Otherwise)
{
    const QSize a4 = QPageSize::sizePixels(QPageSize::A4, 600);
    const QSize a3 = QPageSize::sizePixels(QPageSize::A3, 600);
    const struct {
        const char* name;
        int entry;
        FeedType feed;
        QSize page;
    } cases[] = {
        {"C6 horizontal", 6, FeedType::RightHorizontal, a4},
        {"DL vertical", 4, FeedType::LeftVertical, a4},
        {"Size 11 vertical", 3, FeedType::RightVertical, a4},
        {"B5 horizontal", 2, FeedType::LeftHorizontal, a4},
        {"DL horizontal", 4, FeedType::RightHorizontal, a3},
        {"Size 10 left horizontal", 0, FeedType::LeftHorizontal, a3},
        {"Size 11 with no feed", 3, FeedType::None, a3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fallbackPage(c.feed, envelopeSizeInPixels(c.entry, 600, 600), 600), c.page) << c.name;
}

TEST(EnvelopeGeometry, AddressBlockAddsTenToTheFirstThreeWidthsOnly)
{
    auto block = [](int w1, int w2, int w3, int w4, int w5) {
        return addressBlockSize({QSize(w1, 20), QSize(w2, 21), QSize(w3, 22), QSize(w4, 23), QSize(w5, 24)});
    };
    EXPECT_EQ(block(100, 50, 60, 105, 108), QSize(110, 120));
    EXPECT_EQ(block(100, 50, 60, 115, 108), QSize(115, 120));
    EXPECT_EQ(block(10, 300, 60, 5, 309), QSize(310, 120));
    EXPECT_EQ(block(0, 0, 0, 0, 0), QSize(10, 120));
}

struct AddressCase {
    FeedType feed;
    bool returnAddress;
    QSize block;
    PixelRect expected;
};

TEST(EnvelopeGeometry, AddressRectForEveryFeed)
{
    const QSize dl(5196, 2598);
    const QSize block(1000, 500);
    const QSize odd(1001, 501);
    const AddressCase cases[] = {
        {FeedType::RightHorizontal, true, block, {0, 0, 1000, 500}},
        {FeedType::RightHorizontal, false, block, {2098, 1049, 3098, 1549}},
        {FeedType::RightHorizontal, false, odd, {2098, 1049, 3099, 1550}}, // div truncates
        {FeedType::RightVertical, true, block, {0, 4196, 500, 5196}},
        {FeedType::RightVertical, false, block, {1049, 2098, 1549, 3098}},
        {FeedType::LeftHorizontal, true, block, {-396, 0, 604, 500}},
        {FeedType::LeftHorizontal, false, block, {1702, 1049, 2702, 1549}},
        {FeedType::LeftVertical, true, block, {2202, 4196, 2702, 5196}},
        {FeedType::LeftVertical, false, block, {3251, 2098, 3751, 3098}},
        {FeedType::LeftVertical, false, odd, {3251, 2098, 3752, 3099}},
        {FeedType::None, false, block, {2098, 1049, 3098, 1549}},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "feed " << int(c.feed) << (c.returnAddress ? " return" : " addressee")
                                        << " block " << c.block.width());
        const PixelRect e = computeEnvelopeRect(c.feed, dl, 4800);
        EXPECT_EQ(computeAddressRect(c.feed, c.returnAddress, c.block, dl, e), c.expected);
    }
}

TEST(EnvelopeGeometry, PreviewOfRightHorizontalReturnAddress)
{
    const PixelRect e{0, 0, 5196, 2598};
    const PixelRect a{0, 0, 1000, 500};
    const PreviewShapes s = previewShapes(FeedType::RightHorizontal, e, a);
    EXPECT_EQ(s.envelope, e);
    EXPECT_EQ(s.stamp, (PixelRect{5146, 50, 4796, 300})); // near the top-right corner
    ASSERT_EQ(s.addressOutlines.size(), 3u);
    EXPECT_EQ(s.addressOutlines[0], a);
    EXPECT_EQ(s.addressOutlines[1], (PixelRect{0, 250, 1000, 752}));
    EXPECT_EQ(s.addressOutlines[2], (PixelRect{0, 500, 1000, 12}));

    const TrayPicture tray = trayPicture(FeedType::RightHorizontal);
    EXPECT_GE(std::min(tray.corner1.x(), tray.corner2.x()), 60); // in the right half
}

TEST(EnvelopeGeometry, PreviewOfVerticalAndUnchosenFeeds)
{
    const PixelRect e{2202, 0, 4800, 5196};
    const PixelRect a{3251, 2098, 3751, 3098};
    const PreviewShapes s = previewShapes(FeedType::LeftVertical, e, a);
    EXPECT_EQ(s.stamp, (PixelRect{2252, 50, 2502, 400}));
    ASSERT_EQ(s.addressOutlines.size(), 3u);
    EXPECT_EQ(s.addressOutlines[1], (PixelRect{4003, 3098, 3501, 2098}));
    EXPECT_EQ(s.addressOutlines[2], (PixelRect{3751, 3098, 3263, 2098}));

    const PreviewShapes none = previewShapes(FeedType::None, {0, 0, 100, 50}, {0, 0, 10, 5});
    EXPECT_TRUE(none.addressOutlines.empty());
    EXPECT_EQ(none.stamp, (PixelRect{50, 50, -300, 300}));
    EXPECT_EQ(trayPicture(FeedType::None).corner2, QPoint(31, 57));
}

struct LinesCase {
    FeedType feed;
    bool returnAddress;
    bool rotated;
    std::array<QPoint, 5> origins;
};

TEST(EnvelopeGeometry, PrintedLineOriginsForEveryFeed)
{
    const int h = 100;
    // 600 dpi: m = n = 120.
    const PixelRect e0{0, 0, 5196, 2598}, e1{0, 0, 2598, 5196}, e3{2202, 0, 4800, 5196};
    const PixelRect a0{2098, 1049, 3098, 1549}, a3{3251, 2098, 3751, 3098};
    struct Row { LinesCase c; PixelRect e, a; };
    const Row rows[] = {
        {{FeedType::LeftVertical, false, true, {QPoint(3251, 3098), {3353, 3098}, {3453, 3098}, {3553, 3098}, {3653, 3098}}}, e3, a3},
        {{FeedType::LeftVertical, true, true, {QPoint(2322, 5076), {2422, 5076}, {2522, 5076}, {2622, 5076}, {2722, 5076}}}, e3, a3},
        {{FeedType::RightVertical, true, true, {QPoint(0, 5076), {102, 5076}, {202, 5076}, {302, 5076}, {402, 5076}}}, e1, a3},
        {{FeedType::RightHorizontal, true, false, {QPoint(120, 0), {120, 102}, {120, 202}, {120, 302}, {120, 402}}}, e0, a0},
        {{FeedType::RightHorizontal, false, false, {QPoint(2098, 1049), {2098, 1151}, {2098, 1251}, {2098, 1351}, {2098, 1451}}}, e0, a0},
        {{FeedType::None, false, false, {QPoint(2098, 1049), {2098, 1151}, {2098, 1251}, {2098, 1351}, {2098, 1451}}}, e0, a0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "feed " << int(r.c.feed) << (r.c.returnAddress ? " return" : " addressee"));
        const PrintedLines p = printedLineOrigins(r.c.feed, r.c.returnAddress, r.e, r.a, h, 600, 600);
        EXPECT_EQ(p.rotated, r.c.rotated);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(p.origins[k], r.c.origins[k]) << "line " << k;
    }
}

TEST(EnvelopeGeometry, MarginsFollowTheirOwnAxisResolution)
{
    const PrintedLines v = printedLineOrigins(FeedType::LeftVertical, true, {0, 0, 1000, 2000}, {}, 10, 300, 600);
    EXPECT_EQ(v.origins[0], QPoint(120, 1880)); // m from the vertical resolution
    const PrintedLines hz = printedLineOrigins(FeedType::LeftHorizontal, true, {0, 0, 2000, 1000}, {}, 10, 300, 600);
    EXPECT_EQ(hz.origins[0], QPoint(60, 0)); // n from the horizontal resolution
}

} // namespace
