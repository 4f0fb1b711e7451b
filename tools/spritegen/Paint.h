// Paint: the small drawing kit the sprite generator is built on. Shapes are masks; a mask is
// filled with a colour ramp (shaded as if lit from the top left) and ringed with a dark ink line.
// Parts are painted back to front, each with its own outline, which gives the sprites their
// crisp cartoon look.
#pragma once
#include "tools/common/Raster.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace spritegen {

using tools::Raster;
using tools::Rgb;

// The colour key of almost every sprite: never paint it on purpose.
inline constexpr Rgb kKey{0, 0, 0};
// The outline ink: nearly black, but not the key, so outlines stay visible in the game.
inline constexpr Rgb kInk{20, 20, 20};

Rgb hex(std::uint32_t rrggbb);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, t = 1 gives b
// Any colour that would come out as the key is nudged to a near-black instead.
Rgb safe(Rgb c);

// Four shades of one material, plus a shine for glints. Shadows drift towards cool purple and
// lights towards warm yellow, which keeps the palette lively.
struct Ramp {
    Rgb dark, shadow, base, light, shine;
};
Ramp ramp(Rgb base);
Ramp ramp(std::uint32_t base);

class Mask {
public:
    Mask() = default;
    Mask(int width, int height) : w_(width), h_(height), bits_(static_cast<std::size_t>(width * height), 0) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[static_cast<std::size_t>(y * w_ + x)] != 0;
    }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[static_cast<std::size_t>(y * w_ + x)] = on ? 1 : 0;
    }
    Mask& add(const Mask& other);
    Mask& cut(const Mask& other);
    Mask& intersect(const Mask& other);
    Mask shifted(int dx, int dy) const;
    bool empty() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> bits_;
};

struct Pt {
    double x, y;
};

Mask ellipseMask(int w, int h, double cx, double cy, double rx, double ry);
Mask rectMask(int w, int h, int x, int y, int rw, int rh);
Mask polygonMask(int w, int h, const std::vector<Pt>& points);
// A thick stroke from (x0, y0) to (x1, y1) whose radius goes from r0 to r1: limbs, tails, necks.
Mask capsuleMask(int w, int h, double x0, double y0, double x1, double y1, double r0, double r1);

// Rim shading: the top-left rim catches the light, the bottom-right rim falls into shadow.
void fillBevel(Raster& r, const Mask& m, const Ramp& c);
// Round shading for bodies: treats the mask as a ball centred at (cx, cy) with radii rx, ry.
void fillSphere(Raster& r, const Mask& m, const Ramp& c, double cx, double cy, double rx, double ry,
                bool glint = true);
void fillFlat(Raster& r, const Mask& m, Rgb c);
// Paints ink on every pixel outside the mask that touches it side by side.
void outline(Raster& r, const Mask& m, Rgb ink = kInk);

// Outline then fill, the usual way a part goes on.
void partBevel(Raster& r, const Mask& m, const Ramp& c);
void partSphere(Raster& r, const Mask& m, const Ramp& c, double cx, double cy, double rx, double ry,
                bool glint = true);

// A hand-drawn pixel map: one string per row, one character per pixel; '.' and ' ' leave the
// pixel untouched, every other character is looked up in the legend.
using Legend = std::vector<std::pair<char, Rgb>>;
void stamp(Raster& r, int x, int y, const std::vector<std::string>& rows, const Legend& legend);
Raster fromMap(const std::vector<std::string>& rows, const Legend& legend, Rgb background = kKey);

// Animation strips: patterns side by side in one row.
Raster strip(const std::vector<Raster>& patterns);
// Mirrors every pattern of a strip in place, so a right-facing strip becomes a left-facing one.
Raster mirrorPatterns(const Raster& strip, int patternWidth);
Raster flippedX(const Raster& r);

// Tileable value noise in 0..1 that repeats every `period` pixels in x and y.
double tileNoise(double x, double y, int period, std::uint32_t seed);
// A few octaves of the above: the grain of earth, bark and stone.
double tileFractal(double x, double y, int period, std::uint32_t seed);
std::uint32_t hash32(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

}  // namespace spritegen
