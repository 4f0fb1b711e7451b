// spritegen OUTDIR: paints every map object, tile, enemy, hero and effect picture of the game
// and writes them as PNG files into OUTDIR. Everything is drawn from code and seeded noise, so a
// rerun gives byte-identical files.
#include "tools/spritegen/Pictures.h"

#include <cstdio>
#include <exception>
#include <set>

namespace {

using spritegen::Picture;

// Catches mistakes that the game would only show as glitches: a wrong size, a hole in a
// solid block, a sprite with no visible pixel or a name written twice.
bool check(const Picture& p, std::set<std::string>& seen) {
    auto fail = [&p](const char* why) {
        std::fprintf(stderr, "spritegen: picture %s: %s\n", p.name.c_str(), why);
        return false;
    };
    if (!seen.insert(p.name).second) return fail("made twice");
    if (p.strip.width() != p.patternWidth * p.patterns || p.strip.height() != p.patternHeight)
        return fail("strip size does not match its patterns");
    for (int i = 0; i < p.patterns; ++i) {
        int visible = 0, holes = 0;
        for (int y = 0; y < p.patternHeight; ++y)
            for (int x = 0; x < p.patternWidth; ++x) {
                if (p.strip.get(i * p.patternWidth + x, y) == p.key) ++holes;
                else ++visible;
            }
        if (visible == 0) return fail("a pattern is empty");
        if (p.opaque && holes > 0) return fail("a solid block has see-through pixels");
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: spritegen OUTDIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    try {
        spritegen::Pictures all;
        for (auto make : {spritegen::makeItems, spritegen::makeCreatures, spritegen::makePlayers,
                          spritegen::makeTerrain, spritegen::makeTrees, spritegen::makeEffects}) {
            spritegen::Pictures group = make();
            all.insert(all.end(), group.begin(), group.end());
        }
        std::set<std::string> seen;
        bool ok = true;
        for (const auto& p : all) ok = check(p, seen) && ok;
        if (!ok) return 1;
        for (const auto& p : all) {
            std::string path = outDir + "/" + p.name + ".png";
            if (!tools::writePng(path, p.strip)) {
                std::fprintf(stderr, "spritegen: cannot write %s\n", path.c_str());
                return 1;
            }
        }
        std::printf("spritegen: wrote %zu pictures to %s\n", all.size(), outDir.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spritegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
