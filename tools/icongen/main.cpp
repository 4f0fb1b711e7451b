// icongen OUTDIR: paints the icons of trivok and trivmaker at every size the desktop's icon theme
// asks for (NAME-SIZE.png) and writes the scalable ones (NAME.svg), all from the same shapes.
#include <cstdio>
#include <string>

#include "tools/icongen/Icons.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (const icongen::Design& design : icongen::designs()) {
        for (int size : kSizes) {
            const std::string path = dir + "/" + design.name + "-" + std::to_string(size) + ".png";
            if (!icongen::writePng(path, icongen::paint(design, size))) {
                std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
                return 1;
            }
        }
        const std::string path = dir + "/" + design.name + ".svg";
        if (!icongen::writeText(path, icongen::svg(design))) {
            std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
