// Raster buffer, drawing helpers, PNG reading and writing for the generators.
#include "tools/common/Raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace tools {

// The pixel vector holds width times height entries in row-major order, all set to fill. The sizes
// are multiplied as size_t, so the product is never formed in int.
Raster::Raster(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

// Outside the raster this returns the default Rgb with all channels zero, so callers can read past
// the edges without a bounds check.
Rgb Raster::get(int x, int y) const {
    if (!inside(x, y)) return {};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Raster::set(int x, int y, Rgb c) {
    if (!inside(x, y)) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

void Raster::blend(int x, int y, Rgb c, double alpha) {
    if (!inside(x, y)) return;
    // Clamping first means alpha 0 keeps the old colour and alpha 1 writes c exactly. Each channel
    // is mixed linearly and rounded: old 100, new 200 and alpha 0.25 give 125.
    alpha = std::clamp(alpha, 0.0, 1.0);
    Rgb o = get(x, y);
    auto mix = [alpha](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a * (1.0 - alpha) + b * alpha));
    };
    set(x, y, {mix(o.r, c.r), mix(o.g, c.g), mix(o.b, c.b)});
}

void Raster::fillRect(int x, int y, int w, int h, Rgb c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) set(xx, yy, c);
}

// A pixel is painted when its centre (x + 0.5, y + 0.5) lies within r of the centre, scanning the
// bounding square rounded outward. For example, cx = cy = 2 with r = 1 paints only the four pixels
// from (1, 1) to (2, 2), whose centres are about 0.71 away.
void Raster::fillCircle(double cx, double cy, double r, Rgb c) {
    int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) set(x, y, c);
        }
}

// Integer Bresenham line including both end points, with err tracking dx + dy while dy is kept
// negative. From (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1), (3, 1).
void Raster::line(int x0, int y0, int x1, int y1, Rgb c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Raster::blit(const Raster& src, int x, int y, const Rgb* key) {
    for (int yy = 0; yy < src.height(); ++yy)
        for (int xx = 0; xx < src.width(); ++xx) {
            Rgb c = src.get(xx, yy);
            if (key && c == *key) continue;
            set(x + xx, y + yy, c);
        }
}

bool writePngPixels(const std::string& path, int width, int height, bool alpha, const std::uint8_t* pixels) {
    // Data goes to path plus .tmp and is renamed onto path only once the file is complete and
    // closed, so a failure removes the partial file and leaves any earlier file at path untouched.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp back to this setjmp, which then returns nonzero; that
    // branch frees the structs, closes the file and deletes the temporary file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(tmp.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed with no padding, 3 bytes per pixel for RGB and 4 for RGBA, so a 16-pixel
    // RGBA row is 64 bytes.
    const std::size_t stride = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<std::size_t>(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    bool ok = std::fclose(f) == 0;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const Raster& raster) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(raster.width()) * static_cast<std::size_t>(raster.height()) * 3);
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            Rgb c = raster.get(x, y);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    return writePngPixels(path, raster.width(), raster.height(), false, rgb.data());
}

bool readPng(const std::string& path, Raster& raster) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // With libpng's simplified API, asking for PNG_FORMAT_RGB delivers three 8-bit channels
    // whatever the file stores, and stride 0 in finish_read means packed rows.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
    // raster is replaced only after both reads succeed; on failure it keeps its previous contents.
    raster = Raster(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 3;
            raster.set(x, y, {buffer[i], buffer[i + 1], buffer[i + 2]});
        }
    return true;
}

// Three shift-xor steps on the 32-bit state. The constructor replaces a zero seed because a zero
// state would stay zero forever.
std::uint32_t Random::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits and divides by 2^24, giving values from 0 up to but not including 1.
double Random::unit() { return (next() >> 8) / 16777216.0; }

// Maps into the inclusive range by remainder: range(3, 5) is 3 plus next() mod 3, and range(4, 4)
// always returns 4.
int Random::range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }

}  // namespace tools
