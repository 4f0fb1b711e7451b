// wavegen OUTDIR: renders the game's nine sound effects as WAV files into OUTDIR.
// The committed copies live in data/sounds; running this again gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Wave.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "wavegen: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
        return 1;
    }
    for (const wavegen::Effect& effect : wavegen::effects()) {
        const wavegen::Clip clip = wavegen::render(effect);
        const std::string path = (outDir / std::string(effect.file)).string();
        if (!wavegen::writeFile(path, wavegen::encodeWav(clip))) {
            std::fprintf(stderr, "wavegen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-12s %5d Hz %2d bit %s %6zu frames\n", std::string(effect.file).c_str(), clip.rate, clip.bits,
                    clip.channels == 2 ? "stereo" : "mono  ", clip.frames());
    }
    return 0;
}
