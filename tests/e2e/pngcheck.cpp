// Prints the size of a PNG and the colour of given pixels: "WxH" then "x,y=#rrggbb" per pixel.
// "pngcheck --scaled N BIG SMALL" instead checks that BIG is SMALL with every pixel made an N x N
// square (exit status 0), and says where it is not (exit status 1).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/Picture.h"

namespace {

bool load(const char* path, trivok::Picture& p) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return trivok::decodePng(bytes.data(), bytes.size(), p);
}

int checkScaled(int n, const char* bigPath, const char* smallPath) {
    trivok::Picture big, small;
    if (n < 1 || !load(bigPath, big) || !load(smallPath, small)) return 2;
    if (big.width != small.width * n || big.height != small.height * n) {
        std::printf("%dx%d is not %d times %dx%d\n", big.width, big.height, n, small.width, small.height);
        return 1;
    }
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            if (big.pixel(x, y) != small.pixel(x / n, y / n)) {
                std::printf("%d,%d=#%06x but %d,%d=#%06x\n", x, y, big.pixel(x, y), x / n, y / n, small.pixel(x / n, y / n));
                return 1;
            }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--scaled") return checkScaled(std::atoi(argv[2]), argv[3], argv[4]);
    if (argc < 2) return 2;
    trivok::Picture p;
    if (!load(argv[1], p)) return 1;
    std::printf("%dx%d\n", p.width, p.height);
    for (int i = 2; i < argc; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= p.width || y >= p.height) return 2;
        std::printf("%d,%d=#%06x\n", x, y, p.pixel(x, y));
    }
    // The number of pixels that are not black, so a test can tell a drawn screen from an empty one.
    long lit = 0;
    for (auto c : p.Pixels()) lit += c != 0;
    std::printf("lit=%ld\n", lit);
    return 0;
}
