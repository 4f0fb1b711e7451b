// The play area's placement in windows and screens of every size, and the sharp filter.
#include <gtest/gtest.h>

#include "shared/Scaling.h"

namespace trivok {
namespace {

TEST(Scaling, PlacementFollowsTheOutputSizeAndMode) {
    struct Case {
        int w, h;
        ScaleMode mode;
        FramePlacement expected;
    };
    const Case cases[] = {
        // Full screen fills at 4:3, centred.
        {1920, 1080, ScaleMode::Fill, {240, 0, 1440, 1080, 1.8}},
        {1280, 800, ScaleMode::Fill, {107, 0, 1066, 800, 800.0 / 600}},
        {2560, 1600, ScaleMode::Fill, {213, 0, 2133, 1600, 1600.0 / 600}},
        // Taller than 4:3: the width binds.
        {1024, 1280, ScaleMode::Fill, {0, 256, 1024, 768, 1.28}},
        {800, 600, ScaleMode::Fill, {0, 0, 800, 600, 1}},
        // Whole zooms only: what fits, with borders.
        {1920, 1080, ScaleMode::Integer, {560, 240, 800, 600, 1}},
        {1600, 1200, ScaleMode::Integer, {0, 0, 1600, 1200, 2}},
        {3840, 2160, ScaleMode::Integer, {720, 180, 2400, 1800, 3}},
        // Smaller than the play area: shrunk to fit in either mode, never cut.
        {400, 300, ScaleMode::Integer, {0, 0, 400, 300, 0.5}},
        {640, 600, ScaleMode::Fill, {0, 60, 640, 480, 0.8}},
        // A window without a size yet shows nothing.
        {0, 600, ScaleMode::Fill, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        FramePlacement p = placeFrame(c.w, c.h, c.mode);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_NEAR(p.factor, c.expected.factor, 1e-9);
    }
}

TEST(Scaling, FirstStartZoomTakesAtMostTwoThirdsOfTheScreensHeight) {
    const std::pair<int, int> cases[] = {{600, 1}, {768, 1}, {1080, 1}, {1800, 2}, {2160, 2}, {2700, 3}, {4320, 4}, {9000, 4}};
    for (auto [height, zoom] : cases) EXPECT_EQ(firstStartZoom(height), zoom) << height;
}

TEST(Scaling, ModeNames) {
    EXPECT_EQ(scaleModeFromSetting("fuellen"), ScaleMode::Fill);
    EXPECT_EQ(scaleModeFromSetting("ganzzahlig"), ScaleMode::Integer);
    EXPECT_EQ(scaleModeFromSetting("fill"), std::nullopt);
    EXPECT_EQ(scaleModeFromOption("integer"), ScaleMode::Integer);
    EXPECT_EQ(scaleModeFromOption("ganzzahlig"), std::nullopt);
}

TEST(SharpScaler, BlendsOnlyAcrossTheEdgesOfGamePixels) {
    // Two game pixels drawn as three: enlarged to four, then scaled down. The outer two are
    // copies; the middle one straddles the edge and is half of each.
    EXPECT_EQ(SharpScaler::taps(2, 3), (std::vector<SharpScaler::Tap>{{0, 0}, {0, 128}, {1, 0}}));
    // Whole factors are pure copies.
    for (const SharpScaler::Tap& t : SharpScaler::taps(800, 1600)) EXPECT_EQ(t.weight, 0);
    // 1.8: every blended column lies on an edge, and no column blends twice over one.
    const auto taps = SharpScaler::taps(800, 1440);
    int blended = 0;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        ASSERT_LT(taps[i].from, 800);
        if (i > 0) {
            ASSERT_GE(taps[i].from, taps[i - 1].from);
        }
        if (taps[i].weight) ++blended;
    }
    EXPECT_EQ(taps.front().from, 0);
    EXPECT_EQ(taps.back().from, 799);
    EXPECT_LT(blended, 800);  // at most one blended column per edge
    EXPECT_GT(blended, 0);
}

TEST(SharpScaler, ScalesASmallPicture) {
    // A 2 x 2 chequer of black and white, drawn at 3 x 3 into rows with padding.
    const Color k = 0x000000, w = 0xFFFFFF, half = 0x7F7F7F;
    const Color src[] = {k, w, w, k};
    SharpScaler scaler;
    scaler.configure(2, 2, 3, 3);
    std::vector<Color> dst(3 * 4, 0xABCDEF);
    scaler.scale(src, dst.data(), 4 * sizeof(Color));
    const std::vector<Color> expected = {k,    half, w,    0xABCDEF,  //
                                         half, half, half, 0xABCDEF,  //
                                         w,    half, k,    0xABCDEF};
    EXPECT_EQ(dst, expected);

    // Enlarging by whole factors repeats each pixel; red and blue keep their channels apart.
    const Color red = 0xFF0000, blue = 0x0000FF;
    const Color two[] = {red, blue};
    scaler.configure(2, 1, 4, 2);
    std::vector<Color> big(8);
    scaler.scale(two, big.data(), 4 * sizeof(Color));
    EXPECT_EQ(big, (std::vector<Color>{red, red, blue, blue, red, red, blue, blue}));
}

TEST(SharpScaler, WritesOnlyTheRowsOfSourceRowsThatChanged) {
    // Three rows drawn as five: output rows 0, 2 and 4 are copies of rows 0, 1 and 2; rows 1 and 3
    // lie across the edges and blend their neighbours.
    std::vector<Color> src = {1, 2, 3};
    SharpScaler scaler;
    scaler.configure(1, 3, 1, 5);
    std::vector<Color> dst(5);
    SharpScaler::Bands bands;
    scaler.scale(src.data(), dst.data(), sizeof(Color), &bands);
    EXPECT_EQ(bands, (SharpScaler::Bands{{0, 5}}));
    const std::vector<Color> whole = dst;

    // Nothing changed: nothing written.
    std::fill(dst.begin(), dst.end(), 0xEEEEEE);
    scaler.scale(src.data(), dst.data(), sizeof(Color), &bands);
    EXPECT_TRUE(bands.empty());
    EXPECT_EQ(dst, std::vector<Color>(5, 0xEEEEEE));

    // The last row changed: only the output rows that show it, and what they show is what scaling
    // the whole picture afresh gives.
    src[2] = 0xFFFFFF;
    scaler.scale(src.data(), dst.data(), sizeof(Color), &bands);
    ASSERT_EQ(bands, (SharpScaler::Bands{{3, 5}}));
    SharpScaler fresh;
    fresh.configure(1, 3, 1, 5);
    std::vector<Color> expected(5);
    fresh.scale(src.data(), expected.data(), sizeof(Color));
    for (int y = 0; y < 5; ++y) {
        const bool written = y >= bands[0].first && y < bands[0].second;
        EXPECT_EQ(dst[static_cast<std::size_t>(y)], written ? expected[static_cast<std::size_t>(y)] : 0xEEEEEEu) << y;
        if (!written) {
            EXPECT_EQ(expected[static_cast<std::size_t>(y)], whole[static_cast<std::size_t>(y)]) << y;
        }
    }
    // forget(): every row again.
    scaler.forget();
    scaler.scale(src.data(), dst.data(), sizeof(Color), &bands);
    EXPECT_EQ(bands, (SharpScaler::Bands{{0, 5}}));
}

}  // namespace
}  // namespace trivok
