// scenegen_check PICTURES_DIR: paints every scene picture and checks what the game relies on:
// the sizes in the picture catalogue, that text stays readable on the score bar and in the hall of fame,
// that the logo's see-through white surrounds it without leaking into it, and that the backgrounds are
// calm and tell the levels apart. (That the committed files match a rerun is checked by the regeneration test.)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/Raster.h"
#include "tools/scenegen/Scenes.h"

namespace {

using tools::Raster;
using tools::Rgb;

int failures = 0;

void expect(bool ok, const std::string& what) {
    std::printf("%s  %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

std::string num(double v, int decimals = 2) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// ---- colour measures (WCAG relative luminance and contrast)

double linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

double luminance(double r, double g, double b) {
    return 0.2126 * linear(r / 255) + 0.7152 * linear(g / 255) + 0.0722 * linear(b / 255);
}
double luminance(Rgb c) { return luminance(c.r, c.g, c.b); }

double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

struct Box {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

// Luminance of the mean colour of a region.
double meanLuminance(const Raster& r, Box b) {
    double sr = 0, sg = 0, sb = 0, n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            Rgb c = r.get(x, y);
            sr += c.r, sg += c.g, sb += c.b, ++n;
        }
    return luminance(sr / n, sg / n, sb / n);
}

// The luminance below which the given share of the region's pixels lie.
double percentileLuminance(const Raster& r, Box b, double share) {
    std::vector<double> v;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) v.push_back(luminance(r.get(x, y)));
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(share * (v.size() - 1))];
}

// How colourful a pixel is, 0 (grey) to 1 (pure primary); unlike saturation it stays low for dark tints.
double chroma(Rgb c) { return (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b})) / 255.0; }

// ---- the checks

struct Entry {
    int width = 0, height = 0;
    std::string key;  // "opaque" or #rrggbb
};

std::map<std::string, Entry> readCatalogue(const std::string& path) {
    std::map<std::string, Entry> byFile;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, file, key;
        int w = 0, h = 0, count = 0;
        if (fields >> name >> file >> w >> h >> count >> key) byFile[file] = {w * count, h, key};
    }
    return byFile;
}

void checkCatalogue(const std::string& path, const std::map<std::string, Raster>& painted) {
    auto catalogue = readCatalogue(path);
    expect(!catalogue.empty(), "the picture catalogue can be read");
    for (const auto& [file, image] : painted) {
        auto it = catalogue.find(file);
        if (it == catalogue.end()) {
            expect(false, file + " is listed in the catalogue");
            continue;
        }
        expect(image.width() == it->second.width && image.height() == it->second.height,
               file + " has the catalogue's size " + std::to_string(it->second.width) + "x" +
                   std::to_string(it->second.height));
    }
}

void checkScoreBar(const Raster& bar) {
    const double red = luminance(Rgb{255, 0, 0});
    double whole = contrast(red, meanLuminance(bar, {0, 0, bar.width(), bar.height()}));
    double band = contrast(red, meanLuminance(bar, {0, 5, bar.width(), 20}));
    // Even the lightest parts behind the letters must leave red readable.
    double worst = contrast(red, percentileLuminance(bar, {0, 5, bar.width(), 20}, 0.98));
    expect(whole >= 3.5, "red score text against the whole bar: contrast " + num(whole) + " >= 3.5");
    expect(band >= 4.0, "red score text against the bar behind the letters: contrast " + num(band) + " >= 4.0");
    expect(worst >= 3.0, "red score text against the lightest bits behind it: contrast " + num(worst) + " >= 3.0");
}

void checkHall(const Raster& hall) {
    struct Region {
        const char* what;
        Box box;
    };
    const Region regions[] = {{"the Game Over title", {230, 85, 580, 160}},
                              {"the highscore rows", {195, 155, 565, 365}},
                              {"the restart prompt", {110, 465, 690, 545}}};
    for (const Region& r : regions) {
        double mean = contrast(1.0, meanLuminance(hall, r.box));
        double worst = contrast(1.0, percentileLuminance(hall, r.box, 0.98));
        expect(mean >= 7.0, std::string("white text on ") + r.what + ": contrast " + num(mean) + " >= 7");
        expect(worst >= 4.5,
               std::string("white text on the lightest bits of ") + r.what + ": contrast " + num(worst) + " >= 4.5");
    }
}

void checkLogo(const Raster& logo) {
    const Rgb white{255, 255, 255};
    int w = logo.width(), h = logo.height();
    // A clear frame of see-through white: nothing of the logo is cut off at the edges.
    bool framed = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x < 3 || y < 3 || x >= w - 3 || y >= h - 3) && !(logo.get(x, y) == white)) framed = false;
    expect(framed, "the logo keeps a 3 pixel frame of pure white");

    // Pure white inside the logo would show as black holes on the title screen: every white area must
    // either reach the frame or be a real opening such as the counter of the O.
    std::vector<int> label(static_cast<std::size_t>(w * h), -1);
    int smallest = 1 << 30, logoPixels = 0;
    for (int start = 0; start < w * h; ++start) {
        if (!(logo.get(start % w, start / w) == white)) {
            ++logoPixels;
            continue;
        }
        if (label[static_cast<std::size_t>(start)] >= 0) continue;
        std::vector<int> stack{start};
        label[static_cast<std::size_t>(start)] = start;
        int size = 0;
        bool reachesFrame = false;
        while (!stack.empty()) {
            int p = stack.back();
            stack.pop_back();
            ++size;
            int x = p % w, y = p / w;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) reachesFrame = true;
            const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (!logo.inside(nx[k], ny[k])) continue;
                int q = ny[k] * w + nx[k];
                if (label[static_cast<std::size_t>(q)] < 0 && logo.get(nx[k], ny[k]) == white) {
                    label[static_cast<std::size_t>(q)] = start;
                    stack.push_back(q);
                }
            }
        }
        if (!reachesFrame) smallest = std::min(smallest, size);
    }
    expect(logoPixels > w * h / 4,
           "the logo covers a good part of its picture (" + std::to_string(logoPixels) + " pixels)");
    expect(smallest >= 25, "no pinholes of see-through white inside the logo (smallest enclosed area " +
                               (smallest == (1 << 30) ? std::string("none") : std::to_string(smallest)) + ")");

    // Its outer edge is what meets the black screen: it must be clearly lighter than black.
    double sum = 0;
    int edge = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (logo.get(x, y) == white) continue;
            bool touches = logo.get(x - 1, y) == white || logo.get(x + 1, y) == white || logo.get(x, y - 1) == white ||
                           logo.get(x, y + 1) == white;
            if (touches) sum += luminance(logo.get(x, y)), ++edge;
        }
    double outline = contrast(edge ? sum / edge : 0.0, 0.0);
    expect(outline >= 4.0, "the logo's outline stands out on black: contrast " + num(outline) + " >= 4");
}

// Calm backgrounds: muted colour, no glare, no harsh light-dark swings; and every level looks different.
void checkBackgrounds(const std::vector<const Raster*>& backgrounds) {
    std::vector<std::vector<double>> thumbs;
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        const Raster& bg = *backgrounds[i];
        std::string name = "background " + std::to_string(i);
        Box all{0, 0, bg.width(), bg.height()};
        double colourful = 0, mean = 0, meanSq = 0;
        for (Rgb c : bg.pixels()) {
            double l = luminance(c);
            colourful += chroma(c), mean += l, meanSq += l * l;
        }
        double n = static_cast<double>(bg.pixels().size());
        colourful /= n, mean /= n;
        double spread = std::sqrt(std::max(0.0, meanSq / n - mean * mean));
        double glare = percentileLuminance(bg, all, 0.99);
        expect(colourful <= 0.2, name + ": muted colours (mean chroma " + num(colourful) + " <= 0.20)");
        expect(glare <= 0.75, name + ": no glare (99th percentile luminance " + num(glare) + " <= 0.75)");
        expect(mean >= 0.02 && mean <= 0.5, name + ": neither black nor bright (mean luminance " + num(mean, 3) + ")");
        expect(spread <= 0.2, name + ": gentle contrast (luminance spread " + num(spread, 3) + " <= 0.20)");

        // A 16x12 thumbnail for telling the levels apart.
        std::vector<double> t;
        for (int ty = 0; ty < 12; ++ty)
            for (int tx = 0; tx < 16; ++tx) {
                double s[3] = {0, 0, 0}, cnt = 0;
                for (int y = ty * bg.height() / 12; y < (ty + 1) * bg.height() / 12; ++y)
                    for (int x = tx * bg.width() / 16; x < (tx + 1) * bg.width() / 16; ++x) {
                        Rgb c = bg.get(x, y);
                        s[0] += c.r, s[1] += c.g, s[2] += c.b, ++cnt;
                    }
                for (double v : s) t.push_back(v / cnt);
            }
        thumbs.push_back(t);
    }
    double closest = 1e9;
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        for (std::size_t j = i + 1; j < thumbs.size(); ++j) {
            double d = 0;
            for (std::size_t k = 0; k < thumbs[i].size(); ++k) d += std::fabs(thumbs[i][k] - thumbs[j][k]);
            d /= static_cast<double>(thumbs[i].size());
            if (d < closest) closest = d, a = i, b = j;
        }
    expect(closest >= 10, "every background looks different (closest pair " + std::to_string(a) + " and " +
                              std::to_string(b) + " differ by " + num(closest, 1) + " >= 10 per channel)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenegen_check PICTURES_DIR\n");
        return 2;
    }
    std::map<std::string, Raster> painted;
    for (const scenegen::Recipe& recipe : scenegen::recipes()) painted[recipe.file] = recipe.make();

    checkCatalogue(std::string(argv[1]) + "/pictures.txt", painted);
    checkScoreBar(painted["rahmen.png"]);
    checkHall(painted["hall.png"]);
    checkLogo(painted["trivok.png"]);
    std::vector<const Raster*> backgrounds;
    for (int i = 0; i < scenegen::kBackgroundCount; ++i) backgrounds.push_back(&painted[std::to_string(i) + ".png"]);
    checkBackgrounds(backgrounds);

    std::printf("%s\n", failures ? "scene pictures: some checks failed" : "scene pictures: all checks passed");
    return failures ? 1 : 0;
}
