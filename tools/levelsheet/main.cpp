// levelsheet LEVELS_DIR MAPS_DIR OUT_PNG: the contact sheet of the built-in levels. Each map is
// played in a headless game (a new game with the map as the game's argument), and the screen of
// its first frame, drawn by the game itself, is scaled to a third and laid out six by six with the
// level's number and name.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/platform/Headless.h"
#include "game/platform/Keys.h"
#include "game/shell/Unit1.h"
#include "shared/Surface.h"
#include "tools/levelc/LevelSource.h"

namespace fs = std::filesystem;
using trivok::Color;

namespace {

// Thumbnails are a third of the screen in each direction; the integer division drops any
// remainder, so a screen width not divisible by kScale loses its rightmost columns, and likewise
// for the bottom rows.
constexpr int kScale = 3;
constexpr int kThumbWidth = trivok::Surface::kWidth / kScale;
constexpr int kThumbHeight = trivok::Surface::kHeight / kScale;
constexpr int kColumns = 6;
// kGap is the margin between cells and round the sheet, kLabel is the strip above each thumbnail
// that holds its number and name, and kTitle is the band at the top that holds the sheet's title.
constexpr int kGap = 10;
constexpr int kLabel = 20;
constexpr int kTitle = 44;

// The screen of the level's first frame.
std::vector<Color> firstFrame(const std::string& mapPath, std::uint32_t seed) {
    // Each level gets its own home directory, named by its seed, so no game sees files left by the
    // one before; the whole directory is deleted once the frame is captured.
    const fs::path home = fs::temp_directory_path() / ("trivok_levelsheet_" + std::to_string(seed));
    fs::create_directories(home);
    // The empty first argument gives the platform no script of its own; input reaches the game
    // only through the deliver call below.
    trivok::HeadlessPlatform platform({}, home.string());
    std::vector<Color> pixels;
    {
        // The form lives in this inner block so that it is destroyed before its home directory is
        // removed.
        trivok::TForm1 form(platform, mapPath, seed);
        form.FormShow();
        // The F2 tap is delivered before the single frame is stepped, so the frame that is
        // captured is the one drawn after the game has handled it.
        trivok::ScriptEvent f2;
        f2.kind = trivok::ScriptEvent::Kind::Tap;
        f2.key = trivok::vk::F2;
        platform.deliver(form, f2);
        platform.stepFrame(form);
        // The pixels are copied out while the form still exists, because the form goes away at the
        // end of the block.
        pixels = form.Draw.pixels();
    }
    fs::remove_all(home);
    return pixels;
}

// Each pixel of the thumbnail is the mean of a kScale x kScale block.
void paste(std::vector<Color>& sheet, int sheetWidth, const std::vector<Color>& screen, int left, int top) {
    // The screen is indexed with a stride of Surface::kWidth, so it must hold at least kWidth by
    // kHeight pixels, and left and top must leave room for a whole thumbnail inside the sheet. For
    // example, thumbnail pixel (2, 1) averages screen columns 6 to 8 of rows 3 to 5.
    for (int y = 0; y < kThumbHeight; ++y)
        for (int x = 0; x < kThumbWidth; ++x) {
            unsigned r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx) {
                    const Color c = screen[static_cast<std::size_t>((y * kScale + dy) * trivok::Surface::kWidth + x * kScale + dx)];
                    // Red is taken from bits 16 to 23, green from bits 8 to 15 and blue from the
                    // low byte; nine samples of at most 255 each cannot overflow the unsigned
                    // sums.
                    r += (c >> 16) & 0xff;
                    g += (c >> 8) & 0xff;
                    b += c & 0xff;
                }
            const unsigned n = kScale * kScale;
            // Integer division truncates the mean, so a block summing to 2000 in red gives 222,
            // not 222.2.
            sheet[static_cast<std::size_t>((top + y) * sheetWidth + left + x)] = trivok::rgb(static_cast<int>(r / n), static_cast<int>(g / n),
                                                                                             static_cast<int>(b / n));
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: levelsheet LEVELS_DIR MAPS_DIR OUT_PNG\n");
        return 2;
    }
    const fs::path levels = argv[1], maps = argv[2];
    std::vector<std::string> names;
    // The scan stops at the first number whose level file cannot be opened or whose map file is
    // missing, so levels must be numbered without gaps from 1; any level after a gap is left off
    // the sheet.
    for (int n = 1;; ++n) {
        char file[32];
        // Level files are zero-padded to two digits while map files are not: n = 7 reads
        // level07.txt and map7.map.
        std::snprintf(file, sizeof file, "level%02d.txt", n);
        std::ifstream in(levels / file, std::ios::binary);
        if (!in || !fs::exists(maps / ("map" + std::to_string(n) + ".map"))) break;
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto level = levelc::parseLevelSource(text.str(), file, error);
        // A level file that fails to parse stops the whole run with exit code 1; no partial sheet
        // is written.
        if (!level) {
            std::fprintf(stderr, "levelsheet: %s\n", error.c_str());
            return 1;
        }
        names.push_back(level->name);
    }
    if (names.empty()) {
        std::fprintf(stderr, "levelsheet: no levels in %s\n", levels.c_str());
        return 1;
    }
    // The row count rounds up: 13 levels give (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    const int width = kGap + kColumns * (kThumbWidth + kGap);
    const int height = kTitle + rows * (kLabel + kThumbHeight + kGap) + kGap;
    trivok::Surface sheet(width, height);
    sheet.Fill(trivok::rgb(40, 44, 54));
    sheet.TextOut(kGap, 8, "Trivok: the " + std::to_string(names.size()) + " levels", {"Arial", 18, trivok::rgb(240, 240, 240)});
    // The labels are drawn onto the Surface before its pixels are copied out; the thumbnails are
    // pasted into that copy afterwards, so text drawn after the copy would not appear.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int left = kGap + static_cast<int>(i % kColumns) * (kThumbWidth + kGap);
        const int top = kTitle + static_cast<int>(i / kColumns) * (kLabel + kThumbHeight + kGap);
        sheet.TextOut(left, top + 2, std::to_string(i + 1) + "  " + names[i], {"Arial", 10, trivok::rgb(230, 230, 230)});
    }
    std::vector<Color> pixels = sheet.pixels();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int left = kGap + static_cast<int>(i % kColumns) * (kThumbWidth + kGap);
        // Adding kLabel puts each thumbnail just below its own label, inside the same cell as the
        // label loop above.
        const int top = kTitle + static_cast<int>(i / kColumns) * (kLabel + kThumbHeight + kGap) + kLabel;
        const std::string map = (maps / ("map" + std::to_string(i + 1) + ".map")).string();
        // Seed i + 1 seeds the game and also names the temporary directory, so each level's run
        // gets its own.
        paste(pixels, width, firstFrame(map, static_cast<std::uint32_t>(i + 1)), left, top);
    }
    if (!trivok::writePngFile(argv[3], width, height, pixels)) {
        std::fprintf(stderr, "levelsheet: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
