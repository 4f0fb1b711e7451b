// Drawing into the surface: colour keys, clipping, the wave draw and text placement.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shared/Font.h"
#include "shared/Surface.h"
#include "shared/Text.h"

using namespace trivok;

namespace {

Picture checker(int w, int h, std::optional<Color> key) {
    Picture p;
    p.name = "checker";
    p.width = w;
    p.height = h;
    p.transparentColor = key;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels.push_back((x + y) % 2 ? rgb(255, 255, 255) : rgb(0, 0, 200));
    return p;
}

// The bounding box of pixels that differ from the fill colour.
struct Box {
    int left = 10000, top = 10000, right = -1, bottom = -1;
};
Box inked(const Surface& s, Color fill) {
    Box b;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != fill) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

}  // namespace

TEST(Surface, ColourKeyAndClipping) {
    Surface s;
    s.Fill(rgb(9, 9, 9));
    Picture p = checker(4, 4, rgb(255, 255, 255));
    s.DrawPattern(p, 0, -2, 598);  // partly outside: only the visible part is drawn
    EXPECT_EQ(s.pixel(0, 598), rgb(0, 0, 200));
    EXPECT_EQ(s.pixel(1, 598), rgb(9, 9, 9));  // keyed out
    EXPECT_EQ(s.pixel(1, 599), rgb(0, 0, 200));
    p.transparentColor.reset();
    s.DrawPattern(p, 0, 10, 10);
    EXPECT_EQ(s.pixel(11, 10), rgb(255, 255, 255));
    s.Fill(0);
    s.DrawPattern(p, 1, 10, 10);  // only pattern 0 exists
    s.DrawPattern(p, -1, 10, 10);
    EXPECT_EQ(inked(s, 0).right, -1);
}

// A keyed picture of several patterns whose opaque stretches run across pattern borders: each
// pattern draws exactly its own pixels but the key, clipped at every edge of the surface.
TEST(Surface, KeyedPatternsDrawExactlyTheirOwnOpaquePixels) {
    Picture p;
    p.name = "stripes";
    p.width = 12;
    p.height = 3;
    p.patternWidth = 4;
    p.patternHeight = 3;
    p.transparentColor = rgb(255, 0, 255);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back((x + 2 * y) % 5 == 0 ? rgb(255, 0, 255) : rgb(x, y, 7));
    const Color back = rgb(1, 1, 1);
    struct Case {
        int pattern, x, y;
    } cases[] = {{0, 10, 10}, {1, 10, 10}, {2, 10, 10}, {1, -2, 5}, {2, 798, 0}, {1, 400, -1}, {0, 300, 598}, {2, -4, 0}, {1, 800, 5}};
    for (const Case& c : cases) {
        Surface s;
        s.Fill(back);
        s.DrawPattern(p, c.pattern, c.x, c.y);
        for (int y = std::max(0, c.y - 1); y < std::min(600, c.y + 4); ++y)
            for (int x = std::max(0, c.x - 1); x < std::min(800, c.x + 5); ++x) {
                Color want = back;
                const int px = x - c.x, py = y - c.y;
                if (px >= 0 && px < 4 && py >= 0 && py < 3) {
                    const Color src = p.pixel(c.pattern * 4 + px, py);
                    if (src != rgb(255, 0, 255)) want = src;
                }
                ASSERT_EQ(s.pixel(x, y), want) << "pattern " << c.pattern << " at " << c.x << "," << c.y << ", pixel " << x << "," << y;
            }
    }
}

// A fill followed by an opaque picture fills only what the picture leaves uncovered; whatever comes
// next, every pixel is what filling everything and drawing over it gives.
TEST(Surface, AFillUnderAnOpaquePictureEndsAsAFullFill) {
    const Color fill = rgb(7, 8, 9);
    struct Case {
        int x, y, w, h;
    } cases[] = {{0, 0, 799, 599}, {0, 0, 800, 600}, {-5, -7, 30, 20}, {790, 595, 30, 20}, {300, 200, 50, 40},
                 {-100, 50, 50, 10}, {900, 50, 50, 10}};
    for (const Case& c : cases) {
        Surface s;
        s.DrawPattern(checker(800, 600, std::nullopt), 0, 0, 0);  // leftovers of an earlier frame
        s.Fill(fill);
        const Picture p = checker(c.w, c.h, std::nullopt);
        s.DrawPattern(p, 0, c.x, c.y);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const Color want = inside ? p.pixel(x - c.x, y - c.y) : fill;
                ASSERT_EQ(s.pixel(x, y), want) << "picture at " << c.x << "," << c.y << ", pixel " << x << "," << y;
            }
    }
    // A keyed picture, a picture that draws nothing, text and reading the pixels all see the full fill.
    Surface s;
    s.DrawPattern(checker(800, 600, std::nullopt), 0, 0, 0);
    s.Fill(fill);
    s.DrawPattern(checker(4, 4, std::nullopt), 3, 0, 0);  // no such pattern
    s.DrawPattern(checker(4, 4, rgb(255, 255, 255)), 0, 0, 0);
    EXPECT_EQ(s.pixel(1, 0), fill);
    EXPECT_EQ(s.pixel(799, 599), fill);
    s.Fill(rgb(1, 2, 3));
    EXPECT_EQ(s.pixel(400, 300), rgb(1, 2, 3));
}

TEST(Surface, WaveShiftsEachRowByTheSineOfItsPhase) {
    Picture bar;
    bar.name = "bar";
    bar.width = 10;
    bar.height = 40;
    bar.pixels.assign(400, rgb(200, 0, 0));
    bar.transparentColor = Color{0};
    const int amplitude = 20, phase = -37;
    Surface s;
    s.Fill(0);
    s.DrawWave(bar, 0, 300, 100, amplitude, 32, phase);
    for (int r = 0; r < 40; ++r) {
        int expected = static_cast<int>(std::trunc(amplitude * std::sin(2 * std::numbers::pi * (phase + 8 * r) / 256.0)));
        int left = -1;
        for (int x = 0; x < 800 && left < 0; ++x)
            if (s.pixel(x, 100 + r) != 0) left = x;
        EXPECT_EQ(left, 300 + expected) << "row " << r;
    }
}

TEST(Surface, TextSitsBelowItsTopLineAndGrowsWithThePointSize) {
    EXPECT_EQ(FontLibrary::emPixels(10), 13);
    EXPECT_EQ(FontLibrary::emPixels(30), 40);
    EXPECT_EQ(FontLibrary::emPixels(15), 20);
    Surface s;
    s.Fill(0);
    TextStyle small{"Arial", 10, rgb(255, 0, 0)};
    s.TextOut(100, 50, "H", small);
    Box b = inked(s, 0);
    ASSERT_GE(b.right, 0) << "no font found for Arial";
    EXPECT_GE(b.left, 100);
    EXPECT_GT(b.top, 50);   // the cell's top is above the capital
    EXPECT_LE(b.bottom, 50 + 15);  // and the letter ends within the cell
    int h10 = b.bottom - b.top + 1;
    s.Fill(0);
    s.TextOut(100, 50, "H", TextStyle{"Arial", 30, rgb(255, 0, 0)});
    Box big = inked(s, 0);
    int h30 = big.bottom - big.top + 1;
    EXPECT_NEAR(static_cast<double>(h30) / h10, 3.0, 0.5);
    EXPECT_EQ(s.pixel((big.left + big.right) / 2, (big.top + big.bottom) / 2) & 0x00FFFF, 0u);  // red only
    EXPECT_GT(s.TextWidth("Hello", small), s.TextWidth("Hel", small));
}

TEST(Surface, TextUsesWindows1252Characters) {
    Surface s;
    s.Fill(0);
    s.TextOut(10, 10, utf8ToCp1252("Ä"), TextStyle{"Arial", 30, rgb(255, 255, 255)});
    Box umlaut = inked(s, 0);
    s.Fill(0);
    s.TextOut(10, 10, "A", TextStyle{"Arial", 30, rgb(255, 255, 255)});
    Box plain = inked(s, 0);
    EXPECT_LT(umlaut.top, plain.top);  // the dots stand above the letter
    EXPECT_EQ(umlaut.bottom, plain.bottom);
}

TEST(Surface, DrawLogRecordsTextsAndPictures) {
    Surface s;
    std::vector<DrawRecord> log;
    s.setDrawLog(&log);
    s.TextOut(250, 10, "Entering Level 1", TextStyle{"Arial", 30, rgb(255, 0, 0)});
    s.DrawPattern(checker(2, 2, std::nullopt), 0, 5, 6);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].isText);
    EXPECT_EQ(log[0].text, "Entering Level 1");
    EXPECT_EQ(log[0].size, 30);
    EXPECT_EQ(log[1].picture, "checker");
    EXPECT_EQ(log[1].x, 5);
}

TEST(Text, Windows1252RoundTripAndCaseFolding) {
    std::string cp = utf8ToCp1252("Grüße € ´");
    EXPECT_EQ(cp, std::string("Gr\xFC\xDF" "e \x80 \xB4"));
    EXPECT_EQ(cp1252ToUtf8(cp), "Grüße € ´");
    EXPECT_EQ(utf8ToCp1252("a\u4E2Db"), "ab");  // no byte for it: dropped
    EXPECT_EQ(utf8ToCodePoints("\xC3"), std::u32string(1, U'\uFFFD'));
    EXPECT_TRUE(equalsIgnoreCase("Alpha.MAP", "alpha.map"));
    EXPECT_LT(compareIgnoreCase("alpha", "Another"), 0);
    EXPECT_EQ(compareIgnoreCase("B", "b"), 0);
}
