// Raster: a plain RGB picture buffer with the few drawing helpers the picture generators share,
// and a deterministic PNG writer (same input, same bytes), so regenerated pictures match the committed ones.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Rgb fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb get(int x, int y) const;
    void set(int x, int y, Rgb c);                  // ignored outside the raster
    void blend(int x, int y, Rgb c, double alpha);  // alpha 0..1, ignored outside
    void fillRect(int x, int y, int w, int h, Rgb c);
    void fillCircle(double cx, double cy, double r, Rgb c);  // hard edge
    void line(int x0, int y0, int x1, int y1, Rgb c);
    // Copies src into this raster at (x, y); pixels equal to *key are skipped when key is given.
    void blit(const Raster& src, int x, int y, const Rgb* key = nullptr);

    const std::vector<Rgb>& pixels() const { return pixels_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
};

// Writes an 8-bit RGB PNG without alpha and without time stamps. Returns false on any I/O error.
bool writePng(const std::string& path, const Raster& raster);
// Writes rows of 8-bit RGB (or RGBA) pixels, packed row by row, as a PNG without time stamps,
// through a temporary file renamed over the target. Returns false on any I/O error.
bool writePngPixels(const std::string& path, int width, int height, bool alpha, const std::uint8_t* pixels);
// Reads an 8-bit RGB or RGBA PNG (alpha dropped). Returns false when the file cannot be read.
bool readPng(const std::string& path, Raster& raster);

// A small deterministic random generator for textures (xorshift), independent of the C library.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next();
    double unit();                        // 0 <= value < 1
    int range(int lo, int hi);            // lo <= value <= hi
private:
    std::uint32_t state_;
};

}  // namespace tools
