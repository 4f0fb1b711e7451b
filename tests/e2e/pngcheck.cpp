// Prints the size of a PNG and the colour of given pixels: "WxH" then "x,y=#rrggbb" per pixel.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shared/Picture.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    trivok::Picture p;
    if (!trivok::decodePng(bytes.data(), bytes.size(), p)) return 1;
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
