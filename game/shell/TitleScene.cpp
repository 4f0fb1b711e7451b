// The Title scene: the opening screen, then the rising story or credits under the waving logo.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/shell/Unit1.h"
#include "shared/Resources.h"
#include "shared/Text.h"

namespace trivok {
namespace {

constexpr std::uint32_t kOpeningMs = 8000;
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kDarkBlue = rgb(0, 0, 135);
constexpr Color kRed = rgb(255, 0, 0);
constexpr std::size_t kScrollLineCapacity = 255;

struct OpeningText {
    int x, y, size;
    Color color;
    std::string_view text;
};

// The opening screen; the web address sits between the two parentheses.
constexpr OpeningText kOpeningTexts[] = {
    {230, 125, 35, kWhite, "The LUMO Team"},
    {300, 170, 35, kWhite, "presents:"},
    {247, 460, 25, kWhite, kWebAddress},
    {237, 460, 25, kDarkBlue, "("},
    {565, 460, 25, kDarkBlue, ")"},
};

// The two texts that rise between the bars: mode 0 the story, mode 1 the credits.
struct ScrollMode {
    std::string_view file;  // below texts/, before ".de.txt" or ".en.txt"
    double pixelsPerFps;    // rise per frame = this / the frame rate: about this many pixels a second
    double end;             // the text has risen through at this position
    int x;
    int lines;
};

constexpr ScrollMode kScrollModes[2] = {
    {"story", 8, 1400, 50, 52},
    {"credits", 16, 1800, 200, 70},
};

// The band between the bars where text lines show: 200 < y < 540.
constexpr int kBandTop = 200, kBandBottom = 540;
constexpr int kFirstLineY = 530, kLineHeight = 20;

}  // namespace

void TForm1::titleEnter() {
    introMusicStarted = false;
    sceneStartTick = platform.tickCount();
    scrollPos = 0;
}

void TForm1::titleTick() {
    Draw.Fill(rgb(0, 0, 0));
    if (platform.tickCount() - sceneStartTick < kOpeningMs) {
        for (const OpeningText& t : kOpeningTexts) Draw.TextOut(t.x, t.y, t.text, TextStyle{"Arial", t.size, t.color});
        Draw.DrawPattern(ImageList.Find("trivok"), 0, 260, 240);
    } else {
        if (!introMusicStarted) {
            playMusic(creditsMode ? "credits" : "intro", true);
            introMusicStarted = true;
        }
        // Before the first level the frame rate is unknown; 10 is a slow machine's.
        if (game.currentFps == 0) game.currentFps = 10;
        const ScrollMode& rising = kScrollModes[creditsMode ? 1 : 0];
        scrollPos += rising.pixelsPerFps / game.currentFps;
        if (scrollPos > rising.end) {
            // The story starts over; the credits, scrolled through once, give way to the story.
            scrollPos = 0;
            creditsMode = false;
            playMusic("intro", false);
        }
        const std::size_t mode = creditsMode ? 1 : 0;
        const ScrollMode& shown = kScrollModes[mode];
        const auto& lines = scrollTexts[language == 1 ? 1 : 0][mode];
        const auto risen = static_cast<long long>(std::nearbyint(scrollPos));  // halves to even
        const TextStyle lineStyle{"Arial", 15, kRed};
        for (int i = 1; i <= shown.lines; ++i) {
            const long long y = kFirstLineY + kLineHeight * i - risen;
            const std::string& line = lines[static_cast<std::size_t>(i - 1)];
            if (y > kBandTop && y < kBandBottom && !line.empty()) Draw.TextOut(shown.x, static_cast<int>(y), line, lineStyle);
        }
        updateSceneClock();
        const Picture& bar = ImageList.Find("title1");
        Draw.DrawPattern(bar, 0, 0, 194);
        Draw.DrawPattern(bar, 0, 0, 540);
        // The logo waves with an amplitude swinging between 0 and 32 pixels every 15.36 s.
        const std::uint32_t k = (sceneElapsedMs / 60) % 256;
        const int amplitude = static_cast<int>(std::trunc(16 - 16 * std::cos(2 * std::numbers::pi * k / 256)));
        const int phase = -static_cast<int>(sceneElapsedMs / 5);
        Draw.DrawWave(ImageList.Find("trivok"), 0, 250, 20, amplitude, 32, phase);
        if ((sceneElapsedMs / 300) % 2 == 0) {
            // The prompt names the button of whatever the player used last.
            const std::string_view prompt = platform.lastInputFromPad() ? std::string_view(text(TextId::TxtPushPadA)) : "PUSH Space Bar";
            Draw.TextOut(260, 546, prompt, TextStyle{"Arial", 30, kWhite});
        }
    }
    readInput();
    if (DXInput.held(kButton1)) pushButton1();
}

void TForm1::fillScrollTexts() {
    for (std::size_t row = 0; row < 2; ++row)
        for (std::size_t mode = 0; mode < 2; ++mode) {
            auto& lines = scrollTexts[row][mode];
            lines.fill({});
            const std::string name =
                "texts/" + std::string(kScrollModes[mode].file) + (row == 1 ? ".en.txt" : ".de.txt");
            const ResourceData* resource = findResource(name);
            if (!resource) continue;
            const std::string_view utf8(reinterpret_cast<const char*>(resource->data), resource->size);
            std::size_t from = 0;
            for (std::string& line : lines) {
                if (from >= utf8.size()) break;
                std::size_t to = utf8.find('\n', from);
                if (to == std::string_view::npos) to = utf8.size();
                std::string_view piece = utf8.substr(from, to - from);
                if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
                line = utf8ToCp1252(piece).substr(0, kScrollLineCapacity);
                from = to + 1;
            }
        }
}

}  // namespace trivok
