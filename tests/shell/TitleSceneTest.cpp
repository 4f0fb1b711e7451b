// The Title scene: the opening screen, the story and credits rising between the bars, the
// waving logo, the blinking prompt and the songs it asks for.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/Text.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneHelpers.h"

using namespace trivok;
using trivok::test::Harness;

namespace {

// A game in the Title scene that records what it draws, with its songs in place.
struct TitleGame {
    Harness h;
    TitleGame() {
        trivok::test::addSongs(h.home.path());
        h.form->recordDraws();
    }
    TForm1& f() { return *h.form; }
    int frameNo = 0;  // frames since the scene began
    // Runs one frame and returns what it drew.
    std::vector<DrawRecord> frame() {
        f().events = FrameEvents{};
        h.frames(1);
        ++frameNo;
        return f().events.draws;
    }
    void framesUntil(int n) {
        while (frameNo < n) frame();
    }
    std::vector<std::string> songs() const {
        std::vector<std::string> s;
        for (const auto& start : h.platform.songsStarted())
            s.push_back(std::filesystem::path(start.path).stem().string() + (start.loop ? " loop" : " once"));
        return s;
    }
    // Shows the credits as the menu's credits command does.
    void showCredits() {
        f().switchScene(Menu);
        f().creditsMode = true;
        f().switchScene(trivok::Title);
    }
};

// The scroll lines a frame drew: line number from the text, checked against x.
struct LineDraw {
    int y;
    std::string text;
};

std::vector<LineDraw> scrollLines(const std::vector<DrawRecord>& draws, int x) {
    std::vector<LineDraw> lines;
    for (const DrawRecord& d : draws)
        if (d.isText && d.size == 15) {
            EXPECT_EQ(d.x, x) << d.text;
            EXPECT_EQ(d.color, rgb(255, 0, 0));
            lines.push_back({d.y, d.text});
        }
    return lines;
}

// The lines that should show at a rise of `risen` pixels: y = 530 + 20 i - risen, 200 < y < 540.
std::vector<LineDraw> expectedLines(const TForm1& f, int mode, int count, long long risen) {
    std::vector<LineDraw> lines;
    for (int i = 1; i <= count; ++i) {
        long long y = 530 + 20 * i - risen;
        const std::string& text = f.scrollTexts[f.language][static_cast<std::size_t>(mode)][static_cast<std::size_t>(i - 1)];
        if (y > 200 && y < 540 && !text.empty()) lines.push_back({static_cast<int>(y), text});
    }
    return lines;
}

void expectSameLines(const std::vector<LineDraw>& got, const std::vector<LineDraw>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].text, want[i].text);
    }
}

}  // namespace

TEST(TitleScene, OpeningScreenForEightSecondsThenTheStoryWithIntro) {
    TitleGame t;
    const std::string address(kWebAddress);
    for (int frame = 1; frame < 160; ++frame) {
        auto draws = t.frame();
        ASSERT_EQ(draws.size(), 6u) << "frame " << frame;
        struct Want {
            std::string text;
            int x, y, size;
            Color color;
        };
        const Want want[] = {{"The LUMO Team", 230, 125, 35, rgb(255, 255, 255)},
                             {"presents:", 300, 170, 35, rgb(255, 255, 255)},
                             {address, 247, 460, 25, rgb(255, 255, 255)},
                             {"(", 237, 460, 25, rgb(0, 0, 135)}};
        for (const Want& w : want) {
            const DrawRecord* d = trivok::test::findText(draws, w.text);
            ASSERT_NE(d, nullptr) << w.text;
            EXPECT_EQ(d->x, w.x);
            EXPECT_EQ(d->y, w.y);
            EXPECT_EQ(d->size, w.size);
            EXPECT_EQ(d->color, w.color);
        }
        // The closing parenthesis stands at 565 and encloses the address.
        const DrawRecord* close = trivok::test::findText(draws, ")");
        ASSERT_NE(close, nullptr);
        EXPECT_LT(247 + t.f().Draw.TextWidth(address, TextStyle{"Arial", 25, 0}), 565);
        EXPECT_EQ(close->x, 565);
        EXPECT_EQ(close->y, 460);
        EXPECT_EQ(close->color, rgb(0, 0, 135));
        EXPECT_FALSE(draws[5].isText);
        EXPECT_EQ(draws[5].picture, "trivok");
        EXPECT_EQ(draws[5].x, 260);
        EXPECT_EQ(draws[5].y, 240);
        EXPECT_TRUE(t.songs().empty());
    }
    // Frame 160 ends 8000 ms after the scene began: the story, its song, the bars and the logo.
    auto draws = t.frame();
    EXPECT_EQ(trivok::test::findText(draws, "The LUMO Team"), nullptr);
    EXPECT_EQ(t.songs(), std::vector<std::string>{"intro loop"});
    EXPECT_EQ(t.f().game.currentFps, 10);  // no game played yet
    std::vector<std::pair<int, int>> pictures;
    for (const DrawRecord& d : draws)
        if (!d.isText) pictures.push_back({d.x, d.y});
    EXPECT_EQ(pictures, (std::vector<std::pair<int, int>>{{0, 194}, {0, 540}, {250, 20}}));
}

TEST(TitleScene, StoryLinesRiseBetweenTheBarsOnly) {
    TitleGame t;
    t.framesUntil(159);
    t.f().game.currentFps = 8;  // one pixel a frame
    // Rise 1 after the first text frame; line 1 reaches y 540 at rise 10 and shows from rise 11.
    for (int risen = 1; risen <= 1400; ++risen) {
        auto draws = t.frame();
        ASSERT_EQ(t.f().scrollPos, risen);
        auto lines = scrollLines(draws, 50);
        for (const LineDraw& l : lines) {
            EXPECT_GT(l.y, 200);
            EXPECT_LT(l.y, 540);
        }
        expectSameLines(lines, expectedLines(t.f(), 0, 52, risen));
        if (risen == 10) {
            EXPECT_TRUE(lines.empty());
        }
        if (risen == 11) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0].y, 539);
        }
    }
}

TEST(TitleScene, RiseIsRoundedHalvesToEven) {
    TitleGame t;
    t.framesUntil(159);
    t.f().game.currentFps = 16;  // half a pixel a frame
    // Rises 0.5, 1.0, 1.5, 2.0, 2.5 round to 0, 1, 2, 2, 2.
    const long long rounded[] = {0, 1, 2, 2, 2};
    t.f().scrollPos = 20;  // line 1 well inside the band
    for (long long r : rounded) {
        auto lines = scrollLines(t.frame(), 50);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].y, 530 + 20 - 20 - r);
    }
}

TEST(TitleScene, StoryStartsOverWithIntroOnceEachTime) {
    TitleGame t;
    t.framesUntil(159);
    t.f().game.currentFps = 1;  // 8 pixels a frame: past 1400 on the 176th frame
    std::vector<int> startFrames;
    std::size_t seen = 0;
    while (t.frameNo < 600) {
        t.frame();
        if (t.h.platform.songsStarted().size() != seen) {
            seen = t.h.platform.songsStarted().size();
            startFrames.push_back(t.frameNo);
        }
    }
    EXPECT_EQ(startFrames, (std::vector<int>{160, 160 + 175, 160 + 175 + 176}));
    EXPECT_EQ(t.songs(), (std::vector<std::string>{"intro loop", "intro once", "intro once"}));
    EXPECT_EQ(t.f().musicFile, (t.h.home.path() / "intro.mid").string());
}

TEST(TitleScene, CreditsRiseOnceWithTheirSongThenTheStoryFollows) {
    TitleGame t;
    t.f().language = 1;  // the English credits fill all 70 lines
    t.f().rebuildMenus();
    t.showCredits();
    t.frameNo = 0;
    t.framesUntil(159);
    EXPECT_TRUE(t.songs().empty());
    t.f().game.currentFps = 2;  // credits 8 pixels a frame: past 1800 on the 226th frame
    bool sawLastLine = false;
    for (int frame = 1; frame < 226; ++frame) {
        auto draws = t.frame();
        auto lines = scrollLines(draws, 200);
        expectSameLines(lines, expectedLines(t.f(), 1, 70, std::lround(t.f().scrollPos)));
        for (const LineDraw& l : lines) sawLastLine |= l.text == t.f().scrollTexts[1][1][69];
    }
    EXPECT_TRUE(sawLastLine);
    EXPECT_TRUE(t.f().creditsMode);
    EXPECT_EQ(t.songs(), std::vector<std::string>{"credits loop"});
    auto draws = t.frame();
    EXPECT_FALSE(t.f().creditsMode);
    EXPECT_EQ(t.f().scrollPos, 0);
    EXPECT_EQ(t.songs(), (std::vector<std::string>{"credits loop", "intro once"}));
    EXPECT_EQ(t.f().scene, trivok::Title);
    // The story from its start, at 8 pixels a second.
    draws = t.frame();
    EXPECT_EQ(t.f().scrollPos, 4);
    expectSameLines(scrollLines(draws, 50), expectedLines(t.f(), 0, 52, 4));
}

TEST(TitleScene, GermanCreditsDrawNoEmptyLines) {
    TitleGame t;
    t.showCredits();
    t.frameNo = 0;
    t.framesUntil(159);
    t.f().scrollPos = 1500;  // lines 50 to 70 in the band; 64 to 70 are empty in German
    for (const DrawRecord& d : trivok::test::drawnTexts(t.frame())) EXPECT_FALSE(d.text.empty());
}

TEST(TitleScene, PromptBlinksFromTheTextScreenOn) {
    TitleGame t;
    auto hasPrompt = [](const std::vector<DrawRecord>& draws) {
        const DrawRecord* d = trivok::test::findText(draws, "PUSH Space Bar");
        if (d) {
            EXPECT_EQ(d->x, 260);
            EXPECT_EQ(d->y, 546);
            EXPECT_EQ(d->size, 30);
            EXPECT_EQ(d->color, rgb(255, 255, 255));
        }
        return d != nullptr;
    };
    for (int frame = 1; frame < 160; ++frame) ASSERT_FALSE(hasPrompt(t.frame()));
    for (int frame = 160; frame < 200; ++frame) {
        bool shown = hasPrompt(t.frame());
        EXPECT_EQ(shown, (t.f().sceneElapsedMs / 300) % 2 == 0) << t.f().sceneElapsedMs;
    }
}

TEST(TitleScene, LogoWavesByElapsedTime) {
    // Amplitude Trunc(16 - 16 cos(2 pi k / 256)) with k = (ms div 60) mod 256, phase -(ms div 5).
    struct Case {
        int frame;
        int amplitude;
        int phase;
    };
    const Case cases[] = {
        {160, 31, -1600},   // 8000 ms: k 133
        {192, 27, -1920},   // 9600 ms: k 160
        {231, 16, -2310},   // 11550 ms: k 192
        {308, 0, -3080},    // 15400 ms: k 256, back to 0
        {461, 32, -4610},   // 23050 ms: k 384 mod 256 = 128
    };
    TitleGame t;
    for (const Case& c : cases) {
        t.framesUntil(c.frame);
        ASSERT_EQ(t.f().sceneElapsedMs, static_cast<std::uint32_t>(c.frame) * 50);
        Surface want;
        want.Fill(rgb(0, 0, 0));
        want.DrawWave(t.f().ImageList.Find("trivok"), 0, 250, 20, c.amplitude, 32, c.phase);
        // Above the upper bar only the logo is drawn.
        for (int y = 20; y < 194; ++y)
            for (int x = 0; x < 800; ++x)
                ASSERT_EQ(t.f().Draw.pixel(x, y), want.pixel(x, y)) << "frame " << c.frame << " at " << x << "," << y;
    }
}

TEST(TitleScene, ButtonOneLeadsToTheMenuWithBoomAndNoSongDuringTheOpening) {
    TitleGame t;
    t.framesUntil(20);
    t.h.press(0x5A);  // Z, the other key of button 1
    t.frame();
    EXPECT_EQ(t.f().scene, Menu);
    EXPECT_EQ(t.f().events.sounds, std::vector<std::string>{"boom"});
    EXPECT_TRUE(t.songs().empty());
}

TEST(TitleScene, ScrollTextsComeFromTheEmbeddedTextsInWindows1252) {
    TitleGame t;
    const auto& s = t.f().scrollTexts;
    // Story 52 lines in each language, credits 63 in German and 70 in English; the rest empty.
    const std::size_t counts[2][2] = {{52, 63}, {52, 70}};
    for (std::size_t language = 0; language < 2; ++language)
        for (std::size_t mode = 0; mode < 2; ++mode) {
            const auto& lines = s[language][mode];
            std::size_t lastFilled = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (!lines[i].empty()) lastFilled = i + 1;
                EXPECT_EQ(lines[i].find('\r'), std::string::npos);
                EXPECT_EQ(lines[i].find('\n'), std::string::npos);
            }
            EXPECT_EQ(lastFilled, counts[language][mode]) << language << "/" << mode;
        }
    EXPECT_EQ(s[1][0][0], "It all began on a Tuesday, with a single missing semicolon.");
    // German umlauts are single Windows-1252 bytes: no UTF-8 lead byte survives.
    bool umlaut = false;
    for (const std::string& line : s[0][0]) {
        umlaut |= line.find('\xF6') != std::string::npos;
        EXPECT_EQ(line.find('\xC3'), std::string::npos) << line;
    }
    EXPECT_TRUE(umlaut);
}

TEST(TitleScene, StoryFollowsTheLanguageOnTheNextFrame) {
    TitleGame t;
    t.framesUntil(159);
    t.f().scrollPos = 400;
    auto german = scrollLines(t.frame(), 50);
    ASSERT_FALSE(german.empty());
    expectSameLines(german, expectedLines(t.f(), 0, 52, std::lround(t.f().scrollPos)));
    t.f().language = 1;
    t.f().rebuildMenus();
    auto english = scrollLines(t.frame(), 50);
    ASSERT_FALSE(english.empty());
    EXPECT_NE(english[0].text, german[0].text);
    expectSameLines(english, expectedLines(t.f(), 0, 52, std::lround(t.f().scrollPos)));
}
