// The drawing kit behind every sprite: masks, shading, outlines, pixel maps and tileable noise.
#include "tools/spritegen/Paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace spritegen {

// Unpacks 0xRRGGBB: bits 16 to 23 give red, 8 to 15 green and 0 to 7 blue, so 0x808000 becomes
// {128, 128, 0}.
Rgb hex(std::uint32_t rrggbb) {
    return {static_cast<std::uint8_t>((rrggbb >> 16) & 0xff), static_cast<std::uint8_t>((rrggbb >> 8) & 0xff),
            static_cast<std::uint8_t>(rrggbb & 0xff)};
}

// Blends each channel on its own, rounds, then clamps to 0..255. The channels promote to int, so a
// falling difference works: mixing 0 towards 255 at 0.75 gives lround(191.25) = 191.
Rgb mix(Rgb a, Rgb b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(x + (y - x) * t), 0L, 255L));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Only an exact match of the key is moved, to {8, 8, 8}; every other colour passes through
// unchanged.
Rgb safe(Rgb c) { return c == kKey ? Rgb{8, 8, 8} : c; }

// Scales brightness per channel; factors above 1 saturate at 255 instead of wrapping.
static Rgb scaled(Rgb c, double f) {
    auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
    return {s(c.r), s(c.g), s(c.b)};
}

// Builds the five shades from one base. Darker shades scale the base down and tint it towards
// purple, and lighter ones mix it towards pale yellow or white. Each result goes through safe, so
// even a black base gives no shade equal to the key: its base becomes {8, 8, 8} and its dark
// becomes {8, 5, 17}.
Ramp ramp(Rgb base) {
    Ramp r;
    r.dark = safe(mix(scaled(base, 0.42), hex(0x1c1038), 0.3));
    r.shadow = safe(mix(scaled(base, 0.7), hex(0x2c1c50), 0.15));
    r.base = safe(base);
    r.light = safe(mix(base, hex(0xfff2b8), 0.38));
    r.shine = safe(mix(base, hex(0xffffff), 0.75));
    return r;
}

Ramp ramp(std::uint32_t base) { return ramp(hex(base)); }

// Union in place, over this mask's own size only; pixels of the other mask beyond it are dropped.
// It returns *this so calls chain, as in all.add(fist).add(up).
Mask& Mask::add(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (o.at(x, y)) set(x, y);
    return *this;
}

Mask& Mask::cut(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (o.at(x, y)) set(x, y, false);
    return *this;
}

// Clears every pixel the other mask lacks. Because at() is false outside a mask, pixels beyond a
// smaller mask are cleared too.
Mask& Mask::intersect(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (!o.at(x, y)) set(x, y, false);
    return *this;
}

// Returns a translated copy of the same size; pixels pushed past an edge are lost, because set()
// ignores them.
Mask Mask::shifted(int dx, int dy) const {
    Mask m(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (at(x, y)) m.set(x + dx, y + dy);
    return m;
}

// A default-constructed mask has no bits and so counts as empty.
bool Mask::empty() const {
    return std::none_of(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b != 0; });
}

// Tests each pixel centre. With centre (5, 5) and radius 4, pixel (1, 5) scores 0.875² + 0.125² ≈
// 0.78 and is inside, while pixel (0, 5) scores 1.27 and is outside. A radius of zero or less
// gives an empty mask.
Mask ellipseMask(int w, int h, double cx, double cy, double rx, double ry) {
    Mask m(w, h);
    if (rx <= 0 || ry <= 0) return m;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) m.set(x, y);
        }
    return m;
}

// Covers columns x..x+rw-1 and rows y..y+rh-1; anything outside the mask is clipped.
Mask rectMask(int w, int h, int x, int y, int rw, int rh) {
    Mask m(w, h);
    for (int yy = y; yy < y + rh; ++yy)
        for (int xx = x; xx < x + rw; ++xx) m.set(xx, yy);
    return m;
}

// Even-odd ray test on each pixel centre: every edge crossing the centre's row to the right of it
// flips the state. The straddle check means the two ends of such an edge differ in y, so the
// division never divides by zero.
Mask polygonMask(int w, int h, const std::vector<Pt>& p) {
    Mask m(w, h);
    std::size_t n = p.size();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double px = x + 0.5, py = y + 0.5;
            bool in = false;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                if ((p[i].y > py) != (p[j].y > py)) {
                    double cross = p[j].x + (py - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
                    if (px < cross) in = !in;
                }
            }
            if (in) m.set(x, y);
        }
    return m;
}

// Finds the nearest point on the segment (t clamped to 0..1) and grows the radius along t. A
// zero-length segment gives a circle of radius r0.
Mask capsuleMask(int w, int h, double x0, double y0, double x1, double y1, double r0, double r1) {
    Mask m(w, h);
    double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            double dx = px - t * vx, dy = py - t * vy;
            double r = r0 + (r1 - r0) * t;
            if (dx * dx + dy * dy <= r * r) m.set(x, y);
        }
    return m;
}

// Judges each pixel by its neighbours, treating anything off the mask as empty. An edge facing up
// or left gets light, one facing down or right gets shadow. A pixel one step from the lower or
// right edge gets half shadow. A pixel that is both lit and dark, as in a one-pixel-wide sliver,
// stays base.
void fillBevel(Raster& r, const Mask& m, const Ramp& c) {
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            if (!m.at(x, y)) continue;
            bool lit = !m.at(x - 1, y) || !m.at(x, y - 1);
            bool dark = !m.at(x + 1, y) || !m.at(x, y + 1);
            bool dim = !m.at(x + 2, y) || !m.at(x, y + 2) || !m.at(x + 1, y + 1);
            Rgb col = c.base;
            if (dark && !lit) col = c.shadow;
            else if (lit && !dark) col = c.light;
            else if (dim && !lit) col = mix(c.base, c.shadow, 0.5);
            r.set(x, y, col);
        }
}

// Treats the pixel as a point on an ellipsoid and shades it by the cosine between its normal and a
// light from upper left and front. Points outside the radii are pulled onto the rim, so the mask
// may be larger than the ball. The centre scores about 0.56, which is base; a normal facing the
// light scores 1, which is shine when glint is on.
void fillSphere(Raster& r, const Mask& m, const Ramp& c, double cx, double cy, double rx, double ry, bool glint) {
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            if (!m.at(x, y)) continue;
            double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            double d2 = nx * nx + ny * ny;
            if (d2 > 1.0) {
                double d = std::sqrt(d2);
                nx /= d;
                ny /= d;
                d2 = 1.0;
            }
            double nz = std::sqrt(std::max(0.0, 1.0 - d2));
            double i = (nx * lx + ny * ly + nz * lz) / ln;
            Rgb col;
            if (glint && i > 0.94) col = c.shine;
            else if (i > 0.70) col = c.light;
            else if (i > 0.30) col = c.base;
            else if (i > -0.05) col = c.shadow;
            else col = c.dark;
            r.set(x, y, col);
        }
}

void fillFlat(Raster& r, const Mask& m, Rgb c) {
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.at(x, y)) r.set(x, y, c);
}

// Inks only empty pixels that share a side with the mask, never a mask pixel. This is why a later
// fill never overwrites a part's own outline.
void outline(Raster& r, const Mask& m, Rgb ink) {
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            if (m.at(x, y)) continue;
            if (m.at(x - 1, y) || m.at(x + 1, y) || m.at(x, y - 1) || m.at(x, y + 1)) r.set(x, y, ink);
        }
}

// The outline writes only outside the mask and the fill only inside it, so the two never overlap.
void partBevel(Raster& r, const Mask& m, const Ramp& c) {
    outline(r, m);
    fillBevel(r, m, c);
}

void partSphere(Raster& r, const Mask& m, const Ramp& c, double cx, double cy, double rx, double ry, bool glint) {
    outline(r, m);
    fillSphere(r, m, c, cx, cy, rx, ry, glint);
}

// The legend is searched in order and the first matching entry wins. An unknown character throws,
// naming it in the message. Rows may differ in length.
void stamp(Raster& r, int x0, int y0, const std::vector<std::string>& rows, const Legend& legend) {
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            char ch = rows[y][x];
            if (ch == '.' || ch == ' ') continue;
            auto it = std::find_if(legend.begin(), legend.end(), [ch](const auto& e) { return e.first == ch; });
            if (it == legend.end()) throw std::runtime_error(std::string("pixel map uses unknown colour '") + ch + "'");
            r.set(x0 + static_cast<int>(x), y0 + static_cast<int>(y), it->second);
        }
}

// Width is the longest row; shorter rows leave their tail, and empty strings leave whole rows, in
// the background colour.
Raster fromMap(const std::vector<std::string>& rows, const Legend& legend, Rgb background) {
    std::size_t w = 0;
    for (const auto& row : rows) w = std::max(w, row.size());
    Raster r(static_cast<int>(w), static_cast<int>(rows.size()), background);
    stamp(r, 0, 0, rows, legend);
    return r;
}

// Assumes every pattern matches the first one's size: seven 31-pixel patterns make a strip 217
// wide. An empty list gives a default raster.
Raster strip(const std::vector<Raster>& patterns) {
    if (patterns.empty()) return {};
    int w = patterns.front().width(), h = patterns.front().height();
    Raster out(w * static_cast<int>(patterns.size()), h);
    for (std::size_t i = 0; i < patterns.size(); ++i) out.blit(patterns[i], static_cast<int>(i) * w, 0);
    return out;
}

// Mirrors each pattern within its own slot. With pw 31, x = 32 is pattern 1, local column 1, and
// lands at 31 + 29 = 60.
Raster mirrorPatterns(const Raster& s, int pw) {
    Raster out(s.width(), s.height());
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            int p = x / pw, lx = x % pw;
            out.set(p * pw + (pw - 1 - lx), y, s.get(x, y));
        }
    return out;
}

Raster flippedX(const Raster& r) { return mirrorPatterns(r, r.width()); }

// Unsigned arithmetic wraps, so the result is the same for the same inputs on every run.
std::uint32_t hash32(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Value noise on an integer lattice whose corners wrap modulo period, so x and x + period read the
// same values. The double modulo handles negatives: with period 4, wrap(-1) is 3. Corner values
// use 16 bits over 65535, and smoothstep blending keeps the result within 0..1.
double tileNoise(double x, double y, int period, std::uint32_t seed) {
    auto wrap = [period](int v) { return static_cast<std::uint32_t>(((v % period) + period) % period); };
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    auto at = [&](int ix, int iy) { return (hash32(wrap(ix), wrap(iy), seed) & 0xffff) / 65535.0; };
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    double sx = smooth(fx), sy = smooth(fy);
    double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Three octaves with 4, 8 and 16 cells per period; each wraps at its own cell count, so the sum
// repeats every period pixels. The weights 1, 0.55 and 0.3025 are divided out, and a per-octave
// seed offset keeps the layers apart.
double tileFractal(double x, double y, int period, std::uint32_t seed) {
    double sum = 0, weight = 0, amp = 1;
    for (int cells = 4; cells <= 16; cells *= 2) {
        sum += amp * tileNoise(x * cells / period, y * cells / period, cells, seed + static_cast<std::uint32_t>(cells));
        weight += amp;
        amp *= 0.55;
    }
    return sum / weight;
}

}  // namespace spritegen
